#include "app/StartupReport.h"

#include "text/Cp1252.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

namespace orvane {
namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct StartupInstants {
  long long Tick = 0;
  long long Shown = 0;
  long long Painted = 0;
};

// The exit status of the program: 0 once the report is written.
int WriteReport(const TAxOrvane& form, const std::string& path, const StartupInstants& at) {
  // A start-up that showed the server's error instead of the record is no start-up to time.
  if (form.LastRequestFailed()) {
    std::cerr << "orvane: start-up ended with " << Cp1252ToUtf8(form.LbDebugInfo0()->Caption())
              << "\n";
    return 1;
  }
  std::ofstream report(path);
  report << "tick_ns=" << at.Tick << " shown_ns=" << at.Shown << " painted_ns=" << at.Painted
         << "\n";
  if (!report.flush()) {
    std::cerr << "orvane: cannot write the start-up report " << path << "\n";
    return 1;
  }
  return 0;
}

} // namespace

void InstallStartupReport(TAxOrvane& form) {
  const char* path = std::getenv("ORVANE_BENCH_STARTUP");
  if (!path) return;
  TTimer& timer = *form.Timer1();
  timer.OnTimer = [&form, &timer, path = std::string(path),
                   startUp = timer.OnTimer](TControl& sender) {
    StartupInstants at{.Tick = MonotonicNanoseconds()};
    startUp(sender);
    // The start-up sequence is the tick that stops the timer.
    if (timer.Enabled()) return;
    at.Shown = MonotonicNanoseconds();
    // From the event loop: sendPostedEvents delivers what the start-up posted to the window
    // (layout, and the paint, which is posted at low priority) before the instant is taken.
    QTimer::singleShot(0, [&form, path, at]() mutable {
      QCoreApplication::sendPostedEvents();
      at.Painted = MonotonicNanoseconds();
      QCoreApplication::exit(WriteReport(form, path, at));
    });
  };
}

} // namespace orvane
