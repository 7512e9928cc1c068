// Rovandel's main form: start-up, settings, data file, menus by tab and the
// layout that depends on the screen resolution.
#include "form_fixture.h"

#include "calcframe/gui/startup.h"
#include "calcframe/gui/testsupport/clipping.h"
#include "calcframe/gui/aboutbox.h"
#include "corrosion/catalogue.h"
#include "corrosion/gui/startup.h"
#include "platform/gui/qtext.h"

#include <QPalette>
#include <functional>

namespace {

using crtest::Rovandel;

// Key lines of an ini text, in order.
std::vector<std::string> KeyLines(const std::string& text)
{
    // Appends one '\n' so a last line without a line end is still seen, and drops a trailing '\r'
    // so CRLF and LF texts give the same keys; section headers and blank lines have no '=' and are
    // skipped. Example: "[Units]\r\nMetric=1" gives {"Metric=1"}.
    std::vector<std::string> keys;
    std::string line;
    for (char c : text + "\n") {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find('=') != std::string::npos)
                keys.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return keys;
}

TEST(RovandelStart, WithoutSettingsImperialWithEmptyWindowAndFirstSectionSelected)
{
    // nullptr means no settings file exists, so the form starts from its defaults, which the
    // checks below show to be imperial units.
    Rovandel r(nullptr);
    cr::TForm1& f = *r.form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Rovandel "));
    EXPECT_FALSE(f.Metric());
    EXPECT_TRUE(f.MenuImperial->isChecked());
    EXPECT_EQ(f.Lbl_MomentUnit->text(), QStringLiteral("kips*ft/ft"));
    EXPECT_EQ(f.GB_SSP->title(), QString::fromUtf8(" SSP section    Sx,ini (in³/ft) "));
    EXPECT_EQ(f.Lbl_Summary_Front3->text(), QStringLiteral(" mils"));
    // The empty fields as leaving them writes them in imperial units.
    for (const QLineEdit* e : {f.Edit_Moment, f.Edit_Load, f.Edit_Deflection, f.Edit_SSPLength, f.Edit_WallLength})
        EXPECT_EQ(e->text(), QStringLiteral("0.0")) << e->objectName().toStdString();
    // With no settings the Sf fields stay empty, and the getters then return 1000000 for Sfmin and
    // 0 for SfMax.
    EXPECT_TRUE(f.Edit_Sfmin->text().isEmpty());
    EXPECT_TRUE(f.Edit_SfMax->text().isEmpty());
    EXPECT_DOUBLE_EQ(f.SfMin(), 1000000.0);
    EXPECT_DOUBLE_EQ(f.SfMax(), 0.0);

    // Every section listed, the first one selected and current.
    const cr::Catalogue& cat = f.Catalogue();
    ASSERT_EQ(f.LB_SSP->count(), cat.SectionCount());
    EXPECT_EQ(f.LB_SSP->currentRow(), 0);
    EXPECT_EQ(f.Section().name, cat.sectionNames[0]);
    EXPECT_EQ(r.Lines()[0], sps::QStr(cr::SectionListLine(cat, 0, false)));
    // In imperial units the grade box holds the catalogue's imperial grades.
    EXPECT_EQ(f.CB_SteelGrades->count(), static_cast<int>(cat.imperialGrades.names.size()));

    // Code tables, atmospheric environments, service life " 0" first.
    EXPECT_TRUE(f.MenuEC3Rates->isChecked());
    // Checked yet disabled: the Input tab is current, and on it the rate-source menus are off.
    EXPECT_FALSE(f.MenuEC3Rates->isEnabled());
    EXPECT_EQ(f.CB_ServiceLife->currentText(), QStringLiteral(" 0"));
    // One item more than the catalogue's choices: the leading " 0".
    EXPECT_EQ(f.CB_ServiceLife->count(), 1 + static_cast<int>(cat.serviceLifeChoices.size()));
    EXPECT_EQ(f.RG_Front_Detail->Count(), static_cast<int>(cat.environments[cr::kAtmospheric].descriptions.size()));
    EXPECT_EQ(f.RG_Front_Detail->title(), QStringLiteral(" Chapter 4 "));
    EXPECT_EQ(f.Lbl_Summary_Front4->text(), sps::QStr(cat.environments[cr::kAtmospheric].descriptions[0]));
    EXPECT_FALSE(f.RG_A690->isEnabled());
    EXPECT_EQ(f.Lbl_Red_Sx2->text(), QStringLiteral(" Sx,ini "));
    EXPECT_EQ(f.Lbl_Sf_Result->text(), QStringLiteral("N/A"));
    EXPECT_FALSE(f.Lbl_SFRed->isEnabled()); // no loss in the list-all mode
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheetInput);
    EXPECT_TRUE(r.platform.messages->calls.empty());
    EXPECT_EQ(r.SettingsText(), "<none>");

