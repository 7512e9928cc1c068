// The grid's Qt view driven by keys: row keys through the view and through an
// open editor, the title row, hidden rows, the pick list.
#include "walldesign/ui/enhgridview.h"

#include "platform/error.h"
#include "platform/gui/fakes.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace wd {
namespace {

// Types into whatever has the focus (the first key opens the editor).
void Type(const char* text)
{
    // The focus widget is looked up again for every character: the first key goes to the view and
    // opens the in-place editor, which then holds the focus, so the remaining characters land in
    // the editor.
    for (const char* c = text; *c; c++)
        QTest::keyClick(QApplication::focusWidget(), *c);
}

// A dialog with a grid between two line edits; the grid has one fixed column,
// no fixed row, columns with titles and every row key.
struct GridDialog {
    // The dialog comes first because members are built in declaration order and every widget below
    // takes it as parent; the dialog deletes them as its children, so these raw pointers own
    // nothing.
    QDialog dialog;
    // The line edits before and after the grid give Tab and Backtab a place to go when the grid
    // lets the focus leave it.
    QLineEdit* before = new QLineEdit(&dialog);
    TEnhGridView* view = new TEnhGridView(&dialog);
    QLineEdit* after = new QLineEdit(&dialog);
    // A default button lets the tests see whether an Enter that escapes the grid would accept the
    // dialog.
    QPushButton* ok = new QPushButton("OK", &dialog);
    // Bound only after view exists, as members initialise in order; usable only while the dialog,
    // and with it the view, lives.
    TEnhGrid& g = view->Grid();

