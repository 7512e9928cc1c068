// Loads, safety window, grades and the unit switch of Kestrane's main form.
#include "form_fixture.h"

#include "calcframe/gui/frame.h"
#include "calcframe/gui/testsupport/inputchecks.h"
#include "calcframe/units.h"
#include "combiwall/lengths.h"
#include "platform/numtext.h"
#include "platform/gui/qtext.h"

#include <QMenu>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>
#include <functional>

#include <array>
#include <utility>
#include <vector>

namespace {

using cwtest::Kestrane;

const char* kImperialSettings = "[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\nSFMaxRequired=10.00\n";

// A control's own Enabled state (the built-up tab itself is disabled while
// the catalogue is the source).
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

using cf::test::Red;

// Typing "12x" into the moment field: the key filter drops the letter, so the text stays "12" and
// 12 is held. Panel 1 names the refused key, and exactly one beep of kind 48 is recorded.
TEST(KestraneLoads, KeyFilterRefusesALetterWithPanelTextAndExclamationBeep)
{
    Kestrane k;
    k.Type(k.form->Edit_Moment, QStringLiteral("12x"));
    EXPECT_EQ(k.form->Edit_Moment->text(), QStringLiteral("12"));
    // The expected panel text has two blanks before the refused character.
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Enter only values > 0. Wrong input:  x"));
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{48});
    EXPECT_DOUBLE_EQ(k.form->Moment(), 12.0);
}

// Leaving a field re-formats its text from the held value. In metric, "12.6" stays as it is and
// "13.0" becomes "13". In imperial, the typed value is held multiplied by kMomentFactor, and an
// emptied deflection field shows "0.0" once left.
TEST(KestraneLoads, LeavingTheMomentFieldKeepsItsValueInEitherUnitSystem)
{
    {
        Kestrane k;
        k.TypeAndLeave(k.form->Edit_Moment, QStringLiteral("12.6"));
        EXPECT_EQ(k.form->Edit_Moment->text(), QStringLiteral("12.6"));
        EXPECT_DOUBLE_EQ(k.form->Moment(), 12.6);
        k.TypeAndLeave(k.form->Edit_Moment, QStringLiteral("13.0"));
        EXPECT_EQ(k.form->Edit_Moment->text(), QStringLiteral("13"));
    }
    {
        // kImperialSettings starts the form in imperial units, with the required Sfmin at 1.50 and
        // SfMax at 10.00.
        Kestrane k(kImperialSettings);
        k.TypeAndLeave(k.form->Edit_Moment, QStringLiteral("12.6"));
        EXPECT_EQ(k.form->Edit_Moment->text(), QStringLiteral("12.6"));
        EXPECT_DOUBLE_EQ(k.form->Moment(), 12.6 * cf::kMomentFactor);
        // An empty text, not a zero, checks the reformat of an empty field.
        k.Type(k.form->Edit_Deflection, QString());
        k.Leave();
        EXPECT_EQ(k.form->Edit_Deflection->text(), QStringLiteral("0.0"));
    }
}

