// The server on PostgreSQL: the same documents and reports as on SQLite for the same data,
// the database set up once and kept, the client role walled in, and a database server that
// restarts under a running orvane-server.
#include "PgTestCluster.h"
#include "ScriptClient.h"
#include "pg/PgConnect.h"
#include "support/FileBytes.h"
#include "support/ProgramRun.h"
#include "support/ReferenceServer.h"
#include "support/ScopedEnvironment.h"

#include <gmock/gmock.h>

#include <memory>
#include <regex>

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
  std::string database = uri.substr(uri.find(":///") + 4);
  database = database.substr(0, database.find('?'));
  EXPECT_EQ(cluster_->Psql(database, "SELECT count(*) FROM orvane.\"tVehicles\""), "40\n");
  // The identities go on after the demo's keys: a row without its key gets a new one.
  EXPECT_EQ(cluster_->Psql(database, "INSERT INTO orvane_server.\"tGroups\" (\"GName\")"
                                     " VALUES ('USER_Test') RETURNING \"idGroup\""),
            "5\n");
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
  std::string database = uri.substr(uri.find(":///") + 4);
  database = database.substr(0, database.find('?'));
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
      {"CREATE SCHEMA orvane AUTHORIZATION orvane_server", {}, "only one of the schemas"},
      {"SELECT 1", {"--pg-client-role", "orvane_nobody"}, "does not exist"},
      {"SELECT 1", {"--pg-client-role", "orvane_server"}, "the server's role"},
  };
  for (const Case& c : cases) {
    const std::string uri = NewDatabase();
    std::string database = uri.substr(uri.find(":///") + 4);
    database = database.substr(0, database.find('?'));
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

} // namespace
} // namespace orvane::test
