// The steps every wall calculation shares: input checks, coefficients, depth
// grid, slice pressures, result rows, row integration and the row edits.
#include "walldesign/calc/earthpressure.h"
#include "walldesign/calc/units.h"
#include "walldesign/calc/wall.h"

#include "platform/error.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace wd {

namespace {

// Caps the number of grid levels that Prepare plans. The count is checked before the grid is
// allocated, so an input spread over a huge depth range raises instead of building a huge grid.
constexpr size_t kMaxLevels = kMaxDepthLevels;
// The largest gap between neighbouring grid levels. For example, levels 0 and 0.6 give ceil(2.4) =
// 3 pieces: 0, 0.25, 0.5, 0.6.
constexpr double kGridStep = 0.25;
// Multiplies each metre of water level difference in FillResults. A row 2 m below a water level
// gets 20 from that side.
constexpr double kWaterDensity = 10.0;

// Column pairs (top, bottom) that follow the pressure of a row.
constexpr int kPressurePairs[] = {rcFrontEarthTop, rcBehindEarthTop, rcWaterTop, rcUserTop, rcBousqTop,
                                  rcBousqTop + 2,  rcBousqTop + 4,   rcBousqTop + 6, rcBousqTop + 8, rcNetTop};
// The pairs a split row interpolates (its Boussinesq columns are copied).
constexpr int kSplitPairs[] = {rcFrontEarthTop, rcBehindEarthTop, rcWaterTop, rcUserTop, rcNetTop};

// Limits value to the range from -phi to phi. A NaN stays as it is because both comparisons are
// false, but ValidateInput rejects NaN input before Prepare calls this.
void ClampToPhi(float& value, float phi)
{
    if (value < -phi)
        value = -phi;
    if (value > phi)
        value = phi;
}

// K is skipped with automatic coefficients because Prepare overwrites it. The computed fields
// (Top, pressures, forces) are not input and are not checked.
bool LayerInputFinite(const TLayer& l, bool autoK)
{
    return std::isfinite(l.Tip) && std::isfinite(l.DensityMoist) && std::isfinite(l.DensitySubmerged) &&
           (autoK || std::isfinite(l.K)) && std::isfinite(l.Phi) && std::isfinite(l.Delta) &&
           std::isfinite(l.Cohesion);
}

// Only the four input singles of a side are checked. SumHorizontal and SumVertical are results
// that SumVerticalForces writes.
bool SideFinite(const TSide& s)
{
    return std::isfinite(s.SoilLevel) && std::isfinite(s.WaterLevel) && std::isfinite(s.Inclination) &&
           std::isfinite(s.CaquotLoad);
}

// A level in messages: in the unit system shown, with its unit label.
std::string LevelText(float z)
{
    return FormatValue(z, kLengthFactor) + " " + TranslateUnitLabels("[m]");
}

// One side of the wall as its layers' checks name it. Every layer but the
// last starts below the side's soil level (the calculation extends the last
// tip as deep as it needs).
struct TLayerSide {
    const char* Name;        // "in front", "behind"
    const char* Coefficient; // "Kph", "Kah"
    const char* Grid;        // the grid's caption
    float SoilLevel;
    // When set, K is checked neither for sign nor for zero, since Prepare computes it.
    bool AutoK;
};

// The layers are checked top down and the first failure raises. Depths grow downward, so "below"
// means a larger value.
void CheckLayers(const TLayers& layers, const TLayerSide& side)
{
    // Phi as the input dialog stores 90 degrees may round just above pi/2.
    constexpr float kRightAngle = 1.5707964f;
    for (size_t i = 0; i < layers.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const TLayer& l = layers[i];
        // The negated form also rejects NaN. The limit is a little above pi/2 so that a stored 90
        // degrees passes.
        if (!(l.Phi >= 0.0f && l.Phi <= kRightAngle))
            sps::RaiseFmt("Phi of layer %d %s must lie between 0 and 90 degrees!", number, side.Name);
        // The comparison is strict, so two equal tips raise. Every layer therefore gets a positive
        // thickness.
        if (i > 0 && !(l.Tip > layers[i - 1].Tip))
            sps::RaiseFmt("Tip of layer %d %s at %s must lie below the tip of the layer above at %s!", number,
                          side.Name, LevelText(l.Tip).c_str(), LevelText(layers[i - 1].Tip).c_str());
        // The last layer is exempt because Prepare moves its tip to the deeper of both sides' last
        // tips.
        if (i + 1 < layers.size() && l.Tip < side.SoilLevel)
            sps::RaiseFmt("Tip of layer %d %s at %s must not lie above the soil level %s at %s!", number, side.Name,
                          LevelText(l.Tip).c_str(), side.Name, LevelText(side.SoilLevel).c_str());
        // With automatic coefficients the K entry is 0, so it never trips the sign check.
        const std::pair<const char*, float> notNegative[] = {{"Density Moist", l.DensityMoist},
                                                             {"Density Submerged", l.DensitySubmerged},
                                                             {side.Coefficient, side.AutoK ? 0.0f : l.K},
                                                             {"Cohesion", l.Cohesion}};
        for (const auto& [name, value] : notNegative)
            if (value < 0.0f)
                sps::RaiseFmt("%s of layer %d %s must not be negative!", name, number, side.Name);
        // Exactly 0 raises here. Negative values were caught by the check above.
        if (!side.AutoK && l.K == 0.0f)
            sps::RaiseFmt("%s of layer %d %s is 0! Enter %s in the grid %s or check Automatic %s Values on the page "
                          "Soil Layers.",
                          side.Coefficient, number, side.Name, side.Coefficient, side.Grid, side.Coefficient);
    }
}

// Passive coefficient of a layer, raising with the layer's name when it does not exist.
float LayerPassiveCoefficient(const TLayer& l, float beta, const char* side, int index)
{
    // The passive coefficient is only formed when its root argument is below 1. The negated form
    // also sends NaN to the message.
    if (!(PassiveRootArgument(l.Phi, l.Delta, beta) < 1.0))
        sps::RaiseFmt("Passive earth pressure coefficient of layer %d %s cannot be calculated! "
                      "Reduce Phi, Delta or the inclination.",
                      index + 1, side);
    return PassiveCoefficient(l.Phi, l.Delta, beta);
}

// The slice a result row came from (the row's own index where rows were set
// up without slice indices).
size_t SliceOf(const TWall& w, size_t row)
{
    // This falls back to the row index when ResultSlices is out of step with Results. After
    // SplitRow at row 3, rows 3 and 4 both map to slice 3.
    return row < w.ResultSlices.size() && w.ResultSlices.size() == w.Results.size()
               ? static_cast<size_t>(w.ResultSlices[row])
               : row;
}

} // namespace

