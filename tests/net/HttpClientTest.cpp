#include "net/HttpClient.h"
#include "net/NetError.h"

#include "HttpTestServer.h"
#include "support/FtpServer.h"
#include "support/ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace orvane {
namespace {

using test::Gate;
using test::HttpTestServer;
using ::testing::HasSubstr;
using ::testing::Not;

std::string FailureOf(const std::function<void()>& request) {
  try {
    request();
  } catch (const NetError& error) {
    return error.what();
  }
  ADD_FAILURE() << "the request did not fail";
  return {};
}

// Routes where "/slow" answers body only once gate is open.
std::function<void(httplib::Server&)> SlowReply(Gate& gate, std::string body) {
  return [&gate, body](httplib::Server& s) {
    s.Get("/slow", [&gate, body](const httplib::Request&, httplib::Response& response) {
      gate.Wait();
      response.set_content(body, "text/plain");
    });
  };
}

TEST(HttpClient, GetReturnsTheBodyByteForByteAndSendsTheFixedHeaders) {
  const std::string body("<a>\xE9\x80\0z</a>\r\n", 13);
  HttpTestServer server([&](httplib::Server& s) {
    s.Get("/dir/doc", [&](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, "text/xml");
    });
  });
  HttpClient client;
  EXPECT_EQ(client.Get(server.Url("/dir/doc")), body);

  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.Header("Accept"), "text/html, */*");
  EXPECT_EQ(request.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
  EXPECT_EQ(request.Header("Content-Type"), "text/html");
  EXPECT_EQ(request.Header("Accept-Encoding"), ""); // the body is never transformed
}

// The login goes out on one line whatever its bytes, and not at all while it is empty.
TEST(HttpClient, SendsTheDesktopUserPercentEncodedOnlyWhenThereIsOne) {
  HttpTestServer server([](httplib::Server& s) {
    s.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
  });
  HttpClient client;
  client.Get(server.Url("/doc"));
  client.DesktopUser = "j.ferrand\r\nX: y \xE9~";
  client.Get(server.Url("/doc"));
  EXPECT_EQ(server.Requests().at(0).Header("X-Orvane-Desktop-User"), "");
  // The test server decodes the header as the reference server's library does: the login
  // arrives whole, its line break did not end the header and start another one.
  EXPECT_EQ(server.Requests().at(1).Header("X-Orvane-Desktop-User"), "j.ferrand\r\nX: y \xE9~");
  EXPECT_EQ(server.Requests().at(1).Header("X"), "");
}

struct StatusCase {
  int status;
  std::string statusLine;
};

void PrintTo(const StatusCase& status, std::ostream* out) {
  *out << status.status;
}

class HttpClientStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(HttpClientStatus, FailsTheRequestWithTheStatusLineAndDoesNotRetry) {
  const int status = GetParam().status;
  HttpTestServer server([&](httplib::Server& s) {
    s.Get("/doc", [&](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_header("Location", "/elsewhere");
      response.set_header("WWW-Authenticate", "Basic realm=\"x\"");
      response.set_header("Proxy-Authenticate", "Basic realm=\"x\"");
      response.set_content("<LogItems><LogItem>ignored</LogItem></LogItems>", "text/xml");
    });
    s.Get("/elsewhere", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("followed", "text/plain");
    });
  });
  HttpClient client;
  EXPECT_EQ(FailureOf([&] { client.Get(server.Url("/doc")); }), GetParam().statusLine);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u); // no redirection followed, no authentication retry
  EXPECT_EQ(requests[0].Header("Authorization"), "");
  EXPECT_EQ(requests[0].Header("Proxy-Authorization"), "");
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpClientStatus,
                         ::testing::Values(StatusCase{404, "HTTP/1.1 404 Not Found"},
                                           StatusCase{500, "HTTP/1.1 500 Internal Server Error"},
                                           StatusCase{302, "HTTP/1.1 302 Found"},
                                           StatusCase{401, "HTTP/1.1 401 Unauthorized"},
                                           StatusCase{
                                               407, "HTTP/1.1 407 Proxy Authentication Required"}),
                         [](const auto& info) { return std::to_string(info.param.status); });

