// The version of each vehicle that the server keeps: raised by every change of the vehicle's
// row, cost rows and photo links, written by no client statement, and the refusal of a save
// made on a version the vehicle no longer has.
#include "ServerFixture.h"
#include "support/PostgresCluster.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class VehicleVersionTest : public ServerFixture {
protected:
  std::string VersionOf(const std::string& idVO) {
    return FirstValue(Query("SELECT VersionVO FROM tVehicles WHERE idVO=" + idVO).Body,
                      "VersionVO");
  }
  // A save made on version `version` of vehicle 1234.
  ScriptReply SaveOn(const std::string& script, const std::string& version,
                     const std::string& sql) {
    return Script(script, "idVO=1234&VersionVO=" + version + "&SQLExecute=" + sql);
  }
};

TEST_F(VehicleVersionTest, EveryChangeOfTheVehicleRaisesItsVersionByOne) {
  const std::string cases[][2] = {
      {"AxUpdate", "Update tVehicles set PrixVente=8150 where idVO=1234"},
      {"AxInsert",
       "Insert into [tVO - Frevo] (idFrevo, idVO, MontantHT) Values (:NewID, 1234, 310.5)"},
      {"AxUpdate", "Update [tVO - Frevo] set MontantHT=90 where idFrevo=17"},
      {"AxUpdate", "Delete * from [tVO - Frevo] where idFrevo=17"},
      {"AxUpdate", "Update [tVO - Liens Images] set NumImage=2 where idImage=3"},
      {"AxUpdate", "Delete * from [tVO - Liens Images] where idImage=3"},
  };
  long version = std::stol(VersionOf("1234"));
  const std::string other = VersionOf("1235");
  for (const auto& [script, sql] : cases) {
    ASSERT_THAT(LogItems(Script(script, "SQLExecute=" + sql).Body), IsEmpty()) << sql;
    EXPECT_EQ(VersionOf("1234"), std::to_string(++version)) << sql;
  }
  EXPECT_EQ(VersionOf("1235"), other);
  // A cost row moved to the other vehicle changes both.
  ASSERT_THAT(LogItems(Insert("Insert into [tVO - Frevo] (idFrevo, idVO) Values (40, 1234)").Body),
              IsEmpty());
  ASSERT_THAT(LogItems(Update("Update [tVO - Frevo] set idVO=1235 where idFrevo=40").Body),
              IsEmpty());
  EXPECT_EQ(VersionOf("1234"), std::to_string(version + 2));
  EXPECT_EQ(VersionOf("1235"), std::to_string(std::stol(other) + 1));
}

TEST_F(VehicleVersionTest, TheRecordDocumentCarriesTheVersion) {
  const std::string version = VersionOf("1234");
  ASSERT_FALSE(version.empty());
  EXPECT_EQ(FirstValue(Script("AxInfoVO", "idTVO=10&UserID=564").Body, "VersionVO"), version);
}

TEST_F(VehicleVersionTest, NoClientStatementWritesTheVersion) {
  const std::string cases[][2] = {
      {"AxUpdate", "Update tVehicles set VersionVO=1 where idVO=1234"},
      {"AxUpdate", "Update tVehicles set [versionvo]=VersionVO+1 where idVO=1234"},
      {"AxUpdate", "Update tVehicles set KMS=1, \"VersionVO\"=99 where idVO=1234"},
      {"AxInsert", "Insert into tVehicles (idtVO, idVO, Concession, VersionVO) Values (:NewID, "
                   ":NewIDbis, '07', 1)"},
  };
  const std::string before = VersionOf("1234");
  for (const auto& [script, sql] : cases) {
    std::vector<std::string> errors = LogItems(Script(script, "SQLExecute=" + sql).Body);
    ASSERT_THAT(errors, SizeIs(1)) << sql;
    EXPECT_THAT(errors[0], HasSubstr("VersionVO")) << sql;
  }
  EXPECT_EQ(VersionOf("1234"), before);
  // Reading it, also in the conditions of a write, is allowed.
  EXPECT_THAT(
      LogItems(Update("Update tVehicles set KMS=2 where idVO=1234 and VersionVO=" + before).Body),
      IsEmpty());
}