// This is the shared message of the equilibrium checks. It never returns.
void TWall::RaiseEquilibriumFailure()
{
    sps::Raise("Equilibrium failure. Layers depth is too low or pressures <=0. Increase last layers tip "
               "respectively check pressures.");
}

// ---------------------------------------------------------------- input checks

void TWall::ValidateInput() const
{
    // Every input single, also those only reported (mass, required safety).
    bool finite = std::isfinite(PileTop) && std::isfinite(AnchorLevel) && SideFinite(Front) && SideFinite(Behind) &&
                  std::isfinite(AnchorInclination) && std::isfinite(AnchorSafety) && std::isfinite(SectionArea) &&
                  std::isfinite(SectionMass) && std::isfinite(SectionInertia) && std::isfinite(SectionModulus) &&
                  std::isfinite(GradeValue) && std::isfinite(RequiredSafety);
    // Each side passes its own AutoCoefficients, so only that side's K values are exempt.
    for (const TLayer& l : FrontLayers)
        finite = finite && LayerInputFinite(l, Front.AutoCoefficients != 0);
    for (const TLayer& l : BehindLayers)
        finite = finite && LayerInputFinite(l, Behind.AutoCoefficients != 0);
    for (const TForce& f : Forces)
        finite = finite && std::isfinite(f.Horizontal) && std::isfinite(f.Vertical) && std::isfinite(f.Depth);
    for (const TPressure& p : Pressures)
        finite = finite && std::isfinite(p.PressureTop) && std::isfinite(p.PressureTip) &&
                 std::isfinite(p.DepthTop) && std::isfinite(p.DepthTip);
    for (const TBousq& b : Bousqs)
        finite = finite && std::isfinite(b.Distance) && std::isfinite(b.Width) && std::isfinite(b.Depth) &&
                 std::isfinite(b.Surcharge);
    if (!finite)
        sps::Raise("Invalid numeric input! Check input values.");

    // Only 0, 1 and 2 are known values.
    if (Support > spCantilever)
        sps::RaiseFmt("Support %d is unknown! Choose Free, Fixed or Cantilever support.", static_cast<int>(Support));
    // Empty layer lists raise here, before CheckLayers and before Prepare indexes front() and
    // back().
    if (FrontLayers.empty())
        sps::Raise("No soil layers in front!");
    if (BehindLayers.empty())
        sps::Raise("No soil layers behind!");
    // The grid captions name the dialog grids that the zero-K message refers to.
    CheckLayers(FrontLayers, {"in front", "Kph", "Layers in Front", Front.SoilLevel, Front.AutoCoefficients != 0});
    CheckLayers(BehindLayers, {"behind", "Kah", "Layers behind", Behind.SoilLevel, Behind.AutoCoefficients != 0});

    // Five strips fill the result columns 11 to 20 in pairs. A sixth strip would have no columns.
    if (Bousqs.size() > static_cast<size_t>(kMaxBousqs))
        sps::RaiseFmt("At most %d Boussinesq strips are allowed!", kMaxBousqs);
    // Strips need a positive height and must be sorted. A strip may start exactly where the
    // previous one ends. FillResults walks them in this order, one after the other.
    for (size_t i = 0; i < Pressures.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (!(Pressures[i].DepthTip > Pressures[i].DepthTop))
            sps::RaiseFmt("Userdefined pressure %d: its tip must lie below its top!", number);
        if (i > 0 && Pressures[i].DepthTop < Pressures[i - 1].DepthTip)
            sps::RaiseFmt("Userdefined pressures %d and %d overlap or are not sorted by depth!", number - 1, number);
    }

    // Zero inertia is allowed here; BendingStiffness then returns its fallback.
    if (!(SectionModulus > 0.0f && SectionArea > 0.0f))
        sps::Raise("Section modulus and area of the sheet pile section must be > 0!");
    if (SectionInertia < 0.0f)
        sps::Raise("Inertia of the sheet pile section must not be negative!");
    if (!(GradeValue > 0.0f))
        sps::Raise("Yieldpoint of the steel grade must be > 0! Choose a steel grade on the page Sheet Pile Section.");
    if (!(RequiredSafety > 0.0f))
        sps::Raise("Requested Safety must be > 0! Enter it on the page Sheet Pile Section.");
}

// The product is formed in double and narrowed to float. An inertia so large that the float
// becomes infinite raises, while a moderate one passes unchanged.
float TWall::BendingStiffness(float fallback) const
{
    // The fallback is returned without any check.
    if (SectionInertia == 0.0f)
        return fallback;
    const float ei = static_cast<float>(2.1e8 * SectionInertia);
    if (!std::isfinite(ei))
        sps::Raise("Invalid numeric input! Check input values.");
    return ei;
}