TEST(HttpClient, CredentialsWrittenIntoTheUrlAreNotSent) {
  HttpTestServer server([](httplib::Server& s) {
    s.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
  });
  HttpClient client;
  client.Get("http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/doc");
  EXPECT_EQ(server.Requests().at(0).Header("Authorization"), "");
  EXPECT_THAT(client.Url(), Not(HasSubstr("secret")));
}

TEST(HttpClient, ARefusedConnectionFails) {
  HttpClient client;
  const std::string message = FailureOf(
      [&] { client.Get("http://127.0.0.1:" + std::to_string(test::FreeLoopbackPort()) + "/doc"); });
  EXPECT_THAT(message, HasSubstr("onnect"));
}

TEST(HttpClient, AReplyThatStallsLongerThanTheReadTimeoutFails) {
  Gate reply;
  HttpTestServer server(SlowReply(reply, "late"));
  HttpClient client;
  client.ReadTimeout = std::chrono::milliseconds(100);
  EXPECT_THAT(FailureOf([&] { client.Get(server.Url("/slow")); }), HasSubstr("timed out"));
  reply.Open();
}

// An endless reply, a reply announced too large and one that trickles on for ever fail as
// transfer errors, and the same client serves the next request.
TEST(HttpClient, RepliesBeyondTheSizeAndTimeLimitsFailAndTheClientGoesOn) {
  HttpTestServer server([](httplib::Server& s) {
    s.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string block(64 * 1024, 'x');
        return sink.write(block.data(), block.size());
      });
    });
    s.Get("/announced", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(2 * 1024 * 1024, 'x'), "text/plain");
    });
    // A byte every 20 ms: every read moves, the request never ends.
    s.Get("/trickle", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return sink.write("x", 1);
      });
    });
    s.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
  });
  HttpClient client;
  client.MaxReplyBytes = 1024 * 1024;
  client.RequestTimeout = std::chrono::milliseconds(300);
  EXPECT_THAT(FailureOf([&] { client.Get(server.Url("/endless")); }),
              HasSubstr("larger than 1048576 bytes"));
  EXPECT_EQ(client.Get(server.Url("/doc")), "ok");
  EXPECT_THAT(FailureOf([&] { client.Get(server.Url("/announced")); }), HasSubstr("size"));
  EXPECT_THAT(FailureOf([&] { client.Get(server.Url("/trickle")); }), HasSubstr("timed out"));
  EXPECT_EQ(client.Get(server.Url("/doc")), "ok");
}

TEST(HttpClient, ReturnsItsCookiesOnLaterRequestsAndKeepsThemToItself) {
  HttpTestServer server([](httplib::Server& s) {
    s.Get("/login", [](const httplib::Request&, httplib::Response& response) {
      response.set_header("Set-Cookie", "session=abc123; Path=/");
      response.set_content("ok", "text/plain");
    });
    s.Get("/page", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
  });
  HttpClient client, other;
  client.Get(server.Url("/login"));
  client.Get(server.Url("/page"));
  other.Get(server.Url("/page"));

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].Header("Cookie"), "");
  EXPECT_EQ(requests[1].Header("Cookie"), "session=abc123");
  EXPECT_EQ(requests[2].Header("Cookie"), "");
}

TEST(HttpClient, ResolvesABareNameAgainstThePreviousRequest) {
  HttpTestServer server([](httplib::Server& s) {
    s.Get("/scripts/AxInfoVO", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("vo", "text/plain");
    });
    s.Post("/scripts/AxInsert", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("inserted", "text/plain");
    });
  });
  HttpClient client;
  client.Get(server.Url("/scripts/AxInfoVO?XMLC_OutputFormat=XML&idTVO=5"));
  MultipartForm form;
  form.AddField("XMLC_OutputFormat", "XML");
  EXPECT_EQ(client.Post("AxInsert", form), "inserted");
  EXPECT_EQ(server.Requests().at(1).target, "/scripts/AxInsert");
  EXPECT_EQ(client.Url(), server.Url("/scripts/AxInsert"));
}

TEST(HttpClient, ABareNameWithoutAPreviousRequestOrAnEmptyUrlFails) {
  HttpClient client;
  EXPECT_THAT(FailureOf([&] { client.Get("AxInfoVO?idTVO=1"); }), HasSubstr("URL rejected"));
  EXPECT_THAT(FailureOf([&] { client.Get(""); }), HasSubstr("URL rejected"));
}

