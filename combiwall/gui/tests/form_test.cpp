// Kestrane's main form driven as a person would: typed keys, focus changes,
// menu commands and clicks; checks of the status bar, labels, list and beeps.
#include "form_fixture.h"

#include "calcframe/gui/radiogroup.h"
#include "combiwall/gui/startup.h"
#include "platform/numtext.h"

#include <QGroupBox>
#include <QPalette>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using cwtest::Kestrane;

// Imperial units, Sfmin 2.00 and Sfmax 3.00 (above 1.1 x 2.00 = 2.20), with the catalogue source
// enabled; the "\r\n" line ends are stripped by KeyLines.
const char* kValidSettings = "[Units]\r\nMetric=0\r\n[SFMinReq]\r\nSFMinRequired=2.00\r\n"
                             "[SFMaxReq]\r\nSFMaxRequired=3.00\r\n[WQ Catalogue]\r\nEnabled=1\r\n";

// Key lines of an ini text, in order.
std::vector<std::string> KeyLines(const std::string& text)
{
    std::vector<std::string> keys;
    // Walks the text one line at a time. A last line with no newline is taken up to the end, and
    // pos then jumps to text.size() so the loop stops.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // Drops the '\r' of a "\r\n" line end, so "Metric=0\r" compares equal to "Metric=0".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Section headers such as "[Units]" and blank lines have no '=' and are skipped, so only
        // keys and their order are compared; "[Units]\r\nMetric=0\r\n" gives {"Metric=0"}.
        if (line.find('=') != std::string::npos)
            keys.push_back(line);
        pos = end == std::string::npos ? text.size() : end + 1;
    }
    return keys;
}

// --- start-up and settings ---------------------------------------------------


TEST(KestraneSettings, NumbersMeanTheSameUnderEveryLocale)
{
    // Filled inside the inner scope and checked after the form and the comma separator are gone.
    std::string written;
    {
        // While this scope lives, numbers are shown with a comma, but the settings text below uses
        // points.
        const sps::TSeparatorScope comma(',');
        Kestrane k(kValidSettings); // written with "."
        cw::TForm1& f = *k.form;
        EXPECT_FALSE(f.Metric()); // not the fallback
        EXPECT_EQ(f.Edit_Sfmin->text(), QStringLiteral("2,00"));
        EXPECT_DOUBLE_EQ(f.SfMin(), 2.0);
        // The Sfmax value is typed with a point, and the field then shows it as 3,50 under the
        // comma separator.
        f.MenuSelectSfmin->trigger();
        k.TypeAndLeave(f.Edit_SfMax, QStringLiteral("3.5"));
        EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("3,50"));
        // Closing writes the settings, which must come out with points even under the comma
        // separator.
        f.MenuClose->trigger();
        written = k.SettingsText();
    }
    EXPECT_EQ(KeyLines(written), (std::vector<std::string>{"Metric=0", "SFMinRequired=2.00", "SFMaxRequired=3.50",
                                                           "Enabled=1"}));
    // A file written with "," under another locale reads the same.
    Kestrane k("[Units]\r\nMetric=0\r\n[SFMinReq]\r\nSFMinRequired=2,00\r\n[SFMaxReq]\r\nSFMaxRequired=3,50\r\n");
    EXPECT_FALSE(k.form->Metric());
    // With the default separator back in place, the file's comma-written 2,00 is shown as 2.00.
    EXPECT_EQ(k.form->Edit_Sfmin->text(), QStringLiteral("2.00"));
    EXPECT_DOUBLE_EQ(k.form->SfMin(), 2.0);
    EXPECT_DOUBLE_EQ(k.form->SfMax(), 3.5);
    EXPECT_TRUE(k.Beeps().empty());
}

