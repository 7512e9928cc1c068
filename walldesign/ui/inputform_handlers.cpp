// The input dialog's handlers, previews, list drawing and its side of the
// walls' access (TInputDialog).
#include "platform/error.h"
#include "platform/gui/canvas.h"
#include "platform/gui/services.h"
#include "platform/numtext.h"
#include "walldesign/calc/units.h"
#include "walldesign/files/catalogue.h"
#include "walldesign/report/colors.h"
#include "walldesign/report/pictures.h"
#include "walldesign/ui/enhgridview.h"
#include "platform/gui/qtext.h"
#include "walldesign/ui/inputform.h"
#include "walldesign/ui/modal.h"
#include "walldesign/ui/pagekeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace wd {

namespace {

// Reads the sender's dynamic "Tag" property. A null sender or a missing property gives 0, which
// GridView maps to nullptr, so the row buttons then do nothing.
int TagOf(QObject* sender)
{
    return sender ? sender->property("Tag").toInt() : 0;
}

} // namespace

// ---------------------------------------------------------------- previews

void TPaintBox::paintEvent(QPaintEvent*)
{
    // Drawing runs guarded, so an exception while painting is reported instead of leaving the
    // paint event.
    sps::RunGuarded([&] {
        // With nothing to draw, the box keeps only its background.
        if (drawing_.GetEmpty())
            return;
        QPainter painter(this);
        sps::TQtCanvas canvas(&painter);
        // The drawing is fitted into the widget inset by margin_ on every side: a 200-pixel-wide
        // box with margin_ 10 draws between x 10 and 190.
        drawing_.Draw(canvas, sps::TRect{margin_, margin_, width() - margin_, height() - margin_});
    });
}

// The parse result is ignored. The preview draws with whatever value holds, starting from 0, so a
// half-typed edit does not stop the drawing.
float TInputForm::PreviewValue(int edit, float factor) const
{
    float value = 0;
    TryParseValue(sps::StdStr(Edits[static_cast<size_t>(edit)]->text()), factor, value);
    return value;
}

void TInputForm::GeodataChange()
{
    // A cantilever disables edit 4 and its label, yet edit 4's value is still passed to the
    // drawing below.
    bool cantilever = ComboBox1->currentIndex() == spCantilever;
    Edits[4]->setEnabled(!cantilever);
    Labels[2]->setEnabled(!cantilever);
    // The edits go in DrawGeodata's parameter order, not in their numbering: edit 4 comes near the
    // end and the fifth argument is a fixed 0.
    DrawGeodata(GeometryDrawing, headwall_, cantilever, PreviewValue(1, kLengthFactor), 0,
                PreviewValue(2, kLengthFactor), PreviewValue(3, kLengthFactor), PreviewValue(5, kLengthFactor),
                PreviewValue(6, kLengthFactor), PreviewValue(7, RadianFactor), PreviewValue(8, RadianFactor),
                PreviewValue(9, kPressureFactor), PreviewValue(10, kPressureFactor), PreviewValue(4, kLengthFactor),
                PreviewValue(11, RadianFactor));
    // Schedules a repaint, which reaches paintEvent and draws the rebuilt GeometryDrawing.
    PaintBox1->update();
}

void TInputForm::Grid3GridChanged()
{
    TForces forces;
    // Row 0 is the title row, so the data starts at row 1. Each row's first three converted values
    // make one force.
    for (int row = 1; row < RowCount(kForceGrid); row++) {
        std::vector<float> v = GridRowPreview(*this, kForceGrid, row, ForceFactors());
        forces.push_back(TForce{v[0], v[1], v[2]});
    }
    // The forces are drawn over the wall outline taken from the geodata edits 1, 2, 3, 7 and 8.
    DrawForces(ForcesDrawing, forces, PreviewValue(1, kLengthFactor), 0, PreviewValue(2, kLengthFactor),
               PreviewValue(3, kLengthFactor), PreviewValue(7, RadianFactor), PreviewValue(8, RadianFactor));
    PaintBox2->update();
}

