#pragma once
// The start-up benchmark's view of the program: when ORVANE_BENCH_STARTUP names a file, the
// program writes into it the instants of its start-up and quits once the record is on screen.
// Without the variable nothing changes.
#include "form/TAxOrvane.h"

namespace orvane {

// The file's one line is "tick_ns=T shown_ns=S painted_ns=P" on CLOCK_MONOTONIC: the timer
// tick that runs the start-up, the end of that start-up (all pages built, splash hidden), and
// the end of the window's handling of what the start-up posted to it (layout and paint). The
// program's exit status is 1, with the reason on stderr, when the start-up ended with a
// server error or the file can't be written. Call it once the form's timer handler is bound.
void InstallStartupReport(TAxOrvane& form);

} // namespace orvane
