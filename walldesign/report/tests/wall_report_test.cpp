/*
 * Checks the paragraph, table and drawing layout that TWall::BuildReport produces for head and
 * anchor walls. Most tests fill a wall through TypicalInput and HandResults, build the report, and
 * then read cells back by splitting each table row with sps::SplitCommaText. Rows are found either
 * by index or by the label in their first cell. Tests that switch the global UnitSystem or the
 * decimal separator hold a TUnitGuard, so later tests see the old settings. The last test runs the
 * real calculation through GetReport instead of hand-filled results.
 */
#include "walldesign/calc/units.h"
#include "walldesign/calc/wall.h"
#include "walldesign/report/drawing.h"
#include "walldesign/report/report.h"
#include "walldesign/report/tests/walls.h"

#include "platform/commatext.h"
#include "platform/numtext.h"
#include "platform/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace wd;
using namespace wd::test;

namespace {

// Default member initializers read the global unit system and decimal separator when the guard is
// constructed, and the destructor writes them back. A test can therefore change both freely, and
// the settings are restored even when an ASSERT leaves early.
struct TUnitGuard {
    uint8_t unit = UnitSystem;
    char separator = sps::DecimalSeparator();
    ~TUnitGuard()
    {
        UnitSystem = unit;
        sps::SetDecimalSeparator(separator);
    }
};

// Returns nullptr when the object at that index is not a TTable, so callers ASSERT_NE before
// dereferencing it.
TTable* Table(TReport& r, int paragraph, int object = 0)
{
    return dynamic_cast<TTable*>(r.Paragraphs.Paragraph(paragraph)->Objects.ReportObject(object));
}

// A drawing sits inside a TGraphicContainer, so this needs two casts; each one yields nullptr on a
// mismatch, for example on the cover, whose container has no graphic.
TDrawing* Drawing(TReport& r, int paragraph, int object = 0)
{
    auto* g = dynamic_cast<TGraphicContainer*>(r.Paragraphs.Paragraph(paragraph)->Objects.ReportObject(object));
    return g != nullptr ? dynamic_cast<TDrawing*>(g->Graphic) : nullptr;
}

// Rows.at throws on an out-of-range row, which fails the test instead of reading past the table;
// quoted fields stay whole, so "0,500" remains one cell.
std::vector<std::string> Cells(const TTable* t, size_t row) { return sps::SplitCommaText(t->Rows.at(row)); }

// The row whose first cell is `label`.
std::vector<std::string> RowOf(const TTable* t, const std::string& label)
{
    // Returns the first matching row, so a label that appears twice is only checked once; an empty
    // vector means the label is absent, which the tests use to check that a row is missing.
    for (const std::string& row : t->Rows) {
        std::vector<std::string> cells = sps::SplitCommaText(row);
        if (!cells.empty() && cells[0] == label)
            return cells;
    }
    return {};
}

// A head wall with hand-filled results (no calculation).
std::unique_ptr<TReport> HandReport(TSection& section, int rows, int strips)
{
    // The rows and strips arguments go straight to HandResults; the report comes from BuildReport,
    // so no calculation runs.
    THeadwall* w = section.CreateHeadwall();
    TypicalInput(*w);
    HandResults(*w, rows, strips);
    return w->BuildReport();
}

} // namespace

