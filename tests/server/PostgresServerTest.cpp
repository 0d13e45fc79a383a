// The server on PostgreSQL: the same documents and reports as on SQLite for the same data,
// the database set up once and kept, the client role walled in, and a database server that
// restarts under a running orvane-server.
#include "DatabaseSetup.h"
#include "PgTestCluster.h"
#include "ScriptClient.h"
#include "db/Transactions.h"
#include "journal/ChangeJournal.h"
#include "pg/PgConnection.h"
#include "schema/Schema.h"
#include "support/FileBytes.h"
#include "support/ProgramRun.h"
#include "support/ReferenceServer.h"
#include "support/ScopedEnvironment.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>
#include <memory>
#include <regex>
#include <thread>

namespace orvane::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class PostgresServerTest : public testing::Test {
protected:
  static void SetUpTestSuite() { cluster_ = std::make_unique<PgTestCluster>(); }
  static void TearDownTestSuite() { cluster_.reset(); }

  // A fresh database for each use: the tests share the cluster, not their data.
  static std::string NewDatabase() {
    static int made = 0;
    return cluster_->NewDatabase("orvane_" + std::to_string(++made));
  }

  static ReferenceServer PostgresServer(const std::string& uri, bool demo) {
    return ReferenceServer({.Demo = demo, .Arguments = {"--db", uri}});
  }

  static std::unique_ptr<PgTestCluster> cluster_;
};

std::unique_ptr<PgTestCluster> PostgresServerTest::cluster_;

// The database's name in a URI of PgTestCluster::Uri.
std::string DatabaseOf(const std::string& uri) {
  std::string database = uri.substr(uri.find(":///") + 4);
  return database.substr(0, database.find('?'));
}

std::string Get(const ReferenceServer& server, const std::string& scriptAndQuery) {
  ScriptReply reply = EditorGet(server.HttpRoot() + scriptAndQuery);
  EXPECT_EQ(reply.Status, 200) << scriptAndQuery;
  // cairo stamps each PDF with the time it was made.
  return std::regex_replace(reply.Body, std::regex(R"(/CreationDate \(D:[^)]*\))"),
                            "/CreationDate ()");
}

// The documents and reports of the demo data, and the replies to unknown names.
std::vector<std::string> DemoRequests() {
  std::vector<std::string> requests;
  for (const char* concession : {"07", "69", "99"})
    for (const char* script : {"AxInfoStruct", "AxInfoEquip"})
      requests.push_back(std::string(script) +
                         "?XMLC_OutputFormat=XML&UserConcession=" + concession);
  for (int record = 1; record <= 41; ++record)
    requests.push_back("AxInfoVO?XMLC_OutputFormat=XML&idTVO=" + std::to_string(record) +
                       "&UserID=" + (record % 2 ? "564" : "432805"));
  requests.push_back("AxInfoVO?XMLC_OutputFormat=XML&idTVO=1&UserID=1");
  for (int idVO : {1001, 1002, 1003, 1017, 1040})
    for (const char* report : {"VO - Fiche Commerciale", "VO - Feuille de Marge"})
      requests.push_back("ReportPDF?rptSelect=idVO=" + std::to_string(idVO) + "&rptName=" + report);
  return requests;
}

TEST_F(PostgresServerTest, DemoDocumentsAndReportsAreTheSameBytesAsOnSqlite) {
  ReferenceServer sqlite({.Demo = true});
  ReferenceServer postgres = PostgresServer(NewDatabase(), true);
  std::size_t refused = 0;
  for (const std::string& request : DemoRequests()) {
    std::string expected = Get(sqlite, request);
    ASSERT_FALSE(expected.empty()) << request;
    refused += !LogItems(expected).empty();
    EXPECT_EQ(Get(postgres, request), expected) << request;
  }
  // Only the unknown concession (two documents), record and user are refused.
  EXPECT_EQ(refused, 4u);
  // A clean stop, with nothing leaked (the sanitizer's leak check fails the exit otherwise).
  EXPECT_EQ(postgres.Stop(), 0);
}

TEST_F(PostgresServerTest, AnExistingDatabaseIsServedAgainAsItIs) {
  const std::string uri = NewDatabase();
  const std::string record = "AxInfoVO?XMLC_OutputFormat=XML&idTVO=3&UserID=564";
  std::string first;
  {
    ReferenceServer seeded = PostgresServer(uri, true);
    first = Get(seeded, record);
    EXPECT_THAT(LogItems(first), IsEmpty());
  }
  // --demo seeds only a database that is created.
  ReferenceServer again = PostgresServer(uri, true);
  EXPECT_EQ(Get(again, record), first);
  const std::string database = DatabaseOf(uri);
  EXPECT_EQ(cluster_->Psql(database, "SELECT count(*) FROM orvane.\"tVehicles\""), "40\n");
  // The identities go on after the demo's keys: a row without its key gets a new one.
  EXPECT_EQ(cluster_->Psql(database, "INSERT INTO orvane_server.\"tGroups\" (\"GName\")"
                                     " VALUES ('USER_Test') RETURNING \"idGroup\""),
            "5\n");
}