TEST(KestraneSettings, NoFileStartsMetricAndWritesFourKeysAtClose)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // With no settings file, the form uses the fallback: metric units, Sfmin 1.50 and Sfmax 10.00.
    EXPECT_TRUE(f.Metric());
    EXPECT_TRUE(f.MenuMetric->isChecked());
    EXPECT_EQ(f.Edit_Sfmin->text(), QStringLiteral("1.50"));
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("10.00"));
    EXPECT_DOUBLE_EQ(f.SfMin(), 1.5);
    EXPECT_DOUBLE_EQ(f.SfMax(), 10.0);
    EXPECT_TRUE(f.CatalogueTabEnabled());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheetKestrane);
    EXPECT_EQ(f.Lbl_MomentUnit->text(), QStringLiteral("kNm/m"));
    // Every combination is listed and the first one is selected.
    EXPECT_EQ(f.LB_WQKX->count(), f.Data().catalogue.CombinationCount());
    EXPECT_EQ(f.LB_WQKX->currentRow(), 0);
    EXPECT_TRUE(k.Panel(0).startsWith(QStringLiteral(" Sx(WQ)= ")));
    EXPECT_TRUE(f.Lbl_Sf_Text->isHidden());
    EXPECT_EQ(k.SettingsText(), "<none>"); // reading does not create it

    f.MenuClose->trigger();
    EXPECT_FALSE(f.isVisible());
    // Four keys in a fixed order: units, Sfmin, Sfmax and catalogue source, with the factors
    // written to two decimals.
    EXPECT_EQ(KeyLines(k.SettingsText()),
              (std::vector<std::string>{"Metric=1", "SFMinRequired=1.50", "SFMaxRequired=10.00", "Enabled=1"}));
    EXPECT_NE(k.SettingsText().find("[Units]"), std::string::npos);
    EXPECT_NE(k.SettingsText().find("[WQ Catalogue]"), std::string::npos);
    // Neither starting nor closing raised a message box.
    EXPECT_TRUE(k.platform.messages->calls.empty());
}

TEST(KestraneSettings, ValidFileIsTakenAndWrittenBack)
{
    Kestrane k(kValidSettings);
    cw::TForm1& f = *k.form;
    EXPECT_FALSE(f.Metric());
    EXPECT_TRUE(f.MenuImperial->isChecked());
    EXPECT_EQ(f.Lbl_MomentUnit->text(), QStringLiteral("kips*ft/ft"));
    EXPECT_EQ(f.GB_WQKX->title(), QStringLiteral("   WQ / KX Comb.            Sx (in³/ft)  "));
    EXPECT_EQ(f.Edit_Sfmin->text(), QStringLiteral("2.00"));
    EXPECT_EQ(f.Edit_SfMax->text(), QStringLiteral("3.00"));
    // Moment, load and deflection start at 0.0 under imperial units as well.
    for (const QLineEdit* e : {f.Edit_Moment, f.Edit_Load, f.Edit_Deflection})
        EXPECT_EQ(e->text(), QStringLiteral("0.0")) << e->objectName().toStdString(); // as rule A writes them
    // close() is used instead of the menu command, and it writes the same four keys.
    f.close();
    EXPECT_EQ(KeyLines(k.SettingsText()),
              (std::vector<std::string>{"Metric=0", "SFMinRequired=2.00", "SFMaxRequired=3.00", "Enabled=1"}));
}

TEST(KestraneSettings, InconsistentOrOutOfRangeValuesFallBack)
{
    // 2.10 is not above 1.1 x 2.00: the fallback includes metric units.
    {
        Kestrane k("[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=2.00\n[SFMaxReq]\nSFMaxRequired=2.10\n");
        EXPECT_TRUE(k.form->Metric());
        EXPECT_EQ(k.form->Edit_Sfmin->text(), QStringLiteral("1.50"));
        EXPECT_EQ(k.form->Edit_SfMax->text(), QStringLiteral("10.00"));
        // Nothing is reported: no beep, no notice, SfMax black.
        EXPECT_TRUE(k.Beeps().empty());
        EXPECT_TRUE(k.Panel(1).isEmpty());
        EXPECT_EQ(k.form->Edit_SfMax->palette().color(QPalette::Text), QColor(Qt::black));
    }
    // Sfmin 7 is cleared by its change handler, so the fallback applies.
    {
        Kestrane k("[Units]\nMetric=0\n[SFMinReq]\nSFMinRequired=7.00\n[SFMaxReq]\nSFMaxRequired=9.00\n");
        EXPECT_TRUE(k.form->Metric());
        EXPECT_EQ(k.form->Edit_Sfmin->text(), QStringLiteral("1.50"));
        // Both factors fall back, not only Sfmin, and the units fall back with them.
        EXPECT_DOUBLE_EQ(k.form->SfMin(), 1.5);
        EXPECT_DOUBLE_EQ(k.form->SfMax(), 10.0);
    }
    // Values that are no numbers count as empty: fallback, nothing reported.
    {
        Kestrane k("[Units]\nMetric=zero\n[SFMinReq]\nSFMinRequired=abc\n[SFMaxReq]\nSFMaxRequired=.\n");
        EXPECT_TRUE(k.form->Metric());
        EXPECT_EQ(k.form->Edit_Sfmin->text(), QStringLiteral("1.50"));
        EXPECT_TRUE(k.platform.messages->calls.empty());
        EXPECT_TRUE(k.Beeps().empty());
    }
}

