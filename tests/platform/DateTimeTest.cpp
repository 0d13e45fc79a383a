#include "platform/DateTime.h"

#include "platform/RegionalSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedRegionalSettings.h"

#include <ctime>
#include <gtest/gtest.h>

namespace orvane {
namespace {

// Fixed regional settings and a fixed clock (24/12/2026 10:30) for every test.
class DateTimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetClock([] { return EncodeDate(2026, 12, 24) + EncodeTime(10, 30, 0); });
  }
  void TearDown() override { SetClock({}); }

  test::ScopedRegionalSettings scopedRegional{{',', '/', "dd/mm/yyyy", "hh:nn:ss"}};
};

TEST_F(DateTimeTest, EncodeDateCountsDaysFromTheEndOf1899) {
  const struct {
    int year, month, day;
    double value;
  } cases[] = {
      {1899, 12, 30, 0},   {1899, 12, 31, 1},       {1900, 1, 1, 2},       {1900, 3, 1, 61},
      {1970, 1, 1, 25569}, {2000, 2, 29, 36585},    {2009, 12, 25, 40172}, {1899, 12, 29, -1},
      {1, 1, 1, -693593},  {9999, 12, 31, 2958465},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value)
        << c.day << "/" << c.month << "/" << c.year;
    const DateParts parts = DecodeDate(c.value);
    EXPECT_EQ(parts.Year, c.year);
    EXPECT_EQ(parts.Month, c.month);
    EXPECT_EQ(parts.Day, c.day);
  }
}

