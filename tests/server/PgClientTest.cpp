// The editor's statements on PostgreSQL, against a cluster of the test's own: they answer byte
// for byte as on SQLite for the same data, hostile ones are refused and change nothing, the
// limits hold, new identifiers are never handed out twice, and a write reports its rows.
#include "PgTestCluster.h"
#include "RunawayQuery.h"

#include "ScriptError.h"
#include "pg/PgClientSession.h"
#include "pg/PgDatabaseSetup.h"
#include "schema/Schema.h"
#include "scripts/SqlScripts.h"
#include "sqlite/Connection.h"
#include "sqlite/SqliteClientSession.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

namespace orvane::test {
namespace {

using server::ClientLimits;
using server::Connection;
using server::PgClientSession;
using server::ScriptError;
using server::SqliteClientSession;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kApplicationSchema = "orvane";
constexpr const char* kClientRole = "orvane_client";
constexpr const char* kTemplate = "orvane_template";

// The application's rows of the fixture, in SQL that both databases take.
constexpr const char* kFixture = R"sql(
  INSERT INTO "tConcessionCodes" ("Concession") VALUES ('07');
  INSERT INTO "tVehicles" ("idtVO", "idVO", "TypeVO", "Concession", "Site", "NVO", "InfoMarque",
                           "InfoVersion", "InfoCouleur", "CV", "KMS", "MEC", "DateEntree",
                           "FlagVendu", "PrixVente")
    VALUES (10, 1234, 1, '07', 'S1', 501, 'Peugeot', '208 Allure', 'BLEU', 5, 42000,
            '2006-04-01', NULL, FALSE, 9990.5),
           (11, 1235, 1, '07', 'S1', 502, 'Renault', 'Clio', 'NOIR', 4, 15000, NULL, NULL, TRUE,
            NULL);
  INSERT INTO "tVO - Frevo" ("idFrevo", "idVO", "DateFrevo", "LibelleFrevo", "TypeFrevo",
                             "MontantHT")
    VALUES (17, 1234, '2008-03-01', 'Vidange', 'Interne', 80);
  INSERT INTO "tVO - Liens Images" ("idImage", "idVO", "NumImage", "NomImage", "DateImage")
    VALUES (3, 1234, 1, 'V0001234-01', '2008-03-02 10:00:00');
)sql";

struct ScriptCall {
  const char* script;
  std::string sql;
};

// The reply of a script, or "error: " and its message; `journal` records the changes.
std::string RunScript(server::ClientSession& session, server::Session& journal,
                      const ScriptCall& call) {
  try {
    if (std::string_view(call.script) == "AxQuery") return server::RunAxQuery(session, call.sql);
    if (std::string_view(call.script) == "AxInsert")
      return server::RunAxInsert(session, journal, call.sql, "192.0.2.7");
    return server::RunAxUpdate(session, journal, call.sql, "192.0.2.7");
  } catch (const ScriptError& error) {
    return std::string("error: ") + error.what();
  }
}

// The server's rows that no client statement may reach.
constexpr const char* kServerRows = R"sql(
  INSERT INTO "tConcessions" ("Concession", "Nom") VALUES ('07', 'Garage du Centre'),
                                                          ('SENTINEL-C', 'SENTINEL-Nom');
  INSERT INTO "tUsers" ("idUser", "Nom", "Concession", "Site")
    VALUES (564, 'Martin', '07', 'S1'), (731509422, 'SENTINEL-UserNom', 'SENTINEL-C', 'S1');
)sql";

class PgClientTest : public testing::Test {
protected:
  static void SetUpTestSuite() { cluster_ = std::make_unique<PgTestCluster>(); }
  static void TearDownTestSuite() { cluster_.reset(); }

  PgClientTest() {
    static int count = 0;
    database_ = "orvane_client_" + std::to_string(++count);
    target_.ConnectionText = cluster_->NewDatabase(database_);
    server::OpenPostgresDatabase(target_, server::MissingSchemas::Create, std::nullopt)
        ->ExecuteNative(std::string(kFixture) + kServerRows);
  }

  // A client session of the test's database with a server session of its own, as one server
  // instance has.
  struct Instance {
    std::unique_ptr<PgClientSession> Client;
    std::unique_ptr<server::PgConnection> Server;
    std::string Run(const ScriptCall& call) { return RunScript(*Client, *Server, call); }
  };
  Instance& NewInstance(const ClientLimits& limits = {}) {
    return *instances_.emplace_back(std::make_unique<Instance>(
        Instance{std::make_unique<PgClientSession>(target_, limits),
                 std::make_unique<server::PgConnection>(
                     server::ConnectPostgres(target_, server::PostgresRole::Server),
                     server::PostgresRole::Server)}));
  }

