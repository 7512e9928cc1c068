// The components of the main form and their places.
#include "calcframe/gui/controls.h"
#include "calcframe/gui/frame.h"
#include "calcframe/gui/radiogroup.h"
#include "calcframe/gui/statusbar.h"
#include "combiwall/gui/form.h"
#include "combiwall/safety.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>

namespace cw {

using cf::MakeAction;
using cf::MakeCombo;
using cf::MakeEdit;
using cf::MakeGroup;
using cf::MakeLabel;
using cf::MakeRadio;
using cf::MakeResult;

namespace {

// Turns four Latin-1 texts into a QStringList for a radio group.
QStringList Items(const std::array<const char*, 4>& items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromLatin1(i);
    return l;
}

} // namespace

// The "&Search Options" menu between "&Units" and "Hel&p".
void TForm1::BuildMenus()
{
    // The new menu is added, and its actions follow in menu order.
    MenuSearchOptions = AddProgramMenu(QStringLiteral("&Search Options"), "MenuSearchOptions");
    // AddSearchModeItems adds the search mode entries and returns the one kept as
    // MenuSelectCombination.
    MenuSelectCombination =
        AddSearchModeItems(MenuSearchOptions, "MenuSelectCombination", QStringLiteral("&Select WQ/KX Combination"));
    MenuSearchOptions->addSeparator();
    MenuSelectWallLength = MakeAction(MenuSearchOptions, "MenuSelectWallLength",
                                      QStringLiteral("Select &Wall Length"), true);
    MenuSelectNumberOfSystems = MakeAction(MenuSearchOptions, "MenuSelectNumberOfSystems",
                                           QStringLiteral("Select &Number Of Systems"), true);
    // The two length modes form a radio pair, so checking one unchecks the other.
    cf::MakeRadioItems(MenuSelectWallLength, MenuSelectNumberOfSystems);
    // Both stay off until TabSheetMaterialListShow enables them.
    MenuSelectWallLength->setEnabled(false);
    MenuSelectNumberOfSystems->setEnabled(false);
    MenuWQCatalogue = MakeAction(MenuSearchOptions, "MenuWQCatalogue", QStringLiteral("WQ/KX From Catalogue"), true);
    MenuWQOwn = MakeAction(MenuSearchOptions, "MenuWQOwn", QStringLiteral("Build your WQ/KX"), true);
    cf::MakeRadioItems(MenuWQCatalogue, MenuWQOwn);
    // The source items start hidden.
    MenuWQCatalogue->setVisible(false);
    MenuWQOwn->setVisible(false);
}

void TForm1::BuildCatalogueTab()
{
    QWidget* t = TabSheetKestrane;

    // BuildLoadsGroup lays out the loads group with the given caption and places.
    BuildLoadsGroup(t, cf::LoadsGroupPlaces{QStringLiteral("  Loads  "), QRect(8, 6, 310, 112), 26, 28, 4, 10, 30,
                                            44, 110, 23, 162, 90});

    GB_SteelGrades = MakeGroup(t, "GB_SteelGrades",
                               QStringLiteral(" Steel Grades                                       fyk (MPa) "), 8,
                               124, 310, 112);
    MakeLabel(GB_SteelGrades, "Lbl_GradeWQ", QStringLiteral("WQ"), 10, 26, 60);
    MakeLabel(GB_SteelGrades, "Lbl_GradeNJVB", QStringLiteral("NJ / VB"), 10, 54, 60);
    MakeLabel(GB_SteelGrades, "Lbl_GradeKX", QStringLiteral("KX"), 10, 82, 60);
    CB_SteelGradesWQ = MakeCombo(GB_SteelGrades, "CB_SteelGradesWQ", 76, 22, 220);
    CB_SteelGradesNJVB = MakeCombo(GB_SteelGrades, "CB_SteelGradesNJVB", 76, 50, 220);
    // Bevel1 is made before CB_SteelGradesKX, so the combo box lies on top of it. Its geometry
    // spans x 74 to 298 and y 76 to 104, around the box placed at 76, 78.
    Bevel1 = new QFrame(GB_SteelGrades);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    // The frame is a sunken box; ShowWeightsOf gives it a tooltip when a system has no KX
    // sections.
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(74, 76, 224, 28);
    CB_SteelGradesKX = MakeCombo(GB_SteelGrades, "CB_SteelGradesKX", 76, 78, 220);

    // Checking a sheet pile group refills the list with that group's rows through
    // RG_IntermediarySSPClick.
    RG_IntermediarySSP = MakeRadio(t, "RG_IntermediarySSP", QStringLiteral(" Sheet piles  "),
                                   Items(kGroupItems),
                                   8, 242, 152, 112);
    // The checked king pile item filters the listed rows in FillCatalogueList.
    RG_WQPiles = MakeRadio(t, "RG_WQPiles", QStringLiteral(" King piles  "),
                           Items(kKingPileItems),
                           166, 242, 152, 112);

    GB_WQKX = MakeGroup(t, "GB_WQKX", QStringLiteral("   WQ / KX Comb.            Sx (cm³/m)  "), 326, 6, 262, 348);
    // The combination list; LB_WQKXClick maps its current line to a catalogue row.
    LB_WQKX = new QListWidget(GB_WQKX);
    LB_WQKX->setObjectName(QStringLiteral("LB_WQKX"));
    LB_WQKX->setGeometry(8, 20, 246, 320);
    // A fixed-pitch font gives every character the same width, so text padded into columns lines
    // up.
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(9);
    LB_WQKX->setFont(mono);
    // Long lines are neither scrolled to nor shortened with an ellipsis; they are clipped.
    LB_WQKX->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LB_WQKX->setTextElideMode(Qt::ElideNone);
    LB_Empty = new QListWidget(GB_WQKX);
    LB_Empty->setObjectName(QStringLiteral("LB_Empty"));
    // LB_Empty takes exactly LB_WQKX's place and starts hidden.
    LB_Empty->setGeometry(LB_WQKX->geometry());
    LB_Empty->hide();
    // UseList ties LB_WQKX to MenuSelectCombination.
    UseList(LB_WQKX, MenuSelectCombination);

    GB_SafetyFactors = MakeGroup(t, "GB_SafetyFactors", QStringLiteral("  Safety Factors  "), 8, 360, 310, 112);
    // This group and GB_SF_Own on the built-up tab share kSafetyFactorHint as their tooltip.
    GB_SafetyFactors->setToolTip(QString::fromLatin1(kSafetyFactorHint));
    MakeLabel(GB_SafetyFactors, "Lbl_SfWQ", QStringLiteral("Sf (WQ) :"), 10, 26, 110);
    MakeLabel(GB_SafetyFactors, "Lbl_SfNJVB", QStringLiteral("Sf (NJ/VB) :"), 10, 54, 110);
    MakeLabel(GB_SafetyFactors, "Lbl_SfKX", QStringLiteral("Sf (KX) :"), 10, 82, 110);
    // ComputeSafetyFactors writes these three results.
    Lbl_WQResult = MakeResult(GB_SafetyFactors, "Lbl_WQResult", 198, 24, 90);
    Lbl_NJVBResult = MakeResult(GB_SafetyFactors, "Lbl_NJVBResult", 198, 52, 90);
    Lbl_KXResult = MakeResult(GB_SafetyFactors, "Lbl_KXResult", 198, 80, 90);

    // BuildWindowGroup builds the minimum Sf group, with the "=< Sf =<" text between the two
    // window fields.
    BuildWindowGroup(t, cf::WindowGroupPlaces{QRect(326, 360, 262, 50), QStringLiteral("  Minimum Sf  "),
                                              QStringLiteral("  Required Sfmin  "), QRect(10, 22, 70, 23),
                                              QRect(90, 26, 70, 17), QRect(170, 22, 70, 23),
                                              QStringLiteral("=< Sf =<")});
    // The minimum factor's result sits in the group BuildWindowGroup made and is hidden while
    // window search is on.
    Lbl_SfminResult = MakeResult(GB_Sfmin, "Lbl_SfminResult", 150, 24, 90);
    AddWindowFields(10);
    HideInWindowSearch({Lbl_SfminResult});

    // Two lines below the caption line.
    GB_Weight = MakeGroup(t, "GB_Weight", QStringLiteral(" Weight (kg/m²) "), 326, 414, 262, 58);
    // The ratio weights take two lines, at y 21 and 37.
    Lbl_Weight_A = MakeLabel(GB_Weight, "Lbl_Weight_A", QStringLiteral("l(KX) / l(WQ) = 60% :"), 6, 21, 140);
    Lbl_Weight_60 = MakeLabel(GB_Weight, "Lbl_Weight_60", QString(), 150, 21, 90);
    Lbl_Weight_B = MakeLabel(GB_Weight, "Lbl_Weight_B", QStringLiteral("l(KX) / l(WQ) = 100% :"), 6, 37, 140);
    Lbl_Weight_100 = MakeLabel(GB_Weight, "Lbl_Weight_100", QString(), 150, 37, 90);
    // The single weight label sits at y 29, midway between 21 and 37, and is centred across both
    // columns; it starts hidden and is shown for an empty list or a system of king piles only.
    Lbl_Weight_WQ = MakeLabel(GB_Weight, "Lbl_Weight_WQ", QStringLiteral("WQ C1/C23"), 6, 29, 234);
    Lbl_Weight_60->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Weight_100->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Weight_WQ->setAlignment(Qt::AlignCenter);
    Lbl_Weight_WQ->hide();
}

void TForm1::BuildMaterialListTab()
{
    QWidget* t = TabSheetMaterialList;
    // Shows the selected combination's name, set by LB_WQKXClick and ComputeBuiltUpSystem, in bold
    // and 2 points larger.
    Lbl_WQCombination = MakeLabel(t, "Lbl_WQCombination", QString(), 8, 8, 580, 20);
    QFont bold = Lbl_WQCombination->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Lbl_WQCombination->setFont(bold);
    Lbl_WQCombination->setAlignment(Qt::AlignCenter);

    // QTableWidget(9, 8) makes 9 rows and 8 columns.
    MaterialList = new QTableWidget(9, 8, t);
    MaterialList->setObjectName(QStringLiteral("MaterialList"));
    MaterialList->setGeometry(8, 34, 580, 222);
    // The table is for display only: no headers, no scroll bars, and no focus, editing or
    // selection.
    MaterialList->horizontalHeader()->hide();
    MaterialList->verticalHeader()->hide();
    MaterialList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MaterialList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MaterialList->setFocusPolicy(Qt::NoFocus);
    MaterialList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MaterialList->setSelectionMode(QAbstractItemView::NoSelection);
    // Small enough that the headers fit the narrow columns.
    MaterialList->setFont(QFont(QStringLiteral("Arial"), 8));

    GB_LengthWQKX = MakeGroup(t, "GB_LengthWQKX", QStringLiteral("  Length of elements  "), 8, 264, 310, 140);
    Lbl_LengthWQ = MakeLabel(GB_LengthWQKX, "Lbl_LengthWQ", QStringLiteral("WQ"), 10, 26, 80);
    Lbl_LengthNJ = MakeLabel(GB_LengthWQKX, "Lbl_LengthNJ", QStringLiteral("NJD / NJU"), 10, 54, 80);
    Lbl_LengthVB = MakeLabel(GB_LengthWQKX, "Lbl_LengthVB", QStringLiteral("VB"), 10, 82, 80);
    Lbl_LengthKX = MakeLabel(GB_LengthWQKX, "Lbl_LengthKX", QStringLiteral("KX"), 10, 110, 80);
    Edit_LengthWQ = MakeEdit(GB_LengthWQKX, "Edit_LengthWQ", QStringLiteral("0"), 96, 22, 100);
    Edit_LengthNJ = MakeEdit(GB_LengthWQKX, "Edit_LengthNJ", QStringLiteral("0"), 96, 50, 100);
    Edit_LengthVB = MakeEdit(GB_LengthWQKX, "Edit_LengthVB", QStringLiteral("0"), 96, 78, 100);
    Edit_LengthKX = MakeEdit(GB_LengthWQKX, "Edit_LengthKX", QStringLiteral("0"), 96, 106, 100);
    Lbl_LengthWQUnits = MakeLabel(GB_LengthWQKX, "Lbl_LengthWQUnits", QStringLiteral("m"), 204, 26, 40);
    Lbl_LengthNJUnits = MakeLabel(GB_LengthWQKX, "Lbl_LengthNJUnits", QStringLiteral("m"), 204, 54, 40);
    Lbl_LengthVBUnits = MakeLabel(GB_LengthWQKX, "Lbl_LengthVBUnits", QStringLiteral("m"), 204, 82, 40);
    Lbl_LengthKXUnits = MakeLabel(GB_LengthWQKX, "Lbl_LengthKXUnits", QStringLiteral("m"), 204, 110, 40);
    // The NJ and KX lengths start disabled, and the VB field with its labels starts hidden;
    // ShowLengthFieldsOf shows or hides them for each system.
    Edit_LengthNJ->setEnabled(false);
    Edit_LengthKX->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Edit_LengthVB), static_cast<QWidget*>(Lbl_LengthVB),
                       static_cast<QWidget*>(Lbl_LengthVBUnits)})
        w->hide();

    GroupBox2 = MakeGroup(t, "GroupBox2", QStringLiteral("  Wall Length / Systems  "), 326, 264, 262, 140);
    Lbl_LengthWall = MakeLabel(GroupBox2, "Lbl_LengthWall", QStringLiteral("&Wall Length :"), 10, 26, 110);
    Lbl_LengthWall->setTextFormat(Qt::AutoText);
    Edit_LengthWall = MakeEdit(GroupBox2, "Edit_LengthWall", QStringLiteral("0"), 124, 22, 90);
    // With the buddy set, Alt and the letter after & move focus to this edit.
    Lbl_LengthWall->setBuddy(Edit_LengthWall);
    Lbl_LengthWallUnits = MakeLabel(GroupBox2, "Lbl_LengthWallUnits", QStringLiteral("m"), 220, 26, 36);
    Lbl_NbOfSystems = MakeLabel(GroupBox2, "Lbl_NbOfSystems", QStringLiteral("&Nb Of Systems :"), 10, 54, 110);
    Lbl_NbOfSystems->setTextFormat(Qt::AutoText);
    Edit_NbOfSystems = MakeEdit(GroupBox2, "Edit_NbOfSystems", QStringLiteral("0"), 124, 50, 90);
    Lbl_NbOfSystems->setBuddy(Edit_NbOfSystems);
    // Wall length mode is the starting mode, so the systems edit is disabled;
    // MenuSelectNumberOfSystemsClick swaps the two.
    Edit_NbOfSystems->setEnabled(false);
    Lbl_LengthTotalWall = MakeLabel(GroupBox2, "Lbl_LengthTotalWall", QStringLiteral("Total Wall Length :"), 10,
                                    94, 110);
    // FormLengthView::SetTotalWallText writes this result.
    Lbl_LengthTotalWallResults = MakeLabel(GroupBox2, "Lbl_LengthTotalWallResults", QStringLiteral("0"), 124, 94, 90);
    Lbl_LengthTotalWallResults->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_LengthTotalWallUnits = MakeLabel(GroupBox2, "Lbl_LengthTotalWallUnits", QStringLiteral("m"), 220, 94, 36);
}

