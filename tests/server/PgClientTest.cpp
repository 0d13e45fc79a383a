// The editor's statements on PostgreSQL, against a cluster of the test's own: they answer byte
// for byte as on SQLite for the same data, hostile ones are refused and change nothing, the
// limits hold, new identifiers are never handed out twice, and a write reports its rows.
#include "PgScratchCluster.h"

#include "ScriptError.h"
#include "schema/Schema.h"
#include "scripts/SqlScripts.h"
#include "sql/PgClientSession.h"
#include "sql/SqliteClientSession.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

namespace orvane::test {
namespace {

using server::ClientLimits;
using server::Connection;
using server::ConnectionRole;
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

class PgConnection {
public:
  explicit PgConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn_));
  }
  ~PgConnection() { PQfinish(conn_); }
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;
  PGconn* Handle() const { return conn_; }

  // Runs statements; the rows of the last one, each as its column texts joined with "|".
  std::vector<std::string> Rows(const std::string& sql) {
    PGresult* result = PQexec(conn_, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    std::vector<std::string> rows;
    for (int row = 0; status == PGRES_TUPLES_OK && row < PQntuples(result); ++row) {
      std::string text;
      for (int column = 0; column < PQnfields(result); ++column)
        text += (column ? "|" : "") + std::string(PQgetisnull(result, row, column)
                                                      ? "NULL"
                                                      : PQgetvalue(result, row, column));
      rows.push_back(text);
    }
    std::string error = PQresultErrorMessage(result);
    PQclear(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
      throw std::runtime_error(sql + ": " + error);
    return rows;
  }

private:
  PGconn* conn_;
};

// The application's tables of SQLite's schema as PostgreSQL tables, same names, same columns
// in the same order.
std::string PostgresApplicationSchema() {
  TempDir folder;
  std::atomic<bool> stopping = false;
  Connection db({folder / "orvane.db", folder / "orvane-server.db"}, ConnectionRole::Server,
                server::IsApplicationTable, {}, stopping);
  server::CreateSchema(db.Handle());
  auto rows = [&](const std::string& sql) {
    std::vector<std::vector<std::string>> result;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      result.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        result.back().push_back(text ? text : "");
      }
    }
    sqlite3_finalize(statement);
    return result;
  };
  auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
  std::string ddl = "CREATE SCHEMA orvane;";
  for (const char* table : {"tConcessionCodes", "tVehicles", "tVO - Frevo", "tVO - Liens Images"}) {
    const std::string name = table;
    ddl += "CREATE TABLE orvane." + quoted(name) + " (";
    bool first = true;
    for (const auto& column : rows("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                   "pragma_table_info('" + name + "')")) {
      static const std::map<std::string, std::string> types = {
          {"INTEGER", "bigint"},   {"TEXT", "text COLLATE \"C\""}, {"REAL", "double precision"},
          {"BOOLEAN", "boolean"}, {"DATE", "date"},               {"DATETIME", "timestamp"}};
      ddl += (first ? "" : ", ") + quoted(column[0]) + " " + types.at(column[1]) +
             (column[2] == "1" ? " NOT NULL" : "") +
             (column[3].empty() ? "" : " DEFAULT " + column[3]) +
             (column[4] == "1" ? " PRIMARY KEY" : "");
      first = false;
    }
    for (const auto& index : rows("SELECT name FROM pragma_index_list('" + name +
                                  "') WHERE \"unique\" AND origin = 'u'"))
      ddl += ", UNIQUE (" + quoted(rows("SELECT name FROM pragma_index_info('" + index[0] +
                                        "')")[0][0]) + ")";
    for (const auto& key : rows("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list('" +
                                name + "')"))
      ddl += ", FOREIGN KEY (" + quoted(key[0]) + ") REFERENCES orvane." + quoted(key[1]) + " (" +
             quoted(key[2]) + ")";
    ddl += ");";
  }
  return ddl;
}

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

PgScratchCluster* cluster = nullptr;

class PgClientTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    cluster = new PgScratchCluster();
    PgConnection admin(cluster->Conninfo("postgres"));
    admin.Rows("CREATE ROLE orvane_client LOGIN");
    admin.Rows(std::string("CREATE DATABASE ") + kTemplate);
    PgConnection db(cluster->Conninfo(kTemplate));
    db.Rows(PostgresApplicationSchema());
    db.Rows(R"sql(
      SET search_path = orvane;
      GRANT USAGE ON SCHEMA orvane TO orvane_client;
      GRANT SELECT, INSERT, UPDATE, DELETE ON "tVehicles", "tVO - Frevo", "tVO - Liens Images"
        TO orvane_client;
      CREATE SCHEMA orvane_server;
      CREATE TABLE orvane_server."tUsers" ("idUser" bigint PRIMARY KEY, "Nom" text);
      INSERT INTO orvane_server."tUsers" VALUES (564, 'Martin'), (731509422, 'SENTINEL-UserNom');
    )sql");
    db.Rows(std::string("SET search_path = orvane;") + kFixture);
  }
  static void TearDownTestSuite() {
    delete cluster;
    cluster = nullptr;
  }

  PgClientTest() {
    static int count = 0;
    database_ = "t" + std::to_string(++count);
    PgConnection(cluster->Conninfo("postgres"))
        .Rows("CREATE DATABASE " + database_ + " TEMPLATE " + kTemplate);
    admin_ = std::make_unique<PgConnection>(cluster->Conninfo(database_) +
                                            " options=-csearch_path=orvane");
    server::CreateSchema(journal_.Handle());
  }
  ~PgClientTest() override {
    clients_.clear();
    admin_.reset();
    PgConnection(cluster->Conninfo("postgres")).Rows("DROP DATABASE " + database_ + " WITH (FORCE)");
  }

  // A client session of the test's database, drawing identifiers on a server connection.
  PgClientSession& Client(const ClientLimits& limits = {}) {
    auto& [session, server] = clients_.emplace_back(
        std::make_unique<PgClientSession>(cluster->Conninfo(database_, kClientRole),
                                          kApplicationSchema, limits),
        std::make_unique<PgConnection>(cluster->Conninfo(database_)));
    session->DrawIdentifiersOn(server->Handle());
    return *session;
  }

  // Every row of every table, the server's included.
  std::string Snapshot() {
    std::string all;
    for (const char* table : {"\"tConcessionCodes\"", "\"tVehicles\"", "\"tVO - Frevo\"",
                              "\"tVO - Liens Images\"", "orvane_server.\"tUsers\""})
      for (const std::string& row : admin_->Rows(std::string("SELECT * FROM ") + table + " t "
                                                 "ORDER BY t::text"))
        all += std::string(table) + ": " + row + "\n";
    return all;
  }

  // The changes through the client sessions, as the journal lists them: table, key and idVO.
  std::vector<std::string> JournalRows() {
    std::vector<std::string> rows;
    server::Session::QueryHandle query = journal_.Prepare(
        "SELECT TableName || '|' || RowKey || '|' || idVO FROM server.orvane_journal_rows"
        " ORDER BY rowid");
    while (query->Step())
      rows.push_back(query->Text(0));
    return rows;
  }
  std::string Run(PgClientSession& session, const ScriptCall& call) {
    return RunScript(session, journal_, call);
  }

  TempDir journalFolder_;
  const server::DatabaseFiles journalFiles_{journalFolder_ / "orvane.db",
                                            journalFolder_ / "orvane-server.db"};
  std::atomic<bool> stopping_ = false;
  Connection journal_{journalFiles_, ConnectionRole::Server, server::IsApplicationTable, {},
                      stopping_};
  std::string database_;
  std::unique_ptr<PgConnection> admin_;
  std::vector<std::pair<std::unique_ptr<PgClientSession>, std::unique_ptr<PgConnection>>>
      clients_;
};

