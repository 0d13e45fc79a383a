#include "platform/DateTime.h"

#include "platform/RegionalSettings.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace orvane {

namespace {

constexpr long long MsPerDay = 24LL * 60 * 60 * 1000;
// Days from 1/1/1970 (the civil-day count below) to 30/12/1899.
constexpr long long DaysBefore1970 = 25569;

std::function<TDateTime()>& Clock() {
  static std::function<TDateTime()> clock;
  return clock;
}

// Days since 1/1/1970 of a date of the proleptic Gregorian calendar (H. Hinnant's algorithm).
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

DateParts CivilFromDays(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The whole day and the milliseconds into it; a negative value keeps its time of day as a
// positive fraction, as the scale defines it.
std::pair<long long, long long> SplitValue(TDateTime value) {
  const double whole = std::trunc(value);
  long long day = static_cast<long long>(whole);
  long long ms = std::llround(std::fabs(value - whole) * MsPerDay);
  if (ms >= MsPerDay) {
    ms -= MsPerDay;
    day += value < 0 ? -1 : 1;
  }
  return {day, ms};
}

TDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  return FromUnixTime(duration<double>(now.time_since_epoch()).count());
}

std::string Padded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[i]) != Lower(prefix[i])) return false;
  return true;
}

// inRegionalFormat: pattern is a regional format, which may not name a regional format again.
void AppendFormatted(std::string& out, std::string_view pattern, TDateTime value,
                     bool inRegionalFormat = false) {
  const DateParts date = DecodeDate(value);
  const TimeParts time = DecodeTime(value);
  bool twelveHour = false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (StartsWithNoCase(pattern.substr(i), "am/pm")) twelveHour = true;
  const int hour = twelveHour ? (time.Hour % 12 == 0 ? 12 : time.Hour % 12) : time.Hour;

  char lastToken = 0;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = pattern.find(c, i + 1);
      const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
      out.append(pattern.substr(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    if (StartsWithNoCase(pattern.substr(i), "am/pm")) {
      const bool capitals = c == 'A';
      out += time.Hour < 12 ? (capitals ? "AM" : "am") : (capitals ? "PM" : "pm");
      i += 5;
      continue;
    }
    char token = Lower(c);
    if (token < 'a' || token > 'z') {
      out += c;
      ++i;
      continue;
    }
    std::size_t count = 1;
    while (i + count < pattern.size() && Lower(pattern[i + count]) == token)
      ++count;
    i += count;
    if (token == 'm' && lastToken == 'h') token = 'n';
    lastToken = token;
    switch (token) {
    case 'd':
      if (count == 5 && !inRegionalFormat) {
        AppendFormatted(out, Regional().ShortDateFormat, value, true);
        continue;
      }
      if (count > 2) break;
      out += Padded(date.Day, count);
      continue;
    case 'm':
      if (count > 2) break;
      out += Padded(date.Month, count);
      continue;
    case 'y':
      out += count <= 2 ? Padded(date.Year % 100, 2) : Padded(date.Year, 4);
      continue;
    case 'h':
      out += Padded(hour, std::min<std::size_t>(count, 2));
      continue;
    case 'n':
      out += Padded(time.Minute, std::min<std::size_t>(count, 2));
      continue;
    case 's':
      out += Padded(time.Second, std::min<std::size_t>(count, 2));
      continue;
    case 'z':
      out += Padded(time.Millisecond, count >= 3 ? 3 : 1);
      continue;
    case 't':
      if (count != 2 || inRegionalFormat) break;
      AppendFormatted(out, Regional().LongTimeFormat, value, true);
      continue;
    default:
      // Letters that are no token are kept as they stand.
      out.append(count, c);
      continue;
    }
    throw std::invalid_argument("Unsupported date pattern: " + std::string(pattern));
  }
}

// Reads up to maxDigits digits at text[pos]; none when there is no digit.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
  const std::size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
    value = value * 10 + (text[pos++] - '0');
  if (pos == start) return std::nullopt;
  return value;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ')
    ++pos;
}

int FullYear(int year, std::size_t digits) {
  if (digits > 2) return year;
  const int thisYear = DecodeDate(Now()).Year;
  const int centuryBase = thisYear - 50;
  year += centuryBase / 100 * 100;
  if (year < centuryBase) year += 100;
  return year;
}

// Reads a date at text[pos] in the order of pattern, leaving pos after it.
std::optional<TDateTime> ReadDate(std::string_view text, std::size_t& pos,
                                  std::string_view pattern) {
  std::string order;
  for (char c : pattern) {
    const char token = Lower(c);
    if ((token == 'd' || token == 'm' || token == 'y') && order.find(token) == std::string::npos)
      order += token;
  }
  if (order.size() != 3) throw std::invalid_argument("Not a date pattern: " + std::string(pattern));
  int day = 0, month = 0, year = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    if (part > 0) {
      if (pos >= text.size() || (text[pos] != '/' && text[pos] != Regional().DateSeparator))
        return std::nullopt;
      ++pos;
    }
    const std::size_t start = pos;
    const auto number = ReadNumber(text, pos, order[part] == 'y' ? 4 : 2);
    if (!number) return std::nullopt;
    if (order[part] == 'd') day = *number;
    if (order[part] == 'm') month = *number;
    if (order[part] == 'y') year = FullYear(*number, pos - start);
  }
  return TryEncodeDate(year, month, day);
}