    // Closing writes the settings even though the Sf fields were empty: imperial units with Sfmin
    // 1.50 and SfMax 10.00.
    f.MenuClose->trigger();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(KeyLines(r.SettingsText()),
              (std::vector<std::string>{"Metric=0", "SFMinRequired=1.50", "SFMaxRequired=10.00"}));
}

TEST(RovandelStart, SettingsAreReadAndWrittenBack)
{
    // Read, kept and written back.
    {
        // Plain "\n" line ends, unlike the CRLF of kMetricSettings; both are read.
        Rovandel r("[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=2.00\n[SFMaxReq]\nSFMaxRequired=2.30\n");
        EXPECT_TRUE(r.form->Metric());
        EXPECT_EQ(r.form->Edit_SfMax->text(), QStringLiteral("2.30"));
        r.form->close();
        EXPECT_EQ(KeyLines(r.SettingsText()),
                  (std::vector<std::string>{"Metric=1", "SFMinRequired=2.00", "SFMaxRequired=2.30"}));
    }
    // SfMax 2.10 is below 1.1 x 2.00: kept in its field, written as 10.00.
    {
        Rovandel r("[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=2.00\n[SFMaxReq]\nSFMaxRequired=2.10\n");
        EXPECT_EQ(r.form->Edit_SfMax->text(), QStringLiteral("2.10"));
        r.form->close();
        // Index 2 is SfMax, the third key line in the written order.
        EXPECT_EQ(KeyLines(r.SettingsText())[2], "SFMaxRequired=10.00");
    }
    // The accepted bound itself (1.1 x 1.50 = 1.65) survives a restart.
    {
        Rovandel r("[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\nSFMaxRequired=1.65\n");
        r.form->close();
        EXPECT_EQ(KeyLines(r.SettingsText())[2], "SFMaxRequired=1.65");
    }
    // A value that is no number: metric units, 1.50 and 10.00, nothing reported.
    {
        // Metric=0 and SfMax 3 are valid here, yet both are dropped as well: one value that is no
        // number puts every setting back to its default.
        Rovandel r("[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=abc\n[SFMaxReq]\nSFMaxRequired=3\n");
        EXPECT_TRUE(r.form->Metric());
        EXPECT_EQ(r.form->Edit_Sfmin->text(), QStringLiteral("1.50"));
        EXPECT_EQ(r.form->Edit_SfMax->text(), QStringLiteral("10.00"));
        EXPECT_DOUBLE_EQ(r.form->SfMax(), 10.0);
        EXPECT_TRUE(r.platform.messages->calls.empty());
        EXPECT_TRUE(r.Beeps().empty());
        // Panel 1 of the status bar carries the error notices; empty means reading raised none.
        EXPECT_TRUE(r.Panel(1).isEmpty());
    }
}