TEST(KestraneSettings, SfMaxAtTheShownBoundIsKeptAcrossARestart)
{
    // The field accepts SfMax = 1.1 x Sfmin (the hint's "1.65 =< Sfmax"); the
    // settings must keep it too instead of falling back to 10.00.
    std::string written;
    {
        Kestrane k("[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\nSFMaxRequired=1.65\n");
        EXPECT_EQ(k.form->Edit_Sfmin->text(), QStringLiteral("1.50"));
        EXPECT_EQ(k.form->Edit_SfMax->text(), QStringLiteral("1.65"));
        k.form->close();
        written = k.SettingsText();
    }
    // Written back unchanged, so the inclusive bound holds when the settings are read as well as
    // when they are typed.
    EXPECT_EQ(KeyLines(written),
              (std::vector<std::string>{"Metric=1", "SFMinRequired=1.50", "SFMaxRequired=1.65", "Enabled=1"}));
}

TEST(KestraneSettings, MissingMetricKeyStartsImperialAndSfMaxIsCappedAt100)
{
    // There is no [Units] section at all, and 150.00 lies above the cap of 100.
    Kestrane k("[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\nSFMaxRequired=150.00\n");
    // A missing Metric key gives imperial units, whereas having no file at all gives metric.
    EXPECT_FALSE(k.form->Metric());
    EXPECT_EQ(k.form->Edit_SfMax->text(), QStringLiteral("100.00"));
    EXPECT_DOUBLE_EQ(k.form->SfMax(), 100.0);
    // Capped while the settings are read: nothing is reported.
    EXPECT_TRUE(k.Panel(1).isEmpty());
    EXPECT_TRUE(k.Beeps().empty());
    // The imperial labels follow from the missing key: kips/ft for the load and ft for the wall
    // length.
    EXPECT_EQ(k.form->Lbl_LoadUnit->text(), QStringLiteral("kips/ft"));
    EXPECT_EQ(k.form->Lbl_LengthWQUnits->text(), QStringLiteral("ft"));
}

TEST(KestraneSettings, BuiltUpSourceStartsOnTheBuiltUpTab)
{
    Kestrane k("[Units]\nMetric=1\n[SFMinReq]\nSFMinRequired=1.50\n[SFMaxReq]\nSFMaxRequired=10.00\n"
               "[WQ Catalogue]\nEnabled=0\n");
    // Enabled=0 selects the built-up source. The catalogue tab is disabled, its menu commands are
    // greyed out and the built-up tab is shown.
    EXPECT_FALSE(k.form->CatalogueTabEnabled());
    EXPECT_EQ(k.form->PageControl1->currentWidget(), k.form->TabSheetKestrane_Own);
    EXPECT_TRUE(k.form->MenuWQOwn->isChecked());
    EXPECT_FALSE(k.form->MenuSelectCombination->isEnabled());
    EXPECT_FALSE(k.form->MenuSelectSfmin->isEnabled());
    k.form->close();
    // The source is written back as the last key.
    EXPECT_EQ(KeyLines(k.SettingsText()).back(), "Enabled=0");
}

TEST(KestraneSettings, EmptyOrUnparsableFieldsAreWrittenAsDefaults)
{
    Kestrane k;
    cw::TForm1& f = *k.form;
    // An empty Sfmax and a lone "." in Sfmin are set directly on the fields.
    f.Edit_SfMax->setText(QString());
    f.Edit_Sfmin->setText(QStringLiteral("."));
    f.close();
    // Each unusable field is written as its default, 1.50 and 10.00, and no error is shown for
    // either.
    EXPECT_EQ(KeyLines(k.SettingsText()),
              (std::vector<std::string>{"Metric=1", "SFMinRequired=1.50", "SFMaxRequired=10.00", "Enabled=1"}));
    EXPECT_TRUE(k.platform.messages->calls.empty());
}

TEST(KestraneSettings, AWriteFailureIsShownOnceAndTheFormClosesAnyway)
{
    Kestrane k;
    // The settings path lies in a folder that does not exist.
    k.form = nullptr;
    auto form = std::make_unique<cw::TForm1>(
        cw::FormPaths{QDir::currentPath(), k.dir.filePath(QStringLiteral("missing/Kestrane.INI"))});
    form->FormCreate();
    form->show();
    // close() still returns true and hides the form even though the settings cannot be written.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    // A second close adds no second error: the message count checked below stays at one.
    form->close();
    ASSERT_EQ(k.platform.messages->calls.size(), 1u);
    EXPECT_EQ(k.platform.messages->calls[0].kind, sps::TMsgKind::Error);
}

