/*
 * Builds the radio group on a group box. A button group gives each button its item index as id, so
 * the checked id is the item index, and a grid lays the buttons out column by column. Changing the
 * items or the column count rebuilds every button and keeps the selection while its index still
 * exists.
 */
#include "calcframe/gui/radiogroup.h"

#include "calcframe/gui/events.h"
#include "platform/gui/handler.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace cf {

TRadioGroup::TRadioGroup(const QString& objectName, const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    setObjectName(objectName);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(6, 2, 6, 2);
    grid_->setSpacing(0);
    sps::OnSignal(group_, &QButtonGroup::idClicked, this, [this] {
        if (onClick_)
            onClick_();
    });
}

void TRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    Rebuild();
}

void TRadioGroup::SetItemText(int index, const QString& text)
{
    if (index < 0 || index >= Count())
        return;
    items_[index] = text;
    group_->button(index)->setText(text);
}

void TRadioGroup::SetColumns(int columns)
{
    // At least one column, since Rebuild divides by it.
    columns_ = columns < 1 ? 1 : columns;
    Rebuild();
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted for that
    // moment; an out-of-range index therefore clears the selection.
    if (index < 0 || index >= Count()) {
        if (QAbstractButton* b = group_->checkedButton()) {
            group_->setExclusive(false);
            b->setChecked(false);
            group_->setExclusive(true);
        }
        return;
    }
    group_->button(index)->setChecked(true);
}

QString TRadioGroup::SelectedText() const
{
    int i = ItemIndex();
    return i >= 0 && i < Count() ? items_[i] : QString();
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

void TRadioGroup::AddOnEnter(std::function<void()> fn)
{
    onEnter_.push_back(fn);
    for (QAbstractButton* b : group_->buttons())
        OnEnter(b, fn);
}

void TRadioGroup::Rebuild()
{
    int keep = ItemIndex();
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    int n = Count();
    // Rows are rounded up and items fill column-major: 5 items in 2 columns give 3 rows, so item 3
    // lands at row 0, column 1.
    int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_[i], this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        group_->addButton(b, i);
        grid_->addWidget(b, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
        // The stored enter handlers are bound again to each new button, since the old buttons and
        // their bindings were deleted.
        for (auto& fn : onEnter_)
            OnEnter(b, fn);
    }
    if (keep >= 0 && keep < n)
        group_->button(keep)->setChecked(true);
}

} // namespace cf