void TInputForm::Grid5GridChanged()
{
    TBousqs strips;
    // Same pattern as the forces, with four converted values per strip.
    for (int row = 1; row < RowCount(kBousqGrid); row++) {
        std::vector<float> v = GridRowPreview(*this, kBousqGrid, row, BousqFactors());
        strips.push_back(TBousq{v[0], v[1], v[2], v[3]});
    }
    DrawBoussinesq(BousqDrawing, strips, PreviewValue(1, kLengthFactor), 0, PreviewValue(2, kLengthFactor),
                   PreviewValue(3, kLengthFactor), PreviewValue(7, RadianFactor), PreviewValue(8, RadianFactor));
    PaintBox3->update();
}

// Rebuilds all three previews from the current edits and grids.
void TInputForm::Redraw()
{
    GeodataChange();
    Grid3GridChanged();
    Grid5GridChanged();
}

void TInputForm::FormShow()
{
    // Labels are translated before the redraw, so captions and drawings use the same unit system.
    TranslateUnitLabels();
    for (QFrame* panel : {Panel2, Panel3, Panel4}) {
        QPalette pal = panel->palette();
        // The preview panels take the drawings' background colour, so the painted area and its
        // panel match.
        pal.setColor(QPalette::Window, sps::ToQColor(DrawingColors().BG));
        panel->setPalette(pal);
    }
    Redraw();
}

void TInputForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The base show runs first. A failing FormShow is reported without stopping the dialog from
    // showing.
    sps::RunGuarded([this] { FormShow(); });
}

void TInputForm::TranslateUnitLabels()
{
    // Every label's text is rewritten to the current unit system.
    for (QLabel* label : findChildren<QLabel*>())
        label->setText(sps::QStr(wd::TranslateUnitLabels(sps::StdStr(label->text()))));
    for (int n = 1; n <= 5; n++) {
        TEnhGrid& grid = GridView(n)->Grid();
        for (int c = 0; c < grid.Columns().Count(); c++) {
            TColumnTitle& title = grid.Columns()[c].Title();
            // Column titles of all five grids get the same treatment; only a caption that actually
            // changed is set again.
            std::string caption = wd::TranslateUnitLabels(title.Caption());
            if (caption != title.Caption())
                title.SetCaption(caption);
        }
    }
    Headings1->Relayout();
    Headings2->Relayout();
    // The catalogue lists format their numbers in the unit system when drawn, so their viewports
    // are repainted.
    ListBox1->viewport()->update();
    ListBox2->viewport()->update();
}

// ---------------------------------------------------------------- grids

TEnhGridView* TInputForm::GridView(int grid) const
{
    // Grid numbers run from 1 to 5; any other number gives nullptr.
    switch (grid) {
    case 1: return Grid1;
    case 2: return Grid2;
    case 3: return Grid3;
    case 4: return Grid4;
    case 5: return Grid5;
    default: return nullptr;
    }
}

void TInputForm::Grid1GetEditText(TEnhGrid& grid, int col, int row, std::string& text)
{
    // One handler serves all five grids, so it first finds which grid asked by comparing
    // addresses.
    int number = 0;
    for (int n = 1; n <= 5 && number == 0; n++)
        if (GridView(n) && &GridView(n)->Grid() == &grid)
            number = n;
    if (number == 0)
        return;
    // Fixed columns show a row title from that grid's format. With a negative height for row 0 the
    // title is the row index itself, otherwise one more: row 2 shows 2 or 3.
    if (col < grid.FixedCols()) {
        int title = grid.RowHeight(0) < 0 ? row : row + 1;
        text = sps::Format(rowFormats_[number].c_str(), title);
    } else if (text.empty()) {
        // An empty data cell shows a formatted zero instead of a blank.
        text = sps::FormatFixed(0, 3);
    }
}

void TInputForm::AddRowButtonClick(QObject* sender)
{
    if (TEnhGridView* view = GridView(TagOf(sender))) {
        // Committing first puts an open edit into its cell before the rows shift.
        view->CommitEdit();
        // The new row goes in at the current row.
        view->Grid().InsertRow(view->Grid().Row());
    }
}

