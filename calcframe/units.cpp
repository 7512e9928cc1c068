/*
 * Turns metric values into field text: the imperial quotient capped at a limit, and metric loads
 * with no set decimals.
 */
#include "calcframe/units.h"

#include "calcframe/fieldtext.h"

namespace cf {

std::string ImperialText(double metric, double factor, double imperialLimit, int decimals)
{
    const double imperial = metric / factor;
    return ShownFieldText(imperial > imperialLimit ? imperialLimit : imperial, decimals);
}

std::string MetricLoadText(double metric) { return ShownFieldText(metric, 0); }

} // namespace cf
