// Result windows and the print road of the main window, on the example
// project.
#include "walldesign/ui/tests/tavelond_fixture.h"

#include "walldesign/report/report.h"
#include "walldesign/ui/printform.h"
#include "walldesign/ui/resultforms.h"

#include "walldesign/report/drawing.h"
#include "walldesign/ui/aboutform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include <algorithm>

namespace wdtest {
namespace {

// Counts whole-string matches only: a text that merely contains the wanted text as a part does not
// count.
int Count(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// Joins the texts of all pages in page order, so counts can be taken over a whole printed
// document.
std::vector<std::string> AllTexts(const PrintLog& log)
{
    std::vector<std::string> all;
    for (const auto& page : log.pages)
        all.insert(all.end(), page.begin(), page.end());
    return all;
}

// SetUp opens the example project and asserts one section with both walls. A fatal assertion there
// stops the test before its body, so test bodies never see null wall pointers.
class ExampleProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.form->OpenProject(Tavelond::ExamplePath().toStdString());
        ASSERT_EQ(t.form->SectionList().size(), 1u);
        head = t.form->SectionList()[0]->HeadWall;
        anchor = t.form->SectionList()[0]->AnchorWall;
        ASSERT_TRUE(head && anchor);
    }
    Tavelond t;
    TWall* head = nullptr;
    TWall* anchor = nullptr;
};

// Result windows belong to one wall. They are reused, not duplicated. They refresh on a unit
// switch, and they close when the wall's calculation fails or its section is removed.
TEST_F(ExampleProject, ResultWindowsFollowTheWallAndTheUnits)
{
    TMainForm& f = *t.form;
    // Starts from metric so the "[m]" checks do not depend on the unit an earlier test left
    // behind; the fixture restores the unit afterwards.
    UnitSystem = kMetric;
    f.ApplyUnitSystem();
    t.DoubleClick({"Section 1", "Headwall", "Results", "Table"});
    t.DoubleClick({"Section 1", "Headwall", "Results", "Diagram"});
    auto* tables = dynamic_cast<TTableForm*>(head->TablesWindow);
    auto* diagrams = dynamic_cast<TDiagramForm*>(head->DiagramsWindow);
    ASSERT_TRUE(tables && diagrams);
    EXPECT_EQ(f.ClientArea->subWindowList().size(), 2);
    EXPECT_EQ(tables->windowTitle(), "Result Tables of Headwall - Section 1");
    EXPECT_EQ(diagrams->windowTitle(), "Result Diagrams of Headwall - Section 1");
    EXPECT_EQ(tables->Cell(0, 0), "Depth [m]");
    EXPECT_GT(tables->RowCount(), 20);
    // Returns the drawing in the first object of a report paragraph, or null when that object is
    // no graphic container or holds no drawing. The diagram window must show that same object,
    // compared by address.
    auto drawing = [this](int paragraph) {
        auto* c = dynamic_cast<TGraphicContainer*>(head->Report()->Paragraphs.Paragraph(paragraph)->Objects.ReportObject(0));
        return c ? dynamic_cast<const TDrawing*>(c->Graphic) : nullptr;
    };
    ASSERT_NE(diagrams->Picture(), nullptr);
    EXPECT_EQ(diagrams->Picture(), drawing(10));

    // A unit switch refreshes both windows and the input dialog's labels.
    auto labels = [&f](const char* unit) {
        // Each label adds at most one, because contains gives a bool.
        int n = 0;
        for (QLabel* label : f.InputForm->findChildren<QLabel*>())
            n += label->text().contains(QString::fromLatin1(unit));
        return n;
    };
    EXPECT_GT(labels("[m]"), 5);
    // Goes through the menu handler, not UnitSystem, so the refresh of the open windows is what
    // gets tested.
    f.UnitItemClick(f.ImperialItem);
    EXPECT_TRUE(f.ImperialItem->isChecked());
    EXPECT_EQ(labels("[m]"), 0);
    EXPECT_GT(labels("[ft]"), 5);
    EXPECT_EQ(tables->Cell(0, 0), "Depth [ft]");
    EXPECT_EQ(diagrams->Picture(), drawing(10));

    // The tabs choose the table and the drawing.
    tables->TabControl->setCurrentIndex(2);
    EXPECT_EQ(tables->Cell(2, 0), "Depth [ft]");
    tables->TabControl->setCurrentIndex(1);
    EXPECT_EQ(tables->Cell(1, 0), "z Min [ft]");
    // Tab 6 shows paragraph 16, six past the paragraph 10 of the default tab 0.
    diagrams->TabControl->setCurrentIndex(6);
    EXPECT_EQ(diagrams->Picture(), drawing(16));

    // A second double-click brings the window back; closed, it opens anew on its first tab.
    t.DoubleClick({"Section 1", "Headwall", "Results", "Table"});
    EXPECT_EQ(head->TablesWindow, tables);
    // Closing clears the wall's pointer, so the next double-click builds a fresh window on tab 0.
    tables->close();
    EXPECT_EQ(head->TablesWindow, nullptr);
    t.DoubleClick({"Section 1", "Headwall", "Results", "Table"});
    ASSERT_NE(head->TablesWindow, nullptr);
    EXPECT_EQ(dynamic_cast<TTableForm*>(head->TablesWindow)->TabControl->currentIndex(), 0);

    // A failing calculation closes the windows, the anchor wall's as well,
    // and opens none.
    t.DoubleClick({"Section 1", "Anchorwall", "Results", "Diagram"});
    ASSERT_NE(anchor->DiagramsWindow, nullptr);
    // The layers are kept to be put back later. With no front layers, the recalculation started by
    // SetModified fails, and RunGuarded reports that by returning false.
    TLayers layers = head->FrontLayers;
    head->FrontLayers.clear();
    EXPECT_FALSE(sps::RunGuarded([this] { head->SetModified(); }));
    EXPECT_EQ(head->TablesWindow, nullptr);
    EXPECT_EQ(anchor->DiagramsWindow, nullptr);
    // A double-click on a wall with a failed calculation opens no window and shows an error
    // instead.
    t.DoubleClick({"Section 1", "Headwall", "Results", "Diagram"});
    EXPECT_EQ(head->DiagramsWindow, nullptr);
    EXPECT_FALSE(t.ErrorTexts().empty());

    // Removing the section closes the windows of its walls.
    head->FrontLayers = layers;
    // Recalculates with the layers restored, so the anchor wall's table can open before the
    // removal.
    head->SetModified();
    t.DoubleClick({"Section 1", "Anchorwall", "Results", "Table"});
    ASSERT_NE(anchor->TablesWindow, nullptr);
    t.Select({"Section 1"});
    t.fake.messages->answers = {sps::TMsgResult::Yes};
    f.RemoveSectionItemClick();
    // Closed sub-windows are deleted through deferred-delete events; flushing them lets the window
    // list show the removal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.ClientArea->subWindowList().isEmpty());
}

TEST_F(ExampleProject, PrintRoadFillsTheCoverOnceAndLeavesOutUntickedChapters)
{
    TMainForm& f = *t.form;
    f.Company = "Quay Works";
    t.Select({"Section 1", "Headwall"});
    std::vector<std::string> lines;
    // Plays the chapter dialog. It records the chapter names, ticks all of them, unticks index 1,
    // and accepts.
    t.onModal = [&lines](QDialog& d) {
        auto& p = dynamic_cast<TPrintForm&>(d);
        EXPECT_EQ(p.windowTitle(), "Print of Headwall - Section 1");
        lines.clear();
        for (int i = 0; i < p.LineCount(); i++)
            lines.push_back(p.CheckListBox->item(i)->text().toStdString());
        p.SelectAllItemClick();
        p.SetChecked(1, false); // Geodata
        return int(QDialog::Accepted);
    };
    f.PrintItem->trigger();
    // Prints once from the menu and once from the button; both documents go into the same log.
    f.PrintButton->trigger();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "Geodata");
    ASSERT_EQ(t.printed->documents, 2);

