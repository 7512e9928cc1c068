// The page keys of a dialog with pages: Ctrl+PgDn and Ctrl+Tab show the next
// page, Ctrl+PgUp and Ctrl+Shift+Tab the previous one, from whichever control
// of the dialog has the focus, also from the open list of a drop-down box
// (which closes unchanged). A control of a page hands the focus on to the new
// page; the tab bar and the buttons keep it.
#pragma once

#include <QObject>

class QDialog;
class QTabWidget;
class QWidget;

namespace wd {

class TPageKeys : public QObject {
public:
    // Owned by the dialog; watches the application's key presses.
    TPageKeys(QDialog& dialog, QTabWidget& pages);
    // The page `step` pages on (-1: the previous), skipping disabled ones.
    void SelectPage(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
    QTabWidget& pages_;
};

// The focus to the first control of a page that takes it.
void FocusFirstControl(QWidget* page);

} // namespace wd
