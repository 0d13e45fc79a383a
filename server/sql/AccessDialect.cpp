#include "sql/AccessDialect.h"

#include "ScriptError.h"
#include "sql/SqlTokens.h"
#include "sql/StatementRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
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

// How the tokens of a statement are written out for the database behind the server.
struct Rendering {
  const ClientSchema* Postgres = nullptr;   // null for SQLite
  std::map<std::size_t, std::string> After; // text added after the token of that index
  std::set<std::size_t> AsWritten;          // names quoted as written, not in the schema's spelling
};

std::string PostgresName(const SqlToken& token, const ClientSchema& schema) {
  const std::string* canonical = schema.Canonical(NameOf(token));
  if (canonical) return QuotedName(*canonical);
  return token.Kind == TokenKind::BracketName ? QuotedName(NameOf(token)) : std::string(token.Text);
}

std::string RenderedToken(const SqlToken& token, std::size_t index, const Rendering& rendering) {
  const ClientSchema* postgres = rendering.Postgres;
  bool isBoolean = IsKeyword(token, "True") || IsKeyword(token, "False");
  if (isBoolean && !postgres) return IsKeyword(token, "True") ? "1" : "0";
  if (isBoolean) return IsKeyword(token, "True") ? "TRUE" : "FALSE";
  if (!postgres) return std::string(token.Text);
  if (IsName(token))
    return rendering.AsWritten.contains(index) ? QuotedName(NameOf(token))
                                               : PostgresName(token, *postgres);
  if (token.Kind == TokenKind::Parameter && token.Text == NewIdMarker) return "$1";
  if (token.Kind == TokenKind::Parameter && token.Text == NewIdBisMarker) return "$2";
  return std::string(token.Text);
}

// Tokens [begin, end) in the dialect of the rendering.
std::string RewriteDialect(const std::vector<SqlToken>& tokens, std::size_t begin, std::size_t end,
                           const Rendering& rendering) {
  std::string out;
  std::vector<bool> closesIsNull; // one entry per open parenthesis
  for (std::size_t i = begin; i < end; ++i) {
    const SqlToken& token = tokens[i];
    std::size_t next = std::min(NextMeaningful(tokens, i), end);
    if (token.Kind == TokenKind::Date) {
      out += IsoDateLiteral(token.Text);
    } else if (IsKeyword(token, "isNull") && next < end && IsSymbol(tokens[next], '(')) {
      out += '(';
      closesIsNull.push_back(true);
      i = next;
    } else if (IsSymbol(token, '(')) {
      out += '(';
      closesIsNull.push_back(false);
    } else if (IsSymbol(token, ')') && !closesIsNull.empty()) {
      out += closesIsNull.back() ? " IS NULL)" : ")";
      closesIsNull.pop_back();
    } else if (IsKeyword(token, "Delete") && next < end && IsSymbol(tokens[next], '*')) {
      out += token.Text;
      i = next;
    } else {
      out += RenderedToken(token, i, rendering);
    }
    if (auto after = rendering.After.find(i); after != rendering.After.end()) out += after->second;
  }
  return out;
}

// The result columns of a leading SELECT, each as the indices of its meaningful tokens.
std::vector<std::vector<std::size_t>> SelectItems(const std::vector<SqlToken>& tokens) {
  std::size_t i = NextMeaningful(tokens, static_cast<std::size_t>(-1));
  if (i == tokens.size() || !IsKeyword(tokens[i], "SELECT")) return {};
  i = NextMeaningful(tokens, i);
  if (i < tokens.size() && (IsKeyword(tokens[i], "DISTINCT") || IsKeyword(tokens[i], "ALL")))
    i = NextMeaningful(tokens, i);
  std::vector<std::vector<std::size_t>> items(1);
  int depth = 0;
  for (; i < tokens.size(); i = NextMeaningful(tokens, i)) {
    const SqlToken& token = tokens[i];
    if (depth == 0 &&
        (IsKeyword(token, "FROM") || IsKeyword(token, "INTO") || IsSymbol(token, ';')))
      break;
    if (IsSymbol(token, '(')) ++depth;
    if (IsSymbol(token, ')')) --depth;
    if (depth == 0 && IsSymbol(token, ','))
      items.emplace_back();
    else
      items.back().push_back(i);
  }
  return items;
}

