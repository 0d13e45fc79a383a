#pragma once
// The server's database: the vehicle records of the three vehicle types, their cost rows and
// photo links (the tables the editor's SQL reads and writes), and the configuration the
// documents are built from: structure rows, parameter and code lists, the make/model/version
// catalogue, concessions and sites, users and their groups.
#include <sqlite3.h>

#include <string_view>

namespace orvane::server {

// The tables the editor names in its statements, spelled as it spells them.
inline constexpr std::string_view VehicleTable = "tVehicles";
inline constexpr std::string_view CostTable = "tVO - Frevo";
inline constexpr std::string_view PhotoLinkTable = "tVO - Liens Images";

// Creates every table in one transaction; throws std::runtime_error when a table exists.
void CreateSchema(sqlite3* db);

// The tables client SQL may read and write (compared without regard to letter case, as the
// editor's SQL dialect does). Users, groups and the configuration tables are not among them.
bool IsApplicationTable(std::string_view name);

} // namespace orvane::server