// Entering a load field shows its range in panel 0. A value equal to the limit is accepted with no
// beep. A value just over it is kept as typed but held as 0.
TEST(KestraneLoads, RangeHintsAndLimitsInBothUnitSystems)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.Enter(f.Edit_Moment);
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Bending moment =< 11000"));
    k.Type(f.Edit_Moment, QStringLiteral("11000"));
    EXPECT_DOUBLE_EQ(f.Moment(), 11000.0);
    EXPECT_TRUE(k.Beeps().empty());
    // Over the limit the text stays as typed, red, and nothing is calculated
    // from it; leaving the field clears it.
    k.Type(f.Edit_Moment, QStringLiteral("11000.5"));
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("11000.5"));
    EXPECT_TRUE(Red(f.Edit_Moment));
    // Over the limit the moment is held as 0, so every result label falls back to "N/A".
    EXPECT_EQ(f.Moment(), 0.0);
    EXPECT_EQ(f.Lbl_WQResult->text(), QStringLiteral("N/A"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Error: Bending moment > Mmax !"));
    // The over-limit error sounds exactly one beep of kind 0.
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{0});
    k.Leave();
    // Leaving turns the rejected text into "0" and drops the red mark, but panel 1 keeps the
    // error.
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("0"));
    EXPECT_FALSE(Red(f.Edit_Moment));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Error: Bending moment > Mmax !"));

    // 35001 is one above the 35000 shown in the hint, so the load is rejected as well.
    k.Type(f.Edit_Load, QStringLiteral("35001"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Error: Compression load > Nmax !"));
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Compression load =< 35000"));
    k.Type(f.Edit_Deflection, QStringLiteral("50.1"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Error: Deflection > fmax !"));
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Deflection =< 50"));
    EXPECT_EQ(f.Deflection(), 0.0);
    k.Leave(); // the error stays until the field is left

    // A zero or an empty field sets the load to 0 without a message.
    k.Type(f.Edit_Deflection, QStringLiteral("20"));
    // The assertion makes sure the following "0" really changes a non-zero value.
    ASSERT_DOUBLE_EQ(f.Deflection(), 20.0);
    // Beeps are cleared so that the empty check below covers only the typed zero.
    k.ClearBeeps();
    k.Type(f.Edit_Deflection, QStringLiteral("0"));
    EXPECT_EQ(f.Deflection(), 0.0);
    EXPECT_TRUE(k.Panel(1).isEmpty());
    EXPECT_TRUE(k.Beeps().empty());

    // After the switch, the limits are shown in imperial units with one decimal: 11000 becomes
    // 2472.0, 35000 becomes 2397.4 and 50 becomes 19.6.
    f.MenuImperial->trigger();
    k.ClearBeeps();
    k.Enter(f.Edit_Moment);
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Bending moment =< 2472.0"));
    k.Type(f.Edit_Moment, QStringLiteral("2472"));
    // A value equal to the shown imperial limit is accepted and held converted back by
    // kMomentFactor.
    EXPECT_DOUBLE_EQ(f.Moment(), 2472 * cf::kMomentFactor);
    // A value 0.1 over the shown limit is refused with one beep, even though it is converted
    // before it is held.
    k.Type(f.Edit_Moment, QStringLiteral("2472.1"));
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("2472.1"));
    EXPECT_EQ(f.Moment(), 0.0);
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{0});
    k.Enter(f.Edit_Load);
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Compression load =< 2397.4"));
    k.Enter(f.Edit_Deflection);
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Deflection =< 19.6"));
    // Above the imperial limit though within the metric one (49.91 cm).
    k.Type(f.Edit_Deflection, QStringLiteral("19.65"));
    EXPECT_EQ(f.Edit_Deflection->text(), QStringLiteral("19.65"));
    EXPECT_EQ(f.Deflection(), 0.0);
    k.Leave();
    // An imperial deflection field that was cleared shows "0.0", one decimal, as in the metric
    // case above.
    EXPECT_EQ(f.Edit_Deflection->text(), QStringLiteral("0.0"));
}

// A lone ".", a pasted "12 kN" and "-300" are each read as 0, with no message box raised.
TEST(KestraneLoads, TextThatIsNoNumberCountsAsEmpty)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.Type(f.Edit_Moment, QStringLiteral("250"));
    ASSERT_DOUBLE_EQ(f.Moment(), 250.0);
    k.Type(f.Edit_Moment, QStringLiteral("."));
    EXPECT_EQ(f.Moment(), 0.0);
    // setText bypasses the key filter, so this text reaches the parsing of the field directly.
    f.Edit_Load->setText(QStringLiteral("12 kN")); // pasted
    EXPECT_EQ(f.Load(), 0.0);
    // A negative value is held as 0, like text that is not a number.
    f.Edit_Load->setText(QStringLiteral("-300"));
    EXPECT_EQ(f.Load(), 0.0);
    k.Leave();
    EXPECT_EQ(f.Lbl_WQResult->text(), QStringLiteral("N/A"));
    // No message box call was recorded for any of these inputs.
    EXPECT_TRUE(k.platform.messages->calls.empty());
}

// Each accepted keystroke recomputes at once. The results leave "N/A" as soon as a moment is
// typed. Doubling the moment from 500 to 1000 lowers the Sfmin result.
TEST(KestraneLoads, EveryAcceptedChangeRecomputesAtOnce)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    EXPECT_EQ(f.Lbl_WQResult->text(), QStringLiteral("N/A"));
    k.Type(f.Edit_Moment, QStringLiteral("500"));
    EXPECT_NE(f.Lbl_WQResult->text(), QStringLiteral("N/A"));
    QString sf500 = f.Lbl_SfminResult->text();
    k.Type(f.Edit_Moment, QStringLiteral("1000"));
    EXPECT_LT(f.Lbl_SfminResult->text().toDouble(), sf500.toDouble());
    // The built-up tab's result label mirrors the catalogue tab's WQ result text.
    EXPECT_EQ(f.Lbl_SfWQResult_Own->text(), f.Lbl_WQResult->text());
}

// --- safety window -------------------------------------------------------------

