// The components of the main form and their places.
#include "calcframe/gui/controls.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "corrosion/gui/form.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace cr {

using cf::MakeAction;
using cf::MakeCombo;
using cf::MakeEdit;
using cf::MakeGroup;
using cf::MakeLabel;
using cf::MakeRadio;
using cf::MakeResult;

namespace {

// Creates the main window's widgets and places each one at a fixed position. The cf::Make* helpers
// take the parent, the object name, the caption and the x, y, width and height. The returned
// pointers go into TForm1 members, which the loss and report code read and change later. The
// builders create the Options menu, then the input tab in three columns with the loss summary
// below, then the safety-factor summary tab, then the rates tab. They also set the starting
// states, such as a disabled splash-factor group, disabled rate menu items, " 0" placeholder years
// and "0" rate fields. MakeValue makes the right-aligned labels that hold numbers.
QLabel* MakeValue(QWidget* parent, const char* name, int x, int y, int w)
{
    QLabel* l = MakeLabel(parent, name, QString(), x, y, w);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// The "&Options" menu between "&Units" and "Hel&p".
void TForm1::BuildMenus()
{
    MainMenu = menuBar();
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // AddProgramMenu creates the Options menu; the search-mode items go into it first.
    MenuSearchOption = AddProgramMenu(QStringLiteral("&Options"), "MenuSearchOption");
    // The returned select-section action is later tied to the section list by UseList.
    MenuSelectSection = AddSearchModeItems(MenuSearchOption, "MenuSelectSection", QStringLiteral("&Select section "));
    MenuSearchOption->addSeparator()->setObjectName(QStringLiteral("Separator1"));
    MenuEC3Rates = MakeAction(MenuSearchOption, "MenuEC3Rates", QStringLiteral("&EuroCode 3 rates"), true);
    MenuProjectRates = MakeAction(MenuSearchOption, "MenuProjectRates", QStringLiteral("&Project specific rates"), true);
    // cf::MakeRadioItems groups the two rate sources as one pair of choices.
    cf::MakeRadioItems(MenuEC3Rates, MenuProjectRates, false);
    // Both rate sources start disabled.
    MenuEC3Rates->setEnabled(false);
    MenuProjectRates->setEnabled(false);
}

void TForm1::BuildInputTab()
{
    QWidget* t = TabSheetInput;

    // Left column: loads, grade, family, safety factors, quantities.
    BuildLoadsGroup(t, cf::LoadsGroupPlaces{QStringLiteral(" Loads "), QRect(4, 2, 176, 92), 20, 24, 2, 8, 22, 30, 72,
                                            21, 106, 66});

    GB_SteelGrades = MakeGroup(t, "GB_SteelGrades", QStringLiteral(" Steel Grades      fyk (MPa) "), 4, 97, 176, 48);
    CB_SteelGrades = MakeCombo(GB_SteelGrades, "CB_SteelGrades", 8, 18, 160, 22);

    RG_SSP = MakeRadio(t, "RG_SSP", QStringLiteral(" Sheet piles  "),
                       {QStringLiteral(" ALL"), QStringLiteral(" KX"), QStringLiteral(" FY"), QStringLiteral(" GV")}, 4,
                       148, 176, 62);
    // Two columns place the four families in a 2 by 2 grid.
    RG_SSP->SetColumns(2);

    BuildWindowGroup(t, cf::WindowGroupPlaces{QRect(4, 213, 176, 72), QStringLiteral("  Safety factors Sf  "),
                                              QStringLiteral("  Required Sf,red  "), QRect(8, 18, 44, 21),
                                              QRect(54, 20, 68, 17), QRect(124, 18, 44, 21),
                                              QStringLiteral("=< Sf,red =<")});
    // The tooltip shows the formula behind the safety factor.
    GB_Sfmin->setToolTip(QStringLiteral("Sf = fyk / ((M + N * f) / Sx + N / Ax)"));
    Lbl_SfIni = MakeLabel(GB_Sfmin, "Lbl_SfIni", QStringLiteral("Sf,ini = "), 8, 21, 70);
    Lbl_Sf_Result = MakeResult(GB_Sfmin, "Lbl_Sf_Result", 90, 20, 76);
    AddWindowFields(20);
    // Lbl_Sf_Result and Lbl_SfIni are passed to HideInWindowSearch.
    HideInWindowSearch({Lbl_Sf_Result, Lbl_SfIni});
    Lbl_SFRed = MakeLabel(GB_Sfmin, "Lbl_SFRed", QStringLiteral(" Sf,red = "), 8, 47, 70);
    Lbl_SFRedResult = MakeResult(GB_Sfmin, "Lbl_SFRedResult", 90, 46, 76);
    QFont bold = Lbl_SFRedResult->font();
    // Sf,red is bold, so it stands out from Sf,ini.
    bold.setBold(true);
    Lbl_SFRedResult->setFont(bold);

    GB_SteelQuantity = MakeGroup(t, "GB_SteelQuantity", QStringLiteral(" Steel quantities "), 4, 288, 176, 157);
    MakeLabel(GB_SteelQuantity, "Lbl_WallLength", QStringLiteral("Wall length"), 8, 20, 62);
    // Starts at zero formatted by cf::Fixed to one place; SSP length uses two places.
    Edit_WallLength = MakeEdit(GB_SteelQuantity, "Edit_WallLength", cf::Fixed(0, 1), 70, 18, 60, 21);
    Lbl_Wall_Units = MakeLabel(GB_SteelQuantity, "Lbl_Wall_Units", QStringLiteral("m"), 131, 20, 42);
    MakeLabel(GB_SteelQuantity, "Lbl_SSPLength", QStringLiteral("SSP length"), 8, 44, 62);
    Edit_SSPLength = MakeEdit(GB_SteelQuantity, "Edit_SSPLength", cf::Fixed(0, 2), 70, 42, 60, 21);
    Lbl_SSP_Units = MakeLabel(GB_SteelQuantity, "Lbl_SSP_Units", QStringLiteral("m"), 131, 44, 42);
    MakeLabel(GB_SteelQuantity, "Lbl_SSP", QStringLiteral("SSP pairs :"), 8, 74, 62);
    // The result labels sit at x 62, left of their unit labels at x 131.
    Lbl_SSP_Result = MakeValue(GB_SteelQuantity, "Lbl_SSP_Result", 62, 74, 60);
    MakeLabel(GB_SteelQuantity, "Lbl_WallLength2", QStringLiteral("Wall length :"), 8, 96, 62);
    Lbl_WallLength_Result = MakeValue(GB_SteelQuantity, "Lbl_WallLength_Result", 62, 96, 60);
    Lbl_WallLength_Units = MakeLabel(GB_SteelQuantity, "Lbl_WallLength_Units", QStringLiteral("m"), 131, 96, 42);
    MakeLabel(GB_SteelQuantity, "Lbl_Total", QStringLiteral("Total :"), 8, 116, 62);
    Lbl_Total_Result = MakeValue(GB_SteelQuantity, "Lbl_Total_Result", 62, 116, 60);
    Lbl_Total_Units = MakeLabel(GB_SteelQuantity, "Lbl_Total_Units", QStringLiteral("metric t"), 131, 116, 42);
    MakeLabel(GB_SteelQuantity, "Lbl_Weight", QStringLiteral("Weight :"), 8, 136, 62);
    Lbl_Weight_Result = MakeValue(GB_SteelQuantity, "Lbl_Weight_Result", 62, 136, 60);
    Lbl_Weight_Units = MakeLabel(GB_SteelQuantity, "Lbl_Weight_Units", QStringLiteral("kg/m²"), 131, 136, 42);

    // Middle column: the section list.
    GB_SSP = MakeGroup(t, "GB_SSP", QStringLiteral(" SSP section    Sx,ini (cm³/m) "), 184, 2, 184, 295);
    LB_SSP = new QListWidget(GB_SSP);
    LB_SSP->setObjectName(QStringLiteral("LB_SSP"));
    LB_SSP->setGeometry(6, 18, 172, 270);
    LB_SSP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no horizontal scroll bar and no elision, a long section name is clipped at the list
    // edge rather than shortened.
    LB_SSP->setTextElideMode(Qt::ElideNone);
    // The list is registered with UseList together with the select-section action.
    UseList(LB_SSP, MenuSelectSection);

    // Right column: service life, protection, splash zone, reduced properties.
    GB_ServiceLife = MakeGroup(t, "GB_ServiceLife", QStringLiteral(" Service Life (years) "), 372, 2, 187, 46);
    CB_ServiceLife = MakeCombo(GB_ServiceLife, "CB_ServiceLife", 8, 18, 80, 22);
    // A single " 0" entry is shown until the service-life items are loaded; YearsOf reads it as 0
    // years.
    CB_ServiceLife->addItem(QStringLiteral(" 0"));

    GB_Protection = MakeGroup(t, "GB_Protection", QStringLiteral(" Protection (years) "), 372, 51, 187, 68);
    GB_Protection->setToolTip(QStringLiteral(" Coating / cathodic protection "));
    MakeLabel(GB_Protection, "Lbl_Protection_Front", QStringLiteral("Front :"), 8, 20, 48);
    MakeLabel(GB_Protection, "Lbl_Protection_Back", QStringLiteral("Back :"), 8, 44, 48);
    CB_Protection_Front = MakeCombo(GB_Protection, "CB_Protection_Front", 60, 18, 80, 22);
    CB_Protection_Back = MakeCombo(GB_Protection, "CB_Protection_Back", 60, 41, 80, 22);
    for (QComboBox* c : {CB_Protection_Front, CB_Protection_Back}) {
        // The same " 0" placeholder is used for both faces until CB_ServiceLifeChange rebuilds the
        // lists for a service life.
        c->addItem(QStringLiteral(" 0"));
        c->setToolTip(QStringLiteral(" Coating / cathodic protection "));
    }

    RG_A690 = MakeRadio(t, "RG_A690", QStringLiteral(" A 690, splash zone red. factor "),
                        {QStringLiteral(" 0"), QStringLiteral(" 2"), QStringLiteral(" 3")}, 372, 122, 187, 42);
    // Three columns put the three factors on one row.
    RG_A690->SetColumns(3);
    // Stays disabled until ApplySplashZoneFactor finds that the factor applies.
    RG_A690->setEnabled(false);

    GB_Red_Properties = MakeGroup(t, "GB_Red_Properties", QStringLiteral(" Reduced properties "), 372, 167, 187, 130);
    // Each row creates a caption, a value label and a unit label, and writes the value and unit
    // pointers into the members through the QLabel** fields.
    struct RedRow {
        const char* caption;
        const char* name1;
        const char* name2;
        const char* name3;
        QLabel** value;
        QLabel** unit;
        const char* unitText;
    };
    const RedRow rows[] = {
        {"Sx,red :", "Lbl_Red_Sx1", "Lbl_Red_Sx2", "Lbl_Red_Sx3", &Lbl_Red_Sx2, &Lbl_Red_Sx3, "cm³/m"},
        {"Ax,red :", "Lbl_Red_Ax1", "Lbl_Red_Ax2", "Lbl_Red_Ax3", &Lbl_Red_Ax2, &Lbl_Red_Ax3, "cm²/m"},
        {"Ix,red :", "Lbl_Red_Ix1", "Lbl_Red_Ix2", "Lbl_Red_Ix3", &Lbl_Red_Ix2, &Lbl_Red_Ix3, "cm4/m"},
        {"tw,red :", "Lbl_Red_tw1", "Lbl_Red_tw2", "Lbl_Red_tw3", &Lbl_Red_tw2, &Lbl_Red_tw3, "mm"},
        {"tf,red :", "Lbl_Red_tf1", "Lbl_Red_tf2", "Lbl_Red_tf3", &Lbl_Red_tf2, &Lbl_Red_tf3, "mm"},
    };
    // The rows step 21 pixels: captions at y 20, 41, 62, 83 and 104.
    int y = 20;
    for (const RedRow& r : rows) {
        MakeLabel(GB_Red_Properties, r.name1, QString::fromLatin1(r.caption), 8, y, 50);
        *r.value = MakeResult(GB_Red_Properties, r.name2, 60, y - 1, 70);
        *r.unit = MakeLabel(GB_Red_Properties, r.name3, QString::fromUtf8(r.unitText), 136, y, 46);
        y += 21;
    }

    // Bottom: the loss summary, front and back side by side.
    GB_Loss_Summary = MakeGroup(t, "GB_Loss_Summary", QStringLiteral(" Loss of steel thickness:    0.00 mm "), 184, 300,
                                375, 145);
    Lbl_Summary_Front1 = MakeLabel(GB_Loss_Summary, "Lbl_Summary_Front1", QStringLiteral(" Front :"), 8, 20, 44);
    Lbl_Summary_Front2 = MakeValue(GB_Loss_Summary, "Lbl_Summary_Front2", 54, 20, 50);
    Lbl_Summary_Front3 = MakeLabel(GB_Loss_Summary, "Lbl_Summary_Front3", QStringLiteral("mm"), 108, 20, 40);
    // The description labels take the space under each face's number, 150 by 90 pixels.
    Lbl_Summary_Front4 = MakeLabel(GB_Loss_Summary, "Lbl_Summary_Front4", QString(), 12, 40, 150, 90);
    Lbl_Summary_Back1 = MakeLabel(GB_Loss_Summary, "Lbl_Summary_Back1", QStringLiteral(" Back :"), 196, 20, 44);
    Lbl_Summary_Back2 = MakeValue(GB_Loss_Summary, "Lbl_Summary_Back2", 242, 20, 50);
    Lbl_Summary_Back3 = MakeLabel(GB_Loss_Summary, "Lbl_Summary_Back3", QStringLiteral("mm"), 296, 20, 40);
    Lbl_Summary_Back4 = MakeLabel(GB_Loss_Summary, "Lbl_Summary_Back4", QString(), 200, 40, 150, 90);
    for (QLabel* l : {Lbl_Summary_Front4, Lbl_Summary_Back4}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The size limits make long descriptions wrap inside their half of the box; SetDescription
        // centres them again after each change.
        l->setMaximumSize(150, 90);
        l->setMinimumWidth(145);
    }
}

void TForm1::BuildSummaryTab()
{
    QWidget* t = TabSheetSFTable;
    // The bold summary line above the table.
    Lbl_SfSummary = MakeLabel(t, "Lbl_SfSummary", QStringLiteral(" Sf,ini >=  1.00 "), 8, 14, 340, 18);
    QFont bold = Lbl_SfSummary->font();
    bold.setBold(true);
    Lbl_SfSummary->setFont(bold);

    GB_Summary_Sf = MakeGroup(t, "GB_Summary_Sf", QString(), 372, 2, 187, 40);
    // The & marks the shortcut letter of each button.
    RB_SummarySfIni = new QRadioButton(QStringLiteral("Sf, in&i"), GB_Summary_Sf);
    RB_SummarySfIni->setObjectName(QStringLiteral("RB_SummarySfIni"));
    RB_SummarySfIni->setGeometry(12, 12, 80, 20);
    RB_SummarySfIni->setChecked(true);
    RB_SummarySfRed = new QRadioButton(QStringLiteral("Sf, &red"), GB_Summary_Sf);
    RB_SummarySfRed->setObjectName(QStringLiteral("RB_SummarySfRed"));
    RB_SummarySfRed->setGeometry(100, 12, 80, 20);
    // The two buttons are checked and unchecked by their handlers.
    RB_SummarySfIni->setAutoExclusive(false);
    RB_SummarySfRed->setAutoExclusive(false);

    SFList = new QTableWidget(t);
    SFList->setObjectName(QStringLiteral("SFList"));
    SFList->setGeometry(4, 48, 555, 369);
    SFList->setMaximumHeight(369);
    SFList->setFocusPolicy(Qt::ClickFocus);
    SFList->setFrameShape(QFrame::Box);
    // The table is display only: no editing, no selection and fixed header sizes.
    SFList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SFList->setSelectionMode(QAbstractItemView::NoSelection);
    // Without a vertical scroll bar, rows past the 369-pixel height are not reachable.
    SFList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SFList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SFList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SFList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SFList->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SFList->setWordWrap(false);
    SFList->setTextElideMode(Qt::ElideNone);
}

void TForm1::BuildRatesTab()
{
    QWidget* t = TabSheetRates;
    // The same three environments are used for both faces, so the front and back indices match.
    const QStringList environments{QStringLiteral(" atmospheric"), QStringLiteral(" soil"), QStringLiteral(" water")};

    GB_EC3 = MakeGroup(t, "GB_EC3", QStringLiteral(" EuroCode 3, Part 5  (prEN 1993-5, 2003) "), 4, 2, 555, 318);
    // The environment rows high enough for their radio marks; the detail
    // groups below them hold up to five items.
    RG_Front = MakeRadio(GB_EC3, "RG_Front", QStringLiteral(" Front "), environments, 8, 18, 539, 42);
    RG_Front->SetColumns(3);
    // The detail groups start with no items; FillEnvironmentDetails fills them for the chosen
    // environment.
    RG_Front_Detail = MakeRadio(GB_EC3, "RG_Front_Detail", QStringLiteral(" Chapter 4 "), {}, 8, 60, 539, 101);
    RG_Back = MakeRadio(GB_EC3, "RG_Back", QStringLiteral(" Back "), environments, 8, 163, 539, 42);
    RG_Back->SetColumns(3);
    RG_Back_Detail = MakeRadio(GB_EC3, "RG_Back_Detail", QStringLiteral(" Chapter 4 "), {}, 8, 205, 539, 107);

    // Each value with its unit, and below it the description of the face.
    GB_Project_Rates = MakeGroup(t, "GB_Project_Rates", QStringLiteral(" Project specific "), 4, 324, 555, 118);
    // Item 0 is rates and item 1 is total loss, matching the ItemIndex() == 1 checks that mean
    // totals.
    RG_Project_Rates = MakeRadio(GB_Project_Rates, "RG_Project_Rates", QString(),
                                 {QStringLiteral(" rates (mm / year)"), QStringLiteral(" total loss (mm)")}, 8, 18,
                                 150, 60);
    Lbl_Front1 = MakeLabel(GB_Project_Rates, "Lbl_Front1", QStringLiteral(" Front :"), 166, 22, 44);
    Edit_Front = MakeEdit(GB_Project_Rates, "Edit_Front", QStringLiteral("0"), 212, 18, 70, 21);
    // Starts in mm per year; RG_Project_RatesClick switches it to the mode and units in use.
    Lbl_Front3 = MakeLabel(GB_Project_Rates, "Lbl_Front3", QStringLiteral(" mm / year"), 286, 22, 80);
    Edit_Front_Descr = MakeEdit(GB_Project_Rates, "Edit_Front_Descr", QStringLiteral("describe_environment_front "),
                                212, 42, 335, 21);
    Lbl_Back1 = MakeLabel(GB_Project_Rates, "Lbl_Back1", QStringLiteral(" Back :"), 166, 70, 44);
    Edit_Back = MakeEdit(GB_Project_Rates, "Edit_Back", QStringLiteral("0"), 212, 66, 70, 21);
    Lbl_Back3 = MakeLabel(GB_Project_Rates, "Lbl_Back3", QStringLiteral(" mm / year"), 286, 70, 80);
    Edit_Back_Descr = MakeEdit(GB_Project_Rates, "Edit_Back_Descr", QStringLiteral("describe_environment_back"), 212,
                               90, 335, 21);
    for (QLineEdit* e : {Edit_Front, Edit_Back})
        e->setMaxLength(15);
    for (QLineEdit* e : {Edit_Front_Descr, Edit_Back_Descr}) {
        e->setMaxLength(70);
        e->setAlignment(Qt::AlignLeft);
    }
}

} // namespace cr
