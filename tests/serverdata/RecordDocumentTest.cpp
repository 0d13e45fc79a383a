// The record document read as the tab builder, the cost grid and the photo list read it.
#include "DemoDatabase.h"

#include "ScriptError.h"
#include "documents/Documents.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using testing::ElementsAre;

class RecordDocumentTest : public DemoDatabase {
protected:
  // The first record of a vehicle type.
  static std::string FirstOfType(int type) {
    return Column("SELECT idtVO FROM tVehicles WHERE TypeVO = " + std::to_string(type) +
                  " ORDER BY idtVO LIMIT 1")
        .at(0);
  }

  // The field names of the pages the type describes (its record and shared pages).
  static std::vector<std::string> FieldsOfType(const std::string& type) {
    std::string structure = server::StructDocument(ServerSession(), "07");
    std::vector<std::string> rowKeys, fields;
    for (const std::string& row : Items(structure, "axStructS", "axStruct"))
      if (ValueIn(row, "descInfo") == type && ValueIn(row, "idNum") != "0")
        rowKeys.push_back(ValueIn(row, "vInfo"));
    for (const std::string& row : Items(structure, "axStructS", "axStruct"))
      for (const std::string& key : rowKeys)
        if (ValueIn(row, "descInfo") == key && ValueIn(row, "tControl") != "104")
          fields.push_back(ValueIn(row, "vInfo"));
    return fields;
  }
};

TEST_F(RecordDocumentTest, EachTypeHoldsEveryDescribedField) {
  struct Case {
    int Type;
    std::string TypeVO, Suffix;
  };
  for (const Case& c : {Case{1, "1", "_TVO"}, Case{3, "3", "_TVD"}, Case{2, "2", "_TVN"}}) {
    SCOPED_TRACE(c.Suffix);
    std::string document = server::RecordDocument(ServerSession(), FirstOfType(c.Type), "564");
    std::string record = ContainerOf(document, "tVO");
    EXPECT_EQ(ValueIn(record, "TypeVO"), c.TypeVO);
    for (const std::string& field : FieldsOfType(c.Suffix)) {
      if (field == "ListImageVO") continue; // the photo list, not a column
      EXPECT_NE(record.find("<" + field + ">"), std::string::npos) << field;
    }
  }
}

TEST_F(RecordDocumentTest, ValuesAreWrittenAsTheEditorReadsThem) {
  std::string record = ContainerOf(server::RecordDocument(ServerSession(), "1", "564"), "tVO");
  EXPECT_EQ(ValueIn(record, "idtVO"), "1");
  EXPECT_EQ(ValueIn(record, "idVO"), "1001");
  EXPECT_EQ(ValueIn(record, "NVO"), "3400");
  EXPECT_THAT(ValueIn(record, "DateEntree"), testing::MatchesRegex("[0-9]{2}/[0-9]{2}/2026"));
  EXPECT_THAT(ValueIn(record, "FlagPrepaMecanique"), testing::AnyOf("TRUE", "FALSE"));
  EXPECT_THAT(ValueIn(record, "InfoEquiInterieur"), testing::MatchesRegex(";([A-Z0-9]+;)+"));
  EXPECT_EQ(ValueIn(record, "NomImage"), "V0001001-01");
  // The reconditioning total of the margins is stored with the record.
  EXPECT_FALSE(ValueIn(record, "Frevo").empty());
}

TEST_F(RecordDocumentTest, TextGoesInByteForByte) {
  sqlite3_exec(Db(),
               "UPDATE tVehicles SET Commentaires = 'Pneus & jantes < 1 000 € à prévoir' "
               "WHERE idtVO = 2",
               nullptr, nullptr, nullptr);
  std::string record = ContainerOf(server::RecordDocument(ServerSession(), "2", "564"), "tVO");
  EXPECT_EQ(ValueIn(record, "Commentaires"), "Pneus & jantes < 1 000 \x80 \xE0 pr\xE9voir");
}

TEST_F(RecordDocumentTest, CostRowsCarryTheGridColumns) {
  std::string document = server::RecordDocument(ServerSession(), "1", "564");
  std::vector<std::string> costs = Items(document, "FrevoS", "Frevo");
  ASSERT_EQ(costs.size(),
            std::stoul(Column("SELECT count(*) FROM \"tVO - Frevo\" WHERE idVO = 1001").at(0)));
  ASSERT_FALSE(costs.empty());
  for (const char* column : {"idFrevo", "DateFrevo", "LibelleFrevo", "NComptable", "NomFournisseur",
                             "NFacture", "TypeFrevo", "MontantHT"})
    EXPECT_NE(costs[0].find(std::string("<") + column + ">"), std::string::npos) << column;
  EXPECT_THAT(ValueIn(costs[0], "DateFrevo"), testing::MatchesRegex("../../...."));
  // The total the margins read is the first "Frevo" inside "tVO", not a cost row.
  double sum =
      std::stod(Column("SELECT sum(MontantHT) FROM \"tVO - Frevo\" WHERE idVO = 1001").at(0));
  EXPECT_DOUBLE_EQ(std::stod(ValueIn(ContainerOf(document, "tVO"), "Frevo")), sum);
}

TEST_F(RecordDocumentTest, PhotoLinksListTheRecordsPhotos) {
  // Record 3 (idVO 1003) has three photos.
  std::vector<std::string> photos =
      Items(server::RecordDocument(ServerSession(), "3", "564"), "ImageS", "Image");
  std::vector<std::string> names;
  for (const std::string& photo : photos)
    names.push_back(ValueIn(photo, "NomImage"));
  EXPECT_THAT(names, ElementsAre("V0001003-01", "V0001003-02", "V0001003-03"));
  EXPECT_EQ(ValueIn(photos[2], "NumImage"), "3");
  EXPECT_FALSE(ValueIn(photos[0], "DateImage").empty());
  // A new-vehicle order has none, and still an empty list.
  std::string order = server::RecordDocument(ServerSession(), FirstOfType(2), "564");
  EXPECT_NE(order.find("<ImageS></ImageS>"), std::string::npos);
}

TEST_F(RecordDocumentTest, GroupsAreThoseOfTheUser) {
  auto groups = [](const char* user) {
    std::vector<std::string> names;
    for (const std::string& group :
         Items(server::RecordDocument(ServerSession(), "1", user), "GNames", "GName"))
      names.push_back(group);
    return names;
  };
  EXPECT_THAT(groups("564"), ElementsAre("USER_Direction", "USER_Vente", "USER_Atelier"));
  EXPECT_THAT(groups("432805"), ElementsAre("USER_Vente"));
  EXPECT_EQ(
      ValueIn(ContainerOf(server::RecordDocument(ServerSession(), "1", "432805"), "User"), "UserConcession"),
      "07");
}

TEST_F(RecordDocumentTest, UnknownRecordOrUserIsAScriptError) {
  for (const char* id : {"999999", "", "1 OR 1=1", "abc"})
    EXPECT_THROW(server::RecordDocument(ServerSession(), id, "564"), server::ScriptError) << id;
  EXPECT_THROW(server::RecordDocument(ServerSession(), "1", "77"), server::ScriptError);
  try {
    server::RecordDocument(ServerSession(), "424242", "564");
  } catch (const server::ScriptError& error) {
    EXPECT_STREQ(error.what(), "Véhicule introuvable : '424242'");
  }
}

} // namespace
} // namespace orvane::test
