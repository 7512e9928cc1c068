// Units of measure: display and input conversion, label translation.
#include "platform/error.h"
#include "platform/numtext.h"
#include "walldesign/calc/units.h"

#include <gtest/gtest.h>

#include <string>

namespace wd {
namespace {

// Sets the unit system for one test and restores it afterwards.
class UnitScope {
public:
    // The destructor restores the saved system even when an ASSERT ends the test early.
    explicit UnitScope(uint8_t system) : saved_(UnitSystem) { UnitSystem = system; }
    ~UnitScope() { UnitSystem = saved_; }

private:
    uint8_t saved_;
};


TEST(UnitsTest, ProgramStartsMetric)
{
    // Every test here restores the system it changes.
    EXPECT_EQ(UnitSystem, kMetric);
    EXPECT_EQ(RadianFactor, 57.29578f);
}

TEST(UnitsTest, FormatValueConvertsOnlyInImperialOrForAngles)
{
    {
        UnitScope metric(kMetric);
        EXPECT_EQ(FormatValue(1.0f, kLengthFactor), "1.000");
        // Angles convert in metric too: 0.5 x 57.29578 = 28.6479, shown as 28.648.
        EXPECT_EQ(FormatValue(0.5f, RadianFactor), "28.648");
        // A negative value that rounds to zero is expected without a sign.
        EXPECT_EQ(FormatValue(-0.0004f, kLengthFactor), "0.000");
        EXPECT_EQ(FormatValue(1234567.0f, kNoFactor), "1234567.000");
    }
    {
        UnitScope imperial(kImperial);
        // 1 m x 3.280864 = 3.281 ft.
        EXPECT_EQ(FormatValue(1.0f, kLengthFactor), "3.281");
        EXPECT_EQ(FormatValue(0.5f, RadianFactor), "28.648");
        // 355 x 144.98277, taken in double, gives 51468.884 to three decimals.
        EXPECT_EQ(FormatValue(355.0f, kYieldFactor), "51468.884");
        EXPECT_EQ(FormatValue(1.5f, kNoFactor), "1.500");
    }
}

TEST(UnitsTest, FormatValueUsesTheProgramSeparatorAndRoundsTiesToEven)
{
    UnitScope metric(kMetric);
    // 0.0625 and 0.1875 are exact binary ties, and rounding to even gives 0.062 and 0.188.
    EXPECT_EQ(FormatValue(0.0625f, kNoFactor), "0.062");
    EXPECT_EQ(FormatValue(0.1875f, kNoFactor), "0.188");
    // The scope switches the program separator to a comma for the rest of the test.
    sps::TSeparatorScope comma(',');
    EXPECT_EQ(FormatValue(2.5f, kNoFactor), "2,500");
}

// The value of a text that must read.
float Parsed(const char* text, float factor)
{
    // -99 is a marker; on failure the EXPECT reports the text and the marker comes back.
    float value = -99;
    EXPECT_TRUE(TryParseValue(text, factor, value)) << text;
    return value;
}

TEST(UnitsTest, ParseValueExamples)
{
    {
        UnitScope imperial(kImperial);
        // Imperial input is divided by the factor: 10 / 3.280864 = 3.0479777 m, and 3.281 ft gives
        // slightly more than 1 m.
        EXPECT_EQ(Parsed("10", kLengthFactor), 3.0479777f);
        EXPECT_EQ(Parsed("3.281", kLengthFactor), 1.0000414f);
        EXPECT_EQ(Parsed("30", RadianFactor), 0.5235988f);
        // Showing the parsed value again returns the typed 10.000.
        EXPECT_EQ(FormatValue(Parsed("10", kLengthFactor), kLengthFactor), "10.000");
    }
    {
        UnitScope metric(kMetric);
        // Degrees are divided by RadianFactor in both systems, so 30 degrees gives 0.5235988 rad.
        EXPECT_EQ(Parsed("30", RadianFactor), 0.5235988f);
        EXPECT_EQ(Parsed("12.5", kLengthFactor), 12.5f);
        // Metric input is not divided, and spaces around the number are accepted.
        EXPECT_EQ(Parsed(" -3.25 ", kPressureFactor), -3.25f);
        EXPECT_EQ(ParseValue("0.5", kNoFactor, "Field"), 0.5f);
    }
}

TEST(UnitsTest, ParseValueRefusesTextThatIsNoSingle)
{
    for (uint8_t system : {kMetric, kImperial}) {
        UnitScope scope(system);
        // Covers blanks, letters, repeated or mixed separators, thousands grouping, non-finite
        // words, exponents past the single range, hex, units and incomplete numbers.
        for (const char* text : {"", " ", "abc", "2O", "1.2.3", "1,2,3", "1,000.5", "1.000,5", "nan", "inf", "-inf",
                                 "1e999", "1e39", "-1e39", "0x10", "12m", "--1", "1e", "."}) {
            float value = -99;
            EXPECT_FALSE(TryParseValue(text, kLengthFactor, value)) << text;
            // A refused text must leave value at its marker.
            EXPECT_EQ(value, -99) << text;
        }
        // In range as typed, beyond it once divided by the factor.
        float value = 0;
        // 3e38 fits a single, but imperial divides it by 0.0063636685 and it overflows, so only
        // metric accepts it.
        EXPECT_EQ(TryParseValue("3e38", kUnitWeightFactor, value), system == kMetric);
    }
    try {
        ParseValue("2O", kLengthFactor, "Anchorlevel [m]");
        ADD_FAILURE() << "no error";
    } catch (const sps::Exception& e) {
        EXPECT_EQ(e.Message(), "\"2O\" is not a valid number: Anchorlevel [m]");
    }
}

TEST(UnitsTest, ParseValueReadsEitherSeparatorAndFormatValueShowsTheProgramOne)
{
    UnitScope metric(kMetric);
    for (char separator : {'.', ','}) {
        sps::TSeparatorScope scope(separator);
        // Either separator reads whatever the program separator is, with an optional sign and
        // exponent.
        for (const char* text : {"2,5", "2.5", "+2,50", "25e-1", "2,5E0"})
            EXPECT_EQ(Parsed(text, kNoFactor), 2.5f) << text << " with " << separator;
        // A leading separator with no integer digit is accepted.
        EXPECT_EQ(Parsed("-,5", kNoFactor), -0.5f);
        EXPECT_EQ(FormatValue(2.5f, kNoFactor), separator == ',' ? "2,500" : "2.500");
    }
}

TEST(UnitsTest, TranslateUnitLabelsBothWays)
{
    {
        UnitScope imperial(kImperial);
        EXPECT_EQ(TranslateUnitLabels("Tip [m]"), "Tip [ft]");
        EXPECT_EQ(TranslateUnitLabels("Sheet Pile Top Level"), "Sheet Pile Top Level");
        // A label already in the current system is left unchanged.
        EXPECT_EQ(TranslateUnitLabels("Tip [ft]"), "Tip [ft]");
    }
    {
        UnitScope metric(kMetric);
        EXPECT_EQ(TranslateUnitLabels("Tip [ft]"), "Tip [m]");
        EXPECT_EQ(TranslateUnitLabels("Tip [m]"), "Tip [m]");
    }
}

TEST(UnitsTest, EveryLabelTranslatesToItsPartnerAndBack)
{
    std::string metricText, imperialText;
    for (const TUnitLabel& label : UnitLabels) {
        // Each label appears twice per entry, so the test also checks that every occurrence is
        // replaced, not only the first.
        metricText += std::string("x ") + label.Metric + " " + label.Metric + ";";
        imperialText += std::string("x ") + label.Imperial + " " + label.Imperial + ";";
    }
    {
        UnitScope imperial(kImperial);
        EXPECT_EQ(TranslateUnitLabels(metricText), imperialText);
    }
    {
        UnitScope metric(kMetric);
        EXPECT_EQ(TranslateUnitLabels(imperialText), metricText);
    }
}

TEST(UnitsTest, ReplaceAllContinuesAfterTheInsertedText)
{
    std::string text = "a-a-a";
    // The search resumes after each inserted "aa", so the new "a"s are not replaced again.
    EXPECT_TRUE(ReplaceAll(text, "a", "aa"));
    EXPECT_EQ(text, "aa-aa-aa");

    // A replacement that contains what it replaces ends as well.
    text = "[m][m]";
    EXPECT_TRUE(ReplaceAll(text, "[m]", "[[m]]"));
    EXPECT_EQ(text, "[[m]][[m]]");

    text = "abc";
    EXPECT_FALSE(ReplaceAll(text, "x", "y"));
    EXPECT_FALSE(ReplaceAll(text, "b", "b"));
    EXPECT_FALSE(ReplaceAll(text, "", "y"));
    EXPECT_EQ(text, "abc");

    text = "[kN/m2] [kN/m]";
    // "[kN/m]" does not match inside "[kN/m2]", because the closing bracket differs.
    EXPECT_TRUE(ReplaceAll(text, "[kN/m]", "[kip/ft]"));
    EXPECT_EQ(text, "[kN/m2] [kip/ft]");
}

TEST(UnitsTest, CatalogueListFactors)
{
    // The sheet pile columns use the area, mass, inertia and modulus factors in that order; the
    // steel grade column uses the yield factor.
    EXPECT_EQ(ListColumnFactor(TCatalogueList::SheetPiles, 0), 0.04724548f);
    EXPECT_EQ(ListColumnFactor(TCatalogueList::SheetPiles, 1), 0.20481537f);
    EXPECT_EQ(ListColumnFactor(TCatalogueList::SheetPiles, 2), 0.0073227664f);
    EXPECT_EQ(ListColumnFactor(TCatalogueList::SheetPiles, 3), 0.018599978f);
    EXPECT_EQ(ListColumnFactor(TCatalogueList::SteelGrades, 0), 144.98277f);
    // Column 4 lies past the four sheet pile columns and -1 lies before the first, so both give 1.
    EXPECT_EQ(ListColumnFactor(TCatalogueList::SheetPiles, 4), 1.0f);
    EXPECT_EQ(ListColumnFactor(TCatalogueList::SteelGrades, -1), 1.0f);
}

} // namespace
} // namespace wd
