/*
 * Records each call to the fake services and answers it from queues the test fills, so no call
 * ever waits for a person. When a queue runs dry, a fixed default answers instead. FakePlatform
 * saves CurrentPlatform in its constructor, installs its fakes, and restores the saved value in
 * its destructor, so instances must be destroyed in reverse order of creation. Timers register
 * themselves in a FakeTimers list shared by shared_ptr, and TickAll walks that list.
 */
#include "platform/gui/fakes.h"

#include "platform/gui/qtext.h"

#include <QCoreApplication>
#include <QDialog>
#include <QShowEvent>

#include <algorithm>

namespace sps {

TMsgResult FakeMessageBox::Show(const std::string& caption, const std::string& text, TMsgKind kind,
                                TMsgButtons buttons)
{
    // The call is recorded before whileShown runs and before an answer is taken, so the callback
    // sees it as calls.back().
    calls.push_back({caption, text, kind, buttons});
    if (whileShown)
        whileShown(calls.back());
    // Queued answers win over the defaults even when they do not fit the buttons, e.g. Cancel for
    // a YesNo box.
    if (!answers.empty()) {
        TMsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // With no queued answer, YesNo and YesNoDefaultNo both give yesNoDefault, YesNoCancel gives
    // yesNoCancelDefault, and OK falls through to OK.
    switch (buttons) {
    case TMsgButtons::YesNo:
    case TMsgButtons::YesNoDefaultNo:
        return yesNoDefault;
    case TMsgButtons::YesNoCancel:
        return yesNoCancelDefault;
    case TMsgButtons::OK:
        break;
    }
    return TMsgResult::OK;
}

FakeTimer::FakeTimer(std::shared_ptr<FakeTimers> registry) : registry_(std::move(registry))
{
    // Timers are registered in creation order, and the destructor removes them again, so the
    // registry holds only live timers.
    registry_->timers.push_back(this);
}

FakeTimer::~FakeTimer()
{
    auto& list = registry_->timers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FakeTimer::Tick()
{
    // A disabled timer, a zero interval or a missing handler makes the tick do nothing, the same
    // gate the Qt timer uses to run at all.
    if (!enabled_ || interval_ <= 0 || !OnTimer)
        return;
    auto handler = OnTimer; // the handler may free this timer
    RunGuarded(handler);
}

void FakeTimers::TickAll()
{
    // Handlers may free or create timers: tick those alive at the start.
    std::vector<FakeTimer*> now = timers;
    // A timer freed by an earlier handler in this round is no longer in `timers` and is skipped. A
    // timer created during the round waits for the next TickAll.
    for (FakeTimer* t : now)
        if (std::find(timers.begin(), timers.end(), t) != timers.end())
            t->Tick();
}

std::string FakeFileDialogs::Open(const TFileDialogParams& params)
{
    // Open and Save share one calls list, and the save flag (false here) tells them apart.
    calls.push_back({false, params});
    if (whileShown)
        whileShown(calls.back());
    if (answers.empty())
        return std::string();
    std::string r = answers.front();
    answers.pop_front();
    return r;
}

std::string FakeFileDialogs::Save(const TFileDialogParams& params)
{
    calls.push_back({true, params});
    if (whileShown)
        whileShown(calls.back());
    if (answers.empty())
        return std::string();
    std::string r = answers.front();
    answers.pop_front();
    return r;
}

std::string FakeChoiceDialogs::SelectFolder(const std::string& title, const std::string& initialDir)
{
    // The title is recorded even when no folder is queued, so a cancelled selection still shows;
    // initialDir is not recorded.
    folderTitles.push_back(title);
    if (folders.empty())
        return std::string();
    std::string r = folders.front();
    folders.pop_front();
    return r;
}

bool FakeChoiceDialogs::ChooseColor(TColor& color)
{
    // Cancelled picks are counted too, and on cancel `color` is left unchanged.
    ++colorCalls;
    if (colors.empty())
        return false;
    color = colors.front();
    colors.pop_front();
    return true;
}

std::unique_ptr<TPrinter> FakePrintDialogs::Print(QWidget*, const TPrintDialogParams& params)
{
    calls.push_back(params);
    // With no choosePrinter every print dialog counts as cancelled.
    return choosePrinter ? choosePrinter(params) : nullptr;
}

void FakePrintDialogs::PrinterSetup(QWidget*) { ++setupCalls; }

int FakeProgramDialogs::Run(QDialog& dialog)
{
    calls.push_back(StdStr(dialog.objectName()));
    // The result starts as Rejected, so a dialog whose accept() refuses the input is not taken for
    // accepted.
    dialog.setResult(QDialog::Rejected);
    QShowEvent comingUp;
    // The show event is sent directly, so the dialog's showEvent code runs while the widget stays
    // hidden.
    QCoreApplication::sendEvent(&dialog, &comingUp);
    constexpr int kTurns = 20;
    // Each turn, user fills controls and returns true to press OK; accept() may keep the dialog up
    // by not setting Accepted. The loop ends in reject() when user is empty, returns false, or 20
    // turns have passed.
    for (int turn = 0; turn < kTurns && user && user(dialog); turn++) {
        dialog.accept();
        if (dialog.result() == QDialog::Accepted)
            return QDialog::Accepted;
    }
    dialog.reject();
    return QDialog::Rejected;
}

// saved_ is taken in the initializer, before the fakes are installed, so the destructor restores
// whatever was current, even another FakePlatform.
FakePlatform::FakePlatform() : saved_(CurrentPlatform())
{
    Platform p;
    p.messageBox = messages;
    p.beeper = beeper;
    p.fileDialogs = files;
    p.choiceDialogs = choices;
    p.printDialogs = prints;
    p.programDialogs = dialogs;
    auto registry = timers;
    // The lambda captures the registry by shared_ptr rather than `this`, so each FakeTimer co-owns
    // the list it removes itself from.
    p.createTimer = [registry] { return std::unique_ptr<ITimer>(new FakeTimer(registry)); };
    p.applicationTitle = saved_.applicationTitle;
    CurrentPlatform() = std::move(p);
}

FakePlatform::~FakePlatform()
{
    CurrentPlatform() = std::move(saved_);
}

} // namespace sps
