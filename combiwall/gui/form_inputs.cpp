// Loads, safety window, steel grades and the unit switch of the main form.
#include "calcframe/gui/events.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/sfwindow.h"
#include "calcframe/units.h"
#include "combiwall/gui/form.h"
#include "combiwall/gui/formdata.h"
#include "combiwall/gui/materialtab.h"
#include "combiwall/grades.h"
#include "combiwall/safety.h"
#include "combiwall/units.h"
#include "platform/numtext.h"
#include "platform/gui/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QGroupBox>
#include <QTabWidget>

namespace cw {

namespace {

const cf::LimitedField kLimits[3] = {
    {cf::kMomentFactor, kMaxMoment, kMaxMomentImperial, 0, 1, " 0 < Bending moment =< ",
     " Error: Bending moment > Mmax !"},
    {cf::kLoadFactor, kMaxLoad, kMaxLoadImperial, 0, 1, " 0 < Compression load =< ",
     " Error: Compression load > Nmax !"},
    {cf::kDeflectionFactor, kMaxDeflection, kMaxDeflectionImperial, 0, 1, " 0 < Deflection =< ",
     " Error: Deflection > fmax !"},
};

} // namespace

// --- loads ---------------------------------------------------------------

cf::LimitedField TForm1::LoadLimit(cf::LoadField field) const { return kLimits[static_cast<int>(field)]; }

// --- steel grades ----------------------------------------------------------

QComboBox* TForm1::TwinOf(QComboBox* box) const
{
    if (box == CB_SteelGradesWQ)
        return CB_SteelGradesWQ_Own;
    if (box == CB_SteelGradesNJVB)
        return CB_SteelGradesNJVB_Own;
    if (box == CB_SteelGradesKX)
        return CB_SteelGradesKX_Own;
    if (box == CB_SteelGradesWQ_Own)
        return CB_SteelGradesWQ;
    if (box == CB_SteelGradesNJVB_Own)
        return CB_SteelGradesNJVB;
    return CB_SteelGradesKX;
}

void TForm1::FillSteelGrades()
{
    FillGradeBoxes();
    cw::FillSteelGrades(data_->grades, data_->gradeLists);
    ShowGradeSelection();
}

// The grade boxes of both tabs filled from the tables of the unit system.
void TForm1::FillGradeBoxes()
{
    data_->gradeLists = BuildGradeLists(data_->catalogue, metric_);
    QComboBox* boxes[3] = {CB_SteelGradesWQ, CB_SteelGradesNJVB, CB_SteelGradesKX};
    for (int m = 0; m < kMemberCount; ++m) {
        for (QComboBox* box : {boxes[m], TwinOf(boxes[m])}) {
            box->clear();
            for (const std::string& item : data_->gradeLists[m])
                box->addItem(sps::QStr(item));
        }
    }
}

// A unit switch: the boxes from the new tables with the same grades chosen.
// Returns the notice that says which grades fell back to the first.
QString TForm1::CarrySteelGrades()
{
    FillGradeBoxes();
    const std::vector<Member> fellBack =
        cw::CarrySteelGrades(data_->grades, data_->gradeCarry, data_->gradeLists, data_->catalogue, metric_);
    ShowGradeSelection();
    return sps::QStr(UnitSwitchNotice(fellBack));
}

void TForm1::ApplySteelGradeSelection(QComboBox* changed)
{
    QComboBox* boxes[3] = {CB_SteelGradesWQ, CB_SteelGradesNJVB, CB_SteelGradesKX};
    for (int m = 0; m < kMemberCount; ++m) {
        if (changed == boxes[m]) {
            data_->gradeCarry[m].Forget();
            data_->grades.index[m] = changed->currentIndex();
            cw::ApplySteelGradeSelection(data_->grades, data_->gradeLists, static_cast<Member>(m));
        }
    }
    ShowGradeSelection();
}

// The grade selection in both tabs' boxes, the current yield strengths, and
// the results again.
void TForm1::ShowGradeSelection()
{
    const GradeSelection& sel = data_->grades;
    QComboBox* boxes[3] = {CB_SteelGradesWQ, CB_SteelGradesNJVB, CB_SteelGradesKX};
    for (int m = 0; m < kMemberCount; ++m) {
        boxes[m]->setCurrentIndex(sel.index[m]);
        TwinOf(boxes[m])->setCurrentIndex(sel.index[m]);
    }
    CB_SteelGradesNJVB->setEnabled(sel.connectorsEnabled);
    CB_SteelGradesNJVB_Own->setEnabled(sel.connectorsEnabled);
    CB_SteelGradesKX->setEnabled(sel.sheetPileEnabled);
    CB_SteelGradesKX_Own->setEnabled(sel.sheetPileEnabled);
    data_->fyk = CurrentYieldStrengths(data_->catalogue, sel, metric_);
    RefreshResults();
}

void TForm1::CB_SteelGradesWQChange() { ApplySteelGradeSelection(CB_SteelGradesWQ); }
void TForm1::CB_SteelGradesNJVBChange() { ApplySteelGradeSelection(CB_SteelGradesNJVB); }
void TForm1::CB_SteelGradesKXChange() { ApplySteelGradeSelection(CB_SteelGradesKX); }

// A built-up twin hands its choice to the catalogue tab's box.
void TForm1::CB_SteelGradesWQ_OwnChange()
{
    CB_SteelGradesWQ->setCurrentIndex(CB_SteelGradesWQ_Own->currentIndex());
    CB_SteelGradesWQChange();
}

void TForm1::CB_SteelGradesNJVB_OwnChange()
{
    CB_SteelGradesNJVB->setCurrentIndex(CB_SteelGradesNJVB_Own->currentIndex());
    CB_SteelGradesNJVBChange();
}

void TForm1::CB_SteelGradesKX_OwnChange()
{
    CB_SteelGradesKX->setCurrentIndex(CB_SteelGradesKX_Own->currentIndex());
    CB_SteelGradesKXChange();
}

// --- units -----------------------------------------------------------------

void TForm1::ShowUnitCaptions(bool metric)
{
    auto pick = [metric](const char* m, const char* i) { return QString::fromUtf8(metric ? m : i); };
    for (QLabel* l : {Lbl_MomentUnit, Lbl_MomentUnit_Own})
        l->setText(pick("kNm/m", "kips*ft/ft"));
    for (QLabel* l : {Lbl_LoadUnit, Lbl_LoadUnit_Own})
        l->setText(pick("kN/m", "kips/ft"));
    for (QLabel* l : {Lbl_DeflectionUnit, Lbl_DeflectionUnit_Own})
        l->setText(pick("cm", "in"));
    GB_WQKX->setTitle(pick("   WQ / KX Comb.            Sx (cm³/m)  ", "   WQ / KX Comb.            Sx (in³/ft)  "));
    for (QGroupBox* g : {GB_SteelGrades, GB_SteelGrades_Own})
        g->setTitle(pick(" Steel Grades                                       fyk (MPa) ",
                         " Steel Grades                                       fyk (ksi) "));
    GB_Weight->setTitle(pick(" Weight (kg/m²) ", " Weight (lb/ft²) "));
    for (QLabel* l : {Lbl_LengthWQUnits, Lbl_LengthNJUnits, Lbl_LengthVBUnits, Lbl_LengthKXUnits, Lbl_LengthWallUnits,
                      Lbl_LengthTotalWallUnits})
        l->setText(pick("m", "ft"));
    Lbl_Ax_Units_Own->setText(pick("cm²/m", "in²/ft"));
    for (QLabel* l : {Lbl_g_Units_Own, Lbl_g_Units_b_Own})
        l->setText(pick("kg/m²", "lb/ft²"));
    Lbl_Ix_Units_Own->setText(pick("cm4/m", "in4/ft"));
    for (QLabel* l : {Lbl_Sx_Units_Own, Lbl_Sx_Units_b_Own})
        l->setText(pick("cm³/m", "in³/ft"));
}

// After the frame's preamble: the fields show the values in the new units
// (a field not changed since the last switch gets its text back), the
// grades are carried to the new tables (with the notice), the list or the
// built-up system comes again, and the mirror fields follow.
void TForm1::UnitsSwitched()
{
    if (windowSearch_)
        LB_Empty->show();
    repaint();

    LayoutMaterialList();
    if (metric_)
        LengthState().ShowLengthsInMetres(cf::OwnEnabled(TabSheetMaterialList));
    else
        LengthState().ShowLengthsInFeet(cf::OwnEnabled(TabSheetMaterialList));
    ShowLoadsInNewUnits();
    if (metric_)
        LB_WQKX->setEnabled(true);

    const QString gradeNotice = CarrySteelGrades();
    if (CatalogueTabEnabled()) {
        RelistKeepingLine();
    } else {
        RG_Intermediary_OwnClick();
        if (metric_)
            Edit_NbOfSystemsChange();
    }
    if (windowSearch_)
        LB_Empty->hide();
    Edit_Moment_Own->setText(Edit_Moment->text());
    Edit_Load_Own->setText(Edit_Load->text());
    Edit_Deflection_Own->setText(Edit_Deflection->text());
    SB1->SetPanel(1, gradeNotice);
    SB1->Beep(cf::kBeepDefault);
}

void TForm1::MenuUnitsClick()
{
    // The page itself shows (it is hidden while no system is selected).
    if (windowSearch_ && PageControl1->currentWidget() == TabSheetMaterialList && !TabSheetMaterialList->isHidden() &&
        CatalogueTabEnabled())
        SB1->SetPanel(1, QStringLiteral(" Menu \"Units\" unavailable! "));
}

} // namespace cw
