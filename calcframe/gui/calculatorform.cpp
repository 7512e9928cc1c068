/*
 * Provides the main window shared by the calculators. The constructor makes the File, Units and
 * Help menus, the status bar and the CalcFrame. A program's form then builds its pages, load
 * fields, safety-factor group, list and program menus with the Add and Build helpers.
 * BindFrameHandlers connects those controls, so it must run after them, and FinishForm fixes the
 * size last. Field events are forwarded to the CalcFrame. The form keeps the loads in loads_, the
 * Sf window in window_ and the search mode in windowSearch_, and calls Relist, RefreshResults,
 * ListClick or UnitsSwitched when these change.
 */
#include "calcframe/gui/calculatorform.h"

#include "calcframe/gui/aboutbox.h"
#include "calcframe/gui/controls.h"
#include "calcframe/gui/events.h"
#include "calcframe/gui/hints.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/gui/window.h"
#include "calcframe/units.h"
#include "platform/gui/handler.h"
#include "platform/gui/qtext.h"
#include "platform/inifile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabWidget>

namespace cf {

// Empty paths fall back to the current directory for data and to DefaultSettingsPath for settings.
TCalculatorForm::TCalculatorForm(const FormPaths& paths, const FrameSetup& setup, const SfWindowRules& rules,
                                 QWidget* parent)
    : QMainWindow(parent, MainFormFlags()), paths_(paths), setup_(setup), rules_(rules)
{
    if (paths_.dataFolder.isEmpty())
        paths_.dataFolder = QDir::currentPath();
    if (paths_.settingsPath.isEmpty())
        paths_.settingsPath = DefaultSettingsPath();

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(setup_.caption);
    if (setup_.font)
        setFont(*setup_.font);
    SetShowHint(this, true);

    QMenuBar* bar = menuBar();
    const FileMenu file = AddFileMenu(bar);
    MenuFile = file.menu;
    MenuPrint = file.print;
    MenuPrintToFile = file.printToFile;
    MenuClose = file.close;
    const UnitsMenu units = AddUnitsMenu(bar);
    MenuUnits = units.menu;
    MenuMetric = units.metric;
    MenuImperial = units.imperial;
    const HelpMenu help = AddHelpMenu(bar);
    MenuHelp = help.menu;
    MenuAbout = help.about;

    SB1 = new TStatusBar(this);
    SB1->setObjectName(QStringLiteral("SB1"));
    setStatusBar(SB1);

    // The frame reads the units through this lambda, so it always sees the current metric_ without
    // being told of a switch. SB1 must exist first because the frame is given it.
    frame_ = std::make_unique<CalcFrame>(SB1, [this] { return metric_; });
}

TCalculatorForm::~TCalculatorForm() = default;

// --- building ----------------------------------------------------------------

void TCalculatorForm::AddPageControl(QWidget* parent)
{
    PageControl1 = new QTabWidget(parent);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
}

QWidget* TCalculatorForm::AddTabSheet(const char* name, const QString& caption, std::function<void()> show,
                                      std::function<void()> leave)
{
    // The page is created without a parent, and addTab makes the tab widget its owner. The page
    // pointer is the key by which TabSheetChanged finds its handlers.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    tabSheets_[page] = TabSheetHandlers{std::move(show), std::move(leave)};
    PageControl1->addTab(page, caption);
    return page;
}

QMenu* TCalculatorForm::AddProgramMenu(const QString& title, const char* name)
{
    auto* menu = new QMenu(title, menuBar());
    menu->setObjectName(QString::fromLatin1(name));
    // Each program menu goes in front of Help, so program menus sit between Units and Help in the
    // order they are added.
    menuBar()->insertMenu(MenuHelp->menuAction(), menu);
    return menu;
}

QAction* TCalculatorForm::AddSearchModeItems(QMenu* menu, const char* listAllName, const QString& listAllCaption)
{
    QAction* listAll = MakeAction(menu, listAllName, listAllCaption, true);
    MenuSelectSfmin = MakeAction(menu, "MenuSelectSfmin", QStringLiteral("S&elect Sfmin"), true);
    // Both items are checkable and paired. The list-all item is returned so the program can hand
    // it to UseList.
    MakeRadioItems(listAll, MenuSelectSfmin);
    return listAll;
}

void TCalculatorForm::BuildLoadsGroup(QWidget* parent, const LoadsGroupPlaces& p)
{
    GB_Input = MakeGroup(parent, "GB_Input", p.caption, p.group.x(), p.group.y(), p.group.width(), p.group.height());
    // Three rows, each a rowStep apart. Each edit is raised by editRise relative to its label's
    // row.
    const int rows[3] = {p.top, p.top + p.rowStep, p.top + 2 * p.rowStep};
    MakeLabel(GB_Input, "Lbl_Moment", QStringLiteral("M :"), p.labelX, rows[0], p.labelWidth);
    MakeLabel(GB_Input, "Lbl_Load", QStringLiteral("N :"), p.labelX, rows[1], p.labelWidth);
    MakeLabel(GB_Input, "Lbl_Deflection", QStringLiteral("f :"), p.labelX, rows[2], p.labelWidth);
    auto edit = [&](const char* name, int row) {
        return MakeEdit(GB_Input, name, QStringLiteral("0"), p.editX, rows[row] - p.editRise, p.editWidth,
                        p.editHeight);
    };
    Edit_Moment = edit("Edit_Moment", 0);
    Edit_Load = edit("Edit_Load", 1);
    Edit_Deflection = edit("Edit_Deflection", 2);
    Lbl_MomentUnit = MakeLabel(GB_Input, "Lbl_MomentUnit", QStringLiteral("kNm/m"), p.unitX, rows[0], p.unitWidth);
    Lbl_LoadUnit = MakeLabel(GB_Input, "Lbl_LoadUnit", QStringLiteral("kN/m"), p.unitX, rows[1], p.unitWidth);
    Lbl_DeflectionUnit = MakeLabel(GB_Input, "Lbl_DeflectionUnit", QStringLiteral("cm"), p.unitX, rows[2], p.unitWidth);
    Edit_Moment->setToolTip(QStringLiteral(" Bending moment M "));
    Edit_Load->setToolTip(QStringLiteral(" Compression load N "));
    Edit_Deflection->setToolTip(QStringLiteral(" Deflection f "));
}

void TCalculatorForm::BuildWindowGroup(QWidget* parent, const WindowGroupPlaces& places)
{
    // Kept for AddWindowFields and for the group titles the two search modes set, so this must run
    // before them.
    windowPlaces_ = places;
    const QRect& g = places.group;
    GB_Sfmin = MakeGroup(parent, "GB_Sfmin", places.listAllTitle, g.x(), g.y(), g.width(), g.height());
}

void TCalculatorForm::AddWindowFields(double sfmaxDesign)
{
    const WindowGroupPlaces& p = windowPlaces_;
    Edit_Sfmin = MakeEdit(GB_Sfmin, "Edit_Sfmin", Fixed(1.5, 2), p.sfmin.x(), p.sfmin.y(), p.sfmin.width(),
                          p.sfmin.height());
    Lbl_Sf_Text = MakeLabel(GB_Sfmin, "Lbl_Sf_Text", p.textCaption, p.text.x(), p.text.y(), p.text.width(),
                            p.text.height());
    Lbl_Sf_Text->setAlignment(Qt::AlignCenter);
    Edit_SfMax = MakeEdit(GB_Sfmin, "Edit_SfMax", Fixed(sfmaxDesign, 2), p.sfmax.x(), p.sfmax.y(), p.sfmax.width(),
                          p.sfmax.height());
    // Both bounds and their caption stay hidden until Sfmin search is chosen.
    Lbl_Sf_Text->hide();
    Edit_Sfmin->hide();
    Edit_SfMax->hide();
}

void TCalculatorForm::UseList(QListWidget* list, QAction* listAllItem)
{
    list_ = list;
    listAllItem_ = listAllItem;
}

void TCalculatorForm::BindFrameHandlers()
{
    sps::OnSignal(MenuClose, &QAction::triggered, this, [this] { MenuCloseClick(); });
    sps::OnSignal(MenuMetric, &QAction::triggered, this, [this] { MenuMetricClick(); });
    sps::OnSignal(MenuImperial, &QAction::triggered, this, [this] { MenuImperialClick(); });
    sps::OnSignal(MenuUnits, &QMenu::aboutToShow, this, [this] { MenuUnitsClick(); });
    sps::OnSignal(MenuSelectSfmin, &QAction::triggered, this, [this] { MenuSelectSfminClick(); });
    sps::OnSignal(MenuAbout, &QAction::triggered, this, [this] { MenuAboutClick(); });

    using F = TCalculatorForm;
    // Each entry names a field, its options, and its change, enter, exit and key handlers. The
    // load fields carry their unit factors.
    BindNumericFields<F>(
        this, {
                  {Edit_Moment, {.factor = kMomentFactor}, &F::Edit_MomentChange, &F::Edit_MomentEnter,
                   &F::Edit_MomentExit, &F::Edit_MomentKeyPress},
                  {Edit_Load, {.factor = kLoadFactor}, &F::Edit_LoadChange, &F::Edit_LoadEnter, &F::Edit_LoadExit,
                   &F::Edit_LoadKeyPress},
                  {Edit_Deflection, {.factor = kDeflectionFactor}, &F::Edit_DeflectionChange,
                   &F::Edit_DeflectionEnter, &F::Edit_DeflectionExit, &F::Edit_DeflectionKeyPress},
                  {Edit_Sfmin, {}, &F::Edit_SfminChange, &F::Edit_SfminEnter, &F::Edit_SfminExit,
                   &F::Edit_SfminKeyPress},
                  // A text the key filter would not have let through leaves
                  // SfMax as it was.
                  {Edit_SfMax, {.reset = FieldReset::Previous}, &F::Edit_SfMaxChange, &F::Edit_SfMaxEnter,
                   &F::Edit_SfMaxExit, &F::Edit_SfMaxKeyPress},
              });

    // Showing a page runs its show handler; a change by the user then runs
    // PageControl1Change.
    pages_ = new PageSwitch(
        PageControl1, [this](QWidget* page) { TabSheetChanged(page, false); },
        [this](QWidget* page) { TabSheetChanged(page, true); }, [this] { PageControl1Change(); });
}

void TCalculatorForm::FinishForm()
{
    // Runs last, because the fixed size is the size hint of everything built before it.
    setFixedSize(sizeHint());
    CentreOnScreen(this);
}

// --- the frame's handlers ------------------------------------------------------

void TCalculatorForm::Edit_MomentKeyPress(QChar& key) { frame_->FilterNumericKey(Edit_Moment, key); }
// The key is passed by reference to the frame's filter.
void TCalculatorForm::Edit_LoadKeyPress(QChar& key) { frame_->FilterNumericKey(Edit_Load, key); }
void TCalculatorForm::Edit_DeflectionKeyPress(QChar& key) { frame_->FilterNumericKey(Edit_Deflection, key); }
void TCalculatorForm::Edit_SfminKeyPress(QChar& key) { frame_->FilterNumericKey(Edit_Sfmin, key); }
void TCalculatorForm::Edit_SfMaxKeyPress(QChar& key) { frame_->FilterNumericKey(Edit_SfMax, key); }
// The three load fields share one exit handling. Sfmin has its own, and SfMax exit goes through
// the Sf outcome.
void TCalculatorForm::Edit_MomentExit() { frame_->LoadFieldExit(Edit_Moment); }
void TCalculatorForm::Edit_LoadExit() { frame_->LoadFieldExit(Edit_Load); }
void TCalculatorForm::Edit_DeflectionExit() { frame_->LoadFieldExit(Edit_Deflection); }
void TCalculatorForm::Edit_SfminEnter() { frame_->SfminEnter(); }
void TCalculatorForm::Edit_SfminExit() { frame_->SfminExit(Edit_Sfmin); }
void TCalculatorForm::ClearPanelsEnter() { frame_->ClearPanelsEnter(); }

// --- loads -------------------------------------------------------------------

QLineEdit* TCalculatorForm::LoadEdit(LoadField field) const
{
    switch (field) {
    case LoadField::Moment:
        return Edit_Moment;
    case LoadField::Load:
        return Edit_Load;
    case LoadField::Deflection:
        break;
    }
    // Deflection, and any value the switch does not name, maps to the deflection field.
    return Edit_Deflection;
}

double& TCalculatorForm::LoadValue(LoadField field)
{
    switch (field) {
    case LoadField::Moment:
        return loads_.moment;
    case LoadField::Load:
        return loads_.load;
    case LoadField::Deflection:
        break;
    }
    return loads_.deflection;
}

void TCalculatorForm::LoadEnter(LoadField field) { frame_->ShowRangeHint(LoadLimit(field)); }

// A text over its limit recomputes too: what depends on the loads then shows
// "N/A".
void TCalculatorForm::LoadChange(LoadField field)
{
    // LimitedFieldChange is given the loads_ member itself as a reference, and returns whether the
    // text was accepted.
    const bool accepted = frame_->LimitedFieldChange(LoadEdit(field), LoadLimit(field), LoadValue(field));
    RefreshResults();
    if (accepted)
        LoadEnter(field);
}

void TCalculatorForm::Edit_MomentEnter() { LoadEnter(LoadField::Moment); }
void TCalculatorForm::Edit_LoadEnter() { LoadEnter(LoadField::Load); }
void TCalculatorForm::Edit_DeflectionEnter() { LoadEnter(LoadField::Deflection); }
void TCalculatorForm::Edit_MomentChange() { LoadChange(LoadField::Moment); }
void TCalculatorForm::Edit_LoadChange() { LoadChange(LoadField::Load); }
void TCalculatorForm::Edit_DeflectionChange() { LoadChange(LoadField::Deflection); }

bool TCalculatorForm::LoadsUsable() const
{
    // The loads are usable only when none of the three fields is over its limit.
    return !frame_->OverLimit(Edit_Moment) && !frame_->OverLimit(Edit_Load) && !frame_->OverLimit(Edit_Deflection);
}

void TCalculatorForm::ShowLoadsInNewUnits()
{
    for (LoadField field : {LoadField::Moment, LoadField::Load, LoadField::Deflection}) {
        const LimitedField limit = LoadLimit(field);
        const double value = LoadValue(field);
        const std::string text =
            metric_ ? MetricLoadText(value) : ImperialText(value, limit.factor, limit.imperialLimit, 1);
        frame_->ShowInNewUnits(LoadEdit(field), sps::QStr(text));
    }
}

// --- the safety window -------------------------------------------------------

void TCalculatorForm::ApplySfOutcome(const SfFieldOutcome& out)
{
    // Relist is passed as a callback, so the frame decides whether this outcome relists.
    frame_->ApplySfOutcome(out, Edit_Sfmin, Edit_SfMax, [this] { Relist(); });
}

// Each handler builds its outcome from the field's text, the current window_ and rules_, then
// applies it through ApplySfOutcome.
void TCalculatorForm::Edit_SfminChange() { ApplySfOutcome(SfminChanged(SfFieldText(Edit_Sfmin), window_, rules_)); }
void TCalculatorForm::Edit_SfMaxEnter() { ApplySfOutcome(SfMaxEntered(window_, rules_)); }
void TCalculatorForm::Edit_SfMaxChange() { ApplySfOutcome(SfMaxChanged(SfFieldText(Edit_SfMax), window_, rules_)); }
void TCalculatorForm::Edit_SfMaxExit() { ApplySfOutcome(SfMaxLeft(SfFieldText(Edit_SfMax), window_, rules_)); }

// --- search modes --------------------------------------------------------------

void TCalculatorForm::MenuSelectSfminClick()
{
    // When already searching, only the check mark is restored, so clicking the checked item
    // neither clears it nor relists.
    if (windowSearch_) {
        MenuSelectSfmin->setChecked(true);
        return;
    }
    GB_Sfmin->setTitle(windowPlaces_.searchTitle);
    ShowSearchFields(true, windowResults_, Lbl_Sf_Text, Edit_Sfmin, Edit_SfMax);
    windowSearch_ = true;
    MenuSelectSfmin->setChecked(true);
    // An empty field, or one that is no value, counts as empty: nothing can
    // be listed until it holds a value.
    window_ = WindowOfFields(Edit_Sfmin, Edit_SfMax);
    Edit_Sfmin->setFocus(Qt::OtherFocusReason);
    // Relist comes last so that it sees the new mode, window and visible fields.
    Relist();
}

void TCalculatorForm::SelectListAll()
{
    // When already listing all, only the list-all item's check is restored.
    if (!windowSearch_) {
        listAllItem_->setChecked(true);
        return;
    }
    GB_Sfmin->setTitle(windowPlaces_.listAllTitle);
    // Focus moves to the moment field before the Sf fields are hidden, so it is not left on a
    // hidden field.
    Edit_Moment->setFocus(Qt::OtherFocusReason);
    ShowSearchFields(false, windowResults_, Lbl_Sf_Text, Edit_Sfmin, Edit_SfMax);
    windowSearch_ = false;
    listAllItem_->setChecked(true);
    Relist();
}

// --- the list ------------------------------------------------------------------

std::vector<int32_t> TCalculatorForm::ListedRows() const
{
    // Returns the first listLines_ entries of the map. The indexMap given to ShowListLines must
    // hold at least rowLines entries.
    return std::vector<int32_t>(listIndexMap_.begin(), listIndexMap_.begin() + listLines_);
}

void TCalculatorForm::ShowListLines(const std::vector<std::string>& lines, std::vector<int32_t> indexMap,
                                    int rowLines)
{
    listIndexMap_ = std::move(indexMap);
    listLines_ = rowLines;
    // Signals are blocked while the list is refilled, so no selection handler runs for rows that
    // are being replaced.
    QSignalBlocker block(list_);
    list_->clear();
    for (const std::string& line : lines)
        list_->addItem(sps::QStr(line));
}

void TCalculatorForm::SetListRow(int row)
{
    QSignalBlocker block(list_);
    list_->setCurrentRow(row);
}

void TCalculatorForm::RelistKeepingLine()
{
    if (windowSearch_) {
        Relist();
        return;
    }
    const int keep = list_->currentRow();
    Relist();
    // In list-all mode the selected row is kept only while it is still a data line. With row 5
    // selected and 3 lines listed, nothing is kept. ListClick is called directly because
    // SetListRow blocks the list's signals.
    if (keep >= 0 && keep < listLines_) {
        SetListRow(keep);
        ListClick();
    }
}

// --- units ---------------------------------------------------------------------

void TCalculatorForm::MenuMetricClick() { SwitchUnits(true); }
void TCalculatorForm::MenuImperialClick() { SwitchUnits(false); }
void TCalculatorForm::ShowMetricCaptions() { ShowUnitCaptions(true); }
void TCalculatorForm::ShowImperialCaptions() { ShowUnitCaptions(false); }

void TCalculatorForm::SwitchUnits(bool metric)
{
    (metric ? MenuMetric : MenuImperial)->setChecked(true);
    // The menu item is checked even when the units do not change, so the menu always shows the
    // current units.
    if (metric_ == metric)
        return;
    metric_ = metric;
    if (metric)
        ShowMetricCaptions();
    else
        ShowImperialCaptions();
    UnitsSwitched();
}

// --- pages ---------------------------------------------------------------------

void TCalculatorForm::ShowPage(QWidget* page) { pages_->Show(page); }

void TCalculatorForm::TabSheetChanged(QWidget* page, bool shown)
{
    auto it = tabSheets_.find(page);
    // Pages not added through AddTabSheet, and missing handlers, are ignored.
    if (it == tabSheets_.end())
        return;
    const std::function<void()>& handler = shown ? it->second.show : it->second.leave;
    if (handler)
        handler();
}
bool TCalculatorForm::OnPage(const QWidget* page) const { return PageControl1->currentWidget() == page; }

// --- data file and settings ------------------------------------------------------

void TCalculatorForm::LoadDataFile(const std::function<void(const std::string& path)>& read)
{
    // The data file named by setup_.dataFileName is looked up in paths_.dataFolder, which is the
    // current directory unless one was given.
    cf::LoadDataFile(paths_.dataFolder, setup_.dataFileName, read);
}

TCalculatorForm::WindowTexts TCalculatorForm::ReadFrameSettings(const sps::TIniFile& ini)
{
    // The current metric_ is the default when the INI file has no Units entry.
    metric_ = ini.ReadBool("Units", "Metric", metric_);
    WindowTexts texts;
    texts.sfmin = SettingsNumberText(ini.ReadString("SFMinReq", "SFMinRequired", ""));
    texts.sfmax = SettingsNumberText(ini.ReadString("SFMaxReq", "SFMaxRequired", ""));
    frame_->LoadField(Edit_Sfmin, texts.sfmin);
    frame_->LoadField(Edit_SfMax, texts.sfmax);
    return texts;
}

void TCalculatorForm::UseDefaultSettings()
{
    metric_ = true;
    // Defaults are 1.50 and 10.00, with window_ set to the same values the fields show.
    frame_->LoadField(Edit_Sfmin, Fixed(1.5, 2));
    window_.sfMin = 1.5;
    frame_->LoadField(Edit_SfMax, Fixed(10.0, 2));
    window_.sfMax = 10.0;
}

void TCalculatorForm::ShowSettingsUnits()
{
    // The fields are built with metric captions, so only imperial settings need the captions
    // switched and the loads rewritten.
    if (metric_)
        return;
    ShowImperialCaptions();
    MenuImperial->setChecked(true);
    // The loads, 0 at start, as rule A writes them in imperial units.
    for (LoadField field : {LoadField::Moment, LoadField::Load, LoadField::Deflection})
        frame_->LoadField(LoadEdit(field), LoadTextOnExit(LoadEdit(field)->text(), false));
}

void TCalculatorForm::WriteSettings()
{
    sps::TIniFile ini(sps::StdStr(paths_.settingsPath));
    WriteCommonSettings(ini, metric_, Edit_Sfmin->text(), Edit_SfMax->text());
    WriteProgramSettings(ini);
    // Common keys are written before the program's own, and the file is updated once at the end.
    ini.UpdateFile();
}

// --- close and about -------------------------------------------------------------

void TCalculatorForm::MenuCloseClick() { close(); }

void TCalculatorForm::FormClose(QCloseEvent* ev)
{
    // Closing writes the settings through FormCloseWritingSettings, which is given
    // settingsWritten_ and uses WriteSettings as the writer.
    FormCloseWritingSettings(ev, settingsWritten_, [this] { WriteSettings(); });
}

void TCalculatorForm::closeEvent(QCloseEvent* ev) { FormClose(ev); }

void TCalculatorForm::MenuAboutClick()
{
    // With no about box set, the About command does nothing.
    if (aboutBox_)
        aboutBox_->ShowAbout(setup_.aboutNotice);
}

void FocusBendingMoment(QWidget* mainForm)
{
    // mainForm must be a TCalculatorForm, because the cast is not checked.
    static_cast<TCalculatorForm*>(mainForm)->Edit_Moment->setFocus(Qt::OtherFocusReason);
}

} // namespace cf
