/*
 * Builds the text and printed reports from one ReportState snapshot. BuildReportRows fills a fixed
 * set of numbered rows, converting the stored metric values when the report is imperial, and
 * clears the values of rows that must not appear. TextReportLines writes the rows as fixed-width
 * text lines, and DrawReport lays them out on a printer canvas. Both skip any row whose value is
 * empty, so the two reports list the same rows. PrintReport draws only when the list has items.
 */
#include "corrosion/report.h"

#include "calcframe/fieldtext.h"
#include "calcframe/reporttext.h"
#include "calcframe/rounding.h"
#include "calcframe/units.h"
#include "corrosion/text.h"
#include "corrosion/units.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cstdint>

namespace cr {

namespace {

// Weight per area: the report divides by this factor, the form by 4.88245.
constexpr double kReportKgM2PerLbFt2 = 4.882445;

std::string Trimmed(const std::string& s)
{
    // A string of only spaces gives an empty result; otherwise leading and trailing spaces are cut
    // and any other whitespace is kept.
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// "%8.<decimals>f"
std::string Number8(double v, int decimals)
{
    return Fixed(v, decimals, 8);
}

// An input as a field shows it: `decimals` decimals, more where the value
// needs them for four significant digits.
std::string Input8(double v, int decimals) { return cf::RightJustified(cf::ShownFieldText(v, decimals), 8); }

// "%8.0d" of a whole number (0 prints as "0").
std::string Whole8(int64_t n)
{
    return cf::RightJustified(std::to_string(n), 8);
}

// The whole number a box shows (" 25"), or nothing.
bool WholeNumberOf(const std::string& text, int64_t& n)
{
    // The text is trimmed first, so " 25" parses as 25.
    return sps::TryParseInt(Trimmed(text), n);
}

// A box's number as "%8.0d"; a text that is no whole number is kept as it is.
std::string WholeText8(const std::string& text)
{
    int64_t n = 0;
    return WholeNumberOf(text, n) ? Whole8(n) : cf::RightJustified(Trimmed(text), 8);
}

// A face loss as the summary label shows it, formatted again; a label that
// shows no number (" N/A ") is reported as it reads.
std::string FaceLossText(const std::string& label, bool metric)
{
    double v = 0;
    // A label such as " N/A " that holds no number is printed as "N/A", right-justified.
    if (!cf::ParseFieldNumber(label, v))
        return cf::RightJustified(Trimmed(label), 8);
    return Number8(v, metric ? 2 : 0);
}

std::string Description(const std::string& edit, const char* placeholder)
{
    // An empty description, or one still holding its placeholder word, prints as "user defined ".
    if (edit.empty() || edit.find(placeholder) != std::string::npos)
        return "user defined ";
    return edit;
}

} // namespace

ReportRows BuildReportRows(const ReportState& st)
{
    ReportRows r;
    const bool m = st.metric;
    const CurrentSection& s = st.section;
    // Each call replaces the whole row, so a later call with the same index wins; rows 23 and 27
    // rely on this below.
    auto set = [&r](int row, const char* label, std::string value, const char* unit = "") {
        r[row] = ReportRow{label, std::move(value), unit};
    };

    // Section, grade, loads and safety factors.
    set(0, " Section : ", cf::RightJustified(Trimmed(s.name), 10));
    set(1, " Section modulus Sx,ini  : ", m ? Number8(s.sxIni, 0) : Number8(s.sxIni / cf::kSxFactor, 2),
        m ? "cm³/m" : "in³/ft");
    set(2, " Steel area Ax,ini : ", m ? Number8(s.axIni, 1) : Number8(s.axIni / cf::kAreaFactor, 2),
        m ? "cm²/m" : "in²/ft");
    set(3, " Reduced section modulus Sx,red  : ", m ? Number8(s.sxRed, 0) : Number8(s.sxRed / cf::kSxFactor, 2),
        m ? "cm³/m" : "in³/ft");
    set(4, " Reduced steel area Ax,red : ", m ? Number8(s.axRed, 1) : Number8(s.axRed / cf::kAreaFactor, 2),
        m ? "cm²/m" : "in²/ft");
    set(5, " Reduced moment of inertia Ix,red : ",
        m ? Number8(s.ixRed, 0) : Number8(s.ixRed / cf::kInertiaFactor, 1), m ? "cm4/m" : "in4/ft");
    set(6, " Reduced flange thickness tf,red : ", m ? Number8(s.tfRed, 2) : Number8(s.tfRed / kMmPerInch, 3),
        m ? "mm" : "in");
    set(7, " Reduced web thickness tw,red : ", m ? Number8(s.twRed, 2) : Number8(s.twRed / kMmPerInch, 3),
        m ? "mm" : "in");
    set(8, " Steel grade : ", Trimmed(cf::FirstChars(st.gradeText, 11)));
    set(9, " Yield point: ",
        m ? Number8(st.fyk, 0) : Number8(cf::RoundDecimalHalfEven(st.fyk / cf::kFykFactor, 2), 1), m ? "MPa" : "ksi");
    // The loads go through Input8, so decimals typed beyond the field format still appear in the
    // report.
    const Loads& l = st.loads;
    set(10, " Bending moment M: ", Input8(m ? l.moment : l.moment / cf::kMomentFactor, 1), m ? "kNm/m" : "kips*ft/ft");
    set(11, " Compression load N: ", Input8(m ? l.load : l.load / cf::kLoadFactor, 1), m ? "kN/m" : "kips/ft");
    set(12, " Deflection f: ", Input8(m ? l.deflection : l.deflection / cf::kDeflectionFactor, 1), m ? "cm" : "in");
    set(13, " Safety factor Sf,ini: ", Number8(st.sf.ini, 2));
    set(14, " Safety factor Sf,red: ", Number8(st.sf.red, 2));
    // A section with no pair width reports a weight of 0 instead of dividing by zero.
    const double weight = s.b > 0 ? s.mass / s.b : 0;
    set(15, " Weight: ", Number8(m ? weight : weight / kReportKgM2PerLbFt2, 1), m ? "kg/m²" : "lb/ft²");

    // A cleared value hides its row. These clears run in order, so when Sx,red is 0 row 14 gets
    // kNoReducedValues even after an earlier clear.
    if (st.totalLoss == 0) {
        for (int row : {3, 4, 5, 6, 7, 14})
            r[row].value.clear();
    }
    if (st.sf.ini == 0) {
        for (int row = 10; row <= 14; ++row)
            r[row].value.clear();
    }
    if (s.sxRed == 0) {
        for (int row = 3; row <= 7; ++row)
            r[row].value.clear();
        r[14].value = kNoReducedValues;
    }

    // Quantities: only for a wall that has steel.
    if (st.totalMass > 0) {
        set(16, " Number of pairs of ssp: ", Whole8(st.pairs));
        set(17, " Length of ssp: ", Input8(m ? st.pileLength : st.pileLength / cf::kLengthFactor, 2), m ? "m" : "ft");
        set(18, " Total wall length: ", Number8(m ? st.realWallLength : st.realWallLength / cf::kLengthFactor, 1),
            m ? "m" : "ft");
        set(19, " Total ssp quantities: ",
            Number8(m ? st.totalMass / 1000.0 : st.totalMass / 1000.0 * kNetTonPerTonne, 1), m ? "metric t" : "net t");
    }

    // Notes on service life, protection, environments and losses.
    if (st.totalLoss > 0) {
        set(20, "NOTES :", " ");
        // Protection texts that are not whole numbers leave 0, and then the protection rows are
        // not added.
        int64_t front = 0, back = 0;
        WholeNumberOf(st.protectionFront, front);
        WholeNumberOf(st.protectionBack, back);
        if (st.serviceLifeEnabled) {
            set(21, " Service life : ", WholeText8(st.serviceLife), "years");
            if (front >= 1 || back >= 1) {
                set(24, "     surface protected for : ", WholeText8(st.protectionFront), "years");
                set(28, "     surface protected for : ", WholeText8(st.protectionBack), "years");
            }
            set(23, "     environment : ", st.frontDescription);
            set(27, "     environment : ", st.backDescription);
        }
        // With a project source, rows 23 and 27 replace the environment rows set from the code
        // tables.
        if (st.projectSource) {
            set(23, "     environment : ", Description(st.frontDescrEdit, "describe_environment_front"));
            set(27, "     environment : ", Description(st.backDescrEdit, "describe_environment_back"));
        }
        set(22, " Front : ", " ");
        set(25, "     loss of steel : ", FaceLossText(st.frontLossLabel, m), m ? "mm" : "mils");
        set(26, " Back : ", " ");
        set(29, "     loss of steel : ", FaceLossText(st.backLossLabel, m), m ? "mm" : "mils");
        set(30, " Total loss of steel thickness: ", m ? Number8(st.totalLoss, 2) : Number8(st.totalLossMils, 0),
            m ? "mm" : "mils");
        set(31, ("      A 690: reduction factor for corrosion loss on front face = " + st.a690ItemText).c_str(),
            st.a690Enabled && st.a690Item > 0 ? " " : "");
        set(32, " Results not valid for 'class 4' sections according to EN 1993 - Part 5", " ");
    }
    return r;
}

std::vector<std::string> TextReportLines(const ReportState& st)
{
    std::vector<std::string> lines =
        cf::TextReportHead(" Rovandel.   ", st.versionLine, std::string(kReportNotice) + cf::RightJustified(st.date, 20));
    for (const ReportRow& row : BuildReportRows(st)) {
        if (row.value.empty())
            continue;
        // The label is padded to 38 columns and the value right-justified in 10, so values start
        // at column 38. A blank line follows each row.
        lines.push_back(cf::LeftJustified(row.label, 38) + cf::RightJustified(row.value, 10) + " " + row.unit);
        lines.emplace_back();
    }
    return lines;
}

void WriteTextReport(const std::string& path, const ReportState& st)
{
    cf::WriteTextLines(path, TextReportLines(st));
}

namespace {

int Round(double v)
{
    return static_cast<int>(sps::RoundBinaryHalfEven(v));
}

// Lines of at most `width` broken between words; a word wider than that
// keeps a line of its own.
std::vector<std::string> WrapWords(sps::TCanvas& cv, const std::string& text, int width)
{
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    // Words are split on single spaces, so two spaces in a row give an empty word.
    while (pos < text.size()) {
        const size_t end = std::min(text.find(' ', pos), text.size());
        const std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        // The first word on a line is always taken, which is why a word wider than `width` keeps a
        // line of its own.
        if (!line.empty() && cv.TextWidth(joined) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
    }
    lines.push_back(line);
    return lines;
}

void DrawReport(sps::TPrinter& printer, const ReportState& st)
{
    using namespace sps;
    TCanvas& cv = printer.Canvas();
    const cf::PageFrame frame =
        cf::DrawPageFrame(printer, cf::PageFrameTexts{kReportNotice, st.versionLine, st.date, st.time, "ROVANDEL", ""},
                          cf::PageFrameStyle{0.75, cf::VersionPlace::RightAligned});
    const double k = frame.scale;
    const int lm = frame.left;
    const int re = frame.right;

    // Rows.
    cv.Font = TFont{"Arial", 9, clBlack, 0};
    // The row step is 1.7 times the font's text height, rounded to whole pixels.
    const int s = Round(1.7 * cv.TextHeight("Mg"));
    int y = frame.titleY + 2 * s;
    const int cw = cv.TextWidth("wwwwwwww");
    // The right edge of the value column sits past the widest label by the width of eight 'w'
    // characters.
    const int vx = lm + cv.TextWidth(" Reduced moment of inertia Ix,red : ") + cw;
    for (const ReportRow& row : BuildReportRows(st)) {
        if (row.value.empty())
            continue;
        cv.TextOut(lm, y, row.label);
        cv.TextOut(vx + Round(30 * k), y, row.unit);
        const int w = cv.TextWidth(row.value);
        // A value narrower than cw is right-aligned to vx. A wider one starts cw further left and
        // wraps within the frame's right edge, with each line advancing y.
        if (w < cw) {
            cv.TextOut(vx - w, y, row.value);
            y += s;
            continue;
        }
        // A long value (an environment's description) goes on below rather
        // than past the frame's right edge.
        for (const std::string& line : WrapWords(cv, row.value, re - (vx - cw))) {
            cv.TextOut(vx - cw, y, line);
            y += s;
        }
    }
}

} // namespace

void PrintReport(sps::TPrinter& printer, const ReportState& st)
{
    cf::PrintDocument(printer, kReportTitle, [&] {
        // DrawReport is called only when the list has items.
        if (st.listHasItems)
            DrawReport(printer, st);
    });
}

} // namespace cr
