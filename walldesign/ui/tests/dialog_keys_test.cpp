// The dialogs from the keyboard alone: mnemonics of the input dialog's boxes
// and anchor safety, the page keys of the settings dialog, the print dialog's
// chapter menu.
#include "platform/gui/fakes.h"
#include "walldesign/ui/enhgridview.h"
#include "walldesign/ui/inputform.h"
#include "walldesign/ui/printform.h"
#include "walldesign/ui/settingsform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace wd {
namespace {

// Shows the dialog as the active window.
void Show(QWidget& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
}

TEST(DialogKeys, InputDialogBoxesAndAnchorSafetyHaveMnemonics)
{
    sps::FakePlatform platform;
    TInputForm form(nullptr, ".");
    form.SetVisible("Label14", true);
    form.SetVisible("Edit14", true);
    Show(form);
    form.PageControl->setCurrentWidget(form.TabSheet2);
    form.Grid1->setFocus();
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        bool before = box->isChecked();
        QTest::keyClick(form.Grid1, box == form.CheckBox1 ? Qt::Key_K : Qt::Key_A, Qt::AltModifier);
        // A mnemonic clicks the box a moment later, as it shows it pressed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked() != before; }, 2000));
    }
    form.PageControl->setCurrentWidget(form.TabSheet1);
    form.Edits[1]->setFocus();
    QTest::keyClick(form.Edits[1], Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.Edits[14]);
}

TEST(DialogKeys, SettingsPagesChangeWithCtrlPageDownAndUp)
{
    sps::FakePlatform platform;
    TSettingsForm form(QDir::currentPath());
    Show(form);
    form.CheckBox1->setFocus();
    QTest::keyClick(form.CheckBox1, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(form.PageControl->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.CheckBox3);
    QTest::keyClick(form.CheckBox3, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form.PageControl->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(form.PageControl->currentIndex(), 3);
}

TEST(DialogKeys, PrintChapterMenuOpensWithShiftF10AndTheMenuKey)
{
    sps::FakePlatform platform;
    TPrintForm form;
    form.SetLines({"Geodata", "Soil Layers"}, {true, false});
    Show(form);
    form.CheckListBox->setFocus();
    for (auto [key, mods] : {std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                             std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        SCOPED_TRACE(key);
        form.PopupMenu->hide();
        QTest::keyClick(form.CheckListBox, key, mods);
        EXPECT_TRUE(form.PopupMenu->isVisible());
    }
    form.PopupMenu->hide();
    // The menu's items from the keyboard too.
    QTest::keyClick(form.CheckListBox, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(form.PopupMenu, Qt::Key_S);
    EXPECT_TRUE(form.Checked(1));
}

} // namespace
} // namespace wd
