// The server is the wall in front of the database: hostile statements are refused with an
// error item and change nothing, and the photo web root never leaves its folder.
#include "ServerFixture.h"
#include "support/PostgresCluster.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

struct HostileCase {
  const char* script;
  const char* sql;
  const char* expectedText;           // part of the error item
  const char* postgresText = nullptr; // on PostgreSQL, when it says otherwise
  const char* Expected() const {
    return postgresText && ServersOnPostgresql() ? postgresText : expectedText;
  }
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.script << ": " << c.sql;
}

class HostileStatementTest : public ServerFixture,
                             public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileStatementTest, IsRefusedAndChangesNothing) {
  std::string before = db_.Snapshot();
  std::string parameter = std::string(GetParam().script) == "AxQuery" ? "SQL=" : "SQLExecute=";
  ScriptReply reply = Script(GetParam().script, parameter + GetParam().sql);
  std::vector<std::string> items = LogItems(reply.Body);
  ASSERT_THAT(items, SizeIs(1)) << reply.Body;
  EXPECT_THAT(items[0], HasSubstr(GetParam().Expected()));
  EXPECT_THAT(reply.Body, Not(HasSubstr("Martin"))); // nothing of the users table leaks
  EXPECT_EQ(db_.Snapshot(), before);
  // The connection that refused it still serves ordinary statements.
  EXPECT_THAT(LogItems(Update("Update tVehicles set KMS=1 where idVO=1234").Body), IsEmpty());
}

constexpr const char* kOneStatement = "Une seule instruction SQL";
constexpr const char* kRefused = "Instruction SQL refus\xE9";
constexpr const char* kNoSuchTable = "no such table";
// PostgreSQL: a name of the server's tables or of SQLite's is none of the client's schema, and
// a write names one of the application's tables or is refused before it runs.
constexpr const char* kNotThere = "does not exist";
constexpr const char* kNotApplication = "n'\xE9"
                                        "crit que dans les tables de l'application";
constexpr const char* kNoComment = "Les commentaires ne sont pas admis";
constexpr const char* kCatalogue = "du catalogue de la base, interdit";
constexpr const char* kPermission = "Instruction SQL refus\xE9"
                                    "e : permission denied";

