/*
 * Builds the calculator's main window on cf::TCalculatorForm and keeps its working state in a
 * RovandelData held by data_. The constructor creates menus, the three tab sheets and their
 * fields, then binds frame and form handlers, so every widget exists before a handler refers to
 * it. FormCreate loads the catalogue before anything that reads it: settings, the grade box, the
 * section list and the service-life items. Showing a tab updates the status bar, and a page change
 * enables only the menus that suit that page. SelectedSection turns a list line into a catalogue
 * section through listIndexMap_.
 */
#include "corrosion/gui/form.h"

#include "calcframe/gui/aboutbox.h"
#include "calcframe/gui/events.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/hints.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/startup.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/gui/window.h"
#include "calcframe/units.h"
#include "corrosion/gui/formdata.h"
#include "corrosion/units.h"
#include "platform/inifile.h"
#include "platform/numtext.h"
#include "platform/gui/handler.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>

namespace cr {

namespace {

// The caption, the catalogue file name, the notice and an 8-point Arial font are handed to the
// base frame.
cf::FrameSetup RovandelSetup()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return cf::FrameSetup{QString::fromLatin1(kFormCaption), kCatalogueFileName, QString::fromUtf8(kRovandelNotice),
                          font};
}

// Rounds with sps::RoundBinaryHalfEven and then truncates the result to int.
int Round(double v) { return static_cast<int>(sps::RoundBinaryHalfEven(v)); }

// The screen's pixels per inch (96 when there is no screen).
int ScreenPixelsPerInch(const QWidget* w)
{
    // Falls back from the widget's screen to the primary screen, and to 96 when neither exists.
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? Round(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

LabelConstraints ScaledDescriptionConstraints(int pixelsPerInch)
{
    // The design sizes are scaled by pixels per inch over 96, so 144 ppi scales a design width of
    // 200 to 300. Only the height gets 5 extra pixels after scaling.
    const double s = pixelsPerInch / 96.0;
    const LabelConstraints design;
    LabelConstraints c;
    c.maxHeight = Round(design.maxHeight * s) + 5;
    c.maxWidth = Round(design.maxWidth * s);
    c.minWidth = Round(design.minWidth * s);
    return c;
}

TForm1::TForm1(const FormPaths& paths, QWidget* parent)
    : cf::TCalculatorForm(paths, RovandelSetup(), kSfWindowRules, parent), data_(std::make_unique<RovandelData>())
{
    // The builders run before the binders, because the bindings take pointers to the widgets the
    // builders create.
    BuildMenus();
    BuildCentralWidget();
    BuildInputTab();
    BuildSummaryTab();
    BuildRatesTab();
    BindFrameHandlers();
    BindHandlers();

    // Client area 571 x 499 below the menu bar.
    centralWidget()->setFixedSize(571, 499 - SB1->sizeHint().height());
    FinishForm();
}

TForm1::~TForm1() = default;

// The page control with the three tabs, and the version line on the tab row.
void TForm1::BuildCentralWidget()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    AddPageControl(central);
    PageControl1->setGeometry(2, 2, 567, 475);
    // Each tab sheet gets a show callback and an exit callback from the page control.
    TabSheetInput = AddTabSheet("TabSheetInput", QStringLiteral("Input &data"), [this] { TabSheetInputShow(); },
                                [this] { TabSheetInputExit(); });
    TabSheetSFTable = AddTabSheet("TabSheetSFTable", QStringLiteral("Sf &summary"), [this] { TabSheetSFTableShow(); },
                                  [this] { TabSheetSFTableExit(); });
    TabSheetRates = AddTabSheet("TabSheetRates", QStringLiteral("&Corrosion rates"), [this] { TabSheetRatesShow(); },
                                [this] { TabSheetRatesExit(); });

    // The version line lies on the tab row, right of the tabs.
    Edit1 = new QLineEdit(QString::fromLatin1(kBetaNotice), central);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setGeometry(300, 3, 267, 18);
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Text, QColor(128, 0, 0)); // clMaroon
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    Edit1->setPalette(pal);
    // Edit1 overlaps the page control set at 2,2, so raising it keeps it drawn above the tab row.
    Edit1->raise();
    setCentralWidget(central);
}

// --- binding ---------------------------------------------------------------

void TForm1::BindHandlers()
{
    // Turns a member-function pointer into a handler for the action's triggered signal.
    auto onTrigger = [this](QAction* a, void (TForm1::*handler)()) {
        sps::OnSignal(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };

    // Menus.
    onTrigger(MenuPrint, &TForm1::MenuPrintClick);
    onTrigger(MenuPrintToFile, &TForm1::MenuPrintToFileClick);
    onTrigger(MenuSelectSection, &TForm1::MenuSelectSectionClick);
    onTrigger(MenuEC3Rates, &TForm1::MenuEC3RatesClick);
    onTrigger(MenuProjectRates, &TForm1::MenuProjectRatesClick);

    // The grade box and the family group clear both panels when entered.
    cf::OnEnter(CB_SteelGrades, [this] { CB_SteelGradesEnter(); });
    RG_SSP->AddOnEnter([this] { RG_SSPEnter(); });

    // The numeric fields of lengths and rates take their texts through the
    // frame's input path, as the frame's fields do.
    BindNumericFields<TForm1>(
        this, {
                  {Edit_WallLength, {.factor = cf::kLengthFactor}, &TForm1::Edit_WallLengthChange,
                   &TForm1::Edit_WallLengthEnter, &TForm1::Edit_WallLengthExit, &TForm1::Edit_WallLengthKeyPress},
                  {Edit_SSPLength, {.factor = cf::kLengthFactor}, &TForm1::Edit_SSPLengthChange,
                   &TForm1::Edit_SSPLengthEnter, &TForm1::Edit_SSPLengthExit, &TForm1::Edit_SSPLengthKeyPress},
                  {Edit_Front, {.factor = kMmPerMil}, &TForm1::Edit_FrontChange, &TForm1::Edit_FrontEnter,
                   &TForm1::Edit_FrontExit, &TForm1::Edit_FrontKeyPress},
                  {Edit_Back, {.factor = kMmPerMil}, &TForm1::Edit_BackChange, &TForm1::Edit_BackEnter,
                   &TForm1::Edit_BackExit, &TForm1::Edit_BackKeyPress},
              });
    cf::OnChange(Edit_Front_Descr, [this] { Edit_Front_DescrChange(); });
    cf::OnChange(Edit_Back_Descr, [this] { Edit_Back_DescrChange(); });

    // Combo boxes: only a choice of the user runs the change handlers.
    sps::OnSignal(CB_SteelGrades, &QComboBox::activated, this, [this] { CB_SteelGradesChange(); });
    // Because activated fires only on a user's choice, FormCreate's setCurrentIndex(0) does not
    // run CB_ServiceLifeChange.
    sps::OnSignal(CB_ServiceLife, &QComboBox::activated, this, [this] { CB_ServiceLifeChange(); });
    sps::OnSignal(CB_Protection_Front, &QComboBox::activated, this, [this] { CB_Protection_FrontChange(); });
    sps::OnSignal(CB_Protection_Back, &QComboBox::activated, this, [this] { CB_Protection_BackChange(); });

    // Radio groups.
    RG_SSP->SetOnClick([this] { RG_SSPClick(); });
    RG_A690->SetOnClick([this] { RG_A690Click(); });
    RG_Front->SetOnClick([this] { RG_FrontClick(); });
    RG_Back->SetOnClick([this] { RG_BackClick(); });
    RG_Front_Detail->SetOnClick([this] { RG_Front_DetailClick(); });
    RG_Back_Detail->SetOnClick([this] { RG_Back_DetailClick(); });
    RG_Project_Rates->SetOnClick([this] { RG_Project_RatesClick(); });
    sps::OnSignal(RB_SummarySfIni, &QRadioButton::clicked, this, [this] { RB_SummarySfIniClick(); });
    sps::OnSignal(RB_SummarySfRed, &QRadioButton::clicked, this, [this] { RB_SummarySfRedClick(); });

    // Section list: a user's change of the selected line (mouse or keyboard)
    // runs the click handler, and so does a click on the selected line; lines
    // selected from code do not.
    cf::BindListClick(LB_SSP, [this] { LB_SSPClick(); });
}

// --- start-up --------------------------------------------------------------

void TForm1::FormCreate()
{
    // The catalogue must be loaded first, because everything that follows reads data_->cat.
    LoadCatalogueFile();
    ReadSettings();
    FillSteelGrades();
    // The list starts with every section, from 0 to SectionCount() - 1.
    FillCatalogueList(0, data_->cat.SectionCount() - 1);
    for (const std::string& item : cr::ServiceLifeItems(data_->cat))
        CB_ServiceLife->addItem(sps::QStr(item));
    CB_ServiceLife->setCurrentIndex(0);
    FillEnvironmentDetails(RG_Front);
    FillEnvironmentDetails(RG_Back);
    // Starts on the EC3 rates, exactly as if that menu item had been chosen.
    MenuEC3RatesClick();
    LayoutSfGrid();
    cf::SetupStatusBar(SB1);
    // The previous environments are reset only after both detail groups have been filled.
    data_->previousEnvironmentFront = 0;
    data_->previousEnvironmentBack = 0;
    // Scaling sets the label constraints, and centring runs only after the input page is shown,
    // since it reads the caption and group-box geometry.
    ScaleDescriptionLabels();
    ShowPage(TabSheetInput);
    TabSheetInputShow();
    CentreDescriptionLabels();
}

void TForm1::LoadCatalogueFile()
{
    // LoadDataFile is given a loader that stores the result in data_->cat; cr::LoadCatalogueFile
    // raises the corrupted-file message for an unreadable or inconsistent file.
    LoadDataFile([this](const std::string& path) { data_->cat = cr::LoadCatalogueFile(path); });
}

void TForm1::ScaleDescriptionLabels()
{
    const LabelConstraints c = ScaledDescriptionConstraints(ScreenPixelsPerInch(this));
    for (QLabel* l : {Lbl_Summary_Front4, Lbl_Summary_Back4}) {
        l->setMaximumSize(c.maxWidth, c.maxHeight);
        l->setMinimumWidth(c.minWidth);
    }
}

// Each description label in the middle of the room below its caption row.
void TForm1::CentreDescriptionLabels()
{
    // This is a 13-pixel design margin scaled to the screen, for example 16.25 at 120 ppi.
    const double t = 13.0 * ScreenPixelsPerInch(this) / 96.0;
    const std::pair<QLabel*, QLabel*> pairs[] = {{Lbl_Summary_Front1, Lbl_Summary_Front4},
                                                 {Lbl_Summary_Back1, Lbl_Summary_Back4}};
    for (const auto& [caption, label] : pairs) {
        // Word-wrapped text takes the height it needs within the constraints.
        const int w = label->maximumWidth();
        // heightForWidth can be -1 for a widget with no height-for-width, so the height is clamped
        // to at least 0.
        const int h = std::min(label->heightForWidth(w), label->maximumHeight());
        label->resize(w, std::max(h, 0));
        // The label's centre goes to the midpoint between the caption's bottom and the group box's
        // height less t. For a caption bottom of 40, a height of 200 and t = 13, the midpoint is
        // 113.5, and a 30-pixel label gets a top of 98.5 before rounding.
        const double top =
            ((caption->y() + caption->height()) + GB_Loss_Summary->height() - t) / 2.0 - label->height() / 2.0;
        label->move(label->x(), Round(top));
    }
}

// --- settings --------------------------------------------------------------

void TForm1::ReadSettings()
{
    sps::TIniFile ini(sps::StdStr(paths_.settingsPath));
    // Nothing of the reading is reported; the texts run their change handlers
    // even where they equal the design texts.
    cf::TStatusBar::Quiet quiet(SB1);
    bool failed = false;
    try {
        // An empty sfmin or sfmax text is not a failure; only a non-empty text that is no number
        // counts as one, and so does any std::exception.
        const WindowTexts read = ReadFrameSettings(ini);
        // A value that is no number counts as a failure to read the settings.
        failed = (!read.sfmin.isEmpty() && cf::FieldIsEmpty(read.sfmin)) ||
                 (!read.sfmax.isEmpty() && cf::FieldIsEmpty(read.sfmax));
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed)
        UseDefaultSettings();
    ShowSettingsUnits();
    // In imperial units the pile-length field is loaded again with its text in feet.
    if (!metric_)
        Frame().LoadField(Edit_SSPLength, ImperialSspLengthText());
}

// --- the frame's enter handlers of the grade box and the family group ---------

void TForm1::CB_SteelGradesEnter() { ClearPanelsEnter(); }
void TForm1::RG_SSPEnter() { ClearPanelsEnter(); }

// --- tabs ------------------------------------------------------------------

void TForm1::TabSheetInputShow()
{
    // The input tab enables both selection menus and clears status panel 1.
    MenuSelectSection->setEnabled(true);
    MenuSelectSfmin->setEnabled(true);
    SB1->ClearPanel(1);
}

void TForm1::TabSheetRatesShow()
{
    // The rates tab clears status panel 0 and then shows the loss status.
    SB1->ClearPanel(0);
    SB1->ShowStatus(LossStatus());
}

// Leaving a tab does nothing.
void TForm1::TabSheetInputExit() {}
void TForm1::TabSheetSFTableExit() {}
void TForm1::TabSheetRatesExit() {}

void TForm1::PageControl1Change()
{
    const bool input = OnPage(TabSheetInput);
    if (input) {
        // Printing needs a listed section.
        const bool sections = listLines_ > 0;
        MenuPrint->setEnabled(sections);
        MenuPrintToFile->setEnabled(sections);
        CentreDescriptionLabels();
    } else {
        MenuPrint->setEnabled(false);
        MenuPrintToFile->setEnabled(false);
    }
    MenuSelectSection->setEnabled(input);
    MenuSelectSfmin->setEnabled(input);
    const bool rates = OnPage(TabSheetRates);
    MenuEC3Rates->setEnabled(rates);
    MenuProjectRates->setEnabled(rates);
    // The unit switch is disabled only on the Sf summary tab.
    const bool units = !OnPage(TabSheetSFTable);
    MenuMetric->setEnabled(units);
    MenuImperial->setEnabled(units);
}

// --- state -----------------------------------------------------------------

double TForm1::Fyk() const { return data_->fyk; }
double TForm1::WallLength() const { return data_->wallLength; }
double TForm1::PileLength() const { return data_->pileLength; }
const cr::Catalogue& TForm1::Catalogue() const { return data_->cat; }
const cr::CurrentSection& TForm1::Section() const { return data_->section; }
const cr::SafetyFactors& TForm1::SafetyFactors() const { return data_->sf; }
const cr::Losses& TForm1::Losses() const { return data_->losses; }
int16_t TForm1::ServiceLife() const { return data_->serviceLife; }

int TForm1::SelectedSection() const
{
    // currentRow() is -1 when no line is selected, which gives -1 here as well, just as a row at
    // or beyond listLines_ does.
    const int line = LB_SSP->currentRow();
    if (line < 0 || line >= listLines_)
        return -1;
    return listIndexMap_[static_cast<size_t>(line)];
}

} // namespace cr