TEST(WallReport, NineteenParagraphsInOrder)
{
    TSection section(nullptr);
    std::unique_ptr<TReport> r = HandReport(section, 12, 1);
    // Nineteen paragraphs: the cover, nine input and result chapters (1 to 9), and nine diagram
    // chapters (10 to 18).
    ASSERT_EQ(r->Paragraphs.Count(), 19);
    for (int i = 0; i < 19; i++) {
        TParagraph* p = r->Paragraphs.Paragraph(i);
        EXPECT_EQ(p->Caption, kCaptions[i]);
        EXPECT_TRUE(p->NewPage);
        EXPECT_TRUE(p->Printed);
        // Only Geodata, Boussinesq and Concentrated Forces are laid out in two columns: a table,
        // then a column break, then a picture.
        EXPECT_EQ(p->Columns, (i == 1 || i == 3 || i == 5) ? 2 : 1) << i;
    }
    // Cover: an empty container and an empty unshaded table.
    auto* cover = dynamic_cast<TGraphicContainer*>(r->Paragraphs.Paragraph(0)->Objects.ReportObject(0));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Graphic, nullptr);
    EXPECT_EQ(cover->MarginPercent, 0);
    // The cover table is added with TParagraph::AddTable directly rather than through the report's
    // helper, which is why it has no header row or header column.
    TTable* coverTable = Table(*r, 0, 1);
    ASSERT_NE(coverTable, nullptr);
    EXPECT_TRUE(coverTable->Rows.empty());
    EXPECT_EQ(coverTable->HeaderRows, 0);
    EXPECT_EQ(coverTable->HeaderCols, 0);
    // Table, column break, picture in the two-column chapters.
    for (int i : {1, 3, 5}) {
        TParagraph* p = r->Paragraphs.Paragraph(i);
        ASSERT_EQ(p->Objects.Count(), 3);
        EXPECT_NE(dynamic_cast<TColumnBreak*>(p->Objects.ReportObject(1)), nullptr);
        auto* g = dynamic_cast<TGraphicContainer*>(p->Objects.ReportObject(2));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->MarginPercent, 10);
        EXPECT_TRUE(g->OwnsGraphic);
        ASSERT_NE(Drawing(*r, i, 2), nullptr);
        EXPECT_FALSE(Drawing(*r, i, 2)->GetEmpty());
        EXPECT_EQ(Table(*r, i)->HeaderRows, 1);
        EXPECT_EQ(Table(*r, i)->HeaderCols, 1);
    }
    // Soil Layers holds two tables, one for each side, in the order front then behind.
    EXPECT_EQ(r->Paragraphs.Paragraph(2)->Objects.Count(), 2);
    EXPECT_EQ(Table(*r, 2, 0)->Caption, "Layers in Front");
    EXPECT_EQ(Table(*r, 2, 1)->Caption, "Layers behind");
    // One drawing per diagram chapter; with one strip even the Boussinesq diagram is expected to
    // be non-empty.
    for (int i = 10; i < 19; i++) {
        ASSERT_EQ(r->Paragraphs.Paragraph(i)->Objects.Count(), 1);
        ASSERT_NE(Drawing(*r, i), nullptr) << i;
        EXPECT_FALSE(Drawing(*r, i)->GetEmpty()) << i;
    }
    // All Values has a smaller font and no header column, so the depth column is a plain data
    // column.
    TTable* all = Table(*r, 7);
    EXPECT_EQ(all->Font.Size, 7);
    EXPECT_EQ(all->HeaderRows, 1);
    EXPECT_EQ(all->HeaderCols, 0);
}

TEST(WallReport, AllValuesRowsAndColumns)
{
    // Zero, two and five strips each add one column to the base ten in All Values.
    for (int strips : {0, 2, 5}) {
        TSection section(nullptr);
        std::unique_ptr<TReport> r = HandReport(section, 9, strips);
        TTable* all = Table(*r, 7);
        // Each result row yields a top line and a bottom line, plus the header: 2 × 9 + 1 = 19.
        ASSERT_EQ(all->Rows.size(), 2u * 9 + 1);
        std::vector<std::string> header = Cells(all, 0);
        ASSERT_EQ(header.size(), 10u + static_cast<size_t>(strips));
        EXPECT_EQ(header[0], "Depth [m]");
        EXPECT_EQ(header[2], "Rotation [Rad]");
        EXPECT_EQ(header[7], "behind [kN/m2]");
        if (strips > 0) {
            EXPECT_EQ(header.back(), "Bousq. " + std::to_string(strips) + " [kN/m2]");
        }
        for (size_t i = 1; i < all->Rows.size(); i++)
            EXPECT_EQ(Cells(all, i).size(), header.size());
        // Row 3 of the table: the top of result row 1 (depth 0.5), then its bottom.
        std::vector<std::string> top = Cells(all, 3);
        std::vector<std::string> bottom = Cells(all, 4);
        EXPECT_EQ(top[0], "0.500");
        EXPECT_EQ(bottom[0], "1.000");
        EXPECT_EQ(top[1], "29.500");    // deflection top: column 29 + depth
        EXPECT_EQ(bottom[1], "30.000"); // column 30: 29 + the bottom depth
        EXPECT_EQ(top[2], "27.500");    // rotation
        EXPECT_EQ(top[3], "23.500");    // cross force
        EXPECT_EQ(top[4], "25.500");    // moment
        EXPECT_EQ(top[5], "21.500");    // total
        EXPECT_EQ(top[6], "3.500");     // front earth
        EXPECT_EQ(top[9], "9.500");     // user-defined
        if (strips == 2) {
            // Index 11 is the second strip column, because the strip columns start after the ten
            // base columns at index 10.
            EXPECT_EQ(bottom[11], "14.000"); // strip 2, bottom
        }
    }
    // The Boussinesq chapter without strips: only the header row, an empty diagram.
    TSection section(nullptr);
    std::unique_ptr<TReport> r = HandReport(section, 4, 0);
    // Paragraph 3 lists the strips, so with none it keeps only its header row; diagram 13 is the
    // Boussinesq one, and its column range is empty with zero strips.
    EXPECT_EQ(Table(*r, 3)->Rows.size(), 1u);
    EXPECT_TRUE(Drawing(*r, 13)->GetEmpty());
}

