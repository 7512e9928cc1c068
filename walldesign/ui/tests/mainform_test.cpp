// The main window's commands with injected dialogs: saving and the save
// question, opening, numbering, the enabled commands, auto-save, settings,
// the error box.
#include "walldesign/ui/tests/tavelond_fixture.h"

#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/stream.h"
#include "walldesign/ui/enhgridview.h"
#include "walldesign/ui/resultforms.h"
#include "walldesign/ui/settingsform.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <set>

namespace wdtest {
namespace {

using sps::TMsgResult;

// Tests the main window's commands through the Tavelond fixture, whose fake platform hands out
// queued answers for message boxes and file dialogs, records each call, and supplies fake timers,
// print and modal-dialog hooks. Each test builds a fresh fixture, drives the form through its
// click handlers, actions or keys, and then checks the form's fields, the tree, the files in the
// fixture's temporary folder, the status text and the texts shown in the error box. Answers are
// used in queue order, so each answers list must match the number of questions the next steps ask.
// This helper reads a whole file so saved output can be compared byte for byte.
std::vector<uint8_t> Bytes(const QString& path) { return sps::ReadFileBytes(path.toStdString()); }

TEST(MainForm, QuerySaveAnswersWhetherTheProjectMayBeDropped)
{
    Tavelond t;
    TMainForm& f = *t.form;
    EXPECT_TRUE(f.QuerySave());
    EXPECT_TRUE(t.fake.messages->calls.empty());

    // Adding a wall marks the project modified, which is what makes the next QuerySave ask at all;
    // the first QuerySave above had nothing to ask.
    f.NewWallItemClick(f.NewHeadwallItem);
    ASSERT_TRUE(f.Modified);
    // Two answers for two calls: Cancel refuses to drop the project, while No drops it without
    // saving, so QuerySave returns true.
    t.fake.messages->answers = {TMsgResult::Cancel, TMsgResult::No};
    EXPECT_FALSE(f.QuerySave());
    EXPECT_TRUE(f.QuerySave());
    ASSERT_EQ(t.fake.messages->calls.size(), 2u);
    EXPECT_EQ(t.fake.messages->calls[0].caption, "Confirmation");
    EXPECT_EQ(t.fake.messages->calls[0].text, "The project has modified.\nDo you want to save it ?");
    EXPECT_EQ(t.fake.messages->calls[0].buttons, sps::TMsgButtons::YesNoCancel);

    // Yes, then the Save As dialog is cancelled: nothing is saved.
    t.fake.messages->answers = {TMsgResult::Yes};
    // With no file name the Yes leads to the Save As dialog, and no file answer is queued for it,
    // so QuerySave returns false and the mark stays.
    EXPECT_FALSE(f.QuerySave());
    EXPECT_TRUE(f.Modified);

    // Yes, and the save fails: its error is shown and the project stays.
    f.FileName = t.Path("missing/folder/p.spc").toStdString();
    t.fake.messages->answers = {TMsgResult::Yes};
    EXPECT_FALSE(f.QuerySave());
    EXPECT_EQ(t.ErrorTexts().size(), 1u);
    EXPECT_TRUE(f.Modified);

    // Closing the window asks the same; Cancel keeps it open.
    f.show();
    t.fake.messages->answers = {TMsgResult::Cancel};
    // close() runs the same save question; Cancel makes it return false and the window stays
    // visible.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());

    // Yes, and the save works.
    f.FileName = t.Path("p.spc").toStdString();
    t.fake.messages->answers = {TMsgResult::Yes};
    EXPECT_TRUE(f.QuerySave());
    EXPECT_FALSE(f.Modified);
    EXPECT_TRUE(QFileInfo::exists(t.Path("p.spc")));
    EXPECT_EQ(f.StatusText(), "File saved");
}

TEST(MainForm, StartUpEndsWithoutTheCatalogueFilesAndWritesNothing)
{
    sps::FakePlatform fake;
    QTemporaryDir empty;
    QString settings = empty.filePath(QStringLiteral("Tavelond.ini"));
    std::string error;
    try {
        // The settings file lives in the same empty folder, so the test can show that the failed
        // start leaves no ini behind.
        BuildMainWindow(TMainFormPaths{empty.path(), settings}, nullptr);
    } catch (const sps::Exception& e) {
        error = e.Message();
    }
    // The error must name the missing catalogue file; the streamed message makes a failure
    // readable.
    EXPECT_NE(error.find("sheetpiles.dat"), std::string::npos) << error;
    EXPECT_FALSE(QFileInfo::exists(settings));
}

TEST(MainForm, SectionsAreNumberedAfterTheHighestAndCancelledOnesVanish)
{
    Tavelond t;
    TMainForm& f = *t.form;
    for (int i = 0; i < 3; i++)
        f.NewWallItemClick(f.BuildButton);
    EXPECT_EQ(f.NextSectionNumber(), 4);
    // Removing a section asks first; this default answers every later yes/no question with Yes.
    t.fake.messages->yesNoDefault = TMsgResult::Yes; // removing, the user confirms
    t.Select({"Section 2"});
    f.RemoveSectionItemClick();
    EXPECT_EQ(f.SectionList().size(), 2u);
    // The next number is one above the highest left, not the count: with 1 and 3 left it is 4, not
    // 3.
    EXPECT_EQ(f.NextSectionNumber(), 4); // 1 and 3 give 4
    // Selecting any node below a section selects that section for removal, here Section 3, leaving
    // only Section 1, so the next number is 2.
    t.Select({"Section 3", "Headwall", "Input"});
    f.RemoveSectionItemClick();
    EXPECT_EQ(f.NextSectionNumber(), 2);

    // An editor that returns false cancels the new section: neither the section list nor the tree
    // grows.
    t.editor = [](TInputForm&) { return false; };
    f.NewWallItemClick(f.NewAnchorwallItem);
    EXPECT_EQ(f.SectionList().size(), 1u);
    EXPECT_EQ(f.TreeView->topLevelItemCount(), 1);
    // Each of the four new walls opened the editor on page 0, the cancelled one included.
    EXPECT_EQ(t.edits, (std::vector<int>{0, 0, 0, 0}));

    // The tree of a section: wall, its groups and pages, expanded.
    QTreeWidgetItem* section = t.Node({"Section 1"});
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->childCount(), 1);
    QTreeWidgetItem* input = t.Node({"Section 1", "Headwall", "Input"});
    ASSERT_NE(input, nullptr);
    // Six input pages; their order gives the page indices recorded in edits, so Boussinesq is 4
    // and Sheet Pile section is 5.
    ASSERT_EQ(input->childCount(), 6);
    EXPECT_EQ(input->child(5)->text(0), "Sheet Pile section");
    EXPECT_TRUE(input->isExpanded());
    EXPECT_EQ(t.Node({"Section 1", "Headwall", "Results"})->child(1)->text(0), "Diagram");

