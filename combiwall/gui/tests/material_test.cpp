// Kestrane's material list tab, built-up tab and reports, driven as a person
// would: typed lengths, menu commands, tab and radio clicks, print and save.
#include "form_fixture.h"

#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/testsupport/clipping.h"
#include "calcframe/gui/testsupport/inputchecks.h"
#include "calcframe/units.h"
#include "combiwall/builtup.h"
#include "combiwall/lengths.h"
#include "combiwall/materiallist.h"
#include "combiwall/report.h"
#include "platform/gui/testsupport/pdftools.h"
#include "platform/gui/printdialog.h"
#include "platform/gui/printer.h"
#include "platform/numtext.h"
#include "platform/gui/qtext.h"

#include <QFile>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using cwtest::Kestrane;


void ClickRadio(cf::TRadioGroup* rg, int index)
{
    // Clicks the group's button at index with the left mouse, 8 pixels in from its left edge and
    // halfway down, so the click lands inside the button whatever its width. The index must name a
    // button of the group.
    QRadioButton* b = rg->Button(index);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

// Takes the column before the row, the reverse of QTableWidget::item, to match the Grid().Cell(c,
// r) order used below. A cell with no item reads as an empty string.
QString Cell(const cw::TForm1& f, int col, int row)
{
    QTableWidgetItem* item = f.MaterialList->item(row, col);
    return item ? item->text() : QString();
}

// Returns the index of the first listed catalogue line that starts with a blank followed by name,
// or -1 if there is none. Because the match is on a prefix, a shorter name also matches longer
// names that begin with it.
int LineOf(const Kestrane& k, const char* name)
{
    QStringList lines = k.Lines();
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral(" ") + QString::fromLatin1(name)))
            return i;
    return -1;
}

// The first combination "WQ 575 A-12 / KX 13" (b = 1.85 m) with lengths
// 20 / 18 / 12 m and a wall of 100 m.
void EnterLengths(Kestrane& k)
{
    // The king pile length goes first because the connector field stays disabled until WQ holds a
    // valid length. With a 100 m wall and b = 1.85 m this gives 54 systems.
    cw::TForm1& f = *k.form;
    k.ClickTab(f.TabSheetMaterialList);
    k.TypeAndLeave(f.Edit_LengthWQ, QStringLiteral("20"));
    k.TypeAndLeave(f.Edit_LengthNJ, QStringLiteral("18"));
    k.TypeAndLeave(f.Edit_LengthKX, QStringLiteral("12"));
    k.TypeAndLeave(f.Edit_LengthWall, QStringLiteral("100"));
}

} // namespace

