/*
 * Shows a TEnhGrid in a Qt table view and feeds keys, mouse and focus events back into it.
 * TEnhGridModel exposes the grid's rows to QTableView. The first fixed row is left out of the rows
 * and drawn as the horizontal header by TEnhGridHeader. TEnhGridDelegate paints cells from
 * CellDisplay and creates the in-place editor. TEnhGridInplaceEdit loads its contents once per
 * edit from EditorContents, writes every user edit back with SetEditText, and hands leaving keys
 * to the view, which finishes the edit before passing the key to TEnhGrid::KeyDown. The view is
 * the grid's listener: StructureChanging and StructureChanged bracket a model reset, after which
 * options, sizes, title row and current cell are applied again; the applying_ and syncing_ flags
 * keep the view's own header and selection changes from being fed back into the grid.
 */
#include "walldesign/ui/enhgridview.h"

#include "platform/gui/canvas.h"
#include "platform/gui/services.h"
#include "platform/gui/qtext.h"
#include "platform/gui/handler.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <algorithm>

namespace wd {

namespace {

// Any value other than right or center falls through to left.
Qt::Alignment QtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Copies row by row into an RGB32 image; for a 10-pixel-wide bitmap, pixel (x=2, y=1) is
// Pixels()[12]. An empty bitmap gives a null pixmap, which Tile skips.
QPixmap PixmapOf(const sps::TBitmap& bitmap)
{
    if (bitmap.GetEmpty())
        return {};
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB32);
    const auto& pixels = bitmap.Pixels();
    for (int y = 0; y < bitmap.GetHeight(); y++)
        for (int x = 0; x < bitmap.GetWidth(); x++)
            image.setPixel(x, y, sps::ToQColor(pixels[static_cast<size_t>(y * bitmap.GetWidth() + x)]).rgb());
    return QPixmap::fromImage(image);
}

// Tiles the picture over the area, the source position following the
// destination position.
void Tile(QPainter& p, const QRect& area, const QPixmap& pixmap)
{
    // A null pixmap has zero width, so this check also keeps the modulo below from dividing by
    // zero.
    if (pixmap.isNull() || area.isEmpty())
        return;
    // Taking the source offset as the destination position modulo the pixmap size makes separate
    // calls (each cell, the areas right of and below the cells) continue one seamless pattern; an
    // area starting at x=70 with a 32-pixel pixmap starts at source x 6.
    p.drawTiledPixmap(area, pixmap, QPoint(area.x() % pixmap.width(), area.y() % pixmap.height()));
}

} // namespace

// Backtab becomes Tab (KeyOf adds Shift), keypad Enter becomes Return, and every other key becomes
// 0, which CellKey treats as no grid key.
int KeyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace: return vkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Insert: return vkInsert;
    case Qt::Key_Delete: return vkDelete;
    default: return 0;
    }
}

// Only Shift, Alt and Control are carried over; other Qt modifiers are dropped.
TShift ShiftOf(Qt::KeyboardModifiers modifiers)
{
    TShift shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

namespace {

// Backtab already means a reverse Tab, so Shift is forced on whatever modifiers the event reports,
// and the grid sees vkTab with ssShift.
void KeyOf(QKeyEvent* e, int& key, TShift& shift)
{
    key = KeyCodeOf(e->key());
    shift = ShiftOf(e->modifiers());
    if (e->key() == Qt::Key_Backtab)
        shift |= ssShift;
}

} // namespace

// With no Qt menu attached, the call does nothing.
void TQtColumnMenu::Popup(int x, int y)
{
    if (Menu)
        Menu->popup(QPoint(x, y));
}

// ---------------------------------------------------------------- model, header, delegate

class TEnhGridModel : public QAbstractTableModel {
public:
    TEnhGridModel(TEnhGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    // With at least one fixed row, grid row 0 is drawn in the header instead of as a model row, so
    // model row m is grid row m+1; a grid of 3 rows with 1 fixed row gives 2 model rows.
    int TitleRows() const { return grid_.FixedRows() >= 1 ? 1 : 0; }

    int rowCount(const QModelIndex& parent) const override
    {
        // Clamped at 0 so a grid with fewer rows than the title takes still yields a valid count.
        return parent.isValid() ? 0 : std::max(0, grid_.RowCount() - TitleRows());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid_.ColCount(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // Shows the edit text rather than the raw cell, so the cell displays what the editor would
        // load (OnGetEditText may change it).
        return sps::QStr(grid_.GetEditText(index.column(), index.row() + TitleRows()));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return sps::QStr(grid_.TitleDisplay(section).Text);
        return {};
    }

    // Fixed columns, and fixed rows after the first (which are model rows), get no flags, so they
    // cannot be selected, made current or edited; data cells become editable only with goEditing.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        int row = index.row() + TitleRows();
        if (index.column() < grid_.FixedCols() || row < grid_.FixedRows())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (grid_.Options() & goEditing)
            f |= Qt::ItemIsEditable;
        return f;
    }

    // These wrappers make the protected reset calls reachable from the view's StructureChanging
    // and StructureChanged.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

    // A change in the title row repaints the header section; any other grid row maps to its model
    // row. With a title row, grid cell (2,0) updates header section 2 and grid cell (2,3) becomes
    // model index (2,2).
    void Cell(int col, int row)
    {
        int titleRows = TitleRows();
        if (row < titleRows) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        } else {
            QModelIndex i = index(row - titleRows, col);
            emit dataChanged(i, i);
        }
    }

private:
    TEnhGrid& grid_;
};

// Draws the title row itself from TitleDisplay. Non-clickable sections keep a click from selecting
// a whole column, and the minimum size of 1 lets the grid's narrow widths apply.
class TEnhGridHeader : public QHeaderView {
public:
    explicit TEnhGridHeader(TEnhGridView* view) : QHeaderView(Qt::Horizontal, view), view_(view)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(1);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        // The view's TitleHeight grows with word-wrapped captions, so the header is as tall as its
        // tallest title.
        s.setHeight(view_->TitleHeight());
        return s;
    }

protected:
    // Fills with the title colour, draws the right and bottom separators in the palette's mid
    // colour, then draws the text top-aligned and word-wrapped inside 2-pixel left/top and 3-pixel
    // right insets.
    void paintSection(QPainter* p, const QRect& rect, int col) const override
    {
        TCellDrawing d = view_->Grid().TitleDisplay(col);
        p->save();
        p->fillRect(rect, sps::ToQColor(d.Color));
        p->setPen(palette().color(QPalette::Mid));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->setFont(view_->QtFontOf(d.Font));
        p->setPen(sps::ToQColor(d.Font.Color));
        p->drawText(rect.adjusted(2, 2, -3, -1), static_cast<int>(QtAlignment(d.Alignment) | Qt::AlignTop) |
                                                     Qt::TextWordWrap, sps::QStr(d.Text));
        p->restore();
    }

private:
    TEnhGridView* view_;
};