    // An input page opens the editor on its page; OK marks the project.
    f.Modified = false;
    t.editor = [](TInputForm&) { return true; };
    t.DoubleClick({"Section 1", "Headwall", "Input", "Boussinesq"});
    // Boussinesq is the fifth page, so the editor is opened on index 4.
    EXPECT_EQ(t.edits.back(), 4);
    EXPECT_TRUE(f.Modified);
}

TEST(MainForm, CommandsFollowTheSelection)
{
    Tavelond t;
    TMainForm& f = *t.form;
    // The order of the flags is Print item, Print button, Remove button, Add anchorwall, Remove
    // anchorwall; every expectation below uses it.
    auto state = [&f] {
        return std::vector<bool>{f.PrintItem->isEnabled(), f.PrintButton->isEnabled(), f.RemoveButton->isEnabled(),
                                 f.AddAnchorwallItem->isEnabled(), f.RemoveAnchorwallItem->isEnabled()};
    };
    EXPECT_EQ(state(), (std::vector<bool>{false, false, false, false, false}));

    f.NewWallItemClick(f.NewHeadwallItem);
    t.Select({"Section 1"});
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, true, false}));
    // Support is set directly, so UpdateActions is called to recompute the enabled commands from
    // it; a cantilever headwall cannot take an anchor wall.
    f.SelectedSection()->HeadWall->Support = spCantilever;
    f.UpdateActions();
    EXPECT_FALSE(f.AddAnchorwallItem->isEnabled());
    f.SelectedSection()->HeadWall->Support = spFree;

    f.AddAnchorwallItemClick();
    ASSERT_NE(f.SelectedSection()->AnchorWall, nullptr);
    // Selecting a node deep below the anchor wall still makes that wall the selected one, which
    // enables removing it and disables adding another.
    t.Select({"Section 1", "Anchorwall", "Results", "Table"});
    EXPECT_EQ(f.SelectedWall(), f.SelectedSection()->AnchorWall);
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, false, true}));
    // A second anchor wall is refused.
    EXPECT_FALSE(sps::RunGuarded([&f] { f.AddAnchorwallItemClick(); }));
    EXPECT_EQ(t.ErrorTexts().back(), "Section 1 already has an anchorwall");

    // Removing the anchor wall frees it and its node.
    f.Modified = false;
    t.fake.messages->yesNoDefault = TMsgResult::Yes; // the user confirms
    f.RemoveAnchorwallItemClick();
    EXPECT_EQ(f.SectionList()[0]->AnchorWall, nullptr);
    // With the anchor wall gone the section holds only its headwall.
    EXPECT_EQ(f.SectionList()[0]->ComponentCount(), 1);
    EXPECT_EQ(t.Node({"Section 1", "Anchorwall"}), nullptr);
    EXPECT_TRUE(f.Modified);
    t.Select({"Section 1"});
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, true, false}));

    // A section of an anchor wall alone: nothing to add or remove there.
    f.NewWallItemClick(f.NewAnchorwallItem);
    t.Select({"Section 2", "Anchorwall"});
    EXPECT_EQ(state(), (std::vector<bool>{true, true, true, false, false}));
    // Called directly despite the disabled action, the click still leaves the anchor wall in
    // place.
    f.RemoveAnchorwallItemClick();
    EXPECT_NE(f.SectionList()[1]->AnchorWall, nullptr);
}

