#pragma once
// The user's regional settings: how numbers, dates and times are written.
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

struct RegionalSettings {
  char DecimalSeparator = '.';
  char DateSeparator = '/';
  // Patterns of FormatDateTime (DateTime.h), written with the separators themselves.
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The settings of a locale ("" = the user's locale from LANG and LC_*), read without touching
// the process's global locale. A locale that does not exist gives the settings of "C".
RegionalSettings LocaleRegionalSettings(const char* localeName = "");

// The settings in force: the user's locale until SetRegionalSettings replaces them.
const RegionalSettings& Regional();
void SetRegionalSettings(RegionalSettings settings);

// value with the pattern "0.00": at least one integer digit, exactly two decimals, the regional
// decimal separator, no thousands separator, "-" in front when negative. A half rounds away from
// zero on the value's decimal form (15 significant digits), so 2.675 gives "2.68".
std::string FormatTwoDecimals(double value);
// As above with another decimal separator (the tab pages show reals with ".").
std::string FormatTwoDecimals(double value, char decimalSeparator);

// A decimal number written with the regional decimal separator ("+" or "-" allowed in front,
// surrounding blanks allowed, no thousands separator, no exponent); none when the text is not one.
std::optional<double> StrToFloat(std::string_view text);
// As StrToFloat, read as a user types an amount: "," and "." both accepted as the decimal
// separator, and blanks between groups of digits dropped ("7 690,50").
std::optional<double> StrToFloatAnySeparator(std::string_view text);

// text without the blanks that stand between two digits: "7 690,50" gives "7690,50". A blank
// anywhere else stays, so that "7 ,5" or "- 5" remain no number.
std::string WithoutDigitGroupBlanks(std::string_view text);

} // namespace orvane
