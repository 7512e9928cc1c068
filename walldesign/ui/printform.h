// The print dialog of a wall report: one check line per paragraph.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;

namespace wd {

class TPrintForm : public QDialog {
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    QListWidget* CheckListBox = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* SelectAllItem = nullptr;
    QAction* ClearAllItem = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // One line per paragraph: its caption, checked when it is printed.
    void SetLines(const std::vector<std::string>& captions, const std::vector<bool>& checked);
    int LineCount() const;
    bool Checked(int line) const;
    void SetChecked(int line, bool checked);

    void SelectAllItemClick();
    void ClearAllItemClick();

protected:
    // Shift+F10 and the menu key on the check list open the pop-up menu.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace wd
