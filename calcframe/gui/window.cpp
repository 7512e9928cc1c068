/*
 * Setup helpers the calculators' main forms call: the settings path beside the executable,
 * fixed-border flags, centring, finding and reading the data file, and two QObject helpers that
 * turn list and tab signals into handler calls. LoadDataFile ends the program by throwing
 * ProgramEnd rather than returning: code 0 when no file is chosen, 1 after the corrupted-file
 * message. ListClick and PageSwitch are children of the widget they watch, so Qt deletes them with
 * it.
 */
#include "calcframe/gui/window.h"

#include "calcframe/gui/datafile.h"
#include "calcframe/gui/events.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/startup.h"
#include "calcframe/blockreader.h"
#include "platform/gui/handler.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <exception>
#include <optional>

namespace cf {

QString DefaultSettingsPath()
{
    QFileInfo fi(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix: "my.calc.exe" gives "my.calc.INI" in the
    // program's own folder.
    return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".INI"));
}

Qt::WindowFlags MainFormFlags()
{
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void CentreOnScreen(QWidget* w)
{
    // Without a primary screen the window stays where it is; a 400x300 window on a screen centred
    // at (960,540) moves to (760,390).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

void LoadDataFile(const QString& folder, const char* fileName,
                  const std::function<void(const std::string& path)>& read)
{
    DataFileLookup lookup;
    lookup.folder = folder;
    lookup.fileName = QString::fromLatin1(fileName);
    lookup.question = QStringLiteral("Unable to find the file \"") + lookup.fileName +
                      QStringLiteral("\" or corrupted file.\n"
                                     "Would you like to browse your computer for the file?\n"
                                     "Click \"No\" to exit application.");
    lookup.filter = QStringLiteral("Data files only (*.daa)|*.daa");
    std::optional<QString> path = FindDataFile(lookup);
    // A declined or cancelled lookup ends the program with code 0 before `read` runs.
    if (!path)
        throw ProgramEnd(0);
    // Only std::exception from `read` becomes the corrupted-file message and code 1; anything else
    // passes through unchanged.
    try {
        read(path->toStdString());
    } catch (const std::exception&) {
        ShowFatalError(QString::fromStdString(CorruptedFileMessage(fileName)));
        throw ProgramEnd(1);
    }
}

namespace {

// Remembers the selected line when the mouse is pressed on the list, so that
// a click on that same line can be told from one that selects another.
class ListClick : public QObject {
public:
    ListClick(QListWidget* list, std::function<void()> onClick) : QObject(list), list_(list), onClick_(std::move(onClick))
    {
        // The filter sits on the viewport because mouse presses are delivered there.
        list->viewport()->installEventFilter(this);
        sps::OnSignal(list, &QListWidget::currentRowChanged, this, [this] { onClick_(); });
        // A click on another line calls onClick_ through currentRowChanged, and itemClicked then
        // finds the row changed and skips it, so one click never calls it twice.
        sps::OnSignal(list, &QListWidget::itemClicked, this, [this] {
            if (list_->currentRow() == pressRow_)
                onClick_();
        });
    }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        // The filter sees the press before the view moves the selection, so pressRow_ is the row
        // selected before the click; the press itself is let through.
        if (ev->type() == QEvent::MouseButtonPress)
            pressRow_ = list_->currentRow();
        return QObject::eventFilter(obj, ev);
    }

private:
    QListWidget* list_;
    std::function<void()> onClick_;
    int pressRow_ = -1;
};

} // namespace

// The list is the helper's parent and deletes it.
void BindListClick(QListWidget* list, std::function<void()> onClick) { new ListClick(list, std::move(onClick)); }

PageSwitch::PageSwitch(QTabWidget* pages, std::function<void(QWidget* page)> leave,
                       std::function<void(QWidget* page)> show, std::function<void()> change)
    : QObject(pages), pages_(pages), shown_(pages->currentWidget())
{
    // shown_ is a QPointer, so a page deleted since it was shown reads null and its leave handler
    // is skipped.
    sps::OnSignal(pages, &QTabWidget::currentChanged, this, [this, leave, show, change] {
        QWidget* left = shown_;
        shown_ = pages_->currentWidget();
        if (left && left != shown_)
            leave(left);
        show(shown_);
        // fromCode_ is true only during Show's setCurrentWidget, so change is skipped for a switch
        // handled within that call.
        if (!fromCode_)
            change();
    });
}

// Showing the page already current emits no currentChanged, so no handler runs.
void PageSwitch::Show(QWidget* page)
{
    fromCode_ = true;
    pages_->setCurrentWidget(page);
    fromCode_ = false;
}

} // namespace cf
