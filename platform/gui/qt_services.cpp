// Qt implementations of the native services.
#include "platform/gui/services.h"

#include "platform/gui/canvas.h"
#include "platform/gui/printdialog.h"
#include "platform/gui/printer.h"
#include "platform/gui/qtext.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTimer>

#include <unistd.h>

namespace sps {

namespace {

class QtMessageBox : public IMessageBox {
public:
    TMsgResult Show(const std::string& caption, const std::string& text, TMsgKind kind, TMsgButtons buttons) override
    {
        // Information is the icon for any kind outside the four cases.
        QMessageBox::Icon icon = QMessageBox::Information;
        switch (kind) {
        case TMsgKind::Error:
            icon = QMessageBox::Critical;
            break;
        case TMsgKind::Warning:
            icon = QMessageBox::Warning;
            break;
        case TMsgKind::Information:
            icon = QMessageBox::Information;
            break;
        case TMsgKind::Question:
            icon = QMessageBox::Question;
            break;
        }
        QMessageBox::StandardButtons standard = QMessageBox::Ok;
        // YesNoCancel shows three buttons, YesNo and YesNoDefaultNo show two, and OK shows only
        // Ok.
        const bool cancel = buttons == TMsgButtons::YesNoCancel;
        if (cancel)
            standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        else if (buttons != TMsgButtons::OK)
            standard = QMessageBox::Yes | QMessageBox::No;
        QMessageBox box(icon, QStr(caption), QStr(text), standard, QApplication::activeWindow());
        // Escape maps to Cancel when that button exists, else to No, so dismissing the box gives
        // the negative answer.
        if (buttons != TMsgButtons::OK) {
            box.setDefaultButton(buttons == TMsgButtons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
            box.setEscapeButton(cancel ? QMessageBox::Cancel : QMessageBox::No);
        }
        box.exec();
        if (buttons == TMsgButtons::OK)
            return TMsgResult::OK;
        QAbstractButton* clicked = box.clickedButton();
        if (clicked == box.button(QMessageBox::Yes))
            return TMsgResult::Yes;
        if (clicked == box.button(QMessageBox::No))
            return TMsgResult::No;
        // The box was closed without a Yes or No click: this gives Cancel if that button was
        // shown, else No.
        return cancel ? TMsgResult::Cancel : TMsgResult::No;
    }
};

class QtBeeper : public IBeeper {
public:
    // Qt has one beep for every type.
    void Beep(unsigned type) override { QApplication::beep(); }
};

class QtTimer : public ITimer {
public:
    // The QTimer has no parent and is freed by hand in the destructor, because freeing it from
    // inside its own timeout needs deleteLater.
    QtTimer() : timer_(new QTimer)
    {
        QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
    }
    // Clearing *alive_ tells a Tick still on the stack that this object is gone, so it must not
    // touch ticking_ afterwards.
    ~QtTimer() override
    {
        *alive_ = false;
        timer_->stop();
        // This drops the connection whose lambda captures `this`, so the QTimer can no longer call
        // Tick on a freed object.
        QObject::disconnect(timer_, nullptr, nullptr, nullptr);
        // Freed from inside its own tick: the QTimer is still delivering.
        if (ticking_)
            timer_->deleteLater();
        else
            delete timer_;
    }
    void SetInterval(int ms) override
    {
        // Negative intervals clamp to 0, which stops the timer; on a running timer, start()
        // restarts the period from now.
        interval_ = ms < 0 ? 0 : ms;
        Update();
    }
    int Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override
    {
        // An unchanged state returns early, so enabling an already running timer does not restart
        // its period.
        if (enabled == enabled_)
            return;
        enabled_ = enabled;
        Update();
    }
    bool Enabled() const override { return enabled_; }

private:
    void Update()
    {
        // A zero interval would make QTimer fire on every event-loop pass, so zero means stopped
        // here.
        if (enabled_ && interval_ > 0)
            timer_->start(interval_);
        else
            timer_->stop();
    }
    void Tick()
    {
        if (!OnTimer)
            return;
        // The handler may free this timer: keep what is needed afterwards.
        auto alive = alive_;
        auto handler = OnTimer;
        // ticking_ tells the destructor, if the handler frees this timer, to leave the QTimer to
        // deleteLater.
        ticking_ = true;
        RunGuarded(handler);
        // After a free, `this` is dangling; only the local copy of alive may be read.
        if (*alive)
            ticking_ = false;
    }

