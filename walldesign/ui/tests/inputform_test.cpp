// The wall input dialog with real walls: filling, reading back, the previews'
// reactions, the copy buttons, and input that must leave a wall untouched.
#include "walldesign/ui/inputform.h"

#include "platform/error.h"
#include "platform/gui/fakes.h"
#include "platform/numtext.h"
#include "platform/stream.h"
#include "walldesign/calc/units.h"
#include "walldesign/calc/wall.h"
#include "walldesign/files/catalogue.h"
#include "walldesign/report/tests/records.h"
#include "walldesign/ui/enhgridview.h"
#include "walldesign/ui/mainform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace wd {
namespace {

// Serialises the wall with its own WriteData so a test can compare every stored field at once:
// equal vectors before and after mean the wall was left untouched.
std::vector<uint8_t> DataOf(const TWall& wall)
{
    sps::ByteWriter out;
    sps::TWriter writer(out);
    wall.WriteData(writer);
    return out.Bytes();
}

// Builds a layer from degrees: phi 30 gives Phi = 30 / RadianFactor and Delta half of it, 15
// degrees; the submerged density is the moist one less 10, e.g. 19 gives 9; K and cohesion are 0.
TLayer Layer(float tip, float gamma, float phiDeg)
{
    TLayer l;
    l.Tip = tip;
    l.DensityMoist = gamma;
    l.DensitySubmerged = gamma - 10;
    l.K = 0;
    l.Phi = phiDeg / RadianFactor;
    l.Delta = phiDeg / 2 / RadianFactor;
    l.Cohesion = 0;
    return l;
}

// A head wall with three layers in front, two behind, two forces, one
// pressure strip and two Boussinesq strips.
void FillHeadwall(TWall& w)
{
    // Tips grow downwards from the soil levels: front tips 8, 12 and 20 lie below the front soil
    // level 6, behind tips 9 and 20 below 0.5, as the refused cases further down require.
    w.PileTop = 0;
    w.AnchorLevel = 1.5f;
    w.Front.SoilLevel = 6;
    w.Behind.SoilLevel = 0.5f;
    w.Front.WaterLevel = 5;
    w.Behind.WaterLevel = 3;
    w.Front.Inclination = 0.1f;
    w.Behind.CaquotLoad = 10;
    w.AnchorInclination = 0.2f;
    w.FrontLayers = {Layer(8, 19, 30), Layer(12, 20, 32.5f), Layer(20, 21, 35)};
    w.BehindLayers = {Layer(9, 18, 27.5f), Layer(20, 20, 30)};
    w.Forces = {TForce{20, 0, 0}, TForce{-5, 10, 2}};
    w.Pressures = {TPressure{10, 20, 0.5f, 3}};
    w.Bousqs = {TBousq{1, 2, 0.5f, 30}, TBousq{4, 6, 0.5f, 15}};
    // Indexes 3 and 1 are the catalogue rows the dialog shows chosen for this wall.
    w.SectionIndex = 3;
    w.SectionName = "ZS 13";
    w.GradeIndex = 1;
    w.GradeName = "S 270 GP";
    w.RequiredSafety = 1.75f;
}

class InputForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The unit system is a global; it is saved and set to metric so texts such as "12.000" and
        // "[m]" are fixed, and TearDown restores it and the decimal point.
        savedUnits_ = UnitSystem;
        UnitSystem = kMetric;
        // "." is the folder the catalogue files are read from; SetInputDialog registers this form
        // so the wall editing in these tests works on it.
        form = std::make_unique<TInputForm>(nullptr, ".");
        SetInputDialog(form.get());
        // Messages left from building the form are dropped so each test counts only its own.
        platform.messages->calls.clear();
        sps::CurrentPlatform().showError = &TMainForm::ShowErrorBox; // as the program shows errors
        // A head wall of the fixture's section, filled with the sample data.
        head = section.CreateHeadwall();
        FillHeadwall(*head);
    }
    void TearDown() override
    {
        form.reset();
        UnitSystem = savedUnits_;
        sps::SetDecimalSeparator('.');
    }

    // The user's turns in the dialog, each returning whether OK was chosen;
    // after OK with input that is refused (the error is shown) the user has
    // the next turn.
    void UserTurns(std::function<bool(TInputForm&)> turn)
    {
        // The fake platform calls this in place of the modal loop; true stands for OK, false for
        // Cancel, and it is called again for each further turn.
        platform.dialogs->user = [turn = std::move(turn)](QDialog& dialog) {
            return turn(static_cast<TInputForm&>(dialog));
        };
    }

    // Edit with a scripted user: `user` changes the dialog; `ok` closes it.
    bool EditWith(TWall& wall, int page, const std::function<void(TInputForm&)>& user, bool ok = true)
    {
        // One turn that applies user and returns ok; meant for input that reads, so a single turn
        // ends the dialog.
        UserTurns([&](TInputForm& f) {
            user(f);
            return ok;
        });
        // page picks the tab the dialog opens on, 0 being the first.
        return wall.Edit(page);
    }

    // Declared before the section and the form so the fake platform exists while they are built
    // and is destroyed after them.
    sps::FakePlatform platform;
    TSection section{nullptr};
    THeadwall* head = nullptr;
    std::unique_ptr<TInputForm> form;

private:
    uint8_t savedUnits_ = kMetric;
};

TEST_F(InputForm, OpensOnTheWallsRowsAndPage)
{
    // Two behind layers and no forces, so the grids show the wall's rows or only the hidden row.
    head->BehindLayers.resize(2);
    head->Forces.clear();
    EditWith(*head, 2, [](TInputForm& f) {
        // Page 2 is the third tab.
        EXPECT_EQ(f.PageControl->currentWidget(), f.TabSheet3);
        EXPECT_EQ(f.windowTitle(), "Input of Headwall - Section 0");
        TEnhGrid& g1 = f.Grid1->Grid();
        // One row per front layer: column 0 names it, column 1 holds the tip and column 5 phi in
        // degrees with three decimals, e.g. layer 2's 32.5 shows "32.500".
        ASSERT_EQ(g1.RowCount(), 3);
        EXPECT_EQ(g1.GetEditText(0, 0), "Layer 1");
        EXPECT_EQ(g1.GetEditText(0, 2), "Layer 3");
        EXPECT_EQ(g1.GetEditText(1, 1), "12.000");
        EXPECT_EQ(g1.GetEditText(5, 1), "32.500");
        TEnhGrid& g2 = f.Grid2->Grid();
        EXPECT_EQ(g2.RowCount(), 2);
        // No forces: only the hidden first row.
        TEnhGrid& g3 = f.Grid3->Grid();
        EXPECT_EQ(g3.RowCount(), 1);
        EXPECT_TRUE(f.Grid3->isRowHidden(0));
        // Strips are numbered from the first shown row.
        TEnhGrid& g5 = f.Grid5->Grid();
        // Two Boussinesq strips give three rows, the first hidden; row 2 column 4 shows the second
        // strip's 15.
        ASSERT_EQ(g5.RowCount(), 3);
        EXPECT_EQ(g5.GetEditText(0, 1), "Bousq. 1");
        EXPECT_EQ(g5.GetEditText(4, 2), "15.000");
        EXPECT_EQ(f.Edits[1]->text(), "0.000");
        EXPECT_EQ(f.Edits[12]->text(), "1.750");
        // The list rows follow the stored SectionIndex 3 and GradeIndex 1.
        EXPECT_EQ(f.ListBox1->currentRow(), 3);
        EXPECT_EQ(f.ListBox2->currentRow(), 1);
        // A head wall alone in its section gets three support choices, while the anchor-force and
        // anchor-safety edits and the first copy button stay hidden.
        EXPECT_EQ(f.ComboBox1->count(), 3);
        EXPECT_TRUE(f.Edits[13]->isHidden());
        EXPECT_TRUE(f.Edits[14]->isHidden());
        EXPECT_TRUE(f.CopyButton1->isHidden());
    }, false);
}

