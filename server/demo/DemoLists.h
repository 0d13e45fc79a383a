#pragma once
// The demo's concessions, sites, users and groups, parameter lists and equipment code lists.
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

struct DemoSite {
  const char* Concession;
  const char* Site;
};

// The two concessions with two sites each, in the order the vehicles are spread over them.
const std::vector<DemoSite>& DemoSites();

// The items of a shared parameter list ("Energie", "InfoCouleur", "Fournisseur"...).
const std::vector<const char*>& DemoParameter(std::string_view type);

// The staff of a concession: salesmen first, then buyers.
const std::vector<std::string>& DemoSalesmen(const std::string& concession);
const std::vector<std::string>& DemoBuyers(const std::string& concession);
const std::vector<const char*>& DemoStoragePlaces(const std::string& concession);

void SeedOrganisation(sqlite3* db);

// Every parameter list the choice fields and the cost grid use. makes feeds the trade-in
// make list.
void SeedParameters(sqlite3* db, const std::vector<std::string>& makes);

struct EquipmentCode {
  const char* Abbr;
  const char* Text;
};
// The code lists of the four equipment list boxes, by field name.
struct EquipmentList {
  const char* Field;
  std::vector<EquipmentCode> Codes;
};
const std::vector<EquipmentList>& DemoEquipmentLists();

void SeedEquipmentLists(sqlite3* db);

} // namespace orvane::server
