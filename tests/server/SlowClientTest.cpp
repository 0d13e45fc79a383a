// Slow and idle clients: a request must arrive whole within the request timeout, and clients
// that hold connections open without finishing a request can't keep the workers from others.
#include "ServerFixture.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvane::test {
namespace {

using testing::IsEmpty;

// A raw TCP connection to the server of `httpRoot` ("http://127.0.0.1:PORT/orvane/").
class RawConnection {
public:
  explicit RawConnection(const std::string& httpRoot) {
    int port = std::stoi(httpRoot.substr(httpRoot.rfind(':') + 1));
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot connect to " + httpRoot);
  }
  ~RawConnection() { close(socket_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void Send(const std::string& bytes) { send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Waits up to `ms` for the server to close the connection; what it sent before is in Received.
  bool ClosedWithin(int ms) {
    pollfd ready{socket_, POLLIN, 0};
    while (poll(&ready, 1, ms) > 0) {
      char buffer[512];
      ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
      if (got <= 0) return true;
      received_.append(buffer, static_cast<std::size_t>(got));
    }
    return false;
  }
  const std::string& Received() const { return received_; }

private:
  int socket_ = -1;
  std::string received_;
};

class RequestTimeoutTest : public ServerFixture {
protected:
  RequestTimeoutTest() : ServerFixture({.Arguments = {"--request-timeout", "0.3"}}) {}
};

TEST_F(RequestTimeoutTest, ARequestSentAByteAtATimeIsCutAtTheTimeout) {
  RawConnection slow(server_.HttpRoot());
  slow.Send("GET /orvane/AxQuery?XMLC_OutputFormat=XML&SQL=SELECT");
  // A byte every 100 ms keeps every single read well inside the read time-out.
  bool closed = false;
  for (int byte = 0; byte < 300 && !closed; ++byte) {
    slow.Send(" ");
    closed = slow.ClosedWithin(100);
  }
  EXPECT_TRUE(closed);
  EXPECT_THAT(slow.Received(), testing::Not(testing::HasSubstr("200 OK")));
  EXPECT_THAT(LogItems(Query("SELECT NVO FROM tVehicles").Body), IsEmpty());
}

class FewWorkersTest : public ServerFixture {
protected:
  FewWorkersTest()
      : ServerFixture({.Arguments = {"--workers", "4", "--request-timeout", "3600"}}) {}
};

TEST_F(FewWorkersTest, ConnectionsThatNeverFinishARequestLeaveAWorkerForOthers) {
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 12; ++i) {
    slow.push_back(std::make_unique<RawConnection>(server_.HttpRoot()));
    slow.back()->Send("GET /orvane/AxQuery?XMLC_OutputFormat=XML&SQL=SEL");
  }
  for (int round = 0; round < 3; ++round) {
    ScriptReply reply = Query("SELECT NVO FROM tVehicles WHERE idVO=1234");
    EXPECT_EQ(reply.Status, 200);
    EXPECT_EQ(FirstValue(reply.Body, "NVO"), "501");
  }
}

} // namespace
} // namespace orvane::test