INSTANTIATE_TEST_SUITE_P(
    Statements, HostileStatementTest,
    testing::Values(
        HostileCase{"AxUpdate", "Update tVehicles set KMS=2 where idVO=1234; DROP TABLE tUsers",
                    kOneStatement},
        HostileCase{"AxUpdate",
                    "Update tVehicles set KMS=2 where idVO=1234;Update tVehicles set KMS=3",
                    kOneStatement},
        HostileCase{"AxQuery", "SELECT NVO FROM tVehicles; DELETE FROM tVehicles", kOneStatement},
        HostileCase{"AxInsert",
                    "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 1234); "
                    "Delete * from tVehicles",
                    kOneStatement},
        HostileCase{"AxUpdate", "DROP TABLE tVehicles",
                    "n'ex\xE9"
                    "cute que UPDATE ou DELETE"},
        HostileCase{"AxUpdate", "ATTACH DATABASE '/tmp/orvane-attack.db' AS x", "UPDATE ou DELETE"},
        HostileCase{"AxQuery", "PRAGMA table_info(tVehicles)",
                    "n'ex\xE9"
                    "cute que SELECT"},
        HostileCase{"AxUpdate",
                    "Update tVehicles set KMS=(SELECT count(*) FROM pragma_table_info("
                    "'tUsers'))",
                    kRefused},
        HostileCase{"AxUpdate", "SELECT * FROM tVehicles", "UPDATE ou DELETE"},
        HostileCase{"AxInsert", "Update tVehicles set KMS=5",
                    "n'ex\xE9"
                    "cute que INSERT"},
        HostileCase{"AxUpdate", "Insert into [tVO - Frevo] (idFrevo, idVO) Values (99, 1234)",
                    "UPDATE ou DELETE"},
        // A replace deletes the record it conflicts with, here by its key, there by its idVO.
        HostileCase{"AxInsert",
                    "INSERT OR REPLACE INTO tVehicles (idtVO, idVO, NVO) VALUES (10, 1234, 1)",
                    "INSERT OR REPLACE"},
        HostileCase{"AxInsert",
                    "Insert Or Replace into tVehicles (idTVO, idVO) Values (:NewID, 1234)",
                    "INSERT OR REPLACE"},
        // The server's own tables are not in the database that client statements see.
        HostileCase{"AxQuery", "SELECT Nom FROM tUsers", kNoSuchTable, kNotThere},
        HostileCase{"AxQuery", "SELECT * FROM server.tUsers", kNoSuchTable, kNotThere},
        HostileCase{"AxQuery", "SELECT * FROM tUsers NATURAL FULL JOIN tUsers", kNoSuchTable,
                    kNotThere},
        // Merged join columns are never reported to the authorizer: the tables opened are.
        HostileCase{"AxQuery",
                    "SELECT name, sql FROM (SELECT NULL AS name, NULL AS sql) NATURAL FULL JOIN "
                    "sqlite_master",
                    "lecture de la table sqlite_master interdite", "must have an alias"},
        HostileCase{"AxQuery",
                    "SELECT * FROM (SELECT NULL AS name) n JOIN sqlite_master USING (name)",
                    "lecture de la table sqlite_master interdite", kNotThere},
        HostileCase{"AxUpdate",
                    "Update tVehicles set Commentaires=(SELECT group_concat(sql) FROM (SELECT "
                    "NULL AS sql) NATURAL FULL JOIN sqlite_master) where idVO=1234",
                    "lecture de la table sqlite_master interdite", "must have an alias"},
        HostileCase{"AxQuery",
                    "SELECT NVO FROM tVehicles WHERE idOwner IN (SELECT idUser FROM "
                    "tUserGroups)",
                    kNoSuchTable, kNotThere},
        HostileCase{"AxUpdate",
                    "Update tVehicles set Commentaires=(SELECT group_concat(Nom) FROM "
                    "tUsers) where idVO=1234",
                    kNoSuchTable, kNotThere},
        HostileCase{"AxInsert",
                    "Insert into tUsers (idUser, Nom, Concession, Site) Values (:NewID, "
                    "'Intrus', '07', 'S1')",
                    kNoSuchTable, kNotApplication},
        HostileCase{"AxUpdate", "Delete * from tUsers", kNoSuchTable, kNotApplication},
        HostileCase{"AxUpdate", "Update orvane_identifiers set LastValue=0", kNoSuchTable,
                    kNotApplication},
        // Nor is the journal: no client reads it, covers a change up or makes one up.
        HostileCase{"AxQuery", "SELECT Statement, ClientAddress FROM orvane_journal", kNoSuchTable,
                    kNotThere},
        HostileCase{"AxQuery", "SELECT * FROM server.orvane_journal_rows", kNoSuchTable, kNotThere},
        HostileCase{"AxUpdate", "Delete * from orvane_journal_rows where idVO=1234", kNoSuchTable,
                    kNotApplication},
        HostileCase{"AxUpdate", "Update orvane_journal set ClientAddress='10.0.0.9'", kNoSuchTable,
                    kNotApplication},
        HostileCase{"AxInsert",
                    "Insert into orvane_journal (idJournal, ChangedAt, Script, Statement, "
                    "ClientAddress, RowsAffected) Values (:NewID, '2020-01-01 00:00:00', "
                    "'AxUpdate', 'Update tVehicles set PrixVente=1', '10.0.0.9', 1)",
                    kNoSuchTable, kNotApplication},
        HostileCase{"AxQuery", "SELECT name, sql FROM sqlite_schema", "sqlite_master interdite",
                    kNotThere},
        HostileCase{"AxQuery", "SELECT load_extension('/tmp/orvane-attack.so')",
                    "fonction load_extension interdite"},
        HostileCase{"AxQuery", "SELECT NVO, randomblob(1000000000) FROM tVehicles",
                    "fonction randomblob interdite"},
        HostileCase{"AxQuery", "SELECT sqlite_version()", "fonction sqlite_version interdite"},
        HostileCase{"AxQuery", "SELECT printf('%.*c', 1000000000, 'x')",
                    "fonction printf interdite"},
        HostileCase{"AxQuery",
                    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n) SELECT x FROM n",
                    "n'ex\xE9"
                    "cute que SELECT"},
        HostileCase{"AxQuery",
                    "SELECT x FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT "
                    "x+1 FROM n) SELECT x FROM n)",
                    "r\xE9"
                    "cursives interdites",
                    "must have an alias"},
        // The doors of PostgreSQL: the server's schema, the catalogue's secrets, files, roles.
        HostileCase{"AxQuery", "SELECT * FROM orvane_server.tUsers", kNoSuchTable, kPermission},
        HostileCase{"AxQuery", "SELECT rolpassword FROM pg_authid", kNoSuchTable, kCatalogue},
        HostileCase{"AxQuery", "SELECT pg_read_file('/etc/passwd')", "no such function",
                    kCatalogue},
        HostileCase{"AxUpdate",
                    "Update tVehicles set Commentaires=set_config('role', 'orvane_server', "
                    "false) where idVO=1234",
                    "no such function", "fonction set_config interdite"},
        // Text that the database would read otherwise than the server: PostgreSQL nests block
        // comments and libpq ends the text at a NUL, so what follows would escape the checks.
        HostileCase{"AxInsert",
                    "Insert into [tVO - Frevo] (idFrevo, idVO) Values (17, 1234) /* /* */ '*/ "
                    "ON CONFLICT (\"idFrevo\") DO UPDATE SET \"LibelleFrevo\" = repeat('x', "
                    "1000000) --'",
                    kNoComment},
        HostileCase{"AxUpdate", "Update tVehicles set KMS=2 where idVO=1234 -- KMS=3", kNoComment},
        HostileCase{"AxUpdate", "Update tVehicles set KMS=2 /* where idVO=1234 */", kNoComment},
        HostileCase{"AxUpdate", "Update tVehicles set KMS=2 where idVO=1234%00 and idVO=0",
                    "(code 0)"},
        HostileCase{"AxUpdate", "Update tVehicles set Commentaires='a%01b' where idVO=1234",
                    "(code 1)"},
        HostileCase{"AxQuery", "SELECT NVO FROM tVehicles%1B", "(code 27)"},
        // A conflict clause makes a statement delete, skip or undo rows the journal never hears
        // of: "OR REPLACE" here deletes record 11 to move record 10 onto its idVO.
        HostileCase{"AxUpdate", "UPDATE OR REPLACE tVehicles SET idVO=1235 WHERE idVO=1234",
                    "UPDATE OR REPLACE"},
        HostileCase{"AxUpdate", "Update Or Ignore tVehicles set idVO=1235 where idVO=1234",
                    "UPDATE OR IGNORE"},
        HostileCase{"AxUpdate", "UPDATE OR ROLLBACK tVehicles SET KMS=2 WHERE idVO=1234",
                    "UPDATE OR ROLLBACK"},
        HostileCase{"AxInsert",
                    "INSERT OR IGNORE INTO [tVO - Frevo] (idFrevo, idVO) Values (17, 1234)",
                    "INSERT OR IGNORE"},
        HostileCase{"AxInsert",
                    "INSERT OR ABORT INTO [tVO - Frevo] (idFrevo, idVO) Values (17, 1234)",
                    "INSERT OR ABORT"},
        HostileCase{"AxInsert", "REPLACE INTO tVehicles (idtVO, idVO, NVO) VALUES (10, 1235, 1)",
                    "n'ex\xE9"
                    "cute que INSERT"},
        HostileCase{"AxInsert", "Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, :Other)",
                    "Param\xE8tre inconnu dans l'instruction SQL : :Other"},
        HostileCase{"AxUpdate", "Update tVehicles set KMS=:NewID where idVO=1234",
                    "Param\xE8tre inconnu"}));