TEST_F(InputForm, CantileverDisablesTheAnchorLevelAndRedraws)
{
    // The form is set up for a head wall before the wall writes into it.
    form->SetHeadwall(true);
    head->WriteInput(*form);
    // Counts the "Anchor" labels in the geometry preview.
    auto anchors = [&] {
        std::vector<std::string> texts = test::TextsOf(form->GeometryDrawing);
        return std::count(texts.begin(), texts.end(), "Anchor");
    };
    EXPECT_EQ(anchors(), 1);
    // A cantilever has no anchor, so the level edit and its label are disabled and the preview
    // drops the anchor; going back to fixed restores both.
    form->ComboBox1->setCurrentIndex(spCantilever);
    EXPECT_FALSE(form->Edits[4]->isEnabled());
    EXPECT_FALSE(form->Labels[2]->isEnabled());
    EXPECT_EQ(anchors(), 0);
    form->ComboBox1->setCurrentIndex(spFixed);
    EXPECT_TRUE(form->Edits[4]->isEnabled());
    EXPECT_EQ(anchors(), 1);
}

TEST_F(InputForm, AnchorWallsOfferFreeAndFixedAndTheirAnchorForceRow)
{
    TAnchorwall* anchor = section.CreateAnchorwall();
    anchor->AnchorSafety = 1.25f;
    anchor->WriteInput(*form);
    // An anchor wall in a section with a head wall gets two support choices, the anchor-safety
    // edit and the first copy button, but no anchor-force edit.
    EXPECT_EQ(form->ComboBox1->count(), 2);
    EXPECT_FALSE(form->Edits[14]->isHidden());
    EXPECT_FALSE(form->Labels[14]->isHidden());
    EXPECT_TRUE(form->Edits[13]->isHidden());
    EXPECT_FALSE(form->CopyButton1->isHidden());
    EXPECT_EQ(form->Edits[14]->text(), "1.250");
    head->WriteInput(*form); // the head wall of a section with an anchor wall
    EXPECT_EQ(form->ComboBox1->count(), 2);
    EXPECT_TRUE(form->CopyButton1->isHidden());

    // An anchor wall alone in its section shows the anchor force instead, with no safety edit or
    // copy button.
    TSection alone(nullptr);
    TAnchorwall* single = alone.CreateAnchorwall();
    single->AnchorForce = 150;
    EXPECT_TRUE(EditWith(*single, 0, [](TInputForm& f) {
        EXPECT_FALSE(f.Edits[13]->isHidden());
        EXPECT_TRUE(f.Edits[14]->isHidden());
        EXPECT_TRUE(f.CopyButton1->isHidden());
        EXPECT_EQ(f.Edits[13]->text(), "150.000");
        f.Edits[13]->setText("-120.5");
        f.Edits[14]->setText("9");
    }));
    // The typed -120.5 is stored as 120.5.
    EXPECT_FLOAT_EQ(single->AnchorForce, 120.5f);
    EXPECT_FLOAT_EQ(single->AnchorSafety, 0); // Edit14 is not read without a head wall
    EXPECT_TRUE(single->Modified);
    // Storing marks both the wall and its section modified.
    EXPECT_TRUE(alone.Modified);
}

TEST_F(InputForm, ImperialInputIsStoredMetric)
{
    // In imperial units lengths show in feet and densities in kip/ft3.
    UnitSystem = kImperial;
    EXPECT_TRUE(EditWith(*head, 0, [](TInputForm& f) {
        EXPECT_TRUE(f.Labels[1]->text().endsWith("[ft]"));
        EXPECT_EQ(f.Grid1->Grid().Columns()[2].Title().Caption(), "Density Moist [kip/ft3]");
        f.Edits[1]->setText("10");
    }));
    // 10 ft divided by 3.280864 gives 3.0479777 m; written back, the same float shows "10.000"
    // again.
    EXPECT_EQ(head->PileTop, 10.0f / 3.280864f);
    EXPECT_FLOAT_EQ(head->PileTop, 3.0479777f);
    head->WriteInput(*form);
    EXPECT_EQ(form->Edits[1]->text(), "10.000");
    UnitSystem = kMetric;
    // Labels follow a change of the unit system only once TranslateUnitLabels runs.
    form->TranslateUnitLabels();
    EXPECT_TRUE(form->Labels[1]->text().endsWith("[m]"));
}

TEST_F(InputForm, CopyButtons)
{
    TAnchorwall* anchor = section.CreateAnchorwall();
    // The head wall now has five front layers, tips 8 to 30, phi up to 40 degrees.
    head->FrontLayers.push_back(Layer(25, 22, 37.5f));
    head->FrontLayers.push_back(Layer(30, 22, 40));
    // An anchor wall's dialog, whose behind grid starts with a single row.
    anchor->WriteInput(*form);
    ASSERT_EQ(form->Grid2->Grid().RowCount(), 1);
    // CopyButton1 fills the front grid with the head wall's five front layers: row 4 shows tip 30
    // in column 1 and phi 40 in column 5.
    QTest::mouseClick(form->CopyButton1, Qt::LeftButton);
    ASSERT_EQ(form->Grid1->Grid().RowCount(), 5);
    EXPECT_EQ(form->Grid1->Grid().Cell(1, 4), "30.000");
    EXPECT_EQ(form->Grid1->Grid().Cell(5, 4), "40.000");

    // The behind grid is changed first so the copy must overwrite it.
    form->Grid2->Grid().SetRowCount(2);
    form->Grid2->Grid().SetCell(1, 1, "99");
    // CopyButton2 copies the front grid into the behind grid, row for row.
    QTest::mouseClick(form->CopyButton2, Qt::LeftButton);
    UserTurns([](TInputForm&) { return true; });
    anchor->ReadInput(*form);
    ASSERT_EQ(anchor->BehindLayers.size(), 5u);
    for (size_t i = 0; i < 5; i++) {
        EXPECT_EQ(anchor->BehindLayers[i].Tip, anchor->FrontLayers[i].Tip);
        EXPECT_EQ(anchor->BehindLayers[i].Phi, anchor->FrontLayers[i].Phi);
    }
    // Phi is read back in radians: 40 degrees for the fifth layer.
    EXPECT_FLOAT_EQ(anchor->FrontLayers[4].Phi * RadianFactor, 40);
}

