/*
 * Implements a grid of text cells with per-column settings, and the mask, number and date helpers
 * the grid uses for display and validation. TEnhGrid owns the cell texts and attached objects, the
 * row heights and column widths, and a TEnhGridColumns collection that it keeps at the same count
 * as its columns. TColumn and TColumnTitle store their own values only for the fields flagged in
 * the column's assigned_ bits; unflagged fields fall back to the grid's values. Changes reach the
 * listener as notifications, and TStructure brackets shape changes so that nested changes produce
 * one StructureChanging/StructureChanged pair while Notify and NotifyCell stay silent. KeyDown
 * turns keys into row appends, inserts, deletes and cursor moves, and ValidateCell normalizes
 * number and date text.
 */
#include "walldesign/ui/enhgrid.h"

#include "platform/numtext.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <ctime>

namespace wd {

// ---------------------------------------------------------------- structure changes

// Brackets a change of the grid's shape: the listener hears of the outermost one.
class TEnhGrid::TStructure {
public:
    // The post-increment tests the depth before it rises, so only the outermost bracket announces
    // the change. InsertRow opens one bracket and then calls SetRowCount, which opens a second;
    // the listener still hears a single StructureChanging.
    explicit TStructure(TEnhGrid& grid) : grid_(grid)
    {
        if (grid_.structureDepth_++ == 0 && grid_.listener_)
            grid_.listener_->StructureChanging();
    }
    // Mirrors the constructor: StructureChanged fires only when the depth falls back to zero.
    // Because the destructor runs at the end of the enclosing scope, the listener hears of the
    // change after every step inside that scope.
    ~TStructure()
    {
        if (--grid_.structureDepth_ == 0 && grid_.listener_)
            grid_.listener_->StructureChanged();
    }
    // Copying is deleted because a copy would decrement structureDepth_ a second time and
    // unbalance the pair of notifications.
    TStructure(const TStructure&) = delete;
    TStructure& operator=(const TStructure&) = delete;

private:
    TEnhGrid& grid_;
};

// ---------------------------------------------------------------- TColumnTitle

TAlignment TColumnTitle::Alignment() const
{
    // An unassigned title alignment reads as left-justified, whatever alignment_ holds.
    return column_->IsAssigned(TColumn::cvTitleAlignment) ? alignment_ : taLeftJustify;
}

// Unlike TColumn's setters, this one has no early return on an unchanged value. It always sets the
// assigned bit and repaints.
void TColumnTitle::SetAlignment(TAlignment value)
{
    alignment_ = value;
    column_->assigned_ |= TColumn::cvTitleAlignment;
    column_->Changed();
}

void TColumnTitle::SetCaption(const std::string& value)
{
    caption_ = value;
    column_->assigned_ |= TColumn::cvTitleCaption;
    column_->Changed();
}

// The fallback order is the title's own font, then the grid's Font, and only for a column without
// a grid the column's font.
sps::TFont TColumnTitle::Font() const
{
    if (column_->IsAssigned(TColumn::cvTitleFont))
        return font_;
    if (TEnhGrid* grid = column_->Grid())
        return grid->Font;
    return column_->Font();
}

void TColumnTitle::SetFont(const sps::TFont& value)
{
    font_ = value;
    column_->assigned_ |= TColumn::cvTitleFont;
    column_->Changed();
}

// Clears only the three title bits, so the column's own assigned fields survive.
void TColumnTitle::RestoreDefaults()
{
    column_->assigned_ &= static_cast<uint8_t>(~(TColumn::cvTitleCaption | TColumn::cvTitleAlignment |
                                                  TColumn::cvTitleFont));
    caption_.clear();
    alignment_ = taLeftJustify;
    font_ = sps::TFont{};
    column_->Changed();
}

// Copies only the fields that the source column has flagged as assigned. Each copy goes through a
// setter, so each copied field also becomes assigned here.
void TColumnTitle::Assign(const TColumnTitle& source)
{
    const TColumn& from = *source.column_;
    if (from.IsAssigned(TColumn::cvTitleAlignment))
        SetAlignment(source.alignment_);
    if (from.IsAssigned(TColumn::cvTitleCaption))
        SetCaption(source.caption_);
    if (from.IsAssigned(TColumn::cvTitleFont))
        SetFont(source.font_);
}

// ---------------------------------------------------------------- TColumn

TColumn::TColumn(TEnhGridColumns* collection) : collection_(collection)
{
    // A new column starts with the grid's font as its unassigned value. cvFont stays unset, so
    // Font() keeps following the grid.
    if (TEnhGrid* grid = Grid())
        font_ = grid->Font;
    title_ = CreateTitle();
}

TColumn::~TColumn() = default;

std::unique_ptr<TColumnTitle> TColumn::CreateTitle()
{
    return std::make_unique<TColumnTitle>(this);
}

TEnhGrid* TColumn::Grid() const
{
    return collection_ ? collection_->Grid() : nullptr;
}

// Finds the position by linear search and returns -1 when the column has no collection. After a
// Move the result can differ from internalCol_, which is set only once, by Add.
int TColumn::Index() const
{
    if (!collection_)
        return -1;
    for (int i = 0; i < collection_->Count(); i++)
        if (&(*collection_)[i] == this)
            return i;
    return -1;
}

// Each column change repaints through the collection. A detached column changes silently.
void TColumn::Changed()
{
    if (collection_)
        collection_->Update();
}

TAlignment TColumn::Alignment() const
{
    return IsAssigned(cvAlignment) ? alignment_ : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment value)
{
    // The early return needs the assigned bit as well as an equal value. Setting taLeftJustify on
    // an unassigned column therefore still marks it assigned and repaints.
    if (IsAssigned(cvAlignment) && alignment_ == value)
        return;
    alignment_ = value;
    assigned_ |= cvAlignment;
    Changed();
}

void TColumn::SetButtonStyle(TColumnButtonStyle value)
{
    if (buttonStyle_ == value)
        return;
    buttonStyle_ = value;
    Changed();
}

void TColumn::SetFormat(TColumnFormat value)
{
    // Changing the format drops the display mask, because a mask written for one format would not
    // suit another.
    format_ = value;
    displayMask_.clear();
    Changed();
}

sps::TColor TColumn::Color() const
{
    if (IsAssigned(cvColor))
        return color_;
    TEnhGrid* grid = Grid();
    // The colour falls back to the grid's Color, or to clWindow when the column has no grid.
    return grid ? grid->Color : clWindow;
}

void TColumn::SetColor(sps::TColor value)
{
    if (IsAssigned(cvColor) && color_ == value)
        return;
    color_ = value;
    assigned_ |= cvColor;
    Changed();
}

sps::TFont TColumn::Font() const
{
    if (IsAssigned(cvFont))
        return font_;
    TEnhGrid* grid = Grid();
    return grid ? grid->Font : font_;
}

void TColumn::SetFont(const sps::TFont& value)
{
    font_ = value;
    assigned_ |= cvFont;
    Changed();
}

// Replaces the list without calling Changed, so nothing repaints.
void TColumn::SetPickList(const std::vector<std::string>& items)
{
    pickList_ = items;
}

bool TColumn::ReadOnly() const
{
    if (IsAssigned(cvReadOnly))
        return readOnly_;
    TEnhGrid* grid = Grid();
    // An unassigned column is read-only exactly when the grid lacks goEditing. A column without a
    // grid counts as read-only.
    return grid ? (grid->Options() & goEditing) == 0 : true;
}

void TColumn::SetReadOnly(bool value)
{
    if (IsAssigned(cvReadOnly) && readOnly_ == value)
        return;
    readOnly_ = value;
    assigned_ |= cvReadOnly;
    Changed();
}

void TColumn::SetDisplayMask(const std::string& value)
{
    displayMask_ = value;
    Changed();
}

// Clearing assigned_ to zero also clears the title bits; title_->RestoreDefaults has already reset
// the title's values. The font goes back to the grid's font, or to a default font when there is no
// grid.
void TColumn::RestoreDefaults()
{
    title_->RestoreDefaults();
    assigned_ = 0;
    TEnhGrid* grid = Grid();
    font_ = grid ? grid->Font : sps::TFont{};
    pickList_.clear();
    buttonStyle_ = cbsAuto;
    Changed();
}

void TColumn::Assign(const TColumn& source)
{
    // Resetting first keeps this column's old assigned values from surviving where the source has
    // none. After the reset, each copied value comes in through its setter.
    RestoreDefaults();
    if (source.IsAssigned(cvColor))
        SetColor(source.color_);
    if (source.IsAssigned(cvFont))
        SetFont(source.font_);
    if (source.IsAssigned(cvAlignment))
        SetAlignment(source.alignment_);
    if (source.IsAssigned(cvReadOnly))
        SetReadOnly(source.readOnly_);
    title_->Assign(*source.title_);
    DropDownRows = source.DropDownRows;
    SetButtonStyle(source.buttonStyle_);
    pickList_ = source.pickList_;
    // The pick list and popup menu are copied as values, as are DropDownRows and the button style.
    // These fields carry no assigned bit.
    popupMenu_ = source.popupMenu_;
}

// ---------------------------------------------------------------- TEnhGridColumns

TEnhGridColumns::~TEnhGridColumns() = default;

TColumn& TEnhGridColumns::Add()
{
    // After the push_back, internalCol_ records the column's position at the time it is created.
    items_.push_back(std::make_unique<TColumn>(this));
    TColumn& column = *items_.back();
    column.internalCol_ = Count() - 1;
    // Makes the grid's column count follow the collection. SetColCountLocked does nothing while
    // SizeChanged is filling the collection, and this breaks the loop between the two.
    if (grid_)
        grid_->SetColCountLocked(Count());
    return column;
}

void TEnhGridColumns::Delete(int index)
{
    // An out-of-range index is ignored.
    if (index < 0 || index >= Count())
        return;
    items_.erase(items_.begin() + index);
    if (grid_)
        grid_->SetColCountLocked(Count());
}

void TEnhGridColumns::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return;
    // Moves the element out, then erases and reinserts it, so the columns between from and to
    // shift by one. For example, moving 0 to 2 in [A,B,C] gives [B,C,A].
    std::unique_ptr<TColumn> moved = std::move(items_[static_cast<size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(moved));
    Update();
}

void TEnhGridColumns::Assign(const TEnhGridColumns& source)
{
    if (&source == this)
        return;
    // Trims or grows the collection to the source's count first, then copies item by item. Each
    // Add or Delete also resizes the grid's columns.
    while (Count() > source.Count())
        Delete(Count() - 1);
    while (Count() < source.Count())
        Add();
    for (int i = 0; i < Count(); i++)
        (*this)[i].Assign(source[i]);
}

void TEnhGridColumns::Update()
{
    // Calls the listener directly rather than through Notify, so it also repaints inside a
    // structure bracket.
    if (grid_ && grid_->listener_)
        grid_->listener_->Repaint();
}

// ---------------------------------------------------------------- TEnhGrid

TEnhGrid::TEnhGrid()
{
    // Starts with five rows of colCount_ empty cells, each row with the default height and each
    // column with the default width. SizeChanged then creates one TColumn per grid column.
    cells_.assign(5, std::vector<TGridCell>(static_cast<size_t>(colCount_)));
    rowHeights_.assign(5, defaultRowHeight_);
    colWidths_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
    options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing;
    columns_ = std::make_unique<TEnhGridColumns>(this);
    SizeChanged();
}

// Drops the listener and raises updateLock_ before the columns are destroyed. Any
// SetColCountLocked or SizeChanged reached during teardown then returns at once, and nothing is
// sent to a listener.
TEnhGrid::~TEnhGrid()
{
    listener_ = nullptr;
    updateLock_ = 2;
    columns_.reset();
}

// Takes a member pointer so one gate serves several notifications. Nothing is sent while a
// structure bracket is open.
void TEnhGrid::Notify(void (TEnhGridListener::*fn)())
{
    if (listener_ && structureDepth_ == 0)
        (listener_->*fn)();
}

void TEnhGrid::NotifyCell(int col, int row)
{
    if (listener_ && structureDepth_ == 0)
        listener_->CellChanged(col, row);
}

void TEnhGrid::SetRowCount(int count)
{
    // The grid never has fewer than one row. New rows get colCount_ empty cells and the default
    // height.
    count = std::max(1, count);
    if (count == RowCount())
        return;
    TStructure change(*this);
    cells_.resize(static_cast<size_t>(count), std::vector<TGridCell>(static_cast<size_t>(colCount_)));
    rowHeights_.resize(static_cast<size_t>(count), defaultRowHeight_);
    ClampCurrent();
}

// Existing rows are resized in place, and new columns get the default width. SizeChanged then
// brings the column collection to the same count, unless it is already running (updateLock_).
void TEnhGrid::SetColCount(int count)
{
    count = std::max(1, count);
    if (count == colCount_)
        return;
    TStructure change(*this);
    colCount_ = count;
    for (auto& row : cells_)
        row.resize(static_cast<size_t>(count));
    colWidths_.resize(static_cast<size_t>(count), defaultColWidth_);
    SizeChanged();
    ClampCurrent();
}

// Entry point for the column collection. The lock makes the SizeChanged call inside SetColCount
// return at once, so the collection is not resized again while it is adding or deleting.
void TEnhGrid::SetColCountLocked(int count)
{
    if (updateLock_ != 0)
        return;
    ++updateLock_;
    SetColCount(count);
    --updateLock_;
}

void TEnhGrid::SizeChanged()
{
    // Skips while columns_ does not exist yet (early in construction) and while the lock shows
    // that a sync is already running.
    if (updateLock_ != 0 || !columns_)
        return;
    ++updateLock_;
    while (columns_->Count() > colCount_)
        columns_->Delete(columns_->Count() - 1);
    while (columns_->Count() < colCount_)
        columns_->Add();
    --updateLock_;
}

void TEnhGrid::SetFixedRows(int count)
{
    // The upper bound is the row count itself, so every row may be fixed, leaving no data rows.
    count = std::clamp(count, 0, RowCount());
    if (count == fixedRows_)
        return;
    TStructure change(*this);
    fixedRows_ = count;
    ClampCurrent();
}

void TEnhGrid::SetFixedCols(int count)
{
    count = std::clamp(count, 0, colCount_);
    if (count == fixedCols_)
        return;
    TStructure change(*this);
    fixedCols_ = count;
    ClampCurrent();
}

const std::string& TEnhGrid::Cell(int col, int row) const
{
    // Out-of-range reads return a reference to a static empty string, which stays valid for any
    // caller that keeps it.
    static const std::string empty;
    if (row < 0 || row >= RowCount() || col < 0 || col >= colCount_)
        return empty;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].Text;
}

