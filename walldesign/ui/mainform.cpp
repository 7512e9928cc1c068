// The main window's components, start-up and close, settings and the
// project tree. The commands are in mainform_commands.cpp.
#include "walldesign/ui/mainform.h"

#include "platform/error.h"
#include "platform/gui/services.h"
#include "platform/inifile.h"
#include "walldesign/calc/calcmodule.h"
#include "walldesign/calc/units.h"
#include "walldesign/calc/wall.h"
#include "walldesign/files/project.h"
#include "walldesign/report/colors.h"
#include "walldesign/ui/aboutform.h"
#include "walldesign/ui/helpwindow.h"
#include "walldesign/ui/infoform.h"
#include "walldesign/ui/inputform.h"
#include "walldesign/ui/printform.h"
#include "walldesign/ui/settingsform.h"
#include "walldesign/ui/toolicon.h"
#include "platform/gui/handler.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <exception>
#include <functional>

namespace wd {

namespace {

// Leaf nodes under each wall's "Input" node, in this order.
const char* const kInputPages[6] = {"Geodata",    "Soil Layers", "Concentrated Forces", "Userdefined Pressures",
                                    "Boussinesq", "Sheet Pile section"};
// Leaf nodes under each wall's "Results" node.
const char* const kResultPages[2] = {"Table", "Diagram"};

// A node of a section or a wall, holding it.
class TModuleNode : public QTreeWidgetItem {
public:
    TModuleNode(const QString& text, TCalculationModule* module)
        : QTreeWidgetItem(QStringList{text}), Module(module)
    {
    }
    // The node does not delete its module; DeleteNode and ClearTree free sections separately.
    TCalculationModule* const Module;
};

TCalculationModule* ModuleOf(const QTreeWidgetItem* node)
{
    auto* moduleNode = dynamic_cast<const TModuleNode*>(node);
    // Plain nodes, such as "Input" or a page, have no module and give nullptr.
    return moduleNode ? moduleNode->Module : nullptr;
}

int LevelOf(const QTreeWidgetItem* node)
{
    // Top-level section nodes are level 0, walls 1, "Input"/"Results" 2 and pages 3. A null node
    // gives -1.
    int level = -1;
    for (; node; node = node->parent())
        ++level;
    return level;
}

QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text)
{
    // Constructing with a parent appends the node as that parent's last child.
    return new QTreeWidgetItem(parent, QStringList{text});
}

} // namespace

TMainFormPaths ProgramPaths()
{
    TMainFormPaths paths;
    paths.programDir = QCoreApplication::applicationDirPath();
    // The settings file is derived from the executable's own path.
    paths.settingsPath = sps::QStr(SettingsFileFor(QCoreApplication::applicationFilePath().toStdString()));
    return paths;
}

// ---------------------------------------------------------------- components

TMainForm::TMainForm(const TMainFormPaths& paths, QWidget* parent)
    : QMainWindow(parent), paths_(paths), project_(std::make_unique<TProjectOwner>())
{
    setObjectName(QStringLiteral("MainForm"));
    resize(1024, 720);
    QApplication::setWindowIcon(ToolIcon(TToolIcon::Program));

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    TreeView = new QTreeWidget(Splitter);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setColumnCount(1);
    TreeView->setExpandsOnDoubleClick(true);
    TreeView->setMinimumWidth(120);
    ClientArea = new QMdiArea(Splitter);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ClientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Splitter->addWidget(TreeView);
    Splitter->addWidget(ClientArea);
    // Only the client area grows when the window is resized; the tree keeps its width.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({290, 800});
    setCentralWidget(Splitter);

    CreateActions();
    CreateMenus();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);

    sps::OnSignal(TreeView, &QTreeWidget::itemDoubleClicked, this,
                  [this](QTreeWidgetItem* node) { TreeViewDblClick(node); });
    // The tree's key presses go through eventFilter so Enter can act like a double click.
    TreeView->installEventFilter(this);
    sps::OnSignal(TreeView, &QTreeWidget::currentItemChanged, this, [this] { TreeViewChange(); });
    sps::OnSignal(TreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { UpdateNodeImage(node); });
    sps::OnSignal(TreeView, &QTreeWidget::itemCollapsed, this,
                  [this](QTreeWidgetItem* node) { UpdateNodeImage(node); });

    Timer = sps::CreateTimer();
    // Ticks go to TimerTimer; ApplyTimer sets the interval and whether the timer runs.
    Timer->OnTimer = [this] { TimerTimer(); };

    // The title and enabled states are set before any project is loaded.
    UpdateCaption();
    UpdateActions();
}

