#include "scripts/SqlScripts.h"

#include "ScriptError.h"
#include "db/Transactions.h"
#include "documents/XmlElements.h"
#include "journal/ChangeJournal.h"
#include "sql/AccessDialect.h"
#include "sql/NewIdentifiers.h"
#include "sql/SqlTokens.h"
#include "sql/ValueText.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace orvane::server {
namespace {

struct StatementRule {
  const char* Script;
  std::initializer_list<std::string_view> Keywords; // what the statement may begin with
  ClientWrites Writes;
  std::initializer_list<std::string_view> Parameters; // named parameters it may use
};

const StatementRule kQueryRule{"AxQuery", {"SELECT"}, ClientWrites::None, {}};
const StatementRule kInsertRule{
    "AxInsert", {"INSERT"}, ClientWrites::Insert, {NewIdMarker, NewIdBisMarker}};
const StatementRule kUpdateRule{"AxUpdate", {"UPDATE", "DELETE"}, ClientWrites::UpdateOrDelete, {}};

std::string KeywordList(const StatementRule& rule) {
  std::string list;
  for (std::string_view keyword : rule.Keywords)
    list += (list.empty() ? "" : " ou ") + std::string(keyword);
  return list;
}

// The first meaningful token of `sql`, or a blank token when there is none.
SqlToken FirstToken(std::string_view sql) {
  for (const SqlToken& token : TokenizeSql(sql))
    if (!IsBlank(token)) return token;
  return {TokenKind::Space, {}};
}

// "INSERT OR REPLACE" deletes the rows that its new row conflicts with: AxInsert only adds.
bool ReplacesRows(std::string_view sql) {
  std::vector<SqlToken> tokens = TokenizeSql(sql);
  std::erase_if(tokens, IsBlank);
  return tokens.size() > 2 && IsKeyword(tokens[0], "INSERT") && IsKeyword(tokens[1], "OR") &&
         IsKeyword(tokens[2], "REPLACE");
}

std::string Kilobytes(std::size_t bytes) {
  return std::to_string(bytes / 1024) + " Ko";
}

ScriptError SqlFailure(Connection& connection) {
  const std::string& refusal = connection.Authorizer().Refusal();
  if (!refusal.empty()) return ScriptError("Instruction SQL refusée : " + refusal);
  const ClientLimits& limits = connection.Limits();
  switch (sqlite3_errcode(connection.Handle())) {
  case SQLITE_INTERRUPT:
    if (!connection.DeadlinePassed())
      return ScriptError("Le serveur s'arrête : l'instruction SQL a été interrompue, rien n'a "
                         "été modifié");
    return ScriptError("L'instruction SQL dépasse le temps permis de " +
                       std::to_string(limits.StatementDeadline.count()) +
                       " ms : elle a été interrompue, rien n'a été modifié");
  case SQLITE_TOOBIG:
    return ScriptError("Une valeur ou l'instruction SQL dépasse la taille permise de " +
                       Kilobytes(static_cast<std::size_t>(limits.MaxValueBytes)) +
                       " : rien n'a été modifié");
  default:
    return ScriptError("Erreur SQL : " + std::string(sqlite3_errmsg(connection.Handle())));
  }
}

// Translates, checks and prepares one client statement under the rule of its script.
Statement PrepareClientStatement(Connection& connection, std::string_view cp1252Sql,
                                 const StatementRule& rule) {
  std::string sql = TranslateAccessSql(Cp1252ToUtf8(cp1252Sql));
  SqlToken first = FirstToken(sql);
  if (IsBlank(first)) throw ScriptError("Instruction SQL manquante");
  bool kindAllowed = std::ranges::any_of(
      rule.Keywords, [&](std::string_view keyword) { return IsKeyword(first, keyword); });
  if (!kindAllowed)
    throw ScriptError(std::string(rule.Script) + " n'exécute que " + KeywordList(rule) +
                      " : instruction refusée");
  if (rule.Writes == ClientWrites::Insert && ReplacesRows(sql))
    throw ScriptError(std::string(rule.Script) +
                      " n'ajoute que des enregistrements : INSERT OR REPLACE, qui remplace ceux "
                      "qui existent, est refusé");

  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  {
    ClientAuthorizer::ClientScope client(connection.Authorizer(), rule.Writes);
    if (sqlite3_prepare_v2(connection.Handle(), sql.data(), static_cast<int>(sql.size()), &raw,
                           &tail) != SQLITE_OK)
      throw SqlFailure(connection);
    if (raw && !connection.Authorizer().OpensAllowedTablesOnly(raw)) {
      sqlite3_finalize(raw);
      throw SqlFailure(connection);
    }
  }
  Statement statement(raw);
  if (!statement) throw ScriptError("Instruction SQL manquante");
  std::string_view rest(tail, sql.data() + sql.size() - tail);
  for (const SqlToken& token : TokenizeSql(rest))
    if (!IsBlank(token) && token.Text != ";")
      throw ScriptError("Une seule instruction SQL par requête : la suite après « ; » est "
                        "refusée");
  if (rule.Writes == ClientWrites::None && !sqlite3_stmt_readonly(statement.get()))
    throw ScriptError(std::string(rule.Script) + " n'exécute que des lectures");
  for (int i = 1; i <= sqlite3_bind_parameter_count(statement.get()); ++i) {
    const char* name = sqlite3_bind_parameter_name(statement.get(), i);
    if (!name ||
        std::ranges::find(rule.Parameters, std::string_view(name)) == rule.Parameters.end())
      throw ScriptError("Paramètre inconnu dans l'instruction SQL : " +
                        std::string(name ? name : "?"));
  }
  return statement;
}

// Runs a prepared client statement to its end, within the deadline, calling `onRow` for each
// row.
template <typename OnRow>
void StepClientStatement(Connection& connection, sqlite3_stmt* statement, const StatementRule& rule,
                         OnRow onRow) {
  ClientAuthorizer::ClientScope client(connection.Authorizer(), rule.Writes);
  Connection::DeadlineScope deadline(connection);
  for (;;) {
    int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) return;
    if (stepped != SQLITE_ROW) throw SqlFailure(connection);
    onRow();
  }
}

} // namespace