TEST(KestraneSfWindow, SfminOutsideOneToFiveIsCleared)
{
    // MenuSelectSfmin shows and focuses the Sfmin field, and panel 0 shows its 1 to 5 window.
    Kestrane k;
    cw::TForm1& f = *k.form;
    f.MenuSelectSfmin->trigger();
    ASSERT_TRUE(f.Edit_Sfmin->isVisible());
    EXPECT_TRUE(f.Edit_Sfmin->hasFocus());
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 1 =< Sfmin =< 5"));
    k.Type(f.Edit_Sfmin, QStringLiteral("0.5"));
    EXPECT_EQ(f.Edit_Sfmin->text(), QStringLiteral("0.5")); // kept as typed, red
    EXPECT_TRUE(Red(f.Edit_Sfmin));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Sfmin out of range!! Retry"));
    // An out-of-range Sfmin is held as 1000000, not the typed 0.5.
    EXPECT_EQ(f.SfMin(), 1000000.0);
    EXPECT_FALSE(k.Beeps().empty());
    EXPECT_EQ(k.Beeps().back(), 0u);

    // 5 is the inclusive upper bound, so it is held and the red mark goes.
    k.Type(f.Edit_Sfmin, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(f.SfMin(), 5.0);
    EXPECT_FALSE(Red(f.Edit_Sfmin));
    // 5.01, just above the bound, is again kept as typed and held as 1000000.
    k.Type(f.Edit_Sfmin, QStringLiteral("5.01"));
    EXPECT_EQ(f.Edit_Sfmin->text(), QStringLiteral("5.01"));
    EXPECT_EQ(f.SfMin(), 1000000.0);
    // Leaving clears it, and the emptied field gets the default.
    k.Leave();
    // The emptied field gets the default, shown with two decimals.
    EXPECT_EQ(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
    EXPECT_DOUBLE_EQ(f.SfMin(), 1.5);
}

TEST(KestraneSfWindow, SfMaxIsRaisedCappedAndReset)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    f.MenuSelectSfmin->trigger();
    // 2 is at least 1.1 × 1.5 = 1.65, so it is accepted and shown as "2.00" once left.
    k.Type(f.Edit_SfMax, QStringLiteral("2"));
    k.Leave();
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("2.00"));
    EXPECT_FALSE(Red(f.Edit_SfMax));

    // Sfmin raised above SfMax / 1.1 pushes SfMax up.
    k.Type(f.Edit_Sfmin, QStringLiteral("2"));
    // The pushed value is 1.1 × 2 + 0.01 = 2.21, marked red with the automatic-reset notice.
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("2.21"));
    EXPECT_TRUE(Red(f.Edit_SfMax));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" SfMax out of range!! Automatically reset!"));

    // Entering the field clears the red mark. The hint's lower bound is 1.1 × Sfmin = 2.20.
    k.Enter(f.Edit_SfMax);
    EXPECT_FALSE(Red(f.Edit_SfMax));
    EXPECT_EQ(k.Panel(0), QStringLiteral("2.20 =< Sfmax =<  100"));
    k.ClearBeeps();
    // A pasted 150 is above the upper bound of 100, so it is replaced by "100.00" and held as 100.
    cf::test::Paste(f.Edit_SfMax, QStringLiteral("150"));
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("100.00"));
    EXPECT_DOUBLE_EQ(f.SfMax(), 100.0);
    EXPECT_TRUE(Red(f.Edit_SfMax));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" SfMax out of range!! Automatically reset!"));

    // Too small while typing: kept, red, asked to complete.
    k.Type(f.Edit_SfMax, QStringLiteral("2"));
    // "2" is below 2.20, but while typing it is only marked and the user is asked to complete it.
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("2"));
    EXPECT_TRUE(Red(f.Edit_SfMax));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Please complete: SfMax > 1.1*SfMin"));

    // Left empty: reset to 100.00.
    k.ClearBeeps();
    // An empty SfMax left behind is reset to "100.00". This notice spells "Sfmax" with a
    // lower-case m and sounds one beep of kind 0.
    k.Type(f.Edit_SfMax, QString());
    k.Leave();
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("100.00"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Sfmax out of range!! SfMax has been reset!"));
    EXPECT_TRUE(Red(f.Edit_SfMax));
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{0});
}

// --- steel grades ------------------------------------------------------------

