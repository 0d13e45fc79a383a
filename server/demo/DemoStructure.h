#pragma once
// The structure rows of the demo: the pages of the three vehicle types, their field rows laid
// out on the sheets, and the eight columns of the cost grid.
#include <sqlite3.h>

namespace orvane::server {

void SeedStructure(sqlite3* db);

} // namespace orvane::server