void TInputForm::DeleteRowButtonClick(QObject* sender)
{
    if (TEnhGridView* view = GridView(TagOf(sender))) {
        view->CommitEdit();
        view->Grid().DeleteRow(view->Grid().Row());
    }
}

void TInputForm::CopyButton2Click()
{
    // Both grids commit first, so neither an open edit in grid 1 nor one in grid 2 is lost or
    // overwritten later.
    Grid1->CommitEdit();
    Grid2->CommitEdit();
    TEnhGrid& from = Grid1->Grid();
    TEnhGrid& to = Grid2->Grid();
    // The row count is set first so every copied row exists in grid 2.
    to.SetRowCount(from.RowCount());
    for (int r = 0; r < from.RowCount(); r++)
        for (int c = 0; c < from.ColCount(); c++) {
            to.SetCell(c, r, from.Cell(c, r));
            // Each cell's object is copied with its text, so displayed text and stored value stay
            // together.
            to.SetObject(c, r, from.Object(c, r));
        }
}

bool TInputForm::TryAccept()
{
    return sps::RunGuarded([this] {
        // All five grids commit so pending edits are in their cells before accept_ reads them.
        for (int n = 1; n <= 5; n++)
            GridView(n)->CommitEdit();
        // An exception from accept_ is reported by RunGuarded, which then returns false.
        if (accept_)
            accept_();
    });
}

void TInputForm::accept()
{
    // The dialog closes only when TryAccept succeeded; otherwise it stays open for corrections.
    if (TryAccept())
        QDialog::accept();
}

// ---------------------------------------------------------------- catalogue lists

std::vector<std::string> TCatalogueListBox::Fields(const std::string& row, uint8_t system) const
{
    // The list number selects the catalogue kind whose column factors apply.
    const TCatalogueList kind = list_ == kSheetPileList ? TCatalogueList::SheetPiles : TCatalogueList::SteelGrades;
    std::string rest = row;
    // The first tab field is kept as text; each further field is parsed and reformatted. For
    // example, "name\t1.5\t2" yields the name plus two values for columns 0 and 1.
    std::vector<std::string> fields = {SplitTabField(rest)};
    for (int col = 0; !rest.empty(); col++) {
        float value = 0;
        // One unreadable number makes the whole row unreadable, and DrawItem then shows it raw.
        if (!ParseCatalogueNumber(SplitTabField(rest), value))
            return {};
        // Values are converted into the given unit system with the column's factor.
        fields.push_back(FormatValueIn(system, value, ListColumnFactor(kind, col)));
    }
    return fields;
}

void TCatalogueListBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    // Pen and font changes are wrapped in save/restore so they do not leak into the painter's
    // later use.
    painter.save();
    painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(font());
    QListWidgetItem* it = item(index);
    std::string text = it ? sps::StdStr(it->text()) : std::string();
    auto draw = [&](int x, const std::string& s) {
        painter.drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         sps::QStr(s));
    };
    // A row that cannot be read is shown as it stands.
    std::vector<std::string> fields = Fields(text, UnitSystem);
    if (fields.empty()) {
        // Tabs become spaces so the raw row reads as one column.
        std::replace(text.begin(), text.end(), '\t', ' ');
        fields.push_back(text);
    }
    // Each field starts one column step further right, plus 2 pixels. With a ColumnStep of 80, the
    // third field starts at left + 162.
    for (size_t col = 0; col < fields.size(); col++)
        draw(rect.left() + static_cast<int>(col) * ColumnStep() + 2, fields[col]);
    painter.restore();
}

// ---------------------------------------------------------------- TInputDialog

QLineEdit* TInputForm::Named(const std::string& edit) const
{
    // Only names like "Edit7" are accepted. The prefix needs at least one character after it,
    // index 0 is excluded and empty slots are rejected.
    if (edit.size() > 4 && edit.compare(0, 4, "Edit") == 0) {
        int64_t n = 0;
        if (sps::TryParseInt(edit.substr(4), n) && n >= 1 && n < static_cast<int64_t>(Edits.size()) &&
            Edits[static_cast<size_t>(n)])
            return Edits[static_cast<size_t>(n)];
    }
    // Any other name raises an error naming the edit.
    sps::RaiseFmt("The input dialog has no edit %s", edit.c_str());
}

