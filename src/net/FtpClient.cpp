#include "net/FtpClient.h"

#include "net/NetError.h"
#include "net/UrlText.h"
#include "text/Cp1252.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace orvane {

namespace {

struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};

} // namespace

FtpClient::FtpClient() = default;

FtpClient::~FtpClient() = default;

void FtpClient::Connect() {
  Disconnect();
  session_ = std::make_unique<CurlSession>();
  folder_.clear();
  try {
    Run(FolderUrl(), "login", nullptr);
  } catch (...) {
    session_.reset();
    throw;
  }
}

void FtpClient::ChangeDir(std::string_view folder) {
  std::string changed = folder_;
  for (size_t start = 0; start <= folder.size();) {
    size_t end = std::min(folder.find('/', start), folder.size());
    if (end > start) changed += UrlPathSegment(folder.substr(start, end - start)) + "/";
    start = end + 1;
  }
  std::swap(changed, folder_);
  try {
    Run(FolderUrl(), "change to the folder " + std::string(folder), nullptr);
  } catch (...) {
    std::swap(changed, folder_);
    throw;
  }
}

void FtpClient::Put(const std::string& localPath, std::string_view remoteName) {
  const std::string url = FileUrl(remoteName);
  std::unique_ptr<FILE, FileClose> file(std::fopen(localPath.c_str(), "rb"));
  if (!file)
    throw NetError("cannot read the file " + PathForDisplay(localPath) + ": " +
                   std::strerror(errno));
  Run(url, "upload of " + std::string(remoteName), file.get());
}

bool FtpClient::Exists(std::string_view remoteName) {
  try {
    Run(FileUrl(remoteName), "check of " + std::string(remoteName), nullptr);
    return true;
  } catch (const RemoteFileNotFound&) {
    return false;
  }
}

void FtpClient::Disconnect() {
  session_.reset();
} // closing the connection sends QUIT

std::string FtpClient::FolderUrl() const {
  return "ftp://" + Host + ":" + std::to_string(Port) + "/" + folder_;
}

std::string FtpClient::FileUrl(std::string_view remoteName) const {
  // A name is a file of the current folder, never a path to another one.
  if (remoteName.empty() || remoteName == "." || remoteName == ".." ||
      remoteName.find_first_of("/\\") != std::string_view::npos)
    throw NetError("FTP: \"" + std::string(remoteName) + "\" is not a file name");
  return FolderUrl() + UrlPathSegment(remoteName);
}

void FtpClient::Run(const std::string& url, const std::string& doing, FILE* upload) {
  if (!session_) throw NetError("FTP " + doing + ": not connected");
  CURL* easy = session_->NewTransfer();
  session_->ProcessMessages = ProcessMessages;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(easy, CURLOPT_USERNAME, Username.c_str());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, Password.c_str());
  curl_easy_setopt(easy, CURLOPT_FTPPORT, "-"); // active mode, on the address of the control link
  curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L); // TYPE I
  if (upload) {
    struct stat info {};
    if (fstat(fileno(upload), &info) != 0)
      throw NetError("FTP " + doing + ": " + std::strerror(errno));
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READDATA, upload);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(info.st_size));
  } else {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  }
  try {
    session_->Perform(ReadTimeout);
  } catch (const NetError& error) {
    // The account is a setting of its own: neither its user nor its password goes into a message.
    const std::string message =
        "FTP " + doing + " on " + Host + ":" + std::to_string(Port) + " failed: " + error.what();
    // A missing file stays told apart: Exists answers with it.
    if (dynamic_cast<const RemoteFileNotFound*>(&error))
      throw RemoteFileNotFound(message, error.Peer());
    throw NetError(message, error.Kind(), error.Peer());
  }
}

} // namespace orvane