TEST(KestraneDataFile, MissingFileAsksAndNoEndsTheProgram)
{
    sps::FakePlatform platform;
    QTemporaryDir empty;
    // The fake answers No to the only question, which ends start-up with cf::ProgramEnd.
    platform.messages->answers = {sps::TMsgResult::No};
    cw::TForm1 form(cw::FormPaths{empty.path(), empty.filePath(QStringLiteral("Kestrane.INI"))});
    EXPECT_THROW(form.FormCreate(), cf::ProgramEnd);
    ASSERT_EQ(platform.messages->calls.size(), 1u);
    EXPECT_EQ(platform.messages->calls[0].text,
              "Unable to find the file \"WQ KX Data.daa\" or corrupted file.\n"
              "Would you like to browse your computer for the file?\n"
              "Click \"No\" to exit application.");
    EXPECT_EQ(platform.messages->calls[0].buttons, sps::TMsgButtons::YesNo);
    // Answering No opens no file dialog.
    EXPECT_EQ(platform.files->calls.size(), 0u);
    // Ending at start-up writes no settings file.
    EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("Kestrane.INI"))));
}

TEST(KestraneDataFile, ACorruptedFileIsReportedAndEndsTheProgram)
{
    sps::FakePlatform platform;
    QTemporaryDir dir;
    // Copies only the first 500 bytes of the data file shipped in the working folder, so the copy
    // cannot be loaded as a catalogue.
    QFile in(QStringLiteral("WQ KX Data.daa"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QFile out(dir.filePath(QStringLiteral("WQ KX Data.daa")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(in.readAll().left(500));
    out.close();
    cw::TForm1 form(cw::FormPaths{dir.path(), dir.filePath(QStringLiteral("Kestrane.INI"))});
    EXPECT_THROW(form.FormCreate(), cf::ProgramEnd);
    ASSERT_EQ(platform.messages->calls.size(), 1u);
    EXPECT_EQ(platform.messages->calls[0].text,
              "\"WQ KX Data.daa\" file seems to be corrupted. Reinstall original file.");
    EXPECT_EQ(platform.messages->calls[0].kind, sps::TMsgKind::Error); // the program ends
}

TEST(KestraneDataFile, BrowsingFindsTheFileInAnotherFolder)
{
    sps::FakePlatform platform;
    QTemporaryDir empty;
    // Yes to the question; the fake file dialog then returns the shipped data file in the working
    // folder.
    platform.messages->answers = {sps::TMsgResult::Yes};
    platform.files->answers = {QDir::current().filePath(QStringLiteral("WQ KX Data.daa")).toStdString()};
    cw::TForm1 form(cw::FormPaths{empty.path(), empty.filePath(QStringLiteral("Kestrane.INI"))});
    form.FormCreate();
    // More than 100 combinations show that the file found by browsing was loaded.
    EXPECT_GT(form.LB_WQKX->count(), 100);
    // The dialog's filter is given as "description|pattern".
    EXPECT_EQ(platform.files->calls.at(0).params.filter, "Data files only (*.daa)|*.daa");
}

} // namespace

namespace {

TEST(KestraneStart, ProgramStartsWithItsTitleSplashWindowAndAboutBox)
{
    sps::FakePlatform platform;
    QTemporaryDir dir;
    // StartCalculator needs the running QApplication, so the one the test process already has is
    // reused.
    auto* app = static_cast<QApplication*>(QCoreApplication::instance());
    cf::StartedCalculator started = cf::StartCalculator(
        *app, cw::KestraneStartup(cw::FormPaths{QDir::currentPath(), dir.filePath(QStringLiteral("Kestrane.INI"))}));
    ASSERT_TRUE(started.mainForm);
    // mainForm holds a base pointer, and here it is the TForm1 made by KestraneStartup's form
    // creator.
    auto* f = static_cast<cw::TForm1*>(started.mainForm.get());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("WQ KX Kestrane"));
    EXPECT_EQ(f->focusWidget(), f->Edit_Moment); // the first keys typed go there
    auto* about =
        dynamic_cast<cw::TKestraneAboutBox*>(f->findChild<cf::TAboutBox*>(QStringLiteral("KestraneAboutBox")));
    ASSERT_NE(about, nullptr);
    f->MenuAbout->trigger();
    EXPECT_TRUE(about->isVisible());
    // A splash may be absent, so its name is checked only when one was made.
    if (started.splash) {
        EXPECT_EQ(started.splash->objectName(), QStringLiteral("SplashScreenBox"));
    }
    about->close();
    started.mainForm.reset();
}

} // namespace