TEST_F(InputForm, CancelAndFailedReadingLeaveTheWallUntouched)
{
    std::vector<uint8_t> before = DataOf(*head);
    // Changes fields on several pages, the support, a box and a list row among them.
    auto typeEverything = [](TInputForm& f) {
        for (int n : {1, 2, 4, 9, 12, 13})
            f.Edits[static_cast<size_t>(n)]->setText("7");
        f.Grid1->Grid().SetCell(1, 0, "3");
        f.Grid3->Grid().SetRowCount(1);
        f.ComboBox1->setCurrentIndex(spCantilever);
        f.CheckBox2->setChecked(true);
        f.ListBox1->setCurrentRow(0);
    };
    // Cancel stores nothing, so the serialised wall and its Modified flag stay as they were.
    EXPECT_FALSE(EditWith(*head, 0, typeEverything, false));
    EXPECT_EQ(DataOf(*head), before);
    EXPECT_FALSE(head->Modified);

    // A catalogue row that is no number stops the reading before anything is
    // stored; the dialog stays open until the user cancels.
    form->ListBox2->addItem("S 999\tx");
    // The steel grade row just added, whose value is "x".
    int bad = form->ListBox2->count() - 1;
    int turns = 0;
    // The first turn types everything, picks the bad row and chooses OK; the reading fails and the
    // error is shown; the second turn cancels.
    UserTurns([&](TInputForm& f) {
        if (turns++ > 0)
            return false;
        typeEverything(f);
        f.ListBox2->setCurrentRow(bad);
        return true;
    });
    // The fields typed before the bad row are not stored either: the reading stops before anything
    // goes into the wall.
    EXPECT_FALSE(head->Edit(0));
    EXPECT_EQ(turns, 2);
    ASSERT_EQ(platform.messages->calls.size(), 1u);
    EXPECT_NE(platform.messages->calls[0].text.find("'x' is not a valid floating point value"), std::string::npos);
    EXPECT_EQ(DataOf(*head), before);
    EXPECT_FALSE(head->Modified);
    // ReadInput itself raises the bare message, which the dialog shows within its own text.
    try {
        head->ReadInput(*form);
    } catch (const sps::Exception& e) {
        EXPECT_EQ(e.Message(), "'x' is not a valid floating point value");
    }
}

TEST_F(InputForm, NothingChosenKeepsTheStoredChoice)
{
    // A stored row that is no longer in the list, or holds another name.
    head->SectionIndex = 9999;
    // Index 9999 is past the list's end and "OLD GRADE" does not match row 1's name, so neither
    // list shows a row chosen.
    head->SectionName = "OLD 1";
    head->SectionArea = 0.0125f;
    head->GradeIndex = 1;
    head->GradeName = "OLD GRADE";
    head->GradeValue = 300;
    TAnchorwall* anchor = section.CreateAnchorwall();
    anchor->Support = spCantilever;
    // With no row chosen, OK keeps every stored section and grade value.
    EXPECT_TRUE(EditWith(*head, 5, [](TInputForm& f) {
        EXPECT_EQ(f.ListBox1->currentRow(), -1);
        EXPECT_EQ(f.ListBox2->currentRow(), -1);
    }));
    EXPECT_EQ(head->SectionIndex, 9999);
    EXPECT_EQ(head->SectionName, "OLD 1");
    EXPECT_EQ(head->SectionArea, 0.0125f);
    EXPECT_EQ(head->GradeIndex, 1);
    EXPECT_EQ(head->GradeName, "OLD GRADE");
    EXPECT_EQ(head->GradeValue, 300);
    // The anchor wall's two choices do not include cantilever, so none is shown and the stored
    // support stays.
    EXPECT_TRUE(EditWith(*anchor, 0, [](TInputForm& f) { EXPECT_EQ(f.ComboBox1->currentIndex(), -1); }));
    EXPECT_EQ(anchor->Support, spCantilever);

    // The requested safety shown is the wall's own, or 1.5 for a new wall.
    anchor->WriteInput(*form);
    // A new anchor wall shows 1.5, the head wall its stored 1.75.
    EXPECT_EQ(form->Edit12->text(), "1.500");
    head->WriteInput(*form);
    EXPECT_EQ(form->Edit12->text(), "1.750");
}

TEST_F(InputForm, ListsShowTheRowsTheWallTakes)
{
    // A new wall has rows 0 chosen: both lists show them, and OK takes them.
    form->show();
    TSection fresh(nullptr);
    THeadwall* w = fresh.CreateHeadwall();
    EXPECT_TRUE(EditWith(*w, 5, [](TInputForm& f) {
        for (TCatalogueListBox* list : {f.ListBox1, f.ListBox2}) {
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(list->selectedItems().size(), 1);
            EXPECT_TRUE(list->item(0)->isSelected());
        }
    }));
    // Row 0 of each list: ZS 9 with 95.5 cm2 stored as 95.5 * 0.0001 m2, and S 240 GP with 240.
    EXPECT_EQ(w->SectionName, "ZS 9");
    EXPECT_EQ(w->SectionArea, 95.5f * 0.0001f);
    EXPECT_EQ(w->GradeName, "S 240 GP");
    EXPECT_EQ(w->GradeValue, 240);

    // Lists that show no row chosen take none when they get the focus.
    head->SectionIndex = 9999;
    head->SectionName = "OLD 1";
    head->GradeName = "OLD GRADE";
    const std::vector<uint8_t> before = DataOf(*head);
    EXPECT_TRUE(EditWith(*head, 5, [](TInputForm& f) {
        // A widget takes the focus only in the active window, so the dialog is made active first.
        QApplication::setActiveWindow(&f);
        for (TCatalogueListBox* list : {f.ListBox1, f.ListBox2}) {
            // Tab focus alone must select no row; a row chosen that way would be stored by OK,
            // which the DataOf comparison catches.
            list->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(list->selectedItems().isEmpty());
        }
    }));
    EXPECT_EQ(DataOf(*head), before);
}

