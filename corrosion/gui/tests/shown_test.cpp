// What Rovandel shows is what it calculates: values typed or pasted with more
// decimals than a field's format, unit switches, the text report and keys
// typed over a limit.
#include "form_fixture.h"

#include "calcframe/gui/testsupport/inputchecks.h"
#include "calcframe/rounding.h"
#include "calcframe/units.h"
#include "corrosion/quantities.h"
#include "corrosion/report.h"
#include "corrosion/safety.h"
#include "corrosion/units.h"
#include "platform/gui/qtext.h"
#include "platform/numtext.h"

#include <string>
#include <vector>

namespace {

using cf::test::HeldRow;
using crtest::Rovandel;

// Used both to pick the service-life item and, in the first test, to turn a held total loss back
// into the typed rate per year.
constexpr int kServiceLife = 40;

// Project values: service life 40 years without protection, rates or totals.
void ProjectValues(Rovandel& r, int mode)
{
    cr::TForm1& f = *r.form;
    r.ClickTab(f.TabSheetRates);
    // The menu is triggered only when the form is not already using project values.
    if (!f.ProjectSource())
        f.MenuProjectRates->trigger();
    if (f.RG_Project_Rates->ItemIndex() != mode)
        Rovandel::Click(f.RG_Project_Rates, mode);
    // Only the rates mode (0) needs a service life, because rate losses are multiplied by the
    // exposed years.
    if (mode == 0)
        Rovandel::Choose(f.CB_ServiceLife, Rovandel::FindItem(f.CB_ServiceLife, QStringLiteral(" %1").arg(kServiceLife)));
}

// The safety factors the form shows are those of the loads it holds.
void ExpectSafetyFactorsOf(const cr::TForm1& f, const cr::Loads& loads)
{
    // The factors are recomputed from the given loads, not read from the form, so matching labels
    // show the form calculated from exactly those loads.
    const cr::SafetyFactors sf = cr::ComputeSafetyFactors(loads, f.Fyk(), f.Section());
    EXPECT_EQ(f.Lbl_Sf_Result->text(), sps::QStr(cr::SafetyFactorText(sf.ini)));
    EXPECT_EQ(f.Lbl_SFRedResult->text(), sps::QStr(cr::SafetyFactorText(sf.red)));
}

// The number printed in the value column of the text report's row `label`.
double Printed(const std::vector<std::string>& lines, const std::string& label)
{
    // 38 is the label width in TextReportLines, so the value begins at that column.
    return cf::test::PrintedNumber(lines, label, 38);
}

} // namespace

TEST(RovandelShown, ValuesTypedOrPastedAreCalculatedAndShownInBothUnitSystems)
{
    // A fresh Rovandel for each pass keeps the typed and pasted runs from sharing state.
    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        Rovandel r;
        cr::TForm1& f = *r.form;
        r.SelectSection(QStringLiteral("FY 12"));
        const auto none = [] {};
        const auto inputTab = [&] { r.ClickTab(f.TabSheetInput); };
        const auto searchWindow = [&] {
            inputTab();
            if (!f.WindowSearch())
                f.MenuSelectSfmin->trigger();
        };
        // With no protection, the held raw loss is the rate times 40 years, so dividing by 40
        // gives back the value typed per year.
        const auto rate = [&](double loss) { return loss / kServiceLife; };
        // Each row runs its setup, enters text with more decimals than the field shows, and
        // compares the held value. The last member, where given, is the conversion factor between
        // unit systems; the Sfmin and SfMax rows have none.
        cf::test::ExpectWhatIsShownIsHeld(
            r,
            {
                HeldRow{none, f.Edit_Moment, "12.5", [&] { return f.Moment(); }, cf::kMomentFactor},
                HeldRow{none, f.Edit_Load, "100.25", [&] { return f.Load(); }, cf::kLoadFactor},
                HeldRow{none, f.Edit_Deflection, "0.4", [&] { return f.Deflection(); }, cf::kDeflectionFactor},
                HeldRow{none, f.Edit_WallLength, "100.35", [&] { return f.WallLength(); }, cf::kLengthFactor},
                HeldRow{none, f.Edit_SSPLength, "12.345", [&] { return f.PileLength(); }, cf::kLengthFactor},
                HeldRow{[&] { ProjectValues(r, 0); }, f.Edit_Front, "0.0125",
                        [&] { return rate(f.Data().raw.front); }, cr::kMmPerMil},
                HeldRow{none, f.Edit_Back, "0.0375", [&] { return rate(f.Data().raw.back); }, cr::kMmPerMil},
                HeldRow{searchWindow, f.Edit_Sfmin, "1.255", [&] { return f.SfMin(); }},
                HeldRow{none, f.Edit_SfMax, "15.125", [&] { return f.SfMax(); }},
            },
            paste);
        // The loads are passed unrounded, so the factors must come from every typed decimal.
        ExpectSafetyFactorsOf(f, {12.5, 100.25, 0.4});
        // 0.0125 × 40 = 0.5 and 0.0375 × 40 = 1.5.
        EXPECT_DOUBLE_EQ(f.Losses().front, 0.5);
        EXPECT_DOUBLE_EQ(f.Losses().back, 1.5);
        const cr::CurrentSection& s = f.Section();
        // The quantities must use the typed lengths 100.35 and 12.345 rather than their shown
        // rounding.
        EXPECT_EQ(f.Lbl_Total_Result->text(),
                  sps::QStr(cr::ComputeQuantities(true, 100.35, 12.345, s.b, s.mass, true).totalText));

        // Total losses.
        cf::test::ExpectWhatIsShownIsHeld(
            r,
            {
                HeldRow{[&] { ProjectValues(r, 1); }, f.Edit_Front, "0.3125", [&] { return f.Data().raw.front; },
                        cr::kMmPerMil},
                HeldRow{none, f.Edit_Back, "1.0625", [&] { return f.Data().raw.back; }, cr::kMmPerMil},
            },
            paste);
        // In totals mode the raw value stays at 1.0625, while Losses rounds it to two decimals,
        // giving 1.06.
        EXPECT_DOUBLE_EQ(f.Losses().back, cf::RoundDecimalHalfEven(1.0625, 2));
    }
}

