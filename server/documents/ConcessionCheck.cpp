#include "documents/ConcessionCheck.h"

#include "ScriptError.h"
#include "schema/SqliteStatement.h"
#include "text/Cp1252.h"

#include <string>

namespace orvane::server {

void RequireConcession(sqlite3* db, std::string_view concession) {
  SqliteStatement known(db, "SELECT 1 FROM tConcessions WHERE Concession = ?1");
  known.Bind(1, Cp1252ToUtf8(concession));
  if (!known.Step()) throw ScriptError("Concession inconnue : '" + Cp1252ToUtf8(concession) + "'");
}

} // namespace orvane::server
