#pragma once
#include "reports/ReportVehicle.h"

namespace orvane::server {

// "VO - Feuille de Marge": sale and trade-in prices, VAT, margins and reconditioning costs.
std::string MarginSheetPdf(const ReportVehicle& vehicle, double vatRatePercent);

} // namespace orvane::server