// Paints every cell from the grid's drawing decisions and creates the grid's in-place editor. The
// editor writes its text through SetEditText as it is typed, so nothing is committed when it
// closes.
class TEnhGridDelegate : public QStyledItemDelegate {
public:
    explicit TEnhGridDelegate(TEnhGridView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TEnhGrid& grid = view_->Grid();
        int col = index.column();
        int row = view_->GridRow(index);
        bool highlighted = (option.state & QStyle::State_Selected) != 0;
        TCellDrawing d = grid.CellDisplay(col, row, highlighted);
        // The grid is asked with the selection state, but a fixed cell is never painted in the
        // highlight colour.
        highlighted = highlighted && !d.Fixed;
        const QRect r = option.rect;
        p->save();
        QPalette::ColorGroup group = (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        p->fillRect(r, highlighted ? option.palette.color(group, QPalette::Highlight) : sps::ToQColor(d.Color));
        // The background image is tiled over non-fixed cells on top of the fill; on a highlighted
        // cell it is inverted so the selection stays visible.
        if (!d.Fixed && !grid.Image().GetEmpty()) {
            QPixmap pm = PixmapOf(grid.Image());
            if (highlighted) {
                QImage inverted = pm.toImage();
                inverted.invertPixels();
                pm = QPixmap::fromImage(inverted);
            }
            Tile(*p, r, pm);
        }
        sps::TQtCanvas canvas(p);
        canvas.Font = d.Font;
        if (highlighted)
            canvas.Font.Color = sps::FromQColor(option.palette.color(group, QPalette::HighlightedText));
        canvas.Brush.Style = sps::bsClear;
        canvas.TextAlign = sps::taLeft | sps::taTop;
        // QRect::right() is inclusive, so +1 gives the exclusive right edge TextLeft expects.
        int x = TEnhGrid::TextLeft(d.Alignment, r.left(), r.right() + 1, canvas.TextWidth(d.Text));
        canvas.TextRect(sps::TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, x, r.top() + 2, d.Text);
        p->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new TEnhGridInplaceEdit(view_, parent);
        // Registering the editor lets FinishEdit and EditorRefresh reach it later.
        view_->EditorCreated(editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex&) const override
    {
        // Loaded once; the cell follows the editor's text from then on.
        if (!editor->property("loaded").toBool()) {
            // Qt calls setEditorData again when the cell's data changes while the editor is open;
            // typing writes to the cell, so reloading would reset the text, selection and modified
            // flag mid-edit.
            editor->setProperty("loaded", true);
            static_cast<TEnhGridInplaceEdit*>(editor)->UpdateContents();
        }
    }

    // Left empty because SetEditText has already stored each change; committing here would write
    // the text a second time.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The editor covers exactly the cell, with no extra border.
        editor->setGeometry(option.rect);
    }

protected:
    // Keys and focus changes are the editor's own.
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    TEnhGridView* view_;
};

// ---------------------------------------------------------------- pick list

TPopupListbox::TPopupListbox(QWidget* editor) : QListWidget(editor), editor_(editor)
{
    // A frameless tool-tip window that is shown without activation and never takes focus, so the
    // editor keeps the keyboard while the list is down; keys reach the list only when
    // DoDropDownKeys forwards them. The list stays hidden until DropDown.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    hide();
}

void TPopupListbox::keyPressEvent(QKeyEvent* event)
{
    QString text = event->text();
    bool clears = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Escape;
    // Printable Latin-1 characters, Backspace and Escape go to the type-ahead search instead of
    // QListWidget's own keyboard search; arrows and paging keys fall through to the list.
    if (clears || (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() <= 255)) {
        std::vector<std::string> items;
        for (int i = 0; i < count(); i++)
            items.push_back(sps::StdStr(item(i)->text()));
        // Backspace and Escape are passed to TypeAhead as the control characters vkBack and
        // vkEscape.
        char c = clears ? static_cast<char>(event->key() == Qt::Key_Backspace ? vkBack : vkEscape)
                        : static_cast<char>(text[0].toLatin1());
        int found = TypeAhead.Key(c, QDateTime::currentMSecsSinceEpoch(), items);
        if (found >= 0)
            setCurrentRow(found);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler first makes the clicked item current; the editor then closes the list,
    // accepting the item only when the release lies inside the list.
    QListWidget::mouseReleaseEvent(event);
    if (auto* editor = dynamic_cast<TEnhGridInplaceEdit*>(editor_))
        editor->CloseUp(rect().contains(event->position().toPoint()));
}

// ---------------------------------------------------------------- in-place editor

TEnhGridInplaceEdit::TEnhGridInplaceEdit(TEnhGridView* view, QWidget* parent) : QLineEdit(parent), view_(view)
{
    // The drop-down or ellipsis button is as wide as the style's scroll bar.
    ButtonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setFrame(false);
    setMouseTracking(true);
    // textEdited fires only for user edits, not for setText, so each keystroke reaches the grid
    // while programmatic loads do not write back.
    sps::OnSignal(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        TEnhGrid& grid = view_->Grid();
        grid.SetEditText(grid.Col(), grid.Row(), sps::StdStr(text));
    });
}

TEnhGridInplaceEdit::~TEnhGridInplaceEdit()
{
    // DropDown installs an application-wide filter; it must be removed while the list is still
    // down so qApp never calls into a deleted editor.
    if (ListVisible)
        qApp->removeEventFilter(this);
}

void TEnhGridInplaceEdit::UpdateContents()
{
    TEnhGrid& grid = view_->Grid();
    // Everything comes from the grid's decision for its current cell, which is the cell being
    // edited.
    TEditorContents c = grid.EditorContents(grid.Col(), grid.Row());
    SetEditStyle(c.EditStyle);
    PickItems = c.PickList;
    DropDownRows = c.DropDownRows;
    setReadOnly(c.ReadOnly);
    // The mask is set before the text so that the loaded text is shaped by it.
    setInputMask(sps::QStr(InputMaskOf(c.EditMask)));
    // 0 means no limit; 32767 is QLineEdit's own default maximum.
    setMaxLength(c.MaxLength > 0 ? c.MaxLength : 32767);
    setFont(view_->QtFontOf(c.Font));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, sps::ToQColor(c.Color));
    pal.setColor(QPalette::Text, sps::ToQColor(c.Font.Color));
    setPalette(pal);
    setText(sps::QStr(c.Text));
    // LoadedText is what Escape restores and what ValidateCell compares against.
    LoadedText = c.Text;
    setModified(false);
    // The right text margin keeps typed text from running under the button.
    setTextMargins(0, 0, EditStyle != esSimple ? ButtonWidth : 0, 0);
    selectAll();
}

