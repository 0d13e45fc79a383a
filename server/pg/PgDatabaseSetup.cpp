#include "pg/PgDatabaseSetup.h"

#include "db/Transactions.h"
#include "pg/PgSchema.h"
#include "schema/Schema.h"
#include "sql/SqlTokens.h"
#include "sqlite/Connection.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::server {
namespace {

// Serialises the schema creation of instances that start together.
constexpr const char* kCreationLock = "SELECT pg_advisory_xact_lock(4242017)";

PgResult RunNative(PGconn* connection, const char* sql, const std::vector<std::string>& values) {
  std::vector<const char*> parameters;
  for (const std::string& value : values)
    parameters.push_back(value.c_str());
  PgResult result(PQexecParams(connection, sql, static_cast<int>(parameters.size()), nullptr,
                               parameters.data(), nullptr, nullptr, 0));
  RequireSuccess(connection, result.get());
  return result;
}

bool IsTrue(const PgResult& result) {
  return PQntuples(result.get()) == 1 && std::string_view(PQgetvalue(result.get(), 0, 0)) == "t";
}

int SchemasPresent(PGconn* connection) {
  PgResult count =
      RunNative(connection, "SELECT count(*) FROM pg_namespace WHERE nspname IN ($1, $2)",
                {std::string(PgApplicationSchema), std::string(PgServerSchema)});
  return std::atoi(PQgetvalue(count.get(), 0, 0));
}

// A folder of our own under the temporary folder, removed with its contents.
class TemporaryFolder {
public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored; // what is left in the temporary folder is no failure of the seed
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

void CopyRow(sqlite3_stmt* row, Query& insert) {
  for (int column = 0; column < sqlite3_column_count(row); ++column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      insert.BindNull(column + 1);
      break;
    case SQLITE_INTEGER:
      insert.Bind(column + 1, std::int64_t{sqlite3_column_int64(row, column)});
      break;
    case SQLITE_FLOAT:
      insert.Bind(column + 1, sqlite3_column_double(row, column));
      break;
    default:
      insert.Bind(column + 1,
                  std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                                   sqlite3_column_bytes(row, column)));
    }
  }
  insert.Run();
}

