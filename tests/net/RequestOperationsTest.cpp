#include "net/RequestOperations.h"
#include "net/UrlText.h"

#include "HttpTestServer.h"
#include "platform/EventLog.h"
#include "support/EventLogFile.h"
#include "support/FileBytes.h"
#include "support/FtpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "text/Cp1252.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace orvane {
namespace {

using test::HttpTestServer;
using test::ReadFileBytes;
using test::WriteFileBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string TwoItems = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Reply><LogItems>"
                             "<LogItem>Champ inconnu</LogItem><LogItem>8859-15 refus\xE9</LogItem>"
                             "</LogItems></Reply>";

// Answers below /root/ as the server scripts would, and records what arrived.
class RequestOperationsTest : public ::testing::Test {
protected:
  RequestOperationsTest()
      : server([this](httplib::Server& s) {
          s.Get("/root/two", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(TwoItems, "text/xml");
          });
          s.Get("/root/AxQuery", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("SQL"), "text/xml");
          });
          s.Get("/root/AxInfoVO", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<tVO></tVO>", "text/xml");
          });
          s.Get("/root/nul", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("<AxInfoVO><tVO><Commentaires>avant\0apres"
                                             "</Commentaires></tVO></AxInfoVO>",
                                             72),
                                 "text/xml");
          });
          s.Post("/root/AxInsert", [this](const httplib::Request&, httplib::Response& response,
                                          const httplib::ContentReader& reader) {
            parts = test::ReadFormParts(reader);
            response.set_content("<LogItems><LogItem>doublon</LogItem></LogItems>", "text/xml");
          });
          auto status = [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_header("Location", "/root/two");
            response.set_content(TwoItems, "text/xml");
          };
          s.Get(R"(/root/status/(\d+))", status);
          s.Post(R"(/root/status/(\d+))", status);
        }),
        operations(client, [this](const std::string& text) { errorText = text; }) {
    environment.Set("Windir", windows.path());
    WriteLog(""); // the log records only once its file exists
  }

  std::string Root() const { return server.Url("/root/"); }
  std::string ReplyFile(const std::string& name) const { return (temp / name).string(); }

  // The messages of the event log, without their time stamps.
  std::vector<std::string> LogMessages() const { return test::EventLogMessages(windows.path()); }

  test::TempDir windows, temp;
  test::ScopedEnvironment environment;
  std::vector<httplib::MultipartFormData> parts; // written by the server thread, read after
  HttpTestServer server;
  HttpClient client;
  std::string errorText = "texte pr\xE9"
                          "c\xE9"
                          "dent";
  RequestOperations operations;
};

TEST_F(RequestOperationsTest, EscapesOnlyBlanksAndHashesOfASearchUrl) {
  const std::string url = Root() +
                          "AxQuery?XMLC_OutputFormat=XML&SQL=SELECT idVO FROM [tVO] "
                          "WHERE d > #01/02/2024# AND n <> 'a,b' AND (x=\"\xE9\") OR p='%25'";
  const std::string file = ReplyFile("XmlSearch.xml");
  EXPECT_TRUE(operations.HttpExecute(url, file).Succeeded());

  const std::string escaped =
      "/root/AxQuery?XMLC_OutputFormat=XML&SQL=SELECT%20idVO%20FROM%20[tVO]%20WHERE%20d%20>%20"
      "%2301/02/2024%23%20AND%20n%20<>%20'a,b'%20AND%20(x=\"\xE9\")%20OR%20p='%25'";
  EXPECT_EQ(server.Requests().at(0).target, escaped);
  EXPECT_THAT(LogMessages(), ElementsAre("HttpExecute : " + server.Url(escaped) + " -> " + file));
  EXPECT_EQ(errorText, "");
}

TEST_F(RequestOperationsTest, StoresTheReplyAsLatin1AndReportsItsErrorItems) {
  const std::string file = ReplyFile("XmlVO.xml");
  WriteFileBytes(file, "an older and much longer reply that must not survive");
  const RequestResult result = operations.HttpExecute(Root() + "two", file);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_FALSE(result.TransferFailed);
  EXPECT_EQ(result.ErrorText, "Champ inconnu - 8859-1 refus\xE9 - ");

  std::string stored = TwoItems;
  stored.replace(stored.find("8859-15"), 7, "8859-1");
  stored.replace(stored.find("8859-15"), 7, "8859-1");
  EXPECT_EQ(ReadFileBytes(file), stored);
  EXPECT_EQ(errorText, "Champ inconnu - 8859-1 refus\xE9 - ");
}