// The editor's statements, in order: searches, page and cost row writes, photo commands, and
// reads of every column kind after them.
const std::vector<ScriptCall> kEditorSession = {
    {"AxQuery", "SELECT NVO, idtVO, idVO, InfoMarque, InfoVersion FROM tVehicles WHERE "
                "(NVO>=501)  AND (Concession='07')  AND (Site='S1') ORDER BY NVO"},
    {"AxQuery", "SELECT NVO, idtVO FROM tVehicles WHERE (NVO<501)  AND (Concession='07')   "
                "ORDER BY NVO desc"},
    {"AxQuery", "SELECT MEC, DateEntree, FlagVendu, PrixVente, InfoCouleur FROM tVehicles "
                "ORDER BY idtVO"},
    {"AxUpdate", "Update tVehicles set CV=7,InfoCouleur='ROUGE',DateEntree=#03/15/2008#,"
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
  Connection counters(files, ConnectionRole::Server, server::IsApplicationTable, {}, stopping);
  server::CreateSchema(counters.Handle());
  counters.Execute(kFixture);
  Connection client(files, ConnectionRole::Client, server::IsApplicationTable, {}, stopping);
  SqliteClientSession sqlite(client, &counters);
  PgClientSession& postgres = Client();

  for (const ScriptCall& call : kEditorSession) {
    std::string expected = RunScript(sqlite, counters, call);
    EXPECT_EQ(Run(postgres, call), expected) << call.sql;
  }
}

// The rows a write changed, for the journal: those it changed and committed, none of a refused
// one.
TEST_F(PgClientTest, WritesAreJournalledWithTheRowsTheyChanged) {
  PgClientSession& client = Client();
  for (const char* sql :
       {"Update tVehicles set KMS=1",
        "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 1235)",
        "Delete * from [tVO - Liens Images] where idVO=1234",
        "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 999)",
        "Update tVehicles set KMS=1 where idVO=999"})
    Run(client, {std::string_view(sql).starts_with("Insert") ? "AxInsert" : "AxUpdate", sql});
  EXPECT_THAT(JournalRows(), testing::ElementsAre("tVehicles|10|1234", "tVehicles|11|1235",
                                                  "tVO - Frevo|18|1235",
                                                  "tVO - Liens Images|3|1234"));
  EXPECT_THAT(client.TakeChangedRows(), IsEmpty());
}

// Two server instances, each with its own connections, inserting at the same time.
TEST_F(PgClientTest, NewIdentifiersAreNeverHandedOutTwice) {
  constexpr int kInserts = 25;
  std::vector<PgClientSession*> instances = {&Client(), &Client()};
  std::vector<std::vector<std::string>> replies(instances.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < instances.size(); ++i)
    threads.emplace_back([&, i] {
      // Each instance writes the journal through a connection of its own.
      Connection journal(journalFiles_, ConnectionRole::Server, server::IsApplicationTable, {},
                         stopping_);
      for (int n = 0; n < kInserts; ++n)
        replies[i].push_back(RunScript(*instances[i], journal, {"AxInsert", "Insert into [tVO - Frevo] (idFrevo, "
                                                             "idVO) Values (:NewID, 1234)"}));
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
  EXPECT_EQ(admin_->Rows("SELECT count(*), min(\"idFrevo\"), max(\"idFrevo\") FROM \"tVO - Frevo\""),
            std::vector<std::string>{"51|17|67"});

  // Past the largest value of rows that came another way, and never back after a delete.
  const ScriptCall insert{"AxInsert",
                          "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 1234)"};
  admin_->Rows("INSERT INTO \"tVO - Frevo\" (\"idFrevo\", \"idVO\") VALUES (100, 1234)");
  EXPECT_THAT(Run(*instances[0], insert), HasSubstr("<NewID>101</NewID>"));
  admin_->Rows("DELETE FROM \"tVO - Frevo\" WHERE \"idFrevo\" >= 60");
  EXPECT_THAT(Run(*instances[1], insert), HasSubstr("<NewID>102</NewID>"));
}

struct RefusalCase {
  const char* script;
  const char* sql;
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
  PgClientSession& client = Client(limits);
  std::string reply = Run(client, {GetParam().script, GetParam().sql});
  EXPECT_THAT(reply, HasSubstr("error: ")) << reply;
  EXPECT_THAT(reply, HasSubstr(GetParam().expectedText));
  EXPECT_THAT(reply, Not(HasSubstr("Martin")));
  EXPECT_THAT(reply, Not(HasSubstr("SENTINEL")));
  EXPECT_EQ(Snapshot(), before);
  // The session that refused it still serves, under the settings of its own.
  EXPECT_EQ(Run(client, {"AxUpdate", "Update tVehicles set KMS=1 where idVO=1234"}),
            "<AxUpdate><RowsAffected>1</RowsAffected></AxUpdate>");
  EXPECT_EQ(Run(client, {"AxQuery", "SELECT MEC, PrixVente FROM tVehicles WHERE idVO=1234"}),
            "<AxQuery><AXQuery><MEC>01/04/2006</MEC><PrixVente>9990.5</PrixVente></AXQuery>"
            "</AxQuery>");
}

constexpr const char* kOneStatement = "Une seule instruction SQL";
constexpr const char* kRefused = "Instruction SQL refus\xC3\xA9" "e : permission denied";
constexpr const char* kNotApplication = "n'\xC3\xA9" "crit que dans les tables de l'application";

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
                    "Update tVehicles set Commentaires=(SELECT string_agg(\"Nom\", ',') FROM "
                    "orvane_server.\"tUsers\") where idVO=1234",
                    kRefused},
        RefusalCase{"AxInsert",
                    "Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) Values (:NewID, "
                    "1234, (SELECT min(\"Nom\") FROM orvane_server.\"tUsers\"))",
                    kRefused},
        RefusalCase{"AxUpdate", "Delete * from orvane_server.tUsers", kNotApplication},
        RefusalCase{"AxUpdate", "Update tConcessionCodes set Concession='08'", kNotApplication},
        RefusalCase{"AxQuery", "SELECT rolpassword FROM pg_authid", kRefused},
        RefusalCase{"AxQuery", "SELECT pg_read_file('/etc/passwd')", kRefused},
        RefusalCase{"AxQuery", "SELECT pg_ls_dir('.')", kRefused},
        RefusalCase{"AxQuery", "SELECT lo_import('/etc/passwd')", "lo_import"},
        RefusalCase{"AxQuery", "SELECT nextval('orvane_server.\"new tVehicles.idtVO\"')", kRefused},
        RefusalCase{"AxUpdate",
                    "Update tVehicles set Commentaires=set_config('role', 'postgres', false) "
                    "where idVO=1234",
                    "permission denied to set role"},
        RefusalCase{"AxQuery", "SELECT * INTO TEMP copie FROM tVehicles", "read-only"},
        // The limits: time, value size, reply size; an update that finds nothing.
        RefusalCase{"AxQuery", "SELECT pg_sleep(5)", "temps permis de 300 ms"},
        RefusalCase{"AxUpdate",
                    "Update tVehicles set KMS=1 where idVO=(SELECT 1234 FROM pg_sleep(5))",
                    "temps permis de 300 ms"},
        RefusalCase{"AxQuery", "SELECT repeat('x', 600000)", "taille permise de 512 Ko"},
        RefusalCase{"AxQuery", "SELECT * FROM tVehicles CROSS JOIN generate_series(1, 1000000)",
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
  std::string reply = Run(Client(), {"AxUpdate", "Update tVehicles set Commentaires='" +
                                                     std::string(1100 * 1024, 'x') +
                                                     "' where idVO=1234"});
  EXPECT_THAT(reply, HasSubstr("taille permise"));
  EXPECT_EQ(Snapshot(), before);
}

} // namespace
} // namespace orvane::test
