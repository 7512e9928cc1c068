// The material list tab (member lengths, wall size, material list) and the
// built-up tab with the source of the selected system.
#include "calcframe/gui/events.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/gui/aboutbox.h"
#include "calcframe/units.h"
#include "combiwall/builtuptab.h"
#include "combiwall/gui/form.h"
#include "combiwall/gui/formdata.h"
#include "combiwall/gui/materialtab.h"
#include "combiwall/report.h"
#include "platform/gui/printer.h"
#include "platform/gui/services.h"
#include "platform/gui/handler.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace cw {

// --- the length handlers' view ---------------------------------------------

namespace {

QLineEdit* FieldEdit(const TForm1& f, LengthField field)
{
    // Maps a field to its edit; FormLengthView reaches the widgets only through this.
    switch (field) {
    case LengthField::WQ:
        return f.Edit_LengthWQ;
    case LengthField::NJ:
        return f.Edit_LengthNJ;
    case LengthField::VB:
        return f.Edit_LengthVB;
    case LengthField::KX:
        return f.Edit_LengthKX;
    case LengthField::Wall:
        return f.Edit_LengthWall;
    case LengthField::Systems:
        break;
    }
    // Systems, and any value the switch does not name, both end here at the number of systems
    // edit.
    return f.Edit_NbOfSystems;
}

} // namespace

// FormLengthView lets the length logic read and write the form through LengthField values; each
// method looks its edit up with FieldEdit and converts between std::string and QString.
std::string FormLengthView::Text(LengthField field) const { return sps::StdStr(FieldEdit(form_, field)->text()); }

void FormLengthView::SetText(LengthField field, const std::string& text)
{
    FieldEdit(form_, field)->setText(sps::QStr(text)); // runs the change handler when it differs
}

// cf::OwnEnabled on the edit decides this; WallLengthMode below reads the menu mark instead.
bool FormLengthView::Enabled(LengthField field) const { return cf::OwnEnabled(FieldEdit(form_, field)); }

void FormLengthView::SetEnabled(LengthField field, bool enabled) { FieldEdit(form_, field)->setEnabled(enabled); }

void FormLengthView::SetTotalWallText(const std::string& text)
{
    form_.Lbl_LengthTotalWallResults->setText(sps::QStr(text));
}

// The form uses panel 0 for status texts and panel 1 for messages such as a refused key.
void FormLengthView::SetPanel(int panel, const std::string& text) { form_.SB1->SetPanel(panel, sps::QStr(text)); }

void FormLengthView::Beep(unsigned type) { form_.SB1->Beep(type); }

void FormLengthView::ShowInNewUnits(LengthField field, const std::string& text)
{
    form_.Frame().ShowInNewUnits(FieldEdit(form_, field), sps::QStr(text));
}

// The bool result comes from the frame's HeldValue for the edit; metres is written through the
// reference.
bool FormLengthView::HeldValue(LengthField field, double& metres) const
{
    return form_.Frame().HeldValue(FieldEdit(form_, field), metres);
}


void FormLengthView::FocusBack(LengthField field) { cf::GiveFocusBack(FieldEdit(form_, field)); }

// over sets or clears the frame's over-limit mark on the edit, with error passed along.
void FormLengthView::MarkOverLimit(LengthField field, bool over, const std::string& error)
{
    form_.Frame().MarkOverLimit(FieldEdit(form_, field), over, sps::QStr(error));
}

bool FormLengthView::OverLimit(LengthField field) const { return form_.Frame().OverLimit(FieldEdit(form_, field)); }

bool FormLengthView::LeaveOverLimit(LengthField field)
{
    return form_.Frame().LeaveOverLimit(FieldEdit(form_, field));
}

// Read from the menu item's check mark, which the two length-mode handlers set together with the
// fields' enabled state.
bool FormLengthView::WallLengthMode() const { return form_.MenuSelectWallLength->isChecked(); }

void FormLengthView::ComputeMaterialList() { form_.ComputeMaterialList(); }

