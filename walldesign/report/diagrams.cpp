/*
 * Draws a wall's result components over depth, side by side in one TDrawing. BuildResultDiagrams
 * collects the characteristic depths in a TMarkedDepths, which keeps them sorted and thins out
 * close ones. It then finds each component's value range and marks the depths of its extremes. The
 * ranges fix the total width and the depth scale, then dotted depth lines are drawn across and
 * each component is drawn at its own zero line.
 */
#include "walldesign/report/diagrams.h"

#include "walldesign/calc/units.h"
#include "walldesign/report/colors.h"
#include "walldesign/report/drawing.h"

#include "platform/error.h"

#include <algorithm>
#include <cmath>

namespace wd {

// Narrowing to float first turns a double beyond float range into infinity, so it is rejected here
// along with NaN.
std::string FormatReportValue(double value, float factor)
{
    const float single = static_cast<float>(value);
    if (!std::isfinite(single))
        sps::Raise("Invalid numeric input! Check input values.");
    return FormatValue(single, factor);
}

// Every other component, out-of-range ones included, falls to the pressure factor; ComponentUnit
// has the same cases, so factor and label agree.
float ComponentFactor(int component)
{
    switch (component) {
    case ciCross: return kForceFactor;
    case ciMoment: return kMomentFactor;
    case ciRotation: return kNoFactor;
    case ciDeflection: return kLengthFactor;
    default: return kPressureFactor;
    }
}

const char* ComponentUnit(int component)
{
    switch (component) {
    case ciCross: return "[kN/m]";
    case ciMoment: return "[kNm/m]";
    case ciRotation: return "[Rad]";
    case ciDeflection: return "[m]";
    default: return "[kN/m2]";
    }
}

// Component c's values sit in column 3 + 2c at the row's top depth and 4 + 2c at its bottom, so
// component 1 reads columns 5 and 6. A bad component or row gives two zeros.
std::pair<float, float> GetResultPair(const TWall& wall, int component, int row)
{
    if (component < 0 || component >= ciCount || row < 0 || row >= static_cast<int>(wall.Results.size()))
        return {0.0f, 0.0f};
    const TResultRow& r = wall.Results[static_cast<size_t>(row)];
    return {r[static_cast<size_t>(3 + 2 * component)], r[static_cast<size_t>(4 + 2 * component)]};
}

// Keeps depths_ sorted without exact duplicates and thins out close ones. A depth within 5% of
// span_ of its neighbour at or above, else of the one below, replaces that neighbour. With span_
// 10 and depths {2, 6}, 6.3 replaces 6 while 4 is added between them. The negated range test also
// drops NaN.
void TMarkedDepths::InsertMarkDepth(float z)
{
    if (!(z >= top_ && z <= bottom_))
        return;
    size_t k = static_cast<size_t>(std::lower_bound(depths_.begin(), depths_.end(), z) - depths_.begin());
    if (k < depths_.size() && depths_[k] == z)
        return;
    if (k < depths_.size() && std::fabs(depths_[k] - z) / span_ < 0.05f) {
        depths_[k] = z;
        return;
    }
    if (k > 0 && std::fabs(depths_[k - 1] - z) / span_ < 0.05f) {
        depths_[k - 1] = z;
        return;
    }
    depths_.insert(depths_.begin() + static_cast<std::ptrdiff_t>(k), z);
}

namespace {

// The wall's characteristic depths: soil and water levels, the anchor, layer
// bounds, pressure strips and forces, then the ends of the results.
void MarkWallDepths(const TWall& wall, float top0, float bottomZ, TMarkedDepths& marks)
{
    marks.InsertMarkDepth(wall.Front.SoilLevel);
    marks.InsertMarkDepth(wall.Behind.SoilLevel);
    marks.InsertMarkDepth(wall.Front.WaterLevel);
    marks.InsertMarkDepth(wall.Behind.WaterLevel);
    marks.InsertMarkDepth(wall.AnchorLevel);
    for (const TLayer& l : wall.FrontLayers) {
        marks.InsertMarkDepth(l.Top);
        marks.InsertMarkDepth(l.Tip);
    }
    for (const TLayer& l : wall.BehindLayers) {
        marks.InsertMarkDepth(l.Top);
        marks.InsertMarkDepth(l.Tip);
    }
    for (const TPressure& p : wall.Pressures) {
        marks.InsertMarkDepth(p.DepthTop);
        marks.InsertMarkDepth(p.DepthTip);
    }
    for (const TForce& f : wall.Forces)
        marks.InsertMarkDepth(f.Depth);
    // Marked last, so the ends of the results replace any earlier mark within 5% of them.
    marks.InsertMarkDepth(top0);
    marks.InsertMarkDepth(bottomZ);
}

// Smallest and largest value of each component first..last (0 when all its
// values lie on one side); the depths of both are marked.
struct TComponentRanges {
    // Indexed by component minus first; Min never exceeds 0 and Max is never below it, as both
    // start at zero.
    std::vector<float> Min;
    std::vector<float> Max;
};

// Strict comparisons keep the shallowest depth at a tie. If no value passes zero on a side, that
// depth stays 0, and 0 is marked when it lies between the ends.
TComponentRanges ComponentRanges(const TWall& wall, int first, int last, TMarkedDepths& marks)
{
    const std::vector<TResultRow>& results = wall.Results;
    int n = last - first + 1;
    std::vector<float> minV(static_cast<size_t>(n), 0.0f), maxV(static_cast<size_t>(n), 0.0f);
    for (int c = first; c <= last; c++) {
        size_t i = static_cast<size_t>(c - first);
        float minDepth = 0, maxDepth = 0;
        for (int r = 0; r < static_cast<int>(results.size()); r++) {
            auto [a, b] = GetResultPair(wall, c, r);
            const TResultRow& row = results[static_cast<size_t>(r)];
            if (a < minV[i]) {
                minV[i] = a;
                minDepth = row[rcTop];
            }
            if (a > maxV[i]) {
                maxV[i] = a;
                maxDepth = row[rcTop];
            }
            if (b < minV[i]) {
                minV[i] = b;
                minDepth = row[rcBottom];
            }
            if (b > maxV[i]) {
                maxV[i] = b;
                maxDepth = row[rcBottom];
            }
        }
        marks.InsertMarkDepth(maxDepth);
        marks.InsertMarkDepth(minDepth);
    }
    return {std::move(minV), std::move(maxV)};
}

// The components side by side: the total width with gaps of a tenth of the
// values' width between them, and the scale that fits the depths to it.
struct TDiagramScale {
    float Width;
    float Gap;
    float Ratio;
};

// Ratio scales depth so the whole span is as tall as the diagrams are wide. Ranges 40 and 60 over
// two components give w 100, gap 10 and width 110, and over a span of 20 a ratio of 5.5. All-zero
// ranges give ratio 0, which is replaced by 1.
TDiagramScale DiagramScale(const TComponentRanges& ranges, int first, int last, float span)
{
    float w = 0;
    for (size_t i = 0; i < ranges.Min.size(); i++)
        w += ranges.Max[i] - ranges.Min[i];
    float g = 0.1f * w;
    w += static_cast<float>(last - first) * g;
    float ratio = w / span;
    if (ratio == 0 || !std::isfinite(ratio))
        ratio = 1.0f;
    return {w, g, ratio};
}

// The marked depths as dotted lines across, labelled at the left.
void DrawDepthLines(TDrawing& drawing, const std::vector<float>& depth, const TDiagramScale& scale)
{
    const std::string depthUnit = TranslateUnitLabels(" [m] ");
    // Labels are right-aligned at x 0, left of the diagrams; the pen style comes from the caller.
    for (float d : depth) {
        drawing.Line(0, scale.Ratio * d, scale.Width, scale.Ratio * d);
        drawing.TextAt(FormatReportValue(d, kLengthFactor) + depthUnit, sps::taRight | sps::taBaseline, 0,
                       scale.Ratio * d);
    }
}

// Component c over depth with its zero line at x0: values labelled at the top,
// at the marked depths and at the bottom, its unit below.
void DrawComponent(TDrawing& drawing, const TWall& wall, int c, float x0, float minV, float maxV,
                   const std::vector<float>& depth, float ratio)
{
    // Needs at least one result row. prev holds the previous row's bottom value and starts on the
    // zero line, so each row draws a step to its top value, then a slope to its bottom value.
    const float top0 = wall.Results.front()[rcTop];
    const float bottomZ = wall.Results.back()[rcBottom];
    float factor = ComponentFactor(c);
    size_t k = 0;
    float prev = 0;
    drawing.Font.SetStyle(sps::fsBold);
    for (int r = 0; r < static_cast<int>(wall.Results.size()); r++) {
        const TResultRow& row = wall.Results[static_cast<size_t>(r)];
        float t = row[rcTop], b = row[rcBottom];
        auto [va, vb] = GetResultPair(wall, c, r);
        drawing.Line(x0 + prev, ratio * t, x0 + va, ratio * t);
        drawing.Line(x0 + va, ratio * t, x0 + vb, ratio * b);
        // depth is sorted, so k only moves forward; rows are labelled at the top and where their
        // top depth is exactly a mark.
        while (k < depth.size() && depth[k] < t)
            k++;
        bool atMark = k < depth.size() && t == depth[k];
        if (r == 0 || atMark) {
            float y = ratio * (k < depth.size() ? depth[k] : t);
            // When prev lies at least 0.0001 above va, both ends of the step are labelled;
            // otherwise one label is written at va.
            if (prev - va < 0.0001f) {
                drawing.TextAt(FormatReportValue(va, factor), sps::taBaseline, x0 + va, y);
            } else {
                drawing.TextAt(FormatReportValue(prev, factor), sps::taBaseline, x0 + prev, y);
                drawing.TextAt(FormatReportValue(va, factor), sps::taLeft | sps::taTop, x0 + va, y);
            }
        }
        prev = vb;
    }
    // Closes the curve back to the zero line at the last depth.
    drawing.Line(x0 + prev, ratio * bottomZ, x0, ratio * bottomZ);
    drawing.TextAt(FormatReportValue(prev, factor), sps::taBaseline, x0 + prev, ratio * bottomZ);
    drawing.Font.SetStyle(0);
    drawing.Line(x0, ratio * top0, x0, ratio * bottomZ);
    drawing.TextAt(TranslateUnitLabels(ComponentUnit(c)), sps::taCenter | sps::taTop, x0 + (minV + maxV) / 2,
                   drawing.MaxY);
}

} // namespace

void TWall::BuildResultDiagrams(TDrawing& drawing, int first, int last) const
{
    const TDrawingColors& colors = DrawingColors();
    // Components outside 0 to ciCount - 1 are cut off; the background is set even when nothing is
    // drawn.
    first = std::max(first, 0);
    last = std::min(last, ciCount - 1);
    drawing.BackgroundColor = colors.BG;
    if (last < first || Results.empty())
        return;
    float top0 = Results.front()[rcTop];
    float bottomZ = Results.back()[rcBottom];
    float span = bottomZ - top0;
    if (!(span > 0))
        return; // no depth to draw over

    // The wall's depths are marked before ComponentRanges adds the extremes' depths, and the scale
    // needs the ranges.
    TMarkedDepths marks(top0, bottomZ);
    MarkWallDepths(*this, top0, bottomZ, marks);
    const TComponentRanges ranges = ComponentRanges(*this, first, last, marks);
    const TDiagramScale scale = DiagramScale(ranges, first, last, span);

    drawing.Brush.SetStyle(sps::bsClear);
    drawing.Pen.SetColor(colors.Axis);
    drawing.Pen.SetStyle(sps::psDot);
    drawing.Font.SetColor(colors.Text);
    DrawDepthLines(drawing, marks.Depths(), scale);

    drawing.Pen.SetColor(colors.Text);
    drawing.Pen.SetStyle(sps::psSolid);
    float x0 = 0;
    for (int c = first; c <= last; c++) {
        size_t i = static_cast<size_t>(c - first);
        // Shifting by -Min starts each diagram at the previous right edge plus the gap. With Min
        // -20 and Max 30 from x0 0, the zero line is at 20 and the diagram covers 0 to 50.
        x0 -= ranges.Min[i];
        DrawComponent(drawing, *this, c, x0, ranges.Min[i], ranges.Max[i], marks.Depths(), scale.Ratio);
        x0 += ranges.Max[i] + scale.Gap;
    }
}

} // namespace wd
