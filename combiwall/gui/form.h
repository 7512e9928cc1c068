// Kestrane's main form: the catalogue tab with loads, steel grades, the
// combination list and its safety factors; the material list tab; the
// built-up tab. The menus, the loads, the safety window and the status bar
// are the calculator frame's.
#pragma once

#include "calcframe/gui/calculatorform.h"

#include <QChar>
#include <QString>
#include <memory>

// Forward declarations suffice because the form holds these widgets only through pointers.
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableWidget;

namespace cf {
class TRadioGroup;
} // namespace cf

namespace sps {
class TPrinter;
} // namespace sps

namespace cw {

// Held through unique_ptr or named only by reference, so their complete types are needed in the
// .cpp files where TForm1 is destroyed, not here.
struct KestraneData;
struct MaterialTab;
struct ReportState;
struct SystemComposition;
class FormLengthView;
class LengthInputs;
class MaterialGrid;

// Where the form finds its files (the settings file by default beside the
// program, "Kestrane.INI").
using FormPaths = cf::FormPaths;

class TForm1 : public cf::TCalculatorForm {
public:
    // Builds and binds the widgets only; the catalogue, settings and grades are loaded later by
    // FormCreate.
    explicit TForm1(const FormPaths& paths, QWidget* parent = nullptr);
    ~TForm1() override;

    // Loads the catalogue, reads the settings, fills the grades and shows either the catalogue or
    // the built-up tab, disabling the other source.
    void FormCreate() override;

    // --- components -------------------------------------------------------
    QWidget* TabSheetKestrane = nullptr;
    QWidget* TabSheetMaterialList = nullptr;
    // Has a show handler but no exit handler, unlike the other two tabs.
    QWidget* TabSheetKestrane_Own = nullptr;
    QLineEdit* Edit_VersionInfo = nullptr;

    QMenu* MenuSearchOptions = nullptr;
    // Disabled at start, together with MenuSelectSfmin, when the catalogue tab is disabled.
    QAction* MenuSelectCombination = nullptr;
    QAction* MenuSelectWallLength = nullptr;
    QAction* MenuSelectNumberOfSystems = nullptr;
    QAction* MenuWQCatalogue = nullptr;
    // Checked at start when the catalogue tab is disabled.
    QAction* MenuWQOwn = nullptr;

    // Catalogue tab.
    QGroupBox* GB_SteelGrades = nullptr;
    // Filled with the same items as its twin CB_SteelGradesWQ_Own, so one index selects the same
    // grade in both.
    QComboBox* CB_SteelGradesWQ = nullptr;
    // Enabled and disabled together with its twin from the selection's connectorsEnabled flag.
    QComboBox* CB_SteelGradesNJVB = nullptr;
    // Enabled and disabled together with its twin from the selection's sheetPileEnabled flag.
    QComboBox* CB_SteelGradesKX = nullptr;
    QFrame* Bevel1 = nullptr;
    // Either this group or RG_WQPiles relists through RG_IntermediarySSPClick.
    cf::TRadioGroup* RG_IntermediarySSP = nullptr;
    cf::TRadioGroup* RG_WQPiles = nullptr;
    QGroupBox* GB_WQKX = nullptr;
    // A user's change of the line runs LB_WQKXClick; a line selected from code does not.
    QListWidget* LB_WQKX = nullptr;
    // Shown only while a units switch runs in window search; clicks on it run LB_WQKXClick.
    QListWidget* LB_Empty = nullptr;
    QGroupBox* GB_SafetyFactors = nullptr;
    QLabel* Lbl_WQResult = nullptr;
    QLabel* Lbl_NJVBResult = nullptr;
    QLabel* Lbl_KXResult = nullptr;
    QLabel* Lbl_SfminResult = nullptr;
    QGroupBox* GB_Weight = nullptr;
    QLabel* Lbl_Weight_A = nullptr;
    QLabel* Lbl_Weight_B = nullptr;
    QLabel* Lbl_Weight_60 = nullptr;
    QLabel* Lbl_Weight_100 = nullptr;
    QLabel* Lbl_Weight_WQ = nullptr;

    // Material list tab.
    QLabel* Lbl_WQCombination = nullptr;
    QTableWidget* MaterialList = nullptr;
    QGroupBox* GB_LengthWQKX = nullptr;
    QLabel* Lbl_LengthWQ = nullptr;
    QLabel* Lbl_LengthNJ = nullptr;
    QLabel* Lbl_LengthVB = nullptr;
    QLabel* Lbl_LengthKX = nullptr;
    QLineEdit* Edit_LengthWQ = nullptr;
    QLineEdit* Edit_LengthNJ = nullptr;
    QLineEdit* Edit_LengthVB = nullptr;
    QLineEdit* Edit_LengthKX = nullptr;
    QLabel* Lbl_LengthWQUnits = nullptr;
    QLabel* Lbl_LengthNJUnits = nullptr;
    QLabel* Lbl_LengthVBUnits = nullptr;
    QLabel* Lbl_LengthKXUnits = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Lbl_LengthWall = nullptr;
    QLineEdit* Edit_LengthWall = nullptr;
    QLabel* Lbl_LengthWallUnits = nullptr;
    QLabel* Lbl_NbOfSystems = nullptr;
    QLineEdit* Edit_NbOfSystems = nullptr;
    QLabel* Lbl_LengthTotalWall = nullptr;
    QLabel* Lbl_LengthTotalWallResults = nullptr;
    QLabel* Lbl_LengthTotalWallUnits = nullptr;

