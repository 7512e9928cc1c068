// The calculators' main form: what Kestrane's and Rovandel's TForm1 share.
// It owns the frame's components (the status bar, the File, Units and Help
// menus, the Sfmin search item, the page control, the loads group and the
// Sfmin and SfMax fields), the values they stand for (unit system, loads,
// safety window, search mode, the rows of the listed lines), the handlers
// the frame names, the unit switch's preamble, the close path that writes
// the settings, and the about box. A program's form builds its own tabs
// around these components and supplies what differs through a few virtual
// functions; its constructor reads as the order in which it builds them.
#pragma once

#include "calcframe/gui/events.h"
#include "calcframe/gui/frame.h"
#include "calcframe/loads.h"
#include "calcframe/sfwindow.h"

#include <QChar>
#include <QFont>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;

namespace sps {
class TIniFile;
} // namespace sps

namespace cf {

class PageSwitch;
class TAboutBox;
class TStatusBar;

// Where a calculator finds its files.
struct FormPaths {
    QString dataFolder;   // first place to look for the data file (default: current folder)
    QString settingsPath; // the settings file (default: beside the program, "<program>.INI")
};

// What a program's frame looks like and reads.
struct FrameSetup {
    QString caption;          // of the main form
    const char* dataFileName; // e.g. "WQ KX Data.daa"
    QString aboutNotice;      // shown by the about box
    std::optional<QFont> font; // the form's font; the application's when none
};

// Places of the loads group (design pixels): three rows, each a caption
// ("M :"), an edit field and a unit label.
struct LoadsGroupPlaces {
    QString caption;
    QRect group;
    int top;      // of the first row's labels
    int rowStep;
    int editRise; // how far an edit field stands above its row's labels
    int labelX, labelWidth;
    int editX, editWidth, editHeight;
    int unitX, unitWidth;
};

// The safety factor group, whose window fields show in the window search.
struct WindowGroupPlaces {
    QRect group;
    QString listAllTitle; // the group's caption while every row is listed
    QString searchTitle;  // and in the window search
    QRect sfmin, text, sfmax;
    QString textCaption;
};

enum class LoadField { Moment, Load, Deflection };

// A numeric field of a form and the form's handlers of its change, enter,
// exit and key press.
template <class Form>
struct NumericField {
    QLineEdit* edit;
    FieldRules rules;
    void (Form::*change)();
    void (Form::*enter)();
    void (Form::*exit)();
    void (Form::*keyPress)(QChar&);
};

class TCalculatorForm : public QMainWindow {
public:
    ~TCalculatorForm() override;

    // Reads the data file and the settings and fills the form, in the
    // program's order; raises ProgramEnd when the data file cannot be found
    // or read.
    virtual void FormCreate() = 0;
    void SetAboutBox(TAboutBox* box) { aboutBox_ = box; }

    // --- the frame's components ---------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    TStatusBar* SB1 = nullptr;
    QMenu* MenuFile = nullptr;
    QAction* MenuPrint = nullptr;
    QAction* MenuPrintToFile = nullptr;
    QAction* MenuClose = nullptr;
    QMenu* MenuUnits = nullptr;
    QAction* MenuMetric = nullptr;
    QAction* MenuImperial = nullptr;
    QAction* MenuSelectSfmin = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuAbout = nullptr;

    QGroupBox* GB_Input = nullptr;
    QLineEdit* Edit_Moment = nullptr;
    QLineEdit* Edit_Load = nullptr;
    QLineEdit* Edit_Deflection = nullptr;
    QLabel* Lbl_MomentUnit = nullptr;
    QLabel* Lbl_LoadUnit = nullptr;
    QLabel* Lbl_DeflectionUnit = nullptr;

    QGroupBox* GB_Sfmin = nullptr;
    QLineEdit* Edit_Sfmin = nullptr;
    QLabel* Lbl_Sf_Text = nullptr;
    QLineEdit* Edit_SfMax = nullptr;