// Writes outside the grid are ignored. An unchanged text sends no CellChanged.
void TEnhGrid::SetCell(int col, int row, const std::string& text)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= colCount_)
        return;
    std::string& cell = cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].Text;
    if (cell == text)
        return;
    cell = text;
    NotifyCell(col, row);
}

const std::any& TEnhGrid::Object(int col, int row) const
{
    static const std::any none;
    if (row < 0 || row >= RowCount() || col < 0 || col >= colCount_)
        return none;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].Object;
}

// Storing an object sends no notification and does not repaint.
void TEnhGrid::SetObject(int col, int row, std::any object)
{
    if (row >= 0 && row < RowCount() && col >= 0 && col < colCount_)
        cells_[static_cast<size_t>(row)][static_cast<size_t>(col)].Object = std::move(object);
}

// Overwrites every row's height, including ones set one by one. The -1 passed to RowHeightChanged
// stands for all rows.
void TEnhGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    if (listener_ && structureDepth_ == 0)
        listener_->RowHeightChanged(-1);
    ClampCurrent();
}

int TEnhGrid::RowHeight(int row) const
{
    if (row < 0 || row >= RowCount())
        return defaultRowHeight_;
    return rowHeights_[static_cast<size_t>(row)];
}

void TEnhGrid::SetRowHeight(int row, int height)
{
    // An out-of-range row or an unchanged height is ignored. The current cell is re-checked
    // afterwards, as it is in SetDefaultRowHeight.
    if (row < 0 || row >= RowCount() || rowHeights_[static_cast<size_t>(row)] == height)
        return;
    rowHeights_[static_cast<size_t>(row)] = height;
    if (listener_ && structureDepth_ == 0)
        listener_->RowHeightChanged(row);
    ClampCurrent();
}

