#pragma once
#include "reports/ReportVehicle.h"

#include <filesystem>

namespace orvane::server {

// "VO - Fiche Commerciale": what a customer sees of the vehicle, with its default photo.
std::string SalesSheetPdf(Session& db, const ReportVehicle& vehicle,
                          const std::filesystem::path& photosDir);

} // namespace orvane::server
