// TWall::BuildReport: the nineteen paragraphs of the wall report, one function per chapter.
#include "walldesign/calc/units.h"
#include "walldesign/calc/wall.h"
#include "walldesign/report/diagrams.h"
#include "walldesign/report/drawing.h"
#include "walldesign/report/pictures.h"
#include "walldesign/report/report.h"

#include "platform/commatext.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace wd {

namespace {

// Value cells are always quoted: a decimal comma must not split a number.
std::string Quoted(const std::string& text) { return sps::QuoteCommaField(text); }
// Converts by the factor through FormatReportValue and then quotes the result, so every value cell
// survives a comma separator.
std::string V(double value, float factor) { return Quoted(FormatReportValue(value, factor)); }

// Joins the cells with commas and quotes nothing, so each caller must already have quoted any cell
// that may contain a comma; an empty list gives an empty row.
std::string Row(std::initializer_list<std::string> cells)
{
    std::string row;
    bool first = true;
    for (const std::string& c : cells) {
        if (!first)
            row += ',';
        row += c;
        first = false;
    }
    return row;
}

// Labels and headers follow the unit system.
std::string T(const std::string& text) { return TranslateUnitLabels(text); }

// Converts radians to degrees for display; for example π/18 becomes 10.
double Degrees(float radians) { return static_cast<double>(radians) * 180.0 / 3.14159265358979323846; }

// One header row and one header column: the first row holds column headings and the first cell of
// each row is its label. Cover and All Values call p->AddTable directly to avoid these settings.
TTable* AddTable(TParagraph* p)
{
    TTable* t = p->AddTable();
    t->HeaderRows = 1;
    t->HeaderCols = 1;
    return t;
}

// The container takes ownership of the drawing, so the returned raw pointer stays usable while the
// report exists. The 10 percent margin is what the tests expect for every picture.
TDrawing* AddDrawing(TParagraph* p)
{
    TGraphicContainer* g = p->AddGraphic();
    auto drawing = std::make_unique<TDrawing>();
    TDrawing* d = drawing.get();
    g->SetOwnedGraphic(std::move(drawing));
    g->MarginPercent = 10;
    return d;
}

// Every chapter starts on a new page; columns defaults to 1 and is 2 only for chapters that have a
// picture beside their table.
TParagraph* AddParagraph(TReport& report, const std::string& caption, int columns = 1)
{
    TParagraph* p = report.AddParagraph();
    p->Caption = caption;
    p->NewPage = true;
    p->Columns = columns;
    return p;
}

// Boussinesq strips with a column and a diagram of their own.
int ReportedStrips(const TBousqs& bousqs) { return std::min(static_cast<int>(bousqs.size()), kMaxBousqs); }

// An unknown support value gives an empty cell instead of failing.
const char* SupportText(uint8_t support)
{
    switch (support) {
    case spFree: return "Free";
    case spFixed: return "Fixed";
    case spCantilever: return "Cantilever";
    default: return "";
    }
}

} // namespace

// The paragraph index of each chapter is fixed by the order of these calls: cover 0, then 1 to 9,
// then the nine diagrams 10 to 18. The tests and the chapter numbers in the comments below depend
// on that order. The caller owns the returned report.
std::unique_ptr<TReport> TWall::BuildReport()
{
    auto report = std::make_unique<TReport>();
    ReportCover(*report);
    ReportGeodata(*report);
    ReportSoilLayers(*report);
    ReportBoussinesq(*report);
    ReportPressures(*report);
    ReportForces(*report);
    ReportPileSection(*report);
    ReportAllValues(*report);
    ReportExtremalValues(*report);
    ReportPileCheck(*report);
    ReportDiagrams(*report);
    return report;
}

// 0: cover, filled by the print command.
void TWall::ReportCover(TReport& report) const
{
    // The graphic container is left empty, with no graphic, and the table has no rows; the cover's
    // content is added when the report is printed.
    TParagraph* p = AddParagraph(report, "Sheet Pile Design According to Blum-Method");
    p->AddGraphic();
    p->AddTable();
}

