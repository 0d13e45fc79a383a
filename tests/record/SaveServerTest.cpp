// Saving against the reference server with its demo data: the form starts up, the tab builder
// shows record 1 (a used vehicle), the test edits its controls and saves, and the server's
// database and the reloaded pages tell what was stored.
#include "support/FormEnvironment.h"

#include "form/TAxOrvane.h"
#include "platform/RegionalSettings.h"
#include "record/RecordSave.h"
#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace orvane {
namespace {

class SaveServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<TAxOrvane>();
    test::StartUp(*form, server);
    ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
    ASSERT_FALSE(form->Record().Pages()[1].Descs.empty()) << "record 1 was not shown";
    ASSERT_EQ(form->Tabs()->ActivePageIndex(), 0);
    ASSERT_FALSE(form->JvXPBtnSave()->Enabled());
  }
  void TearDown() override {
    form.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  TCustomEdit& Field(const std::string& name) const { return form->Control<TCustomEdit>(name); }
  TsDesc& Row(const std::string& fieldName, int page = 1) const {
    for (TsDesc& row : form->Record().Pages()[static_cast<std::size_t>(page)].Descs)
      if (row.FieldName == fieldName) return row;
    throw std::out_of_range("page " + std::to_string(page) + " has no field " + fieldName);
  }
  // Starts a new form up on record id, in place of record 1.
  void StartUpOn(const std::string& id) {
    form = std::make_unique<TAxOrvane>();
    test::StartUp(*form, server, id);
    ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  }
  // Whether any page has a pending statement.
  bool AnyPagePending() const {
    for (int page = 0; page < PageCount; ++page)
      if (form->Saving.HasPending(page)) return true;
    return false;
  }

  // The column of the record in the server's database, as UTF-8 text; none for NULL.
  std::optional<std::string> Stored(const std::string& column,
                                    const std::string& where = "idtVO = 1") const {
    return test::DatabaseFile(server).Value("SELECT " + column + " FROM tVehicles WHERE " + where);
  }

  void Save() { form->JvXPBtnSave()->Click(); }
  void Refresh() { form->JvXPBtnActualize()->Click(); }

  test::ReferenceServer server{{.Demo = true}};
  test::FormEnvironment environment;
  test::ScopedRegionalSettings scopedRegional;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

TEST_F(SaveServerTest, EditedPriceIsStoredWithADecimalPoint) {
  RegionalSettings regional = Regional();
  regional.DecimalSeparator = ',';
  SetRegionalSettings(regional);
  Field("cPrixVente").SetText("12345,50");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_NE(form->LbDebugInfo2()->Caption().find("PrixVente=12345.50"), std::string::npos)
      << form->LbDebugInfo2()->Caption();
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(form->LbDebugInfo2()->Caption(), "");
  EXPECT_EQ(Stored("PrixVente"), "12345.5");
  Refresh();
  EXPECT_EQ(Field("cPrixVente").Text(), "12345.50");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

TEST_F(SaveServerTest, TextWithQuotesAndQuerySignsRoundTrips) {
  const std::string comment = Utf8ToCp1252("l'aile avant & arrière = 100% + 2 'a#b'");
  Field("cCommentaires").SetText(comment);
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Stored("Commentaires"), Cp1252ToUtf8(comment));
  Refresh();
  EXPECT_EQ(Field("cCommentaires").Text(), comment);
  EXPECT_EQ(Row("Commentaires").OrigValue, comment);
}

// A text that looks like the documents' markup is stored and shown as typed: the reloaded
// record shows no forged error and keeps its other fields.
TEST_F(SaveServerTest, TextWithMarkupSignsRoundTrips) {
  const std::string comment =
      "</tVO><LogItems><LogItem>faux</LogItem></LogItems> &lt; a & b > c <GNames>";
  Field("cCommentaires").SetText(comment);
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Stored("Commentaires"), comment);
  Refresh();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Field("cCommentaires").Text(), comment);
  EXPECT_EQ(Row("Commentaires").OrigValue, comment);
  EXPECT_FALSE(Field("cNVO").Text().empty());
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

