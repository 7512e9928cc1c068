/*
 * Tests the SfWindow rules by feeding them the field texts a form would send and reading back the
 * SfFieldOutcome and the updated window. Two rule sets stand for the two programs. Within a test
 * the calls share one window, so each call sees the state the earlier ones left.
 */
#include "calcframe/sfwindow.h"

#include "platform/error.h"
#include "platform/numtext.h"

#include <gtest/gtest.h>

using namespace cf;

namespace {

// Highest SfMax 100 with no decimals in the hint and no blackening on an Sfmin change; kRules20
// differs in all four fields.
const SfWindowRules kRules100 = {100.0, 0, " Please complete: SfMax > 1.1*SfMin", false};
const SfWindowRules kRules20 = {20.0, 2, " Please complete: SfMax >= 1.1*SfMin", true};

} // namespace

TEST(SfWindow, WindowBoundsAreInclusive)
{
    SfWindow w{1.5, 1.6};
    EXPECT_TRUE(InSfWindow(1.5, w));
    EXPECT_TRUE(InSfWindow(1.6, w));
    EXPECT_FALSE(InSfWindow(1.4999999999, w));
    EXPECT_FALSE(InSfWindow(1.6000000001, w));
    EXPECT_TRUE(IsListed(SearchMode::ListAll, 0, w));
    // ListAll lists a row whatever its value; WindowSearch applies the window.
    EXPECT_FALSE(IsListed(SearchMode::WindowSearch, 0, w));
    // An empty or refused Sfmin lists nothing; an empty SfMax neither.
    EXPECT_FALSE(InSfWindow(99, SfWindow{}));
    EXPECT_FALSE(InSfWindow(1.2, SfWindow{1.0, 0}));
}

TEST(SfWindow, ShownLowerBoundOfSfMaxIsAccepted)
{
    // 1.1 x 1.5 is 1.6500000000000001 in binary: compared as 4 decimals, 1.65 reaches it.
    EXPECT_TRUE(SfMaxReachesBound(1.65, 1.5));
    EXPECT_FALSE(SfMaxReachesBound(1.6499, 1.5));
    EXPECT_TRUE(SfMaxReachesBound(2.2, 2.0));
    EXPECT_FALSE(SfMaxReachesBound(2.1, 2.0));
    EXPECT_TRUE(SfMaxReachesBound(1.155, 1.05));
    // With no required Sfmin the bound is 1.1 × 1000000, which no SfMax reaches.
    EXPECT_FALSE(SfMaxReachesBound(100, kNoRequiredSfmin));
    SfWindow w{1.5, 0};
    // The highest SfMax is shown with the rule's hint decimals: 0 gives 100, and 2 gives 20.00.
    EXPECT_EQ(SfMaxHint(w, kRules100), "1.65 =< Sfmax =<  100");
    EXPECT_EQ(SfMaxHint(w, kRules20), "1.65 =< Sfmax =<  20.00");

    // SfMaxLeft takes the window as const, so the change handler runs first, as the form does on
    // each keystroke, to store 1.65.
    SfMaxChanged("1.65", w, kRules100);
    SfFieldOutcome o = SfMaxLeft("1.65", w, kRules100);
    EXPECT_EQ(o.rewriteSfMax, "1.65");
    EXPECT_EQ(o.panel1, "");
    EXPECT_FALSE(o.beep);
}