// 1: geodata and its picture.
void TWall::ReportGeodata(TReport& report) const
{
    // The wall's dynamic type is checked here because the picture is drawn differently for head
    // walls and because only anchor walls may get the force row.
    const bool isHeadwall = dynamic_cast<const THeadwall*>(this) != nullptr;
    const bool isAnchorwall = dynamic_cast<const TAnchorwall*>(this) != nullptr;
    const TSection* section = Section();
    TParagraph* p = AddParagraph(report, "Geodata", 2);
    TTable* t = AddTable(p);
    // The header row has three cells: an empty one above the labels, "Unit", and an empty one.
    t->Rows.push_back(T(",Unit,"));
    auto add = [&](const char* label, const std::string& value) { t->Rows.push_back(Row({Quoted(T(label)), value})); };
    add("Sheet Pile Top Level [m]", V(PileTop, kLengthFactor));
    add("Sheet Pile Tip Level [m]", V(PileTip, kLengthFactor));
    add("Soil Level in Front [m]", V(Front.SoilLevel, kLengthFactor));
    add("Soil Level behind [m]", V(Behind.SoilLevel, kLengthFactor));
    add("Anchorlevel [m]", V(AnchorLevel, kLengthFactor));
    add("Water Level in Front [m]", V(Front.WaterLevel, kLengthFactor));
    add("Water Level behind [m]", V(Behind.WaterLevel, kLengthFactor));
    add("Soil Surface Inclination in Front [Deg]", V(Degrees(Front.Inclination), kNoFactor));
    add("Soil Surface Inclination behind [Deg]", V(Degrees(Behind.Inclination), kNoFactor));
    add("Caquot Surcharge in Front [kN/m2]", V(Front.CaquotLoad, kPressureFactor));
    add("Caquot Surcharge behind [kN/m2]", V(Behind.CaquotLoad, kPressureFactor));
    add("Anchor Inclination [Deg]", V(Degrees(AnchorInclination), kNoFactor));
    // Anchor walls get this row only when they have no section, or when their section has no head
    // wall.
    if (isAnchorwall && (section == nullptr || section->HeadWall == nullptr))
        add("Anchor Force*Safty Factor [kN/m]", V(AnchorForce, kForceFactor));
    // Added without T, so this label is not translated and stays the same in both unit systems.
    t->Rows.push_back(Row({Quoted("Earth Support"), Quoted(SupportText(Support))}));
    p->AddColumnBreak();
    // The picture gets the same geometry as the table, with inclinations still in radians.
    DrawGeodata(*AddDrawing(p), isHeadwall, IsCantilever(), PileTop, PileTip, Front.SoilLevel, Behind.SoilLevel,
                Front.WaterLevel, Behind.WaterLevel, Front.Inclination, Behind.Inclination, Front.CaquotLoad,
                Behind.CaquotLoad, AnchorLevel, AnchorInclination);
}

// 2: soil layers of both sides.
void TWall::ReportSoilLayers(TReport& report) const
{
    TParagraph* p = AddParagraph(report, "Soil Layers");
    auto layerTable = [&](const char* caption, const TLayers& layers) {
        TTable* t = AddTable(p);
        t->Caption = caption;
        // T runs over the whole header row after quoting, so unit labels inside the quoted cells
        // are translated too.
        t->Rows.push_back(T(Row({"", Quoted("Layer Tip [m]"), Quoted("Density Moist [kN/m3]"),
                                 Quoted("Density Submerged [kN/m3]"), Quoted("Kph"), Quoted("Phi [Deg]"), Quoted("Delta [Deg]"),
                                 Quoted("Cohesion [kN/m2]")})));
        for (size_t i = 0; i < layers.size(); i++) {
            const TLayer& l = layers[i];
            // Layers are numbered from 1 in the order they are stored, and the angles are
            // converted to degrees.
            t->Rows.push_back(Row({Quoted("Layer " + std::to_string(i + 1)), V(l.Tip, kLengthFactor),
                                   V(l.DensityMoist, kUnitWeightFactor), V(l.DensitySubmerged, kUnitWeightFactor),
                                   V(l.K, kNoFactor), V(Degrees(l.Phi), kNoFactor), V(Degrees(l.Delta), kNoFactor),
                                   V(l.Cohesion, kPressureFactor)}));
        }
    };
    layerTable("Layers in Front", FrontLayers);
    layerTable("Layers behind", BehindLayers);
}

