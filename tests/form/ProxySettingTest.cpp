#include "support/FormEnvironment.h"

#include "form/ProxySetting.h"
#include "platform/EventLog.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ParseProxySetting, TakesHostAndDecimalPortOr80) {
  struct Case {
    std::string_view Setting, Server;
    int Port;
  };
  const Case cases[] = {
      {"proxy.example:8080", "proxy.example", 8080}, {"proxy.example", "proxy.example", 80},
      {"proxy.example:abc", "proxy.example", 80},    {"proxy.example:", "proxy.example", 80},
      {"proxy.example:80x", "proxy.example", 80},    {"proxy.example;3128", "proxy.example", 3128},
  };
  for (const Case& c : cases) {
    const ProxyAddress address = ParseProxySetting(c.Setting);
    EXPECT_EQ(address.Server, c.Server) << c.Setting;
    EXPECT_EQ(address.Port, c.Port) << c.Setting;
  }
}

class ReadProxySettingTest : public ::testing::Test {
protected:
  test::FormEnvironment environment;
  TRegistry registry;

  void Set(auto write) {
    TRegistry writer;
    writer.OpenKey(InternetSettingsKey, true);
    write(writer);
  }
};

TEST_F(ReadProxySettingTest, MissingKeyOrValueMeansNoProxyAndCreatesTheKey) {
  EXPECT_EQ(ReadProxySetting(registry), "");
  TRegistry reader;
  EXPECT_TRUE(reader.OpenKey(InternetSettingsKey, false));
}

// Values edited by hand in the settings file, lines as they stand there.
TEST_F(ReadProxySettingTest, AValueThatCannotBeReadMeansNoProxyAndIsLogged) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> Lines;
    std::string Unreadable;
  };
  const Case cases[] = {
      {{{"ProxyEnable", "\"1\""}, {"ProxyServer", "\"proxy.example:8080\""}}, "ProxyEnable"},
      {{{"ProxyEnable", "1"}, {"ProxyServer", "\"proxy.example:8080\""}}, "ProxyEnable"},
      {{{"ProxyEnable", "dword:00000001"}, {"ProxyServer", "proxy.example:8080"}}, "ProxyServer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lines[0].second + " " + c.Lines[1].second);
    TIniFile file(environment.RegistryFile().string());
    for (const auto& [name, value] : c.Lines)
      file.WriteString(InternetSettingsKey, name, value);
    WriteLog("");
    EXPECT_EQ(ReadProxySetting(registry), "");
    const std::vector<std::string> log = environment.LogMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("Pas de proxy : ")) << log[0];
    EXPECT_NE(log[0].find(c.Unreadable), std::string::npos) << log[0];
  }
}

TEST_F(ReadProxySettingTest, DisabledProxyIsIgnored) {
  Set([](TRegistry& r) {
    r.WriteInteger("ProxyEnable", 0);
    r.WriteString("ProxyServer", "proxy.example:8080");
  });
  EXPECT_EQ(ReadProxySetting(registry), "");
}

TEST_F(ReadProxySettingTest, EnabledProxyGivesItsServerText) {
  Set([](TRegistry& r) {
    r.WriteInteger("ProxyEnable", 1);
    r.WriteString("ProxyServer", "proxy.example:8080");
  });
  EXPECT_EQ(ReadProxySetting(registry), "proxy.example:8080");
}

TEST_F(ReadProxySettingTest, EnabledProxyWithoutServerIsEmpty) {
  Set([](TRegistry& r) { r.WriteInteger("ProxyEnable", -1); });
  EXPECT_EQ(ReadProxySetting(registry), "");
}

} // namespace
} // namespace orvane
