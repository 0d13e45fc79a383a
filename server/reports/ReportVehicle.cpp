#include "reports/ReportVehicle.h"

#include "reports/Reports.h"
#include "schema/Schema.h"
#include "schema/SqliteStatement.h"
#include "text/Cp1252.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::server {
namespace {

// "yyyy-mm-dd..." → "dd/mm/yyyy"; other text as it stands.
std::string PrintedDate(const std::string& iso) {
  if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return iso;
  return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

} // namespace

const std::string& ReportVehicle::Text(const std::string& field) const {
  static const std::string empty;
  auto found = Fields.find(field);
  return found == Fields.end() ? empty : found->second;
}

double ReportVehicle::Number(const std::string& field) const {
  auto found = Numbers.find(field);
  return found == Numbers.end() ? 0 : found->second;
}

ReportVehicle LoadReportVehicle(Session& db, std::string_view idVO) {
  long long key = 0;
  auto parsed = std::from_chars(idVO.data(), idVO.data() + idVO.size(), key);
  Session::QueryHandle record = db.Prepare("SELECT * FROM tVehicles WHERE idVO = ?1");
  record->Bind(1, static_cast<std::int64_t>(key));
  if (idVO.empty() || parsed.ptr != idVO.data() + idVO.size() || !record->Step())
    throw ReportNotFound("Véhicule introuvable : '" + Cp1252ToUtf8(idVO) + "'");

  ReportVehicle vehicle;
  for (int column = 0; column < record->ColumnCount(); ++column) {
    std::string name(record->ColumnName(column));
    if (record->IsNumber(column)) vehicle.Numbers[name] = record->Real(column);
    std::string text = record->Text(column);
    ColumnKind kind = record->Kind(column);
    bool isDate = kind == ColumnKind::Date || kind == ColumnKind::DateTime;
    vehicle.Fields[name] = isDate ? PrintedDate(text) : text;
  }

  Session::QueryHandle concession = db.Prepare("SELECT Nom, Adresse, CodePostal, Ville, Telephone "
                                               "FROM tConcessions WHERE Concession = ?1");
  concession->Bind(1, vehicle.Text("Concession"));
  if (concession->Step()) {
    vehicle.ConcessionName = concession->Text(0);
    vehicle.ConcessionAddress = concession->Text(1) + " - " + concession->Text(2) + " " +
                                concession->Text(3) + " - Tél. " + concession->Text(4);
  }

  Session::QueryHandle costs =
      db.Prepare("SELECT DateFrevo, LibelleFrevo, NomFournisseur, NFacture, TypeFrevo, "
                 "MontantHT FROM \"" +
                 std::string(CostTable) + "\" WHERE idVO = ?1 ORDER BY DateFrevo, idFrevo");
  costs->Bind(1, static_cast<std::int64_t>(key));
  while (costs->Step())
    vehicle.Costs.push_back({PrintedDate(costs->Text(0)), costs->Text(1), costs->Text(2),
                             costs->Text(3), costs->Text(4), costs->Real(5)});
  return vehicle;
}

std::string Grouped(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return value < 0 ? "-" + grouped : grouped;
}

std::string Money(double amount) {
  long long cents = std::llround(amount * 100);
  long long whole = (cents < 0 ? -cents : cents) / 100;
  char decimals[4];
  std::snprintf(decimals, sizeof decimals, "%02lld", (cents < 0 ? -cents : cents) % 100);
  std::string text = cents < 0 ? "-" : "";
  text += Grouped(whole);
  text += ",";
  text += decimals;
  return text + " €";
}

} // namespace orvane::server