TEST(RovandelStart, StartsSilentlyAndConsistentWithTheSettingsItWrote)
{
    // The first run writes Sfmin 1.50 over a field that shows 1.50 at the
    // next start: its change handler still runs, so SfMax 10.00 is accepted.
    std::string own;
    {
        // A run without a settings file gives the text the program writes on its own.
        Rovandel first(nullptr);
        first.form->close();
        own = first.SettingsText();
    }
    // Each run starts from that same text and must write it back unchanged, so start-up and close
    // agree on two runs in a row.
    for (int run = 0; run < 2; ++run) {
        Rovandel r(own.c_str());
        cr::TForm1& f = *r.form;
        EXPECT_TRUE(r.Beeps().empty()) << run;
        EXPECT_TRUE(r.Panel(1).isEmpty()) << run;
        EXPECT_EQ(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
        EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("10.00"));
        EXPECT_DOUBLE_EQ(f.SfMin(), 1.5) << run;
        EXPECT_DOUBLE_EQ(f.SfMax(), 10.0) << run;
        // Black text: the SfMax field is not marked as a wrong entry.
        EXPECT_EQ(f.Edit_SfMax->palette().color(QPalette::Text), QColor(Qt::black)) << run;
        f.close();
        EXPECT_EQ(r.SettingsText(), own) << run;
    }
}

TEST(RovandelStart, DataFileMissingOrCorrupted)
{
    // The fake platform records every message box and answers them from `answers` in order; "No"
    // declines to browse for the data file.
    sps::FakePlatform platform;
    QTemporaryDir dir;
    platform.messages->answers = {sps::TMsgResult::No};
    {
        // The data folder is an empty temporary directory, so the catalogue file is missing; after
        // the question FormCreate ends the program by throwing cf::ProgramEnd.
        cr::TForm1 form(cr::FormPaths{dir.path(), dir.filePath(QStringLiteral("Rovandel.INI"))});
        EXPECT_THROW(form.FormCreate(), cf::ProgramEnd);
    }
    // Exactly one message: nothing else is shown after the refusal.
    ASSERT_EQ(platform.messages->calls.size(), 1u);
    EXPECT_EQ(platform.messages->calls[0].text,
              "Unable to find the file \"SSP Rovandel.daa\" or corrupted file.\n"
              "Would you like to browse your computer for the file?\n"
              "Click \"No\" to exit application.");

    // Copies only the first 700 bytes of the shipped data file from the current folder, giving a
    // truncated file that the reader must reject.
    QFile in(QString::fromLatin1(cr::kCatalogueFileName));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(dir.filePath(QString::fromLatin1(cr::kCatalogueFileName)));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.readAll().left(700));
    out.close();
    cr::TForm1 form(cr::FormPaths{dir.path(), dir.filePath(QStringLiteral("Rovandel.INI"))});
    EXPECT_THROW(form.FormCreate(), cf::ProgramEnd);
    // This time the file is found, so the second message is the corruption notice rather than the
    // browse question.
    ASSERT_EQ(platform.messages->calls.size(), 2u);
    EXPECT_EQ(platform.messages->calls[1].text, cr::kCatalogueCorrupted);
    EXPECT_EQ(platform.messages->calls[1].kind, sps::TMsgKind::Error); // the program ends
}

TEST(RovandelStart, MenusFollowTheTab)
{
    Rovandel r;
    cr::TForm1& f = *r.form;
    // Flag order: print, print to file, list all sections, Sf search, code rates, project rates,
    // metric, imperial.
    auto state = [&f] {
        return std::vector<bool>{f.MenuPrint->isEnabled(),     f.MenuPrintToFile->isEnabled(),
                                 f.MenuSelectSection->isEnabled(), f.MenuSelectSfmin->isEnabled(),
                                 f.MenuEC3Rates->isEnabled(),   f.MenuProjectRates->isEnabled(),
                                 f.MenuMetric->isEnabled(),     f.MenuImperial->isEnabled()};
    };
    // The SF table tab turns all eight off, the Rates tab only the rate sources and units on, the
    // Input tab printing, the list modes and units.
    r.ClickTab(f.TabSheetSFTable);
    EXPECT_EQ(state(), (std::vector<bool>{false, false, false, false, false, false, false, false}));
    r.ClickTab(f.TabSheetRates);
    EXPECT_EQ(state(), (std::vector<bool>{false, false, false, false, true, true, true, true}));
    r.ClickTab(f.TabSheetInput);
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, true, false, false, true, true}));
}

