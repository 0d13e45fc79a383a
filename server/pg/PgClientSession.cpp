#include "pg/PgClientSession.h"

#include "ScriptError.h"
#include "db/ClientFailures.h"
#include "db/ValueText.h"
#include "db/VehicleVersion.h"
#include "http/ClientGone.h"
#include "pg/PgCallRules.h"
#include "pg/PgConnection.h"
#include "pg/PgNewIdentifiers.h"
#include "pg/PgResult.h"
#include "pg/PgSchema.h"
#include "pg/PgStatementText.h"
#include "pg/PgValueText.h"
#include "schema/Schema.h"
#include "schema/SchemaCatalogue.h"
#include "sql/AccessDialect.h"
#include "sql/ClientSchema.h"
#include "sql/NewIdentifiers.h"
#include "sql/SqlTokens.h"
#include "text/Cp1252.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace orvane::server {
namespace {

std::string Field(const PGresult* result, int field) {
  const char* value = PQresultErrorField(result, field);
  return value ? value : "";
}

ScriptError PgFailure(const PGresult* result, PGconn* conn, const ClientLimits& limits) {
  std::string state = Field(result, PG_DIAG_SQLSTATE);
  std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  if (message.empty()) message = PQerrorMessage(conn);
  if (state == "57014") return DeadlinePassed(limits); // query_canceled: by statement_timeout
  if (state == "42501") return Refused(message);       // insufficient_privilege
  if (state == "54000") return TooBig(limits);         // program_limit_exceeded: a value too long
  return SqlError(message);
}

std::string Escaped(PGconn* conn, std::string_view identifier) {
  char* escaped = PQescapeIdentifier(conn, identifier.data(), identifier.size());
  if (!escaped) throw std::runtime_error(PQerrorMessage(conn));
  std::string result(escaped);
  PQfreemem(escaped);
  return result;
}

// The names client statements may use: the application's tables and their columns, with the
// key that stands for a row.
const ClientSchema& ApplicationNames() {
  static const ClientSchema schema = [] {
    std::vector<ClientTable> tables;
    for (const CatalogueTable& table : SchemaTables()) {
      if (table.IsServerTable) continue;
      ClientTable& names = tables.emplace_back(ClientTable{table.Name, {}, {}});
      for (const CatalogueColumn& column : table.Columns) {
        names.Columns.push_back(column.Name);
        if (column.IsRowKey) names.Key = column.Name;
      }
    }
    return ClientSchema(std::move(tables));
  }();
  return schema;
}

} // namespace

// One translated statement, prepared unnamed on the session's connection and run in
// single-row mode: a query's rows come one at a time, each checked against the limits before
// the next is read; the rows a write changed are those the database noted.
class PgClientStatement : public ClientStatement {
public:
  PgClientStatement(PgClientSession& session, const PostgresStatement& statement,
                    std::vector<NewIdentifier> identifiers, bool query)
      : session_(session), identifiers_(std::move(identifiers)), query_(query) {
    PGconn* conn = session_.conn_;
    const Oid types[] = {kPgInt8, kPgInt8};
    PgResult prepared{PQprepare(conn, "", statement.Sql.c_str(), 2, types)};
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
      throw PgFailure(prepared.get(), conn, session_.limits_);
    PgResult described{PQdescribePrepared(conn, "")};
    if (PQresultStatus(described.get()) != PGRES_COMMAND_OK)
      throw PgFailure(described.get(), conn, session_.limits_);
    for (int column = 0; column < PQnfields(described.get()); ++column)
      names_.push_back(Utf8ToCp1252(PQfname(described.get(), column)));
  }

  ~PgClientStatement() override {
    PGconn* conn = session_.conn_;
    if (running_) {
      // Given up before its end (a reply over its limit): stop it rather than read the rest.
      Cancel(conn);
      while (PgResult rest{PQgetResult(conn)}) {
      }
    }
    if (query_) session_.EndRead();
  }

  std::vector<std::string> ColumnNames() const override {
    return query_ ? names_ : std::vector<std::string>{};
  }

