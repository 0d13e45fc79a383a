#include "platform/Registry.h"

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace orvane {
namespace {

constexpr const char* InternetSettings =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

class RegistryTest : public ::testing::Test {
protected:
  void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  test::TempDir dir;
  std::filesystem::path path = dir / "registry.ini";
  TRegistry registry{path.string()};
};

TEST_F(RegistryTest, ReadsTheProxySettingsWrittenInTheFile) {
  Write("[\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]\r\n"
        "ProxyEnable=dword:00000001\r\nProxyServer=\"proxy.example:8080\"\r\n");
  ASSERT_TRUE(registry.OpenKey(InternetSettings, false));
  EXPECT_EQ(registry.ReadInteger("ProxyEnable"), 1);
  EXPECT_TRUE(registry.ValueExists("proxyserver"));
  EXPECT_EQ(registry.ReadString("ProxyServer"), "proxy.example:8080");
  EXPECT_EQ(registry.ReadString("ProxyOverride"), ""); // a missing text reads as empty
}

TEST_F(RegistryTest, KeysAreFoundWhateverTheirSpelling) {
  Write("[\\Software\\Orvane]\r\nA=dword:2\r\n");
  for (const char* key : {"\\Software\\Orvane", "Software\\Orvane", "\\SOFTWARE\\orvane\\",
                          "\\\\Software\\\\Orvane"}) {
    TRegistry other(path.string());
    ASSERT_TRUE(other.OpenKey(key, false)) << key;
    EXPECT_EQ(other.ReadInteger("a"), 2) << key;
  }
}

TEST_F(RegistryTest, OpeningAMissingKeyCreatesItOnlyWhenAsked) {
  EXPECT_FALSE(registry.OpenKey(InternetSettings, false));
  EXPECT_EQ(registry.CurrentPath(), "\\");
  EXPECT_TRUE(registry.OpenKey(InternetSettings, true));
  EXPECT_EQ(registry.CurrentPath(), InternetSettings);
  EXPECT_TRUE(TRegistry(path.string()).OpenKey(InternetSettings, false));
}

TEST_F(RegistryTest, IntegerValuesThatAreMissingOrNotIntegersAreErrors) {
  Write("[\\Key]\r\nText=\"1\"\r\nBad=dword:1x\r\nLong=dword:123456789\r\nBare=1\r\n");
  ASSERT_TRUE(registry.OpenKey("\\Key", false));
  for (const char* name : {"Missing", "Text", "Bad", "Long", "Bare"})
    EXPECT_THROW(registry.ReadInteger(name), RegistryError) << name;
  try {
    registry.ReadInteger("ProxyEnable");
    FAIL();
  } catch (const RegistryError& error) {
    EXPECT_NE(std::string(error.what()).find("\"ProxyEnable\" of \\Key is missing"),
              std::string::npos)
        << error.what();
  }
  EXPECT_THROW(registry.ReadString("Bad"), RegistryError); // an integer is no text
}

TEST_F(RegistryTest, WrittenValuesRoundTripExactly) {
  ASSERT_TRUE(registry.OpenKey(InternetSettings, true));
  const int integers[] = {0, 1, -1, 2147483647, -2147483647 - 1};
  const std::string texts[] = {"", " padded ", "quote \" and \\ back", "two\r\nlines",
                               "caf\xE9 =;[x]"};
  for (std::size_t i = 0; i < std::size(integers); ++i)
    registry.WriteInteger("I" + std::to_string(i), integers[i]);
  for (std::size_t i = 0; i < std::size(texts); ++i)
    registry.WriteString("T" + std::to_string(i), texts[i]);

  TRegistry reread(path.string());
  ASSERT_TRUE(reread.OpenKey(InternetSettings, false));
  for (std::size_t i = 0; i < std::size(integers); ++i)
    EXPECT_EQ(reread.ReadInteger("I" + std::to_string(i)), integers[i]);
  for (std::size_t i = 0; i < std::size(texts); ++i)
    EXPECT_EQ(reread.ReadString("T" + std::to_string(i)), texts[i]);
}

TEST_F(RegistryTest, TheFileIsPerUserUnlessTestsPointItElsewhere) {
  test::ScopedEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", (dir / "config").string());
  EXPECT_EQ(RegistryFile(), (dir / "config/orvane/registry.ini").string());
  SetRegistryFile(path.string());
  EXPECT_EQ(RegistryFile(), path.string());
  TRegistry registry;
  registry.OpenKey("\\Software\\Orvane", true);
  registry.WriteInteger("X", 5);
  EXPECT_TRUE(TRegistry(path.string()).OpenKey("\\Software\\Orvane", false));
  SetRegistryFile("");
  EXPECT_EQ(RegistryFile(), (dir / "config/orvane/registry.ini").string());
}

} // namespace
} // namespace orvane