// Instances that start together on a new database create and seed it once.
TEST_F(PostgresServerTest, InstancesStartingTogetherSetTheDatabaseUpOnce) {
  const std::string uri = NewDatabase();
  // Each server is started from a thread of its own, which lives as long as the server: a
  // child process dies with the thread that started it.
  std::unique_ptr<ReferenceServer> servers[2];
  std::exception_ptr failures[2];
  std::latch started(2);
  std::promise<void> ended;
  std::shared_future<void> end = ended.get_future().share();
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&, i] {
      try {
        servers[i] = std::make_unique<ReferenceServer>(
            ReferenceServerOptions{.Demo = true, .Arguments = {"--db", uri}});
      } catch (...) {
        failures[i] = std::current_exception();
      }
      started.count_down();
      end.wait();
      servers[i].reset();
    });
  started.wait();
  if (!failures[0] && !failures[1]) {
    const std::string record = "AxInfoVO?XMLC_OutputFormat=XML&idTVO=40&UserID=564";
    EXPECT_THAT(LogItems(Get(*servers[0], record)), IsEmpty());
    EXPECT_EQ(Get(*servers[1], record), Get(*servers[0], record));
    EXPECT_EQ(cluster_->Psql(DatabaseOf(uri), "SELECT count(*) FROM orvane.\"tVehicles\""), "40\n");
  }
  ended.set_value();
  for (std::thread& thread : threads)
    thread.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

TEST_F(PostgresServerTest, ServesOnAfterTheDatabaseServerRestarts) {
  ReferenceServer server = PostgresServer(NewDatabase(), true);
  const std::string request = "AxInfoStruct?XMLC_OutputFormat=XML&UserConcession=07";
  std::string before = Get(server, request);
  cluster_->Restart();
  EXPECT_EQ(Get(server, request), before);
}

// What the client role may do, tried as that role in psql.
TEST_F(PostgresServerTest, TheClientRoleReachesTheThreeApplicationTablesOnly) {
  const std::string uri = NewDatabase();
  const std::string database = DatabaseOf(uri);
  { ReferenceServer created = PostgresServer(uri, true); }
  struct Attempt {
    const char* Sql;
    bool Allowed;
  };
  const Attempt attempts[] = {
      {R"(SELECT count(*) FROM "tVehicles")", true},
      {R"(UPDATE "tVO - Frevo" SET "MontantHT" = 1 WHERE "idFrevo" = 1)", true},
      {R"(DELETE FROM "tVO - Liens Images" WHERE "idImage" = -1)", true},
      {R"(INSERT INTO "tVehicles" ("idVO", "Concession") VALUES (9999, '07'))", true},
      {R"(SELECT count(*) FROM "tConcessionCodes")", false},
      {R"(SELECT count(*) FROM orvane_server."tUsers")", false},
      {R"(SELECT count(*) FROM orvane_server.orvane_identifiers)", false},
      {R"(SELECT count(*) FROM orvane_server.orvane_journal)", false},
      {R"(CREATE TABLE "tOther" (x int))", false},
      {R"(CREATE TEMP TABLE t (x int))", false},
      {R"(CREATE TABLE public.t (x int))", false},
      {R"(DROP TABLE "tVehicles")", false},
      {R"(ALTER TABLE "tVehicles" ADD COLUMN x int)", false},
      {R"(TRUNCATE "tVO - Frevo")", false},
      {R"(SELECT lo_create(0))", false},
      {R"(SELECT lo_from_bytea(0, 'x'))", false},
      {R"(SELECT lo_import('/etc/passwd'))", false},
      {R"(SELECT set_config('statement_timeout', '0', false))", false},
      {R"(SELECT pg_advisory_lock(1))", false},
      {R"(SELECT pg_terminate_backend(pg_backend_pid()))", false},
      {R"(SELECT query_to_xml('SELECT 1', false, false, ''))", false},
      {R"(SELECT ts_stat('SELECT to_tsvector(''a'')'))", false},
      {R"(COPY "tVehicles" TO '/tmp/orvane-copy')", false},
      {R"(SELECT pg_read_file('/etc/passwd'))", false},
      // the catalogue: the other roles, the settings, the sessions, the database's objects
      {R"(SELECT rolname FROM pg_roles)", false},
      {R"(SELECT name, setting FROM pg_settings)", false},
      {R"(SELECT query FROM pg_stat_activity)", false},
      {R"(SELECT relname FROM pg_catalog.pg_class)", false},
      {R"(SELECT table_name FROM information_schema.tables)", false},
  };
  for (const Attempt& attempt : attempts) {
    bool allowed = true;
    std::string failure;
    try {
      cluster_->Psql(database, std::string("SET search_path = orvane; ") + attempt.Sql,
                     "orvane_client");
    } catch (const std::runtime_error& error) {
      allowed = false;
      failure = error.what();
    }
    EXPECT_EQ(allowed, attempt.Allowed) << attempt.Sql << "\n" << failure;
    if (!attempt.Allowed) {
      EXPECT_THAT(failure,
                  testing::ContainsRegex("permission denied|must be owner|must be superuser"))
          << attempt.Sql;
    }
  }
}