TEST_F(DateTimeTest, InvalidDatesAreRefused) {
  const int cases[][3] = {{1900, 2, 29}, {2001, 2, 29}, {2009, 13, 1}, {2009, 4, 31},
                          {2009, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_FALSE(TryEncodeDate(c[0], c[1], c[2])) << c[2] << "/" << c[1] << "/" << c[0];
    EXPECT_THROW(EncodeDate(c[0], c[1], c[2]), std::invalid_argument);
  }
  EXPECT_THROW(EncodeTime(24, 0, 0), std::invalid_argument);
  EXPECT_THROW(EncodeTime(0, 60, 0), std::invalid_argument);
}

TEST_F(DateTimeTest, TimeOfDayIsTheFraction) {
  EXPECT_EQ(EncodeTime(12, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0), 0.25);
  const TimeParts time = DecodeTime(40172 + EncodeTime(13, 5, 9, 250));
  EXPECT_EQ(time.Hour, 13);
  EXPECT_EQ(time.Minute, 5);
  EXPECT_EQ(time.Second, 9);
  EXPECT_EQ(time.Millisecond, 250);
}

TEST_F(DateTimeTest, ALastMillisecondThatRoundsUpMovesToTheNextDay) {
  const TDateTime almostMidnight = 40172.9999999999;
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", almostMidnight), "26/12/2009 00:00:00.000");
}

TEST_F(DateTimeTest, BeforeTheZeroTheTimeIsStillCountedForwards) {
  // -1.25 is 29/12/1899 at 06:00: the fraction is the time of day whatever the sign.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", -1.25), "29/12/1899 06:00");
}

TEST_F(DateTimeTest, FormatsThePatternsOfTheSystem) {
  const TDateTime value = EncodeDate(2009, 2, 1) + EncodeTime(9, 5, 7, 45);
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"dd/mm/yyyy", "01/02/2009"},
      {"mm/dd/yyyy", "02/01/2009"},
      {"dd/mm/yy", "01/02/09"},
      {"hh:nn:ss", "09:05:07"},
      {"yyyy-mm-dd hh:mm:ss", "2009-02-01 09:05:07"},
      {"dd/mm/yy hh:nn:ss", "01/02/09 09:05:07"},
      {"d/m/yy h:n:s", "1/2/09 9:5:7"},
      {"ddddd tt", "01/02/2009 09:05:07"},
      {"#mm/dd/yyyy#", "#02/01/2009#"},
      {"hh:nn:ss.zzz", "09:05:07.045"},
      {"h:nn am/pm", "9:05 am"},
      {"YYYY-MM-DD HH:MM", "2009-02-01 09:05"},
      {"\"day\" d", "day 1"},
      {"'at' hh", "at 09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatDateTime(c.pattern, value), c.text) << c.pattern;
}

TEST_F(DateTimeTest, TwelveHourClock) {
  const struct {
    int hour;
    const char* text;
  } cases[] = {{0, "12:00 AM"}, {11, "11:00 AM"}, {12, "12:00 PM"}, {23, "11:00 PM"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatDateTime("hh:nn AM/PM", EncodeTime(c.hour, 0, 0)), c.text) << c.hour;
}

TEST_F(DateTimeTest, RegionalFormatsEnterThroughDdddddAndTt) {
  SetRegionalSettings({',', '.', "dd.mm.yyyy", "h:nn:ss AM/PM"});
  const TDateTime value = EncodeDate(2009, 12, 25) + EncodeTime(15, 4, 5);
  EXPECT_EQ(FormatDateTime("ddddd tt", value), "25.12.2009 3:04:05 PM");
  // A "/" is never the regional separator: the SQL date form stays the same everywhere.
  EXPECT_EQ(FormatDateTime("#mm/dd/yyyy#", value), "#12/25/2009#");
}

TEST_F(DateTimeTest, UnsupportedPatternsAreRefused) {
  EXPECT_THROW(FormatDateTime("dddd", 0), std::invalid_argument);
  EXPECT_THROW(FormatDateTime("mmm", 0), std::invalid_argument);
  SetRegionalSettings({',', '/', "ddddd", "tt"}); // a settings file naming itself
  EXPECT_THROW(FormatDateTime("ddddd", 0), std::invalid_argument);
  EXPECT_THROW(FormatDateTime("tt", 0), std::invalid_argument);
}

TEST_F(DateTimeTest, NowReadsTheClockThatIsSet) {
  EXPECT_EQ(Now(), EncodeDate(2026, 12, 24) + EncodeTime(10, 30, 0));
  SetClock({});
  const TDateTime system = FromUnixTime(static_cast<double>(std::time(nullptr)));
  EXPECT_NEAR(Now(), system, 1.0 / 24 / 60); // the system clock again, within a minute
}

TEST_F(DateTimeTest, UnixTimesBecomeLocalTimes) {
  test::ScopedEnvironment environment;
  environment.Set("TZ", "UTC0");
  tzset();
  EXPECT_EQ(FromUnixTime(0), 25569);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", FromUnixTime(1233478800.5)),
            "01/02/2009 09:00:00.500");
  environment.Set("TZ", "CET-1");
  tzset();
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", FromUnixTime(1233478800)), "01/02/2009 10:00:00");
  environment.Clear("TZ");
  tzset();
}

TEST_F(DateTimeTest, ReadsDatesInTheOrderOfAPattern) {
  const struct {
    const char* text;
    const char* pattern;
    std::optional<TDateTime> date;
  } cases[] = {
      {"25/12/2009", "dd/mm/yyyy", EncodeDate(2009, 12, 25)},
      {" 5/1/2009 ", "dd/mm/yyyy", EncodeDate(2009, 1, 5)},
      {"12/25/2009", "mm/dd/yyyy", EncodeDate(2009, 12, 25)},
      {"2009-12-25", "yyyy-mm-dd", std::nullopt}, // "-" is neither "/" nor the separator
      {"01/02/09", "dd/mm/yyyy", EncodeDate(2009, 2, 1)},
      {"01/02/76", "dd/mm/yy", EncodeDate(1976, 2, 1)}, // 50 years back from 2026
      {"01/02/75", "dd/mm/yy", EncodeDate(2075, 2, 1)}, // 49 years ahead
      {"31/02/2009", "dd/mm/yyyy", std::nullopt},
      {"25/13/2009", "dd/mm/yyyy", std::nullopt},
      {"25/12", "dd/mm/yyyy", std::nullopt},
      {"25/12/2009x", "dd/mm/yyyy", std::nullopt},
      {"__/__/____", "dd/mm/yyyy", std::nullopt},
      {"", "dd/mm/yyyy", std::nullopt},
      {"123/12/2009", "dd/mm/yyyy", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrToDate(c.text, c.pattern), c.date) << c.text;
}

TEST_F(DateTimeTest, ReadsRegionalDatesWithEitherSeparator) {
  SetRegionalSettings({',', '.', "dd.mm.yyyy", "hh:nn:ss"});
  EXPECT_EQ(StrToDate("25.12.2009"), EncodeDate(2009, 12, 25));
  EXPECT_EQ(StrToDate("25/12/2009"), EncodeDate(2009, 12, 25));
  SetRegionalSettings({'.', '/', "mm/dd/yyyy", "hh:nn:ss"});
  EXPECT_EQ(StrToDate("12/25/2009"), EncodeDate(2009, 12, 25));
  EXPECT_EQ(StrToDate("25/12/2009"), std::nullopt);
}

TEST_F(DateTimeTest, ReadsTimes) {
  const struct {
    const char* text;
    std::optional<TDateTime> time;
  } cases[] = {
      {"10:00:00", EncodeTime(10, 0, 0)},
      {"9:05", EncodeTime(9, 5, 0)},
      {"10:00:00 PM", EncodeTime(22, 0, 0)},
      {"12:00 am", EncodeTime(0, 0, 0)},
      {"12:30pm", EncodeTime(12, 30, 0)},
      {"09:05:07.5", EncodeTime(9, 5, 7, 500)},
      {"13:00 PM", std::nullopt},
      {"24:00", std::nullopt},
      {"10:60", std::nullopt},
      {"10", std::nullopt},
      {"10:00:00x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrToTime(c.text), c.time) << c.text;
}

// What "tt" writes is read back whatever the regional time separator; ":" is read too.
TEST_F(DateTimeTest, ReadsTimesWithTheRegionalSeparator) {
  const struct {
    const char* LongTime;
    const char* Written;
  } formats[] = {
      {"hh.nn.ss", "22.05.07"}, {"h-nn-ss AM/PM", "10-05-07 PM"}, {"hh:nn:ss", "22:05:07"}};
  for (const auto& f : formats) {
    SetRegionalSettings({',', '.', "dd.mm.yyyy", f.LongTime});
    const TDateTime time = EncodeTime(22, 5, 7);
    ASSERT_EQ(FormatDateTime("tt", time), f.Written) << f.LongTime;
    EXPECT_EQ(StrToTime(f.Written), time) << f.LongTime;
    EXPECT_EQ(StrToTime("22:05:07"), time) << f.LongTime;
    EXPECT_EQ(StrToDateTime(FormatDateTime("ddddd tt", EncodeDate(2009, 2, 1) + time)),
              EncodeDate(2009, 2, 1) + time)
        << f.LongTime;
  }
  SetRegionalSettings({',', '.', "dd.mm.yyyy", "hh.nn.ss"});
  EXPECT_EQ(StrToTime("09.05.07.5"), EncodeTime(9, 5, 7, 500));
  EXPECT_EQ(StrToTime("10-05"), std::nullopt);
  EXPECT_EQ(StrToTime("10.60"), std::nullopt);
}

TEST_F(DateTimeTest, ReadsDatesWithTimes) {
  EXPECT_EQ(StrToDateTime("01/02/09 10:00:00"), EncodeDate(2009, 2, 1) + EncodeTime(10, 0, 0));
  EXPECT_EQ(StrToDateTime("15/01/2009"), EncodeDate(2009, 1, 15));
  EXPECT_EQ(StrToDateTime("15/01/2009 "), EncodeDate(2009, 1, 15));
  EXPECT_EQ(StrToDateTime("15/01/200910:00"), std::nullopt);
  EXPECT_EQ(StrToDateTime("15/01/2009 soon"), std::nullopt);
  EXPECT_EQ(StrToDateTime("10:00:00"), std::nullopt);
  SetRegionalSettings({'.', '/', "mm/dd/yy", "hh:nn:ss"});
  EXPECT_EQ(StrToDateTime("01/02/09 10:00:00"), EncodeDate(2009, 1, 2) + EncodeTime(10, 0, 0));
  EXPECT_EQ(StrToDateTime("01/02/09 10:00:00", "dd/mm/yy"),
            EncodeDate(2009, 2, 1) + EncodeTime(10, 0, 0));
}

} // namespace
} // namespace orvane
