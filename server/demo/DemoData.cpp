#include "demo/DemoData.h"

#include "demo/DemoCatalogue.h"
#include "demo/DemoLists.h"
#include "demo/DemoStructure.h"
#include "demo/DemoVehicles.h"
#include "schema/SqliteStatement.h"

namespace orvane::server {

void SeedDemo(sqlite3* db, const DemoOptions& options) {
  const std::vector<CatalogueMake> catalogue = MakeCatalogue(options.CatalogueVersions);
  std::vector<std::string> makes;
  for (const CatalogueMake& make : catalogue)
    makes.push_back(make.Name);

  SqliteTransaction transaction(db);
  SeedOrganisation(db);
  SeedStructure(db);
  SeedParameters(db, makes);
  SeedEquipmentLists(db);
  SeedCatalogue(db, catalogue);
  SeedVehicles(db, catalogue, options.PhotosDir);
  transaction.Commit();
}

} // namespace orvane::server
