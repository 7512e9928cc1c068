/*
 * Builds Kestrane's main form on the calculator frame and starts it up. The constructor lays out
 * the version line and the three tabs, creates the material tab helper and binds the frame's and
 * the form's handlers; FormCreate later loads the catalogue, reads the settings and fills the
 * steel grades before it picks the page to show. The catalogue tab's Enabled state decides which
 * tab is live at start and is written back to the settings under "WQ Catalogue". The grade boxes
 * and radio groups of both tabs share four enter handlers, each of which only calls
 * ClearPanelsEnter.
 */
#include "combiwall/gui/form.h"

#include "calcframe/gui/events.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/startup.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/gui/window.h"
#include "calcframe/sfwindow.h"
#include "combiwall/catalogue.h"
#include "combiwall/gui/formdata.h"
#include "combiwall/gui/materialtab.h"
#include "platform/gui/handler.h"
#include "platform/gui/qtext.h"
#include "platform/inifile.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cw {

namespace {

// The fourth member is left empty with std::nullopt; the title, the catalogue file name and the
// notice go to the frame.
const cf::FrameSetup kFrameSetup{QStringLiteral("WQ KX Kestrane"), kCatalogueFileName,
                                 QString::fromUtf8(kKestraneNotice), std::nullopt};

} // namespace

// Step order follows what each step needs: PageControl1 only exists after BuildCentralWidget's
// AddPageControl, so it is sized after it, and material_ is created before BindHandlers, whose
// last step is BindMaterialHandlers.
TForm1::TForm1(const FormPaths& paths, QWidget* parent)
    : cf::TCalculatorForm(paths, kFrameSetup, kSfWindowRules, parent), data_(std::make_unique<KestraneData>())
{
    // Set before FormCreate runs ReadSettings, which accepts the settings only when
    // SfMaxReachesBound holds for window_.sfMax and window_.sfMin.
    window_ = cf::SfWindow{1.5, 10.0}; // the design texts' window
    BuildMenus();
    BuildCentralWidget();
    BuildCatalogueTab();
    BuildMaterialListTab();
    BuildBuiltUpTab();
    PageControl1->setFixedSize(604, 506);

    material_ = std::make_unique<MaterialTab>(*this);
    BindFrameHandlers();
    BindHandlers();
    FinishForm();
}

// Defined here rather than in the header because data_ and material_ are unique_ptrs to types that
// form.h only forward-declares, and their deleters need the complete types.
TForm1::~TForm1() = default;

// The version line above the page control with the three tabs.
void TForm1::BuildCentralWidget()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    Edit_VersionInfo = new QLineEdit(QStringLiteral(" Version ") + QString::fromLatin1(kKestraneVersion), central);
    Edit_VersionInfo->setObjectName(QStringLiteral("Edit_VersionInfo"));
    Edit_VersionInfo->setReadOnly(true);
    Edit_VersionInfo->setFrame(false);
    // The read-only version line takes no keyboard focus, so tabbing never lands on it.
    Edit_VersionInfo->setFocusPolicy(Qt::NoFocus);
    Edit_VersionInfo->setAlignment(Qt::AlignRight);
    layout->addWidget(Edit_VersionInfo);

    AddPageControl(central);
    // Each AddTabSheet takes a show handler and an optional exit handler; the built-up tab below
    // gets only a show handler.
    TabSheetKestrane = AddTabSheet("TabSheetKestrane", QStringLiteral("WQ/KX F&rom Catalogue"),
                                   [this] { TabSheetKestraneShow(); }, [this] { TabSheetKestraneExit(); });
    TabSheetMaterialList = AddTabSheet("TabSheetMaterialList", QStringLiteral("&Material List"),
                                       [this] { TabSheetMaterialListShow(); }, [this] { TabSheetMaterialListExit(); });
    TabSheetKestrane_Own =
        AddTabSheet("TabSheetKestrane_Own", QStringLiteral("WQ/KX Bui&lt Up"), [this] { TabSheetKestrane_OwnShow(); });
    layout->addWidget(PageControl1);
    setCentralWidget(central);
}