TEST(SfWindow, SfminChanges)
{
    SfWindow w{1.5, 2.0};
    SfFieldOutcome o = SfminChanged("", w, kRules100);
    EXPECT_EQ(w.sfMin, kNoRequiredSfmin);
    EXPECT_TRUE(o.relist);
    // An empty Sfmin leaves the error panel untouched (nullopt), which differs from clearing it
    // with an empty string.
    EXPECT_FALSE(o.panel1);

    o = SfminChanged("5", w, kRules100);
    EXPECT_EQ(w.sfMin, 5.0);
    EXPECT_FALSE(o.rewriteSfmin);
    // SfMax 2.00 is below 5.5: raised to 1.1 x Sfmin + 0.01 in red.
    EXPECT_EQ(o.rewriteSfMax, "5.51");
    EXPECT_EQ(o.font, SfMaxFont::Red);
    EXPECT_EQ(o.panel1, " SfMax out of range!! Automatically reset!");

    // Outside 1..5 the text stays as typed (the form shows it red) and counts
    // as empty: nothing can be listed.
    for (const char* bad : {"0.5", "5.01", "0.99"}) {
        o = SfminChanged(bad, w, kRules100);
        EXPECT_EQ(w.sfMin, kNoRequiredSfmin) << bad;
        EXPECT_FALSE(o.rewriteSfmin) << bad;
        EXPECT_EQ(o.sfminOutOfRange, true) << bad;
        EXPECT_TRUE(o.beep);
        EXPECT_EQ(o.panel1, " Sfmin out of range!! Retry");
        EXPECT_TRUE(o.relist);
    }

    // Sfmin raised to 2.00 with SfMax 2.00 gives 2.21 (edge case of both programs).
    w = SfWindow{1.5, 2.0};
    o = SfminChanged("2.00", w, kRules100);
    // 1.1 × 2.00 = 2.2 lies above SfMax 2.0, so SfMax becomes 2.2 + 0.01 = 2.21; under kRules20,
    // 2.1 is likewise below 2.2.
    EXPECT_EQ(o.rewriteSfMax, "2.21");
    w = SfWindow{1.5, 2.1};
    o = SfminChanged("2", w, kRules20);
    EXPECT_EQ(o.rewriteSfMax, "2.21");

    // SfMax exactly 1.1 x Sfmin stays; the corrosion calculator turns it black.
    w = SfWindow{1.0, 1.65};
    o = SfminChanged("1.5", w, kRules100);
    // 1.1 × 1.5 matches 1.65 in the 4-decimal comparison, so SfMax is not rewritten and the error
    // panel is cleared.
    EXPECT_FALSE(o.rewriteSfMax);
    EXPECT_EQ(o.font, SfMaxFont::Unchanged);
    EXPECT_EQ(o.panel1, "");
    // The same change under kRules20, whose sfminChangeBlackensSfMax turns the accepted SfMax
    // black.
    o = SfminChanged("1.5", w, kRules20);
    EXPECT_EQ(o.font, SfMaxFont::Black);

    EXPECT_THROW(SfminChanged(".", w, kRules100), sps::Exception);
}