TEST(KestraneGrades, A690CouplesTheThreeMembers)
{
    // Choosing A 690 for the king pile forces both other members onto A 690 and disables their
    // boxes. Releasing it restores the grades chosen before.
    Kestrane k;
    cw::TForm1& f = *k.form;
    int nj = Kestrane::FindItem(f.CB_SteelGradesNJVB, "S 420");
    int kx = Kestrane::FindItem(f.CB_SteelGradesKX, "S 320");
    Kestrane::Choose(f.CB_SteelGradesNJVB, nj);
    Kestrane::Choose(f.CB_SteelGradesKX, kx);
    // The NJVB box drives the connectors' fyk, here 420 for S 420.
    EXPECT_DOUBLE_EQ(f.Data().fyk.connectors, 420.0);

    Kestrane::Choose(f.CB_SteelGradesWQ, Kestrane::FindItem(f.CB_SteelGradesWQ, "A 690"));
    EXPECT_TRUE(f.CB_SteelGradesNJVB->currentText().startsWith(QStringLiteral("A 690")));
    EXPECT_TRUE(f.CB_SteelGradesKX->currentText().startsWith(QStringLiteral("A 690")));
    EXPECT_FALSE(f.CB_SteelGradesNJVB->isEnabled());
    EXPECT_FALSE(OwnEnabled(f.CB_SteelGradesKX_Own));
    // The built-up tab's boxes follow the catalogue boxes by index.
    EXPECT_EQ(f.CB_SteelGradesNJVB_Own->currentIndex(), f.CB_SteelGradesNJVB->currentIndex());

    // Index 0 takes the king pile off A 690, and the earlier indices nj and kx come back.
    Kestrane::Choose(f.CB_SteelGradesWQ, 0);
    EXPECT_TRUE(f.CB_SteelGradesNJVB->isEnabled());
    EXPECT_TRUE(OwnEnabled(f.CB_SteelGradesKX_Own));
    EXPECT_EQ(f.CB_SteelGradesNJVB->currentIndex(), nj);
    EXPECT_EQ(f.CB_SteelGradesKX->currentIndex(), kx);

    // "A 690" for the connectors brings the king pile and the sheet pile along.
    Kestrane::Choose(f.CB_SteelGradesNJVB, Kestrane::FindItem(f.CB_SteelGradesNJVB, "A 690"));
    EXPECT_TRUE(f.CB_SteelGradesWQ->currentText().startsWith(QStringLiteral("A 690")));
    EXPECT_TRUE(f.CB_SteelGradesKX->currentText().startsWith(QStringLiteral("A 690")));

    // The built-up tab's boxes steer the same selection.
    Kestrane::Choose(f.CB_SteelGradesWQ_Own, 1);
    EXPECT_EQ(f.CB_SteelGradesWQ->currentIndex(), 1);
    // Index 1 on the built-up WQ box is not A 690, so the KX box is enabled again.
    EXPECT_TRUE(f.CB_SteelGradesKX->isEnabled());
}

TEST(KestraneGrades, ImperialFykIsConvertedToMPa)
{
    Kestrane k(kImperialSettings);
    cw::TForm1& f = *k.form;
    EXPECT_EQ(f.GB_SteelGrades->title(), QStringLiteral(" Steel Grades                                       fyk (ksi) "));
    int gr50 = Kestrane::FindItem(f.CB_SteelGradesWQ, "A 572 Gr 50");
    // The test stops here if the imperial list has no such grade.
    ASSERT_GE(gr50, 0);
    Kestrane::Choose(f.CB_SteelGradesWQ, gr50);
    EXPECT_NEAR(f.Data().fyk.kingPile, 344.857, 0.0005);
}

// --- units -------------------------------------------------------------------

