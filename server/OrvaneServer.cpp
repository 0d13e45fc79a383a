#include "OrvaneServer.h"

#include "DatabaseSetup.h"
#include "ScriptError.h"
#include "db/Transactions.h"
#include "documents/Documents.h"
#include "http/QueryString.h"
#include "http/XmlReply.h"
#include "journal/VehicleHistory.h"
#include "photos/PhotoLink.h"
#include "reports/Reports.h"
#include "schema/Schema.h"
#include "scripts/SqlScripts.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>

namespace orvane::server {
namespace {

constexpr std::size_t kMaxPostBytes = 64 * 1024 * 1024; // two photos and their fields

// Several workers per core: each keep-alive connection holds its worker while the client is
// idle between requests (until a connection that finds none free takes it over).
std::size_t WorkerCount() {
  return std::max<std::size_t>(16, 4 * std::thread::hardware_concurrency());
}

void LogFailure(const httplib::Request& request, std::string_view what) {
  std::fprintf(stderr, "orvane-server: %s %s: %.*s\n", request.method.c_str(), request.path.c_str(),
               static_cast<int>(what.size()), what.data());
}

const std::string& Required(const QueryParameters& parameters, std::string_view name) {
  auto found = parameters.find(name);
  if (found == parameters.end()) throw ScriptError("Paramètre manquant : " + std::string(name));
  return found->second;
}

// Runs one script and turns its outcome into the reply document: the script's body, or a
// document whose "LogItems" hold the error. Errors come with status 200, because the editor
// reads the error items only from a successful reply.
void Reply(const httplib::Request& request, httplib::Response& response, std::string_view root,
           const std::function<std::string()>& script) {
  std::string document;
  try {
    document = XmlDocument(script());
  } catch (const VersionConflict& conflict) {
    document = ErrorDocument(root, conflict.what(), VersionConflictElement(conflict));
  } catch (const ScriptError& error) {
    document = ErrorDocument(root, error.what());
  } catch (const std::exception& error) {
    LogFailure(request, error.what());
    document = ErrorDocument(root, std::string("Erreur du serveur : ") + error.what());
  }
  response.set_content(document, XmlContentType);
}

// The vehicle and version of the record a save was made on, when the editor names them.
std::optional<ShownVersion> ShownVersionOf(const QueryParameters& parameters) {
  auto idVO = parameters.find("idVO");
  auto version = parameters.find(VersionColumn);
  const bool refusesStale = version != parameters.end();
  if (!refusesStale) version = parameters.find(SeenVersionParameter);
  if (idVO == parameters.end() && version == parameters.end()) return std::nullopt;
  auto number = [](const QueryParameters::const_iterator& found, std::string_view name) {
    std::int64_t value = 0;
    const std::string& text = found->second;
    auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || read.ec != std::errc() || read.ptr != text.data() + text.size())
      throw ScriptError("Paramètre " + std::string(name) + " invalide : '" + Cp1252ToUtf8(text) +
                        "'");
    return value;
  };
  if (idVO == parameters.end() || version == parameters.end())
    throw ScriptError("Les paramètres idVO et VersionVO vont ensemble : il en manque un");
  return ShownVersion{number(idVO, "idVO"), number(version, VersionColumn), refusesStale};
}

// The desktop login the editor sends with each request, percent-escaped Windows-1252 bytes:
// recorded as given, never used for rights.
std::string DesktopUserOf(const httplib::Request& request) {
  return PercentDecode(request.get_header_value(DesktopUserHeader));
}

WriteContext WriteContextOf(const QueryParameters& parameters, const std::string& userName) {
  return {.UserName = userName, .Shown = ShownVersionOf(parameters)};
}

std::string ContentTypeOf(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto endsWith = [&](std::string_view suffix) { return lower.ends_with(suffix); };
  if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
  if (endsWith(".png")) return "image/png";
  return "application/octet-stream";
}

void PlainText(httplib::Response& response, int status, std::string_view utf8Text) {
  response.status = status;
  response.set_content(Utf8ToCp1252(utf8Text) + "\n", "text/plain; charset=windows-1252");
}

} // namespace

