#pragma once
// The command line of orvane-server:
//   orvane-server [--bind ADDR] [--port N] [--db FILE|URI] [--pg CONNINFO]
//                 [--pg-client-role NAME] [--photos DIR] [--demo] [--demo-catalogue N]
//                 [--vat-rate PERCENT] [--query-timeout SECONDS] [--request-timeout SECONDS]
//                 [--workers N] [--help]
//   orvane-server --journal [--since DATE] [--vehicle idVO] [--db FILE|URI] [--pg CONNINFO]
#include "journal/JournalListing.h"
#include "pg/PgConnect.h"
#include "reports/Margins.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace orvane::server {

struct ServerOptions {
  std::string Bind = "127.0.0.1";
  int Port = 8080;                    // 0 takes a free port
  std::filesystem::path DatabaseFile; // SQLite; empty when the database is PostgreSQL's
  std::optional<PostgresTarget> Postgres;
  std::filesystem::path PhotosDir;
  bool Demo = false;     // seed the demo data into a database that is created
  int DemoCatalogue = 0; // catalogue versions of the demo data (implies Demo); 0: normal size
  double VatRatePercent = DefaultVatRatePercent; // VAT of the margin sheet
  // A statement of the editor still running after this is interrupted.
  std::chrono::milliseconds QueryTimeout{5000};
  // A connection that has not sent a whole request this long after it began is closed.
  std::chrono::milliseconds RequestTimeout{10000};
  int Workers = 0;            // threads serving connections; 0: by the number of cores
  bool HelpWanted = false;    // --help: print ServerUsage and serve nothing
  bool JournalWanted = false; // --journal: print the journal of the changes and serve nothing
  JournalFilter Journal;      // --since and --vehicle
};

// The text of --help.
inline constexpr const char* ServerUsage =
    "Usage: orvane-server [OPTION...]\n"
    "Serves the scripts of the Orvane editor, its photo folder and its reports over HTTP.\n\n"
    "  --bind ADDR           address to listen on [127.0.0.1]\n"
    "  --port N              port to listen on, 0 for a free one [8080]\n"
    "  --db FILE             SQLite database of the vehicle records, created with the\n"
    "                        schema when missing; the users and configuration go into\n"
    "                        NAME-server.EXT beside it\n"
    "                        [$XDG_DATA_HOME/orvane/orvane.db, else ~/.local/share/...]\n"
    "  --db postgresql://... the PostgreSQL database instead (also postgres://...), as the\n"
    "                        role that owns the schemas orvane and orvane_server, created\n"
    "                        when missing\n"
    "  --pg CONNINFO         the same as a libpq connection text (\"host=... dbname=...\");\n"
    "                        of --db and --pg, the last one counts\n"
    "  --pg-client-role NAME the PostgreSQL role of the editor's statements, logged in with\n"
    "                        the same connection text; its password from\n"
    "                        $ORVANE_PG_CLIENT_PASSWORD or the password file [orvane_client]\n"
    "  --photos DIR          photo folder [voimages beside the SQLite database, else in\n"
    "                        the user's data folder]\n"
    "  --demo                fill a database that is created with the demo data\n"
    "  --demo-catalogue N    the demo data with a catalogue of N versions (implies --demo)\n"
    "  --vat-rate PERCENT    VAT rate of the margin sheet [19.6]\n"
    "  --query-timeout S     interrupt an SQL statement of the editor after S seconds [5]\n"
    "  --request-timeout S   close a connection that takes S seconds to send a request [10]\n"
    "  --workers N           threads serving connections [4 per core, at least 16]\n"
    "  --journal             print the journal of the changes made by the editors'\n"
    "                        statements (time in UTC, client address, script, rows,\n"
    "                        statement), oldest first, and exit without serving\n"
    "  --since DATE          with --journal: the changes from DATE (yyyy-mm-dd, UTC) on\n"
    "  --vehicle idVO        with --journal: the changes of one vehicle's rows\n"
    "  --help                this text\n";

// Throws std::invalid_argument with a one-line message for a bad command line. The database
// defaults to orvane.db in the user's data folder for Orvane, the photo folder to "voimages"
// beside it. --help ends the reading: what follows it is not looked at.
ServerOptions ParseServerOptions(int argc, const char* const argv[]);

} // namespace orvane::server
