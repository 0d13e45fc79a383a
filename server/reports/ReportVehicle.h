#pragma once
// What the reports show of one vehicle: its record, its concession and its cost rows, read
// for printing (UTF-8 text, dates "dd/mm/yyyy"), and the French number formats of the sheets.
#include "db/Session.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

struct ReportCost {
  std::string Date, Label, Supplier, Invoice, Type;
  double Amount = 0;
};

struct ReportVehicle {
  std::map<std::string, std::string> Fields; // column name → printable text
  std::map<std::string, double> Numbers;     // numeric columns that hold a value
  std::string ConcessionName, ConcessionAddress;
  std::vector<ReportCost> Costs;

  const std::string& Text(const std::string& field) const;
  double Number(const std::string& field) const; // 0 when empty
};

// Throws ReportNotFound when idVO names no vehicle.
ReportVehicle LoadReportVehicle(Session& db, std::string_view idVO);

// 14990.5 → "14 990,50 €"
std::string Money(double amount);
// 85000 → "85 000"
std::string Grouped(long long value);

} // namespace orvane::server