TEST_F(InputForm, ChosenCatalogueRowsAreStored)
{
    EXPECT_TRUE(EditWith(*head, 5, [](TInputForm& f) {
        f.ListBox1->setCurrentRow(0);
        f.ListBox2->setCurrentRow(2);
    }));
    // The chosen row is split like the list's text: the name, then tab-separated values.
    std::string row = form->ListBox1->item(0)->text().toStdString();
    std::string name = SplitTabField(row);
    EXPECT_EQ(head->SectionName, name);
    EXPECT_EQ(head->SectionIndex, 0);
    // Area in cm2 times 0.0001 gives m2, mass is taken as listed, inertia in cm4 times 1e-8 gives
    // m4, modulus in cm3 times 1e-6 gives m3.
    EXPECT_FLOAT_EQ(head->SectionArea, NextTabValue(row) * 0.0001f);
    EXPECT_FLOAT_EQ(head->SectionMass, NextTabValue(row));
    EXPECT_FLOAT_EQ(head->SectionInertia, NextTabValue(row) * 1e-8f);
    EXPECT_FLOAT_EQ(head->SectionModulus, NextTabValue(row) * 1e-6f);
    EXPECT_EQ(head->GradeIndex, 2);
    EXPECT_EQ(head->GradeName, "S 320 GP");
    EXPECT_EQ(head->GradeValue, 320);
    // Storing input does not calculate, so the pile tip stays 0.
    EXPECT_EQ(head->PileTip, 0);
}

TEST_F(InputForm, GermanDecimalComma)
{
    // Values show with a comma, e.g. tip 8.25 as "8,250", and typed commas read as decimal points.
    sps::SetDecimalSeparator(',');
    head->FrontLayers[0].Tip = 8.25f;
    EXPECT_TRUE(EditWith(*head, 0, [](TInputForm& f) {
        EXPECT_EQ(f.Edits[5]->text(), "5,000");
        EXPECT_EQ(f.Grid1->Grid().GetEditText(1, 0), "8,250");
        EXPECT_EQ(f.Grid3->Grid().GetEditText(2, 1), "0,000");
        f.Edits[1]->setText("-0,5");
        f.Grid1->Grid().SetCell(1, 0, "8,5");
        f.ListBox1->setCurrentRow(4);
        f.ListBox2->setCurrentRow(3);
        f.Edit12->setText("1,6");
    }));
    EXPECT_EQ(head->PileTop, -0.5f);
    EXPECT_EQ(head->FrontLayers[0].Tip, 8.5f);
    // Phi of layer 2, not typed, keeps its 32.5 degrees.
    EXPECT_FLOAT_EQ(head->FrontLayers[1].Phi * RadianFactor, 32.5f);
    // Grade row 3 gives 355 and section row 4 a positive modulus.
    EXPECT_EQ(head->GradeValue, 355);
    EXPECT_EQ(head->RequiredSafety, 1.6f);
    EXPECT_GT(head->SectionModulus, 0);
}

TEST_F(InputForm, RowButtonsAndTheLastStrip)
{
    head->WriteInput(*form);
    QPushButton* add5 = form->findChild<QPushButton*>("AddRowButton5");
    // Six clicks, but the grid stops at six rows, the hidden row and five strips; the preview
    // labels the fifth "B. 5".
    for (int i = 0; i < 6; i++)
        QTest::mouseClick(add5, Qt::LeftButton);
    EXPECT_EQ(form->Grid5->Grid().RowCount(), 6); // five strips at most
    std::vector<std::string> texts = test::TextsOf(form->BousqDrawing);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "B. 5"), 1);

    // The last force and the last pressure strip can be deleted.
    QPushButton* del4 = form->findChild<QPushButton*>("DeleteRowButton4");
    // The only pressure strip goes with the first click; the second finds only the hidden row and
    // does nothing.
    QTest::mouseClick(del4, Qt::LeftButton);
    EXPECT_EQ(form->Grid4->Grid().RowCount(), 1);
    QTest::mouseClick(del4, Qt::LeftButton);
    EXPECT_EQ(form->Grid4->Grid().RowCount(), 1);
    QPushButton* del3 = form->findChild<QPushButton*>("DeleteRowButton3");
    // Both forces go, and the forces preview no longer shows them.
    QTest::mouseClick(del3, Qt::LeftButton);
    QTest::mouseClick(del3, Qt::LeftButton);
    EXPECT_EQ(form->Grid3->Grid().RowCount(), 1);
    texts = test::TextsOf(form->ForcesDrawing);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Force 1"), 0);
    // Grids reduced to their hidden row read as empty lists.
    head->ReadInput(*form);
    EXPECT_TRUE(head->Forces.empty());
    EXPECT_TRUE(head->Pressures.empty());
    EXPECT_EQ(head->Bousqs.size(), 5u);
}

TEST_F(InputForm, AnEmptyGridShowsNothingOfTheWallBefore)
{
    head->WriteInput(*form);
    TSection other(nullptr);
    THeadwall* fresh = other.CreateHeadwall();
    // A fresh wall keeps no row of the head wall: one row with an empty cell, shown for editing as
    // "0.000" and read back as one layer with tip 0.
    fresh->WriteInput(*form);
    EXPECT_EQ(form->Grid1->Grid().RowCount(), 1);
    EXPECT_EQ(form->Grid1->Grid().Cell(1, 0), "");
    EXPECT_EQ(form->Grid1->Grid().GetEditText(1, 0), "0.000");
    fresh->ReadInput(*form);
    ASSERT_EQ(fresh->FrontLayers.size(), 1u);
    EXPECT_EQ(fresh->FrontLayers[0].Tip, 0);
}

// What a calculation raises; empty when it calculates.
std::string CalculationError(TWall& wall)
{
    // Marks the wall modified before asking for its report, and returns the message of the
    // sps::Exception that GetReport raises.
    wall.SetModified();
    try {
        wall.GetReport();
    } catch (const sps::Exception& e) {
        return e.Message();
    }
    return {};
}

