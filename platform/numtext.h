// Number text: fixed-decimal formatting and strict parsing with the program's
// decimal separator, independent of the C locale; halves-to-even rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sps {

// The program-wide decimal separator ('.' until set, e.g. from the system locale).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Sets the separator for its lifetime, then restores the one before.
class TSeparatorScope {
public:
    explicit TSeparatorScope(char separator) : saved_(DecimalSeparator()) { SetDecimalSeparator(separator); }
    ~TSeparatorScope() { SetDecimalSeparator(saved_); }
    TSeparatorScope(const TSeparatorScope&) = delete;
    TSeparatorScope& operator=(const TSeparatorScope&) = delete;

private:
    char saved_;
};

// The value with exactly `decimals` digits after the separator, like "%.*f":
// the exact binary value is rounded, ties to even. No thousands separator.
std::string FormatFixed(double value, int decimals);
// Fixed notation with the fewest digits that read back as `value` (12.5 gives
// "12.5", 0.0125 "0.0125"), with the program's decimal separator.
std::string FormatShortest(double value);

// Strict parse: optional blanks around, optional sign, digits with at most one
// decimal separator (at least one digit in all), optional exponent (e/E, sign,
// digits). Refuses empty text, "nan", "inf", hex, values beyond the double
// range and anything else. The separator is the program's one; the second form
// takes any one of `separators` (so "1,000.5" holds two and is refused).
bool TryParseFloat(std::string_view text, double& out);
bool TryParseFloat(std::string_view text, double& out, std::string_view separators);
// As TryParseFloat, raising "'<text>' is not a valid floating point value".
double ParseFloat(std::string_view text);

// Integer text: optional blanks, sign, decimal digits or "$" followed by hex
// digits. Out-of-range values fail.
bool TryParseInt(std::string_view text, int64_t& out);

// Rounding of the double as it is held: only an exact binary half is a half
// (2.5 is one; 0.575, held as 0.57499999999999996, is not). Right for pixels,
// counts and values that are no decimal numbers. For a value that stands for
// a decimal number (a loss of 1.225 mm) use cf::RoundDecimalHalfEven.
// Round to a whole number, halves to even.
double RoundBinaryHalfEven(double value);
// Round to `decimals` decimals, halves to even (on the scaled value).
double RoundBinaryHalfEvenTo(double value, int decimals);

} // namespace sps