TEST(WallReport, DeepWallsHaveMoreThanAThousandRows)
{
    TSection section(nullptr);
    std::unique_ptr<TReport> r = HandReport(section, 700, 1);
    TTable* all = Table(*r, 7);
    // 2 × 700 + 1 = 1401 rows, which is enough to span many printed pages.
    EXPECT_EQ(all->Rows.size(), 1401u);
    sps::TRecordingPrinter printer(1160, 1600);
    r->Printer->Device = &printer;
    // The report is printed onto a recording device so that the drawn texts can be searched
    // afterwards.
    r->Print();
    std::vector<std::string> texts = printer.Recording().Texts();
    // With slices 0.5 deep, as AllValuesRowsAndColumns reads them, the last bottom depth is 700 ×
    // 0.5 = 350.000; finding it shows that the table's end reached the printer.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "350.000"), texts.end());
}

TEST(WallReport, SafetyRowAndPileCheck)
{
    TSection section(nullptr);
    THeadwall* w = section.CreateHeadwall();
    TypicalInput(*w);
    HandResults(*w, 4, 0);
    // Equal pile safety and required safety must produce "<", because the report uses a strict
    // greater-than.
    w->PileSafety = 1.5f;
    w->RequiredSafety = 1.5f;
    w->MinValues.Moment = -120.5f;
    w->MinValues.MomentDepth = 5.25f;
    w->MaxValues.StressAtMaxMoment = 80;
    w->MaxValues.MomentDepth = 1.5f;
    std::unique_ptr<TReport> r = w->BuildReport();
    TTable* check = Table(*r, 9);
    // The pile check header has two empty cells and then the depth heading, so the value cell and
    // its depth line up under it.
    EXPECT_EQ(Cells(check, 0), (std::vector<std::string>{"", "", "Depth [m]"}));
    EXPECT_EQ(RowOf(check, "Safety < Req. Safety = 1.500"), (std::vector<std::string>{"Safety < Req. Safety = 1.500", "1.500"}));
    EXPECT_EQ(RowOf(check, "Minimal Moment [kNm/m]"),
              (std::vector<std::string>{"Minimal Moment [kNm/m]", "-120.500", "5.250"}));
    EXPECT_EQ(RowOf(check, "Max. Stress at Max. Moment [N/mm2]"),
              (std::vector<std::string>{"Max. Stress at Max. Moment [N/mm2]", "80.000", "1.500"}));
    EXPECT_EQ(RowOf(check, "Name"), (std::vector<std::string>{"Name", "AZ 18"}));
    EXPECT_EQ(RowOf(check, "Sheet Pile Length [m]"), (std::vector<std::string>{"Sheet Pile Length [m]", "2.000"}));
    // Requested Safety is only in Pile Section (paragraph 6), even though both chapters share the
    // section rows.
    EXPECT_TRUE(RowOf(check, "Requested Safety").empty());
    EXPECT_EQ(RowOf(Table(*r, 6), "Requested Safety"), (std::vector<std::string>{"Requested Safety", "1.500"}));
    EXPECT_EQ(RowOf(Table(*r, 6), "Inertia [cm4/m]")[1], "34000.000");

    // A value just above the requirement flips the sign to ">", while the printed requirement
    // stays 1.500.
    w->PileSafety = 1.5001f;
    // The report has to be rebuilt, because labels and values are fixed as text when the report is
    // built.
    r = w->BuildReport();
    EXPECT_FALSE(RowOf(Table(*r, 9), "Safety > Req. Safety = 1.500").empty());
}

