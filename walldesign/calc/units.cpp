/*
 * Converts values between the metric units they are stored in and the units they are shown in,
 * under the program-wide UnitSystem. Formatting multiplies by a factor and reading divides by it,
 * each only when Converts allows, so a shown value read back gives the stored value again.
 * ParseValue wraps TryParseValue with an error message. TranslateUnitLabels walks the UnitLabels
 * table, applying ReplaceAll in the direction UnitSystem selects. UnitSystem is read on each call,
 * so changing it affects every later display, parse and label translation.
 */
#include "walldesign/calc/units.h"

#include "platform/error.h"
#include "platform/numtext.h"

#include <cmath>
#include <limits>

namespace wd {

uint8_t UnitSystem = kMetric;

const TUnitLabel UnitLabels[kUnitLabelCount] = {
    {"[m]", "[ft]"},
    {"[m2]", "[ft2]"},
    {"[m4/m]", "[ft4/ft]"},
    {"[kN/m]", "[kip/ft]"},
    {"[kN/m2]", "[kip/ft2]"},
    {"[kN/m3]", "[kip/ft3]"},
    {"[m4]", "[ft4]"},
    {"[m3]", "[ft3]"},
    {"[kg/m]", "[lbs/ft]"},
    {"[cm4]", "[in4]"},
    {"[cm3]", "[in3]"},
    {"[cm2]", "[in2]"},
    {"[N/mm2]", "[lb/in2]"},
    {"[kNm/m]", "[kipft/ft]"},
    {"[kN]", "[kip]"},
    {"[cm4/m]", "[in4/ft]"},
    {"[cm3/m]", "[in3/ft]"},
    {"[kg/m2]", "[lbs/ft2]"},
    {"[cm2/m]", "[in2/ft]"},
};

namespace {

const float kSheetPileListFactors[kSheetPileColumns] = {kAreaFactor, kMassFactor, kInertiaFactor, kModulusFactor};
const float kSteelGradeListFactors[kSteelGradeColumns] = {kYieldFactor};

// Angles are found by exact equality with RadianFactor, so they convert in both systems; every
// other factor converts only in imperial.
bool Converts(uint8_t system, float factor)
{
    return system == kImperial || factor == RadianFactor;
}

} // namespace

// A column that is negative or past the list's table falls through to kNoFactor.
float ListColumnFactor(TCatalogueList list, int column)
{
    switch (list) {
    case TCatalogueList::SheetPiles:
        if (column >= 0 && column < kSheetPileColumns)
            return kSheetPileListFactors[column];
        break;
    case TCatalogueList::SteelGrades:
        if (column >= 0 && column < kSteelGradeColumns)
            return kSteelGradeListFactors[column];
        break;
    }
    return kNoFactor;
}

std::string FormatValue(float value, float factor)
{
    return FormatValueIn(UnitSystem, value, factor);
}

std::string FormatValueIn(uint8_t system, float value, float factor)
{
    // The product of two singles is exact in double precision.
    double shown = Converts(system, factor) ? static_cast<double>(value) * static_cast<double>(factor) : value;
    return sps::FormatFixed(shown, 3);
}

bool TryParseValue(std::string_view text, float factor, float& value)
{
    double parsed = 0;
    // Passing ".," lets either character act as the decimal separator.
    if (!sps::TryParseFloat(text, parsed, ".,"))
        return false;
    // A value beyond the single range, such as 1e39, is refused before it is narrowed to float.
    if (std::fabs(parsed) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    float read = static_cast<float>(parsed);
    // Dividing by a small factor can overflow. For example, 3e38 / 0.0063636685 becomes infinite,
    // and the isfinite check refuses it.
    if (Converts(UnitSystem, factor))
        read /= factor;
    if (!std::isfinite(read))
        return false;
    // `value` is written only after every check has passed, so a refused text leaves it untouched.
    value = read;
    return true;
}

float ParseValue(const std::string& text, float factor, const std::string& field)
{
    float value = 0;
    if (!TryParseValue(text, factor, value))
        sps::Raise("\"" + text + "\" is not a valid number: " + field);
    return value;
}

std::string TranslateUnitLabels(const std::string& text)
{
    std::string result = text;
    for (const TUnitLabel& label : UnitLabels) {
        // Imperial replaces metric labels by their partners, and metric does the reverse.
        if (UnitSystem == kImperial)
            ReplaceAll(result, label.Metric, label.Imperial);
        else
            ReplaceAll(result, label.Imperial, label.Metric);
    }
    return result;
}

bool ReplaceAll(std::string& text, const std::string& oldText, const std::string& newText)
{
    // An empty oldText would be found at every position, so both this case and equal texts return
    // false before any search.
    if (oldText.empty() || oldText == newText)
        return false;
    bool replaced = false;
    size_t pos = text.find(oldText);
    while (pos != std::string::npos) {
        text.replace(pos, oldText.size(), newText);
        replaced = true;
        // Searching on from after the inserted text keeps a newText that contains oldText from
        // being matched again, as with "[[m]]" for "[m]".
        pos = text.find(oldText, pos + newText.size());
    }
    return replaced;
}

} // namespace wd