    // Built-up tab.
    cf::TRadioGroup* RG_WQ_Own = nullptr;
    cf::TRadioGroup* RG_WQ_Thick_Own = nullptr;
    cf::TRadioGroup* RG_WQ_Comb_Own = nullptr;
    cf::TRadioGroup* RG_Intermediary_Own = nullptr;
    QGroupBox* GB_Input_Own = nullptr;
    // After a units switch it is set from Edit_Moment's text, as are the load and deflection twins
    // from theirs.
    QLineEdit* Edit_Moment_Own = nullptr;
    QLineEdit* Edit_Load_Own = nullptr;
    QLineEdit* Edit_Deflection_Own = nullptr;
    QLabel* Lbl_MomentUnit_Own = nullptr;
    QLabel* Lbl_LoadUnit_Own = nullptr;
    QLabel* Lbl_DeflectionUnit_Own = nullptr;
    QGroupBox* GB_SteelGrades_Own = nullptr;
    // The built-up twins pass their index to the catalogue tab's boxes, which own the selection.
    QComboBox* CB_SteelGradesWQ_Own = nullptr;
    QComboBox* CB_SteelGradesNJVB_Own = nullptr;
    QComboBox* CB_SteelGradesKX_Own = nullptr;
    QGroupBox* GB_Properties_Own = nullptr;
    QLabel* Lbl_SxWQ_Res_Own = nullptr;
    QLabel* Lbl_SxNJVB_Res_Own = nullptr;
    QLabel* Lbl_IxSystem_Res_Own = nullptr;
    QLabel* Lbl_AxSystem_Res_Own = nullptr;
    QLabel* Lbl_Sx_Units_Own = nullptr;
    QLabel* Lbl_Sx_Units_b_Own = nullptr;
    QLabel* Lbl_Ix_Units_Own = nullptr;
    QLabel* Lbl_Ax_Units_Own = nullptr;
    QGroupBox* GB_SF_Own = nullptr;
    QLabel* Lbl_SfWQResult_Own = nullptr;
    QLabel* Lbl_SfNJVBResult_Own = nullptr;
    QLabel* Lbl_SfKXResult_Own = nullptr;
    QLabel* Lbl_SfMin_Own = nullptr;
    QLabel* Lbl_Weight_60_Own = nullptr;
    QLabel* Lbl_Weight_100_Own = nullptr;
    QLabel* Lbl_g_Units_Own = nullptr;
    QLabel* Lbl_g_Units_b_Own = nullptr;

    // --- state read by tests and the other tabs ----------------------------
    double MinimumSf() const;
    // Returns the form's own data, valid as long as the form exists.
    const KestraneData& Data() const { return *data_; }
    // The catalogue tab's (and the settings') Enabled state.
    bool CatalogueTabEnabled() const;
    // State of the material list and built-up tabs (tests, report).
    const LengthInputs& Lengths() const;
    const MaterialGrid& Grid() const;
    double IxPerMetre() const;

    // --- handlers ----------------------------------------------------------
    void LoadCatalogueFile();
    // Falls back to the defaults, with the catalogue tab enabled, when the stored safety window is
    // incomplete or fails the check or reading throws.
    void ReadSettings();

    // Steel grades.
    void FillSteelGrades();
    // Matches the box against the three catalogue-tab boxes, forgets the grade carried over from
    // the last unit switch for that member, stores the index and redraws both tabs; a built-up box
    // matches none, so its handlers first copy its index to the catalogue box.
    void ApplySteelGradeSelection(QComboBox* changed);
    void CB_SteelGradesWQChange();
    void CB_SteelGradesNJVBChange();
    void CB_SteelGradesKXChange();
    // Copies its index to CB_SteelGradesWQ and then runs that box's change handler.
    void CB_SteelGradesWQ_OwnChange();
    void CB_SteelGradesNJVB_OwnChange();
    void CB_SteelGradesKX_OwnChange();
    // Bound to each grade box and its built-up twin; they clear both panels.
    void CB_SteelGradesWQEnter();
    void CB_SteelGradesNJVBEnter();
    void CB_SteelGradesKXEnter();
    // Bound to the radio groups of both tabs.
    void RG_IntermediarySSPEnter();

    // Combination list, safety factors, search modes and tabs.
    void MenuUnitsClick() override;
    void ComputeSafetyFactors();
    // Both bounds are row indexes into the combination table; FormCreate passes 0 and the count
    // minus one to list them all.
    void FillCatalogueList(int first, int last);
    // Run by ShowGradeSelection after the yield strengths have been recomputed.
    void RefreshResults() override;
    void RG_IntermediarySSPClick();
    void LB_WQKXClick();
    void MenuSelectCombinationClick();
    void TabSheetKestraneShow();
    void TabSheetKestraneExit();
    void PageControl1Change() override;
    void TabSheetMaterialListShow();
    void TabSheetMaterialListExit();

