// The search panel against the reference server: demo record 1 (stock number 3400) is shown;
// the numbers of site AUBENAS in concession 07 are 3400, 3412, 3424, 3436...; 3403 is at
// PRIVAS in the same concession, 3406 in concession 69.
#include "SearchFixture.h"

#include "net/RequestOperations.h"
#include "record/RecordSave.h"
#include "search/RecordSearch.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

namespace orvane {
namespace {

class RecordSearchTest : public test::SearchFixture {
protected:
  // Opens the panel and types text as the number to search.
  void OpenWith(const std::string& text) {
    form->Control<TJvXPButton>("JvXPBtnSearch").Click();
    SearchNVO().SetText(text);
  }
  void Click(const std::string& button) { form->FindControl(button).Click(); }
  TCustomEdit& SearchNVO() const { return Field("SearchNVO"); }
  std::string Caption(const std::string& label) const {
    return form->Control<TLabel>(label).Caption();
  }
  // The make of the vehicle of stock number nvo, as the panel shows it.
  std::string MakeOf(const std::string& nvo) const {
    return Utf8ToCp1252(Sql("SELECT InfoMarque FROM tVehicles WHERE NVO = " + nvo).value());
  }
  std::string SearchUrl(const std::string& sql) const {
    return form->HttpRoot() + "AxQuery?XMLC_OutputFormat=XML&SQL=" + sql;
  }
  // Whether the record shown is still record 1, as it was loaded.
  void ExpectRecordOneShown(const std::string& url) const {
    EXPECT_EQ(Field("cNVO").Text(), "3400");
    EXPECT_EQ(form->LbIdTVO()->Caption(), "1");
    EXPECT_EQ(form->Record().CurrentUrl(), url);
  }
};

TEST_F(RecordSearchTest, AnExistingNumberLoadsItsRecordAndHidesThePanel) {
  form->Control<TJvXPButton>("JvXPBtnSearch").Click();
  EXPECT_TRUE(form->Control<TPanel>("PanelSearch").Visible());
  EXPECT_EQ(SearchNVO().Text(), "3400");
  SearchNVO().SetText("3436");
  Click("BtnOKSearch");
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->Control<TPanel>("PanelSearch").Visible());
  EXPECT_EQ(Field("cNVO").Text(), "3436");
  EXPECT_EQ(form->LbIdTVO()->Caption(), "13");
  EXPECT_EQ(form->Search.FoundIdTVO, "");
  // The refresh loads the record found, not the search's reply.
  EXPECT_EQ(form->Record().CurrentUrl(), form->RecordUrl("13"));
  form->JvXPBtnActualize()->Click();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(Field("cNVO").Text(), "3436");
  EXPECT_EQ(form->LbIdTVO()->Caption(), "13");
}

TEST_F(RecordSearchTest, AMissingNumberShowsItsNeighbourAndASecondOKLoadsIt) {
  const std::string url = form->Record().CurrentUrl();
  OpenWith("3401");
  Click("BtnOKSearch");
  EXPECT_EQ(form->LbDebugInfo1()->Caption(),
            SearchUrl("SELECT TOP 1 NVO, idtVO, idVO, InfoMarque, InfoVersion FROM tVehicles WHERE "
                      "(NVO>=3401)  AND (Concession='07')  AND (Site='AUBENAS') ORDER BY NVO"));
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), Utf8ToCp1252("3401 non trouvé..."));
  EXPECT_EQ(Caption("LbSearchMessage"), Utf8ToCp1252("3401 non trouvé : 3412 proposé"));
  EXPECT_TRUE(form->Control<TPanel>("PanelSearch").Visible());
  EXPECT_EQ(SearchNVO().Text(), "3412");
  EXPECT_EQ(Caption("LbInfSearch1"), MakeOf("3412"));
  EXPECT_EQ(Caption("LbInfSearch2"),
            Utf8ToCp1252(Sql("SELECT InfoVersion FROM tVehicles WHERE NVO = 3412").value()));
  EXPECT_EQ(form->Search.FoundIdTVO, "5");
  // The server sends the row found only, not every row above the number.
  const std::string reply = LoadTextFile(ReplyFile("XmlSearch.xml"));
  EXPECT_EQ(reply.find("<AXQuery>"), reply.rfind("<AXQuery>"));
  ExpectRecordOneShown(url);

  Click("BtnOKSearch");
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->Control<TPanel>("PanelSearch").Visible());
  EXPECT_EQ(form->LbIdTVO()->Caption(), "5");
  EXPECT_EQ(Field("cVNNVO").Text(), "3412"); // an order: shown on its own page
}

// The comparison with the number found is textual: only the number as the server writes it
// counts as found, though blanks and zeros in front ask for the same number.
class NumberNotTypedAsStoredTest : public RecordSearchTest,
                                   public ::testing::WithParamInterface<std::string> {};

