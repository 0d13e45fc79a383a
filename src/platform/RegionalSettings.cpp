#include "platform/RegionalSettings.h"

#include "text/Cp1252.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace orvane {

namespace {

// One locale object for the reading, so that the process's global locale stays as it is.
class LocaleHandle {
public:
  explicit LocaleHandle(const char* name) : locale_(newlocale(LC_ALL_MASK, name, nullptr)) {
    if (!locale_) locale_ = newlocale(LC_ALL_MASK, "C", nullptr);
  }
  ~LocaleHandle() {
    if (locale_) freelocale(locale_);
  }
  LocaleHandle(const LocaleHandle&) = delete;
  LocaleHandle& operator=(const LocaleHandle&) = delete;

  std::string Info(nl_item item) const { return locale_ ? nl_langinfo_l(item, locale_) : ""; }

private:
  locale_t locale_;
};

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Converts a strftime format of the locale into a FormatDateTime pattern. Literal letters are
// quoted so that they are not read as tokens; conversions without an equivalent are dropped.
std::string PatternOf(std::string_view format, const LocaleHandle& locale) {
  std::string pattern;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      if (IsAsciiLetter(format[i]))
        pattern += std::string("\"") + format[i] + "\"";
      else
        pattern += format[i];
      continue;
    }
    if (++i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    if (i >= format.size()) break;
    switch (format[i]) {
    case 'd':
      pattern += "dd";
      break;
    case 'e':
      pattern += "d";
      break;
    case 'm':
      pattern += "mm";
      break;
    case 'y':
      pattern += "yy";
      break;
    case 'Y':
      pattern += "yyyy";
      break;
    case 'H':
    case 'I':
      pattern += "hh";
      break;
    case 'k':
    case 'l':
      pattern += "h";
      break;
    case 'M':
      pattern += "nn";
      break;
    case 'S':
      pattern += "ss";
      break;
    case 'p':
      pattern += "AM/PM";
      break;
    case 'P':
      pattern += "am/pm";
      break;
    case 'D':
      pattern += "mm/dd/yy";
      break;
    case 'F':
      pattern += "yyyy-mm-dd";
      break;
    case 'T':
      pattern += "hh:nn:ss";
      break;
    case 'R':
      pattern += "hh:nn";
      break;
    case 'r':
      pattern += PatternOf(locale.Info(T_FMT_AMPM), locale);
      break;
    case '%':
      pattern += '%';
      break;
    default:
      break;
    }
  }
  return pattern;
}

// The first character between the conversions of a date format, when it is a plain one.
char SeparatorOf(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%') {
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(format[i]);
    if (c > ' ' && c < 0x80 && !IsAsciiLetter(format[i])) return format[i];
  }
  return '/';
}

RegionalSettings& Current() {
  static RegionalSettings settings = LocaleRegionalSettings();
  return settings;
}

std::optional<double> ReadNumber(std::string_view text, bool separator(char)) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  std::string plain;
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) plain += text[pos++];
  bool digits = false, point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digits = true;
      plain += c;
    } else if (separator(c) && !point) {
      point = true;
      plain += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  // The text is now in the C locale's form; strtod_l reads it whatever the global locale is.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(plain.c_str(), nullptr, cLocale);
}

} // namespace

RegionalSettings LocaleRegionalSettings(const char* localeName) {
  const LocaleHandle locale(localeName);
  RegionalSettings settings;
  const std::string radix = locale.Info(RADIXCHAR);
  if (radix.size() == 1) settings.DecimalSeparator = radix[0];
  const std::string dateFormat = locale.Info(D_FMT);
  const std::string timeFormat = locale.Info(T_FMT);
  const bool utf8 = locale.Info(CODESET) == "UTF-8";
  if (!dateFormat.empty()) {
    settings.DateSeparator = SeparatorOf(dateFormat);
    settings.ShortDateFormat = PatternOf(dateFormat, locale);
  }
  if (!timeFormat.empty()) settings.LongTimeFormat = PatternOf(timeFormat, locale);
  if (utf8) {
    settings.ShortDateFormat = Utf8ToCp1252(settings.ShortDateFormat);
    settings.LongTimeFormat = Utf8ToCp1252(settings.LongTimeFormat);
  }
  return settings;
}

const RegionalSettings& Regional() {
  return Current();
}

void SetRegionalSettings(RegionalSettings settings) {
  Current() = std::move(settings);
}

std::string FormatTwoDecimals(double value) {
  return FormatTwoDecimals(value, Regional().DecimalSeparator);
}

std::string FormatTwoDecimals(double value, char decimalSeparator) {
  if (!std::isfinite(value)) return value != value ? "NAN" : value > 0 ? "INF" : "-INF";
  // The 15 significant digits of the value's decimal form hide the binary representation
  // error (2.675 is stored as 2.67499999...), then the half is rounded in decimal.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.14e", std::fabs(value));
  // digits holds "d.dddddddddddddde±x": a mantissa of 15 digits and a decimal exponent.
  std::string mantissa = std::string(1, digits[0]) + std::string(digits + 2, 14);
  const int exponent = std::atoi(std::strchr(digits, 'e') + 1);
  // Digits of value * 100 before the decimal point: exponent + 3 of the mantissa.
  const int kept = exponent + 3;
  std::string whole;
  if (kept > 0) {
    whole = kept >= 15 ? mantissa + std::string(kept - 15, '0') : mantissa.substr(0, kept);
    if (kept < 15 && mantissa[kept] >= '5') {
      int i = static_cast<int>(whole.size()) - 1;
      for (; i >= 0 && whole[i] == '9'; --i)
        whole[i] = '0';
      if (i < 0)
        whole.insert(0, "1");
      else
        ++whole[i];
    }
  } else if (kept == 0 && mantissa[0] >= '5') {
    whole = "1";
  }
  if (whole.size() < 3) whole.insert(0, 3 - whole.size(), '0');
  const bool negative = std::signbit(value) && whole.find_first_not_of('0') != std::string::npos;
  return (negative ? "-" : "") + whole.substr(0, whole.size() - 2) + decimalSeparator +
         whole.substr(whole.size() - 2);
}

std::optional<double> StrToFloat(std::string_view text) {
  return ReadNumber(text, [](char c) { return c == Regional().DecimalSeparator; });
}

std::optional<double> StrToFloatAnySeparator(std::string_view text) {
  return ReadNumber(WithoutDigitGroupBlanks(text), [](char c) { return c == ',' || c == '.'; });
}

std::string WithoutDigitGroupBlanks(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool groupBlank = text[i] == ' ' && !kept.empty() && isDigit(kept.back()) &&
                            i + 1 < text.size() && isDigit(text[i + 1]);
    if (!groupBlank) kept += text[i];
  }
  return kept;
}

} // namespace orvane
