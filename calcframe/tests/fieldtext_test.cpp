/*
 * Tests the two ways a number becomes field text: ExactFieldText, for a value written back when a
 * field is left, must parse back to the same double, and ShownFieldText, for computed values, must
 * parse back within 0.05%. Both write the program's decimal separator.
 */
#include "calcframe/fieldtext.h"

#include "platform/numtext.h"

#include <gtest/gtest.h>

namespace {


// One row: the value, the decimals the field asks for, and the expected text.
struct Case {
    double value;
    int decimals;
    const char* text;
};

// Leaving a field writes the number in the field's format when that is exact,
// otherwise in the digits it needs: the value never changes.
TEST(FieldText, LeavingRewritesTheFormNeverTheValue)
{
    const Case cases[] = {
        {12, 0, "12"},        {12.5, 0, "12.5"},      {0.4, 0, "0.4"},          {1.5, 2, "1.50"},
        {0.0125, 3, "0.0125"}, {1e-9, 0, "0.000000001"}, {100.25, 1, "100.25"}, {0, 1, "0.0"},
        {2.125, 2, "2.125"},   {108.26, 1, "108.26"},  {0.25, 1, "0.25"},       {750.5, 0, "750.5"},
    };
    for (const Case& c : cases) {
        const std::string text = cf::ExactFieldText(c.value, c.decimals);
        EXPECT_EQ(text, c.text) << c.value;
        double back = 0;
        ASSERT_TRUE(cf::ParseFieldNumber(text, back)) << text;
        EXPECT_EQ(back, c.value) << text;
    }
    // Inside this scope the separator is a comma, and the text carries it.
    const sps::TSeparatorScope comma(',');
    EXPECT_EQ(cf::ExactFieldText(12.5, 0), "12,5");
    EXPECT_EQ(cf::ExactFieldText(1.5, 2), "1,50");
}

// A value nobody typed shows at least four significant digits.
TEST(FieldText, ShownValuesKeepFourSignificantDigits)
{
    // 0 decimals still gives 445.9, because 445.86… needs one decimal for four significant digits;
    // 2472.0 keeps its requested decimal, and 11000 needs none.
    const Case cases[] = {
        {100.2 * 4.449741, 0, "445.9"}, {0.2 * 2.5399956, 0, "0.508"}, {0.05 / 0.025399956, 2, "1.969"},
        {2472.0, 1, "2472.0"},          {100 / 4.449741, 1, "22.47"},   {0, 1, "0.0"},
        {11000, 0, "11000"},            {9.99996, 0, "10"},             {12 / 0.304799, 2, "39.37"},
        {1e-9, 0, "0.000000001"},       {1000 / 14.598915, 1, "68.5"},
    };
    for (const Case& c : cases) {
        const std::string text = cf::ShownFieldText(c.value, c.decimals);
        EXPECT_EQ(text, c.text) << c.value;
        double back = 0;
        ASSERT_TRUE(cf::ParseFieldNumber(text, back)) << text;
        // Four significant digits leave at most half a unit in the fourth digit, which is 5e-4 of
        // the value when the leading digit is 1.
        EXPECT_NEAR(back, c.value, 5e-4 * c.value) << text;
    }
    const sps::TSeparatorScope comma(',');
    EXPECT_EQ(cf::ShownFieldText(100.2 * 4.449741, 0), "445,9");
}

} // namespace
