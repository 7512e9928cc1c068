// Safety factors, the section list with its search modes, and the Sf summary
// grid.
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/services.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/units.h"
#include "corrosion/gui/form.h"
#include "corrosion/gui/formdata.h"
#include "platform/numtext.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace cr {

namespace {

// Rounds through sps::RoundBinaryHalfEven and then casts to int, so the scale factor and the
// widths below come out as whole pixels.
int Round(double v) { return static_cast<int>(sps::RoundBinaryHalfEven(v)); }

// Shown in the five reduced-property labels when the list is empty; the spaces on both sides are
// part of the label text.
const char* const kNoValue = " N/A ";

} // namespace

SfGridLayout LayoutSfGridFor(const std::vector<std::string>& sectionHeads, const std::vector<std::string>& gradeHeads,
                             int pixelsPerInch, int textHeightMg, int clientWidth,
                             const std::function<int(const std::string&)>& width)
{
    SfGridLayout g;
    // k is the screen scale as a whole number: 96 ppi gives 1 and 192 ppi gives 2; 120 ppi (1.25)
    // rounds to 1, so the design sizes are not stretched there.
    const int k = Round(pixelsPerInch / 96.0);
    // Row height is the text height plus 6k, but at least 18k: a text height of 13 at 96 ppi gives
    // max(19, 18) = 19.
    g.rowHeight = std::max(textHeightMg + 6 * k, 18 * k);
    for (const std::string& name : sectionHeads)
        g.columnWidths.push_back(std::max(width(name) + 10 * k, 40 * k));
    int height = 0;
    for (const std::string& name : gradeHeads) {
        height += g.rowHeight;
        // Column 0 fits the widest grade name, times 1.3. With no grades it stays 0 and the body
        // height stays 0.
        g.column0Width = std::max(g.column0Width, Round(1.3 * width(name)));
    }
    g.row0Height = 10 * k + g.rowHeight;
    int total = g.column0Width;
    for (int w : g.columnWidths)
        total += w;
    // The scroll bar appears only when the summed column widths strictly exceed the client width.
    g.scrollBar = total > clientWidth;
    // The bottom margin is 34k with a scroll bar and 14k without. With 3 grades, rowHeight 19 and
    // row0Height 29 at 96 ppi, no scroll bar gives 57 + 29 + 14 = 100.
    g.height = height + g.row0Height + (g.scrollBar ? 34 * k : 14 * k);
    return g;
}

// --- safety factors --------------------------------------------------------

void TForm1::ComputeSafetyFactors()
{
    // A load over its limit: nothing to show but "N/A".
    data_->sf = LoadsUsable() ? cr::ComputeSafetyFactors(loads_, data_->fyk, data_->section) : cr::SafetyFactors{};
    // Both labels are rewritten every time, so the default-constructed result replaces any earlier
    // figures.
    Lbl_Sf_Result->setText(sps::QStr(cr::SafetyFactorText(data_->sf.ini)));
    Lbl_SFRedResult->setText(sps::QStr(cr::SafetyFactorText(data_->sf.red)));
}

// In window search the list depends on the loads and fyk, so it is rebuilt first; the safety
// factors are then computed again for the section current afterwards.
void TForm1::RefreshResults()
{
    if (windowSearch_)
        RG_SSPClick();
    ComputeSafetyFactors();
}

// --- the section list --------------------------------------------------------