void TEnhGridInplaceEdit::SetEditStyle(TEditStyle style)
{
    EditStyle = style;
    if (style == esPickList) {
        // The list is created once and kept for later pick-list cells; other styles clear
        // ActiveList, which stops DropDown and greys the arrow.
        if (!PickListBox)
            PickListBox = new TPopupListbox(this);
        ActiveList = PickListBox;
    } else {
        ActiveList = nullptr;
    }
    update();
}

QRect TEnhGridInplaceEdit::ButtonRect() const
{
    // An empty rectangle for a plain edit makes every contains() test false.
    return EditStyle != esSimple ? QRect(width() - ButtonWidth, 0, ButtonWidth, height()) : QRect();
}

void TEnhGridInplaceEdit::DropDown()
{
    if (ListVisible || !ActiveList)
        return;
    TPopupListbox* list = ActiveList;
    list->setPalette(palette());
    list->setFont(font());
    list->clear();
    int current = 0;
    // Preselects the item equal to the current text; when several are equal, the last one wins,
    // and with none the first item is current.
    for (size_t i = 0; i < PickItems.size(); i++) {
        list->addItem(sps::QStr(PickItems[i]));
        if (sps::QStr(PickItems[i]) == text())
            current = static_cast<int>(i);
    }
    int itemHeight = list->count() > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    // At most DropDownRows rows are shown and at least one row's height even when the list is
    // empty; 10 items with DropDownRows 7 give 7 rows and a scroll bar.
    int rows = list->count() >= DropDownRows ? DropDownRows : list->count();
    int frame = 2 * list->frameWidth();
    int height = itemHeight * std::max(rows, 1) + frame;
    int width = this->width();
    // The list is at least as wide as the editor and widens to its longest item plus frame, 8
    // pixels of padding and the scroll bar width when it scrolls.
    for (int i = 0; i < list->count(); i++)
        width = std::max(width, list->fontMetrics().horizontalAdvance(list->item(i)->text()) + frame + 8 +
                                    (list->count() > rows ? ButtonWidth : 0));
    if (list->count() > 0)
        list->setCurrentRow(current);
    QPoint below = mapToGlobal(QPoint(0, this->height()));
    QScreen* screen = this->screen();
    // Opens below the editor unless that would pass the bottom of the screen, in which case it
    // opens above.
    if (screen && below.y() + height > screen->geometry().bottom())
        below.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    list->setGeometry(below.x(), below.y(), width, height);
    list->show();
    ListVisible = true;
    // The application-wide filter lets eventFilter see mouse presses anywhere, so it can close the
    // list.
    qApp->installEventFilter(this);
}

