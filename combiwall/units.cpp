/*
 * Each function passes its metric value to cf::ImperialText with its conversion factor, Kestrane's
 * imperial limit as the cap and the number of decimals, so 11000 kNm/m gives "2472.0".
 */
#include "combiwall/units.h"

namespace cw {

std::string ImperialMomentText(double momentKNm)
{
    return cf::ImperialText(momentKNm, cf::kMomentFactor, kMaxMomentImperial, 1);
}

std::string ImperialLoadText(double loadKN) { return cf::ImperialText(loadKN, cf::kLoadFactor, kMaxLoadImperial, 1); }

std::string ImperialDeflectionText(double deflectionCm)
{
    return cf::ImperialText(deflectionCm, cf::kDeflectionFactor, kMaxDeflectionImperial, 1);
}

std::string FeetText(double metres, double limitFeet, int decimals)
{
    return cf::ImperialText(metres, cf::kLengthFactor, limitFeet, decimals);
}

} // namespace cw