TEST(RovandelShown, TheTextReportPrintsInputsThatGiveItsSafetyFactors)
{
    // Loads typed in imperial units and shown in metric ones: the report
    // prints inputs that give the factors it prints within a step of their
    // last digit.
    Rovandel r(nullptr); // imperial
    cr::TForm1& f = *r.form;
    r.SelectSection(QStringLiteral("FY 12"));
    // The loads are typed in imperial units before the switch to metric, so the report prints
    // converted values.
    r.TypeLoads("100.2", "20.8", "0.2");
    f.MenuMetric->trigger();
    const std::vector<std::string> lines = cr::TextReportLines(f.CurrentReportState());
    const cr::Loads printed{Printed(lines, " Bending moment M:"), Printed(lines, " Compression load N:"),
                            Printed(lines, " Deflection f:")};
    // 0.2 in is 0.508 cm, and it is printed with the decimals it needs rather than the field's
    // one.
    EXPECT_DOUBLE_EQ(printed.deflection, 0.508);
    const cr::SafetyFactors sf = cr::ComputeSafetyFactors(printed, f.Fyk(), f.Section());
    // The safety factor is printed with two decimals, so one step of its last digit is 0.01; 1e-9
    // absorbs binary error.
    EXPECT_NEAR(Printed(lines, " Safety factor Sf,ini:"), sf.ini, 0.01 + 1e-9);
}

TEST(RovandelShown, KeysTypedOverALimitAreNeverCalculated)
{
    Rovandel r;
    cr::TForm1& f = *r.form;
    const cr::Catalogue& cat = f.Catalogue();
    r.SelectSection(QStringLiteral("FY 12"));
    // Leaving a field over its limit clears it: each row starts from valid
    // values.
    const auto loads = [&] {
        r.ClickTab(f.TabSheetInput);
        for (auto [edit, text] : {std::pair{f.Edit_Moment, "300"}, {f.Edit_Load, "100"}, {f.Edit_Deflection, "2"},
                                  {f.Edit_WallLength, "100"}, {f.Edit_SSPLength, "12"}})
            r.TypeAndLeave(edit, QString::fromLatin1(text));
    };
    // The limit's two-decimal text gets a trailing 5, so a limit of 12.5 becomes "12.505", just
    // over the limit.
    const auto over = [](double limit) { return sps::FormatFixed(limit, 2) + "5"; };
    // Each check is true while a result is shown. The comparisons are exact, so the spacing of
    // each " N/A " text must match its label.
    const auto safetyFactor = [&] { return f.Lbl_Sf_Result->text() != QStringLiteral("N/A"); };
    const auto quantities = [&] { return f.Lbl_Total_Result->text() != QStringLiteral(" N/A "); };
    const auto frontLoss = [&] { return f.Lbl_Summary_Front2->text() != QStringLiteral(" N/A "); };
    const auto listed = [&] { return !f.ListedRows().empty(); };
    // The expected messages come from CheckRateInput in metric, so they follow the catalogue's
    // limits.
    const std::string rateLimit = cr::CheckRateInput(cat, over(cat.maxCorrosionRate), cr::ProjectMode::Rates, true).message;
    const std::string lossLimit = cr::CheckRateInput(cat, over(cat.MaxLoss()), cr::ProjectMode::Totals, true).message;
    // Each row sets the form up, types the text over the limit, and expects the message. The last
    // check tells whether a result is still shown.
    cf::test::ExpectKeystrokesTrapped(
        r, {
               {loads, f.Edit_Moment, over(cat.mmax), " Error: Bending moment > Mmax !", safetyFactor},
               {loads, f.Edit_Load, over(cat.nmax), " Error: Compression load > Nmax !", safetyFactor},
               {loads, f.Edit_Deflection, over(cat.fmax), " Error: Deflection > fmax !", safetyFactor},
               {loads, f.Edit_WallLength, over(cat.maxWallLength), " Error: wall length > max !", quantities},
               {loads, f.Edit_SSPLength, over(cat.maxPileLength), " Error: length of ssp > max. length !",
                quantities},
               {[&] {
                    loads();
                    // The loads are set first, so the Sfmin search starts from valid values before
                    // the menu opens its window.
                    f.MenuSelectSfmin->trigger();
                },
                f.Edit_Sfmin, "15", " Sfmin out of range!! Retry", listed},
               {[&] { ProjectValues(r, 0); }, f.Edit_Front, over(cat.maxCorrosionRate), rateLimit, frontLoss,
                0},
               {[&] { ProjectValues(r, 1); }, f.Edit_Front, over(cat.MaxLoss()), lossLimit, frontLoss, 0},
           });
}