TEST_P(NumberNotTypedAsStoredTest, IsNeverFoundButItsNumberIsOffered) {
  const std::string url = form->Record().CurrentUrl();
  OpenWith(GetParam());
  Click("BtnOKSearch");
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), GetParam() + Utf8ToCp1252(" non trouvé..."));
  EXPECT_EQ(SearchNVO().Text(), "3436");
  ExpectRecordOneShown(url);
  Click("BtnOKSearch");
  EXPECT_EQ(form->LbIdTVO()->Caption(), "13");
  EXPECT_FALSE(form->Control<TPanel>("PanelSearch").Visible());
}

INSTANTIATE_TEST_SUITE_P(Typed, NumberNotTypedAsStoredTest,
                         ::testing::Values("03436", " 3436", "3436 "));

TEST_F(RecordSearchTest, PreviousAndNextWalkTheNeighboursAndCancelLeavesTheRecord) {
  const std::string url = form->Record().CurrentUrl();
  OpenWith("3400");
  Click("BtnNextSearch");
  EXPECT_EQ(SearchNVO().Text(), "3412");
  Click("BtnNextSearch");
  EXPECT_EQ(SearchNVO().Text(), "3424");
  EXPECT_EQ(Caption("LbInfSearch1"), MakeOf("3424"));
  EXPECT_EQ(form->Search.FoundIdTVO, "9");
  Click("BtnPrevSearch");
  EXPECT_EQ(form->LbDebugInfo1()->Caption(),
            SearchUrl("SELECT TOP 1 NVO, idtVO, idVO, InfoMarque, InfoVersion FROM tVehicles WHERE "
                      "(NVO<3424)  AND (Concession='07')  AND (Site='AUBENAS') ORDER BY NVO desc"));
  EXPECT_EQ(SearchNVO().Text(), "3412");
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  ExpectRecordOneShown(url);

  Click("BtnCancelSearch");
  EXPECT_FALSE(form->Control<TPanel>("PanelSearch").Visible());
  ExpectRecordOneShown(url);
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  // Neither the refresh nor a reload of the costs downloads the search's reply as the record.
  form->JvXPBtnActualize()->Click();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  ExpectRecordOneShown(url);
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  EXPECT_GE(form->Control<TNextGrid>("ngFrevo").RowCount(), 2);
}

// Nothing before the lowest number: the panel says so and keeps the number for the next try.
TEST_F(RecordSearchTest, PreviousOnTheLowestNumberSaysSoAndKeepsTheField) {
  OpenWith("3400");
  Click("BtnPrevSearch");
  EXPECT_EQ(Caption("LbSearchMessage"), Utf8ToCp1252("Aucun numéro avant 3400"));
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), Utf8ToCp1252("Aucun numéro avant 3400"));
  EXPECT_EQ(SearchNVO().Text(), "3400");
  EXPECT_EQ(form->Search.FoundIdTVO, "");
  EXPECT_EQ(Field("cNVO").Text(), "3400");
  // OK then opens the number kept, and the message goes with the panel.
  Click("BtnOKSearch");
  EXPECT_FALSE(form->Control<TPanel>("PanelSearch").Visible());
  EXPECT_EQ(Caption("LbSearchMessage"), "");
}

struct SiteCase {
  std::string Site;
  std::string From;
  std::string Next; // the number Next finds, empty for none
};

void PrintTo(const SiteCase& c, std::ostream* out) {
  *out << "site \"" << c.Site << "\" from " << c.From;
}

class SiteScopeTest : public RecordSearchTest, public ::testing::WithParamInterface<SiteCase> {};

// "#" and "*" stand for every site of the concession; any other site, the empty one included,
// for itself only. Other concessions are never reached.
TEST_P(SiteScopeTest, NextFindsTheNextNumberOfTheUsersSites) {
  form->Set_UserSite(GetParam().Site);
  OpenWith(GetParam().From);
  Click("BtnNextSearch");
  // Without a number after it, the number typed stays and the panel says so.
  const bool none = GetParam().Next.empty();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(),
            none ? Utf8ToCp1252("Aucun numéro après ") + GetParam().From : "");
  EXPECT_EQ(SearchNVO().Text(), none ? GetParam().From : GetParam().Next);
}

INSTANTIATE_TEST_SUITE_P(Sites, SiteScopeTest,
                         ::testing::Values(SiteCase{"AUBENAS", "3400", "3412"},
                                           SiteCase{"PRIVAS", "3400", "3403"},
                                           SiteCase{"#", "3400", "3403"},
                                           SiteCase{"*", "3403", "3412"},
                                           SiteCase{"", "3400", ""}));