TMainForm::~TMainForm()
{
    // FormDestroy runs at most once, because it sets formDestroyed_.
    if (!formDestroyed_)
        sps::RunGuarded([this] { FormDestroy(); });
    // The timer goes first so no tick arrives during teardown.
    Timer.reset();
    // The input dialog is unregistered only if it is still the registered one.
    if (InputForm && InputDialog() == InputForm)
        SetInputDialog(nullptr);
    // The sections go first: their walls close their result windows.
    sps::RunGuarded([this] { ClearTree(); });
    // The project owner goes last, after the tree no longer refers to its sections.
    project_.reset();
}

void TMainForm::CreateActions()
{
    auto action = [this](const char* name, const char* caption, const char* hint) {
        auto* a = new QAction(QString::fromLatin1(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setStatusTip(QString::fromLatin1(hint));
        return a;
    };

    NewItem = action("NewItem", "&New", "Start a new project");
    OpenItem = action("OpenItem", "&Open...", "Open a project file");
    OpenItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveItem = action("SaveItem", "&Save", "Save the project");
    SaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAsItem = action("SaveAsItem", "Save &as...", "Save the project under a new name");
    PrintItem = action("PrintItem", "&Print...", "Print the report of the selected wall");
    PrintSetupItem = action("PrintSetupItem", "P&rinter Setup...", "Choose paper and orientation");
    CloseItem = action("CloseItem", "&Close", "Close the program");

    Project1 = action("Project1", "&Project Info...", "Name, author and comment of the project");
    NewHeadwallItem = action("NewHeadwallItem", "New &Headwall Section...", "A new section with a head wall");
    NewAnchorwallItem =
        action("NewAnchorwallItem", "New &Anchorwall Section...", "A new section with an anchor wall only");
    AddAnchorwallItem =
        action("AddAnchorwallItem", "Add Anchor&wall...", "An anchor wall for the head wall of the selected section");
    RemoveSectionItem = action("RemoveSectionItem", "&Remove Section", "Remove the selected section");
    RemoveAnchorwallItem =
        action("RemoveAnchorwallItem", "Remove Anchorwa&ll", "Remove the anchor wall of the selected section");

    MetricItem = action("MetricItem", "&Metric Units", "Show values in metric units");
    ImperialItem = action("ImperialItem", "&Imperial Units", "Show values in imperial units");
    MetricItem->setCheckable(true);
    ImperialItem->setCheckable(true);
    // The group makes the two unit items exclusive: checking one unchecks the other.
    auto* units = new QActionGroup(this);
    units->addAction(MetricItem);
    units->addAction(ImperialItem);
    SettingsItem = action("SettingsItem", "&General Settings...", "Backup, start-up, defaults and colours");
    ProjectExplorerItem = action("ProjectExplorerItem", "Project &Explorer", "Show or hide the project tree");
    ProjectExplorerItem->setCheckable(true);
    ProjectExplorerItem->setChecked(true);

    CascadeItem = action("CascadeItem", "&Cascade", "Arrange the windows overlapping");
    TileItem = action("TileItem", "&Tile", "Arrange the windows side by side");
    ArrangeIconsItem = action("ArrangeIconsItem", "&Arrange Icons", "Line up the minimised windows");
    CloseallItem = action("CloseallItem", "C&lose All", "Close every result window");

    ContentsItem = action("ContentsItem", "&Contents", "How to use the program");
    AboutItem = action("AboutItem", "&About...", "Version of the program");

    NewButton = action("NewButton", "New", "Start a new project");
    NewButton->setIcon(ToolIcon(TToolIcon::New));
    OpenButton = action("OpenButton", "Open", "Open a project file");
    OpenButton->setIcon(ToolIcon(TToolIcon::Open));
    SaveButton = action("SaveButton", "Save", "Save the project");
    SaveButton->setIcon(ToolIcon(TToolIcon::Save));
    PrintButton = action("PrintButton", "Print", "Print the report of the selected wall");
    PrintButton->setIcon(ToolIcon(TToolIcon::Print));
    BuildButton = action("BuildButton", "New Section", "A new section with a head wall");
    BuildButton->setIcon(ToolIcon(TToolIcon::Build));
    RemoveButton = action("RemoveButton", "Remove Section", "Remove the selected section");
    RemoveButton->setIcon(ToolIcon(TToolIcon::Remove));

    // Menu items and toolbar buttons with the same meaning share one handler.
    auto bind = [this](QAction* a, std::function<void()> handler) {
        sps::OnSignal(a, &QAction::triggered, this, [handler] { handler(); });
    };
    bind(NewItem, [this] { NewItemClick(); });
    bind(NewButton, [this] { NewItemClick(); });
    bind(OpenItem, [this] { OpenItemClick(); });
    bind(OpenButton, [this] { OpenItemClick(); });
    bind(SaveItem, [this] { SaveItemClick(); });
    bind(SaveButton, [this] { SaveItemClick(); });
    bind(SaveAsItem, [this] { SaveAsItemClick(); });
    bind(PrintItem, [this] { PrintItemClick(); });
    bind(PrintButton, [this] { PrintItemClick(); });
    bind(PrintSetupItem, [this] { PrintSetupItemClick(); });
    bind(CloseItem, [this] { CloseItemClick(); });
    bind(MetricItem, [this] { UnitItemClick(MetricItem); });
    bind(ImperialItem, [this] { UnitItemClick(ImperialItem); });
    bind(Project1, [this] { ProjectItemClick(); });
    bind(SettingsItem, [this] { SettingsItemClick(); });
    bind(ProjectExplorerItem, [this] { ProjectExplorerItemClick(); });
    bind(CascadeItem, [this] { CascadeItemClick(); });
    bind(TileItem, [this] { TileItemClick(); });
    bind(ArrangeIconsItem, [this] { ArrangeIconsItemClick(); });
    bind(CloseallItem, [this] { CloseallItemClick(); });
    bind(ContentsItem, [this] { ContentsItemClick(); });
    bind(AboutItem, [this] { AboutItemClick(); });
    // The three new-wall actions pass themselves so one handler can tell which was used.
    bind(BuildButton, [this] { NewWallItemClick(BuildButton); });
    bind(NewHeadwallItem, [this] { NewWallItemClick(NewHeadwallItem); });
    bind(NewAnchorwallItem, [this] { NewWallItemClick(NewAnchorwallItem); });
    bind(AddAnchorwallItem, [this] { AddAnchorwallItemClick(); });
    bind(RemoveSectionItem, [this] { RemoveSectionItemClick(); });
    bind(RemoveButton, [this] { RemoveSectionItemClick(); });
    bind(RemoveAnchorwallItem, [this] { RemoveAnchorwallItemClick(); });
}

void TMainForm::CreateMenus()
{
    FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileMenu->addAction(NewItem);
    FileMenu->addAction(OpenItem);
    FileMenu->addAction(SaveItem);
    FileMenu->addAction(SaveAsItem);
    FileMenu->addSeparator();
    FileMenu->addAction(PrintItem);
    FileMenu->addAction(PrintSetupItem);
    FileMenu->addSeparator();
    FileMenu->addAction(CloseItem);
    // The print item's state is refreshed each time the File menu opens.
    sps::OnSignal(FileMenu, &QMenu::aboutToShow, this, [this] { FileMenuClick(); });

    ProjectMenu = menuBar()->addMenu(QStringLiteral("&Project"));
    ProjectMenu->setObjectName(QStringLiteral("ProjectMenu"));
    ProjectMenu->addAction(Project1);
    ProjectMenu->addSeparator();
    ProjectMenu->addAction(NewHeadwallItem);
    ProjectMenu->addAction(NewAnchorwallItem);
    ProjectMenu->addAction(AddAnchorwallItem);
    ProjectMenu->addSeparator();
    ProjectMenu->addAction(RemoveSectionItem);
    ProjectMenu->addAction(RemoveAnchorwallItem);

    OptionsMenu = menuBar()->addMenu(QStringLiteral("&Options"));
    OptionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
    OptionsMenu->addAction(MetricItem);
    OptionsMenu->addAction(ImperialItem);
    OptionsMenu->addSeparator();
    OptionsMenu->addAction(SettingsItem);
    OptionsMenu->addAction(ProjectExplorerItem);

    WindowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
    WindowMenu->setObjectName(QStringLiteral("WindowMenu"));
    WindowMenu->addAction(CascadeItem);
    WindowMenu->addAction(TileItem);
    WindowMenu->addAction(ArrangeIconsItem);
    WindowMenu->addAction(CloseallItem);
    // The window list is rebuilt each time the Window menu opens.
    sps::OnSignal(WindowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(); });

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpMenu->addAction(ContentsItem);
    HelpMenu->addSeparator();
    HelpMenu->addAction(AboutItem);

    ToolBar = addToolBar(QStringLiteral("Tool Bar"));
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->addAction(NewButton);
    ToolBar->addAction(OpenButton);
    ToolBar->addAction(SaveButton);
    ToolBar->addSeparator();
    ToolBar->addAction(PrintButton);
    ToolBar->addSeparator();
    ToolBar->addAction(BuildButton);
    ToolBar->addAction(RemoveButton);
}

void TMainForm::FillWindowMenu()
{
    // Entries from the last opening are removed and queued for deletion.
    for (QAction* a : windowListActions_) {
        WindowMenu->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    QList<QMdiSubWindow*> windows = ClientArea->subWindowList();
    if (windows.isEmpty())
        return;
    windowListActions_.push_back(WindowMenu->addSeparator());
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        QString caption = window->windowTitle();
        // Ampersands in a title are doubled so they are shown rather than taken as mnemonics.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only the first nine windows get the mnemonics &1 to &9; the tenth reads "10 title".
        QString text = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                   : QStringLiteral("%1 %2").arg(number).arg(caption);
        QAction* a = WindowMenu->addAction(text);
        a->setCheckable(true);
        a->setChecked(window == ClientArea->activeSubWindow());
        // The QPointer becomes null if the window closes before the entry is chosen, and the entry
        // then does nothing.
        QPointer<QMdiSubWindow> target = window;
        sps::OnSignal(a, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            ClientArea->setActiveSubWindow(target);
        });
        windowListActions_.push_back(a);
        ++number;
    }
}

