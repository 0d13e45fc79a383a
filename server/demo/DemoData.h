#pragma once
// The demonstration data set: the structure of the three vehicle types, the parameter and
// code lists, a generated make/model/version catalogue, two concessions with two sites each,
// two users with their groups, and about forty vehicles with cost rows and photographs.
#include <sqlite3.h>

#include <filesystem>

namespace orvane::server {

struct DemoOptions {
  // Number of catalogue versions; 0 gives the normal demo size (a few thousand).
  int CatalogueVersions = 0;
  // Where the vehicles' photographs are written (created when missing); empty: no photo files.
  std::filesystem::path PhotosDir;
};

// Fills a database made by CreateSchema, in one transaction.
void SeedDemo(sqlite3* db, const DemoOptions& options);

} // namespace orvane::server