// The user's values are texts of the statement: quotes in them change nothing it asks.
TEST_F(RecordSearchTest, QuotesInTheUsersConcessionOrSiteStayInsideTheirTexts) {
  for (auto [concession, site] :
       {std::pair{"07') OR ('1'='1", "#"}, std::pair{"07", "AUBENAS') OR ('1'='1"}}) {
    SCOPED_TRACE(std::string(concession) + " / " + site);
    form->Set_UserConcession(concession);
    form->Set_UserSite(site);
    OpenWith("3400");
    Click("BtnNextSearch");
    // No row matches the quoted texts: there is no number after 3400 for them.
    EXPECT_EQ(form->LbDebugInfo0()->Caption(), Utf8ToCp1252("Aucun numéro après 3400"));
    EXPECT_EQ(form->Search.FoundIdTVO, "");
  }
}

class TextThatIsNoNumberTest : public RecordSearchTest,
                               public ::testing::WithParamInterface<std::string> {};

// Nothing but digits reaches the statement: other text is not sent at all.
TEST_P(TextThatIsNoNumberTest, SendsNothing) {
  const std::string url = form->Record().CurrentUrl();
  const std::string shownUrl = form->LbDebugInfo1()->Caption();
  for (const char* button : {"BtnOKSearch", "BtnNextSearch", "BtnPrevSearch"}) {
    SCOPED_TRACE(button);
    OpenWith(GetParam());
    Click(button);
    EXPECT_TRUE(form->LbDebugInfo0()->Caption().starts_with(Utf8ToCp1252("Recherche non envoyée")))
        << form->LbDebugInfo0()->Caption();
    EXPECT_EQ(form->LbDebugInfo1()->Caption(), shownUrl);
    EXPECT_EQ(environment.ReplyFile("XmlSearch.xml"), std::nullopt);
    EXPECT_EQ(SearchNVO().Text(), GetParam());
    EXPECT_TRUE(form->Control<TPanel>("PanelSearch").Visible());
    ExpectRecordOneShown(url);
  }
}

INSTANTIATE_TEST_SUITE_P(Typed, TextThatIsNoNumberTest,
                         ::testing::Values("0) OR (1=1", "3400) OR (Concession<>'07'", "-3400",
                                           "+3400", "3400.5", "34 00", "", " ", "abc"));

TEST_F(RecordSearchTest, OKSavesThePendingChangeBeforeLoading) {
  Field("cCV").SetText("42");
  ASSERT_TRUE(form->JvXPBtnSave()->Enabled());
  OpenWith("3436");
  Click("BtnOKSearch");
  EXPECT_EQ(Sql("SELECT CV FROM tVehicles WHERE idtVO = 1"), "42");
  EXPECT_EQ(form->LbIdTVO()->Caption(), "13");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

TEST_F(RecordSearchTest, OKStaysOnTheRecordWhenItsSaveFails) {
  const std::string url = form->Record().CurrentUrl();
  form->Record().Pages()[0].TableName = "tInconnue"; // the server refuses the update
  Field("cCV").SetText("42");
  OpenWith("3436");
  Click("BtnOKSearch");
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(environment.ReplyFile("XmlSearch.xml"), std::nullopt);
  EXPECT_TRUE(form->Control<TPanel>("PanelSearch").Visible());
  ExpectRecordOneShown(url);
  EXPECT_EQ(Field("cCV").Text(), "42");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
}

TEST_F(RecordSearchTest, ARecordThatCannotBeLoadedKeepsTheRecordShownAndThePanel) {
  const std::string url = form->Record().CurrentUrl();
  // The record document is refused for an unknown user; the search still answers.
  Sql("DELETE FROM tUserGroups WHERE idUser = 564");
  Sql("DELETE FROM tUsers WHERE idUser = 564");
  OpenWith("3436");
  Click("BtnOKSearch");
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_TRUE(form->Control<TPanel>("PanelSearch").Visible());
  ExpectRecordOneShown(url);
}

TEST_F(RecordSearchTest, CancelClearsOnlyTheSearchsOwnMessage) {
  OpenWith("3401");
  Click("BtnOKSearch");
  ASSERT_NE(form->LbDebugInfo0()->Caption(), "");
  Click("BtnCancelSearch");
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  form->JvXPBtnNewVO()->Click();
  EXPECT_TRUE(form->Record().NewRecord());

  // A save's error is not the search's: it stays.
  form->JvXPBtnActualize()->Click();
  form->Record().Pages()[0].TableName = "tInconnue";
  Field("cCV").SetText("42");
  form->JvXPBtnSave()->Click();
  const std::string error = form->LbDebugInfo0()->Caption();
  ASSERT_NE(error, "");
  form->Control<TJvXPButton>("JvXPBtnSearch").Click();
  Click("BtnCancelSearch");
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), error);
}

} // namespace
} // namespace orvane
