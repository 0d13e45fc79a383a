#pragma once
// The demo's vehicles: used, demonstration and new-vehicle order records spread over the four
// sites, with their reconditioning costs and photo links.
#include "demo/DemoCatalogue.h"

#include <sqlite3.h>

#include <filesystem>
#include <vector>

namespace orvane::server {

inline constexpr int DemoVehicleCount = 40;

// Writes the records; when photosDir is not empty, also each linked photo as
// <NomImage>.jpg in it.
void SeedVehicles(sqlite3* db, const std::vector<CatalogueMake>& catalogue,
                  const std::filesystem::path& photosDir);

} // namespace orvane::server