// ---------------------------------------------------------------- start-up and close

void TMainForm::FormCreate()
{
    // Platform error reports are shown through this window's message box.
    sps::CurrentPlatform().showError = &TMainForm::ShowErrorBox;

    sps::TIniFile ini(paths_.settingsPath.toStdString());
    // The stored preferences fill the program's settings and the drawing colours.
    TPreferences p = ReadPreferences(ini);
    MakeBackup = p.MakeBackup;
    AutoSave = p.AutoSave;
    AutoSavePeriod = p.AutoSavePeriod;
    BackupPath = p.BackupPath;
    UnitSystem = p.Units;
    DefaultCompany = p.Company;
    DefaultAuthor = p.Author;
    OpenLastFile = p.OpenLastFile;
    FileName = p.LastFile;
    CoverImage = p.CoverImage;
    DrawingColors() = p.Colors;

    // The company is not stored in the project: it is the default one also
    // for a project reopened at start-up.
    Company = DefaultCompany;
    QFileInfo last(sps::QStr(FileName));
    if (OpenLastFile && FileName != kNoname && last.exists() && !last.isDir()) {
        // A failure is reported and the program starts with what was read,
        // untitled.
        if (sps::RunGuarded([this] { LoadProjectFile(FileName); }))
            statusBar()->showMessage(QStringLiteral("File loaded"));
    } else {
        // A new untitled project starts with the default author.
        Author = DefaultAuthor;
        FileName = kNoname;
    }
    // The autosave timer is set up only after its period and switch are read.
    ApplyTimer();
    UpdateCaption();
    UpdateActions();
}