void TForm1::FillCatalogueList(int first, int last)
{
    RovandelData& d = *data_;
    cr::ListContext ctx;
    ctx.mode = windowSearch_ ? cf::SearchMode::WindowSearch : cf::SearchMode::ListAll;
    ctx.metric = metric_;
    ctx.loads = loads_;
    ctx.fyk = d.fyk;
    ctx.totalLoss = d.losses.total;
    ctx.window = window_;
    // The window is a copy, so forcing sfMin here leaves window_ itself unchanged.
    if (!LoadsUsable())
        ctx.window.sfMin = cf::kNoRequiredSfmin; // a load over its limit: no section qualifies
    const cr::SectionList list = cr::FillCatalogueList(d.cat, first, last, ctx);
    // A section tested beyond the tables beeps, as its reduced properties do;
    // the list beeps once however many there are.
    if (list.beeps > 0)
        SB1->Beep(cf::kBeepDefault);
    if (!list.status.empty())
        SB1->SetPanel(0, sps::QStr(list.status));

    // rows maps each shown line to its section index; the list may also hold lines that show no
    // section.
    ShowListLines(list.lines, list.rows, static_cast<int>(list.rows.size()));

    // The print menus are switched only while the input tab is shown; on other tabs they keep
    // their state.
    const bool input = OnPage(TabSheetInput);
    if (list.Empty()) {
        if (input) {
            MenuPrint->setEnabled(false);
            MenuPrintToFile->setEnabled(false);
        }
        LB_SSP->setEnabled(false);
        // Only Sx, Ax and b are zeroed; the other fields of the current section keep their last
        // values.
        d.section.sxIni = 0;
        d.section.axIni = 0;
        d.section.b = 0;
        ComputeSafetyFactors();
        SB1->ClearPanel(0);
        // With no row selected, the ComputeQuantities call at the end sees no section and shows "
        // N/A ".
        SetListRow(-1);
        for (QLabel* l : {Lbl_Red_Sx2, Lbl_Red_Ax2, Lbl_Red_Ix2, Lbl_Red_tw2, Lbl_Red_tf2})
            l->setText(QString::fromLatin1(kNoValue));
    } else {
        if (input) {
            MenuPrint->setEnabled(true);
            MenuPrintToFile->setEnabled(true);
        }
        LB_SSP->setEnabled(true);
        // The first line is selected, and its section's reduced properties are computed before the
        // safety factors.
        SetListRow(0);
        ComputeReducedProperties(list.rows[0]);
        ComputeSafetyFactors();
    }
    // The quantities are recomputed on both branches, so they follow the list as it now stands.
    ComputeQuantities();
}

void TForm1::RG_SSPClick()
{
    const int item = RG_SSP->ItemIndex();
    // Only item 0 has a tooltip; any other item clears it.
    RG_SSP->setToolTip(item == 0 ? QStringLiteral(" ALL = all types of sections ") : QString());
    // An item without a family range in the data file lists nothing.
    cr::FamilyRange range;
    if (item >= 0 && item < static_cast<int>(data_->cat.familyRanges.size()))
        range = data_->cat.familyRanges[static_cast<size_t>(item)];
    FillCatalogueList(range.first, range.last);
}

void TForm1::ShowSelectionStatus(int section)
{
    // Index 0 of the sx and ax tables is read, whatever the losses. The caller must pass a section
    // index of 0 or more.
    const double sx = data_->cat.sx[0][static_cast<size_t>(section)];
    const double ax = data_->cat.ax[0][static_cast<size_t>(section)];
    QString text;
    // Metric shows Sx with 0 decimals and Ax with 1. Imperial divides by the unit factors and
    // shows 1 and 2 decimals.
    if (metric_)
        text = QStringLiteral(" Sx = ") + cf::Fixed(sx, 0) + QString::fromUtf8(" cm³/m") +
               QStringLiteral(" ; Area Ax = ") + cf::Fixed(ax, 1) + QString::fromUtf8(" cm²/m");
    else
        text = QStringLiteral(" Sx = ") + cf::Fixed(sx / cf::kSxFactor, 1) + QString::fromUtf8(" in³/ft") +
               QStringLiteral(" ; Area Ax = ") + cf::Fixed(ax / cf::kAreaFactor, 2) + QString::fromUtf8(" in²/ft");
    SB1->SetPanel(0, text);
}

void TForm1::LB_SSPClick()
{
    // Only a line that shows a section selects one (no line while the
    // advice lines show).
    const int section = SelectedSection();
    if (section < 0)
        return;
    // The order matters: status, then the splash-zone factor, then the safety factors and
    // quantities that follow the new selection.
    ShowSelectionStatus(section);
    SB1->ClearPanel(1);
    ApplySplashZoneFactor();
    ComputeSafetyFactors();
    ComputeQuantities();
}