    // The second half of the pages is taken as the second document, so both prints must produce
    // the same page count.
    size_t half = t.printed->pages.size() / 2;
    PrintLog second;
    second.pages.assign(t.printed->pages.begin() + static_cast<long>(half), t.printed->pages.end());
    std::vector<std::string> texts = AllTexts(second);
    // Each cover field appears exactly once in the second print, so printing again does not fill
    // the cover a second time.
    EXPECT_EQ(Count(texts, "Project Name:"), 1);
    EXPECT_EQ(Count(texts, "Example Quay, Berth 2"), 1);
    EXPECT_EQ(Count(texts, "Company:"), 1);
    EXPECT_EQ(Count(texts, "Quay Works"), 1);
    EXPECT_EQ(Count(texts, "01.02.2003"), 1);
    EXPECT_EQ(Count(texts, "Geodata"), 0);
    EXPECT_EQ(Count(texts, "Moment Diagram"), 1);
    // Every page carries the program name and the project, wall and section header.
    for (const auto& page : second.pages) {
        EXPECT_GE(Count(page, "Tavelond"), 1);
        EXPECT_GE(Count(page, "Example Quay, Berth 2 - Headwall - Section 1"), 1);
    }
    EXPECT_FALSE(head->Report()->Paragraphs.Paragraph(1)->Printed);

    // The printer set-up dialog.
    const int& setups = t.fake.prints->setupCalls;
    f.PrintSetupItem->trigger();
    EXPECT_EQ(setups, 1);

    // Cancelled in the chapter dialog: nothing printed.
    t.onModal = [](QDialog&) { return int(QDialog::Rejected); };
    f.PrintItemClick();
    EXPECT_EQ(t.printed->documents, 2);

    // A wall whose calculation failed has nothing to print.
    head->FrontLayers.clear();
    head->SetModified();
    // The second attempt fails the same way, so the failed state stays and nothing gets printed.
    EXPECT_FALSE(sps::RunGuarded([&f] { f.PrintItemClick(); }));
    EXPECT_FALSE(sps::RunGuarded([&f] { f.PrintItemClick(); }));
    EXPECT_EQ(t.ErrorTexts().back(), "Headwall - Section 1 has no results to print: its last calculation failed");
    EXPECT_EQ(t.printed->documents, 2);
}

TEST_F(ExampleProject, CoverPictureWhenTheSettingsAskForIt)
{
    TMainForm& f = *t.form;
    // With this setting, paragraph 0's first object borrows the about form's picture (OwnsGraphic
    // false) with a 10 percent margin.
    f.CoverImage = true;
    t.Select({"Section 1", "Anchorwall"});
    t.onModal = [](QDialog&) { return int(QDialog::Accepted); };
    f.PrintItemClick();
    auto* cover = dynamic_cast<TGraphicContainer*>(anchor->Report()->Paragraphs.Paragraph(0)->Objects.ReportObject(0));
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->Graphic, &f.AboutForm->Picture());
    EXPECT_FALSE(cover->OwnsGraphic);
    EXPECT_EQ(cover->MarginPercent, 10);
    // The width check makes sure the cover shows a real picture rather than an empty one.
    EXPECT_GT(f.AboutForm->Picture().GetWidth(), 100);
}

} // namespace
} // namespace wdtest