TEST_F(InputForm, ImpossibleInputIsRefusedByNameAndTheWallStaysAsEntered)
{
    // Typed in the dialog (OK stores what reads) or stored as a file may hold
    // it, and refused by the calculation, which leaves the wall as it was.
    struct TCase {
        bool Anchor; // the anchor wall of the section, else its head wall
        // Stored changes the wall directly, as a file could; Typed edits it through the dialog;
        // either may be empty.
        std::function<void(TWall&)> Stored;
        std::function<void(TInputForm&)> Typed;
        // What the calculation raises; empty when it must calculate.
        std::string Message;
    };
    // cell and edit build users that write one grid cell or one numbered edit.
    auto cell = [](int grid, int col, int row, const char* text) {
        return [=](TInputForm& f) { f.SetCell(grid, col, row, text); };
    };
    auto edit = [](int n, const char* text) {
        return [=](TInputForm& f) { f.Edits[static_cast<size_t>(n)]->setText(text); };
    };
    const std::string kRequested = "Requested Safety must be > 0! Enter it on the page Sheet Pile Section.";
    const std::string kGrade =
        "Yieldpoint of the steel grade must be > 0! Choose a steel grade on the page Sheet Pile Section.";
    const std::string kAnchorSafety = "Safety-Factor on Anchor Force must be > 0! Enter it on the page Geo Data.";
    // Tips must lie strictly deeper: -1 lies above the soil level 0.5 behind, and a second layer
    // ending at 9 under a layer ending at 9 is refused too.
    const TCase cases[] = {
        {false, {}, cell(kBehindLayerGrid, 1, 0, "-1"),
         "Tip of layer 1 behind at -1.000 [m] must not lie above the soil level behind at 0.500 [m]!"},
        {false, {}, cell(kFrontLayerGrid, 1, 0, "5"),
         "Tip of layer 1 in front at 5.000 [m] must not lie above the soil level in front at 6.000 [m]!"},
        {false, {}, cell(kFrontLayerGrid, 1, 1, "7.5"),
         "Tip of layer 2 in front at 7.500 [m] must lie below the tip of the layer above at 8.000 [m]!"},
        {false, {}, cell(kBehindLayerGrid, 1, 1, "9"),
         "Tip of layer 2 behind at 9.000 [m] must lie below the tip of the layer above at 9.000 [m]!"},
        // The last layer reaches as deep as the calculation extends it.
        {true, {}, cell(kFrontLayerGrid, 1, 0, "-2"), ""},
        {false, {}, edit(12, "0"), kRequested},
        {false, {}, edit(12, "-1.5"), kRequested},
        {false, [](TWall& w) { w.RequiredSafety = -1.5f; }, {}, kRequested},
        {false, [](TWall& w) { w.GradeValue = -355; }, {}, kGrade},
        {false, [](TWall& w) { w.GradeValue = 0; }, {}, kGrade},
        // Shown chosen, the grade row gives its value again.
        {false, [](TWall& w) { w.GradeValue = -355; }, [](TInputForm&) {}, ""},
        {false, {},
         [](TInputForm& f) {
             f.CheckBox2->setChecked(false);
             f.SetCell(kBehindLayerGrid, 4, 0, "0.33");
         },
         "Kah of layer 2 behind is 0! Enter Kah in the grid Layers behind or check Automatic Kah Values on the "
         "page Soil Layers."},
        {false, {}, [](TInputForm& f) { f.CheckBox1->setChecked(false); },
         "Kph of layer 1 in front is 0! Enter Kph in the grid Layers in Front or check Automatic Kph Values on the "
         "page Soil Layers."},
        {true, {}, edit(14, "0"), kAnchorSafety},
        {true, {}, edit(14, "-1"), kAnchorSafety},
        {true, [](TWall& w) { w.AnchorSafety = 0; }, {}, kAnchorSafety},
        // The head wall's front layers, not yet calculated: Kph 0 under its automatic box.
        {true, {}, [](TInputForm& f) { QTest::mouseClick(f.CopyButton1, Qt::LeftButton); }, ""},
    };
    // Each case builds its own section so no case sees another's walls.
    for (size_t i = 0; i < std::size(cases); i++) {
        const TCase& c = cases[i];
        SCOPED_TRACE(i);
        TSection s(nullptr);
        THeadwall* h = s.CreateHeadwall();
        FillHeadwall(*h);
        // Automatic coefficients let the K of 0 from Layer pass until a case unticks a box.
        h->Front.AutoCoefficients = h->Behind.AutoCoefficients = 1;
        TAnchorwall* a = s.CreateAnchorwall();
        // The anchor wall gets its own safety and layers: a fixed Kph of 3 in front, automatic Kah
        // behind, both water levels at 20.
        a->AnchorSafety = 1.5f;
        a->Behind.AutoCoefficients = 1;
        a->FrontLayers = {Layer(20, 19, 30)};
        a->FrontLayers[0].K = 3;
        a->BehindLayers = {Layer(20, 18, 30)};
        a->Front.WaterLevel = a->Behind.WaterLevel = 20;
        // The dialog gives both walls their section and grade rows.
        for (TWall* w : {static_cast<TWall*>(h), static_cast<TWall*>(a)}) {
            ASSERT_TRUE(EditWith(*w, 0, [](TInputForm&) {}));
        }
        TWall& wall = c.Anchor ? static_cast<TWall&>(*a) : *h;
        // A stored change comes after the first dialog, so only a case that also types can
        // overwrite it.
        if (c.Stored)
            c.Stored(wall);
        if (c.Typed) {
            ASSERT_TRUE(EditWith(wall, 0, c.Typed));
        }
        // A refused calculation must leave the wall as entered, so its data is compared with this
        // snapshot.
        std::vector<uint8_t> entered = DataOf(wall);
        EXPECT_EQ(CalculationError(wall), c.Message);
        if (!c.Message.empty()) {
            EXPECT_EQ(DataOf(wall), entered);
        }
    }
}