  bool Step() override {
    PGconn* conn = session_.conn_;
    if (!running_ && !done_) Start();
    while (running_) {
      AwaitResult(conn);
      PgResult result{PQgetResult(conn)};
      ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
      if (status == PGRES_SINGLE_TUPLE) {
        CheckValueSizes(result.get());
        if (!query_) continue;
        row_ = std::move(result);
        return true;
      }
      std::optional<ScriptError> failure;
      if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
        changed_ = std::atoll(PQcmdTuples(result.get()));
      else
        failure = PgFailure(result.get(), conn, session_.limits_);
      while (PgResult rest{PQgetResult(conn)}) {
      }
      running_ = false;
      done_ = true;
      row_.reset();
      if (failure) throw *failure;
      // The notes' table is made by the first note of the session.
      if (!query_ && changed_ > 0) session_.KeepNotedChanges();
    }
    return false;
  }

  std::string EditorText(int column) const override {
    std::string text;
    AppendPgEditorText(text, row_.get(), 0, column);
    return text;
  }

  std::int64_t RowsChanged() const override { return query_ ? 0 : changed_; }

  const std::vector<NewIdentifier>& NewIdentifiers() const override { return identifiers_; }

private:
  static void Cancel(PGconn* conn) {
    if (PGcancel* cancel = PQgetCancel(conn)) {
      char error[256];
      PQcancel(cancel, error, sizeof error);
      PQfreeCancel(cancel);
    }
  }

  // Waits until the next result has come, looking at the server's stop and at the client
  // every 50 ms: the stop, or a client that has left, cancels the statement, whose result is
  // then its error. The cancel is sent again while the statement runs on: PostgreSQL drops one
  // that reaches the backend before the statement has started.
  void AwaitResult(PGconn* conn) {
    if (!session_.stopping_) return;
    constexpr auto kCancelAgain = std::chrono::milliseconds(200);
    while (PQisBusy(conn)) {
      const auto now = std::chrono::steady_clock::now();
      if ((*session_.stopping_ || ClientGone()) &&
          (!cancelled_ || now - cancelledAt_ >= kCancelAgain)) {
        Cancel(conn);
        cancelled_ = true;
        cancelledAt_ = now;
      }
      pollfd ready{PQsocket(conn), POLLIN, 0};
      poll(&ready, 1, 50);
      if (!PQconsumeInput(conn)) return; // the connection's failure comes as the result
    }
  }

  void Start() {
    std::vector<std::string> texts;
    for (std::string_view marker : {NewIdMarker, NewIdBisMarker}) {
      auto found = std::ranges::find(identifiers_, marker, &NewIdentifier::first);
      texts.push_back(found == identifiers_.end() ? std::string() : std::to_string(found->second));
    }
    const char* values[2];
    for (std::size_t i = 0; i < 2; ++i)
      values[i] = texts[i].empty() ? nullptr : texts[i].c_str();
    PGconn* conn = session_.conn_;
    if (!PQsendQueryPrepared(conn, "", 2, values, nullptr, nullptr, 0))
      throw SqlError(PQerrorMessage(conn));
    PQsetSingleRowMode(conn);
    running_ = true;
  }

  void CheckValueSizes(const PGresult* row) const {
    for (int column = 0; column < PQnfields(row); ++column)
      if (PQgetlength(row, 0, column) > session_.limits_.MaxValueBytes)
        throw TooBig(session_.limits_);
  }

  PgClientSession& session_;
  std::vector<NewIdentifier> identifiers_;
  bool query_;
  std::vector<std::string> names_;
  bool running_ = false, done_ = false, cancelled_ = false;
  std::chrono::steady_clock::time_point cancelledAt_;
  PgResult row_;
  std::int64_t changed_ = 0;
};

PgClientSession::PgClientSession(const PostgresTarget& target, const ClientLimits& limits,
                                 const std::atomic<bool>* stopping)
    : connection_(ConnectPostgres(target, PostgresRole::Client)), conn_(connection_.get()),
      limits_(limits), stopping_(stopping) {}

void PgClientSession::Exec(const std::string& sql) {
  PgResult result{PQexec(conn_, sql.c_str())};
  ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw PgFailure(result.get(), conn_, limits_);
}

// The settings a client statement runs under, for this transaction only: whatever a statement
// might have set on the session, the next one starts from these.
void PgClientSession::Begin(bool readOnly) {
  if (PQstatus(conn_) != CONNECTION_OK) {
    PQreset(conn_);
    versionPrepared_ = false;
    if (PQstatus(conn_) != CONNECTION_OK)
      throw std::runtime_error("the client connection to PostgreSQL is lost: " +
                               std::string(PQerrorMessage(conn_)));
    ConfigurePostgresSession(conn_, PostgresRole::Client);
  }
  Exec(std::string(readOnly ? "BEGIN READ ONLY" : "BEGIN") +
       "; SET LOCAL statement_timeout = " + std::to_string(limits_.StatementDeadline.count()) +
       "; SET LOCAL search_path = " + Escaped(conn_, PgApplicationSchema) +
       "; SET LOCAL datestyle = ISO, YMD; SET LOCAL extra_float_digits = 1"
       "; SET LOCAL standard_conforming_strings = on");
}