// --- search modes ----------------------------------------------------------

void TForm1::MenuSelectSectionClick() { SelectListAll(); }

// --- the summary grid --------------------------------------------------------

void TForm1::LayoutSfGrid()
{
    const cr::Catalogue& cat = data_->cat;
    const int item = RG_SSP->ItemIndex();
    cr::FamilyRange family;
    if (item >= 0 && item < static_cast<int>(cat.familyRanges.size()))
        family = cat.familyRanges[static_cast<size_t>(item)];
    std::vector<std::string> sections;
    // The family range is clipped to the catalogue's sections. An out-of-range family item leaves
    // a default FamilyRange.
    for (int i = std::max<int>(family.first, 0); i <= std::min<int>(family.last, cat.SectionCount() - 1); ++i)
        sections.push_back(cat.sectionNames[static_cast<size_t>(i)]);
    const cr::SteelGradeTable& grades = cat.Grades(metric_);

    const QFontMetrics fm(SFList->font());
    QScreen* screen = SFList->screen();
    // Without a screen, the layout falls back to 96 ppi, that is k = 1.
    const int ppi = screen ? Round(screen->logicalDotsPerInchY()) : 96;
    // The client width excludes the frame on both sides, to match the clientWidth comparison in
    // LayoutSfGridFor.
    const int clientWidth = SFList->width() - 2 * SFList->frameWidth();
    const SfGridLayout g = LayoutSfGridFor(sections, grades.names, ppi, fm.height(), clientWidth,
                                           [&fm](const std::string& s) { return fm.horizontalAdvance(sps::QStr(s)); });

    // clear() drops the items and headers before the new counts and labels are set.
    SFList->clear();
    SFList->setColumnCount(static_cast<int>(sections.size()));
    SFList->setRowCount(static_cast<int>(grades.names.size()));
    QStringList heads;
    for (const std::string& s : sections)
        heads << QStringLiteral(" ") + sps::QStr(s);
    SFList->setHorizontalHeaderLabels(heads);
    heads.clear();
    for (const std::string& s : grades.names)
        heads << QStringLiteral(" ") + sps::QStr(s);
    SFList->setVerticalHeaderLabels(heads);
    for (size_t c = 0; c < g.columnWidths.size(); ++c)
        SFList->setColumnWidth(static_cast<int>(c), g.columnWidths[c]);
    // Rows take their height from the default section size. A minimum section size of 1 keeps
    // small scaled sizes from being raised by the header's own minimum.
    SFList->verticalHeader()->setDefaultSectionSize(g.rowHeight);
    SFList->verticalHeader()->setMinimumSectionSize(1);
    SFList->horizontalHeader()->setMinimumSectionSize(1);
    SFList->verticalHeader()->setFixedWidth(g.column0Width);
    SFList->horizontalHeader()->setFixedHeight(g.row0Height);
    SFList->setHorizontalScrollBarPolicy(g.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The grid's height is capped at 369 pixels; beyond that the grid scrolls vertically.
    SFList->setFixedHeight(std::min(g.height, 369));
}

// `column` counts from 1, because column 0 is the grade header. Cells beyond the row count are
// dropped, and the table takes ownership of each new item.
void TForm1::FillSfGridColumn(int column, const std::vector<std::string>& cells)
{
    for (size_t r = 0; r < cells.size() && static_cast<int>(r) < SFList->rowCount(); ++r) {
        auto* item = new QTableWidgetItem(sps::QStr(cells[r]));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SFList->setItem(static_cast<int>(r), column - 1, item);
    }
}

// Maps grid coordinates, with headers at index 0, to the table: (2, 3) reads item(2, 1). A missing
// item reads as an empty string.
QString TForm1::SfGridCell(int column, int row) const
{
    if (row == 0 && column == 0)
        return QString();
    if (row == 0) {
        QTableWidgetItem* h = SFList->horizontalHeaderItem(column - 1);
        return h ? h->text() : QString();
    }
    if (column == 0) {
        QTableWidgetItem* h = SFList->verticalHeaderItem(row - 1);
        return h ? h->text() : QString();
    }
    QTableWidgetItem* item = SFList->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

void TForm1::RecomputeSfGrid()
{
    RovandelData& d = *data_;
    // The grid never includes the splash-zone reduction.
    const bool splash = cf::OwnEnabled(RG_A690);
    const int splashItem = RG_A690->ItemIndex();
    if (splash)
        RG_A690->SetItemIndex(0);
    ApplySplashZoneFactor();

    const int item = RG_SSP->ItemIndex();
    cr::FamilyRange family;
    if (item >= 0 && item < static_cast<int>(d.cat.familyRanges.size()))
        family = d.cat.familyRanges[static_cast<size_t>(item)];
    cr::GridContext ctx;
    ctx.mode = windowSearch_ ? cf::SearchMode::WindowSearch : cf::SearchMode::ListAll;
    ctx.metric = metric_;
    ctx.reduced = RB_SummarySfRed->isChecked();
    // Over-limit loads are replaced by default loads for the grid, rather than marking the window.
    ctx.loads = LoadsUsable() ? loads_ : cf::Loads{};
    ctx.totalLoss = d.losses.total;
    ctx.window = window_;
    const cr::SfGrid grid = cr::ComputeSfGrid(d.cat, family, ctx);
    if (grid.beeps > 0)
        SB1->Beep(cf::kBeepDefault);
    if (!grid.status.empty())
        SB1->SetPanel(0, sps::QStr(grid.status));
    // grid.cells holds one vector per section column. Each goes to grid column c + 1.
    for (size_t c = 0; c < grid.cells.size(); ++c)
        FillSfGridColumn(static_cast<int>(c) + 1, grid.cells[c]);

    // The selected section with its losses is current again, with the
    // reduction when one applies.
    if (splash)
        RG_A690->SetItemIndex(splashItem);
    // The factor is applied again after the restore, so the current section carries the reduction
    // it had before the grid was computed.
    ApplySplashZoneFactor();
}

void TForm1::ShowSfSummaryCaption()
{
    const cf::SearchMode mode = windowSearch_ ? cf::SearchMode::WindowSearch : cf::SearchMode::ListAll;
    // The caption reads the radio state and the window fields, so it must follow any change to
    // them.
    Lbl_SfSummary->setText(sps::QStr(cr::SfSummaryCaption(mode, RB_SummarySfRed->isChecked(),
                                                         Edit_Sfmin->text().toStdString(),
                                                         Edit_SfMax->text().toStdString())));
}

void TForm1::TabSheetSFTableShow()
{
    // When no reduced summary is available, the reduced choice is disabled and initial Sf is
    // forced.
    if (!cr::ReducedSummaryAvailable(data_->cat, data_->section, data_->losses.total)) {
        RB_SummarySfRed->setEnabled(false);
        RB_SummarySfRed->setChecked(false);
        RB_SummarySfIni->setChecked(true);
    } else {
        RB_SummarySfRed->setEnabled(true);
    }
    // The layout must come first, because RecomputeSfGrid writes only into the rows LayoutSfGrid
    // has created.
    LayoutSfGrid();
    RecomputeSfGrid();
    SFList->setFocus(Qt::OtherFocusReason);
    SB1->ClearPanel(1);
    SB1->SetPanel(0, LossStatus());
    ShowSfSummaryCaption();
}

void TForm1::RB_SummarySfIniClick()
{
    // Both radios are set explicitly before the grid is recomputed, since RecomputeSfGrid reads
    // RB_SummarySfRed.
    RB_SummarySfRed->setChecked(false);
    RB_SummarySfIni->setChecked(true);
    RecomputeSfGrid();
    ShowSfSummaryCaption();
}

void TForm1::RB_SummarySfRedClick()
{
    // This mirrors the initial-Sf handler: the checks are set first, then the grid and the caption
    // are recomputed.
    RB_SummarySfIni->setChecked(false);
    RB_SummarySfRed->setChecked(true);
    RecomputeSfGrid();
    ShowSfSummaryCaption();
}

} // namespace cr
