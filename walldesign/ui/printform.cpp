/*
 * Builds a dialog of checkable lines with a pop-up menu and OK and Cancel buttons, and reads and
 * writes the check marks by line. SetLines replaces all lines and makes the first one current.
 * Checked and SetChecked address lines by row and ignore rows that do not exist. The two menu
 * actions loop over LineCount through SetChecked. A right click opens the menu at the mouse;
 * eventFilter on the list opens it beside the current line for the keyboard.
 */
#include "walldesign/ui/printform.h"
#include "platform/gui/handler.h"
#include "platform/gui/services.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace wd {

TPrintForm::TPrintForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Print"));

    auto* caption = new QLabel(QStringLiteral("Chapters to print:"), this);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setMinimumSize(300, 340);
    CheckListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    caption->setBuddy(CheckListBox);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    SelectAllItem = PopupMenu->addAction(QStringLiteral("&Select All"));
    SelectAllItem->setObjectName(QStringLiteral("SelectAllItem"));
    ClearAllItem = PopupMenu->addAction(QStringLiteral("&Clear All"));
    ClearAllItem->setObjectName(QStringLiteral("ClearAllItem"));
    sps::OnSignal(SelectAllItem, &QAction::triggered, this, [this] { SelectAllItemClick(); });
    sps::OnSignal(ClearAllItem, &QAction::triggered, this, [this] { ClearAllItemClick(); });
    // The point arrives in viewport coordinates, so it is mapped to the screen from the viewport,
    // not from the list.
    sps::OnSignal(CheckListBox, &QWidget::customContextMenuRequested, this,
                  [this](const QPoint& at) { PopupMenu->popup(CheckListBox->viewport()->mapToGlobal(at)); });
    // Shift+F10 and the menu key open it at the current line.
    CheckListBox->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(CheckListBox);
    layout->addLayout(buttons);
}

bool TPrintForm::eventFilter(QObject* watched, QEvent* event)
{
    bool menuKey = false;
    if (watched == CheckListBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Other modifiers are masked off, so only Ctrl, Alt and Shift decide the match;
        // Ctrl+Shift+F10, for example, is not a menu key.
        Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        menuKey = (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) ||
                  (key->key() == Qt::Key_Menu && mods == Qt::NoModifier);
    } else if (watched == CheckListBox && event->type() == QEvent::ContextMenu) {
        // A keyboard context-menu event is caught too, so the menu key is handled whichever event
        // it arrives as. Mouse context-menu events pass on and reach the list's
        // customContextMenuRequested.
        menuKey = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    }
    if (!menuKey)
        return QDialog::eventFilter(watched, event);
    sps::RunGuarded([this] {
        QRect line = CheckListBox->visualItemRect(CheckListBox->currentItem());
        // Opens below the current line, indented by its height: a 20-pixel line whose bottom-left
        // is (0, 39) puts the menu at (20, 39). An invalid rect, as with no current item, opens it
        // at the viewport's corner.
        QPoint at = line.isValid() ? line.bottomLeft() + QPoint(line.height(), 0) : QPoint(0, 0);
        PopupMenu->popup(CheckListBox->viewport()->mapToGlobal(at));
    });
    // Consumed, so the list does not act on the key as well.
    return true;
}

void TPrintForm::SetLines(const std::vector<std::string>& captions, const std::vector<bool>& checked)
{
    CheckListBox->clear();
    for (size_t i = 0; i < captions.size(); i++) {
        auto* item = new QListWidgetItem(QString::fromStdString(captions[i]), CheckListBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A checked vector shorter than captions is allowed; lines past its end start unchecked.
        item->setCheckState(i < checked.size() && checked[i] ? Qt::Checked : Qt::Unchecked);
    }
    // Only when there is a line, so the keyboard menu has a real line to sit beside.
    if (CheckListBox->count() > 0)
        CheckListBox->setCurrentRow(0);
}

int TPrintForm::LineCount() const { return CheckListBox->count(); }

bool TPrintForm::Checked(int line) const
{
    QListWidgetItem* item = CheckListBox->item(line);
    // A row out of range gives no item and reads as unchecked.
    return item && item->checkState() == Qt::Checked;
}

void TPrintForm::SetChecked(int line, bool checked)
{
    if (QListWidgetItem* item = CheckListBox->item(line))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TPrintForm::SelectAllItemClick()
{
    for (int i = 0; i < LineCount(); i++)
        SetChecked(i, true);
}

void TPrintForm::ClearAllItemClick()
{
    for (int i = 0; i < LineCount(); i++)
        SetChecked(i, false);
}

} // namespace wd