TEST(KestraneUnits, RoundTripConvertsFieldsCaptionsAndResetsGrades)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // Moment 100, load 50 and deflection 3 are typed in metric before the switch.
    k.TypeLoads("100", "50", "3");
    Kestrane::Choose(f.CB_SteelGradesWQ, 2);
    k.ClickLine(5);
    QString name = f.Lbl_WQCombination->text();
    // Beeps are cleared so that only the beep of the switch is counted.
    k.ClearBeeps();

    f.MenuImperial->trigger();
    EXPECT_FALSE(f.Metric());
    // Four significant digits of the values held.
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("22.47"));
    EXPECT_EQ(f.Edit_Load->text(), QStringLiteral("3.425"));
    // 3 cm / 2.54 = 1.181 in.
    EXPECT_EQ(f.Edit_Deflection->text(), QStringLiteral("1.181"));
    EXPECT_EQ(f.Edit_Moment_Own->text(), QStringLiteral("22.47"));
    EXPECT_DOUBLE_EQ(f.Moment(), 100.0); // shown converted, held in metric units
    EXPECT_EQ(f.Lbl_MomentUnit->text(), QStringLiteral("kips*ft/ft"));
    EXPECT_EQ(f.Lbl_DeflectionUnit_Own->text(), QStringLiteral("in"));
    EXPECT_EQ(f.GB_Weight->title(), QStringLiteral(" Weight (lb/ft²) "));
    EXPECT_EQ(f.Lbl_Ix_Units_Own->text(), QStringLiteral("in4/ft"));
    // Grades with no imperial counterpart fall back to index 0, and panel 1 reports the reset.
    EXPECT_EQ(f.CB_SteelGradesWQ->currentIndex(), 0);
    EXPECT_TRUE(f.CB_SteelGradesWQ->currentText().startsWith(QStringLiteral("A 572")));
    EXPECT_EQ(f.LB_WQKX->currentRow(), 5); // the list keeps its line
    EXPECT_EQ(f.Lbl_WQCombination->text(), name);
    // The second tab field of the line is Sx divided by kSxFactor, with one decimal.
    EXPECT_EQ(f.LB_WQKX->item(5)->text().section(QLatin1Char('\t'), 1).trimmed(),
              QString::fromStdString(sps::FormatFixed(f.Data().catalogue.combinations.sxWQ[5] / cf::kSxFactor, 1)));
    EXPECT_TRUE(k.Panel(0).endsWith(QStringLiteral(" in²/ft")));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" CHANGE OF \"UNITS\" => STEEL GRADES RESET"));
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{0});

    f.MenuImperial->trigger(); // already imperial: nothing happens
    // The beep count stays at 1.
    EXPECT_EQ(k.Beeps().size(), 1u);

    // Back in metric, the fields show 100, 50 and 3 again because the held values never left
    // metric. The grade chosen before, S 420, returns, and a second beep is recorded.
    f.MenuMetric->trigger();
    EXPECT_TRUE(f.Metric());
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("100"));
    EXPECT_EQ(f.Edit_Load->text(), QStringLiteral("50"));
    EXPECT_EQ(f.Edit_Deflection->text(), QStringLiteral("3"));
    EXPECT_EQ(f.Lbl_MomentUnit->text(), QStringLiteral("kNm/m"));
    EXPECT_EQ(f.GB_WQKX->title(), QStringLiteral("   WQ / KX Comb.            Sx (cm³/m)  "));
    EXPECT_TRUE(f.CB_SteelGradesWQ->currentText().startsWith(QStringLiteral("S 420"))); // the grade chosen
    EXPECT_TRUE(k.Panel(0).endsWith(QStringLiteral(" cm²/m")));
    EXPECT_EQ(k.Beeps().size(), 2u);
}