void PgClientSession::BeginWrite(Session& server) {
  auto* pg = dynamic_cast<PgConnection*>(&server);
  if (!pg) throw std::logic_error("the identifiers on PostgreSQL are drawn on a PgConnection");
  Begin(false);
  server_ = pg->Handle();
  changedBefore_ = changed_.size();
  notedUpTo_ = 0;
}

void PgClientSession::Commit() {
  server_ = nullptr;
  Exec("COMMIT");
}

void PgClientSession::Rollback() noexcept {
  server_ = nullptr;
  changed_.resize(changedBefore_);
  PgResult result{PQexec(conn_, "ROLLBACK")};
}

void PgClientSession::EndRead() noexcept {
  PgResult result{PQexec(conn_, "ROLLBACK")};
}

// A row made larger than a value may be is refused, as SQLite refuses it: values made by
// functions from a short statement are bounded by nothing else.
void PgClientSession::KeepNotedChanges() {
  const std::string read = "SELECT n, table_name, key, idvo, row_bytes, plain FROM " +
                           std::string(ChangedRowsTable) + " WHERE n > $1 ORDER BY n";
  const std::string after = std::to_string(notedUpTo_);
  const char* values[] = {after.c_str()};
  PgResult notes{PQexecParams(conn_, read.c_str(), 1, nullptr, values, nullptr, nullptr, 0)};
  if (PQresultStatus(notes.get()) != PGRES_TUPLES_OK) throw PgFailure(notes.get(), conn_, limits_);
  std::unordered_map<std::int64_t, std::size_t> rowOfNote; // the row kept, by its note
  for (int row = 0; row < PQntuples(notes.get()); ++row) {
    auto number = [&](int column) -> std::optional<std::int64_t> {
      if (PQgetisnull(notes.get(), row, column)) return std::nullopt;
      return std::atoll(PQgetvalue(notes.get(), row, column));
    };
    notedUpTo_ = *number(0);
    if (number(4) > limits_.MaxValueBytes) throw TooBig(limits_);
    if (std::string_view(PQgetvalue(notes.get(), row, 5)) == "f") throw ControlCharacterStored();
    if (std::optional<std::int64_t> key = number(2)) {
      changed_.push_back(ChangedRow{PQgetvalue(notes.get(), row, 1), *key, number(3)});
      rowOfNote.emplace(notedUpTo_, changed_.size() - 1);
    }
  }
  KeepNotedValues(after, rowOfNote);
}

namespace {

// A value of the notes as SQLite's journal writes the same stored value (ValueText.h): JSON
// numbers in EditorReal's form, booleans 1 and 0, a time stamp with a blank before its time.
std::optional<std::string> JournalText(const PGresult* values, int row, int column,
                                       std::string_view kind) {
  if (PQgetisnull(values, row, column)) return std::nullopt;
  std::string text(PQgetvalue(values, row, column),
                   static_cast<std::size_t>(PQgetlength(values, row, column)));
  if (kind == "boolean") return text == "true" ? "1" : "0";
  if (kind == "number" && text.find_first_of(".eE") != std::string::npos)
    return EditorReal(PgRealValue(text.data(), text.size()));
  if (kind == "string" && text.size() >= 19 && text[10] == 'T' && text[4] == '-') text[10] = ' ';
  return text;
}

} // namespace

void PgClientSession::KeepNotedValues(const std::string& after,
                                      const std::unordered_map<std::int64_t, std::size_t>& rows) {
  if (rows.empty()) return;
  const std::string read = "SELECT note, column_name, kind, old_value, new_value FROM " +
                           std::string(ChangedValuesTable) + " WHERE note > $1 ORDER BY note";
  const char* parameters[] = {after.c_str()};
  PgResult values{PQexecParams(conn_, read.c_str(), 1, nullptr, parameters, nullptr, nullptr, 0)};
  if (PQresultStatus(values.get()) != PGRES_TUPLES_OK)
    throw PgFailure(values.get(), conn_, limits_);
  for (int row = 0; row < PQntuples(values.get()); ++row) {
    auto changed = rows.find(std::atoll(PQgetvalue(values.get(), row, 0)));
    if (changed == rows.end()) continue;
    const std::string_view kind = PQgetvalue(values.get(), row, 2);
    changed_[changed->second].Values.push_back({PQgetvalue(values.get(), row, 1),
                                                JournalText(values.get(), row, 3, kind),
                                                JournalText(values.get(), row, 4, kind)});
  }
}