TEST_F(InputForm, WhatFilesBringInIsCheckedAsTypedInput)
{
    // Stored values that are no numbers show as empty fields, and OK names
    // them as it names typed text; the wall stays as it was.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct TStored {
        bool Anchor;
        std::function<void(TWall&)> Store;
        // The edit, or the grid cell, that shows the bad value.
        TInputField Field;
        const char* Caption; // none: OK takes what the dialog shows
    };
    // Each case stores a NaN or an infinity, which a file can hold but which is no number.
    const TStored stored[] = {
        {false, [=](TWall& w) { w.PileTop = nan; }, {"Edit1"}, "Sheet Pile Top Level [m]"},
        {false, [=](TWall& w) { w.RequiredSafety = inf; }, {"Edit12"}, "Requested Safety"},
        {true, [=](TWall& w) { w.AnchorSafety = -inf; }, {"Edit14"}, "Safety-Factor on Anchor Force"},
        {false, [=](TWall& w) { w.FrontLayers[1].DensityMoist = nan; }, {{}, kFrontLayerGrid, 2, 1},
         "Layers in Front, Layer 2, Density Moist [kN/m3]"},
        {false, [=](TWall& w) { w.Forces[0].Depth = -inf; }, {{}, kForceGrid, 3, 1},
         "Concentrated Forces, Force 1, Depth Horiz. Comp. [m]"},
        {false, [=](TWall& w) { w.Bousqs[1].Surcharge = nan; }, {{}, kBousqGrid, 4, 2},
         "Boussinesq, Bousq. 2, Surcharge [kN/m2]"},
        // Calculated by the head wall, its edit hidden: nothing to name.
        {false, [=](TWall& w) { w.AnchorForce = nan; }, {}, nullptr},
        // The stored row shown chosen gives its values.
        {false, [=](TWall& w) { w.SectionArea = nan; }, {}, nullptr},
    };
    // Shown so focusWidget reports the field the dialog gives the focus to.
    form->show();
    for (const TStored& c : stored) {
        SCOPED_TRACE(c.Caption ? c.Caption : "none");
        TSection s(nullptr);
        THeadwall* h = s.CreateHeadwall();
        FillHeadwall(*h);
        TAnchorwall* a = s.CreateAnchorwall();
        // Filled like the head wall so an anchor case finds the same values.
        FillHeadwall(*a);
        TWall& wall = c.Anchor ? static_cast<TWall&>(*a) : *h;
        c.Store(wall);
        const std::vector<uint8_t> before = DataOf(wall);
        platform.messages->calls.clear();
        int turns = 0;
        QWidget* focus = nullptr;
        UserTurns([&](TInputForm& f) {
            // The second turn, after the error: record the focus and cancel.
            if (turns++ > 0) {
                focus = f.focusWidget();
                return false;
            }
            // No edit may show text such as "nan" or "inf": each is empty or starts with a digit
            // or minus; entries of Edits may be null.
            for (QLineEdit* e : f.Edits) {
                QString text = e ? e->text() : QString();
                EXPECT_TRUE(text.isEmpty() || text.front().isDigit() || text.front() == '-')
                    << e->objectName().toStdString() << " shows " << text.toStdString();
            }
            // The field holding the stored bad value shows empty text.
            if (!c.Field.Edit.empty()) {
                EXPECT_EQ(f.Text(c.Field.Edit), "");
            } else if (c.Field.Grid) {
                EXPECT_EQ(f.Cell(c.Field.Grid, c.Field.Col, c.Field.Row), "");
            }
            return true;
        });
        bool ok = wall.Edit(0);
        // Cases without a caption must pass: the hidden anchor force is not read, and the chosen
        // section row gives its area of 117.7 cm2 again.
        if (!c.Caption) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(platform.messages->calls.empty());
            EXPECT_EQ(wall.SectionArea, 117.7f * 0.0001f);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(platform.messages->calls.size(), 1u);
        EXPECT_EQ(platform.messages->calls[0].text, std::string("\"\" is not a valid number: ") + c.Caption);
        // The focus ends on the offending field: its line edit, or the grid view for a cell.
        EXPECT_EQ(focus, c.Field.Edit.empty() ? static_cast<QWidget*>(form->GridView(c.Field.Grid))
                                              : form->findChild<QLineEdit*>(QString::fromStdString(c.Field.Edit)));
        EXPECT_EQ(DataOf(wall), before);
    }

    // Catalogue rows that cannot be listed refuse their file at start.
    struct TCatalogue {
        // A catalogue file and the row appended to it.
        const char* File;
        const char* Row;
    };
    // Rows with spaces instead of tabs, too few fields, or zero, negative or non-numeric values;
    // the last entry appends nothing.
    const TCatalogue damaged[] = {
        {kSheetPileFile, "TX abc def ghi jkl"},       {kSheetPileFile, "TX\tabc\tdef\tghi\tjkl"},
        {kSheetPileFile, "ZS 1\t95.5"},               {kSheetPileFile, "ZS 0\t0\t75.0\t13725\t890"},
        {kSteelGradeFile, "S nan\tnan"},              {kSteelGradeFile, "S inf\tinf"},
        {kSteelGradeFile, "S 0\t0"},                  {kSteelGradeFile, "S -355\t-355"},
        {kSteelGradeFile, nullptr}, // both files sound: the lists show their rows
    };
    QTemporaryDir dir;
    for (const TCatalogue& c : damaged) {
        SCOPED_TRACE(c.Row ? c.Row : "sound");
        // Writes one catalogue file into the temporary folder, adding the damaged row when it
        // belongs to this file, as bytes from ScrambleCatalogueText.
        auto write = [&](const char* file, std::string rows) {
            if (c.Row && file == c.File)
                rows += std::string(c.Row) + "\r\n";
            std::vector<uint8_t> bytes = ScrambleCatalogueText(rows);
            QFile out(dir.filePath(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        };
        write(kSheetPileFile, "ZS 9\t95.5\t75.0\t13725\t890\r\n");
        write(kSteelGradeFile, "S 355 GP\t355\r\n");
        try {
            // Building the form reads both files; only the sound case may get past this line, and
            // it lists one row from each file.
            TInputForm catalogues(nullptr, dir.path().toStdString());
            EXPECT_EQ(c.Row, nullptr);
            EXPECT_EQ(catalogues.ListCount(kSheetPileList) + catalogues.ListCount(kSteelGradeList), 2);
        } catch (const sps::Exception& e) {
            // A damaged file is refused by its full path.
            EXPECT_EQ(e.Message(), "Invalid input file " + dir.filePath(c.File).toStdString());
        }
    }
}

// A field of the dialog with its caption in messages.
struct TBadField {
    // A field of the dialog and the caption its messages use.
    TInputField Field;
    const char* Caption;
};

TEST_F(InputForm, TextThatIsNoNumberIsRefusedNamingTheFieldAndLeavesTheWall)
{
    const TBadField fields[] = {
        {{"Edit4"}, "Anchorlevel [m]"},
        {{"Edit12"}, "Requested Safety"},
        {{{}, kFrontLayerGrid, 2, 1}, "Layers in Front, Layer 2, Density Moist [kN/m3]"},
        {{{}, kBehindLayerGrid, 7, 0}, "Layers behind, Layer 1, Cohesion [kN/m2]"},
        {{{}, kForceGrid, 1, 2}, "Concentrated Forces, Force 2, Horiz. Component [kN/m]"},
        {{{}, kPressureGrid, 4, 1}, "Userdefined Pressures, Strip 1, Depth Tip [m]"},
        {{{}, kBousqGrid, 3, 2}, "Boussinesq, Bousq. 2, Depth Surcharge [m]"},
    };
    // Letters, a letter O for a zero, NaN, infinity, overflow, a thousands separator, two points,
    // a double minus, empty and blank text: none is a number.
    const char* texts[] = {"abc", "2O", "nan", "inf", "1e999", "1,000.5", "1.2.3", "--1", "", " "};
    form->show();
    std::vector<uint8_t> before = DataOf(*head);
    for (const TBadField& bad : fields) {
        for (const char* text : texts) {
            bool edit = !bad.Field.Edit.empty();
            if (!edit && std::string(text).find_first_not_of(' ') == std::string::npos)
                continue; // an empty cell is 0
            SCOPED_TRACE(std::string(bad.Caption) + " <- \"" + text + "\"");
            platform.messages->calls.clear();
            int turns = 0;
            QWidget* focus = nullptr;
            QWidget* page = nullptr;
            UserTurns([&](TInputForm& f) {
                if (turns++ > 0) {
                    focus = f.focusWidget();
                    page = f.PageControl->currentWidget();
                    return false;
                }
                f.Edits[1]->setText("7"); // read, but not stored
                // Edit fields are set by name, grid fields by cell.
                if (edit)
                    f.SetText(bad.Field.Edit, text);
                else
                    f.SetCell(bad.Field.Grid, bad.Field.Col, bad.Field.Row, text);
                return true;
            });
            EXPECT_FALSE(head->Edit(0));
            EXPECT_EQ(turns, 2);
            ASSERT_EQ(platform.messages->calls.size(), 1u);
            // The message quotes the text and names the field by its caption.
            EXPECT_EQ(platform.messages->calls[0].text,
                      "\"" + std::string(text) + "\" is not a valid number: " + bad.Caption);
            if (edit) {
                QWidget* field = form->findChild<QLineEdit*>(QString::fromStdString(bad.Field.Edit));
                EXPECT_EQ(focus, field);
                // The dialog turns to the page holding the field and gives it the focus; for a
                // grid it also makes the bad cell current.
                EXPECT_TRUE(page->isAncestorOf(field));
            } else {
                TEnhGridView* view = form->GridView(bad.Field.Grid);
                EXPECT_EQ(focus, view);
                EXPECT_TRUE(page->isAncestorOf(view));
                EXPECT_EQ(view->Grid().Col(), bad.Field.Col);
                EXPECT_EQ(view->Grid().Row(), bad.Field.Row);
            }
            // Edits[1] was read as 7 but not stored: nothing enters the wall when any field fails.
            EXPECT_EQ(DataOf(*head), before);
            EXPECT_FALSE(head->Modified);
        }
    }
    // The caption is the label as shown, in the unit system shown.
    UnitSystem = kImperial;
    platform.messages->calls.clear();
    int turns = 0;
    // OK on the first turn, Cancel on the second.
    UserTurns([&](TInputForm& f) {
        f.Edits[4]->setText("x");
        return turns++ == 0;
    });
    head->Edit(0);
    ASSERT_EQ(platform.messages->calls.size(), 1u);
    // Anchorlevel shows in feet under imperial units, and the message uses that caption.
    EXPECT_EQ(platform.messages->calls[0].text, "\"x\" is not a valid number: Anchorlevel [ft]");
}

TEST_F(InputForm, EitherSeparatorReadsAndEmptyCellsAreZero)
{
    // Whichever separator the program uses, both "1,5" and "6.25" read.
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        sps::SetDecimalSeparator(separator);
        EXPECT_TRUE(EditWith(*head, 0, [](TInputForm& f) {
            f.Edits[1]->setText("1,5");
            f.Edits[2]->setText("6.25");
            f.Grid1->Grid().SetCell(2, 0, "18,5");
            f.Grid1->Grid().SetCell(3, 0, "8.5");
            // An emptied or blank cell reads as 0.
            f.Grid1->Grid().SetCell(7, 1, "");
            f.Grid2->Grid().SetCell(1, 1, "  ");
            QTest::mouseClick(f.findChild<QPushButton*>("AddRowButton3"), Qt::LeftButton); // a new row, empty
        }));
        EXPECT_EQ(head->PileTop, 1.5f);
        EXPECT_EQ(head->Front.SoilLevel, 6.25f);
        EXPECT_EQ(head->FrontLayers[0].DensityMoist, 18.5f);
        EXPECT_EQ(head->FrontLayers[0].DensitySubmerged, 8.5f);
        EXPECT_EQ(head->FrontLayers[1].Cohesion, 0);
        EXPECT_EQ(head->BehindLayers[1].Tip, 0);
        // The added empty force row comes first: three forces, the first with 0.
        ASSERT_EQ(head->Forces.size(), 3u);
        EXPECT_EQ(head->Forces[0].Horizontal, 0);
        // Shown again with the program's separator.
        head->WriteInput(*form);
        EXPECT_EQ(form->Edits[1]->text(), separator == ',' ? "1,500" : "1.500");
        // The wall is refilled so the next separator starts from the same data.
        FillHeadwall(*head);
    }
}

