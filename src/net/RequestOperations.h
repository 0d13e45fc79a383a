#pragma once
// The one road to the server scripts: HttpExecute (GET) and HttpPost (multipart POST) escape
// the URL, log the request, store the reply in its reply file and put the server's error items
// ("LogItems") into the error text, whose emptiness callers take as success.
#include "net/HttpClient.h"
#include "net/MultipartForm.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class RequestOperations {
public:
  using ErrorSink = std::function<void(const std::string&)>;

  // setErrorText receives the error text of each request (the form's LbDebugInfo0).
  RequestOperations(HttpClient& client, ErrorSink setErrorText);

  // fileName is in the system's bytes (see platform/Folders.h).
  // On success the reply is written to fileName and the error text holds the server's error
  // items, each followed by " - " (empty when there are none). When the request fails the reply
  // file is left as it was and the error text names the failure. Throws std::system_error when
  // the reply file can't be written, and whatever the event log raises.
  void HttpExecute(std::string_view url, const std::string& fileName);

  // Like HttpExecute for a POST of form; when the request fails the reply file holds
  // " - Erreur de transfert sur le serveur ".
  void HttpPost(std::string_view url, const std::string& fileName, MultipartForm form);

  // The text that the error items of a reply make: each "LogItem" of "LogItems" + " - ".
  static std::string ErrorItems(const std::string& reply);

private:
  void StoreReply(std::string reply, const std::string& fileName);
  void ReportFailure(const std::string& operation, const std::string& message);

  HttpClient& client_;
  ErrorSink setErrorText_;
};

} // namespace orvane
