#pragma once
// One libcurl easy handle run on its own multi handle, so that a blocking transfer can hand
// control to the view between slices of at most 250 ms (the anti-freeze) and can end a transfer
// whose peer stops sending or receiving for longer than the read time-out.
#include <chrono>
#include <curl/curl.h>
#include <exception>
#include <functional>
#include <string>

namespace orvane {

class CurlSession {
public:
  CurlSession();
  ~CurlSession();
  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  // A fresh handle for the next transfer, free of the options of the previous one; the cookies
  // (shared by every handle of the session) and the open connections stay. The options that
  // every transfer needs are set already: error buffer, no signals, the status reports.
  CURL* NewTransfer();

  // Runs the transfer set up on the handle returned by NewTransfer to its end. Throws NetError when
  // libcurl fails (RemoteFileNotFound when the server has no such file), when nothing moves for
  // longer than readTimeout, or when a transfer is already under way on this session (a request
  // started from within the hook).
  void Perform(std::chrono::milliseconds readTimeout);

  // Called between waiting slices of at most 250 ms while a transfer runs.
  std::function<void()> ProcessMessages;
  // Receives "Connecting to ...", "Connected.", "Disconnecting.", "Disconnected.".
  std::function<void(const std::string&)> OnStatus;

  static constexpr std::chrono::milliseconds HookInterval{250};

  // The server of the transfer set up, as host:port; empty when it can't be told.
  std::string Peer() const;

private:
  static curl_socket_t OpenSocket(void* session, curlsocktype purpose, curl_sockaddr* address);
  static int CloseSocket(void* session, curl_socket_t socket);
  static int Connected(void* session, char* primaryIp, char* localIp, int primaryPort,
                       int localPort);
  bool Report(const std::string& text);
  void RunToEnd(std::chrono::milliseconds readTimeout);

  CURLM* multi_ = nullptr;
  CURLSH* share_ = nullptr;
  CURL* easy_ = nullptr;
  char errorBuffer_[CURL_ERROR_SIZE];
  // A failure of a handler called from inside libcurl, raised again once libcurl returns.
  std::exception_ptr handlerFailure_;
  bool running_ = false;
};

} // namespace orvane