// A database the server can't vouch for is refused at the start, with the reason.
TEST_F(PostgresServerTest, RefusesADatabaseWithoutTheWall) {
  struct Case {
    const char* Arrangement; // run as superuser in the new database
    std::vector<std::string> Options;
    const char* Reason;
  };
  const Case cases[] = {
      {"ALTER ROLE orvane_client SUPERUSER", {}, "privileges of its own"},
      {"GRANT EXECUTE ON FUNCTION set_config(text, text, boolean) TO PUBLIC",
       {},
       "CreateRoles.sql"},
      {"GRANT SELECT ON pg_catalog.pg_roles TO PUBLIC", {}, "read the catalogue"},
      {"CREATE SCHEMA orvane AUTHORIZATION orvane_server", {}, "only one of the schemas"},
      {"SELECT 1", {"--pg-client-role", "orvane_nobody"}, "does not exist"},
      {"SELECT 1", {"--pg-client-role", "orvane_server"}, "the server's role"},
  };
  for (const Case& c : cases) {
    const std::string uri = NewDatabase();
    const std::string database = DatabaseOf(uri);
    cluster_->Psql(database, c.Arrangement);
    TempDir photos;
    std::vector<std::string> arguments = {"--port", "0",        "--db",
                                          uri,      "--photos", photos.path().string()};
    arguments.insert(arguments.end(), c.Options.begin(), c.Options.end());
    ProgramRun run = RunProgram(ORVANE_SERVER_PATH, arguments);
    EXPECT_EQ(run.ExitCode, 1) << c.Arrangement;
    EXPECT_THAT(run.Errors, HasSubstr(c.Reason)) << c.Arrangement;
    cluster_->Psql(database, "ALTER ROLE orvane_client NOSUPERUSER");
  }
}

// The client role logs in with the server's connection text but never with the server's
// password: with its own from the environment, or from libpq's password file.
TEST_F(PostgresServerTest, TheClientRoleLogsInWithItsOwnPasswordOnly) {
  const std::string role = PgTestCluster::PasswordRole;
  cluster_->Psql("postgres", "CREATE ROLE " + role + " LOGIN PASSWORD 'client-secret'");
  const server::PostgresTarget target{.ConnectionText = NewDatabase() + "&password=server-secret",
                                      .ClientRole = role};
  auto loggedInAs = [&] {
    server::PgConnectionPtr connection = ConnectPostgres(target, server::PostgresRole::Client);
    PGresult* user = PQexec(connection.get(), "SELECT current_user");
    std::string name = PQgetvalue(user, 0, 0);
    PQclear(user);
    return name;
  };
  TempDir folder;
  ScopedEnvironment environment;
  environment.Set("PGPASSFILE", (folder / "none").string());
  environment.Clear("PGPASSWORD");
  for (const char* wrong : {"", "server-secret", "not-the-secret"}) {
    if (*wrong)
      environment.Set(server::ClientPasswordVariable, wrong);
    else
      environment.Clear(server::ClientPasswordVariable);
    try {
      loggedInAs();
      ADD_FAILURE() << "logged in with the password '" << wrong << "'";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr("as " + role)) << wrong;
      EXPECT_THAT(error.what(), testing::Not(HasSubstr("secret"))) << wrong;
    }
  }
  environment.Set(server::ClientPasswordVariable, "client-secret");
  EXPECT_EQ(loggedInAs(), role);
  environment.Clear(server::ClientPasswordVariable);
  WriteFileBytes(folder / "pgpass", "*:*:*:" + role + ":client-secret\n");
  std::filesystem::permissions(folder / "pgpass", std::filesystem::perms::owner_read);
  environment.Set("PGPASSFILE", (folder / "pgpass").string());
  EXPECT_EQ(loggedInAs(), role);
}