TEST(MainForm, RemovingASectionOrAnAnchorwallAsksFirstWithNoAsTheDefault)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.OpenProject(Tavelond::ExamplePath().toStdString());
    f.NewWallItemClick(f.BuildButton);
    f.Modified = false;
    // Checks the last recorded question: its caption, text, question kind and Yes/No buttons with
    // No as the default.
    auto asked = [&t](const std::string& text) {
        ASSERT_FALSE(t.fake.messages->calls.empty());
        const auto& call = t.fake.messages->calls.back();
        EXPECT_EQ(call.caption, "Confirmation");
        EXPECT_EQ(call.text, text);
        EXPECT_EQ(call.kind, sps::TMsgKind::Question);
        EXPECT_EQ(call.buttons, sps::TMsgButtons::YesNoDefaultNo);
    };

    // No (the default) keeps the wall.
    t.Select({"Section 1", "Anchorwall"});
    f.RemoveAnchorwallItem->trigger();
    asked("Do you want to remove the Anchorwall of Section 1 with its input?");
    EXPECT_NE(t.Node({"Section 1", "Anchorwall"}), nullptr);
    EXPECT_FALSE(f.Modified);
    t.fake.messages->answers = {TMsgResult::Yes};
    f.RemoveAnchorwallItem->trigger();
    EXPECT_EQ(t.Node({"Section 1", "Anchorwall"}), nullptr);
    EXPECT_TRUE(f.Modified);

    // A double click on the tool button asks twice: the second press, meant
    // for the first question, keeps the next section.
    t.Select({"Section 1"});
    t.fake.messages->answers = {TMsgResult::Yes};
    f.RemoveButton->trigger();
    asked("Do you want to remove Section 1 with its walls and their input?");
    // The second press asks about Section 2 and, with the queue empty, gets the default No, so
    // Section 2 stays.
    f.RemoveButton->trigger();
    asked("Do you want to remove Section 2 with its walls and their input?");
    EXPECT_EQ(f.SectionList().size(), 1u);
    ASSERT_NE(t.Node({"Section 2"}), nullptr);
    // Four questions in all: two for the anchor wall and two for the sections; none raised an
    // error.
    EXPECT_EQ(t.fake.messages->calls.size(), 4u);
    EXPECT_TRUE(t.ErrorTexts().empty());
}

