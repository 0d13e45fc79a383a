// The form's controls against the names, kinds and design states of the window's definition.
#include "support/FormEnvironment.h"

#include "form/TAxOrvane.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>
#include <sstream>

namespace orvane {
namespace {

enum Expect : unsigned {
  Enabled = 0,
  Disabled = 1,
  Hidden = 2,
  Editable = 4,
};

// Names of one kind and state on one sheet (0: directly on the form).
struct Group {
  int Sheet;
  std::string_view Class;
  unsigned State;
  std::string_view Names;
};

constexpr Group Groups[] = {
    {1, "TLabel", Enabled, "Label2 Label3 Label4"},
    {1, "TEdit", Enabled,
     "cNVO cCV cNbPlaces cKMS cImmatriculation cChassis cPrixVente cPrixReprise cTPVO "
     "cPrixGarantie cMtComVendeur cCommentaireReprise cMontantReprise cIntermediaire "
     "cMtComIntermediaire cCP cVFinancement cComFinancement"},
    {1, "TEdit", Disabled, "cNomImage ccTVA cMBrute cTotFrevo cMNette"},
    {1, "TNxDatePicker", Enabled,
     "cDateEntree cMEC cDateValidationGarantie cDateOrdre cDateDisponibilite cDateLivraison "
     "cDatePresFinancement cDatePaiement"},
    {1, "TNxComboBox", Enabled,
     "cOrigine cOrigineVendeur cInfoMarque cInfoModele cCarrosserie cEnergie cBoiteVitesse "
     "cNbPortes cSite cDestination cLieuStockage cFlagPrepaMecanique cFlagPrepaCarrosserie "
     "cFlagPrepaEsthetique cModeTVA cTypeGarantie cDureeGarantie cVendeur cAcheteur "
     "cTypeFinancement"},
    {1, "TNxComboBox", Editable, "cInfoCouleur"},
    {1, "TNxMemo", Enabled, "cInfoVersion cCommentaires"},
    {1, "TNxNumberEdit", Hidden, "NxNumberEdit1"},
    {1, "TJvXPButton", Disabled,
     "czOrigine czOrigineVendeur czInfoModele czCarrosserie czEnergie czBoiteVitesse czNbPortes "
     "czInfoCouleur czSite czDestination czLieuStockage czTypeGarantie czDureeGarantie czVendeur "
     "czAcheteur czTypeFinancement"},
    {1, "TJvXPButton", Enabled, "czFeuilleMarge"},

    {2, "TEdit", Enabled,
     "cVDNVO cVDCV cVDNbPlaces cVDKMS cVDImmatriculation cVDChassis cVDPrixVente "
     "cVDPrixCatalogue cVDCodeRemise"},
    {2, "TEdit", Disabled, "cVDNomImage"},
    {2, "TNxDatePicker", Enabled, "cVDMEC"},
    {2, "TNxComboBox", Enabled,
     "cVDInfoMarque cVDInfoModele cVDInfoTypeVersion cVDCarrosserie cVDEnergie cVDBoiteVitesse "
     "cVDNbPortes cVDSite cVDFlagNonDiffuse cVDFlagVendu"},
    {2, "TNxComboBox", Editable, "cVDInfoCouleur cVDStatut"},
    {2, "TNxMemo", Enabled, "cVDInfoVersion cVDCommentaires"},
    {2, "TJvXPButton", Disabled,
     "cVDzInfoModele cVDzCarrosserie cVDzEnergie cVDzBoiteVitesse cVDzNbPortes cVDzInfoCouleur "
     "cVDzSite cVDzStatut"},

    {3, "TEdit", Enabled,
     "cVNNVO cVNCP cVNVFinancement cVNComFinPrevue cVNComFinRecue cVNReprNVO cVNReprPrix"},
    {3, "TNxDatePicker", Enabled,
     "cVNDateOrdre cVNDateCdeVW cVNDateAnnulation cVNDateDisponibilite cVNDateLivraison "
     "cVNDatePresFinancement cVNDatePaiement"},
    {3, "TNxComboBox", Enabled,
     "cVNInfoMarque cVNInfoModele cVNInfoTypeVersion cVNSite cVNVendeur cVNAcheteur "
     "cVNTypeFinancement cVNReprMarque"},
    {3, "TNxMemo", Enabled, "cVNInfoVersion cVNCommentaires cVNReprModele"},
    {3, "TJvXPButton", Disabled,
     "cVNzInfoModele cVNzSite cVNzVendeur cVNzAcheteur cVNzTypeFinancement"},

    {4, "TListBox", Enabled,
     "cInfoEquiInterieur cInfoEquiExterieur cInfoEquiSecurite cInfoComplement"},
    {4, "TJvXPButton", Disabled, "czCmdEquiInt czCmdEquiExt czCmdEquiSec czCmdEquiInf"},

    {5, "TNextGrid", Enabled, "ngFrevo"},
    {5, "TNxNumberEdit", Disabled,
     "cFrevoPrevFDM cFrevoFixeFDM cFrevoIntFDM cFrevoExtFDM cFrevoTotFDM cFrevoPrevision "
     "cFrevoFixe cFrevoInterne cFrevoExterne cFrevo"},
    {5, "TLabel", Enabled, "Label1"},
    {5, "TLabel", Hidden, "cFrevoInfo"},

    {6, "TEdit", Enabled, "cTxtPathImage"},
    {6, "TListView", Enabled, "cListImageSource cListImageVO"},
    {6, "TImage", Enabled, "ImageSelection ImageVO ImageMini"},
    {6, "TImage", Disabled, "VOImage"},
    {6, "TImage", Hidden, "ImageNoPhoto"},
    {6, "TJvXPButton", Enabled,
     "czCmdSelPathListImage czCmdRefreshListImage czCmdAssociateImage czCmdDeleteImageVO "
     "czCmdDefaultImageVO"},
    {6, "TMemo", Enabled, "Memo"},

    {0, "TEditAlign", Disabled, "xcInfoNVO xcInfoPKMS xcInfoNbJours"},
    {0, "TEdit", Disabled, "xcInfoTitre xcInfoCouleur"},
    {0, "TJvXPButton", Enabled, "JvXPBtnSearch JvXPBtnNewVO JvXPBtnPrint JvXPBtnActualize"},
    // Save is off while nothing is pending, and before a record is shown nothing is.
    {0, "TJvXPButton", Disabled, "JvXPBtnSuppr JvXPBtnSave"},
    {0, "TJvXPButton", Hidden, "JvXPBtnQuit"},
    // The developer's labels are shown only when the host asks for them (--debug).
    {0, "TLabel", Hidden,
     "LbDebugInfo0 LbDebugInfo1 LbDebugInfo2 LbDebugInfo3 LbHttpRoot LbBaseHRef LbIdTVO "
     "LbVersion"},
    {0, "TLabel", Enabled, "LbStatus"},
    {0, "TPageControl", Enabled, "Tabs"},
    {0, "TPanel", Enabled, "PanelSplash"},
    {0, "TPanel", Hidden, "PanelSearch"},
    {0, "TTimer", Enabled, "Timer1"},
    {0, "TImageList", Enabled, "ImageList"},
};

std::vector<std::string> Split(std::string_view names) {
  std::istringstream words{std::string(names)};
  std::vector<std::string> split;
  for (std::string word; words >> word;)
    split.push_back(word);
  return split;
}

class FormLayoutTest : public ::testing::Test {
protected:
  test::FormEnvironment environment;
  TAxOrvane form;

