#pragma once
// The server's data, in two database files. The application's database holds the vehicle
// records of the three vehicle types, their cost rows and photo links (the tables the editor's
// SQL reads and writes) and the concession codes their foreign keys name; it is all that a
// connection running client SQL opens. The server's own database holds the configuration the
// documents are built from (structure rows, parameter and code lists, the make/model/version
// catalogue, concessions and sites), the users and their groups, and the identifier counters;
// the server's own connections attach it as ServerSchema beside the application's, with the
// journal of the changes that client statements made.
#include <sqlite3.h>

#include <filesystem>
#include <string_view>

namespace orvane::server {

// The tables the editor names in its statements, spelled as it spells them.
inline constexpr std::string_view VehicleTable = "tVehicles";
inline constexpr std::string_view CostTable = "tVO - Frevo";
inline constexpr std::string_view PhotoLinkTable = "tVO - Liens Images";

inline constexpr std::string_view ServerSchema = "server";
inline constexpr std::string_view ConcessionCodeTable = "tConcessionCodes";

// Creates every table of both databases in one transaction, on a connection that has the
// server's database attached; throws std::runtime_error when a table exists.
void CreateSchema(sqlite3* db);

// Creates the server's tables that a database made by an earlier version lacks (the journal).
void AddMissingServerTables(sqlite3* db);

// The server's database beside the application's: "orvane.db" → "orvane-server.db".
std::filesystem::path ServerDatabaseFile(const std::filesystem::path& applicationFile);

// Attaches the server's database file (created when missing) as ServerSchema.
void AttachServerDatabase(sqlite3* db, const std::filesystem::path& serverFile);

// Whether the application's database still holds the server's tables, as one file did before
// they were split.
bool HasServerTablesInside(sqlite3* db);

// The tables client SQL may read and write (compared without regard to letter case, as the
// editor's SQL dialect does). Users, groups and the configuration tables are not among them.
bool IsApplicationTable(std::string_view name);

} // namespace orvane::server
