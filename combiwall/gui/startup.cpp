/*
 * Builds the start-up configuration for the Kestrane calculator. The about box subclass passes its
 * object name, title, version line and picture to cf::TAboutBox. KestraneStartup fills a
 * cf::StartupConfig with factories for the splash screen, the main form and that about box, and
 * sets cf::FocusBendingMoment as the beforeSplashFocus step.
 */
#include "combiwall/gui/startup.h"

#include "combiwall/gui/formdata.h"
#include "combiwall/gui/picture.h"

namespace cw {

TKestraneAboutBox::TKestraneAboutBox(QWidget* owner)
    : cf::TAboutBox({QStringLiteral("KestraneAboutBox"), QStringLiteral("WQ KX Kestrane About"),
                     QStringLiteral("Version ") + QString::fromLatin1(kKestraneVersion),
                     QStringLiteral(" Kestrane: written for the engineers who build combined walls ")},
                    KestranePicture(), owner)
{
}

cf::StartupConfig KestraneStartup(const FormPaths& paths)
{
    cf::StartupConfig config;
    config.applicationTitle = QStringLiteral("WQ KX Kestrane");
    // The splash is made only when the factory is called, and it uses the same picture as the
    // about box.
    config.createSplash = [] { return new cf::TSplashScreenBox(KestranePicture(), QStringLiteral("SplashScreenBox")); };
    config.createMainForm = cf::FormCreator<TForm1>(paths);
    config.createAboutBox = cf::AboutBoxCreator<TForm1, TKestraneAboutBox>();
    config.beforeSplashFocus = cf::FocusBendingMoment;
    return config;
}

} // namespace cw