// 3: Boussinesq strips and their picture.
void TWall::ReportBoussinesq(TReport& report) const
{
    TParagraph* p = AddParagraph(report, "Boussinesq", 2);
    TTable* t = AddTable(p);
    t->Rows.push_back(T(Row({"", Quoted("Distance Wall [m]"), Quoted("Width Surcharge [m]"), Quoted("Depth Surcharge [m]"),
                             Quoted("Surcharge [kN/m2]")})));
    // Every strip is listed here, including strips beyond the cap that All Values and the diagrams
    // apply.
    for (size_t i = 0; i < Bousqs.size(); i++) {
        const TBousq& b = Bousqs[i];
        t->Rows.push_back(Row({Quoted("Bousq. " + std::to_string(i + 1)), V(b.Distance, kLengthFactor),
                               V(b.Width, kLengthFactor), V(b.Depth, kLengthFactor),
                               V(b.Surcharge, kPressureFactor)}));
    }
    p->AddColumnBreak();
    DrawBoussinesq(*AddDrawing(p), Bousqs, PileTop, PileTip, Front.SoilLevel, Behind.SoilLevel, Front.Inclination,
                   Behind.Inclination);
}

// 4: user-defined pressures.
void TWall::ReportPressures(TReport& report) const
{
    TParagraph* p = AddParagraph(report, "Userdefined Pressures");
    TTable* t = AddTable(p);
    t->Rows.push_back(T(Row({"", Quoted("Pressure Top [kN/m2]"), Quoted("Pressure Tip [kN/m2]"), Quoted("Depth Top [m]"),
                             Quoted("Depth Tip [m]")})));
    for (size_t i = 0; i < Pressures.size(); i++) {
        const TPressure& s = Pressures[i];
        // User pressures are labelled "Strip", which is separate from the "Bousq." labels of
        // chapter 3.
        t->Rows.push_back(Row({Quoted("Strip " + std::to_string(i + 1)), V(s.PressureTop, kPressureFactor),
                               V(s.PressureTip, kPressureFactor), V(s.DepthTop, kLengthFactor),
                               V(s.DepthTip, kLengthFactor)}));
    }
}

// 5: concentrated forces and their picture.
void TWall::ReportForces(TReport& report) const
{
    TParagraph* p = AddParagraph(report, "Concentrated Forces", 2);
    TTable* t = AddTable(p);
    t->Rows.push_back(T(Row({"", Quoted("Horiz. Component [kN/m]"), Quoted("Vert. Component [kN/m]"),
                             Quoted("Depth Horiz. Comp. [m]")})));
    for (size_t i = 0; i < Forces.size(); i++) {
        const TForce& f = Forces[i];
        t->Rows.push_back(Row({Quoted("Force " + std::to_string(i + 1)), V(f.Horizontal, kForceFactor),
                               V(f.Vertical, kForceFactor), V(f.Depth, kLengthFactor)}));
    }
    p->AddColumnBreak();
    DrawForces(*AddDrawing(p), Forces, PileTop, PileTip, Front.SoilLevel, Behind.SoilLevel, Front.Inclination,
               Behind.Inclination);
}

// Section rows shared by paragraphs 6 and 9.
void TWall::AddSectionRows(TTable* t) const
{
    auto add = [&](const char* label, const std::string& value) { t->Rows.push_back(Row({Quoted(T(label)), value})); };
    add("Name", Quoted(SectionName));
    // The stored section values are scaled by 1e8, 1e6 and 1e4, the factors from m^4, m^3 and m^2
    // to the cm units in the labels, before the unit factor converts them. For example, 0.00034
    // becomes 34000 cm4/m.
    add("Inertia [cm4/m]", V(static_cast<double>(SectionInertia) * 1e8, kInertiaFactor));
    add("Modulus [cm3/m]", V(static_cast<double>(SectionModulus) * 1e6, kModulusFactor));
    add("Area [cm2/m]", V(static_cast<double>(SectionArea) * 10000, kAreaFactor));
    add("Mass [kg/m2]", V(SectionMass, kMassFactor));
    add("Steel Grade [N/mm2]", V(GradeValue, kYieldFactor));
}

// 6: pile section.
void TWall::ReportPileSection(TReport& report) const
{
    TParagraph* p = AddParagraph(report, "Pile Section");
    TTable* t = AddTable(p);
    AddSectionRows(t);
    // Only Pile Section gets this row; Pile Check reuses AddSectionRows without it.
    t->Rows.push_back(Row({Quoted(T("Requested Safety")), V(RequiredSafety, kNoFactor)}));
}