// Covers the list's start state, the quantities from valid lengths, and what happens while a king
// pile over its limit stands.
TEST(KestraneMaterialList, LengthsAndWallFillTheList)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    ASSERT_EQ(f.Lbl_WQCombination->text().trimmed(), QStringLiteral("WQ 575 A-12 / KX 13"));
    EXPECT_EQ(Cell(f, 0, 0), QStringLiteral("Sections"));
    EXPECT_EQ(Cell(f, 1, 1), QStringLiteral("kg/m"));
    // The connector field is disabled until a king pile length is entered.
    EXPECT_FALSE(f.Edit_LengthNJ->isEnabled());
    EnterLengths(k);
    EXPECT_EQ(f.Edit_LengthWQ->text(), QStringLiteral("20.00"));
    EXPECT_TRUE(f.Edit_LengthKX->isEnabled());
    EXPECT_TRUE(f.Edit_LengthVB->isHidden()); // a "-12" system
    EXPECT_EQ(f.Edit_LengthWall->text(), QStringLiteral("100.0"));
    EXPECT_EQ(f.Edit_NbOfSystems->text(), QStringLiteral("54")); // 100 / 1.85 = 54.05
    EXPECT_EQ(f.Lbl_LengthTotalWallResults->text(), QStringLiteral("100.4")); // 54 x 1.85 + 0.5

    // The list as the grid holds it, 55 king piles of 20 m of 193.25 kg/m.
    EXPECT_EQ(Cell(f, 0, 2), QStringLiteral(" WQ 575 A"));
    // Row 2 is the king pile row. 20 m at 193.25 kg/m is 3.865 t per pile, and 55 piles (54
    // systems plus one) give 3.865 x 55 = 212.575.
    EXPECT_EQ(Cell(f, 1, 2), QStringLiteral("193.25"));
    EXPECT_EQ(Cell(f, 2, 2), QStringLiteral("20.00"));
    EXPECT_EQ(Cell(f, 3, 2), QStringLiteral("3.865"));
    EXPECT_EQ(Cell(f, 5, 2), QStringLiteral("55"));
    EXPECT_EQ(Cell(f, 6, 2), QStringLiteral("212.575"));
    EXPECT_EQ(Cell(f, 0, 7), QStringLiteral(" KX 13"));
    EXPECT_EQ(Cell(f, 5, 7), QStringLiteral("54"));
    // Every cell of the widget must equal the form's grid model at the same column and row, so the
    // two never diverge.
    for (int r = 0; r < cw::kMaterialRows; ++r)
        for (int c = 0; c < cw::kMaterialColumns; ++c)
            EXPECT_EQ(Cell(f, c, r), sps::QStr(f.Grid().Cell(c, r))) << c << "," << r;
    // Weights per area on the catalogue tab: (193.25 + 22 + 24.3 + 158.12) / 1.85.
    EXPECT_EQ(f.Lbl_Weight_100->text(), sps::QStr(sps::FormatFixed((193.25 + 22 + 24.3 + 158.12) / 1.85, 1)));
    // The 60% line counts the last weight at 0.6 and the other three in full, then divides by the
    // 1.85 m width.
    EXPECT_EQ(f.Lbl_Weight_60->text(), sps::QStr(sps::FormatFixed((193.25 + 22 + 24.3 + 0.6 * 158.12) / 1.85, 1)));

    // Too long a king pile: kept as typed with its message and a beep, no
    // quantities while it stands; leaving clears it and resets the dependants.
    k.ClearBeeps();
    // Typed without leaving, so the exit handler has not run yet.
    k.Type(f.Edit_LengthWQ, QStringLiteral("33.01"));
    EXPECT_EQ(k.Panel(1), QString::fromLatin1(cw::kWQTooLong));
    // Exactly one beep is recorded.
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{0});
    EXPECT_EQ(f.Edit_LengthWQ->text(), QStringLiteral("33.01"));
    // While the bad text stands, the connector field stays enabled and the quantities read zero.
    EXPECT_TRUE(f.Edit_LengthNJ->isEnabled());
    EXPECT_EQ(Cell(f, 3, 2), QStringLiteral("0.000"));
    EXPECT_FALSE(cw::HasMaterialList(f.Grid()));
    // Leaving it asks for a value and keeps the focus there.
    k.Leave();
    EXPECT_FALSE(f.Edit_LengthNJ->isEnabled());
    EXPECT_EQ(f.Edit_LengthNJ->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.Edit_LengthWQ->text(), QStringLiteral("0.00"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Enter a valid value for WQ first."));
    // Gives the event loop a moment to deliver the focus return.
    QTest::qWait(5);
    EXPECT_TRUE(f.Edit_LengthWQ->hasFocus());
    // The range hint of the connector field follows the king pile.
    k.TypeAndLeave(f.Edit_LengthWQ, QStringLiteral("15"));
    k.Enter(f.Edit_LengthNJ);
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Length NJD/NJU =< Length WQ = 15.00 m"));
}

// A field holding an invalid value pulls the focus back when Tab or Backtab moves away from it,
// and any field skipped in between gets no enter or exit handling.
TEST(KestraneMaterialList, AFieldThatTakesTheFocusBackKeepsItsMessage)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.ClickTab(f.TabSheetMaterialList);
    k.Type(f.Edit_LengthWQ, QStringLiteral("33.01"));
    ASSERT_EQ(f.Edit_LengthWQ->text(), QStringLiteral("33.01"));
    // Saved so the test can show that the skipped wall field was left untouched.
    const QString wall = f.Edit_LengthWall->text();
    // Tab moves on to the wall length field; the king pile field takes the
    // focus back, and the field passed over runs neither enter nor exit.
    QTest::keyClick(f.Edit_LengthWQ, Qt::Key_Tab);
    QTest::qWait(5);
    EXPECT_TRUE(f.Edit_LengthWQ->hasFocus());
    EXPECT_EQ(f.Edit_LengthWQ->text(), QStringLiteral("0.00"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Enter a valid value for WQ first."));
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Length WQ =< 33.00 m"));
    EXPECT_EQ(f.Edit_LengthWall->text(), wall);

    // The same for the wall length left empty: the connector field before it
    // in the tab order is passed over.
    k.TypeAndLeave(f.Edit_LengthWQ, QStringLiteral("20"));
    ASSERT_TRUE(f.Edit_LengthNJ->isEnabled());
    // An empty wall length counts as invalid, just like a value over its limit.
    k.Type(f.Edit_LengthWall, QString());
    // Backtab would move to the connector field, but the wall field takes the focus back.
    QTest::keyClick(f.Edit_LengthWall, Qt::Key_Backtab);
    QTest::qWait(5);
    EXPECT_TRUE(f.Edit_LengthWall->hasFocus());
    // The wall field resets to a one-decimal zero, while the length fields use two decimals.
    EXPECT_EQ(f.Edit_LengthWall->text(), QStringLiteral("0.0"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Enter a valid value for wall length."));
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Length wall =< 2000.0 m"));
    // Handlers run again once the focus is back.
    k.Enter(f.Edit_LengthWQ);
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Length WQ =< 33.00 m"));
}

// In this mode the count of systems is typed and the wall length is derived from it: 54 x 1.85 =
// 99.9 m.
TEST(KestraneMaterialList, NumberOfSystemsMode)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    EnterLengths(k);
    EXPECT_TRUE(f.MenuSelectWallLength->isEnabled());
    f.MenuSelectNumberOfSystems->trigger();
    EXPECT_TRUE(f.Edit_NbOfSystems->isEnabled());
    EXPECT_FALSE(f.Edit_LengthWall->isEnabled());
    EXPECT_EQ(f.Edit_NbOfSystems->text(), QStringLiteral("54"));
    // The wall length now derives from the 54 systems of 1.85 m.
    EXPECT_EQ(f.Edit_LengthWall->text(), QStringLiteral("99.9"));

    k.Enter(f.Edit_NbOfSystems);
    EXPECT_EQ(k.Panel(0), QStringLiteral(" 0 < Number of sytems =< 1081")); // 2000 / 1.85
    k.ClearBeeps();
    // A non-digit key is refused, so the text stays 54 and the refused key is named in the panel.
    QTest::keyClicks(f.Edit_NbOfSystems, QStringLiteral("a"));
    EXPECT_EQ(f.Edit_NbOfSystems->text(), QStringLiteral("54"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Enter only integer values > 0. Wrong input:  a"));
    EXPECT_EQ(k.Beeps(), std::vector<unsigned>{48});

    // 10 x 1.85 = 18.5 m, plus 0.5 m gives a total of 19.0. There are 11 king piles and 10 KX.
    k.Type(f.Edit_NbOfSystems, QStringLiteral("10"));
    EXPECT_EQ(f.Edit_LengthWall->text(), QStringLiteral("18.5"));
    EXPECT_EQ(f.Lbl_LengthTotalWallResults->text(), QStringLiteral("19.0"));
    EXPECT_EQ(Cell(f, 5, 2), QStringLiteral("11"));
    EXPECT_EQ(Cell(f, 5, 7), QStringLiteral("10"));

    // 1082 is above the 1081 limit. The text is kept as typed, and the derived lengths read zero
    // while it stands.
    k.Type(f.Edit_NbOfSystems, QStringLiteral("1082"));
    EXPECT_EQ(k.Panel(1), QString::fromLatin1(cw::kTooManySystems));
    EXPECT_EQ(f.Edit_NbOfSystems->text(), QStringLiteral("1082"));
    EXPECT_EQ(f.Edit_LengthWall->text(), QStringLiteral("0.0"));
    EXPECT_EQ(f.Lbl_LengthTotalWallResults->text(), QStringLiteral("0.0"));
    // A count far beyond any integer is also refused as too many, and the held count stays 0.
    k.Type(f.Edit_NbOfSystems, QStringLiteral("99999999999999999999"));
    EXPECT_EQ(k.Panel(1), QString::fromLatin1(cw::kTooManySystems));
    EXPECT_EQ(f.Lengths().numberOfSystems, 0);
    k.Leave();
    EXPECT_EQ(f.Edit_NbOfSystems->text(), QStringLiteral("0"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Enter a valid value for number of systems."));

    // Back to the wall length: it gives the number of systems again.
    k.Type(f.Edit_NbOfSystems, QStringLiteral("20"));
    f.MenuSelectWallLength->trigger();
    EXPECT_TRUE(f.Edit_LengthWall->isEnabled());
    EXPECT_EQ(f.Edit_LengthWall->text(), QStringLiteral("37.0"));
    EXPECT_EQ(f.Edit_NbOfSystems->text(), QStringLiteral("20"));
}

// In a king-pile-only system the connector and KX fields are hidden, and a single weight line
// replaces the two-line pair.
TEST(KestraneMaterialList, KingPileSystemsHideTheOtherMembers)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // ASSERT stops the test here, so ClickLine never receives -1 in this case.
    int line = LineOf(k, "WQ 975 C-C23");
    ASSERT_GE(line, 0);
    k.ClickLine(line);
    EXPECT_TRUE(f.Edit_LengthNJ->isHidden());
    EXPECT_TRUE(f.Edit_LengthKX->isHidden());
    EXPECT_TRUE(f.Edit_LengthVB->isHidden());
    EXPECT_TRUE(f.CB_SteelGradesKX->isHidden());
    EXPECT_EQ(f.Bevel1->toolTip(), QStringLiteral("  No KX sections!  "));
    EXPECT_FALSE(f.Lbl_Weight_WQ->isHidden());
    EXPECT_TRUE(f.Lbl_Weight_100->isHidden());
    // The weight per area takes two of the first member and three of the second over the 1.02 m
    // width. These are the same counts that column 4 shows in rows 2 and 3.
    EXPECT_EQ(f.Lbl_Weight_WQ->text(), sps::QStr(sps::FormatFixed((2 * 343.56 + 3 * 21.2) / 1.02, 1)));
    EXPECT_EQ(Cell(f, 4, 2), QStringLiteral("2"));
    EXPECT_EQ(Cell(f, 4, 3), QStringLiteral("3"));
    // A "-26" system shows everything again.
    k.ClickLine(LineOf(k, "WQ 775 B-26 / KX 18"));
    EXPECT_FALSE(f.Edit_LengthNJ->isHidden());
    EXPECT_FALSE(f.Edit_LengthVB->isHidden());
    EXPECT_FALSE(f.CB_SteelGradesKX->isHidden());
    EXPECT_TRUE(f.Lbl_Weight_WQ->isHidden());
    EXPECT_DOUBLE_EQ(f.Lengths().extraWidth, 1.0);
}

// Lengths converted to imperial units and back must return exactly to the metric values held.
TEST(KestraneMaterialList, UnitSwitchesKeepTheLengths)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    EnterLengths(k);
    // KX gets the same length as NJ, so the two converted texts can be compared.
    k.TypeAndLeave(f.Edit_LengthKX, QStringLiteral("18"));
    f.MenuImperial->trigger();
    // 20 m is 65.617 ft, shown as 65.62. 18 m is 59.055 ft, shown as 59.06. 100 m is 328.08 ft,
    // shown as 328.1.
    EXPECT_EQ(f.Edit_LengthWQ->text(), QStringLiteral("65.62"));
    EXPECT_EQ(f.Edit_LengthNJ->text(), QStringLiteral("59.06"));
    EXPECT_EQ(f.Edit_LengthKX->text(), QStringLiteral("59.06")); // equal lengths stay equal
    EXPECT_TRUE(f.Edit_LengthKX->isEnabled());
    EXPECT_EQ(f.Edit_LengthWall->text(), QStringLiteral("328.1"));
    EXPECT_EQ(Cell(f, 1, 1), QStringLiteral("lb/ft"));
    EXPECT_EQ(Cell(f, 2, 2), QStringLiteral("65.62"));
    EXPECT_EQ(f.Lbl_LengthWQUnits->text(), QStringLiteral("ft"));
    // Back in metric, the typed values return exactly, not values reconverted from the rounded
    // imperial texts.
    f.MenuMetric->trigger();
    EXPECT_EQ(f.Edit_LengthWQ->text(), QStringLiteral("20.00"));
    EXPECT_EQ(f.Edit_LengthNJ->text(), QStringLiteral("18.00"));
    EXPECT_EQ(f.Edit_LengthKX->text(), QStringLiteral("18.00"));
    EXPECT_DOUBLE_EQ(f.Lengths().lengthKX, 18);
    EXPECT_EQ(Cell(f, 1, 1), QStringLiteral("kg/m"));
}

// Two metric and imperial round trips must leave every held value unchanged, and a value edited
// while in imperial units changes only its own field.
TEST(KestraneUnits, TwoRoundTripsKeepEveryFieldAndAnEditChangesOnlyItsOwn)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.ClickLine(LineOf(k, "WQ 775 B-26 / KX 18")); // every member length shown
    k.ClickTab(f.TabSheetMaterialList);
    k.TypeAndLeave(f.Edit_LengthWQ, QStringLiteral("20.37"));
    k.TypeAndLeave(f.Edit_LengthNJ, QStringLiteral("18.5"));
    k.TypeAndLeave(f.Edit_LengthVB, QStringLiteral("12.34"));
    k.TypeAndLeave(f.Edit_LengthKX, QStringLiteral("17.77"));
    k.TypeAndLeave(f.Edit_LengthWall, QStringLiteral("123.4"));
    k.ClickTab(f.TabSheetKestrane);
    k.TypeAndLeave(f.Edit_Moment, QStringLiteral("11000"));
    k.TypeAndLeave(f.Edit_Load, QStringLiteral("500"));
    // The deflection field keeps its focus, so its value is still as typed when the units switch.
    k.Type(f.Edit_Deflection, QStringLiteral("2.5")); // not left: kept as typed
    // The helper gets the fields to check, a reader of the held values and checks of the imperial
    // texts.
    cf::test::ExpectUnitRoundTrips(
        f,
        {f.Edit_Moment, f.Edit_Load, f.Edit_Deflection, f.Edit_LengthWQ, f.Edit_LengthNJ, f.Edit_LengthVB,
         f.Edit_LengthKX, f.Edit_LengthWall, f.Edit_NbOfSystems, f.Edit_Sfmin, f.Edit_SfMax},
        [&] {
            const cw::LengthInputs& l = f.Lengths();
            // The system count is cast to double so that one vector can hold every value for
            // comparison.
            return std::vector<double>{f.Moment(),   f.Load(),     f.Deflection(), l.lengthWQ,     l.lengthNJ,
                                       l.lengthVB,   l.lengthKX,   l.wallLength,   l.totalWallLength,
                                       static_cast<double>(l.numberOfSystems), f.SfMin(), f.SfMax()};
        },
        [&] {
            EXPECT_EQ(f.Edit_Load->text(), QStringLiteral("34.25"));
            EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("2472.0")); // shown capped
            EXPECT_EQ(f.Edit_Deflection->text(), QStringLiteral("0.9843"));
        });
    // A field changed in imperial units shows its value converted and keeps
    // the value typed, also when shown in imperial units again; the others
    // keep theirs.
    f.MenuImperial->trigger();
    // Typed in imperial units, so the held value is 34.3 times the load factor.
    k.TypeAndLeave(f.Edit_Load, QStringLiteral("34.3"));
    k.ClickTab(f.TabSheetMaterialList);
    k.TypeAndLeave(f.Edit_LengthKX, QStringLiteral("50"));
    // Two trips prove that a value typed in imperial units survives repeated switching without
    // drifting.
    for (int trip = 0; trip < 2; ++trip) {
        f.MenuMetric->trigger();
        EXPECT_EQ(f.Edit_Load->text(), QStringLiteral("500.7")); // 34.3 x 14.598915 = 500.74
        EXPECT_DOUBLE_EQ(f.Load(), 34.3 * cf::kLoadFactor);
        // 50 ft x 0.3048 = 15.24 m.
        EXPECT_EQ(f.Edit_LengthKX->text(), QStringLiteral("15.24"));
        EXPECT_DOUBLE_EQ(f.Lengths().lengthKX, 50 * cf::kLengthFactor);
        // Fields not edited in imperial units keep their original texts.
        EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("11000"));
        EXPECT_EQ(f.Edit_LengthVB->text(), QStringLiteral("12.34"));
        EXPECT_DOUBLE_EQ(f.Lengths().lengthVB, 12.34);
        f.MenuImperial->trigger();
        // Shown in imperial units again, the field shows the 34.3 that was typed, not a value
        // reconverted from 500.7.
        EXPECT_EQ(f.Edit_Load->text(), QStringLiteral("34.3"));
        EXPECT_EQ(f.Edit_LengthKX->text(), QStringLiteral("50.00"));
    }
}

// Every choice on the built-up tab must name a catalogue combination and show the same four
// safety-factor texts as that catalogue line.
TEST(KestraneBuiltUp, ReproducesEveryCatalogueCombination)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.TypeLoads("800", "300", "3");
    const cw::Catalogue& cat = f.Data().catalogue;
    // The catalogue tab's results of every combination of the three groups.
    struct Shown {
        QString sf[4];
    };
    std::map<std::string, Shown> catalogue;
    // Clicks every catalogue line across the three groups and stores its four result texts under
    // the trimmed combination name.
    for (int line = 0; line < cat.nA + cat.nB + cat.nC; ++line) {
        k.ClickLine(line);
        catalogue[f.Lbl_WQCombination->text().trimmed().toStdString()] =
            Shown{{f.Lbl_WQResult->text(), f.Lbl_NJVBResult->text(), f.Lbl_KXResult->text(), f.Lbl_SfminResult->text()}};
    }
    k.ClickTab(f.TabSheetKestrane_Own);
    // Choosing the built-up tab disables the catalogue tab, and the loads typed before carry over.
    EXPECT_FALSE(f.CatalogueTabEnabled());
    EXPECT_EQ(f.Edit_Moment_Own->text(), QStringLiteral("800"));
    int compared = 0;
    for (int s = 0; s < 3; ++s) {
        ClickRadio(f.RG_WQ_Own, s);
        for (int t = 0; t < 4; ++t) {
            ClickRadio(f.RG_WQ_Thick_Own, t);
            for (int c = 0; c < 4; ++c) {
                ClickRadio(f.RG_WQ_Comb_Own, c);
                // The number of intermediary buttons depends on the earlier choices, so it is read
                // again on each pass.
                for (int p = 0; p < f.RG_Intermediary_Own->Count(); ++p) {
                    ClickRadio(f.RG_Intermediary_Own, p);
                    std::string name = f.Lbl_WQCombination->text().trimmed().toStdString();
                    // The ASSERT stops at the first choice whose name is missing from the
                    // catalogue.
                    ASSERT_TRUE(catalogue.count(name)) << name;
                    const Shown& shown = catalogue[name];
                    EXPECT_EQ(f.Lbl_SfWQResult_Own->text(), shown.sf[0]) << name;
                    EXPECT_EQ(f.Lbl_SfNJVBResult_Own->text(), shown.sf[1]) << name;
                    EXPECT_EQ(f.Lbl_SfKXResult_Own->text(), shown.sf[2]) << name;
                    EXPECT_EQ(f.Lbl_SfMin_Own->text(), shown.sf[3]) << name;
                    ++compared;
                }
            }
        }
    }
    // The count of compared choices must equal the number of catalogue lines.
    EXPECT_EQ(compared, cat.nA + cat.nB + cat.nC);
}

// Checks the built-up tab's properties and its moment field, which mirrors the catalogue's, and
// that the chosen source survives a restart through the settings file.
TEST(KestraneBuiltUp, PropertiesMirrorFieldsAndSource)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    k.ClickTab(f.TabSheetKestrane_Own);
    // Group index 1 with combination index 3 gives "WQ 775 A-26 / KX 13".
    ClickRadio(f.RG_WQ_Own, 1);
    ClickRadio(f.RG_WQ_Comb_Own, 3);
    // "WQ 775 A-26": width 1000 mm, with "KX 13" 1340 mm.
    EXPECT_EQ(f.Lbl_WQCombination->text(), QStringLiteral("WQ 775 A-26 / KX 13   "));
    EXPECT_EQ(f.GB_Properties_Own->title(), QStringLiteral(" WQ 775 A-26 / KX 13      "));
    EXPECT_EQ(k.Panel(0), QStringLiteral(" System width b = 2.34 m"));
    // The two values are summed and divided by the 2.34 m system width. The section modulus line
    // further divides that sum by 38.75 before the width.
    const double ix = (806177 + 26391) / 2.34;
    EXPECT_EQ(f.Lbl_IxSystem_Res_Own->text(), sps::QStr(sps::FormatFixed(ix, 0)));
    EXPECT_EQ(f.Lbl_SxWQ_Res_Own->text(), sps::QStr(sps::FormatFixed((806177 + 26391) / 38.75 / 2.34, 0)));
    EXPECT_EQ(f.Lbl_AxSystem_Res_Own->text(), sps::QStr(sps::FormatFixed(705.1 / 2.34, 1)));
    EXPECT_DOUBLE_EQ(f.IxPerMetre(), ix);
    EXPECT_EQ(Cell(f, 0, 7), QStringLiteral(" KX 13")); // from the built-up table, trailing blanks cut
    EXPECT_FALSE(f.Lbl_Weight_100_Own->text().isEmpty());

    // Mirror fields: a moment over its limit stays in both, red, with no
    // safety factors calculated from it.
    k.ClearBeeps();
    k.Type(f.Edit_Moment_Own, QStringLiteral("20000"));
    EXPECT_EQ(f.Edit_Moment_Own->text(), QStringLiteral("20000"));
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("20000"));
    EXPECT_TRUE(cf::test::Red(f.Edit_Moment_Own));
    EXPECT_EQ(f.Lbl_SfWQResult_Own->text(), QStringLiteral("N/A"));
    EXPECT_EQ(k.Panel(1), QStringLiteral(" Error: Bending moment > Mmax !"));
    // A valid value leaves both fields equal and brings the results back.
    k.TypeAndLeave(f.Edit_Moment_Own, QStringLiteral("500.4"));
    EXPECT_EQ(f.Edit_Moment->text(), QStringLiteral("500.4"));
    EXPECT_EQ(f.Edit_Moment_Own->text(), QStringLiteral("500.4"));
    EXPECT_DOUBLE_EQ(f.Moment(), 500.4);
    EXPECT_NE(f.Lbl_SfWQResult_Own->text(), QStringLiteral("N/A"));

    // The source is recorded in the settings: the next run starts here.
    f.close();
    EXPECT_NE(k.SettingsText().find("Enabled=0"), std::string::npos);
    // A new form with the same folder and settings path, then FormCreate, loads what was saved.
    k.form = std::make_unique<cw::TForm1>(cw::FormPaths{QDir::currentPath(), k.SettingsPath()});
    k.form->FormCreate();
    cw::TForm1& g = *k.form;
    EXPECT_EQ(g.PageControl1->currentWidget(), g.TabSheetKestrane_Own);
    EXPECT_TRUE(g.MenuWQOwn->isChecked());
    EXPECT_FALSE(g.CatalogueTabEnabled());
    // The restart begins with the first combination and a width b above zero.
    EXPECT_EQ(g.Lbl_WQCombination->text(), QStringLiteral("WQ 575 A-12 / KX 13   "));
    EXPECT_GT(g.Data().selected.b, 0);

    // Back to the catalogue.
    g.show();
    QApplication::setActiveWindow(&g);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&g));
    k.ClickTab(g.TabSheetKestrane);
    EXPECT_TRUE(g.CatalogueTabEnabled());
    EXPECT_FALSE(cf::OwnEnabled(g.TabSheetKestrane_Own));
    // The menu handlers are called directly. Each one switches both the enabled tab and the
    // current page.
    g.MenuWQOwnClick();
    EXPECT_FALSE(g.CatalogueTabEnabled());
    EXPECT_EQ(g.PageControl1->currentWidget(), g.TabSheetKestrane_Own);
    g.MenuWQCatalogueClick();
    EXPECT_TRUE(g.CatalogueTabEnabled());
    EXPECT_EQ(g.PageControl1->currentWidget(), g.TabSheetKestrane);
}