// --- binding ----------------------------------------------------------------

void TForm1::BindMaterialHandlers()
{
    // One set of rules, scaled by cf::kLengthFactor, serves all five length edits.
    const cf::FieldRules metres{.factor = cf::kLengthFactor};
    // Each entry ties an edit to its rules and its change, enter, exit and key handlers; the
    // number of systems entry takes integers only and names kIntegerKeyRefused for refused keys.
    BindNumericFields<TForm1>(
        this, {
                  {Edit_LengthWQ, metres, &TForm1::Edit_LengthWQChange, &TForm1::Edit_LengthWQEnter,
                   &TForm1::Edit_LengthWQExit, &TForm1::Edit_LengthWQKeyPress},
                  {Edit_LengthNJ, metres, &TForm1::Edit_LengthNJChange, &TForm1::Edit_LengthNJEnter,
                   &TForm1::Edit_LengthNJExit, &TForm1::Edit_LengthNJKeyPress},
                  {Edit_LengthVB, metres, &TForm1::Edit_LengthVBChange, &TForm1::Edit_LengthVBEnter,
                   &TForm1::Edit_LengthVBExit, &TForm1::Edit_LengthVBKeyPress},
                  {Edit_LengthKX, metres, &TForm1::Edit_LengthKXChange, &TForm1::Edit_LengthKXEnter,
                   &TForm1::Edit_LengthKXExit, &TForm1::Edit_LengthKXKeyPress},
                  {Edit_LengthWall, metres, &TForm1::Edit_LengthWallChange, &TForm1::Edit_LengthWallEnter,
                   &TForm1::Edit_LengthWallExit, &TForm1::Edit_LengthWallKeyPress},
                  {Edit_NbOfSystems, {.integer = true, .refusal = kIntegerKeyRefused}, &TForm1::Edit_NbOfSystemsChange,
                   &TForm1::Edit_NbOfSystemsEnter, &TForm1::Edit_NbOfSystemsExit, &TForm1::Edit_NbOfSystemsKeyPress},
              });
    // A click on the WQ length edit also runs its enter handler.
    cf::OnClick(Edit_LengthWQ, [this] { Edit_LengthWQEnter(); });
    sps::OnSignal(MenuSelectWallLength, &QAction::triggered, this, [this] { MenuSelectWallLengthClick(); });
    sps::OnSignal(MenuSelectNumberOfSystems, &QAction::triggered, this, [this] { MenuSelectNumberOfSystemsClick(); });

    // Built-up tab.
    RG_WQ_Own->SetOnClick([this] { RG_WQ_OwnClick(); });
    // The thickness and solution groups recompute at once, like the WQ group above.
    RG_WQ_Thick_Own->SetOnClick([this] { RG_WQ_Thick_OwnClick(); });
    RG_WQ_Comb_Own->SetOnClick([this] { RG_WQ_Comb_OwnClick(); });
    // The intermediary group goes through a handler that checks the built-up tab first.
    RG_Intermediary_Own->SetOnClick([this] { RG_Intermediary_OwnClick(); });
    sps::OnSignal(MenuWQOwn, &QAction::triggered, this, [this] { MenuWQOwnClick(); });
    sps::OnSignal(MenuWQCatalogue, &QAction::triggered, this, [this] { MenuWQCatalogueClick(); });
    // The mirror fields hand their texts to the catalogue tab's fields, which
    // hold the values.
    BindNumericFields<TForm1>(
        this, {
                  {Edit_Moment_Own, {}, &TForm1::Edit_Moment_OwnChange, &TForm1::Edit_Moment_OwnEnter,
                   &TForm1::Edit_Moment_OwnExit, &TForm1::Edit_Moment_OwnKeyPress},
                  {Edit_Load_Own, {}, &TForm1::Edit_Load_OwnChange, &TForm1::Edit_Load_OwnEnter,
                   &TForm1::Edit_Load_OwnExit, &TForm1::Edit_Load_OwnKeyPress},
                  {Edit_Deflection_Own, {}, &TForm1::Edit_Deflection_OwnChange, &TForm1::Edit_Deflection_OwnEnter,
                   &TForm1::Edit_Deflection_OwnExit, &TForm1::Edit_Deflection_OwnKeyPress},
              });
    // A click on the built-up deflection edit runs the catalogue tab's deflection enter handler,
    // the same one Edit_Deflection_OwnEnter calls.
    cf::OnClick(Edit_Deflection_Own, [this] { Edit_DeflectionEnter(); });
}