// 7: every result value at the top and the bottom of every slice.
void TWall::ReportAllValues(TReport& report) const
{
    const int strips = ReportedStrips(Bousqs);
    TParagraph* p = AddParagraph(report, "All Values");
    // Added directly so that the depth column is not treated as a header column; the smaller font
    // fits the up to 10 + kMaxBousqs columns.
    TTable* t = p->AddTable();
    t->Font.Size = 7;
    t->HeaderRows = 1;
    t->HeaderCols = 0;
    std::string header = Row({Quoted("Depth [m]"), Quoted("Deflection [m]"), Quoted("Rotation [Rad]"), Quoted("Cross Force [kN/m]"),
                              Quoted("Moment [kNm/m]"), Quoted("Total Pressure [kN/m2]"),
                              Quoted("Earth Pressure in Front [kN/m2]"), Quoted("behind [kN/m2]"),
                              Quoted("Water Pressure [kN/m2]"), Quoted("Userdefined Pressure [kN/m2]")});
    for (int j = 0; j < strips; j++)
        header += "," + Quoted("Bousq. " + std::to_string(j + 1) + " [kN/m2]");
    // Each result fills two rows and one more row is the header, so the reservation avoids
    // reallocation on deep walls.
    t->Rows.reserve(2 * Results.size() + 1);
    t->Rows.push_back(T(header));
    for (const TResultRow& r : Results) {
        // Side 0 is the top of the slice and side 1 its bottom. col() adds the side to each top
        // column, so every bottom value sits in the column right after its top value; for example,
        // side 1 reads rcDeflectionTop + 1.
        for (int side = 0; side < 2; side++) {
            auto col = [&](int topColumn) { return r[static_cast<size_t>(topColumn + side)]; };
            // The depth is the only column that does not come through col(): it picks rcTop or
            // rcBottom explicitly.
            std::string row = Row({V(side == 0 ? r[rcTop] : r[rcBottom], kLengthFactor),
                                   V(col(rcDeflectionTop), kLengthFactor), V(col(rcRotationTop), kNoFactor),
                                   V(col(rcCrossTop), kForceFactor), V(col(rcMomentTop), kMomentFactor),
                                   V(col(rcNetTop), kPressureFactor), V(col(rcFrontEarthTop), kPressureFactor),
                                   V(col(rcBehindEarthTop), kPressureFactor), V(col(rcWaterTop), kPressureFactor),
                                   V(col(rcUserTop), kPressureFactor)});
            for (int j = 0; j < strips; j++)
                row += "," + V(col(rcBousqTop + 2 * j), kPressureFactor);
            t->Rows.push_back(std::move(row));
        }
    }
}

// 8: extremal values.
void TWall::ReportExtremalValues(TReport& report) const
{
    TParagraph* p = AddParagraph(report, "Extremal Values");
    TTable* t = AddTable(p);
    t->Rows.push_back(T(Row({"", Quoted("z Min [m]"), Quoted("Min"), Quoted("z Max [m]"), Quoted("Max")})));
    t->Rows.push_back(Row({Quoted(T("Deflection [m]")), V(MinValues.DeflectionDepth, kLengthFactor),
                           V(MinValues.Deflection, kLengthFactor), V(MaxValues.DeflectionDepth, kLengthFactor),
                           V(MaxValues.Deflection, kLengthFactor)}));
    t->Rows.push_back(Row({Quoted(T("Cross Force [kN/m]")), V(MinValues.CrossForceDepth, kLengthFactor),
                           V(MinValues.CrossForce, kForceFactor), V(MaxValues.CrossForceDepth, kLengthFactor),
                           V(MaxValues.CrossForce, kForceFactor)}));
    t->Rows.push_back(Row({Quoted(T("Moment [kNm/m]")), V(MinValues.MomentDepth, kLengthFactor),
                           V(MinValues.Moment, kMomentFactor), V(MaxValues.MomentDepth, kLengthFactor),
                           V(MaxValues.Moment, kMomentFactor)}));
}