TEST(RovandelLayout, DescriptionLabelsScaleWithTheResolution)
{
    const cr::LabelConstraints at96 = cr::ScaledDescriptionConstraints(96);
    EXPECT_EQ(at96.maxHeight, 95);
    EXPECT_EQ(at96.maxWidth, 150);
    EXPECT_EQ(at96.minWidth, 145);
    // Widths scale by 120 / 96 = 1.25, so the minimum width 145 becomes 181.25, shown as 181.
    const cr::LabelConstraints at120 = cr::ScaledDescriptionConstraints(120);
    EXPECT_EQ(at120.maxHeight, 117); // 112.5 rounds to 112
    EXPECT_EQ(at120.maxWidth, 188);  // 187.5 rounds to 188
    EXPECT_EQ(at120.minWidth, 181);

    // On the form: the scaled constraints, each label centred below its caption.
    Rovandel r;
    cr::TForm1& f = *r.form;
    EXPECT_EQ(f.Lbl_Summary_Front4->maximumHeight(), 95);
    EXPECT_EQ(f.Lbl_Summary_Back4->minimumWidth(), 145);
    // The label's centre must lie within one pixel of the middle between the caption's bottom and
    // the group box's height less 13.
    const int below = f.Lbl_Summary_Front1->geometry().bottom() + 1;
    const int room = f.GB_Loss_Summary->height() - 13;
    EXPECT_NEAR(f.Lbl_Summary_Front4->y() + f.Lbl_Summary_Front4->height() / 2.0, (below + room) / 2.0, 1.0);
}

TEST(RovandelLayout, SummaryGridSizes)
{
    // A fake text measurer of 6 pixels per character, so every width follows from the length of a
    // name alone.
    auto width = [](const std::string& s) { return static_cast<int>(6 * s.size()); };
    const std::vector<std::string> sections{"KX 13", "KX 16 long name"};
    const std::vector<std::string> grades{"S 355 GP", "A 690"};
    // Each column is its section name's width plus 10, at least 40: "KX 16 long name" is 15
    // characters, 90 + 10 = 100. The first column starts from the longest grade, "S 355 GP", 6 x 8
    // = 48 pixels.
    cr::SfGridLayout g = cr::LayoutSfGridFor(sections, grades, 96, 13, 1000, width);
    EXPECT_EQ(g.rowHeight, 19);
    EXPECT_EQ(g.columnWidths, (std::vector<int>{40, 100})); // 30 + 10 is below 40
    EXPECT_EQ(g.column0Width, 62);                          // 1.3 x 48 = 62.4
    EXPECT_EQ(g.row0Height, 29);
    EXPECT_FALSE(g.scrollBar);
    EXPECT_EQ(g.height, 2 * 19 + 29 + 14);

    // 144 pixels per inch: k = 2 (1.5 rounds to 2); too narrow: a scroll bar.
    g = cr::LayoutSfGridFor(sections, grades, 144, 13, 150, width);
    // At k = 2 the padding and the floor double too: 90 + 20 = 110 for the long name, while 30 +
    // 20 falls below the floor of 80.
    EXPECT_EQ(g.rowHeight, 36);
    EXPECT_EQ(g.columnWidths, (std::vector<int>{80, 110}));
    EXPECT_TRUE(g.scrollBar);
    EXPECT_EQ(g.height, 2 * 36 + (20 + 36) + 68);
    // 120 pixels per inch: k = 1.
    EXPECT_EQ(cr::LayoutSfGridFor(sections, grades, 120, 13, 1000, width).rowHeight, 19);
}

} // namespace