TEST(MainForm, OpenAndSaveThroughTheCommandsGiveTheSameBytes)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.ProjectName = "Old";
    f.Modified = true;
    t.fake.files->answers = {Tavelond::ExamplePath().toStdString()};
    // Opening over a modified project asks the save question first; No drops the old project.
    t.fake.messages->answers = {TMsgResult::No};
    f.OpenItemClick();
    ASSERT_EQ(t.fake.files->calls.size(), 1u);
    EXPECT_EQ(t.fake.files->calls[0].params.title, "Open Project");
    // The filter pairs a description with a pattern, separated by bars.
    EXPECT_EQ(t.fake.files->calls[0].params.filter, "Sheetpile Calculation|*.spc|All files|*.*");
    EXPECT_EQ(f.FileName, Tavelond::ExamplePath().toStdString());
    EXPECT_EQ(f.windowTitle(), "Tavelond - " + Tavelond::ExamplePath());
    EXPECT_FALSE(f.Modified);
    EXPECT_EQ(f.StatusText(), "File loaded");
    EXPECT_EQ(f.ProjectName, "Example Quay, Berth 2");
    ASSERT_NE(t.Node({"Section 1", "Anchorwall", "Input"}), nullptr);

    t.fake.files->answers = {t.Path("copy.spc").toStdString()};
    f.SaveAsItemClick();
    EXPECT_EQ(t.fake.files->calls[1].params.title, "Save Project");
    EXPECT_EQ(t.fake.files->calls[1].params.defaultExt, "spc");
    // Saving under a new name gives a file with exactly the bytes of the opened example.
    EXPECT_EQ(Bytes(t.Path("copy.spc")), Bytes(Tavelond::ExamplePath()));
    EXPECT_EQ(f.FileName, t.Path("copy.spc").toStdString());

    // Save keeps the previous file as ".bak".
    f.ProjectName = "Changed";
    // The file on disk before this save is the copy just written, so the .bak must equal the
    // example while the new .spc differs.
    f.SaveItemClick();
    EXPECT_EQ(Bytes(t.Path("copy.bak")), Bytes(Tavelond::ExamplePath()));
    EXPECT_NE(Bytes(t.Path("copy.spc")), Bytes(Tavelond::ExamplePath()));

    // New drops everything, the name and the mark included.
    f.Modified = true;
    t.fake.messages->answers = {TMsgResult::No};
    // New asks the save question because of the mark; No drops everything and FileName goes back
    // to Noname.
    f.NewItemClick();
    EXPECT_TRUE(f.SectionList().empty());
    EXPECT_EQ(f.ProjectName, "");
    EXPECT_FALSE(f.Modified);
    EXPECT_EQ(f.FileName, "Noname");
}

TEST(MainForm, AFailedOpenKeepsWhatWasReadUntitledAndTheProgramGoesOn)
{
    Tavelond t;
    TMainForm& f = *t.form;
    // The example, then its section again, cut short.
    std::vector<uint8_t> bytes = Bytes(Tavelond::ExamplePath());
    // Skips three leading records, each a byte, a length byte and that many bytes: with lengths 4,
    // 0 and 10 the offset goes 6, 8, 20.
    size_t header = 0;
    for (int i = 0; i < 3; i++)
        header += 2 + bytes.at(header + 1);
    std::vector<uint8_t> damaged = bytes;
    // Appends the data after those records once more, with the last 40 bytes cut, so the file
    // reads one whole section and then breaks in the repeated one.
    damaged.insert(damaged.end(), bytes.begin() + static_cast<long>(header), bytes.end() - 40);
    WriteText(t.Path("damaged.spc"), std::string(damaged.begin(), damaged.end()));

    t.fake.files->answers = {t.Path("damaged.spc").toStdString()};
    f.OpenItem->trigger();
    ASSERT_EQ(t.ErrorTexts().size(), 1u);
    // rfind with position 0 checks that the error text starts with the message and the path.
    EXPECT_EQ(t.ErrorTexts()[0].rfind("Invalid project file " + t.Path("damaged.spc").toStdString(), 0), 0u)
        << t.ErrorTexts()[0];
    // The section read before the break stays on screen, but the project is untitled, so it cannot
    // later overwrite the damaged file.
    EXPECT_EQ(f.SectionList().size(), 1u);
    EXPECT_EQ(f.TreeView->topLevelItemCount(), 1);
    EXPECT_EQ(f.FileName, "Noname");
    EXPECT_EQ(f.windowTitle(), "Tavelond - Noname");

    // A later save asks for a name instead of overwriting the damaged file.
    f.SaveItem->trigger();
    // Save on an untitled project goes to the save dialog; no name is queued, so the damaged file
    // keeps its bytes.
    EXPECT_TRUE(t.fake.files->calls.back().save);
    EXPECT_EQ(Bytes(t.Path("damaged.spc")), damaged);

    // The program goes on.
    f.NewItem->trigger();
    EXPECT_TRUE(f.SectionList().empty());

    // The same at start-up with the last file.
    std::string settings = "[Preferences]\nOpenLastFile=1\nLastFile=" + t.Path("damaged.spc").toStdString() + "\n";
    Tavelond again(settings.c_str());
    EXPECT_EQ(again.ErrorTexts().size(), 1u);
    EXPECT_EQ(again.form->SectionList().size(), 1u);
    EXPECT_EQ(again.form->FileName, "Noname");
}