// Bound SELECTs go along with the first statement that runs; what they return must still be
// what running each at its own step would return.
TEST_F(PostgresServerTest, StatementsSentTogetherAnswerAsIfEachRanAtItsStep) {
  TempDir photos;
  const std::string uri = NewDatabase();
  const char* argv[] = {"orvane-server", "--db", uri.c_str(), "--photos", photos.path().c_str()};
  server::ServerOptions options = server::ParseServerOptions(5, argv);
  server::PrepareDatabase(options);
  server::PgConnection db(ConnectPostgres(*options.Postgres, server::PostgresRole::Server),
                          server::PostgresRole::Server);
  db.Execute("INSERT INTO tGroups (idGroup, GName) VALUES (1, 'A'), (2, 'B')");
  auto name = [](server::Query& query) { return query.Step() ? query.Text(0) : "(none)"; };
  auto count = [](server::Query& query) { return query.Step() ? query.Int(0) : -1; };

  server::ReadTransaction read(db);
  auto first = db.Prepare("SELECT GName FROM tGroups WHERE idGroup = ?1");
  auto second = db.Prepare("SELECT GName FROM tGroups WHERE idGroup = ?1 + 0");
  auto counted = db.Prepare("SELECT count(*) FROM tGroups WHERE idGroup >= ?1");
  auto insert = db.Prepare("INSERT INTO tGroups (idGroup, GName) VALUES (?1, 'C')");
  first->Bind(1, 1);
  second->Bind(1, 1);
  counted->Bind(1, 0);
  insert->Bind(1, 3); // bound, never run: it must not go along
  EXPECT_EQ(name(*first), "A");
  // Bound again after it went along: it runs again, with the new value.
  second->Bind(1, 2);
  EXPECT_EQ(name(*second), "B");
  insert->Reset();
  // A write after the count went along: the count runs again, and sees it.
  db.Execute("INSERT INTO tGroups (idGroup, GName) VALUES (4, 'D')");
  EXPECT_EQ(count(*counted), 3);
  first->Reset();
  first->Bind(1, 3);
  EXPECT_EQ(name(*first), "(none)");
}

// The journal's entries, written through each database's session, read back alike by
// orvane-server --journal with every filter.
TEST_F(PostgresServerTest, TheJournalListsAlikeOnBothDatabases) {
  const server::JournalEntry entries[] = {
      {.Script = "AxUpdate",
       .Statement = "UPDATE tVehicles SET PrixVente = 15900 WHERE idVO = 1002",
       .ClientAddress = "192.168.1.23",
       .RowsAffected = 1,
       .Rows = {{"tVehicles", 2, 1002}}},
      {.Script = "AxInsert",
       .Statement = "INSERT INTO [tVO - Frevo] (idFrevo, idVO)\nVALUES (:NewID, 1003) -- « été »",
       .ClientAddress = "192.168.1.24",
       .RowsAffected = 1,
       .Rows = {{"tVO - Frevo", 90, 1003}, {"tVO - Liens Images", 7, std::nullopt}}},
  };
  TempDir sqliteFolder, photos;
  const std::string sqliteFile = (sqliteFolder / "orvane.db").string();
  const std::string postgresUri = NewDatabase();
  auto prepared = [&](const std::string& database) {
    const char* argv[] = {"orvane-server", "--db", database.c_str(), "--photos",
                          photos.path().c_str()};
    server::ServerOptions options = server::ParseServerOptions(5, argv);
    server::PrepareDatabase(options);
    return options;
  };
  const std::atomic<bool> neverStopped = false;
  server::ServerOptions sqliteOptions = prepared(sqliteFile);
  server::Connection sqlite(server::DatabaseFilesOf(sqliteOptions), server::ClientLimits{},
                            neverStopped);
  server::ServerOptions postgresOptions = prepared(postgresUri);
  server::PgConnection postgres(
      ConnectPostgres(*postgresOptions.Postgres, server::PostgresRole::Server),
      server::PostgresRole::Server);
  for (const server::JournalEntry& entry : entries) {
    RecordChange(sqlite, entry);
    RecordChange(postgres, entry);
  }
  for (std::vector<std::string> filter : {std::vector<std::string>{},
                                          {"--vehicle", "1003"},
                                          {"--since", "2000-01-01"},
                                          {"--since", "2999-01-01"}}) {
    auto listing = [&](const std::string& database) {
      std::vector<std::string> arguments = {"--journal", "--db", database};
      arguments.insert(arguments.end(), filter.begin(), filter.end());
      ProgramRun run = RunProgram(ORVANE_SERVER_PATH, arguments);
      EXPECT_EQ(run.ExitCode, 0) << run.Errors;
      // The two were written a moment apart.
      return std::regex_replace(run.Output, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC)"),
                                "(time) UTC");
    };
    std::string expected = listing(sqliteFile);
    EXPECT_EQ(listing(postgresUri), expected) << testing::PrintToString(filter);
    if (filter.empty()) {
      EXPECT_THAT(expected, HasSubstr("(time) UTC from 192.168.1.23: AxUpdate, 1 row\n"));
    }
  }
}

} // namespace
} // namespace orvane::test
