// The report's rows: which ones a state shows, their texts in both unit
// systems, and the text file's lines.
#include "corrosion/report.h"

#include "corrosion/text.h"
#include "platform/error.h"
#include "platform/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// A section with reduced properties, a grade, loads, a wall and code losses.
cr::ReportState Full()
{
    cr::ReportState st;
    // The fields are positional. 1800 and 1555 are Sx,ini and Sx,red, 150.2 and 130.44 are Ax,ini
    // and Ax,red, and 34670, 5.91 and 6.91 are Ix,red, tw,red and tf,red. 148.5 is the mass per
    // metre and 1.26 the width b, so the weight row is 148.5 / 1.26 = 117.86, shown as 117.9.
    st.section = {"KX 18", 1800, 1555, 150.2, 130.44, 1.26, 148.5, 34670, 5.91, 6.91};
    // The metric row shows totalLoss, while the imperial row reads totalLossMils as it stands, so
    // both fields are set.
    st.totalLoss = 3.59;
    st.totalLossMils = 141;
    // Stored padded as in the grade list; the report shows it trimmed, as "S 355 GP".
    st.gradeText = " S 355 GP       355        ";
    st.fyk = 355;
    // M, N and f, shown to one decimal as 300.0, 100.0 and 2.0.
    st.loads = {300, 100, 2};
    st.sf = {1.23, 1.05};
    st.pairs = 79;
    st.pileLength = 12;
    st.realWallLength = 99.54;
    // Pairs × mass × length = 140778 kg, which the report shows as 140.8 metric t.
    st.totalMass = 79 * 148.5 * 12;
    // These texts carry leading blanks, which the report drops: "60", "10" and "0".
    st.serviceLife = " 60";
    st.protectionFront = " 10";
    st.protectionBack = " 0";
    st.frontDescription = "Polluted natural soils and industrial sites";
    st.backDescription = "Sea water";
    // The face loss labels go out as they read, without any conversion.
    st.frontLossLabel = "1.50";
    st.backLossLabel = "2.09";
    st.a690ItemText = " 0";
    st.versionLine = "Beta Version 1.0.3,  October 2004";
    st.date = "09/12/26";
    return st;
}

// label "%-38s", value "%10s", a blank and the unit.
std::string Row(const std::string& label, const std::string& value, const std::string& unit)
{
    // Reproduces "%-38s%10s %s". Nothing is cut, so the 43-character front description goes out
    // unpadded, and an empty unit still leaves the trailing blank.
    const std::string pad = value.size() < 10 ? std::string(10 - value.size(), ' ') : std::string();
    const std::string labelPad = label.size() < 38 ? std::string(38 - label.size(), ' ') : std::string();
    return label + labelPad + pad + value + " " + unit;
}

// The labels of the rows that are output, in order.
std::vector<std::string> Labels(const cr::ReportState& st)
{
    std::vector<std::string> labels;
    // A row with an empty value is not output. A value of " " (headings such as NOTES) counts as
    // output.
    for (const cr::ReportRow& r : cr::BuildReportRows(st))
        if (!r.value.empty())
            labels.push_back(r.label);
    return labels;
}

bool Has(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The file has six header lines, then each row followed by an empty line.
TEST(RovandelReport, TextFileLinesOfAFullMetricCheck)
{
    const std::vector<std::string> lines = cr::TextReportLines(Full());
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], " Rovandel.   Beta Version 1.0.3,  October 2004    "); // the year whole
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(cr::kReportNotice) + "            09/12/26");
    // The rule under the header is 73 underscores.
    EXPECT_EQ(lines[3], std::string(73, '_'));
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");
    const std::vector<std::string> rows{
        Row(" Section : ", "KX 18", ""),
        Row(" Section modulus Sx,ini  : ", "1800", "cm³/m"),
        Row(" Steel area Ax,ini : ", "150.2", "cm²/m"),
        Row(" Reduced section modulus Sx,red  : ", "1555", "cm³/m"),
        Row(" Reduced steel area Ax,red : ", "130.4", "cm²/m"),
        Row(" Reduced moment of inertia Ix,red : ", "34670", "cm4/m"),
        Row(" Reduced flange thickness tf,red : ", "6.91", "mm"),
        Row(" Reduced web thickness tw,red : ", "5.91", "mm"),
        Row(" Steel grade : ", "S 355 GP", ""),
        Row(" Yield point: ", "355", "MPa"),
        Row(" Bending moment M: ", "300.0", "kNm/m"),
        Row(" Compression load N: ", "100.0", "kN/m"),
        Row(" Deflection f: ", "2.0", "cm"),
        Row(" Safety factor Sf,ini: ", "1.23", ""),
        Row(" Safety factor Sf,red: ", "1.05", ""),
        Row(" Weight: ", "117.9", "kg/m²"),
        Row(" Number of pairs of ssp: ", "79", ""),
        Row(" Length of ssp: ", "12.00", "m"),
        Row(" Total wall length: ", "99.5", "m"),
        Row(" Total ssp quantities: ", "140.8", "metric t"),
        Row("NOTES :", " ", ""),
        Row(" Service life : ", "60", "years"),
        Row(" Front : ", " ", ""),
        Row("     environment : ", "Polluted natural soils and industrial sites", ""),
        Row("     surface protected for : ", "10", "years"),
        Row("     loss of steel : ", "1.50", "mm"),
        Row(" Back : ", " ", ""),
        Row("     environment : ", "Sea water", ""),
        Row("     surface protected for : ", "0", "years"),
        Row("     loss of steel : ", "2.09", "mm"),
        Row(" Total loss of steel thickness: ", "3.59", "mm"),
        Row(" Results not valid for 'class 4' sections according to EN 1993 - Part 5", " ", ""),
    };
    // 6 header lines + 2 × 32 rows = 70 lines.
    ASSERT_EQ(lines.size(), 6 + 2 * rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The streamed index names the row that differs.
        EXPECT_EQ(lines[6 + 2 * i], rows[i]) << i;
        EXPECT_EQ(lines[7 + 2 * i], "") << i;
    }
}