    // --- the values the frame holds (metric) ---------------------------------
    bool Metric() const { return metric_; }
    // SearchMode: MenuSelectSfmin checked.
    bool WindowSearch() const { return windowSearch_; }
    double Moment() const { return loads_.moment; }
    double Load() const { return loads_.load; }
    double Deflection() const { return loads_.deflection; }
    double SfMin() const { return window_.sfMin; }
    double SfMax() const { return window_.sfMax; }
    // Rows of the listed lines, one per line.
    std::vector<int32_t> ListedRows() const;

    // --- the frame's handlers --------------------------------------------------
    // The key filter of the five fields.
    void Edit_MomentKeyPress(QChar& key);
    void Edit_LoadKeyPress(QChar& key);
    void Edit_DeflectionKeyPress(QChar& key);
    void Edit_SfminKeyPress(QChar& key);
    void Edit_SfMaxKeyPress(QChar& key);
    // Leaving the load fields (rule A) and Sfmin (rule B); entering Sfmin.
    void Edit_MomentExit();
    void Edit_LoadExit();
    void Edit_DeflectionExit();
    void Edit_SfminEnter();
    void Edit_SfminExit();
    // The loads: the range hint when entered; the program's limits at every
    // change, which recomputes.
    void Edit_MomentEnter();
    void Edit_LoadEnter();
    void Edit_DeflectionEnter();
    void Edit_MomentChange();
    void Edit_LoadChange();
    void Edit_DeflectionChange();
    // The safety window.
    void Edit_SfminChange();
    void Edit_SfMaxEnter();
    void Edit_SfMaxChange();
    void Edit_SfMaxExit();
    // The unit switch: the menu item checked; when the system changes, the
    // captions and then the program's part (UnitsSwitched).
    void MenuMetricClick();
    void MenuImperialClick();
    void ShowMetricCaptions();
    void ShowImperialCaptions();
    // Opening the "&Units" menu.
    virtual void MenuUnitsClick() {}
    // The window search: the window fields shown, the list filtered.
    void MenuSelectSfminClick();
    // Closing writes the settings once; the close is never refused.
    void MenuCloseClick();
    void FormClose(QCloseEvent* ev);
    void WriteSettings();
    void MenuAboutClick();

    // What every accepted change of an input recomputes.
    virtual void RefreshResults() = 0;
    // A change of page by the user.
    virtual void PageControl1Change() = 0;

protected:
    TCalculatorForm(const FormPaths& paths, const FrameSetup& setup, const SfWindowRules& rules,
                    QWidget* parent);

    // Building, in the order of the program's constructor: the program's
    // menu goes between "&Units" and "Hel&p"; the groups are made where the
    // program's tab needs them; BindFrameHandlers once every component
    // exists; FinishForm last.
    QMenu* AddProgramMenu(const QString& title, const char* name);
    void AddPageControl(QWidget* parent);
    // A tab sheet of the page control; showing it runs `show`, leaving it
    // `leave`.
    QWidget* AddTabSheet(const char* name, const QString& caption, std::function<void()> show,
                         std::function<void()> leave = {});
    // The two search mode items of `menu`: the list-all item (returned,
    // checked) and MenuSelectSfmin.
    QAction* AddSearchModeItems(QMenu* menu, const char* listAllName, const QString& listAllCaption);
    void BuildLoadsGroup(QWidget* parent, const LoadsGroupPlaces& places);
    // GB_Sfmin alone; the program puts its result labels in, then
    // AddWindowFields.
    void BuildWindowGroup(QWidget* parent, const WindowGroupPlaces& places);
    // Sfmin, the text between and SfMax in GB_Sfmin, hidden until the window
    // search; `sfmaxDesign` is SfMax's design value.
    void AddWindowFields(double sfmaxDesign);
    // The labels the window search hides (the list-all results).
    void HideInWindowSearch(std::vector<QWidget*> results) { windowResults_ = std::move(results); }
    // The list of sections or combinations and its list-all menu item.
    void UseList(QListWidget* list, QAction* listAllItem);
    void BindFrameHandlers();
    // Writing a field's text from code runs its change handler, as typing
    // does: the text takes the frame's input path to `change`.
    template <class Form>
    void BindNumericFields(Form* form, std::initializer_list<NumericField<Form>> fields)
    {
        for (const NumericField<Form>& f : fields) {
            frame_->BindField(f.edit, f.rules, [form, f] { (form->*f.change)(); });
            OnEnter(f.edit, [form, f] { (form->*f.enter)(); });
            OnExit(f.edit, [form, f] { (form->*f.exit)(); });
            OnKeyPress(f.edit, [form, f](QChar& key) { (form->*f.keyPress)(key); });
        }
    }
    // A fixed size, centred on the screen.
    void FinishForm();