// --- lengths ----------------------------------------------------------------

LengthInputs& TForm1::LengthState()
{
    // metric and b are copied in on every call, so a handler always works with the current unit
    // system and the selected system's b, even after a new selection or a unit change.
    LengthInputs& l = material_->lengths;
    l.metric = metric_;
    l.b = data_->selected.b;
    return l;
}

// Read-only views of the same material_ state, without the refresh LengthState does.
const LengthInputs& TForm1::Lengths() const { return material_->lengths; }
const MaterialGrid& TForm1::Grid() const { return material_->grid; }
double TForm1::IxPerMetre() const { return material_->ixPerMetre; }

// Each enter, change and exit handler passes its field to LengthInputs through LengthState.
void TForm1::Edit_LengthWQEnter() { LengthState().Enter(LengthField::WQ); }
void TForm1::Edit_LengthNJEnter() { LengthState().Enter(LengthField::NJ); }
void TForm1::Edit_LengthVBEnter() { LengthState().Enter(LengthField::VB); }
void TForm1::Edit_LengthKXEnter() { LengthState().Enter(LengthField::KX); }
void TForm1::Edit_LengthWallEnter() { LengthState().Enter(LengthField::Wall); }
void TForm1::Edit_NbOfSystemsEnter() { LengthState().Enter(LengthField::Systems); }
void TForm1::Edit_LengthWQChange() { LengthState().Change(LengthField::WQ); }
void TForm1::Edit_LengthNJChange() { LengthState().Change(LengthField::NJ); }
void TForm1::Edit_LengthVBChange() { LengthState().Change(LengthField::VB); }
void TForm1::Edit_LengthKXChange() { LengthState().Change(LengthField::KX); }
void TForm1::Edit_LengthWallChange() { LengthState().Change(LengthField::Wall); }
void TForm1::Edit_NbOfSystemsChange() { LengthState().Change(LengthField::Systems); }
void TForm1::Edit_LengthWQExit() { LengthState().Exit(LengthField::WQ); }
void TForm1::Edit_LengthNJExit() { LengthState().Exit(LengthField::NJ); }
void TForm1::Edit_LengthVBExit() { LengthState().Exit(LengthField::VB); }
void TForm1::Edit_LengthKXExit() { LengthState().Exit(LengthField::KX); }
void TForm1::Edit_LengthWallExit() { LengthState().Exit(LengthField::Wall); }
void TForm1::Edit_NbOfSystemsExit() { LengthState().Exit(LengthField::Systems); }

// The five length edits share the frame's numeric key filter; the number of systems edit has its
// own below.
void TForm1::Edit_LengthWQKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_LengthWQ, key); }
void TForm1::Edit_LengthNJKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_LengthNJ, key); }
void TForm1::Edit_LengthVBKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_LengthVB, key); }
void TForm1::Edit_LengthKXKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_LengthKX, key); }
void TForm1::Edit_LengthWallKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_LengthWall, key); }

void TForm1::Edit_NbOfSystemsKeyPress(QChar& key)
{
    // A refused key yields a message; an empty result lets the key through unchanged.
    std::optional<std::string> refused = RefuseSystemsKey(sps::StdStr(QString(key)));
    if (!refused)
        return;
    SB1->SetPanel(1, sps::QStr(*refused));
    // Setting key to QChar(0) tells the caller that the key was refused.
    key = QChar(0);
    SB1->Beep(cf::kBeepExclamation);
}