std::string RunAxQuery(Connection& connection, std::string_view sql) {
  Statement statement = PrepareClientStatement(connection, sql, kQueryRule);
  sqlite3_stmt* query = statement.get();
  std::vector<std::string> names;
  for (int column = 0; column < sqlite3_column_count(query); ++column)
    names.push_back(Utf8ToCp1252(sqlite3_column_name(query, column)));
  std::string reply = "<AxQuery>";
  const std::size_t maxReply = connection.Limits().MaxReplyBytes;
  StepClientStatement(connection, query, kQueryRule, [&] {
    reply += "<AXQuery>";
    for (int column = 0; column < static_cast<int>(names.size()); ++column)
      AppendElement(reply, names[column], ColumnText(query, column));
    reply += "</AXQuery>";
    if (reply.size() > maxReply)
      throw ScriptError("La réponse dépasse la taille permise de " + Kilobytes(maxReply) +
                        " : la recherche doit être plus précise");
  });
  return reply + "</AxQuery>";
}

std::string RunAxInsert(Connection& connection, Session& counters, std::string_view sql,
                        std::string_view clientAddress, const std::function<void()>& beforeCommit) {
  WriteTransaction transaction(connection);
  Statement statement = PrepareClientStatement(connection, sql, kInsertRule);
  std::string outParams;
  std::vector<std::pair<MarkerColumn, long long>> identifiers;
  for (const MarkerColumn& marker : FindMarkerColumns(sqlite3_sql(statement.get()))) {
    long long id = NextNewIdentifier(connection, counters, marker);
    sqlite3_bind_int64(statement.get(),
                       sqlite3_bind_parameter_index(statement.get(), marker.Marker.c_str()), id);
    AppendElement(outParams, std::string_view(marker.Marker).substr(1), std::to_string(id));
    identifiers.emplace_back(marker, id);
  }
  StepClientStatement(connection, statement.get(), kInsertRule, [] {});
  JournalEntry change{kInsertRule.Script, Cp1252ToUtf8(sql), clientAddress,
                      sqlite3_changes64(connection.Handle()), connection.TakeChangedRows()};
  if (beforeCommit) beforeCommit();
  StoreNewIdentifiers(counters, identifiers);
  RecordChange(counters, change);
  transaction.Commit();
  return "<AxInsert><OutParams>" + outParams + "</OutParams></AxInsert>";
}

std::string RunAxUpdate(Connection& connection, Session& server, std::string_view sql,
                        std::string_view clientAddress) {
  WriteTransaction transaction(connection);
  Statement statement = PrepareClientStatement(connection, sql, kUpdateRule);
  StepClientStatement(connection, statement.get(), kUpdateRule, [] {});
  int changed = sqlite3_changes(connection.Handle());
  bool isUpdate = IsKeyword(FirstToken(sqlite3_sql(statement.get())), "UPDATE");
  if (isUpdate && changed == 0)
    throw ScriptError("Aucun enregistrement ne correspond à la condition : rien n'a été modifié");
  RecordChange(server, {kUpdateRule.Script, Cp1252ToUtf8(sql), clientAddress, changed,
                        connection.TakeChangedRows()});
  transaction.Commit();
  std::string reply = "<AxUpdate>";
  AppendElement(reply, "RowsAffected", std::to_string(changed));
  return reply + "</AxUpdate>";
}

} // namespace orvane::server
