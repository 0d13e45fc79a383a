// The client connection behind its wall, as a program linked against the server library meets
// it: the connection can't be made or reached but through a client session, every route of
// that session checks what it runs on both databases, and the SQLite authorizer refuses
// whatever no scope opened.
#include "PgTestCluster.h"

#include "ScriptError.h"
#include "db/Transactions.h"
#include "pg/PgClientSession.h"
#include "pg/PgConnection.h"
#include "pg/PgDatabaseSetup.h"
#include "schema/Schema.h"
#include "scripts/SqlScripts.h"
#include "sqlite/ClientConnection.h"
#include "sqlite/Connection.h"
#include "sqlite/SqliteClientSession.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>

namespace orvane::test {
namespace {

using server::ClientAuthorizer;
using server::ClientSession;
using server::ScriptError;
using testing::HasSubstr;

// No program makes a client connection of its own, nor takes one for a general session.
static_assert(!std::is_constructible_v<server::ClientConnection, const std::filesystem::path&,
                                       const server::ClientLimits&, const std::atomic<bool>&>);
static_assert(!std::is_base_of_v<server::Session, server::ClientConnection>);
static_assert(!std::is_copy_constructible_v<server::SqliteClientSession>);

constexpr const char* kRows = R"sql(
  INSERT INTO "tConcessionCodes" ("Concession") VALUES ('07');
  INSERT INTO "tVehicles" ("idtVO", "idVO", "TypeVO", "Concession", "Site", "NVO")
    VALUES (10, 1234, 1, '07', 'S1', 501);
  INSERT INTO "tVO - Liens Images" ("idImage", "idVO", "NumImage", "NomImage")
    VALUES (3, 1234, 1, 'V0001234-01');
)sql";

// One database with its client session and a server session beside it.
struct Database {
  const char* Name;
  std::unique_ptr<ClientSession> Client;
  std::unique_ptr<server::Session> Server;
  std::string Catalogue; // a query of the database's catalogue
};

class ClientWallTest : public testing::Test {
protected:
  static void SetUpTestSuite() { cluster_ = std::make_unique<PgTestCluster>(); }
  static void TearDownTestSuite() { cluster_.reset(); }

  ClientWallTest() {
    const server::DatabaseFiles files{folder_ / "orvane.db", folder_ / "orvane-server.db"};
    auto sqliteServer = std::make_unique<server::Connection>(files, limits_, stopping_);
    server::CreateSchema(sqliteServer->Handle());
    sqliteServer->Execute(kRows);
    databases_.push_back({"sqlite",
                          std::make_unique<server::SqliteClientSession>(files, limits_, stopping_),
                          std::move(sqliteServer), "SELECT name FROM sqlite_schema"});

    static int count = 0;
    server::PostgresTarget target{cluster_->NewDatabase("orvane_wall_" + std::to_string(++count))};
    std::unique_ptr<server::PgConnection> pgServer =
        server::OpenPostgresDatabase(target, server::MissingSchemas::Create, std::nullopt);
    pgServer->ExecuteNative(kRows);
    databases_.push_back({"postgresql",
                          std::make_unique<server::PgClientSession>(target, limits_, &stopping_),
                          std::move(pgServer), "SELECT relname FROM pg_class"});
  }