// A text holding a control character other than tab, CR and LF makes the record document one
// that no XML reader takes: such a text is never written, whatever function makes it.
class ControlCharacterTest : public ServerFixture {};

// A text stored with a control character before the rule, in record 11.
void StoreControlCharacter(DatabaseFile& db) {
  db.Execute(ServersOnPostgresql()
                 ? "UPDATE tVehicles SET Commentaires = 'a' || chr(1) WHERE idVO = 1235"
                 : "UPDATE tVehicles SET Commentaires = 'a' || CAST(x'01' AS TEXT) WHERE idVO = "
                   "1235");
}

TEST_F(ControlCharacterTest, ATextMadeWithOneIsRefusedAndChangesNothing) {
  StoreControlCharacter(db_);
  constexpr const char* kStored = "caract\xE8re de contr\xF4le";
  // SQLite makes the character from a blob, where PostgreSQL reads a string of bits; its chr
  // is not for client statements.
  auto control = [](const char* code) { return "CAST(x'0" + std::string(code) + "' AS TEXT)"; };
  struct Case {
    std::string Script, Sql;
    bool MadeFromABlob;
  };
  const Case cases[] = {
      {"AxUpdate",
       "Update tVehicles set Commentaires='avant'||" + control("0") + "||'apres' where idVO=1234",
       true},
      {"AxUpdate",
       "Update [tVO - Frevo] set LibelleFrevo=LibelleFrevo||" + control("7") + " where idVO=1234",
       true},
      {"AxInsert",
       "Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) Values (:NewID, 1235, " +
           control("8") + ")",
       true},
      // A text copied from a row stored before the rule.
      {"AxUpdate",
       "Update tVehicles set Commentaires=(SELECT max(Commentaires) FROM tVehicles WHERE "
       "idVO=1235) where idVO=1234",
       false},
      {"AxInsert",
       "Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) Values (:NewID, 1234, (SELECT "
       "max(Commentaires) FROM tVehicles WHERE idVO=1235))",
       false},
  };
  const std::string before = db_.Snapshot();
  for (const Case& c : cases) {
    if (c.MadeFromABlob && ServersOnPostgresql()) continue;
    EXPECT_THAT(LogItems(Script(c.Script, "SQLExecute=" + c.Sql).Body),
                ElementsAre(HasSubstr(kStored)))
        << c.Sql;
  }
  EXPECT_EQ(db_.Snapshot(), before);
}