TEST(KestraneUnits, EveryGradeListKeepsItsGradeOverARoundTrip)
{
    // The grades chosen in turn (box, grade), on the catalogue or the built-up
    // tab; the grades and the notice in imperial units; and after the switch
    // back, the same grades and safety factors as before.
    using Choice = std::pair<QComboBox* cw::TForm1::*, const char*>;
    // Each case gives a label, whether the built-up tab is the source, the (box, grade) choices,
    // the expected imperial grade prefixes per member and the expected panel 1 notice.
    const struct {
        const char* what;
        bool builtUp;
        std::vector<Choice> choices;
        std::array<const char*, 3> imperial; // king pile, connectors, sheet pile
        const char* notice;
    } cases[] = {
        {"A 690 for the king pile forces the others",
         false,
         {{&cw::TForm1::CB_SteelGradesWQ, "A 690"}},
         {"A 690", "A 690", "A 690"},
         " CHANGE OF \"UNITS\" => STEEL GRADES KEPT"},
        {"grades without an imperial counterpart",
         false,
         {{&cw::TForm1::CB_SteelGradesWQ, "S 420"},
          {&cw::TForm1::CB_SteelGradesNJVB, "S 390"},
          {&cw::TForm1::CB_SteelGradesKX, "S 320 GP"}},
         {"A 572 Gr 50", "A 572 Gr 50", "A 328"},
         " CHANGE OF \"UNITS\" => STEEL GRADES RESET"},
        {"the built-up tab's boxes",
         true,
         {{&cw::TForm1::CB_SteelGradesNJVB_Own, "S 460"}, {&cw::TForm1::CB_SteelGradesKX_Own, "A 690"}},
         {"A 690", "A 690", "A 690"},
         " CHANGE OF \"UNITS\" => STEEL GRADES KEPT"},
    };
    // Each case starts from a fresh form, so no grade or unit carries over between cases.
    for (const auto& c : cases) {
        Kestrane k;
        cw::TForm1& f = *k.form;
        // Loads whose imperial texts convert back to the same metric texts.
        k.TypeLoads("445", "146", "3");
        // The built-up tab is made the source through its menu. Otherwise a catalogue line is
        // clicked so a combination is selected.
        if (c.builtUp)
            f.MenuWQOwn->trigger();
        else
            k.ClickLine(5);
        for (const Choice& choice : c.choices) {
            // The pointer to member picks the box on this form.
            QComboBox* box = f.*choice.first;
            Kestrane::Choose(box, Kestrane::FindItem(box, choice.second));
        }
        // The catalogue trio comes first and the built-up trio second, in the same member order,
        // so boxes[m + 3] mirrors boxes[m].
        QComboBox* const boxes[] = {f.CB_SteelGradesWQ,     f.CB_SteelGradesNJVB,     f.CB_SteelGradesKX,
                                    f.CB_SteelGradesWQ_Own, f.CB_SteelGradesNJVB_Own, f.CB_SteelGradesKX_Own};
        // The snapshot holds each box's text and own Enabled flag plus the result labels.
        // Comparing it before and after the round trip checks grades, locks and safety factors
        // together.
        auto state = [&] {
            QStringList s;
            for (QComboBox* box : boxes)
                s << box->currentText() << QString::number(OwnEnabled(box));
            for (QLabel* l : {f.Lbl_WQResult, f.Lbl_NJVBResult, f.Lbl_KXResult, f.Lbl_SfminResult,
                              f.Lbl_SfWQResult_Own, f.Lbl_SfNJVBResult_Own, f.Lbl_SfKXResult_Own, f.Lbl_SfMin_Own})
                s << l->text();
            return s;
        };
        const QStringList before = state();
        // The connectors' fyk is kept for an exact comparison after the switch back.
        const double connectorsFyk = f.Data().fyk.connectors;

        f.MenuImperial->trigger();
        for (int m = 0; m < 3; ++m) {
            EXPECT_TRUE(boxes[m]->currentText().startsWith(QString::fromLatin1(c.imperial[m]))) << c.what << m;
            EXPECT_EQ(boxes[m + 3]->currentIndex(), boxes[m]->currentIndex()) << c.what << m;
        }
        EXPECT_EQ(k.Panel(1), QString::fromLatin1(c.notice)) << c.what;
        // Text is compared, not pointers. Only cases with A 690 connectors check the 344.857 MPa
        // and the locked NJVB box.
        if (c.imperial[1] == std::string("A 690")) { // 50 ksi
            EXPECT_NEAR(f.Data().fyk.connectors, 344.857, 0.0005) << c.what;
            EXPECT_FALSE(OwnEnabled(f.CB_SteelGradesNJVB)) << c.what;
        }

        f.MenuMetric->trigger();
        EXPECT_EQ(state(), before) << c.what;
        EXPECT_EQ(f.Data().fyk.connectors, connectorsFyk) << c.what;
        // Coming back to metric always reports KEPT in these cases, even where the outward switch
        // reset the grades.
        EXPECT_EQ(k.Panel(1), QStringLiteral(" CHANGE OF \"UNITS\" => STEEL GRADES KEPT")) << c.what;
    }

    // A grade chosen in imperial units is the one that goes back, even the
    // first grade that stood in for the metric one.
    {
        Kestrane k;
        cw::TForm1& f = *k.form;
        // S 320 has no imperial counterpart, so the switch stands index 0 in for it. Choosing
        // index 0 again in imperial makes that choice the one carried back.
        Kestrane::Choose(f.CB_SteelGradesKX, Kestrane::FindItem(f.CB_SteelGradesKX, "S 320"));
        f.MenuImperial->trigger();
        Kestrane::Choose(f.CB_SteelGradesKX_Own, 0);
        f.MenuMetric->trigger();
        EXPECT_EQ(f.CB_SteelGradesKX->currentIndex(), 0);
    }

    // The grades "A 690" forced aside come back after the round trip.
    Kestrane k;
    cw::TForm1& f = *k.form;
    Kestrane::Choose(f.CB_SteelGradesNJVB, Kestrane::FindItem(f.CB_SteelGradesNJVB, "S 420"));
    Kestrane::Choose(f.CB_SteelGradesKX, Kestrane::FindItem(f.CB_SteelGradesKX, "S 320"));
    // A 690 forces NJVB and KX aside. Their earlier S 420 and S 320 must survive both switches and
    // come back once WQ is released.
    Kestrane::Choose(f.CB_SteelGradesWQ, Kestrane::FindItem(f.CB_SteelGradesWQ, "A 690"));
    f.MenuImperial->trigger();
    f.MenuMetric->trigger();
    Kestrane::Choose(f.CB_SteelGradesWQ, 0);
    EXPECT_TRUE(f.CB_SteelGradesNJVB->currentText().startsWith(QStringLiteral("S 420")));
    // The built-up KX box is checked, since it mirrors the catalogue KX box.
    EXPECT_TRUE(f.CB_SteelGradesKX_Own->currentText().startsWith(QStringLiteral("S 320")));
}