void TForm1::MenuSelectWallLengthClick()
{
    // Already in wall length mode: only the check mark is set again, whatever the trigger did to
    // it.
    if (cf::OwnEnabled(Edit_LengthWall)) {
        MenuSelectWallLength->setChecked(true);
        return;
    }
    // Focus is noted and moved before the number of systems edit is disabled, so typing continues
    // in the field that replaces it.
    const bool hadFocus = Edit_NbOfSystems->hasFocus();
    Edit_LengthWall->setEnabled(true);
    if (hadFocus)
        Edit_LengthWall->setFocus(Qt::OtherFocusReason);
    Edit_NbOfSystems->setEnabled(false);
    MenuSelectWallLength->setChecked(true);
    // Running the change handler recomputes the lengths from the wall length field, now the
    // enabled one.
    Edit_LengthWallChange();
}

void TForm1::MenuSelectNumberOfSystemsClick()
{
    // As above, re-checking is all that is needed when the mode is already number of systems.
    if (cf::OwnEnabled(Edit_NbOfSystems)) {
        MenuSelectNumberOfSystems->setChecked(true);
        return;
    }
    const bool hadFocus = Edit_LengthWall->hasFocus();
    Edit_NbOfSystems->setEnabled(true);
    if (hadFocus)
        Edit_NbOfSystems->setFocus(Qt::OtherFocusReason);
    Edit_LengthWall->setEnabled(false);
    MenuSelectNumberOfSystems->setChecked(true);
    // Written as a change even when the text stays: the wall length field then
    // shows the length of the systems it now derives from.
    const LengthInputs& l = LengthState();
    // The text comes from the stored number of systems and the selected b.
    Frame().LoadField(Edit_NbOfSystems, sps::QStr(SystemsTextForNumberMode(l.numberOfSystems, l.b)));
}

// --- material list ----------------------------------------------------------

void TForm1::ShowMaterialGrid()
{
    // Copies every cell of the grid into the table.
    const MaterialGrid& g = material_->grid;
    for (int row = 0; row < kMaterialRows; ++row) {
        for (int col = 0; col < kMaterialColumns; ++col) {
            const QString text = sps::QStr(g.Cell(col, row));
            QTableWidgetItem* item = MaterialList->item(row, col);
            // A missing item or a different text goes through SetCell, which also shades new
            // header items; equal texts are skipped, so unchanged cells are not rewritten.
            if (!item || item->text() != text)
                SetCell(col, row, text);
        }
    }
}

void TForm1::LayoutMaterialList()
{
    // Column widths and row height come from the grid's texts, the screen's vertical DPI and the
    // unit system.
    MaterialListLayout layout = cw::LayoutMaterialList(material_->grid, logicalDpiY(), metric_);
    // Texts wider than their cell are clipped, not shortened.
    MaterialList->setTextElideMode(Qt::ElideNone);
    MaterialList->setWordWrap(false);
    // The layout supplies one width per column, indexed from 0 to kMaterialColumns - 1.
    for (int col = 0; col < kMaterialColumns; ++col)
        MaterialList->setColumnWidth(col, layout.columnWidths[static_cast<size_t>(col)]);
    for (int row = 0; row < kMaterialRows; ++row)
        MaterialList->setRowHeight(row, layout.rowHeight);
    // Filled after sizing, so the texts show in their final cells.
    ShowMaterialGrid();
}

void TForm1::ShowSystemComposition(const QString& name)
{
    // !CatalogueTabEnabled() is true when the built-up tab is the source; the grid is updated in
    // place.
    const SystemComposition c = cw::ShowSystemComposition(material_->grid, sps::StdStr(name), data_->catalogue,
                                                          !CatalogueTabEnabled(), metric_, data_->selected.b);
    // The grid is shown even when the king pile is not found; the fields and weights then keep
    // what they showed before.
    ShowMaterialGrid();
    if (!c.kingPileFound)
        return;
    ShowLengthFieldsOf(c);
    ShowWeightsOf(c);
    // An empty extraWidth leaves the stored width as it was.
    if (c.extraWidth)
        material_->lengths.extraWidth = *c.extraWidth;
}

