// The input dialog's pages and controls.
#include "walldesign/ui/inputform.h"

#include "platform/error.h"
#include "platform/gui/services.h"
#include "walldesign/calc/units.h"
#include "walldesign/calc/wall.h"
#include "walldesign/files/catalogue.h"
#include "walldesign/ui/enhgridview.h"
#include "walldesign/ui/pagekeys.h"
#include "platform/gui/qtext.h"
#include "platform/gui/handler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace wd {

namespace {

// Both unit systems' versions of a caption, for sizing.
std::vector<std::string> BothSystems(const std::string& text)
{
    // Each metric unit text in the copy is replaced by its imperial counterpart, in UnitLabels
    // order; the unchanged caption comes first in the result.
    std::string imperial = text;
    for (const TUnitLabel& label : UnitLabels)
        ReplaceAll(imperial, label.Metric, label.Imperial);
    return {text, imperial};
}

// A label named LabelN, which the dialog finds as Labels[N].
QLabel* MakeLabel(QWidget* parent, int number, const char* caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString("Label%1").arg(number));
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A button that is not auto-default never takes over Enter when it has the focus, so Enter
    // keeps going to the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

// The screen's pixels per design pixel.
double Scale(const QWidget* w)
{
    // At 144 dpi this gives 1.5; below 96 dpi it stays 1, so scaled sizes never fall under their
    // design size.
    return std::max(1.0, w->logicalDpiY() / 96.0);
}

} // namespace

// ---------------------------------------------------------------- construction

