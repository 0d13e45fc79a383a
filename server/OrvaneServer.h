#pragma once
// The HTTP side of the reference server: the scripts below /orvane/ and the photo web root
// /voimages/, served by a pool of worker threads (GuardedServer), each request on a database
// connection of its own, the writes of one client address one after the other.
#include "ServerOptions.h"
#include "db/ConnectionPool.h"
#include "http/GuardedServer.h"
#include "http/WriteTurns.h"
#include "photos/PhotoFolder.h"

#include <httplib.h>

namespace orvane::server {

// The header in which the editor sends the login of the person at the desktop.
inline constexpr const char* DesktopUserHeader = "X-Orvane-Desktop-User";

class OrvaneServer {
public:
  explicit OrvaneServer(const ServerOptions& options);

  // Binds the listening socket and returns its port (a free one when options.Port is 0).
  // Throws std::runtime_error when the address can't be bound.
  int Bind();
  // Serves until Stop(); returns false when serving failed.
  bool Listen();
  // Safe to call from any thread, also before Listen().
  void Stop();

private:
  void AddScripts();
  void AddPhotoWebRoot();
  void AddOversizeReplies();
  std::string LinkPostedPhoto(const httplib::Request& request);
  void ServeReport(const httplib::Request& request, httplib::Response& response);

  ServerOptions options_;
  ConnectionPool connections_;
  PhotoFolder photos_;
  WriteTurns writeTurns_; // one write at a time per client address
  GuardedServer http_;
};

} // namespace orvane::server
