/*
 * Lays report content out on printer pages. Report objects such as column breaks, graphics and
 * tables ask TReportPrinter::ReserveSpace for a rectangle. ReserveSpace tracks a cursor (CurrentY)
 * within columns and pages and moves to the next column or page when a request does not fit.
 * TReport::Print drives the run in this order: BeginDoc, NewPage, each paragraph's Print, then
 * EndDoc, or AbortDoc and a rethrow on an exception. NewPage runs the header and footer callbacks,
 * and the rectangles they leave set the top and bottom margins. A paragraph caption is held and
 * drawn only just above the first object that reserves space. While a document is open, the canvas
 * OnChange hook marks the page as having content.
 */
#include "walldesign/report/report.h"

#include "platform/commatext.h"
#include "platform/error.h"
#include "platform/numtext.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace wd {

namespace {

// Fill of cells in header rows or header columns in TTable::Print; all other cells are white.
constexpr sps::TColor kShadeColor = 0xCCCCCC;

// Puts back the canvas font when the header or footer painter ends, also on an exception.
class TFontKeeper {
public:
    explicit TFontKeeper(sps::TCanvas& canvas) : canvas_(canvas), font_(canvas.Font) {}
    ~TFontKeeper() { canvas_.Font = font_; }

private:
    sps::TCanvas& canvas_;
    sps::TFont font_;
};

// A caption in the canvas font, in a space two character heights high whose top is at `top`.
void DrawCaption(sps::TCanvas& canvas, int left, int top, const std::string& caption)
{
    canvas.TextAlign = sps::taLeft | sps::taTop;
    // With taTop, starting half a character height down centres one text line in the two-line
    // space: for CharHeight 20 the space is 40 high and the text covers 10..30.
    canvas.TextOut(left, top + canvas.CharHeight() / 2, caption);
}

void WriteCaption(TReportPrinter& printer, const std::string& caption)
{
    // ReserveSpace may first move to a new column or page, so the caption is drawn at the
    // rectangle it returns rather than at the old cursor.
    sps::TRect r = printer.ReserveSpace(2 * printer.Canvas().CharHeight(), 0);
    DrawCaption(printer.Canvas(), r.Left, r.Top, caption);
}

// The largest n in [lo, hi] for which fits(n) holds, fits(lo) holding and
// fits falling as n grows.
size_t LargestFitting(size_t lo, size_t hi, const std::function<bool(size_t)>& fits)
{
    while (lo < hi) {
        // mid rounds up so that lo = mid always moves; for lo 3, hi 4 it tries 4, whereas rounding
        // down would retry 3 forever once fits(3) holds.
        size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// The title within `width`, shortened in the middle: its end (in a wall report
// the wall and section named last) keeps up to half the width. Cut between
// UTF-8 characters.
std::string FittedTitle(sps::TCanvas& canvas, const std::string& title, int width)
{
    if (canvas.TextWidth(title) <= width)
        return title;
    std::vector<size_t> starts; // of the characters, and the end
    // UTF-8 continuation bytes have the top bits 10, so only character starts are kept and no cut
    // splits a multibyte character.
    for (size_t i = 0; i < title.size(); i++)
        if ((static_cast<unsigned char>(title[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    // The end offset makes starts[chars - 0] equal the size, so tailOf(0) is the empty string.
    starts.push_back(title.size());
    const size_t chars = starts.size() - 1;
    const std::string dots = "...";
    auto tailOf = [&](size_t n) { return title.substr(starts[chars - n]); };
    size_t tail = LargestFitting(0, chars, [&](size_t n) { return canvas.TextWidth(tailOf(n)) <= width / 2; });
    // The head is searched only among the characters before the tail, so the two never overlap;
    // with 40 characters and a tail of 12, n runs over 0..28.
    size_t head = LargestFitting(0, chars - tail, [&](size_t n) {
        return canvas.TextWidth(title.substr(0, starts[n]) + dots + tailOf(tail)) <= width;
    });
    // If even the dots and the tail overflow, the search returns its lower bound 0 and the result
    // is just "..." plus the tail.
    return title.substr(0, starts[head]) + dots + tailOf(tail);
}

} // namespace

bool IsNumericText(const std::string& text)
{
    double v;
    // "Infinite" counts as a number, so TTable right-aligns it like the numeric cells.
    return text == "Infinite" || sps::TryParseFloat(text, v);
}

// ---------------------------------------------------------------------------
// Printer object

sps::TPrinter& TReportPrinter::Dev() const
{
    // Every device accessor goes through here, so using the printer without a device raises
    // instead of dereferencing null.
    if (Device == nullptr)
        sps::Raise("No printer selected");
    return *Device;
}

sps::TCanvas& TReportPrinter::Canvas() { return Dev().Canvas(); }
int TReportPrinter::PageWidth() const { return Dev().PageWidth(); }
int TReportPrinter::PageHeight() const { return Dev().PageHeight(); }
int TReportPrinter::PageNumber() const { return Dev().PageNumber(); }
void TReportPrinter::SetTitle(const std::string& title) { Dev().Title = title; }

int TReportPrinter::PrintableHeight() const { return PageHeight() - TopMargin - BottomMargin; }
int TReportPrinter::PrintableWidth() const { return PageWidth() - LeftMargin - RightMargin; }
// The max keeps a ColumnCount of 0 or below from dividing by zero.
int TReportPrinter::ColumnWidth() const { return PrintableWidth() / std::max(1, ColumnCount); }

void TReportPrinter::BeginDoc()
{
    Dev().BeginDoc();
    ColumnCount = 1;
    PageHasContent = false;
    holding_ = false;
    // The previous handler is kept so that EndDoc or AbortDoc can put it back.
    savedOnChange_ = Canvas().OnChange;
    // Any drawing on the canvas marks the page, which lets NewPage skip emitting a blank page.
    Canvas().OnChange = [this] { PageHasContent = true; };
}

void TReportPrinter::EndDoc()
{
    Canvas().OnChange = std::move(savedOnChange_);
    savedOnChange_ = nullptr;
    Dev().EndDoc();
}

void TReportPrinter::AbortDoc()
{
    // There is nothing to undo without a device or an open document; returning here also avoids
    // Dev() raising inside TReport::Print's catch handler.
    if (Device == nullptr || !Device->Printing())
        return;
    Device->Canvas().OnChange = std::move(savedOnChange_);
    savedOnChange_ = nullptr;
    try {
        Device->EndDoc();
    } catch (...) {
    }
}

void TReportPrinter::NewPage()
{
    // No page is emitted while the current one holds nothing.
    if (PageHasContent)
        Dev().NewPage();
    // The margins derive from LineUnit: a page 4960 wide gives LineUnit 42, a left margin of 420
    // and a right margin of 84.
    LineUnit = PageWidth() / 116;
    // Zeroing the top and bottom margins first gives the header the whole page height to draw in.
    TopMargin = 0;
    LeftMargin = 10 * LineUnit;
    BottomMargin = 0;
    RightMargin = 2 * LineUnit;
    {
        TFontKeeper keep(Canvas());
        if (OnHeader) {
            sps::TRect r = sps::Bounds(LeftMargin, TopMargin, PrintableWidth(), PrintableHeight());
            OnHeader(*this, r);
            // The header callback trims r.Bottom, so its height plus one LineUnit of gap becomes
            // the top margin.
            TopMargin = r.Bottom - r.Top + LineUnit;
        }
        if (OnFooter) {
            // Here TopMargin already excludes the header while BottomMargin is still 0, so the
            // rectangle's bottom is the page bottom and the footer raises r.Top.
            sps::TRect r = sps::Bounds(LeftMargin, TopMargin, PrintableWidth(), PrintableHeight());
            OnFooter(*this, r);
            BottomMargin = r.Bottom - r.Top + LineUnit;
        }
    }
    // ColumnCount is kept, so a paragraph in several columns continues in columns on the new page.
    Column = ColumnX = CurrentY = ColumnTop = LowestY = 0;
    // Drawing the header and footer fired OnChange; clearing the flag lets a page holding only
    // those count as empty.
    PageHasContent = false;
}

void TReportPrinter::SetColumns(int n)
{
    Column = 0;
    ColumnX = 0;
    // A new set of columns starts below the lowest point any earlier column reached, so the two
    // never overlap.
    ColumnTop = LowestY;
    CurrentY = LowestY;
    ColumnCount = std::max(1, n);
}

void TReportPrinter::NextColumn()
{
    ColumnX += ColumnWidth();
    Column++;
    // After the last column the next band of columns starts below LowestY.
    if (Column >= ColumnCount) {
        Column = 0;
        ColumnX = 0;
        ColumnTop = LowestY;
    }
    CurrentY = ColumnTop;
}

void TReportPrinter::AddSpacing()
{
    // Below a held caption the gap is owed: it moves with the caption.
    if (holding_)
        heldHeight_ += LineUnit;
    else if (CurrentY > ColumnTop)
        CurrentY += LineUnit;
}

sps::TRect TReportPrinter::ReserveSpace(int h, int hAfterBreak, bool* broke)
{
    bool didBreak = false;
    int height = h;
    const int lead = HeldCaptionHeight();
    // A column break is tried first. If the next column is still too short, the page check below
    // breaks the page as well; for example, PrintableHeight 1000, CurrentY 900 and h 200 give 1100
    // and a move.
    if (ColumnCount > 1 && PrintableHeight() < CurrentY + lead + h) {
        NextColumn();
        // After a break the caller may ask for another height; TTable asks for its header row's
        // height so that it can repeat that row.
        if (hAfterBreak > 0)
            height = hAfterBreak;
        didBreak = true;
    }
    if (PrintableHeight() < CurrentY + lead + height) {
        NewPage();
        if (hAfterBreak > 0)
            height = hAfterBreak;
        didBreak = true;
    }
    // The held caption is drawn after any break, so it lands in the same column and page as the
    // block below it.
    if (holding_) {
        holding_ = false;
        TFontKeeper keep(Canvas());
        Canvas().Font = heldFont_;
        // CurrentY and ColumnX are relative to the margins; adding the margins gives page
        // coordinates.
        DrawCaption(Canvas(), ColumnX + LeftMargin, CurrentY + TopMargin, heldCaption_);
        CurrentY += lead;
    }
    sps::TRect r = sps::Bounds(ColumnX + LeftMargin, CurrentY + TopMargin, ColumnWidth(), height);
    CurrentY += height;
    // LowestY stays one LineUnit below the deepest block, which gives the gap before the next
    // column band.
    LowestY = std::max(LowestY, CurrentY + LineUnit);
    if (broke != nullptr)
        *broke = didBreak;
    return r;
}

void TReportPrinter::HoldCaption(const std::string& caption, const sps::TFont& font)
{
    TFontKeeper keep(Canvas());
    Canvas().Font = font;
    // The height is measured in the caption's font; the keeper then restores the current font for
    // the objects that follow.
    heldHeight_ = 2 * Canvas().CharHeight();
    heldCaption_ = caption;
    heldFont_ = font;
    holding_ = true;
}

void TReportPrinter::WriteHeldCaption()
{
    if (!holding_)
        return;
    holding_ = false;
    // The caption font is left on the canvas afterwards.
    Canvas().Font = heldFont_;
    WriteCaption(*this, heldCaption_);
}

// ---------------------------------------------------------------------------
// Report objects

void TColumnBreak::Print(TReportPrinter& printer)
{
    // The held caption is written before the break, so it stays in the column it was held for.
    printer.WriteHeldCaption();
    printer.NextColumn();
}

TGraphicContainer::~TGraphicContainer()
{
    // A graphic that is not owned is left to whoever set it.
    if (OwnsGraphic)
        delete Graphic;
}

void TGraphicContainer::SetOwnedGraphic(std::unique_ptr<sps::TGraphic> graphic)
{
    // Any previously owned graphic is freed before it is replaced.
    if (OwnsGraphic)
        delete Graphic;
    Graphic = graphic.release();
    OwnsGraphic = true;
}

void TGraphicContainer::Print(TReportPrinter& printer)
{
    if (Graphic == nullptr)
        return;
    int cw = printer.ColumnWidth();
    int m = cw * MarginPercent / 100;
    int w = cw - 2 * m;
    int gw = Graphic->GetWidth();
    // The margin m is a percentage of the column width on each side, and the height keeps the
    // aspect ratio at inner width w. For cw 1000 and 5 per cent, m is 50 and w is 900; a 300×200
    // graphic is then 200·900/300 + 100 = 700 high. A graphic of width 0 gets a square.
    int height = gw != 0 ? static_cast<int>(static_cast<int64_t>(Graphic->GetHeight()) * w / gw) + 2 * m : cw;
    // Taller than a page (below its caption): scaled down to fit, centred in the column.
    int limit = printer.PrintableHeight() - printer.HeldCaptionHeight();
    int width = w;
    if (height > limit) {
        // Without room inside the margins nothing is drawn.
        if (limit - 2 * m <= 0 || height - 2 * m <= 0)
            return;
        // The width shrinks by the same ratio as the inner height: limit 500 and m 50 turn an
        // inner height of 600 into 400, and a width of 900 into 600.
        width = static_cast<int>(static_cast<int64_t>(w) * (limit - 2 * m) / (height - 2 * m));
        height = limit;
    }
    sps::TRect r = printer.ReserveSpace(height, 0);
    int left = r.Left + m + (w - width) / 2;
    sps::TRect inner{left, r.Top + m, left + width, r.Bottom - m};
    printer.Canvas().StretchDraw(inner, *Graphic);
}

void TTable::Print(TReportPrinter& printer)
{
    sps::TCanvas& canvas = printer.Canvas();
    canvas.Font = Font;
    int ch = canvas.CharHeight();
    int rowH = (3 * ch) / 2;
    // For a character height of 20 a row is 30 high and the cells are padded by 10.
    int pad = rowH / 3;

    std::vector<std::vector<std::string>> cells(Rows.size());
    size_t colCount = 0;
    for (size_t r = 0; r < Rows.size(); r++) {
        cells[r] = sps::SplitCommaText(Rows[r]);
        colCount = std::max(colCount, cells[r].size());
    }
    std::vector<int> width(colCount, 0);
    std::vector<int> height(Rows.size(), rowH);
    for (const auto& row : cells)
        for (size_t c = 0; c < row.size(); c++)
            width[c] = std::max(width[c], canvas.TextWidth(row[c]) + 2 * pad);
    int64_t total = 0;
    for (int w : width)
        total += w;
    int cw = printer.ColumnWidth();
    // When the natural widths exceed the column, every column gets an equal share and each row
    // grows to its tallest wrapped cell; a 900 column with 3 columns gives 300 each, or 280 for
    // text.
    if (colCount > 0 && total > cw) {
        for (int& w : width)
            w = cw / static_cast<int>(colCount);
        for (size_t r = 0; r < cells.size(); r++)
            for (size_t c = 0; c < cells[r].size(); c++)
                height[r] = std::max(height[r], canvas.WrappedTextHeight(width[c] - 2 * pad, cells[r][c]) + ch / 3);
    }

    if (!Caption.empty())
        WriteCaption(printer, Caption);

    auto printRow = [&](size_t r, int top, int left) {
        int x = left;
        for (size_t c = 0; c < cells[r].size(); c++) {
            bool shaded = c < HeaderCols || r < HeaderRows;
            canvas.Brush.Style = sps::bsSolid;
            canvas.Brush.Color = shaded ? kShadeColor : sps::clWhite;
            canvas.Pen.Style = Lines ? sps::psSolid : sps::psClear;
            canvas.Rectangle(x, top, x + width[c], top + height[r]);
            sps::TRect tr{x + pad, top + ch / 6, x + width[c] - pad, top + height[r] - ch / 6};
            const std::string& text = cells[r][c];
            canvas.DrawText(tr, text, sps::dtWordBreak | (IsNumericText(text) ? sps::dtRight : sps::dtLeft));
            x += width[c];
            // The brush is set back to white after each cell.
            canvas.Brush.Color = sps::clWhite;
        }
    };

    for (size_t r = 0; r < cells.size(); r++) {
        sps::TRect rect;
        if (HeaderRows != 0) {
            bool broke = false;
            // With header rows, a break repeats row 0 above the row that caused it. The request
            // after the break is for height[0], room for that repeated row, and a second
            // ReserveSpace then places row r.
            rect = printer.ReserveSpace(height[r], height[0], &broke);
            // When the break comes at row 0, row 0 is simply printed where it lands.
            if (broke && r > 0) {
                printRow(0, rect.Top, rect.Left);
                rect = printer.ReserveSpace(height[r], 0);
            }
        } else {
            rect = printer.ReserveSpace(height[r], 0);
        }
        printRow(r, rect.Top, rect.Left);
    }
}

void TTable::FillGrid(TReportGrid& grid) const
{
    grid.SetDefaultColWidth(10);
    grid.SetRowCount(static_cast<int>(Rows.size()));
    // The grid starts with two columns and widens to the longest row; each column only grows, to
    // its widest text plus 10.
    grid.SetColCount(2);
    for (size_t r = 0; r < Rows.size(); r++) {
        std::vector<std::string> cells = sps::SplitCommaText(Rows[r]);
        if (static_cast<int>(cells.size()) > grid.ColCount())
            grid.SetColCount(static_cast<int>(cells.size()));
        for (size_t c = 0; c < cells.size(); c++) {
            int col = static_cast<int>(c);
            grid.SetColWidth(col, std::max(grid.ColWidth(col), grid.TextWidth(cells[c]) + 10));
        }
        grid.SetRow(static_cast<int>(r), cells);
    }
    // Each row is given one pixel more than the default height, plus 3 in all.
    grid.SetHeight((grid.DefaultRowHeight() + 1) * static_cast<int>(Rows.size()) + 3);
}

// ---------------------------------------------------------------------------
// Paragraphs and the report

TParagraph::TParagraph() { CaptionFont.Size = kReportFontSize * 3 / 2; }

void TParagraph::Print(TReportPrinter& printer)
{
    // A paragraph that is not printed is skipped entirely, including its page break.
    if (!Printed)
        return;
    if (NewPage)
        printer.NewPage();
    // This runs even for one column, so each paragraph starts below the lowest point of the one
    // before it.
    printer.SetColumns(Columns);
    // The caption goes with the first object that takes space.
    if (!Caption.empty())
        printer.HoldCaption(Caption, CaptionFont);
    for (int i = 0; i < Objects.Count(); i++) {
        Objects.ReportObject(i)->Print(printer);
        printer.AddSpacing();
    }
    // A caption whose paragraph had no object taking space is still written here.
    printer.WriteHeldCaption();
}

TReport::TReport() : Printer(std::make_unique<TReportPrinter>())
{
    // NewPage calls these two callbacks on every page.
    Printer->OnHeader = [this](TReportPrinter& p, sps::TRect& r) { PrintHeader(p, r); };
    Printer->OnFooter = [this](TReportPrinter& p, sps::TRect& r) { PrintFooter(p, r); };
}

void TReport::Print()
{
    Printer->SetTitle(Title);
    Printer->BeginDoc();
    try {
        Printer->NewPage();
        for (int i = 0; i < Paragraphs.Count(); i++)
            Paragraphs.Paragraph(i)->Print(*Printer);
    } catch (...) {
        // The document is closed before the exception goes on, and EndDoc is not reached.
        Printer->AbortDoc();
        throw;
    }
    Printer->EndDoc();
}

void TReport::PrintHeader(TReportPrinter& printer, sps::TRect& rect)
{
    sps::TCanvas& canvas = printer.Canvas();
    int y = rect.Top + printer.LineUnit;
    canvas.Font = Font;
    canvas.TextAlign = sps::taRight | sps::taTop;
    const std::string date = "Date: " + printer.Device->ShortDate();
    canvas.TextOut(rect.Right, y, date);
    canvas.TextAlign = sps::taLeft | sps::taTop;
    // The title ends one character height before the date.
    int width = rect.Right - rect.Left - canvas.TextWidth(date) - canvas.CharHeight();
    canvas.TextOut(rect.Left, y, FittedTitle(canvas, Title, width));
    // The rule lies one LineUnit below a text height measured on the title and the date together.
    int y2 = y + canvas.TextHeight(Title + "Date: ") + printer.LineUnit;
    canvas.Pen.Color = sps::clBlack;
    canvas.Pen.Style = sps::psSolid;
    canvas.MoveTo(rect.Left, y2);
    canvas.LineTo(rect.Right, y2);
    // NewPage reads the header height from this bottom edge.
    rect.Bottom = y2;
}

void TReport::PrintFooter(TReportPrinter& printer, sps::TRect& rect)
{
    sps::TCanvas& canvas = printer.Canvas();
    canvas.Font = Font;
    int y = rect.Bottom - canvas.TextHeight(Footnote);
    canvas.TextAlign = sps::taRight | sps::taTop;
    canvas.TextOut(rect.Right, y, "Page " + std::to_string(printer.PageNumber()));
    canvas.TextAlign = sps::taLeft | sps::taTop;
    canvas.TextOut(rect.Left, y, Footnote);
    // The rule sits one LineUnit above the footer text, and moving rect.Top to it gives NewPage
    // the footer height.
    int y2 = y - printer.LineUnit;
    canvas.MoveTo(rect.Left, y2);
    canvas.LineTo(rect.Right, y2);
    rect.Top = y2;
}

} // namespace wd
