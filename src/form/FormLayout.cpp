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
// The wider choice boxes of the right half, where no column follows on their rows, and of the
// middle column where the right half's labels leave room: their longest items show whole.
constexpr int WideWidth[] = {90, 141, 150, 90};
constexpr LayoutBounds WideCell(int column, int row) {
  return {ColumnLeft[column], RowTop(row), WideWidth[column], 0};
}
constexpr LayoutBounds WideBeside(int column, int row) {
  return {ColumnLeft[column] + WideWidth[column] + 2, RowTop(row), 22, 22};
}
// The model box of the VD and VN pages, its button, and the type-of-version box right of them as
// wide as the sheet leaves it: "Kaysersberg" and "1.0 T 90 Élégance BVM6" show whole.
constexpr int ModelWidth = 100;
constexpr LayoutBounds ModelCell(int column, int row) {
  return {ColumnLeft[column], RowTop(row), ModelWidth, 0};
}
constexpr LayoutBounds ModelButton(int column, int row) {
  return {ColumnLeft[column] + ModelWidth + 2, RowTop(row), 22, 22};
}
constexpr LayoutBounds BesideButton(int column, int row) {
  return {ColumnLeft[column] + ModelWidth + 26, RowTop(row), 194, 22};
}

// Each field sits in the column and row where the structure document places it: the builder
// puts a field's label by the structure's column (5 pixels from the edge, 53 or 22 pixels
// before the field's left) at the row of the form's control. The left and middle columns of
// labelled fields, at 100, 244 and 494, leave room for those labels; the last column, at 606,
// holds fields without a label. A small button takes 22 pixels right of its field.
constexpr ControlSpec Sheet1[] = {
    {"cNVO", Edit, Cell(0, 0)},
    {"cDateEntree", DatePicker, Cell(1, 0)},
    {"cSite", ComboBox, WideCell(2, 0)},
    {"czSite", XPButton, WideBeside(2, 0), dsDisabled},
    {"cInfoMarque", ComboBox, Cell(0, 1)},
    {"cInfoModele", ComboBox, WideCell(1, 1)},
    {"czInfoModele", XPButton, WideBeside(1, 1), dsDisabled},
    {"cLieuStockage", ComboBox, WideCell(2, 1)},
    {"czLieuStockage", XPButton, WideBeside(2, 1), dsDisabled},
    {"cInfoVersion", NxMemo, Cell(0, 2, 230, 33)},
    {"cOrigine", ComboBox, WideCell(2, 2)},
    {"czOrigine", XPButton, WideBeside(2, 2), dsDisabled},
    {"cOrigineVendeur", ComboBox, WideCell(2, 3)},
    {"czOrigineVendeur", XPButton, WideBeside(2, 3), dsDisabled},
    {"cCV", Edit, Cell(0, 4)},
    {"cInfoCouleur", ComboBox, Cell(1, 4), dsEditable},
    {"czInfoCouleur", XPButton, Beside(1, 4), dsDisabled},
    {"cDestination", ComboBox, WideCell(2, 4)},
    {"czDestination", XPButton, WideBeside(2, 4), dsDisabled},
    {"cKMS", Edit, Cell(0, 5)},
    {"cMEC", DatePicker, Cell(1, 5)},
    {"cCarrosserie", ComboBox, WideCell(2, 5)},
    {"czCarrosserie", XPButton, WideBeside(2, 5), dsDisabled},
    {"cNbPlaces", Edit, Cell(0, 6)},
    {"cNbPortes", ComboBox, Cell(1, 6)},
    {"czNbPortes", XPButton, Beside(1, 6), dsDisabled},
    {"cEnergie", ComboBox, WideCell(2, 6)},
    {"czEnergie", XPButton, WideBeside(2, 6), dsDisabled},
    {"cImmatriculation", Edit, Cell(0, 7)},
    {"cBoiteVitesse", ComboBox, WideCell(1, 7)},
    {"czBoiteVitesse", XPButton, WideBeside(1, 7), dsDisabled},
    {"cNomImage", Edit, Cell(2, 7), dsDisabled},
    {"cChassis", Edit, Cell(0, 8, 245)},
    {"cFlagPrepaMecanique", ComboBox, Cell(2, 8, 55)},
    {"cPrixVente", Edit, Cell(0, 9)},
    {"cPrixReprise", Edit, Cell(1, 9)},
    {"cFlagPrepaCarrosserie", ComboBox, Cell(2, 9, 55)},
    {"cTPVO", Edit, Cell(0, 10)},
    {"cPrixGarantie", Edit, Cell(1, 10)},
    {"cFlagPrepaEsthetique", ComboBox, Cell(2, 10, 55)},
    {"cModeTVA", ComboBox, Cell(0, 11)},
    {"cMtComVendeur", Edit, Cell(1, 11)},
    {"ccTVA", Edit, Cell(2, 11), dsDisabled},
    {"cDateValidationGarantie", DatePicker, Cell(0, 12)},
    {"cTypeGarantie", ComboBox, WideCell(1, 12)},
    {"czTypeGarantie", XPButton, WideBeside(1, 12), dsDisabled},
    {"cDureeGarantie", ComboBox, WideCell(2, 12)},
    {"czDureeGarantie", XPButton, WideBeside(2, 12), dsDisabled},
    // The margins have labels of the form's own, where the builder puts none.
    {"cIntermediaire", Edit, Cell(0, 13)},
    {"cMtComIntermediaire", Edit, Cell(1, 13)},
    {"Label2", Label, {424, RowTop(13) + 3}, dsNone, "Marge brute:"},
    {"cMBrute", Edit, Cell(2, 13), dsDisabled},
    {"czFeuilleMarge", XPButton, Cell(3, 13, 115, 20), dsNone, "Feuille de Marge"},
    {"cMontantReprise", Edit, Cell(0, 14)},
    {"cCommentaireReprise", Edit, Cell(1, 14)},
    {"Label3", Label, {424, RowTop(14) + 3}, dsNone, "Totel Frevo:"},
    {"cTotFrevo", Edit, Cell(2, 14), dsDisabled},
    {"cCP", Edit, Cell(0, 15)},
    {"cTypeFinancement", ComboBox, Cell(1, 15)},
    {"czTypeFinancement", XPButton, Beside(1, 15), dsDisabled},
    {"Label4", Label, {424, RowTop(15) + 3}, dsNone, "Marge nette:"},
    {"cMNette", Edit, Cell(2, 15), dsDisabled},
    {"NxNumberEdit1", NumberEdit, Cell(3, 15), dsHidden},
    {"cVFinancement", Edit, Cell(0, 16)},
    {"cComFinancement", Edit, Cell(1, 16)},
    {"cVendeur", ComboBox, WideCell(2, 16)},
    {"czVendeur", XPButton, WideBeside(2, 16), dsDisabled},
    {"cDateOrdre", DatePicker, Cell(0, 17)},
    {"cDateDisponibilite", DatePicker, Cell(1, 17)},
    {"cAcheteur", ComboBox, WideCell(2, 17)},
    {"czAcheteur", XPButton, WideBeside(2, 17), dsDisabled},
    {"cDateLivraison", DatePicker, Cell(0, 18)},
    {"cDatePresFinancement", DatePicker, Cell(1, 18)},
    {"cDatePaiement", DatePicker, Cell(2, 18)},
    {"cCommentaires", NxMemo, Cell(0, 19, 260, 49)},
};