// Overwrites every column's width and reports -1, meaning all columns.
void TEnhGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    if (listener_ && structureDepth_ == 0)
        listener_->ColWidthChanged(-1);
}

int TEnhGrid::ColWidth(int col) const
{
    if (col < 0 || col >= colCount_)
        return defaultColWidth_;
    return colWidths_[static_cast<size_t>(col)];
}

void TEnhGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= colCount_ || colWidths_[static_cast<size_t>(col)] == width)
        return;
    colWidths_[static_cast<size_t>(col)] = width;
    if (listener_ && structureDepth_ == 0)
        listener_->ColWidthChanged(col);
}

void TEnhGrid::SetOptions(TGridOptions options)
{
    options_ = options;
    Notify(&TEnhGridListener::Repaint);
}

void TEnhGrid::SetFont(const sps::TFont& font)
{
    Font = font;
    Notify(&TEnhGridListener::Repaint);
}

bool TEnhGrid::IsDataCell(int col, int row) const
{
    // A data cell lies past the fixed columns and rows, inside the grid, on a row that RowVisible
    // accepts.
    return col >= fixedCols_ && col < colCount_ && row >= fixedRows_ && row < RowCount() && RowVisible(row);
}

// Returns -1 when every non-fixed row is hidden or when there are none. KeyDown then keeps the
// current row for Ctrl+Home.
int TEnhGrid::FirstDataRow() const
{
    for (int r = fixedRows_; r < RowCount(); r++)
        if (RowVisible(r))
            return r;
    return -1;
}