TEST(MainForm, AutoSaveWritesACopyBesideTheProjectOrIntoTheBackupFolder)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.NewWallItemClick(f.NewHeadwallItem);
    ASSERT_TRUE(f.Modified);
    // An untitled project has no folder to write beside, so the timer writes nothing.
    f.TimerTimer(); // untitled: nothing
    EXPECT_TRUE(QDir(t.dir.path()).entryList(QDir::Files).isEmpty());

    // Beside the project, named after it, never as Save's backup "quay.bak".
    auto copyIn = [&f](const QString& folder, const QString& project) {
        const QFileInfo copy(QString::fromStdString(f.AutoSaveFileName()));
        return copy.exists() && copy.absolutePath() == folder && copy.fileName().startsWith(project + ".") &&
               copy.fileName().endsWith(QStringLiteral(".autosave"));
    };
    f.FileName = t.Path("quay.spc").toStdString();
    WriteText(t.Path("quay.spc"), "old");
    // Auto-save writes only the copy: the project file keeps its content, no .bak appears and the
    // modified mark stays set.
    f.TimerTimer();
    EXPECT_TRUE(copyIn(t.dir.path(), "quay.spc")) << f.AutoSaveFileName();
    EXPECT_FALSE(QFileInfo::exists(t.Path("quay.bak")));
    EXPECT_EQ(ReadText(t.Path("quay.spc")), "old");
    EXPECT_TRUE(f.Modified);
    EXPECT_EQ(f.StatusText(), "File auto-saved");

    QDir(t.dir.path()).mkdir(QStringLiteral("backups"));
    f.BackupPath = t.Path("backups").toStdString();
    // With a backup folder set, the copy goes there instead of beside the project.
    f.TimerTimer();
    EXPECT_TRUE(copyIn(t.Path("backups"), "quay.spc")) << f.AutoSaveFileName();

    // A project named *.bak is never overwritten by its own copy.
    f.BackupPath.clear();
    f.FileName = t.Path("odd.bak").toStdString();
    WriteText(t.Path("odd.bak"), "project");
    // The project's own name ends in .bak, yet the copy still gets its .autosave ending and leaves
    // the project file untouched.
    f.TimerTimer();
    EXPECT_EQ(ReadText(t.Path("odd.bak")), "project");
    EXPECT_TRUE(copyIn(t.dir.path(), "odd.bak")) << f.AutoSaveFileName();

    // The timer runs from the settings and goes on after a failed save.
    f.AutoSave = true;
    f.BackupPath = t.Path("missing").toStdString();
    // The fixture's modal hook rejects by default, so the settings dialog is cancelled; the
    // fixture already holds its one timer.
    f.SettingsItemClick(); // cancelled: nothing changes
    ASSERT_EQ(t.fake.timers->timers.size(), 1u);
    sps::FakeTimer* timer = t.fake.timers->timers[0];
    t.onModal = [](QDialog&) { return int(QDialog::Accepted); };
    f.SettingsItemClick();
    EXPECT_TRUE(timer->Enabled());
    // A period of ten minutes, as 10 × 60 × 1000 = 600000 ms.
    EXPECT_EQ(timer->Interval(), 10 * 60 * 1000);
    // The failure shows in the status bar, not in a box.
    timer->Tick();
    EXPECT_TRUE(t.ErrorTexts().empty());
    EXPECT_EQ(f.StatusText().toStdString(), "File not auto-saved: Cannot create a file in folder " +
                                                t.Path("missing").toStdString() + ": No such file or directory");
    EXPECT_TRUE(timer->Enabled());

    // The timer rests while a save runs, the Save As dialog included.
    struct TimerWatch : sps::FakeFileDialogs {
        sps::ITimer* timer = nullptr;
        std::vector<bool> enabled;
        std::string Save(const sps::TFileDialogParams& params) override
        {
            enabled.push_back(timer->Enabled());
            return FakeFileDialogs::Save(params);
        }
    };
    auto watch = std::make_shared<TimerWatch>();
    watch->timer = timer;
    watch->answers = {t.Path("named.spc").toStdString()};
    // Replaces the platform's file dialogs for the rest of the test so the watch sees the Save As
    // call.
    sps::CurrentPlatform().fileDialogs = watch;
    f.SaveAsItemClick();
    // The timer was stopped while the dialog ran and is running again after the save.
    EXPECT_EQ(watch->enabled, std::vector<bool>{false});
    EXPECT_TRUE(timer->Enabled());
    EXPECT_TRUE(QFileInfo::exists(t.Path("named.spc")));
}

