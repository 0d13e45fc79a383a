#include "sql/AccessDialect.h"

#include "ScriptError.h"
#include "sql/SqlTokens.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace orvane::server {
namespace {

bool ReadNumber(std::string_view text, std::size_t& at, std::size_t maxDigits, int& value) {
  std::size_t start = at;
  while (at < text.size() && at - start < maxDigits && text[at] >= '0' && text[at] <= '9')
    ++at;
  return at > start &&
         std::from_chars(text.data() + start, text.data() + at, value).ec == std::errc();
}

bool IsDateSeparator(char c) {
  return c == '/' || c == '-' || c == '.';
}

bool IsValidDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  return month != 2 || day <= 28 || leap;
}

// "#mm/dd/yyyy#" or "#mm/dd/yyyy hh:mm[:ss]#" → "'yyyy-mm-dd'" or "'yyyy-mm-dd hh:mm:ss'".
std::string IsoDateLiteral(std::string_view literal) {
  std::string_view text = literal.substr(1, literal.size() - 2);
  std::size_t at = 0;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  bool valid = ReadNumber(text, at, 2, month) && at < text.size() && IsDateSeparator(text[at++]) &&
               ReadNumber(text, at, 2, day) && at < text.size() && IsDateSeparator(text[at++]) &&
               text.size() - at >= 4 && ReadNumber(text, at, 4, year) &&
               IsValidDay(year, month, day);
  bool withTime = valid && at < text.size();
  if (withTime) {
    valid = text[at++] == ' ' && ReadNumber(text, at, 2, hour) && at < text.size() &&
            text[at++] == ':' && ReadNumber(text, at, 2, minute) &&
            (at == text.size() || (text[at++] == ':' && ReadNumber(text, at, 2, second))) &&
            at == text.size() && hour < 24 && minute < 60 && second < 60;
  }
  if (!valid) throw ScriptError("Date invalide dans l'instruction SQL : " + std::string(literal));
  char iso[64];
  if (withTime)
    std::snprintf(iso, sizeof iso, "'%04d-%02d-%02d %02d:%02d:%02d'", year, month, day, hour,
                  minute, second);
  else
    std::snprintf(iso, sizeof iso, "'%04d-%02d-%02d'", year, month, day);
  return iso;
}

// Index of the next meaningful token after `i`, or tokens.size().
std::size_t NextMeaningful(const std::vector<SqlToken>& tokens, std::size_t i) {
  for (++i; i < tokens.size() && IsBlank(tokens[i]); ++i) {
  }
  return i;
}

bool IsName(const SqlToken& token) {
  return token.Kind == TokenKind::Word || token.Kind == TokenKind::QuotedName ||
         token.Kind == TokenKind::BracketName;
}

std::string RewriteDialect(std::string_view accessSql) {
  std::vector<SqlToken> tokens = TokenizeSql(accessSql);
  std::string out;
  out.reserve(accessSql.size() + 16);
  std::vector<bool> closesIsNull; // one entry per open parenthesis
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    std::size_t next = NextMeaningful(tokens, i);
    if (token.Kind == TokenKind::Date) {
      out += IsoDateLiteral(token.Text);
    } else if (IsKeyword(token, "isNull") && next < tokens.size() && IsSymbol(tokens[next], '(')) {
      out += '(';
      closesIsNull.push_back(true);
      i = next;
    } else if (IsSymbol(token, '(')) {
      out += '(';
      closesIsNull.push_back(false);
    } else if (IsSymbol(token, ')') && !closesIsNull.empty()) {
      out += closesIsNull.back() ? " IS NULL)" : ")";
      closesIsNull.pop_back();
    } else if (IsKeyword(token, "True") || IsKeyword(token, "False")) {
      out += IsKeyword(token, "True") ? '1' : '0';
    } else if (IsKeyword(token, "Delete") && next < tokens.size() && IsSymbol(tokens[next], '*')) {
      out += token.Text;
      i = next;
    } else {
      out += token.Text;
    }
  }
  return out;
}

// After every result column of a leading SELECT that is a plain column name (name or
// table.name), adds an alias spelling the name exactly as written.
std::string NameResultColumnsAsWritten(std::string_view sql) {
  std::vector<SqlToken> tokens = TokenizeSql(sql);
  std::size_t i = NextMeaningful(tokens, static_cast<std::size_t>(-1));
  if (i == tokens.size() || !IsKeyword(tokens[i], "SELECT")) return std::string(sql);
  i = NextMeaningful(tokens, i);
  if (i < tokens.size() && (IsKeyword(tokens[i], "DISTINCT") || IsKeyword(tokens[i], "ALL")))
    i = NextMeaningful(tokens, i);

  std::vector<std::pair<std::size_t, std::string>> aliases; // after token index, alias text
  std::vector<std::size_t> item;                            // meaningful tokens of one column
  auto closeItem = [&] {
    bool plain = (item.size() == 1 && IsName(tokens[item[0]])) ||
                 (item.size() == 3 && IsName(tokens[item[0]]) && IsSymbol(tokens[item[1]], '.') &&
                  IsName(tokens[item[2]]));
    if (plain) aliases.emplace_back(item.back(), " AS " + QuotedName(NameOf(tokens[item.back()])));
    item.clear();
  };
  int depth = 0;
  for (; i < tokens.size(); i = NextMeaningful(tokens, i)) {
    const SqlToken& token = tokens[i];
    if (depth == 0 && (IsKeyword(token, "FROM") || IsSymbol(token, ';'))) break;
    if (IsSymbol(token, '(')) ++depth;
    if (IsSymbol(token, ')')) --depth;
    if (depth == 0 && IsSymbol(token, ','))
      closeItem();
    else
      item.push_back(i);
  }
  closeItem();

  std::string out;
  std::size_t nextAlias = 0;
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    out += tokens[t].Text;
    if (nextAlias < aliases.size() && aliases[nextAlias].first == t)
      out += aliases[nextAlias++].second;
  }
  return out;
}

} // namespace

std::string TranslateAccessSql(std::string_view accessSql) {
  return NameResultColumnsAsWritten(RewriteDialect(accessSql));
}

} // namespace orvane::server
