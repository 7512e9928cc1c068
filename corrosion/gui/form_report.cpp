// The report of the current check on the printer and in a text file.
#include "calcframe/gui/aboutbox.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "corrosion/gui/form.h"
#include "corrosion/gui/formdata.h"
#include "corrosion/report.h"
#include "platform/gui/printer.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace cr {

namespace {


} // namespace

// Gathers the current check into a cr::ReportState and sends it to a printer or a text file.
// CurrentReportState builds a new state on each call, copying computed values from data_ and the
// texts the widgets show at that moment, so the report matches the screen. PrintReport picks the
// destination by its target string. MenuPrintClick hands it the printer from the print dialog, and
// MenuPrintToFileClick asks for a file path first.
cr::ReportState TForm1::CurrentReportState() const
{
    const RovandelData& d = *data_;
    cr::ReportState st;
    st.metric = metric_;
    st.section = d.section;
    st.totalLoss = d.losses.total;
    st.totalLossMils = d.totalLossMils;
    st.gradeText = sps::StdStr(CB_SteelGrades->currentText());
    st.fyk = d.fyk;
    st.loads = loads_;
    st.sf = d.sf;
    st.pairs = d.quantities.pairs;
    st.pileLength = d.pileLength;
    st.realWallLength = d.quantities.realWallLength;
    st.totalMass = d.quantities.totalMass;
    // Records whether the service-life box is enabled by its own flag, which is off in project
    // totals mode.
    st.serviceLifeEnabled = cf::OwnEnabled(CB_ServiceLife);
    st.serviceLife = sps::StdStr(CB_ServiceLife->currentText());
    st.protectionFront = sps::StdStr(CB_Protection_Front->currentText());
    st.protectionBack = sps::StdStr(CB_Protection_Back->currentText());
    st.frontDescription = sps::StdStr(Lbl_Summary_Front4->text());
    st.backDescription = sps::StdStr(Lbl_Summary_Back4->text());
    st.projectSource = source_ == Source::Project;
    st.frontDescrEdit = sps::StdStr(Edit_Front_Descr->text());
    st.backDescrEdit = sps::StdStr(Edit_Back_Descr->text());
    st.frontLossLabel = sps::StdStr(Lbl_Summary_Front2->text());
    st.backLossLabel = sps::StdStr(Lbl_Summary_Back2->text());
    st.a690Enabled = cf::OwnEnabled(RG_A690);
    st.a690Item = RG_A690->ItemIndex();
    st.a690ItemText = sps::StdStr(RG_A690->SelectedText());
    st.listHasItems = LB_SSP->count() > 0;
    // Uses the about box's version text when that box exists, and kVersionLine otherwise.
    st.versionLine = aboutBox_ ? sps::StdStr(aboutBox_->Version->text()) : std::string(kVersionLine);
    // The date and time are read on each call, so they stamp when the report was made.
    st.date = sps::ShortDateText();
    st.time = cf::LongTimeText();
    return st;
}

void TForm1::PrintReport(const std::string& target, sps::TPrinter* printer)
{
    // Only the exact string "Printer" prints; any other target writes a file.
    if (target == "Printer") {
        // With a null printer, the printer branch writes nothing.
        if (printer)
            cr::PrintReport(*printer, CurrentReportState());
        return;
    }
    const std::string path = cf::AskTextReportPath(cr::kReportTitle);
    // An empty path ends the call without writing a file.
    if (path.empty())
        return;
    cr::WriteTextReport(path, CurrentReportState());
}

void TForm1::MenuPrintClick()
{
    // The dialog's callback hands its printer back to PrintReport.
    cf::RunPrintDialog(this, "Rovandel", [this](sps::TPrinter& printer) { PrintReport("Printer", &printer); });
}

void TForm1::MenuPrintToFileClick() { PrintReport("File"); }

} // namespace cr
