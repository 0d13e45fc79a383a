#include "sqlite/ClientAuthorizer.h"

#include "sql/AllowedFunctions.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace orvane::server {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

const char* WriteName(int action) {
  switch (action) {
  case SQLITE_INSERT:
    return "l'ajout dans";
  case SQLITE_UPDATE:
    return "la modification de";
  default:
    return "la suppression dans";
  }
}

} // namespace

ClientAuthorizer::ClientAuthorizer(sqlite3* db, TablePredicate isClientTable)
    : db_(db), isClientTable_(isClientTable) {
  sqlite3_set_authorizer(db_, &ClientAuthorizer::Authorize, this);
}

ClientAuthorizer::~ClientAuthorizer() {
  sqlite3_set_authorizer(db_, nullptr, nullptr);
}

ClientAuthorizer::ClientScope::ClientScope(ClientAuthorizer& authorizer, ClientWrites writes)
    : authorizer_(authorizer), before_(authorizer.mode_), writesBefore_(authorizer.writes_) {
  if (!authorizer_.schemaFactsLoaded_) {
    ServerScope server(authorizer_);
    authorizer_.LoadSchemaFacts();
  }
  authorizer_.mode_ = Mode::Client;
  authorizer_.writes_ = writes;
  authorizer_.refusal_.clear();
}

ClientAuthorizer::ClientScope::~ClientScope() {
  authorizer_.mode_ = before_;
  authorizer_.writes_ = writesBefore_;
}

ClientAuthorizer::ServerScope::ServerScope(ClientAuthorizer& authorizer)
    : authorizer_(authorizer), before_(authorizer.mode_) {
  authorizer_.mode_ = Mode::Server;
}

ClientAuthorizer::ServerScope::~ServerScope() {
  authorizer_.mode_ = before_;
}

void ClientAuthorizer::LoadSchemaFacts() {
  auto rows = [&](const char* query, auto onRow) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, query, -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    auto text = [&](int column) {
      auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(value ? value : "");
    };
    while (sqlite3_step(statement) == SQLITE_ROW)
      onRow(text, sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
  };
  std::set<std::string> targetTables;
  rows("SELECT m.name, f.\"table\", coalesce(f.\"to\", (SELECT p.name FROM"
       " pragma_table_info(f.\"table\") p WHERE p.pk = 1))"
       " FROM sqlite_schema m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table'",
       [&](auto text, int) {
         if (!isClientTable_(text(0))) return;
         foreignKeyTargets_.emplace(Lower(text(1)), Lower(text(2)));
         targetTables.insert(Lower(text(1)));
       });
  rows("SELECT rootpage, tbl_name FROM sqlite_schema WHERE rootpage > 0", [&](auto text, int root) {
    std::string table = text(1);
    tablesByRootPage_[root] = table;
    if (isClientTable_(table) || targetTables.contains(Lower(table)))
      allowedRootPages_.insert(root);
  });
  schemaFactsLoaded_ = true;
}

bool ClientAuthorizer::OpensAllowedTablesOnly(sqlite3_stmt* statement) {
  std::string explain = "EXPLAIN " + std::string(sqlite3_sql(statement));
  sqlite3_stmt* program = nullptr;
  if (sqlite3_prepare_v2(db_, explain.c_str(), -1, &program, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db_));
  std::string refusal;
  // Each row is one instruction: addr, opcode, p1, p2, p3, p4, p5, comment.
  while (refusal.empty() && sqlite3_step(program) == SQLITE_ROW) {
    std::string_view opcode = reinterpret_cast<const char*>(sqlite3_column_text(program, 1));
    if (opcode != "OpenRead" && opcode != "OpenWrite" && opcode != "ReopenIdx") continue;
    constexpr int kRootPageInRegister = 0x10;
    int root = sqlite3_column_int(program, 3);
    bool inMain = sqlite3_column_int(program, 4) == 0;
    if (inMain && !(sqlite3_column_int(program, 6) & kRootPageInRegister) &&
        allowedRootPages_.contains(root))
      continue;
    auto table = tablesByRootPage_.find(root);
    refusal = "lecture de la table " +
              (inMain && table != tablesByRootPage_.end() ? table->second
               : inMain && root == 1                      ? std::string("sqlite_master")
                                                          : std::string("inconnue")) +
              " interdite";
  }
  sqlite3_finalize(program);
  if (refusal.empty()) return true;
  Refuse(refusal);
  return false;
}

int ClientAuthorizer::Authorize(void* self, int action, const char* first, const char* second,
                                const char* /*database*/, const char* trigger) {
  return static_cast<ClientAuthorizer*>(self)->Decide(action, first, second, trigger);
}

int ClientAuthorizer::Refuse(std::string reason) {
  if (refusal_.empty()) refusal_ = std::move(reason);
  return SQLITE_DENY;
}

int ClientAuthorizer::Decide(int action, const char* first, const char* second,
                             const char* trigger) {
  if (mode_ == Mode::Server) return SQLITE_OK;
  if (mode_ == Mode::Closed)
    return Refuse("instruction SQL préparée hors des contrôles du serveur : refusée");
  // The application's own triggers run what the schema says, within the tables allowed.
  bool fromTrigger = trigger != nullptr;
  switch (action) {
  case SQLITE_SELECT:
    return SQLITE_OK;
  case SQLITE_READ:
    if (isClientTable_(first) || foreignKeyTargets_.contains({Lower(first), Lower(second)}))
      return SQLITE_OK;
    return Refuse("lecture de la table " + std::string(first) + " interdite");
  case SQLITE_INSERT:
  case SQLITE_UPDATE:
  case SQLITE_DELETE: {
    bool kindAllowed =
        fromTrigger || (action == SQLITE_INSERT ? writes_ == ClientWrites::Insert
                                                : writes_ == ClientWrites::UpdateOrDelete);
    // The version is written by the schema's triggers only.
    if (action == SQLITE_UPDATE && !fromTrigger && second && Lower(second) == Lower(VersionColumn))
      return Refuse("écriture de la colonne " + std::string(VersionColumn) + " interdite");
    if (kindAllowed && isClientTable_(first)) return SQLITE_OK;
    return Refuse(std::string(WriteName(action)) + " la table " + first + " interdite");
  }
  case SQLITE_FUNCTION: {
    std::string name = Lower(second ? second : "");
    if (IsAllowedFunction(name, FunctionDatabase::Sqlite)) return SQLITE_OK;
    return Refuse("fonction " + name + " interdite");
  }
  case SQLITE_PRAGMA:
    return Refuse("PRAGMA interdit");
  case SQLITE_ATTACH:
  case SQLITE_DETACH:
    return Refuse("ATTACH et DETACH interdits");
  case SQLITE_TRANSACTION:
  case SQLITE_SAVEPOINT:
    return Refuse("gestion des transactions interdite");
  case SQLITE_RECURSIVE:
    return Refuse("requêtes récursives interdites");
  default:
    return Refuse("modification du schéma de la base interdite");
  }
}

} // namespace orvane::server
