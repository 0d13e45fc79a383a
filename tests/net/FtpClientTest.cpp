#include "net/FtpClient.h"
#include "net/NetError.h"

#include "support/FileBytes.h"
#include "support/FtpServer.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace orvane {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;
using ::testing::HasSubstr;
using ::testing::Not;

// Every byte value, CR LF and lone LF included: a text-mode transfer would change some.
std::string BinaryContent() {
  std::string bytes;
  for (int round = 0; round < 300; ++round)
    for (int value = 0; value < 256; ++value)
      bytes += static_cast<char>(value);
  return bytes + "\r\n\n\r";
}

class FtpClientTest : public ::testing::Test {
protected:
  FtpClientTest() : server(root.path(), "fotovault", "s3cr3t-Pw") {
    std::filesystem::create_directories(root / "www" / "voimages");
    client.Host = server.host();
    client.Port = server.port();
    client.Username = server.user();
    client.Password = server.password();
  }

  test::TempDir root, local;
  test::FtpServer server;
  FtpClient client;
};

TEST_F(FtpClientTest, UploadsFilesByteForByteIntoTheFolderAndReplacesThem) {
  // The small photo waits in a folder below a Polish user name, which Windows-1252 can't write.
  const auto photo = local / "V0001234-08.jpg", small = local / "łukasz/V0001234-08m.jpg";
  std::filesystem::create_directory(local / "łukasz");
  WriteFileBytes(photo, BinaryContent());
  WriteFileBytes(small, "small photo");
  client.Connect();
  client.ChangeDir("www/voimages");
  client.Put(photo.string(), "V0001234-08.jpg");
  client.Put(small.string(), "V0001234-08m.jpg");
  WriteFileBytes(small, "second version");
  client.Put(small.string(), "V0001234-08m.jpg");
  client.Disconnect();
  EXPECT_FALSE(client.Connected());

  const auto folder = root / "www" / "voimages";
  EXPECT_EQ(ReadFileBytes(folder / "V0001234-08.jpg"), BinaryContent());
  EXPECT_EQ(ReadFileBytes(folder / "V0001234-08m.jpg"), "second version");

  ASSERT_TRUE(server.WaitForLog("<- QUIT"));
  std::string commands;
  int sessions = 0;
  for (const auto& line : server.Log()) {
    sessions += line.find("FTP session opened") != std::string::npos;
    if (auto at = line.find("<- "); at != std::string::npos) commands += line.substr(at + 3) + ";";
  }
  EXPECT_EQ(sessions, 1); // one login for the whole upload
  EXPECT_THAT(commands, HasSubstr("CWD www;CWD voimages;"));
  EXPECT_THAT(commands, HasSubstr("TYPE I;"));
  EXPECT_THAT(commands,
              ::testing::ContainsRegex("(EPRT|PORT) [^;]*;(TYPE I;)?STOR V0001234-08.jpg"));
  EXPECT_THAT(commands, Not(HasSubstr("PASV")));
  EXPECT_THAT(commands, Not(HasSubstr("EPSV")));
}

// The check that keeps an upload from replacing a file: a failure to ask is an error, never an
// answer.
TEST_F(FtpClientTest, ExistsTellsTheFilesOfTheFolder) {
  WriteFileBytes(root / "www" / "voimages" / "V0001234-08.jpg", "photo");
  EXPECT_THROW(client.Exists("V0001234-08.jpg"), NetError); // not connected
  client.Connect();
  client.ChangeDir("www/voimages");
  EXPECT_TRUE(client.Exists("V0001234-08.jpg"));
  EXPECT_FALSE(client.Exists("V0001234-08m.jpg"));
  EXPECT_THROW(client.Exists("../V0001234-08.jpg"), NetError);
  client.Disconnect();
}

TEST_F(FtpClientTest, AWrongPasswordFailsClearlyWithoutShowingTheAccount) {
  client.Password = "wr0ng-Secret";
  int calls = 0; // the server delays its answer to a failed login by seconds
  client.ProcessMessages = [&] { ++calls; };
  std::string message;
  NetFailure kind = NetFailure::Other;
  try {
    client.Connect();
  } catch (const NetError& error) {
    message = error.what();
    kind = error.Kind();
  }
  EXPECT_EQ(kind, NetFailure::LoginRefused);
  EXPECT_THAT(message, HasSubstr("login"));
  EXPECT_THAT(message, Not(HasSubstr("fotovault")));
  EXPECT_THAT(message, HasSubstr("530"));
  EXPECT_THAT(message, Not(HasSubstr("wr0ng-Secret")));
  EXPECT_FALSE(client.Connected());
  EXPECT_GT(calls, 0);
}

TEST_F(FtpClientTest, AMissingFolderOrLocalFileFailsAndNamesIt) {
  client.Connect();
  try {
    client.ChangeDir("www/missing");
    ADD_FAILURE() << "changed into a missing folder";
  } catch (const NetError& error) {
    EXPECT_THAT(error.what(), HasSubstr("www/missing"));
  }
  client.ChangeDir("www/voimages"); // the failed change left the login folder current
  const std::string absent = (local / "absent.jpg").string();
  try {
    client.Put(absent, "absent.jpg");
    ADD_FAILURE() << "uploaded a missing file";
  } catch (const NetError& error) {
    EXPECT_THAT(error.what(), HasSubstr(absent));
  }
  EXPECT_FALSE(std::filesystem::exists(root / "www" / "voimages" / "absent.jpg"));
}

TEST_F(FtpClientTest, ARemoteNameThatIsAPathIsRefused) {
  const auto photo = local / "p.jpg";
  WriteFileBytes(photo, "photo");
  client.Connect();
  client.ChangeDir("www/voimages");
  for (const std::string name : {"../escaped.jpg", "sub/x.jpg", "..", ""})
    EXPECT_THROW(client.Put(photo.string(), name), NetError) << name;
  EXPECT_FALSE(std::filesystem::exists(root / "www" / "escaped.jpg"));
}

} // namespace
} // namespace orvane