TEST_F(InputForm, UntouchedFieldsKeepTheirValuesWhereverTheirRowsMove)
{
    // Under imperial units shown values are rounded, so reading back a field that was not typed
    // would change it.
    UnitSystem = kImperial;
    head->FrontLayers[1].DensityMoist = 18; // 0.115 kip/ft3 when shown
    head->Behind.CaquotLoad = 10;
    TLayers front = head->FrontLayers;
    TForces forces = head->Forces;
    TBousqs strips = head->Bousqs;
    EXPECT_TRUE(EditWith(*head, 0, [](TInputForm& f) {
        // Deletes the first front layer, inserts a force at row 1, copies the front grid behind,
        // and types one strip distance.
        f.Grid1->Grid().SetCurrent(1, 0);
        QTest::mouseClick(f.findChild<QPushButton*>("DeleteRowButton1"), Qt::LeftButton);
        f.Grid3->Grid().SetCurrent(1, 1);
        QTest::mouseClick(f.findChild<QPushButton*>("AddRowButton3"), Qt::LeftButton);
        QTest::mouseClick(f.CopyButton2, Qt::LeftButton);
        f.Grid5->Grid().SetCell(1, 2, "13.124"); // 4 m typed in feet
    }));
    auto input = [](const TLayer& l) {
        return std::vector<float>{l.Tip, l.DensityMoist, l.DensitySubmerged, l.K, l.Phi, l.Delta, l.Cohesion};
    };
    ASSERT_EQ(head->FrontLayers.size(), 2u);
    ASSERT_EQ(head->BehindLayers.size(), 2u);
    for (size_t i = 0; i < 2; i++) {
        // Layers that moved up a row keep their exact stored values, and so do their copies
        // behind.
        EXPECT_EQ(input(head->FrontLayers[i]), input(front[i + 1]));
        EXPECT_EQ(input(head->BehindLayers[i]), input(front[i + 1]));
    }
    // A field that was not touched stays 10.
    EXPECT_EQ(head->Behind.CaquotLoad, 10);
    ASSERT_EQ(head->Forces.size(), 3u);
    // The inserted force is empty and the old forces move one down unchanged.
    EXPECT_EQ(head->Forces[0].Horizontal, 0);
    EXPECT_EQ(head->Forces[1].Horizontal, forces[0].Horizontal);
    EXPECT_EQ(head->Forces[2].Depth, forces[1].Depth);
    // Only the typed distance is converted from feet.
    EXPECT_EQ(head->Bousqs[1].Distance, 13.124f / kLengthFactor);
    EXPECT_EQ(head->Bousqs[1].Width, strips[1].Width);
}