TEST(KestraneUnits, LargeLoadsAreShownCappedAtTheImperialLimits)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // The three values typed equal the metric limits.
    k.TypeLoads("11000", "35000", "50");
    f.MenuImperial->trigger();
    // The metric limits convert to at least the imperial limits, so the texts show the capped
    // limits 2472.0, 2397.4 and 19.6.
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("2472.0"));
    EXPECT_EQ(f.Edit_Load->text(), QStringLiteral("2397.4"));
    EXPECT_EQ(f.Edit_Deflection->text(), QStringLiteral("19.6"));
    // Only the texts are capped: the loads keep their metric values.
    EXPECT_DOUBLE_EQ(f.Moment(), 11000.0);
    EXPECT_DOUBLE_EQ(f.Load(), 35000.0);
    f.MenuMetric->trigger();
    // The metric text comes from the held 11000, not from the capped imperial text.
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("11000"));
}

} // namespace

// --- the input path of every field -------------------------------------------


TEST(KestraneInputs, PastedTextIsAnInputErrorInEveryKindOfField)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // Each entry gives a name, a step that makes the field reachable, the field, the pasted text,
    // the text and value expected afterwards, and for the number of systems the integer filter's
    // refused-key constant. SfMax is the only field that keeps its pasted "3" and holds 3.
    cf::test::ExpectPastesRefused(
        k, {
               {"load", [] {}, f.Edit_Moment, "250", "", [&] { return f.Moment(); }, 0},
               {"Sfmin", [&] { f.MenuSelectSfmin->trigger(); }, f.Edit_Sfmin, "2", "",
                [&] { return f.SfMin(); }, 1000000},
               {"SfMax", [] {}, f.Edit_SfMax, "3", "3", [&] { return f.SfMax(); }, 3},
               {"member length",
                [&] {
                    // The member length fields are reached in combination mode on the material
                    // list tab.
                    f.MenuSelectCombination->trigger();
                    k.ClickTab(f.TabSheetMaterialList);
                },
                f.Edit_LengthWQ, "20", "", [&] { return f.Lengths().lengthWQ; }, 0},
               {"wall length", [] {}, f.Edit_LengthWall, "100", "", [&] { return f.Lengths().wallLength; }, 0},
               {"number of systems", [&] { f.MenuSelectNumberOfSystems->trigger(); }, f.Edit_NbOfSystems, "12", "",
                [&] { return static_cast<double>(f.Lengths().numberOfSystems); }, 0, cw::kIntegerKeyRefused},
               {"built-up load", [&] { f.MenuWQOwn->trigger(); }, f.Edit_Load_Own, "300", "",
                [&] { return f.Load(); }, 0},
           });
    // Nothing was computed from the loads' pasted texts.
    EXPECT_EQ(f.Lbl_SfWQResult_Own->text(), QStringLiteral("N/A"));
    // No message box call was recorded for any refused paste.
    EXPECT_TRUE(k.platform.messages->calls.empty());
}

TEST(KestraneInputs, EveryDecimalFieldFiltersItsOwnKeys)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // Lists all combinations, clicks the first line whose text contains "-26" and opens the
    // material list tab, so the length fields that follow can be reached.
    auto materialTab = [&] {
        f.MenuSelectCombination->trigger();
        // A "-26" system shows every member length field.
        const QStringList lines = k.Lines();
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("-26"))) {
                k.ClickLine(i);
                break;
            }
        k.ClickTab(f.TabSheetMaterialList);
    };
    // Fields that are already reachable from the previous entry's state need no step.
    auto none = [] {};
    // Each entry gives a step, a field and a decimal text to type. Each SfMax or length text lies
    // in that field's own range.
    cf::test::ExpectKeyFiltersOfTheirOwnFields(
        k, {
               {none, f.Edit_Moment, "1.5"},
               {none, f.Edit_Load, "1.5"},
               {none, f.Edit_Deflection, "1.5"},
               {[&] { f.MenuSelectSfmin->trigger(); }, f.Edit_Sfmin, "1.5"},
               {none, f.Edit_SfMax, "2.5"},
               {materialTab, f.Edit_LengthWQ, "20.5"},
               {none, f.Edit_LengthNJ, "10.5"},
               {none, f.Edit_LengthKX, "5.5"},
               {none, f.Edit_LengthVB, "5.5"},
               {none, f.Edit_LengthWall, "100.5"},
               {[&] { f.MenuWQOwn->trigger(); }, f.Edit_Moment_Own, "1.5"},
               {none, f.Edit_Load_Own, "1.5"},
               {none, f.Edit_Deflection_Own, "1.5"},
           });
}