// The length fields a system's members need.
void TForm1::ShowLengthFieldsOf(const SystemComposition& c)
{
    // An empty connectorFieldsVisible leaves the NJ and KX edits, labels and units as they are;
    // the VB set is always switched.
    if (c.connectorFieldsVisible) {
        for (QWidget* w : {static_cast<QWidget*>(Edit_LengthNJ), static_cast<QWidget*>(Edit_LengthKX),
                           static_cast<QWidget*>(Lbl_LengthNJ), static_cast<QWidget*>(Lbl_LengthKX),
                           static_cast<QWidget*>(Lbl_LengthNJUnits), static_cast<QWidget*>(Lbl_LengthKXUnits)})
            w->setVisible(*c.connectorFieldsVisible);
    }
    for (QWidget* w : {static_cast<QWidget*>(Edit_LengthVB), static_cast<QWidget*>(Lbl_LengthVB),
                       static_cast<QWidget*>(Lbl_LengthVBUnits)})
        w->setVisible(c.vbFieldVisible);
}

// The weights per area, and the sheet pile's grade box, which a system of
// king piles and connectors only has no use for.
void TForm1::ShowWeightsOf(const SystemComposition& c)
{
    // For king piles only, the KX grade box and the two ratio weights go away, and one centred
    // weight text takes their place.
    if (c.kingPilesOnly) {
        Bevel1->setToolTip(QStringLiteral("  No KX sections!  "));
        CB_SteelGradesKX->setEnabled(false);
        CB_SteelGradesKX->hide();
        Lbl_Weight_A->hide();
        Lbl_Weight_B->hide();
        Lbl_Weight_60->hide();
        Lbl_Weight_100->hide();
        Lbl_Weight_WQ->show();
        Lbl_Weight_WQ->setText(sps::QStr(c.weightC1C23Text));
    } else {
        Bevel1->setToolTip(QString());
        CB_SteelGradesKX->show();
        // The KX grade box is enabled only when the NJ/VB box is; otherwise it keeps its enabled
        // state.
        if (cf::OwnEnabled(CB_SteelGradesNJVB))
            CB_SteelGradesKX->setEnabled(true);
        Lbl_Weight_A->show();
        Lbl_Weight_B->show();
        Lbl_Weight_60->show();
        Lbl_Weight_100->show();
        Lbl_Weight_WQ->hide();
        // The catalogue tab's and the built-up tab's weight labels get the same texts.
        Lbl_Weight_100->setText(sps::QStr(c.weight100Text));
        Lbl_Weight_100_Own->setText(sps::QStr(c.weight100Text));
        Lbl_Weight_60->setText(sps::QStr(c.weight60Text));
        Lbl_Weight_60_Own->setText(sps::QStr(c.weight60Text));
    }
}

void TForm1::ComputeMaterialList()
{
    MaterialListInput in;
    // The caption is the combination name shown on the material tab.
    in.caption = sps::StdStr(Lbl_WQCombination->text());
    // A field over its limit: no lengths and no systems, so no quantities.
    if (material_->lengths.Usable()) {
        in.lengthWQ = sps::StdStr(Edit_LengthWQ->text());
        in.lengthNJ = sps::StdStr(Edit_LengthNJ->text());
        in.lengthVB = sps::StdStr(Edit_LengthVB->text());
        in.lengthKX = sps::StdStr(Edit_LengthKX->text());
        in.numberOfSystems = material_->lengths.numberOfSystems;
    }
    // isHidden reports the edit's own hide state, so the answer holds even while the tab is not on
    // screen; hidden members are left out of the list.
    in.connectorFieldsVisible = !Edit_LengthNJ->isHidden();
    in.vbFieldVisible = !Edit_LengthVB->isHidden();
    in.metric = metric_;
    // The grid is recomputed in place, then shown.
    cw::ComputeMaterialList(material_->grid, in);
    ShowMaterialGrid();
}