int TEnhGrid::LastDataRow() const
{
    for (int r = RowCount() - 1; r >= fixedRows_; r--)
        if (RowVisible(r))
            return r;
    return -1;
}

// Fails without moving when the target is not a data cell. It returns true even when the target is
// already current, in which case no notification is sent.
bool TEnhGrid::SetCurrent(int col, int row)
{
    if (!IsDataCell(col, row))
        return false;
    if (col != col_ || row != row_) {
        col_ = col;
        row_ = row;
        Notify(&TEnhGridListener::CurrentChanged);
    }
    return true;
}

void TEnhGrid::ClampCurrent()
{
    // The lower bound uses min with count-1 so that clamp never gets a lower bound above its upper
    // one. With fixedRows 1 and RowCount 1, the bounds are 0..0.
    int col = std::clamp(col_, std::min(fixedCols_, colCount_ - 1), colCount_ - 1);
    int row = std::clamp(row_, std::min(fixedRows_, RowCount() - 1), RowCount() - 1);
    // A hidden or fixed row moves to the nearest visible row below it, or else to the nearest one
    // above. With rows 1..4, a current row of 2 and row 2 hidden, the cursor lands on row 3, or on
    // row 1 if rows 3 and 4 are hidden too. If no row is visible, the clamped row stays.
    if (!RowVisible(row) || row < fixedRows_) {
        int below = -1;
        for (int r = std::max(row, fixedRows_); r < RowCount() && below < 0; r++)
            if (RowVisible(r))
                below = r;
        int above = -1;
        for (int r = row; r >= fixedRows_ && above < 0; r--)
            if (RowVisible(r))
                above = r;
        if (below >= 0)
            row = below;
        else if (above >= 0)
            row = above;
    }
    if (col != col_ || row != row_) {
        col_ = col;
        row_ = row;
        Notify(&TEnhGridListener::CurrentChanged);
    }
}

void TEnhGrid::SetImage(const sps::TBitmap& image)
{
    image_ = image;
    Notify(&TEnhGridListener::Repaint);
}

void TEnhGrid::SetMaxRowCount(int value)
{
    // 0 means no limit. Lowering the limit below the current count removes rows at once.
    maxRowCount_ = std::max(0, value);
    if (maxRowCount_ >= 1 && RowCount() > maxRowCount_)
        SetRowCount(maxRowCount_);
}

void TEnhGrid::SetMinRowCount(int value)
{
    // 0 means no minimum. Raising the minimum above the current count adds rows at once.
    minRowCount_ = std::max(0, value);
    if (minRowCount_ >= 1 && RowCount() < minRowCount_)
        SetRowCount(minRowCount_);
}

std::string TEnhGrid::GetEditText(int col, int row) const
{
    std::string text = Cell(col, row);
    // The handler receives the grid as non-const so that it can be called from this const method.
    // It may rewrite the text before the text is shown or edited.
    if (OnGetEditText)
        OnGetEditText(const_cast<TEnhGrid&>(*this), col, row, text);
    return text;
}

void TEnhGrid::SetEditText(int col, int row, const std::string& text)
{
    SetCell(col, row, text);
}

std::string TEnhGrid::GetEditMask(int col, int row)
{
    // Starts from the column's EditMask, or from an empty mask past the last column, and then lets
    // the handler change it.
    std::string mask = col >= 0 && col < columns_->Count() ? (*columns_)[col].EditMask : std::string();
    if (OnGetEditMask)
        OnGetEditMask(*this, col, row, mask);
    return mask;
}

bool TEnhGrid::CanEditModify() const
{
    if ((options_ & goEditing) == 0)
        return false;
    // Only the grid's goEditing and the current column's read-only setting decide this. A current
    // column past the collection counts as editable.
    return col_ >= columns_->Count() || !(*columns_)[col_].ReadOnly();
}

void TEnhGrid::EditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick();
}

void TEnhGrid::ClearRow(int row, bool fixedToo)
{
    // The row must be a valid index; callers pass the current row or a row they have just counted.
    // Attached objects are always dropped, but CellChanged fires only for cells that had text.
    auto& cells = cells_[static_cast<size_t>(row)];
    for (int c = fixedToo ? 0 : fixedCols_; c < colCount_; c++) {
        TGridCell& cell = cells[static_cast<size_t>(c)];
        cell.Object.reset();
        if (!cell.Text.empty()) {
            cell.Text.clear();
            NotifyCell(c, row);
        }
    }
}

void TEnhGrid::AppendRow()
{
    // The before and after hooks run even when maxRowCount_ blocks the new row.
    if (BeforeInsert)
        BeforeInsert();
    if (maxRowCount_ == 0 || RowCount() < maxRowCount_)
        SetRowCount(RowCount() + 1);
    if (AfterInsert)
        AfterInsert();
}

void TEnhGrid::InsertRow(int row)
{
    if (BeforeInsert)
        BeforeInsert();
    if (maxRowCount_ == 0 || RowCount() < maxRowCount_) {
        TStructure change(*this);
        // Clamping to RowCount allows an insert just after the last row. For example, with 3 rows
        // and row 1, the grid grows to 4, rows 3 and 2 take the contents of rows 2 and 1, and row
        // 1 is cleared, fixed cells included.
        row = std::clamp(row, 0, RowCount());
        SetRowCount(RowCount() + 1);
        for (int r = RowCount() - 1; r > row; r--)
            cells_[static_cast<size_t>(r)] = cells_[static_cast<size_t>(r - 1)];
        ClearRow(row, true);
        ClampCurrent();
    }
    if (AfterInsert)
        AfterInsert();
}