constexpr ControlSpec Sheet2[] = {
    {"cVDNVO", Edit, Cell(0, 0), dsNone, "txtcNVO"},
    {"cVDMEC", DatePicker, Cell(1, 0)},
    {"cVDSite", ComboBox, WideCell(2, 0)},
    {"cVDzSite", XPButton, WideBeside(2, 0), dsDisabled},
    {"cVDInfoMarque", ComboBox, Cell(0, 1, 149)},
    {"cVDInfoModele", ComboBox, ModelCell(2, 1)},
    {"cVDzInfoModele", XPButton, ModelButton(2, 1), dsDisabled},
    {"cVDInfoTypeVersion", ComboBox, BesideButton(2, 1)},
    {"cVDInfoVersion", NxMemo, Cell(0, 2, 230, 33)},
    {"cVDStatut", ComboBox, WideCell(2, 2), dsEditable},
    {"cVDzStatut", XPButton, WideBeside(2, 2), dsDisabled},
    {"cVDInfoCouleur", ComboBox, WideCell(2, 3), dsEditable},
    {"cVDzInfoCouleur", XPButton, WideBeside(2, 3), dsDisabled},
    {"cVDCV", Edit, Cell(0, 4)},
    {"cVDNbPortes", ComboBox, Cell(1, 4)},
    {"cVDzNbPortes", XPButton, Beside(1, 4), dsDisabled},
    {"cVDCarrosserie", ComboBox, WideCell(2, 4)},
    {"cVDzCarrosserie", XPButton, WideBeside(2, 4), dsDisabled},
    {"cVDKMS", Edit, Cell(0, 5)},
    {"cVDBoiteVitesse", ComboBox, WideCell(1, 5)},
    {"cVDzBoiteVitesse", XPButton, WideBeside(1, 5), dsDisabled},
    {"cVDEnergie", ComboBox, WideCell(2, 5)},
    {"cVDzEnergie", XPButton, WideBeside(2, 5), dsDisabled},
    {"cVDNbPlaces", Edit, Cell(0, 6)},
    {"cVDImmatriculation", Edit, Cell(1, 6)},
    {"cVDNomImage", Edit, Cell(2, 6), dsDisabled, "txtcNomImage"},
    {"cVDChassis", Edit, Cell(0, 7, 245)},
    {"cVDPrixCatalogue", Edit, Cell(2, 7)},
    {"cVDPrixVente", Edit, Cell(0, 8)},
    {"cVDCodeRemise", Edit, Cell(1, 8)},
    {"cVDFlagNonDiffuse", ComboBox, WideCell(2, 8)},
    {"cVDFlagVendu", ComboBox, Cell(0, 9)},
    {"cVDCommentaires", NxMemo, Cell(0, 10, 260, 49)},
};