// The wall and its loads must lie within the layers (the last tips are final
// here). A water level below the last tip leaves the soil above water down to
// it, and the anchor level of a Free anchor wall is a result.
void TWall::CheckDepths() const
{
    // Prepare has already set both last tips to the deeper one, so the front tip stands for both
    // sides.
    const float last = FrontLayers.back().Tip;
    // Only a depth strictly below the last tip raises. A depth equal to it is allowed.
    auto check = [last](float z, const std::string& what) {
        if (z > last)
            sps::Raise(what + " lies below the last layer tip! Increase last layers tip.");
    };
    // The support and the dynamic type together decide whether the anchor level is input or
    // result.
    const bool anchorIsResult = Support == spFree && dynamic_cast<const TAnchorwall*>(this) != nullptr;
    // A cantilever has no anchor, and a Free anchor wall finds its anchor level, so neither is
    // checked.
    if (!IsCantilever() && !anchorIsResult)
        check(AnchorLevel, "Anchorlevel");
    check(Front.SoilLevel, "Soil level in front");
    check(Behind.SoilLevel, "Soil level behind");
    check(PileTop, "Pile top");
    // Forces, strips and pressure tips must lie within the layers. A pressure top lies above its
    // tip, so the tip check covers it.
    for (size_t i = 0; i < Forces.size(); ++i)
        check(Forces[i].Depth, sps::Format("Force %d", static_cast<int>(i) + 1));
    for (size_t i = 0; i < Bousqs.size(); ++i)
        check(Bousqs[i].Depth, sps::Format("Boussinesq strip %d", static_cast<int>(i) + 1));
    for (size_t i = 0; i < Pressures.size(); ++i)
        check(Pressures[i].DepthTip, sps::Format("Userdefined pressure %d", static_cast<int>(i) + 1));
}

// ---------------------------------------------------------------- preparation

void TWall::Prepare()
{
    // This runs first, so every later step may index front() and back() and rely on finite input.
    ValidateInput();

    // The anchor is raised to the pile top at least. With PileTop 1.0 and AnchorLevel 0.5 it
    // becomes 1.0.
    if (AnchorLevel < PileTop)
        AnchorLevel = PileTop;

    // Each layer's coefficient uses the inclination as clamped so far. A layer with a smaller Phi
    // narrows the inclination for itself and the layers after it.
    for (size_t i = 0; i < FrontLayers.size(); ++i) {
        TLayer& l = FrontLayers[i];
        ClampToPhi(l.Delta, l.Phi);
        ClampToPhi(Front.Inclination, l.Phi);
        if (Front.AutoCoefficients) {
            // A level surface with Delta at most 0 takes the table value. Every other case uses
            // the formula, which raises when no passive coefficient exists.
            if (Front.Inclination == 0.0f && l.Delta <= 0.0f)
                l.K = LookupKph(l.Phi, l.Delta);
            else
                l.K = LayerPassiveCoefficient(l, Front.Inclination, "in front", static_cast<int>(i));
        }
    }
    // The soil behind always takes active coefficients.
    for (TLayer& l : BehindLayers) {
        ClampToPhi(l.Delta, l.Phi);
        ClampToPhi(Behind.Inclination, l.Phi);
        if (Behind.AutoCoefficients)
            l.K = ActiveCoefficient(l.Phi, l.Delta, Behind.Inclination);
    }

    // Only the first layer starts at the soil level. Every later layer starts at the tip of the
    // one above it.
    FrontLayers.front().Top = Front.SoilLevel;
    BehindLayers.front().Top = Behind.SoilLevel;
    // Both sides end at the same depth. With a front last tip of 12 and a behind last tip of 15,
    // both become 15, so the two slice lists cover one range.
    const float deepest = std::max(FrontLayers.back().Tip, BehindLayers.back().Tip);
    FrontLayers.back().Tip = deepest;
    BehindLayers.back().Tip = deepest;
    for (size_t i = 1; i < FrontLayers.size(); ++i)
        FrontLayers[i].Top = FrontLayers[i - 1].Tip;
    for (size_t i = 1; i < BehindLayers.size(); ++i)
        BehindLayers[i].Top = BehindLayers[i - 1].Tip;

    // This runs after the last tips are final, because CheckDepths compares against them.
    CheckDepths();

    // Distinct levels in ascending order (exact equality; -0 counts as 0).
    std::vector<float> levels;
    // std::unique would merge -0 and 0 anyway. The normalisation makes the level that is kept +0.
    auto add = [&levels](float z) { levels.push_back(z == 0.0f ? 0.0f : z); };
    // A cantilever adds no anchor level to the grid.
    if (!IsCantilever())
        add(AnchorLevel);
    add(Front.SoilLevel);
    add(Behind.SoilLevel);
    add(Front.WaterLevel);
    add(Behind.WaterLevel);
    add(PileTop);
    for (const TForce& f : Forces)
        add(f.Depth);
    for (const TBousq& b : Bousqs)
        add(b.Depth);
    for (const TPressure& p : Pressures) {
        add(p.DepthTop);
        add(p.DepthTip);
    }
    for (const TLayer& l : FrontLayers)
        add(l.Tip);
    for (const TLayer& l : BehindLayers)
        add(l.Tip);
    // Only exactly equal values merge, so levels that differ by a rounding step both stay.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // The grid ends at the last tip: what lies below it (only a water level or
    // a Free anchor wall's anchor level may) adds no level.
    const float lastTip = FrontLayers.back().Tip;
    // upper_bound keeps the last tip itself. Levels above the soil, such as a higher pile top,
    // stay and give slices without earth pressure.
    levels.erase(std::upper_bound(levels.begin(), levels.end(), lastTip), levels.end());

    // Cut every gap into pieces of at most 0.25 m; count them before cutting.
    double planned = static_cast<double>(levels.size());
    for (size_t i = 0; i + 1 < levels.size(); ++i)
        planned += std::ceil((double(levels[i + 1]) - levels[i]) / kGridStep) - 1.0;
    // This raises before anything is reserved.
    if (planned > static_cast<double>(kMaxLevels))
        sps::RaiseFmt("More than %d depth levels! Check levels and layer tips.", static_cast<int>(kMaxLevels));
    std::vector<float> grid;
    grid.reserve(static_cast<size_t>(planned));
    for (size_t i = 0; i < levels.size(); ++i) {
        grid.push_back(levels[i]);
        if (i + 1 == levels.size())
            break;
        const float next = levels[i + 1];
        // The steps are counted in double, like the plan above, so the grid never exceeds the
        // planned size.
        const int steps = static_cast<int>(std::ceil((double(next) - levels[i]) / kGridStep));
        for (int k = 1; k < steps; ++k) {
            // Each intermediate level is measured from the level at the start of the gap, so
            // rounding does not accumulate across the gap.
            const float z = static_cast<float>(levels[i] + k * kGridStep);
            // Float rounding may reach the next level; that level is pushed on the next pass
            // instead.
            if (!(z < next))
                break;
            // Only strictly increasing values are kept, so the grid never holds duplicates. From 0
            // to 0.6, it adds 0.25 and 0.5, then 0.6 itself.
            if (z > grid.back())
                grid.push_back(z);
        }
    }

    // Both sides are sliced on the same grid, so FrontSlices[i] and BehindSlices[i] cover the same
    // depths. FillResults relies on this.
    BuildSlices(FrontLayers, FrontSlices, grid);
    BuildSlices(BehindLayers, BehindSlices, grid);

    // A stable sort keeps forces at one depth in their input order. IntegrateRow searches this
    // order with lower_bound, which needs it sorted by depth.
    forceOrder_.resize(Forces.size());
    for (size_t i = 0; i < Forces.size(); ++i)
        forceOrder_[i] = static_cast<int32_t>(i);
    std::stable_sort(forceOrder_.begin(), forceOrder_.end(),
                     [this](int32_t a, int32_t b) { return Forces[a].Depth < Forces[b].Depth; });
}

