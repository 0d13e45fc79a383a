// One request must not hurt the others: a runaway statement is interrupted at the query
// deadline and gives its locks back, a value or a reply beyond its limit is an error item, and
// the stop signal ends running statements.
#include "ServerFixture.h"
#include "support/PostgresCluster.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>

#include <future>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Returns once the server runs a write that holds the lock (or after many tries, in which case
// the test goes on without that certainty).
void AwaitWriteLock(const ReferenceServer& server) {
  DatabaseFile db(server);
  for (int attempt = 0; attempt < 100000 && !db.WriteUnderWay(); ++attempt) {
  }
}

class QueryDeadlineTest : public ServerFixture {
protected:
  QueryDeadlineTest() : ServerFixture({.Arguments = {"--query-timeout", "0.2"}}) {}
};

TEST_F(QueryDeadlineTest, ARunawayQueryIsInterruptedWithAnErrorItem) {
  std::vector<std::string> items = LogItems(Query(Runaway()).Body);
  ASSERT_THAT(items, SizeIs(1));
  EXPECT_THAT(items[0], HasSubstr("temps permis de 200 ms"));
  EXPECT_THAT(LogItems(Query("SELECT NVO FROM tVehicles").Body), IsEmpty());
}

TEST_F(QueryDeadlineTest, AnAbandonedUpdateGivesItsLockBackToTheNextSave) {
  auto runaway = std::async(std::launch::async, [&] {
    return Update("Update tVehicles set KMS=(" + Runaway() + ") where idVO=1234");
  });
  AwaitWriteLock(server_);
  // Waits for the lock, which the runaway gives back at its deadline.
  EXPECT_THAT(LogItems(Update("Update tVehicles set CV=7 where idVO=1235").Body), IsEmpty());
  EXPECT_THAT(LogItems(runaway.get().Body), ElementsAre(HasSubstr("interrompue")));
  EXPECT_THAT(db_.Rows("SELECT KMS, CV FROM tVehicles WHERE idVO IN (1234, 1235) ORDER BY idVO"),
              ElementsAre("42000|5", "15000|7"));
}

TEST(ServerStopTest, SigtermInterruptsARunningStatementAndStopsCleanly) {
  ReferenceServer server({.Arguments = {"--query-timeout", "3600"}});
  auto runaway = std::async(std::launch::async, [&] {
    try {
      return EditorGet(server.HttpRoot() +
                       "AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Delete * "
                       "from [tVO - Frevo] where idFrevo=(" +
                       Runaway() + ")")
          .Body;
    } catch (const std::runtime_error& error) { // the stop may close the connection first
      return std::string(error.what());
    }
  });
  AwaitWriteLock(server);
  int status = server.Stop(); // killed if it does not stop in a generous grace period
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  runaway.get();
}

class ValueLimitTest : public ServerFixture {};

TEST_F(ValueLimitTest, AHugeValueIsRefusedAndNothingIsStored) {
  std::string before = db_.Snapshot();
  // 5 KB of request that would make a value of 729 MB.
  std::string huge = "'" + std::string(900, 'a') + "'";
  for (int i = 0; i < 3; ++i)
    huge = "replace(replace(" + huge + ", 'a', 'aaaaaaaaa'), 'a', 'aaaaaaaaa')";
  // SQLite refuses to make the value; PostgreSQL, which bounds a value only at 1 GB, is never
  // asked to: replace, which grows a value without bound there, is not for its clients.
  const char* refusal =
      ServersOnPostgresql() ? "fonction replace interdite" : "taille permise de 512 Ko";
  ScriptReply update = Update("Update tVehicles set Commentaires=" + huge + " where idVO=1234");
  EXPECT_THAT(LogItems(update.Body), ElementsAre(HasSubstr(refusal))) << update.Body.substr(0, 300);
  EXPECT_EQ(db_.Snapshot(), before);
  ScriptReply query = Query("SELECT length(" + huge + ") AS n");
  EXPECT_THAT(LogItems(query.Body), ElementsAre(HasSubstr(refusal))) << query.Body.substr(0, 300);
}

TEST_F(ValueLimitTest, AReplyBeyondItsCapIsAnErrorItem) {
  // 4096 rows of 6000 characters: 24 MB of reply.
  std::string rows = "(SELECT 1 UNION ALL SELECT 2)";
  std::string sql = "SELECT '" + std::string(6000, 'y') + "' AS big FROM " + rows + " a";
  for (char name = 'b'; name <= 'l'; ++name)
    sql += ", " + rows + " " + name;
  EXPECT_THAT(LogItems(Query(sql).Body), ElementsAre(HasSubstr("taille permise")));
}

} // namespace
} // namespace orvane::test
