// The journal of the changes, as the dealer reads it with orvane-server --journal: which
// workstation changed what and when, every row a statement changed, and nothing for a
// statement that changed nothing.
#include "ServerFixture.h"
#include "support/PostgresCluster.h"
#include "support/ProgramRun.h"

#include <gmock/gmock.h>

#include <chrono>
#include <ctime>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

std::string UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// An entry with its time (the first 19 characters) taken out.
std::string Untimed(const std::string& entry) {
  return "TIME" + entry.substr(19);
}

class JournalTest : public ServerFixture {
protected:
  // A deadline that ordinary statements never reach, even on a loaded machine, and the runaway
  // always does.
  JournalTest() : ServerFixture({.Arguments = {"--query-timeout", "1"}}) {}
};

TEST_F(JournalTest, TellsFromWhichWorkstationAndWhenAPriceWasChanged) {
  std::string before = UtcNow();
  ASSERT_THAT(LogItems(Update("Update tVehicles set PrixVente=10500 where idVO=1234").Body),
              IsEmpty());
  ASSERT_THAT(LogItems(Update("Update tVehicles set PrixVente=7300 where idVO=1235").Body),
              IsEmpty());
  std::string after = UtcNow();

  std::vector<std::string> entries = JournalEntries({"--vehicle", "1234"});
  ASSERT_THAT(entries, SizeIs(1));
  std::string changedAt = entries[0].substr(0, 19);
  EXPECT_GE(changedAt, before);
  EXPECT_LE(changedAt, after);
  EXPECT_EQ(Untimed(entries[0]), "TIME UTC from 127.0.0.1: AxUpdate, 1 row\n"
                                 "  tVehicles: row 10, vehicle 1234\n"
                                 "    PrixVente: 9990.5 -> 10500\n"
                                 "  Update tVehicles set PrixVente=10500 where idVO=1234");
  // Unfiltered, both changes, oldest first.
  entries = JournalEntries();
  ASSERT_THAT(entries, SizeIs(2));
  EXPECT_THAT(entries[1], testing::EndsWith("where idVO=1235"));
}

TEST_F(JournalTest, AStatementThatChangedNothingLeavesNoEntry) {
  struct Case {
    std::string Script, Sql;
    bool Refused;
  };
  const Case cases[] = {
      {"AxUpdate", "Update tVehicles set PrixVente=1 where idVO=999", true}, // matches no row
      {"AxUpdate", "Update tVehicles set KMS= where idVO=1234", true},
      {"AxUpdate", "Update tVehicles set KMS=(" + Runaway() + ") where idVO=1234", true},
      // The row was changed, then the foreign key refused the statement.
      {"AxUpdate", "Update [tVO - Frevo] set idVO=999 where idFrevo=17", true},
      {"AxInsert", "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 999)", true},
      {"AxUpdate", "Delete * from [tVO - Frevo] where idVO=999", false}, // nothing to delete
  };
  for (const Case& c : cases)
    EXPECT_EQ(LogItems(Script(c.Script, "SQLExecute=" + c.Sql).Body).empty(), !c.Refused) << c.Sql;
  EXPECT_THAT(JournalEntries(), IsEmpty());

  // The next change on the same connection lists its own rows only.
  ASSERT_THAT(LogItems(Update("Update tVehicles set KMS=1 where idVO=1235").Body), IsEmpty());
  std::vector<std::string> entries = JournalEntries();
  ASSERT_THAT(entries, SizeIs(1));
  EXPECT_EQ(Untimed(entries[0]), "TIME UTC from 127.0.0.1: AxUpdate, 1 row\n"
                                 "  tVehicles: row 11, vehicle 1235\n"
                                 "    KMS: 15000 -> 1\n"
                                 "  Update tVehicles set KMS=1 where idVO=1235");
}

