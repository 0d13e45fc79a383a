#pragma once
// The command line of orvane-server:
//   orvane-server [--bind ADDR] [--port N] [--db FILE] [--photos DIR] [--demo]
//                 [--demo-catalogue N] [--vat-rate PERCENT]
#include "reports/Margins.h"

#include <filesystem>
#include <string>

namespace orvane::server {

struct ServerOptions {
  std::string Bind = "127.0.0.1";
  int Port = 8080; // 0 takes a free port
  std::filesystem::path DatabaseFile;
  std::filesystem::path PhotosDir;
  bool Demo = false;     // seed the demo data into a database that is created
  int DemoCatalogue = 0; // catalogue versions of the demo data (implies Demo); 0: normal size
  double VatRatePercent = DefaultVatRatePercent; // VAT of the margin sheet
};

inline constexpr const char* ServerUsage =
    "usage: orvane-server [--bind ADDR] [--port N] [--db FILE] [--photos DIR] [--demo] "
    "[--demo-catalogue N] [--vat-rate PERCENT]";

// Throws std::invalid_argument with a message for a bad command line. The database defaults to
// orvane.db in the user's data folder for Orvane, the photo folder to "voimages" beside it.
ServerOptions ParseServerOptions(int argc, const char* const argv[]);

} // namespace orvane::server
