#include "sql/SqliteClientSession.h"

#include "ScriptError.h"
#include "sql/AccessDialect.h"
#include "sql/ClientFailures.h"
#include "sql/SqlTokens.h"
#include "sql/ValueText.h"
#include "text/Cp1252.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace orvane::server {
namespace {

ScriptError SqlFailure(Connection& connection) {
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
  SqliteClientStatement(Connection& connection, Statement statement, const StatementRule& rule)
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
  Connection& connection_;
  Statement statement_;
  const StatementRule& rule_;
  // The deadline counts from the first step to the last.
  std::optional<Connection::DeadlineScope> deadline_;
  std::vector<NewIdentifier> identifiers_;
};

} // namespace

std::unique_ptr<ClientStatement> SqliteClientSession::Prepare(std::string_view cp1252Sql,
                                                              const StatementRule& rule) {
  if (cp1252Sql.size() > static_cast<std::size_t>(Limits().MaxStatementBytes))
    throw TooBig(Limits());
  std::string sql = TranslateAccessSql(Cp1252ToUtf8(cp1252Sql));
  CheckClientStatement(sql, rule);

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
  if (rule.Writes != ClientWrites::None && !counters_)
    throw std::logic_error("a client write outside a transaction");
  // The statement has passed every check: only now does it take the write lock.
  if (rule.Writes != ClientWrites::None && !writing_) {
    client_->BeginWrite();
    writing_ = true;
  }
  if (rule.Writes == ClientWrites::Insert)
    for (const MarkerColumn& marker : FindMarkerColumns(sql)) {
      long long id = NextNewIdentifier(*client_, *counters_, marker);
      statement->BindIdentifier(marker.Marker, id);
      identifiers_.emplace_back(marker, id);
    }
  return statement;
}

std::optional<std::int64_t>
SqliteClientSession::ReadInWrite(std::string_view sqliteSql,
                                 const std::vector<std::int64_t>& parameters) {
  Session::QueryHandle query = client_->Prepare(sqliteSql);
  for (std::size_t i = 0; i < parameters.size(); ++i)
    query->Bind(static_cast<int>(i) + 1, parameters[i]);
  if (!query->Step() || query->IsNull(0)) return std::nullopt;
  return query->Int(0);
}

void SqliteClientSession::BeginWrite(Session& server) {
  counters_ = &server;
}

void SqliteClientSession::Commit() {
  StoreNewIdentifiers(*counters_, identifiers_);
  identifiers_.clear();
  counters_ = nullptr;
  writing_ = false;
  client_->Commit();
}

void SqliteClientSession::Rollback() noexcept {
  identifiers_.clear();
  counters_ = nullptr;
  if (std::exchange(writing_, false)) client_->Rollback();
}

} // namespace orvane::server
