#include "documents/ConcessionCheck.h"
#include "documents/Documents.h"
#include "documents/XmlElements.h"

namespace orvane::server {

std::string StructDocument(sqlite3* db, std::string_view concession) {
  RequireConcession(db, concession);
  SqliteStatement rows(db, R"(SELECT descInfo, idNum, txtInfo, vInfo, tag, defval, width, "left",
                                     "top", height, color, tInfo, tControl, "notNull"
                              FROM tStructure ORDER BY idStruct)");
  std::string document;
  AppendList(document, rows, "axStruct");
  return document;
}

} // namespace orvane::server