  TControl& Sheet(int number) { return form.Tabs()->Pages(number - 1); }
};

TEST_F(FormLayoutTest, EveryNamedControlIsOnItsSheetWithItsKindAndState) {
  for (const Group& group : Groups) {
    for (const std::string& name : Split(group.Names)) {
      SCOPED_TRACE(name);
      TControl& parent = group.Sheet ? Sheet(group.Sheet) : form;
      TControl* control = parent.FindChild(name);
      ASSERT_NE(control, nullptr) << "not a direct child of " << parent.Name();
      EXPECT_EQ(control->ClassName(), group.Class);
      EXPECT_EQ(control->Enabled(), !(group.State & Disabled));
      EXPECT_EQ(control->Visible(), !(group.State & Hidden));
      EXPECT_EQ(control->Tag(), 0);
      if (auto* combo = dynamic_cast<TNxComboBox*>(control)) {
        EXPECT_EQ(combo->Style(), group.State & Editable ? TComboBoxStyle::csDropDown
                                                         : TComboBoxStyle::csDropDownList);
      }
    }
  }
}

TEST_F(FormLayoutTest, FieldsCarryTheirDesignTexts) {
  const std::pair<std::string_view, std::string_view> placeholders[] = {
      {"cNVO", "txtcNVO"},
      {"cChassis", "txtcChassis"},
      {"cVDNVO", "txtcNVO"},
      {"cVDNomImage", "txtcNomImage"},
      {"cVNNVO", "txtcNVO"},
      {"cVNReprNVO", "txtcNVO"},
      {"cVNReprPrix", "txtcVNReprPrix"},
      {"cTxtPathImage", ""},
      {"NxNumberEdit1", "0.00"},
      {"cFrevo", "0.00"},
      {"cDateEntree", "01/01/2000"},
      {"cVNDatePaiement", "01/01/2000"},
  };
  for (auto [name, text] : placeholders)
    EXPECT_EQ(form.Control<TCustomEdit>(name).Text(), text) << name;
  for (int sheet = 1; sheet <= 3; ++sheet)
    for (int i = 0; i < Sheet(sheet).ChildCount(); ++i)
      if (auto* date = dynamic_cast<TNxDatePicker*>(&Sheet(sheet).Child(i))) {
        EXPECT_EQ(date->MaxLength(), 8) << date->Name();
        EXPECT_EQ(date->NoneCaption, "Aucune");
        EXPECT_EQ(date->TodayCaption, "Aujourd'hui");
      }
  EXPECT_EQ(form.Control<TLabel>("Label2").Caption(), "Marge brute:");
  EXPECT_EQ(form.Control<TLabel>("Label3").Caption(), "Totel Frevo:");
  EXPECT_EQ(form.Control<TLabel>("Label4").Caption(), "Marge nette:");
  EXPECT_EQ(form.Control<TLabel>("cFrevoInfo").Caption(), "Frevo FDM et Totaux");
  EXPECT_EQ(form.Control<TJvXPButton>("czFeuilleMarge").Caption(), "Feuille de Marge");
  EXPECT_EQ(form.JvXPBtnNewVO()->Caption(), "VO");
  EXPECT_TRUE(form.Control<TMemo>("Memo").ReadOnly());
  for (std::string_view name : {"ImageSelection", "ImageVO", "ImageMini", "VOImage"}) {
    EXPECT_TRUE(form.Control<TImage>(name).Proportional()) << name;
    EXPECT_EQ(form.Control<TImage>(name).Stretch(), name != "VOImage") << name;
  }
}

TEST_F(FormLayoutTest, SizesFollowTheDefinition) {
  struct Size {
    std::string_view Name;
    int Width, Height;
  };
  const Size sizes[] = {
      {"cNVO", 90, 20},
      {"cChassis", 245, 20},
      {"cVDChassis", 245, 20},
      {"cOrigine", 150, 22}, // the right half's choice boxes show their longest items
      {"cFlagPrepaEsthetique", 55, 22},
      {"cVDInfoMarque", 149, 22},
      {"cVDInfoTypeVersion", 194, 22}, // the version type shows whole
      {"cVNReprMarque", 149, 22},
      {"cDateEntree", 90, 20},
      {"cInfoVersion", 230, 33},
      {"cCommentaires", 260, 49},
      {"cVNReprModele", 149, 22},
      {"czOrigine", 22, 22},
      {"cVNzSite", 22, 22},
      {"czFeuilleMarge", 115, 20},
      {"cInfoEquiInterieur", 201, 377},
      {"cInfoComplement", 201, 145},
      {"ngFrevo", 814, 265},
      {"cFrevoTotFDM", 92, 20},
      {"cTxtPathImage", 287, 25},
      {"ImageVO", 287, 215},
      {"ImageMini", 160, 120},
      {"ImageNoPhoto", 41, 33},
      {"czCmdAssociateImage", 40, 40},
      {"Tabs", 825, 513},
      {"PanelSplash", 793, 521},
      {"PanelSearch", 441, 150},
      {"ImageSplash", 545, 81},
      {"xcInfoTitre", 369, 31},
      {"JvXPBtnSearch", 68, 45},
      {"JvXPBtnSave", 45, 45},
  };
  for (const Size& size : sizes) {
    const TControl& control = form.FindControl(size.Name);
    EXPECT_EQ(control.Width(), size.Width) << size.Name;
    EXPECT_EQ(control.Height(), size.Height) << size.Name;
  }
  EXPECT_EQ(form.ClientWidth(), 828);
  // The developer's labels hidden, the window ends under the status line.
  EXPECT_EQ(form.ClientHeight(), 594);
  EXPECT_EQ(form.Caption(), "AxOrvane");
  EXPECT_EQ(form.Name(), "AxOrvane");
}

// A record is readable only when no two shown controls of a sheet cover each other, and each
// small button sits just right of the field it belongs to.
TEST_F(FormLayoutTest, SheetControlsDoNotOverlapAndButtonsSitBesideTheirField) {
  auto overlap = [](const TControl& a, const TControl& b) {
    return a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() &&
           a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
  };
  for (int number = 1; number <= 6; ++number) {
    const TControl& sheet = Sheet(number);
    for (int i = 0; i < sheet.ChildCount(); ++i) {
      const TControl& a = sheet.Child(i);
      EXPECT_LE(a.Left() + a.Width(), 821) << a.Name();
      EXPECT_LE(a.Top() + a.Height(), 485) << a.Name();
      for (int j = i + 1; j < sheet.ChildCount(); ++j) {
        const TControl& b = sheet.Child(j);
        if (a.Visible() && b.Visible()) {
          EXPECT_FALSE(overlap(a, b)) << a.Name() << " and " << b.Name();
        }
      }
    }
  }
  for (const Group& group : Groups) {
    if (group.Class != "TJvXPButton" || group.Sheet < 1 || group.Sheet > 3) continue;
    for (const std::string& name : Split(group.Names)) {
      const auto z = name.find('z');
      if (name == "czFeuilleMarge") continue;
      const std::string field = name.substr(0, z) + name.substr(z + 1);
      const TControl& button = form.FindControl(name);
      const TControl* field_ = Sheet(group.Sheet).FindChild(field);
      ASSERT_NE(field_, nullptr) << name;
      const TControl& owner = *field_;
      EXPECT_GE(button.Left(), owner.Left() + owner.Width()) << name;
      EXPECT_LE(button.Left(), owner.Left() + owner.Width() + 8) << name;
      EXPECT_LE(std::abs(button.Top() - owner.Top()), 2) << name;
    }
  }
}

TEST_F(FormLayoutTest, CostGridHasItsNineColumns) {
  struct Column {
    std::string_view Name, Class;
    bool Editing;
    std::string_view Default;
  };
  const Column columns[] = {
      {"IconColumn", "TNxImageColumn", false, "0"},
      {"idFrevo", "TNxTextColumn", false, ""},
      {"DateFrevo", "TNxDateColumn", true, "23/06/2009"},
      {"LibelleFrevo", "TNxTextColumn", true, ""},
      {"NComptable", "TNxTextColumn", false, ""},
      {"NomFournisseur", "TNxComboBoxColumn", true, ""},
      {"NFacture", "TNxTextColumn", true, ""},
      {"TypeFrevo", "TNxComboBoxColumn", true, ""},
      {"MontantHT", "TNxNumberColumn", true, "0"},
  };
  TNextGrid& grid = form.Control<TNextGrid>("ngFrevo");
  ASSERT_EQ(grid.ColumnCount(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(columns[i].Name);
    const TNxCustomColumn& column = grid.Columns(i);
    EXPECT_EQ(column.Name(), columns[i].Name);
    EXPECT_EQ(column.ClassName(), columns[i].Class);
    EXPECT_EQ(column.DefaultValue(), columns[i].Default);
    EXPECT_EQ(column.Caption(), "");
    EXPECT_EQ(column.Editing(), columns[i].Editing);
  }
  EXPECT_FALSE(grid.Columns(4).Enabled());
  EXPECT_EQ(dynamic_cast<TNxImageColumn&>(grid.Columns(0)).Images, form.ImageList());
  EXPECT_EQ(grid.Columns(0).Width(), 22);
  EXPECT_EQ(dynamic_cast<TNxComboBoxColumn&>(grid.Columns(7)).Style,
            TComboBoxStyle::csDropDownList);
  const auto& amount = dynamic_cast<TNxNumberColumn&>(grid.Columns(8));
  EXPECT_EQ(amount.FormatMask, "#,##0.00");
  EXPECT_EQ(amount.Precision, 2);
  EXPECT_EQ(grid.RowHeight(), 18);
  EXPECT_EQ(grid.SelectionColor(), clInfoBk);
  EXPECT_EQ(grid.GridLinesColor(), 11986918);
  ASSERT_EQ(form.ImageList()->Count(), 23);
  for (int i = 0; i < 23; ++i) {
    EXPECT_EQ(form.ImageList()->Image(i).Width, 16);
    EXPECT_EQ(form.ImageList()->Image(i).Height, 16);
  }
}

TEST_F(FormLayoutTest, ShellHasItsDesignState) {
  ASSERT_EQ(form.Tabs()->PageCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(form.Tabs()->Pages(i).Name(), "Sheet0" + std::to_string(i + 1));
    EXPECT_EQ(form.Tabs()->Pages(i).Caption(), "Sheet0" + std::to_string(i + 1));
  }
  EXPECT_EQ(form.Tabs()->ActivePageIndex(), 2);
  EXPECT_EQ(form.Tabs()->Font().Name, "Comic Sans MS");
  EXPECT_EQ(form.Control<TEdit>("xcInfoTitre").Color(), 15461355);
  EXPECT_EQ(form.Control<TEditAlign>("xcInfoNVO").Alignment(), TAlignment::taCenter);
  EXPECT_EQ(form.Control<TEdit>("xcInfoTitre").Font().Height, -16);
  EXPECT_EQ(form.LbDebugInfo0()->Font().Color, clRed);
  EXPECT_EQ(form.LbDebugInfo0()->Color(), cl3DLight);
  for (TLabel* label : {form.LbHttpRoot(), form.LbBaseHRef(), form.LbIdTVO(), form.LbVersion()}) {
    EXPECT_EQ(label->Caption(), label->Name());
    EXPECT_EQ(label->Font().Color, 12615680);
    EXPECT_EQ(label->Alignment(), TAlignment::taRightJustify);
    EXPECT_TRUE(label->AnchorRight);
  }
  EXPECT_EQ(form.Control<TLabel>("LbInfoSearch").Caption(), Utf8ToCp1252("N° VO à rechercher :"));
  EXPECT_EQ(form.Control<TButton>("BtnPrevSearch").Caption(), Utf8ToCp1252("Précédent"));
  EXPECT_TRUE(form.Control<TButton>("BtnOKSearch").Default);
  EXPECT_TRUE(form.Control<TButton>("BtnCancelSearch").Cancel);
  EXPECT_EQ(form.Control<TButton>("BtnCancelSearch").Font().Style, fsBold);
  EXPECT_EQ(form.Timer1()->Interval(), 250);
  EXPECT_EQ(form.IdHTTP1().ReadTimeout.count(), 5000);
  EXPECT_EQ(form.IdHTTP1().UserAgent, "Mozilla/3.0 (compatible; Indy Library)");
  EXPECT_TRUE(form.IdAntiFreeze1());
  // The splash is in front of every other control of the window.
  EXPECT_EQ(&form.Child(form.ChildCount() - 1), form.PanelSplash());
  EXPECT_FALSE(form.ImageSplash()->Picture().Empty());
  EXPECT_FALSE(form.Control<TImage>("ImageNoPhoto").Picture().Empty());
}

TEST_F(FormLayoutTest, ThemeIconsReplaceTheDrawnPicturesWhereTheThemeHasOne) {
  const Bitmap drawnQuit = form.JvXPBtnQuit()->Picture();
  form.ShowThemeIcons([](std::string_view icon, int size) {
    return icon == "document-save" ? Bitmap(size, size) : Bitmap();
  });
  EXPECT_EQ(form.JvXPBtnSave()->Picture().Width, 32);
  EXPECT_EQ(form.JvXPBtnQuit()->Picture().Pixels, drawnQuit.Pixels);
  EXPECT_FALSE(form.Control<TJvXPButton>("czOrigine").Picture().Empty());
}

} // namespace
} // namespace orvane
