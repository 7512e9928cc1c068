/*
 * Tests the platform services in two groups. The FakeServices tests install a FakePlatform, whose
 * fakes record each call and give scripted answers, and drive the free functions (ShowMessageBox,
 * the file and print dialogs, RunGuarded, OnSignal, CreateTimer) through CurrentPlatform. The
 * QtServices tests build a QtPlatform and act on real Qt dialogs. Those dialogs block in their own
 * event loop, so each such test arms WhenModal before the blocking call: its polling timer fires
 * inside that loop, finds the dialog as the active modal widget, and clicks or closes it. Spin
 * drives the event loop for the timer tests, which need a running QApplication.
 */
#include "platform/gui/fakes.h"
#include "platform/gui/handler.h"
#include "platform/gui/printdialog.h"
#include "platform/gui/services.h"

#include "platform/error.h"
#include "platform/recordingcanvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using namespace sps;

using Filters = std::vector<std::string>;

// Each description gets its patterns in parentheses. "*.*" becomes "*", and "; " between patterns
// becomes one blank. A description without patterns gets "(*)", and empty text gives no filters at
// all.
TEST(FileFilter, PipeFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(QtNameFilters("Sheetpile Calculation|*.spc|All files|*.*"),
              (Filters{"Sheetpile Calculation (*.spc)", "All files (*)"}));
    EXPECT_EQ(QtNameFilters("Text files|*.txt; *.csv"), Filters{"Text files (*.txt *.csv)"});
    EXPECT_EQ(QtNameFilters("Odd"), Filters{"Odd (*)"});
    // A description that names its patterns already is shown as it is.
    EXPECT_EQ(QtNameFilters("Text files (*.txt)|*.txt"), Filters{"Text files (*.txt)"});
    // "All (*.*)" stays as written rather than becoming "All (*)", because the description already
    // names its own pattern.
    EXPECT_EQ(QtNameFilters("Data files only (*.daa)|*.daa|All (*.*)|*.*"),
              (Filters{"Data files only (*.daa)", "All (*.*)"}));
    // A parenthesised part that names other patterns than the entry's own does not count, so
    // "(*.txt)" is still appended.
    EXPECT_EQ(QtNameFilters("Tables (*.csv)|*.txt"), Filters{"Tables (*.csv) (*.txt)"});
    EXPECT_EQ(QtNameFilters(""), Filters{});
}

// The fakes apply only while FakePlatform lives; the pointer compared after the block shows that
// the previous services come back when it is destroyed.
TEST(FakeServices, RecordCallsAndGiveScriptedAnswersWhileInstalled)
{
    auto before = CurrentPlatform().messageBox;
    {
        FakePlatform fake;
        // Answers are used in order; once they run out, a Yes/No box answers No and an OK box
        // answers OK, as the next two calls show.
        fake.messages->answers = {TMsgResult::Yes};
        EXPECT_EQ(ShowMessageBox("Confirm", "Delete section?", TMsgKind::Question, TMsgButtons::YesNo), TMsgResult::Yes);
        EXPECT_EQ(ShowMessageBox("Confirm", "Again?", TMsgKind::Question, TMsgButtons::YesNo), TMsgResult::No);
        EXPECT_EQ(ShowMessageBox("Note", "Done", TMsgKind::Information), TMsgResult::OK);
        ASSERT_EQ(fake.messages->calls.size(), 3u);
        EXPECT_EQ(fake.messages->calls[0].text, "Delete section?");
        EXPECT_EQ(fake.messages->calls[2].buttons, TMsgButtons::OK);

        MessageBeep(kBeepExclamation);
        MessageBeep(kBeepDefault);
        // The beeper records each type exactly as passed, in call order.
        EXPECT_EQ(fake.beeper->beeps, (std::vector<unsigned>{48, 0}));

        fake.files->answers = {"/tmp/a.spc"};
        TFileDialogParams params;
        params.filter = "Sheetpile Calculation|*.spc|All files|*.*";
        params.defaultExt = "spc";
        EXPECT_EQ(OpenFileDialog(params), "/tmp/a.spc");
        // The one scripted file answer was used by Open, so Save gets the empty cancel result.
        EXPECT_EQ(SaveFileDialog(params), ""); // cancelled
        ASSERT_EQ(fake.files->calls.size(), 2u);
        EXPECT_TRUE(fake.files->calls[1].save);
        EXPECT_EQ(fake.files->calls[1].params.defaultExt, "spc");
    }
    EXPECT_EQ(CurrentPlatform().messageBox, before);
}

