/*
 * Builds the splash window, fills it with the scaled picture and centres it on the primary screen.
 * It registers for modal dialog notices and drops them again in its destructor. Timer ticks fade
 * it. A tick past the last, a click on the window or picture, or a loss of activation once the
 * timer runs all end in CloseAndRelease.
 */
#include "calcframe/gui/splash.h"

#include "calcframe/gui/events.h"
#include "calcframe/gui/picture.h"
#include "platform/gui/services.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

namespace cf {

TSplashScreenBox::TSplashScreenBox(const QByteArray& jpeg, const QString& objectName, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main form, whether or not the splash still shows.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Inactive, QPalette::Highlight)); // clInactiveCaption
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setAlignment(Qt::AlignCenter);
    sps::RunGuarded([&] {
        QImage img = DecodePicture(jpeg);
        // The aspect ratio is kept, so a picture of another shape is centred with bands of the
        // window colour around it.
        Image1->setPixmap(QPixmap::fromImage(
            img.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });

    Timer1 = sps::CreateTimer();
    Timer1->SetInterval(kTimerInterval);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this] { Timer1Timer(); };

    OnClick(this, [this] { FormClick(); });
    OnClick(Image1, [this] { FormClick(); });

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    dialogWatch_ = sps::WatchModalDialogs([this](bool dialogUp) { StepAsideForDialog(dialogUp); });
}

TSplashScreenBox::~TSplashScreenBox() { sps::UnwatchModalDialogs(dialogWatch_); }

void TSplashScreenBox::StepAsideForDialog(bool dialogUp)
{
    // Only a window that this code hid comes back, so a splash that was already hidden stays away
    // after the dialog.
    if (dialogUp) {
        if (isVisible()) {
            hiddenForDialog_ = true;
            hide();
        }
    } else if (hiddenForDialog_) {
        hiddenForDialog_ = false;
        show();
        repaint();
    }
}

void TSplashScreenBox::SetAlphaBlendValue(int alpha)
{
    alpha_ = alpha;
    setWindowOpacity(alpha / 255.0);
}

void TSplashScreenBox::Timer1Timer()
{
    ++ticks_;
    // Each tick takes 20 from the alpha: from 255, six ticks leave 135, and the seventh sets 115
    // and closes the window.
    SetAlphaBlendValue(alpha_ - 20);
    if (ticks_ >= kLastTick)
        CloseAndRelease();
}

void TSplashScreenBox::FormClick() { CloseAndRelease(); }

void TSplashScreenBox::FormDeactivate()
{
    // The timer is enabled only once start-up has finished, so losing the focus during start-up
    // does not close the splash.
    if (Timer1->Enabled())
        CloseAndRelease();
}

void TSplashScreenBox::changeEvent(QEvent* ev)
{
    QWidget::changeEvent(ev);
    if (ev->type() == QEvent::ActivationChange && !isActiveWindow())
        sps::RunGuarded([this] { FormDeactivate(); });
}

void TSplashScreenBox::CloseAndRelease()
{
    // Stopping the timer keeps a tick from arriving after close. Clearing the flag keeps a dialog
    // that ends before the deferred deletion from showing the window again.
    Timer1->SetEnabled(false);
    hiddenForDialog_ = false;
    close(); // WA_DeleteOnClose frees the window
}

} // namespace cf