TEST_F(InputForm, PageKeysSwitchPagesFromEveryControlAndChangeNoValue)
{
    head->WriteInput(*form);
    ASSERT_EQ(form->ComboBox1->currentIndex(), spFree);
    form->show();
    QApplication::processEvents();
    struct TKey {
        QWidget* From;
        int Page;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Expected;
    };
    // Ctrl+PageDown and Ctrl+Tab go to the next page, Ctrl+PageUp and Ctrl+Shift+Backtab to the
    // previous; six pages, wrapping from 0 to 5 and from 5 to 0.
    const TKey keys[] = {
        {form->ComboBox1, 0, Qt::Key_PageDown, Qt::ControlModifier, 1},
        {form->ComboBox1, 0, Qt::Key_Tab, Qt::ControlModifier, 1},
        {form->ComboBox1, 0, Qt::Key_PageUp, Qt::ControlModifier, 5},
        {form->ComboBox1, 0, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 5},
        {form->Edits[1], 0, Qt::Key_PageDown, Qt::ControlModifier, 1},
        {form->Grid1, 1, Qt::Key_PageDown, Qt::ControlModifier, 2},
        {form->Grid3, 2, Qt::Key_PageUp, Qt::ControlModifier, 1},
        {form->CheckBox1, 1, Qt::Key_Tab, Qt::ControlModifier, 2},
        {form->ListBox1, 5, Qt::Key_PageDown, Qt::ControlModifier, 0},
        {form->Edit12, 5, Qt::Key_PageUp, Qt::ControlModifier, 4},
    };
    for (const TKey& k : keys) {
        SCOPED_TRACE(k.From->objectName().toStdString() + " " + std::to_string(k.Key));
        form->PageControl->setCurrentIndex(k.Page);
        k.From->setFocus();
        QWidget* target = k.From;
        // In a grid the key goes to an open editor on the last row, where Tab or Down alone could
        // append a row.
        if (auto* view = dynamic_cast<TEnhGridView*>(k.From)) {
            view->Grid().SetCurrent(1, view->Grid().RowCount() - 1);
            view->ShowEditor();
            ASSERT_NE(view->Editor(), nullptr);
            target = view->Editor();
        }
        // Row count, list row and support are recorded to show the page key changed none of them.
        int rows1 = form->Grid1->Grid().RowCount();
        int listRow = form->ListBox1->currentRow();
        QTest::keyClick(target, k.Key, k.Mods);
        EXPECT_EQ(form->PageControl->currentIndex(), k.Expected);
        EXPECT_EQ(form->ComboBox1->currentIndex(), spFree);
        EXPECT_EQ(form->ListBox1->currentRow(), listRow);
        EXPECT_EQ(form->Grid1->Grid().RowCount(), rows1);
        QWidget* focus = form->focusWidget();
        // The focus moves to a widget on the new page.
        EXPECT_TRUE(focus && form->PageControl->currentWidget()->isAncestorOf(focus));
    }
    // From the open list of the earth support too: it closes unchanged.
    form->PageControl->setCurrentIndex(0);
    // With the support list open, the key goes to its popup view.
    form->ComboBox1->showPopup();
    ASSERT_TRUE(form->ComboBox1->view()->isVisible());
    QTest::keyClick(form->ComboBox1->view(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form->PageControl->currentIndex(), 1);
    EXPECT_FALSE(form->ComboBox1->view()->isVisible());
    EXPECT_EQ(form->ComboBox1->currentIndex(), spFree);
}

// A result window whose refill fails after the input was stored.
struct TFailingView : TWallView {
    // Refill raises as a failed calculation would; CloseView does nothing.
    void Refill() override { sps::Raise("Equilibrium failure."); }
    void CloseView() override {}
};

TEST_F(InputForm, AFailingRefillAfterOkStillReportsTheStoredInput)
{
    TFailingView view;
    // The wall's table window points to the failing view during the edit.
    head->TablesWindow = &view;
    // Edit still returns true: the input is stored, the section modified, and the refill error
    // shown as one message.
    EXPECT_TRUE(EditWith(*head, 0, [](TInputForm& f) { f.Edits[1]->setText("0.25"); }));
    EXPECT_EQ(head->PileTop, 0.25f);
    EXPECT_TRUE(section.Modified);
    ASSERT_EQ(platform.messages->calls.size(), 1u);
    EXPECT_NE(platform.messages->calls[0].text.find("Equilibrium failure."), std::string::npos);
    // The view is a local, so the pointer is cleared before the view goes out of scope while the
    // wall lives on.
    head->TablesWindow = nullptr;
}

TEST_F(InputForm, ListColumnsHoldTheirWidestValueInEitherUnitSystem)
{
    // Names and values, ZS 37's inertia of 102276 cm4/m among them, end at
    // least two digits before the next column.
    const QFontMetrics metrics = form->ListBox1->fontMetrics();
    for (TCatalogueListBox* list : {form->ListBox1, form->ListBox2}) {
        const TCatalogueList kind = list == form->ListBox1 ? TCatalogueList::SheetPiles : TCatalogueList::SteelGrades;
        for (int i = 0; i < list->count(); i++) {
            std::string rest = list->item(i)->text().toStdString();
            // The first field is the name; each value after it is formatted in both unit systems
            // with its column's factor.
            std::vector<std::string> fields = {SplitTabField(rest)};
            for (int col = 0; !rest.empty(); col++) {
                float value = NextTabValue(rest);
                for (uint8_t system : {kMetric, kImperial})
                    fields.push_back(FormatValueIn(system, value, ListColumnFactor(kind, col)));
            }
            // Each field plus the width of two digits must fit in the step between columns.
            for (const std::string& field : fields)
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(field)) + metrics.horizontalAdvance("00"),
                          list->ColumnStep())
                    << field;
        }
    }
}

TEST_F(InputForm, ListRowsThatCannotBeReadAreDrawnAsTheyStand)
{
    // A row whose third value is no number.
    form->ListBox1->addItem("BROKEN\t12\tabc");
    QImage image(400, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawing the broken row and a sound one must show no message.
    form->ListBox1->DrawItem(painter, form->ListBox1->count() - 1, QRect(0, 0, 400, 20), false);
    form->ListBox1->DrawItem(painter, 0, QRect(0, 0, 400, 20), false);
    painter.end();
    EXPECT_TRUE(platform.messages->calls.empty());
}

} // namespace
} // namespace wd