TEST(SfWindow, SfMaxChangesAndLeaving)
{
    SfWindow w{1.5, 10};
    SfFieldOutcome o = SfMaxChanged("150", w, kRules100);
    // 150 exceeds the highest SfMax of 100, so it is replaced by 100 with 2 decimals, stored in
    // the window, and shown red with a beep.
    EXPECT_EQ(o.rewriteSfMax, "100.00");
    EXPECT_EQ(w.sfMax, 100.0);
    EXPECT_EQ(o.font, SfMaxFont::Red);
    EXPECT_TRUE(o.beep);
    EXPECT_EQ(o.panel0, "1.65 =< Sfmax =<  100");
    EXPECT_EQ(o.panel1, " SfMax out of range!! Automatically reset!");

    o = SfMaxChanged("25", w, kRules20);
    EXPECT_EQ(o.rewriteSfMax, "20.00");

    o = SfMaxChanged("100", w, kRules100); // the upper bound itself is accepted
    EXPECT_FALSE(o.rewriteSfMax);
    EXPECT_EQ(o.font, SfMaxFont::Black);

    o = SfMaxChanged("1.6", w, kRules100); // still typing
    EXPECT_EQ(w.sfMax, 1.6);
    EXPECT_EQ(o.panel1, " Please complete: SfMax > 1.1*SfMin");
    // It beeps because the value has just dropped from 100 to below 1.65.
    EXPECT_TRUE(o.beep);
    EXPECT_EQ(o.font, SfMaxFont::Red);
    EXPECT_TRUE(o.relist);

    o = SfMaxLeft("1.6", w, kRules100);
    // Leaving with 1.6, still below 1.65, resets SfMax to the highest value.
    EXPECT_EQ(o.rewriteSfMax, "100.00");
    EXPECT_EQ(o.panel1, " Sfmax out of range!! SfMax has been reset!");
    EXPECT_TRUE(o.beep);
    EXPECT_EQ(o.font, SfMaxFont::Red);

    o = SfMaxChanged("", w, kRules100);
    EXPECT_EQ(w.sfMax, 0.0);
    o = SfMaxLeft("", w, kRules20);
    EXPECT_EQ(o.rewriteSfMax, "20.00");

    // Leaving writes the value with 2 decimals, more where it needs them.
    w.sfMax = 3.456;
    o = SfMaxLeft("3.456", w, kRules100);
    EXPECT_EQ(o.rewriteSfMax, "3.456");
    w.sfMax = 3.5;
    o = SfMaxLeft("3.5", w, kRules100);
    EXPECT_EQ(o.rewriteSfMax, "3.50");

    o = SfMaxEntered(w, kRules100);
    EXPECT_EQ(o.font, SfMaxFont::Black);
    EXPECT_EQ(o.panel0, "1.65 =< Sfmax =<  100");
    EXPECT_EQ(o.panel1, "");
}

TEST(SfWindow, WrittenNumbersCarryTheProgramsSeparator)
{
    // The separator is global, and every result is taken before '.' is restored, so a failing
    // check cannot leave the comma set for later tests.
    sps::SetDecimalSeparator(',');
    SfWindow w{1.5, 10};
    const SfFieldOutcome capped = SfMaxChanged("150", w, kRules100);
    const SfFieldOutcome reset = SfMaxLeft("", w, kRules20);
    const std::string hint = SfMaxHint(w, kRules20);
    const std::string sfmin = SfminLeftText("");
    sps::SetDecimalSeparator('.');
    EXPECT_EQ(capped.rewriteSfMax, "100,00");
    EXPECT_EQ(reset.rewriteSfMax, "20,00");
    EXPECT_EQ(hint, "1,65 =< Sfmax =<  20,00");
    EXPECT_EQ(sfmin, "1,50");
}

TEST(SfWindow, SfminLeavingText)
{
    EXPECT_EQ(SfminLeftText(""), "1.50");
    EXPECT_EQ(SfminLeftText("0"), "1.50");
    // Only the exact text "0" falls back to 1.50; "0.0" keeps its value.
    EXPECT_EQ(SfminLeftText("0.0"), "0.00");
    EXPECT_EQ(SfminLeftText("2"), "2.00");
    EXPECT_EQ(SfminLeftText("1.625"), "1.625");
}

// The SfMax hint names the smallest bound that is accepted, for every Sfmin
// that can be typed with two decimals.
TEST(SfWindow, TheHintNamesAnAcceptedBound)
{
    // 1.1 × 1.65 = 1.815, which rounds up to whole hundredths as 1.82.
    EXPECT_EQ(SfMaxHint(SfWindow{1.65, 0}, kRules100), "1.82 =< Sfmax =<  100");
    EXPECT_EQ(SfMaxHint(SfWindow{1.50, 0}, kRules20), "1.65 =< Sfmax =<  20.00");
    // For each Sfmin from 1.00 to 5.00 in hundredths, the hinted bound is accepted and one
    // hundredth less is not.
    for (int hundredths = 100; hundredths <= 500; ++hundredths) {
        const double sfmin = hundredths / 100.0;
        const double lowest = SfMaxLowestAccepted(sfmin);
        EXPECT_TRUE(SfMaxReachesBound(lowest, sfmin)) << sfmin;
        EXPECT_FALSE(SfMaxReachesBound(lowest - 0.01, sfmin)) << sfmin;
    }
}
