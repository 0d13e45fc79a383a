// The structure document read as the editor's tab builder reads it.
#include "DemoDatabase.h"

#include "ScriptError.h"
#include "documents/Documents.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>

namespace orvane::test {
namespace {

using testing::ElementsAre;

// The field controls of the editor's sheets, by name: every one must be described.
const std::map<int, std::vector<std::string>> SheetControls{
    {1,
     {"cNVO",
      "cNomImage",
      "cCV",
      "cNbPlaces",
      "cKMS",
      "cImmatriculation",
      "cChassis",
      "cPrixVente",
      "cPrixReprise",
      "cTPVO",
      "cPrixGarantie",
      "ccTVA",
      "cMBrute",
      "cTotFrevo",
      "cMNette",
      "cMtComVendeur",
      "cCommentaireReprise",
      "cMontantReprise",
      "cIntermediaire",
      "cMtComIntermediaire",
      "cCP",
      "cVFinancement",
      "cComFinancement",
      "cDateEntree",
      "cMEC",
      "cDateValidationGarantie",
      "cDateOrdre",
      "cDateDisponibilite",
      "cDateLivraison",
      "cDatePresFinancement",
      "cDatePaiement",
      "cOrigine",
      "cOrigineVendeur",
      "cInfoMarque",
      "cInfoModele",
      "cCarrosserie",
      "cEnergie",
      "cBoiteVitesse",
      "cNbPortes",
      "cSite",
      "cDestination",
      "cLieuStockage",
      "cFlagPrepaMecanique",
      "cFlagPrepaCarrosserie",
      "cFlagPrepaEsthetique",
      "cModeTVA",
      "cTypeGarantie",
      "cDureeGarantie",
      "cVendeur",
      "cAcheteur",
      "cTypeFinancement",
      "cInfoCouleur",
      "cInfoVersion",
      "cCommentaires",
      "czOrigine",
      "czOrigineVendeur",
      "czInfoModele",
      "czCarrosserie",
      "czEnergie",
      "czBoiteVitesse",
      "czNbPortes",
      "czInfoCouleur",
      "czSite",
      "czDestination",
      "czLieuStockage",
      "czTypeGarantie",
      "czDureeGarantie",
      "czVendeur",
      "czAcheteur",
      "czTypeFinancement"}},
    {2, {"cVDNVO",           "cVDNomImage",        "cVDCV",           "cVDNbPlaces",
         "cVDKMS",           "cVDImmatriculation", "cVDChassis",      "cVDPrixVente",
         "cVDPrixCatalogue", "cVDCodeRemise",      "cVDMEC",          "cVDInfoMarque",
         "cVDInfoModele",    "cVDInfoTypeVersion", "cVDCarrosserie",  "cVDEnergie",
         "cVDBoiteVitesse",  "cVDNbPortes",        "cVDSite",         "cVDFlagNonDiffuse",
         "cVDFlagVendu",     "cVDInfoCouleur",     "cVDStatut",       "cVDInfoVersion",
         "cVDCommentaires",  "cVDzInfoModele",     "cVDzCarrosserie", "cVDzEnergie",
         "cVDzBoiteVitesse", "cVDzNbPortes",       "cVDzInfoCouleur", "cVDzSite",
         "cVDzStatut"}},
    {3,
     {"cVNNVO",
      "cVNCP",
      "cVNVFinancement",
      "cVNComFinPrevue",
      "cVNComFinRecue",
      "cVNReprNVO",
      "cVNReprPrix",
      "cVNDateOrdre",
      "cVNDateCdeVW",
      "cVNDateAnnulation",
      "cVNDateDisponibilite",
      "cVNDateLivraison",
      "cVNDatePresFinancement",
      "cVNDatePaiement",
      "cVNInfoMarque",
      "cVNInfoModele",
      "cVNInfoTypeVersion",
      "cVNSite",
      "cVNVendeur",
      "cVNAcheteur",
      "cVNTypeFinancement",
      "cVNReprMarque",
      "cVNInfoVersion",
      "cVNCommentaires",
      "cVNReprModele",
      "cVNzInfoModele",
      "cVNzSite",
      "cVNzVendeur",
      "cVNzAcheteur",
      "cVNzTypeFinancement"}},
    {4,
     {"cInfoEquiInterieur", "cInfoEquiExterieur", "cInfoEquiSecurite", "cInfoComplement",
      "czCmdEquiInt", "czCmdEquiExt", "czCmdEquiSec", "czCmdEquiInf"}},
    {5,
     {"cFrevoPrevFDM", "cFrevoFixeFDM", "cFrevoIntFDM", "cFrevoExtFDM", "cFrevoTotFDM",
      "cFrevoPrevision", "cFrevoFixe", "cFrevoInterne", "cFrevoExterne", "cFrevo"}},
    {6, {"cListImageVO"}},
};

struct Page {
  std::string Caption, RowKey, Table, Prefix;
};

class StructDocumentTest : public DemoDatabase {
protected:
  void SetUp() override { document_ = server::StructDocument(ServerSession(), "07"); }