TEST(HttpClient, APostMakesTheFormTheRequestContentTypeOfLaterRequests) {
  std::vector<httplib::MultipartFormData> parts;
  HttpTestServer server([&](httplib::Server& s) {
    s.Post("/post", [&](const httplib::Request&, httplib::Response& response,
                        const httplib::ContentReader& reader) {
      parts = test::ReadFormParts(reader);
      response.set_content("ok", "text/plain");
    });
    s.Get("/get", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
  });
  HttpClient client;
  MultipartForm form;
  form.AddField("a", "1");
  client.Post(server.Url("/post"), form);
  client.Get(server.Url("/get"));

  const auto requests = server.Requests();
  EXPECT_EQ(requests.at(0).Header("Content-Type"), form.ContentType());
  EXPECT_EQ(requests.at(1).Header("Content-Type"), form.ContentType());
  EXPECT_EQ(client.ContentType, form.ContentType());
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].name, "a");
  EXPECT_EQ(parts[0].content, "1");
}

TEST(HttpClient, GoesThroughTheProxyAndIgnoresTheProxyOfTheEnvironment) {
  HttpTestServer proxy([](httplib::Server& s) {
    s.Get(".*", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("via proxy", "text/plain");
    });
  });
  HttpTestServer direct([](httplib::Server& s) {
    s.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("direct", "text/plain");
    });
  });
  const std::string nowhere = "http://127.0.0.1:" + std::to_string(test::FreeLoopbackPort());
  test::ScopedEnvironment environment;
  environment.Set("http_proxy", nowhere);
  environment.Set("no_proxy", "*");
  HttpClient client;
  EXPECT_EQ(client.Get(direct.Url("/doc")), "direct");

  client.ProxyServer = "127.0.0.1";
  client.ProxyPort = proxy.port();
  EXPECT_EQ(client.Get("http://stock.example/scripts/AxInfoVO?idTVO=1"), "via proxy");
  EXPECT_EQ(proxy.Requests().at(0).target, "http://stock.example/scripts/AxInfoVO?idTVO=1");
}

TEST(HttpClient, CallsTheAntiFreezeHookWhileTheReplyIsAwaited) {
  Gate reply;
  HttpTestServer server(SlowReply(reply, "done"));
  HttpClient client;
  int calls = 0;
  client.ProcessMessages = [&] {
    if (++calls == 3) reply.Open();
  };
  EXPECT_EQ(client.Get(server.Url("/slow")), "done");
  EXPECT_GE(calls, 3);
}

TEST(HttpClient, ARequestStartedFromTheHookFailsAndTheWaitingOneCompletes) {
  Gate reply;
  HttpTestServer server(SlowReply(reply, "done"));
  HttpClient client;
  std::string nested;
  client.ProcessMessages = [&] {
    if (!nested.empty()) return;
    nested = FailureOf([&] { client.Get(server.Url("/other")); });
    reply.Open();
  };
  EXPECT_EQ(client.Get(server.Url("/slow")), "done");
  EXPECT_THAT(nested, HasSubstr("already under way"));
}

TEST(HttpClient, ReportsTheConnectionStatus) {
  HttpTestServer server([](httplib::Server& s) {
    s.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
  });
  HttpClient client;
  std::vector<std::string> statuses;
  client.OnStatus = [&](const std::string& text) { statuses.push_back(text); };
  client.Get(server.Url("/doc"));
  EXPECT_THAT(statuses, ::testing::ElementsAre(
                            "Connecting to 127.0.0.1:" + std::to_string(server.port()) + ".",
                            "Connected.", "Disconnecting.", "Disconnected."));
}

TEST(HttpClient, AFailingStatusHandlerFailsTheRequestWithItsOwnError) {
  HttpTestServer server([](httplib::Server& s) {
    s.Get("/doc", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
  });
  HttpClient client;
  client.OnStatus = [](const std::string&) { throw std::runtime_error("log not writable"); };
  EXPECT_THROW(
      {
        try {
          client.Get(server.Url("/doc"));
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "log not writable");
          throw;
        }
      },
      std::runtime_error);
}

} // namespace
} // namespace orvane