void TMainForm::CreateAboutForm()
{
    // Dialogs are created on first need and reused afterwards.
    if (!AboutForm)
        AboutForm = new TAboutForm(this);
}

void TMainForm::CreateDialogs()
{
    if (!InfoForm)
        InfoForm = new TInfoForm(this);
    if (!SettingsForm)
        SettingsForm = new TSettingsForm(paths_.programDir, this);
    if (!InputForm) {
        InputForm = new TInputForm(this, paths_.programDir.toStdString());
        // The input form is registered as the dialog the walls use for input.
        SetInputDialog(InputForm);
    }
    if (!PrintForm)
        PrintForm = new TPrintForm(this);
}

void TMainForm::FormDestroy()
{
    // Set first so the destructor does not run this again.
    formDestroyed_ = true;
    delete helpWindow_.data();
    // After a failed start-up the settings file is left as it was.
    if (StartupFailed)
        return;
    sps::TIniFile ini(paths_.settingsPath.toStdString());
    TPreferences p;
    p.MakeBackup = MakeBackup;
    p.AutoSave = AutoSave;
    p.AutoSavePeriod = AutoSavePeriod;
    p.BackupPath = BackupPath;
    // Stored as 0 for metric and 1 for anything else.
    p.Units = UnitSystem == kMetric ? 0 : 1;
    p.Company = DefaultCompany;
    p.Author = DefaultAuthor;
    p.OpenLastFile = OpenLastFile;
    p.LastFile = FileName;
    p.Colors = DrawingColors();
    WritePreferences(ini, p);
    // Writes the collected values to the file.
    ini.UpdateFile();
}

