#include "sql/SqlTokens.h"

#include "ScriptError.h"

#include <cctype>
#include <string>

namespace orvane::server {
namespace {

bool IsWordByte(unsigned char c) {
  return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80;
}
bool IsWordStart(unsigned char c) {
  return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c));
}

// End of a delimited token starting at `start` (its opening delimiter); a doubled closing
// delimiter inside stands for itself when `doubledEscapes` is set.
std::size_t DelimitedEnd(std::string_view sql, std::size_t start, char close, bool doubledEscapes,
                         const char* what) {
  for (std::size_t i = start + 1; i < sql.size(); ++i) {
    if (sql[i] != close) continue;
    if (doubledEscapes && i + 1 < sql.size() && sql[i + 1] == close) {
      ++i;
      continue;
    }
    return i + 1;
  }
  throw ScriptError(std::string(what) + " sans fin dans l'instruction SQL");
}

// End of the block comment starting at `start`. Comments nest, as PostgreSQL reads them: read
// otherwise, "/* /* */ text */" would end where PostgreSQL still sees a comment.
std::size_t BlockCommentEnd(std::string_view sql, std::size_t start) {
  int depth = 0;
  for (std::size_t i = start; i + 1 < sql.size(); ++i) {
    if (sql[i] == '/' && sql[i + 1] == '*') {
      ++depth;
      ++i;
    } else if (sql[i] == '*' && sql[i + 1] == '/') {
      ++i;
      if (--depth == 0) return i + 1;
    }
  }
  throw ScriptError("Commentaire sans fin dans l'instruction SQL");
}

std::size_t NumberEnd(std::string_view sql, std::size_t i) {
  while (i < sql.size() && IsDigit(sql[i]))
    ++i;
  if (i < sql.size() && sql[i] == '.') {
    ++i;
    while (i < sql.size() && IsDigit(sql[i]))
      ++i;
  }
  if (i < sql.size() && (sql[i] == 'e' || sql[i] == 'E')) {
    std::size_t exponent = i + 1;
    if (exponent < sql.size() && (sql[exponent] == '+' || sql[exponent] == '-')) ++exponent;
    if (exponent < sql.size() && IsDigit(sql[exponent])) {
      i = exponent;
      while (i < sql.size() && IsDigit(sql[i]))
        ++i;
    }
  }
  return i;
}

} // namespace

std::vector<SqlToken> TokenizeSql(std::string_view sql) {
  std::vector<SqlToken> tokens;
  std::size_t i = 0;
  while (i < sql.size()) {
    unsigned char c = sql[i];
    std::size_t end = i + 1;
    TokenKind kind = TokenKind::Symbol;
    if (std::isspace(c)) {
      kind = TokenKind::Space;
      while (end < sql.size() && std::isspace(static_cast<unsigned char>(sql[end])))
        ++end;
    } else if (c == '-' && sql.substr(i, 2) == "--") {
      kind = TokenKind::Comment;
      end = sql.find('\n', i);
      end = end == std::string_view::npos ? sql.size() : end + 1;
    } else if (c == '/' && sql.substr(i, 2) == "/*") {
      kind = TokenKind::Comment;
      end = BlockCommentEnd(sql, i);
    } else if (c == '\'') {
      kind = TokenKind::String;
      end = DelimitedEnd(sql, i, '\'', true, "Texte");
    } else if (c == '"') {
      kind = TokenKind::QuotedName;
      end = DelimitedEnd(sql, i, '"', true, "Nom");
    } else if (c == '[') {
      kind = TokenKind::BracketName;
      end = DelimitedEnd(sql, i, ']', false, "Nom");
    } else if (c == '#') {
      kind = TokenKind::Date;
      end = DelimitedEnd(sql, i, '#', false, "Date");
    } else if (IsDigit(c) || (c == '.' && i + 1 < sql.size() && IsDigit(sql[i + 1]))) {
      kind = TokenKind::Number;
      end = NumberEnd(sql, i);
    } else if (IsWordStart(c)) {
      kind = TokenKind::Word;
      while (end < sql.size() && IsWordByte(sql[end]))
        ++end;
    } else if (c == '?' ||
               ((c == ':' || c == '@' || c == '$') && end < sql.size() && IsWordByte(sql[end]))) {
      kind = TokenKind::Parameter;
      while (end < sql.size() && IsWordByte(sql[end]))
        ++end;
    }
    tokens.push_back({kind, sql.substr(i, end - i)});
    i = end;
  }
  return tokens;
}

bool IsKeyword(const SqlToken& token, std::string_view keyword) {
  if (token.Kind != TokenKind::Word || token.Text.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(token.Text[i])) !=
        std::toupper(static_cast<unsigned char>(keyword[i])))
      return false;
  return true;
}

std::string_view NameOf(const SqlToken& token) {
  if (token.Kind == TokenKind::QuotedName || token.Kind == TokenKind::BracketName)
    return token.Text.substr(1, token.Text.size() - 2);
  return token.Text;
}

std::string QuotedName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

} // namespace orvane::server
