/*
 * Builds the start-up configuration the calculator frame runs: the application title, a factory
 * for the splash window with its picture, a creator for the main form bound to the given paths, an
 * about-box creator, and the hook run before the splash takes focus. The factories are stored as
 * callables, so no window exists until the frame calls them.
 */
#include "corrosion/gui/startup.h"

#include "corrosion/gui/formdata.h"
#include "corrosion/gui/picture.h"


namespace cr {

TRovandelSplashScreenBox::TRovandelSplashScreenBox()
    : cf::TSplashScreenBox(SplashPicture(), QStringLiteral("RovandelSplashScreenBox"))
{
}

TRovandelAboutBox::TRovandelAboutBox(QWidget* owner)
    : cf::TAboutBox({QStringLiteral("RovandelAboutBox"), QStringLiteral(" Rovandel About"),
                     QString::fromLatin1(kVersionLine),
                     QStringLiteral(" Rovandel: written for the engineers who check corroded sheet piles ")},
                    EmblemPicture(), owner)
{
}

cf::StartupConfig RovandelStartup(const FormPaths& paths)
{
    cf::StartupConfig config;
    config.applicationTitle = QString::fromLatin1(kApplicationTitle);
    config.createSplash = [] { return new TRovandelSplashScreenBox; };
    config.createMainForm = cf::FormCreator<TForm1>(paths);
    config.createAboutBox = cf::AboutBoxCreator<TForm1, TRovandelAboutBox>();
    config.beforeSplashFocus = cf::FocusBendingMoment;
    return config;
}

} // namespace cr