void TInputForm::SetCaption(const std::string& caption)
{
    setWindowTitle(sps::QStr(caption));
}

std::string TInputForm::Text(const std::string& edit) const
{
    return sps::StdStr(Named(edit)->text());
}

void TInputForm::SetText(const std::string& edit, const std::string& text)
{
    Named(edit)->setText(sps::QStr(text));
}

bool TInputForm::Checked(const std::string& checkBox) const
{
    // Any name other than "CheckBox1" refers to CheckBox2.
    return (checkBox == "CheckBox1" ? CheckBox1 : CheckBox2)->isChecked();
}

void TInputForm::SetChecked(const std::string& checkBox, bool checked)
{
    (checkBox == "CheckBox1" ? CheckBox1 : CheckBox2)->setChecked(checked);
}

void TInputForm::SetVisible(const std::string& control, bool visible)
{
    // The control is found by object name among all descendants; a missing one raises an error.
    QWidget* w = findChild<QWidget*>(sps::QStr(control));
    if (!w)
        sps::RaiseFmt("The input dialog has no control %s", control.c_str());
    w->setHidden(!visible);
}

void TInputForm::SetSupportItems(const std::vector<std::string>& items)
{
    ComboBox1->clear();
    for (const std::string& item : items)
        ComboBox1->addItem(sps::QStr(item));
}

int TInputForm::SupportIndex() const
{
    return ComboBox1->currentIndex();
}

void TInputForm::SetSupportIndex(int index)
{
    // An index out of range becomes -1, which leaves the combo box with no selection.
    ComboBox1->setCurrentIndex(index >= 0 && index < ComboBox1->count() ? index : -1);
}

int TInputForm::RowCount(int grid) const
{
    return GridView(grid)->Grid().RowCount();
}

void TInputForm::SetRowCount(int grid, int count)
{
    GridView(grid)->Grid().SetRowCount(count);
}

int TInputForm::ColCount(int grid) const
{
    return GridView(grid)->Grid().ColCount();
}

std::string TInputForm::Cell(int grid, int col, int row) const
{
    return GridView(grid)->Grid().Cell(col, row);
}

void TInputForm::SetCell(int grid, int col, int row, const std::string& text)
{
    GridView(grid)->Grid().SetCell(col, row, text);
}

std::optional<float> TInputForm::CellValue(int grid, int col, int row) const
{
    // Cell objects are std::any. Only a stored float yields a value; an empty or differently typed
    // object gives nullopt.
    const float* value = std::any_cast<float>(&GridView(grid)->Grid().Object(col, row));
    return value ? std::optional<float>(*value) : std::nullopt;
}

void TInputForm::SetCellValue(int grid, int col, int row, std::optional<float> value)
{
    // nullopt stores an empty std::any, which CellValue reads back as nullopt.
    GridView(grid)->Grid().SetObject(col, row, value ? std::any(*value) : std::any());
}

int TInputForm::ListCount(int list) const
{
    // Any list number other than kSheetPileList refers to ListBox2.
    return (list == kSheetPileList ? ListBox1 : ListBox2)->count();
}

std::string TInputForm::ListItem(int list, int index) const
{
    QListWidgetItem* item = (list == kSheetPileList ? ListBox1 : ListBox2)->item(index);
    return item ? sps::StdStr(item->text()) : std::string();
}

int TInputForm::ListIndex(int list) const
{
    // A row the list only took as current (with the focus) is not chosen.
    const TCatalogueListBox* box = list == kSheetPileList ? ListBox1 : ListBox2;
    // With no current item the result is -1 as well.
    const QListWidgetItem* item = box->currentItem();
    return item && item->isSelected() ? box->currentRow() : -1;
}