TEST(FakeServices, ModalDialogsAreAnnouncedOnceWhileUp)
{
    FakePlatform fake;
    std::vector<bool> seen;
    bool upInsideBox = false;
    int id = WatchModalDialogs([&seen](bool up) { seen.push_back(up); });
    // This watcher throws on every call; the other still sees each announcement, and no exception
    // reaches the dialog calls.
    int failing = WatchModalDialogs([](bool) { throw std::runtime_error("watcher fails"); });
    fake.messages->whileShown = [&upInsideBox](const FakeMessageBox::Call&) { upInsideBox = ModalDialogUp(); };
    ShowMessageBox("Error", "x", TMsgKind::Error);
    EXPECT_TRUE(upInsideBox);
    EXPECT_FALSE(ModalDialogUp());
    {
        TModalDialogScope outer;
        // The file dialog runs inside the open outer scope, so only the outer scope's begin and
        // end are announced, as the second true/false pair.
        SaveFileDialog(TFileDialogParams{}); // nested: no second announcement
    }
    UnwatchModalDialogs(id);
    UnwatchModalDialogs(failing);
    // Both watchers are gone by now, so this dialog adds nothing to `seen`.
    OpenFileDialog(TFileDialogParams{});
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST(FakeServices, PrintDialogsAreRecordedAndAnnounced)
{
    FakePlatform fake;
    std::vector<bool> seen;
    int id = WatchModalDialogs([&seen](bool up) { seen.push_back(up); });
    // The fake hands back a recording printer, so ExecutePrintDialog returns a non-null printer.
    fake.prints->choosePrinter = [](const TPrintDialogParams&) { return std::make_unique<TRecordingPrinter>(100, 100); };
    TPrintDialogParams params;
    params.copies = 2;
    params.documentName = "Wall";
    EXPECT_NE(ExecutePrintDialog(nullptr, params), nullptr);
    ExecutePrinterSetup(nullptr);
    UnwatchModalDialogs(id);
    ASSERT_EQ(fake.prints->calls.size(), 1u);
    EXPECT_EQ(fake.prints->calls[0].copies, 2);
    EXPECT_EQ(fake.prints->calls[0].documentName, "Wall");
    EXPECT_EQ(fake.prints->setupCalls, 1);
    // One true/false pair for the print dialog and one for printer setup: each is announced as a
    // modal dialog of its own.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST(FakeServices, GuardShowsErrorsInTheDefaultReport)
{
    FakePlatform fake;
    // The caption of the default report, checked below on the first recorded box.
    CurrentPlatform().applicationTitle = "WQ KX Kestrane";
    EXPECT_TRUE(RunGuarded([] {}));
    EXPECT_FALSE(RunGuarded([] { Raise("Stream read error"); }));
    EXPECT_FALSE(RunGuarded([] { Raise("Error!"); }));
    EXPECT_FALSE(RunGuarded([] { throw std::runtime_error("Ends with a period."); }));
    // A thrown value that is no exception is reported as "Unknown error." (last recorded call).
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    ASSERT_EQ(fake.messages->calls.size(), 4u);
    EXPECT_EQ(fake.messages->calls[0].caption, "WQ KX Kestrane");
    // A period is added to a message without one; "Error!" and a text already ending in a period
    // are shown as they are.
    EXPECT_EQ(fake.messages->calls[0].text, "Stream read error.");
    EXPECT_EQ(fake.messages->calls[0].kind, TMsgKind::Error);
    EXPECT_EQ(fake.messages->calls[1].text, "Error!");
    EXPECT_EQ(fake.messages->calls[2].text, "Ends with a period.");
    EXPECT_EQ(fake.messages->calls[3].text, "Unknown error.");

    std::string shown;
    // A program's own showError gets the raw message without the added period. Its own exception
    // stops at the guard too, so RunGuarded still returns false.
    CurrentPlatform().showError = [&shown](const std::string& m) {
        shown = m;
        throw std::runtime_error("the report fails too");
    };
    EXPECT_FALSE(RunGuarded([] { Raise("Class TGhost not found"); }));
    EXPECT_EQ(shown, "Class TGhost not found");
}

// A handler bound with OnSignal gets the signal's arguments, runs as one
// input with everything it calls, and its exception stops at the guard.
TEST(FakeServices, HandlersBoundToSignalsRunGuardedAsOneInput)
{
    FakePlatform fake;
    QLineEdit edit;
    std::vector<uint64_t> inputs;
    QString typed;
    // The handler records CurrentInput both directly and inside a nested RunGuarded. Equal pairs
    // show that a nested guard stays in the running input; different pairs show that each setText
    // begins a new one.
    OnSignal(&edit, &QLineEdit::textChanged, &edit, [&](const QString& text) {
        typed = text;
        inputs.push_back(CurrentInput());
        RunGuarded([&] { inputs.push_back(CurrentInput()); });
        EXPECT_TRUE(InInput());
        if (text == "bad")
            Raise("Invalid input");
    });
    edit.setText(QStringLiteral("12"));
    EXPECT_EQ(typed, QStringLiteral("12"));
    edit.setText(QStringLiteral("bad"));
    // Once the handler has returned, no input runs any more.
    EXPECT_FALSE(InInput());
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[0], inputs[1]);
    EXPECT_NE(inputs[1], inputs[2]);
    EXPECT_EQ(inputs[2], inputs[3]);
    ASSERT_EQ(fake.messages->calls.size(), 1u);
    // Only the "bad" text raised, and the guard reported it with a period added.
    EXPECT_EQ(fake.messages->calls[0].text, "Invalid input.");
}

TEST(FakeServices, TimersTickByHand)
{
    FakePlatform fake;
    int ticks = 0;
    auto timer = CreateTimer();
    timer->OnTimer = [&ticks] { ++ticks; };
    // A new fake timer starts with an interval of 1000 ms and disabled, so TickAll does not call
    // it yet.
    EXPECT_EQ(timer->Interval(), 1000);
    fake.timers->TickAll();
    EXPECT_EQ(ticks, 0); // not enabled
    timer->SetInterval(500);
    timer->SetEnabled(true);
    fake.timers->TickAll();
    fake.timers->TickAll();
    EXPECT_EQ(ticks, 2);
    // An interval of 0 stops ticks even while the timer is still enabled.
    timer->SetInterval(0);
    fake.timers->TickAll();
    EXPECT_EQ(ticks, 2);

    // A handler that frees its own timer and one that raises.
    std::unique_ptr<ITimer> self = CreateTimer();
    self->SetInterval(500);
    self->SetEnabled(true);
    // This handler destroys its own timer in the middle of TickAll, which must carry on with the
    // other timers.
    self->OnTimer = [&self] { self.reset(); };
    auto raising = CreateTimer();
    raising->SetInterval(100);
    raising->SetEnabled(true);
    raising->OnTimer = [] { Raise("tick failed"); };
    fake.timers->TickAll();
    EXPECT_EQ(self, nullptr);
    ASSERT_EQ(fake.messages->calls.size(), 1u);
    // OnTimer runs inside RunGuarded, so the raising tick is reported as an error box instead of
    // leaving TickAll.
    EXPECT_EQ(fake.messages->calls[0].text, "tick failed.");
    // The freed timer has left the fake's list, so only `timer` and `raising` remain.
    EXPECT_EQ(fake.timers->timers.size(), 2u);
}

namespace {

// Runs the event loop until `done` or `ms` milliseconds have passed.
void Spin(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    // `done` is checked between rounds of event processing, so Spin returns soon after it turns
    // true, or after `ms` (5000 by default).
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// Acts on the next modal dialog as soon as it shows. A test never hangs: after
// five seconds whatever modal dialog is still open is rejected.
void WhenModal(std::function<void(QWidget*)> act)
{
    // The timer has no parent and deletes itself with deleteLater when it stops. Its state lives
    // in shared pointers, because WhenModal returns before the dialog shows and the lambda
    // outlives this call.
    auto* poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto acted = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, acted, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // Acts only once. After acting it keeps polling until no modal widget is left, then stops.
        if (modal && !*acted) {
            *acted = true;
            act(modal);
            return;
        }
        // After five seconds a still-open QDialog is reported and rejected, and polling goes on
        // until it has gone. With no modal widget at all, or one that is no QDialog, polling
        // stops.
        if (clock->elapsed() > 5000) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                ADD_FAILURE() << "modal dialog left open: " << dialog->metaObject()->className();
                dialog->reject();
                return;
            }
            poll->stop();
            poll->deleteLater();
        } else if (*acted && !modal) {
            poll->stop();
            poll->deleteLater();
        }
    });
    // Polls every 10 ms. The dialog's own event loop runs the timer while the service call blocks.
    poll->start(10);
}

