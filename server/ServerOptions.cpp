#include "ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace orvane::server {
namespace {

std::filesystem::path UserDataFolder() {
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
    return std::filesystem::path(dataHome) / "orvane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "orvane";
  throw std::invalid_argument("no user data folder (HOME is not set): give --db FILE");
}

int ParseCount(std::string_view option, std::string_view text, int max) {
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
    throw std::invalid_argument(std::string(option) + ": not a number from 0 to " +
                                std::to_string(max) + ": " + std::string(text));
  return value;
}

// A VAT rate in percent, from 0 to below 100, with "." or "," as decimal point.
double ParsePercent(std::string_view option, std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  double value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value < 100))
    throw std::invalid_argument(std::string(option) +
                                ": not a percentage from 0 to below 100: " + text);
  return value;
}

// A duration in seconds, with "." as decimal point, from a millisecond to an hour.
std::chrono::milliseconds ParseSeconds(std::string_view option, std::string_view text) {
  double seconds = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || !(seconds >= 0.001) ||
      seconds > 3600)
    throw std::invalid_argument(std::string(option) + ": not a number of seconds from 0.001 to " +
                                "3600: " + std::string(text));
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
}

// Reads `digits` (digits only, all of it) into value.
template <typename Number> bool ReadDigits(std::string_view digits, Number& value) {
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() &&
         std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A calendar date written yyyy-mm-dd.
std::string ParseDate(std::string_view option, std::string_view text) {
  int year = 0;
  unsigned month = 0, day = 0;
  bool read = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
              ReadDigits(text.substr(0, 4), year) && ReadDigits(text.substr(5, 2), month) &&
              ReadDigits(text.substr(8, 2), day);
  if (!read || !std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                            std::chrono::day(day))
                    .ok())
    throw std::invalid_argument(std::string(option) +
                                ": not a date yyyy-mm-dd: " + std::string(text));
  return std::string(text);
}

std::int64_t ParseVehicle(std::string_view option, std::string_view text) {
  std::int64_t value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0)
    throw std::invalid_argument(std::string(option) +
                                ": not a vehicle number (idVO): " + std::string(text));
  return value;
}

} // namespace

ServerOptions ParseServerOptions(int argc, const char* const argv[]) {
  ServerOptions options;
  PostgresTarget postgres;
  for (int i = 1; i < argc; ++i) {
    std::string_view option = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc)
        throw std::invalid_argument("option " + std::string(option) + " needs a value");
      return argv[++i];
    };
    if (option == "--help" || option == "-h") {
      options.HelpWanted = true;
      return options;
    }
    if (option == "--bind")
      options.Bind = value();
    else if (option == "--port")
      options.Port = ParseCount(option, value(), 65535);
    else if (option == "--db" || option == "--pg") {
      // The last database named is the one.
      std::string_view database = value();
      bool isPostgres = option == "--pg" || IsPostgresUri(database);
      postgres.ConnectionText = isPostgres ? database : std::string_view();
      options.DatabaseFile = isPostgres ? std::string_view() : database;
    } else if (option == "--pg-client-role")
      postgres.ClientRole = value();
    else if (option == "--photos")
      options.PhotosDir = value();
    else if (option == "--demo")
      options.Demo = true;
    else if (option == "--demo-catalogue") {
      options.DemoCatalogue = ParseCount(option, value(), 10'000'000);
      options.Demo = true;
    } else if (option == "--vat-rate")
      options.VatRatePercent = ParsePercent(option, std::string(value()));
    else if (option == "--query-timeout")
      options.QueryTimeout = ParseSeconds(option, value());
    else if (option == "--request-timeout")
      options.RequestTimeout = ParseSeconds(option, value());
    else if (option == "--workers")
      options.Workers = ParseCount(option, value(), 4096);
    else if (option == "--journal")
      options.JournalWanted = true;
    else if (option == "--since")
      options.Journal.Since = ParseDate(option, value());
    else if (option == "--vehicle")
      options.Journal.Vehicle = ParseVehicle(option, value());
    else
      throw std::invalid_argument("unknown option " + std::string(option) + " (see --help)");
  }
  if (!options.JournalWanted && (options.Journal.Since || options.Journal.Vehicle))
    throw std::invalid_argument(std::string(options.Journal.Since ? "--since" : "--vehicle") +
                                " goes with --journal");
  if (!postgres.ConnectionText.empty()) {
    if (postgres.ClientRole.empty()) throw std::invalid_argument("--pg-client-role: empty name");
    options.Postgres = std::move(postgres);
    if (options.PhotosDir.empty()) options.PhotosDir = UserDataFolder() / "voimages";
    return options;
  }
  if (options.DatabaseFile.empty()) options.DatabaseFile = UserDataFolder() / "orvane.db";
  if (options.PhotosDir.empty())
    options.PhotosDir = options.DatabaseFile.parent_path() / "voimages";
  return options;
}

} // namespace orvane::server