void TEnhGridInplaceEdit::CloseUp(bool accept)
{
    if (!ListVisible || !ActiveList)
        return;
    TPopupListbox* list = ActiveList;
    // A press on the button may have left the mouse grabbed by the list or the editor; releasing
    // it keeps later clicks from going to the hidden list.
    if (QWidget::mouseGrabber() == list || QWidget::mouseGrabber() == this)
        QWidget::mouseGrabber()->releaseMouse();
    QString item;
    bool took = false;
    // The current item is read before hiding; with no current item nothing can be accepted.
    if (list->currentItem()) {
        item = list->currentItem()->text();
        took = true;
    }
    list->hide();
    ListVisible = false;
    qApp->removeEventFilter(this);
    Pressed = false;
    update();
    TEnhGrid& grid = view_->Grid();
    // A read-only editor still takes the item when the grid allows modification (CanEditModify);
    // only read-only plus refusal discards it.
    if (accept && took && !(isReadOnly() && !grid.CanEditModify())) {
        grid.SetEditText(grid.Col(), grid.Row(), sps::StdStr(item));
        setText(item);
        setModified(true);
        selectAll();
    }
}

// Alt+Up or Alt+Down toggles the list; while it is down, Enter accepts, Escape cancels, and every
// other key goes to the list and is consumed so the text does not change. Returns false with the
// list closed so normal key handling continues.
bool TEnhGridInplaceEdit::DoDropDownKeys(QKeyEvent* event)
{
    bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    int key = event->key();
    if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (ListVisible)
            CloseUp(true);
        else
            DropDown();
        return true;
    }
    if (!alt && ListVisible && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    if (ListVisible && ActiveList) {
        QCoreApplication::sendEvent(ActiveList, event);
        return true;
    }
    return false;
}

void TEnhGridInplaceEdit::RefreshText()
{
    TEnhGrid& grid = view_->Grid();
    QString t = sps::QStr(grid.GetEditText(grid.Col(), grid.Row()));
    // The editor's own edits come back equal, so the cursor is not disturbed while typing; setText
    // clears the modified flag, hence it is saved and restored.
    if (t != text()) {
        bool modified = isModified();
        setText(t);
        setModified(modified);
    }
}

bool TEnhGridInplaceEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab and Backtab are caught before QWidget::event can use them to move focus, so they
        // reach keyPressEvent and the grid's Tab movement.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TEnhGridInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    sps::RunGuarded([&] {
        int key;
        TShift shift;
        KeyOf(event, key, shift);
        // Order matters: drop-down keys first for pick lists, then leaving keys, then cell keys,
        // then typed characters; QLineEdit sees the key only when none of them takes it.
        if (EditStyle == esPickList && DoDropDownKeys(event))
            return;
        TKeyMove move = MoveOf(key);
        bool done = move != TKeyMove::None ? MoveKey(move, key, shift) : CellKey(key, shift);
        if (!done && !TypedKey(event, shift))
            QLineEdit::keyPressEvent(event);
    });
}

// Tab, Up, Down, Page Up and Page Down always leave the cell; Left and Home leave only from the
// start of the text, Right and End only from its end (decided in MoveKey).
TEnhGridInplaceEdit::TKeyMove TEnhGridInplaceEdit::MoveOf(int key)
{
    switch (key) {
    case vkTab:
    case vkUp:
    case vkDown:
    case vkPrior:
    case vkNext:
        return TKeyMove::Leave;
    case vkLeft:
    case vkHome:
        return TKeyMove::LeaveAtStart;
    case vkRight:
    case vkEnd:
        return TKeyMove::LeaveAtEnd;
    default:
        return TKeyMove::None;
    }
}

void TEnhGridInplaceEdit::ValidateText()
{
    bool modified = isModified();
    // The grid checks the edit against the loaded text and may clear the modified flag.
    view_->Grid().ValidateCell(LoadedText, modified);
    setModified(modified);
}

bool TEnhGridInplaceEdit::MoveKey(TKeyMove move, int key, TShift shift)
{
    // The text is validated before any move, even when the key stays inside the editor.
    ValidateText();
    bool noSelection = !hasSelectedText();
    // Left with the cursor at 3 does not leave; Left at 0 with no selection does. A non-leaving
    // key is still handed to the grid when it is a row action; otherwise QLineEdit moves the
    // cursor.
    bool leaves = move == TKeyMove::Leave ||
                  (move == TKeyMove::LeaveAtStart && noSelection && cursorPosition() == 0) ||
                  (move == TKeyMove::LeaveAtEnd && noSelection && cursorPosition() == text().size());
    if (!leaves && !view_->Grid().CanRowAction(key, shift))
        return false;
    // The view closes the editor and passes the key to the grid.
    view_->EditorKey(key, shift);
    return true;
}