void TEnhGrid::DeleteRow(int row)
{
    if (BeforeDelete)
        BeforeDelete();
    if (row >= 0 && row < RowCount()) {
        // A row is removed only when at least two non-fixed rows exist and the count is above
        // minRowCount_. Otherwise only the row's non-fixed cells are emptied. With fixedRows 1 and
        // RowCount 2, deleting row 1 clears it instead.
        if (fixedRows_ + 1 < RowCount() && (minRowCount_ == 0 || minRowCount_ < RowCount())) {
            TStructure change(*this);
            // Contents shift up over the deleted row. The last row is cleared before it is cut
            // off, so the listener hears that its cells were emptied.
            for (int r = row; r < RowCount() - 1; r++)
                cells_[static_cast<size_t>(r)] = cells_[static_cast<size_t>(r + 1)];
            ClearRow(RowCount() - 1, true);
            SetRowCount(RowCount() - 1);
            ClampCurrent();
        } else {
            ClearRow(row, false);
        }
    }
    // The editor is refreshed whether the row was removed, cleared, or out of range.
    Notify(&TEnhGridListener::EditorRefresh);
    if (AfterDelete)
        AfterDelete();
}

bool TEnhGrid::CanRowAction(int key, TShift shift) const
{
    switch (key) {
    case vkTab:
        // Tab appends only from the very last cell, without Shift. Down appends from any column of
        // the last row. Insert and Delete need Ctrl. Each of these also needs its dgo flag in
        // EnhancedOptions.
        return (shift & ssShift) == 0 && row_ == RowCount() - 1 && col_ == colCount_ - 1 &&
               (EnhancedOptions & dgoAppendRow) != 0;
    case vkDown:
        return row_ == RowCount() - 1 && (EnhancedOptions & dgoAppendRow) != 0;
    case vkInsert:
        return (shift & ssCtrl) != 0 && (EnhancedOptions & dgoInsertRow) != 0;
    case vkDelete:
        return (shift & ssCtrl) != 0 && (EnhancedOptions & dgoDeleteRow) != 0;
    default:
        return false;
    }
}

bool TEnhGrid::TabMove(bool back)
{
    int col = col_;
    int row = row_;
    // At most one pass over every cell.
    for (int64_t steps = static_cast<int64_t>(RowCount()) * colCount_; steps > 0; steps--) {
        if (back) {
            if (--col < fixedCols_) {
                col = colCount_ - 1;
                if (--row < fixedRows_)
                    return false;
            }
        } else {
            if (++col >= colCount_) {
                col = fixedCols_;
                if (++row >= RowCount())
                    return false;
            }
        }
        if (IsDataCell(col, row))
            return SetCurrent(col, row);
    }
    return false;
}

TKeyOutcome TEnhGrid::KeyDown(int key, TShift shift)
{
    // Tab is left to the caller when goTabs is off or when Alt or Ctrl is held, so focus can move
    // on.
    if (key == vkTab && ((options_ & goTabs) == 0 || (shift & (ssAlt | ssCtrl)) != 0))
        return TKeyOutcome::Ignored;
    bool acted = false;
    // The row action runs before navigation, so Down or Tab on the last row first appends a row
    // and then moves into it.
    if (CanRowAction(key, shift)) {
        acted = true;
        switch (key) {
        case vkTab:
        case vkDown:
            AppendRow();
            break;
        case vkInsert:
            InsertRow(row_);
            break;
        case vkDelete:
            DeleteRow(row_);
            break;
        }
    }

    // Counts only visible data rows and stops at the fixed rows or at the end of the grid. From
    // row 2 with delta 3 and row 3 hidden, it returns row 6, or the last visible row passed if the
    // grid ends first.
    auto stepRow = [this](int from, int delta) {
        // The visible data row `delta` rows away, or the last one on the way.
        int row = from;
        int dir = delta < 0 ? -1 : 1;
        for (int n = std::abs(delta), r = from + dir; n > 0 && r >= fixedRows_ && r < RowCount(); r += dir)
            if (RowVisible(r)) {
                row = r;
                n--;
            }
        return row;
    };
    int first = FirstDataRow();
    int last = LastDataRow();
    switch (key) {
    case vkTab:
        // When no data cell remains in that direction, the caller is told to move focus to the
        // previous or next control.
        if (!TabMove((shift & ssShift) != 0))
            return (shift & ssShift) != 0 ? TKeyOutcome::LeavePrev : TKeyOutcome::LeaveNext;
        return TKeyOutcome::Handled;
    case vkUp:
        SetCurrent(col_, stepRow(row_, -1));
        return TKeyOutcome::Handled;
    case vkDown:
        SetCurrent(col_, stepRow(row_, 1));
        return TKeyOutcome::Handled;
    case vkPrior:
        // Page keys step by VisibleRows, never by less than one row.
        SetCurrent(col_, stepRow(row_, -std::max(1, VisibleRows)));
        return TKeyOutcome::Handled;
    case vkNext:
        SetCurrent(col_, stepRow(row_, std::max(1, VisibleRows)));
        return TKeyOutcome::Handled;
    case vkLeft:
        // Left and Right stop at the edges instead of wrapping, and they cannot enter the fixed
        // columns.
        SetCurrent(std::max(fixedCols_, col_ - 1), row_);
        return TKeyOutcome::Handled;
    case vkRight:
        SetCurrent(std::min(colCount_ - 1, col_ + 1), row_);
        return TKeyOutcome::Handled;
    case vkHome:
        // Home and End move to the first and last column. With Ctrl they also move to the first
        // and last data row, when one exists.
        SetCurrent(fixedCols_, (shift & ssCtrl) && first >= 0 ? first : row_);
        return TKeyOutcome::Handled;
    case vkEnd:
        SetCurrent(colCount_ - 1, (shift & ssCtrl) && last >= 0 ? last : row_);
        return TKeyOutcome::Handled;
    default:
        // Keys without navigation, such as Ctrl+Delete after its row action, still count as
        // handled when a row action ran.
        return acted ? TKeyOutcome::Handled : TKeyOutcome::Ignored;
    }
}

void TEnhGrid::ColumnMoved(int from, int to)
{
    // Out-of-range or equal positions are ignored.
    if (from < 0 || from >= colCount_ || to < 0 || to >= colCount_ || from == to)
        return;
    TStructure change(*this);
    // The column objects, every row's cells and the widths all move the same way, so column index
    // i keeps matching cell column i and width i.
    columns_->Move(from, to);
    auto move = [from, to](auto& items) {
        auto moved = std::move(items[static_cast<size_t>(from)]);
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, std::move(moved));
    };
    for (auto& row : cells_)
        move(row);
    move(colWidths_);
}

