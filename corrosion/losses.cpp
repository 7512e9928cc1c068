/*
 * Computes steel thickness losses for the front and back faces, in mm, from one of two sources:
 * linear interpolation in the catalogue's loss tables over service-life points, or project values
 * typed as rates per year or as totals. ComputeLosses picks the source, gets the unrounded
 * RawLosses, and hands them to ApplySplashZoneFactor. That step divides the front loss for the A
 * 690 case, rounds each face to two decimals and sums the total. The other functions build the
 * service-life and protection item texts, check typed project values against the catalogue's
 * limits, and format those values for their fields.
 */
#include "corrosion/losses.h"

#include "calcframe/fieldtext.h"
#include "calcframe/rounding.h"
#include "corrosion/text.h"
#include "corrosion/units.h"
#include "platform/error.h"
#include "platform/numtext.h"

#include <cmath>

namespace cr {

namespace {

double NotBelowZero(double loss)
{
    return loss > 0 ? loss : 0.0; // also turns a NaN into 0
}

double RoundLoss(double loss)
{
    // Half-even at two decimals, so an exact tie such as 0.125 becomes 0.12 rather than 0.13.
    return cf::RoundDecimalHalfEven(loss, 2);
}

} // namespace

double CodeLoss(const Catalogue& cat, int environment, int detail, int years)
{
    // The environment is checked before it indexes `environments`; a bad index raises instead of
    // reading out of range.
    if (environment < 0 || environment >= kEnvironmentCount)
        sps::Raise("Invalid corrosion environment.");
    const EnvironmentTable& env = cat.environments[environment];
    const std::vector<int16_t>& p = cat.serviceLifePoints;
    const int n = static_cast<int>(p.size());
    // At least two service-life points are needed to form an interval, and each point needs its
    // own loss row. The detail is checked against the descriptions only; `.at(detail)` below
    // throws if a loss row is shorter than that.
    if (detail < 0 || detail >= static_cast<int>(env.descriptions.size()) || n < 2 ||
        static_cast<int>(env.loss.size()) != n)
        sps::Raise("Invalid corrosion environment detail.");

    // The interval starts at the last point below the exposed years (the first
    // interval when there is none), and is never past the last interval.
    int i = 0;
    // The scan runs from the last point down and stops at k = 1, so p[0] is never picked by it.
    // Example with points 5, 25, 50, 75, 100: 40 years stops at k = 1 (25 < 40), giving the
    // interval 25–50 and w = 15/25 = 0.6. 120 years stops at k = 4, is clamped to 3, and gives w =
    // 45/25 = 1.8.
    for (int k = n - 1; k >= 1; --k) {
        if (p[k] < years) {
            i = k;
            break;
        }
    }
    if (i > n - 2)
        i = n - 2;
    const double v0 = env.loss[i].at(detail);
    const double v1 = env.loss[i + 1].at(detail);
    // w falls outside 0..1 for years beyond either end of the table, which extrapolates the end
    // interval. A negative result is clamped to zero by NotBelowZero.
    const double w = static_cast<double>(years - p[i]) / static_cast<double>(p[i + 1] - p[i]);
    return NotBelowZero(w * (v1 - v0) + v0);
}

RawLosses ComputeCodeLosses(const Catalogue& cat, const LossInput& in)
{
    RawLosses r;
    // The exposed years are the service life minus the protected years of that face.
    r.front = CodeLoss(cat, in.front.environment, in.front.detail, in.serviceLife - in.front.protectionYears);
    r.back = CodeLoss(cat, in.back.environment, in.back.detail, in.serviceLife - in.back.protectionYears);
    return r;
}

RawLosses ComputeProjectLosses(const LossInput& in)
{
    // Imperial project values are in mils and are turned into mm here, so RawLosses always holds
    // mm.
    const double unit = in.metric ? 1.0 : kMmPerMil;
    RawLosses r;
    // Totals are taken as they are; rates are multiplied by the exposed years. For example, 0.0125
    // mm/year over 40 unprotected years gives 0.5 mm.
    if (in.projectMode == ProjectMode::Totals) {
        r.front = in.front.projectValue * unit;
        r.back = in.back.projectValue * unit;
    } else {
        r.front = in.front.projectValue * unit * (in.serviceLife - in.front.protectionYears);
        r.back = in.back.projectValue * unit * (in.serviceLife - in.back.protectionYears);
    }
    r.front = NotBelowZero(r.front);
    r.back = NotBelowZero(r.back);
    return r;
}

bool IsA690Item(const std::string& gradeItemText)
{
    // substr is not given more than the string holds, so a text shorter than six characters simply
    // fails both comparisons.
    const std::string head = gradeItemText.substr(0, 6);
    return head == " A 690" || head == " A690 ";
}

bool SplashFactorApplies(const LossInput& in)
{
    // Only code-table losses whose front face is in environment kWater with detail 2 get the
    // factor, and only for an A 690 grade.
    return in.gradeIsA690 && in.source == LossSource::CodeTables && in.front.environment == kWater &&
           in.front.detail == 2;
}

int SplashFactor(int splashItem)
{
    // Item 1 divides by 2 and item 2 by 3; any other item divides by 1, which leaves the loss
    // unchanged.
    switch (splashItem) {
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return 1;
    }
}

Losses ApplySplashZoneFactor(const RawLosses& raw, const LossInput& in)
{
    Losses l;
    l.splashFactorApplies = SplashFactorApplies(in);
    // The divided front loss comes from the unrounded one; it is rounded first.
    const double divided = l.splashFactorApplies ? raw.front / SplashFactor(in.splashItem) : raw.front;
    l.frontA690 = RoundLoss(divided);
    l.front = RoundLoss(raw.front);
    l.back = RoundLoss(raw.back);
    // The total uses the divided front whenever the factor applies. Example: raw front 1.25 and
    // raw back 0.5 with item 2 give frontA690 = 0.42, front = 1.25 and total = 0.5 + 0.42 = 0.92.
    l.total = l.back + (l.splashFactorApplies ? l.frontA690 : l.front);
    return l;
}

Losses ComputeLosses(const Catalogue& cat, const LossInput& in)
{
    const RawLosses raw = in.source == LossSource::CodeTables ? ComputeCodeLosses(cat, in) : ComputeProjectLosses(in);
    return ApplySplashZoneFactor(raw, in);
}

std::vector<std::string> ServiceLifeItems(const Catalogue& cat)
{
    std::vector<std::string> items;
    items.reserve(cat.serviceLifeChoices.size());
    for (int16_t years : cat.serviceLifeChoices)
        items.push_back(" " + std::to_string(years));
    return items;
}

std::vector<std::string> ProtectionItems(const Catalogue& cat, int serviceLife)
{
    // " 0" is always the first item. After it come only the protection choices that do not exceed
    // the service life.
    std::vector<std::string> items{" 0"};
    for (int16_t years : cat.protectionChoices) {
        if (years <= serviceLife)
            items.push_back(" " + std::to_string(years));
    }
    return items;
}

// A remembered index outside 0..itemCount-1, including -1, falls back to the last item; an
// itemCount of 0 yields -1.
int KeepItemIndex(int remembered, int itemCount)
{
    if (remembered >= 0 && remembered <= itemCount - 1)
        return remembered;
    return itemCount - 1;
}

// The limits are stored in mm, so the imperial hints divide them by kMmPerMil before printing two
// decimals.
std::string RateLimitHint(const Catalogue& cat, ProjectMode mode, bool metric)
{
    if (mode == ProjectMode::Totals) {
        if (metric)
            return " Max. total loss of steel = " + Fixed(cat.MaxLoss(), 2) + " mm";
        return " Max. total loss of steel = " + Fixed(cat.MaxLoss() / kMmPerMil, 2) + " mils";
    }
    if (metric)
        return " Max. corrosion rate of steel = " + Fixed(cat.maxCorrosionRate, 2) + " mm / year";
    return " Max. corrosion rate of steel = " + Fixed(cat.maxCorrosionRate / kMmPerMil, 2) + " mils / year";
}

RateCheckResult CheckRateInput(const Catalogue& cat, const std::string& text, ProjectMode mode, bool metric)
{
    RateCheckResult r;
    double v = 0;
    // Text that does not parse returns NotANumber with the value and the message left at their
    // defaults.
    if (!sps::TryParseFloat(text, v)) {
        r.kind = RateCheck::NotANumber;
        return r;
    }
    // The check is made in mm, so imperial input is converted before it is compared and before it
    // is stored in `value`.
    if (!metric)
        v *= kMmPerMil;
    r.value = v;
    if (mode == ProjectMode::Rates && v > cat.maxCorrosionRate) {
        r.kind = RateCheck::TooLarge;
        r.message = RateLimitHint(cat, mode, metric);
    } else if (mode == ProjectMode::Totals && v > cat.MaxLoss()) {
        r.kind = RateCheck::TooLarge;
        r.message = metric ? " Max. total loss of steel (front + back) = " + Fixed(cat.MaxLoss(), 2) + " mm"
                           : " Max. total loss of steel (front + back) = " + Fixed(cat.MaxLoss() / kMmPerMil, 2) +
                                 " mils";
    } else {
        r.kind = RateCheck::Accepted;
    }
    return r;
}

std::string FormatRateInput(const std::string& text, ProjectMode mode, bool metric, bool& refused)
{
    // Rates show 3 decimals in metric and 1 in imperial; totals show 2 and 0.
    int decimals;
    if (mode == ProjectMode::Rates)
        decimals = metric ? 3 : 1;
    else
        decimals = metric ? 2 : 0;
    double v = 0;
    refused = !sps::TryParseFloat(text, v);
    // Refused text is replaced by zero written with the field's decimals, and the caller is told
    // through `refused`.
    return refused ? Fixed(0.0, decimals) : cf::ExactFieldText(v, decimals);
}

std::string DetailGroupCaption(int environment)
{
    // Any environment other than kAtmospheric or kSoil gets the " Table 4.2 " caption.
    switch (environment) {
    case kAtmospheric:
        return " Chapter 4 ";
    case kSoil:
        return " Table 4.1 ";
    default:
        return " Table 4.2 ";
    }
}

} // namespace cr