// Each gap of the grid becomes one slice, which copies the fields of the layer it lies in. The
// step to the next layer depends on every layer tip being a grid level, which Prepare ensures.
void TWall::BuildSlices(const TLayers& layers, TLayers& slices, const std::vector<float>& levels)
{
    slices.clear();
    // With fewer than two levels there are no slices, so FillResults makes no rows.
    if (layers.empty() || levels.size() < 2)
        return;
    slices.resize(levels.size() - 1);
    size_t current = 0;
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        TLayer s = layers[current];
        s.Top = levels[i];
        s.Tip = levels[i + 1];
        s.Thickness = std::fabs(levels[i + 1] - levels[i]);
        // The computed fields start at zero; SlicePressures fills them later.
        s.PressureTop = s.PressureBottom = s.VerticalForce = s.HorizontalForce = s.VerticalStress = 0.0f;
        slices[i] = s;
        // The last layer is never left, so slices below its original tip copy it.
        if (layers[current].Tip == levels[i + 1] && current + 1 < layers.size())
            ++current;
    }
}

// The vertical stress starts at the surcharge scaled by SurchargeFactor for the inclination. It
// grows slice by slice down the list, so the slices must be in depth order.
void TWall::SlicePressures(TLayers& slices, const TSide& side, bool passive)
{
    auto pressure = passive ? PassivePressure : ActivePressure;
    float sigma = static_cast<float>(double(side.CaquotLoad) * SurchargeFactor(side.Inclination));
    for (TLayer& s : slices) {
        s.Thickness = s.Tip - s.Top;
        // The soil level is a grid level, so no slice straddles it. Slices above it carry no earth
        // pressure.
        if (s.Tip > side.SoilLevel) {
            s.PressureTop = pressure(sigma, s.K, s.Cohesion);
            // The moist density applies while the water level lies at or below the slice tip. A
            // water level below the last tip leaves every slice moist.
            const float density = side.WaterLevel >= s.Tip ? s.DensityMoist : s.DensitySubmerged;
            sigma = static_cast<float>(sigma + double(s.Thickness) * density);
            s.PressureBottom = pressure(sigma, s.K, s.Cohesion);
            // The horizontal force is the trapezoid of the top and bottom pressures over the slice
            // thickness.
            s.HorizontalForce = static_cast<float>((double(s.PressureTop) + s.PressureBottom) * s.Thickness * 0.5);
            s.VerticalForce = static_cast<float>(std::tan(double(s.Delta)) * s.HorizontalForce);
            // This is the stress at the slice bottom. AdditionalEmbedment reads it from the slice
            // above as the stress at its own top.
            s.VerticalStress = sigma;
        } else {
            // VerticalStress keeps the zero from BuildSlices.
            s.PressureTop = s.PressureBottom = s.HorizontalForce = s.VerticalForce = 0.0f;
        }
    }
}

void TWall::LayerPressures()
{
    // The soil in front always resists with passive pressure, and the soil behind pushes with
    // active pressure.
    SlicePressures(FrontSlices, Front, true);
    SlicePressures(BehindSlices, Behind, false);
}

