#include "documents/ConcessionCheck.h"
#include "documents/Documents.h"
#include "documents/XmlElements.h"
#include "text/Cp1252.h"

namespace orvane::server {
namespace {

// The editor takes the first unbroken run of items of one filter value, compared in capitals,
// so every query orders its rows by the filter column in capitals.
void AppendQueryList(std::string& document, Session& db, std::string_view list,
                     std::string_view sql) {
  AppendList(document, *db.Prepare(sql), list);
}

void AppendParameters(std::string& document, Session& db, std::string_view concession) {
  Session::QueryHandle rows = db.Prepare(R"(SELECT Type AS type, Texte AS text FROM tParametres
                              WHERE Concession IS NULL OR Concession = ?1
                              ORDER BY upper(Type), idParametre)");
  rows->Bind(1, Cp1252ToUtf8(concession));
  AppendList(document, *rows, "Pars");
}

void AppendCodeLists(std::string& document, Session& db) {
  Session::QueryHandle lists = db.Prepare("SELECT DISTINCT Liste FROM tEquipements ORDER BY Liste");
  Session::QueryHandle items = db.Prepare("SELECT Abbr, eText FROM tEquipements WHERE Liste = ?1 "
                                          "ORDER BY idEquipement");
  while (lists->Step()) {
    std::string list = lists->Text(0);
    items->Bind(1, list);
    AppendList(document, *items, Utf8ToCp1252(list));
    items->Reset();
  }
}

} // namespace

std::string EquipDocument(Session& db, std::string_view concession) {
  RequireConcession(db, concession);
  std::string document = "<AxInfoEquip>";
  AppendParameters(document, db, concession);
  AppendQueryList(document, db, "Marks", "SELECT Marque AS vMark FROM tMarques ORDER BY Marque");
  AppendQueryList(document, db, "Models",
                  R"(SELECT Marque AS vMark, Modele AS vModel
                     FROM tModeles JOIN tMarques USING (idMarque) ORDER BY upper(Marque), Modele)");
  AppendQueryList(document, db, "VNMarks",
                  "SELECT Marque AS vnMark FROM tMarques WHERE VendueNeuf ORDER BY Marque");
  AppendQueryList(document, db, "VNModels",
                  R"(SELECT Marque AS vnMark, Modele AS vnModel
                     FROM tModeles JOIN tMarques USING (idMarque)
                     WHERE VendueNeuf AND Actuel ORDER BY upper(Marque), Modele)");
  AppendQueryList(document, db, "VNVersions",
                  R"(SELECT Modele AS vnModel, Version AS vnVers
                     FROM tVersions JOIN tModeles USING (idModele) JOIN tMarques USING (idMarque)
                     WHERE VendueNeuf AND Actuel ORDER BY upper(Modele), idVersion)");
  AppendCodeLists(document, db);
  document += "</AxInfoEquip>";
  return document;
}

} // namespace orvane::server
