/*
 * Builds the Kestrane results report in two forms from one ReportState. TextReportLines makes a
 * plain-text page, and DrawReport draws the same values on a printer canvas. Both take their
 * section values, units and decimals from PropertiesOf, so the metric and imperial choice is made
 * in one place. The material list is added only when HasMaterialList finds a positive grand total
 * in the grid. PrintReport wraps the drawing in cf::PrintDocument, and WriteTextReport writes the
 * text lines to a file.
 */
#include "combiwall/report.h"

#include "calcframe/reporttext.h"
#include "calcframe/units.h"
#include "platform/numtext.h"

namespace cw {

namespace {

// Width of a steel grade name in the report: longer names are cut to it, and shorter ones are
// padded to it.
constexpr size_t kGradeNameWidth = 11;
constexpr const char* kNotAvailable = "N/A";

std::string Cut(const std::string& s, size_t count) { return cf::FirstChars(s, count); }
std::string Left(const std::string& s, size_t width) { return cf::LeftJustified(s, width); }
std::string Right(const std::string& s, size_t width) { return cf::RightJustified(s, width); }

// Turns layout arithmetic (half widths, 1.7 line heights) into whole canvas units using
// sps::RoundBinaryHalfEven.
int Round(double v)
{
    return static_cast<int>(sps::RoundBinaryHalfEven(v));
}

// Values and units of the section properties, as both reports write them.
struct Properties {
    double sxWQ;
    double sxNJ;
    double areaPerWidth;
    bool areaKnown;
    double ix;
    int sxDecimals;
    int areaDecimals;
    int ixDecimals;
    const char* sxUnit;
    const char* areaUnit;
    const char* ixUnit;
};

// Metric values are reported as stored. Imperial values are divided by the cf conversion factors
// and given one more decimal, so Sx shows 0 decimals in cm³/m and 1 in in³/ft. The area per width
// needs b > 0. Otherwise areaKnown is false, and the report prints "N/A" instead of dividing by
// zero. Example (metric): area 200 cm² and b 1.6 m give 125.0 cm²/m with one decimal.
Properties PropertiesOf(const ReportState& st)
{
    const SelectedSystem& s = st.system;
    const bool areaKnown = s.b > 0;
    if (st.metric) {
        return Properties{s.sxWQ, s.sxNJ, areaKnown ? s.area / s.b : 0, areaKnown, st.ixPerMetre, 0, 1, 0,
                          "cm³/m", "cm²/m", "cm4/m"};
    }
    return Properties{s.sxWQ / cf::kSxFactor,
                      s.sxNJ / cf::kSxFactor,
                      areaKnown ? s.area / (cf::kAreaFactor * s.b) : 0,
                      areaKnown,
                      st.ixPerMetre / cf::kInertiaFactor,
                      1,
                      2,
                      1,
                      "in³/ft",
                      "in²/ft",
                      "in4/ft"};
}

std::string AreaText(const Properties& p)
{
    return p.areaKnown ? sps::FormatFixed(p.areaPerWidth, p.areaDecimals) : kNotAvailable;
}

} // namespace

// An index outside the table gives an empty name, which still comes back as 11 blanks so the
// columns stay aligned. A name of 11 characters or more is cut to exactly 11.
std::string ReportGradeName(const SteelGradeTable& table, int index)
{
    std::string name;
    if (index >= 0 && static_cast<size_t>(index) < table.names.size())
        name = table.names[static_cast<size_t>(index)];
    return Left(Cut(name, kGradeNameWidth), kGradeNameWidth);
}

// The list counts as present only when the grand-total cell can be read as a number and that
// number is above 0. A cell that cannot be read counts the same as a zero total.
bool HasMaterialList(const MaterialGrid& grid)
{
    double total = 0;
    return grid.Value(kColGrandTotal, kRowGrandTotal, total) && total > 0;
}

std::vector<std::string> TextReportLines(const ReportState& st)
{
    // The notice and the date, right-justified to 20, share one header line.
    std::vector<std::string> lines =
        cf::TextReportHead(" WQ KX Kestrane.   ", st.versionLine, std::string(kReportNotice) + " " + Right(st.date, 20));
    lines.push_back(st.systemName);
    lines.emplace_back();
    lines.emplace_back();

    // Each item pads its label to 30 columns, so values start in the same column. Values are
    // right-justified to 8 by the callers.
    auto item = [&](const std::string& label, const std::string& value, bool emptyLineAfter = true) {
        lines.push_back(Left(label, 30) + value);
        if (emptyLineAfter)
            lines.emplace_back();
    };
    const Properties p = PropertiesOf(st);
    auto number8 = [](double v, int decimals) { return Right(sps::FormatFixed(v, decimals), 8); };
    item("Section modulus Sx of WQ : ", number8(p.sxWQ, p.sxDecimals) + " " + p.sxUnit);
    item("Sx of connectors NJ/VB : ", number8(p.sxNJ, p.sxDecimals) + " " + p.sxUnit);
    item("Steel area Ax of WQ : ", Right(AreaText(p), 8) + " " + p.areaUnit);
    if (st.builtUpEnabled)
        item("Moment of inertia of system : ", number8(p.ix, p.ixDecimals) + " " + p.ixUnit);
    item("Bending moment : ", Right(st.moment, 8) + " " + st.momentUnit);
    item("Compression load : ", Right(st.load, 8) + " " + st.loadUnit);
    item("Deflection: ", Right(st.deflection, 8) + " " + st.deflectionUnit);
    item("Steel Grade WQ: ", Right(st.grades[0], 8));
    item("Steel Grade NJ/VB: ", Right(st.grades[1], 8));
    if (st.sheetPileShown)
        item("Steel Grade KX: ", Right(st.grades[2], 8));
    item("Safety factor of WQ : ", Right(st.sfKingPile, 8));
    item("Safety factor of NJ/VB : ", Right(st.sfConnectors, 8));
    if (st.sheetPileShown)
        item("Safety factor of KX : ", Right(st.sfSheetPile, 8));
    // The last item has no blank line after it. List-all mode reports the minimum found, and
    // otherwise the required Sfmin is reported.
    if (st.listAllMode)
        item("Minimum safety factor : ", Right(st.sfMinimum, 8), false);
    else
        item("Required safety factor : ", Right(st.sfmin, 8), false);

    if (HasMaterialList(st.grid)) {
        lines.emplace_back();
        lines.emplace_back();
        lines.push_back("MATERIAL LIST");
        lines.emplace_back();
        lines.emplace_back();
        for (int row = 0; row < kMaterialRows; ++row) {
            // Rows kRowConnector2 to kRowSheetPile are left out when their name cell is empty.
            // Every other row is always written.
            const bool optional = row >= kRowConnector2 && row <= kRowSheetPile;
            if (optional && st.grid.Empty(kColName, row))
                continue;
            std::string line;
            for (int col = 0; col < kMaterialColumns; ++col)
                line += Right(Cut(st.grid.Cell(col, row), 9), 11);
            lines.push_back(line);
            // Row 0 is followed directly by the next row. Every later row is followed by a blank
            // line.
            if (row > 0)
                lines.emplace_back();
        }
        lines.emplace_back();
        lines.emplace_back();
        lines.push_back(Left("Total wall length: ", 30) + st.totalWallLength + " " + st.totalWallUnit);
    }
    return lines;
}

void WriteTextReport(const std::string& path, const ReportState& st)
{
    cf::WriteTextLines(path, TextReportLines(st));
}

namespace {

void DrawReport(sps::TPrinter& printer, const ReportState& st)
{
    using namespace sps;
    TCanvas& cv = printer.Canvas();
    // The page frame supplies the left edge, the column unit and the title position. All positions
    // below are derived from these.
    const cf::PageFrame frame =
        cf::DrawPageFrame(printer, cf::PageFrameTexts{kReportNotice, st.versionLine, st.date, st.time, kReportTitle, " "},
                          cf::PageFrameStyle{1.0, cf::VersionPlace::FromColumn});
    const int L = frame.left;
    const int C = frame.column;
    auto centredX = [&](const std::string& text) {
        return L + Round((frame.right - L) / 2.0 - cv.TextWidth(text) / 2.0);
    };

    cv.Font = TFont{"Arial", 10, clBlack, 0};
    // The line pitch is 1.7 times the text height of the 10-point body font. It stays fixed even
    // when the table font shrinks later.
    const int H = Round(1.7 * cv.TextHeight("Mg"));
    int y = frame.titleY + 2 * H;

    // Values start four column units from the left edge, whatever the label's length.
    const int valueX = L + 4 * C;
    auto line = [&](const std::string& label, const std::string& value, const std::string& unit) {
        cv.TextOut(L, y, label);
        cv.TextOut(valueX, y, value + "   " + unit);
        y += H;
    };
    const Properties p = PropertiesOf(st);
    const std::string sxUnit = std::string(" ") + p.sxUnit;
    line(" WQ/KX Combination : ", st.systemName, "");
    line(" Section modulus Sx of WQ : ", sps::FormatFixed(p.sxWQ, p.sxDecimals), sxUnit);
    line(" Sx of connectors NJ/VB : ", sps::FormatFixed(p.sxNJ, p.sxDecimals), sxUnit);
    line(" Steel area Ax of king pile WQ : ", AreaText(p), std::string(" ") + p.areaUnit);
    if (st.builtUpEnabled)
        line(" Moment of inertia of system: ", sps::FormatFixed(p.ix, p.ixDecimals), p.ixUnit);
    line(" Steel grade of WQ : ", st.grades[0], "");
    line(" Steel grade of connectors NJ/VB : ", st.grades[1], "");
    if (st.sheetPileShown)
        line(" Steel grade of KX : ", st.grades[2], "");
    line(" Bending moment : ", st.moment, st.metric ? " kNm/m" : " kips*ft/ft");
    line(" Compression load : ", st.load, st.metric ? " kN/m" : " kips/ft");
    line(" Deflection : ", st.deflection, st.metric ? " cm" : " in");
    line(" Safety factor WQ: ", st.sfKingPile, "");
    line(" Safety factor connectors NJ/VB: ", st.sfConnectors, "");
    if (st.sheetPileShown)
        line(" Safety factor KX: ", st.sfSheetPile, "");
    line(" Minimum safety factor : ", st.sfMinimum, "");

    if (!HasMaterialList(st.grid))
        return;
    cv.TextOut(centredX("MATERIAL LIST"), y + H, " MATERIAL LIST");
    y += 2 * H;
    // Row 1 and the grand-total row are always drawn. Any other row is drawn only when its name
    // cell has text.
    auto printed = [&](int row) { return row == 1 || row == kRowGrandTotal || !st.grid.Empty(kColName, row); };
    // Column 0 is twice as wide as the other columns.
    auto boxWidth = [&](int col) { return (col == 0 ? 2 : 1) * C; };
    // The table's font: the largest size from the body's 10 points down to 6
    // at which every cell's text clears its box's lines (half a pen inside the
    // box) by a pen width on either side.
    const int clearance = 3 * cv.Pen.Width;
    for (int size = 10; size >= 6; --size) {
        cv.Font = TFont{"Arial", size, clBlack, 0};
        bool fits = true;
        for (int row = 0; row < kMaterialRows && fits; ++row)
            for (int col = 0; col < kMaterialColumns && fits && printed(row); ++col)
                fits = cv.TextWidth(st.grid.Cell(col, row)) + clearance <= boxWidth(col);
        if (fits)
            break;
    }
    cv.Brush.Style = bsSolid;
    // Vertical offset that centres the table font's text within the fixed line pitch H.
    const int v = Round((H - cv.TextHeight("Mg")) / 2.0);
    for (int row = 0; row < kMaterialRows; ++row) {
        if (!printed(row))
            continue;
        y += H;
        int x = L;
        for (int col = 0; col < kMaterialColumns; ++col) {
            const int w = boxWidth(col);
            const TRect box = Bounds(x, y, w, H);
            // Fixed rows and the name column get a silver fill. Other boxes are outlined only.
            if (row < kMaterialFixedRows || col == 0) {
                cv.Brush = TBrush{bsSolid, clSilver};
            } else {
                cv.Brush.Style = bsClear;
            }
            cv.Pen.Color = clBlack;
            cv.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
            // The brush is cleared after the box is drawn so the text has no background of its
            // own.
            cv.Brush.Style = bsClear;
            const std::string& text = st.grid.Cell(col, row);
            // Text that is as wide as its box or wider starts 4 units in. TextRect then clips it
            // to the box.
            int t = Round((w - cv.TextWidth(text)) / 2.0);
            if (t <= 0)
                t = 4;
            cv.TextRect(box, x + t, y + v, text);
            x += w;
        }
    }
    y += 2 * H;
    // The font is set back to the body size, since the table may have shrunk it.
    cv.Font = TFont{"Arial", 10, clBlack, 0};
    cv.TextOut(L, y, " Total wall length :   " + st.totalWallLength + "  " + st.totalWallUnit);
}

} // namespace

void PrintReport(sps::TPrinter& printer, const ReportState& st)
{
    cf::PrintDocument(printer, kReportTitle, [&] {
        // The page body is drawn only when the list has entries or the built-up system is enabled.
        if (!st.listEmpty || st.builtUpEnabled)
            DrawReport(printer, st);
    });
}

} // namespace cw
