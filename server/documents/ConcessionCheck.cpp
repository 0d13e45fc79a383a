#include "documents/ConcessionCheck.h"

#include "ScriptError.h"
#include "text/Cp1252.h"

#include <string>

namespace orvane::server {

void RequireConcession(Session& db, std::string_view concession) {
  Session::QueryHandle known = db.Prepare("SELECT 1 FROM tConcessions WHERE Concession = ?1");
  known->Bind(1, Cp1252ToUtf8(concession));
  if (!known->Step()) throw ScriptError("Concession inconnue : '" + Cp1252ToUtf8(concession) + "'");
}

} // namespace orvane::server