  static std::unique_ptr<PgTestCluster> cluster_;
  TempDir folder_;
  const std::atomic<bool> stopping_ = false;
  const server::ClientLimits limits_{};
  std::vector<Database> databases_;
};

std::unique_ptr<PgTestCluster> ClientWallTest::cluster_;

std::int64_t Links(server::Session& server) {
  server::Session::QueryHandle count =
      server.Prepare("SELECT count(*) FROM \"tVO - Liens Images\"");
  return count->Step() ? count->Int(0) : -1;
}

// The scripts' route and the server's reads inside a client write are the only ways to a
// client connection: neither reads the catalogue, drops a table or deletes through a read.
TEST_F(ClientWallTest, EveryRouteToTheClientConnectionIsChecked) {
  for (Database& database : databases_) {
    SCOPED_TRACE(database.Name);
    ClientSession& client = *database.Client;
    server::Session& server = *database.Server;
    const std::function<void()> refused[] = {
        [&] { server::RunAxQuery(client, database.Catalogue); },
        [&] { server::RunAxUpdate(client, server, "DROP TABLE [tVO - Liens Images]", "test"); },
        [&] {
          server::ClientWrite write(client, server);
          client.ReadInWrite("SELECT count(*) FROM (" + database.Catalogue + ") t", {});
        },
        [&] {
          server::ClientWrite write(client, server);
          client.ReadInWrite("DELETE FROM \"tVO - Liens Images\" WHERE idImage = ?1", {3});
        },
        [&] {
          server::ClientWrite write(client, server);
          client.ReadInWrite("SELECT count(*) FROM \"tVO - Liens Images\"; DELETE FROM "
                             "\"tVO - Liens Images\"",
                             {});
        },
    };
    for (const auto& attempt : refused)
      EXPECT_THROW(attempt(), ScriptError);

    server::ClientWrite write(client, server);
    EXPECT_EQ(
        client.ReadInWrite("SELECT NumImage FROM \"tVO - Liens Images\" WHERE idImage = ?1", {3}),
        1);
    write.Commit();
    EXPECT_EQ(Links(server), 1);
  }
}

// The statement rules read the text the editor sent on both databases, before any
// translation: a statement breaking a rule is refused for it alike, whatever else is wrong.
TEST_F(ClientWallTest, TheRulesReadTheTextTheEditorSent) {
  struct Case {
    const char* Script;
    const char* Sql;
    const char* Refusal;
  };
  const Case cases[] = {
      {"AxQuery", "SELECT #02/31/2019#; SELECT 1", "Une seule instruction"},
      {"AxUpdate", "Update tVehicles set MEC=#02/31/2019# where idVO=1234 -- fin",
       "commentaires ne sont pas admis"},
      {"AxInsert", "Insert into tVehicles (MEC) Values (#13/01/2019#) /* x */",
       "commentaires ne sont pas admis"},
      {"AxQuery", "Update tVehicles set MEC=#02/31/2019#", "AxQuery n'exécute que SELECT"},
  };
  for (const Case& c : cases)
    for (Database& database : databases_) {
      SCOPED_TRACE(std::string(database.Name) + ": " + c.Sql);
      std::string_view script = c.Script;
      try {
        if (script == "AxQuery") server::RunAxQuery(*database.Client, c.Sql);
        if (script == "AxInsert")
          server::RunAxInsert(*database.Client, *database.Server, c.Sql, "test");
        if (script == "AxUpdate")
          server::RunAxUpdate(*database.Client, *database.Server, c.Sql, "test");
        ADD_FAILURE() << "not refused";
      } catch (const ScriptError& error) {
        EXPECT_THAT(error.what(), HasSubstr(c.Refusal));
      }
    }
}

// SQLite asks the authorizer when a statement is prepared, and again when a change of the
// schema makes it prepare the statement anew: outside a scope, the answer is no.
TEST(ClientAuthorizerTest, RefusesWhatNoScopeOpened) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE tVehicles (idVO INTEGER)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto prepares = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    sqlite3_finalize(statement);
    return result == SQLITE_OK;
  };
  {
    ClientAuthorizer authorizer(db, server::IsApplicationTable);
    for (const char* sql : {"SELECT idVO FROM tVehicles", "SELECT name FROM sqlite_schema",
                            "DROP TABLE tVehicles", "PRAGMA writable_schema = ON", "BEGIN"}) {
      EXPECT_FALSE(prepares(sql)) << sql;
      EXPECT_THAT(authorizer.Refusal(), HasSubstr("hors des contrôles du serveur"));
    }
    {
      ClientAuthorizer::ServerScope server(authorizer);
      EXPECT_TRUE(prepares("SELECT name FROM sqlite_schema"));
      {
        ClientAuthorizer::ClientScope client(authorizer, server::ClientWrites::None);
        EXPECT_TRUE(prepares("SELECT idVO FROM tVehicles"));
        EXPECT_FALSE(prepares("SELECT name FROM sqlite_schema"));
      }
      EXPECT_TRUE(prepares("BEGIN")); // the server's scope again once the client's has ended
    }
    EXPECT_FALSE(prepares("SELECT idVO FROM tVehicles"));
  }
  sqlite3_close(db);
}

} // namespace
} // namespace orvane::test