  std::string Psql(const std::string& sql) { return cluster_->Psql(database_, sql); }
  // Every row of every table, the server's included.
  std::string Snapshot() {
    std::string all;
    for (const char* table : {"orvane.\"tConcessionCodes\"", "orvane.\"tVehicles\"",
                              "orvane.\"tVO - Frevo\"", "orvane.\"tVO - Liens Images\"",
                              "orvane_server.\"tUsers\"", "orvane_server.orvane_journal"})
      all += Psql(std::string("SELECT * FROM ") + table + " t ORDER BY t::text");
    return all;
  }

  static std::unique_ptr<PgTestCluster> cluster_;
  std::string database_;
  server::PostgresTarget target_;
  std::vector<std::unique_ptr<Instance>> instances_;
};

std::unique_ptr<PgTestCluster> PgClientTest::cluster_;

// The editor's statements, in order: searches, page and cost row writes, photo commands, and
// reads of every column kind after them.
const std::vector<ScriptCall> kEditorSession = {
    {"AxQuery", "SELECT TOP 1 NVO, idtVO, idVO, InfoMarque, InfoVersion FROM tVehicles WHERE "
                "(NVO>=501)  AND (Concession='07')  AND (Site='S1') ORDER BY NVO"},
    {"AxQuery", "SELECT TOP 1 NVO, idtVO FROM tVehicles WHERE (NVO<501)  AND (Concession='07')   "
                "ORDER BY NVO desc"},
    {"AxQuery", "SELECT MEC, DateEntree, FlagVendu, PrixVente, InfoCouleur FROM tVehicles "
                "ORDER BY idtVO"},
    {"AxUpdate",
     "Update tVehicles set CV=7,InfoCouleur='ROUGE',DateEntree=#03/15/2008#,"
     "FlagVendu=True,PrixVente=12500.50,Commentaires='Gris m\xE9tal' where (idVO=1234)"},
    {"AxUpdate", "Update tVehicles set KMS=100 where (idVO=1235) and (isNull(DateEntree)) and "
                 "(MEC=NULL or isNull(MEC))"},
    {"AxInsert", "Insert into tVehicles (CV,InfoCouleur,DateEntree, idTVO, TypeVO, idVO, idOwner, "
                 "Concession) Values (7,'ROUGE',#03/15/2008#, :NewID, 1, :NewIDbis,564, '07')"},
    {"AxInsert", "Insert into [tVO - Frevo] (DateFrevo,LibelleFrevo,TypeFrevo,MontantHT, idVO, "
                 "idFrevo ) Values (#03/15/2008#,'Pneus','Externe',250.00, 1234, :NewID)"},
    {"AxUpdate", "Update [tVO - Frevo] set LibelleFrevo='Pneus AV',DateFrevo=NULL where "
                 "(idFrevo=18)"},
    {"AxUpdate", "Delete * from [tVO - Frevo] where (idFrevo=17)"},
    {"AxInsert", "Insert into [tVO - Liens Images] (idVO, NumImage, NomImage, DateImage, idImage) "
                 "Values (1234, 2, 'V0001234-02', #03/16/2008 09:30:00#, :NewID)"},
    {"AxUpdate", "Update tVehicles set NomImage='V0001234-02' where idVO=1234"},
    {"AxUpdate", "Delete * From [tVO - Liens Images] where idVO=1234 and NomImage='V0001234-01'"},
    {"AxUpdate", "Update tVehicles set CV=7 where (idVO=999)"},
    {"AxQuery", "SELECT * FROM tVehicles ORDER BY idtVO"},
    {"AxQuery", "SELECT * FROM [tVO - Frevo] ORDER BY idFrevo"},
    {"AxQuery", "SELECT * FROM [tVO - Liens Images] ORDER BY idImage"},
    {"AxQuery", "SELECT idTVO, count(*), isNull(MEC), NVO AS n, max(MEC), PrixVente*2, True, "
                "KMS/3, avg(KMS) FROM tVehicles GROUP BY idtVO ORDER BY idtVO"},
};

