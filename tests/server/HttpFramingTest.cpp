// How requests are framed on the wire: a head and a body are bounded however they come, a
// request whose body's end is in doubt is refused, and requests sent one after another on one
// connection are each answered, in order, or the connection ends.
#include "RawConnection.h"
#include "ServerFixture.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr std::size_t kBodyLimit = 64 * 1024 * 1024;
constexpr int kGenerousMs = 30000;
const std::string kOneRow = "AxQuery?XMLC_OutputFormat=XML&SQL=SELECT NVO FROM tVehicles WHERE "
                            "idVO=1234";

class HttpFramingTest : public ServerFixture {
protected:
  // Sends `request` on a connection of its own and returns all it got once the server closed.
  std::string Exchange(const std::string& request) {
    RawConnection connection(server_.HttpRoot());
    connection.Send(request);
    connection.ClosedWithin(kGenerousMs);
    return connection.Received();
  }
};

struct HeadCase {
  const char* Name;
  std::size_t Lines, LineBytes;
  const char* Status;
};

void PrintTo(const HeadCase& head, std::ostream* out) {
  *out << head.Name;
}

class HeadBoundTest : public HttpFramingTest, public testing::WithParamInterface<HeadCase> {};

TEST_P(HeadBoundTest, IsKeptOrRefusedWith431) {
  std::string headers;
  // Besides Host and Connection.
  for (std::size_t line = 0; line < GetParam().Lines; ++line)
    headers +=
        "X-Filler-" + std::to_string(line) + ": " + std::string(GetParam().LineBytes, 'h') + "\r\n";
  std::string reply = Exchange(GetRequest(kOneRow, headers + "Connection: close\r\n"));
  EXPECT_THAT(reply, StartsWith(std::string("HTTP/1.1 ") + GetParam().Status));
}

INSTANTIATE_TEST_SUITE_P(Heads, HeadBoundTest,
                         testing::Values(HeadCase{"HundredLines", 98, 100, "200"},
                                         HeadCase{"HundredAndOneLines", 99, 10, "431"},
                                         HeadCase{"NineLinesOf8KB", 9, 8000, "431"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HttpFramingTest, ARequestLinePastTheHeadBoundIsTheEditorsError) {
  std::string reply =
      Exchange(GetRequest(kOneRow + " OR Commentaires='" + std::string(100000, 'x') + "'"));
  EXPECT_THAT(reply, StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(LogItems(reply), ElementsAre(HasSubstr("8192")));
}

// A photo POST whose body passes the limit by one byte, sent to its last byte and never ended:
// the server must refuse it without waiting for more.
struct BodyCase {
  const char* Name;
  std::string Framing; // header lines
  std::string Start;   // the body's first bytes on the wire, before the filler
};

void PrintTo(const BodyCase& body, std::ostream* out) {
  *out << body.Name;
}

const std::string kPart =
    "--B\r\nContent-Disposition: form-data; name=\"File\"; filename=\"V0001234-02.jpg\"\r\n\r\n";

class UnboundedBodyTest : public HttpFramingTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(UnboundedBodyTest, IsCutAtTheLimitWithAnErrorItem) {
  RawConnection connection(server_.HttpRoot());
  connection.Send("POST /orvane/AxInsert HTTP/1.1\r\nHost: localhost\r\n"
                  "Content-Type: multipart/form-data; boundary=B\r\n" +
                  GetParam().Framing + "\r\n" + GetParam().Start +
                  std::string(kBodyLimit + 1 - GetParam().Start.size(), 'x'));
  ASSERT_TRUE(connection.ClosedWithin(kGenerousMs));
  EXPECT_THAT(connection.Received(), StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(LogItems(connection.Received()), ElementsAre(HasSubstr("taille admise")));
  EXPECT_THAT(connection.Received(), HasSubstr("Connection: close"));
}

INSTANTIATE_TEST_SUITE_P(Bodies, UnboundedBodyTest,
                         testing::Values(BodyCase{"Chunked", "Transfer-Encoding: chunked\r\n",
                                                  "8000000\r\n" + kPart},
                                         BodyCase{"WithoutLength", "", kPart}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HttpFramingTest, ABodyWhoseEndIsInDoubtIsRefusedAndEndsTheConnection) {
  const std::string post = "POST /orvane/AxInsert HTTP/1.1\r\nHost: localhost\r\n"
                           "Content-Type: multipart/form-data; boundary=B\r\n";
  for (const char* framing : {"Content-Length: 5\r\nContent-Length: 6\r\n",
                              "Content-Length: 5, 6\r\n", "Content-Length: -1\r\n"})
    EXPECT_THAT(Exchange(post + framing + "\r\n" + std::string(6, 'b')), StartsWith("HTTP/1.1 400"))
        << framing;
  EXPECT_THAT(
      Exchange(post + "Content-Encoding: gzip\r\nContent-Length: 6\r\n\r\n" + std::string(6, 'b')),
      StartsWith("HTTP/1.1 415"));
}

TEST_F(HttpFramingTest, RequestsSentTogetherAreAnsweredInOrder) {
  RawConnection connection(server_.HttpRoot());
  connection.Send(GetRequest(kOneRow) +
                  GetRequest("AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Update tVehicles set "
                             "NVO='777' where idVO=1234") +
                  GetRequest(kOneRow, "Connection: close\r\n"));
  ASSERT_TRUE(connection.ClosedWithin(kGenerousMs));
  const std::string& replies = connection.Received();
  std::size_t first = replies.find("<NVO>501</NVO>");
  std::size_t last = replies.find("<NVO>777</NVO>");
  EXPECT_NE(first, std::string::npos) << replies;
  EXPECT_NE(last, std::string::npos) << replies;
  EXPECT_LT(first, last);
  EXPECT_THAT(db_.Rows("SELECT NVO FROM tVehicles WHERE idVO=1234"), ElementsAre("777"));
}

TEST_F(HttpFramingTest, TheBodyOfAGetIsNeverServedAsARequest) {
  std::string hidden = GetRequest("AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Update tVehicles set "
                                  "NVO='666' where idVO=1234");
  RawConnection connection(server_.HttpRoot());
  connection.Send(GetRequest(kOneRow, "Content-Length: " + std::to_string(hidden.size()) + "\r\n") +
                  hidden);
  ASSERT_TRUE(connection.ClosedWithin(kGenerousMs));
  EXPECT_THAT(connection.Received(), HasSubstr("<NVO>501</NVO>"));
  EXPECT_THAT(db_.Rows("SELECT NVO FROM tVehicles WHERE idVO=1234"), ElementsAre("501"));
  EXPECT_THAT(LogItems(Query("SELECT NVO FROM tVehicles").Body), IsEmpty());
}

} // namespace
} // namespace orvane::test