bool TEnhGridInplaceEdit::CellKey(int key, TShift shift)
{
    TEnhGrid& grid = view_->Grid();
    switch (key) {
    case vkReturn:
        // Ctrl+Return on an ellipsis column clicks the button; plain Return toggles between all
        // text selected and no selection.
        if ((shift & ssCtrl) && EditStyle == esEllipsis)
            grid.EditButtonClick();
        else if (hasSelectedText() && selectedText().size() == text().size())
            deselect();
        else
            selectAll();
        return true;
    case vkEscape:
        // Escape puts the loaded text back into the grid and clears the modified flag; the view
        // then closes the editor without validation and does not pass Escape on to the grid.
        grid.SetEditText(grid.Col(), grid.Row(), LoadedText);
        setModified(false);
        view_->EditorKey(vkEscape, shift);
        return true;
    default:
        // Any other key that the grid accepts as a row action closes the editor and goes to the
        // grid; an unmapped key (0) never does.
        if (key == 0 || !grid.CanRowAction(key, shift))
            return false;
        view_->EditorKey(key, shift);
        return true;
    }
}

bool TEnhGridInplaceEdit::TypedKey(QKeyEvent* event, TShift shift)
{
    QString typed = event->text();
    // Only printable text without Ctrl or Alt counts as a typed character.
    if (typed.isEmpty() || !typed[0].isPrint() || (shift & (ssCtrl | ssAlt)))
        return false;
    TEnhGrid& grid = view_->Grid();
    // Characters beyond Latin-1 become '?' for OnKeyPress and the first-letter search.
    char c = typed[0].unicode() <= 255 ? static_cast<char>(typed[0].toLatin1()) : '?';
    if (grid.OnKeyPress) {
        char k = c;
        grid.OnKeyPress(k);
        // A refused character beeps and is swallowed.
        if (k == 0) {
            sps::MessageBeep(sps::kBeepDefault);
            return true;
        }
    }
    // Editable editors and non-pick-list editors let QLineEdit insert the character; a read-only
    // pick list instead jumps to the first item with that first letter and consumes the key even
    // when none matches.
    if (EditStyle != esPickList || !isReadOnly())
        return false;
    int found = PickByFirstLetter(PickItems, c);
    if (found >= 0) {
        QString item = sps::QStr(PickItems[static_cast<size_t>(found)]);
        setText(item);
        grid.SetEditText(grid.Col(), grid.Row(), sps::StdStr(item));
        setModified(true);
    }
    return true;
}

// Returns whether the editor has a button. Ellipsis calls the grid's EditButtonClick; a pick list
// toggles its list and, when opening, starts tracking so that dragging from the button into the
// list picks the item on release.
bool TEnhGridInplaceEdit::ButtonPressed(const QPoint& pos)
{
    if (EditStyle == esEllipsis) {
        view_->Grid().EditButtonClick();
    } else if (EditStyle == esPickList) {
        if (ListVisible) {
            CloseUp(false);
        } else {
            Tracking = true;
            TrackButton(pos);
            DropDown();
        }
    }
    return EditStyle != esSimple;
}

void TEnhGridInplaceEdit::mousePressEvent(QMouseEvent* event)
{
    sps::RunGuarded([&] {
        QPoint pos = event->position().toPoint();
        // A left press on the button never reaches QLineEdit, so cursor and selection stay as they
        // are.
        if (event->button() == Qt::LeftButton && EditStyle != esSimple && ButtonRect().contains(pos)) {
            ButtonPressed(pos);
            return;
        }
        QLineEdit::mousePressEvent(event);
    });
}

void TEnhGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    sps::RunGuarded([&] {
        QPoint pos = event->position().toPoint();
        if (event->button() == Qt::LeftButton && EditStyle != esSimple) {
            // A double click on the button is ignored because its first press already toggled the
            // list.
            if (ButtonRect().contains(pos))
                return;
            // In a read-only editor, a double click on the text acts as a button press.
            if (isReadOnly()) {
                ButtonPressed(pos);
                return;
            }
        }
        QLineEdit::mouseDoubleClickEvent(event);
    });
}

void TEnhGridInplaceEdit::TrackButton(const QPoint& pos)
{
    bool over = ButtonRect().contains(pos);
    // Pressed follows whether the pointer is over the button; repaints only when that changes.
    if (over != Pressed) {
        Pressed = over;
        update();
    }
}

void TEnhGridInplaceEdit::StopTracking()
{
    if (Tracking) {
        Tracking = false;
        Pressed = false;
        update();
    }
}

