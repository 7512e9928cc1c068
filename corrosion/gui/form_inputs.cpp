// Loads, safety window, steel grades, lengths and quantities, and the unit
// switches of the main form.
#include "calcframe/fieldtext.h"
#include "calcframe/gui/events.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/sfwindow.h"
#include "calcframe/units.h"
#include "corrosion/gui/form.h"
#include "corrosion/gui/formdata.h"
#include "corrosion/units.h"
#include "platform/numtext.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace cr {

namespace {

enum Field { kMoment, kLoad, kDeflection, kWall, kPile };

// The limits of the data file for each limited field.
cf::LimitedField LimitOf(const cr::Catalogue& cat, Field field)
{
    switch (field) {
    case kMoment:
        return {cf::kMomentFactor, static_cast<double>(cat.mmax), cat.mmaxImperial, 0, 1, " 0 < Bending moment =< ",
                " Error: Bending moment > Mmax !"};
    case kLoad:
        return {cf::kLoadFactor, static_cast<double>(cat.nmax), cat.nmaxImperial, 0, 1, " 0 < Compression load =< ",
                " Error: Compression load > Nmax !"};
    case kDeflection:
        return {cf::kDeflectionFactor, static_cast<double>(cat.fmax), cat.fmaxImperial, 0, 1, " 0 < Deflection =< ",
                " Error: Deflection > fmax !"};
    case kWall:
        return {cf::kLengthFactor, cat.maxWallLength, cat.maxWallLengthImperial, 0, 1, " 0 < wall length =< ",
                " Error: wall length > max !"};
    case kPile:
        break;
    }
    // The imperial limit keeps its two decimals: 108.26 ft shown as 108.3
    // would name a length the field refuses.
    return {cf::kLengthFactor, cat.maxPileLength, cat.maxPileLengthImperial, 1, 2, " 0 < length of ssp =< ",
            " Error: length of ssp > max. length !"};
}

} // namespace

// --- loads -----------------------------------------------------------------

cf::LimitedField TForm1::LoadLimit(cf::LoadField field) const
{
    switch (field) {
    case cf::LoadField::Moment:
        return LimitOf(data_->cat, kMoment);
    case cf::LoadField::Load:
        return LimitOf(data_->cat, kLoad);
    case cf::LoadField::Deflection:
        break;
    }
    return LimitOf(data_->cat, kDeflection);
}

// --- lengths and quantities --------------------------------------------------

void TForm1::Edit_WallLengthEnter() { Frame().ShowRangeHint(LimitOf(data_->cat, kWall)); }
void TForm1::Edit_SSPLengthEnter() { Frame().ShowRangeHint(LimitOf(data_->cat, kPile)); }

void TForm1::Edit_WallLengthChange()
{
    Frame().LimitedFieldChange(Edit_WallLength, LimitOf(data_->cat, kWall), data_->wallLength);
    ComputeQuantities();
}

void TForm1::Edit_SSPLengthChange()
{
    Frame().LimitedFieldChange(Edit_SSPLength, LimitOf(data_->cat, kPile), data_->pileLength);
    ComputeQuantities();
}

void TForm1::Edit_WallLengthExit()
{
    Frame().LeaveOverLimit(Edit_WallLength);
    double v = 0;
    const bool value = cf::ParseFieldValue(Edit_WallLength->text(), v) && v != 0;
    Frame().Reformat(Edit_WallLength, sps::QStr(value ? cf::ExactFieldText(v, 1) : sps::FormatFixed(0, 1)));
    SB1->ClearPanel(1);
}

void TForm1::Edit_SSPLengthExit()
{
    Frame().LeaveOverLimit(Edit_SSPLength);
    const int decimals = metric_ ? 2 : 1;
    double v = 0;
    const bool value = cf::ParseFieldValue(Edit_SSPLength->text(), v) && v != 0;
    Frame().Reformat(Edit_SSPLength,
                     sps::QStr(value ? cf::ExactFieldText(v, decimals) : sps::FormatFixed(0, decimals)));
    SB1->ClearPanel(1);
}

void TForm1::Edit_WallLengthKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_WallLength, key); }
void TForm1::Edit_SSPLengthKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_SSPLength, key); }

void TForm1::ComputeQuantities()
{
    const cr::CurrentSection& s = data_->section;
    // A length over its limit: the quantities show " N/A ", as without a section.
    const bool lengths = !Frame().OverLimit(Edit_WallLength) && !Frame().OverLimit(Edit_SSPLength);
    data_->quantities = cr::ComputeQuantities(lengths && SelectedSection() >= 0, data_->wallLength, data_->pileLength,
                                              s.b, s.mass, metric_);
    const cr::Quantities& q = data_->quantities;
    Lbl_SSP_Result->setText(sps::QStr(q.pairsText));
    Lbl_Total_Result->setText(sps::QStr(q.totalText));
    Lbl_WallLength_Result->setText(sps::QStr(q.wallText));
    Lbl_Weight_Result->setText(sps::QStr(q.weightText));
}

// --- steel grades ----------------------------------------------------------

void TForm1::FillSteelGrades()
{
    CB_SteelGrades->clear();
    for (const std::string& item : cr::SteelGradeItems(data_->cat, metric_))
        CB_SteelGrades->addItem(sps::QStr(item));
    data_->fyk = cr::GradeFyk(data_->cat, 0, metric_);
    CB_SteelGrades->setCurrentIndex(CB_SteelGrades->count() > 0 ? 0 : -1);
}