TEST_F(SaveServerTest, DateRoundTripsWhateverTheRegionalOrder) {
  SetRegionalSettings(LocaleRegionalSettings("C"));
  Field("cDateEntree").SetText("15/03/2008");
  EXPECT_NE(form->LbDebugInfo2()->Caption().find("DateEntree=#03/15/2008#"), std::string::npos)
      << form->LbDebugInfo2()->Caption();
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Stored("DateEntree"), "2008-03-15");
  Refresh();
  EXPECT_EQ(Field("cDateEntree").Text(), "15/03/2008");
}

TEST_F(SaveServerTest, ServerErrorKeepsTheChangePendingAndThePageInFront) {
  const std::optional<std::string> before = Stored("CV");
  // A structure naming a table the server does not have: the server reports the error.
  form->Record().Pages()[0].TableName = "tInconnue";
  Field("cCV").SetText("42");
  EXPECT_FALSE(form->Tabs()->SelectPageByUser(3));
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), 0);
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(form->LbDebugInfo2()->Caption(), "Update tInconnue set CV=42 where (idVO=1001)");
  EXPECT_NE(Row("CV").OrigValue, "42");
  EXPECT_EQ(Stored("CV"), before);

  form->Record().Pages()[0].TableName = "tVehicles"; // corrected: the next change of page saves
  Field("cCV").SetText("43");
  EXPECT_TRUE(form->Tabs()->SelectPageByUser(3));
  EXPECT_EQ(Stored("CV"), "43");
}

// The stock number is asked of the server before the save: another vehicle's of the same type
// in the concession is refused, the vehicle's own and another type's are not.
TEST_F(SaveServerTest, StockNumberOfAnotherVehicleIsRefused) {
  Field("cNVO").SetText("3403");
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), Utf8ToCp1252("N° VO 3403 existe déjà"));
  EXPECT_EQ(Stored("NVO"), "3400");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  for (const char* number : {"3412", "3400"}) { // an order's, then its own
    Field("cNVO").SetText(number);
    Save();
    EXPECT_EQ(form->LbDebugInfo0()->Caption(), "") << number;
    EXPECT_EQ(Stored("NVO"), number);
  }
}

TEST_F(SaveServerTest, RefusedConnectionKeepsTheChangePending) {
  Field("cCV").SetText("42");
  server.Stop();
  Save();
  EXPECT_TRUE(form->LbDebugInfo0()->Caption().starts_with("Erreur de transfert sur le serveur"))
      << form->LbDebugInfo0()->Caption();
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_NE(Row("CV").OrigValue, "42");
  EXPECT_FALSE(form->Tabs()->SelectPageByUser(3));
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), 0);
}

