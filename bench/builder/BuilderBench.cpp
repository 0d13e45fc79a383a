// Times UpdateTabDesc on the documents of two folders (BUILDER_DEMO_DOCS, BUILDER_LARGE_DOCS:
// XmlEquip.xml, XmlStruct.xml and XmlVO.xml as the server sent them), and measures the heap
// that one build of each needs beyond the empty form: the documents it keeps, and whatever it
// holds for a moment while it reads and fills. A build that leaves the demonstration vehicle's
// make, model and catalogue version lists empty did not do the work, and fails the run.
#include "HeapCount.h"
#include "form/TAxOrvane.h"
#include "record/TabBuilder.h"
#include "ui/ComboBox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using orvane::bench::LiveHeapBytes;
using orvane::bench::PeakHeapBytes;

std::filesystem::path Folder(const char* variable) {
  const char* folder = std::getenv(variable);
  if (!folder) throw std::runtime_error(std::string(variable) + " is not set");
  return folder;
}

double DocumentsMegabytes(const std::filesystem::path& folder) {
  std::uintmax_t bytes = 0;
  for (const char* name : {"XmlEquip.xml", "XmlStruct.xml", "XmlVO.xml"})
    bytes += std::filesystem::file_size(folder / name);
  return static_cast<double>(bytes) / 1e6;
}

void UpdateTabDesc(benchmark::State& state, const char* variable) {
  const std::filesystem::path folder = Folder(variable);
  // The reply files are read from $TEMP; the event log goes below $Windir.
  setenv("TEMP", folder.c_str(), 1);
  std::filesystem::create_directories(folder / "windows");
  setenv("Windir", (folder / "windows").c_str(), 1);

  double peakMegabytes = 0;
  {
    const std::size_t before = LiveHeapBytes;
    orvane::TAxOrvane form;
    const std::size_t formBytes = LiveHeapBytes - before;
    PeakHeapBytes = LiveHeapBytes.load();
    form.Builder.UpdateTabDesc();
    peakMegabytes = static_cast<double>(PeakHeapBytes - before - formBytes) / 1e6;
  }

  orvane::TAxOrvane form;
  for (auto _ : state)
    form.Builder.UpdateTabDesc();
  for (const char* list : {"cVDInfoMarque", "cVDInfoModele", "cVDInfoTypeVersion"})
    if (form.Control<orvane::TNxComboBox>(list).ItemCount() == 0)
      state.SkipWithError((std::string("the build left ") + list + " empty").c_str());
  state.counters["peak_mem_mb"] = peakMegabytes;
  state.counters["docs_mb"] = DocumentsMegabytes(folder);
}

BENCHMARK_CAPTURE(UpdateTabDesc, demo, "BUILDER_DEMO_DOCS")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UpdateTabDesc, large, "BUILDER_LARGE_DOCS")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
