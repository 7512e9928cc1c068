/*
 * Parses the text of a calculator field strictly, and writes numbers back as field text.
 * ExactFieldText keeps the value exact by checking that the fixed text parses back to it.
 * ShownFieldText widens the decimals to reach four significant digits and trims the trailing zeros
 * it added.
 */
#include "calcframe/fieldtext.h"

#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace cf {

bool ParseFieldNumber(const std::string& text, double& value)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const size_t last = text.find_last_not_of(" \t");
    const std::string t = text.substr(first, last - first + 1);
    const char sep = sps::DecimalSeparator();
    int digits = 0;
    int seps = 0;
    // Only digits and the program's separator pass, so signs, exponents and the other separator
    // are no value. For example, "-1" and "1e3" fail.
    for (char c : t) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == sep)
            ++seps;
        else
            return false;
    }
    if (digits == 0 || seps > 1)
        return false;
    double v = 0;
    if (!sps::TryParseFloat(t, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::string ExactFieldText(double value, int decimals)
{
    const std::string fixed = sps::FormatFixed(value, decimals);
    double back = 0;
    if (!std::isfinite(value) || (sps::TryParseFloat(fixed, back) && back == value))
        return fixed;
    return sps::FormatShortest(value);
}

std::string ShownFieldText(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return sps::FormatFixed(value, decimals);
    // Decimals that give four significant digits, at most 15.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // For 445.864, floor(log10) is 2, so needed = 4 - 1 - 2 = 1 decimal. For 0.5079991 it is -1,
    // which gives 4.
    const int needed = std::min(kShownSignificantDigits - 1 - magnitude, 15);
    if (needed <= decimals)
        return sps::FormatFixed(value, decimals);
    std::string text = sps::FormatFixed(value, needed);
    const size_t separator = text.find(sps::DecimalSeparator());
    const size_t keep = decimals > 0 ? separator + 1 + static_cast<size_t>(decimals) : separator;
    size_t end = text.size();
    while (end > keep && text[end - 1] == '0')
        --end;
    // With 0 decimals, 100.04 is formatted as "100.0". The zero is trimmed to give "100.", and the
    // separator is dropped to give "100".
    if (end == separator + 1)
        --end; // no decimals left: no separator either
    return text.substr(0, end);
}

} // namespace cf
