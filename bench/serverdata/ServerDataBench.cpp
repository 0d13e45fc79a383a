// Seeding the demo data set, and the equipment document of a large catalogue against its
// floor: the same catalogue rows read by one plain query and appended as they are.
#include "demo/DemoData.h"
#include "documents/Documents.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int LargeCatalogue = 100000;

struct Database {
  explicit Database(int versions, const std::filesystem::path& photos = {}) {
    sqlite3_open(":memory:", &db);
    orvane::server::AttachServerDatabase(db, ":memory:");
    orvane::server::CreateSchema(db);
    orvane::server::SeedDemo(db, {versions, photos});
  }
  ~Database() { sqlite3_close(db); }
  sqlite3* db = nullptr;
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

void EquipDocument(benchmark::State& state) {
  Database database(LargeCatalogue);
  for (auto _ : state) {
    std::string document = orvane::server::EquipDocument(database.db, "07");
    state.SetBytesProcessed(state.bytes_processed() + document.size());
  }
}
BENCHMARK(EquipDocument)->Unit(benchmark::kMillisecond);

// The lists' rows in the same order, each value appended bare: what any document of them costs.
void CatalogueQueryFloor(benchmark::State& state) {
  Database database(LargeCatalogue);
  const char* sql = R"(SELECT Modele, Version FROM tVersions JOIN tModeles USING (idModele)
                       JOIN tMarques USING (idMarque) WHERE VendueNeuf AND Actuel
                       ORDER BY upper(Modele), idVersion)";
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database.db, sql, -1, &statement, nullptr);
    std::string text;
    while (sqlite3_step(statement) == SQLITE_ROW)
      for (int column = 0; column < 2; ++column)
        text.append(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(CatalogueQueryFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