// Serializes one wall into a byte buffer so its stored input can be compared exactly.
std::vector<uint8_t> DataOf(const TWall& wall)
{
    sps::ByteWriter out;
    sps::TWriter writer(out);
    wall.WriteData(writer);
    return out.Bytes();
}

// Collects each section's headwall, then its anchor wall, skipping any that is null.
std::vector<TWall*> Walls(const TMainForm& f)
{
    std::vector<TWall*> walls;
    for (TSection* section : f.SectionList())
        for (TWall* wall : {static_cast<TWall*>(section->HeadWall), static_cast<TWall*>(section->AnchorWall)})
            if (wall)
                walls.push_back(wall);
    return walls;
}

// Every input page of the example opened and confirmed untouched, in one
// unit system: every wall's stored input stays byte for byte.
class ConfirmedPages : public ::testing::TestWithParam<uint8_t> {};

TEST_P(ConfirmedPages, KeepTheExampleByteForByte)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.OpenProject(Tavelond::ExamplePath().toStdString());
    std::vector<TWall*> walls = Walls(f);
    ASSERT_EQ(walls.size(), 2u);
    // The example has no user-defined pressure (here one with more decimals
    // than shown); a flag may be any byte but 0.
    walls[1]->Pressures = {TPressure{12.5004f, 30.1f, 1.3f, 4.71234f}};
    // Any nonzero byte counts as set; 2 checks that confirming does not rewrite it as another true
    // value.
    walls[0]->Behind.AutoCoefficients = 2;
    std::vector<std::vector<uint8_t>> before;
    for (TWall* wall : walls)
        before.push_back(DataOf(*wall));
    (GetParam() == kMetric ? f.MetricItem : f.ImperialItem)->trigger();
    const QString pages[] = {"Geodata", "Soil Layers", "Concentrated Forces", "Userdefined Pressures", "Boussinesq",
                             "Sheet Pile section"};
    // Two walls with six pages each give the twelve edits; the fixture's default editor confirms
    // each one.
    for (const char* wall : {"Headwall", "Anchorwall"})
        for (const QString& page : pages)
            t.DoubleClick({"Section 1", wall, "Input", page});
    EXPECT_EQ(t.edits.size(), 12u);
    EXPECT_TRUE(t.ErrorTexts().empty());
    EXPECT_TRUE(f.Modified);
    // Switches back to metric before the stored input is compared.
    f.MetricItem->trigger();
    for (size_t i = 0; i < walls.size(); i++)
        EXPECT_EQ(DataOf(*walls[i]), before[i]) << walls[i]->GetName();
}

INSTANTIATE_TEST_SUITE_P(UnitSystems, ConfirmedPages, ::testing::Values(kMetric, kImperial),
                         [](const ::testing::TestParamInfo<uint8_t>& units) {
                             // Names each instance after its unit system.
                             return std::string(units.param == kMetric ? "Metric" : "Imperial");
                         });