void TInputForm::SetListIndex(int list, int index)
{
    TCatalogueListBox* box = list == kSheetPileList ? ListBox1 : ListBox2;
    // A valid index becomes current and is scrolled into view.
    if (index >= 0 && index < box->count()) {
        box->setCurrentRow(index);
        box->scrollToItem(box->item(index));
    } else {
        // Otherwise both the current row and the selection are cleared, so ListIndex returns -1.
        box->setCurrentRow(-1);
        box->clearSelection();
    }
}

void TInputForm::SetCopyFromHeadwall(std::function<void()> handler)
{
    copyFromHeadwall_ = std::move(handler);
}

void TInputForm::ActivatePage(const std::string& page)
{
    if (QWidget* w = PageControl->findChild<QWidget*>(sps::QStr(page))) {
        PageControl->setCurrentWidget(w);
        FocusFirstControl(w);
    }
}

void TInputForm::SetHeadwall(bool isHeadwall)
{
    headwall_ = isHeadwall;
}

bool TInputForm::ShowModal(const std::function<void()>& accept)
{
    // accept_ is set only while the dialog runs modally. TForget clears it on every exit,
    // including an exception from ExecModal, so a later accept runs no stale handler.
    accept_ = accept;
    struct TForget {
        std::function<void()>& accept;
        ~TForget() { accept = nullptr; }
    } forget{accept_};
    // True only when the dialog was closed through accept.
    return ExecModal(*this) == QDialog::Accepted;
}

std::string TInputForm::FieldCaption(const TInputField& field) const
{
    // A label's caption without its mnemonic and colon.
    auto plain = [](const QLabel* label) {
        QString text = label->text();
        // A doubled "&&" is parked as \x01 while single mnemonic ampersands are removed, then
        // restored. For example, "&Height && depth:" becomes "Height & depth" once the colon is
        // chopped.
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&');
        text = text.simplified();
        if (text.endsWith(':'))
            text.chop(1);
        return sps::StdStr(text);
    };
    auto labelOf = [this](const QWidget* w) -> const QLabel* {
        // A label belongs to a control when its buddy is that control.
        for (const QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == w)
                return label;
        return nullptr;
    };
    if (!field.Edit.empty()) {
        const QLabel* label = labelOf(Named(field.Edit));
        // An edit with no label is named by its edit name.
        return label ? plain(label) : field.Edit;
    }
    TEnhGridView* view = GridView(field.Grid);
    if (!view)
        sps::RaiseFmt("The input dialog has no grid %d", field.Grid);
    const QLabel* label = labelOf(view);
    std::string grid = label ? plain(label) : std::string();
    // A grid with no label is named after the tab page that contains it.
    for (int i = 0; i < PageControl->count() && grid.empty(); i++)
        if (PageControl->widget(i)->isAncestorOf(view))
            grid = sps::StdStr(PageControl->tabText(i));
    const TEnhGrid& g = view->Grid();
    // A column index beyond the grid's columns leaves the column part empty.
    std::string column = field.Col < g.Columns().Count() ? g.Columns()[field.Col].Title().Caption() : std::string();
    // The middle part is the row title the grid shows in column 0.
    return grid + ", " + g.GetEditText(0, field.Row) + ", " + column;
}

void TInputForm::FocusField(const TInputField& field)
{
    // A field names either an edit or a grid cell; an empty Edit means the grid.
    TEnhGridView* view = field.Edit.empty() ? GridView(field.Grid) : nullptr;
    QWidget* target = view ? static_cast<QWidget*>(view) : Named(field.Edit);
    if (!target)
        return;
    // The page holding the target is brought to front first, since a widget on a hidden page
    // cannot take the focus.
    for (int i = 0; i < PageControl->count(); i++)
        if (PageControl->widget(i)->isAncestorOf(target))
            PageControl->setCurrentIndex(i);
    if (view) {
        // An open grid edit is committed before the current cell moves.
        view->CommitEdit();
        view->Grid().SetCurrent(field.Col, field.Row);
    }
    target->setFocus(Qt::OtherFocusReason);
    // The edit's text is selected so typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
}

void TInputForm::ShowError(const std::string& message)
{
    // Raising inside RunGuarded shows the message the same way as any other reported failure.
    sps::RunGuarded([&message] { sps::Raise(message); });
}

} // namespace wd