    QTimer* timer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int interval_ = 1000;
    bool enabled_ = false;
    bool ticking_ = false;
};

class QtFileDialogs : public IFileDialogs {
public:
    std::string Open(const TFileDialogParams& params) override { return Run(params, false); }
    std::string Save(const TFileDialogParams& params) override { return Run(params, true); }

private:
    static std::string Run(const TFileDialogParams& params, bool save)
    {
        // The dialog is parented to the active window, so it is modal over it.
        QFileDialog dialog(QApplication::activeWindow(), QStr(params.title), QStr(params.initialDir));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Open requires an existing file, while Save accepts any name.
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QStringList filters;
        for (const auto& f : QtNameFilters(params.filter))
            filters << QStr(f);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // filterIndex is 1-based; 0 or an out-of-range value leaves the filter selection to
            // Qt.
            if (params.filterIndex >= 1 && params.filterIndex <= filters.size())
                dialog.selectNameFilter(filters[params.filterIndex - 1]);
        }
        std::string ext = params.defaultExt;
        // Qt takes the default suffix without a dot, so ".txt" and "txt" both become "txt".
        while (!ext.empty() && ext.front() == '.')
            ext.erase(0, 1);
        if (!ext.empty())
            dialog.setDefaultSuffix(QStr(ext));
        if (!params.fileName.empty())
            dialog.selectFile(QStr(params.fileName));
        // A cancel gives an empty string, the same answer as when no service is installed.
        if (dialog.exec() != QDialog::Accepted)
            return std::string();
        QStringList chosen = dialog.selectedFiles();
        return chosen.isEmpty() ? std::string() : chosen.first().toStdString();
    }
};

class QtChoiceDialogs : public IChoiceDialogs {
public:
    std::string SelectFolder(const std::string& title, const std::string& initialDir) override
    {
        QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QStr(title), QStr(initialDir));
        return folder.toStdString();
    }
    bool ChooseColor(TColor& color) override
    {
        QColor chosen = QColorDialog::getColor(ToQColor(color), QApplication::activeWindow());
        // Qt returns an invalid colour on cancel, and `color` is then left as it was.
        if (!chosen.isValid())
            return false;
        color = FromQColor(chosen);
        return true;
    }
};

// The printer and page chosen last, created when first needed.
QPrinter& SelectedPrinter()
{
    // The printer is created on first use and never freed; Print reads it and both dialogs update
    // it.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}
bool& HasSelection()
{
    // This becomes true after an accepted print or page set-up dialog; until then, Print starts
    // from Qt's defaults.
    static bool selected = false;
    return selected;
}

// Folder of the last PDF file printed into.
QString& LastPdfFolder()
{
    // The folder stays empty until a PDF is printed, and ProposedPdfFile then falls back to the
    // home folder.
    static QString folder;
    return folder;
}

// Owns the device the dialog set up; the base classes are built in this
// order and torn down in the reverse one, so the job ends before the device goes.
struct DeviceHolder {
    std::unique_ptr<QPrinter> device;
};

class DialogPrinter : private DeviceHolder, public TQtPrinter {
public:
    explicit DialogPrinter(std::unique_ptr<QPrinter> owned)
        : DeviceHolder{std::move(owned)}, TQtPrinter(device.get())
    {
    }
};

class QtPrintDialogs : public IPrintDialogs {
public:
    std::unique_ptr<TPrinter> Print(QWidget* parent, const TPrintDialogParams& params) override
    {
        // Each job gets a fresh device, so a cancelled dialog leaves SelectedPrinter untouched.
        auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device->setFullPage(false);
        device->setCopyCount(params.copies);
        device->setDocName(QString::fromStdString(params.documentName));
        bool noPrinter = QPrinterInfo::availablePrinters().isEmpty();
        if (HasSelection()) {
            QPrinter& selected = SelectedPrinter();
            // The remembered printer name is applied only when printers exist; with none, only the
            // page layout carries over.
            if (!noPrinter && !selected.printerName().isEmpty())
                device->setPrinterName(selected.printerName());
            device->setPageLayout(selected.pageLayout());
        }
        if (noPrinter) {
            // No printer: the dialog offers a PDF file only; propose one in a folder that exists.
            device->setOutputFormat(QPrinter::PdfFormat);
            device->setOutputFileName(QString::fromStdString(ProposedPdfFile(params.documentName)));
        }
        QPrintDialog dialog(device.get(), parent);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        QPrinter& selected = SelectedPrinter();
        // A PDF job keeps the previously remembered printer name, while the page layout is
        // remembered either way.
        if (device->outputFormat() == QPrinter::NativeFormat)
            selected.setPrinterName(device->printerName());
        selected.setPageLayout(device->pageLayout());
        HasSelection() = true;
        // The folder is remembered for the rest of the process, where the next ProposedPdfFile
        // picks it up.
        if (device->outputFormat() == QPrinter::PdfFormat && !device->outputFileName().isEmpty())
            LastPdfFolder() = QFileInfo(device->outputFileName()).absolutePath();
        return std::make_unique<DialogPrinter>(std::move(device));
    }

    void PrinterSetup(QWidget* parent) override
    {
        // The dialog edits SelectedPrinter in place, and accepting it makes that the starting
        // point of later print dialogs.
        QPageSetupDialog dialog(&SelectedPrinter(), parent);
        if (dialog.exec() == QDialog::Accepted)
            HasSelection() = true;
    }
};

class QtProgramDialogs : public IProgramDialogs {
public:
    // exec() runs a nested event loop until the dialog closes and returns its result code.
    int Run(QDialog& dialog) override { return dialog.exec(); }
};

} // namespace

std::string ProposedPdfFile(const std::string& documentName)
{
    // A remembered folder that no longer exists falls back to the home folder.
    QString folder = LastPdfFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // A plain name in that folder: no folder separators or control
    // characters, and not longer than the file system allows.
    QString name = QStr(documentName.empty() ? "print" : documentName);
    // Characters are replaced one QChar at a time, so the length is unchanged before the cut
    // below.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    QString suffix = QStringLiteral(".pdf");
    // An existing ".pdf" ending in any case becomes the suffix, so "Report.PDF" stays "Report.PDF"
    // rather than "Report.PDF.pdf".
    if (name.endsWith(suffix, Qt::CaseInsensitive)) {
        suffix = name.right(suffix.size());
        name.chop(suffix.size());
    }
    // The limit is in bytes of the encoded name, taken for the target folder's file system, and is
    // 255 when pathconf reports none.
    long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    // The cut removes one QChar at a time, or two when the last is a low surrogate, so no half
    // pair remains. For example, a 300-byte ASCII name with limit 255 keeps 251 characters plus
    // ".pdf".
    while (!name.isEmpty() && QFile::encodeName(name + suffix).size() > limit)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return QDir(folder).filePath(name + suffix).toStdString();
}

Platform QtPlatform()
{
    Platform p;
    p.messageBox = std::make_shared<QtMessageBox>();
    p.beeper = std::make_shared<QtBeeper>();
    p.fileDialogs = std::make_shared<QtFileDialogs>();
    p.choiceDialogs = std::make_shared<QtChoiceDialogs>();
    p.printDialogs = std::make_shared<QtPrintDialogs>();
    p.programDialogs = std::make_shared<QtProgramDialogs>();
    // Each call makes a new QtTimer that is owned by the caller.
    p.createTimer = [] { return std::unique_ptr<ITimer>(new QtTimer); };
    return p;
}

} // namespace sps