void TMainForm::ShowErrorBox(const std::string& message)
{
    sps::ShowMessageBox("Error!", message, sps::TMsgKind::Error, sps::TMsgButtons::OK);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a tree node does what a double click does.
    if (watched == TreeView && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool activate = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Select;
        // Only a bare key, or one from the keypad, counts.
        if (activate && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QTreeWidgetItem* node = TreeView->currentItem()) {
                // A node with children toggles its expansion; a leaf gets the double-click action.
                if (node->childCount() > 0)
                    node->setExpanded(!node->isExpanded());
                else
                    sps::RunGuarded([this, node] { TreeViewDblClick(node); });
            }
            // The key is consumed so the tree does not also handle it.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool close = false;
    // An exception from QuerySave leaves close false, so the window stays open.
    sps::RunGuarded([this, &close] { close = QuerySave(); });
    if (close) {
        // The autosave state is discarded only once closing is settled.
        autoSave_.Discard();
        ClientArea->closeAllSubWindows();
        if (helpWindow_)
            helpWindow_->close();
        event->accept();
    } else {
        event->ignore();
    }
}

void TMainForm::ApplyUnitSystem()
{
    (UnitSystem == kMetric ? MetricItem : ImperialItem)->setChecked(true);
    // The input form's captions follow the unit change if it exists yet.
    if (InputForm)
        InputForm->TranslateUnitLabels();
    // Every section is refreshed; the first error is passed on afterwards.
    std::exception_ptr error;
    for (TSection* section : SectionList()) {
        try {
            section->RefreshViews();
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

QString TMainForm::StatusText() const
{
    return statusBar()->currentMessage();
}

void TMainForm::UpdateCaption()
{
    setWindowTitle(QStringLiteral("Tavelond - ") + sps::QStr(FileName));
}

void TMainForm::ApplyTimer()
{
    // The period is in minutes: for example, 5 gives 300000 milliseconds.
    Timer->SetInterval(AutoSavePeriod * 60 * 1000);
    Timer->SetEnabled(AutoSave);
}

// ---------------------------------------------------------------- project tree

sps::TComponent* TMainForm::Sections() const { return project_.get(); }

std::vector<TSection*> TMainForm::SectionList() const { return ProjectSections(project_.get()); }

QTreeWidgetItem* TMainForm::NodeAtLevel(int level) const
{
    QTreeWidgetItem* node = TreeView->currentItem();
    if (!node)
        return nullptr;
    // From the current node, it walks up to the wanted level, then down through first children.
    // For example, a page leaf asked for level 1 gives its wall; a section node asked for level 1
    // gives its first wall.
    while (node && LevelOf(node) > level)
        node = node->parent();
    while (node && LevelOf(node) < level)
        node = node->childCount() > 0 ? node->child(0) : nullptr;
    // Null when the branch ends before the wanted level.
    return node;
}

TSection* TMainForm::SelectedSection() const
{
    // The cast gives null unless the node at that level holds a section.
    return dynamic_cast<TSection*>(ModuleOf(NodeAtLevel(tlSection)));
}

TWall* TMainForm::SelectedWall() const
{
    return dynamic_cast<TWall*>(ModuleOf(NodeAtLevel(tlWall)));
}

int TMainForm::NextSectionNumber() const
{
    // Uses 64 bits so the highest Index plus one cannot overflow. An empty project gives 1;
    // sections 1 and 4 give 5.
    int64_t highest = 0;
    for (TSection* section : SectionList())
        highest = std::max<int64_t>(highest, section->Index);
    if (highest >= INT32_MAX)
        sps::Raise("No section number is left above the highest one of the project");
    return static_cast<int>(highest + 1);
}

QTreeWidgetItem* TMainForm::AddSectionNode(TSection* section)
{
    return AddSectionNodes({section}).front();
}

std::vector<QTreeWidgetItem*> TMainForm::AddSectionNodes(const std::vector<TSection*>& sections)
{
    // The branches are built outside the tree and enter it in one insertion:
    // each node inserted on its own makes the view walk all its persistent
    // indexes (one per expanded node), which is quadratic in the sections.
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(static_cast<qsizetype>(sections.size()));
    for (TSection* section : sections) {
        QTreeWidgetItem* node = new TModuleNode(sps::QStr(section->GetName()), section);
        // The head wall's branch comes before the anchor wall's; a missing wall is skipped.
        for (TWall* wall : {static_cast<TWall*>(section->HeadWall), static_cast<TWall*>(section->AnchorWall)})
            if (wall)
                node->addChild(WallBranch(wall));
        nodes.append(node);
    }
    TreeView->addTopLevelItems(nodes);
    // Expansion happens after insertion, since a QTreeWidgetItem can only expand inside a tree.
    for (QTreeWidgetItem* node : nodes)
        ExpandBranch(node);
    // The nodes come back in the order of the given sections.
    return {nodes.begin(), nodes.end()};
}

QTreeWidgetItem* TMainForm::AddWallNode(QTreeWidgetItem* sectionNode, TWall* wall)
{
    QTreeWidgetItem* wallNode = WallBranch(wall);
    sectionNode->addChild(wallNode);
    ExpandBranch(wallNode);
    // The section now has children, so it is expanded and its icon refreshed.
    sectionNode->setExpanded(true);
    UpdateNodeImage(sectionNode);
    return wallNode;
}

QTreeWidgetItem* TMainForm::WallBranch(TWall* wall)
{
    QTreeWidgetItem* wallNode = new TModuleNode(sps::QStr(wall->GetName()), wall);
    QTreeWidgetItem* input = AddNode(wallNode, QStringLiteral("Input"));
    // Each page leaf gets its icon as it is added.
    for (const char* page : kInputPages)
        UpdateNodeImage(AddNode(input, QString::fromLatin1(page)));
    QTreeWidgetItem* results = AddNode(wallNode, QStringLiteral("Results"));
    for (const char* page : kResultPages)
        UpdateNodeImage(AddNode(results, QString::fromLatin1(page)));
    return wallNode;
}

void TMainForm::ExpandBranch(QTreeWidgetItem* node)
{
    // Leaves have nothing to expand.
    if (node->childCount() == 0)
        return;
    node->setExpanded(true);
    UpdateNodeImage(node);
    for (int i = 0; i < node->childCount(); i++)
        ExpandBranch(node->child(i));
}

void TMainForm::UpdateNodeImage(QTreeWidgetItem* node)
{
    // The style's icons are fetched once and cached on first use.
    if (nodeImages_.empty()) {
        QStyle* s = style();
        nodeImages_ = {s->standardIcon(QStyle::SP_DirClosedIcon), s->standardIcon(QStyle::SP_DirOpenIcon),
                       s->standardIcon(QStyle::SP_FileIcon)};
    }
    // Index 2 is the leaf icon, 1 an open folder and 0 a closed one.
    int image = node->childCount() == 0 ? 2 : node->isExpanded() ? 1 : 0;
    node->setIcon(0, nodeImages_[static_cast<size_t>(image)]);
}

QTreeWidgetItem* TMainForm::NodeOf(const TCalculationModule* module) const
{
    // Only sections and their direct wall children are searched.
    for (int i = 0; i < TreeView->topLevelItemCount(); i++) {
        QTreeWidgetItem* sectionNode = TreeView->topLevelItem(i);
        if (ModuleOf(sectionNode) == module)
            return sectionNode;
        for (int j = 0; j < sectionNode->childCount(); j++)
            if (ModuleOf(sectionNode->child(j)) == module)
                return sectionNode->child(j);
    }
    return nullptr;
}

void TMainForm::DeleteNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // The section is read before the node is deleted, because the node holds the pointer. Nodes of
    // other levels free no module here.
    TSection* section = LevelOf(node) == tlSection ? dynamic_cast<TSection*>(ModuleOf(node)) : nullptr;
    delete node;
    delete section;
}

void TMainForm::ClearTree()
{
    // The nodes go in one reset of the view (deleted one by one, each would
    // walk the view's persistent indexes), then the sections with their walls.
    TreeView->clear();
    project_->DestroyComponents();
}

void TMainForm::UpdateActions()
{
    TSection* section = SelectedSection();
    bool wall = SelectedWall() != nullptr;
    PrintItem->setEnabled(wall);
    PrintButton->setEnabled(wall);
    RemoveButton->setEnabled(section != nullptr);
    RemoveSectionItem->setEnabled(section != nullptr);
    // Adding an anchor wall needs a head wall that is not a cantilever and no anchor wall yet.
    AddAnchorwallItem->setEnabled(section && !section->AnchorWall && section->HeadWall &&
                                  !section->HeadWall->IsCantilever());
    // RemoveButton was just enabled only when a section is selected, so section is non-null before
    // its walls are read.
    RemoveAnchorwallItem->setEnabled(RemoveButton->isEnabled() && section->AnchorWall && section->HeadWall);
}

void TMainForm::TreeViewChange() { UpdateActions(); }

// Refreshes the print item before the File menu is shown.
void TMainForm::FileMenuClick() { PrintItem->setEnabled(SelectedWall() != nullptr); }

} // namespace wd
