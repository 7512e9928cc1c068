/*
 * Rules for the Sfmin and Sfmax fields: each handler takes the field's text and the shared
 * SfWindow, updates the window and returns an SfFieldOutcome telling the form what to show
 * (rewritten text, font, panel texts, beep, relist). Sfmax must reach kSfMaxRatio x Sfmin,
 * compared at four decimals. SfMaxChanged keeps sfMaxIncomplete between calls to beep once per run
 * of short values, and SfminChanged reads the sfMax already held.
 */
#include "calcframe/sfwindow.h"

#include "calcframe/fieldtext.h"
#include "calcframe/rounding.h"
#include "platform/numtext.h"

#include <cmath>

namespace cf {

bool InSfWindow(double value, const SfWindow& window)
{
    // Both ends count as inside.
    return window.sfMin <= value && value <= window.sfMax;
}

bool IsListed(SearchMode mode, double value, const SfWindow& window)
{
    return mode == SearchMode::ListAll || InSfWindow(value, window);
}

double SfMaxLowerBound(double sfMin)
{
    return kSfMaxRatio * sfMin;
}

bool SfMaxReachesBound(double sfMax, double sfMin)
{
    // Rounding both sides to four decimals lets a typed value meet a product held just above it: a
    // ratio of 1.1 by 1.5 is held as 1.6500000000000001, yet a typed 1.65 reaches it.
    return sps::RoundBinaryHalfEvenTo(sfMax, 4) >= sps::RoundBinaryHalfEvenTo(SfMaxLowerBound(sfMin), 4);
}

double SfMaxLowestAccepted(double sfMin)
{
    // 1.1 x Sfmin as the test rounds it, rounded up to whole hundredths; the
    // tolerance keeps a product held just above a hundredth on it.
    const double bound = RoundDecimalHalfEven(SfMaxLowerBound(sfMin), 4);
    // A bound of 1.65 gives 165.00000000000003 - 1e-6 and ceil 165, so 1.65; a bound of 1.6501
    // gives 1.66.
    return std::ceil(bound * 100 - 1e-6) / 100;
}

std::string SfMaxHint(const SfWindow& window, const SfWindowRules& rules)
{
    return sps::FormatFixed(SfMaxLowestAccepted(window.sfMin), 2) + " =< Sfmax =<  " +
           sps::FormatFixed(rules.sfMaxHighest, rules.sfMaxHighestHintDecimals);
}

SfFieldOutcome SfminChanged(const std::string& text, SfWindow& window, const SfWindowRules& rules)
{
    SfFieldOutcome out;
    out.relist = true;
    out.sfminOutOfRange = false;
    if (text.empty()) {
        window.sfMin = kNoRequiredSfmin;
        return out;
    }
    window.sfMin = sps::ParseFloat(text);
    out.panel1 = "";
    // An out-of-range Sfmin is reported with a beep and then held as kNoRequiredSfmin, as an empty
    // field is.
    if (window.sfMin < kSfminLowest || window.sfMin > kSfminHighest) {
        out.sfminOutOfRange = true;
        out.beep = true;
        out.panel1 = kSfminOutOfRange;
        window.sfMin = kNoRequiredSfmin;
    } else if (!SfMaxReachesBound(window.sfMax, window.sfMin)) {
        // With a bound of 1.65, Sfmax is offered "1.66", one hundredth above it.
        out.rewriteSfMax = sps::FormatFixed(SfMaxLowerBound(window.sfMin) + 0.01, 2);
        out.font = SfMaxFont::Red;
        out.panel1 = kSfMaxAutoReset;
    } else if (rules.sfminChangeBlackensSfMax) {
        out.font = SfMaxFont::Black;
    }
    return out;
}

SfFieldOutcome SfMaxEntered(const SfWindow& window, const SfWindowRules& rules)
{
    SfFieldOutcome out;
    out.font = SfMaxFont::Black;
    out.panel0 = SfMaxHint(window, rules);
    out.panel1 = "";
    return out;
}

SfFieldOutcome SfMaxChanged(const std::string& text, SfWindow& window, const SfWindowRules& rules)
{
    SfFieldOutcome out;
    out.relist = true;
    // The beep sounds only on the first change that leaves Sfmax short: with a bound of 1.65,
    // typing "1.7" beeps at "1" and resolves the hint at "1.7".
    const bool wasIncomplete = window.sfMaxIncomplete;
    window.sfMaxIncomplete = false;
    if (text.empty()) {
        window.sfMax = 0;
        return out;
    }
    window.sfMax = sps::ParseFloat(text);
    out.panel1 = "";
    // A value over the highest is clamped to it, both in the window and in the field's text.
    if (window.sfMax > rules.sfMaxHighest) {
        out.rewriteSfMax = sps::FormatFixed(rules.sfMaxHighest, 2);
        window.sfMax = rules.sfMaxHighest;
        out.beep = true;
        out.font = SfMaxFont::Red;
        out.panel0 = SfMaxHint(window, rules);
        out.panel1 = kSfMaxAutoReset;
    } else if (SfMaxReachesBound(window.sfMax, window.sfMin)) {
        out.font = SfMaxFont::Black;
        out.resolves = rules.pleaseComplete;
    } else {
        out.panel1 = rules.pleaseComplete;
        out.beep = !wasIncomplete;
        out.font = SfMaxFont::Red;
        window.sfMaxIncomplete = true;
    }
    return out;
}

SfFieldOutcome SfMaxLeft(const std::string& text, const SfWindow& window, const SfWindowRules& rules)
{
    SfFieldOutcome out;
    // The window is not changed here; only the text is rewritten, exactly to two decimals, or
    // reset to the highest Sfmax with a beep.
    if (!text.empty() && SfMaxReachesBound(window.sfMax, window.sfMin)) {
        out.rewriteSfMax = ExactFieldText(sps::ParseFloat(text), 2);
        out.panel1 = "";
    } else {
        out.rewriteSfMax = sps::FormatFixed(rules.sfMaxHighest, 2);
        out.panel1 = kSfMaxHasBeenReset;
        out.beep = true;
        out.font = SfMaxFont::Red;
    }
    return out;
}

std::string SfminLeftText(const std::string& text)
{
    // An empty or "0" Sfmin is shown as "1.50".
    if (text.empty() || text == "0")
        return sps::FormatFixed(1.5, 2);
    return ExactFieldText(sps::ParseFloat(text), 2);
}

} // namespace cf
