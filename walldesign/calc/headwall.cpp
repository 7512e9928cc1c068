// Head wall: Free, Fixed and Cantilever earth support by the Blum method,
// with the tip refinements, deflections and the vertical balance.
#include "walldesign/calc/earthpressure.h"
#include "walldesign/calc/tipscan.h"
#include "walldesign/calc/wall.h"

#include "platform/error.h"

#include <algorithm>
#include <cmath>

namespace wd {

namespace {

// Cross force corrected by the anchor force that makes the moment zero at depth z.
float CorrectedCross(float v, float m, float z, float anchorLevel)
{
    // Adds the anchor force -m/(z - anchorLevel) that cancels the moment m at depth z. Example:
    // v=10, m=-20, z=5 and anchor level 1 give 10 + 20/4 = 15.
    return static_cast<float>(v - double(m) / (double(z) - anchorLevel));
}

} // namespace

// The steps run in a fixed order. Preparation, layer pressures and result rows come first. Then
// the support case finds the tip, truncates the rows and fills the deflections, and the extremes,
// vertical balance, pile check and finiteness check work on those truncated rows.
void THeadwall::Calculate()
{
    TSection* section = Section();
    // An anchor wall in the section takes this wall's anchor force, and cantilever support sets
    // that force to zero.
    if (Support == spCantilever && section && section->AnchorWall)
        sps::Raise("Cannot calculate section as cantilever while containing a anchorwall.");

    Prepare();
    LayerPressures();
    FillResults();

    // cv carries a vertical force from the tip refinement into the vertical balance. Free support
    // leaves it zero.
    float cv = 0.0f;
    switch (Support) {
    case spFree:
        FreeSupport();
        FreeDeflection();
        break;
    case spFixed:
        cv = FixedSupport();
        FixedDeflection();
        break;
    // Any Support value other than Free or Fixed takes the Cantilever path.
    default:
        cv = CantileverSupport();
        CantileverDeflection();
        break;
    }
    FindExtremalValues();
    CheckVerticalEquilibrium(cv);
    PileCheck();
    CheckFinite();
}

void THeadwall::Prepare()
{
    ValidateInput();
    // Depth grows downward, so the pile top becomes the higher of itself and the soil level
    // behind.
    PileTop = std::min(PileTop, Behind.SoilLevel);
    // Both last layers are made to reach at least three times the free height below the pile top,
    // which gives the tip search room. Example: top 0 and front soil 4 give 12, so a last tip of
    // 10 becomes 12.
    const float v = static_cast<float>(PileTop + 3.0 * (double(Front.SoilLevel) - PileTop));
    FrontLayers.back().Tip = std::max(FrontLayers.back().Tip, v);
    BehindLayers.back().Tip = std::max(BehindLayers.back().Tip, v);
    // The anchor level is raised to the pile top before it is used: check it as used.
    if (!IsCantilever() && std::max(AnchorLevel, PileTop) >= Front.SoilLevel)
        sps::Raise("Anchorlevel too low!");
    // The base preparation runs after these adjustments, so it sees the clipped pile top and the
    // extended layers.
    TWall::Prepare();
}

void THeadwall::CheckVerticalEquilibrium(float cv)
{
    SumVerticalForces(cv, false);
}

// ---------------------------------------------------------------- Free support

void THeadwall::FreeSupport()
{
    // The anchor force is recomputed for each candidate row. Clearing it first leaves zero if no
    // row below the front soil is reached.
    AnchorForce = 0.0f;
    OverLength = 0.0f;
    PileTip = PileTop;
    float v = 0.0f, m = 0.0f;
    for (size_t i = 0; i < Results.size(); ++i) {
        const int row = static_cast<int>(i);
        // Rows above the front soil are integrated too, so the running cross force and moment are
        // complete when the search begins.
        IntegrateRow(row, v, m, false);
        const TResultRow& r = Results[i];
        if (r[rcTop] < Front.SoilLevel)
            continue;
        // This is the anchor force that makes the moment zero at the row's bottom. Bottom 8,
        // anchor level 2 and moment -60 give 10.
        AnchorForce = static_cast<float>(-double(r[rcMomentBottom]) / (double(r[rcBottom]) - AnchorLevel));
        const float vt = CorrectedCross(r[rcCrossTop], r[rcMomentTop], r[rcTop], AnchorLevel);
        const float vb = CorrectedCross(r[rcCrossBottom], r[rcMomentBottom], r[rcBottom], AnchorLevel);
        // A corrected cross force below 0.5% of the raw one counts as zero. The tip then sits on
        // the row's bottom and needs no refinement.
        if (std::fabs(double(vb)) < std::fabs(0.005 * r[rcCrossBottom])) {
            PileTip = r[rcBottom];
            Embedment = static_cast<float>(double(r[rcBottom]) - PileTop);
            TruncateRows(row);
            break;
        }
        // A sign change puts the tip inside this row. If the refinement finds no change, the tip
        // stays at the pile top and the loop goes on to the next row.
        if (Sign(vt) != Sign(vb)) {
            RefineFreeTip(row);
            if (PileTip != PileTop) {
                TruncateRows(row);
                break;
            }
        }
    }
    if (PileTip == PileTop)
        RaiseEquilibriumFailure();

    // The truncated and shortened rows are integrated again from zero, with the flag set to true.
    v = m = 0.0f;
    for (size_t i = 0; i < Results.size(); ++i)
        IntegrateRow(static_cast<int>(i), v, m, true);
}

void THeadwall::RefineFreeTip(int row)
{
    TResultRow& r = Results[static_cast<size_t>(row)];
    const float top = r[rcTop];
    const int signTop = Sign(CorrectedCross(r[rcCrossTop], r[rcMomentTop], top, AnchorLevel));
    // The coarse scan may step one beyond the row's bottom. At each trial depth x it sets the
    // anchor force that cancels the moment at top + x, then tests the corrected cross force
    // against its sign at the row's top.
    const TRowScanResult scan = ScanRowForTip(r, TRowScan::CoarseOneBeyond, [&](float x) {
        AnchorForce = static_cast<float>(-double(r[rcMomentBottom]) / (double(top) + x - AnchorLevel));
        const float corrected = static_cast<float>(double(r[rcCrossBottom]) + AnchorForce);
        return Sign(corrected) != signTop;
    });
    // With no change found, the tip stays unset and the anchor force keeps its last trial value,
    // which the caller recomputes for the next row.
    if (scan.Stop != TScanStop::Changed)
        return;
    const float x = scan.X;
    // The anchor force was chosen to make the moment at the tip zero, so the moment is stored as
    // exactly zero.
    r[rcMomentBottom] = 0.0f;
    Embedment = static_cast<float>(double(top) + x - PileTop);
    PileTip = static_cast<float>(double(top) + x);
    ShortenRow(row, x);
}

void THeadwall::FreeDeflection()
{
    // Zero deflection at the anchor and at the tip.
    if (!Results.empty())
        ElasticLine(0, BendingStiffness(100.0f), AnchorLevel, Results.back()[rcBottom], false, 0);
}

// ---------------------------------------------------------------- Fixed support

float THeadwall::FixedSupport()
{
    // Rotation phi and deflection w are carried down the rows starting from zero at the top. wa
    // holds the deflection of the row that starts exactly at the anchor level; if no row starts
    // there, it stays zero.
    const double ei = BendingStiffness(100.0f);
    float v = 0.0f, m = 0.0f, phi = 0.0f, w = 0.0f, wa = 0.0f;
    float cv = 0.0f;
    for (size_t i = 0; i < Results.size(); ++i) {
        const int row = static_cast<int>(i);
        IntegrateRow(row, v, m, false);
        TResultRow& r = Results[i];
        const double h = r[rcThickness], mt = r[rcMomentTop], mb = r[rcMomentBottom];
        r[rcRotationTop] = phi;
        // The rotation grows by the area of the linear moment diagram over EI, which is h(mt +
        // mb)/2/EI.
        r[rcRotationBottom] = static_cast<float>(phi + (mt * h + (mb - mt) * h / 2.0) / ei);
        r[rcDeflectionTop] = w;
        // The deflection adds phi·h plus h²(2mt + mb)/(6EI) for a moment that varies linearly
        // across the row.
        r[rcDeflectionBottom] =
            static_cast<float>(w + double(r[rcRotationTop]) * h + h * h * (mt / 2.0 + (mb - mt) / 6.0) / ei);
        phi = r[rcRotationBottom];
        w = r[rcDeflectionBottom];
        if (r[rcTop] == AnchorLevel)
            wa = r[rcDeflectionTop];
        // The tip can lie only in a row that reaches below the front soil level.
        if (!(r[rcBottom] > Front.SoilLevel))
            continue;

        // The anchor force cancels the bottom moment over the lever l. dphi and dw are the
        // rotation and deflection that this force's moment adds over l. f is the slope at the
        // bottom minus the chord slope back to the anchor, and it is zero when the tangent at the
        // tip passes through the anchor.
        const double l = double(r[rcBottom]) - AnchorLevel;
        AnchorForce = static_cast<float>(-mb / l);
        const float dphi = static_cast<float>(l * -mb / (2.0 * ei));
        const float dw = static_cast<float>(l * l * -mb / (6.0 * ei));
        const float f = static_cast<float>(dphi + double(r[rcRotationBottom]) -
                                           (double(dw) + r[rcDeflectionBottom] - wa) / l);
        // An exact zero places the tip on this row's bottom. The remaining cross force goes into
        // the additional embedment below, which also becomes the over-length.
        if (f == 0.0f) {
            const float c = static_cast<float>(-(double(r[rcCrossBottom]) + AnchorForce));
            const float dt = AdditionalEmbedment(row, 0.0f, c, cv);
            Embedment = static_cast<float>(double(r[rcBottom]) - PileTop + dt);
            PileTip = static_cast<float>(double(r[rcBottom]) + dt);
            OverLength = dt;
            TruncateRows(row);
            return cv;
        }
        // f has turned positive inside this row. A row that starts at or above the front soil
        // cannot hold the fixed support.
        if (f > 0.0f) {
            if (r[rcTop] <= Front.SoilLevel)
                sps::Raise("No Fixed Support possible!");
            RefineFixedTip(row, wa, cv);
            TruncateRows(row);
            return cv;
        }
    }
    // No row reached f >= 0, so there is no fixed-support tip.
    RaiseEquilibriumFailure();
}

void THeadwall::RefineFixedTip(int row, float wa, float& cv)
{
    const double ei = BendingStiffness(100.0f);
    TResultRow& r = Results[static_cast<size_t>(row)];
    const double top = r[rcTop], h = r[rcThickness];
    const double phiTop = r[rcRotationTop], wTop = r[rcDeflectionTop], mt = r[rcMomentTop];
    // The fine scan rebuilds the bottom rotation and deflection for a row cut at x from the top
    // values and MomentAt. It stops at the first x where f is no longer negative.
    const TRowScanResult scan = ScanRowForTip(r, TRowScan::Fine, [&](float x) {
        const double mx = MomentAt(r, x);
        r[rcDeflectionBottom] =
            static_cast<float>(wTop + phiTop * x + (mt * x * x / 2.0 + (mx - mt) * x * x * x / (6.0 * h)) / ei);
        r[rcRotationBottom] = static_cast<float>(phiTop + (mt * x + (mx - mt) * x * x / (2.0 * h)) / ei);
        const double l = top + x - AnchorLevel;
        AnchorForce = static_cast<float>(-mx / l);
        const float dphi = static_cast<float>(l * -mx / (2.0 * ei));
        const float dw = static_cast<float>(l * l * -mx / (6.0 * ei));
        const float f = static_cast<float>(dphi + double(r[rcRotationBottom]) -
                                           (double(dw) + r[rcDeflectionBottom] - wa) / l);
        return f >= 0.0f;
    });
    // If f never became non-negative inside the row, there is no tip.
    if (scan.Stop != TScanStop::Changed)
        RaiseEquilibriumFailure();

    // The cross force left at the tip after the anchor force is carried by embedment placed below
    // it.
    PlaceTipBelow(row, scan.X, static_cast<float>(-(double(r[rcCrossBottom]) + AnchorForce)), cv);
}

void THeadwall::FixedDeflection()
{
    // The fixed-support rows were built without the anchor force. Here it is added to every row
    // that starts at or below the anchor level, with the lever measured from the anchor. Example:
    // force 10, row top 5 and anchor 2 add 30 to the top moment.
    for (TResultRow& r : Results) {
        if (r[rcTop] < AnchorLevel)
            continue;
        r[rcCrossTop] += AnchorForce;
        r[rcCrossBottom] += AnchorForce;
        r[rcMomentTop] = static_cast<float>(r[rcMomentTop] + (double(r[rcTop]) - AnchorLevel) * AnchorForce);
        r[rcMomentBottom] =
            static_cast<float>(r[rcMomentBottom] + (double(r[rcBottom]) - AnchorLevel) * AnchorForce);
    }
    // Zero deflection at the anchor and at the theoretical tip; the tip search
    // has placed the tip where the tangent there passes through the anchor, so
    // the line is also horizontal at the tip.
    if (!Results.empty())
        ElasticLine(0, BendingStiffness(2.1e8f), AnchorLevel, Results.back()[rcBottom], false, 0);
}

// ---------------------------------------------------------------- Cantilever support

float THeadwall::CantileverSupport()
{
    AnchorForce = 0.0f;
    float v = 0.0f, m = 0.0f, cv = 0.0f;
    bool found = false;
    for (size_t i = 0; i < Results.size(); ++i) {
        const int row = static_cast<int>(i);
        IntegrateRow(row, v, m, false);
        const TResultRow& r = Results[i];
        // Only a row starting below the front soil whose moment changes sign across it can hold
        // the cantilever tip.
        if (r[rcTop] > Front.SoilLevel && Sign(r[rcMomentTop]) != Sign(r[rcMomentBottom])) {
            RefineCantileverTip(row, cv);
            TruncateRows(row);
            found = true;
            break;
        }
    }
    // After truncation, the last row must still show the moment's sign change; otherwise there is
    // no balance.
    if (!found || Results.empty() ||
        Sign(Results.back()[rcMomentTop]) == Sign(Results.back()[rcMomentBottom]))
        RaiseEquilibriumFailure();
    return cv;
}

void THeadwall::RefineCantileverTip(int row, float& cv)
{
    TResultRow& r = Results[static_cast<size_t>(row)];
    const int signTop = Sign(r[rcMomentTop]);
    // At most to the row's bottom, where the caller saw the sign change.
    const TRowScanResult scan =
        ScanRowForTip(r, TRowScan::CentimetreToBottom, [&](float) { return Sign(r[rcMomentBottom]) != signTop; });
    // The cross force at the row's bottom after the scan is carried by embedment placed below the
    // tip.
    PlaceTipBelow(row, scan.X, -r[rcCrossBottom], cv);
}

void THeadwall::CantileverDeflection()
{
    // Clamped at the theoretical tip; the rotation columns hold -w'.
    if (!Results.empty()) {
        const float tip = Results.back()[rcBottom];
        ElasticLine(0, BendingStiffness(2.1e8f), tip, tip, true, Results.size());
    }
}

} // namespace wd