TEST(WallReport, SectionAndGradeRowsShowTheWallsValuesInBothUnitSystems)
{
    // AZ 18 of TypicalInput: 150 cm2/m, 118 kg/m2, 34000 cm4/m, 1800 cm3/m, 355 N/mm2.
    TUnitGuard guard;
    TSection section(nullptr);
    THeadwall* w = section.CreateHeadwall();
    TypicalInput(*w);
    HandResults(*w, 4, 0);
    // The expected metric values match the section data listed in the comment above, shown with
    // three decimals.
    const std::vector<std::vector<std::string>> metric = {
        {"Name", "AZ 18"},
        {"Inertia [cm4/m]", "34000.000"},
        {"Modulus [cm3/m]", "1800.000"},
        {"Area [cm2/m]", "150.000"},
        {"Mass [kg/m2]", "118.000"},
        {"Steel Grade [N/mm2]", "355.000"},
    };
    // Expected conversions of the same section into the imperial units named in each label.
    const std::vector<std::vector<std::string>> imperial = {
        {"Name", "AZ 18"},
        {"Inertia [in4/ft]", "248.974"},
        {"Modulus [in3/ft]", "33.480"},
        {"Area [in2/ft]", "7.087"},
        {"Mass [lbs/ft2]", "24.168"},
        {"Steel Grade [lb/in2]", "51468.884"},
    };
    // UnitSystem is read while the report is built, so a report is built again under each system;
    // the guard restores the global afterwards.
    for (uint8_t system : {kMetric, kImperial}) {
        UnitSystem = system;
        std::unique_ptr<TReport> r = w->BuildReport();
        for (int paragraph : {6, 9}) {
            SCOPED_TRACE(std::to_string(system) + " " + std::to_string(paragraph));
            for (const std::vector<std::string>& row : system == kMetric ? metric : imperial)
                EXPECT_EQ(RowOf(Table(*r, paragraph), row[0]), row);
        }
        // Requested Safety has no unit, so the same cell is expected in both systems.
        EXPECT_EQ(RowOf(Table(*r, 6), "Requested Safety"), (std::vector<std::string>{"Requested Safety", "1.500"}));
    }
}

TEST(WallReport, GeodataRowsAndAnchorForce)
{
    TSection headSection(nullptr);
    THeadwall* head = headSection.CreateHeadwall();
    TypicalInput(*head);
    // The inclination is stored in radians and reported in degrees, so 10 × kDeg should read back
    // as 10.000.
    head->Front.Inclination = 10 * kDeg;
    std::unique_ptr<TReport> r = head->BuildReport();
    TTable* geo = Table(*r, 1);
    EXPECT_EQ(Cells(geo, 0), (std::vector<std::string>{"", "Unit", ""}));
    EXPECT_EQ(RowOf(geo, "Soil Level in Front [m]")[1], "6.000");
    EXPECT_EQ(RowOf(geo, "Soil Surface Inclination in Front [Deg]")[1], "10.000");
    EXPECT_EQ(RowOf(geo, "Caquot Surcharge behind [kN/m2]")[1], "10.000");
    EXPECT_EQ(RowOf(geo, "Earth Support")[1], "Free");
    // A head wall never gets the anchor force row.
    EXPECT_TRUE(RowOf(geo, "Anchor Force*Safty Factor [kN/m]").empty());
    // Header, twelve value rows and the Earth Support row make 14 rows.
    EXPECT_EQ(geo->Rows.size(), 14u);

    TSection alone(nullptr);
    // An anchor wall in a section without a head wall reports its own anchor force.
    TAnchorwall* anchor = alone.CreateAnchorwall();
    TypicalInput(*anchor, spFixed);
    anchor->AnchorForce = 123.25f;
    r = anchor->BuildReport();
    EXPECT_EQ(RowOf(Table(*r, 1), "Anchor Force*Safty Factor [kN/m]")[1], "123.250");
    // The support chosen through TypicalInput appears as text in the Earth Support row.
    EXPECT_EQ(RowOf(Table(*r, 1), "Earth Support")[1], "Fixed");

    TSection both(nullptr);
    // Once the section has a head wall, the anchor wall's force row is left out.
    both.CreateHeadwall();
    TAnchorwall* second = both.CreateAnchorwall();
    TypicalInput(*second);
    r = second->BuildReport();
    EXPECT_TRUE(RowOf(Table(*r, 1), "Anchor Force*Safty Factor [kN/m]").empty());
}

