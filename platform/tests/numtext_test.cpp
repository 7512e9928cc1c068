/*
 * Checks the number-text routines through the results they give. Fixed-point formatting rounds the
 * binary value half to even and prints a result that rounds to zero without a minus sign. The
 * separator set by a TSeparatorScope governs both formatting and one-argument parsing. Float
 * parsing accepts only a whole, finite number. Integer parsing also takes a dollar-prefixed
 * hexadecimal form. The separator scope lasts only to the end of its test, so the tests do not
 * affect each other.
 */
#include "platform/numtext.h"

#include "platform/error.h"

#include <gtest/gtest.h>

using namespace sps;


TEST(NumText, FormatsFixedWithTiesToEvenOnExactBinary)
{
    EXPECT_EQ(FormatFixed(1.0, 3), "1.000");
    EXPECT_EQ(FormatFixed(0.0625, 3), "0.062"); // exact tie
    EXPECT_EQ(FormatFixed(0.0635, 3), "0.064"); // 0.0635 is above the tie in binary
    // 2.5 and 3.5 are exact halves, and each goes to its even neighbour: 2 and 4.
    EXPECT_EQ(FormatFixed(2.5, 0), "2");
    EXPECT_EQ(FormatFixed(3.5, 0), "4");
    // -0.0001 rounds to zero at three places and is printed without its sign.
    EXPECT_EQ(FormatFixed(-0.0001, 3), "0.000");
    // -1.25 is exact in binary, so the tie goes to the even -1.2, not to -1.3.
    EXPECT_EQ(FormatFixed(-1.25, 1), "-1.2");
    EXPECT_EQ(FormatFixed(1234567.0, 2), "1234567.00");
    // The float is widened to double before formatting, and its value lies well clear of the
    // 3.2805 tie.
    EXPECT_EQ(FormatFixed(static_cast<float>(3.280864f), 3), "3.281");
}

TEST(NumText, UsesProgramSeparatorBothWays)
{
    // Until the test ends the comma is the separator in both directions, so the one-argument parse
    // rejects a dot.
    const TSeparatorScope comma(',');
    EXPECT_EQ(FormatFixed(12.5, 2), "12,50");
    double v = 0;
    EXPECT_TRUE(TryParseFloat("12,5", v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_FALSE(TryParseFloat("12.5", v));
    // Either of given separators, one in a number.
    EXPECT_TRUE(TryParseFloat("12.5", v, ".,"));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_TRUE(TryParseFloat("-0,25e1", v, ".,"));
    EXPECT_DOUBLE_EQ(v, -2.5);
    // Refused: both separators in one number, more than one separator, a separator without digits,
    // and a character outside the given set.
    for (const char* bad : {"1,000.5", "1.000,5", "1,2,3", ",", "1;5"})
        EXPECT_FALSE(TryParseFloat(bad, v, ".,")) << bad;
}

TEST(NumText, StrictParsing)
{
    double v = 0;
    // Blanks around the number are allowed, and either side of the point may be empty but not
    // both.
    EXPECT_TRUE(TryParseFloat(" 3.281 ", v));
    EXPECT_DOUBLE_EQ(v, 3.281);
    EXPECT_TRUE(TryParseFloat("-.5", v));
    EXPECT_DOUBLE_EQ(v, -0.5);
    EXPECT_TRUE(TryParseFloat("5.", v));
    EXPECT_DOUBLE_EQ(v, 5.0);
    EXPECT_TRUE(TryParseFloat("1e3", v));
    EXPECT_DOUBLE_EQ(v, 1000.0);
    EXPECT_TRUE(TryParseFloat("+2.5E-1", v));
    EXPECT_DOUBLE_EQ(v, 0.25);
    // Refused: empty or blank text, a sign or point alone, special values, hex, junk inside or
    // after the digits, an unfinished exponent, and a value beyond the double range.
    for (const char* bad : {"", " ", ".", "-", "+.", "nan", "inf", "-inf", "0x10", "1.2.3", "1e", "1e+",
                            "12a", "a12", "1 2", "1e999"}) {
        EXPECT_FALSE(TryParseFloat(bad, v)) << bad;
    }
    EXPECT_THROW(ParseFloat("abc"), Exception);
    try {
        ParseFloat("x");
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
    }
}

TEST(NumText, IntegersAcceptDollarHex)
{
    int64_t v = 0;
    EXPECT_TRUE(TryParseInt("42", v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(TryParseInt("-7", v));
    EXPECT_EQ(v, -7);
    // A leading $ reads hexadecimal. Eight digits with the top bit set come out negative, as
    // $FFFFFFFF gives -1.
    EXPECT_TRUE(TryParseInt("$00026080", v));
    EXPECT_EQ(v, 0x26080);
    EXPECT_TRUE(TryParseInt("$FFFFFFFF", v));
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(TryParseInt("$00FFFFFF", v));
    EXPECT_EQ(v, 0xFFFFFF);
    // A bare $, a fraction, trailing junk, a non-hex digit and a value beyond int64 are refused.
    for (const char* bad : {"", "$", "1.5", "12x", "$G1", "99999999999999999999"}) {
        EXPECT_FALSE(TryParseInt(bad, v)) << bad;
    }
}

TEST(NumText, RoundsHalvesToEven)
{
    // 0.5 lies halfway between 0 and 1 and goes to the even 0. 2.5 and -2.5 go to ±2 in the same
    // way, while 2.6 is not a tie.
    EXPECT_EQ(RoundBinaryHalfEven(0.5), 0.0);
    EXPECT_EQ(RoundBinaryHalfEven(1.5), 2.0);
    EXPECT_EQ(RoundBinaryHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundBinaryHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundBinaryHalfEven(2.6), 3.0);
    // 1.625 is exact in binary, so at two places it is a true tie and goes to the even 1.62.
    EXPECT_DOUBLE_EQ(RoundBinaryHalfEvenTo(1.625, 2), 1.62);
    EXPECT_DOUBLE_EQ(RoundBinaryHalfEvenTo(1.635, 2), 1.64);
}