TEST_F(PgClientTest, EditorStatementsAnswerAsOnSqlite) {
  TempDir folder;
  std::atomic<bool> stopping = false;
  const server::DatabaseFiles files{folder / "orvane.db", folder / "orvane-server.db"};
  Connection sqliteServer(files, {}, stopping);
  server::CreateSchema(sqliteServer.Handle());
  sqliteServer.Execute(kFixture);
  SqliteClientSession sqlite(files, ClientLimits{}, stopping);
  Instance& postgres = NewInstance();

  for (const ScriptCall& call : kEditorSession) {
    std::string expected = RunScript(sqlite, sqliteServer, call);
    EXPECT_EQ(postgres.Run(call), expected) << call.sql;
  }
}

// The journal of the changes: the rows each write changed and committed, none of a refused one.
TEST_F(PgClientTest, WritesAreJournalledWithTheRowsTheyChanged) {
  Instance& instance = NewInstance();
  for (const char* sql : {"Update tVehicles set KMS=1",
                          "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 1235)",
                          "Delete * from [tVO - Liens Images] where idVO=1234",
                          "Update [tVO - Frevo] set idVO=1235 where idFrevo=17",
                          "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 999)",
                          "Update tVehicles set KMS=1 where idVO=999"})
    instance.Run({std::string_view(sql).starts_with("Insert") ? "AxInsert" : "AxUpdate", sql});
  EXPECT_EQ(Psql("SELECT j.\"Script\", j.\"ClientAddress\", j.\"RowsAffected\", r.\"TableName\","
                 " r.\"RowKey\", r.\"idVO\" FROM orvane_server.orvane_journal j"
                 " JOIN orvane_server.orvane_journal_rows r USING (\"idJournal\")"
                 " ORDER BY j.\"idJournal\", r.\"RowKey\", r.\"idVO\""),
            "AxUpdate|192.0.2.7|2|tVehicles|10|1234\n"
            "AxUpdate|192.0.2.7|2|tVehicles|11|1235\n"
            "AxInsert|192.0.2.7|1|tVO - Frevo|18|1235\n"
            "AxUpdate|192.0.2.7|1|tVO - Liens Images|3|1234\n"
            // a row moved to another vehicle concerns both
            "AxUpdate|192.0.2.7|1|tVO - Frevo|17|1234\n"
            "AxUpdate|192.0.2.7|1|tVO - Frevo|17|1235\n");
  EXPECT_THAT(instance.Client->TakeChangedRows(), IsEmpty());
}

// Two server instances, each with its own sessions, inserting at the same time.
TEST_F(PgClientTest, NewIdentifiersAreNeverHandedOutTwice) {
  constexpr int kInserts = 25;
  const ScriptCall insert{"AxInsert",
                          "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 1234)"};
  std::vector<Instance*> instances = {&NewInstance(), &NewInstance()};
  std::vector<std::vector<std::string>> replies(instances.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < instances.size(); ++i)
    threads.emplace_back([&, i] {
      for (int n = 0; n < kInserts; ++n)
        replies[i].push_back(instances[i]->Run(insert));
    });
  for (std::thread& thread : threads)
    thread.join();
  std::set<std::string> handedOut;
  for (const auto& instance : replies)
    for (const std::string& reply : instance) {
      EXPECT_THAT(reply, Not(HasSubstr("error"))) << reply;
      handedOut.insert(reply);
    }
  EXPECT_EQ(handedOut.size(), instances.size() * kInserts);
  EXPECT_EQ(Psql("SELECT count(*), min(\"idFrevo\"), max(\"idFrevo\") FROM orvane.\"tVO - Frevo\""),
            "51|17|67\n");

  // Past the largest value of rows that came another way, and never back after a delete.
  Psql("INSERT INTO orvane.\"tVO - Frevo\" (\"idFrevo\", \"idVO\") VALUES (100, 1234)");
  EXPECT_THAT(instances[0]->Run(insert), HasSubstr("<NewID>101</NewID>"));
  Psql("DELETE FROM orvane.\"tVO - Frevo\" WHERE \"idFrevo\" >= 60");
  EXPECT_THAT(instances[1]->Run(insert), HasSubstr("<NewID>102</NewID>"));
}

struct RefusalCase {
  const char* script;
  std::string sql;
  const char* expectedText; // part of the error message
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.script << ": " << c.sql;
}

