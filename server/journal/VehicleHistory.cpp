#include "journal/VehicleHistory.h"

#include "ScriptError.h"
#include "documents/XmlElements.h"
#include "text/Cp1252.h"

#include <charconv>

namespace orvane::server {
namespace {

void AppendText(std::string& document, std::string_view name, Query& row, int column) {
  AppendElement(document, name,
                row.IsNull(column) ? std::string() : Utf8ToCp1252(row.Text(column)));
}

} // namespace

std::string HistoryDocument(Session& db, std::string_view idVO, std::string_view concession,
                            int limit) {
  std::int64_t vehicle = 0;
  auto read = std::from_chars(idVO.data(), idVO.data() + idVO.size(), vehicle);
  const std::string unknown = "Véhicule introuvable : '" + Cp1252ToUtf8(idVO) + "'";
  if (idVO.empty() || read.ec != std::errc() || read.ptr != idVO.data() + idVO.size())
    throw ScriptError(unknown);
  Session::QueryHandle owner = db.Prepare("SELECT Concession FROM tVehicles WHERE idVO = ?1");
  owner->Bind(1, vehicle);
  if (!owner->Step() || owner->IsNull(0) || owner->Text(0) != Cp1252ToUtf8(concession))
    throw ScriptError(unknown);

  Session::QueryHandle entries = db.Prepare(
      "SELECT idJournal, ChangedAt, ClientAddress, UserName, Script FROM server.orvane_journal"
      " WHERE idJournal IN (SELECT idJournal FROM server.orvane_journal_rows WHERE idVO = ?1)"
      " ORDER BY idJournal DESC LIMIT ?2");
  entries->Bind(1, vehicle).Bind(2, std::int64_t{limit});
  // The values of the entry's rows of this vehicle: a statement may change others too.
  Session::QueryHandle values = db.Prepare(
      "SELECT v.TableName, v.RowKey, v.ColumnName, v.OldValue, v.NewValue"
      " FROM server.orvane_journal_values v WHERE v.idJournal = ?1 AND EXISTS (SELECT 1 FROM"
      " server.orvane_journal_rows r WHERE r.idJournal = ?1 AND r.TableName = v.TableName"
      " AND r.RowKey = v.RowKey AND r.idVO = ?2)"
      " ORDER BY v.TableName, v.RowKey, v.ColumnName");
  std::string document = "<AxHistory><HistoryS>";
  while (entries->Step()) {
    document += "<History>";
    AppendText(document, "ChangedAt", *entries, 1);
    AppendText(document, "ClientAddress", *entries, 2);
    AppendText(document, "UserName", *entries, 3);
    AppendText(document, "Script", *entries, 4);
    document += "<ValueS>";
    values->Bind(1, entries->Int(0)).Bind(2, vehicle);
    while (values->Step()) {
      document += "<Value>";
      AppendText(document, "TableName", *values, 0);
      AppendElement(document, "RowKey", std::to_string(values->Int(1)));
      AppendText(document, "ColumnName", *values, 2);
      AppendText(document, "OldValue", *values, 3);
      AppendText(document, "NewValue", *values, 4);
      if (values->IsNull(3)) AppendElement(document, "OldNull", "1");
      if (values->IsNull(4)) AppendElement(document, "NewNull", "1");
      document += "</Value>";
    }
    values->Reset();
    document += "</ValueS></History>";
  }
  return document + "</HistoryS></AxHistory>";
}

} // namespace orvane::server
