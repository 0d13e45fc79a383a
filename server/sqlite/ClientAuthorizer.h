#pragma once
// The wall between the editor's SQL text and the database. The authorizer of a client
// connection refuses every statement unless a scope says whose it is. While a client
// statement is prepared or stepped (ClientScope), it allows only reads of the application's
// tables and the one kind of write the script runs, and a short list of harmless functions;
// everything else (ATTACH, PRAGMA, schema changes, transactions, other tables,
// load_extension ...) is refused before anything runs. The server's own statements on that
// connection (its transactions, the identifiers' reads) run in a ServerScope.
// The key columns that the application's foreign keys point at may be read too: SQLite reads
// them to check an insert or update, with the same authorizer call as a client read.
// Some reads never reach the authorizer (the merged columns of a NATURAL or USING join, FULL
// joins among them), so a prepared statement is also checked for the tables it opens: only
// the application's tables and the foreign keys' targets.
#include "sql/StatementRules.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace orvane::server {

using TablePredicate = bool (*)(std::string_view table);

class ClientAuthorizer {
  enum class Mode { Closed, Client, Server };

public:
  // Installs the authorizer on `db`; `isClientTable` names the tables client SQL may use.
  ClientAuthorizer(sqlite3* db, TablePredicate isClientTable);
  ~ClientAuthorizer();
  ClientAuthorizer(const ClientAuthorizer&) = delete;
  ClientAuthorizer& operator=(const ClientAuthorizer&) = delete;

  // Client mode for the statements prepared or stepped while the scope lives.
  class ClientScope {
  public:
    ClientScope(ClientAuthorizer& authorizer, ClientWrites writes);
    ~ClientScope();
    ClientScope(const ClientScope&) = delete;
    ClientScope& operator=(const ClientScope&) = delete;

  private:
    ClientAuthorizer& authorizer_;
    Mode before_;
    ClientWrites writesBefore_;
  };

  // Everything is allowed while the scope lives: for the server's own statements.
  class ServerScope {
  public:
    explicit ServerScope(ClientAuthorizer& authorizer);
    ~ServerScope();
    ServerScope(const ServerScope&) = delete;
    ServerScope& operator=(const ServerScope&) = delete;

  private:
    ClientAuthorizer& authorizer_;
    Mode before_;
  };

  // Whether every table the prepared client statement opens is one of the application's or a
  // foreign key's target; when not, Refusal() tells which. Called in client mode.
  bool OpensAllowedTablesOnly(sqlite3_stmt* statement);

  // Why the last client statement was refused (empty when it was not), in UTF-8.
  const std::string& Refusal() const { return refusal_; }

private:
  static int Authorize(void* self, int action, const char* first, const char* second,
                       const char* database, const char* trigger);
  int Decide(int action, const char* first, const char* second, const char* trigger);
  int Refuse(std::string reason);
  void LoadSchemaFacts();

  sqlite3* db_;
  TablePredicate isClientTable_;
  Mode mode_ = Mode::Closed;
  ClientWrites writes_ = ClientWrites::None;
  std::string refusal_;
  bool schemaFactsLoaded_ = false;
  std::set<std::pair<std::string, std::string>> foreignKeyTargets_; // lower-case table, column
  std::map<int, std::string> tablesByRootPage_; // the b-trees of main: tables and indexes
  std::set<int> allowedRootPages_;
};

} // namespace orvane::server