// There is one row per front slice; BehindSlices has the same count from the same grid. Front
// earth is stored negative and behind earth positive, so the net column sums them with their
// signs.
void TWall::FillResults()
{
    const size_t n = FrontSlices.size();
    Results.assign(n, TResultRow{});
    ResultSlices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        TResultRow& r = Results[i];
        const TLayer& f = FrontSlices[i];
        const TLayer& b = BehindSlices[i];
        ResultSlices[i] = static_cast<int32_t>(i);
        r[rcBottom] = f.Tip;
        r[rcTop] = f.Top;
        r[rcThickness] = f.Thickness;
        r[rcFrontEarthTop] = -f.PressureTop;
        r[rcFrontEarthBottom] = -f.PressureBottom;
        r[rcBehindEarthTop] = b.PressureTop;
        r[rcBehindEarthBottom] = b.PressureBottom;
    }

    // A row whose top equals the strip depth is evaluated 0.01 below its top. Rows wholly below
    // the strip get values at both ends, and rows above it keep zero. For a strip at 2.0, row 2.0
    // to 2.25 is taken at 2.01 and 2.25.
    for (size_t j = 0; j < Bousqs.size() && j < static_cast<size_t>(kMaxBousqs); ++j) {
        const TBousq& strip = Bousqs[j];
        const int col = rcBousqTop + 2 * static_cast<int>(j);
        for (size_t i = 0; i < n; ++i) {
            TResultRow& r = Results[i];
            const float k = BehindSlices[i].K;
            if (r[rcTop] == strip.Depth) {
                r[col] = BoussinesqPressure(strip, static_cast<float>(r[rcTop] + 0.01), k);
                r[col + 1] = BoussinesqPressure(strip, r[rcBottom], k);
            } else if (r[rcTop] > strip.Depth) {
                r[col] = BoussinesqPressure(strip, r[rcTop], k);
                r[col + 1] = BoussinesqPressure(strip, r[rcBottom], k);
            }
        }
    }

    // Equal water levels cancel and leave the columns at zero. With a front level of 3, a behind
    // level of 1 and a row from 4 to 4.25, front gives -10 and -12.5, and behind subtracts -30 and
    // -32.5, which gives 20 at both ends.
    if (Front.WaterLevel != Behind.WaterLevel) {
        for (TResultRow& r : Results) {
            if (r[rcTop] >= Front.WaterLevel) {
                r[rcWaterTop] = static_cast<float>((double(Front.WaterLevel) - r[rcTop]) * kWaterDensity);
                r[rcWaterBottom] = static_cast<float>((double(Front.WaterLevel) - r[rcBottom]) * kWaterDensity);
            }
            if (r[rcTop] >= Behind.WaterLevel) {
                r[rcWaterTop] = static_cast<float>(
                    r[rcWaterTop] - (double(Behind.WaterLevel) - r[rcTop]) * kWaterDensity);
                r[rcWaterBottom] = static_cast<float>(
                    r[rcWaterBottom] - (double(Behind.WaterLevel) - r[rcBottom]) * kWaterDensity);
            }
        }
    }

    // The rows and the strips advance together. p restarts at a strip's top pressure where a row
    // top meets the strip top, and the strip ends where a row bottom meets its tip. A strip of 10
    // to 20 from depth 1 to 2 gives 10, 12.5, 15, 17.5 and 20 on rows of 0.25.
    size_t strip = 0;
    float p = 0.0f;
    for (TResultRow& r : Results) {
        // Rows below the last strip keep zero.
        if (strip >= Pressures.size())
            break;
        const TPressure& s = Pressures[strip];
        if (s.DepthTop == r[rcTop])
            p = s.PressureTop;
        if (s.DepthTop < r[rcBottom]) {
            r[rcUserTop] = p;
            p = static_cast<float>(p + (double(s.PressureTip) - s.PressureTop) * r[rcThickness] /
                                           (double(s.DepthTip) - s.DepthTop));
            r[rcUserBottom] = p;
            if (s.DepthTip == r[rcBottom])
                ++strip;
        }
    }

    // Behind earth plus all strip pressures is clipped at zero before front earth, water and user
    // pressure are added unclipped. Behind -3 with a strip of 1 clips to 0, and a front of -5 then
    // gives -5.
    for (TResultRow& r : Results) {
        for (int end = 0; end < 2; ++end) {
            double sum = r[rcBehindEarthTop + end];
            for (int j = 0; j < kMaxBousqs; ++j)
                sum += r[rcBousqTop + 2 * j + end];
            if (sum < 0.0)
                sum = 0.0;
            sum += double(r[rcFrontEarthTop + end]) + r[rcWaterTop + end] + r[rcUserTop + end];
            r[rcNetTop + end] = static_cast<float>(sum);
        }
    }
}

// ---------------------------------------------------------------- row integration

double TWall::CrossAt(const TResultRow& r, double x)
{
    // This is the integral of a load that varies linearly from et to eb over the thickness h. h
    // must be positive.
    const double h = r[rcThickness], et = r[rcNetTop], eb = r[rcNetBottom];
    return r[rcCrossTop] + et * x + (eb - et) * x * x / (2.0 * h);
}

double TWall::MomentAt(const TResultRow& r, double x)
{
    // This integrates CrossAt once more. At x = h it gives the same value that IntegrateRow stores
    // as the moment at the bottom.
    const double h = r[rcThickness], et = r[rcNetTop], eb = r[rcNetBottom];
    return r[rcMomentTop] + double(r[rcCrossTop]) * x + et * x * x / 2.0 + (eb - et) * x * x * x / (6.0 * h);
}

void TWall::IntegrateRow(int row, float& v, float& m, bool withAnchor)
{
    // v and m carry across calls, so the rows must be integrated top down starting from the values
    // at the first row's top.
    TResultRow& r = Results[static_cast<size_t>(row)];
    const float top = r[rcTop];
    // The sorted path is only used while forceOrder_ matches Forces in size. lower_bound finds the
    // first force at the row top, and every force at that exact depth is added.
    if (forceOrder_.size() == Forces.size()) {
        auto it = std::lower_bound(forceOrder_.begin(), forceOrder_.end(), top, [this](int32_t f, float z) {
            return Forces[static_cast<size_t>(f)].Depth < z;
        });
        for (; it != forceOrder_.end() && Forces[static_cast<size_t>(*it)].Depth == top; ++it)
            v = static_cast<float>(double(v) + Forces[static_cast<size_t>(*it)].Horizontal);
    } else {
        // Forces changed since Prepare: take them in stored order.
        for (const TForce& f : Forces)
            if (f.Depth == top)
                v = static_cast<float>(double(v) + f.Horizontal);
    }
    // The anchor level is a grid level, so at most one row top matches it.
    if (withAnchor && top == AnchorLevel)
        v = static_cast<float>(double(v) + AnchorForce);

    const double h = r[rcThickness], et = r[rcNetTop], eb = r[rcNetBottom];
    r[rcCrossTop] = v;
    // v grows by the trapezoid area of the net pressure. With h = 0.5, et = 2 and eb = 4, v grows
    // by 1.5.
    v = static_cast<float>(v + (et + eb) * h / 2.0);
    r[rcCrossBottom] = v;
    r[rcMomentTop] = m;
    // The moment at the bottom for the same row starting at m = 0 and v = 0 is 0.25 × (1 + 1/3) ≈
    // 0.333.
    r[rcMomentBottom] = static_cast<float>(double(m) + double(r[rcCrossTop]) * h + h * h * (et / 2.0 + (eb - et) / 6.0));
    m = r[rcMomentBottom];
}

