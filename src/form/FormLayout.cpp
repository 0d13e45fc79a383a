#include "form/FormLayout.h"

#include <stdexcept>
#include <string>

namespace orvane {
namespace {

using enum ControlKind;

// Two columns of label-and-field pairs on each half of a sheet, one row every 22 pixels; the
// builder puts each field's label to the left of its column.
constexpr int ColumnLeft[] = {100, 244, 494, 606};
constexpr int RowTop(int row) {
  return 8 + 22 * row;
}

constexpr LayoutBounds Cell(int column, int row, int width = 0, int height = 0) {
  return {ColumnLeft[column], RowTop(row), width, height};
}
// The 22 x 22 button right of the usual-sized field in a cell.
constexpr LayoutBounds Beside(int column, int row) {
  return {ColumnLeft[column] + 92, RowTop(row), 22, 22};
}
// The type-of-version box right of the model box and its button.
constexpr LayoutBounds BesideButton(int column, int row) {
  return {ColumnLeft[column] + 116, RowTop(row), 115, 22};
}

// Each field sits in the column where the structure document places it, since the builder
// puts a field's label at the structure's column (and at the field's own row). A small button
// takes the start of the next column, so a row with one leaves that column free.
constexpr ControlSpec Sheet1[] = {
    // Identity, catalogue, prices, guarantee, sale and financing on the left half.
    {"cNVO", Edit, Cell(0, 0)},
    {"cDateEntree", DatePicker, Cell(1, 0)},
    {"cInfoMarque", ComboBox, Cell(0, 1)},
    {"cInfoModele", ComboBox, Cell(1, 1)},
    {"czInfoModele", XPButton, Beside(1, 1), dsDisabled},
    {"cInfoVersion", NxMemo, Cell(0, 2, 230, 33)},
    {"cInfoCouleur", ComboBox, Cell(0, 4), dsEditable},
    {"czInfoCouleur", XPButton, Beside(0, 4), dsDisabled},
    {"cKMS", Edit, Cell(0, 5)},
    {"cCV", Edit, Cell(1, 5)},
    {"cChassis", Edit, Cell(0, 6, 245)},
    {"cPrixVente", Edit, Cell(0, 7)},
    {"cPrixReprise", Edit, Cell(1, 7)},
    {"cTPVO", Edit, Cell(0, 8)},
    {"cPrixGarantie", Edit, Cell(1, 8)},
    {"cTypeGarantie", ComboBox, Cell(0, 9)},
    {"czTypeGarantie", XPButton, Beside(0, 9), dsDisabled},
    {"cDateOrdre", DatePicker, Cell(0, 10)},
    {"cDureeGarantie", ComboBox, Cell(1, 10)},
    {"czDureeGarantie", XPButton, Beside(1, 10), dsDisabled},
    {"cVendeur", ComboBox, Cell(0, 11)},
    {"czVendeur", XPButton, Beside(0, 11), dsDisabled},
    {"cIntermediaire", Edit, Cell(0, 12)},
    {"cAcheteur", ComboBox, Cell(1, 12)},
    {"czAcheteur", XPButton, Beside(1, 12), dsDisabled},
    {"cTypeFinancement", ComboBox, Cell(0, 13)},
    {"czTypeFinancement", XPButton, Beside(0, 13), dsDisabled},
    {"cDatePaiement", DatePicker, Cell(0, 14)},
    {"cMtComIntermediaire", Edit, Cell(1, 14)},
    {"cNbPlaces", Edit, Cell(1, 15)},
    {"cCP", Edit, Cell(1, 16)},
    {"cDateDisponibilite", DatePicker, Cell(1, 17)},
    {"cCommentaires", NxMemo, Cell(0, 18, 260, 49)},
    // Origin, place and description of the vehicle, then VAT and margins on the right half.
    {"cOrigine", ComboBox, Cell(2, 0)},
    {"czOrigine", XPButton, Beside(2, 0), dsDisabled},
    {"cMEC", DatePicker, Cell(2, 1)},
    {"cOrigineVendeur", ComboBox, Cell(3, 1)},
    {"czOrigineVendeur", XPButton, Beside(3, 1), dsDisabled},
    {"cSite", ComboBox, Cell(2, 2)},
    {"czSite", XPButton, Beside(2, 2), dsDisabled},
    {"cFlagPrepaMecanique", ComboBox, Cell(2, 3, 55)},
    {"cLieuStockage", ComboBox, Cell(3, 3)},
    {"czLieuStockage", XPButton, Beside(3, 3), dsDisabled},
    {"cDestination", ComboBox, Cell(2, 4)},
    {"czDestination", XPButton, Beside(2, 4), dsDisabled},
    {"cFlagPrepaEsthetique", ComboBox, Cell(2, 5, 55)},
    {"cFlagPrepaCarrosserie", ComboBox, Cell(3, 5, 55)},
    {"cCarrosserie", ComboBox, Cell(2, 6)},
    {"czCarrosserie", XPButton, Beside(2, 6), dsDisabled},
    {"cEnergie", ComboBox, Cell(3, 7)},
    {"czEnergie", XPButton, Beside(3, 7), dsDisabled},
    {"cBoiteVitesse", ComboBox, Cell(2, 8)},
    {"czBoiteVitesse", XPButton, Beside(2, 8), dsDisabled},
    {"cNbPortes", ComboBox, Cell(3, 9)},
    {"czNbPortes", XPButton, Beside(3, 9), dsDisabled},
    {"cModeTVA", ComboBox, Cell(2, 10)},
    {"ccTVA", Edit, Cell(3, 10), dsDisabled},
    {"Label2", Label, {424, RowTop(11) + 3}, dsNone, "Marge brute:"},
    {"cMBrute", Edit, Cell(2, 11), dsDisabled},
    {"cImmatriculation", Edit, Cell(3, 11)},
    {"Label3", Label, {424, RowTop(12) + 3}, dsNone, "Totel Frevo:"},
    {"cTotFrevo", Edit, Cell(2, 12), dsDisabled},
    {"cNomImage", Edit, Cell(3, 12), dsDisabled},
    {"Label4", Label, {424, RowTop(13) + 3}, dsNone, "Marge nette:"},
    {"cMNette", Edit, Cell(2, 13), dsDisabled},
    {"czFeuilleMarge", XPButton, Cell(3, 13, 115, 20), dsNone, "Feuille de Marge"},
    {"cDateValidationGarantie", DatePicker, Cell(2, 14)},
    {"cCommentaireReprise", Edit, Cell(3, 14)},
    {"cMtComVendeur", Edit, Cell(2, 15)},
    {"cComFinancement", Edit, Cell(3, 15)},
    {"cMontantReprise", Edit, Cell(2, 16)},
    {"cDatePresFinancement", DatePicker, Cell(3, 16)},
    {"cVFinancement", Edit, Cell(2, 17)},
    {"cDateLivraison", DatePicker, Cell(2, 18)},
    {"NxNumberEdit1", NumberEdit, Cell(3, 18), dsHidden},
};

constexpr ControlSpec Sheet2[] = {
    {"cVDNVO", Edit, Cell(0, 0), dsNone, "txtcNVO"},
    {"cVDMEC", DatePicker, Cell(1, 0)},
    {"cVDSite", ComboBox, Cell(2, 0)},
    {"cVDzSite", XPButton, Beside(2, 0), dsDisabled},
    {"cVDInfoMarque", ComboBox, Cell(0, 1, 149)},
    {"cVDInfoModele", ComboBox, Cell(2, 1)},
    {"cVDzInfoModele", XPButton, Beside(2, 1), dsDisabled},
    {"cVDInfoTypeVersion", ComboBox, BesideButton(2, 1)},
    {"cVDInfoVersion", NxMemo, Cell(0, 2, 230, 33)},
    {"cVDCarrosserie", ComboBox, Cell(2, 2)},
    {"cVDzCarrosserie", XPButton, Beside(2, 2), dsDisabled},
    {"cVDKMS", Edit, Cell(2, 3)},
    {"cVDEnergie", ComboBox, Cell(3, 3)},
    {"cVDzEnergie", XPButton, Beside(3, 3), dsDisabled},
    {"cVDInfoCouleur", ComboBox, Cell(0, 4), dsEditable},
    {"cVDzInfoCouleur", XPButton, Beside(0, 4), dsDisabled},
    {"cVDBoiteVitesse", ComboBox, Cell(2, 4)},
    {"cVDzBoiteVitesse", XPButton, Beside(2, 4), dsDisabled},
    {"cVDImmatriculation", Edit, Cell(0, 5)},
    {"cVDCV", Edit, Cell(1, 5)},
    {"cVDCodeRemise", Edit, Cell(2, 5)},
    {"cVDNbPortes", ComboBox, Cell(3, 5)},
    {"cVDzNbPortes", XPButton, Beside(3, 5), dsDisabled},
    {"cVDPrixCatalogue", Edit, Cell(0, 6)},
    {"cVDPrixVente", Edit, Cell(1, 6)},
    {"cVDStatut", ComboBox, Cell(3, 6), dsEditable},
    {"cVDzStatut", XPButton, Beside(3, 6), dsDisabled},
    {"cVDFlagNonDiffuse", ComboBox, Cell(0, 7)},
    {"cVDFlagVendu", ComboBox, Cell(1, 7)},
    {"cVDNbPlaces", Edit, Cell(3, 7)},
    {"cVDChassis", Edit, Cell(1, 8, 245)},
    {"cVDNomImage", Edit, Cell(3, 8), dsDisabled, "txtcNomImage"},
    {"cVDCommentaires", NxMemo, Cell(0, 9, 260, 49)},
};

constexpr ControlSpec Sheet3[] = {
    {"cVNNVO", Edit, Cell(0, 0), dsNone, "txtcNVO"},
    {"cVNDateOrdre", DatePicker, Cell(1, 0)},
    {"cVNSite", ComboBox, Cell(2, 0)},
    {"cVNzSite", XPButton, Beside(2, 0), dsDisabled},
    {"cVNInfoMarque", ComboBox, Cell(0, 1, 149)},
    {"cVNInfoModele", ComboBox, Cell(2, 1)},
    {"cVNzInfoModele", XPButton, Beside(2, 1), dsDisabled},
    {"cVNInfoTypeVersion", ComboBox, BesideButton(2, 1)},
    {"cVNInfoVersion", NxMemo, Cell(0, 2, 230, 33)},
    {"cVNVendeur", ComboBox, Cell(2, 2)},
    {"cVNzVendeur", XPButton, Beside(2, 2), dsDisabled},
    {"cVNDateDisponibilite", DatePicker, Cell(2, 3)},
    {"cVNAcheteur", ComboBox, Cell(3, 3)},
    {"cVNzAcheteur", XPButton, Beside(3, 3), dsDisabled},
    {"cVNDateAnnulation", DatePicker, Cell(0, 4)},
    {"cVNDatePaiement", DatePicker, Cell(1, 4)},
    {"cVNTypeFinancement", ComboBox, Cell(2, 4)},
    {"cVNzTypeFinancement", XPButton, Beside(2, 4), dsDisabled},
    {"cVNCP", Edit, Cell(0, 5)},
    {"cVNVFinancement", Edit, Cell(1, 5)},
    {"cVNComFinPrevue", Edit, Cell(2, 5)},
    {"cVNComFinRecue", Edit, Cell(3, 5)},
    {"cVNDateCdeVW", DatePicker, Cell(3, 6)},
    {"cVNDateLivraison", DatePicker, Cell(3, 7)},
    {"cVNDatePresFinancement", DatePicker, Cell(3, 8)},
    // The vehicle taken in part exchange.
    {"cVNReprNVO", Edit, Cell(0, 9), dsNone, "txtcNVO"},
    {"cVNReprMarque", ComboBox, Cell(1, 9, 149)},
    {"cVNReprModele", NxMemo, Cell(2, 9, 149, 22)},
    {"cVNReprPrix", Edit, Cell(0, 10)},
    {"cVNCommentaires", NxMemo, Cell(0, 12, 260, 49)},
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