void ClickButton(QWidget* dialog, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    // ASSERT_NE returns from this void helper on failure, so a widget that is no message box is
    // never clicked.
    ASSERT_NE(box, nullptr);
    box->button(which)->click();
}

} // namespace

TEST(QtServices, MessageBoxReturnsTheButtonClicked)
{
    Platform qt = QtPlatform();
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        ClickButton(w, QMessageBox::Yes);
    });
    // Title, text and icon are read from the real box before Yes is clicked, so the Qt box shows
    // what Show was given.
    EXPECT_EQ(qt.messageBox->Show("Confirm", "Delete section 3?", TMsgKind::Question, TMsgButtons::YesNo),
              TMsgResult::Yes);
    EXPECT_EQ(seenTitle, "Confirm");
    EXPECT_EQ(seenText, "Delete section 3?");
    EXPECT_EQ(seenIcon, QMessageBox::Question);

    WhenModal([](QWidget* w) { ClickButton(w, QMessageBox::No); });
    EXPECT_EQ(qt.messageBox->Show("Confirm", "x", TMsgKind::Warning, TMsgButtons::YesNo), TMsgResult::No);
    // Rejecting (closing) a Yes/No box counts as No.
    WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(qt.messageBox->Show("Confirm", "x", TMsgKind::Warning, TMsgButtons::YesNo), TMsgResult::No);
    // Enter answers No where No is the default; closing the box too.
    for (bool enter : {true, false}) {
        WhenModal([enter](QWidget* w) {
            // defaultButton is the button Enter would press; with YesNoDefaultNo it must be No.
            if (enter)
                qobject_cast<QMessageBox*>(w)->defaultButton()->click();
            else
                qobject_cast<QDialog*>(w)->reject();
        });
        EXPECT_EQ(qt.messageBox->Show("Confirmation", "x", TMsgKind::Question, TMsgButtons::YesNoDefaultNo),
                  TMsgResult::No);
    }
    WhenModal([](QWidget* w) { ClickButton(w, QMessageBox::Yes); });
    EXPECT_EQ(qt.messageBox->Show("Confirmation", "x", TMsgKind::Question, TMsgButtons::YesNoDefaultNo),
              TMsgResult::Yes);
    WhenModal([](QWidget* w) { ClickButton(w, QMessageBox::Ok); });
    EXPECT_EQ(qt.messageBox->Show("Error!", "Stream read error", TMsgKind::Error, TMsgButtons::OK), TMsgResult::OK);
    qt.beeper->Beep(kBeepExclamation); // safe without sound
}