// The record's file keeps the record when the server sends error items instead.
TEST_F(RequestOperationsTest, AReplyWithErrorItemsCanLeaveTheReplyFileAsItWas) {
  const std::string file = ReplyFile("XmlVO.xml");
  WriteFileBytes(file, "the record shown");
  const RequestResult result =
      operations.HttpExecute(Root() + "two", file, ReplyKeeping::OnlyWithoutErrorItems);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(ReadFileBytes(file), "the record shown");
  EXPECT_EQ(errorText, result.ErrorText);
}

// A reply holding a NUL would be read up to it: a record cut short, shown as if it were whole.
TEST_F(RequestOperationsTest, AReplyHoldingANulIsAFailureAndLeavesTheRecordFile) {
  const std::string file = ReplyFile("XmlVO.xml");
  WriteFileBytes(file, "the record shown");
  const RequestResult result =
      operations.HttpExecute(Root() + "nul", file, ReplyKeeping::OnlyWithoutErrorItems);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_FALSE(result.TransferFailed);
  EXPECT_EQ(result.ErrorText, "R\xE9ponse du serveur illisible (caract\xE8re nul \xE0 l'octet "
                              "34) - ");
  EXPECT_EQ(ReadFileBytes(file), "the record shown");
  EXPECT_EQ(errorText, result.ErrorText);
}

TEST(RequestOperationsErrorItems, JoinsEachItemWithATrailingSeparator) {
  const std::map<std::string, std::string> cases = {
      {"<r><LogItems><LogItem>a</LogItem><LogItem>b</LogItem></LogItems></r>", "a - b - "},
      {"<r><LogItems><LogItem></LogItem></LogItems></r>", " - "},
      {"<r><LogItems></LogItems></r>", ""},
      {"<r><LogItems/></r>", ""},
      {"<r><idVO>5</idVO></r>", ""},
      {"<r><LogItems><LogItem>a</LogItem></r>", ""}, // no closing LogItems
      {" - Erreur de transfert sur le serveur ", ""},
  };
  for (const auto& [reply, items] : cases)
    EXPECT_EQ(RequestOperations::ErrorItems(reply), items) << reply;
}

struct Failure {
  std::string name;
  std::string script; // below /root/, or empty for a refused connection
};

void PrintTo(const Failure& failure, std::ostream* out) {
  *out << failure.name;
}

class RequestOperationsFailure : public RequestOperationsTest,
                                 public ::testing::WithParamInterface<Failure> {
protected:
  std::string FailingUrl() const {
    if (GetParam().script.empty())
      return "http://127.0.0.1:" + std::to_string(test::FreeLoopbackPort()) + "/root/AxInfoVO";
    return Root() + GetParam().script;
  }

  // The result and the error text name the failure; the log line after the request line quotes
  // the same message.
  void ExpectReported(const std::string& operation, const RequestResult& result) {
    EXPECT_TRUE(result.TransferFailed);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.ErrorText, errorText);
    const std::string prefix = "Erreur de transfert sur le serveur : ";
    ASSERT_THAT(errorText, StartsWith(prefix));
    ASSERT_THAT(errorText, ::testing::EndsWith(" - "));
    const std::string message =
        errorText.substr(prefix.size(), errorText.size() - prefix.size() - 3);
    EXPECT_FALSE(message.empty());
    const auto log = LogMessages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_THAT(log[0], StartsWith(operation + " : "));
    EXPECT_EQ(log[1], operation + " Exception : " + message);
  }
};

TEST_P(RequestOperationsFailure, HttpExecuteReportsItAndLeavesTheReplyFile) {
  const std::string file = ReplyFile("XmlVO.xml");
  WriteFileBytes(file, "previous reply");
  const RequestResult result = operations.HttpExecute(FailingUrl(), file);
  EXPECT_EQ(ReadFileBytes(file), "previous reply");
  ExpectReported("HttpExecute", result);
}

TEST_P(RequestOperationsFailure, HttpPostReportsItAndStoresTheTransferError) {
  const std::string file = ReplyFile("XmlAXInsert.xml");
  MultipartForm form;
  form.AddField("XMLC_OutputFormat", "XML");
  const RequestResult result = operations.HttpPost(FailingUrl(), file, std::move(form));
  EXPECT_EQ(ReadFileBytes(file), " - Erreur de transfert sur le serveur ");
  ExpectReported("HttpPost", result);
}