// A result column that is a plain column name: name, or table.name.
bool IsPlainName(const std::vector<SqlToken>& tokens, const std::vector<std::size_t>& item) {
  auto isName = [&](std::size_t i) {
    return IsName(tokens[i]) && !IsKeyword(tokens[i], "True") && !IsKeyword(tokens[i], "False");
  };
  return (item.size() == 1 && isName(item[0])) ||
         (item.size() == 3 && isName(item[0]) && IsSymbol(tokens[item[1]], '.') && isName(item[2]));
}

// After every result column of a leading SELECT that is a plain column name, adds an alias
// spelling the name exactly as written.
std::string NameResultColumnsAsWritten(std::string_view sql) {
  std::vector<SqlToken> tokens = TokenizeSql(sql);
  Rendering rendering;
  for (const std::vector<std::size_t>& item : SelectItems(tokens))
    if (IsPlainName(tokens, item))
      rendering.After[item.back()] = " AS " + QuotedName(NameOf(tokens[item.back()]));
  return RewriteDialect(tokens, 0, tokens.size(), rendering);
}

std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// PostgreSQL names a result column after its name in the table, or "?column?" for an
// expression; SQLite, and so the editor's replies, after the name or the expression as written.
// Every result column gets that name as an alias; an alias of the statement's own is kept as
// written.
void NameResultColumnsLikeSqlite(const std::vector<SqlToken>& tokens, Rendering& rendering) {
  for (const std::vector<std::size_t>& item : SelectItems(tokens)) {
    if (item.empty()) continue;
    const SqlToken& last = tokens[item.back()];
    bool star = IsSymbol(last, '*');
    bool aliased =
        item.size() >= 3 && IsKeyword(tokens[item[item.size() - 2]], "AS") && IsName(last);
    if (star) continue;
    if (aliased)
      rendering.AsWritten.insert(item.back());
    else if (IsPlainName(tokens, item))
      rendering.After[item.back()] = " AS " + QuotedName(NameOf(last));
    else
      rendering.After[item.back()] =
          " AS " + QuotedName(Trimmed(RewriteDialect(tokens, item.front(), item.back() + 1, {})));
  }
}

// The table an INSERT INTO, UPDATE or DELETE [*] FROM writes: the index of its name token.
std::optional<std::size_t> WrittenTable(const std::vector<SqlToken>& tokens) {
  std::size_t i = NextMeaningful(tokens, static_cast<std::size_t>(-1));
  if (i == tokens.size()) return std::nullopt;
  bool insert = IsKeyword(tokens[i], "INSERT"), remove = IsKeyword(tokens[i], "DELETE");
  if (!insert && !remove && !IsKeyword(tokens[i], "UPDATE")) return std::nullopt;
  i = NextMeaningful(tokens, i);
  if (remove && i < tokens.size() && IsSymbol(tokens[i], '*')) i = NextMeaningful(tokens, i);
  if ((insert || remove) && i < tokens.size()) {
    if (!IsKeyword(tokens[i], insert ? "INTO" : "FROM")) return std::nullopt;
    i = NextMeaningful(tokens, i);
  }
  if (i >= tokens.size() || !IsName(tokens[i])) return std::nullopt;
  // schema.table
  std::size_t dot = NextMeaningful(tokens, i);
  if (dot < tokens.size() && IsSymbol(tokens[dot], '.')) {
    std::size_t table = NextMeaningful(tokens, dot);
    if (table < tokens.size() && IsName(tokens[table])) return table;
  }
  return i;
}