TEST_F(JournalTest, RecordsTheKeyOfAnInsertedRowAndTheRowsADeleteRemoved) {
  std::string inserted = FirstValue(
      Insert("Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) Values (:NewID, 1234, "
             "'Pneus')")
          .Body,
      "NewID");
  ASSERT_EQ(inserted, "18");
  ASSERT_THAT(LogItems(Update("Delete * from [tVO - Frevo] where idVO=1234").Body), IsEmpty());

  std::vector<std::string> entries = JournalEntries({"--vehicle", "1234"});
  ASSERT_THAT(entries, SizeIs(2));
  EXPECT_EQ(Untimed(entries[0]), "TIME UTC from 127.0.0.1: AxInsert, 1 row\n"
                                 "  tVO - Frevo: row 18, vehicle 1234\n"
                                 "    LibelleFrevo: NULL -> Pneus\n"
                                 "    idFrevo: NULL -> 18\n"
                                 "    idVO: NULL -> 1234\n"
                                 "  Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) "
                                 "Values (:NewID, 1234, 'Pneus')");
  // A delete keeps the values the row had.
  EXPECT_EQ(Untimed(entries[1]), "TIME UTC from 127.0.0.1: AxUpdate, 2 rows\n"
                                 "  tVO - Frevo: row 17, vehicle 1234\n"
                                 "    DateFrevo: 2008-03-01 -> NULL\n"
                                 "    LibelleFrevo: Vidange -> NULL\n"
                                 "    MontantHT: 80 -> NULL\n"
                                 "    TypeFrevo: Interne -> NULL\n"
                                 "    idFrevo: 17 -> NULL\n"
                                 "    idVO: 1234 -> NULL\n"
                                 "  tVO - Frevo: row 18, vehicle 1234\n"
                                 "    LibelleFrevo: Pneus -> NULL\n"
                                 "    idFrevo: 18 -> NULL\n"
                                 "    idVO: 1234 -> NULL\n"
                                 "  Delete * from [tVO - Frevo] where idVO=1234");
  EXPECT_THAT(JournalEntries({"--vehicle", "1235"}), IsEmpty());
}

TEST_F(JournalTest, ARowMovedToAnotherVehicleIsInTheJournalOfBoth) {
  ASSERT_THAT(LogItems(Update("Update [tVO - Frevo] set idVO=1235 where idFrevo=17").Body),
              IsEmpty());
  const std::string moved = "TIME UTC from 127.0.0.1: AxUpdate, 1 row\n"
                            "  tVO - Frevo: row 17, vehicle 1234\n"
                            "    idVO: 1234 -> 1235\n"
                            "  tVO - Frevo: row 17, vehicle 1235\n"
                            "  Update [tVO - Frevo] set idVO=1235 where idFrevo=17";
  for (const char* vehicle : {"1234", "1235"}) {
    std::vector<std::string> entries = JournalEntries({"--vehicle", vehicle});
    ASSERT_THAT(entries, SizeIs(1)) << vehicle;
    EXPECT_EQ(Untimed(entries[0]), moved) << vehicle;
  }
}

// The row of the old key is gone and one of the new key appeared: both are changes.
TEST_F(JournalTest, ARowGivenAnotherKeyIsInTheJournalUnderBothKeys) {
  ASSERT_THAT(LogItems(Update("Update [tVO - Frevo] set idFrevo=40 where idFrevo=17").Body),
              IsEmpty());
  std::vector<std::string> entries = JournalEntries();
  ASSERT_THAT(entries, SizeIs(1));
  EXPECT_EQ(Untimed(entries[0]), "TIME UTC from 127.0.0.1: AxUpdate, 1 row\n"
                                 "  tVO - Frevo: row 17, vehicle 1234\n"
                                 "  tVO - Frevo: row 40, vehicle 1234\n"
                                 "    idFrevo: 17 -> 40\n"
                                 "  Update [tVO - Frevo] set idFrevo=40 where idFrevo=17");
}