OrvaneServer::OrvaneServer(const ServerOptions& options)
    : options_(options), connections_(SessionFactoriesOf(
                             options, ClientLimits{.StatementDeadline = options.QueryTimeout})),
      photos_(options.PhotosDir), writeTurns_(2 * options.QueryTimeout + std::chrono::seconds(1)),
      http_(ConnectionLimits{.RequestTimeout = options.RequestTimeout,
                             .Workers =
                                 options.Workers > 0 ? std::size_t(options.Workers) : WorkerCount(),
                             .Head = {},
                             .BodyBytes = kMaxPostBytes}) {
  AddScripts();
  AddPhotoWebRoot();
  AddOversizeReplies();
}

// The HTTP layer refuses a request line over 8192 bytes (a long statement in the URL) or a body
// over the limit before any script runs. The editor takes a failed request for "no error
// reported" and would count the save as done, so these refusals come back as error items.
void OrvaneServer::AddOversizeReplies() {
  httplib::Server::HandlerWithResponse handler = [](const httplib::Request&,
                                                    httplib::Response& response) {
    const char* message = nullptr;
    if (response.status == 414)
      message = "La requête dépasse 8192 caractères, le serveur ne peut pas la lire : rien n'a été "
                "enregistré";
    else if (response.status == 413)
      message = "Les données envoyées dépassent la taille admise : rien n'a été enregistré";
    if (!message) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 200;
    response.set_content(ErrorDocument("AxReply", message), XmlContentType);
    return httplib::Server::HandlerResponse::Handled;
  };
  http_.set_error_handler(std::move(handler));
}

void OrvaneServer::AddScripts() {
  using Script = std::function<std::string(const httplib::Request&, const QueryParameters&)>;
  auto get = [this](const char* script, Script run) {
    http_.Get(std::string("/orvane/") + script,
              [script, run](const httplib::Request& request, httplib::Response& response) {
                Reply(request, response, script,
                      [&] { return run(request, ParseQueryString(request.target)); });
              });
  };
  // The documents are the server's own statements; the editor's SQL runs on a client
  // connection, which sees the application's tables only.
  auto document = [this, &get](const char* script, auto build) {
    get(script, [this, build](const httplib::Request&, const QueryParameters& parameters) {
      ConnectionPool::Lease<Session> db = connections_.BorrowServer();
      ReadTransaction snapshot(*db);
      return build(*db, parameters);
    });
  };
  document("AxInfoStruct", [](Session& db, const QueryParameters& parameters) {
    return StructDocument(db, Required(parameters, "UserConcession"));
  });
  document("AxInfoEquip", [](Session& db, const QueryParameters& parameters) {
    return EquipDocument(db, Required(parameters, "UserConcession"));
  });
  document("AxInfoVO", [](Session& db, const QueryParameters& parameters) {
    return RecordDocument(db, Required(parameters, "idTVO"), Required(parameters, "UserID"));
  });
  document("AxHistory", [](Session& db, const QueryParameters& parameters) {
    return HistoryDocument(db, Required(parameters, "idVO"),
                           Required(parameters, "UserConcession"));
  });
  get("AxQuery", [this](const httplib::Request&, const QueryParameters& parameters) {
    return RunAxQuery(*connections_.BorrowClient(), Required(parameters, "SQL"));
  });
  get("AxInsert", [this](const httplib::Request& request, const QueryParameters& parameters) {
    const std::string user = DesktopUserOf(request);
    const WriteContext context = WriteContextOf(parameters, user);
    WriteTurns::Turn turn(writeTurns_, request.remote_addr);
    return RunAxInsert(*connections_.BorrowClient(), *connections_.BorrowServer(),
                       Required(parameters, "SQLExecute"), request.remote_addr, {}, context);
  });
  get("AxUpdate", [this](const httplib::Request& request, const QueryParameters& parameters) {
    const std::string user = DesktopUserOf(request);
    const WriteContext context = WriteContextOf(parameters, user);
    WriteTurns::Turn turn(writeTurns_, request.remote_addr);
    return RunAxUpdate(*connections_.BorrowClient(), *connections_.BorrowServer(),
                       Required(parameters, "SQLExecute"), request.remote_addr, context);
  });

  http_.Post("/orvane/AxInsert",
             [this](const httplib::Request& request, httplib::Response& response) {
               Reply(request, response, "AxInsert", [&] { return LinkPostedPhoto(request); });
             });
  http_.Get("/orvane/ReportPDF",
            [this](const httplib::Request& request, httplib::Response& response) {
              ServeReport(request, response);
            });
}

