// Rovandel's main form: the input tab with loads, grade, section list, service
// life, losses, reduced properties, safety factors and steel quantities; the
// Sf summary tab with its grid; the corrosion rates tab. The menus, the
// loads, the safety window and the status bar are the calculator frame's.
#pragma once

#include "calcframe/gui/calculatorform.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace cf {
class TRadioGroup;
} // namespace cf

namespace sps {
class TPrinter;
} // namespace sps

namespace cr {

struct Catalogue;
struct CurrentSection;
struct LossInput;
struct Losses;
struct ReportState;
struct SafetyFactors;
struct RovandelData;

// Where the form finds its files (the settings file by default beside the
// program, "Rovandel.INI").
using FormPaths = cf::FormPaths;

// Size constraints of a description label of the loss summary.
struct LabelConstraints {
    int maxHeight = 90;
    int maxWidth = 150;
    int minWidth = 145;
};
// The design constraints scaled to a screen resolution (pixels per inch).
LabelConstraints ScaledDescriptionConstraints(int pixelsPerInch);

// Sizes of the Sf summary grid for its texts, measured by `width` and with the
// text height of "Mg".
struct SfGridLayout {
    int rowHeight = 0;  // rows 1 and more
    int row0Height = 0;
    int column0Width = 0;
    std::vector<int> columnWidths; // columns 1 and more
    int height = 0;     // of the grid, before its design maximum
    bool scrollBar = false;
};
SfGridLayout LayoutSfGridFor(const std::vector<std::string>& sectionHeads, const std::vector<std::string>& gradeHeads,
                             int pixelsPerInch, int textHeightMg, int clientWidth,
                             const std::function<int(const std::string&)>& width);

class TForm1 : public cf::TCalculatorForm {
public:
    explicit TForm1(const FormPaths& paths, QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate() override;

    // --- components -------------------------------------------------------
    QWidget* TabSheetInput = nullptr;
    QWidget* TabSheetSFTable = nullptr;
    QWidget* TabSheetRates = nullptr;
    QLineEdit* Edit1 = nullptr;

    QMenuBar* MainMenu = nullptr;
    QMenu* MenuSearchOption = nullptr;
    QAction* MenuSelectSection = nullptr;
    QAction* MenuEC3Rates = nullptr;
    QAction* MenuProjectRates = nullptr;

    // Input tab.
    QGroupBox* GB_SteelGrades = nullptr;
    QComboBox* CB_SteelGrades = nullptr;
    cf::TRadioGroup* RG_SSP = nullptr;
    QGroupBox* GB_SSP = nullptr;
    QListWidget* LB_SSP = nullptr;
    QGroupBox* GB_ServiceLife = nullptr;
    QComboBox* CB_ServiceLife = nullptr;
    QGroupBox* GB_Protection = nullptr;
    QComboBox* CB_Protection_Front = nullptr;
    QComboBox* CB_Protection_Back = nullptr;
    cf::TRadioGroup* RG_A690 = nullptr;
    QGroupBox* GB_Red_Properties = nullptr;
    QLabel* Lbl_Red_Sx2 = nullptr;
    QLabel* Lbl_Red_Ax2 = nullptr;
    QLabel* Lbl_Red_Ix2 = nullptr;
    QLabel* Lbl_Red_tw2 = nullptr;
    QLabel* Lbl_Red_tf2 = nullptr;
    QLabel* Lbl_Red_Sx3 = nullptr;
    QLabel* Lbl_Red_Ax3 = nullptr;
    QLabel* Lbl_Red_Ix3 = nullptr;
    QLabel* Lbl_Red_tw3 = nullptr;
    QLabel* Lbl_Red_tf3 = nullptr;
    QGroupBox* GB_Loss_Summary = nullptr;
    QLabel* Lbl_Summary_Front1 = nullptr;
    QLabel* Lbl_Summary_Front2 = nullptr;
    QLabel* Lbl_Summary_Front3 = nullptr;
    QLabel* Lbl_Summary_Front4 = nullptr;
    QLabel* Lbl_Summary_Back1 = nullptr;
    QLabel* Lbl_Summary_Back2 = nullptr;
    QLabel* Lbl_Summary_Back3 = nullptr;
    QLabel* Lbl_Summary_Back4 = nullptr;
    QLabel* Lbl_SfIni = nullptr;
    QLabel* Lbl_Sf_Result = nullptr;
    QLabel* Lbl_SFRed = nullptr;
    QLabel* Lbl_SFRedResult = nullptr;
    QGroupBox* GB_SteelQuantity = nullptr;
    QLineEdit* Edit_WallLength = nullptr;
    QLineEdit* Edit_SSPLength = nullptr;
    QLabel* Lbl_Wall_Units = nullptr;
    QLabel* Lbl_SSP_Units = nullptr;
    QLabel* Lbl_SSP_Result = nullptr;
    QLabel* Lbl_WallLength_Result = nullptr;
    QLabel* Lbl_WallLength_Units = nullptr;
    QLabel* Lbl_Total_Result = nullptr;
    QLabel* Lbl_Total_Units = nullptr;
    QLabel* Lbl_Weight_Result = nullptr;
    QLabel* Lbl_Weight_Units = nullptr;

    // Sf summary tab.
    QLabel* Lbl_SfSummary = nullptr;
    QTableWidget* SFList = nullptr;
    QGroupBox* GB_Summary_Sf = nullptr;
    QRadioButton* RB_SummarySfIni = nullptr;
    QRadioButton* RB_SummarySfRed = nullptr;

    // Corrosion rates tab.
    QGroupBox* GB_EC3 = nullptr;
    cf::TRadioGroup* RG_Front = nullptr;
    cf::TRadioGroup* RG_Front_Detail = nullptr;
    cf::TRadioGroup* RG_Back = nullptr;
    cf::TRadioGroup* RG_Back_Detail = nullptr;
    QGroupBox* GB_Project_Rates = nullptr;
    cf::TRadioGroup* RG_Project_Rates = nullptr;
    QLabel* Lbl_Front1 = nullptr;
    QLabel* Lbl_Back1 = nullptr;
    QLineEdit* Edit_Front = nullptr;
    QLineEdit* Edit_Back = nullptr;
    QLabel* Lbl_Front3 = nullptr;
    QLabel* Lbl_Back3 = nullptr;
    QLineEdit* Edit_Front_Descr = nullptr;
    QLineEdit* Edit_Back_Descr = nullptr;

    // --- state read by tests and the report ---------------------------------
    bool ProjectSource() const { return source_ == Source::Project; }
    double Fyk() const;
    double WallLength() const;
    double PileLength() const;
    const cr::Catalogue& Catalogue() const;
    const cr::CurrentSection& Section() const;
    const cr::SafetyFactors& SafetyFactors() const;
    const cr::Losses& Losses() const;
    // The section of the selected line, or -1.
    int SelectedSection() const;
    int16_t ServiceLife() const;
    const RovandelData& Data() const { return *data_; }

    // --- handlers ----------------------------------------------------------
    void LoadCatalogueFile();
    void ReadSettings();
    void FillSteelGrades();
    void CarrySteelGrade();
    void CB_SteelGradesChange();
    // The grade box and the family group clear both panels when entered.
    void CB_SteelGradesEnter();
    void RG_SSPEnter();

    void ComputeSafetyFactors();
    void RefreshResults() override;
    void FillCatalogueList(int first, int last);
    void RG_SSPClick();
    void LB_SSPClick();
    void MenuSelectSectionClick();
    void LayoutSfGrid();
    void FillSfGridColumn(int column, const std::vector<std::string>& cells);
    // Text of a grid cell: row 0 holds the section names, column 0 the grades.
    QString SfGridCell(int column, int row) const;
    void RecomputeSfGrid();
    void ShowSfSummaryCaption();
    void TabSheetSFTableShow();
    void TabSheetSFTableExit();
    void RB_SummarySfIniClick();
    void RB_SummarySfRedClick();

    void TabSheetInputShow();
    void TabSheetInputExit();
    void TabSheetRatesShow();
    void TabSheetRatesExit();
    void PageControl1Change() override;

    void ComputeQuantities();
    void Edit_WallLengthEnter();
    void Edit_WallLengthChange();
    void Edit_WallLengthExit();
    void Edit_WallLengthKeyPress(QChar& key);
    void Edit_SSPLengthEnter();
    void Edit_SSPLengthChange();
    void Edit_SSPLengthExit();
    void Edit_SSPLengthKeyPress(QChar& key);

    // Losses of thickness and reduced properties.
    void FillEnvironmentDetails(cf::TRadioGroup* face);
    void ComputeCodeLosses();
    void ComputeProjectLosses();
    void ApplySplashZoneFactor();
    void ComputeReducedProperties(int section);
    void RG_FrontClick();
    void RG_BackClick();
    void RG_Front_DetailClick();
    void RG_Back_DetailClick();
    void RG_A690Click();
    void RG_Project_RatesClick();
    void CB_ServiceLifeChange();
    void CB_Protection_FrontChange();
    void CB_Protection_BackChange();
    void MenuEC3RatesClick();
    void MenuProjectRatesClick();
    void CheckRateInput(QLineEdit* edit);
    void FormatRateInput(QLineEdit* edit);
    void Edit_FrontEnter();
    void Edit_BackEnter();
    void Edit_FrontChange();
    void Edit_BackChange();
    void Edit_FrontExit();
    void Edit_BackExit();
    void Edit_FrontKeyPress(QChar& key);
    void Edit_BackKeyPress(QChar& key);
    void Edit_Front_DescrChange();
    void Edit_Back_DescrChange();

    // Report on the printer and in a text file.
    void MenuPrintClick();
    void MenuPrintToFileClick();
    // "Printer" prints on `printer`; any other target writes the text file.
    void PrintReport(const std::string& target, sps::TPrinter* printer = nullptr);
    cr::ReportState CurrentReportState() const;

private:
    void BuildMenus();
    void BuildCentralWidget();
    void BuildInputTab();
    void BuildSummaryTab();
    void BuildRatesTab();
    void BindHandlers();

    // The frame's hooks.
    cf::LimitedField LoadLimit(cf::LoadField field) const override;
    void ShowUnitCaptions(bool metric) override;
    QString ImperialSspLengthText() const;
    void UnitsSwitched() override;
    void Relist() override { RG_SSPClick(); }
    void ListClick() override { LB_SSPClick(); }

    void ShowLossSummary();
    // " Loss: front = ... , back = ..." from the summary labels.
    QString LossStatus() const;
    void SetDescription(QLabel* label, const QString& text);
    cr::LossInput CurrentLossInput() const;
    void ScaleDescriptionLabels();
    void CentreDescriptionLabels();
    void ShowSelectionStatus(int section);
    void RewriteRateEdits(bool toMetric);
    void RecomputeLosses();
    void FaceClick(bool front);
    void DetailClick(bool front);
    void ProtectionChange(bool front);
    void StyleButtons(cf::TRadioGroup* group, int environment);
    int FrontEnvironment() const;
    int BackEnvironment() const;

    enum class Source { None, Code, Project };

    std::unique_ptr<RovandelData> data_;
    Source source_ = Source::None;
};

} // namespace cr