TInputForm::TInputForm(QWidget* parent, const std::string& folder) : QDialog(parent)
{
    // An empty folder means the program's own directory.
    QDir dir(folder.empty() ? QCoreApplication::applicationDirPath() : sps::QStr(folder));
    // Every row is checked now: a row that cannot be used refuses its file.
    auto read = [&dir](const char* name, int numbers) {
        // The rows ReadCatalogueRows returns are not kept; only its check matters here, and both
        // catalogues pass it before any child widget is created.
        std::string path = sps::StdStr(dir.filePath(name));
        std::string text = ReadCatalogueText(path);
        ReadCatalogueRows(text, numbers, path);
        return text;
    };
    std::string sheetPiles = read(kSheetPileFile, kSheetPileNumbers);
    std::string steelGrades = read(kSteelGradeFile, kSteelGradeNumbers);

    setObjectName("InputForm");
    setWindowTitle("Input");
    setModal(true);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    auto addPage = [this](const char* name, const char* caption) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(name);
        PageControl->addTab(page, caption);
        return page;
    };
    // Pages are added in this order, so tab indices 0 to 5 follow TabSheet1 to TabSheet6.
    TabSheet1 = addPage("TabSheet1", "Geo Data");
    TabSheet2 = addPage("TabSheet2", "Soil Layers");
    TabSheet3 = addPage("TabSheet3", "Concentrated Forces");
    TabSheet4 = addPage("TabSheet4", "Userdefined Pressures");
    TabSheet5 = addPage("TabSheet5", "Boussinesq");
    TabSheet6 = addPage("TabSheet6", "Sheet Pile Section");

    // BuildGeoPage must come before the Sheet Pile Section page, which copies Edits[1]'s width,
    // and before the handlers, which connect ComboBox1.
    BuildGeoPage();
    BuildLayerPage();
    // MakeGrid parents the grid to the form; BuildGridPage then moves it onto its page.
    Grid3 = MakeGrid(3, {"Horiz. Component [kN/m]", "Vert. Component [kN/m]", "Depth Horiz. Comp. [m]"}, "Force %d",
                     true);
    BuildGridPage(TabSheet3, Grid3, 3, &Panel3, &PaintBox2, &ForcesDrawing);
    Grid4 = MakeGrid(4, {"Pressure Top [kN/m2]", "Pressure Tip [kN/m2]", "Depth Top [m]", "Depth Tip [m]"},
                     "Strip %d", true);
    BuildGridPage(TabSheet4, Grid4, 4, nullptr, nullptr, nullptr);
    Grid5 = MakeGrid(5, {"Distance Wall [m]", "Width Surcharge [m]", "Depth Surcharge [m]", "Surcharge [kN/m2]"},
                     "Bousq. %d", true);
    // The +1 leaves room for row 0, which MakeGrid gives height -1 because hiddenFirstRow is set.
    Grid5->Grid().SetMaxRowCount(kMaxBousqs + 1);
    BuildGridPage(TabSheet5, Grid5, 5, &Panel4, &PaintBox3, &BousqDrawing);

    // Sheet Pile Section page.
    ListBox1 = new TCatalogueListBox(kSheetPileList, TabSheet6);
    ListBox1->setObjectName("ListBox1");
    ListBox2 = new TCatalogueListBox(kSteelGradeList, TabSheet6);
    ListBox2->setObjectName("ListBox2");
    // The rows are split from text that has already passed ReadCatalogueRows above.
    ListBox1->SetRows(CatalogueLines(sheetPiles));
    ListBox2->SetRows(CatalogueLines(steelGrades));
    // Labels 18 to 24 start on TabSheet6 and are moved into the headings widgets; the recursive
    // findChild loop below still finds them for Labels.
    Headings1 = new TListHeadings(
        ListBox1,
        {MakeLabel(TabSheet6, 18, "Name"), MakeLabel(TabSheet6, 19, "Sectional area [cm2/m]"),
         MakeLabel(TabSheet6, 20, "Mass [kg/m2]"), MakeLabel(TabSheet6, 21, "Inertia [cm4/m]"),
         MakeLabel(TabSheet6, 22, "Section modulus [cm3/m]")},
        TabSheet6);
    Headings2 = new TListHeadings(
        ListBox2, {MakeLabel(TabSheet6, 23, "Name"), MakeLabel(TabSheet6, 24, "Yieldpoint [N/mm2]")}, TabSheet6);
    QLabel* safetyLabel = MakeLabel(TabSheet6, 15, "&Requested Safety:");
    Edit12 = new QLineEdit("1.5", TabSheet6);
    Edit12->setObjectName("Edit12");
    // BuildGeoPage's table has no row for 12, so this is the only place that fills slot 12.
    Edits[12] = Edit12;
    safetyLabel->setBuddy(Edit12);
    {
        // Two frame edges, five column steps for the five sheet pile headings, and a vertical
        // scroll bar; ListBox2 takes the same width so both lists line up.
        int listWidth = ListBox1->frameWidth() * 2 + 5 * ListBox1->ColumnStep() +
                        ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        ListBox1->setMinimumWidth(listWidth);
        ListBox2->setMinimumWidth(listWidth);
        // ListBox2 is held to exactly seven rows plus its frame.
        ListBox2->setFixedHeight(ListBox2->frameWidth() * 2 + 7 * ListBox2->RowHeight());
        auto* v = new QVBoxLayout(TabSheet6);
        auto* lists = new QGridLayout;
        lists->addWidget(Headings1, 0, 0);
        lists->addWidget(ListBox1, 1, 0);
        lists->addWidget(Headings2, 2, 0);
        lists->addWidget(ListBox2, 3, 0);
        // Extra height goes to the sheet pile list, not to the headings or the steel grade list.
        lists->setRowStretch(1, 1);
        auto* h = new QHBoxLayout;
        h->addLayout(lists);
        h->addStretch(1);
        v->addLayout(h, 1);
        auto* safety = new QHBoxLayout;
        safety->addWidget(safetyLabel);
        safety->addWidget(Edit12);
        safety->addStretch(1);
        v->addLayout(safety);
        // Edits[1] already has its fixed width here, because setFixedWidth resizes the widget at
        // once.
        Edit12->setFixedWidth(Edits[1]->width());
    }

    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    // Cancel is kept from becoming default on focus, so Enter means OK.
    Button2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl, 1);
    main->addLayout(buttons);

    // Labels[0] stays null; the numbers run from 1 to 24, one below the array's size of 25.
    for (size_t n = 1; n < Labels.size(); n++)
        Labels[n] = findChild<QLabel*>(QString("Label%1").arg(n));

    // Handlers.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14})
        sps::OnSignal(Edits[n], &QLineEdit::textChanged, this, [this] { GeodataChange(); });
    sps::OnSignal(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { GeodataChange(); });
    // Grid3 and Grid5 share one handler that dispatches on the view it captured, and it runs after
    // an edit, an inserted row or a deleted row alike.
    for (TEnhGridView* view : {Grid3, Grid5}) {
        auto handler = [this, view] {
            sps::RunGuarded([this, view] { view == Grid3 ? Grid3GridChanged() : Grid5GridChanged(); });
        };
        view->Grid().OnGridChanged = handler;
        view->Grid().AfterInsert = handler;
        view->Grid().AfterDelete = handler;
    }
    // Tags 1 to 5 match the button names given by RowButtons; the clicked button is passed as
    // sender, and its Tag property names its grid.
    for (int tag = 1; tag <= 5; tag++) {
        auto* add = findChild<QPushButton*>(QString("AddRowButton%1").arg(tag));
        auto* del = findChild<QPushButton*>(QString("DeleteRowButton%1").arg(tag));
        sps::OnSignal(add, &QPushButton::clicked, this, [this, add] { AddRowButtonClick(add); });
        sps::OnSignal(del, &QPushButton::clicked, this, [this, del] { DeleteRowButtonClick(del); });
    }
    // Until SetCopyFromHeadwall installs a handler, the button does nothing.
    sps::OnSignal(CopyButton1, &QPushButton::clicked, this, [this] {
        if (copyFromHeadwall_)
            copyFromHeadwall_();
    });
    sps::OnSignal(CopyButton2, &QPushButton::clicked, this, [this] { CopyButton2Click(); });
    sps::OnSignal(PageControl, &QTabWidget::currentChanged, this, [this] { Redraw(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    new TPageKeys(*this, *PageControl);

    // 860 by 560 design pixels; at 144 dpi the dialog starts at 1290 by 840.
    double scale = Scale(this);
    resize(static_cast<int>(std::lround(860 * scale)), static_cast<int>(std::lround(560 * scale)));
    // Run once so that whatever GeodataChange derives from the fields agrees with their default
    // values from the start.
    GeodataChange();
}

TInputForm::~TInputForm()
{
    // Only clears the registration when it still names this form, so another registered dialog is
    // left in place.
    if (InputDialog() == this)
        SetInputDialog(nullptr);
}

void TInputForm::BuildGeoPage()
{
    // Edit is the Edits index, or 0 for the combo box; Label is the LabelN number. Rows are in
    // display order, which puts Edit4 second.
    struct TRow {
        int Edit;
        int Label;
        const char* Caption;
    };
    static const TRow rows[] = {
        {1, 1, "Sheet Pile &Top Level [m]"},
        {4, 2, "&Anchorlevel [m]"},
        {2, 3, "&Soil Level in Front [m]"},
        {3, 4, "S&oil Level behind [m]"},
        {5, 5, "&Water Level in Front [m]"},
        {6, 6, "Wa&ter Level behind [m]"},
        {7, 7, "Soil Surface &Inclination in Front  [Deg]"},
        {8, 8, "Soil Surface I&nclination behind [Deg]"},
        {9, 9, "Ca&quot Surcharge in Front [kN/m2]"},
        {10, 10, "Caq&uot Surcharge behind [kN/m2]"},
        {11, 11, "Anchor Inclination [Deg]"},
        {0, 12, "&Earth Support"},
        {13, 13, "Anchor Force * Safety Factor [kN/m]"},
        {14, 14, "Safety-&Factor on Anchor Force"},
    };
    // Wide enough for a number as long as "-000000.000" plus 16 pixels of padding.
    int editWidth = fontMetrics().horizontalAdvance("-000000.000") + 16;
    auto* grid = new QGridLayout;
    int line = 0;
    for (const TRow& row : rows) {
        QLabel* label = MakeLabel(TabSheet1, row.Label, row.Caption);
        QWidget* field;
        // Edit 0 marks the one combo-box row, Earth Support.
        if (row.Edit == 0) {
            ComboBox1 = new QComboBox(TabSheet1);
            ComboBox1->setObjectName("ComboBox1");
            field = ComboBox1;
        } else {
            auto* edit = new QLineEdit("0.00", TabSheet1);
            edit->setObjectName(QString("Edit%1").arg(row.Edit));
            Edits[static_cast<size_t>(row.Edit)] = edit;
            field = edit;
        }
        field->setFixedWidth(editWidth);
        label->setBuddy(field);
        grid->addWidget(label, line, 0);
        grid->addWidget(field, line, 1);
        line++;
    }
    // A stretching row after the last field keeps the fields packed at the top of the page.
    grid->setRowStretch(line, 1);

    Panel2 = new QFrame(TabSheet1);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setAutoFillBackground(true);
    PaintBox1 = new TPaintBox(GeometryDrawing, 15, Panel2);
    PaintBox1->setObjectName("PaintBox1");
    auto* p = new QVBoxLayout(Panel2);
    p->setContentsMargins(1, 1, 1, 1);
    p->addWidget(PaintBox1);

    auto* h = new QHBoxLayout(TabSheet1);
    h->addLayout(grid);
    // The preview panel takes all extra width.
    h->addWidget(Panel2, 1);
}

TEnhGridView* TInputForm::MakeGrid(int tag, const std::vector<const char*>& titles, const char* rowFormat,
                                   bool hiddenFirstRow)
{
    auto* view = new TEnhGridView(this);
    view->setObjectName(QString("Grid%1").arg(tag));
    TEnhGrid& g = view->Grid();
    // One more column than titles: column 0 is the fixed column for the row captions.
    g.SetColCount(static_cast<int>(titles.size()) + 1);
    g.SetFixedRows(0);
    g.SetFixedCols(1);
    g.SetRowCount(1);
    g.SetOptions(g.Options() | goTabs);
    g.EnhancedOptions = dgoAppendRow | dgoInsertRow | dgoDeleteRow;
    QFontMetrics fm(view->font());
    g.SetDefaultRowHeight(std::max(20, fm.height() + 6));
    // Sized for a two-digit row number: "Layer %d" with 88 gives "Layer 88", plus 12 pixels.
    g.SetColWidth(0, fm.horizontalAdvance(sps::QStr(sps::Format(rowFormat, 88))) + 12);
    int valueWidth = fm.horizontalAdvance("-00000.000") + 12;
    for (size_t i = 0; i < titles.size(); i++) {
        int col = static_cast<int>(i) + 1;
        g.Columns()[col].Title().SetCaption(titles[i]);
        // Wide enough for the title on two lines, broken between words.
        int width = valueWidth;
        // For "Depth Top [m]" the splits are "Depth" / "Top [m]" and "Depth Top" / "[m]"; the
        // smaller of their wider halves wins unless the unbroken title is narrower still, and the
        // widest result over both unit systems sets the column.
        for (const std::string& text : BothSystems(titles[i])) {
            QStringList words = sps::QStr(text).split(' ');
            int best = fm.horizontalAdvance(sps::QStr(text));
            for (qsizetype k = 1; k < words.size(); k++)
                best = std::min(best, std::max(fm.horizontalAdvance(words.mid(0, k).join(' ')),
                                               fm.horizontalAdvance(words.mid(k).join(' '))));
            width = std::max(width, best + 12);
        }
        g.SetColWidth(col, width);
    }
    if (hiddenFirstRow)
        g.SetRowHeight(0, -1);
    // Stored by grid number; all grids share Grid1GetEditText for their edit text.
    rowFormats_[tag] = rowFormat;
    g.OnGetEditText = [this](TEnhGrid& grid, int col, int row, std::string& text) {
        Grid1GetEditText(grid, col, row, text);
    };
    // The sum of all column widths plus both frame edges, a vertical scroll bar and 2 pixels, so
    // every column shows without horizontal scrolling.
    int width = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    for (int c = 0; c < g.ColCount(); c++)
        width += g.ColWidth(c);
    view->setMinimumWidth(width);
    return view;
}

QWidget* TInputForm::RowButtons(int tag, QWidget* extra)
{
    // The box starts on the form; adding it to a page's layout, or BuildGridPage's setParent,
    // moves it to the page.
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    if (extra)
        h->addWidget(extra);
    h->addStretch(1);
    // These object names are what the constructor's findChild loop looks up.
    QPushButton* add = MakeButton(box, QString("AddRowButton%1").arg(tag).toUtf8().constData(), "Add Row");
    QPushButton* del = MakeButton(box, QString("DeleteRowButton%1").arg(tag).toUtf8().constData(), "Delete Row");
    // The Tag property carries the grid number to the row handlers.
    add->setProperty("Tag", tag);
    del->setProperty("Tag", tag);
    h->addWidget(add);
    h->addWidget(del);
    return box;
}

void TInputForm::BuildLayerPage()
{
    Grid1 = MakeGrid(1,
                     {"Layer Tip [m]", "Density Moist [kN/m3]", "Density Submerged [kN/m3]", "Kph", "Phi [Deg]",
                      "Delta [Deg]", "Cohesion [kN/m2]"},
                     "Layer %d", false);
    Grid2 = MakeGrid(2,
                     {"Layer Tip [m]", "Density Moist [kN/m3]", "Density Submerged [kN/m3]", "Kah", "Phi [Deg]",
                      "Delta [Deg]", "Cohesion [kN/m2]"},
                     "Layer %d", false);
    CheckBox1 = new QCheckBox("Automatic &Kph Values", TabSheet2);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2 = new QCheckBox("&Automatic Kah Values", TabSheet2);
    CheckBox2->setObjectName("CheckBox2");
    CopyButton1 = MakeButton(TabSheet2, "CopyButton1", "Copy from Headwall");
    CopyButton2 = MakeButton(TabSheet2, "CopyButton2", "Copy from Above");
    QLabel* front = MakeLabel(TabSheet2, 16, "Layers in &Front");
    QLabel* behind = MakeLabel(TabSheet2, 17, "Layers &behind");
    // The grid is the buddy, so the & mnemonic moves the focus into the grid.
    front->setBuddy(Grid1);
    behind->setBuddy(Grid2);

    QWidget* row1 = RowButtons(1, CheckBox1);
    // The copy button is appended after Add Row and Delete Row, at the row's right end.
    row1->layout()->addWidget(CopyButton1);
    QWidget* row2 = RowButtons(2, CheckBox2);
    row2->layout()->addWidget(CopyButton2);
    auto* v = new QVBoxLayout(TabSheet2);
    v->addWidget(front);
    v->addWidget(Grid1, 1);
    v->addWidget(row1);
    v->addSpacing(fontMetrics().height() / 2);
    v->addWidget(behind);
    v->addWidget(Grid2, 1);
    v->addWidget(row2);
}

void TInputForm::BuildGridPage(QWidget* page, TEnhGridView*& grid, int tag, QFrame** panel, TPaintBox** box,
                               const TDrawing* drawing)
{
    grid->setParent(page);
    auto* left = new QVBoxLayout;
    left->addWidget(grid, 1);
    QWidget* buttons = RowButtons(tag);
    buttons->setParent(page);
    left->addWidget(buttons);
    auto* h = new QHBoxLayout(page);
    // Without a drawing the grid takes all extra width; with one, the preview panel does.
    h->addLayout(left, drawing ? 0 : 1);
    if (drawing) {
        *panel = new QFrame(page);
        (*panel)->setObjectName(QString("Panel%1").arg(tag == 3 ? 3 : 4));
        (*panel)->setFrameShape(QFrame::StyledPanel);
        (*panel)->setFrameShadow(QFrame::Sunken);
        (*panel)->setAutoFillBackground(true);
        *box = new TPaintBox(*drawing, 15, *panel);
        (*box)->setObjectName(tag == 3 ? "PaintBox2" : "PaintBox3");
        auto* p = new QVBoxLayout(*panel);
        p->setContentsMargins(1, 1, 1, 1);
        p->addWidget(*box);
        h->addWidget(*panel, 1);
    }
}

// ---------------------------------------------------------------- list headings

TListHeadings::TListHeadings(TCatalogueListBox* list, const std::vector<QLabel*>& labels, QWidget* parent)
    : QWidget(parent), list_(list), labels_(labels)
{
    // Reparented so that Relayout can place them in this widget's coordinates.
    for (QLabel* l : labels_) {
        l->setParent(this);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
}

QSize TListHeadings::sizeHint() const
{
    // The left edge of the column after the last; with 5 labels, step 80 and a frame of 1 that is
    // 1 + 400 + 2 = 403.
    return QSize(Left(static_cast<int>(labels_.size())), Height());
}

void TListHeadings::Relayout()
{
    // Each text is wrapped again to the column width, then the label is placed at its column, 4
    // pixels narrower than the step so neighbours do not touch.
    for (QLabel* l : labels_)
        l->setText(Wrap(l, l->text()));
    int h = Height();
    for (size_t i = 0; i < labels_.size(); i++)
        labels_[i]->setGeometry(Left(static_cast<int>(i)), 0, list_->ColumnStep() - 4, h);
    updateGeometry();
}

int TListHeadings::Left(int column) const
{
    // Two pixels past the list's frame, plus whole column steps.
    return list_->frameWidth() + column * list_->ColumnStep() + 2;
}

QString TListHeadings::Wrap(const QLabel* l, const QString& text) const
{
    QStringList lines;
    // Line breaks turn back into spaces first, so wrapping an already wrapped text starts afresh
    // on each resize. A word joins the last line when the result fits in ColumnStep - 4; a word
    // wider than that stays alone on its own line.
    for (const QString& word : QString(text).replace('\n', ' ').split(' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() &&
            l->fontMetrics().horizontalAdvance(lines.back() + ' ' + word) <= list_->ColumnStep() - 4)
            lines.back() += ' ' + word;
        else
            lines.append(word);
    }
    return lines.join('\n');
}

int TListHeadings::Height() const
{
    // Counts the most lines any label needs in either unit system, so the height does not change
    // when the units switch.
    int lines = 1;
    for (QLabel* l : labels_)
        for (const std::string& text : BothSystems(sps::StdStr(l->text())))
            lines = std::max(lines, static_cast<int>(Wrap(l, sps::QStr(text)).count('\n')) + 1);
    return lines * fontMetrics().lineSpacing() + 2;
}

// ---------------------------------------------------------------- paint box and lists

TPaintBox::TPaintBox(const TDrawing& drawing, int margin, QWidget* parent)
    : QWidget(parent), drawing_(drawing), margin_(margin)
{
    double scale = Scale(this);
    // At least 260 by 260 design pixels, scaled.
    setMinimumSize(static_cast<int>(260 * scale), static_cast<int>(260 * scale));
}

TCatalogueListBox::TCatalogueListBox(int list, QWidget* parent) : QListWidget(parent), list_(list)
{
    class TDelegate : public QStyledItemDelegate {
    public:
        explicit TDelegate(TCatalogueListBox* owner) : QStyledItemDelegate(owner), owner_(owner) {}
        void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            // Every row is painted by the list's own DrawItem with its selection state, and every
            // row takes ColumnStep by RowHeight, the same for all.
            owner_->DrawItem(*p, index.row(), option.rect, (option.state & QStyle::State_Selected) != 0);
        }
        QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
        {
            return QSize(owner_->ColumnStep(), owner_->RowHeight());
        }

    private:
        TCatalogueListBox* owner_;
    };
    setItemDelegate(new TDelegate(this));
    setUniformItemSizes(true);
    // No horizontal scroll bar: the constructor sets the list's width to fit its columns.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TCatalogueListBox::SetRows(const std::vector<std::string>& rows)
{
    clear();
    // Reset so that only the new rows set the column width; measuring both systems keeps columns
    // from widening on a unit switch, and a row whose numbers cannot be read adds no fields.
    widest_ = 0;
    for (const std::string& row : rows) {
        addItem(sps::QStr(row));
        for (uint8_t system : {kMetric, kImperial})
            for (const std::string& field : Fields(row, system))
                widest_ = std::max(widest_, fontMetrics().horizontalAdvance(sps::QStr(field)));
    }
}

int TCatalogueListBox::ColumnStep() const
{
    // 70 pixels, or more where the font needs it for the widest field, with
    // two digits of space before the next column.
    return std::max({static_cast<int>(std::lround(70 * Scale(this))),
                     fontMetrics().horizontalAdvance("000000.000") + 8,
                     widest_ + fontMetrics().horizontalAdvance("00")});
}

int TCatalogueListBox::RowHeight() const
{
    // 15 design pixels, or the font's height plus 1 where that is more.
    return std::max(static_cast<int>(std::lround(15 * Scale(this))), fontMetrics().height() + 1);
}

} // namespace wd