TEST_F(SaveServerTest, NewRecordIsInsertedAndShownAsStored) {
  form->JvXPBtnNewVO()->Click();
  EXPECT_TRUE(form->Record().NewRecord());
  EXPECT_EQ(Field("cSite").Text(), "AUBENAS");
  EXPECT_EQ(Row("Site").CurValue, "AUBENAS");
  Field("cNVO").SetText("9999");
  Field("cPrixVente").SetText("15000.00");
  Field("cCommentaires").SetText("reprise d'hier");
  form->Control<TNxComboBox>("cInfoMarque").SetItemIndex(0);
  form->Control<TNxComboBox>("cInfoModele").SetItemIndex(0);
  EXPECT_TRUE(form->Record().Pages()[1].SqlText.starts_with("Insert into tVehicles ("))
      << form->Record().Pages()[1].SqlText;
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->Record().NewRecord());
  // Reloaded as every record is, for the same user: the fields stay as editable as they were.
  EXPECT_TRUE(form->Record().CurrentUrl().ends_with("&UserID=564")) << form->Record().CurrentUrl();
  EXPECT_TRUE(Field("cPrixReprise").Enabled());
  EXPECT_TRUE(Field("cAcheteur").Enabled());
  EXPECT_EQ(form->LbDebugInfo1()->Caption(), form->Record().CurrentUrl());

  const std::string inserted = "NVO = 9999";
  EXPECT_EQ(Stored("Commentaires", inserted), "reprise d'hier");
  EXPECT_EQ(Stored("Concession", inserted), "07");
  EXPECT_EQ(Stored("Site", inserted), "AUBENAS");
  EXPECT_EQ(Stored("TypeVO", inserted), "1");
  // The reconditioning total of record 1 is not the new vehicle's.
  EXPECT_EQ(Stored("Frevo", inserted).value_or("0.0"), "0.0");
  EXPECT_EQ(Stored("idOwner", inserted), "564");
  const std::optional<std::string> id = Stored("idtVO", inserted);
  ASSERT_TRUE(id);
  EXPECT_NE(form->Record().CurrentUrl().find("&idTVO=" + *id + "&"), std::string::npos)
      << form->Record().CurrentUrl();

  // The pages show the stored record: what was typed is stored, and nothing is pending: the
  // margins computed for it are those stored with it.
  EXPECT_FALSE(AnyPagePending()) << form->LbDebugInfo2()->Caption();
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(Field("cNVO").Text(), "9999");
  EXPECT_EQ(Row("NVO").OrigValue, "9999");
  EXPECT_EQ(Row("Commentaires").OrigValue, "reprise d'hier");
  const std::string idVO = Stored("idVO", inserted).value_or("none");
  EXPECT_EQ(Row("idVO").OrigValue, idVO);
  EXPECT_EQ(form->Record().Pages()[1].SqlText.find("NVO="), std::string::npos)
      << form->Record().Pages()[1].SqlText;

  // From now on it is an existing record: a change updates it.
  Field("cCV").SetText("9");
  EXPECT_TRUE(form->Record().Pages()[1].SqlText.starts_with("Update tVehicles set CV=9"))
      << form->Record().Pages()[1].SqlText;
  EXPECT_TRUE(form->Record().Pages()[1].SqlText.ends_with(" where (idVO=" + idVO + ")"));
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Stored("CV", inserted), "9");
  EXPECT_EQ(Stored("count(*)", "NVO = 9999"), "1");
}

struct NewVehicleCase {
  std::string Name;
  std::string ShownId; // a demo record of the type
  int Page;            // the type's own page
  std::string Prefix;  // of its controls
  std::string TypeVO;
};

void PrintTo(const NewVehicleCase& c, std::ostream* out) {
  *out << c.Name;
}

class NewVehicleTest : public SaveServerTest,
                       public ::testing::WithParamInterface<NewVehicleCase> {};

// New on an order or a demonstration vehicle fills that type's page; the record stored is of
// that type and reopens on that page with what was typed.
TEST_P(NewVehicleTest, IsStoredAsTheTypeOfItsPagesAndReopensOnThem) {
  const NewVehicleCase& c = GetParam();
  StartUpOn(c.ShownId);
  ASSERT_EQ(form->Tabs()->ActivePageIndex(), c.Page - 1);
  form->JvXPBtnNewVO()->Click();
  ASSERT_TRUE(form->Record().NewRecord());
  ASSERT_EQ(form->Tabs()->ActivePageIndex(), c.Page - 1);
  EXPECT_EQ(Field(c.Prefix + "Site").Text(), "AUBENAS");
  EXPECT_EQ(Row("Site", c.Page).CurValue, "AUBENAS");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  Field(c.Prefix + "NVO").SetText("9998");
  form->Control<TNxComboBox>(c.Prefix + "InfoMarque").SetItemIndex(0);
  form->Control<TNxComboBox>(c.Prefix + "InfoModele").SetItemIndex(0);
  Field(c.Prefix + "Commentaires").SetText("saisi sur la page " + c.Name);
  EXPECT_NE(form->Record().Pages()[static_cast<std::size_t>(c.Page)].SqlText.find(
                ":NewID, " + c.TypeVO + ", :NewIDbis"),
            std::string::npos)
      << form->Record().Pages()[static_cast<std::size_t>(c.Page)].SqlText;
  Save();
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");

  const std::string inserted = "NVO = 9998";
  EXPECT_EQ(Stored("TypeVO", inserted), c.TypeVO);
  EXPECT_EQ(Stored("Site", inserted), "AUBENAS");
  EXPECT_FALSE(form->Record().NewRecord());
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), c.Page - 1);
  EXPECT_TRUE(form->Record().Pages()[static_cast<std::size_t>(c.Page)].Sheet->TabVisible());
  EXPECT_EQ(Field(c.Prefix + "Commentaires").Text(), "saisi sur la page " + c.Name);
  EXPECT_EQ(Row("NVO", c.Page).OrigValue, "9998");
  EXPECT_FALSE(AnyPagePending()) << form->LbDebugInfo2()->Caption();
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  // Closing asks nothing: there is nothing to save.
  EXPECT_TRUE(form->Saving.CloseQuery([](const std::string& question) {
    ADD_FAILURE() << question;
    return false;
  }));
}

