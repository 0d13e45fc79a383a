#include "form/FormLayout.h"

#include <stdexcept>
#include <string>

namespace orvane {
namespace {

using enum ControlKind;

// Two columns of label-and-field pairs on each half of a sheet; the builder puts each field's
// label to the left of its field, so the columns leave room for it.
constexpr int ColumnLeft[] = {100, 244, 494, 606};
constexpr int RowTop(int row) {
  return 8 + 22 * row;
}

constexpr LayoutBounds Cell(int column, int row, int width = 0, int height = 0) {
  return {ColumnLeft[column], RowTop(row), width, height};
}
// The 22 x 22 button right of the usual-sized field in a cell.
constexpr LayoutBounds Beside(int column, int row) {
  return {ColumnLeft[column] + 92, RowTop(row) - 1, 22, 22};
}
// The type-of-version box right of the model box and its button.
constexpr LayoutBounds BesideButton(int column, int row) {
  return {ColumnLeft[column] + 116, RowTop(row), 115, 22};
}

constexpr ControlSpec Sheet1[] = {
    // Vehicle: identity, catalogue and description on the left half.
    {"cNVO", Edit, Cell(0, 0)},
    {"cOrigine", ComboBox, Cell(1, 0)},
    {"czOrigine", XPButton, Beside(1, 0), dsDisabled},
    {"cDateEntree", DatePicker, Cell(0, 1)},
    {"cOrigineVendeur", ComboBox, Cell(1, 1)},
    {"czOrigineVendeur", XPButton, Beside(1, 1), dsDisabled},
    {"cInfoMarque", ComboBox, Cell(0, 2)},
    {"cInfoModele", ComboBox, Cell(1, 2)},
    {"czInfoModele", XPButton, Beside(1, 2), dsDisabled},
    {"cInfoVersion", NxMemo, Cell(0, 3, 230, 33)},
    {"cMEC", DatePicker, Cell(0, 5)},
    {"cInfoCouleur", ComboBox, Cell(1, 5), dsEditable},
    {"czInfoCouleur", XPButton, Beside(1, 5), dsDisabled},
    {"cCV", Edit, Cell(0, 6)},
    {"cCarrosserie", ComboBox, Cell(1, 6)},
    {"czCarrosserie", XPButton, Beside(1, 6), dsDisabled},
    {"cNbPlaces", Edit, Cell(0, 7)},
    {"cEnergie", ComboBox, Cell(1, 7)},
    {"czEnergie", XPButton, Beside(1, 7), dsDisabled},
    {"cKMS", Edit, Cell(0, 8)},
    {"cBoiteVitesse", ComboBox, Cell(1, 8)},
    {"czBoiteVitesse", XPButton, Beside(1, 8), dsDisabled},
    {"cImmatriculation", Edit, Cell(0, 9)},
    {"cNbPortes", ComboBox, Cell(1, 9)},
    {"czNbPortes", XPButton, Beside(1, 9), dsDisabled},
    {"cChassis", Edit, Cell(0, 10, 245)},
    {"cNomImage", Edit, Cell(0, 11), dsDisabled},
    {"cSite", ComboBox, Cell(1, 11)},
    {"czSite", XPButton, Beside(1, 11), dsDisabled},
    {"cFlagPrepaMecanique", ComboBox, Cell(0, 12, 55)},
    {"cDestination", ComboBox, Cell(1, 12)},
    {"czDestination", XPButton, Beside(1, 12), dsDisabled},
    {"cFlagPrepaCarrosserie", ComboBox, Cell(0, 13, 55)},
    {"cLieuStockage", ComboBox, Cell(1, 13)},
    {"czLieuStockage", XPButton, Beside(1, 13), dsDisabled},
    {"cFlagPrepaEsthetique", ComboBox, Cell(0, 14, 55)},
    {"cCommentaires", NxMemo, Cell(0, 15, 260, 49)},
    {"cCommentaireReprise", Edit, Cell(0, 18)},
    // Prices, margins, guarantee, sale and financing on the right half.
    {"cPrixVente", Edit, Cell(2, 0)},
    {"cModeTVA", ComboBox, Cell(3, 0)},
    {"ccTVA", Edit, Cell(2, 1), dsDisabled},
    {"cPrixReprise", Edit, Cell(3, 1)},
    {"cTPVO", Edit, Cell(2, 2)},
    {"cPrixGarantie", Edit, Cell(3, 2)},
    {"cDateValidationGarantie", DatePicker, Cell(2, 3)},
    {"cTypeGarantie", ComboBox, Cell(3, 3)},
    {"czTypeGarantie", XPButton, Beside(3, 3), dsDisabled},
    {"cDureeGarantie", ComboBox, Cell(3, 4)},
    {"czDureeGarantie", XPButton, Beside(3, 4), dsDisabled},
    {"Label2", Label, {424, RowTop(5) + 3}, dsNone, "Marge brute:"},
    {"cMBrute", Edit, Cell(2, 5), dsDisabled},
    {"cVendeur", ComboBox, Cell(3, 5)},
    {"czVendeur", XPButton, Beside(3, 5), dsDisabled},
    {"Label3", Label, {424, RowTop(6) + 3}, dsNone, "Totel Frevo:"},
    {"cTotFrevo", Edit, Cell(2, 6), dsDisabled},
    {"cMtComVendeur", Edit, Cell(3, 6)},
    {"Label4", Label, {424, RowTop(7) + 3}, dsNone, "Marge nette:"},
    {"cMNette", Edit, Cell(2, 7), dsDisabled},
    {"cAcheteur", ComboBox, Cell(3, 7)},
    {"czAcheteur", XPButton, Beside(3, 7), dsDisabled},
    {"czFeuilleMarge", XPButton, Cell(2, 8, 115, 20), dsNone, "Feuille de Marge"},
    {"cDateOrdre", DatePicker, Cell(2, 9)},
    {"cDateDisponibilite", DatePicker, Cell(3, 9)},
    {"cDateLivraison", DatePicker, Cell(2, 10)},
    {"cCP", Edit, Cell(3, 10)},
    {"cMontantReprise", Edit, Cell(2, 11)},
    {"cIntermediaire", Edit, Cell(3, 11)},
    {"cMtComIntermediaire", Edit, Cell(2, 12)},
    {"cTypeFinancement", ComboBox, Cell(3, 12)},
    {"czTypeFinancement", XPButton, Beside(3, 12), dsDisabled},
    {"cVFinancement", Edit, Cell(2, 13)},
    {"cComFinancement", Edit, Cell(3, 13)},
    {"cDatePresFinancement", DatePicker, Cell(2, 14)},
    {"cDatePaiement", DatePicker, Cell(3, 14)},
    {"NxNumberEdit1", NumberEdit, Cell(2, 16), dsHidden},
};

constexpr ControlSpec Sheet2[] = {
    {"cVDNVO", Edit, Cell(0, 0), dsNone, "txtcNVO"},
    {"cVDInfoMarque", ComboBox, Cell(0, 1, 149)},
    {"cVDInfoModele", ComboBox, Cell(1, 2)},
    {"cVDzInfoModele", XPButton, Beside(1, 2), dsDisabled},
    {"cVDInfoTypeVersion", ComboBox, BesideButton(1, 2)},
    {"cVDInfoVersion", NxMemo, Cell(0, 3, 230, 33)},
    {"cVDMEC", DatePicker, Cell(0, 5)},
    {"cVDInfoCouleur", ComboBox, Cell(1, 5), dsEditable},
    {"cVDzInfoCouleur", XPButton, Beside(1, 5), dsDisabled},
    {"cVDCV", Edit, Cell(0, 6)},
    {"cVDCarrosserie", ComboBox, Cell(1, 6)},
    {"cVDzCarrosserie", XPButton, Beside(1, 6), dsDisabled},
    {"cVDNbPlaces", Edit, Cell(0, 7)},
    {"cVDEnergie", ComboBox, Cell(1, 7)},
    {"cVDzEnergie", XPButton, Beside(1, 7), dsDisabled},
    {"cVDKMS", Edit, Cell(0, 8)},
    {"cVDBoiteVitesse", ComboBox, Cell(1, 8)},
    {"cVDzBoiteVitesse", XPButton, Beside(1, 8), dsDisabled},
    {"cVDImmatriculation", Edit, Cell(0, 9)},
    {"cVDNbPortes", ComboBox, Cell(1, 9)},
    {"cVDzNbPortes", XPButton, Beside(1, 9), dsDisabled},
    {"cVDChassis", Edit, Cell(0, 10, 245)},
    {"cVDNomImage", Edit, Cell(0, 11), dsDisabled, "txtcNomImage"},
    {"cVDSite", ComboBox, Cell(1, 11)},
    {"cVDzSite", XPButton, Beside(1, 11), dsDisabled},
    {"cVDPrixVente", Edit, Cell(2, 0)},
    {"cVDStatut", ComboBox, Cell(3, 0), dsEditable},
    {"cVDzStatut", XPButton, Beside(3, 0), dsDisabled},
    {"cVDPrixCatalogue", Edit, Cell(2, 1)},
    {"cVDCodeRemise", Edit, Cell(3, 1)},
    {"cVDFlagNonDiffuse", ComboBox, Cell(2, 3)},
    {"cVDFlagVendu", ComboBox, Cell(3, 3)},
    {"cVDCommentaires", NxMemo, Cell(2, 5, 260, 49)},
};

constexpr ControlSpec Sheet3[] = {
    {"cVNNVO", Edit, Cell(0, 0), dsNone, "txtcNVO"},
    {"cVNSite", ComboBox, Cell(1, 0)},
    {"cVNzSite", XPButton, Beside(1, 0), dsDisabled},
    {"cVNInfoMarque", ComboBox, Cell(0, 1, 149)},
    {"cVNInfoModele", ComboBox, Cell(1, 2)},
    {"cVNzInfoModele", XPButton, Beside(1, 2), dsDisabled},
    {"cVNInfoTypeVersion", ComboBox, BesideButton(1, 2)},
    {"cVNInfoVersion", NxMemo, Cell(0, 3, 230, 33)},
    {"cVNVendeur", ComboBox, Cell(1, 5)},
    {"cVNzVendeur", XPButton, Beside(1, 5), dsDisabled},
    {"cVNAcheteur", ComboBox, Cell(1, 6)},
    {"cVNzAcheteur", XPButton, Beside(1, 6), dsDisabled},
    {"cVNReprNVO", Edit, Cell(0, 8), dsNone, "txtcNVO"},
    {"cVNReprMarque", ComboBox, Cell(0, 9, 149)},
    {"cVNReprModele", NxMemo, Cell(0, 10, 149, 22)},
    {"cVNReprPrix", Edit, Cell(0, 11)},
    {"cVNCommentaires", NxMemo, Cell(0, 13, 260, 49)},
    {"cVNDateOrdre", DatePicker, Cell(2, 0)},
    {"cVNDateCdeVW", DatePicker, Cell(3, 0)},
    {"cVNDateAnnulation", DatePicker, Cell(2, 1)},
    {"cVNDateDisponibilite", DatePicker, Cell(3, 1)},
    {"cVNDateLivraison", DatePicker, Cell(3, 2)},
    {"cVNVFinancement", Edit, Cell(2, 3)},
    {"cVNTypeFinancement", ComboBox, Cell(3, 3)},
    {"cVNzTypeFinancement", XPButton, Beside(3, 3), dsDisabled},
    {"cVNComFinPrevue", Edit, Cell(2, 4)},
    {"cVNComFinRecue", Edit, Cell(3, 4)},
    {"cVNDatePresFinancement", DatePicker, Cell(2, 5)},
    {"cVNDatePaiement", DatePicker, Cell(3, 5)},
    {"cVNCP", Edit, Cell(2, 6)},
};

// Equipment: three tall lists side by side and the complements at the right, each with its
// command button below; the builder puts the lists' labels in the strip above them.
constexpr ControlSpec Sheet4[] = {
    {"cInfoEquiInterieur", ListBox, {4, 24, 201, 377}},
    {"cInfoEquiExterieur", ListBox, {209, 24, 201, 377}},
    {"cInfoEquiSecurite", ListBox, {414, 24, 201, 377}},
    {"cInfoComplement", ListBox, {619, 24, 201, 145}},
    {"czCmdEquiInt", XPButton, {4, 405, 40, 40}, dsDisabled},
    {"czCmdEquiExt", XPButton, {209, 405, 40, 40}, dsDisabled},
    {"czCmdEquiSec", XPButton, {414, 405, 40, 40}, dsDisabled},
    {"czCmdEquiInf", XPButton, {619, 173, 40, 40}, dsDisabled},
};

// Costs: the grid itself is made by the form (it has columns, not a design row); the ten
// totals sit below it at the right, month-end totals on the left, overall ones on the right.
constexpr int TotalTop(int row) {
  return 297 + 22 * row;
}
constexpr ControlSpec Sheet5[] = {
    {"Label1", Label, {500, TotalTop(0) + 3}, dsNone, "Frevo FDM et Totaux"},
    {"cFrevoPrevFDM", NumberEdit, {620, TotalTop(0), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoFixeFDM", NumberEdit, {620, TotalTop(1), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoIntFDM", NumberEdit, {620, TotalTop(2), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoExtFDM", NumberEdit, {620, TotalTop(3), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoTotFDM", NumberEdit, {620, TotalTop(4), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoPrevision", NumberEdit, {716, TotalTop(0), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoFixe", NumberEdit, {716, TotalTop(1), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoInterne", NumberEdit, {716, TotalTop(2), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoExterne", NumberEdit, {716, TotalTop(3), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevo", NumberEdit, {716, TotalTop(4), 92, 20}, dsDisabled | dsRightAligned},
    {"cFrevoInfo", Label, {500, TotalTop(4) + 3}, dsNone, "Frevo FDM et Totaux"},
};

// Photos: the local folder's list and preview on the left, the record's list and photo in the
// middle with the three commands between them, the record's commands, the reduced copies and
// the progress text on the right.
constexpr ControlSpec Sheet6[] = {
    {"cTxtPathImage", Edit, {8, 6, 287, 25}, dsNone, "cTxtPathImage"},
    {"cListImageSource", ListView, {8, 36, 287, 200}},
    {"ImageSelection", Image, {8, 244, 287, 215}, dsStretched},
    {"czCmdSelPathListImage", XPButton, {303, 36, 40, 40}},
    {"czCmdRefreshListImage", XPButton, {303, 84, 40, 40}},
    {"czCmdAssociateImage", XPButton, {303, 132, 40, 40}},
    {"cListImageVO", ListView, {351, 36, 287, 200}},
    {"ImageVO", Image, {351, 244, 287, 215}, dsStretched},
    {"czCmdDeleteImageVO", XPButton, {646, 36, 40, 40}},
    {"czCmdDefaultImageVO", XPButton, {694, 36, 40, 40}},
    {"ImageMini", Image, {646, 84, 160, 120}, dsStretched},
    {"VOImage", Image, {646, 212, 160, 120}, dsDisabled},
    {"ImageNoPhoto", Image, {742, 36, 41, 33}, dsHidden},
    {"Memo", Memo, {646, 340, 160, 119}, dsReadOnly},
};

constexpr ControlSpec SearchPanel[] = {
    {"LbInfoSearch", Label, {16, 18}, dsNone, "N° VO à rechercher :"},
    {"SearchNVO", Edit, {176, 14, 145, 25}, dsNone, ""},
    {"LbInfSearch1", Label, {16, 52}, dsNone, "..."},
    {"LbInfSearch2", Label, {16, 74}, dsNone, "..."},
    {"BtnPrevSearch", Button, {12, 106, 99, 30}, dsBold, "Précédent"},
    {"BtnNextSearch", Button, {118, 106, 99, 30}, dsBold, "Suivant"},
    {"BtnOKSearch", Button, {224, 106, 99, 30}, dsBold, "OK"},
    {"BtnCancelSearch", Button, {330, 106, 99, 30}, dsBold, "Annuler"},
};

constexpr ControlSpec SplashPanel[] = {
    {"ImageSplash", Image, {124, 170, 545, 81}},
    {"LbSplash", Label, {124, 262}, dsNone, ""},
};

} // namespace

std::span<const ControlSpec> SheetLayout(int sheet) {
  switch (sheet) {
  case 1:
    return Sheet1;
  case 2:
    return Sheet2;
  case 3:
    return Sheet3;
  case 4:
    return Sheet4;
  case 5:
    return Sheet5;
  case 6:
    return Sheet6;
  }
  throw std::out_of_range("no tab sheet " + std::to_string(sheet));
}

std::span<const ControlSpec> SearchPanelLayout() {
  return SearchPanel;
}
std::span<const ControlSpec> SplashPanelLayout() {
  return SplashPanel;
}

LayoutBounds UsualSize(ControlKind kind) {
  switch (kind) {
  case ComboBox:
    return {0, 0, 90, 22};
  case XPButton:
    return {0, 0, 22, 22};
  case Button:
    return {0, 0, 75, 25};
  case Label:
    return {0, 0, 0, 13}; // a label's width follows its text
  default:
    return {0, 0, 90, 20};
  }
}

} // namespace orvane