// A unit switch: the list from the new table with the same grade chosen, or
// its first grade when the new table has none of that name.
void TForm1::CarrySteelGrade()
{
    const int chosen = CB_SteelGrades->currentIndex();
    FillSteelGrades();
    const cr::Catalogue& cat = data_->cat;
    const int carried = data_->gradeCarry.Carry(chosen, cat.Grades(!metric_).names, cat.Grades(metric_).names);
    CB_SteelGrades->setCurrentIndex(carried);
    data_->fyk = cr::GradeFyk(cat, carried, metric_);
}

void TForm1::CB_SteelGradesChange()
{
    data_->gradeCarry.Forget();
    SB1->ClearPanel(0);
    ApplySplashZoneFactor();
    RefreshResults();
}

// --- units -----------------------------------------------------------------

// The sheet pile length in feet as a unit switch writes it, 2 decimals; no
// length reads "0.0", as when the field is left.
QString TForm1::ImperialSspLengthText() const
{
    if (data_->pileLength == 0)
        return sps::QStr(sps::FormatFixed(0, 1));
    return sps::QStr(
        cf::ImperialText(data_->pileLength, cf::kLengthFactor, data_->cat.maxPileLengthImperial, 2));
}

void TForm1::ShowUnitCaptions(bool metric)
{
    auto pick = [metric](const char* m, const char* i) { return QString::fromUtf8(metric ? m : i); };
    Lbl_MomentUnit->setText(pick("kNm/m", "kips*ft/ft"));
    Lbl_LoadUnit->setText(pick("kN/m", "kips/ft"));
    Lbl_DeflectionUnit->setText(pick("cm", "in"));
    GB_SteelGrades->setTitle(pick(" Steel Grades      fyk (MPa) ", " Steel Grades      fyk (ksi) "));
    GB_SSP->setTitle(pick(" SSP section    Sx,ini (cm³/m) ", " SSP section    Sx,ini (in³/ft) "));
    for (QLabel* l : {Lbl_SSP_Units, Lbl_Wall_Units, Lbl_WallLength_Units})
        l->setText(pick("m", "ft"));
    Lbl_Total_Units->setText(pick("metric t", "net t"));
    Lbl_Weight_Units->setText(pick("kg/m²", "lb/ft²"));
    Lbl_Red_Ax3->setText(pick("cm²/m", "in²/ft"));
    Lbl_Red_Ix3->setText(pick("cm4/m", "in4/ft"));
    Lbl_Red_Sx3->setText(pick("cm³/m", "in³/ft"));
    Lbl_Red_tf3->setText(pick("mm", "in"));
    Lbl_Red_tw3->setText(pick("mm", "in"));
    Lbl_Summary_Front3->setText(sps::QStr(cr::LossUnitText(metric)));
    Lbl_Summary_Back3->setText(sps::QStr(cr::LossUnitText(metric)));
    RG_Project_Rates->SetItemText(0, pick(" rates (mm / year)", " rates (mils / year)"));
    RG_Project_Rates->SetItemText(1, pick(" total loss (mm)", " total loss (mils)"));
    const bool rates = RG_Project_Rates->ItemIndex() != 1;
    const QString unit = rates ? pick(" mm / year", " mils / year") : pick(" mm", " mils");
    Lbl_Front3->setText(unit);
    Lbl_Back3->setText(unit);
}

// After the frame's preamble: the fields show the values in the new units
// (a field not changed since the last switch gets its text back), the grade
// is carried to the new table, the rates follow, the losses come in the new
// unit and the list again with the same line selected, and the notice tells
// of the steel grade.
void TForm1::UnitsSwitched()
{
    const cr::Catalogue& cat = data_->cat;
    LayoutSfGrid();
    if (metric_) {
        Frame().ShowInNewUnits(Edit_SSPLength, sps::QStr(cf::ShownFieldText(data_->pileLength, 2)));
        Frame().ShowInNewUnits(Edit_WallLength, sps::QStr(cf::ShownFieldText(data_->wallLength, 1)));
    } else {
        Frame().ShowInNewUnits(Edit_SSPLength, ImperialSspLengthText());
        Frame().ShowInNewUnits(Edit_WallLength, sps::QStr(cf::ImperialText(data_->wallLength, cf::kLengthFactor,
                                                                           cat.maxWallLengthImperial, 1)));
    }
    ShowLoadsInNewUnits();
    CarrySteelGrade();
    SB1->Beep(cf::kBeepDefault);
    RewriteRateEdits(metric_);
    RecomputeLosses();
    RelistKeepingLine();
    SB1->SetPanel(1, data_->gradeCarry.Kept() ? QStringLiteral(" Change of \"UNITS\" => steel grade kept")
                                              : QStringLiteral(" Change of \"UNITS\" => steel grades RESET"));
    if (OnPage(TabSheetRates))
        SB1->ClearPanel(0);
}

// The project values in the new unit: imperial rates "%1.2f" and totals
// "%1.1f" (mils), metric rates "%1.3f" and totals "%1.2f" (mm). A text that
// is no number counts as 0.
void TForm1::RewriteRateEdits(bool toMetric)
{
    const bool rates = RG_Project_Rates->ItemIndex() != 1;
    const int decimals = toMetric ? (rates ? 3 : 2) : (rates ? 2 : 1);
    for (QLineEdit* e : {Edit_Front, Edit_Back}) {
        double mm = 0;
        if (!Frame().FieldValue(e, mm))
            e->setText(QStringLiteral("0"));
        Frame().ShowInNewUnits(e, sps::QStr(cf::ShownFieldText(toMetric ? mm : mm / kMmPerMil, decimals)));
    }
}

} // namespace cr