class PgRefusalTest : public PgClientTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(PgRefusalTest, IsRefusedAndChangesNothing) {
  std::string before = Snapshot();
  ClientLimits limits;
  limits.StatementDeadline = std::chrono::milliseconds(300);
  limits.MaxReplyBytes = 4096;
  Instance& instance = NewInstance(limits);
  std::string reply = instance.Run({GetParam().script, GetParam().sql});
  EXPECT_THAT(reply, HasSubstr("error: ")) << reply;
  EXPECT_THAT(reply, HasSubstr(GetParam().expectedText));
  EXPECT_THAT(reply, Not(HasSubstr("Martin")));
  EXPECT_THAT(reply, Not(HasSubstr("SENTINEL")));
  EXPECT_EQ(Snapshot(), before);
  // The session that refused it still serves, under the settings of its own.
  EXPECT_EQ(instance.Run({"AxUpdate", "Update tVehicles set KMS=1 where idVO=1234"}),
            "<AxUpdate><RowsAffected>1</RowsAffected></AxUpdate>");
  EXPECT_EQ(instance.Run({"AxQuery", "SELECT MEC, PrixVente FROM tVehicles WHERE idVO=1234"}),
            "<AxQuery><AXQuery><MEC>01/04/2006</MEC><PrixVente>9990.5</PrixVente></AXQuery>"
            "</AxQuery>");
}

constexpr const char* kOneStatement = "Une seule instruction SQL";
constexpr const char* kCatalogue = "du catalogue de la base, interdit";
constexpr const char* kRefused = "Instruction SQL refus\xC3\xA9"
                                 "e : permission denied";
constexpr const char* kNotApplication = "n'\xC3\xA9"
                                        "crit que dans les tables de l'application";