void TWall::TruncateRows(int row)
{
    // Rows 0 to row stay. ResultSlices is cut to the same length.
    const size_t keep = static_cast<size_t>(row) + 1;
    if (keep < Results.size()) {
        Results.resize(keep);
        ResultSlices.resize(keep);
    }
}

void TWall::ShortenRow(int row, float x)
{
    // A row outside the range, or one with no thickness, is left unchanged.
    if (row < 0 || static_cast<size_t>(row) >= Results.size())
        return;
    TResultRow& r = Results[static_cast<size_t>(row)];
    const double h = r[rcThickness];
    if (!(h > 0.0))
        return;
    // t is the kept fraction of the row. With h = 0.25 and x = 0.1, t = 0.4, so a pair from 10 to
    // 20 ends at 14.
    const double t = x / h;
    // The Boussinesq pairs are interpolated here as well, unlike in SplitRow.
    for (int c : kPressurePairs)
        r[c + 1] = static_cast<float>(r[c] + (double(r[c + 1]) - r[c]) * t);
    r[rcBottom] = static_cast<float>(double(r[rcTop]) + x);
    r[rcThickness] = x;

    const size_t s = SliceOf(*this, static_cast<size_t>(row));
    // The slice keeps its Top, Tip and Thickness. Only its bottom pressure and its forces are
    // changed, for the thickness x.
    for (TLayers* slices : {&FrontSlices, &BehindSlices}) {
        if (s >= slices->size())
            continue;
        TLayer& l = (*slices)[s];
        l.PressureBottom = static_cast<float>(l.PressureTop + (double(l.PressureBottom) - l.PressureTop) * t);
        l.HorizontalForce = static_cast<float>((double(l.PressureTop) + l.PressureBottom) * x / 2.0);
        l.VerticalForce = static_cast<float>(std::tan(double(l.Delta)) * l.HorizontalForce);
    }
}

void TWall::SplitRow(float z)
{
    size_t i = 0;
    // This finds the first row whose bottom reaches z.
    while (i < Results.size() && Results[i][rcBottom] < z)
        ++i;
    if (i == Results.size())
        return;
    // Nothing to split at the row's bottom, nor at (or above) its top.
    if (z == Results[i][rcBottom] || !(z > Results[i][rcTop]))
        return;

    // Both halves start as full copies. Cross force, moment, rotation and Boussinesq columns are
    // copied, not interpolated.
    TResultRow upper = Results[i];
    TResultRow lower = Results[i];
    const double bottom = upper[rcBottom], h = upper[rcThickness];
    // t is the fraction of the row below z. For a row from 2.0 to 2.25 with net 10 to 20 and z =
    // 2.1, t = 0.6, so both halves meet at 14.
    const double t = (bottom - z) / h;
    for (int c : kSplitPairs) {
        const float at = static_cast<float>(upper[c + 1] - (double(upper[c + 1]) - upper[c]) * t);
        upper[c + 1] = at;
        lower[c] = at;
    }
    upper[rcBottom] = z;
    upper[rcThickness] = z - upper[rcTop];
    lower[rcTop] = z;
    lower[rcThickness] = lower[rcBottom] - z;

    // The slice is read before ResultSlices may be renumbered. Both halves map to it.
    const int32_t slice = static_cast<int32_t>(SliceOf(*this, i));
    // A ResultSlices list out of step is renumbered row by row, so both vectors keep equal lengths
    // after the insert.
    if (ResultSlices.size() != Results.size()) {
        ResultSlices.resize(Results.size());
        for (size_t k = 0; k < ResultSlices.size(); ++k)
            ResultSlices[k] = static_cast<int32_t>(k);
    }
    Results[i] = upper;
    Results.insert(Results.begin() + static_cast<std::ptrdiff_t>(i) + 1, lower);
    ResultSlices.insert(ResultSlices.begin() + static_cast<std::ptrdiff_t>(i) + 1, slice);
}

// ---------------------------------------------------------------- additional embedment

float TWall::BehindPassiveCoefficient(int slice) const
{
    // The slice carries the layer's Phi and Delta, so the coefficient is formed from it. The layer
    // index only names the layer in the message.
    const TLayer& s = BehindSlices[static_cast<size_t>(slice)];
    // The slice is a copy of the first layer that reaches its tip.
    size_t layer = 0;
    while (layer + 1 < BehindLayers.size() && BehindLayers[layer].Tip < s.Tip)
        ++layer;
    return LayerPassiveCoefficient(s, Behind.Inclination, "behind", static_cast<int>(layer));
}

