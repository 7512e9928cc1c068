// Losses of thickness (code tables or project values), the splash-zone
// reduction, the reduced properties and the loss summary.
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/statusbar.h"
#include "corrosion/gui/form.h"
#include "corrosion/gui/formdata.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace cr {

namespace {

// Works out how much steel thickness each face of the wall loses, and shows the result. The loss
// comes either from the catalogue's environment tables or from project values typed into the rate
// fields. Event handlers lead into RecomputeLosses, ComputeCodeLosses or ComputeProjectLosses,
// which write the raw losses into data_. ApplySplashZoneFactor turns these into the final losses
// and the grade's fyk. ComputeReducedProperties then fills the reduced-property labels, the loss
// summary and, unless the safety-factor table tab is showing, the safety factors. All steps share
// data_, source_ and metric_, and every step reads the widgets again through CurrentLossInput, so
// each widget change must come before the computation that follows it.
const QColor kBlack(0, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kBlue(0, 0, 255);

// Soil maps to maroon and water to blue; any other index, including atmospheric or -1 for no
// selection, maps to black.
QColor EnvironmentColor(int environment)
{
    switch (environment) {
    case cr::kSoil:
        return kMaroon;
    case cr::kWater:
        return kBlue;
    default:
        return kBlack;
    }
}

// Both roles are set so that one helper colours plain labels (WindowText) and radio buttons
// (ButtonText).
void SetTextColor(QWidget* w, const QColor& color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

// The years a box shows (" 25"); 0 when it shows none.
int16_t YearsOf(const QString& text)
{
    bool ok = false;
    // The text is trimmed, so the combo entry " 25" parses as 25.
    const int v = text.trimmed().toInt(&ok);
    // A non-number, or a number outside the int16_t range, gives 0. For example "abc" and " 40000"
    // both give 0 years.
    return ok && v >= INT16_MIN && v <= INT16_MAX ? static_cast<int16_t>(v) : 0;
}

// Shown as the tooltip of the grade combo and its group only while the selected grade is an A690
// item.
const char* const kA690GradeHint =
    " Below reduction factor can be applied to the splash zone of the front face in seawater, EC3 ";
// Set on RG_A690 only while the splash factor applies; it is not cleared when the factor stops
// applying.
const char* const kA690FactorHint = " Reduction factor for the corrosion rates, applied only to the front face in seawater ";

} // namespace

// The selected environment index, which may be below 0 when nothing is selected; the callers
// range-check it.
int TForm1::FrontEnvironment() const { return RG_Front->ItemIndex(); }
int TForm1::BackEnvironment() const { return RG_Back->ItemIndex(); }

// Takes a fresh snapshot of the loss-related widgets and data_. Both projectValue fields are left
// at 0 here; only ComputeProjectLosses fills them.
cr::LossInput TForm1::CurrentLossInput() const
{
    const RovandelData& d = *data_;
    cr::LossInput in;
    in.source = source_ == Source::Project ? cr::LossSource::Project : cr::LossSource::CodeTables;
    // Item 1 of RG_Project_Rates means totals; item 0 or no selection means rates.
    in.projectMode = RG_Project_Rates->ItemIndex() == 1 ? cr::ProjectMode::Totals : cr::ProjectMode::Rates;
    in.metric = metric_;
    in.serviceLife = d.serviceLife;
    in.front = cr::FaceInput{FrontEnvironment(), RG_Front_Detail->ItemIndex(), d.protectionFront, 0};
    in.back = cr::FaceInput{BackEnvironment(), RG_Back_Detail->ItemIndex(), d.protectionBack, 0};
    in.gradeIsA690 = cr::IsA690Item(CB_SteelGrades->currentText().toStdString());
    // No selection (-1) is clamped to item 0.
    in.splashItem = std::max(RG_A690->ItemIndex(), 0);
    return in;
}

QString TForm1::LossStatus() const
{
    // Joins each face's number label and unit label. For example, the labels "1.20" and "mm" read
    // " Loss: front = 1.20 mm, back = ...".
    return QStringLiteral(" Loss: front = ") + Lbl_Summary_Front2->text() + QStringLiteral(" ") +
           Lbl_Summary_Front3->text() + QStringLiteral(", back = ") + Lbl_Summary_Back2->text() +
           QStringLiteral(" ") + Lbl_Summary_Back3->text();
}

void TForm1::SetDescription(QLabel* label, const QString& text)
{
    label->setText(text);
    // Every description change must go through here, so the two description labels are centred
    // again after each new text.
    CentreDescriptionLabels();
}

// --- the two computations ----------------------------------------------------

void TForm1::ComputeCodeLosses()
{
    // The code-table path; its callers call RefreshResults themselves.
    RovandelData& d = *data_;
    const cr::LossInput in = CurrentLossInput();
    // A face without a chosen environment and detail keeps its loss.
    auto face = [&d](const cr::FaceInput& f, int years, double& loss) {
        if (f.environment < 0 || f.environment >= cr::kEnvironmentCount || f.detail < 0 ||
            f.detail >= static_cast<int>(d.cat.environments[f.environment].descriptions.size()))
            return;
        loss = cr::CodeLoss(d.cat, f.environment, f.detail, years);
    };
    // The exposure years are the service life minus the protection years. For example, 50 years of
    // life with 15 years of protection passes 35 years to CodeLoss.
    face(in.front, d.serviceLife - d.protectionFront, d.raw.front);
    face(in.back, d.serviceLife - d.protectionBack, d.raw.back);
    // Must follow the writes to d.raw, because the factor turns d.raw into d.losses.
    ApplySplashZoneFactor();
    // The status text is refreshed only while the rates tab is showing.
    if (OnPage(TabSheetRates))
        SB1->ShowStatus(LossStatus());
}

void TForm1::ComputeProjectLosses()
{
    RovandelData& d = *data_;
    cr::LossInput in = CurrentLossInput();
    // The values as the fields hold them, in mm (a field shown in mils keeps
    // its value in mm); one that holds no number keeps its face's loss.
    in.metric = true;
    // FieldValue reports whether the field holds a number; the value goes straight into the face
    // input.
    const bool front = Frame().FieldValue(Edit_Front, in.front.projectValue);
    const bool back = Frame().FieldValue(Edit_Back, in.back.projectValue);
    // Losses are computed for both faces, but only a face whose field held a number overwrites its
    // raw loss.
    const cr::RawLosses raw = cr::ComputeProjectLosses(in);
    if (front)
        d.raw.front = raw.front;
    if (back)
        d.raw.back = raw.back;
    ApplySplashZoneFactor();
    // Unlike ComputeCodeLosses, this path refreshes the results itself.
    RefreshResults();
    if (OnPage(TabSheetRates))
        SB1->ShowStatus(LossStatus());
}

void TForm1::RecomputeLosses()
{
    // Picks the computation that matches the loss source chosen in the Options menu.
    if (source_ == Source::Project)
        ComputeProjectLosses();
    else
        ComputeCodeLosses();
}

void TForm1::ApplySplashZoneFactor()
{
    RovandelData& d = *data_;
    const cr::LossInput in = CurrentLossInput();
    // An empty string clears the grade tooltips when the grade is not an A690 item.
    const QString gradeHint = in.gradeIsA690 ? QString::fromLatin1(kA690GradeHint) : QString();
    CB_SteelGrades->setToolTip(gradeHint);
    GB_SteelGrades->setToolTip(gradeHint);
    const bool applies = cr::SplashFactorApplies(in);
    // The splash-factor group is clickable only while cr::SplashFactorApplies holds for the
    // current input.
    RG_A690->setEnabled(applies);
    if (applies)
        RG_A690->setToolTip(QString::fromLatin1(kA690FactorHint));
    // d.losses is always rebuilt from d.raw, so applying the factor twice never compounds it.
    d.losses = cr::ApplySplashZoneFactor(d.raw, in);
    // The grade's yield strength before the reduced properties recompute the
    // safety factors.
    d.fyk = CB_SteelGrades->count() == 0 ? 0.0 : cr::GradeFyk(d.cat, CB_SteelGrades->currentIndex(), metric_);
    // Must come last, because the reduced properties and safety factors read the d.losses and
    // d.fyk set just above.
    ComputeReducedProperties(SelectedSection());
}

// --- reduced properties and the loss summary ------------------------------------

void TForm1::ComputeReducedProperties(int section)
{
    RovandelData& d = *data_;
    // Uses the total loss; !windowSearch_ tells the calculation whether a single section is
    // selected rather than a window search.
    const cr::ReducedDisplay r =
        cr::ComputeReducedProperties(d.cat, section, d.losses.total, !windowSearch_, metric_, d.section);
    Lbl_Red_Sx2->setText(sps::QStr(r.sx));
    Lbl_Red_Ax2->setText(sps::QStr(r.ax));
    Lbl_Red_Ix2->setText(sps::QStr(r.ix));
    Lbl_Red_tw2->setText(sps::QStr(r.tw));
    Lbl_Red_tf2->setText(sps::QStr(r.tf));
    Lbl_SFRed->setEnabled(r.sfRedEnabled);
    Lbl_SFRedResult->setEnabled(r.sfRedEnabled);
    // The status panel is only overwritten when the calculation returns a message; otherwise it
    // keeps its text.
    if (!r.status.empty())
        SB1->SetPanel(0, sps::QStr(r.status));
    if (r.beep)
        SB1->Beep(cf::kBeepDefault);
    ShowLossSummary();
    // While the safety-factor table tab is showing, the factors are not recomputed here.
    if (!OnPage(TabSheetSFTable))
        ComputeSafetyFactors();
}

void TForm1::ShowLossSummary()
{
    // Only the number labels and the group caption change; the unit labels Front3 and Back3 are
    // left as they are.
    const cr::LossSummary s = cr::MakeLossSummary(data_->losses, metric_);
    Lbl_Summary_Back2->setText(sps::QStr(s.back));
    Lbl_Summary_Front2->setText(sps::QStr(s.front));
    GB_Loss_Summary->setTitle(sps::QStr(s.caption));
    // Stored so the report can print the total loss in mils.
    data_->totalLossMils = s.totalLossMils;
}

// --- environments and details --------------------------------------------------

void TForm1::StyleButtons(cf::TRadioGroup* group, int environment)
{
    // The selected button is bold and takes the environment's colour; the others are plain and
    // black. With no selection (-1), every button is plain.
    const int selected = group->ItemIndex();
    for (int i = 0; i < group->Count(); ++i) {
        QRadioButton* b = group->Button(i);
        QFont f = b->font();
        f.setBold(i == selected);
        b->setFont(f);
        SetTextColor(b, i == selected ? EnvironmentColor(environment) : kBlack);
    }
}

void TForm1::FillEnvironmentDetails(cf::TRadioGroup* face)
{
    // Any group other than RG_Front is treated as the back face.
    const bool front = face == RG_Front;
    cf::TRadioGroup* detail = front ? RG_Front_Detail : RG_Back_Detail;
    const int env = face->ItemIndex();
    QStringList items;
    // An out-of-range environment leaves the detail list empty.
    if (env >= 0 && env < cr::kEnvironmentCount) {
        for (const std::string& text : data_->cat.environments[env].descriptions)
            items << sps::QStr(text);
    }
    detail->SetItems(items);
    // The first detail is preselected so that a face always has a detail after its environment
    // changes.
    detail->SetItemIndex(0);
    // Must follow SetItemIndex(0), so the description, tooltip and losses use the new first item.
    DetailClick(front); // a selection made here counts as a click
    detail->setToolTip(detail->SelectedText());
    // The caption text comes from cr::DetailGroupCaption for the chosen environment.
    detail->setTitle(sps::QStr(cr::DetailGroupCaption(env)));
    ComputeCodeLosses();
}

void TForm1::FaceClick(bool front)
{
    cf::TRadioGroup* face = front ? RG_Front : RG_Back;
    cf::TRadioGroup* detail = front ? RG_Front_Detail : RG_Back_Detail;
    QLabel* description = front ? Lbl_Summary_Front4 : Lbl_Summary_Back4;
    // The last environment of this face, kept in data_ as int16_t, so a click on the same
    // environment can be told apart from a change.
    int16_t& previous = front ? data_->previousEnvironmentFront : data_->previousEnvironmentBack;
    const int env = face->ItemIndex();
    SetTextColor(description, EnvironmentColor(env));
    StyleButtons(face, env);
    // For the same environment, only the description is refreshed, so the detail the user picked
    // survives.
    if (env == previous) {
        SetDescription(description, detail->SelectedText());
    } else {
        FillEnvironmentDetails(face);
        // Updated only after the list is rebuilt, so the next click on this environment takes the
        // cheap branch.
        previous = static_cast<int16_t>(env);
    }
}

void TForm1::DetailClick(bool front)
{
    cf::TRadioGroup* detail = front ? RG_Front_Detail : RG_Back_Detail;
    // The detail buttons take the colour of the face's current environment.
    StyleButtons(detail, front ? FrontEnvironment() : BackEnvironment());
    // Clears any earlier over-limit or status message from panel 0.
    SB1->ClearPanel(0);
    detail->setToolTip(detail->SelectedText());
    SetDescription(front ? Lbl_Summary_Front4 : Lbl_Summary_Back4, detail->SelectedText());
    ComputeCodeLosses();
    ApplySplashZoneFactor();
    RefreshResults();
}

void TForm1::RG_FrontClick() { FaceClick(true); }
void TForm1::RG_BackClick() { FaceClick(false); }
void TForm1::RG_Front_DetailClick() { DetailClick(true); }
void TForm1::RG_Back_DetailClick() { DetailClick(false); }

void TForm1::RG_A690Click()
{
    ApplySplashZoneFactor();
    RefreshResults();
}

// --- service life and protection ---------------------------------------------------

void TForm1::CB_ServiceLifeChange()
{
    RovandelData& d = *data_;
    SB1->SetPanel(0, QStringLiteral(" "));
    d.serviceLife = YearsOf(CB_ServiceLife->currentText());
    // The protection choices depend on the new service life, so both lists are rebuilt.
    const std::vector<std::string> items = cr::ProtectionItems(d.cat, d.serviceLife);
    for (QComboBox* box : {CB_Protection_Front, CB_Protection_Back}) {
        const int keep = box->currentIndex();
        box->clear();
        for (const std::string& item : items)
            box->addItem(sps::QStr(item));
        // KeepItemIndex maps the old index onto the new item count. Its value is used whatever the
        // count, including for an empty list.
        box->setCurrentIndex(cr::KeepItemIndex(keep, box->count()));
    }
    // Both protection values are read again because rebuilding the lists can change the selected
    // text.
    d.protectionFront = YearsOf(CB_Protection_Front->currentText());
    d.protectionBack = YearsOf(CB_Protection_Back->currentText());
    RecomputeLosses();
    RefreshResults();
}

void TForm1::ProtectionChange(bool front)
{
    SB1->SetPanel(0, QStringLiteral(" "));
    // Only the changed face's protection is read; the other face keeps its stored value.
    if (front)
        data_->protectionFront = YearsOf(CB_Protection_Front->currentText());
    else
        data_->protectionBack = YearsOf(CB_Protection_Back->currentText());
    RecomputeLosses();
    RefreshResults();
}

void TForm1::CB_Protection_FrontChange() { ProtectionChange(true); }
void TForm1::CB_Protection_BackChange() { ProtectionChange(false); }

// --- loss source ----------------------------------------------------------------

void TForm1::MenuEC3RatesClick()
{
    // A click on the source that is already active only restores its check mark and changes
    // nothing else.
    if (source_ == Source::Code) {
        MenuEC3Rates->setChecked(true);
        return;
    }
    source_ = Source::Code;
    MenuEC3Rates->setChecked(true);
    MenuProjectRates->setChecked(false);
    for (QWidget* w : {RG_Back, RG_Back_Detail, RG_Front, RG_Front_Detail})
        w->setEnabled(true);
    // Focus moves to the front detail group only when the rates tab itself holds focus.
    if (TabSheetRates->hasFocus())
        RG_Front_Detail->setFocus(Qt::OtherFocusReason);
    for (QWidget* w : std::initializer_list<QWidget*>{RG_Project_Rates, Edit_Front, Edit_Front_Descr, Edit_Back,
                                                      Edit_Back_Descr, Lbl_Front1, Lbl_Front3, Lbl_Back1, Lbl_Back3})
        w->setEnabled(false);
    // Re-running the face handlers restores the environment colours and descriptions that the
    // project source replaced.
    RG_FrontClick();
    RG_BackClick();
    // If CB_Protection_Front is not enabled by its own flag, as totals mode leaves it, the three
    // year boxes are switched back on.
    if (!cf::OwnEnabled(CB_Protection_Front)) {
        CB_Protection_Front->setEnabled(true);
        CB_Protection_Back->setEnabled(true);
        CB_ServiceLife->setEnabled(true);
    }
    ComputeCodeLosses();
    ApplySplashZoneFactor();
}

void TForm1::MenuProjectRatesClick()
{
    if (source_ == Source::Project) {
        MenuProjectRates->setChecked(true);
        return;
    }
    source_ = Source::Project;
    MenuEC3Rates->setChecked(false);
    MenuProjectRates->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{RG_Project_Rates, Edit_Front, Edit_Front_Descr, Edit_Back,
                                                      Edit_Back_Descr, Lbl_Front1, Lbl_Front3, Lbl_Back1, Lbl_Back3})
        w->setEnabled(true);
    Edit_Front->setFocus(Qt::OtherFocusReason);
    for (QWidget* w : {RG_Back, RG_Back_Detail, RG_Front, RG_Front_Detail})
        w->setEnabled(false);
    // Project values have no environment, so their descriptions are drawn in black.
    SetTextColor(Lbl_Summary_Front4, kBlack);
    SetTextColor(Lbl_Summary_Back4, kBlack);
    SetDescription(Lbl_Summary_Front4, Edit_Front_Descr->text());
    SetDescription(Lbl_Summary_Back4, Edit_Back_Descr->text());
    // The summary shows the raw field text until ComputeProjectLosses rewrites the labels.
    Lbl_Summary_Front2->setText(Edit_Front->text());
    Lbl_Summary_Back2->setText(Edit_Back->text());
    // In totals mode the typed loss is already a total, so the service-life and protection boxes
    // are disabled.
    if (RG_Project_Rates->ItemIndex() == 1) {
        CB_Protection_Front->setEnabled(false);
        CB_Protection_Back->setEnabled(false);
        CB_ServiceLife->setEnabled(false);
    }
    ComputeProjectLosses();
    ApplySplashZoneFactor();
}

void TForm1::RG_Project_RatesClick()
{
    // Switching between rates and totals resets both fields to zero and switches the units. No
    // losses are computed here.
    const bool totals = RG_Project_Rates->ItemIndex() == 1;
    for (QComboBox* box : {CB_Protection_Front, CB_Protection_Back, CB_ServiceLife})
        box->setEnabled(!totals);
    QString value;
    QString unit;
    if (totals) {
        // Metric zero is formatted with cf::Fixed to 2 places for totals and 3 for rates; in mils
        // it is a plain "0".
        value = metric_ ? cf::Fixed(0, 2) : QStringLiteral("0");
        unit = metric_ ? QStringLiteral(" mm") : QStringLiteral(" mils");
    } else {
        value = metric_ ? cf::Fixed(0, 3) : QStringLiteral("0");
        unit = metric_ ? QStringLiteral(" mm / year") : QStringLiteral(" mils / year");
    }
    Edit_Front->setText(value);
    Edit_Back->setText(value);
    Lbl_Front3->setText(unit);
    Lbl_Back3->setText(unit);
}

// --- value and description edits -------------------------------------------------

// A value that is no number, or one over its limit (kept as typed, red, until
// corrected or left), shows " N/A " for its face; the losses stay as they were
// until the field is left, which writes 0 and computes them.
void TForm1::CheckRateInput(QLineEdit* edit)
{
    const RovandelData& d = *data_;
    SB1->ClearPanel(0);
    // Any field other than Edit_Front updates the back summary label.
    QLabel* face = edit == Edit_Front ? Lbl_Summary_Front2 : Lbl_Summary_Back2;
    double v = 0;
    // A non-number is never marked as over the limit; it only shows " N/A ".
    if (!cf::ParseFieldValue(edit->text(), v)) {
        Frame().MarkOverLimit(edit, false);
        face->setText(QStringLiteral(" N/A "));
        SB1->ShowStatus(LossStatus());
        return;
    }
    const cr::RateCheckResult r =
        cr::CheckRateInput(d.cat, edit->text().trimmed().toStdString(), CurrentLossInput().projectMode, metric_);
    if (r.kind == cr::RateCheck::TooLarge) {
        // Beeps only when the field first goes over the limit, not on each further keystroke while
        // it stays over.
        const bool already = Frame().OverLimit(edit);
        Frame().MarkOverLimit(edit, true);
        face->setText(QStringLiteral(" N/A "));
        SB1->SetPanel(0, sps::QStr(r.message));
        SB1->ShowStatus(LossStatus());
        if (!already)
            SB1->Beep(cf::kBeepDefault);
        return;
    }
    // A valid value clears the over-limit mark before the losses are computed from it.
    Frame().MarkOverLimit(edit, false);
    ComputeProjectLosses();
}

void TForm1::FormatRateInput(QLineEdit* edit)
{
    Frame().LeaveOverLimit(edit); // then written as 0, as a text that is no number
    double v = 0;
    // A non-number is passed on as an empty string, which the formatter writes as 0.
    const std::string text = cf::ParseFieldValue(edit->text(), v) ? edit->text().trimmed().toStdString() : "";
    bool refused = false;
    // cr::FormatRateInput sets refused when it does not accept the value as typed; the returned
    // text replaces the field.
    Frame().Reformat(edit, sps::QStr(cr::FormatRateInput(text, CurrentLossInput().projectMode, metric_, refused)));
    if (refused)
        SB1->Beep(cf::kBeepDefault);
    // Computed after the reformat, so the losses use the value the field now shows.
    ComputeProjectLosses();
}

void TForm1::Edit_FrontEnter()
{
    // On entry, shows the limit for the current mode and units in panel 0.
    SB1->SetPanel(0, sps::QStr(cr::RateLimitHint(data_->cat, CurrentLossInput().projectMode, metric_)));
}

// Both fields have the same limit, so the back field reuses the front handler.
void TForm1::Edit_BackEnter() { Edit_FrontEnter(); }
void TForm1::Edit_FrontChange() { CheckRateInput(Edit_Front); }
void TForm1::Edit_BackChange() { CheckRateInput(Edit_Back); }
void TForm1::Edit_FrontExit() { FormatRateInput(Edit_Front); }
void TForm1::Edit_BackExit() { FormatRateInput(Edit_Back); }
// Key presses pass through the frame's numeric filter, which may change or drop the key.
void TForm1::Edit_FrontKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_Front, key); }
void TForm1::Edit_BackKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_Back, key); }

// The summary descriptions follow the description edits on every keystroke.
void TForm1::Edit_Front_DescrChange() { SetDescription(Lbl_Summary_Front4, Edit_Front_Descr->text()); }
void TForm1::Edit_Back_DescrChange() { SetDescription(Lbl_Summary_Back4, Edit_Back_Descr->text()); }

} // namespace cr