void TEnhGridInplaceEdit::mouseMoveEvent(QMouseEvent* event)
{
    QPoint pos = event->position().toPoint();
    // Arrow cursor over the button, I-beam over the text.
    setCursor(EditStyle != esSimple && ButtonRect().contains(pos) ? Qt::ArrowCursor : Qt::IBeamCursor);
    // While tracking, moves only update the button and do not select text.
    if (Tracking) {
        TrackButton(pos);
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TEnhGridInplaceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ends a button press is not passed to QLineEdit; a release outside the list
    // leaves the list open.
    if (Tracking) {
        StopTracking();
        // A press on the button dragged into the list picks the item there.
        if (ListVisible && ActiveList) {
            QPoint global = mapToGlobal(event->position().toPoint());
            if (ActiveList->geometry().contains(global)) {
                if (QListWidgetItem* item = ActiveList->itemAt(ActiveList->viewport()->mapFromGlobal(global)))
                    ActiveList->setCurrentItem(item);
                CloseUp(true);
            }
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEnhGridInplaceEdit::paintEvent(QPaintEvent* event)
{
    // The button is painted over the right text margin after the line edit itself.
    QLineEdit::paintEvent(event);
    if (EditStyle == esSimple)
        return;
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = ButtonRect();
    // Sunken while pressed; a pick list without an active list is drawn disabled.
    opt.state |= Pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (EditStyle == esPickList && !ActiveList)
        opt.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
    QRect r = opt.rect;
    if (EditStyle == esEllipsis) {
        // Three square dots.
        int dot = std::max(2, r.width() / 8);
        int y = r.center().y() - dot / 2;
        int x = r.center().x() - dot / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::ButtonText));
        // With a 16-pixel button, dot is 2 and the dots start at x-4, x and x+4, giving 2-pixel
        // gaps.
        for (int i = -1; i <= 1; i++)
            p.drawRect(x + i * 2 * dot, y, dot, dot);
    } else {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = r.adjusted(3, 3, -3, -3);
        if (!ActiveList)
            arrow.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
    }
}

void TEnhGridInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    sps::RunGuarded([&] {
        QLineEdit::focusOutEvent(event);
        // Focus lost to a popup (such as a menu) keeps the edit open.
        if (event->reason() == Qt::PopupFocusReason)
            return;
        CloseUp(false);
        // Switching to another window only validates and keeps the editor open; any other focus
        // loss finishes the edit with validation.
        if (event->reason() == Qt::ActiveWindowFocusReason) {
            ValidateText();
            return;
        }
        view_->EditorFocusLost();
    });
}

bool TEnhGridInplaceEdit::eventFilter(QObject* watched, QEvent* event)
{
    // While the list is down, a press anywhere else closes it.
    if (ListVisible && event->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && w->window() != ActiveList)
            CloseUp(false);
    }
    // Presses inside the editor or the list's own window leave the list open; false lets every
    // press continue to its target.
    return false;
}

// ---------------------------------------------------------------- view

TEnhGridView::TEnhGridView(QWidget* parent) : QTableView(parent), grid_(std::make_unique<TEnhGrid>())
{
    QFont f = font();
    // The grid's font and colours start from the widget's font and palette; a font given in pixels
    // has no point size, so the default size is used.
    grid_->Font.Name = sps::StdStr(f.family());
    grid_->Font.Size = f.pointSize() > 0 ? f.pointSize() : sps::kDefaultFontSize;
    grid_->Color = sps::FromQColor(palette().color(QPalette::Base));
    grid_->FixedColor = sps::FromQColor(palette().color(QPalette::Button));
    // Measuring with the grid's font through QtFontOf keeps TextWidth in step with what the
    // delegate draws.
    grid_->MeasureText = [this](const std::string& s) {
        return QFontMetrics(QtFontOf(grid_->Font)).horizontalAdvance(sps::QStr(s));
    };

    model_ = new TEnhGridModel(*grid_, this);
    header_ = new TEnhGridHeader(this);
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(new TEnhGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's Tab navigation is off; Tab is handled in event() and keyPressEvent and passed to the
    // grid.
    setTabKeyNavigation(false);
    setWordWrap(false);

    sps::OnSignal(header_, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // User resizes are written to the grid; applying_ keeps widths pushed from the grid by
        // ColWidthChanged from being echoed back.
        if (!applying_)
            grid_->SetColWidth(col, size);
    });
    // A dragged section is moved back at once so visual and logical order stay equal, and the grid
    // moves the column itself through ColumnMoved; applying_ keeps the move back from re-entering
    // this handler.
    sps::OnSignal(header_, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (applying_)
            return;
        applying_ = true;
        header_->moveSection(to, from);
        applying_ = false;
        grid_->ColumnMoved(from, to);
    });

    grid_->SetListener(this);
    // One change pair builds the model, options, sizes, title row and current cell from the grid's
    // initial state.
    StructureChanging();
    StructureChanged();
}

TEnhGridView::~TEnhGridView()
{
    // The listener is cleared first so the grid, destroyed after this body, never calls into the
    // dying view; the model is detached before it is deleted.
    grid_->SetListener(nullptr);
    setModel(nullptr);
    delete model_;
}

int TEnhGridView::GridRow(const QModelIndex& index) const
{
    // Adds the title row offset back; model row 0 is grid row 1 when there is a title row.
    return index.row() + model_->TitleRows();
}

QModelIndex TEnhGridView::IndexOf(int col, int row) const
{
    int m = row - model_->TitleRows();
    // The title row and negative columns have no model index.
    if (m < 0 || col < 0)
        return {};
    return model_->index(m, col);
}

QFont TEnhGridView::QtFontOf(const sps::TFont& font)
{
    // A 1x1 image carrying the widget's logical DPI lets TQtCanvas build a QFont sized for this
    // screen; 96 dpi becomes about 3780 dots per meter.
    QImage image(1, 1, QImage::Format_RGB32);
    int dpi = logicalDpiY();
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    sps::TQtCanvas canvas(&painter);
    canvas.Font = font;
    return canvas.QtFont();
}

int TEnhGridView::TitleHeight()
{
    if (!grid_->HasTitleRow())
        return 0;
    // The height is the larger of the default row height and the tallest title, wrapped in the
    // column width less the paint insets; a caption wrapping to two 15-pixel lines gives 34
    // against a default of 20.
    int height = std::max(1, grid_->DefaultRowHeight());
    for (int c = 0; c < grid_->ColCount(); c++) {
        TCellDrawing d = grid_->TitleDisplay(c);
        if (d.Text.empty())
            continue;
        QFontMetrics fm(QtFontOf(d.Font));
        QRect r = fm.boundingRect(QRect(0, 0, std::max(1, grid_->ColWidth(c) - 5), 100000), Qt::TextWordWrap,
                                  sps::QStr(d.Text));
        height = std::max(height, r.height() + 4);
    }
    return height;
}