TEST(RovandelReport, ImperialRowsConvertAtOutput)
{
    cr::ReportState st = Full();
    st.metric = false;
    // 50 ksi held in MPa, 344.857. Converted back it can land a hair below 50, so it is rounded to
    // hundredths before one decimal is shown.
    st.fyk = 50 * 6.89714; // a 50 ksi grade
    st.frontLossLabel = "59";
    st.backLossLabel = "82";
    const cr::ReportRows r = cr::BuildReportRows(st);
    // 1800 cm³/m / 53.763147 = 33.480, right-aligned in 8 characters.
    EXPECT_EQ(r[1].value, "   33.48");
    EXPECT_EQ(r[1].unit, "in³/ft");
    // 6.91 mm / 25.4 = 0.272 in.
    EXPECT_EQ(r[6].value, "   0.272");
    EXPECT_EQ(r[9].value, "    50.0"); // rounded to 0.01 first: no 49.9
    EXPECT_EQ(r[9].unit, "ksi");
    EXPECT_EQ(r[10].value, "   67.42"); // 300 kNm/m to four significant digits
    EXPECT_EQ(r[10].unit, "kips*ft/ft");
    // The report divides the weight by 4.882445 (the form by 4.88245).
    EXPECT_EQ(r[15].value, cr::Fixed(148.5 / 1.26 / 4.882445, 1, 8));
    cr::ReportState light = st;
    light.section.b = 1;
    // 117.9111 / 4.882445 = 24.150013 rounds up to 24.2, while 24.149988 would give 24.1, so this
    // row pins the report's divisor.
    light.section.mass = 117.9111; // 24.150013 lb/ft² here, 24.149988 with the form's 4.88245
    EXPECT_EQ(cr::BuildReportRows(light)[15].value, "    24.2");
    // 12 m shows as 39.37 ft.
    EXPECT_EQ(r[17].value, "   39.37");
    EXPECT_EQ(r[19].value, cr::Fixed(79 * 148.5 * 12 / 1000.0 * 1.102311, 1, 8));
    EXPECT_EQ(r[19].unit, "net t");
    // The label "59" passes through as it reads and takes the unit mils.
    EXPECT_EQ(r[25].value, "      59");
    EXPECT_EQ(r[25].unit, "mils");
    // Row 30 shows totalLossMils, 141, as it stands.
    EXPECT_EQ(r[30].value, "     141");
}

TEST(RovandelReport, BlocksDropOutWithTheirValues)
{
    // Zero loss: no reduced rows, no Sf,red row, no notes.
    {
        cr::ReportState st = Full();
        // With no loss and Sx,red equal to Sx,ini, the reduced rows, Sf,red and the notes all have
        // empty values.
        st.totalLoss = 0;
        st.section.sxRed = st.section.sxIni;
        const std::vector<std::string> l = Labels(st);
        EXPECT_FALSE(Has(l, " Reduced section modulus Sx,red  : "));
        EXPECT_FALSE(Has(l, " Safety factor Sf,red: "));
        EXPECT_FALSE(Has(l, "NOTES :"));
        EXPECT_TRUE(Has(l, " Safety factor Sf,ini: "));
    }
    // Beyond the tables: no reduced rows, and Sf,red says why.
    {
        cr::ReportState st = Full();
        // Sx,red 0 marks a loss beyond the tables: rows 3 to 7 are empty and row 14 carries
        // kNoReducedValues instead.
        st.section.sxRed = 0;
        st.sf.red = 0;
        const cr::ReportRows r = cr::BuildReportRows(st);
        for (int row = 3; row <= 7; ++row)
            EXPECT_TRUE(r[row].value.empty()) << row;
        EXPECT_EQ(r[14].value, cr::kNoReducedValues);
    }
    // No load: no loads and no safety factors, the notes stay.
    {
        cr::ReportState st = Full();
        // Both factors at 0 also empty the load rows; the notes stay because the loss is not zero.
        st.sf = {0, 0};
        const std::vector<std::string> l = Labels(st);
        EXPECT_FALSE(Has(l, " Bending moment M: "));
        EXPECT_FALSE(Has(l, " Safety factor Sf,red: "));
        EXPECT_TRUE(Has(l, "NOTES :"));
    }
    // No wall (no steel mass): no quantities, not even the number of pairs.
    {
        cr::ReportState st = Full();
        // The weight row depends on the section alone, so it stays.
        st.totalMass = 0;
        st.pileLength = 0;
        const std::vector<std::string> l = Labels(st);
        EXPECT_FALSE(Has(l, " Number of pairs of ssp: "));
        EXPECT_FALSE(Has(l, " Total ssp quantities: "));
        EXPECT_TRUE(Has(l, " Weight: "));
    }
    // No protection on either face: no protection rows.
    {
        cr::ReportState st = Full();
        // Full() already has " 0" at the back, so after this neither face is protected.
        st.protectionFront = " 0";
        EXPECT_FALSE(Has(Labels(st), "     surface protected for : "));
    }
}

