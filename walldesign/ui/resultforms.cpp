/*
 * Implements a wall's result windows as MDI children and the functions that open them. Each window
 * keeps a pointer to its wall and clears it before telling the wall it is going, so destruction,
 * close and CloseView report the close to the wall at most once between them. Refill maps the
 * current tab to a report paragraph by a fixed offset and shows that paragraph's first object in
 * the grid or the paint box. A missing report closes the window. ShowResultWindow raises the
 * wall's existing window, or creates, sizes and fills a new one and shows it only if it is still
 * attached afterwards.
 */
#include "walldesign/ui/resultforms.h"

#include "platform/error.h"
#include "platform/gui/canvas.h"
#include "platform/gui/services.h"
#include "walldesign/report/colors.h"
#include "walldesign/report/drawing.h"
#include "walldesign/report/report.h"

#include "walldesign/ui/enhgridview.h"
#include "platform/gui/handler.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace wd {

namespace {

constexpr int kFirstTableParagraph = 7;
constexpr int kFirstDiagramParagraph = 10;

QString WindowCaption(const char* format, const TWall& wall)
{
    TSection* section = wall.Section();
    // A wall without a section puts an empty string into the second %s, so the title ends in " -
    // ".
    std::string text = sps::Format(format, wall.GetName().c_str(), section ? section->GetName().c_str() : "");
    return QString::fromStdString(text);
}

// Builds the window's content: the tab control over `body`.
QTabBar* AddTabs(QMdiSubWindow* window, QWidget* body, std::initializer_list<const char*> tabs)
{
    auto* content = new QWidget;
    auto* tabControl = new QTabBar(content);
    tabControl->setObjectName(QStringLiteral("TabControl"));
    // Tabs keep their natural width instead of stretching across the bar.
    tabControl->setExpanding(false);
    tabControl->setDrawBase(true);
    for (const char* tab : tabs)
        tabControl->addTab(QString::fromLatin1(tab));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(tabControl);
    // Stretch 1 gives all spare height to the body; the tab bar keeps its own height.
    layout->addWidget(body, 1);
    window->setWidget(content);
    return tabControl;
}

void BringToFront(QMdiSubWindow* window)
{
    if (window->isMinimized())
        window->showNormal();
    if (QMdiArea* area = window->mdiArea())
        area->setActiveSubWindow(window);
    window->raise();
}

} // namespace

// ---------------------------------------------------------------- TResultWindow

TResultWindow::TResultWindow(TWall* wall, QWidget* parent) : QMdiSubWindow(parent), wall_(wall)
{
    // Closing deletes the window and runs the destructor; by then closeEvent has already cleared
    // wall_.
    setAttribute(Qt::WA_DeleteOnClose);
}

TResultWindow::~TResultWindow()
{
    if (TWall* wall = wall_) {
        // Cleared before the call, so anything reached through ViewClosed finds this window with
        // no wall.
        wall_ = nullptr;
        wall->ViewClosed(this);
    }
}

void TResultWindow::CloseView()
{
    // Cleared first, so closeEvent and the destructor do not report this close to the wall again.
    wall_ = nullptr;
    close();
}

void TResultWindow::closeEvent(QCloseEvent* event)
{
    sps::RunGuarded([&] {
        QMdiSubWindow::closeEvent(event);
        // A close that the base handler does not accept leaves the link to the wall in place.
        if (!event->isAccepted())
            return;
        if (TWall* wall = wall_) {
            wall_ = nullptr;
            wall->ViewClosed(this);
        }
    });
}

