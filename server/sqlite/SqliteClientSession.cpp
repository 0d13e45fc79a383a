#include "sqlite/SqliteClientSession.h"

#include "ScriptError.h"
#include "db/ClientFailures.h"
#include "db/ValueText.h"
#include "sql/AccessDialect.h"
#include "sql/SqlTokens.h"
#include "text/Cp1252.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace orvane::server {
namespace {

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

ScriptError SqlFailure(ClientConnection& connection) {
  const std::string& refusal = connection.Authorizer().Refusal();
  if (!refusal.empty()) return Refused(refusal);
  switch (sqlite3_errcode(connection.Handle())) {
  case SQLITE_INTERRUPT:
    if (connection.ClientLeft())
      return ScriptError("Le poste a fermé la connexion : l'instruction SQL a été interrompue, "
                         "rien n'a été modifié");
    if (!connection.DeadlinePassed())
      return ScriptError("Le serveur s'arrête : l'instruction SQL a été interrompue, rien n'a "
                         "été modifié");
    return DeadlinePassed(connection.Limits());
  case SQLITE_TOOBIG:
    return TooBig(connection.Limits());
  default:
    return SqlError(sqlite3_errmsg(connection.Handle()));
  }
}

class SqliteClientStatement : public ClientStatement {
public:
  SqliteClientStatement(ClientConnection& connection, Statement statement,
                        const StatementRule& rule)
      : connection_(connection), statement_(std::move(statement)), rule_(rule) {}

  std::vector<std::string> ColumnNames() const override {
    std::vector<std::string> names;
    for (int column = 0; column < sqlite3_column_count(statement_.get()); ++column)
      names.push_back(Utf8ToCp1252(sqlite3_column_name(statement_.get(), column)));
    return names;
  }

  bool Step() override {
    ClientAuthorizer::ClientScope client(connection_.Authorizer(), rule_.Writes);
    if (!deadline_) deadline_.emplace(connection_);
    int stepped = sqlite3_step(statement_.get());
    if (stepped == SQLITE_ROW) return true;
    deadline_.reset();
    if (stepped != SQLITE_DONE) throw SqlFailure(connection_);
    if (connection_.TakeControlCharacterWritten()) throw ControlCharacterStored();
    return false;
  }

  std::string EditorText(int column) const override { return ColumnText(statement_.get(), column); }

  std::int64_t RowsChanged() const override { return sqlite3_changes64(connection_.Handle()); }

  const std::vector<NewIdentifier>& NewIdentifiers() const override { return identifiers_; }

  sqlite3_stmt* Handle() const { return statement_.get(); }
  void BindIdentifier(const std::string& marker, long long id) {
    sqlite3_bind_int64(statement_.get(),
                       sqlite3_bind_parameter_index(statement_.get(), marker.c_str()), id);
    identifiers_.emplace_back(marker, id);
  }

private:
  ClientConnection& connection_;
  Statement statement_;
  const StatementRule& rule_;
  // The deadline counts from the first step to the last.
  std::optional<ClientConnection::DeadlineScope> deadline_;
  std::vector<NewIdentifier> identifiers_;
};

} // namespace

SqliteClientSession::SqliteClientSession(const DatabaseFiles& files, const ClientLimits& limits,
                                         const std::atomic<bool>& stopping)
    : client_(new ClientConnection(files.Application, limits, stopping)) {}