TEST_F(VehicleVersionTest, ASaveOnTheVersionShownIsStoredAndAnswersTheNewVersion) {
  const std::string version = VersionOf("1234");
  ScriptReply saved = SaveOn("AxUpdate", version, "Update tVehicles set KMS=43000 where idVO=1234");
  ASSERT_THAT(LogItems(saved.Body), IsEmpty());
  const std::string next = FirstValue(saved.Body, "VersionVO");
  EXPECT_EQ(next, std::to_string(std::stol(version) + 1));
  // The same user's next save, a cost line, made on the version the last one answered.
  ScriptReply cost = SaveOn("AxInsert", next,
                            "Insert into [tVO - Frevo] (idFrevo, idVO, MontantHT) Values (:NewID, "
                            "1234, 310.5)");
  ASSERT_THAT(LogItems(cost.Body), IsEmpty());
  EXPECT_EQ(FirstValue(cost.Body, "VersionVO"), std::to_string(std::stol(next) + 1));
  EXPECT_THAT(LogItems(SaveOn("AxUpdate", FirstValue(cost.Body, "VersionVO"),
                              "Update tVehicles set TotFrevo=390.5 where idVO=1234")
                           .Body),
              IsEmpty());
}

TEST_F(VehicleVersionTest, ASaveOnAnOlderVersionIsRefusedAndChangesNothing) {
  const std::string shown = VersionOf("1234");
  ASSERT_THAT(LogItems(Update("Update tVehicles set PrixVente=8150 where idVO=1234").Body),
              IsEmpty());
  const std::string stored = VersionOf("1234");
  for (const auto& [script, sql] :
       {std::pair<std::string, std::string>{"AxUpdate",
                                            "Update tVehicles set KMS=43000 where idVO=1234"},
        {"AxInsert", "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 1234)"},
        {"AxUpdate", "Delete * from [tVO - Frevo] where idFrevo=17"}}) {
    ScriptReply refused = SaveOn(script, shown, sql);
    std::vector<std::string> errors = LogItems(refused.Body);
    ASSERT_THAT(errors, SizeIs(1)) << sql;
    EXPECT_THAT(errors[0], HasSubstr("Conflit de version")) << sql;
    EXPECT_EQ(FirstValue(refused.Body, "VersionShown"), shown);
    EXPECT_EQ(FirstValue(refused.Body, "VersionFound"), stored);
    EXPECT_EQ(FirstValue(refused.Body, "ClientAddress"), "127.0.0.1");
    EXPECT_THAT(FirstValue(refused.Body, "ChangedAt"), SizeIs(19));
  }
  EXPECT_EQ(FirstValue(Query("SELECT KMS FROM tVehicles WHERE idVO=1234").Body, "KMS"), "42000");
  EXPECT_THAT(AllValues(Query("SELECT idFrevo FROM [tVO - Frevo] WHERE idVO=1234").Body, "idFrevo"),
              ElementsAre("17"));
  EXPECT_EQ(VersionOf("1234"), stored);

  // The journal keeps each refusal with the versions, under the vehicle.
  std::vector<std::string> entries = JournalEntries({"--vehicle", "1234"});
  ASSERT_THAT(entries, SizeIs(4));
  EXPECT_THAT(entries[1], HasSubstr("UTC from 127.0.0.1: AxUpdate, refused: vehicle 1234 was "
                                    "changed since (version " +
                                    shown + " shown, " + stored +
                                    " stored)\n"
                                    "  Update tVehicles set KMS=43000 where idVO=1234"));
}

TEST_F(VehicleVersionTest, ASaveOfOneVehicleChangesNoOther) {
  const std::string version = VersionOf("1234");
  std::vector<std::string> errors =
      LogItems(SaveOn("AxUpdate", version, "Update tVehicles set KMS=1 where idVO=1235").Body);
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], HasSubstr("autre v\xE9hicule"));
  EXPECT_EQ(FirstValue(Query("SELECT KMS FROM tVehicles WHERE idVO=1235").Body, "KMS"), "15000");
  EXPECT_THAT(LogItems(Script("AxUpdate", "idVO=1234&SQLExecute=Update tVehicles set KMS=1 where "
                                          "idVO=1234")
                           .Body),
              ElementsAre(HasSubstr("idVO et VersionVO")));
}

TEST_F(VehicleVersionTest, TheDesktopUserIsRecordedAsSent) {
  ScriptReply saved =
      RawGet(server_.HttpRoot() + "AxUpdate?SQLExecute=Update%20tVehicles%20set%20KMS=1%20where%20"
                                  "idVO=1234",
             {{"X-Orvane-Desktop-User", "j.ferrand%0A2020"}});
  ASSERT_THAT(LogItems(saved.Body), IsEmpty());
  std::vector<std::string> entries = JournalEntries();
  ASSERT_THAT(entries, SizeIs(1));
  EXPECT_THAT(entries[0],
              HasSubstr(" UTC from 127.0.0.1 (desktop user j.ferrand\\x0A2020): AxUpdate, 1 row"));
}