float TWall::AdditionalEmbedment(int row, float x, float c, float& cv)
{
    cv = 0.0f;
    // The first row and rows out of range give no extra embedment, and cv stays 0.
    if (row <= 0 || static_cast<size_t>(row) >= Results.size())
        return 0.0f;
    const int r = static_cast<int>(SliceOf(*this, static_cast<size_t>(row)));
    const int n = static_cast<int>(BehindSlices.size());
    if (r <= 0 || r >= n)
        return 0.0f;

    // This is the vertical stress at the top of the first slice.
    const float stressAbove = BehindSlices[static_cast<size_t>(r - 1)].VerticalStress;
    // Whichever slice j is used, sigma adds x times that slice's density to the stress above the
    // first slice. With c = 40 and a passive pressure of 100, dt = 0.2.
    auto embedment = [&](int j) {
        const TLayer& s = BehindSlices[static_cast<size_t>(j)];
        const float k = BehindPassiveCoefficient(j);
        // The submerged density applies when the slice top lies at or below the water level.
        const float density = s.Top >= Behind.WaterLevel ? s.DensitySubmerged : s.DensityMoist;
        const float sigma = static_cast<float>(double(x) * density + stressAbove);
        const float e = PassivePressure(sigma, k, s.Cohesion);
        if (!(e > 0.0f))
            sps::Raise("Additional embedment failure. Passive pressure behind the tip is <=0!");
        return static_cast<float>(std::fabs(0.5 * c / e));
    };

    const TLayer& first = BehindSlices[static_cast<size_t>(r)];
    float dt = 0.0f;
    int k = 0;
    do {
        dt = embedment(r + k);
        const TLayer& s = BehindSlices[static_cast<size_t>(r + k)];
        // When the embedment reaches past the slice tip and the pressure drops at the next slice's
        // top, dt is taken again with the next slice.
        if (r + k + 1 < n && double(first.Top) + x + dt > s.Tip &&
            BehindSlices[static_cast<size_t>(r + k + 1)].PressureTop < s.PressureBottom)
            dt = embedment(r + k + 1);
        // The loop goes on while the first slice's bottom pressure exceeds the next slice's top
        // pressure. The last dt computed is returned.
        ++k;
    } while (r + k < n && first.PressureBottom > BehindSlices[static_cast<size_t>(r + k)].PressureTop);

    // cv uses Delta of the first slice only.
    cv = static_cast<float>(std::tan(double(first.Delta)) * c);
    OverLength = dt;
    return dt;
}

// ---------------------------------------------------------------- shared results

void TWall::ElasticLine(size_t first, double ei, float zeroDeflection, float second, bool secondIsRotation,
                        size_t plainFrom)
{
    // w and slope hold one entry per row boundary from the top of row first. Index k is the top of
    // row first + k.
    const size_t n = Results.size();
    if (first >= n)
        return;
    // The line at the row boundaries with w = w' = 0 at the first top; a straight
    // line added below meets the reference conditions.
    std::vector<double> w(n - first + 1), slope(n - first + 1);
    auto area = [](const TResultRow& r, double x) {
        // First and second integral of the row's moment from its top to x.
        const double h = r[rcThickness], m = r[rcMomentTop], v = r[rcCrossTop], et = r[rcNetTop];
        // A row without thickness gets no load slope, which avoids dividing by zero.
        const double de = h > 0.0 ? (double(r[rcNetBottom]) - et) / h : 0.0;
        const double x2 = x * x, x3 = x2 * x, x4 = x3 * x;
        return std::pair{m * x + v * x2 / 2.0 + et * x3 / 6.0 + de * x4 / 24.0,
                         m * x2 / 2.0 + v * x3 / 6.0 + et * x4 / 24.0 + de * x4 * x / 120.0};
    };
    // Each row advances the slope by minus its moment area divided by EI. The deflection advances
    // by the old slope times h minus the second moment area divided by EI.
    for (size_t i = first; i < n; ++i) {
        const size_t k = i - first;
        const double h = Results[i][rcThickness];
        const auto [a1, a2] = area(Results[i], h);
        slope[k + 1] = slope[k] - a1 / ei;
        w[k + 1] = w[k] + slope[k] * h - a2 / ei;
    }
    // Deflection and slope of that line at depth z.
    auto at = [&](double z) {
        // A depth above the first row takes the first boundary, and one below the last row takes
        // the last boundary.
        size_t i = first;
        while (i + 1 < n && Results[i][rcBottom] < z)
            ++i;
        const size_t k = i - first;
        const TResultRow& r = Results[i];
        if (!(z > r[rcTop]))
            return std::pair{w[k], slope[k]};
        if (!(z < r[rcBottom]))
            return std::pair{w[k + 1], slope[k + 1]};
        const double x = z - r[rcTop];
        const auto [a1, a2] = area(r, x);
        return std::pair{w[k] + slope[k] * x - a2 / ei, slope[k] - a1 / ei};
    };
    // The straight line: zero deflection at z0, then zero slope at the second
    // depth, or zero deflection there (the chord, exactly zero at both ends).
    const double z0 = zeroDeflection, span = double(second) - z0;
    const double w0 = at(z0).first;
    const std::pair<double, double> end = at(second);
    const bool chord = !secondIsRotation && span != 0.0;
    const double rise = end.first - w0;
    // With a rotation condition, the added slope cancels the slope at the second depth. Without
    // one and with zero span, only the shift by w0 remains.
    const double b = secondIsRotation ? -end.second : chord ? -rise / span : 0.0;
    auto deflection = [&](size_t k, double z) {
        // The chord is written through the ratio so that it gives exactly -rise at the second
        // depth.
        const double line = chord ? -rise * ((z - z0) / span) : b * (z - z0);
        return static_cast<float>(w[k] - w0 + line);
    };
    for (size_t i = first; i < n; ++i) {
        const size_t k = i - first;
        TResultRow& r = Results[i];
        // Rows before plainFrom store the negated rotation.
        const double sign = i < plainFrom ? -1.0 : 1.0;
        // + 0.0 turns a negated zero into zero.
        r[rcRotationTop] = static_cast<float>(sign * (slope[k] + b) + 0.0);
        r[rcRotationBottom] = static_cast<float>(sign * (slope[k + 1] + b) + 0.0);
        r[rcDeflectionTop] = deflection(k, r[rcTop]);
        r[rcDeflectionBottom] = deflection(k + 1, r[rcBottom]);
    }
}

