#pragma once
// The database file of the server, made ready before the first request.
#include "ServerOptions.h"

namespace orvane::server {

// Creates the database when the file does not exist: its folder, the schema and, with
// options.Demo, the demo data; a creation that fails leaves no half-made file behind. Then
// makes sure the server's own tables and the photo folder exist. Throws std::runtime_error.
void PrepareDatabase(const ServerOptions& options);

} // namespace orvane::server