namespace {

// A printer of PDF files for the print dialog.
struct PdfDialog {
    // Installs a print-dialog hook on the fake platform. The hook records the parameters and how
    // often it was shown, then returns no printer when cancel is set or a printer that writes the
    // PDF file otherwise. It captures this, so the object must stay in place while prints run.
    PdfDialog(sps::FakePlatform& platform, std::string path) : file(std::move(path))
    {
        platform.prints->choosePrinter = [this](const sps::TPrintDialogParams& p) -> std::unique_ptr<sps::TPrinter> {
            params = p;
            ++shown;
            if (cancel)
                return nullptr;
            return sps::TQtPrinter::ForPdfFile(file);
        };
    }
    std::string file;
    bool cancel = false;
    int shown = 0;
    sps::TPrintDialogParams params;
};

} // namespace

TEST(KestraneReport, PrintsOnePageThroughTheDialog)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    EnterLengths(k);
    const std::string pdf = k.dir.filePath(QStringLiteral("report.pdf")).toStdString();
    PdfDialog dialog(k.platform, pdf);
    // A cancelled dialog must create no file.
    dialog.cancel = true;
    f.MenuPrint->trigger();
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_EQ(dialog.params.copies, 1);
    EXPECT_FALSE(QFile::exists(sps::QStr(pdf)));

    dialog.cancel = false;
    f.MenuPrint->trigger();
    ASSERT_TRUE(QFile::exists(sps::QStr(pdf)));
    // On failure the PDF info is streamed to explain the page count.
    EXPECT_EQ(sps::test::PdfPages(pdf), 1) << sps::test::PdfInfo(pdf);
    std::string text = sps::test::PdfText(pdf);
    for (const char* part : {"WQ KX Kestrane", "WQ/KX Combination :", "WQ 575 A-12 / KX 13", "Steel grade of KX :",
                             "S 355", "MATERIAL LIST", "Grand Total", "WQ 575 A", "212.575", "Total wall length :",
                             "100.4", "Version 1.0.0", cw::kReportNotice})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // A print that succeeds shows no message.
    EXPECT_TRUE(k.platform.messages->calls.empty());

    // A job that cannot start is reported, never taken for printed.
    PdfDialog broken(k.platform, k.dir.filePath(QStringLiteral("no folder/report.pdf")).toStdString());
    f.MenuPrint->trigger();
    ASSERT_EQ(k.platform.messages->calls.size(), 1u);
    // The failure appears as one message containing "not valid".
    EXPECT_NE(k.platform.messages->calls[0].text.find("not valid"), std::string::npos);
}