// --- binding ---------------------------------------------------------------

void TForm1::BindHandlers()
{
    sps::OnSignal(MenuSelectCombination, &QAction::triggered, this, [this] { MenuSelectCombinationClick(); });

    // The grade boxes and radio groups clear both panels when entered.
    const std::pair<QComboBox*, void (TForm1::*)()> gradeEnters[] = {
        {CB_SteelGradesWQ, &TForm1::CB_SteelGradesWQEnter},
        {CB_SteelGradesWQ_Own, &TForm1::CB_SteelGradesWQEnter},
        {CB_SteelGradesNJVB, &TForm1::CB_SteelGradesNJVBEnter},
        {CB_SteelGradesNJVB_Own, &TForm1::CB_SteelGradesNJVBEnter},
        {CB_SteelGradesKX, &TForm1::CB_SteelGradesKXEnter},
        {CB_SteelGradesKX_Own, &TForm1::CB_SteelGradesKXEnter},
    };
    // The binding is copied into the capture as enter = enter because a structured binding cannot
    // be captured by name before C++20.
    for (const auto& [box, enter] : gradeEnters)
        cf::OnEnter(box, [this, enter = enter] { (this->*enter)(); });
    for (cf::TRadioGroup* rg : {RG_IntermediarySSP, RG_WQPiles, RG_Intermediary_Own, RG_WQ_Own, RG_WQ_Thick_Own,
                                RG_WQ_Comb_Own})
        rg->AddOnEnter([this] { RG_IntermediarySSPEnter(); });

    // Grade boxes: only a choice of the user runs the change handlers.
    sps::OnSignal(CB_SteelGradesWQ, &QComboBox::activated, this, [this] { CB_SteelGradesWQChange(); });
    // activated is not emitted by setCurrentIndex, so ShowGradeSelection setting both tabs' boxes
    // from code does not re-enter these handlers.
    sps::OnSignal(CB_SteelGradesNJVB, &QComboBox::activated, this, [this] { CB_SteelGradesNJVBChange(); });
    sps::OnSignal(CB_SteelGradesKX, &QComboBox::activated, this, [this] { CB_SteelGradesKXChange(); });
    sps::OnSignal(CB_SteelGradesWQ_Own, &QComboBox::activated, this, [this] { CB_SteelGradesWQ_OwnChange(); });
    sps::OnSignal(CB_SteelGradesNJVB_Own, &QComboBox::activated, this, [this] { CB_SteelGradesNJVB_OwnChange(); });
    sps::OnSignal(CB_SteelGradesKX_Own, &QComboBox::activated, this, [this] { CB_SteelGradesKX_OwnChange(); });

    // Combination list and its filters.
    RG_IntermediarySSP->SetOnClick([this] { RG_IntermediarySSPClick(); });
    // Both filters of the catalogue tab run the same relisting handler.
    RG_WQPiles->SetOnClick([this] { RG_IntermediarySSPClick(); });
    // A user's change of the selected line (mouse or keyboard) runs the click
    // handler, and so does a click on the selected line; lines selected from
    // code do not (the list's signals are blocked then).
    cf::BindListClick(LB_WQKX, [this] { LB_WQKXClick(); });
    // LB_Empty is shown over the list during a units switch in window search (UnitsSwitched); a
    // click on its viewport still reaches the list's handler.
    cf::OnClick(LB_Empty->viewport(), [this] { LB_WQKXClick(); });

    sps::OnSignal(MenuPrint, &QAction::triggered, this, [this] { MenuPrintClick(); });
    sps::OnSignal(MenuPrintToFile, &QAction::triggered, this, [this] { MenuPrintToFileClick(); });
    BindMaterialHandlers();
}