// E'…' reads backslash escapes, U&'…' and U&"…" Unicode escapes: the text or name PostgreSQL
// reads is not the one the server checked.
void RefuseEscapeStrings(const std::vector<SqlToken>& tokens) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if ((tokens[i].Text == "E" || tokens[i].Text == "e") && tokens[i + 1].Kind == TokenKind::String)
      throw ScriptError("Les textes E'…' ne sont pas admis dans l'instruction SQL : un texte "
                        "s'écrit entre apostrophes, chacune doublée à l'intérieur");
    if ((tokens[i].Text == "U" || tokens[i].Text == "u") && IsSymbol(tokens[i + 1], '&') &&
        i + 2 < tokens.size() &&
        (tokens[i + 2].Kind == TokenKind::String || tokens[i + 2].Kind == TokenKind::QuotedName))
      throw ScriptError("Les textes et noms U&'…' ne sont pas admis dans l'instruction SQL");
  }
}

// "SELECT [DISTINCT | ALL] TOP n ..." keeps the first n rows, which both databases write as a
// LIMIT at the end of the statement: the tokens of "TOP n" leave the statement and the count is
// returned. A TOP that is not followed by a whole number is a column of that name.
std::optional<std::string_view> TakeTopClause(std::vector<SqlToken>& tokens) {
  std::size_t i = NextMeaningful(tokens, static_cast<std::size_t>(-1));
  if (i == tokens.size() || !IsKeyword(tokens[i], "SELECT")) return std::nullopt;
  i = NextMeaningful(tokens, i);
  if (i < tokens.size() && (IsKeyword(tokens[i], "DISTINCT") || IsKeyword(tokens[i], "ALL")))
    i = NextMeaningful(tokens, i);
  if (i == tokens.size() || !IsKeyword(tokens[i], "TOP")) return std::nullopt;
  const std::size_t count = NextMeaningful(tokens, i);
  if (count == tokens.size() || tokens[count].Kind != TokenKind::Number) return std::nullopt;
  const std::string_view rows = tokens[count].Text;
  if (rows.find_first_not_of("0123456789") != std::string_view::npos)
    throw ScriptError("TOP s'écrit avec un nombre entier de lignes : " + std::string(rows));
  const std::size_t after = NextMeaningful(tokens, count);
  if (after < tokens.size() && IsKeyword(tokens[after], "PERCENT"))
    throw ScriptError("TOP ... PERCENT n'est pas admis dans l'instruction SQL");
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
               tokens.begin() + static_cast<std::ptrdiff_t>(after));
  return rows;
}

// sql with " LIMIT rows" after its last meaningful token: before a closing ";", blanks and
// comments, where the clause would be read as comment.
std::string WithLimit(std::string sql, std::optional<std::string_view> rows) {
  if (!rows) return sql;
  const std::vector<SqlToken> tokens = TokenizeSql(sql);
  std::size_t end = tokens.size();
  while (end > 0 && (IsBlank(tokens[end - 1]) || IsSymbol(tokens[end - 1], ';')))
    --end;
  const std::size_t at = end == 0
                             ? 0
                             : static_cast<std::size_t>(tokens[end - 1].Text.data() - sql.data()) +
                                   tokens[end - 1].Text.size();
  sql.insert(at, " LIMIT " + std::string(*rows));
  return sql;
}

} // namespace

std::string TranslateAccessSql(std::string_view accessSql) {
  std::vector<SqlToken> tokens = TokenizeSql(accessSql);
  const std::optional<std::string_view> top = TakeTopClause(tokens);
  return WithLimit(NameResultColumnsAsWritten(RewriteDialect(tokens, 0, tokens.size(), {})), top);
}

PostgresStatement TranslateAccessSqlForPostgres(std::string_view accessSql,
                                                const ClientSchema& schema) {
  std::vector<SqlToken> tokens = TokenizeSql(accessSql);
  RefuseEscapeStrings(tokens);
  const std::optional<std::string_view> top = TakeTopClause(tokens);
  Rendering rendering;
  rendering.Postgres = &schema;
  NameResultColumnsLikeSqlite(tokens, rendering);
  PostgresStatement statement;
  statement.Sql = WithLimit(RewriteDialect(tokens, 0, tokens.size(), rendering), top);
  std::optional<std::size_t> written = WrittenTable(tokens);
  statement.Written = written ? schema.Table(NameOf(tokens[*written])) : nullptr;
  if (statement.Written && statement.Written->Key.empty()) statement.Written = nullptr;
  return statement;
}

} // namespace orvane::server