  std::vector<std::string> Rows() const { return Items(document_, "axStructS", "axStruct"); }

  // The first page row of the type and number, as the builder chooses it.
  std::optional<Page> PageOf(const std::string& type, int number) const {
    for (const std::string& row : Rows())
      if (ValueIn(row, "descInfo") == type && ValueIn(row, "idNum") == std::to_string(number))
        return Page{ValueIn(row, "txtInfo"), ValueIn(row, "vInfo"), ValueIn(row, "tag"),
                    ValueIn(row, "defval")};
    return std::nullopt;
  }

  std::vector<std::string> FieldRows(const std::string& rowKey) const {
    std::vector<std::string> fields;
    for (const std::string& row : Rows())
      if (ValueIn(row, "descInfo") == rowKey) fields.push_back(row);
    return fields;
  }

  std::string document_;
};

int Pixels(const std::string& twips) {
  return static_cast<int>(std::nearbyint(std::stoi(twips) / 15.0));
}

TEST_F(StructDocumentTest, EachVehicleTypeDescribesItsPages) {
  struct Expected {
    std::string Type;
    std::vector<int> Pages;
    std::string FirstSheetCaption;
  };
  for (const Expected& expected :
       {Expected{"_TVO", {0, 1, 4, 5, 6}, "VO"}, Expected{"_TVD", {0, 2, 4, 5, 6}, "VD"},
        Expected{"_TVN", {0, 3, 4}, "VN"}}) {
    SCOPED_TRACE(expected.Type);
    std::vector<int> described;
    for (int n = 0; n <= 6; ++n)
      if (PageOf(expected.Type, n)) described.push_back(n);
    EXPECT_EQ(described, expected.Pages);
    // Page 0 names the record table every record page writes to.
    EXPECT_EQ(PageOf(expected.Type, 0)->Table, "tVehicles");
    EXPECT_EQ(PageOf(expected.Type, expected.Pages[1])->Caption, expected.FirstSheetCaption);
  }
  EXPECT_EQ(PageOf("_TVO", 5)->Table, "tVO - Frevo");
  EXPECT_EQ(PageOf("_TVO", 6)->Table, "tVO - Liens Images");
  EXPECT_EQ(PageOf("_TVO", 4)->Caption, "Equipements");
  EXPECT_EQ(PageOf("_TVO", 5)->Caption, "Frevo");
}

TEST_F(StructDocumentTest, EveryRecordPageStartsWithItsKeyRowWithoutControl) {
  for (const char* type : {"_TVO", "_TVD", "_TVN"})
    for (int n = 1; n <= 6; ++n) {
      auto page = PageOf(type, n);
      if (!page) continue;
      SCOPED_TRACE(std::string(type) + " page " + std::to_string(n));
      std::vector<std::string> fields = FieldRows(page->RowKey);
      ASSERT_GE(fields.size(), 2u);
      EXPECT_EQ(ValueIn(fields[0], "vInfo"), "idVO");
      EXPECT_EQ(Pixels(ValueIn(fields[0], "width")), 0);
      // The rows after the key all have a size, so the key ends at the first of them.
      for (std::size_t i = 1; i < fields.size(); ++i)
        EXPECT_GT(Pixels(ValueIn(fields[i], "width")), 0) << ValueIn(fields[i], "vInfo");
    }
}

TEST_F(StructDocumentTest, EveryFieldControlOfEachSheetIsDescribedWithThePagePrefix) {
  const std::map<int, std::string> typeOfSheet{{1, "_TVO"}, {2, "_TVD"}, {3, "_TVN"},
                                               {4, "_TVO"}, {5, "_TVO"}, {6, "_TVO"}};
  for (const auto& [sheet, controls] : SheetControls) {
    auto page = PageOf(typeOfSheet.at(sheet), sheet);
    ASSERT_TRUE(page) << sheet;
    std::set<std::string> described;
    for (const std::string& row : FieldRows(page->RowKey))
      described.insert(page->Prefix + ValueIn(row, "vInfo"));
    for (const std::string& control : controls)
      EXPECT_TRUE(described.count(control)) << control << " on sheet " << sheet;
  }
}

TEST_F(StructDocumentTest, FieldRowsCarryTheCodesTheBuilderReads) {
  std::map<std::string, std::string> used;
  for (const std::string& row : FieldRows(PageOf("_TVO", 1)->RowKey))
    used[ValueIn(row, "vInfo")] = row;
  struct Case {
    std::string Field, Type, Kind, Default, NotNull;
  };
  for (const Case& c :
       {Case{"DateEntree", "1", "109", "now", "TRUE"}, Case{"NVO", "4", "109", "", "TRUE"},
        Case{"PrixVente", "5", "109", "", "TRUE"}, Case{"ModeTVA", "4", "112", "1", "FALSE"},
        Case{"FlagPrepaMecanique", "3", "111", "FALSE", "FALSE"},
        Case{"InfoMarque", "2", "111", "", "TRUE"}, Case{"zOrigine", "2", "104", "", "FALSE"}}) {
    SCOPED_TRACE(c.Field);
    ASSERT_TRUE(used.count(c.Field));
    EXPECT_EQ(ValueIn(used[c.Field], "tInfo"), c.Type);
    EXPECT_EQ(ValueIn(used[c.Field], "tControl"), c.Kind);
    EXPECT_EQ(ValueIn(used[c.Field], "defval"), c.Default);
    EXPECT_EQ(ValueIn(used[c.Field], "notNull"), c.NotNull);
  }
  // The first two columns of fields sit at about 100 and 244 pixels, rows 22 apart.
  EXPECT_EQ(Pixels(ValueIn(used["NVO"], "left")), 93);
  EXPECT_EQ(Pixels(ValueIn(used["DateEntree"], "left")), 244);
  EXPECT_EQ(Pixels(ValueIn(used["InfoMarque"], "top")) - Pixels(ValueIn(used["NVO"], "top")), 22);
  EXPECT_EQ(ValueIn(used["NVO"], "tag"), "DIRECTION;VENTE");
}

// Places each row as the builder would create it, with its label where the builder puts it:
// no control may cover another, nor the start of a label.
TEST_F(StructDocumentTest, ControlsAndLabelsOfASheetDoNotOverlap) {
  struct Box {
    std::string Name;
    int Left, Top, Right, Bottom;
  };
  auto overlap = [](const Box& a, const Box& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  for (const char* rowKey : {"VO", "VD", "VN", "EQUIP", "FREVO"}) {
    std::vector<Box> controls, labels;
    for (const std::string& row : FieldRows(rowKey)) {
      int width = Pixels(ValueIn(row, "width"));
      if (width == 0) continue;
      int left = Pixels(ValueIn(row, "left")), top = Pixels(ValueIn(row, "top")) - 35;
      int height = std::max(Pixels(ValueIn(row, "height")), 18);
      std::string name = ValueIn(row, "vInfo"), kind = ValueIn(row, "tControl");
      controls.push_back({name, left, top, left + width, top + height});
      if (ValueIn(row, "txtInfo").empty() || kind == "104") continue;
      bool above = kind == "110" || kind == "120";
      int labelLeft = above ? left : left <= 93 ? 5 : left <= 400 ? left - 53 : left - 22;
      int labelTop = above ? top - 20 : top;
      // The first letters of the label: what must stay readable.
      labels.push_back({name + " label", labelLeft, labelTop + 2, labelLeft + 20, labelTop + 14});
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(overlap(controls[i], controls[j]))
            << rowKey << ": " << controls[i].Name << " and " << controls[j].Name;
      for (const Box& label : labels)
        EXPECT_FALSE(overlap(controls[i], label))
            << rowKey << ": " << controls[i].Name << " covers " << label.Name;
    }
  }
}

TEST_F(StructDocumentTest, MakeModelAndVersionRowsComeInCascadeOrder) {
  for (const char* type : {"_TVO", "_TVD", "_TVN"}) {
    std::vector<std::string> names;
    for (int n = 1; n <= 3; ++n)
      if (auto page = PageOf(type, n))
        for (const std::string& row : FieldRows(page->RowKey)) {
          std::string name = ValueIn(row, "vInfo");
          if (name == "InfoMarque" || name == "InfoModele" || name == "InfoTypeVersion")
            names.push_back(name);
        }
    if (std::string(type) == "_TVO")
      EXPECT_THAT(names, ElementsAre("InfoMarque", "InfoModele"));
    else
      EXPECT_THAT(names, ElementsAre("InfoMarque", "InfoModele", "InfoTypeVersion")) << type;
  }
}

TEST_F(StructDocumentTest, DescribesTheEightCostGridColumnsInOrder) {
  std::vector<std::string> columns, widths;
  for (const std::string& row : FieldRows("gFrev")) {
    columns.push_back(ValueIn(row, "vInfo"));
    widths.push_back(ValueIn(row, "width"));
  }
  EXPECT_THAT(columns, ElementsAre("idFrevo", "DateFrevo", "LibelleFrevo", "NComptable",
                                   "NomFournisseur", "NFacture", "TypeFrevo", "MontantHT"));
  // The key column is hidden, which also keeps the grid's lists from being filled twice.
  EXPECT_EQ(widths[0], "0");
  EXPECT_NE(widths[1], "0");
}

TEST_F(StructDocumentTest, TextIsWindows1252) {
  EXPECT_NE(document_.find("Mod\xE8le:"), std::string::npos);
  EXPECT_EQ(document_.find("Mod\xC3\xA8le"), std::string::npos);
}

TEST_F(StructDocumentTest, UnknownConcessionIsAScriptError) {
  EXPECT_THROW(server::StructDocument(ServerSession(), "99"), server::ScriptError);
  EXPECT_THROW(server::EquipDocument(ServerSession(), ""), server::ScriptError);
}

} // namespace
} // namespace orvane::test