TEST(MainForm, EnterOnATreeNodeDoesWhatADoubleClickDoes)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.OpenProject(Tavelond::ExamplePath().toStdString());
    TWall* head = f.SectionList()[0]->HeadWall;
    // The dialog opens on the page with the focus in it.
    bool focusOnPage = false;
    // Records whether the focus, when the editor runs, sits inside the page the dialog opened on.
    t.editor = [&focusOnPage](TInputForm& d) {
        QWidget* focus = d.focusWidget();
        focusOnPage = focus && d.PageControl->currentWidget()->isAncestorOf(focus);
        return true;
    };
    t.Select({"Section 1", "Anchorwall", "Input", "Soil Layers"});
    QTest::keyClick(f.TreeView, Qt::Key_Return);
    EXPECT_EQ(t.edits, std::vector<int>{1});
    EXPECT_TRUE(focusOnPage);
    EXPECT_TRUE(f.Modified);
    t.Select({"Section 1", "Headwall", "Results", "Table"});
    // The keypad Enter key, with its modifier, acts like Return and opens the results table
    // window.
    QTest::keyClick(f.TreeView, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_NE(head->TablesWindow, nullptr);
    // Tab leads out of the result window back to the tree, and Shift+Tab in.
    auto* tables = dynamic_cast<TTableForm*>(head->TablesWindow);
    ASSERT_NE(tables, nullptr);
    f.show();
    // For each direction, starts in the grid and presses the key up to three times until the focus
    // leaves the table window; it must land on the tree, and the opposite key must lead back in.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        tables->Grid->setFocus();
        for (int n = 0; n < 3 && tables->isAncestorOf(f.focusWidget()); n++)
            QTest::keyClick(f.focusWidget(), key);
        EXPECT_EQ(f.focusWidget(), f.TreeView);
        QTest::keyClick(f.TreeView, key == Qt::Key_Tab ? Qt::Key_Backtab : Qt::Key_Tab);
        EXPECT_TRUE(tables->isAncestorOf(f.focusWidget()));
    }
    // A node with children opens or closes, as on a double click.
    t.Select({"Section 1", "Headwall"});
    QTreeWidgetItem* node = f.TreeView->currentItem();
    ASSERT_TRUE(node->isExpanded());
    // On a node with children Enter only toggles expansion and opens no editor, so edits stays at
    // one.
    QTest::keyClick(f.TreeView, Qt::Key_Return);
    EXPECT_FALSE(node->isExpanded());
    QTest::keyClick(f.TreeView, Qt::Key_Return);
    EXPECT_TRUE(node->isExpanded());
    EXPECT_EQ(t.edits.size(), 1u);
    EXPECT_TRUE(t.ErrorTexts().empty());
}

TEST(MainForm, AFailedOpenLeavesNoNoticeOfTheProjectBefore)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.OpenProject(Tavelond::ExamplePath().toStdString());
    f.FileName = t.Path("quay.spc").toStdString();
    f.Modified = true;
    // Produces a status text that the failed open below must clear.
    f.TimerTimer();
    ASSERT_EQ(f.StatusText(), "File auto-saved");
    f.Modified = false;
    // A four-byte file that is not a valid project.
    WriteText(t.Path("broken.spc"), "TPF0");
    t.fake.files->answers = {t.Path("broken.spc").toStdString()};
    f.OpenItem->trigger();
    EXPECT_EQ(t.ErrorTexts().size(), 1u);
    EXPECT_EQ(f.StatusText(), "");
}

TEST(MainForm, AnUntitledProjectsDocumentIsNamedAfterTheWall)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.OpenProject(Tavelond::ExamplePath().toStdString());
    t.Select({"Section 1", "Headwall"});
    t.onModal = [](QDialog&) { return int(QDialog::Accepted); };
    std::vector<std::string> names;
    // Records the document name offered to the print dialog and returns no printer.
    t.fake.prints->choosePrinter = [&names](const sps::TPrintDialogParams& params) {
        names.push_back(params.documentName);
        return std::unique_ptr<sps::TPrinter>();
    };
    f.ProjectName.clear();
    f.PrintItem->trigger();
    f.ProjectName = "Quay";
    f.PrintItem->trigger();
    ASSERT_EQ(names.size(), 2u);
    // Without a project name the document name is the wall and section alone, and the proposed PDF
    // file is named after it.
    EXPECT_EQ(QFileInfo(QString::fromStdString(sps::ProposedPdfFile(names[0]))).fileName(),
              "Headwall - Section 1.pdf");
    // With a project name it is put in front, joined by " - ".
    EXPECT_EQ(names[1], "Quay - Headwall - Section 1");
}

TEST(MainForm, EveryDialogRunsThroughTheProgramDialogsWhileAnnounced)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.OpenProject(Tavelond::ExamplePath().toStdString());
    std::vector<bool> up;
    // Both hooks record whether a modal dialog is reported as up while they run, and reject.
    t.onModal = [&up](QDialog&) {
        up.push_back(sps::ModalDialogUp());
        return int(QDialog::Rejected);
    };
    t.editor = [&up](TInputForm&) {
        up.push_back(sps::ModalDialogUp());
        return false;
    };
    f.AboutItem->trigger();
    f.Project1->trigger();
    f.SettingsItem->trigger();
    t.DoubleClick({"Section 1", "Headwall", "Input", "Geodata"});
    f.PrintItem->trigger();
    // The fake records each dialog by name, in the order the commands opened them.
    EXPECT_EQ(t.fake.dialogs->calls,
              (std::vector<std::string>{"AboutForm", "InfoForm", "SettingsForm", "InputForm", "PrintForm"}));
    EXPECT_EQ(up, std::vector<bool>(5, true));
    // Once all dialogs have ended none is reported as up.
    EXPECT_FALSE(sps::ModalDialogUp());
}