INSTANTIATE_TEST_SUITE_P(Failures, RequestOperationsFailure,
                         ::testing::Values(Failure{"NotFound", "status/404"},
                                           Failure{"ServerError", "status/500"},
                                           Failure{"Redirection", "status/302"},
                                           Failure{"Unauthorized", "status/401"},
                                           Failure{"Refused", ""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RequestOperationsTest, PostsTheSevenPartsOfAPhotoLinkToTheBareScriptName) {
  const std::string photo = (temp / "V0001234-08.jpg").string(),
                    small = (temp / "V0001234-08m.jpg").string();
  const std::string photoBytes("\xFF\xD8\xFF\xE0\0\r\n--\r\n\xFF\xD9", 12);
  WriteFileBytes(photo, photoBytes);
  WriteFileBytes(small, "\xFF\xD8 small \xFF\xD9");
  const std::string statement =
      "INSERT INTO [tVO - Liens Images] (idImage, idVO, NumImage, NomImage, DateImage) VALUES "
      "(:NewID, 1234, 8, 'V0001234-08', '2024-05-06 07:08:09')";

  operations.HttpExecute(Root() + "AxInfoVO?XMLC_OutputFormat=XML&idTVO=5&UserID=564",
                         ReplyFile("XmlVO.xml"));
  MultipartForm form;
  form.AddField("NFImage", "V0001234-08.jpg");
  form.AddField("XMLC_OutputFormat", "XML");
  form.AddField("SQLExecute", statement);
  form.AddField("MAX_FILE_SIZE", "4096000");
  form.AddFile("File", photo, "file");
  form.AddField("NFImageMini", "V0001234-08m.jpg");
  form.AddFile("File", small, "file");
  const std::string file = ReplyFile("XmlAXInsert.xml");
  operations.HttpPost("AxInsert", file, std::move(form));

  EXPECT_EQ(server.Requests().at(1).target, "/root/AxInsert");
  std::vector<std::string> names;
  for (const auto& part : parts)
    names.push_back(part.name);
  EXPECT_THAT(names, ElementsAre("NFImage", "XMLC_OutputFormat", "SQLExecute", "MAX_FILE_SIZE",
                                 "File", "NFImageMini", "File"));
  ASSERT_EQ(parts.size(), 7u);
  EXPECT_EQ(parts[0].content, "V0001234-08.jpg");
  EXPECT_EQ(parts[2].content, statement);
  EXPECT_EQ(parts[3].content, "4096000");
  EXPECT_EQ(parts[4].filename, photo);
  EXPECT_EQ(parts[4].content_type, "file");
  EXPECT_EQ(parts[4].content, photoBytes);
  EXPECT_EQ(parts[5].content, "V0001234-08m.jpg");
  EXPECT_EQ(parts[6].filename, small);
  EXPECT_EQ(parts[6].content, "\xFF\xD8 small \xFF\xD9");
  EXPECT_EQ(ReadFileBytes(file), "<LogItems><LogItem>doublon</LogItem></LogItems>");
  EXPECT_EQ(errorText, "doublon - ");
  EXPECT_THAT(LogMessages().at(1), "HttpPost : AxInsert -> " + file);
}

// A temporary folder below a Polish user name: the file goes there under its UTF-8 name, and
// the log, Windows-1252 text, names it as well as that can.
TEST_F(RequestOperationsTest, AReplyFileInAFolderNamedBeyondWindows1252IsWrittenThere) {
  const std::string folder = (temp / "łukasz").string();
  std::filesystem::create_directory(folder);
  const std::string file = folder + "/XmlVO.xml";
  operations.HttpExecute(Root() + "AxInfoVO", file);
  EXPECT_EQ(ReadFileBytes(file), "<tVO></tVO>");
  EXPECT_EQ(LogMessages().at(0),
            "HttpExecute : " + Root() + "AxInfoVO -> " + (temp / "?ukasz/XmlVO.xml").string());
}

TEST_F(RequestOperationsTest, AReplyFileThatCannotBeWrittenRaisesTheFileError) {
  const std::string file = (temp / "missing" / "XmlVO.xml").string();
  EXPECT_THROW(operations.HttpExecute(Root() + "two", file), std::system_error);
  EXPECT_EQ(errorText, "texte pr\xE9"
                       "c\xE9"
                       "dent");
}

TEST(QueryValue, EncodesWhatTheQueryParsingWouldChangeAndNothingElse) {
  const std::map<std::string, std::string> cases = {
      {"a&b=c+d%e", "a%26b%3Dc%2Bd%25e"},
      {"Citro\xEBn \xE9t\xE9", "Citro%EBn %E9t%E9"},
      {"l1\r\nl2\t\x7F", "l1%0D%0Al2%09%7F"},
      {"SELECT * FROM [t] WHERE a <> 'x' AND d >= #1/2/2024# AND f(1,2)",
       "SELECT * FROM [t] WHERE a <> 'x' AND d >%3D #1/2/2024# AND f(1,2)"},
  };
  for (const auto& [text, encoded] : cases)
    EXPECT_EQ(QueryValue(text), encoded) << text;
}

TEST(UrlPathSegment, LeavesOnlyUnreservedCharactersAsTheyAre) {
  const std::map<std::string, std::string> cases = {
      {"V0001234-08_a.b~c", "V0001234-08_a.b~c"},
      {"../x/y?z#w", "..%2Fx%2Fy%3Fz%23w"},
      {"clich\xE9 1&2+%", "clich%E9%201%262%2B%25"},
  };
  for (const auto& [name, segment] : cases)
    EXPECT_EQ(UrlPathSegment(name), segment) << name;
}

TEST_F(RequestOperationsTest, AQueryValueReachesTheServerWhole) {
  const std::string sql = "SELECT * FROM [tVO] WHERE Nom = 'A&B=C' AND Prix+1 > 5% AND "
                          "Ville = 'Besan\xE7on' AND d = #01/02/2024#";
  const std::string file = ReplyFile("XmlSearch.xml");
  operations.HttpExecute(Root() + "AxQuery?XMLC_OutputFormat=XML&SQL=" + QueryValue(sql), file);
  EXPECT_EQ(ReadFileBytes(file), sql);
  EXPECT_THAT(server.Requests().at(0).target,
              HasSubstr("Nom%20%3D%20'A%26B%3DC'%20AND%20Prix%2B1%20>%205%25"));
}

} // namespace
} // namespace orvane

