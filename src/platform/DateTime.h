#pragma once
// Dates and times as the editor counts them: TDateTime is the number of days since 30/12/1899,
// its fraction the time of day (date 0 is 30/12/1899, 0.5 is noon of that day).
//
// Patterns (letters in either case):
//   d dd        day of the month, without / with a leading zero
//   m mm        month; right after an hour token (h, hh; literals in between allowed, as in
//               "hh:mm") they mean minutes
//   yy yyyy     two- / four-digit year
//   h hh        hour (12-hour clock when the pattern holds "am/pm")
//   n nn s ss   minutes, seconds;  z zzz  milliseconds
//   am/pm       "am"/"pm" ("AM"/"PM" when written in capitals)
//   ddddd       the short date format of the regional settings
//   tt          the long time format of the regional settings
//   "..." '...' quoted literal text; every other character is kept as it stands.
// A "/" in a pattern is always a "/": the regional date separator enters only through
// "ddddd", whose regional format is written with the separator itself. So "mm/dd/yyyy", the
// date form of the SQL text, never depends on the user's settings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

using TDateTime = double;

// The current local date and time, from the clock set by SetClock.
TDateTime Now();

// Replaces the clock that Now reads (tests set a fixed time); an empty function restores the
// system clock.
void SetClock(std::function<TDateTime()> clock);

// The local date and time of a moment given in seconds since 1/1/1970 UTC.
TDateTime FromUnixTime(double seconds);

struct DateParts {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
};

struct TimeParts {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

// The date of year/month/day, or none when it is no date of the calendar (years 1 to 9999).
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
// As TryEncodeDate; throws std::invalid_argument for an invalid date.
TDateTime EncodeDate(int year, int month, int day);
DateParts DecodeDate(TDateTime value);

// The fraction of a day of hour:minute:second.millisecond; throws std::invalid_argument when a
// part is out of range.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TimeParts DecodeTime(TDateTime value);

// value written with pattern (see above). Throws std::invalid_argument for pattern letters
// this formatter does not know (day and month names).
std::string FormatDateTime(std::string_view pattern, TDateTime value);

// Reads a date written in the order of the day, month and year of pattern (for instance
// "dd/mm/yyyy"): one or two digits for day and month, up to four for the year, separated by
// "/" or the regional date separator. A two-digit year is taken within 50 years before this
// year and 49 after. Surrounding blanks are allowed. None when the text is not a date.
std::optional<TDateTime> StrToDate(std::string_view text, std::string_view pattern);
// As above, in the order of the regional short date format.
std::optional<TDateTime> StrToDate(std::string_view text);

// Reads "h:n", "h:n:s" or "h:n:s.z", optionally followed by "am" or "pm", with ":" or the
// separator of the regional long time format between the parts (so "10.00.00" under
// "hh.nn.ss", as "tt" writes it); none when the text is not a time of day.
std::optional<TDateTime> StrToTime(std::string_view text);

// Reads a date as StrToDate(text, datePattern) does, optionally followed by blanks and a time as
// StrToTime reads it.
std::optional<TDateTime> StrToDateTime(std::string_view text, std::string_view datePattern);
// As above, in the order of the regional short date format.
std::optional<TDateTime> StrToDateTime(std::string_view text);

} // namespace orvane
