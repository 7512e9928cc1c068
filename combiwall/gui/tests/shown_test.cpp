// What Kestrane shows is what it calculates: values typed or pasted with more
// decimals than a field's format, unit switches, the text report, keys typed
// over a limit and how long each notice stays.
#include "form_fixture.h"

#include "calcframe/gui/testsupport/inputchecks.h"
#include "calcframe/units.h"
#include "combiwall/lengths.h"
#include "combiwall/report.h"
#include "combiwall/safety.h"
#include "platform/gui/qtext.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using cf::test::HeldRow;
using cwtest::Kestrane;

const char* kImperialSettings = "[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\nSFMaxRequired=10.00\n";

int LineOf(const Kestrane& k, const char* name)
{
    const QStringList lines = k.Lines();
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral(" ") + QString::fromLatin1(name)))
            return i;
    ADD_FAILURE() << "no line " << name;
    return -1;
}

// The safety factors the form shows are those of the loads it holds.
void ExpectSafetyFactorsOf(const cw::TForm1& f, const cw::Loads& loads)
{
    const cw::SafetyFactorTexts t =
        cw::SafetyFactorDisplay(cw::ComputeSafetyFactors(loads, f.Data().fyk, f.Data().selected));
    EXPECT_EQ(f.Lbl_WQResult->text(), sps::QStr(t.kingPile));
    EXPECT_EQ(f.Lbl_NJVBResult->text(), sps::QStr(t.connectors));
    EXPECT_EQ(f.Lbl_KXResult->text(), sps::QStr(t.sheetPile));
    EXPECT_EQ(f.Lbl_SfminResult->text(), sps::QStr(t.minimum));
}

// The number printed after a label of the text report.
double Printed(const std::vector<std::string>& lines, const std::string& label)
{
    return cf::test::PrintedNumber(lines, label, 30);
}

} // namespace

TEST(KestraneShown, ValuesTypedOrPastedAreCalculatedAndShownInBothUnitSystems)
{
    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        Kestrane k;
        cw::TForm1& f = *k.form;
        k.ClickLine(LineOf(k, "WQ 775 B-26 / KX 18")); // every member length shown
        const auto none = [] {};
        const auto materialTab = [&] { k.ClickTab(f.TabSheetMaterialList); };
        const auto searchWindow = [&] {
            k.ClickTab(f.TabSheetKestrane);
            if (!f.WindowSearch())
                f.MenuSelectSfmin->trigger();
        };
        const cw::LengthInputs& l = f.Lengths();
        cf::test::ExpectWhatIsShownIsHeld(
            k,
            {
                HeldRow{none, f.Edit_Moment, "12.5", [&] { return f.Moment(); }, cf::kMomentFactor},
                HeldRow{none, f.Edit_Load, "100.25", [&] { return f.Load(); }, cf::kLoadFactor},
                HeldRow{none, f.Edit_Deflection, "0.4", [&] { return f.Deflection(); }, cf::kDeflectionFactor},
                HeldRow{materialTab, f.Edit_LengthWQ, "20.125", [&] { return l.lengthWQ; }, cf::kLengthFactor},
                HeldRow{none, f.Edit_LengthNJ, "18.0625", [&] { return l.lengthNJ; }, cf::kLengthFactor},
                HeldRow{none, f.Edit_LengthVB, "12.345", [&] { return l.lengthVB; }, cf::kLengthFactor},
                HeldRow{none, f.Edit_LengthKX, "17.7777", [&] { return l.lengthKX; }, cf::kLengthFactor},
                HeldRow{none, f.Edit_LengthWall, "123.45", [&] { return l.wallLength; }, cf::kLengthFactor},
                HeldRow{searchWindow, f.Edit_Sfmin, "1.655", [&] { return f.SfMin(); }},
                HeldRow{none, f.Edit_SfMax, "40.125", [&] { return f.SfMax(); }},
            },
            paste);
        ExpectSafetyFactorsOf(f, {12.5, 100.25, 0.4});
        EXPECT_EQ(sps::QStr(f.Grid().Cell(cw::kColLength, cw::kRowKingPile)), QStringLiteral("20.125"));

        // The same loads typed into the built-up tab's fields.
        f.MenuSelectCombination->trigger();
        cf::test::ExpectWhatIsShownIsHeld(
            k,
            {
                HeldRow{[&] { k.ClickTab(f.TabSheetKestrane_Own); }, f.Edit_Moment_Own, "7.25",
                        [&] { return f.Moment(); }, cf::kMomentFactor},
                HeldRow{none, f.Edit_Load_Own, "0.125", [&] { return f.Load(); }, cf::kLoadFactor},
                HeldRow{none, f.Edit_Deflection_Own, "1.0625", [&] { return f.Deflection(); }, cf::kDeflectionFactor},
            },
            paste);
        EXPECT_EQ(f.Edit_Moment->text(), f.Edit_Moment_Own->text());
        ExpectSafetyFactorsOf(f, {7.25, 0.125, 1.0625});
    }
}

TEST(KestraneShown, TheTextReportPrintsInputsThatGiveItsSafetyFactors)
{
    // Loads typed in imperial units and shown in metric ones: the report
    // prints the fields, which give the factors it prints within a step of
    // their last digit.
    Kestrane k(kImperialSettings);
    cw::TForm1& f = *k.form;
    k.TypeLoads("100.2", "20.8", "0.2");
    f.MenuMetric->trigger();
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("445.9"));
    EXPECT_EQ(f.Edit_Deflection->text(), QStringLiteral("0.508"));
    const std::vector<std::string> lines = cw::TextReportLines(f.CurrentReportState());
    const cw::Loads printed{Printed(lines, "Bending moment :"), Printed(lines, "Compression load :"),
                            Printed(lines, "Deflection:")};
    const cw::SafetyFactors sf = cw::ComputeSafetyFactors(printed, f.Data().fyk, f.Data().selected);
    EXPECT_NEAR(Printed(lines, "Safety factor of WQ :"), sf.kingPile, 0.01 + 1e-9);
    EXPECT_NEAR(Printed(lines, "Safety factor of NJ/VB :"), sf.connectors, 0.01 + 1e-9);
    EXPECT_NEAR(Printed(lines, "Safety factor of KX :"), sf.sheetPile, 0.01 + 1e-9);
    EXPECT_NEAR(Printed(lines, "Minimum safety factor :"), sf.minimum, 0.01 + 1e-9);
}