// Returns the text's x position within left..right. Left alignment pads by 2 and right alignment
// by 3. For example, centring a 40-wide text in 0..100 gives 30.
int TEnhGrid::TextLeft(TAlignment alignment, int left, int right, int textWidth)
{
    switch (alignment) {
    case taRightJustify:
        return right - textWidth - 3;
    case taCenter:
        return (left + right - textWidth) / 2;
    default:
        return left + 2;
    }
}

// Later steps override earlier ones: grid defaults, then the column's values, then the title for
// fixed rows, then FixedColor for every fixed cell. A highlighted cell keeps the grid colour
// instead of the column's.
TCellDrawing TEnhGrid::CellDisplay(int col, int row, bool highlighted) const
{
    TCellDrawing d;
    d.Text = GetEditText(col, row);
    d.Font = Font;
    d.Color = Color;
    if (col >= 0 && col < columns_->Count()) {
        const TColumn& column = (*columns_)[col];
        d.Alignment = column.Alignment();
        d.Font = column.Font();
        if (!highlighted)
            d.Color = column.Color();
        // The display mask applies only when the text parses as the column's format. Text that
        // fails to parse is shown as it is.
        if (!column.DisplayMask().empty()) {
            if (column.Format() == cfNumber) {
                double v = 0;
                if (sps::TryParseFloat(d.Text, v))
                    d.Text = FormatNumberMask(v, column.DisplayMask());
            } else if (column.Format() == cfDate) {
                TDate date;
                if (TryParseDate(d.Text, date))
                    d.Text = FormatDateMask(date, column.DisplayMask());
            }
        }
        // Fixed rows show the title caption in place of the cell text, but only when the caption
        // is non-empty.
        if (row < fixedRows_) {
            if (!column.Title().Caption().empty())
                d.Text = column.Title().Caption();
            d.Alignment = column.Title().Alignment();
            d.Font = column.Title().Font();
        }
    }
    if (row < fixedRows_ || col < fixedCols_) {
        d.Color = FixedColor;
        d.Fixed = true;
    }
    return d;
}

bool TEnhGrid::HasTitleRow() const
{
    // Without fixed rows, a title row is still drawn when any column has a caption.
    if (fixedRows_ >= 1)
        return true;
    for (int c = 0; c < columns_->Count(); c++)
        if (!(*columns_)[c].Title().Caption().empty())
            return true;
    return false;
}

TCellDrawing TEnhGrid::TitleDisplay(int col) const
{
    // With a fixed row, row 0 is drawn like any other cell. Otherwise a title cell is built from
    // the column's title, in FixedColor.
    if (fixedRows_ >= 1)
        return CellDisplay(col, 0, false);
    TCellDrawing d;
    d.Font = Font;
    d.Color = FixedColor;
    d.Fixed = true;
    if (col >= 0 && col < columns_->Count()) {
        const TColumnTitle& title = (*columns_)[col].Title();
        d.Text = title.Caption();
        d.Alignment = title.Alignment();
        d.Font = title.Font();
    }
    return d;
}

TEditorContents TEnhGrid::EditorContents(int col, int row)
{
    TEditorContents e;
    e.Color = Color;
    e.Font = Font;
    e.ReadOnly = (options_ & goEditing) == 0;
    if (col >= 0 && col < columns_->Count()) {
        const TColumn& column = (*columns_)[col];
        // An ellipsis style always wins. A pick list appears for cbsAuto only when the list is
        // non-empty and the column is editable.
        if (column.ButtonStyle() == cbsEllipsis)
            e.EditStyle = esEllipsis;
        else if (column.ButtonStyle() == cbsAuto && !column.PickList().empty() && !column.ReadOnly())
            e.EditStyle = esPickList;
        e.Color = column.Color();
        e.Font = column.Font();
        // A pick-list column with LimitToList is read-only, so only choices from the list can be
        // entered.
        e.ReadOnly = column.ReadOnly() || (e.EditStyle == esPickList && column.LimitToList);
        e.MaxLength = column.MaxLength;
        e.DropDownRows = column.DropDownRows;
        if (e.EditStyle == esPickList)
            e.PickList = column.PickList();
    }
    e.Text = GetEditText(col, row);
    e.EditMask = GetEditMask(col, row);
    return e;
}

void TEnhGrid::ValidateCell(const std::string& loadedText, bool& modified)
{
    // Runs only when the editor reports a change. It clears the flag so that a second call does
    // nothing.
    if (!modified)
        return;
    modified = false;
    const std::string text = Cell(col_, row_);
    if (col_ < columns_->Count() && !text.empty()) {
        bool ok = true;
        std::string result = text;
        switch ((*columns_)[col_].Format()) {
        case cfString:
            break;
        case cfNumber: {
            double v = 0;
            ok = sps::TryParseFloat(text, v);
            if (ok)
                result = PlainNumberText(v);
            break;
        }
        case cfDate: {
            // Text starting with any letter of the set below, in either case, becomes today's
            // date. Other text must parse as a date, which TryParseDate refuses when it has
            // letters.
            char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            TDate date;
            if (std::string_view("NTHJD").find(first) != std::string_view::npos)
                result = FormatDateMask(Today(), ShortDateFormat());
            else if ((ok = TryParseDate(text, date)))
                result = FormatDateMask(date, ShortDateFormat());
            break;
        }
        }
        // On failure the cell gets back the text it had when editing began. The editor is
        // refreshed whenever the stored text differs from what was typed.
        SetEditText(col_, row_, ok ? result : loadedText);
        if (!ok || result != text)
            Notify(&TEnhGridListener::EditorRefresh);
    }
    // OnGridChanged fires for every reported change, including an empty text or a column past the
    // collection.
    if (OnGridChanged)
        OnGridChanged();
}

int TEnhGrid::TextWidth(const std::string& text)
{
    // Without a measuring callback, each character counts as 7 pixels wide.
    return MeasureText ? MeasureText(text) : 7 * static_cast<int>(text.size());
}