    // Material list tab: member lengths, wall length and number of systems.
    void Edit_LengthWQEnter();
    void Edit_LengthNJEnter();
    void Edit_LengthVBEnter();
    void Edit_LengthKXEnter();
    void Edit_LengthWallEnter();
    void Edit_NbOfSystemsEnter();
    void Edit_LengthWQChange();
    void Edit_LengthNJChange();
    void Edit_LengthVBChange();
    void Edit_LengthKXChange();
    void Edit_LengthWallChange();
    void Edit_NbOfSystemsChange();
    void Edit_LengthWQExit();
    void Edit_LengthNJExit();
    void Edit_LengthVBExit();
    void Edit_LengthKXExit();
    void Edit_LengthWallExit();
    void Edit_NbOfSystemsExit();
    void Edit_NbOfSystemsKeyPress(QChar& key);
    void Edit_LengthWQKeyPress(QChar& key);
    void Edit_LengthNJKeyPress(QChar& key);
    void Edit_LengthVBKeyPress(QChar& key);
    void Edit_LengthKXKeyPress(QChar& key);
    void Edit_LengthWallKeyPress(QChar& key);
    void MenuSelectWallLengthClick();
    void MenuSelectNumberOfSystemsClick();
    void LayoutMaterialList();
    void ShowSystemComposition(const QString& name);
    void ComputeMaterialList();

    // Built-up tab and the source of the selected system.
    void FillBuiltUpSheetPiles();
    void ComputeBuiltUpSystem();
    void RG_WQ_OwnClick();
    void RG_WQ_Thick_OwnClick();
    void RG_WQ_Comb_OwnClick();
    void RG_Intermediary_OwnClick();
    void TabSheetKestrane_OwnShow();
    void MenuWQOwnClick();
    void MenuWQCatalogueClick();
    void Edit_Moment_OwnChange();
    void Edit_Load_OwnChange();
    void Edit_Deflection_OwnChange();
    void Edit_Moment_OwnExit();
    void Edit_Load_OwnExit();
    void Edit_Deflection_OwnExit();
    void Edit_Moment_OwnEnter();
    void Edit_Load_OwnEnter();
    void Edit_Deflection_OwnEnter();
    void Edit_Moment_OwnKeyPress(QChar& key);
    void Edit_Load_OwnKeyPress(QChar& key);
    void Edit_Deflection_OwnKeyPress(QChar& key);

    // Report on the printer and in a text file.
    void MenuPrintClick();
    void PrintReport(sps::TPrinter& printer);
    void MenuPrintToFileClick();
    // What both reports show, read from the form.
    ReportState CurrentReportState() const;

private:
    friend class FormLengthView;

    void BuildMenus();
    void BuildCentralWidget();
    void BuildCatalogueTab();
    void BuildMaterialListTab();
    void BuildBuiltUpTab();
    void BindHandlers();
    void BindMaterialHandlers();

    // The frame's hooks.
    cf::LimitedField LoadLimit(cf::LoadField field) const override;
    // Sets the unit labels and group titles of both tabs to metric or imperial texts.
    void ShowUnitCaptions(bool metric) override;
    // Shows the fields and loads in the new units, carries the grades over, relists or recomputes
    // the built-up system, copies the load texts to the built-up fields and puts the grade notice
    // in the status bar.
    void UnitsSwitched() override;
    // The frame's relist and list-click hooks run the same handlers as the widgets.
    void Relist() override { RG_IntermediarySSPClick(); }
    void ListClick() override { LB_WQKXClick(); }
    // Stores whether the catalogue tab is enabled.
    void WriteProgramSettings(sps::TIniFile& ini) override;

    // Puts the selection's index in each box and its twin, sets their enabled states, recomputes
    // data_->fyk and refreshes the results.
    void ShowGradeSelection();
    // Rebuilds the grade lists for the current unit system and fills each box and its twin with
    // the same items.
    void FillGradeBoxes();
    // Refills the boxes for the new unit system and returns the notice naming the members whose
    // grade fell back to the first.
    QString CarrySteelGrades();
    void SetCell(int col, int row, const QString& text);
    void LoadSelectedSystem(int row);
    void ClearSelectedSystem();
    void ShowMaterialGrid();
    void ShowLengthFieldsOf(const SystemComposition& c);
    void ShowWeightsOf(const SystemComposition& c);
    enum class MirrorField { Moment, Load, Deflection };
    void MirrorChange(MirrorField which);
    void MirrorExit(MirrorField which);
    LengthInputs& LengthState();
    // Maps each catalogue-tab grade box to its built-up twin and back; CB_SteelGradesKX_Own
    // reaches CB_SteelGradesKX as the last case.
    QComboBox* TwinOf(QComboBox* box) const;

    // Holds the catalogue, the grade lists and selection, and the yield strengths that the
    // handlers of both .cpp files read and update.
    std::unique_ptr<KestraneData> data_;
    // Lengths, material list and built-up system.
    std::unique_ptr<MaterialTab> material_;
};

} // namespace cw
