#include "documents/ConcessionCheck.h"
#include "documents/Documents.h"
#include "documents/XmlElements.h"

namespace orvane::server {

std::string StructDocument(Session& db, std::string_view concession) {
  RequireConcession(db, concession);
  Session::QueryHandle rows = db.Prepare(R"(SELECT descInfo, idNum, txtInfo, vInfo, tag, defval, width, "left",
                                     "top", height, color, tInfo, tControl, "notNull"
                              FROM tStructure ORDER BY idStruct)");
  std::string document;
  AppendList(document, *rows, "axStruct");
  return document;
}

} // namespace orvane::server