TEST_F(ControlCharacterTest, OneStoredBeforeNeverReachesTheDocumentNorBlocksTheRecord) {
  db_.Execute(ServersOnPostgresql()
                  ? "UPDATE tVehicles SET Commentaires = 'avant' || chr(1) || 'apres' "
                    "WHERE idVO = 1234"
                  : "UPDATE tVehicles SET Commentaires = 'avant' || CAST(x'00' AS TEXT) || "
                    "'apres' || CAST(x'1b' AS TEXT) WHERE idVO = 1234");
  ScriptReply record = Script("AxInfoVO", "idTVO=10&UserID=564");
  EXPECT_THAT(LogItems(record.Body), IsEmpty());
  EXPECT_EQ(FirstValue(record.Body, "Commentaires"),
            ServersOnPostgresql() ? "avant?apres" : "avant?apres?");
  for (char c = 0; c < 0x20; ++c) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    EXPECT_EQ(record.Body.find(c), std::string::npos) << int(c);
  }
  // The record's other fields are still saved.
  EXPECT_THAT(LogItems(Update("Update tVehicles set KMS=43000 where idVO=1234").Body), IsEmpty());
  EXPECT_EQ(db_.Value("SELECT KMS FROM tVehicles WHERE idVO = 1234"), "43000");
}