    explicit GridDialog(int rows)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(before);
        layout->addWidget(view);
        layout->addWidget(after);
        layout->addWidget(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        // Three columns with column 0 fixed, so the first editable column is 1; with no fixed row
        // every grid row is a model row, e.g. GridDialog(2) gives a model of two rows.
        g.SetColCount(3);
        g.SetFixedRows(0);
        g.SetRowCount(rows);
        // goTabs makes Tab move from cell to cell instead of leaving the grid.
        g.SetOptions(g.Options() | goTabs);
        // Tab or Down past the last row appends a row, Ctrl+Insert inserts one and Ctrl+Delete
        // deletes the current one; the tests below rely on all three.
        g.EnhancedOptions = dgoAppendRow | dgoInsertRow | dgoDeleteRow;
        // With no fixed row these captions are the only source of the header texts.
        g.Columns()[1].Title().SetCaption("Tip [m]");
        g.Columns()[2].Title().SetCaption("Load [kN/m]");
        dialog.resize(400, 300);
        // Shown and processed so the view has its geometry, which visualRect needs for the clicks,
        // and holds the focus before any key is sent.
        dialog.show();
        view->setFocus();
        QApplication::processEvents();
    }
};

TEST(EnhGridView, TitleRowAndCurrentCell)
{
    GridDialog d(2);
    EXPECT_FALSE(d.view->horizontalHeader()->isHidden());
    EXPECT_EQ(d.view->model()->rowCount(), 2);
    EXPECT_EQ(d.view->model()->headerData(2, Qt::Horizontal).toString(), "Load [kN/m]");
    // The view's current index follows the grid's own Col and Row.
    EXPECT_EQ(d.view->currentIndex(), d.view->IndexOf(d.g.Col(), d.g.Row()));
    // A click on the fixed column leaves the current cell.
    QTest::mouseClick(d.view->viewport(), Qt::LeftButton, {}, d.view->visualRect(d.view->IndexOf(0, 1)).center());
    // Column 0 is fixed, so the grid keeps column 1 after the click.
    EXPECT_EQ(d.g.Col(), 1);
    QTest::mouseClick(d.view->viewport(), Qt::LeftButton, {}, d.view->visualRect(d.view->IndexOf(2, 1)).center());
    EXPECT_EQ(d.g.Col(), 2);
    EXPECT_EQ(d.g.Row(), 1);
    // A fixed row becomes the title row.
    d.g.SetCell(2, 0, "Title");
    // One fixed row out of two leaves one model row: the fixed row leaves the body and becomes the
    // title row.
    d.g.SetFixedRows(1);
    EXPECT_EQ(d.view->model()->rowCount(), 1);
    // A column caption wins over the fixed row's text; once it is cleared the header falls back to
    // that text.
    EXPECT_EQ(d.view->model()->headerData(2, Qt::Horizontal).toString(), "Load [kN/m]");
    d.g.Columns()[2].Title().SetCaption("");
    EXPECT_EQ(d.view->model()->headerData(2, Qt::Horizontal).toString(), "Title");
}

TEST(EnhGridView, TabAndDownAppendRowsAndTabLeavesAtTheBound)
{
    GridDialog d(2);
    // (2,1) is the last cell of a two-row grid, so Tab appends a row and lands on column 1, the
    // first one not fixed, with the focus still in the view.
    d.g.SetCurrent(2, 1);
    QTest::keyClick(d.view, Qt::Key_Tab);
    EXPECT_EQ(d.g.RowCount(), 3);
    EXPECT_EQ(d.g.Row(), 2);
    EXPECT_EQ(d.g.Col(), 1);
    EXPECT_TRUE(d.view->hasFocus());
    EXPECT_EQ(d.view->currentIndex(), d.view->IndexOf(1, 2));
    // Down at the last row appends as well: four rows, the new one current.
    QTest::keyClick(d.view, Qt::Key_Down);
    EXPECT_EQ(d.g.RowCount(), 4);
    EXPECT_EQ(d.g.Row(), 3);

    // At the limit no row can be appended, so Tab at the last cell passes the focus on, and
    // Backtab at the first editable cell (1,0) passes it back.
    d.g.SetMaxRowCount(4);
    d.g.SetCurrent(2, 3);
    QTest::keyClick(d.view, Qt::Key_Tab);
    EXPECT_EQ(d.g.RowCount(), 4);
    EXPECT_TRUE(d.after->hasFocus());
    d.view->setFocus();
    d.g.SetCurrent(1, 0);
    QTest::keyClick(d.view, Qt::Key_Backtab);
    EXPECT_TRUE(d.before->hasFocus());
}

TEST(EnhGridView, CtrlInsertAndCtrlDelete)
{
    GridDialog d(3);
    // Column 1 holds "0", "1", "2" so each row's position can be traced.
    for (int r = 0; r < 3; r++)
        d.g.SetCell(1, r, std::to_string(r));
    d.g.SetCurrent(1, 1);
    // Ctrl+Insert at row 1 puts an empty row there and moves "1" down to row 2, in the grid and in
    // the model the view reads.
    QTest::keyClick(d.view, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(d.g.RowCount(), 4);
    EXPECT_EQ(d.g.Cell(1, 1), "");
    EXPECT_EQ(d.g.Cell(1, 2), "1");
    EXPECT_EQ(d.view->model()->index(2, 1).data().toString(), "1");
    // The first Ctrl+Delete removes the inserted empty row, the second the row with "1", leaving
    // "0" and "2", so row 1 holds "2".
    QTest::keyClick(d.view, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(d.view, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(d.g.RowCount(), 2);
    EXPECT_EQ(d.g.Cell(1, 1), "2");
    QTest::keyClick(d.view, Qt::Key_Delete); // without Ctrl: nothing
    EXPECT_EQ(d.g.RowCount(), 2);
}

TEST(EnhGridView, EditorWritesTheCellAndHandsRowKeysToTheGrid)
{
    GridDialog d(1);
    int changed = 0;
    // Counts how often the grid reports a validated change.
    d.g.OnGridChanged = [&] { changed++; };
    d.g.SetCurrent(2, 0);
    Type("12");
    ASSERT_NE(d.view->Editor(), nullptr);
    // The cell already holds the typed text while the editor is still open.
    EXPECT_EQ(d.g.Cell(2, 0), "12");
    // Tab in the editor at the last cell: validated, a row appended, editor closed.
    QTest::keyClick(d.view->Editor(), Qt::Key_Tab);
    // Handles the events the key has posted before the checks.
    QApplication::processEvents();
    // The grid had one row, so the appended row 1 becomes current.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(d.g.RowCount(), 2);
    EXPECT_EQ(d.g.Row(), 1);
    EXPECT_EQ(d.view->Editor(), nullptr);
    EXPECT_TRUE(d.view->hasFocus());

    // Esc puts the text back; Ctrl+Delete from the editor deletes the row.
    d.g.SetCurrent(1, 0);
    d.g.SetCell(1, 0, "old");
    Type("new");
    EXPECT_EQ(d.g.Cell(1, 0), "new");
    // Escape restores the text the cell had when editing began and does not reach the dialog to
    // close it.
    QTest::keyClick(d.view->Editor(), Qt::Key_Escape);
    EXPECT_EQ(d.g.Cell(1, 0), "old");
    EXPECT_TRUE(d.dialog.isVisible());
    Type("x");
    // Ctrl+Delete in the editor removes row 0, which held "12" in column 2; the row left is the
    // empty appended one, so its column 2 reads "".
    QTest::keyClick(d.view->Editor(), Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(d.g.RowCount(), 1);
    EXPECT_EQ(d.g.Cell(2, 0), "");

    // Enter selects the editor's text or removes the selection and never
    // reaches the default button; on the grid it opens the editor.
    Type("7");
    TEnhGridInplaceEdit* e = d.view->Editor();
    // The first Enter only selects the editor's text and the keypad Enter removes the selection;
    // neither closes the editor or changes the cell.
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->selectedText(), "7");
    QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(e->hasSelectedText());
    EXPECT_EQ(d.g.Cell(1, 0), "7");
    // With the editor committed and closed, Enter on the view opens a new editor, and the dialog
    // is never accepted.
    d.view->CommitEdit();
    QTest::keyClick(d.view, Qt::Key_Return);
    EXPECT_NE(d.view->Editor(), nullptr);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_NE(d.dialog.result(), QDialog::Accepted);
}

TEST(EnhGridView, EditorArrowsLeaveTheCellOnlyFromTheEndOfTheText)
{
    GridDialog d(1);
    d.g.SetCurrent(1, 0);
    // Right leaves from the text's end, Left from its start.
    struct Case {
        // Key that moves the cursor to the text's edge, then the cursor position expected there.
        Qt::Key toEnd;
        int end;
        // Key sent at that edge, then the column current after it.
        Qt::Key leave;
        int col;
    };
    // The first case starts in column 1: after "12", Left puts the cursor at 1, Right at 2 keeps
    // the editor, a second Right moves to column 2; the second case starts there, Home puts the
    // cursor at 0 and Left moves back to column 1.
    for (const Case& c : {Case{Qt::Key_Right, 2, Qt::Key_Right, 2}, Case{Qt::Key_Home, 0, Qt::Key_Left, 1}}) {
        Type("12");
        TEnhGridInplaceEdit* e = d.view->Editor();
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Left);
        QTest::keyClick(e, c.toEnd);
        EXPECT_EQ(d.view->Editor(), e);
        EXPECT_EQ(e->cursorPosition(), c.end);
        QTest::keyClick(e, c.leave);
        EXPECT_EQ(d.view->Editor(), nullptr);
        EXPECT_EQ(d.g.Col(), c.col);
    }
    // Leaving by an arrow keeps the typed text in both cells.
    EXPECT_EQ(d.g.Cell(1, 0), "12");
    EXPECT_EQ(d.g.Cell(2, 0), "12");
}

TEST(EnhGridView, AnErrorOfTheGridsHandlersIsShownAndGoesNoFurther)
{
    sps::FakePlatform platform;
    GridDialog d(1);
    // The raised message is shown once, with a full stop added, and goes no further than the key
    // that caused it.
    d.g.OnGridChanged = [] { sps::Raise("Refused"); };
    d.g.SetCurrent(1, 0);
    Type("5");
    QTest::keyClick(d.view->Editor(), Qt::Key_Tab);
    ASSERT_EQ(platform.messages->calls.size(), 1u);
    EXPECT_EQ(platform.messages->calls[0].text, "Refused.");
}

TEST(EnhGridView, HiddenFirstRowIsNeverCurrent)
{
    GridDialog d(1);
    // A height of -1 hides row 0, the grid's only row, so the view has no valid current cell.
    d.g.SetRowHeight(0, -1);
    EXPECT_TRUE(d.view->isRowHidden(0));
    EXPECT_FALSE(d.view->currentIndex().isValid());
    // Down appends row 1 and makes it current; Up cannot move onto the hidden row, so row 1 stays
    // current.
    QTest::keyClick(d.view, Qt::Key_Down);
    EXPECT_EQ(d.g.RowCount(), 2);
    EXPECT_EQ(d.g.Row(), 1);
    EXPECT_EQ(d.view->currentIndex(), d.view->IndexOf(1, 1));
    QTest::keyClick(d.view, Qt::Key_Up);
    EXPECT_EQ(d.g.Row(), 1);
    // Deleting row 1 leaves only the hidden row, and again no current cell.
    QTest::keyClick(d.view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(d.g.RowCount(), 1);
    EXPECT_FALSE(d.view->currentIndex().isValid());
}

TEST(EnhGridView, PickListAndEllipsis)
{
    GridDialog d(1);
    TColumn& c = d.g.Columns()[1];
    c.SetPickList({"Sand", "Silt", "Clay"});
    // LimitToList makes the editor read-only, so keys pick items from the list instead of typing
    // text.
    c.LimitToList = true;
    int clicks = 0;
    d.g.OnEditButtonClick = [&] { clicks++; };
    d.g.SetCurrent(1, 0);
    QTest::keyClick(d.view, Qt::Key_F2);
    TEnhGridInplaceEdit* e = d.view->Editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EditStyle, esPickList);
    EXPECT_TRUE(e->isReadOnly());
    // C picks the first item starting with that letter, "Clay", and writes it to the cell.
    QTest::keyClick(e, Qt::Key_C);
    EXPECT_EQ(d.g.Cell(1, 0), "Clay");
    // Alt+Down opens the list on the current item, row 2; Up moves to "Silt" and Return takes it
    // and closes the list.
    QTest::keyClick(e, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->ListVisible);
    EXPECT_EQ(e->PickListBox->currentRow(), 2);
    QTest::keyClick(e, Qt::Key_Up);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_FALSE(e->ListVisible);
    EXPECT_EQ(d.g.Cell(1, 0), "Silt");

    d.view->CommitEdit();
    // With an ellipsis button both Ctrl+Return in the editor and a click on the button call
    // OnEditButtonClick, one call each.
    d.g.Columns()[2].SetButtonStyle(cbsEllipsis);
    d.g.SetCurrent(2, 0);
    d.view->ShowEditor();
    ASSERT_NE(d.view->Editor(), nullptr);
    QTest::keyClick(d.view->Editor(), Qt::Key_Return, Qt::ControlModifier);
    QTest::mouseClick(d.view->Editor(), Qt::LeftButton, {}, d.view->Editor()->ButtonRect().center());
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace wd