void TForm1::BuildBuiltUpTab()
{
    QWidget* t = TabSheetKestrane_Own;
    // The checked texts of this group and the next two go into the BuiltUpChoice in
    // ComputeBuiltUpSystem.
    RG_WQ_Own = MakeRadio(t, "RG_WQ_Own", QStringLiteral(" WQ "),
                          {QStringLiteral(" 575"), QStringLiteral(" 775"), QStringLiteral(" 975")}, 8, 6, 96, 112);
    RG_WQ_Thick_Own = MakeRadio(t, "RG_WQ_Thick_Own", QStringLiteral(" Thick."),
                                {QStringLiteral(" A"), QStringLiteral(" B"), QStringLiteral(" C"), QStringLiteral(" D")},
                                110, 6, 96, 112);
    RG_WQ_Comb_Own = MakeRadio(t, "RG_WQ_Comb_Own", QStringLiteral("Solution "),
                               {QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("24"), QStringLiteral("26")},
                               212, 6, 106, 112);
    // Starts empty; FillBuiltUpSheetPiles fills it from the catalogue.
    RG_Intermediary_Own = MakeRadio(t, "RG_Intermediary_Own", QStringLiteral("  Intermediary Sheet Piles  "), {}, 326,
                                    6, 262, 112);

    GB_Input_Own = MakeGroup(t, "GB_Input_Own", QStringLiteral("  Loads  "), 8, 124, 310, 112);
    MakeLabel(GB_Input_Own, "Lbl_Moment_Own", QStringLiteral("M :"), 10, 26, 30);
    MakeLabel(GB_Input_Own, "Lbl_Load_Own", QStringLiteral("N :"), 10, 54, 30);
    MakeLabel(GB_Input_Own, "Lbl_Deflection_Own", QStringLiteral("f :"), 10, 82, 30);
    // These mirror the catalogue tab's load fields; MirrorChange and MirrorExit keep the two sets
    // in step.
    Edit_Moment_Own = MakeEdit(GB_Input_Own, "Edit_Moment_Own", QStringLiteral("0"), 44, 22, 110);
    Edit_Load_Own = MakeEdit(GB_Input_Own, "Edit_Load_Own", QStringLiteral("0"), 44, 50, 110);
    Edit_Deflection_Own = MakeEdit(GB_Input_Own, "Edit_Deflection_Own", QStringLiteral("0"), 44, 78, 110);
    Lbl_MomentUnit_Own = MakeLabel(GB_Input_Own, "Lbl_MomentUnit_Own", QStringLiteral("kNm/m"), 162, 26, 90);
    Lbl_LoadUnit_Own = MakeLabel(GB_Input_Own, "Lbl_LoadUnit_Own", QStringLiteral("kN/m"), 162, 54, 90);
    Lbl_DeflectionUnit_Own = MakeLabel(GB_Input_Own, "Lbl_DeflectionUnit_Own", QStringLiteral("cm"), 162, 82, 90);

    GB_SteelGrades_Own = MakeGroup(t, "GB_SteelGrades_Own",
                                   QStringLiteral(" Steel Grades                                       fyk (MPa) "), 8,
                                   242, 310, 112);
    MakeLabel(GB_SteelGrades_Own, "Lbl_GradeWQ_Own", QStringLiteral("WQ"), 10, 26, 60);
    MakeLabel(GB_SteelGrades_Own, "Lbl_GradeNJVB_Own", QStringLiteral("NJ / VB"), 10, 54, 60);
    MakeLabel(GB_SteelGrades_Own, "Lbl_GradeKX_Own", QStringLiteral("KX"), 10, 82, 60);
    CB_SteelGradesWQ_Own = MakeCombo(GB_SteelGrades_Own, "CB_SteelGradesWQ_Own", 76, 22, 220);
    CB_SteelGradesNJVB_Own = MakeCombo(GB_SteelGrades_Own, "CB_SteelGradesNJVB_Own", 76, 50, 220);
    CB_SteelGradesKX_Own = MakeCombo(GB_SteelGrades_Own, "CB_SteelGradesKX_Own", 76, 78, 220);

    // ComputeBuiltUpSystem replaces this title with its result's caption.
    GB_Properties_Own = MakeGroup(t, "GB_Properties_Own", QStringLiteral(" System properties"), 326, 124, 262, 140);
    MakeLabel(GB_Properties_Own, "Lbl_SxWQ_Own", QStringLiteral("Sx (WQ) :"), 10, 26, 90);
    MakeLabel(GB_Properties_Own, "Lbl_SxNJVB_Own", QStringLiteral("Sx (NJ/VB) :"), 10, 54, 90);
    MakeLabel(GB_Properties_Own, "Lbl_IxSystem_Own", QStringLiteral("Ix :"), 10, 82, 90);
    MakeLabel(GB_Properties_Own, "Lbl_AxSystem_Own", QStringLiteral("Ax :"), 10, 110, 90);
    // These results take the Sx, Ix and Ax texts of the composed system.
    Lbl_SxWQ_Res_Own = MakeResult(GB_Properties_Own, "Lbl_SxWQ_Res_Own", 104, 24, 90);
    Lbl_SxNJVB_Res_Own = MakeResult(GB_Properties_Own, "Lbl_SxNJVB_Res_Own", 104, 52, 90);
    Lbl_IxSystem_Res_Own = MakeResult(GB_Properties_Own, "Lbl_IxSystem_Res_Own", 104, 80, 90);
    Lbl_AxSystem_Res_Own = MakeResult(GB_Properties_Own, "Lbl_AxSystem_Res_Own", 104, 108, 90);
    Lbl_Sx_Units_Own = MakeLabel(GB_Properties_Own, "Lbl_Sx_Units_Own", QStringLiteral("cm³/m"), 200, 26, 56);
    Lbl_Sx_Units_b_Own = MakeLabel(GB_Properties_Own, "Lbl_Sx_Units_b_Own", QStringLiteral("cm³/m"), 200, 54, 56);
    Lbl_Ix_Units_Own = MakeLabel(GB_Properties_Own, "Lbl_Ix_Units_Own", QStringLiteral("cm4/m"), 200, 82, 56);
    Lbl_Ax_Units_Own = MakeLabel(GB_Properties_Own, "Lbl_Ax_Units_Own", QStringLiteral("cm²/m"), 200, 110, 56);

    GB_SF_Own = MakeGroup(t, "GB_SF_Own", QStringLiteral("  Safety Factors  "), 326, 270, 262, 140);
    GB_SF_Own->setToolTip(QString::fromLatin1(kSafetyFactorHint));
    MakeLabel(GB_SF_Own, "Lbl_SfWQ_Own", QStringLiteral("Sf (WQ) :"), 10, 26, 110);
    MakeLabel(GB_SF_Own, "Lbl_SfNJVB_Own", QStringLiteral("Sf (NJ/VB) :"), 10, 54, 110);
    MakeLabel(GB_SF_Own, "Lbl_SfKX_Own", QStringLiteral("Sf (KX) :"), 10, 82, 110);
    MakeLabel(GB_SF_Own, "Lbl_SfMinimum_Own", QStringLiteral("Minimum Sf :"), 10, 110, 110);
    // ComputeSafetyFactors writes the same texts here as into the catalogue tab's results.
    Lbl_SfWQResult_Own = MakeResult(GB_SF_Own, "Lbl_SfWQResult_Own", 150, 24, 90);
    Lbl_SfNJVBResult_Own = MakeResult(GB_SF_Own, "Lbl_SfNJVBResult_Own", 150, 52, 90);
    Lbl_SfKXResult_Own = MakeResult(GB_SF_Own, "Lbl_SfKXResult_Own", 150, 80, 90);
    Lbl_SfMin_Own = MakeResult(GB_SF_Own, "Lbl_SfMin_Own", 150, 108, 90);

    // Only the two weight result labels are kept as members; the group itself is reached only
    // through this local pointer.
    auto* weight = MakeGroup(t, "GB_Weight_Own", QStringLiteral(" Weight "), 8, 360, 310, 60);
    MakeLabel(weight, "Lbl_Weight_A_Own", QStringLiteral("mass, KX=60% :"), 10, 21, 110);
    MakeLabel(weight, "Lbl_Weight_B_Own", QStringLiteral("mass, KX=100% :"), 10, 38, 110);
    // ShowWeightsOf writes these two labels.
    Lbl_Weight_60_Own = MakeLabel(weight, "Lbl_Weight_60_Own", QString(), 120, 21, 70);
    Lbl_Weight_100_Own = MakeLabel(weight, "Lbl_Weight_100_Own", QString(), 120, 38, 70);
    Lbl_Weight_60_Own->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Weight_100_Own->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_g_Units_Own = MakeLabel(weight, "Lbl_g_Units_Own", QStringLiteral("kg/m²"), 196, 21, 56);
    Lbl_g_Units_b_Own = MakeLabel(weight, "Lbl_g_Units_b_Own", QStringLiteral("kg/m²"), 196, 38, 56);
}

} // namespace cw
