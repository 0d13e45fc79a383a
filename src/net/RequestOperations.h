#pragma once
// The one road to the server scripts: HttpExecute (GET) and HttpPost (multipart POST) escape
// the URL, log the request, store the reply in its reply file and return what came of it; the
// error text (the server's error items, "LogItems", or the transfer failure) also goes to the
// error sink, which shows it.
#include "net/HttpClient.h"
#include "net/MultipartForm.h"
#include "net/NetError.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvane {

// What came of one request: success, or the error text and whether the request got no reply
// at all (a transfer failure) or a reply with the server's error items.
struct RequestResult {
  bool TransferFailed = false;
  std::string ErrorText;
  // The failure as the user is told it, in plain French; ErrorText is its detail.
  std::string UserText = {};

  bool Succeeded() const { return !TransferFailed && ErrorText.empty(); }
};

// Whether a reply that carries the server's error items (or holds a NUL) replaces the reply
// file: the record's file must keep the record that the pages are built from when the server
// refuses another or sends one that cannot be read.
enum class ReplyKeeping { Always, OnlyWithoutErrorItems };

// The reply file name in the temporary folder.
std::string ReplyFile(std::string_view name);

class RequestOperations {
public:
  using ErrorSink = std::function<void(const std::string&)>;

  // setErrorText receives the error text of each request (the form's LbDebugInfo0).
  RequestOperations(HttpClient& client, ErrorSink setErrorText);

  // fileName is in the system's bytes (see platform/Folders.h).
  // When a reply comes, it is written to fileName and the error text holds the server's error
  // items, each followed by " - " (empty when there are none), and says so when the reply holds
  // a NUL, which no reader of the reply files reads past. When the request fails the reply
  // file is left as it was and the error text names the failure. Throws std::system_error when
  // the reply file can't be written, and whatever the event log raises.
  RequestResult HttpExecute(std::string_view url, const std::string& fileName,
                            ReplyKeeping keeping = ReplyKeeping::Always);

  // Like HttpExecute for a POST of form; when the request fails the reply file holds
  // " - Erreur de transfert sur le serveur ".
  RequestResult HttpPost(std::string_view url, const std::string& fileName, MultipartForm form);

  // The text that the error items of a reply make: each "LogItem" of "LogItems" + " - ".
  static std::string ErrorItems(const std::string& reply);

private:
  RequestResult StoreReply(std::string reply, const std::string& fileName, ReplyKeeping keeping);
  RequestResult ReportFailure(const std::string& operation, const NetError& error);

  HttpClient& client_;
  ErrorSink setErrorText_;
};

} // namespace orvane
