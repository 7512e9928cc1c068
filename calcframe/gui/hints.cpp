/*
 * Replaces Qt's tooltip timing with one event filter for the whole application, created on the
 * first use of the hint settings and owned by the application object. Entering a widget that has a
 * tooltip makes it the pending one and starts a single-shot timer for the pause. Mouse moves over
 * it restart the rest clock, and leaving it cancels. When the timer fires, the hint shows in the
 * set colour only if the widget still exists and is under the mouse, no ancestor has switched
 * hints off, and the mouse has rested a full pause.
 */
#include "calcframe/gui/hints.h"
#include "platform/gui/handler.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace cf {

namespace {

const char* kShowHint = "ShowHint";

class HintFilter : public QObject {
public:
    HintFilter()
    {
        timer_.setSingleShot(true);
        sps::OnSignal(&timer_, &QTimer::timeout, this, [this] { ShowPending(); });
        qApp->installEventFilter(this);
    }

    HintTiming timing;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::ToolTip:
            // Swallowing each widget's ToolTip event keeps Qt from showing the hint at its own
            // moment; other objects pass on.
            return obj->isWidgetType(); // Qt's own timing is replaced by ours
        case QEvent::Enter:
            if (obj->isWidgetType()) {
                auto* w = static_cast<QWidget*>(obj);
                if (!w->toolTip().isEmpty()) {
                    pending_ = w;
                    rest_.start();
                    timer_.start(timing.pause);
                }
            }
            break;
        case QEvent::MouseMove:
            if (obj == pending_.data() && timer_.isActive())
                rest_.start(); // the pause counts from the last move
            break;
        case QEvent::Leave:
            if (obj == pending_.data()) {
                timer_.stop();
                pending_ = nullptr;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void ShowPending()
    {
        QWidget* w = pending_.data();
        if (!w || !w->underMouse() || !HintShows(w))
            return;
        qint64 rested = rest_.elapsed();
        // The timer counts from the Enter, the pause from the last move: with a 500 ms pause and a
        // move 200 ms in, 300 ms have rested, so the timer restarts for 200.
        if (rested < timing.pause) {
            timer_.start(static_cast<int>(timing.pause - rested));
            return;
        }
        QPalette pal = QToolTip::palette();
        pal.setColor(QPalette::ToolTipBase, timing.color);
        QToolTip::setPalette(pal);
        QToolTip::showText(QCursor::pos(), w->toolTip(), w, QRect(), timing.hidePause);
    }

    QTimer timer_;
    QElapsedTimer rest_;
    QPointer<QWidget> pending_;
};

HintFilter* Filter()
{
    static HintFilter* filter = nullptr;
    if (!filter) {
        filter = new HintFilter;
        filter->setParent(qApp);
        // The filter dies with the application as its child; clearing the pointer makes a later
        // call build a new filter instead of using the freed one.
        QObject::connect(qApp, &QObject::destroyed, [] { filter = nullptr; });
    }
    return filter;
}

} // namespace

HintTiming& ApplicationHints() { return Filter()->timing; }
void SetHintPause(int ms) { ApplicationHints().pause = ms; }
void SetHintHidePause(int ms) { ApplicationHints().hidePause = ms; }
void SetHintColor(const QColor& color) { ApplicationHints().color = color; }

void SetShowHint(QWidget* w, bool show) { w->setProperty(kShowHint, show); }

bool HintShows(const QWidget* w)
{
    // One ancestor with ShowHint set to false turns hints off for its whole subtree; widgets
    // without the property inherit from their parents.
    for (; w; w = w->parentWidget()) {
        QVariant v = w->property(kShowHint);
        if (v.isValid() && !v.toBool())
            return false;
    }
    return true;
}

} // namespace cf
