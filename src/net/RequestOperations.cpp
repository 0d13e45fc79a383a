#include "net/RequestOperations.h"

#include "net/NetError.h"
#include "net/UrlText.h"
#include "platform/EventLog.h"
#include "platform/Folders.h"
#include "text/Cp1252.h"
#include "text/TagReader.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace orvane {

namespace {

const std::string TransferErrorReply = " - Erreur de transfert sur le serveur ";
const std::string ServerRefusal = Utf8ToCp1252("Le serveur a refusé l'opération");

// Replies declaring ISO-8859-15 are stored (and read) as ISO-8859-1.
std::string WithLatin1(std::string reply) {
  static constexpr std::string_view from = "8859-15", to = "8859-1";
  for (size_t at = reply.find(from); at != std::string::npos; at = reply.find(from, at + to.size()))
    reply.replace(at, from.size(), to);
  return reply;
}

void WriteReplyFile(const std::string& fileName, const std::string& reply) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "wb"),
                                                             &std::fclose);
  if (!file)
    throw std::system_error(errno, std::generic_category(),
                            "cannot create the reply file " + PathForDisplay(fileName));
  if (std::fwrite(reply.data(), 1, reply.size(), file.get()) != reply.size() ||
      std::fflush(file.get()) != 0)
    throw std::system_error(errno, std::generic_category(),
                            "cannot write the reply file " + PathForDisplay(fileName));
}

} // namespace

std::string ReplyFile(std::string_view name) {
  return JoinPath(TempFolder(), name);
}

RequestOperations::RequestOperations(HttpClient& client, ErrorSink setErrorText)
    : client_(client), setErrorText_(std::move(setErrorText)) {}

RequestResult RequestOperations::HttpExecute(std::string_view url, const std::string& fileName,
                                             ReplyKeeping keeping) {
  const std::string escaped = EscapeUrl(url);
  WriteLog("HttpExecute : " + escaped + " -> " + PathForDisplay(fileName));
  std::string reply;
  try {
    reply = client_.Get(escaped);
  } catch (const NetError& error) {
    return ReportFailure("HttpExecute", error);
  }
  return StoreReply(std::move(reply), fileName, keeping);
}

RequestResult RequestOperations::HttpPost(std::string_view url, const std::string& fileName,
                                          MultipartForm form) {
  const std::string escaped = EscapeUrl(url);
  WriteLog("HttpPost : " + escaped + " -> " + PathForDisplay(fileName));
  std::string reply;
  try {
    reply = client_.Post(escaped, form);
  } catch (const NetError& error) {
    RequestResult failure = ReportFailure("HttpPost", error);
    WriteReplyFile(fileName, TransferErrorReply);
    return failure;
  }
  return StoreReply(std::move(reply), fileName, ReplyKeeping::Always);
}

RequestResult RequestOperations::StoreReply(std::string reply, const std::string& fileName,
                                            ReplyKeeping keeping) {
  reply = WithLatin1(std::move(reply));
  RequestResult result{.ErrorText = ErrorItems(reply)};
  if (!result.ErrorText.empty()) result.UserText = ServerRefusal;
  // The reply files are read up to their first NUL (LoadTextFile): a record would be read cut
  // short, shown empty and read-only as if it were whole.
  if (std::size_t nul = reply.find('\0'); nul != std::string::npos) {
    result.ErrorText += "R\xE9ponse du serveur illisible (caract\xE8re nul \xE0 l'octet " +
                        std::to_string(nul) + ") - ";
    result.UserText = Utf8ToCp1252("Réponse du serveur illisible");
  }
  if (keeping == ReplyKeeping::Always || result.ErrorText.empty()) WriteReplyFile(fileName, reply);
  setErrorText_(result.ErrorText);
  return result;
}

// A failed transfer must not read as success: the label that shows it is never left empty.
RequestResult RequestOperations::ReportFailure(const std::string& operation,
                                               const NetError& error) {
  WriteLog(operation + " Exception : " + error.what());
  RequestResult result{
      .TransferFailed = true,
      .ErrorText = "Erreur de transfert sur le serveur : " + std::string(error.what()) + " - ",
      .UserText = NetFailureText(error)};
  setErrorText_(result.ErrorText);
  return result;
}

std::string RequestOperations::ErrorItems(const std::string& reply) {
  TXml reader;
  reader.Source = reply;
  XmlFind(reader, "LogItems");
  std::string items;
  while (XmlNext(reader, "LogItem") > 0)
    items += ContentText(reader.Current) + " - ";
  return items;
}

} // namespace orvane