// --- built-up tab -------------------------------------------------------------

void TForm1::ComputeBuiltUpSystem()
{
    // The four texts are the checked items of the built-up radio groups, in WQ, thickness,
    // solution and intermediary order.
    BuiltUpChoice choice{sps::StdStr(RG_WQ_Own->SelectedText()), sps::StdStr(RG_WQ_Thick_Own->SelectedText()),
                         sps::StdStr(RG_WQ_Comb_Own->SelectedText()), sps::StdStr(RG_Intermediary_Own->SelectedText())};
    const BuiltUpTabResult r = ComposeBuiltUpSystem(data_->catalogue, choice, metric_);
    // The composed system replaces the selection, as a list click would, so the factors, report
    // and material list follow it.
    data_->selected = r.system.system;
    data_->selectedName = r.name;
    material_->ixPerMetre = r.system.ixPerMetre;
    const QString name = sps::QStr(r.name);
    Lbl_WQCombination->setText(name);
    // The factors come after the new selection is stored, since ComputeSafetyFactors reads
    // data_->selected.
    ComputeSafetyFactors();
    SB1->SetPanel(0, sps::QStr(r.statusText));
    Lbl_AxSystem_Res_Own->setText(sps::QStr(r.areaText));
    Lbl_IxSystem_Res_Own->setText(sps::QStr(r.ixText));
    Lbl_SxWQ_Res_Own->setText(sps::QStr(r.sxWQText));
    Lbl_SxNJVB_Res_Own->setText(sps::QStr(r.sxNJText));
    // The composition is shown before the length handler, as in LB_WQKXClick, so the length fields
    // match the new system's members.
    ShowSystemComposition(name);
    if (cf::OwnEnabled(Edit_LengthWall))
        Edit_LengthWallChange();
    else
        Edit_NbOfSystemsChange();
    GB_Properties_Own->setTitle(sps::QStr(r.caption));
}

void TForm1::RG_WQ_OwnClick() { ComputeBuiltUpSystem(); }
void TForm1::RG_WQ_Thick_OwnClick() { ComputeBuiltUpSystem(); }
void TForm1::RG_WQ_Comb_OwnClick() { ComputeBuiltUpSystem(); }

void TForm1::RG_Intermediary_OwnClick()
{
    // Only while the built-up tab is enabled; otherwise a change in this group leaves the
    // selection alone.
    if (cf::OwnEnabled(TabSheetKestrane_Own))
        ComputeBuiltUpSystem();
}

void TForm1::TabSheetKestrane_OwnShow()
{
    // The two source tabs are enabled opposite to each other.
    TabSheetKestrane_Own->setEnabled(true);
    TabSheetKestrane->setEnabled(false);
    // The loads are copied from the catalogue tab's fields, which hold the values; copying may run
    // the mirror change handlers.
    Edit_Moment_Own->setText(Edit_Moment->text());
    Edit_Load_Own->setText(Edit_Load->text());
    Edit_Deflection_Own->setText(Edit_Deflection->text());
    ComputeBuiltUpSystem();
    // Once a built-up system exists, the material tab and printing are available.
    if (!cf::OwnEnabled(TabSheetMaterialList))
        TabSheetMaterialList->setEnabled(true);
    MenuPrint->setEnabled(true);
    MenuPrintToFile->setEnabled(true);
}

void TForm1::MenuWQOwnClick()
{
    // Only while the catalogue is the source (the radio group has already
    // moved the check mark when the item itself was triggered).
    MenuWQOwn->setChecked(true);
    // The built-up tab is already the source: nothing more to switch.
    if (!CatalogueTabEnabled())
        return;
    MenuSelectSfmin->setEnabled(false);
    MenuSelectCombination->setEnabled(false);
    TabSheetKestrane->setEnabled(false);
    TabSheetKestrane_Own->setEnabled(true);
    // The built-up tab is shown before the loads are copied and the system composed.
    ShowPage(TabSheetKestrane_Own);
    Edit_Moment_Own->setText(Edit_Moment->text());
    Edit_Load_Own->setText(Edit_Load->text());
    Edit_Deflection_Own->setText(Edit_Deflection->text());
    ComputeBuiltUpSystem();
    // The material list tab is made visible in the tab bar.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetMaterialList), true);
}

