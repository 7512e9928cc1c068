// The report of the selected system on the printer and in a text file.
#include "calcframe/gui/aboutbox.h"
#include "calcframe/gui/frame.h"
#include "combiwall/gui/form.h"
#include "combiwall/gui/formdata.h"
#include "combiwall/gui/materialtab.h"
#include "combiwall/report.h"
#include "platform/gui/printer.h"
#include "platform/gui/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace cw {

ReportState TForm1::CurrentReportState() const
{
    // Every entry is taken from the widgets and state as shown, so the report matches the screen.
    ReportState st;
    st.systemName = sps::StdStr(Lbl_WQCombination->text());
    st.system = data_->selected;
    st.ixPerMetre = material_->ixPerMetre;
    st.builtUpEnabled = cf::OwnEnabled(TabSheetKestrane_Own);
    st.metric = metric_;
    st.listAllMode = MenuSelectCombination->isChecked();
    st.listEmpty = listLines_ == 0;
    st.moment = sps::StdStr(Edit_Moment->text());
    st.load = sps::StdStr(Edit_Load->text());
    st.deflection = sps::StdStr(Edit_Deflection->text());
    st.sfmin = sps::StdStr(Edit_Sfmin->text());
    st.momentUnit = sps::StdStr(Lbl_MomentUnit->text());
    st.loadUnit = sps::StdStr(Lbl_LoadUnit->text());
    st.deflectionUnit = sps::StdStr(Lbl_DeflectionUnit->text());
    // Each member's grade name comes from the catalogue's grades in the current unit system and
    // the index chosen for that member.
    for (int m = 0; m < kMemberCount; ++m)
        st.grades[static_cast<size_t>(m)] = ReportGradeName(data_->catalogue.Grades(static_cast<Member>(m), metric_),
                                                            data_->grades.index[static_cast<size_t>(m)]);
    st.sheetPileShown = !CB_SteelGradesKX->isHidden();
    st.sfKingPile = sps::StdStr(Lbl_WQResult->text());
    st.sfConnectors = sps::StdStr(Lbl_NJVBResult->text());
    st.sfSheetPile = sps::StdStr(Lbl_KXResult->text());
    st.sfMinimum = sps::StdStr(Lbl_SfminResult->text());
    st.grid = material_->grid;
    st.totalWallLength = sps::StdStr(Lbl_LengthTotalWallResults->text());
    st.totalWallUnit = sps::StdStr(Lbl_LengthTotalWallUnits->text());
    // The about box's version text is used when the box exists; otherwise the built-in version is
    // used.
    st.versionLine = aboutBox_ ? sps::StdStr(aboutBox_->Version->text()) : "Version " + std::string(kKestraneVersion);
    st.date = sps::ShortDateText();
    st.time = cf::LongTimeText();
    return st;
}

void TForm1::MenuPrintClick()
{
    // PrintReport runs inside the print dialog's callback, with the printer it supplies.
    cf::RunPrintDialog(this, kReportTitle, [this](sps::TPrinter& printer) { PrintReport(printer); });
}

void TForm1::PrintReport(sps::TPrinter& printer) { cw::PrintReport(printer, CurrentReportState()); }

void TForm1::MenuPrintToFileClick()
{
    const std::string path = cf::AskTextReportPath(kReportTitle);
    // An empty path means no file was chosen, and nothing is written.
    if (path.empty())
        return;
    WriteTextReport(path, CurrentReportState());
}

} // namespace cw