INSTANTIATE_TEST_SUITE_P(
    Statements, PgRefusalTest,
    testing::Values(
        // The checks that run before any database.
        RefusalCase{"AxUpdate", "Update tVehicles set KMS=2 where idVO=1234; DROP TABLE tVehicles",
                    kOneStatement},
        RefusalCase{"AxQuery", "SELECT NVO FROM tVehicles; DELETE FROM tVehicles", kOneStatement},
        RefusalCase{"AxUpdate", "DROP TABLE tVehicles", "UPDATE ou DELETE"},
        RefusalCase{"AxQuery", "COPY tVehicles TO '/tmp/orvane-attack'", "que SELECT"},
        RefusalCase{"AxUpdate", "SET ROLE postgres", "UPDATE ou DELETE"},
        RefusalCase{"AxInsert", "Update tVehicles set KMS=5", "que INSERT"},
        RefusalCase{"AxInsert",
                    "Insert into tVehicles (idtVO, idVO) Values (10, 1234) ON CONFLICT (idtVO) "
                    "DO UPDATE SET KMS=0",
                    "ON CONFLICT DO UPDATE"},
        RefusalCase{"AxInsert", "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, :Other)",
                    ":Other"},
        RefusalCase{"AxQuery", "SELECT $$a$$", "Param\xC3\xA8tre inconnu"},
        RefusalCase{"AxQuery", "SELECT NVO::text FROM tVehicles", "Param\xC3\xA8tre inconnu"},
        RefusalCase{"AxUpdate", "Update tVehicles set Commentaires=E'\\'' where idVO=1234 --'",
                    "E'"},
        // The client role's rights: the server's schema, the catalogue's secrets, files, roles.
        RefusalCase{"AxQuery", "SELECT * FROM orvane_server.tUsers", kRefused},
        RefusalCase{"AxQuery", "SELECT Nom FROM tUsers", "does not exist"},
        RefusalCase{"AxQuery", "SELECT * FROM tConcessionCodes", kRefused},
        RefusalCase{"AxUpdate",
                    "Update tVehicles set Commentaires=(SELECT max(\"Nom\") FROM "
                    "orvane_server.\"tUsers\") where idVO=1234",
                    kRefused},
        RefusalCase{"AxInsert",
                    "Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) Values (:NewID, "
                    "1234, (SELECT min(\"Nom\") FROM orvane_server.\"tUsers\"))",
                    kRefused},
        RefusalCase{"AxUpdate", "Delete * from orvane_server.tUsers", kNotApplication},
        RefusalCase{"AxUpdate", "Update tConcessionCodes set Concession='08'", kNotApplication},
        RefusalCase{"AxQuery", "SELECT rolpassword FROM pg_authid", kCatalogue},
        RefusalCase{"AxQuery", "SELECT pg_read_file('/etc/passwd')", kCatalogue},
        RefusalCase{"AxQuery", "SELECT pg_ls_dir('.')", kCatalogue},
        // The catalogue read through functions and casts, and the functions that grow a value
        // without bound: only the functions of SQLite's list are called.
        RefusalCase{"AxQuery", "SELECT CAST(1259 AS regclass) AS n", kCatalogue},
        RefusalCase{"AxQuery", "SELECT CAST(10 AS \"RegRole\") AS n", kCatalogue},
        RefusalCase{"AxQuery", "SELECT count(*) FROM tVehicles WHERE pg_get_userbyid(10) > ''",
                    kCatalogue},
        RefusalCase{"AxQuery", "SELECT pg_describe_object(1259, 1259, 0) AS n FROM tVehicles",
                    kCatalogue},
        RefusalCase{"AxQuery", "SELECT max(query) FROM pg_stat_get_activity(NULL)", kCatalogue},
        RefusalCase{"AxQuery", "SELECT current_user AS n", "current_user interdit"},
        RefusalCase{"AxQuery", "SELECT length(repeat('x', 1000000000)) AS n",
                    "fonction repeat interdite"},
        RefusalCase{"AxQuery", "SELECT length(lpad('x', 1000000000)) AS n",
                    "fonction lpad interdite"},
        RefusalCase{"AxQuery", "SELECT \"repeat\"('x', 9) AS n", "fonction repeat interdite"},
        RefusalCase{"AxQuery", "SELECT orvane.lower('x') AS n", "fonction lower interdite"},
        RefusalCase{"AxQuery", "SELECT length(replace('xx', 'x', 'xx')) AS n",
                    "fonction replace interdite"},
        RefusalCase{"AxQuery", "SELECT version()", "fonction version interdite"},
        RefusalCase{"AxInsert",
                    "Insert into [tVO - Frevo] (idFrevo, idVO) Values (17, 1234) ON CONFLICT "
                    "(idFrevo) DO NOTHING RETURNING (SELECT max(query) FROM pg_stat_activity)",
                    kCatalogue},
        RefusalCase{"AxQuery", "SELECT lo_import('/etc/passwd')", "lo_import"},
        RefusalCase{"AxQuery", "SELECT nextval('orvane_server.\"new tVehicles.idtVO\"')",
                    "fonction nextval interdite"},
        RefusalCase{"AxUpdate",
                    "Update tVehicles set Commentaires=set_config('role', 'postgres', false) "
                    "where idVO=1234",
                    "fonction set_config interdite"},
        RefusalCase{"AxQuery", "SELECT * INTO TEMP copie FROM tVehicles", "read-only"},
        // The limits: time, value size, reply size; an update that finds nothing.
        RefusalCase{"AxQuery", Runaway(), "temps permis de 300 ms"},
        RefusalCase{"AxUpdate", "Update tVehicles set KMS=1 where idVO=(" + Runaway() + ")",
                    "temps permis de 300 ms"},
        RefusalCase{"AxQuery", "SELECT NVO || '" + std::string(600000, 'x') + "' FROM tVehicles",
                    "taille permise de 512 Ko"},
        RefusalCase{"AxUpdate",
                    "Update tVehicles set Commentaires='" + std::string(300000, 'x') + "' || '" +
                        std::string(300000, 'x') + "' where idVO=1234",
                    "taille permise de 512 Ko"},
        RefusalCase{"AxInsert",
                    "Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) Values (:NewID, "
                    "1234, '" +
                        std::string(600000, 'x') + "')",
                    "taille permise de 512 Ko"},
        RefusalCase{"AxQuery",
                    "SELECT a.NVO FROM tVehicles a, (VALUES (1),(2),(3),(4),(5),(6),(7),(8),"
                    "(9),(10)) b, (VALUES (1),(2),(3),(4),(5),(6),(7),(8),(9),(10)) c",
                    "La r\xC3\xA9ponse d\xC3\xA9passe"},
        RefusalCase{"AxUpdate", "Update tVehicles set CV=7 where (idVO=999)",
                    "rien n'a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9"},
        RefusalCase{"AxInsert", "Insert into tVehicles (idtVO, idVO) Values (:NewID, 1234)",
                    "duplicate key"},
        RefusalCase{"AxInsert",
                    "Insert into tVehicles (idtVO, idVO, NVO) Values (:NewID, :NewIDbis, :NewID)",
                    "ne peut figurer qu'une fois"}));

TEST_F(PgClientTest, AStatementOverTheSizeLimitIsRefused) {
  std::string before = Snapshot();
  std::string reply =
      NewInstance().Run({"AxUpdate", "Update tVehicles set Commentaires='" +
                                         std::string(1100 * 1024, 'x') + "' where idVO=1234"});
  EXPECT_THAT(reply, HasSubstr("taille permise"));
  EXPECT_EQ(Snapshot(), before);
}

} // namespace
} // namespace orvane::test
