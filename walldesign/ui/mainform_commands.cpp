// The commands of the main window: files, auto-save, sections and walls,
// printing, units, settings, project info, windows and help.
#include "walldesign/ui/mainform.h"

#include "platform/commatext.h"
#include "platform/error.h"
#include "platform/gui/printdialog.h"
#include "platform/gui/services.h"
#include "walldesign/calc/calcmodule.h"
#include "walldesign/calc/units.h"
#include "walldesign/calc/wall.h"
#include "walldesign/files/project.h"
#include "walldesign/report/colors.h"
#include "walldesign/report/report.h"
#include "walldesign/ui/aboutform.h"
#include "walldesign/ui/helpwindow.h"
#include "walldesign/ui/infoform.h"
#include "walldesign/ui/modal.h"
#include "walldesign/ui/printform.h"
#include "walldesign/ui/resultforms.h"
#include "walldesign/ui/settingsform.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include <memory>

namespace wd {

namespace {

// Each caption is followed by its pattern, all separated by bars; the open and save dialogs share
// this filter, so both list project files first.
constexpr const char* kProjectFilter = "Sheetpile Calculation|*.spc|All files|*.*";


// The file name with its extension replaced (or added).
std::string ChangeFileExt(const std::string& fileName, const std::string& ext)
{
    size_t slash = fileName.find_last_of('/');
    size_t dot = fileName.find_last_of('.');
    // Only a dot after the last slash starts an extension. "dir/plan.spc" becomes "dir/plan.bak",
    // but in "dir.v2/plan" the dot lies before the slash, so ".bak" is appended and the result is
    // "dir.v2/plan.bak".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName + ext;
    return fileName.substr(0, dot) + ext;
}

bool SameFile(const std::string& a, const std::string& b)
{
    QFileInfo fa(sps::QStr(a));
    QFileInfo fb(sps::QStr(b));
    // Canonical paths resolve links but exist only for existing files. Otherwise the cleaned
    // absolute paths are compared, so "a/./x.spc" and "a/x.spc" still count as one file.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The name under which a file's stamp is remembered.
std::string FileKey(const std::string& fileName)
{
    // Keys are cleaned absolute paths, so one file reached by a relative or an absolute name maps
    // to a single entry of diskFiles_. Unlike SameFile, links are not resolved.
    return QDir::cleanPath(QFileInfo(sps::QStr(fileName)).absoluteFilePath()).toStdString();
}

// Stops the auto-save timer for as long as it lives.
class TTimerPause {
public:
    // The timer's state is read before it is disabled, and the destructor restores that state. A
    // timer that was off stays off, and nested pauses (SaveAsItemClick calling SaveItemClick) end
    // with the state the outer pause found.
    explicit TTimerPause(sps::ITimer& timer) : timer_(timer), enabled_(timer.Enabled()) { timer_.SetEnabled(false); }
    ~TTimerPause() { timer_.SetEnabled(enabled_); }
    TTimerPause(const TTimerPause&) = delete;
    TTimerPause& operator=(const TTimerPause&) = delete;

private:
    sps::ITimer& timer_;
    bool enabled_;
};

// The report prints on the chosen device only while it lives.
class TDeviceUse {
public:
    // The device is set for the pause's scope and cleared on exit, so the report keeps no pointer
    // to the printer once printing ends.
    TDeviceUse(TReport& report, sps::TPrinter* device) : report_(report) { report_.Printer->Device = device; }
    ~TDeviceUse() { report_.Printer->Device = nullptr; }
    TDeviceUse(const TDeviceUse&) = delete;
    TDeviceUse& operator=(const TDeviceUse&) = delete;

private:
    TReport& report_;
};

std::string NameOf(const TWall& wall)
{
    // A wall without a section still gets a name, ending in " - ".
    TSection* section = wall.Section();
    return wall.GetName() + " - " + (section ? section->GetName() : std::string());
}

} // namespace

// ---------------------------------------------------------------- saving and opening

bool TMainForm::QuerySave()
{
    // An unmodified project is dropped without asking.
    if (!Modified)
        return true;
    sps::TMsgResult answer = sps::ShowMessageBox("Confirmation", "The project has modified.\nDo you want to save it ?",
                                                 sps::TMsgKind::Question, sps::TMsgButtons::YesNoCancel);
    switch (answer) {
    case sps::TMsgResult::Yes:
        // A failed save shows its error; the project stays.
        sps::RunGuarded([this] { SaveItemClick(); });
        // The answer comes from Modified, not from the call. SaveItemClick clears Modified only
        // after writing, so a cancelled Save As dialog, a declined overwrite or a failed write
        // leaves it set, and the caller keeps the project.
        return !Modified;
    case sps::TMsgResult::No:
        return true;
    // Cancel, or closing the box, keeps the project.
    default:
        return false;
    }
}

void TMainForm::NewItemClick()
{
    if (!QuerySave())
        return;
    ClearTree();
    // The stamps and the auto-save copy belong to the dropped project. Clearing them keeps a later
    // save from being checked against the old files.
    diskFiles_.clear();
    autoSave_.Discard();
    ProjectName.clear();
    Comment.clear();
    Author = DefaultAuthor;
    Company = DefaultCompany;
    FileName = kNoname;
    Modified = false;
    UpdateCaption();
    UpdateActions();
}

void TMainForm::OpenItemClick()
{
    sps::TFileDialogParams params;
    params.title = "Open Project";
    params.filter = kProjectFilter;
    params.defaultExt = "spc";
    params.initialDir = paths_.programDir.toStdString();
    params.fileName = kNoname;
    std::string chosen = sps::OpenFileDialog(params);
    // The file is chosen before QuerySave runs, so cancelling the dialog never asks about saving.
    // The chosen name is kept even if QuerySave saves the old project under a new name.
    if (chosen.empty() || !QuerySave())
        return;
    OpenProject(chosen);
}

void TMainForm::OpenProject(const std::string& fileName)
{
    // No notice of the project before stays up, whatever the opening gives.
    statusBar()->clearMessage();
    FileName = fileName;
    UpdateCaption();
    ClearTree();
    diskFiles_.clear();
    autoSave_.Discard();
    // TProject is built without the company, so an opened project shows the default company.
    Company = DefaultCompany;
    // When loading throws, the status message and the Modified reset below are skipped;
    // LoadProjectFile has already dropped the file name and cleared Modified before rethrowing.
    LoadProjectFile(fileName);
    statusBar()->showMessage(QStringLiteral("File loaded"));
    Modified = false;
}

void TMainForm::LoadProjectFile(const std::string& fileName)
{
    // The project reads into this TProject; takeTexts copies its name, author and comment back
    // into the window on success and on failure alike.
    TProject project(project_.get(), Author, ProjectName, Comment);
    auto takeTexts = [this, &project] {
        Author = project.Author;
        ProjectName = project.Name;
        Comment = project.Comment;
    };
    // The tree takes the sections read at once, also when reading fails.
    std::vector<TSection*> read;
    try {
        // The callback collects each section as it is read, so sections read before an error can
        // still enter the tree. The file's stamp is remembered only when the whole load succeeds.
        RememberFile(fileName, LoadProject(fileName, project, [&read](TSection* section) { read.push_back(section); }));
    } catch (...) {
        AddSectionNodes(read);
        // The sections read stay; the project has no file any more, so that
        // a save cannot replace the file with the part that was read.
        takeTexts();
        FileName = kNoname;
        Modified = false;
        UpdateCaption();
        UpdateActions();
        // The original exception goes on to the caller, which reports it.
        throw;
    }
    AddSectionNodes(read);
    takeTexts();
    UpdateActions();
}

sps::TFileStamp TMainForm::SaveProjectFile(const std::string& fileName)
{
    // The returned stamp describes the written file and is what RememberFile stores.
    return SaveProject(fileName, TProject(project_.get(), Author, ProjectName, Comment));
}

void TMainForm::RememberFile(const std::string& fileName, const sps::TFileStamp& stamp)
{
    diskFiles_[FileKey(fileName)] = stamp;
}

bool TMainForm::MayOverwrite(const std::string& fileName)
{
    sps::TFileStamp now = sps::FileStamp(fileName);
    auto known = diskFiles_.find(FileKey(fileName));
    // A save goes ahead without asking when the file does not exist, when this instance holds no
    // stamp for it, or when the stamp is unchanged. If another program rewrote the opened file,
    // the stamps differ and the user is asked.
    if (!now.Exists || known == diskFiles_.end() || known->second == now)
        return true;
    return sps::ShowMessageBox("Confirmation",
                               "The file " + fileName +
                                   " was changed by another program since it was opened. Overwrite it?",
                               sps::TMsgKind::Question, sps::TMsgButtons::YesNo) == sps::TMsgResult::Yes;
}

void TMainForm::SaveItemClick()
{
    // An untitled project is named first; SaveAsItemClick then calls back here with the chosen
    // name.
    if (FileName == kNoname) {
        SaveAsItemClick();
        return;
    }
    // The pause keeps an auto-save from running during the confirmation box or the writing.
    TTimerPause pause(*Timer);
    // No keeps the project unsaved.
    if (!MayOverwrite(FileName))
        return;
    std::string backup = ChangeFileExt(FileName, ".bak");
    // The backup is skipped when its name is the project file itself. For example, a project saved
    // as "plan.bak" would have "plan.bak" as its backup too.
    if (MakeBackup && !SameFile(backup, FileName)) {
        // The previous file goes to the backup as every file is written, so
        // that a complete backup exists at every moment.
        TSavedProject saved =
            SaveProjectWithBackup(FileName, TProject(project_.get(), Author, ProjectName, Comment), backup);
        // When the file did not exist before, no backup was made, so no backup stamp is
        // remembered.
        if (saved.Backup.Exists)
            RememberFile(backup, saved.Backup);
        RememberFile(FileName, saved.Project);
    } else {
        RememberFile(FileName, SaveProjectFile(FileName));
    }
    // The project file holds all that the auto-save copy did.
    autoSave_.Discard();
    statusBar()->showMessage(QStringLiteral("File saved"));
    // Modified is cleared only after every write succeeded; if a write throws, the project stays
    // modified.
    Modified = false;
}

void TMainForm::SaveAsItemClick()
{
    TTimerPause pause(*Timer);
    sps::TFileDialogParams params;
    params.title = "Save Project";
    params.filter = kProjectFilter;
    params.defaultExt = "spc";
    params.fileName = FileName;
    // An untitled project starts the dialog in the home folder.
    if (FileName == kNoname)
        params.initialDir = QDir::homePath().toStdString();
    std::string chosen = sps::SaveFileDialog(params);
    if (chosen.empty())
        return;
    const std::string previous = FileName;
    // SaveItemClick writes to FileName, so the chosen name must be set first; the caption shows it
    // during the save.
    FileName = chosen;
    UpdateCaption();
    try {
        SaveItemClick();
    } catch (...) {
        // Nothing was written there: the project keeps the name it had.
        FileName = previous;
        UpdateCaption();
        throw;
    }
}

std::string TMainForm::AutoSaveFileName() const { return autoSave_.FileName(); }

void TMainForm::TimerTimer()
{
    // Only a modified project that has a file name is auto-saved, because the copy is made from
    // FileName.
    if (!Modified || FileName == kNoname)
        return;
    TTimerPause pause(*Timer);
    // Nobody may be at the machine: a copy that cannot be written is reported
    // in the status bar, never in a box, and tried again at the next period.
    try {
        autoSave_.Save(FileName, BackupPath, TProject(project_.get(), Author, ProjectName, Comment));
        statusBar()->showMessage(QStringLiteral("File auto-saved"));
    } catch (const sps::Exception& e) {
        QString why = sps::QStr(e.Message());
        // The status bar shows one line, so the message's line breaks become spaces.
        why.replace(QLatin1Char('\n'), QLatin1Char(' '));
        statusBar()->showMessage(QStringLiteral("File not auto-saved: ") + why);
    }
}

void TMainForm::CloseItemClick() { close(); }

// ---------------------------------------------------------------- sections and walls

bool TMainForm::EditWall(TWall* wall, int page)
{
    // TWall::Edit shows InputForm, which CreateDialogs makes. This may throw when a catalogue file
    // cannot be read, and the wall is then not edited.
    CreateDialogs();
    return wall->Edit(page);
}

void TMainForm::NewWallItemClick(QAction* sender)
{
    // The new section belongs to no owner. The unique_ptr frees it when editing is cancelled or
    // throws, so nothing enters the project before the input is accepted.
    auto section = std::make_unique<TSection>(nullptr);
    section->Index = NextSectionNumber();
    TWall* wall = sender == NewAnchorwallItem ? static_cast<TWall*>(section->CreateAnchorwall())
                                              : static_cast<TWall*>(section->CreateHeadwall());
    // Cancelled or failed: the section goes again.
    if (!EditWall(wall, 0))
        return;
    // Ownership moves from the unique_ptr to the project component, which now holds the section.
    TSection* added = section.release();
    project_->InsertComponent(added);
    Modified = true;
    QTreeWidgetItem* node = AddSectionNode(added);
    TreeView->setCurrentItem(node);
    UpdateActions();
}

void TMainForm::AddAnchorwallItemClick()
{
    TSection* section = SelectedSection();
    if (!section)
        return;
    if (section->AnchorWall)
        sps::RaiseFmt("%s already has an anchorwall", section->GetName().c_str());
    // A cantilever headwall has no anchor, so an anchorwall needs an anchored headwall. Both
    // errors are raised for the caller to report.
    if (!section->HeadWall || section->HeadWall->IsCantilever())
        sps::RaiseFmt("%s has no anchored headwall", section->GetName().c_str());
    // The anchorwall is freed again if its input is cancelled or fails.
    std::unique_ptr<TWall> wall(section->CreateAnchorwall());
    if (!EditWall(wall.get(), 0))
        return;
    TWall* added = wall.release();
    Modified = true;
    // The new wall's node goes under its section's node, if the tree has one.
    QTreeWidgetItem* sectionNode = NodeOf(section);
    if (sectionNode)
        TreeView->setCurrentItem(AddWallNode(sectionNode, added));
    UpdateActions();
}

namespace {

// Nothing removed can be brought back: the user confirms, No being the default.
bool ConfirmRemoval(const std::string& question)
{
    return sps::ShowMessageBox("Confirmation", question, sps::TMsgKind::Question, sps::TMsgButtons::YesNoDefaultNo) ==
           sps::TMsgResult::Yes;
}

} // namespace

void TMainForm::RemoveSectionItemClick()
{
    QTreeWidgetItem* node = NodeAtLevel(tlSection);
    TSection* section = SelectedSection();
    // Both the section-level node and the section must exist; DeleteNode frees the section along
    // with its node.
    if (!node || !section ||
        !ConfirmRemoval("Do you want to remove " + section->GetName() + " with its walls and their input?"))
        return;
    DeleteNode(node);
    Modified = true;
    UpdateActions();
}

void TMainForm::RemoveAnchorwallItemClick()
{
    TSection* section = SelectedSection();
    // An anchorwall is removed only from a section that also has a headwall.
    if (!section || !section->AnchorWall || !section->HeadWall)
        return;
    TWall* wall = section->AnchorWall;
    if (!ConfirmRemoval("Do you want to remove the " + wall->GetName() + " of " + section->GetName() +
                        " with its input?"))
        return;
    // The wall's node is looked up while the wall still exists; then both are freed.
    delete NodeOf(wall);
    delete wall;
    Modified = true;
    UpdateActions();
}

void TMainForm::TreeViewDblClick(QTreeWidgetItem* node)
{
    // Only nodes four levels deep (section, wall, group, page) respond to a double click.
    if (!node || !node->parent() || !node->parent()->parent() || !node->parent()->parent()->parent())
        return;
    // The clicked node is made current first, so SelectedWall returns that page's wall.
    TreeView->setCurrentItem(node);
    QTreeWidgetItem* group = node->parent();
    int groupIndex = group->parent()->indexOfChild(group);
    int index = group->indexOfChild(node);
    TWall* wall = SelectedWall();
    if (!wall)
        return;
    // The first group holds the input pages, and the page's index becomes Edit's page. In the
    // other groups, page 0 opens the result tables and page 1 the diagrams.
    if (groupIndex == 0) {
        if (EditWall(wall, index)) {
            Modified = true;
            UpdateActions();
        }
        return;
    }
    statusBar()->clearMessage();
    if (index == 0)
        ShowResultTables(wall, ClientArea);
    else if (index == 1)
        ShowResultDiagrams(wall, ClientArea);
}

// ---------------------------------------------------------------- printing

void TMainForm::PrintItemClick()
{
    TWall* wall = SelectedWall();
    if (!wall)
        return;
    TReport* report = wall->GetReport();
    // A wall has no report when its last calculation failed.
    if (!report)
        sps::RaiseFmt("%s has no results to print: its last calculation failed", NameOf(*wall).c_str());

    CreateDialogs();
    std::vector<std::string> captions;
    std::vector<bool> printed;
    // Captions and printed flags are copied in paragraph order, so line i of the print dialog
    // stands for paragraph i.
    for (int i = 0; i < report->Paragraphs.Count(); i++) {
        captions.push_back(report->Paragraphs.Paragraph(i)->Caption);
        printed.push_back(report->Paragraphs.Paragraph(i)->Printed);
    }
    PrintForm->SetLines(captions, printed);
    PrintForm->setWindowTitle(sps::QStr("Print of " + NameOf(*wall)));
    if (ExecModal(*PrintForm) != QDialog::Accepted)
        return;
    // The loop stops at the shorter of the two counts.
    for (int i = 0; i < report->Paragraphs.Count() && i < PrintForm->LineCount(); i++)
        report->Paragraphs.Paragraph(i)->Printed = PrintForm->Checked(i);

    std::string title = ProjectName + " - " + NameOf(*wall);
    sps::TPrintDialogParams params;
    // An untitled project's document is named after the wall alone.
    params.documentName = ProjectName.empty() ? NameOf(*wall) : title;
    std::unique_ptr<sps::TPrinter> printer = sps::ExecutePrintDialog(this, params);
    if (!printer)
        return;
    // `use` is declared after `printer`, so it is destroyed first and clears the report's device
    // before the printer is freed.
    TDeviceUse use(*report, printer.get());
    report->Title = title;
    report->Footnote = "Tavelond";
    if (report->Paragraphs.Count() > 0) {
        TParagraph* cover = report->Paragraphs.Paragraph(0);
        if (CoverImage && AboutForm && cover->Objects.Count() > 0)
            if (auto* picture = dynamic_cast<TGraphicContainer*>(cover->Objects.ReportObject(0))) {
                // The container drops its own graphic, then points at the about box's picture,
                // marked as not owned.
                picture->SetOwnedGraphic(nullptr);
                picture->Graphic = const_cast<sps::TBitmap*>(&AboutForm->Picture());
                picture->OwnsGraphic = false;
                picture->MarginPercent = 10;
            }
        if (cover->Objects.Count() > 1)
            if (auto* table = dynamic_cast<TTable*>(cover->Objects.ReportObject(1))) {
                // The report builds the cover table empty: these rows replace
                // those of an earlier print.
                table->Lines = false;
                // Each row is a quoted comma text holding a caption and its value.
                table->Rows = {
                    sps::JoinQuotedCommaText({"Project Name:", ProjectName}),
                    sps::JoinQuotedCommaText({"Date:", printer->ShortDate()}),
                    sps::JoinQuotedCommaText({"Author:", Author}),
                    sps::JoinQuotedCommaText({"Company:", Company}),
                    sps::JoinQuotedCommaText({"Comment:", Comment}),
                };
            }
    }
    report->Print();
}

void TMainForm::PrintSetupItemClick() { sps::ExecutePrinterSetup(this); }

// ---------------------------------------------------------------- units, project, settings

void TMainForm::UnitItemClick(QAction* sender)
{
    // UnitSystem is shared state; ApplyUnitSystem makes the window follow it.
    UnitSystem = sender == MetricItem ? kMetric : kImperial;
    ApplyUnitSystem();
}

void TMainForm::ProjectItemClick()
{
    CreateDialogs();
    InfoForm->Edit1->setText(sps::QStr(ProjectName));
    InfoForm->Edit2->setText(sps::QStr(Author));
    InfoForm->SetComment(sps::QStr(Comment));
    if (ExecModal(*InfoForm) != QDialog::Accepted)
        return;
    ProjectName = InfoForm->Edit1->text().toStdString();
    Author = InfoForm->Edit2->text().toStdString();
    Comment = InfoForm->Comment().toStdString();
    Modified = true;
}

void TMainForm::SettingsItemClick()
{
    CreateDialogs();
    TSettingsForm& f = *SettingsForm;
    f.CheckBox1->setChecked(MakeBackup);
    f.CheckBox2->setChecked(AutoSave);
    f.Edit1->setText(QString::number(AutoSavePeriod));
    f.SetBackupPath(sps::QStr(BackupPath));
    f.CheckBox3->setChecked(OpenLastFile);
    // Unit index 0 is metric and 1 is imperial, both here and when read back below.
    f.SetUnitIndex(UnitSystem == kMetric ? 0 : 1);
    f.Edit2->setText(sps::QStr(DefaultCompany));
    f.Edit3->setText(sps::QStr(DefaultAuthor));
    TColorPanel* panels[8] = {f.Panel1, f.Panel2, f.Panel3, f.Panel4, f.Panel5, f.Panel6, f.Panel7, f.Panel8};
    TDrawingColors& colors = DrawingColors();
    // The eight panels follow the order of kDrawingColorKeys, and each key's member pointer
    // selects the matching colour field.
    for (int i = 0; i < 8; i++)
        panels[i]->SetColor(colors.*kDrawingColorKeys[i].Field);
    if (ExecModal(f) != QDialog::Accepted)
        return;

    MakeBackup = f.CheckBox1->isChecked();
    AutoSave = f.CheckBox2->isChecked();
    AutoSavePeriod = AutoSavePeriodFromText(f.Edit1->text().toStdString());
    // The folder's name as it was read, unless another one was chosen.
    if (f.BackupPath() != sps::QStr(BackupPath))
        BackupPath = f.BackupPath().toStdString();
    OpenLastFile = f.CheckBox3->isChecked();
    DefaultCompany = f.Edit2->text().toStdString();
    DefaultAuthor = f.Edit3->text().toStdString();
    for (int i = 0; i < 8; i++)
        colors.*kDrawingColorKeys[i].Field = panels[i]->Color();
    // The timer is set again because the auto-save switch or its period may have changed.
    ApplyTimer();
    UnitSystem = f.UnitIndex() == 0 ? kMetric : kImperial;
    ApplyUnitSystem();
}

// ---------------------------------------------------------------- windows and help

void TMainForm::ProjectExplorerItemClick()
{
    // isVisibleTo(this) asks whether the tree is shown within this window, so the toggle also
    // works while the window itself is hidden.
    bool visible = !TreeView->isVisibleTo(this);
    ProjectExplorerItem->setChecked(visible);
    TreeView->setVisible(visible);
}

void TMainForm::CascadeItemClick() { ClientArea->cascadeSubWindows(); }

void TMainForm::TileItemClick() { ClientArea->tileSubWindows(); }

void TMainForm::ArrangeIconsItemClick()
{
    // The minimised windows in a row along the bottom of the area.
    int x = 0;
    int bottom = ClientArea->viewport()->height();
    for (QMdiSubWindow* window : ClientArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        QSize size = window->size();
        if (x > 0 && x + size.width() > ClientArea->viewport()->width())
            x = 0, bottom -= size.height();
        // Rows fill from the bottom up, and a window that does not fit starts a new row above.
        // With a viewport 500 wide and windows 200 wide, x runs 0, 200, 400; the third window
        // overflows (400 + 200 > 500) and goes to x = 0 one row higher. A row's first window is
        // placed even when it is wider than the viewport.
        window->move(x, bottom - size.height());
        x += size.width();
    }
}

void TMainForm::CloseallItemClick()
{
    QList<QMdiSubWindow*> windows = ClientArea->subWindowList();
    // The windows close in reverse order of the area's list.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

void TMainForm::ContentsItemClick()
{
    // The QPointer turns null once the help window is destroyed, and a new one is made then.
    if (!helpWindow_) {
        helpWindow_ = new THelpWindow;
        // Beside the project tree, over the result windows.
        QRect frame = frameGeometry();
        // The new window is placed 40 pixels inside the right edge of the main frame and 80 below
        // its top.
        helpWindow_->move(frame.right() - helpWindow_->width() - 40, frame.top() + 80);
    }
    helpWindow_->ShowContents(QDir(paths_.programDir).filePath(QString::fromLatin1(kHelpFile)));
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void TMainForm::AboutItemClick()
{
    // The about box is made here before it is shown modally.
    CreateAboutForm();
    ExecModal(*AboutForm);
}

} // namespace wd