// The vehicle's history: both users' changes, newest first, with their values, and only for a
// vehicle of the user's concession.
TEST_F(VehicleVersionTest, TheHistoryListsTheChangesOfTheVehicleNewestFirst) {
  ASSERT_THAT(LogItems(Update("Update tVehicles set PrixVente=8150 where idVO=1234").Body),
              IsEmpty());
  ASSERT_THAT(LogItems(Update("Update tVehicles set KMS=1 where idVO=1235").Body), IsEmpty());
  ASSERT_THAT(
      LogItems(RawGet(server_.HttpRoot() +
                          "AxInsert?SQLExecute=Insert%20into%20[tVO%20-%20Frevo]%20(idFrevo,"
                          "%20idVO,%20MontantHT)%20Values%20(:NewID,%201234,%20310.5)",
                      {{"X-Orvane-Desktop-User", "jferrand"}})
                   .Body),
      IsEmpty());
  const std::string history = Script("AxHistory", "idVO=1234&UserConcession=07").Body;
  ASSERT_THAT(LogItems(history), IsEmpty());
  EXPECT_THAT(AllValues(history, "Script"), ElementsAre("AxInsert", "AxUpdate"));
  EXPECT_THAT(AllValues(history, "UserName"), ElementsAre("jferrand", ""));
  EXPECT_THAT(AllValues(history, "ClientAddress"), ElementsAre("127.0.0.1", "127.0.0.1"));
  EXPECT_THAT(AllValues(history, "ColumnName"),
              ElementsAre("MontantHT", "idFrevo", "idVO", "PrixVente"));
  EXPECT_THAT(AllValues(history, "NewValue"), ElementsAre("310.5", "18", "1234", "8150"));
  EXPECT_THAT(AllValues(history, "OldValue"), ElementsAre("", "", "", "9990.5"));
  EXPECT_THAT(AllValues(history, "OldNull"), ElementsAre("1", "1", "1"));

  for (const char* query : {"idVO=1234&UserConcession=69", "idVO=12x&UserConcession=07"})
    EXPECT_THAT(LogItems(Script("AxHistory", query).Body), ElementsAre(HasSubstr("introuvable")))
        << query;
}

// A database made before the versions gets the column and its triggers at the next start.
TEST(VehicleVersionDatabaseTest, ADatabaseFromBeforeTheVersionsGetsThem) {
  if (ServersOnPostgresql()) GTEST_SKIP() << "SQLite files from before the versions";
  ReferenceServer first;
  first.Stop();
  DatabaseFile(first).Execute(R"sql(
    DROP TRIGGER orvane_version_of_vehicle;
    DROP TRIGGER "orvane_version_of tVO - Frevo INSERT";
    DROP TRIGGER "orvane_version_of tVO - Frevo UPDATE";
    DROP TRIGGER "orvane_version_of tVO - Frevo DELETE";
    DROP TRIGGER "orvane_version_of tVO - Liens Images INSERT";
    DROP TRIGGER "orvane_version_of tVO - Liens Images UPDATE";
    DROP TRIGGER "orvane_version_of tVO - Liens Images DELETE";
    ALTER TABLE tVehicles DROP COLUMN VersionVO;
    ALTER TABLE server.orvane_journal DROP COLUMN UserName;
    DROP TABLE server.orvane_journal_values;
    INSERT INTO tConcessionCodes VALUES ('07');
    INSERT INTO tVehicles (idtVO, idVO, Concession) VALUES (10, 1234, '07');
  )sql");
  ReferenceServer second({.SameDatabaseAs = &first});
  auto version = [&] {
    return FirstValue(
        EditorGet(
            second.HttpRoot() +
            "AxQuery?XMLC_OutputFormat=XML&SQL=SELECT VersionVO FROM tVehicles WHERE idVO=1234")
            .Body,
        "VersionVO");
  };
  EXPECT_EQ(version(), "1");
  ASSERT_THAT(LogItems(EditorGet(second.HttpRoot() + "AxInsert?XMLC_OutputFormat=XML&SQLExecute="
                                                     "Insert into [tVO - Frevo] (idFrevo, idVO) "
                                                     "Values (:NewID, 1234)")
                           .Body),
              IsEmpty());
  EXPECT_EQ(version(), "2");
}

} // namespace
} // namespace orvane::test
