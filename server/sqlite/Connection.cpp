#include "sqlite/Connection.h"

#include "schema/Schema.h"

namespace orvane::server {

Connection::Connection(const DatabaseFiles& files, const ClientLimits& limits,
                       const std::atomic<bool>& stopping)
    : SqliteConnection(files.Application, limits, stopping, false) {
  AttachServerDatabase(Handle(), files.Server);
}

Connection::~Connection() {
  ForgetPrepared(); // the statements before their connection
}

std::unique_ptr<Query> Connection::NewQuery(std::string_view sql) {
  return std::make_unique<SqliteStatement>(Handle(), sql, true);
}

void Connection::BeginRead() {
  Prepare("BEGIN")->Run();
}

void Connection::Commit() {
  Prepare("COMMIT")->Run();
}

void Connection::Rollback() noexcept {
  // Fails only when no transaction is open any more, which is what a rollback wants.
  try {
    Prepare("ROLLBACK")->Run();
  } catch (const std::exception&) {
  }
}

} // namespace orvane::server