void TForm1::MenuWQCatalogueClick()
{
    MenuWQCatalogue->setChecked(true);
    // The catalogue is already the source: nothing to switch.
    if (CatalogueTabEnabled())
        return;
    MenuSelectSfmin->setEnabled(true);
    MenuSelectCombination->setEnabled(true);
    TabSheetKestrane->setEnabled(true);
    TabSheetKestrane_Own->setEnabled(false);
    ShowPage(TabSheetKestrane);
    // Refilling the list from the checked sheet pile group gives a catalogue selection again.
    RG_IntermediarySSPClick();
}

void TForm1::MirrorChange(MirrorField which)
{
    // Both lookups map the same field to its built-up edit and its catalogue edit; Deflection is
    // the fall-through.
    QLineEdit* own = which == MirrorField::Moment ? Edit_Moment_Own
                     : which == MirrorField::Load ? Edit_Load_Own
                                                  : Edit_Deflection_Own;
    QLineEdit* field = which == MirrorField::Moment ? Edit_Moment
                       : which == MirrorField::Load ? Edit_Load
                                                    : Edit_Deflection;
    // The catalogue tab's field validates, stores and recomputes; a value over
    // its limit shows red in both. A text is written only when it differs.
    field->setText(own->text());
    own->setText(field->text());
    cf::CalcFrame::ShowRed(own, Frame().OverLimit(field));
}

void TForm1::MirrorExit(MirrorField which)
{
    QLineEdit* own = which == MirrorField::Moment ? Edit_Moment_Own
                     : which == MirrorField::Load ? Edit_Load_Own
                                                  : Edit_Deflection_Own;
    QLineEdit* field = which == MirrorField::Moment ? Edit_Moment
                       : which == MirrorField::Load ? Edit_Load
                                                    : Edit_Deflection;
    // The matching exit handler of the catalogue field is picked through a member function
    // pointer.
    void (TForm1::*exit)() = which == MirrorField::Moment ? &TForm1::Edit_MomentExit
                             : which == MirrorField::Load ? &TForm1::Edit_LoadExit
                                                          : &TForm1::Edit_DeflectionExit;
    (this->*exit)();
    // The built-up edit shows the text the exit handler left, and its red mark is always cleared.
    own->setText(field->text());
    cf::CalcFrame::ShowRed(own, false);
}

// The built-up load edits forward to MirrorChange and MirrorExit with their field.
void TForm1::Edit_Moment_OwnChange() { MirrorChange(MirrorField::Moment); }
void TForm1::Edit_Load_OwnChange() { MirrorChange(MirrorField::Load); }
void TForm1::Edit_Deflection_OwnChange() { MirrorChange(MirrorField::Deflection); }
void TForm1::Edit_Moment_OwnExit() { MirrorExit(MirrorField::Moment); }
void TForm1::Edit_Load_OwnExit() { MirrorExit(MirrorField::Load); }
void TForm1::Edit_Deflection_OwnExit() { MirrorExit(MirrorField::Deflection); }
// Enter forwards to the catalogue field's enter handler.
void TForm1::Edit_Moment_OwnEnter() { Edit_MomentEnter(); }
void TForm1::Edit_Load_OwnEnter() { Edit_LoadEnter(); }
void TForm1::Edit_Deflection_OwnEnter() { Edit_DeflectionEnter(); }
// The key filters act on the built-up edits themselves.
void TForm1::Edit_Moment_OwnKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_Moment_Own, key); }
void TForm1::Edit_Load_OwnKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_Load_Own, key); }
void TForm1::Edit_Deflection_OwnKeyPress(QChar& key) { Frame().FilterNumericKey(Edit_Deflection_Own, key); }

} // namespace cw