std::optional<std::int64_t>
PgClientSession::ReadInWrite(std::string_view sqliteSql,
                             const std::vector<std::int64_t>& parameters) {
  CheckClientStatement(sqliteSql, ReadInWriteRule);
  const std::string sql = PostgresStatementText(sqliteSql);
  CheckPostgresCalls(sql, ApplicationNames());
  std::vector<std::string> texts;
  for (std::int64_t parameter : parameters)
    texts.push_back(std::to_string(parameter));
  std::vector<const char*> values;
  for (const std::string& text : texts)
    values.push_back(text.c_str());
  PgResult result{PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0)};
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
    throw PgFailure(result.get(), conn_, limits_);
  if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0)) return std::nullopt;
  return std::atoll(PQgetvalue(result.get(), 0, 0));
}

// FOR UPDATE: a write of another instance that changes the vehicle waits for this one, and one
// that changed it first is seen, whatever the transaction's snapshot.
std::optional<std::int64_t> PgClientSession::LockedVehicleVersion(std::int64_t idVO) {
  if (!server_) throw std::logic_error("a vehicle's version read outside a write");
  // A statement of its own name: the client statement prepared already is the unnamed one.
  constexpr const char* name = "orvane_vehicle_version";
  if (!versionPrepared_) {
    const std::string sql = "SELECT " + QuotedName(VersionColumn) + " FROM " +
                            QuotedName(PgApplicationSchema) + "." + QuotedName(VehicleTable) +
                            " WHERE \"idVO\" = $1 FOR UPDATE";
    const Oid types[] = {kPgInt8};
    PgResult prepared{PQprepare(conn_, name, sql.c_str(), 1, types)};
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
      throw PgFailure(prepared.get(), conn_, limits_);
    versionPrepared_ = true;
  }
  const std::string id = std::to_string(idVO);
  const char* values[] = {id.c_str()};
  PgResult result{PQexecPrepared(conn_, name, 1, values, nullptr, nullptr, 0)};
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
    throw PgFailure(result.get(), conn_, limits_);
  if (PQntuples(result.get()) == 0 || PQgetisnull(result.get(), 0, 0)) return std::nullopt;
  return std::atoll(PQgetvalue(result.get(), 0, 0));
}

std::vector<ChangedRow> PgClientSession::TakeChangedRows() {
  changedBefore_ = 0;
  return std::exchange(changed_, {});
}

std::unique_ptr<ClientStatement> PgClientSession::Prepare(std::string_view cp1252Sql,
                                                          const StatementRule& rule) {
  if (cp1252Sql.size() > static_cast<std::size_t>(limits_.MaxStatementBytes)) throw TooBig(limits_);
  std::string accessSql = Cp1252ToUtf8(cp1252Sql);
  CheckClientStatement(accessSql, rule);
  PostgresStatement statement = TranslateAccessSqlForPostgres(accessSql, ApplicationNames());
  bool query = rule.Writes == ClientWrites::None;
  if (!query && !server_) throw std::logic_error("a client write outside a transaction");
  if (!query && !statement.Written)
    throw Refused(std::string(rule.Script) + " n'écrit que dans les tables de l'application");
  CheckPostgresCalls(statement.Sql, ApplicationNames());

  std::vector<NewIdentifier> identifiers;
  if (rule.Writes == ClientWrites::Insert)
    for (const MarkerColumn& marker : FindMarkerColumns(accessSql)) {
      const std::string* column = ApplicationNames().Column(*statement.Written, marker.Column);
      if (!column) throw UnknownMarkerColumn(marker);
      identifiers.emplace_back(
          marker.Marker, DrawNewIdentifier(server_, PgApplicationSchema, PgServerSchema,
                                           {marker.Marker, statement.Written->Name, *column}));
    }
  if (query) Begin(true);
  try {
    return std::make_unique<PgClientStatement>(*this, statement, std::move(identifiers), query);
  } catch (...) {
    if (query) EndRead();
    throw;
  }
}

} // namespace orvane::server