TEST(WallReport, InputTables)
{
    TSection section(nullptr);
    THeadwall* w = section.CreateHeadwall();
    TypicalInput(*w);
    // A changed K must show up in the Kph column, which proves the column reads the layer's own
    // value.
    w->FrontLayers[0].K = 4.25f;
    std::unique_ptr<TReport> r = w->BuildReport();
    TTable* front = Table(*r, 2, 0);
    EXPECT_EQ(Cells(front, 0),
              (std::vector<std::string>{"", "Layer Tip [m]", "Density Moist [kN/m3]", "Density Submerged [kN/m3]", "Kph",
                                        "Phi [Deg]", "Delta [Deg]", "Cohesion [kN/m2]"}));
    EXPECT_EQ(Cells(front, 1), (std::vector<std::string>{"Layer 1", "10.000", "18.000", "10.000", "4.250", "32.500",
                                                         "-15.000", "0.000"}));
    EXPECT_EQ(Cells(Table(*r, 2, 1), 0)[4], "Kph");
    // Row 2 of the behind table is its second layer, and index 7 is the cohesion column.
    EXPECT_EQ(Cells(Table(*r, 2, 1), 2)[7], "5.000");
    EXPECT_EQ(Cells(Table(*r, 3), 1), (std::vector<std::string>{"Bousq. 1", "2.000", "3.000", "0.000", "20.000"}));
    EXPECT_EQ(Cells(Table(*r, 4), 1), (std::vector<std::string>{"Strip 1", "5.000", "5.000", "0.000", "2.000"}));
    EXPECT_EQ(Cells(Table(*r, 5), 0)[3], "Depth Horiz. Comp. [m]");
    EXPECT_EQ(Cells(Table(*r, 5), 1), (std::vector<std::string>{"Force 1", "10.000", "2.000", "3.000"}));
    TTable* ext = Table(*r, 8);
    // Extremal Values puts each extreme's depth before the extreme itself.
    EXPECT_EQ(Cells(ext, 0), (std::vector<std::string>{"", "z Min [m]", "Min", "z Max [m]", "Max"}));
    EXPECT_EQ(Cells(ext, 1)[0], "Deflection [m]");
    EXPECT_EQ(Cells(ext, 3)[0], "Moment [kNm/m]");
}

TEST(WallReport, ImperialUnits)
{
    TUnitGuard guard;
    // Set before the report is built, so every label and value is converted.
    UnitSystem = kImperial;
    TSection section(nullptr);
    THeadwall* w = section.CreateHeadwall();
    TypicalInput(*w);
    HandResults(*w, 4, 0);
    w->Front.Inclination = 10 * kDeg;
    std::unique_ptr<TReport> r = w->BuildReport();
    TTable* geo = Table(*r, 1);
    // The 6 m front soil level shown in feet (6 × 3.28084 ≈ 19.685).
    EXPECT_EQ(RowOf(geo, "Soil Level in Front [ft]")[1], "19.685");
    EXPECT_EQ(RowOf(geo, "Soil Surface Inclination in Front [Deg]")[1], "10.000");
    // The 10 kN/m2 surcharge from the metric test, shown in kip/ft2.
    EXPECT_EQ(RowOf(geo, "Caquot Surcharge behind [kip/ft2]")[1], "0.209");
    std::vector<std::string> header = Cells(Table(*r, 7), 0);
    EXPECT_EQ(header[0], "Depth [ft]");
    // Rotation keeps its unit in both systems.
    EXPECT_EQ(header[2], "Rotation [Rad]");
    EXPECT_EQ(header[4], "Moment [kipft/ft]");
    EXPECT_EQ(Cells(Table(*r, 2, 0), 0)[1], "Layer Tip [ft]");
    EXPECT_EQ(Cells(Table(*r, 2, 0), 0)[5], "Phi [Deg]");
    EXPECT_FALSE(RowOf(Table(*r, 9), "Sheet Pile Top Level [ft]").empty());
    EXPECT_FALSE(RowOf(Table(*r, 6), "Inertia [in4/ft]").empty());
    EXPECT_EQ(Cells(Table(*r, 8), 0)[1], "z Min [ft]");
}