std::unique_ptr<ClientStatement> SqliteClientSession::Prepare(std::string_view cp1252Sql,
                                                              const StatementRule& rule) {
  if (cp1252Sql.size() > static_cast<std::size_t>(Limits().MaxStatementBytes))
    throw TooBig(Limits());
  // The rules read the text the editor sent, as on PostgreSQL: the translation adds no
  // statement, comment, parameter or control character to it.
  const std::string accessSql = Cp1252ToUtf8(cp1252Sql);
  CheckClientStatement(accessSql, rule);
  std::string sql = TranslateAccessSql(accessSql);
  std::unique_ptr<ClientStatement> statement = PrepareChecked(sql, rule);
  if (rule.Writes != ClientWrites::None && !counters_)
    throw std::logic_error("a client write outside a transaction");
  // The statement has passed every check: only now does it take the write lock.
  if (rule.Writes != ClientWrites::None && !writing_) {
    client_->BeginWrite();
    writing_ = true;
  }
  if (rule.Writes == ClientWrites::Insert)
    for (const MarkerColumn& marker : FindMarkerColumns(accessSql)) {
      // The names are checked against the schema before they are quoted into the query: only
      // an existing column of an existing table gets that far.
      if (sqlite3_table_column_metadata(client_->Handle(), "main", marker.Table.c_str(),
                                        marker.Column.c_str(), nullptr, nullptr, nullptr, nullptr,
                                        nullptr) != SQLITE_OK)
        throw UnknownMarkerColumn(marker);
      std::optional<std::int64_t> largest = client_->ServerInteger(
          "SELECT max(" + QuotedName(marker.Column) + ") FROM main." + QuotedName(marker.Table));
      long long id = NextNewIdentifier(largest.value_or(0), *counters_, marker);
      static_cast<SqliteClientStatement&>(*statement).BindIdentifier(marker.Marker, id);
      identifiers_.emplace_back(marker, id);
    }
  return statement;
}

std::unique_ptr<ClientStatement> SqliteClientSession::PrepareChecked(const std::string& sql,
                                                                     const StatementRule& rule) {
  sqlite3_stmt* raw = nullptr;
  {
    ClientAuthorizer::ClientScope client(client_->Authorizer(), rule.Writes);
    if (sqlite3_prepare_v2(client_->Handle(), sql.data(), static_cast<int>(sql.size()), &raw,
                           nullptr) != SQLITE_OK)
      throw SqlFailure(*client_);
    if (raw && !client_->Authorizer().OpensAllowedTablesOnly(raw)) {
      sqlite3_finalize(raw);
      throw SqlFailure(*client_);
    }
  }
  if (!raw) throw ScriptError("Instruction SQL manquante");
  auto statement = std::make_unique<SqliteClientStatement>(*client_, Statement(raw), rule);
  if (rule.Writes == ClientWrites::None && !sqlite3_stmt_readonly(raw))
    throw ScriptError(std::string(rule.Script) + " n'exécute que des lectures");
  return statement;
}

std::optional<std::int64_t>
SqliteClientSession::ReadInWrite(std::string_view sqliteSql,
                                 const std::vector<std::int64_t>& parameters) {
  CheckClientStatement(sqliteSql, ReadInWriteRule);
  std::unique_ptr<ClientStatement> statement =
      PrepareChecked(std::string(sqliteSql), ReadInWriteRule);
  sqlite3_stmt* raw = static_cast<SqliteClientStatement&>(*statement).Handle();
  for (std::size_t i = 0; i < parameters.size(); ++i)
    sqlite3_bind_int64(raw, static_cast<int>(i) + 1, parameters[i]);
  if (!statement->Step() || sqlite3_column_type(raw, 0) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int64(raw, 0);
}

// The write lock is the whole database's: once it is held, no other write changes the row.
std::optional<std::int64_t> SqliteClientSession::LockedVehicleVersion(std::int64_t idVO) {
  if (!counters_ || !writing_) throw std::logic_error("a vehicle's version read outside a write");
  return client_->ServerInteger("SELECT VersionVO FROM main.tVehicles WHERE idVO = ?1", {idVO});
}

void SqliteClientSession::BeginWrite(Session& server) {
  counters_ = &server;
}

void SqliteClientSession::Commit() {
  StoreNewIdentifiers(*counters_, identifiers_);
  identifiers_.clear();
  counters_ = nullptr;
  if (std::exchange(writing_, false)) client_->Commit();
}

void SqliteClientSession::Rollback() noexcept {
  identifiers_.clear();
  counters_ = nullptr;
  if (std::exchange(writing_, false)) client_->Rollback();
}

} // namespace orvane::server
