/*
 * Tests RoundDecimalHalfEven and RoundDecimalHalfEvenToTens. The first rounds to a number of
 * decimals and sends a decimal half to the even digit, even when binary storage puts the value a
 * hair off the half. The second does the same at the tens.
 */
#include "calcframe/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cf;

TEST(Rounding, DecimalHalvesGoToTheEvenDigit)
{
    // Held a hair above (1.225) or below (0.575) the half.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(1.225, 2), 1.22);
    // 0.575 is stored just below the half, yet it rounds up to the even 8.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(0.575, 2), 0.58);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(0.55 + 10.0 / 20.0 * (1.90 - 0.55), 2), 1.22);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(0.25 + 10.0 / 20.0 * (0.90 - 0.25), 2), 0.58);
    // 200 / 1300 × 1000 is 153.846…, and 270 divided by it gives about 1.755, whose half goes to
    // the even 1.76.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(270 / (200.0 / 1300 * 1000), 2), 1.76);
    // 5.4 / 1.2 computes close to 4.5 and goes to 4; likewise 24.6 / 1.2, close to 20.5, goes to
    // 20.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(5.4 / 1.2, 0), 4);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(24.6 / 1.2, 0), 20);
    // Exact binary halves as before.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(0.625, 2), 0.62);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(3.5, 0), 4);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(1232.5, 0), 1232);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(-3.5, 0), -4);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(0.5, 0), 0);
    // 0.005 is half of the last place at 2 decimals, and 0 is the even neighbour.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(0.005, 2), 0);
}

TEST(Rounding, NearHalvesThatAreNoHalves)
{
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(1.2249, 2), 1.22);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(1.2251, 2), 1.23);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(20.004, 2), 20.00);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(2.006, 2), 2.01);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(1.01599824, 2), 1.02);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(83.333, 0), 83);
    // A value 1e-6 off the half rounds the plain way, so the tolerance that treats a value as a
    // half is finer than that.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(1232.500001, 0), 1233);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(1232.499999, 0), 1232);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(0, 2), 0);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEven(7, 0), 7);
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity passes through unchanged, and NaN stays NaN.
    EXPECT_EQ(RoundDecimalHalfEven(inf, 2), inf);
    EXPECT_TRUE(std::isnan(RoundDecimalHalfEven(std::nan(""), 2)));
}

TEST(Rounding, Tens)
{
    // 12345 lies halfway between 12340 and 12350, and the even tens digit wins.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEvenToTens(12345), 12340);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEvenToTens(12355), 12360);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEvenToTens(2466), 2470);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEvenToTens(2464), 2460);
    // (525 - 4.45) x 2000 / 20 = 52055, held just below.
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEvenToTens((525 - 4.45) * 2000 / 20.0), 52060);
    EXPECT_DOUBLE_EQ(RoundDecimalHalfEvenToTens(25828.63), 25830);
}
