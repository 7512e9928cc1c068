/*
 * Switches the pages of one dialog's tab widget from the keyboard. The constructor installs the
 * object as an application-wide event filter; eventFilter turns the page keys into a step of +1 or
 * -1 and consumes the key only when the watched widget lies inside the dialog. SelectPage then
 * turns the tab widget and, when the focus was on a page, passes it on through FocusFirstControl.
 */
#include "walldesign/ui/pagekeys.h"

#include "platform/gui/services.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace wd {

TPageKeys::TPageKeys(QDialog& dialog, QTabWidget& pages) : QObject(&dialog), dialog_(dialog), pages_(pages)
{
    // Page keys reach the dialog before the control with the focus.
    qApp->installEventFilter(this);
}

void TPageKeys::SelectPage(int step)
{
    int count = pages_.count();
    if (count == 0)
        return;
    QWidget* focus = dialog_.focusWidget();
    // Taken before the page changes: no focus, or a focus inside the tab widget but not on its tab
    // bar, counts as being on a page.
    bool onPage = !focus || (pages_.isAncestorOf(focus) && focus != pages_.tabBar());
    int index = pages_.currentIndex();
    for (int n = 0; n < count; n++) {
        // Wraps both ways: with 3 pages, index 0 and step -1 give ((-1 % 3) + 3) % 3 = 2. After
        // count tries with every page disabled, the index is back where it began.
        index = ((index + step) % count + count) % count;
        if (pages_.isTabEnabled(index))
            break;
    }
    pages_.setCurrentIndex(index);
    if (onPage)
        FocusFirstControl(pages_.currentWidget());
}

bool TPageKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        int step = 0;
        if (mods == Qt::ControlModifier && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Tab))
            step = 1;
        else if (mods == Qt::ControlModifier && key->key() == Qt::Key_PageUp)
            step = -1;
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
                 (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            step = -1;
        // From a control of the dialog, or from the open list of its drop-down
        // box (a child of the box, though a window of its own).
        QWidget* control = step != 0 ? qobject_cast<QWidget*>(watched) : nullptr;
        // Climbs at most 64 parents; a widget outside the dialog, or none, leaves the key to its
        // target.
        for (int depth = 0; control && control != &dialog_ && depth < 64; depth++)
            control = control->parentWidget();
        if (control == &dialog_) {
            sps::RunGuarded([this, step] { SelectPage(step); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FocusFirstControl(QWidget* page)
{
    QWidget* w = page;
    // Bounded by the window's widget count, so a focus chain that never returns to the page still
    // ends.
    for (qsizetype n = page->window()->findChildren<QWidget*>().size(); n > 0; n--) {
        w = w->nextInFocusChain();
        if (w == page)
            break;
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

} // namespace wd