namespace orvane {
namespace {

// Each kind of failure of the request layer, as the user is told it in the status line; the
// client's own text stays in the error text, the detail.
TEST(RequestFailureTexts, EachKindOfFailureIsToldInPlainFrench) {
  test::Gate slowReply;
  HttpTestServer server([&](httplib::Server& s) {
    s.Get("/root/slow", [&](const httplib::Request&, httplib::Response& response) {
      slowReply.Wait();
      response.set_content("late", "text/xml");
    });
    s.Get("/root/large", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(4096, 'x'), "text/xml");
    });
    s.Get("/root/status500",
          [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    s.Get("/root/items", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<r><LogItems><LogItem>no such column: Prix</LogItem></LogItems></r>",
                           "text/xml");
    });
    s.Get("/root/nul", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string("<r>\0</r>", 8), "text/xml");
    });
  });
  test::TempDir temp, windows;
  test::ScopedEnvironment environment; // the event log goes to the test's own folder
  environment.Set("Windir", windows.path());
  HttpClient client;
  RequestOperations operations(client, [](const std::string&) {});
  const std::string peer = "127.0.0.1:" + std::to_string(server.port());
  const std::string closed = "127.0.0.1:" + std::to_string(test::FreeLoopbackPort());
  struct Case {
    std::string url;
    std::string told;   // UTF-8
    std::string detail; // a part of the error text
  };
  const Case cases[] = {
      {"http://" + closed + "/root/AxInfoVO", "Le serveur ne répond pas (" + closed + ")",
       "Erreur de transfert sur le serveur : "},
      {"http://nosuchhost.invalid/root/AxInfoVO",
       "Adresse du serveur inconnue (nosuchhost.invalid:80)", "nosuchhost.invalid"},
      {server.Url("/root/slow"), "Le serveur a mis trop de temps à répondre (" + peer + ")",
       "Read timed out"},
      {server.Url("/root/large"), "La réponse du serveur est trop volumineuse (" + peer + ")",
       "Erreur de transfert sur le serveur : "},
      {server.Url("/root/status500"), "Le serveur a refusé la demande (" + peer + ")", "500"},
      {server.Url("/root/items"), "Le serveur a refusé l'opération", "no such column: Prix - "},
      {server.Url("/root/nul"), "Réponse du serveur illisible", "caract\xE8re nul"},
  };
  client.ReadTimeout = std::chrono::milliseconds(200);
  client.MaxReplyBytes = 1024;
  for (const Case& c : cases) {
    const RequestResult result = operations.HttpExecute(c.url, (temp / "reply.xml").string());
    EXPECT_FALSE(result.Succeeded()) << c.url;
    EXPECT_EQ(Cp1252ToUtf8(result.UserText), c.told) << c.url;
    EXPECT_THAT(result.ErrorText, HasSubstr(c.detail)) << c.url;
  }
  slowReply.Open();
}

// The kinds that only the FTP client or a missing file produce.
TEST(RequestFailureTexts, TheFtpAccountAndAMissingFileHaveTheirOwnTexts) {
  EXPECT_EQ(Cp1252ToUtf8(NetFailureText(NetFailure::LoginRefused, "127.0.0.1:2121")),
            "Connexion FTP refusée : vérifiez le compte des photos");
  EXPECT_EQ(Cp1252ToUtf8(NetFailureText(NetFailure::FileNotFound, "h:21")),
            "Fichier absent du serveur (h:21)");
  EXPECT_EQ(Cp1252ToUtf8(NetFailureText(NetFailure::Other, "")),
            "Échange avec le serveur interrompu");
}

} // namespace
} // namespace orvane