void TEnhGridView::ShowEditor()
{
    QModelIndex i = IndexOf(grid_->Col(), grid_->Row());
    // Opens only on a valid, editable, visible current cell.
    if (i.isValid() && (model_->flags(i) & Qt::ItemIsEditable) && grid_->RowVisible(grid_->Row()))
        edit(i);
}

void TEnhGridView::FinishEdit(bool validate)
{
    TEnhGridInplaceEdit* editor = editor_;
    // Closing guards re-entry: closeEditor moves focus, and the editor's focusOutEvent calls
    // EditorFocusLost, which reaches this method again.
    if (!editor || editor->Closing)
        return;
    editor->Closing = true;
    // The list is closed without taking its item; only text already written counts.
    editor->CloseUp(false);
    if (validate) {
        bool modified = editor->isModified();
        grid_->ValidateCell(editor->LoadedText, modified);
        editor->setModified(modified);
    }
    // editor_ is cleared before closeEditor so later calls made during the close find no editor.
    editor_ = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TEnhGridView::CommitEdit()
{
    FinishEdit(true);
}

void TEnhGridView::EditorFocusLost()
{
    FinishEdit(true);
}

void TEnhGridView::HandleOutcome(TKeyOutcome outcome)
{
    // Tab past the last or first cell moves focus to the next or previous control.
    if (outcome == TKeyOutcome::LeaveNext)
        focusNextPrevChild(true);
    else if (outcome == TKeyOutcome::LeavePrev)
        focusNextPrevChild(false);
}

void TEnhGridView::EditorKey(int key, TShift shift)
{
    bool hadFocus = editor_ && editor_->hasFocus();
    FinishEdit(false);
    // Focus is taken back from the closing editor so it stays on the grid while the grid moves the
    // current cell.
    if (hadFocus && !hasFocus())
        setFocus();
    // Escape only closes the editor.
    if (key == vkEscape)
        return;
    HandleOutcome(grid_->KeyDown(key, shift));
}

bool TEnhGridView::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Tab without Ctrl or Alt is caught before Qt's focus chain uses it.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(event);
}

void TEnhGridView::keyPressEvent(QKeyEvent* event)
{
    sps::RunGuarded([&] {
        int key;
        TShift shift;
        KeyOf(event, key, shift);
        switch (key) {
        case vkTab:
        case vkUp:
        case vkDown:
        case vkLeft:
        case vkRight:
        case vkHome:
        case vkEnd:
        case vkPrior:
        case vkNext:
        case vkInsert:
        case vkDelete: {
            // The open edit is validated and closed before the grid moves the cell or runs a row
            // operation.
            FinishEdit(true);
            TKeyOutcome outcome = grid_->KeyDown(key, shift);
            // A Tab the grid ignores moves focus out of the view, backwards with Shift.
            if (outcome == TKeyOutcome::Ignored && key == vkTab) {
                focusNextPrevChild((shift & ssShift) == 0);
                return;
            }
            if (outcome != TKeyOutcome::Ignored) {
                HandleOutcome(outcome);
                event->accept();
                return;
            }
            // Other ignored keys fall through to QTableView's own handling.
            break;
        }
        case vkReturn:
            // Enter edits the current cell; it is not the dialog's OK.
            if (grid_->Options() & goEditing) {
                ShowEditor();
                return;
            }
            // Without goEditing, Return is left to the parent, as Escape always is.
            event->ignore();
            return;
        case vkEscape:
            event->ignore();
            return;
        default:
            if (event->key() == Qt::Key_F2) {
                ShowEditor();
                return;
            }
            break;
        }
        QTableView::keyPressEvent(event);
    });
}

void TEnhGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    sps::RunGuarded([&] {
        // Current moves made by Qt are offered to the grid; a refused move (fixed cell, hidden
        // row) puts Qt back on the grid's current cell and skips the base call. Moves made by
        // SyncCurrent are not echoed.
        if (!syncing_ && current.isValid()) {
            FinishEdit(true);
            if (!grid_->SetCurrent(current.column(), GridRow(current))) {
                SyncCurrent();
                return;
            }
        }
        QTableView::currentChanged(current, previous);
    });
}

void TEnhGridView::focusInEvent(QFocusEvent* event)
{
    sps::RunGuarded([&] {
        QTableView::focusInEvent(event);
        // With goAlwaysShowEditor, the editor opens as soon as the view gains focus.
        if ((grid_->Options() & goEditing) && (grid_->Options() & goAlwaysShowEditor) && !editor_)
            ShowEditor();
    });
}

void TEnhGridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
}

void TEnhGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    QModelIndex i = indexAt(event->position().toPoint());
    // Only columns with a TColumn object can have a menu.
    if (!i.isValid() || i.column() >= grid_->Columns().Count())
        return;
    std::shared_ptr<TColumnPopupMenu> menu = grid_->Columns()[i.column()].PopupMenu();
    if (menu && menu->AutoPopup) {
        QPoint global = event->globalPosition().toPoint();
        menu->Popup(global.x(), global.y());
        event->accept();
    }
}