bool TResultWindow::focusNextPrevChild(bool next)
{
    QWidget* top = window();
    QWidget* focus = top->focusWidget();
    // Only when this window sits inside another top-level window and holds the focus; otherwise
    // the usual handling applies.
    if (top == this || !focus || !isAncestorOf(focus))
        return QMdiSubWindow::focusNextPrevChild(next);
    // The next control in the main window's chain: inside this window the
    // usual order goes on; outside it the keyboard leaves the window.
    QWidget* w = focus;
    // At most one step more than the window has widgets, so a circular chain cannot loop forever.
    for (qsizetype n = top->findChildren<QWidget*>().size() + 1; n > 0; n--) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == focus)
            break;
        // Skips controls Tab cannot reach, and skips the MDI sub-windows and the area themselves.
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isEnabled() || !w->isVisibleTo(top) ||
            qobject_cast<QMdiSubWindow*>(w) || qobject_cast<QMdiArea*>(w))
            continue;
        // A control of this window reached first means the step stays inside it, so the base class
        // moves the focus as usual.
        if (isAncestorOf(w))
            break;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QMdiSubWindow::focusNextPrevChild(next);
}

TReport* TResultWindow::Report()
{
    if (!wall_)
        return nullptr;
    TReport* report = wall_->GetReport();
    if (!report && wall_) {
        // Nothing to show: the wall forgets the window, which closes.
        wall_->ViewClosed(this);
        // CloseView clears wall_ after ViewClosed, so closeEvent does not report the close a
        // second time.
        CloseView();
    }
    return report;
}

// ---------------------------------------------------------------- TTableForm

TTableForm::TTableForm(TWall* wall, QWidget* parent) : TResultWindow(wall, parent)
{
    setObjectName(QStringLiteral("TableForm"));
    setWindowTitle(WindowCaption("Result Tables of %s - %s", *wall));
    Grid = new TEnhGridView;
    Grid->setObjectName(QStringLiteral("Grid"));
    TEnhGrid& grid = Grid->Grid();
    // Read only; the first row of every table is its title row.
    grid.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing);
    grid.SetDefaultRowHeight(18);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    TabControl = AddTabs(this, Grid, {"All Values", "Extremal Values", "Pile Check"});
    // Tab changes go through the wall's RefillResultTables; once the window is detached and wall_
    // is null, they do nothing.
    sps::OnSignal(TabControl, &QTabBar::currentChanged, this, [this] {
        if (wall_)
            wall_->RefillResultTables();
    });
    resize(720, 460);
}

TTableForm::~TTableForm() = default;

void TTableForm::Refill()
{
    TReport* report = Report();
    if (!report)
        return;
    // The third tab, index 2, reads paragraph 9. A report with fewer paragraphs leaves the grid as
    // it was.
    int index = kFirstTableParagraph + TabControl->currentIndex();
    if (index >= report->Paragraphs.Count())
        return;
    TParagraph* paragraph = report->Paragraphs.Paragraph(index);
    // An empty paragraph, or one whose first object is not a TTable, also leaves the grid
    // unchanged.
    if (paragraph->Objects.Count() == 0)
        return;
    if (auto* table = dynamic_cast<TTable*>(paragraph->Objects.ReportObject(0)))
        table->FillGrid(Grid->Grid());
}

int TTableForm::RowCount() const { return Grid->Grid().RowCount(); }

int TTableForm::ColCount() const { return Grid->Grid().ColCount(); }

QString TTableForm::Cell(int col, int row) const
{
    // Coordinates out of range give an empty string and never reach the grid.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return QString();
    return QString::fromStdString(Grid->Grid().Cell(col, row));
}

// ---------------------------------------------------------------- TDiagramForm

TDiagramPaintBox::TDiagramPaintBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox"));
}

void TDiagramPaintBox::paintEvent(QPaintEvent*)
{
    if (!Picture)
        return;
    // Fixed margins around the drawing; when the box is too small for them, nothing is drawn.
    sps::TRect rect{60, 20, width() - 50, height() - 20};
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    sps::RunGuarded([&] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        sps::TQtCanvas canvas(&painter, false);
        Picture->Draw(canvas, rect);
    });
}