// The peak of memory the process has held, in kilobytes (VmHWM), or -1 when it can't be read.
long PeakMemoryKb(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

// Four requests of 90 bytes each made their PostgreSQL backend hold 400 MB (2 GB with 10^9
// instead of 2 * 10^8), all at once: a function that grows a value is never called.
class DatabaseMemoryTest : public ServerFixture {};

TEST_F(DatabaseMemoryTest, FourRequestsThatWouldGrowAValueLeaveTheBackendsSmall) {
  const std::string sql =
      "SELECT length(repeat('x', 200000000)) + length(repeat('y', 200000000)) AS n";
  std::vector<std::future<ScriptReply>> replies;
  for (int i = 0; i < 4; ++i)
    replies.push_back(std::async(std::launch::async, [&] { return Query(sql); }));
  for (std::future<ScriptReply>& reply : replies)
    EXPECT_THAT(LogItems(reply.get().Body),
                ElementsAre(HasSubstr(ServersOnPostgresql() ? "fonction repeat interdite"
                                                            : "no such function: repeat")));
  if (!ServersOnPostgresql()) return; // SQLite's values are bounded at 512 KB
  std::vector<std::string> backends =
      db_.Rows("SELECT pid FROM pg_stat_activity WHERE usename = 'orvane_client'");
  ASSERT_THAT(backends, Not(IsEmpty()));
  for (const std::string& pid : backends) {
    long peak = PeakMemoryKb(pid);
    EXPECT_GT(peak, 0) << pid;
    EXPECT_LT(peak, 256 * 1024) << pid;
  }
}

class PhotoWebRootTest : public ServerFixture {};

TEST_F(PhotoWebRootTest, ServesPhotosOfItsFolderOnly) {
  const std::string jpeg("\xFF\xD8\xFF\xE0 photo \0 bytes \xFF\xD9", 20);
  std::ofstream(server_.PhotosDir() / "V0001234-01.jpg", std::ios::binary) << jpeg;
  std::ofstream(server_.PhotosDir() / ".hidden.jpg") << "hidden";
  std::filesystem::create_directory(server_.PhotosDir() / "sub");
  std::ofstream(server_.PhotosDir() / "sub" / "inner.jpg") << "inner";
  std::ofstream(server_.FtpRoot() / "www" / "secret.jpg") << "secret";
  std::filesystem::create_symlink(server_.DatabasePath(), server_.PhotosDir() / "link.jpg");

  ScriptReply photo = RawGet(server_.PhotoWebRoot() + "V0001234-01.jpg");
  EXPECT_EQ(photo.Status, 200);
  EXPECT_EQ(photo.ContentType, "image/jpeg");
  EXPECT_EQ(photo.Body, jpeg);

  for (const char* path :
       {"../secret.jpg", "..%2fsecret.jpg", "%2e%2e/secret.jpg", "%2e%2e%2fsecret.jpg",
        "..%5csecret.jpg", "../../../orvane.db", "%2e%2e%2f%2e%2e%2f%2e%2e%2forvane.db",
        "sub/inner.jpg", "sub%2finner.jpg", ".hidden.jpg", "link.jpg", "", "missing.jpg",
        "V0001234-01.jpg%00.txt"}) {
    ScriptReply refused = RawGet(server_.PhotoWebRoot() + path);
    EXPECT_NE(refused.Status, 200) << path;
    EXPECT_THAT(refused.Body, Not(HasSubstr("secret"))) << path;
    EXPECT_THAT(refused.Body, Not(HasSubstr("inner"))) << path;
    EXPECT_THAT(refused.Body, Not(HasSubstr("SQLite format"))) << path;
  }
}

} // namespace
} // namespace orvane::test