TEST(RovandelReport, ProjectTotalsAndSplashZoneNotes)
{
    cr::ReportState st = Full();
    // Totals mode leaves the service life row 21, the protection row 24 and row 31 empty.
    st.serviceLifeEnabled = false; // totals mode
    st.projectSource = true;
    // With projectSource set, the front text "describe_environment_front " reads "user defined ",
    // and the back text goes out as typed.
    st.frontDescrEdit = "describe_environment_front ";
    st.backDescrEdit = "Harbour basin, north quay";
    cr::ReportRows r = cr::BuildReportRows(st);
    EXPECT_TRUE(r[21].value.empty());
    EXPECT_TRUE(r[24].value.empty());
    EXPECT_EQ(r[23].value, "user defined ");
    EXPECT_EQ(r[27].value, "Harbour basin, north quay");
    EXPECT_TRUE(r[31].value.empty());

    st = Full();
    // Row 31's label ends with a690ItemText after "=", and its value " " keeps the row in the
    // output.
    st.a690Enabled = true;
    st.a690Item = 1;
    st.a690ItemText = " 2";
    r = cr::BuildReportRows(st);
    EXPECT_EQ(r[31].label, "      A 690: reduction factor for corrosion loss on front face =  2");
    EXPECT_EQ(r[31].value, " ");

    // A face label that shows no number is reported as it reads.
    st = Full();
    // The label is right-aligned to 8 characters, as numbers are.
    st.frontLossLabel = " N/A ";
    EXPECT_EQ(cr::BuildReportRows(st)[25].value, "     N/A");
}

TEST(RovandelReport, AFileThatCannotBeWrittenRaises)
{
    // A path in a folder that does not exist makes WriteTextReport raise sps::Exception.
    EXPECT_THROW(cr::WriteTextReport("/nonexistent-folder/report.txt", Full()), sps::Exception);
    const std::string path = testing::TempDir() + "rovandel-report.txt";
    cr::WriteTextReport(path, Full());
    // Read in binary so the comparison sees each "\n" as written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string expected;
    for (const std::string& line : cr::TextReportLines(Full()))
        expected += line + "\n";
    EXPECT_EQ(text.str(), expected);
    // The temporary file is removed so that reruns start clean.
    std::remove(path.c_str());
}

TEST(RovandelReport, PrintedValuesStayInsideTheFrame)
{
    // An A4 page at 300 pixels per inch; the longest description of the data.
    cr::ReportState st = Full();
    st.backDescription =
        "Very polluted fresh water (sewage, industrial effluent, ...) in the zone of high attack (water line)";
    // An A4 page, 2480 × 3508 pixels at 300 pixels per inch.
    sps::TRecordingPrinter printer(2480, 3508, 300);
    cr::PrintReport(printer, st);
    EXPECT_EQ(printer.Title, cr::kReportTitle);
    EXPECT_EQ(printer.EndDocCount, 1);
    // 2480 / 12 = 206.7, taken as 207; the right margin is checked with the same width.
    const int lm = 207; // page width / 12
    std::string all;
    sps::TRecordingCanvas& cv = printer.Recording();
    for (const sps::TCanvasOp& op : printer.PageOps(1)) {
        if (op.Kind != sps::TCanvasOpKind::TextOut)
            continue;
        // Each text is measured in the font it was drawn with.
        cv.Font = op.Font;
        EXPECT_LE(op.Points[0].X + cv.TextWidth(op.Text), 2480 - lm) << op.Text;
        all += op.Text + " ";
    }
    // The long back description must appear from its first words to its last. "Sea water", which
    // it replaced, must not appear.
    for (const char* words : {"Very polluted fresh water", "(water line)", "ROVANDEL", "Sea water" /* not there */})
        EXPECT_EQ(all.find(words) != std::string::npos, std::string(words) != "Sea water") << words;

    // A list without any line: an empty document.
    st.listHasItems = false;
    sps::TRecordingPrinter empty(2480, 3508, 300);
    cr::PrintReport(empty, st);
    EXPECT_TRUE(empty.PageTexts(1).empty());
    EXPECT_EQ(empty.EndDocCount, 1);
}

} // namespace
