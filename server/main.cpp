// orvane-server: the reference server of the Orvane editor. Prints where it serves, then
// serves until SIGINT or SIGTERM; or prints the journal of the changes and ends.
#include "DatabaseSetup.h"
#include "OrvaneServer.h"
#include "ServerOptions.h"
#include "db/ConnectionPool.h"
#include "journal/JournalListing.h"
#include "schema/Schema.h"

#include <pthread.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <future>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

using namespace orvane::server;

int main(int argc, char* argv[]) {
  // The stop signals are taken by sigwait below, in this thread only: every thread started
  // from here inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN); // a client that goes away is an error of its write, not our end
  // SQLite's memory statistics take one process-wide mutex per allocation, which the worker
  // threads would queue on; nothing here reads them.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

  try {
    ServerOptions options = ParseServerOptions(argc, argv);
    if (options.HelpWanted) {
      std::fputs(ServerUsage, stdout);
      return 0;
    }
    if (options.JournalWanted) {
      PrepareExistingDatabase(options);
      ConnectionPool connections(SessionFactoriesOf(options, ClientLimits{}));
      PrintJournal(*connections.BorrowServer(), options.Journal, std::cout);
      if (!std::cout.flush()) throw std::runtime_error("cannot write the journal");
      return 0;
    }
    PrepareDatabase(options);
    OrvaneServer server(options);
    int port = server.Bind();
    bool isIpv6 = options.Bind.find(':') != std::string::npos;
    std::string host = isIpv6 ? "[" + options.Bind + "]" : options.Bind;
    std::string root = "http://" + host + ":" + std::to_string(port);
    std::printf("HttpRoot: %s/orvane/\nPhotoWebRoot: %s/voimages/\n", root.c_str(), root.c_str());
    std::fflush(stdout);

    std::promise<bool> served;
    std::future<bool> finished = served.get_future();
    std::thread listener([&] {
      served.set_value(server.Listen());
      kill(getpid(), SIGTERM); // wakes the wait below when serving ends on its own
    });
    int received = 0;
    sigwait(&stopSignals, &received);
    // A stop signal may come before the listener has started, when stopping does nothing yet:
    // stop again until it has ended.
    do
      server.Stop();
    while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
    listener.join();
    return finished.get() ? 0 : 1;
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "orvane-server: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orvane-server: %s\n", error.what());
    return 1;
  }
}
