#include "app/HostSettings.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace orvane {
namespace {

class HostSettingsTest : public ::testing::Test {
protected:
  test::TempDir dir;
  std::map<std::string, std::string> environment{{"XDG_CONFIG_HOME", dir.path().string()}};

  void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(dir / "orvane");
    std::ofstream(dir / "orvane" / "orvane.ini") << text;
  }
  HostSettings Read(std::vector<std::string> arguments) {
    return HostSettings::Read(arguments, environment);
  }
};

TEST_F(HostSettingsTest, DefaultsComeFromTheTable) {
  const HostSettings settings = Read({});
  EXPECT_EQ(settings.Value("ftp-user"), "fotovault");
  EXPECT_EQ(settings.Value("ftp-password"), "7KwpsRbV");
  EXPECT_EQ(settings.Value("ftp-port"), "21");
  EXPECT_EQ(settings.Value("id"), "");
  for (const HostSetting& setting : HostSettingTable())
    EXPECT_EQ(settings.Value(setting.Name), setting.Default);
}

TEST_F(HostSettingsTest, CommandLineWinsOverEnvironmentWhichWinsOverTheSettingsFile) {
  WriteSettings("[Host]\nconcession=69\nsite=CONFLUENCE\nid=7\nftp-password=fromfile\n");
  environment["ORVANE_SITE"] = "VILLEURBANNE";
  environment["ORVANE_FTP_PASSWORD"] = "fromenv";
  const HostSettings settings = Read({"--id", "12", "--http-root=http://h:1/orvane/"});
  EXPECT_EQ(settings.Value("concession"), "69");
  EXPECT_EQ(settings.Value("site"), "VILLEURBANNE");
  EXPECT_EQ(settings.Value("id"), "12");
  EXPECT_EQ(settings.Value("http-root"), "http://h:1/orvane/");
  EXPECT_EQ(settings.Value("ftp-password"), "fromenv");
}

TEST_F(HostSettingsTest, SettingsFileFollowsXdgConfigHomeOrHomeOrTheOption) {
  EXPECT_EQ(HostSettings::SettingsFile(environment), (dir / "orvane" / "orvane.ini").string());
  EXPECT_EQ(HostSettings::SettingsFile({{"HOME", "/home/u"}}), "/home/u/.config/orvane/orvane.ini");
  std::ofstream(dir / "other.ini") << "[Host]\nid=99\n";
  EXPECT_EQ(Read({"--settings", (dir / "other.ini").string()}).Value("id"), "99");
}

TEST_F(HostSettingsTest, BadCommandLinesAreRefusedWithAReason) {
  const std::string missing = (dir / "missing.ini").string();
  const struct {
    std::vector<std::string> Arguments;
    std::string Message;
  } cases[] = {
      {{"--no-such-option", "1"}, "unknown option --no-such-option (see --help)"},
      // Last on the line, an unknown option is still unknown, not short of a value.
      {{"--id", "7", "--no-such-option"}, "unknown option --no-such-option (see --help)"},
      {{"--no-such-option="}, "unknown option --no-such-option (see --help)"},
      {{"--id"}, "option --id needs a value"},
      {{"--concession", "07", "--settings"}, "option --settings needs a value"},
      {{"12"}, "argument 1 is no option: options begin with \"--\" (see --help)"},
      {{"--settings", missing}, "no settings file " + missing},
  };
  for (const auto& c : cases) {
    try {
      Read(c.Arguments);
      ADD_FAILURE() << c.Message << ": accepted";
    } catch (const HostSettingsError& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
  }
  EXPECT_TRUE(Read({"--help"}).HelpWanted());
}

TEST_F(HostSettingsTest, RegionalValuesReplaceOnlyWhatTheSettingsGive) {
  const RegionalSettings locale{'.', '/', "mm/dd/yy", "hh:nn:ss"};
  WriteSettings("[Host]\ndecimal-separator=,\nshort-date-format=dd.mm.yyyy\n");
  const RegionalSettings regional = Read({"--date-separator", "."}).RegionalValues(locale);
  EXPECT_EQ(regional.DecimalSeparator, ',');
  EXPECT_EQ(regional.DateSeparator, '.');
  EXPECT_EQ(regional.ShortDateFormat, "dd.mm.yyyy");
  EXPECT_EQ(regional.LongTimeFormat, "hh:nn:ss");
  EXPECT_THROW(Read({"--decimal-separator", ", "}).RegionalValues(locale), HostSettingsError);
}

TEST_F(HostSettingsTest, RefusalsNeverShowAPasswordTypedAmiss) {
  const std::vector<std::string> commandLines[] = {
      {"--ftp-password=", "s3cret"},
      {"--ftp-password", "", "s3cret"},
      {"-ftp-password=s3cret"},
      {"--ftp-passwd=s3cret"},
  };
  for (const auto& arguments : commandLines) {
    try {
      Read(arguments);
      ADD_FAILURE() << arguments.back() << " accepted";
    } catch (const HostSettingsError& error) {
      EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos) << error.what();
    }
  }
}

TEST_F(HostSettingsTest, DebugIsAFlagOfTheCommandLineTheEnvironmentOrTheSettingsFile) {
  EXPECT_FALSE(Read({}).FlagValue("debug"));
  EXPECT_TRUE(Read({"--debug"}).FlagValue("debug"));
  // A flag takes no value from the next argument.
  EXPECT_EQ(Read({"--debug", "--id", "3"}).Value("id"), "3");
  EXPECT_FALSE(Read({"--debug=0"}).FlagValue("debug"));
  environment["ORVANE_DEBUG"] = "1";
  EXPECT_TRUE(Read({}).FlagValue("debug"));
  environment.erase("ORVANE_DEBUG");
  WriteSettings("[Host]\ndebug=1\n");
  EXPECT_TRUE(Read({}).FlagValue("debug"));
  EXPECT_FALSE(Read({"--debug=off"}).FlagValue("debug"));
  EXPECT_THROW(Read({"--debug=perhaps"}).FlagValue("debug"), HostSettingsError);
}

TEST_F(HostSettingsTest, UsageNamesEveryOptionButNeverShowsThePassword) {
  const std::string usage = HostSettings::Usage();
  for (const HostSetting& setting : HostSettingTable())
    EXPECT_NE(usage.find("--" + std::string(setting.Name)), std::string::npos) << setting.Name;
  EXPECT_EQ(usage.find("7KwpsRbV"), std::string::npos);
  EXPECT_NE(usage.find("fotovault"), std::string::npos);
}

} // namespace
} // namespace orvane