// The character between the hours and the minutes of the regional long time format, as
// FormatDateTime writes it: "." for "hh.nn.ss"; ':' when the format has none there.
char RegionalTimeSeparator() {
  const std::string& format = Regional().LongTimeFormat;
  const std::size_t hour = format.find_first_of("hH");
  if (hour == std::string::npos) return ':';
  const std::size_t after = format.find_first_not_of("hH", hour);
  if (after == std::string::npos) return ':';
  const char c = format[after];
  const bool literal = (Lower(c) < 'a' || Lower(c) > 'z') && c != ' ' && c != '"' && c != '\'';
  return literal ? c : ':';
}

std::optional<TDateTime> ReadTime(std::string_view text, std::size_t& pos) {
  const char separator = RegionalTimeSeparator();
  int parts[3] = {0, 0, 0};
  int millisecond = 0;
  for (std::size_t part = 0; part < 3; ++part) {
    if (part > 0) {
      if (pos >= text.size() || (text[pos] != ':' && text[pos] != separator)) {
        if (part == 1) return std::nullopt;
        break;
      }
      ++pos;
    }
    const auto number = ReadNumber(text, pos, 2);
    if (!number) return std::nullopt;
    parts[part] = *number;
  }
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t start = pos;
    const auto number = ReadNumber(text, pos, 3);
    if (!number) return std::nullopt;
    millisecond = *number;
    for (std::size_t digits = pos - start; digits < 3; ++digits)
      millisecond *= 10;
  }
  SkipBlanks(text, pos);
  int hour = parts[0];
  const std::string_view rest = text.substr(pos);
  if (StartsWithNoCase(rest, "am") || StartsWithNoCase(rest, "pm")) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (Lower(rest[0]) == 'p' ? 12 : 0);
    pos += 2;
  }
  if (hour > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return EncodeTime(hour, parts[1], parts[2], millisecond);
}

// The result of reader over the whole of text (blanks allowed around it).
template <typename Reader> std::optional<TDateTime> ReadAll(std::string_view text, Reader reader) {
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  const auto value = reader(pos);
  if (!value) return std::nullopt;
  SkipBlanks(text, pos);
  if (pos != text.size()) return std::nullopt;
  return value;
}

} // namespace

TDateTime Now() {
  return Clock() ? Clock()() : SystemNow();
}

void SetClock(std::function<TDateTime()> clock) {
  Clock() = std::move(clock);
}

TDateTime FromUnixTime(double seconds) {
  const double whole = std::floor(seconds);
  const std::time_t time = static_cast<std::time_t>(whole);
  std::tm local{};
  if (!localtime_r(&time, &local))
    throw std::runtime_error("Cannot convert the time to local time");
  const double day = static_cast<double>(DaysFromCivil(local.tm_year + 1900,
                                                       static_cast<unsigned>(local.tm_mon + 1),
                                                       static_cast<unsigned>(local.tm_mday)) +
                                         DaysBefore1970);
  const double secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  const double ms = std::floor((seconds - whole) * 1000.0);
  return day + (secondsOfDay * 1000.0 + ms) / MsPerDay;
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month))
    return std::nullopt;
  return static_cast<TDateTime>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      DaysBefore1970);
}

TDateTime EncodeDate(int year, int month, int day) {
  const auto date = TryEncodeDate(year, month, day);
  if (!date)
    throw std::invalid_argument("Not a valid date: " + std::to_string(day) + "/" +
                                std::to_string(month) + "/" + std::to_string(year));
  return *date;
}

DateParts DecodeDate(TDateTime value) {
  return CivilFromDays(SplitValue(value).first - DaysBefore1970);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    throw std::invalid_argument("Not a valid time: " + std::to_string(hour) + ":" +
                                std::to_string(minute) + ":" + std::to_string(second));
  return (((hour * 60 + minute) * 60 + second) * 1000.0 + millisecond) / MsPerDay;
}

TimeParts DecodeTime(TDateTime value) {
  const long long ms = SplitValue(value).second;
  return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
          static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

std::string FormatDateTime(std::string_view pattern, TDateTime value) {
  std::string out;
  AppendFormatted(out, pattern, value);
  return out;
}

std::optional<TDateTime> StrToDate(std::string_view text, std::string_view pattern) {
  return ReadAll(text, [&](std::size_t& pos) { return ReadDate(text, pos, pattern); });
}

std::optional<TDateTime> StrToDate(std::string_view text) {
  return StrToDate(text, Regional().ShortDateFormat);
}

std::optional<TDateTime> StrToTime(std::string_view text) {
  return ReadAll(text, [&](std::size_t& pos) { return ReadTime(text, pos); });
}

std::optional<TDateTime> StrToDateTime(std::string_view text, std::string_view datePattern) {
  return ReadAll(text, [&](std::size_t& pos) -> std::optional<TDateTime> {
    const auto date = ReadDate(text, pos, datePattern);
    if (!date) return std::nullopt;
    const std::size_t dateEnd = pos;
    SkipBlanks(text, pos);
    if (pos == text.size() || pos == dateEnd) {
      pos = dateEnd;
      return date;
    }
    const auto time = ReadTime(text, pos);
    if (!time) return std::nullopt;
    return *date + *time;
  });
}

std::optional<TDateTime> StrToDateTime(std::string_view text) {
  return StrToDateTime(text, Regional().ShortDateFormat);
}

} // namespace orvane