TEST(MainForm, TheItemsOfEveryMenuHaveDistinctMnemonics)
{
    Tavelond t;
    TMainForm& f = *t.form;
    f.OpenProject(Tavelond::ExamplePath().toStdString());
    // Opens both result windows first so the menus are checked with them open.
    t.DoubleClick({"Section 1", "Headwall", "Results", "Table"});
    t.DoubleClick({"Section 1", "Headwall", "Results", "Diagram"});
    auto mnemonic = [](const QString& text) {
        // Finds the first single ampersand and returns the next character in lower case; a doubled
        // ampersand is a literal one and is skipped. For example, "Save &As" gives 'a'.
        for (qsizetype i = 0; i + 1 < text.size(); i++) {
            if (text[i] == '&' && text[i + 1] == '&')
                i++;
            else if (text[i] == '&')
                return text[i + 1].toLower();
        }
        return QChar();
    };
    auto distinct = [&](const QList<QAction*>& actions, const QString& menu) {
        std::set<QChar> seen;
        for (QAction* a : actions) {
            QChar m = mnemonic(a->text());
            // Separators and items without a mnemonic are ignored; any repeated character fails
            // with the menu and the item's text.
            if (a->isSeparator() || m.isNull())
                continue;
            EXPECT_TRUE(seen.insert(m).second) << menu.toStdString() << ": " << a->text().toStdString();
        }
    };
    distinct(f.menuBar()->actions(), "menu bar");
    for (QAction* a : f.menuBar()->actions()) {
        if (!a->menu())
            continue;
        // Emits aboutToShow so handlers that fill or update a menu before it opens run before its
        // items are read.
        emit a->menu()->aboutToShow();
        distinct(a->menu()->actions(), a->text());
    }
}

TEST(MainForm, SettingsDialogClampsThePeriodAndSettingsAreWrittenAtClose)
{
    std::string written;
    {
        Tavelond t;
        TMainForm& f = *t.form;
        EXPECT_EQ(UnitSystem, kImperial);
        EXPECT_TRUE(f.ImperialItem->isChecked());
        std::string period;
        t.onModal = [&period](QDialog& d) {
            auto& s = dynamic_cast<TSettingsForm&>(d);
            s.Edit1->setText(QString::fromStdString(period));
            return int(QDialog::Accepted);
        };
        // 0 is raised to 1, 99 is lowered to 30, an unreadable "x" gives 10, and 25 is kept; the
        // timer interval follows, for example 25 × 60000 = 1500000 ms.
        for (auto [text, minutes] : {std::pair{"0", 1}, {"99", 30}, {"x", 10}, {"25", 25}}) {
            period = text;
            f.SettingsItemClick();
            EXPECT_EQ(f.AutoSavePeriod, minutes) << text;
            EXPECT_EQ(t.fake.timers->timers[0]->Interval(), minutes * 60000) << text;
        }
        f.AutoSavePeriod = 10;
        // Settings are written at FormDestroy; the period is set back to 10 first so the expected
        // text is fixed.
        f.FormDestroy();
        written = ReadText(t.SettingsPath());
    }
    // The whole expected ini text, CRLF line ends included, with every key in the order it is
    // written.
    EXPECT_EQ(written, "[Preferences]\r\nMakeBackup=1\r\nAutoSave=0\r\nAutoSavePeriod=10\r\nBackupPath=\r\n"
                       "Units=1\r\nCompany=\r\nAuthor=\r\nOpenLastFile=0\r\nLastFile=Noname\r\n[Colors]\r\n"
                       "Water=$00FF0000\r\nGround=$00026080\r\nSP=$000000FF\r\nText=$00000000\r\n"
                       "BG=$00FFFFFF\r\nVector=$00808080\r\nAnchor=$00808080\r\nAxis=$00808080\r\n");
}

} // namespace
} // namespace wdtest
