#include "platform/RegionalSettings.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedRegionalSettings.h"
#include "support/TempDir.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace orvane {
namespace {

class RegionalSettingsTest : public ::testing::Test {
protected:
  void UseSeparator(char separator) {
    RegionalSettings settings;
    settings.DecimalSeparator = separator;
    SetRegionalSettings(settings);
  }

  test::ScopedRegionalSettings scopedRegional;
};

TEST_F(RegionalSettingsTest, FormatsTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.00"},
      {1234.5, "1234.50"},
      {-1234.5, "-1234.50"},
      {0.5, "0.50"},
      {2.675, "2.68"}, // stored as 2.67499999999999982236431605997495353221893310546875
      {1.005, "1.01"},
      {-2.675, "-2.68"},
      {0.125, "0.13"},
      {0.005, "0.01"},
      {0.0049, "0.00"},
      {999.995, "1000.00"},
      {-0.001, "0.00"}, // no "-0.00"
      {292.6421404682274, "292.64"},
      {250.83612040133778, "250.84"},
      {1e20, "100000000000000000000.00"},
      {123456789012.345, "123456789012.35"},
  };
  UseSeparator('.');
  for (const auto& c : cases)
    EXPECT_EQ(FormatTwoDecimals(c.value), c.text) << c.value;
}

TEST_F(RegionalSettingsTest, FormatsWithTheRegionalSeparator) {
  UseSeparator(',');
  EXPECT_EQ(FormatTwoDecimals(1234.5), "1234,50");
  EXPECT_EQ(FormatTwoDecimals(-0.5), "-0,50");
  EXPECT_EQ(FormatTwoDecimals(1234.5, '.'), "1234.50");
}

TEST_F(RegionalSettingsTest, ReadsNumbersWithTheRegionalSeparatorOnly) {
  const struct {
    const char* text;
    std::optional<double> comma; // decimal separator ","
    std::optional<double> any;   // "," or "."
  } cases[] = {
      {"1234,5", 1234.5, 1234.5},
      {"1234.5", std::nullopt, 1234.5},
      {"-3", -3, -3},
      {"+3", 3, 3},
      {" 12 ", 12, 12},
      {",5", 0.5, 0.5},
      {"5,", 5, 5},
      {"", std::nullopt, std::nullopt},
      {",", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"1,2,3", std::nullopt, std::nullopt},
      {"1.2,3", std::nullopt, std::nullopt},
      // blanks between digit groups, as users type amounts, only where any mark is read
      {"1 234,5", std::nullopt, 1234.5},
      {"7 690 000.50", std::nullopt, 7690000.5},
      {"7 ,5", std::nullopt, std::nullopt},
      {"- 5", std::nullopt, std::nullopt},
      {"1  234", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
  };
  UseSeparator(',');
  for (const auto& c : cases) {
    EXPECT_EQ(StrToFloat(c.text), c.comma) << c.text;
    EXPECT_EQ(StrToFloatAnySeparator(c.text), c.any) << c.text;
  }
}

TEST_F(RegionalSettingsTest, FormattedAmountsReadBack) {
  UseSeparator(',');
  for (double value : {0.0, 2.68, -1234.5, 19.6})
    EXPECT_EQ(StrToFloat(FormatTwoDecimals(value)), value) << value;
}

TEST_F(RegionalSettingsTest, TheCLocaleWritesAmericanDates) {
  const RegionalSettings c = LocaleRegionalSettings("C");
  EXPECT_EQ(c.DecimalSeparator, '.');
  EXPECT_EQ(c.DateSeparator, '/');
  EXPECT_EQ(c.ShortDateFormat, "mm/dd/yy");
  EXPECT_EQ(c.LongTimeFormat, "hh:nn:ss");
  // An unknown locale falls back to it.
  EXPECT_EQ(LocaleRegionalSettings("xx_NOWHERE").ShortDateFormat, "mm/dd/yy");
}

// Compiles a locale of the system's sources into folder; false when the tools are missing.
bool CompileLocale(const std::string& source, const std::string& folder) {
  const std::string output = folder + "/" + source + ".UTF-8";
  const char* argv[] = {"localedef", "-i", source.c_str(), "-f", "UTF-8", output.c_str(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) <= 1; // 1: warnings only
}

TEST_F(RegionalSettingsTest, ReadsTheUsersLocaleWithoutChangingTheGlobalOne) {
  test::TempDir locales;
  if (!CompileLocale("fr_FR", locales.path()) || !CompileLocale("en_US", locales.path()))
    GTEST_SKIP() << "localedef cannot build the test locales";
  test::ScopedEnvironment environment;
  environment.Set("LOCPATH", locales.path());
  environment.Clear("LC_ALL");
  environment.Set("LANG", "fr_FR.UTF-8");
  const std::string global = std::setlocale(LC_ALL, nullptr);
#ifdef __SANITIZE_ADDRESS__
  // glibc keeps the parsed LOCPATH of each newlocale call without freeing it.
  __lsan::ScopedDisabler glibcKeepsTheLocalePath;
#endif

  const RegionalSettings french = LocaleRegionalSettings();
  EXPECT_EQ(french.DecimalSeparator, ',');
  EXPECT_EQ(french.DateSeparator, '/');
  EXPECT_EQ(french.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(french.LongTimeFormat, "hh:nn:ss");

  const RegionalSettings american = LocaleRegionalSettings("en_US.UTF-8");
  EXPECT_EQ(american.DecimalSeparator, '.');
  EXPECT_EQ(american.ShortDateFormat, "mm/dd/yyyy");
  EXPECT_EQ(american.LongTimeFormat, "hh:nn:ss AM/PM");

  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), global);
}

} // namespace
} // namespace orvane