// 9: pile check.
void TWall::ReportPileCheck(TReport& report) const
{
    TParagraph* p = AddParagraph(report, "Pile Check");
    TTable* t = AddTable(p);
    // Three header cells: empty above the labels, empty above the values, and the depth heading
    // above the third column.
    t->Rows.push_back(T(Row({"", "", Quoted("Depth [m]")})));
    AddSectionRows(t);
    auto add = [&](const std::string& label, std::initializer_list<std::string> values) {
        std::string row = Quoted(T(label));
        for (const std::string& v : values)
            row += "," + v;
        t->Rows.push_back(std::move(row));
    };
    // The depths of the minimum and maximum moment are formatted once and reused for every row
    // that refers to that moment.
    const std::string minDepth = V(MinValues.MomentDepth, kLengthFactor);
    const std::string maxDepth = V(MaxValues.MomentDepth, kLengthFactor);
    add("Minimal Moment [kNm/m]", {V(MinValues.Moment, kMomentFactor), minDepth});
    add("Maxmimal Moment [kNm/m]", {V(MaxValues.Moment, kMomentFactor), maxDepth});
    add("Normal Forces at Max. Moment [kN/m]", {V(MaxValues.NormalForce, kForceFactor), maxDepth});
    add("Normal Forces at Min. Moment [kN/m]", {V(MinValues.NormalForce, kForceFactor), minDepth});
    add("Deflection at Min. Moment [m]", {V(MinValues.DeflectionAtMoment, kLengthFactor), minDepth});
    add("Deflection at Max. Moment [m]", {V(MaxValues.DeflectionAtMoment, kLengthFactor), maxDepth});
    add("Min. Stress at Min. Moment [N/mm2]", {V(MinValues.StressAtMinMoment, kYieldFactor), minDepth});
    add("Max. Stress at Min. Moment [N/mm2]", {V(MaxValues.StressAtMinMoment, kYieldFactor), minDepth});
    add("Min. Stress at Max. Moment [N/mm2]", {V(MinValues.StressAtMaxMoment, kYieldFactor), maxDepth});
    add("Max. Stress at Max. Moment [N/mm2]", {V(MaxValues.StressAtMaxMoment, kYieldFactor), maxDepth});
    // A strict comparison: equal safeties give "<". FormatReportValue is left unquoted here
    // because add quotes the whole label, and that is enough to keep a decimal comma inside one
    // cell.
    std::string safety = std::string("Safety ") + (PileSafety > RequiredSafety ? ">" : "<") +
                         " Req. Safety = " + FormatReportValue(RequiredSafety, kNoFactor);
    add(safety, {V(PileSafety, kNoFactor)});
    add("Sheet Pile Top Level [m]", {V(PileTop, kLengthFactor)});
    add("Sheet Pile Tip Level [m]", {V(PileTip, kLengthFactor)});
    // The subtraction is done in double, and the length is tip minus top, which follows the sign
    // convention of the levels.
    add("Sheet Pile Length [m]", {V(double(PileTip) - PileTop, kLengthFactor)});
    add("Included OverLength [m]", {V(OverLength, kLengthFactor)});
    add("Vertical Equilibrium [kN/m]", {V(VerticalBalance, kForceFactor)});
    add("Anchor Force (horiz.) [kN/m]", {V(AnchorForce, kForceFactor)});
}

// 10 to 18: the result diagrams.
void TWall::ReportDiagrams(TReport& report) const
{
    // The same cap as in All Values, so the diagram draws no strip that the table leaves out.
    const int strips = ReportedStrips(Bousqs);
    struct TDiagramParagraph {
        const char* Caption;
        int First;
        int Last;
    };
    // Each entry becomes one paragraph, in array order, so the Boussinesq diagram is paragraph 13.
    // First and Last give an inclusive range of curves.
    const TDiagramParagraph diagrams[] = {
        {"Earth Pressure Diagram", ciFrontEarth, ciBehindEarth},
        {"Water Pressure Diagram", ciWater, ciWater},
        {"Userdefined Pressure Diagram", ciUser, ciUser},
        {"Boussinesq Diagram", ciBousq, ciBousq - 1 + strips},
        {"Total Pressure Diagram", ciTotal, ciTotal},
        {"Cross Force Diagram", ciCross, ciCross},
        {"Moment Diagram", ciMoment, ciMoment},
        {"Rotation Diagram", ciRotation, ciRotation},
        {"Deflection Diagram", ciDeflection, ciDeflection},
    };
    for (const TDiagramParagraph& d : diagrams) {
        TParagraph* p = AddParagraph(report, d.Caption);
        // Each diagram chapter holds exactly one drawing and no table.
        BuildResultDiagrams(*AddDrawing(p), d.First, d.Last);
    }
}

} // namespace wd