TDiagramForm::TDiagramForm(TWall* wall, QWidget* parent) : TResultWindow(wall, parent)
{
    setObjectName(QStringLiteral("DiagramForm"));
    setWindowTitle(WindowCaption("Result Diagrams of %s - %s", *wall));
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Auto-filled, so the Window colour that FormShow sets paints behind the drawing.
    Panel1->setAutoFillBackground(true);
    PaintBox = new TDiagramPaintBox(Panel1);
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PaintBox);
    TabControl = AddTabs(this, Panel1,
                         {"Earth Pressure", "Water Pressure", "Userdefined Pressure", "Boussinesq", "Total Pressure",
                          "Cross Force", "Moment", "Rotation", "Deflection"});
    sps::OnSignal(TabControl, &QTabBar::currentChanged, this, [this] {
        if (wall_)
            wall_->RefillResultDiagrams();
    });
    resize(760, 560);
}

void TDiagramForm::Refill()
{
    TReport* report = Report();
    if (!report)
        return;
    int index = kFirstDiagramParagraph + TabControl->currentIndex();
    const TDrawing* drawing = nullptr;
    if (index < report->Paragraphs.Count()) {
        TParagraph* paragraph = report->Paragraphs.Paragraph(index);
        if (paragraph->Objects.Count() > 0)
            if (auto* container = dynamic_cast<TGraphicContainer*>(paragraph->Objects.ReportObject(0)))
                drawing = dynamic_cast<const TDrawing*>(container->Graphic);
    }
    // Called even when no drawing was found, so the picture of an earlier tab is dropped.
    SetPicture(drawing);
}

void TDiagramForm::SetPicture(const TDrawing* drawing)
{
    PaintBox->Picture = drawing;
    // The background colour is read again on every picture change and every show, so a changed
    // drawing colour applies without reopening the window.
    FormShow();
    PaintBox->update();
}

void TDiagramForm::FormShow()
{
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, sps::ToQColor(DrawingColors().BG));
    Panel1->setPalette(p);
}

void TDiagramForm::showEvent(QShowEvent* event)
{
    TResultWindow::showEvent(event);
    FormShow();
}

// ---------------------------------------------------------------- opening

namespace {

template <class TForm>
void ShowResultWindow(TWall* wall, QMdiArea* area, TWallView* TWall::*slot)
{
    if (!wall)
        return;
    // A view of another type in the slot counts as no window, and a new form replaces it.
    if (auto* window = dynamic_cast<TForm*>(wall->*slot)) {
        BringToFront(window);
        return;
    }
    // Without a report, nothing opens and nothing is raised.
    if (!wall->GetReport())
        return;
    auto* form = new TForm(wall, nullptr);
    // Stored before Refill, so the wall already knows the form when Refill or the error path below
    // reports it closed.
    wall->*slot = form;
    area->addSubWindow(form);
    // Not larger than the area it opens in.
    QSize room = area->viewport()->size();
    // Only a viewport larger than 100 by 100 limits the size: a 600 by 400 viewport shrinks the
    // 720 by 460 tables window to 600 by 400.
    if (room.width() > 100 && room.height() > 100)
        form->resize(std::min(form->width(), room.width()), std::min(form->height(), room.height()));
    try {
        form->Refill();
    } catch (...) {
        // The form is detached and closed before the error propagates, so the wall keeps no window
        // it could not fill.
        wall->ViewClosed(form);
        form->CloseView();
        throw;
    }
    // When Refill finds no report, Report closes the form and clears wall_; only a form that is
    // still attached is shown.
    if (form->Wall()) {
        form->show();
        area->setActiveSubWindow(form);
    }
}

} // namespace

void ShowResultTables(TWall* wall, QMdiArea* area)
{
    ShowResultWindow<TTableForm>(wall, area, &TWall::TablesWindow);
}

void ShowResultDiagrams(TWall* wall, QMdiArea* area)
{
    ShowResultWindow<TDiagramForm>(wall, area, &TWall::DiagramsWindow);
}

} // namespace wd