namespace {

TEST(RovandelLayout, NoTextIsCutOnAnyTabInEitherUnitSystem)
{
    Rovandel r;
    cr::TForm1& f = *r.form;
    // Visits every tab and expects no widget with cut text, then goes back to the Input tab so
    // that later typing reaches its fields.
    auto check = [&](const char* state) {
        for (QWidget* page : {f.TabSheetInput, f.TabSheetSFTable, f.TabSheetRates}) {
            r.ClickTab(page);
            EXPECT_EQ(cf::test::ClippedTexts(&f).join(QLatin1Char('\n')).toStdString(), "")
                << state << ", " << page->objectName().toStdString();
        }
        r.ClickTab(f.TabSheetInput);
    };
    // The most detail items (soil) on both faces.
    r.CodeLosses(100, 30, cr::kSoil, 1, cr::kSoil, 4);
    // Only the Rates tab is checked here, where the detail radio groups are.
    r.ClickTab(f.TabSheetRates);
    EXPECT_EQ(cf::test::ClippedTexts(&f).join(QLatin1Char('\n')).toStdString(), "") << "soil details";
    // The longest texts: sea water details, loads, a wall, the largest section.
    r.CodeLosses(100, 30, cr::kWater, 1, cr::kWater, 3);
    // The moment and load limits of the data file, 11000 and 35000, give the longest numbers these
    // fields accept.
    r.Type(f.Edit_Moment, QStringLiteral("11000"));
    r.Type(f.Edit_Load, QStringLiteral("35000"));
    r.Type(f.Edit_Deflection, QStringLiteral("50"));
    // The lengths are left so their fields are rewritten in their own formats before the check.
    r.TypeAndLeave(f.Edit_WallLength, QStringLiteral("2000"));
    r.TypeAndLeave(f.Edit_SSPLength, QStringLiteral("33"));
    r.SelectSection(QStringLiteral("GV 50"));
    check("metric");
    // The unit switch rewrites every field and caption, so each tab is checked again in imperial
    // units.
    f.MenuImperial->trigger();
    check("imperial");
    f.MenuSelectSfmin->trigger();
    check("imperial, search");
    r.ClickTab(f.TabSheetRates);
    f.MenuProjectRates->trigger();
    r.Click(f.RG_Project_Rates, 1);
    // A long project description must fit its field and labels as well.
    r.TypeAndLeave(f.Edit_Front_Descr, QStringLiteral("Harbour basin, north quay, splash zone below the deck"));
    check("imperial, project totals");
}

} // namespace

namespace {

TEST(RovandelStart, ProgramStartsWithItsTitleAboutBoxAndTheMomentFieldFocused)
{
    sps::FakePlatform platform;
    QTemporaryDir dir;
    // Reuses the running QApplication; StartCalculator builds the windows from the same
    // configuration main() uses and returns them for inspection.
    auto* app = static_cast<QApplication*>(QCoreApplication::instance());
    cf::StartedCalculator started = cf::StartCalculator(
        *app, cr::RovandelStartup(cr::FormPaths{QDir::currentPath(), dir.filePath(QStringLiteral("Rovandel.INI"))}));
    ASSERT_TRUE(started.mainForm);
    auto* f = static_cast<cr::TForm1*>(started.mainForm.get());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral(" Rovandel 1.0.2"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Rovandel "));
    EXPECT_EQ(f->focusWidget(), f->Edit_Moment);
    // The about box is a child of the main form, found by its object name; the dynamic_cast
    // confirms it is the program's own subclass.
    auto* about = dynamic_cast<cr::TRovandelAboutBox*>(f->findChild<cf::TAboutBox*>(QStringLiteral("RovandelAboutBox")));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral(" Rovandel About"));
    EXPECT_EQ(about->Version->text(), QStringLiteral("Beta Version 1.0.3,  October 2004"));
    f->MenuAbout->trigger();
    EXPECT_TRUE(about->Notice->text().startsWith(QStringLiteral("Rovandel")));
    // A splash window may not have been created, so its checks run only when one exists.
    if (started.splash) {
        EXPECT_EQ(started.splash->objectName(), QStringLiteral("RovandelSplashScreenBox"));
        EXPECT_NE(dynamic_cast<cr::TRovandelSplashScreenBox*>(started.splash.data()), nullptr);
    }
    // Closes the about box and destroys the main form while the temporary settings folder still
    // exists.
    about->close();
    started.mainForm.reset();
}

} // namespace
