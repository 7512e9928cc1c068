// The number in an input field of the calculators.
#pragma once

#include <string>

namespace cf {

// The value of a numeric field: blanks around, digits with at most one
// decimal separator (the program's), at least one digit. Anything else, the
// empty text included, is no value and counts as an empty field.
bool ParseFieldNumber(const std::string& text, double& value);

// The text a field is given when it is left, which changes how the number is
// written, never its value: `decimals` decimals where they write the value
// exactly ("12", "1.50"), otherwise the digits the value needs ("12.5",
// "0.0125").
std::string ExactFieldText(double value, int decimals);

// The text of a value a field shows that nobody typed (converted by a unit
// switch, or printed in a report): `decimals` decimals, more where those give
// fewer than four significant digits (445.864 with 0 decimals is "445.9",
// 0.5079991 "0.508"); digits beyond `decimals` that are trailing zeros are
// left out.
std::string ShownFieldText(double value, int decimals);
inline constexpr int kShownSignificantDigits = 4;

} // namespace cf
