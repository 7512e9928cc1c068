/*
 * Builds the two-label status bar and enforces panel 1's notice rule. A non-empty panel 1 text
 * sets notice_ and records the current input. While that same input is still running, NoticeHolds
 * drops any request to clear the panel or show a status. beepInput_ allows one beep per input, and
 * quiet_ above zero silences both notices and beeps.
 */
#include "calcframe/gui/statusbar.h"

#include "calcframe/gui/events.h"
#include "calcframe/gui/services.h"
#include "platform/numtext.h"
#include "platform/gui/services.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace cf {

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setTextFormat(Qt::PlainText);
        // Panel 0 gets stretch 0 and panel 1 gets stretch 1, so panel 1 takes whatever width the
        // fixed panel 0 leaves.
        addWidget(panels_[i], i == 0 ? 0 : 1);
    }
    SetPanel0Width(300);
}

QString TStatusBar::Panel(int index) const
{
    return index >= 0 && index < 2 ? panels_[index]->text() : QString();
}

void TStatusBar::SetPanel(int index, const QString& text)
{
    if (index == 0) {
        panels_[0]->setText(text);
        return;
    }
    if (index != 1)
        return;
    // An empty text goes through ShowStatus, so it cannot wipe a notice that the running input has
    // just posted.
    if (text.isEmpty()) {
        ShowStatus(QString());
        return;
    }
    if (quiet_ > 0)
        return;
    panels_[1]->setText(text);
    notice_ = true;
    noticeInput_ = sps::CurrentInput();
}

void TStatusBar::ShowStatus(const QString& text)
{
    if (NoticeHolds())
        return;
    panels_[1]->setText(text);
    notice_ = false;
}

bool TStatusBar::NoticeHolds() const
{
    return notice_ && sps::InInput() && noticeInput_ == sps::CurrentInput();
}

void TStatusBar::Resolve(const QString& text)
{
    if (notice_ && panels_[1]->text() == text) {
        panels_[1]->clear();
        notice_ = false;
    }
}

void TStatusBar::Beep(unsigned type)
{
    if (quiet_ > 0)
        return;
    if (sps::InInput() && beepInput_ == sps::CurrentInput())
        return;
    // Recording the input here makes every further Beep in the same input silent, while the next
    // input may beep again.
    beepInput_ = sps::CurrentInput();
    sps::MessageBeep(type);
}

void TStatusBar::ClearPanels()
{
    ClearPanel(0);
    ClearPanel(1);
}

int TStatusBar::PanelWidth(int index) const
{
    if (index == 0)
        return panels_[0]->minimumWidth();
    return panels_[1]->width();
}

void TStatusBar::SetPanel0Width(int width) { panels_[0]->setFixedWidth(width); }

int StatusPanelWidth(int pixelsPerInch)
{
    // For example, 120 ppi gives 300*120/96 = 375, and 100 ppi gives exactly 312.5, which rounds
    // to the even 312.
    return static_cast<int>(sps::RoundBinaryHalfEven(300.0 * pixelsPerInch / 96.0));
}

void SetupStatusBar(TStatusBar* sb, int pixelsPerInch)
{
    sb->SetPanel0Width(StatusPanelWidth(pixelsPerInch));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    sb->setFont(f);
}

void SetupStatusBar(TStatusBar* sb)
{
    QScreen* screen = sb->screen() ? sb->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the design resolution of 96 is used, which gives panel 0 a width of
    // 300.
    int ppi = screen ? static_cast<int>(sps::RoundBinaryHalfEven(screen->logicalDotsPerInchY())) : 96;
    SetupStatusBar(sb, ppi);
}

} // namespace cf