constexpr ControlSpec Sheet3[] = {
    {"cVNNVO", Edit, Cell(0, 0), dsNone, "txtcNVO"},
    {"cVNDateOrdre", DatePicker, Cell(1, 0)},
    {"cVNSite", ComboBox, WideCell(2, 0)},
    {"cVNzSite", XPButton, WideBeside(2, 0), dsDisabled},
    {"cVNInfoMarque", ComboBox, Cell(0, 1, 149)},
    {"cVNInfoModele", ComboBox, ModelCell(2, 1)},
    {"cVNzInfoModele", XPButton, ModelButton(2, 1), dsDisabled},
    {"cVNInfoTypeVersion", ComboBox, BesideButton(2, 1)},
    {"cVNInfoVersion", NxMemo, Cell(0, 2, 230, 33)},
    {"cVNVendeur", ComboBox, WideCell(2, 2)},
    {"cVNzVendeur", XPButton, WideBeside(2, 2), dsDisabled},
    {"cVNAcheteur", ComboBox, WideCell(2, 3)},
    {"cVNzAcheteur", XPButton, WideBeside(2, 3), dsDisabled},
    {"cVNDateCdeVW", DatePicker, Cell(0, 4)},
    {"cVNDateDisponibilite", DatePicker, Cell(1, 4)},
    {"cVNDateLivraison", DatePicker, Cell(2, 4)},
    {"cVNDateAnnulation", DatePicker, Cell(0, 5)},
    {"cVNDatePaiement", DatePicker, Cell(1, 5)},
    {"cVNTypeFinancement", ComboBox, WideCell(2, 5)},
    {"cVNzTypeFinancement", XPButton, WideBeside(2, 5), dsDisabled},
    {"cVNCP", Edit, Cell(0, 6)},
    {"cVNVFinancement", Edit, Cell(1, 6)},
    {"cVNDatePresFinancement", DatePicker, Cell(2, 6)},
    {"cVNComFinPrevue", Edit, Cell(0, 7)},
    {"cVNComFinRecue", Edit, Cell(1, 7)},
    // The vehicle taken in part exchange.
    {"cVNReprNVO", Edit, Cell(0, 8), dsNone, "txtcNVO"},
    {"cVNReprPrix", Edit, Cell(1, 8)},
    {"cVNReprMarque", ComboBox, Cell(0, 9, 149)},
    {"cVNReprModele", NxMemo, Cell(2, 9, 149, 22)},
    {"cVNCommentaires", NxMemo, Cell(0, 10, 260, 49)},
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
// totals sit below it at the right, month-end totals on the left, overall ones on the right,
// under their column's caption and beside their row's.
constexpr int TotalTop(int row) {
  return 313 + 22 * row;
}
constexpr int CaptionTop(int row) {
  return TotalTop(row) + 3;
}
constexpr ControlSpec Sheet5[] = {
    {"Label1", Label, {400, 297}, dsNone, "Frevo FDM et Totaux"},
    {"LbFrevoColFDM", Label, {620, 297}, dsNone, "À fin de mois"},
    {"LbFrevoColTotal", Label, {716, 297}, dsNone, "Toutes dates"},
    {"LbFrevoPrevision", Label, {540, CaptionTop(0)}, dsNone, "Prévision"},
    {"LbFrevoFixe", Label, {540, CaptionTop(1)}, dsNone, "Fixe"},
    {"LbFrevoInterne", Label, {540, CaptionTop(2)}, dsNone, "Interne"},
    {"LbFrevoExterne", Label, {540, CaptionTop(3)}, dsNone, "Externe"},
    {"LbFrevoTotal", Label, {540, CaptionTop(4)}, dsBold, "Total"},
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
    // The same caption as Label1's: kept for its name, hidden so the page shows it once.
    {"cFrevoInfo", Label, {400, 297}, dsHidden, "Frevo FDM et Totaux"},
};

// Photos: the local folder's list and preview on the left, the record's list and photo in the
// middle with the three commands between them, the record's commands, the reduced copies and
// the progress text on the right.
constexpr ControlSpec Sheet6[] = {
    // Empty until the remembered folder is read: a design text would read as a folder.
    {"cTxtPathImage", Edit, {8, 6, 287, 25}, dsNone, ""},
    {"cListImageSource", ListView, {8, 36, 287, 200}},
    {"LbImageSelection", Label, {8, 241}, dsNone, "Aperçu local"},
    {"ImageSelection", Image, {8, 256, 287, 215}, dsStretched},
    {"czCmdSelPathListImage",
     XPButton,
     {303, 36, 40, 40},
     dsNone,
     {},
     "Choisir le dossier des photos"},
    {"czCmdRefreshListImage",
     XPButton,
     {303, 84, 40, 40},
     dsNone,
     {},
     "Actualiser la liste des photos du dossier"},
    {"czCmdAssociateImage",
     XPButton,
     {303, 132, 40, 40},
     dsNone,
     {},
     "Associer au véhicule les photos choisies du dossier"},
    {"cListImageVO", ListView, {351, 36, 287, 200}},
    {"LbImageVO", Label, {351, 241}, dsNone, "Photo du véhicule"},
    {"ImageVO", Image, {351, 256, 287, 215}, dsStretched},
    {"czCmdDeleteImageVO",
     XPButton,
     {646, 36, 40, 40},
     dsNone,
     {},
     "Délier la photo choisie du véhicule"},
    {"czCmdDefaultImageVO",
     XPButton,
     {694, 36, 40, 40},
     dsNone,
     {},
     "Faire de la photo choisie la photo par défaut"},
    {"LbImageMini", Label, {646, 80}, dsNone, "Copie réduite"},
    {"ImageMini", Image, {646, 95, 160, 120}, dsStretched},
    {"LbVOImage", Label, {646, 219}, dsNone, "Dernière photo envoyée"},
    {"VOImage", Image, {646, 234, 160, 120}, dsDisabled},
    {"ImageNoPhoto", Image, {742, 36, 41, 33}, dsHidden},
    {"Memo", Memo, {646, 358, 160, 96}, dsReadOnly},
};

constexpr ControlSpec SearchPanel[] = {
    {"LbInfoSearch", Label, {16, 18}, dsNone, "N° VO à rechercher :"},
    {"SearchNVO", Edit, {176, 14, 145, 25}, dsNone, ""},
    {"LbInfSearch1", Label, {16, 46}, dsNone, ""},
    {"LbInfSearch2", Label, {16, 66}, dsNone, ""},
    // The search's own messages, in the panel where the user looks.
    {"LbSearchMessage", Label, {16, 86}, dsNone, ""},
    {"BtnPrevSearch", Button, {12, 106, 99, 30}, dsBold, "Précédent"},
    {"BtnNextSearch", Button, {118, 106, 99, 30}, dsBold, "Suivant"},
    {"BtnOKSearch", Button, {224, 106, 99, 30}, dsBold, "OK"},
    {"BtnCancelSearch", Button, {330, 106, 99, 30}, dsBold, "Annuler"},
};

constexpr ControlSpec HistoryPanel[] = {
    {"LbHistoryTitle", Label, {12, 10}, dsBold, "Historique du véhicule"},
    {"HistoryList", ListBox, {12, 32, 576, 230}},
    {"BtnCloseHistory", Button, {489, 270, 99, 30}, dsBold, "Fermer"},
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
std::span<const ControlSpec> HistoryPanelLayout() {
  return HistoryPanel;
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