// This is the flag ReadSettings sets from the "WQ Catalogue" key and WriteProgramSettings stores
// back.
bool TForm1::CatalogueTabEnabled() const { return cf::OwnEnabled(TabSheetKestrane); }

// --- start-up --------------------------------------------------------------

void TForm1::FormCreate()
{
    // The catalogue must be loaded before FillSteelGrades, whose grade lists come from its tables,
    // and ReadSettings must precede the branch below, which depends on the Enabled flag it sets.
    LoadCatalogueFile();
    ReadSettings();
    FillSteelGrades();
    if (CatalogueTabEnabled()) {
        // Rows are given as a first and last index, so 0 and count-1 list every combination.
        FillCatalogueList(0, data_->catalogue.CombinationCount() - 1);
        ShowPage(TabSheetKestrane);
        // Only one source of the selected system is live: the built-up tab is disabled here, and
        // in the other branch the combination and Sfmin search menus are disabled instead.
        TabSheetKestrane_Own->setEnabled(false);
    } else {
        MenuWQOwn->setChecked(true);
        MenuSelectCombination->setEnabled(false);
        MenuSelectSfmin->setEnabled(false);
        ShowPage(TabSheetKestrane_Own);
    }
    LayoutMaterialList();
    cf::SetupStatusBar(SB1);
    // The built-up sheet piles are filled on either branch, but the built-up system is computed
    // only when its tab is enabled.
    FillBuiltUpSheetPiles();
    if (cf::OwnEnabled(TabSheetKestrane_Own))
        ComputeBuiltUpSystem();
    Lbl_Sf_Text->hide();
}

void TForm1::LoadCatalogueFile()
{
    // Qualified with cw:: to reach the free loader, which this member of the same name hides; it
    // raises sps::Exception on a corrupted or unreadable file.
    LoadDataFile([this](const std::string& path) { data_->catalogue = cw::LoadCatalogueFile(path); });
}

// --- settings --------------------------------------------------------------

void TForm1::ReadSettings()
{
    sps::TIniFile ini(sps::StdStr(paths_.settingsPath));
    // Nothing of the reading is reported; the texts run their change handlers
    // even where they equal the design texts.
    cf::TStatusBar::Quiet quiet(SB1);
    // The settings count only when both safety-factor texts are non-empty and the window check
    // passes; any std::exception thrown while reading also rejects them.
    bool accepted = false;
    try {
        ReadFrameSettings(ini);
        TabSheetKestrane->setEnabled(ini.ReadBool("WQ Catalogue", "Enabled", CatalogueTabEnabled()));
        accepted = !cf::FieldIsEmpty(Edit_Sfmin->text()) && !cf::FieldIsEmpty(Edit_SfMax->text()) &&
                   cf::SfMaxReachesBound(window_.sfMax, window_.sfMin);
    } catch (const std::exception&) {
        accepted = false;
    }
    // On rejection the defaults replace whatever was read, and the catalogue tab is enabled
    // regardless of the stored flag.
    if (!accepted) {
        UseDefaultSettings();
        TabSheetKestrane->setEnabled(true);
    }
    ShowSettingsUnits();
}

void TForm1::WriteProgramSettings(sps::TIniFile& ini)
{
    // Writes back the same section and key ReadSettings reads, so the chosen tab survives a
    // restart.
    ini.WriteBool("WQ Catalogue", "Enabled", CatalogueTabEnabled());
}

// --- the frame's enter handlers of the grade boxes and radio groups -----------

void TForm1::CB_SteelGradesWQEnter() { ClearPanelsEnter(); }
// Each enter handler does the same thing; they stay separate because each grade box and its
// built-up twin are bound to their own member's handler.
void TForm1::CB_SteelGradesNJVBEnter() { ClearPanelsEnter(); }
void TForm1::CB_SteelGradesKXEnter() { ClearPanelsEnter(); }
void TForm1::RG_IntermediarySSPEnter() { ClearPanelsEnter(); }

} // namespace cw
