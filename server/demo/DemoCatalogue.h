#pragma once
// The generated make/model/version catalogue of the demo: tens of makes, hundreds of models,
// thousands of versions, the same at every run.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace orvane::server {

struct CatalogueModel {
  std::string Name;
  bool Current; // still sold new
  std::vector<std::string> Versions;
};

struct CatalogueMake {
  std::string Name;
  bool SoldNew;
  std::vector<CatalogueModel> Models;
};

// versions: the total number of versions, spread over the current models of the makes sold
// new; 0 gives the normal size.
std::vector<CatalogueMake> MakeCatalogue(int versions);

void SeedCatalogue(sqlite3* db, const std::vector<CatalogueMake>& catalogue);

} // namespace orvane::server