TEST_F(JournalTest, SinceADayShowsTheChangesFromThatDayOn) {
  ASSERT_THAT(LogItems(Update("Update tVehicles set KMS=1 where idVO=1234").Body), IsEmpty());
  std::vector<std::string> entries = JournalEntries();
  ASSERT_THAT(entries, SizeIs(1));
  // The day of the change, and the next one.
  std::tm day{};
  ASSERT_NE(strptime(entries[0].substr(0, 10).c_str(), "%Y-%m-%d", &day), nullptr);
  char dayText[16], nextText[16];
  std::strftime(dayText, sizeof dayText, "%Y-%m-%d", &day);
  day.tm_mday += 1;
  std::time_t next = timegm(&day);
  std::strftime(nextText, sizeof nextText, "%Y-%m-%d", std::gmtime(&next));

  EXPECT_EQ(JournalEntries({"--since", dayText}), entries);
  EXPECT_THAT(JournalEntries({"--since", nextText}), IsEmpty());
  EXPECT_THAT(JournalEntries({"--since", dayText, "--vehicle", "1235"}), IsEmpty());
}

TEST_F(JournalTest, AStatementOfSeveralLinesStaysInsideItsEntry) {
  // A comment whose second line looks like the start of another entry.
  ASSERT_THAT(LogItems(Update("Update tVehicles set Commentaires='Vu%0D%0A2020-01-01 00:00:00 UTC "
                              "from 10.0.0.9: AxUpdate, 1 row[2J' where idVO=1234")
                           .Body),
              IsEmpty());
  std::vector<std::string> entries = JournalEntries();
  ASSERT_THAT(entries, SizeIs(1));
  EXPECT_EQ(Untimed(entries[0]), "TIME UTC from 127.0.0.1: AxUpdate, 1 row\n"
                                 "  tVehicles: row 10, vehicle 1234\n"
                                 "    Commentaires: NULL -> Vu\\x0D\\x0A2020-01-01 00:00:00 UTC "
                                 "from 10.0.0.9: AxUpdate, 1 row[2J\n"
                                 "  Update tVehicles set Commentaires='Vu\n"
                                 "  2020-01-01 00:00:00 UTC from 10.0.0.9: AxUpdate, 1 row"
                                 "[2J' where idVO=1234");
}

TEST_F(JournalTest, KeepsTheStatementAsSentInUtf8) {
  ASSERT_THAT(
      LogItems(Update("Update tVehicles set InfoCouleur='Gris m\xE9tal' where idVO=1234").Body),
      IsEmpty());
  std::vector<std::string> entries = JournalEntries();
  ASSERT_THAT(entries, SizeIs(1));
  EXPECT_THAT(entries[0], testing::EndsWith("set InfoCouleur='Gris m\xC3\xA9tal' where idVO=1234"));
}

TEST(JournalDatabaseTest, ADatabaseFromBeforeTheJournalGetsItsTables) {
  if (ServersOnPostgresql()) GTEST_SKIP() << "SQLite files from before the journal";
  ReferenceServer first;
  first.Stop();
  DatabaseFile(first).Execute(
      "DROP TABLE server.orvane_journal_rows; DROP TABLE server.orvane_journal");
  ReferenceServer second({.SameDatabaseAs = &first});
  DatabaseFile(second).Execute("INSERT INTO tConcessionCodes VALUES ('07');"
                               "INSERT INTO tVehicles (idtVO, idVO, Concession) VALUES (10, 1234, "
                               "'07')");
  ASSERT_THAT(LogItems(EditorGet(second.HttpRoot() + "AxUpdate?XMLC_OutputFormat=XML&SQLExecute="
                                                     "Update tVehicles set KMS=1 where idVO=1234")
                           .Body),
              IsEmpty());
  ProgramRun run =
      RunProgram(ORVANE_SERVER_PATH, {"--journal", "--db", first.DatabasePath().string()});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_THAT(run.Output, testing::HasSubstr("  tVehicles: row 10, vehicle 1234\n"));
}

TEST(JournalDatabaseTest, AMissingDatabaseIsAnErrorAndStaysMissing) {
  TempDir folder;
  std::filesystem::path database = folder / "mistyped.db";
  ProgramRun run = RunProgram(ORVANE_SERVER_PATH, {"--journal", "--db", database.string()});
  ExpectAnswer(run, {"--journal"}, 1, "orvane-server: no database " + database.string());
  EXPECT_FALSE(std::filesystem::exists(database));
}

} // namespace
} // namespace orvane::test