    // What a program supplies.
    virtual LimitedField LoadLimit(LoadField field) const = 0;
    virtual void ShowUnitCaptions(bool metric) = 0;
    // The program's part of a unit switch, after the captions.
    virtual void UnitsSwitched() = 0;
    // Lists the rows again (the group's click handler).
    virtual void Relist() = 0;
    // The list's click handler.
    virtual void ListClick() = 0;
    // Keys of the program's own beside the frame's.
    virtual void WriteProgramSettings(sps::TIniFile& ini) {}

    CalcFrame& Frame() { return *frame_; }
    const CalcFrame& Frame() const { return *frame_; }

    // LoadCatalogueFile: finds the data file (or asks for it) and reads it
    // with `read`; raises ProgramEnd when the program has to end.
    void LoadDataFile(const std::function<void(const std::string& path)>& read);
    // The keys both calculators keep: the unit system and the window fields'
    // texts, which run their change handlers. Returns the texts as read.
    struct WindowTexts {
        QString sfmin;
        QString sfmax;
    };
    WindowTexts ReadFrameSettings(const sps::TIniFile& ini);
    // What the settings give when they cannot be used: metric units, Sfmin
    // 1.50 and SfMax 10.00.
    void UseDefaultSettings();
    // Imperial captions and menu item when the settings chose them.
    void ShowSettingsUnits();
    // The load fields in the new unit system, their values kept.
    void ShowLoadsInNewUnits();
    // False while a load field's text lies over its limit: nothing that
    // depends on the loads may be calculated then.
    bool LoadsUsable() const;
    // The list-all mode (the list-all item's click handler).
    void SelectListAll();
    // Enter handler of the grade boxes and radio groups: both panels cleared.
    void ClearPanelsEnter();

    void ShowPage(QWidget* page);
    bool OnPage(const QWidget* page) const;

    // The list: its lines with the row of each, filled with its signals
    // blocked; a line selected from code; the lines again, keeping the
    // selected line in the list-all mode.
    // `indexMap` gives the row of each of the first `rowLines` lines.
    void ShowListLines(const std::vector<std::string>& lines, std::vector<int32_t> indexMap, int rowLines);
    void SetListRow(int row);
    void RelistKeepingLine();

    FormPaths paths_;
    bool metric_ = false;       // false until the settings are read
    bool windowSearch_ = false; // SearchMode: MenuSelectSfmin checked
    Loads loads_;
    SfWindow window_;
    std::vector<int32_t> listIndexMap_;
    int listLines_ = 0; // lines of the list that show a row
    TAboutBox* aboutBox_ = nullptr;

private:
    void closeEvent(QCloseEvent* ev) override;
    void SwitchUnits(bool metric);
    void TabSheetChanged(QWidget* page, bool shown);
    QLineEdit* LoadEdit(LoadField field) const;
    double& LoadValue(LoadField field);
    void LoadEnter(LoadField field);
    void LoadChange(LoadField field);
    void ApplySfOutcome(const SfFieldOutcome& out);

    FrameSetup setup_;
    const SfWindowRules& rules_;
    WindowGroupPlaces windowPlaces_;
    std::unique_ptr<CalcFrame> frame_;
    PageSwitch* pages_ = nullptr;
    struct TabSheetHandlers {
        std::function<void()> show;
        std::function<void()> leave;
    };
    std::map<const QWidget*, TabSheetHandlers> tabSheets_;
    QListWidget* list_ = nullptr;
    QAction* listAllItem_ = nullptr;
    std::vector<QWidget*> windowResults_;
    bool settingsWritten_ = false;
};

// Start-up gives the focus to the bending moment field of the main form, so
// that the first keys typed go there, before the splash window takes it.
void FocusBendingMoment(QWidget* mainForm);

} // namespace cf
