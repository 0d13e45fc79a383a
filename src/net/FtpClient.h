#pragma once
// The FTP client of the photo upload: log in, change directory, upload files in binary
// (TYPE I) over active-mode data connections, disconnect. The user and password are only ever
// handed to the server; no message of this client contains them.
#include "net/CurlSession.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class FtpClient {
public:
  std::string Host;
  int Port = 21;
  std::string Username;
  std::string Password;
  std::chrono::milliseconds ReadTimeout{5000};
  // The anti-freeze: called between waiting slices of at most 250 ms.
  std::function<void()> ProcessMessages;

  FtpClient();
  ~FtpClient();

  // Each throws NetError when the server refuses or can't be reached.
  void Connect();                          // opens the control connection and logs in
  void ChangeDir(std::string_view folder); // relative to the current folder; "/" separates levels
  // Replaces the file remoteName with the file at localPath (in the system's bytes).
  void Put(const std::string& localPath, std::string_view remoteName);
  // Whether the current folder holds a file remoteName (asked with SIZE).
  bool Exists(std::string_view remoteName);
  void Disconnect(); // logs out and closes; nothing happens when not connected
  bool Connected() const { return bool(session_); }

private:
  std::string FolderUrl() const;
  std::string FileUrl(std::string_view remoteName) const;
  void Run(const std::string& url, const std::string& doing, FILE* upload);

  std::unique_ptr<CurlSession> session_;
  std::string folder_; // below the login folder, each level escaped and followed by "/"
};

} // namespace orvane
