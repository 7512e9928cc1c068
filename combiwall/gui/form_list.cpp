// Safety factors, the combination list with its search modes, and the tabs.
#include "calcframe/gui/events.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/statusbar.h"
#include "calcframe/sfwindow.h"
#include "calcframe/units.h"
#include "combiwall/gui/form.h"
#include "combiwall/gui/formdata.h"
#include "combiwall/builtup.h"
#include "combiwall/safety.h"
#include "platform/numtext.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

namespace cw {

// --- safety factors --------------------------------------------------------

void TForm1::ComputeSafetyFactors()
{
    // A load over its limit: nothing to show but "N/A".
    data_->results = LoadsUsable() ? cw::ComputeSafetyFactors(loads_, data_->fyk, data_->selected) : SafetyFactors{};
    // Both sets of labels get the same texts, the catalogue tab's and the built-up tab's _Own
    // ones, so whichever tab is the source shows the factors of data_->selected.
    SafetyFactorTexts t = SafetyFactorDisplay(data_->results);
    Lbl_WQResult->setText(sps::QStr(t.kingPile));
    Lbl_NJVBResult->setText(sps::QStr(t.connectors));
    Lbl_KXResult->setText(sps::QStr(t.sheetPile));
    Lbl_SfWQResult_Own->setText(sps::QStr(t.kingPile));
    Lbl_SfNJVBResult_Own->setText(sps::QStr(t.connectors));
    Lbl_SfKXResult_Own->setText(sps::QStr(t.sheetPile));
    Lbl_SfminResult->setText(sps::QStr(t.minimum));
    Lbl_SfMin_Own->setText(sps::QStr(t.minimum));
}

// Reads the minimum stored by the last ComputeSafetyFactors call; nothing is recomputed here.
double TForm1::MinimumSf() const { return data_->results.minimum; }

// --- the combination list --------------------------------------------------

void TForm1::FillCatalogueList(int first, int last)
{
    ListInput in;
    // Window search needs both the flag and an enabled Sfmin menu item; with either one off, every
    // row in the range is listed.
    in.mode = windowSearch_ && MenuSelectSfmin->isEnabled() ? cf::SearchMode::WindowSearch : cf::SearchMode::ListAll;
    in.window = window_;
    if (!LoadsUsable())
        in.window.sfMin = cf::kNoRequiredSfmin; // a load over its limit: no row qualifies
    in.loads = loads_;
    in.fyk = data_->fyk;
    in.metric = metric_;
    CatalogueList list;
    // Rows first to last of the catalogue are filtered by the king pile item checked in
    // RG_WQPiles, then listed under the mode and window set above.
    cw::FillCatalogueList(data_->catalogue, RowRange{first, last}, KingPileFilter(RG_WQPiles->SelectedText().toStdString()),
                          in, list);
    ShowListLines(list.lines, list.indexMap, static_cast<int>(list.lines.size()));

    // With the built-up tab as the source the list is still refilled, but the tabs, menus and
    // selection below are left as they are.
    if (!CatalogueTabEnabled())
        return;
    // No line shows a combination: the material tab and printing are switched off, and the
    // selection is cleared. The factors are then recomputed for the empty system before the notice
    // lines go in.
    if (listLines_ == 0) {
        TabSheetMaterialList->setEnabled(false);
        MenuPrint->setEnabled(false);
        MenuPrintToFile->setEnabled(false);
        LB_WQKX->setEnabled(false);
        ClearSelectedSystem();
        ComputeSafetyFactors();
        // The blocker mutes LB_WQKX's signals until the end of this branch, so adding the notice
        // lines fires none of the list's handlers.
        QSignalBlocker block(LB_WQKX);
        for (const char* line : kNoMatchLines)
            LB_WQKX->addItem(QString::fromLatin1(line));
        Lbl_Weight_A->hide();
        Lbl_Weight_B->hide();
        Lbl_Weight_100->hide();
        Lbl_Weight_60->hide();
        Lbl_Weight_WQ->show();
        Lbl_Weight_WQ->setText(QStringLiteral(" N/A "));
        // Row -1 leaves every notice line unselected, and LB_WQKXClick returns at once for it.
        LB_WQKX->setCurrentRow(-1);
    } else {
        TabSheetMaterialList->setEnabled(true);
        MenuPrint->setEnabled(true);
        MenuPrintToFile->setEnabled(true);
        LB_WQKX->setEnabled(true);
        SetListRow(0);
        LB_WQKXClick();
    }
}

void TForm1::RG_IntermediarySSPClick()
{
    int item = RG_IntermediarySSP->ItemIndex();
    // The hint is set before the check, so GroupHint is also asked for a negative index.
    RG_IntermediarySSP->setToolTip(sps::QStr(GroupHint(item)));
    // A negative index means no sheet pile item is checked; the list then keeps its lines.
    if (item < 0)
        return;
    // Only the catalogue rows of the checked group are listed.
    RowRange range = GroupRange(data_->catalogue, item);
    FillCatalogueList(range.first, range.last);
}

void TForm1::RefreshResults()
{
    if (windowSearch_) {
        // In window search the current line is cleared first; the list is refilled only while the
        // Sfmin item is enabled.
        SetListRow(-1);
        if (MenuSelectSfmin->isEnabled())
            RG_IntermediarySSPClick();
    }
    // Runs in both modes, so in list-all mode the kept selection gets fresh factors without the
    // list changing.
    ComputeSafetyFactors();
}

void TForm1::LoadSelectedSystem(int row)
{
    // row is a catalogue row, as mapped from a list line by listIndexMap_, not a line of LB_WQKX.
    data_->selectedName = data_->catalogue.combinations.names[row];
    data_->selected = CombinationSystem(data_->catalogue, row);
}

void TForm1::ClearSelectedSystem() { data_->selected = SelectedSystem{}; }

void TForm1::LB_WQKXClick()
{
    int line = LB_WQKX->currentRow();
    // Only a line that shows a combination selects one.
    if (line < 0 || line >= listLines_)
        return;
    int row = listIndexMap_[static_cast<size_t>(line)];
    LoadSelectedSystem(row);
    QString name = sps::QStr(data_->selectedName);
    Lbl_WQCombination->setText(name);
    ComputeSafetyFactors();
    // Panel 0 gets the selection's status, and panel 1, where a refused key's message goes, is
    // cleared.
    SB1->SetPanel(0, sps::QStr(SelectionStatusText(data_->selected, metric_)));
    SB1->ClearPanel(1);
    ShowSystemComposition(name);
    ComputeMaterialList();
    // Whichever of the wall length and number of systems fields is enabled drives the length
    // recomputation for the new system.
    if (cf::OwnEnabled(Edit_LengthWall))
        Edit_LengthWallChange();
    else
        Edit_NbOfSystemsChange();
}

// --- search modes ----------------------------------------------------------

void TForm1::MenuSelectCombinationClick() { SelectListAll(); }

// --- tabs ------------------------------------------------------------------

void TForm1::TabSheetKestraneShow()
{
    MenuSelectCombination->setEnabled(true);
    MenuSelectSfmin->setEnabled(true);
    TabSheetKestrane_Own->setEnabled(false);
    TabSheetKestrane->setEnabled(true);
    // The line is read before RefreshResults, which in window search clears it and may refill the
    // list.
    int keep = LB_WQKX->currentRow();
    RefreshResults();
    // The list may have been filled while the built-up tab was the source (or
    // not at all), in another unit system and without a selected line: listed
    // again, it shows Sx in the current unit and supplies a combination.
    if (!windowSearch_)
        RG_IntermediarySSPClick();
    if (keep >= 0 && keep < listLines_) {
        SetListRow(keep);
        LB_WQKXClick();
    }
}

// Leaving the catalogue or the material list tab does nothing.
void TForm1::TabSheetKestraneExit() {}
void TForm1::TabSheetMaterialListExit() {}

void TForm1::TabSheetMaterialListShow()
{
    // Reached while the tab is disabled: a message goes to the status bar, the tab is hidden and
    // unit switching is blocked.
    if (!cf::OwnEnabled(TabSheetMaterialList)) {
        SB1->SetPanel(0, QStringLiteral(" No WQ/KX system selected. Return to previous page! "));
        TabSheetMaterialList->hide();
        MenuMetric->setEnabled(false);
        MenuImperial->setEnabled(false);
        return;
    }
    // In window search with the catalogue as the source, the units stay locked while this tab is
    // shown.
    if (windowSearch_ && CatalogueTabEnabled()) {
        MenuMetric->setEnabled(false);
        MenuImperial->setEnabled(false);
    }
    MenuSelectWallLength->setEnabled(true);
    MenuSelectNumberOfSystems->setEnabled(true);
    // The checked length mode follows whichever field is enabled, so the menu and the fields
    // agree.
    if (cf::OwnEnabled(Edit_LengthWall))
        MenuSelectWallLength->setChecked(true);
    else
        MenuSelectNumberOfSystems->setChecked(true);
    Edit_LengthWQ->setFocus(Qt::OtherFocusReason);
}

void TForm1::PageControl1Change()
{
    int page = PageControl1->currentIndex();
    // Pages 0 and 2 lock the length-mode items and free the units; any page after 0 locks the
    // search modes. Page 1 thus only locks the search modes, leaving the length and unit items as
    // they were.
    if (page == 0 || page == 2) {
        MenuSelectWallLength->setEnabled(false);
        MenuSelectNumberOfSystems->setEnabled(false);
        MenuMetric->setEnabled(true);
        MenuImperial->setEnabled(true);
    }
    if (page > 0) {
        MenuSelectCombination->setEnabled(false);
        MenuSelectSfmin->setEnabled(false);
    }
}

// --- material list cells and built-up sheet piles ----------------------------

void TForm1::SetCell(int col, int row, const QString& text)
{
    QTableWidgetItem* item = MaterialList->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        // Only a newly made item gets the button shading, so rows 0 and 1 and column 0 keep it
        // while their texts change.
        if (row < 2 || col == 0)
            item->setBackground(palette().color(QPalette::Button));
        MaterialList->setItem(row, col, item);
    }
    item->setText(text);
}

void TForm1::FillBuiltUpSheetPiles()
{
    const BuiltUpSheetPileTable& t = data_->catalogue.builtUpSheetPiles;
    // The column count follows the number of built-up sheet piles, and the first item is checked
    // after filling.
    RG_Intermediary_Own->SetColumns(BuiltUpSheetPileColumns(t.Size()));
    QStringList items;
    for (const std::string& name : t.names)
        items << sps::QStr(BuiltUpSheetPileItem(name));
    RG_Intermediary_Own->SetItems(items);
    RG_Intermediary_Own->SetItemIndex(0);
}

} // namespace cw
