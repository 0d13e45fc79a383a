// Slow and idle clients: a request must arrive whole within the request timeout, and clients
// that hold connections open without finishing a request can't keep the workers from others.
#include "RawConnection.h"
#include "ServerFixture.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using testing::IsEmpty;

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
