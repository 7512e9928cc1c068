// The tip searches' scan down one integrated result row: step by step from the
// row's top until the cross force or moment at the step shows the sign change
// the search looks for.
#pragma once

#include "walldesign/calc/wall.h"

#include <cstdint>

namespace wd {

// Steps over a row of thickness h: h/25 (coarse), h/250 (fine), or 0.01 m.
inline constexpr int kCoarseSteps = 25;
inline constexpr int kFineSteps = 250;
inline constexpr double kCentimetreStep = 0.01;

// The steps of a scan and how it treats the row's bottom.
enum class TRowScan : uint8_t {
    // Steps of h/25; the 25th is the row's bottom, taken untested: the caller
    // saw the sign change there.
    CoarseToBottom,
    // Steps of h/25 and one more below the row; a change there lies beyond it.
    CoarseOneBeyond,
    // Steps of h/250, each tested, the last one at the row's bottom.
    Fine,
    // Steps of 0.01 m; the first one not above the row's bottom is the bottom,
    // taken untested.
    CentimetreToBottom,
};

enum class TScanStop : uint8_t {
    Changed, // the test held at X, inside the row
    Bottom,  // X is the row's bottom, reached untested; its own end values are back
    Beyond,  // the test held only at the step below the row
    None,    // no step's test held; X is the last step's
};

struct TRowScanResult {
    float X;
    TScanStop Stop;
};

// Depth below the row's top of step k (k from 1).
inline float RowScanStep(TRowScan scan, float h, int k)
{
    switch (scan) {
    case TRowScan::Fine:
        return static_cast<float>(k * (double(h) / kFineSteps));
    case TRowScan::CentimetreToBottom:
        return static_cast<float>(k * kCentimetreStep);
    default:
        return static_cast<float>(k * (double(h) / kCoarseSteps));
    }
}

// Steps down `row`: at each tested step x the row's bottom cross force and
// moment become those at x, then `changed(x)` tells whether the search stops.
template <typename Changed>
TRowScanResult ScanRowForTip(TResultRow& row, TRowScan scan, Changed changed)
{
    const float h = row[rcThickness];
    const float crossBottom = row[rcCrossBottom], momentBottom = row[rcMomentBottom];
    // Steps after which a scan without a bottom ends (0: it ends at its bottom).
    const int last = scan == TRowScan::Fine              ? kFineSteps
                     : scan == TRowScan::CoarseOneBeyond ? kCoarseSteps + 1
                                                         : 0;
    for (int k = 1;; ++k) {
        const bool coarseBottom = scan == TRowScan::CoarseToBottom && k == kCoarseSteps;
        const float x = coarseBottom ? h : RowScanStep(scan, h, k);
        if (coarseBottom || (scan == TRowScan::CentimetreToBottom && !(x < h))) {
            row[rcCrossBottom] = crossBottom;
            row[rcMomentBottom] = momentBottom;
            return {h, TScanStop::Bottom};
        }
        row[rcCrossBottom] = static_cast<float>(TWall::CrossAt(row, x));
        row[rcMomentBottom] = static_cast<float>(TWall::MomentAt(row, x));
        if (changed(x))
            return {x, k > kCoarseSteps && scan == TRowScan::CoarseOneBeyond ? TScanStop::Beyond : TScanStop::Changed};
        if (k == last)
            return {x, TScanStop::None};
    }
}

} // namespace wd