INSTANTIATE_TEST_SUITE_P(Types, NewVehicleTest,
                         ::testing::Values(NewVehicleCase{"VD", "4", 2, "cVD", "3"},
                                           NewVehicleCase{"VN", "5", 3, "cVN", "2"}),
                         [](const auto& info) { return info.param.Name; });

// A record that the server refuses (error items instead of the record) is no record: the one
// shown stays, and so does the file it was built from.
TEST_F(SaveServerTest, RefusedRecordReplyKeepsTheRecordShown) {
  const std::string shownNVO = Field("cNVO").Text();
  const std::string recordFile = ReplyFile("XmlVO.xml");
  const std::string shownDocument = LoadTextFile(recordFile);
  const std::string url = form->Record().CurrentUrl();
  EXPECT_FALSE(form->LoadRecord(form->HttpRoot() +
                                "AxInfoVO?XMLC_OutputFormat=XML&idTVO=987654&UserID=564"));
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Field("cNVO").Text(), shownNVO);
  EXPECT_EQ(Row("idVO").OrigValue, *Stored("idVO"));
  EXPECT_EQ(LoadTextFile(recordFile), shownDocument);
  EXPECT_EQ(form->Record().CurrentUrl(), url);
  // The record can still be edited and saved into the right row.
  Field("cCV").SetText("11");
  Save();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Stored("CV"), "11");
}

// The Save button tells what the page in front holds, whatever page the builder built last.
TEST_F(SaveServerTest, SaveFollowsThePageInFrontAfterEveryRebuild) {
  form->JvXPBtnNewVO()->Click();
  ASSERT_TRUE(form->Record().NewRecord());
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled()) << "the defaults alone are no entry";
  Field("cNVO").SetText("9999");
  ASSERT_TRUE(form->Saving.HasPending(1));
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  for (int page : {4, 6, 1}) {
    form->ShowRecord(page);
    ASSERT_EQ(form->Tabs()->ActivePageIndex(), page - 1);
    EXPECT_EQ(form->JvXPBtnSave()->Enabled(), form->Saving.HasPending(page)) << page;
  }
}

TEST_F(SaveServerTest, DestroyingTheFormSavesThePendingChange) {
  Field("cCV").SetText("42");
  form.reset();
  EXPECT_EQ(Stored("CV"), "42");
}

TEST_F(SaveServerTest, NewAfterAnErrorOnlyBringsTheFirstPageInFront) {
  form->Tabs()->SetActivePageIndex(3);
  server.Stop();
  form->JvXPBtnActualize()->Click(); // a request that fails
  ASSERT_NE(form->LbDebugInfo0()->Caption(), "");
  form->JvXPBtnNewVO()->Click();
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), 0);
  EXPECT_FALSE(form->Record().NewRecord());
  EXPECT_EQ(Row("NVO").OrigValue, Field("cNVO").Text());
}

TEST_F(SaveServerTest, NewSavesThePendingChangeFirst) {
  Field("cCV").SetText("42");
  form->JvXPBtnNewVO()->Click();
  EXPECT_EQ(Stored("CV"), "42");
  EXPECT_TRUE(form->Record().NewRecord());
  EXPECT_EQ(Row("NVO").OrigValue, "");
}

TEST_F(SaveServerTest, NewKeepsAChangeWhoseSaveFails) {
  Field("cCV").SetText("42");
  server.Stop();
  form->JvXPBtnNewVO()->Click();
  EXPECT_FALSE(form->Record().NewRecord());
  EXPECT_EQ(Field("cCV").Text(), "42");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(form->LbDebugInfo2()->Caption().find("Insert"), std::string::npos);
}

} // namespace
} // namespace orvane
