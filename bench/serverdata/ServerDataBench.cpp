// Seeding the demo data set, and the equipment document of a large catalogue against its
// floor: the same catalogue rows read by one plain query and appended as they are. Both sides
// must deliver every current version of the catalogue, or the run fails.
#include "demo/DemoData.h"
#include "documents/Documents.h"
#include "schema/Schema.h"
#include "sqlite/Connection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int LargeCatalogue = 100000;

namespace server = orvane::server;

const std::atomic<bool> neverStopped = false;

struct Database {
  explicit Database(int versions, const std::filesystem::path& photos = {})
      : connection({":memory:", ":memory:"}, server::ClientLimits{}, neverStopped),
        db(connection.Handle()) {
    server::CreateSchema(db);
    server::SeedDemo(db, {versions, photos});
  }
  server::Connection connection;
  sqlite3* db;
};

void SeedDemo(benchmark::State& state) {
  std::filesystem::path photos =
      state.range(0) ? std::filesystem::temp_directory_path() / "orvane-bench-photos" : "";
  for (auto _ : state) {
    Database database(0, photos);
    benchmark::DoNotOptimize(database.db);
  }
  if (!photos.empty()) std::filesystem::remove_all(photos);
}
BENCHMARK(SeedDemo)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The versions sold new and current, as the equipment document lists them.
constexpr const char* CurrentVersions =
    R"(SELECT Modele, Version FROM tVersions JOIN tModeles USING (idModele)
       JOIN tMarques USING (idMarque) WHERE VendueNeuf AND Actuel
       ORDER BY upper(Modele), idVersion)";

std::size_t CurrentVersionCount(sqlite3* db) {
  const std::string sql = std::string("SELECT count(*) FROM (") + CurrentVersions + ")";
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  sqlite3_step(statement);
  const auto count = static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
  sqlite3_finalize(statement);
  return count;
}

void EquipDocument(benchmark::State& state) {
  Database database(LargeCatalogue);
  std::string document;
  for (auto _ : state) {
    document = orvane::server::EquipDocument(database.connection, "07");
    state.SetBytesProcessed(state.bytes_processed() + document.size());
  }
  std::size_t versions = 0;
  for (auto at = document.find("<vnVers>"); at != std::string::npos;
       at = document.find("<vnVers>", at + 1))
    ++versions;
  if (versions != CurrentVersionCount(database.db))
    state.SkipWithError("the document misses versions");
}
BENCHMARK(EquipDocument)->Unit(benchmark::kMillisecond);

// The lists' rows in the same order, each value appended bare: what any document of them costs.
void CatalogueQueryFloor(benchmark::State& state) {
  Database database(LargeCatalogue);
  std::size_t rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database.db, CurrentVersions, -1, &statement, nullptr);
    std::string text;
    rows = 0;
    for (; sqlite3_step(statement) == SQLITE_ROW; ++rows)
      for (int column = 0; column < 2; ++column)
        text.append(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(text);
  }
  if (rows == 0 || rows != CurrentVersionCount(database.db))
    state.SkipWithError("the query misses versions");
}
BENCHMARK(CatalogueQueryFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