// The demo as SQLite makes it, in a database pair of its own, then every row of every table
// copied into the new schemas.
void SeedDemoFromSqlite(PgConnection& target, const DemoOptions& demo) {
  TemporaryFolder folder;
  const std::atomic<bool> neverStopped = false;
  Connection source({folder.Path() / "demo.db", folder.Path() / "demo-server.db"}, ClientLimits{},
                    neverStopped);
  CreateSchema(source.Handle());
  SeedDemo(source.Handle(), demo);
  for (const CatalogueTable& table : SchemaTables()) {
    std::string columns, values;
    for (std::size_t i = 0; i < table.Columns.size(); ++i) {
      columns += (i ? ", " : "") + QuotedName(table.Columns[i].Name);
      values += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    std::string schema(table.IsServerTable ? ServerSchema : "main");
    SqliteStatement rows(source.Handle(), "SELECT " + columns + " FROM " + QuotedName(schema) +
                                              "." + QuotedName(table.Name));
    Session::QueryHandle insert = target.Prepare("INSERT INTO " + QuotedName(table.Name) + " (" +
                                                 columns + ") VALUES (" + values + ")");
    while (rows.Step())
      CopyRow(rows.Handle(), *insert);
  }
  // The identities go on after the largest key copied.
  target.ExecuteNative(R"sql(
DO $$
DECLARE
  owned record;
  largest bigint;
BEGIN
  FOR owned IN
    SELECT d.objid::regclass AS sequence_name, t.oid::regclass AS table_name, a.attname
    FROM pg_depend d
    JOIN pg_class s ON s.oid = d.objid AND s.relkind = 'S'
    JOIN pg_class t ON t.oid = d.refobjid
    JOIN pg_namespace n ON n.oid = t.relnamespace
    JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = d.refobjsubid
    WHERE d.classid = 'pg_class'::regclass AND d.refclassid = 'pg_class'::regclass
      AND n.nspname IN ('orvane', 'orvane_server')
  LOOP
    EXECUTE format('SELECT max(%I) FROM %s', owned.attname, owned.table_name) INTO largest;
    IF largest IS NOT NULL THEN
      PERFORM setval(owned.sequence_name, largest);
    END IF;
  END LOOP;
END
$$)sql");
}

void CreateSchemasWhenMissing(PgConnection& connection, const PostgresTarget& target,
                              MissingSchemas missing, const std::optional<DemoOptions>& demo) {
  WriteTransaction creation(connection);
  connection.ExecuteNative(kCreationLock);
  int present = SchemasPresent(connection.Handle());
  if (present == 1)
    throw std::runtime_error("the database has only one of the schemas " +
                             std::string(PgApplicationSchema) + " and " +
                             std::string(PgServerSchema) + " (the two go together)");
  if (present == 2) return;
  if (missing == MissingSchemas::Refuse)
    throw std::runtime_error("the database has no schemas " + std::string(PgApplicationSchema) +
                             " and " + std::string(PgServerSchema) +
                             ": it is not one of orvane-server");
  connection.ExecuteNative(PostgresSchemaSql(target.ClientRole));
  if (demo) SeedDemoFromSqlite(connection, *demo);
  creation.Commit();
}

void CreateChangeNotes(PgConnection& connection, const PostgresTarget& target) {
  PgResult temporary =
      RunNative(connection.Handle(),
                "SELECT has_database_privilege(current_user, current_database(), 'TEMPORARY')", {});
  if (!IsTrue(temporary))
    throw std::runtime_error("the server's role may not make temporary tables in this database, "
                             "where the rows each statement changes are noted: run "
                             "server/pg/CreateRoles.sql in it as superuser");
  WriteTransaction creation(connection);
  connection.ExecuteNative(kCreationLock);
  connection.ExecuteNative(PostgresMissingSchemaSql());
  connection.ExecuteNative(PostgresChangeNotesSql(target.ClientRole));
  creation.Commit();
}

// The client role must have nothing beyond what the schema grants it.
void RequireWalledClientRole(PGconn* connection, const PostgresTarget& target) {
  PgResult role = RunNative(connection,
                            "SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolreplication"
                            " OR rolbypassrls OR rolname = current_user FROM pg_roles"
                            " WHERE rolname = $1",
                            {target.ClientRole});
  if (PQntuples(role.get()) == 0)
    throw std::runtime_error("the client role " + target.ClientRole +
                             " does not exist: run server/pg/CreateRoles.sql");
  if (IsTrue(role))
    throw std::runtime_error("the client role " + target.ClientRole +
                             " is the server's role or has privileges of its own (superuser, "
                             "CREATEROLE, CREATEDB, REPLICATION or BYPASSRLS): it would not be "
                             "walled in");
  PgResult functions =
      RunNative(connection,
                "SELECT has_function_privilege($1, 'pg_catalog.set_config(text,text,boolean)',"
                " 'EXECUTE') OR has_function_privilege($1, 'pg_catalog.lo_create(oid)', 'EXECUTE')"
                " OR has_table_privilege($1, 'pg_catalog.pg_roles', 'SELECT')",
                {target.ClientRole});
  if (IsTrue(functions))
    throw std::runtime_error("the client role " + target.ClientRole +
                             " may still run set_config and the large-object functions, or read "
                             "the catalogue, in this database: run server/pg/CreateRoles.sql in "
                             "it as superuser");
}

} // namespace

std::unique_ptr<PgConnection> OpenPostgresDatabase(const PostgresTarget& target,
                                                   MissingSchemas missing,
                                                   const std::optional<DemoOptions>& demo) {
  auto connection = std::make_unique<PgConnection>(ConnectPostgres(target, PostgresRole::Server),
                                                   PostgresRole::Server);
  CreateSchemasWhenMissing(*connection, target, missing, demo);
  CreateChangeNotes(*connection, target);
  RequireWalledClientRole(connection->Handle(), target);
  return connection;
}

} // namespace orvane::server
