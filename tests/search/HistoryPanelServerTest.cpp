// The history panel of the record shown, against the reference server with its demo data:
// the changes of two workstations listed newest first with their old and new values under the
// fields' labels, a new record without history, a server that does not answer.
#include "SearchFixture.h"

#include "net/HttpClient.h"
#include "net/RequestOperations.h"
#include "platform/RegionalSettings.h"
#include "record/RecordSave.h"
#include "search/HistoryPanel.h"
#include "support/FormStartUp.h"
#include "support/ScopedRegionalSettings.h"
#include "support/TempDir.h"
#include "text/Cp1252.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class HistoryPanelServerTest : public SearchFixture {
protected:
  // The lines the panel lists once the history button is clicked, in UTF-8.
  std::vector<std::string> ClickHistory() {
    form->Control<TJvXPButton>("JvXPBtnHistory").Click();
    EXPECT_TRUE(form->Control<TPanel>("PanelHistory").Visible());
    std::vector<std::string> lines;
    for (const std::string& item : form->Control<TListBox>("HistoryList").Items())
      lines.push_back(Cp1252ToUtf8(item));
    return lines;
  }
  ScopedRegionalSettings regional;
};

TEST_F(HistoryPanelServerTest, ListsBothUsersChangesWithTheirOldAndNewValues) {
  RegionalSettings settings = Regional();
  settings.DecimalSeparator = ',';
  SetRegionalSettings(settings);
  Field("cPrixVente").SetText("8150");
  form->JvXPBtnSave()->Click();
  // Another editor, on the same vehicle, changes the mileage.
  auto other = std::make_unique<TAxOrvane>();
  StartUp(*other, server);
  other->Control<TCustomEdit>("cKMS").SetText("51000");
  other->JvXPBtnSave()->Click();
  ASSERT_EQ(other->LbDebugInfo0()->Caption(), "");
  other.reset();
  // And a third adds a cost.
  HttpClient costs;
  ASSERT_EQ(RequestOperations::ErrorItems(costs.Get(
                server.HttpRoot() + "AxInsert?XMLC_OutputFormat=XML&SQLExecute=Insert%20into%20"
                                    "[tVO%20-%20Frevo]%20(idFrevo,%20idVO,%20MontantHT)%20Values%20"
                                    "(:NewID,%201001,%20310.5)")),
            "");

  const std::string kms = form->Control<TCustomEdit>("cKMS").Text();
  EXPECT_EQ(form->Control<TJvXPButton>("JvXPBtnHistory").Hint(), "Historique");
  const std::vector<std::string> lines = ClickHistory();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_THAT(lines[0], testing::EndsWith(" - poste 127.0.0.1 : frais"));
  EXPECT_THAT(lines, testing::Contains("    Montant HT : (vide) -> 310,50"));
  EXPECT_THAT(lines, testing::Contains("    Kilomètres : " + kms + " -> 51000"));
  const auto firstSave = std::find_if(lines.begin() + 1, lines.end(), [](const std::string& line) {
    return line.find(" - poste ") != std::string::npos;
  });
  ASSERT_NE(firstSave, lines.end());
  EXPECT_THAT(*firstSave, HasSubstr(" - poste 127.0.0.1 (utilisateur déclaré par le poste : "));
  EXPECT_THAT(*firstSave, testing::EndsWith(") : fiche"));
  EXPECT_THAT(lines, testing::Contains("    Prix vente : 7 990,00 -> 8 150,00"));
  EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("MontantHT"))));
  // The margins, which the structure gives no label, under the form's own caption beside them.
  EXPECT_THAT(lines, testing::Contains(testing::StartsWith("    Marge brute : ")));
  EXPECT_THAT(lines, testing::Not(testing::Contains(HasSubstr("MBrute"))));
  form->Control<TButton>("BtnCloseHistory").Click();
  EXPECT_FALSE(form->Control<TPanel>("PanelHistory").Visible());
  // A record load takes the panel of the record before it away.
  ClickHistory();
  form->JvXPBtnActualize()->Click();
  EXPECT_FALSE(form->Control<TPanel>("PanelHistory").Visible());
  EXPECT_EQ(form->Control<TListBox>("HistoryList").ItemCount(), 0);
}

// A stored value of an amount that is no number is listed as it is, never as 0.
TEST_F(HistoryPanelServerTest, AnAmountStoredAsAnotherTextIsListedAsStored) {
  RegionalSettings settings = Regional();
  settings.DecimalSeparator = ',';
  SetRegionalSettings(settings);
  TempDir folder;
  const std::string reply = (folder / "history.xml").string();
  std::ofstream(reply, std::ios::binary)
      << "<HistoryS><History><ChangedAt>2027-01-04 10:00:00</ChangedAt>"
         "<ClientAddress>10.0.0.2</ClientAddress><ValueS><Value><TableName>tVehicles</TableName>"
         "<ColumnName>PrixVente</ColumnName><OldValue>7990</OldValue><NewValue>n/c</NewValue>"
         "</Value><Value><TableName>tVehicles</TableName><ColumnName>PrixVente</ColumnName>"
         "<OldValue>12 000</OldValue><NewValue>1e3</NewValue></Value></ValueS></History>"
         "</HistoryS>";
  EXPECT_THAT(form->History.HistoryLines(reply),
              testing::IsSupersetOf(
                  {"    Prix vente : 7 990,00 -> n/c", "    Prix vente : 12 000 -> 1 000,00"}));
}

TEST_F(HistoryPanelServerTest, ANewRecordHasNoHistoryYet) {
  form->JvXPBtnNewVO()->Click();
  EXPECT_THAT(ClickHistory(), ElementsAre("Un nouveau véhicule n'a pas encore d'historique."));
}

TEST_F(HistoryPanelServerTest, AServerThatDoesNotAnswerIsToldPlainly) {
  server.Stop();
  std::vector<std::string> lines = ClickHistory();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], StartsWith("Le serveur n'a pas donné l'historique du véhicule : "));
}

} // namespace
} // namespace orvane::test