void TEnhGrid::SetRow(int row, const std::vector<std::string>& cells)
{
    if (row < 0 || row >= RowCount())
        return;
    // Cells with no matching entry in the vector are set to empty, and extra entries are ignored.
    for (int c = 0; c < colCount_; c++)
        SetCell(c, row, static_cast<size_t>(c) < cells.size() ? cells[static_cast<size_t>(c)] : std::string());
}

void TEnhGrid::SetHeight(int height)
{
    height_ = height;
    // Reports to the listener directly, even inside a structure bracket.
    if (listener_)
        listener_->HeightChanged(height);
}

// ---------------------------------------------------------------- masks and dates

std::string InputMaskOf(const std::string& editMask)
{
    // Converts an edit mask of the form "mask;save;blank" into another mask syntax: the pattern
    // letters are swapped for their counterparts and ";blank" is appended. The middle part is
    // dropped.
    if (editMask.empty())
        return {};
    std::string mask = editMask.substr(0, editMask.find(';'));
    std::string blank;
    size_t first = editMask.find(';');
    if (first != std::string::npos) {
        size_t second = editMask.find(';', first + 1);
        // The blank character is the one just after the second semicolon. It is kept only when a
        // character follows.
        if (second != std::string::npos && second + 1 < editMask.size())
            blank = editMask.substr(second + 1, 1);
    }
    static const std::string special = "AaNnXx90Dd#HhBb><!\\";
    std::string out;
    for (size_t i = 0; i < mask.size(); i++) {
        char c = mask[i];
        switch (c) {
        // An escaped character is copied with its escape. A trailing lone backslash is dropped.
        case '\\':
            if (i + 1 < mask.size()) {
                out += '\\';
                out += mask[++i];
            }
            break;
        case '0': out += '9'; break;
        case '9': out += '0'; break;
        case '#': out += '#'; break;
        case 'L': out += 'A'; break;
        case 'l': out += 'a'; break;
        case 'A': out += 'N'; break;
        case 'a': out += 'n'; break;
        case 'C': out += 'X'; break;
        case 'c': out += 'x'; break;
        case '>': out += '>'; break;
        // A "<>" pair becomes one '!', and a lone '<' stays as it is. A '!' in the source is
        // dropped.
        case '<':
            if (i + 1 < mask.size() && mask[i + 1] == '>') {
                out += '!';
                i++;
            } else {
                out += '<';
            }
            break;
        case '!': break;
        default:
            // Other characters are literals. Those that are pattern letters in the output syntax
            // get a backslash so they stay literal.
            if (special.find(c) != std::string::npos)
                out += '\\';
            out += c;
        }
    }
    if (!blank.empty())
        out += ";" + blank;
    return out;
}

namespace {

// Splits a mask into literal text before and after its pattern part.
struct TMaskParts {
    std::string Prefix;
    std::string Pattern;
    std::string Suffix;
};

// Splits the mask into the literal text before the pattern, the pattern, and the text after it.
// For "#,##0.00 'kg'" with "0#.," the pattern is "#,##0.00" and the suffix is " kg". Quote marks
// are removed, and an unclosed quote runs to the end.
TMaskParts SplitMask(const std::string& mask, const std::string& patternChars)
{
    TMaskParts parts;
    bool inPattern = false;
    bool afterPattern = false;
    for (size_t i = 0; i < mask.size(); i++) {
        char c = mask[i];
        std::string& literal = afterPattern || inPattern ? parts.Suffix : parts.Prefix;
        if (c == '\'' || c == '"') {
            size_t end = mask.find(c, i + 1);
            literal += mask.substr(i + 1, (end == std::string::npos ? mask.size() : end) - i - 1);
            if (inPattern) {
                inPattern = false;
                afterPattern = true;
            }
            i = end == std::string::npos ? mask.size() : end;
        } else if (!afterPattern && patternChars.find(c) != std::string::npos) {
            inPattern = true;
            parts.Pattern += c;
        } else {
            if (inPattern) {
                inPattern = false;
                afterPattern = true;
            }
            (afterPattern ? parts.Suffix : parts.Prefix) += c;
        }
    }
    return parts;
}

char ThousandSeparator()
{
    // The group separator is whichever of '.' and ',' is not the decimal separator.
    return sps::DecimalSeparator() == '.' ? ',' : '.';
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int y, int m)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1..12; TryParseDate checks it before calling.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::string Pad(int value, int width)
{
    std::string s = std::to_string(value);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), '0');
    return s;
}

} // namespace