TEST(WallReport, DecimalCommaKeepsNumbersWhole)
{
    TUnitGuard guard;
    // With a comma separator each number contains a comma, so the cell counts prove that values
    // are quoted.
    sps::SetDecimalSeparator(',');
    TSection section(nullptr);
    std::unique_ptr<TReport> r = HandReport(section, 3, 1);
    TTable* all = Table(*r, 7);
    for (size_t i = 0; i < all->Rows.size(); i++)
        EXPECT_EQ(Cells(all, i).size(), 11u) << all->Rows[i];
    EXPECT_EQ(Cells(all, 1)[0], "0,000");
    TTable* check = Table(*r, 9);
    for (size_t i = 1; i < check->Rows.size(); i++)
        EXPECT_LE(Cells(check, i).size(), 3u) << check->Rows[i];
    EXPECT_EQ(RowOf(check, "Minimal Moment [kNm/m]").size(), 3u);
    // The required safety inside the label uses the comma too; the label as a whole is quoted, so
    // it stays a single cell.
    EXPECT_FALSE(RowOf(check, "Safety < Req. Safety = 1,500").empty());
}

TEST(WallReport, CalculatedWallsThroughTheModule)
{
    TSection section(nullptr);
    THeadwall* head = section.CreateHeadwall();
    TypicalInput(*head);
    TAnchorwall* anchor = section.CreateAnchorwall();
    TypicalInput(*anchor, spFixed);
    // The anchor wall is reset to one layer per side with no loads, so its calculation runs
    // independently of the typical loads.
    anchor->AnchorSafety = 1.5f;
    anchor->Forces.clear();
    anchor->Pressures.clear();
    anchor->Bousqs.clear();
    anchor->FrontLayers = {SoilLayer(20, 32.5f, -15)};
    anchor->BehindLayers = {SoilLayer(20, 30, 20)};
    anchor->Front.SoilLevel = 1;
    anchor->Front.WaterLevel = 20;
    anchor->Behind.WaterLevel = 20;
    anchor->Behind.CaquotLoad = 0;
    anchor->AnchorLevel = 0.5f;
    // The walls are marked as changed so that GetReport works from calculated results; the test
    // expects more than ten slices.
    head->SetModified();
    anchor->SetModified();
    for (TWall* w : std::initializer_list<TWall*>{head, anchor}) {
        TReport* r = w->GetReport();
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->Paragraphs.Count(), 19);
        TTable* all = Table(*r, 7);
        // Two table rows for each calculated slice plus the header.
        EXPECT_EQ(all->Rows.size(), 2 * w->Results.size() + 1);
        EXPECT_GT(w->Results.size(), 10u);
        EXPECT_EQ(Cells(all, 0).size(), 10u + w->Bousqs.size());
        // The expected sign is derived from the calculated safety using the same strict comparison
        // as the report.
        std::string sign = w->PileSafety > w->RequiredSafety ? ">" : "<";
        EXPECT_FALSE(RowOf(Table(*r, 9), "Safety " + sign + " Req. Safety = 1.500").empty());
        // The tip level cell has to match wd::FormatValue of the calculated tip, so both use the
        // same formatting.
        EXPECT_EQ(RowOf(Table(*r, 9), "Sheet Pile Tip Level [m]")[1], wd::FormatValue(w->PileTip, kLengthFactor));
        // Every diagram has something to show but the Boussinesq one of the anchor wall.
        for (int i = 10; i < 19; i++)
            EXPECT_EQ(Drawing(*r, i)->GetEmpty(), i == 13 && w == anchor) << i;
    }
}