TEST(KestraneInputs, EnterIsNoInput)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // The decimal key filter, and the integer one of the number of systems.
    for (QLineEdit* e : {f.Edit_Moment, f.Edit_LengthWQ, f.Edit_NbOfSystems, f.Edit_Sfmin}) {
        if (e == f.Edit_LengthWQ)
            k.ClickTab(f.TabSheetMaterialList);
        if (e == f.Edit_NbOfSystems)
            f.MenuSelectNumberOfSystems->trigger();
        if (e == f.Edit_Sfmin) {
            // The Sfmin field is reached on the Kestrane tab, so the test returns there first.
            k.ClickTab(f.TabSheetKestrane);
            f.MenuSelectSfmin->trigger();
        }
        // The integer field gets "1.2".left(1) = "1", because its filter refuses the point. The
        // others get "1.2".
        k.Type(e, QStringLiteral("1.2").left(e == f.Edit_NbOfSystems ? 1 : 3));
        k.ClearBeeps();
        const QString panel1 = k.Panel(1);
        // Both the main Return key and the keypad Enter are pressed. Neither may change the text
        // or panel 1, or beep.
        QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClick(e, Qt::Key_Enter);
        EXPECT_EQ(e->text(), QStringLiteral("1.2").left(e == f.Edit_NbOfSystems ? 1 : 3))
            << e->objectName().toStdString();
        EXPECT_EQ(k.Panel(1), panel1) << e->objectName().toStdString();
        EXPECT_TRUE(k.Beeps().empty()) << e->objectName().toStdString();
    }
    // The 1.2 typed into Sfmin lies inside 1 to 5, so it is held.
    EXPECT_DOUBLE_EQ(f.SfMin(), 1.2);
}

TEST(KestraneInputs, NoticesOfTheSearchModeStayReadable)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.TypeAndLeave(f.Edit_Moment, QStringLiteral("500"));
    k.TypeAndLeave(f.Edit_Load, QStringLiteral("200"));
    k.ClickLine(0);
    // The assertions keep sf above 1.9, so the Sfmin derived below stays inside its 1 to 5 window.
    const double sf = f.MinimumSf();
    ASSERT_GT(sf, 1.9);
    ASSERT_LT(sf, 5.0);
    f.MenuSelectSfmin->trigger();
    // SfMax 1.7 sits below 1.1 × the coming Sfmin, so raising Sfmin must push it up.
    k.TypeAndLeave(f.Edit_SfMax, QStringLiteral("1.7"));

    // Sfmin raised: SfMax is pushed up to 1.1 x Sfmin + 0.01, and the re-list
    // (which selects a combination again) keeps the notice.
    cf::test::Paste(f.Edit_Sfmin, sps::QStr(sps::FormatFixed(std::floor((sf - 0.05) * 100) / 100, 2)));
    ASSERT_FALSE(f.ListedRows().empty());
    // The re-list keeps the notice instead of replacing it with the one from the new selection.
    EXPECT_EQ(k.Panel(1), QString::fromLatin1(cf::kSfMaxAutoReset));
    EXPECT_TRUE(Red(f.Edit_SfMax));
    // SfMax above 100 is reset, with its notice.
    k.ClearBeeps();
    // 150 is capped to "100.00" with the same notice and exactly one beep of kind 0.
    cf::test::Paste(f.Edit_SfMax, QStringLiteral("150"));
    ASSERT_FALSE(f.ListedRows().empty());
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("100.00"));
    EXPECT_EQ(k.Panel(1), QString::fromLatin1(cf::kSfMaxAutoReset));
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{0});
    // Too small while typing.
    k.Type(f.Edit_SfMax, QStringLiteral("1"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Please complete: SfMax > 1.1*SfMin"));
    // SfMax goes back to a valid 100 so the menu checks below start from a valid window.
    k.TypeAndLeave(f.Edit_SfMax, QStringLiteral("100"));

    // The units menu opened from the keyboard on the material list tab.
    k.ClickTab(f.TabSheetMaterialList);
    ASSERT_EQ(f.PageControl1->currentWidget(), f.TabSheetMaterialList);
    // Alt+U opens the Units menu from the keyboard. The notice appears, and it survives closing
    // the popup and pressing Escape on the form.
    QTest::keyClick(&f, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Menu \"Units\" unavailable! "));
    ASSERT_TRUE(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Menu \"Units\" unavailable! "));
    EXPECT_FALSE(f.MenuImperial->isEnabled());
}
