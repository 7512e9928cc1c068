/*
 * Holds the process-wide Platform and the free functions through which the program reaches native
 * services. Each function looks up its service and answers like a cancel when it is missing;
 * otherwise it runs the service inside a TModalDialogScope. The scope keeps a nesting depth and
 * tells registered watchers only when the outermost dialog opens or closes. RunGuarded runs a
 * handler as one input and turns any exception into an error report. QtNameFilters converts a
 * "description|patterns" filter into Qt name filters.
 */
#include "platform/gui/services.h"

#include "platform/error.h"

#include <map>
#include <new>

namespace sps {

Platform& CurrentPlatform()
{
    // The platform is built from QtPlatform on first use; FakePlatform replaces the whole value in
    // place.
    static Platform platform = QtPlatform();
    return platform;
}

namespace {

struct ModalWatch {
    // Watchers are keyed by the id WatchModalDialogs hands out, and ids are not reused because
    // nextId only grows.
    std::map<int, ModalDialogWatcher> watchers;
    int nextId = 1;
    // depth is the number of TModalDialogScope objects currently alive.
    int depth = 0;
};

ModalWatch& Watch()
{
    static ModalWatch watch;
    return watch;
}

void Announce(bool dialogUp)
{
    // A watcher may add or remove watchers: call those registered now.
    std::map<int, ModalDialogWatcher> now = Watch().watchers;
    for (auto& [id, watcher] : now) {
        // A watcher removed earlier in this round is skipped, and one added during the round waits
        // for the next announcement.
        if (!Watch().watchers.count(id))
            continue;
        try {
            watcher(dialogUp);
        } catch (...) {
            // The dialog matters more than a window that failed to step aside.
        }
    }
}

} // namespace

int WatchModalDialogs(ModalDialogWatcher watcher)
{
    int id = Watch().nextId++;
    Watch().watchers.emplace(id, std::move(watcher));
    return id;
}

void UnwatchModalDialogs(int id) { Watch().watchers.erase(id); }

bool ModalDialogUp() { return Watch().depth > 0; }

TModalDialogScope::TModalDialogScope()
{
    // Only the outermost scope announces, so a message box over a file dialog sends no second
    // true.
    if (Watch().depth++ == 0)
        Announce(true);
}

TModalDialogScope::~TModalDialogScope()
{
    // false is announced only when the last open scope closes.
    if (--Watch().depth == 0)
        Announce(false);
}

TMsgResult ShowMessageBox(const std::string& caption, const std::string& text, TMsgKind kind, TMsgButtons buttons)
{
    auto box = CurrentPlatform().messageBox;
    // With no service, the answer is the one that closing the box would give.
    if (!box) {
        switch (buttons) {
        case TMsgButtons::OK:
            return TMsgResult::OK;
        case TMsgButtons::YesNo:
        case TMsgButtons::YesNoDefaultNo:
            return TMsgResult::No;
        case TMsgButtons::YesNoCancel:
            return TMsgResult::Cancel;
        }
    }
    TModalDialogScope dialogUp;
    return box->Show(caption, text, kind, buttons);
}

void MessageBeep(unsigned type)
{
    if (auto beeper = CurrentPlatform().beeper)
        beeper->Beep(type);
}

std::unique_ptr<ITimer> CreateTimer()
{
    auto& create = CurrentPlatform().createTimer;
    // An empty factory and one returning nullptr both raise, so callers never get a null timer.
    std::unique_ptr<ITimer> timer = create ? create() : nullptr;
    if (!timer)
        Raise("No timer available");
    return timer;
}

std::string OpenFileDialog(const TFileDialogParams& params)
{
    auto dialogs = CurrentPlatform().fileDialogs;
    if (!dialogs)
        return std::string();
    TModalDialogScope dialogUp;
    return dialogs->Open(params);
}

std::string SaveFileDialog(const TFileDialogParams& params)
{
    auto dialogs = CurrentPlatform().fileDialogs;
    if (!dialogs)
        return std::string();
    TModalDialogScope dialogUp;
    return dialogs->Save(params);
}

std::string SelectFolderDialog(const std::string& title, const std::string& initialDir)
{
    auto dialogs = CurrentPlatform().choiceDialogs;
    if (!dialogs)
        return std::string();
    TModalDialogScope dialogUp;
    return dialogs->SelectFolder(title, initialDir);
}

bool ChooseColorDialog(TColor& color)
{
    auto dialogs = CurrentPlatform().choiceDialogs;
    if (!dialogs)
        return false;
    TModalDialogScope dialogUp;
    return dialogs->ChooseColor(color);
}

namespace {

void ShowError(const std::string& message)
{
    Platform& p = CurrentPlatform();
    // An installed showError replaces the message box entirely.
    if (p.showError) {
        p.showError(message);
        return;
    }
    std::string text = message;
    // A full stop is added when the last byte is above '.', so "File not found" gains one, "Done."
    // and "Error (3)" do not, and a trailing UTF-8 byte always does.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    ShowMessageBox(p.applicationTitle, text, TMsgKind::Error, TMsgButtons::OK);
}

} // namespace

namespace {

int inputDepth = 0;
uint64_t inputSerial = 0;

} // namespace

bool InInput() { return inputDepth > 0; }
uint64_t CurrentInput() { return inputSerial; }

TInputScope::TInputScope(bool continueLast)
{
    // Only the outermost scope may start a new input number; continueLast keeps the current
    // number, so this work counts as part of the last input.
    if (inputDepth++ == 0 && !continueLast)
        ++inputSerial;
}

TInputScope::~TInputScope() { --inputDepth; }

// Returns true when the handler ran without throwing (an empty handler counts), and false once the
// error has been reported.
bool RunGuarded(const std::function<void()>& handler)
{
    TInputScope input;
    std::string message;
    try {
        if (handler)
            handler();
        return true;
    } catch (const Exception& e) {
        message = e.Message();
    } catch (const std::bad_alloc&) {
        message = "Out of memory";
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown error";
    }
    // Reporting happens outside the first try, with its own catch, so a throw from ShowError never
    // leaves RunGuarded.
    try {
        ShowError(message);
    } catch (...) {
        // Nothing more can be done for an error report that fails itself.
    }
    return false;
}

namespace {

// The text inside the parentheses that end `s` (blanks after them allowed),
// or empty.
std::string TrailingParentheses(const std::string& s)
{
    // For example, "Text (*.txt) " yields "*.txt", and a string not ending in ')' yields empty.
    size_t end = s.find_last_not_of(' ');
    if (end == std::string::npos || s[end] != ')')
        return std::string();
    size_t open = s.rfind('(', end);
    return open == std::string::npos ? std::string() : s.substr(open + 1, end - open - 1);
}

// The patterns of a list separated by blanks or ";" ("*.*" counts as "*").
std::vector<std::string> PatternWords(const std::string& list)
{
    std::vector<std::string> words;
    std::string word;
    // The loop runs one past the end with a blank, which flushes the last word.
    for (size_t i = 0; i <= list.size(); ++i) {
        const char c = i < list.size() ? list[i] : ' ';
        if (c == ' ' || c == ';') {
            if (!word.empty())
                words.push_back(word == "*.*" ? "*" : word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

} // namespace

std::vector<std::string> QtNameFilters(const std::string& filter)
{
    std::vector<std::string> parts;
    size_t start = 0;
    if (filter.empty())
        return parts;
    // The filter is split at every '|': "Text|*.txt|All|*.*" gives four parts, taken in pairs.
    for (;;) {
        size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<std::string> filters;
    // For example, "Text" with "*.txt;*.md" becomes "Text (*.txt *.md)", while "Text (*.txt)" with
    // "*.txt" is kept as is.
    for (size_t i = 0; i < parts.size(); i += 2) {
        const std::string& description = parts[i];
        // A last description with no pattern part gets the "*" fallback below.
        std::string patterns = i + 1 < parts.size() ? parts[i + 1] : std::string();
        std::string list;
        size_t p = 0;
        for (;;) {
            size_t semi = patterns.find(';', p);
            std::string pattern = patterns.substr(p, semi == std::string::npos ? std::string::npos : semi - p);
            while (!pattern.empty() && pattern.front() == ' ')
                pattern.erase(0, 1);
            while (!pattern.empty() && pattern.back() == ' ')
                pattern.pop_back();
            // "*.*" becomes "*" so that it also matches names without a dot.
            if (pattern == "*.*")
                pattern = "*";
            if (!pattern.empty()) {
                if (!list.empty())
                    list += ' ';
                list += pattern;
            }
            if (semi == std::string::npos)
                break;
            p = semi + 1;
        }
        // With no patterns left, the filter shows every file.
        if (list.empty())
            list = "*";
        // Qt takes the patterns from the parentheses at the end of the text it
        // shows: a description that already ends with these patterns is shown as is.
        if (PatternWords(TrailingParentheses(description)) == PatternWords(list))
            filters.push_back(description);
        else
            filters.push_back(description + " (" + list + ")");
    }
    return filters;
}

} // namespace sps
