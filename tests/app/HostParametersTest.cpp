#include "support/FormEnvironment.h"

#include "app/HostParameters.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

class HostParametersTest : public ::testing::Test {
protected:
  test::FormEnvironment environment;
  TAxOrvane form;

  HostSettings Settings(std::vector<std::string> arguments) {
    return HostSettings::Read(arguments, {{"XDG_CONFIG_HOME", environment.Temp().string()}});
  }
};

TEST_F(HostParametersTest, TheProgramsAssignmentsOpenTheStartupGate) {
  AssignHostParameters(
      form, Settings({"--http-root", "http://h:9/orvane/", "--id", "42", "--concession", "07",
                      "--site", "Sète", "--ftp-host", "ftp.h", "--ftp-port", "2121"}));
  EXPECT_EQ(form.ParamCount(), TAxOrvane::StartupParameterCount);
  EXPECT_EQ(form.HttpRoot(), "http://h:9/orvane/");
  EXPECT_EQ(form.LbIdTVO()->Caption(), "42");
  EXPECT_EQ(form.UserConcession(), "07");
  EXPECT_EQ(form.UserSite(), Utf8ToCp1252("Sète"));
  EXPECT_EQ(form.IdFTP1().Host, "ftp.h");
  EXPECT_EQ(form.IdFTP1().Port, 2121);
  EXPECT_EQ(form.IdFTP1().Username, "fotovault");
  EXPECT_EQ(form.IdFTP1().Password, "7KwpsRbV");
}

TEST_F(HostParametersTest, TheRequestLimitsGoToBothHttpClients) {
  AssignHostParameters(form, Settings({}));
  EXPECT_EQ(form.IdHTTP1().MaxReplyBytes, 64u * 1024 * 1024);
  EXPECT_EQ(form.IdHTTP1().RequestTimeout, std::chrono::seconds(60));
  AssignHostParameters(form, Settings({"--max-reply-mb", "2", "--request-timeout", "30"}));
  for (const HttpClient* client : {&form.IdHTTP1(), &form.IdHTTP2()}) {
    EXPECT_EQ(client->MaxReplyBytes, 2u * 1024 * 1024);
    EXPECT_EQ(client->RequestTimeout, std::chrono::seconds(30));
  }
  for (const char* megabytes : {"0", "x", "4097"})
    EXPECT_THROW(AssignHostParameters(form, Settings({"--max-reply-mb", megabytes})),
                 HostSettingsError)
        << megabytes;
}

TEST_F(HostParametersTest, ABadPortAssignsNothing) {
  for (const char* port : {"", "ftp", "0", "65536", "21x"}) {
    EXPECT_THROW(AssignHostParameters(form, Settings({"--ftp-port", port})), HostSettingsError)
        << port;
    EXPECT_EQ(form.ParamCount(), 0);
  }
}

} // namespace
} // namespace orvane