void TWall::SumVerticalForces(float cv, bool fromPileTop)
{
    const size_t n = Results.size();
    // Each strip adds tan(Delta) times its pressure trapezoid to the slice behind. This adds to
    // what SlicePressures left, so each call adds the strip share again. Both halves of a split
    // row add their parts to the same slice.
    for (size_t j = 0; j < Bousqs.size() && j < static_cast<size_t>(kMaxBousqs); ++j) {
        const float depth = Bousqs[j].Depth;
        const int col = rcBousqTop + 2 * static_cast<int>(j);
        for (size_t i = 0; i < n; ++i) {
            const TResultRow& r = Results[i];
            const size_t slice = SliceOf(*this, i);
            if (slice >= BehindSlices.size())
                continue;
            TLayer& b = BehindSlices[slice];
            // The anchor wall also needs the slice top at or below the pile top. The head wall
            // only needs the row top at or below the strip depth.
            const bool takes = fromPileTop ? (b.Top >= depth && b.Top >= PileTop) : (r[rcTop] >= depth);
            if (takes)
                b.VerticalForce = static_cast<float>(
                    b.VerticalForce + std::tan(double(b.Delta)) * (double(r[col]) + r[col + 1]) * r[rcThickness] / 2.0);
        }
    }

    // The sums restart from zero on every call.
    Front.SumHorizontal = Front.SumVertical = Behind.SumHorizontal = Behind.SumVertical = 0.0f;
    MinValues.NormalForce = MaxValues.NormalForce = 0.0f;
    // The NormalForce terms read MomentDepth, so FindExtremalValues must set it first.
    TExtremes* extremes[] = {&MaxValues, &MinValues};
    int lastSlice = -1;
    for (size_t i = 0; i < n; ++i) {
        // The anchor wall skips the rows above its pile top.
        if (fromPileTop && Results[i][rcTop] < PileTop)
            continue;
        // The halves of a split row count their slice once.
        const int slice = static_cast<int>(SliceOf(*this, i));
        if (slice == lastSlice || static_cast<size_t>(slice) >= FrontSlices.size() ||
            static_cast<size_t>(slice) >= BehindSlices.size())
            continue;
        lastSlice = slice;
        const TLayer& f = FrontSlices[static_cast<size_t>(slice)];
        Front.SumHorizontal += f.HorizontalForce;
        Front.SumVertical += f.VerticalForce;
        // The running front sum is taken at the slice holding the moment depth. The running behind
        // sum is then added to it.
        for (TExtremes* e : extremes)
            if (e->MomentDepth > f.Top && e->MomentDepth <= f.Tip)
                e->NormalForce = Front.SumVertical;
        const TLayer& b = BehindSlices[static_cast<size_t>(slice)];
        Behind.SumHorizontal += b.HorizontalForce;
        Behind.SumVertical += b.VerticalForce;
        for (TExtremes* e : extremes)
            if (e->MomentDepth > b.Top && e->MomentDepth <= b.Tip)
                e->NormalForce += Behind.SumVertical;
    }

    // Only Fixed and Cantilever supports add cv behind.
    if (Support != spFree)
        Behind.SumVertical += cv;
    // With front 30, behind 50, an anchor vertical of 60 and a force vertical of 5, the balance is
    // 25.
    const float anchorVertical = static_cast<float>(std::tan(double(AnchorInclination)) * AnchorForce);
    VerticalBalance = Front.SumVertical + Behind.SumVertical;
    if (Support != spCantilever)
        VerticalBalance -= anchorVertical;
    for (const TForce& f : Forces) {
        VerticalBalance += f.Vertical;
        for (TExtremes* e : extremes)
            if (e->MomentDepth >= f.Depth)
                e->NormalForce += f.Vertical;
    }
    // The anchor's vertical part counts when the anchor lies at or above the moment depth.
    for (TExtremes* e : extremes)
        if (AnchorLevel <= e->MomentDepth)
            e->NormalForce -= anchorVertical;
}

void TWall::CheckFinite() const
{
    // Any non-finite value in the rows, slices, extremes or scalars raises the input message.
    bool finite = true;
    for (const TResultRow& r : Results)
        for (float v : r)
            finite = finite && std::isfinite(v);
    for (const TLayers* slices : {&FrontSlices, &BehindSlices})
        for (const TLayer& s : *slices)
            finite = finite && std::isfinite(s.K) && std::isfinite(s.PressureTop) &&
                     std::isfinite(s.PressureBottom) && std::isfinite(s.VerticalForce) &&
                     std::isfinite(s.HorizontalForce) && std::isfinite(s.VerticalStress);
    for (const TExtremes* e : {&MinValues, &MaxValues})
        for (float v : {e->CrossForceDepth, e->MomentDepth, e->DeflectionDepth, e->StressAtMinMoment,
                        e->StressAtMaxMoment, e->NormalForce, e->CrossForce, e->Moment, e->Deflection,
                        e->DeflectionAtMoment})
            finite = finite && std::isfinite(v);
    for (float v : {PileTop, AnchorLevel, PileTip, Embedment, AnchorForce, OverLength, VerticalBalance, PileSafety,
                    Front.SumHorizontal, Front.SumVertical, Behind.SumHorizontal, Behind.SumVertical})
        finite = finite && std::isfinite(v);
    if (!finite)
        sps::Raise("Invalid numeric input! Check input values.");
}

void TWall::PlaceTipBelow(int row, float x, float c, float& cv)
{
    // The top is read and the embedment is computed before ShortenRow. The loop in
    // AdditionalEmbedment reads the slice's unshortened bottom pressure.
    const double top = Results[static_cast<size_t>(row)][rcTop];
    const float dt = AdditionalEmbedment(row, x, c, cv);
    // With a top of 6.0, a pile top of 0.5, x = 0.8 and dt = 0.2, Embedment is 6.5 and PileTip is
    // 7.0.
    Embedment = static_cast<float>(top - PileTop + x + dt);
    PileTip = static_cast<float>(top + x + dt);
    // This also sets OverLength on the early returns of AdditionalEmbedment, where dt is 0 and it
    // leaves OverLength untouched.
    OverLength = dt;
    ShortenRow(row, x);
}

} // namespace wd
