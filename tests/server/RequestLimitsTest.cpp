// One request must not hurt the others: a runaway statement is interrupted at the query
// deadline, or as soon as its client leaves, and gives its locks back; one client's flood of
// statements leaves workers and the write lock to the others; a value or a reply beyond its
// limit is an error item, and the stop signal ends running statements.
#include "RawConnection.h"
#include "ServerFixture.h"
#include "support/PostgresCluster.h"

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <future>
#include <memory>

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

// Far longer than any wait the tests below allow: a statement that runs to its deadline fails
// them.
class LongDeadlineTest : public ServerFixture {
protected:
  LongDeadlineTest() : ServerFixture({.Arguments = {"--query-timeout", "120", "--workers", "8"}}) {}

  // Runaway statements of `script` sent by one client, each on a connection of its own.
  std::vector<std::unique_ptr<RawConnection>> Flood(int count, const std::string& target) {
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < count; ++i) {
      flood.push_back(std::make_unique<RawConnection>(server_.HttpRoot()));
      flood.back()->Send(GetRequest(target));
    }
    return flood;
  }

  // Sends `target` from another client's address; true when the reply came within a generous
  // deadline, far below the statements' own.
  bool AnsweredForAnotherClient(const std::string& target, const std::string& replyEnd) {
    RawConnection other(server_.HttpRoot(), "127.0.0.2");
    other.Send(GetRequest(target, "Connection: close\r\n"));
    bool answered = other.ReceivedWithin(replyEnd, kGenerousMs);
    EXPECT_THAT(LogItems(other.Received()), IsEmpty());
    return answered;
  }

  static constexpr int kGenerousMs = 10000;
};

TEST_F(LongDeadlineTest, AbandonedRunawayWritesGiveTheLockBackAtOnce) {
  auto writers = Flood(6, "AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Update tVehicles set KMS=(" +
                              Runaway() + ") where idVO=1234");
  AwaitWriteLock(server_);
  writers.clear(); // the clients give up
  EXPECT_TRUE(AnsweredForAnotherClient(
      "AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Update tVehicles set CV=7 where idVO=1235",
      "</AxUpdate>"));
  // On PostgreSQL the other row was free all along: the abandoned statements must be gone too.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGenerousMs);
  DatabaseFile db(server_);
  while (db.WriteUnderWay() && std::chrono::steady_clock::now() < until) {
  }
  EXPECT_FALSE(db.WriteUnderWay());
  EXPECT_THAT(db_.Rows("SELECT KMS, CV FROM tVehicles WHERE idVO IN (1234, 1235) ORDER BY idVO"),
              ElementsAre("42000|5", "15000|7"));
}

TEST_F(LongDeadlineTest, AHundredRunawayQueriesOfOneClientLeaveWorkersForOthers) {
  auto flood = Flood(100, "AxQuery?XMLC_OutputFormat=XML&SQL=" + Runaway());
  EXPECT_TRUE(AnsweredForAnotherClient(
      "AxQuery?XMLC_OutputFormat=XML&SQL=SELECT NVO FROM tVehicles WHERE idVO=1234",
      "<NVO>501</NVO>"));
}

// A photo link POST whose statement, a form field, is bound by no URL limit.
std::string PhotoLinkPost(const std::string& sql) {
  std::string body =
      "--B\r\nContent-Disposition: form-data; name=\"SQLExecute\"\r\n\r\n" + sql + "\r\n--B--\r\n";
  return "POST /orvane/AxInsert HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n"
         "Content-Type: multipart/form-data; boundary=B\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST_F(LongDeadlineTest, AStatementRefusedIsAnsweredWithoutWaitingForTheWriteLock) {
  // Another writer holds the lock for as long as the test lasts (SQLite has one for the whole
  // database; PostgreSQL's are taken by the rows a statement reaches).
  if (!ServersOnPostgresql()) db_.Execute("BEGIN IMMEDIATE");
  const std::vector<std::pair<std::string, std::string>> refused = {
      {PhotoLinkPost("INSERT INTO [tVO - Liens Images] (idImage, idVO, NumImage, NomImage) "
                     "VALUES (:NewID, 1234, 3, '" +
                     std::string(2 * 1024 * 1024, 'x') + "')"),
       "taille permise"},
      {GetRequest("AxUpdate?XMLC_OutputFormat=XML&SQLExecute=DROP TABLE tVehicles",
                  "Connection: close\r\n"),
       "refus"}};
  for (const auto& [request, message] : refused) {
    RawConnection client(server_.HttpRoot());
    client.Send(request);
    ASSERT_TRUE(client.ClosedWithin(kGenerousMs)) << message;
    EXPECT_THAT(LogItems(client.Received()), ElementsAre(HasSubstr(message)));
  }
  if (!ServersOnPostgresql()) db_.Execute("ROLLBACK");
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