std::string FormatNumberMask(double value, const std::string& mask)
{
    TMaskParts parts = SplitMask(mask, "0#.,");
    const std::string& p = parts.Pattern;
    size_t dot = p.find('.');
    std::string intPat = p.substr(0, dot);
    std::string fracPat = dot == std::string::npos ? std::string() : p.substr(dot + 1);
    bool grouping = intPat.find(',') != std::string::npos;
    // Each '0' forces a digit and each '#' allows an optional one. If FormatFixed gives "1234.50"
    // for 1234.5 under "#,##0.00", then minInt is 1, minFrac and maxFrac are 2, and the result is
    // "1,234.50".
    int minInt = static_cast<int>(std::count(intPat.begin(), intPat.end(), '0'));
    int minFrac = static_cast<int>(std::count(fracPat.begin(), fracPat.end(), '0'));
    int maxFrac = minFrac + static_cast<int>(std::count(fracPat.begin(), fracPat.end(), '#'));
    // NaN and infinities skip the mask and get FormatFixed's own text.
    if (!std::isfinite(value))
        return sps::FormatFixed(value, 0);

    std::string s = sps::FormatFixed(std::fabs(value), maxFrac);
    size_t sep = s.find(sps::DecimalSeparator());
    std::string intDigits = s.substr(0, sep);
    std::string frac = sep == std::string::npos ? std::string() : s.substr(sep + 1);
    // Trailing zeros are trimmed only down to minFrac. Under "0.0#", 2.50 becomes "2.5".
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    // With no required integer digit, zero before the decimal separator vanishes: 0.5 under "#.00"
    // gives ".50".
    if (intDigits == "0" && minInt == 0)
        intDigits.clear();
    while (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(intDigits.begin(), '0');
    // Separators are inserted right to left every three digits: "1234567" becomes "1,234,567".
    if (grouping)
        for (int i = static_cast<int>(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(intDigits.begin() + i, ThousandSeparator());
    // The minus sign is left off when the printed digits are all zero, so -0.001 under "0.00"
    // gives "0.00".
    bool nonZero = (intDigits + frac).find_first_of("123456789") != std::string::npos;
    std::string out = parts.Prefix;
    if (value < 0 && nonZero)
        out += '-';
    out += intDigits;
    if (!frac.empty())
        out += sps::DecimalSeparator() + frac;
    return out + parts.Suffix;
}

// Each run of one letter is read case-insensitively. With a Year of 123, "yyyy" gives "0123" and
// "yy" gives "23". "mm" and "dd" pad to two digits, and a single m or d does not. A quoted part is
// copied without its quotes, and other runs pass through unchanged.
std::string FormatDateMask(const TDate& date, const std::string& mask)
{
    std::string out;
    for (size_t i = 0; i < mask.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
        size_t run = 1;
        while (i + run < mask.size() && std::tolower(static_cast<unsigned char>(mask[i + run])) == c)
            run++;
        if (c == '\'' || c == '"') {
            size_t end = mask.find(mask[i], i + 1);
            out += mask.substr(i + 1, (end == std::string::npos ? mask.size() : end) - i - 1);
            i = end == std::string::npos ? mask.size() : end + 1;
            continue;
        }
        if (c == 'y')
            out += run >= 3 ? Pad(date.Year, 4) : Pad(date.Year % 100, 2);
        else if (c == 'm')
            out += run >= 2 ? Pad(date.Month, 2) : std::to_string(date.Month);
        else if (c == 'd')
            out += run >= 2 ? Pad(date.Day, 2) : std::to_string(date.Day);
        else
            out += mask.substr(i, run);
        i += run;
    }
    return out;
}

std::string& ShortDateFormat()
{
    // A single mutable format shared by parsing, validation and formatting. Changing it through
    // the returned reference changes all of them.
    static std::string format = "dd.mm.yyyy";
    return format;
}

TDate Today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Uses the local time zone.
    localtime_r(&now, &local);
    return TDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Accepts two or three numbers of up to four digits each, separated by any non-letters. Any
// letter, or a fourth number, makes it fail.
bool TryParseDate(const std::string& text, TDate& date)
{
    std::vector<int> numbers;
    std::vector<int> digits;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                j++;
            if (j - i > 4 || numbers.size() == 3)
                return false;
            numbers.push_back(std::stoi(text.substr(i, j - i)));
            digits.push_back(static_cast<int>(j - i));
            i = j;
        } else if (std::isalpha(c)) {
            return false;
        } else {
            i++;
        }
    }
    if (numbers.size() < 2)
        return false;
    // Order of day, month and year in the short date format.
    std::string order;
    // The order comes from the first appearance of d, m and y in the short date format, and falls
    // back to day-month-year when one of them is missing.
    for (char ch : ShortDateFormat()) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if ((c == 'd' || c == 'm' || c == 'y') && order.find(c) == std::string::npos)
            order += c;
    }
    if (order.size() != 3)
        order = "dmy";
    // With two numbers the year is left out and the current year is used. Under "dd.mm.yyyy",
    // "5.3" gives Day 5 and Month 3.
    if (numbers.size() == 2)
        order.erase(order.find('y'), 1);
    TDate d{Today().Year, 0, 0};
    for (size_t i = 0; i < numbers.size(); i++) {
        if (order[i] == 'd')
            d.Day = numbers[i];
        else if (order[i] == 'm')
            d.Month = numbers[i];
        else
            d.Year = digits[i] <= 2 ? numbers[i] + (numbers[i] < 50 ? 2000 : 1900) : numbers[i];
    }
    // Impossible dates fail, with the day checked against the actual month length, including leap
    // years.
    if (d.Year < 1 || d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > DaysIn(d.Year, d.Month))
        return false;
    date = d;
    return true;
}

std::string PlainNumberText(double value)
{
    char buf[64];
    // Fifteen significant digits hide binary rounding: 0.1+0.2 prints as "0.3". Only the '.' is
    // then swapped for the decimal separator.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    size_t dot = s.find('.');
    if (dot != std::string::npos)
        s[dot] = sps::DecimalSeparator();
    return s;
}

int PickByFirstLetter(const std::vector<std::string>& items, char c)
{
    // Returns the first item whose first character matches, ignoring case, or -1 when none does.
    int lower = std::tolower(static_cast<unsigned char>(c));
    for (size_t i = 0; i < items.size(); i++)
        if (!items[i].empty() && std::tolower(static_cast<unsigned char>(items[i][0])) == lower)
            return static_cast<int>(i);
    return -1;
}

int TTypeAhead::Key(char c, int64_t timeMs, const std::vector<std::string>& items)
{
    unsigned char u = static_cast<unsigned char>(c);
    // Backspace and Escape clear the search. Other control characters are ignored and leave the
    // search as it is.
    if (u == vkBack || u == vkEscape) {
        search_.clear();
        return -1;
    }
    if (u < 32)
        return -1;
    // A pause of more than 2000 ms starts a new search. The search is capped at 32 characters,
    // beyond which further keys are dropped.
    if (timeMs - last_ > 2000)
        search_.clear();
    last_ = timeMs;
    if (search_.size() < 32)
        search_ += c;
    // Returns the first item that starts with the search text, ignoring case, or -1 when no item
    // does.
    for (size_t i = 0; i < items.size(); i++) {
        const std::string& item = items[i];
        if (item.size() < search_.size())
            continue;
        bool match = true;
        for (size_t k = 0; k < search_.size() && match; k++)
            match = std::tolower(static_cast<unsigned char>(item[k])) ==
                    std::tolower(static_cast<unsigned char>(search_[k]));
        if (match)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace wd
