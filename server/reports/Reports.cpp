#include "reports/Reports.h"

#include "reports/MarginSheet.h"
#include "reports/ReportVehicle.h"
#include "reports/SalesSheet.h"
#include "text/Cp1252.h"

namespace orvane::server {

std::string ReportPdf(Session& db, std::string_view reportName, std::string_view idVO,
                      const std::filesystem::path& photosDir, double vatRatePercent) {
  const bool sales = reportName == "VO - Fiche Commerciale";
  if (!sales && reportName != "VO - Feuille de Marge")
    throw ReportNotFound("Rapport inconnu : '" + Cp1252ToUtf8(reportName) + "'");
  ReportVehicle vehicle = LoadReportVehicle(db, idVO);
  return sales ? SalesSheetPdf(db, vehicle, photosDir) : MarginSheetPdf(vehicle, vatRatePercent);
}

} // namespace orvane::server
