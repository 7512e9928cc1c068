/*
 * Counts the sheet pile pairs needed for a wall length, then derives the total mass, the real wall
 * length and the weight per area, formatted in metric or imperial units. Any case that cannot be
 * counted leaves every text at " N/A " and `available` false.
 */
#include "corrosion/quantities.h"

#include "calcframe/rounding.h"
#include "calcframe/units.h"
#include "corrosion/text.h"
#include "corrosion/units.h"
#include "platform/numtext.h"

#include <cmath>
#include <limits>

namespace cr {

Quantities ComputeQuantities(bool selected, double wallLength, double pileLength, double b, double mass, bool metric)
{
    Quantities q;
    q.pairsText = q.totalText = q.wallText = q.weightText = " N/A ";
    // Without a positive pair width there is nothing to count.
    if (!selected || !(b > 0))
        return q;
    // The pair count is rounded half-even to a whole number. For example, a length of 100.35 over
    // b = 1.2 is 83.625, which gives 84 pairs.
    const double pairs = cf::RoundDecimalHalfEven(wallLength / b, 0);
    // A NaN or negative count, or one too large for int32, is rejected before the cast.
    if (!(pairs >= 0) || pairs > std::numeric_limits<int32_t>::max())
        return q;

    q.available = true;
    q.pairs = static_cast<int32_t>(pairs);
    q.totalMass = q.pairs * mass * pileLength;
    q.realWallLength = b * q.pairs;
    q.pairsText = std::to_string(q.pairs);
    if (metric) {
        q.totalText = Fixed(q.totalMass / 1000.0, 1);
        q.wallText = Fixed(q.realWallLength, 1);
        q.weightText = Fixed(mass / b, 1);
    } else {
        q.totalText = Fixed(q.totalMass / 1000.0 * kNetTonPerTonne, 1);
        q.wallText = Fixed(q.realWallLength / cf::kLengthFactor, 1);
        q.weightText = Fixed(mass / b / kKgM2PerLbFt2, 2);
    }
    return q;
}

} // namespace cr