// The photo link: the INSERT of field "SQLExecute" and the two photo files, named by the
// fields "NFImage" and "NFImageMini" (or as the files are posted) and kept in the photo folder
// when those are the link's names (PhotoLink.h). Like AxInsert, it is made on the version that
// the address's idVO and VersionVO name, when they do.
std::string OrvaneServer::LinkPostedPhoto(const httplib::Request& request) {
  auto field = [&](const char* name) -> std::string {
    auto found = request.files.find(name);
    return found == request.files.end() ? std::string() : found->second.content;
  };
  if (!request.has_file("SQLExecute")) throw ScriptError("Paramètre manquant : SQLExecute");
  std::vector<PostedPhoto> photos;
  auto [first, last] = request.files.equal_range("File");
  const char* nameFields[] = {"NFImage", "NFImageMini"};
  std::size_t index = 0;
  for (auto part = first; part != last && index < 2; ++part, ++index) {
    std::string name = field(nameFields[index]);
    if (name.empty()) name = part->second.filename;
    name = std::string(PostedFileName(name));
    if (!photos_.FileFor(name))
      throw ScriptError("Nom de fichier de photo refusé : « " + Cp1252ToUtf8(name) + " »");
    photos.push_back({name, part->second.content});
  }
  WriteTurns::Turn turn(writeTurns_, request.remote_addr);
  return RunAxInsert(
      *connections_.BorrowClient(), *connections_.BorrowServer(), field("SQLExecute"),
      request.remote_addr,
      [&](ClientSession& session, JournalEntry& change) {
        KeepLinkedPhotos(session, change, photos_, photos);
      },
      WriteContextOf(ParseQueryString(request.target), DesktopUserOf(request)));
}

// A PDF for the browser, or 404 with one line of text for an unknown report or vehicle.
void OrvaneServer::ServeReport(const httplib::Request& request, httplib::Response& response) {
  QueryParameters parameters = ParseQueryString(request.target);
  auto select = parameters.find("rptSelect");
  auto name = parameters.find("rptName");
  constexpr std::string_view kById = "idVO=";
  if (select == parameters.end() || name == parameters.end() || !select->second.starts_with(kById))
    return PlainText(response, 404, "Rapport inconnu : il faut rptSelect=idVO=… et rptName");
  try {
    ConnectionPool::Lease<Session> connection = connections_.BorrowServer();
    ReadTransaction snapshot(*connection);
    response.set_content(ReportPdf(*connection, name->second,
                                   std::string_view(select->second).substr(kById.size()),
                                   photos_.Path(), options_.VatRatePercent),
                         "application/pdf");
  } catch (const ReportNotFound& error) {
    PlainText(response, 404, error.what());
  } catch (const std::exception& error) {
    LogFailure(request, error.what());
    PlainText(response, 500, std::string("Erreur du serveur : ") + error.what());
  }
}

void OrvaneServer::AddPhotoWebRoot() {
  http_.Get("/voimages/(.*)", [this](const httplib::Request& request, httplib::Response& response) {
    const std::string& name = request.matches[1];
    std::optional<std::string> photo = photos_.Read(name);
    if (!photo) return PlainText(response, 404, "Photo introuvable");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_content(std::move(*photo), ContentTypeOf(name));
  });
}

int OrvaneServer::Bind() {
  int port = options_.Port == 0
                 ? http_.bind_to_any_port(options_.Bind)
                 : (http_.bind_to_port(options_.Bind, options_.Port) ? options_.Port : -1);
  if (port < 0)
    throw std::runtime_error("cannot listen on " + options_.Bind + ":" +
                             std::to_string(options_.Port));
  return port;
}

bool OrvaneServer::Listen() {
  return http_.listen_after_bind();
}

void OrvaneServer::Stop() {
  connections_.InterruptAll();
  writeTurns_.Stop();
  http_.stop();
}

} // namespace orvane::server