// The text report goes through the save dialog: a cancel writes nothing, the lines match the
// report model, and files that cannot be written produce messages.
TEST(KestraneReport, TextReportIsWrittenThroughTheSaveDialog)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    EnterLengths(k);
    // No answer is queued, so the save dialog returns as cancelled.
    f.MenuPrintToFile->trigger(); // cancelled: no answer
    ASSERT_EQ(k.platform.files->calls.size(), 1u);
    const sps::TFileDialogParams& p = k.platform.files->calls[0].params;
    EXPECT_TRUE(k.platform.files->calls[0].save);
    EXPECT_EQ(p.title, "WQ KX Kestrane");
    EXPECT_EQ(p.defaultExt, "txt");
    EXPECT_EQ(p.filter, "Text files (*.txt)|*.txt");

    const QString path = k.dir.filePath(QStringLiteral("report.txt"));
    k.platform.files->answers.push_back(path.toStdString());
    f.MenuPrintToFile->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Because the file ends with a line break, splitting on '\n' gives one extra empty entry.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const std::vector<std::string> expected = cw::TextReportLines(f.CurrentReportState());
    ASSERT_EQ(static_cast<size_t>(lines.size()), expected.size() + 1); // the last line end
    for (size_t i = 0; i < expected.size(); ++i) {
        // The date line changes with each run, so it is skipped.
        if (i == 2) // the date line
            continue;
        EXPECT_EQ(lines[static_cast<int>(i)].toStdString(), expected[i]) << i;
    }
    EXPECT_EQ(lines[6], QStringLiteral("WQ 575 A-12 / KX 13"));
    EXPECT_EQ(lines[21], QStringLiteral("Steel Grade WQ:               S 355      "));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total wall length:            100.4 m")));

    // A file that cannot be written shows a message; a FIFO is refused at once
    // (opening it would wait for a reader for ever).
    const std::string fifo = k.dir.filePath(QStringLiteral("pipe.txt")).toStdString();
    // A FIFO path lets the test check that a non-regular file is refused.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The answers are used in order: first a missing folder, then the FIFO.
    k.platform.files->answers = {k.dir.filePath(QStringLiteral("no folder/report.txt")).toStdString(), fifo};
    ::alarm(20);
    // The alarm set just before ends the process if a save hangs.
    f.MenuPrintToFile->trigger();
    f.MenuPrintToFile->trigger();
    ::alarm(0);
    // Each failed save adds one message, in the same order as the answers.
    ASSERT_EQ(k.platform.messages->calls.size(), 2u);
    EXPECT_NE(k.platform.messages->calls[0].text.find("Cannot create a file in folder"), std::string::npos);
    EXPECT_EQ(k.platform.messages->calls[1].text, "Cannot write file \"" + fifo + "\". It is not a regular file.");
}

// Each tab must show every text in full, both in metric and imperial units and for a system with
// one weight line.
TEST(KestraneLayout, NoTextIsCutOnAnyTabInEitherUnitSystem)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // Sets each page current, joins any clipped texts and expects an empty result. The state and
    // the page name are printed on failure.
    auto check = [&](const char* state) {
        for (QWidget* page : {f.TabSheetKestrane, f.TabSheetMaterialList, f.TabSheetKestrane_Own}) {
            f.PageControl1->setCurrentWidget(page);
            EXPECT_EQ(cf::test::ClippedTexts(&f).join(QLatin1Char('\n')).toStdString(), "")
                << state << ", " << page->objectName().toStdString();
        }
        // The first tab is made current again so the next step starts there.
        f.PageControl1->setCurrentWidget(f.TabSheetKestrane);
    };
    EnterLengths(k);
    // A "-26" system fills every member row of the list.
    k.ClickLine(LineOf(k, "WQ 775 B-26 / KX 18")); // every member row of the list
    check("metric, -26 system");
    f.MenuImperial->trigger();
    check("imperial, -26 system");
    k.ClickLine(LineOf(k, "WQ 975 C-C23")); // one weight line instead of two
    check("imperial, C23 system");
}