TEST(QtServices, FileDialogsApplyFilterAndDefaultExtension)
{
    Platform qt = QtPlatform();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFileDialogParams params;
    params.title = "Save Project";
    params.filter = "Sheetpile Calculation|*.spc|All files|*.*";
    params.defaultExt = "spc";
    params.initialDir = dir.path().toStdString();

    QStringList filters;
    QString title;
    WhenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        filters = d->nameFilters();
        title = d->windowTitle();
        // selectFile leaves a focused name field alone: type into it instead.
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText("quay");
        static_cast<QDialog*>(d)->accept(); // QFileDialog::accept, reached through the public base
    });
    std::string saved = qt.fileDialogs->Save(params);
    // "quay" was typed without an extension, so defaultExt is appended and the file lands in
    // initialDir.
    EXPECT_EQ(saved, (dir.path() + "/quay.spc").toStdString());
    EXPECT_EQ(filters, (QStringList{"Sheetpile Calculation (*.spc)", "All files (*)"}));
    EXPECT_EQ(title, "Save Project");

    // This description already names its pattern, so it is passed on unchanged; rejecting Open
    // gives an empty path.
    params.filter = "Text files (*.txt)|*.txt";
    WhenModal([&](QWidget* w) {
        filters = qobject_cast<QFileDialog*>(w)->nameFilters();
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(qt.fileDialogs->Open(params), "");
    EXPECT_EQ(filters, QStringList{"Text files (*.txt)"});
}

TEST(QtServices, TimerTicksWhileEnabledAndMayFreeItself)
{
    Platform qt = QtPlatform();
    int ticks = 0;
    auto timer = qt.createTimer();
    timer->OnTimer = [&ticks] { ++ticks; };
    timer->SetInterval(5);
    timer->SetEnabled(true);
    Spin([&] { return ticks >= 3; });
    EXPECT_GE(ticks, 3);
    // After disabling, no tick may arrive during the next 100 ms.
    timer->SetEnabled(false);
    int stopped = ticks;
    Spin([] { return false; }, 100);
    EXPECT_EQ(ticks, stopped);

    std::unique_ptr<ITimer> self = qt.createTimer();
    self->SetInterval(5);
    // The handler frees the timer that is calling it; Spin ends once `self` is null.
    self->OnTimer = [&self] { self.reset(); };
    self->SetEnabled(true);
    Spin([&] { return self == nullptr; });
    EXPECT_EQ(self, nullptr);
    QApplication::processEvents(); // runs the deferred delete
}

TEST(QtServices, TheProposedPdfFileIsAPlainNameInTheProposedFolder)
{
    // The expected folder is taken from any one proposal; every row must land in that same folder.
    const QString folder = QFileInfo(QString::fromStdString(ProposedPdfFile("x"))).absolutePath();
    // Cut to 251 characters, so that with ".pdf" each long name is 255 bytes.
    const std::string longName(300, 'n');
    std::string umlauts;
    for (int i = 0; i < 200; i++)
        umlauts += "\xc3\xbc"; // two bytes each
    const struct {
        std::string document;
        // '/' and control characters (tab, newline, 0x7f) become '_', and dots stay. Empty text
        // gives "print.pdf", and a name already ending in ".PDF" or ".pdf" gets no second
        // extension. The two-byte characters are cut at 250 bytes, since 251 would split one.
        std::string file;
    } table[] = {
        {"Berth 2/3 - Headwall - Section 1", "Berth 2_3 - Headwall - Section 1.pdf"},
        {"/etc/passwd", "_etc_passwd.pdf"},
        {"../../quay", ".._.._quay.pdf"},
        {"Quay\tWall\nEast\x7f", "Quay_Wall_East_.pdf"},
        {"", "print.pdf"},
        {"report.PDF", "report.PDF"},
        {longName, std::string(251, 'n') + ".pdf"},
        {longName + ".pdf", std::string(251, 'n') + ".pdf"},
        {umlauts, umlauts.substr(0, 250) + ".pdf"},
    };
    for (const auto& row : table) {
        const QFileInfo proposed(QString::fromStdString(ProposedPdfFile(row.document)));
        EXPECT_EQ(proposed.absolutePath(), folder) << row.document;
        EXPECT_EQ(proposed.fileName().toStdString(), row.file) << row.document;
    }
}

TEST(QtServices, PrintDialogWithoutPrinterProposesAPdfInAFolderThatExists)
{
    // Without printers the print dialog offers a PDF file, which the test edits by its "filename"
    // field.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    QTemporaryDir home, other;
    const QByteArray savedHome = qgetenv("HOME");
    // HOME points to a fresh folder, so the first proposal is in a folder the test knows.
    qputenv("HOME", home.path().toLocal8Bit());

    auto shownFile = [](QWidget* w) {
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("filename"));
        return name ? name->text() : QString();
    };
    QString proposed;
    WhenModal([&](QWidget* w) {
        proposed = shownFile(w);
        // Prints into the other folder, which becomes the folder of the next proposal.
        w->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(other.filePath("wall.pdf"));
        qobject_cast<QDialog*>(w)->accept();
    });
    TPrintDialogParams params;
    params.documentName = "WQ KX Kestrane";
    std::unique_ptr<TPrinter> printer = ExecutePrintDialog(nullptr, params);
    EXPECT_NE(printer, nullptr);
    // The first proposal is the document name plus ".pdf" in HOME.
    EXPECT_EQ(proposed, home.filePath("WQ KX Kestrane.pdf"));

    // The next proposal is in the folder printed into last, while it exists.
    WhenModal([&](QWidget* w) {
        proposed = shownFile(w);
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(ExecutePrintDialog(nullptr, params), nullptr);
    EXPECT_EQ(proposed, other.filePath("WQ KX Kestrane.pdf"));
    other.remove();
    // Once the last folder is removed, proposals fall back to HOME.
    EXPECT_EQ(ProposedPdfFile("report.pdf"), home.filePath("report.pdf").toStdString());

    // Restores HOME for the tests that follow.
    qputenv("HOME", savedHome);
}
