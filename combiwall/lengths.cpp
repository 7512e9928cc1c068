/*
 * Turns the length fields of the material list tab into metric values and keeps the dependent
 * fields in step. Each change handler reads its field (a value held by the unit switch, else the
 * parsed text), checks it with OverLimit, stores metres in the public members and then asks the
 * view to recompute the material list. Member lengths cascade WQ to NJ to KX and WQ to VB by
 * writing zero texts, which through the view rerun the dependent handlers. Wall length and number
 * of systems are derived from each other through the system width b plus extraWidth. Exit handlers
 * rewrite valid text or give the focus back with a message; the unit switch methods rewrite texts
 * only, and the metre values stay as they are.
 */
#include "combiwall/lengths.h"

#include "calcframe/rounding.h"
#include "calcframe/units.h"
#include "combiwall/units.h"
#include "platform/beep.h"
#include "platform/numtext.h"

#include <cmath>

namespace cw {

namespace {

// Bound of the number of systems for a width close to 0 (no real wall has more).
constexpr double kSystemsBound = 1e12;

// True only when a exceeds b by more than the tolerance: 33.0000004 against 33 is not longer, so a
// length that went through feet and back still passes the 33 m limit.
bool Longer(double a, double b) { return a > b + kLengthTolerance; }
// 0 with `decimals` decimals and the program's separator.
std::string ZeroText(int decimals) { return sps::FormatFixed(0, decimals); }
// Mirror of Longer: a gap of 1e-6 m or less counts as equal.
bool Shorter(double a, double b) { return a < b - kLengthTolerance; }

} // namespace

// Leading and trailing spaces are skipped. Any other character that is not a digit gives Empty,
// including a sign, a point or an inner space. value stays 0 unless the result is Value.
SystemsText ParseSystemsText(const std::string& text, int64_t& value)
{
    value = 0;
    // Text that is empty or all spaces gives Empty.
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return SystemsText::Empty;
    size_t last = text.find_last_not_of(' ');
    uint64_t v = 0;
    bool tooLarge = false;
    // Reading goes on after an overflow, so a later non-digit still gives Empty rather than
    // TooLarge.
    for (size_t i = first; i <= last; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return SystemsText::Empty;
        unsigned d = static_cast<unsigned>(c - '0');
        // Checked before multiplying so that v * 10 + d never passes INT64_MAX. With v =
        // 922337203685477580: d = 7 gives exactly INT64_MAX, while d = 8 is over, because
        // (INT64_MAX - 8) / 10 = 922337203685477579.
        if (v > (static_cast<uint64_t>(INT64_MAX) - d) / 10)
            tooLarge = true;
        else
            v = v * 10 + d;
    }
    if (tooLarge)
        return SystemsText::TooLarge;
    value = static_cast<int64_t>(v);
    return SystemsText::Value;
}

// Whole part of 2000 / b, e.g. b = 2.7 gives floor(740.74) = 740. The cap keeps the int64 cast in
// range for a tiny b. !(b > 0) also returns 0 for NaN.
int64_t MaxNumberOfSystems(double b)
{
    if (!(b > 0))
        return 0;
    double n = std::floor(kMaxWallLength / b);
    return static_cast<int64_t>(n > kSystemsBound ? kSystemsBound : n);
}

// Half to even, e.g. with b = 4 a 10 m wall gives 2.5, which becomes 2, and a 14 m wall gives 3.5,
// which becomes 4. A non-positive or NaN input gives 0.
int64_t SystemsForWall(double wallLength, double b)
{
    if (!(b > 0) || !(wallLength > 0))
        return 0;
    double n = cf::RoundDecimalHalfEven(wallLength / b, 0);
    return static_cast<int64_t>(n > kSystemsBound ? kSystemsBound : n);
}

// For example, b = 2.7 and n = 741 give 2000.7 m, which is over 2000, so "740" is written. Only
// one system is taken off, whatever the excess.
std::string SystemsTextForNumberMode(int64_t n, double b)
{
    if (static_cast<double>(n) * b > kMaxWallLength)
        --n;
    return std::to_string(n);
}

// Key code 8 is backspace. Any key text longer than one character is refused, and the message is
// the refusal text with the key appended.
std::optional<std::string> RefuseSystemsKey(const std::string& key)
{
    if (key.size() == 1 && (key[0] == 8 || (key[0] >= '0' && key[0] <= '9')))
        return std::nullopt;
    return std::string(kIntegerKeyRefused) + key;
}

double LengthInputs::ToMetres(double typed) const
{
    // Typed values are feet in imperial mode; kLengthFactor turns them into metres, and FromMetres
    // divides by the same factor.
    return metric ? typed : typed * cf::kLengthFactor;
}

// A held value wins over the text, and typed is then 0, so the feet limit checks that callers make
// on typed cannot fire for it. Text that fails to parse or parses as 0 gives false with metres 0.
bool LengthInputs::Read(LengthField field, double& typed, double& metres) const
{
    // A length shown converted by the unit switch keeps its value; its typed
    // value then lies inside the limits of both unit systems.
    if (view_.HeldValue(field, metres)) {
        typed = 0;
        return metres != 0;
    }
    const bool given = ParseFieldNumber(view_.Text(field), typed) && typed != 0;
    metres = given ? ToMetres(typed) : 0;
    return given;
}

double LengthInputs::FromMetres(double metres) const
{
    return metric ? metres : metres / cf::kLengthFactor;
}

std::string LengthInputs::LengthText(double metres, int decimals) const
{
    return sps::FormatFixed(FromMetres(metres), decimals);
}

// The beep sounds only on the step into the over-limit state, so further typing into a field
// already in red stays silent. Panel 1 is cleared only on the step out of that state. Returns over
// so callers can branch on it.
bool LengthInputs::OverLimit(LengthField field, bool over, const char* message)
{
    const bool was = view_.OverLimit(field);
    view_.MarkOverLimit(field, over, over ? message : "");
    if (over) {
        view_.SetPanel(1, message);
        if (!was)
            view_.Beep(sps::kBeepDefault);
    } else if (was) {
        view_.SetPanel(1, ""); // the error no longer applies
    }
    return over;
}

// Checks all six fields; Usable is its negation.
bool LengthInputs::AnyOverLimit() const
{
    for (LengthField f : {LengthField::WQ, LengthField::NJ, LengthField::VB, LengthField::KX, LengthField::Wall,
                          LengthField::Systems})
        if (view_.OverLimit(f))
            return true;
    return false;
}

// WQ and Wall show fixed maxima in the current unit. NJ, KX and VB show their parent's current
// length, converted for display. Systems shows the maximum derived from b, which is 0 while b is
// not positive.
std::string LengthInputs::RangeHint(LengthField field) const
{
    const std::string unit = metric ? " m" : " ft";
    switch (field) {
    case LengthField::WQ:
        return " 0 < Length WQ =< " + sps::FormatFixed(metric ? kMaxMemberLength : kMaxMemberLengthFeet, 2) + unit;
    case LengthField::NJ:
        return " 0 < Length NJD/NJU =< Length WQ = " + LengthText(lengthWQ, 2) + unit;
    case LengthField::KX:
        return " 0 < Length KX =< Length NJD/NJU = " + LengthText(lengthNJ, 2) + unit;
    case LengthField::VB:
        return " 0 < Length VB =< Length WQ = " + LengthText(lengthWQ, 2) + unit;
    case LengthField::Wall:
        return " 0 < Length wall =< " + sps::FormatFixed(metric ? kMaxWallLength : kMaxWallLengthFeet, 1) + unit;
    case LengthField::Systems:
        break;
    }
    return " 0 < Number of sytems =< " + std::to_string(MaxNumberOfSystems(b));
}

void LengthInputs::Enter(LengthField field)
{
    view_.SetPanel(0, RangeHint(field));
}

// The four member fields share MemberChange.
void LengthInputs::Change(LengthField field)
{
    switch (field) {
    case LengthField::Wall:
        WallChange();
        return;
    case LengthField::Systems:
        SystemsChange();
        return;
    default:
        MemberChange(field);
    }
}

// A length over its limit keeps its text as typed and changes nothing else:
// the dependent lengths are not cut back, and the material list holds no
// quantities until the text is corrected or the field is left.
void LengthInputs::MemberChange(LengthField field)
{
    double typed = 0;
    double metres = 0;
    const bool given = Read(field, typed, metres);
    switch (field) {
    case LengthField::WQ:
        // In imperial mode both the metre value (with tolerance) and the typed feet are checked,
        // so either limit rejects the value. Over the limit, only lengthWQ is reset.
        if (OverLimit(field, given && (Longer(metres, kMaxMemberLength) || (!metric && typed > kMaxMemberLengthFeet)),
                      kWQTooLong)) {
            lengthWQ = 0;
        } else if (given) {
            view_.SetEnabled(LengthField::NJ, true);
            lengthWQ = metres;
            view_.SetPanel(1, "");
            // Zeroing the NJ and KX texts reruns their handlers, and those handlers set lengthNJ
            // and lengthKX to 0; they are not reset here.
            if (Shorter(lengthWQ, lengthNJ)) {
                view_.SetText(LengthField::NJ, ZeroText(2));
                view_.SetText(LengthField::KX, ZeroText(2));
                view_.SetEnabled(LengthField::KX, false);
            }
            if (Shorter(lengthWQ, lengthVB))
                view_.SetText(LengthField::VB, ZeroText(2));
            if (lengthWQ > 0)
                view_.SetEnabled(LengthField::VB, true);
        } else {
            // An empty or zero WQ disables and zeroes every dependent field; each zeroed text
            // reruns its own handler.
            lengthWQ = 0;
            for (LengthField f : {LengthField::NJ, LengthField::KX, LengthField::VB}) {
                view_.SetEnabled(f, false);
                view_.SetText(f, ZeroText(2));
            }
        }
        break;
    case LengthField::NJ:
        // The NJ limit is the current lengthWQ, compared with tolerance.
        if (OverLimit(field, given && Longer(metres, lengthWQ), kNJTooLong)) {
            lengthNJ = 0;
            break;
        }
        if (given) {
            view_.SetEnabled(LengthField::KX, true);
            lengthNJ = metres;
            view_.SetPanel(1, "");
        } else {
            lengthNJ = 0;
        }
        // Runs for both a given and an empty NJ: when NJ drops below KX, KX is zeroed and
        // disabled, even if NJ only shrank.
        if (Shorter(lengthNJ, lengthKX)) {
            view_.SetText(LengthField::KX, ZeroText(2));
            view_.SetEnabled(LengthField::KX, false);
            view_.SetPanel(1, "");
        }
        break;
    case LengthField::KX:
        if (OverLimit(field, given && Longer(metres, lengthNJ), kKXTooLong)) {
            lengthKX = 0;
            break;
        }
        if (given) {
            lengthKX = metres;
            view_.SetPanel(1, "");
        } else {
            lengthKX = 0;
        }
        // Over 31 m, KX gets the splicing text in panel 1, replacing the panel just cleared; the
        // field is not marked over its limit.
        if (Longer(lengthKX, kRollingLength))
            view_.SetPanel(1, kKXSplicing); // a warning: the length stays, no beep
        break;
    case LengthField::VB:
        if (OverLimit(field, given && Longer(metres, lengthWQ), kVBTooLong)) {
            lengthVB = 0;
            break;
        }
        if (given) {
            lengthVB = metres;
            view_.SetPanel(1, "");
        } else {
            lengthVB = 0;
        }
        break;
    // Wall and Systems never reach this case through Change; return skips the recompute.
    default:
        return;
    }
    // One recompute per call; zeroed dependent texts recompute again inside their own handlers.
    view_.ComputeMaterialList();
}

void LengthInputs::WallChange()
{
    // A disabled wall field ignores changes, including texts that SystemsChange writes into it.
    if (!view_.Enabled(LengthField::Wall))
        return;
    double typed = 0;
    double metres = 0;
    const bool given = Read(LengthField::Wall, typed, metres);
    if (OverLimit(LengthField::Wall, given && (Longer(metres, kMaxWallLength) || (!metric && typed > kMaxWallLengthFeet)),
                  kWallTooLong)) {
        wallLength = 0;
        numberOfSystems = 0;
        totalWallLength = 0;
        view_.SetText(LengthField::Systems, "0");
        view_.SetTotalWallText(ZeroText(1));
        view_.ComputeMaterialList();
        return;
    }
    if (given) {
        view_.SetPanel(1, "");
        wallLength = metres;
        // For example, wall 10 m, b = 2.7 and extraWidth 0.5: 3.70 rounds to 4 systems and the
        // total is 4 * 2.7 + 0.5 = 11.3 m. The total is 0 when the wall rounds to no system.
        numberOfSystems = SystemsForWall(wallLength, b);
        view_.SetText(LengthField::Systems, std::to_string(numberOfSystems));
        totalWallLength = numberOfSystems < 1 ? 0 : static_cast<double>(numberOfSystems) * b + extraWidth;
        view_.SetTotalWallText(LengthText(totalWallLength, 1));
    } else {
        wallLength = 0;
        view_.SetText(LengthField::Systems, "0");
        numberOfSystems = 0;
        totalWallLength = 0;
        view_.SetTotalWallText(ZeroText(1));
    }
    view_.ComputeMaterialList();
}

void LengthInputs::SystemsChange()
{
    if (!view_.Enabled(LengthField::Systems))
        return;
    int64_t n = 0;
    SystemsText kind = ParseSystemsText(view_.Text(LengthField::Systems), n);
    // TooLarge counts as given so that it can be flagged; a parsed 0 counts as not given.
    const bool given = kind != SystemsText::Empty && (kind == SystemsText::TooLarge || n != 0);
    // Above the largest wall: refused before anything is multiplied out.
    if (OverLimit(LengthField::Systems, given && (kind == SystemsText::TooLarge || n > MaxNumberOfSystems(b)),
                  kTooManySystems)) {
        numberOfSystems = 0;
        wallLength = 0;
        totalWallLength = 0;
        view_.SetText(LengthField::Wall, ZeroText(1));
        view_.SetTotalWallText(ZeroText(1));
    } else if (given) {
        view_.SetPanel(1, "");
        numberOfSystems = n;
        // The wall length is exactly n * b, e.g. 740 * 2.7 = 1998 m, and is shown in the current
        // unit with one decimal.
        wallLength = static_cast<double>(n) * b;
        totalWallLength = wallLength + extraWidth;
        view_.SetText(LengthField::Wall, cf::ShownFieldText(FromMetres(wallLength), 1));
        view_.SetTotalWallText(LengthText(totalWallLength, 1));
    } else {
        wallLength = 0;
        view_.SetText(LengthField::Wall, ZeroText(1));
        numberOfSystems = 0;
        totalWallLength = 0;
        view_.SetTotalWallText(ZeroText(1));
        // Blank, zero or non-digit text leaves everything at 0 and asks for a number.
        view_.SetPanel(1, kEnterValidNumber);
    }
    view_.ComputeMaterialList();
}

void LengthInputs::Exit(LengthField field)
{
    switch (field) {
    case LengthField::Wall:
        WallExit();
        return;
    case LengthField::Systems:
        SystemsExit();
        return;
    default:
        MemberExit(field);
    }
}

void LengthInputs::MemberExit(LengthField field)
{
    // Runs before the text is read, so the parse below sees the text as left after an over-limit
    // field is cleared.
    view_.LeaveOverLimit(field);
    double value = 0;
    // Any parsable number, including 0, is rewritten with two decimals and accepted.
    if (ParseFieldNumber(view_.Text(field), value)) {
        view_.SetText(field, cf::ExactFieldText(value, 2));
        view_.SetPanel(1, "");
        return;
    }
    // Writing "0.00" reruns the change handler. Then the dependent field is disabled, the message
    // and the range hint are shown, and the focus returns.
    view_.SetText(field, ZeroText(2));
    const char* message = nullptr;
    switch (field) {
    case LengthField::WQ:
        view_.SetEnabled(LengthField::NJ, false);
        message = " Enter a valid value for WQ first.";
        break;
    case LengthField::NJ:
        view_.SetEnabled(LengthField::KX, false);
        message = " Enter a valid value for NJD/NJU first.";
        break;
    case LengthField::KX:
        message = " Enter a valid value for KX first.";
        break;
    // Only VB reaches this case, because Wall and Systems go to their own exit handlers.
    default:
        message = " Enter a valid value for VB first.";
        break;
    }
    view_.SetPanel(1, message);
    Enter(field);
    view_.FocusBack(field);
}

void LengthInputs::WallExit()
{
    view_.LeaveOverLimit(LengthField::Wall);
    double value = 0;
    if (ParseFieldNumber(view_.Text(LengthField::Wall), value)) {
        view_.SetText(LengthField::Wall, cf::ExactFieldText(value, 1));
        view_.SetPanel(1, "");
        return;
    }
    view_.SetText(LengthField::Wall, ZeroText(1));
    // The focus is forced back only in wall length mode; otherwise panel 1 is simply cleared.
    if (view_.WallLengthMode()) {
        view_.SetPanel(1, kEnterWallLength);
        Enter(LengthField::Wall);
        view_.FocusBack(LengthField::Wall);
    } else {
        view_.SetPanel(1, "");
    }
}

void LengthInputs::SystemsExit()
{
    view_.LeaveOverLimit(LengthField::Systems);
    int64_t n = 0;
    // Nothing is done in wall length mode, or when the text parses as Value or TooLarge; only
    // Empty text is reset to 0.
    if (view_.WallLengthMode() || ParseSystemsText(view_.Text(LengthField::Systems), n) != SystemsText::Empty)
        return;
    view_.SetText(LengthField::Wall, ZeroText(1));
    wallLength = 0;
    totalWallLength = 0;
    view_.SetTotalWallText(ZeroText(1));
    view_.SetText(LengthField::Systems, "0");
    numberOfSystems = 0;
    view_.SetPanel(1, kEnterNumberOfSystems);
    Enter(LengthField::Systems);
    view_.FocusBack(LengthField::Systems);
}

void LengthInputs::ShowLengthsInFeet(bool wallField)
{
    // FeetText receives each field's maximum in feet; the metre members are not changed.
    view_.ShowInNewUnits(LengthField::WQ, FeetText(lengthWQ, kMaxMemberLengthFeet, 2));
    view_.ShowInNewUnits(LengthField::NJ, FeetText(lengthNJ, kMaxMemberLengthFeet, 2));
    view_.ShowInNewUnits(LengthField::KX, FeetText(lengthKX, kMaxMemberLengthFeet, 2));
    view_.ShowInNewUnits(LengthField::VB, FeetText(lengthVB, kMaxMemberLengthFeet, 2));
    if (wallField)
        view_.ShowInNewUnits(LengthField::Wall, FeetText(wallLength, kMaxWallLengthFeet, 1));
}

void LengthInputs::ShowLengthsInMetres(bool wallField)
{
    // Texts come from the stored metre values: two decimals for members, one for the wall.
    view_.ShowInNewUnits(LengthField::KX, cf::ShownFieldText(lengthKX, 2));
    view_.ShowInNewUnits(LengthField::NJ, cf::ShownFieldText(lengthNJ, 2));
    view_.ShowInNewUnits(LengthField::VB, cf::ShownFieldText(lengthVB, 2));
    view_.ShowInNewUnits(LengthField::WQ, cf::ShownFieldText(lengthWQ, 2));
    if (wallField)
        view_.ShowInNewUnits(LengthField::Wall, cf::ShownFieldText(wallLength, 1));
}

} // namespace cw