TEST(KestraneShown, KeysTypedOverALimitAreNeverCalculated)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.ClickLine(LineOf(k, "WQ 775 B-26 / KX 18"));
    // Leaving a field over its limit clears it: each row starts from valid
    // values.
    const auto loads = [&] {
        k.ClickTab(f.TabSheetKestrane);
        for (auto [edit, text] : {std::pair{f.Edit_Moment, "500"}, {f.Edit_Load, "100"}, {f.Edit_Deflection, "2"}})
            k.TypeAndLeave(edit, QString::fromLatin1(text));
    };
    const auto lengths = [&] {
        k.ClickTab(f.TabSheetMaterialList);
        for (auto [edit, text] : {std::pair{f.Edit_LengthWQ, "20"}, {f.Edit_LengthNJ, "18"},
                                  {f.Edit_LengthVB, "12"}, {f.Edit_LengthKX, "12"}, {f.Edit_LengthWall, "100"}}) {
            k.TypeAndLeave(edit, QString::fromLatin1(text));
            QCoreApplication::processEvents(); // a field left at 0 takes the focus back
        }
    };
    const auto safetyFactors = [&] { return f.Lbl_WQResult->text() != QStringLiteral("N/A"); };
    const auto listed = [&] { return !f.ListedRows().empty(); };
    const auto materialList = [&] { return cw::HasMaterialList(f.Grid()); };
    cf::test::ExpectKeystrokesTrapped(
        k, {
               {loads, f.Edit_Moment, "20000.75", " Error: Bending moment > Mmax !", safetyFactors},
               {loads, f.Edit_Load, "35000.5", " Error: Compression load > Nmax !", safetyFactors},
               {loads, f.Edit_Deflection, "50.25", " Error: Deflection > fmax !", safetyFactors},
               {[&] {
                    loads();
                    f.MenuSelectSfmin->trigger();
                },
                f.Edit_Sfmin, "15", " Sfmin out of range!! Retry", listed},
               {[&] {
                    f.MenuSelectCombination->trigger(); // the system of every length again
                    k.ClickLine(LineOf(k, "WQ 775 B-26 / KX 18"));
                    lengths();
                },
                f.Edit_LengthWQ, "33.25", cw::kWQTooLong, materialList},
               {lengths, f.Edit_LengthNJ, "20.5", cw::kNJTooLong, materialList},
               {lengths, f.Edit_LengthVB, "20.5", cw::kVBTooLong, materialList},
               {lengths, f.Edit_LengthKX, "18.5", cw::kKXTooLong, materialList},
               {lengths, f.Edit_LengthWall, "2000.5", cw::kWallTooLong, materialList},
               {[&] {
                    lengths();
                    f.MenuSelectNumberOfSystems->trigger();
                },
                f.Edit_NbOfSystems, "99999", cw::kTooManySystems, materialList},
           });
}

TEST(KestraneShown, EachNoticeStaysExactlyAsLongAsItApplies)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // An error stays while the value is over its limit; an accepted value of
    // the field clears it.
    k.Type(f.Edit_Moment, QStringLiteral("50000"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Error: Bending moment > Mmax !"));
    QTest::keyClick(f.Edit_Moment, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(f.Moment(), 5000.0);
    EXPECT_TRUE(k.Panel(1).isEmpty());
    f.MenuSelectSfmin->trigger();
    k.Type(f.Edit_Sfmin, QStringLiteral("25"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Sfmin out of range!! Retry"));
    QTest::keyClick(f.Edit_Sfmin, Qt::Key_Backspace);
    EXPECT_TRUE(k.Panel(1).isEmpty());

    // A refused key's notice stays until the next key or the next field.
    k.Type(f.Edit_Load, QStringLiteral("75x"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Enter only values > 0. Wrong input:  x"));
    QTest::keyClick(f.Edit_Load, Qt::Key_0);
    EXPECT_TRUE(k.Panel(1).isEmpty());
    k.Type(f.Edit_Load, QStringLiteral("x"));
    k.Enter(f.Edit_Deflection);
    EXPECT_TRUE(k.Panel(1).isEmpty());

    // A pasted text that is no value: named until a value replaces it.
    cf::test::Paste(f.Edit_Load, QStringLiteral("-500"));
    EXPECT_EQ(k.Panel(1), QString::fromLatin1(cf::kWrongInput) + QStringLiteral("-500"));
    cf::test::Paste(f.Edit_Load, QStringLiteral(" 750 "));
    EXPECT_TRUE(k.Panel(1).isEmpty());
    EXPECT_DOUBLE_EQ(f.Load(), 750.0);

    // A notice of something done for the user stays until the next input.
    f.MenuImperial->trigger();
    const QString switched = k.Panel(1);
    EXPECT_FALSE(switched.isEmpty());
    QTest::qWait(5);
    EXPECT_EQ(k.Panel(1), switched);
    k.Enter(f.Edit_Moment);
    QTest::keyClick(f.Edit_Moment, Qt::Key_End);
    QTest::keyClick(f.Edit_Moment, Qt::Key_1);
    EXPECT_TRUE(k.Panel(1).isEmpty());
}