void TEnhGridView::paintEvent(QPaintEvent* event)
{
    sps::RunGuarded([&] {
        QTableView::paintEvent(event);
        if (grid_->Image().GetEmpty())
            return;
        QPixmap pm = PixmapOf(grid_->Image());
        QPainter p(viewport());
        // Grid lines add a pixel after the last column and the last visible row.
        int line = showGrid() ? 1 : 0;
        int last = grid_->ColCount() - 1;
        int right = columnViewportPosition(last) + columnWidth(last) + line;
        int bottom = 0;
        for (int m = model_->rowCount({}) - 1; m >= 0; m--)
            if (!isRowHidden(m)) {
                bottom = rowViewportPosition(m) + rowHeight(m) + line;
                break;
            }
        QRect area = viewport()->rect();
        // The image is tiled right of the last column over the full height, then below the last
        // visible row left of that strip, with the same alignment as the cells.
        Tile(p, QRect(QPoint(right, 0), area.bottomRight()), pm);
        Tile(p, QRect(QPoint(0, bottom), QPoint(right - 1, area.bottom())), pm);
    });
}

void TEnhGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling shifts the cells, so the area outside them is repainted to keep the tiles aligned.
    if (!grid_->Image().GetEmpty())
        viewport()->update();
}

void TEnhGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Page Up and Page Down step by this; a 205-pixel viewport with 20-pixel rows gives 10.
    grid_->VisibleRows = std::max(1, viewport()->height() / std::max(1, grid_->DefaultRowHeight()));
}

// ---------------------------------------------------------------- listener

void TEnhGridView::StructureChanging()
{
    // The editor is closed without validation before the reset, since its cell may not exist
    // afterwards.
    FinishEdit(false);
    model_->BeginReset();
}

void TEnhGridView::StructureChanged()
{
    // The reset ends first so the sections exist before options, widths and heights are applied;
    // the current cell is synced last.
    model_->EndReset();
    ApplyOptions();
    ColWidthChanged(-1);
    RowHeightChanged(-1);
    UpdateTitleRow();
    SyncCurrent();
}

void TEnhGridView::ColWidthChanged(int col)
{
    // applying_ keeps sectionResized from writing these widths back to the grid.
    applying_ = true;
    if (col < 0) {
        for (int c = 0; c < grid_->ColCount(); c++)
            header_->resizeSection(c, grid_->ColWidth(c));
    } else {
        header_->resizeSection(col, grid_->ColWidth(col));
    }
    applying_ = false;
    // Wrapped titles may change height with the column widths.
    UpdateTitleRow();
}

void TEnhGridView::ApplyRowHeight(int row)
{
    int m = row - model_->TitleRows();
    if (m < 0)
        return;
    int h = grid_->RowHeight(row);
    // A height of 0 or less hides the model row.
    if (h <= 0) {
        setRowHidden(m, true);
    } else {
        setRowHidden(m, false);
        setRowHeight(m, h);
    }
}

void TEnhGridView::RowHeightChanged(int row)
{
    if (row >= 0) {
        ApplyRowHeight(row);
    } else {
        // For -1, the default height is set first, then every row's own height.
        verticalHeader()->setDefaultSectionSize(std::max(1, grid_->DefaultRowHeight()));
        for (int r = 0; r < grid_->RowCount(); r++)
            ApplyRowHeight(r);
    }
    UpdateTitleRow();
    // A change in row heights can hide the current row, which clears the selection.
    SyncCurrent();
}

void TEnhGridView::CellChanged(int col, int row)
{
    model_->Cell(col, row);
}

void TEnhGridView::CurrentChanged()
{
    SyncCurrent();
}

void TEnhGridView::Repaint()
{
    ApplyOptions();
    UpdateTitleRow();
    viewport()->update();
}

void TEnhGridView::HeightChanged(int height)
{
    // Resized only when no parent layout manages the size.
    if (!parentWidget() || !parentWidget()->layout())
        resize(width(), height);
}

void TEnhGridView::EditorRefresh()
{
    if (editor_)
        editor_->RefreshText();
}

void TEnhGridView::ApplyOptions()
{
    TGridOptions o = grid_->Options();
    // Applied only on change, so frequent repaints do not reset edit triggers and header modes.
    if (o == appliedOptions_)
        return;
    appliedOptions_ = o;
    setShowGrid((o & (goVertLine | goHorzLine)) != 0);
    setSelectionBehavior((o & goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    header_->setSectionResizeMode((o & goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    header_->setSectionsMovable((o & goColMoving) != 0);
    // With goEditing, a double click, F2 or any typed key opens the editor.
    setEditTriggers((o & goEditing) ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                       QAbstractItemView::AnyKeyPressed)
                                    : QAbstractItemView::NoEditTriggers);
}

void TEnhGridView::UpdateTitleRow()
{
    header_->setVisible(grid_->HasTitleRow());
    // updateGeometries takes up the header's new height from sizeHint.
    updateGeometries();
    header_->viewport()->update();
}

void TEnhGridView::SyncCurrent()
{
    // syncing_ keeps currentChanged from sending this change back to the grid.
    syncing_ = true;
    QModelIndex i = IndexOf(grid_->Col(), grid_->Row());
    // A current cell that is fixed, hidden or in the title row clears the selection instead.
    if (i.isValid() && grid_->RowVisible(grid_->Row()) && grid_->Row() >= grid_->FixedRows() &&
        grid_->Col() >= grid_->FixedCols())
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
    syncing_ = false;
}

} // namespace wd
