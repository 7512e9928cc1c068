#include "calcframe/units.h"

#include "platform/numtext.h"

namespace cf {

std::string ImperialText(double metric, double factor, double imperialLimit, int decimals)
{
    const double imperial = metric / factor;
    return sps::FormatFixed(imperial > imperialLimit ? imperialLimit : imperial, decimals);
}

std::string MetricLoadText(double metric) { return sps::FormatFixed(metric, 0); }

} // namespace cf
