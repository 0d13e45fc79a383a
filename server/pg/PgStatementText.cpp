#include "pg/PgStatementText.h"

#include "schema/SchemaCatalogue.h"
#include "sql/SqlTokens.h"
#include "text/TextTools.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace orvane::server {
namespace {

// PostgreSQL's reserved key words (those that can't name a column unquoted), in order.
constexpr std::string_view kReservedWords[] = {"ALL",
                                               "ANALYSE",
                                               "ANALYZE",
                                               "AND",
                                               "ANY",
                                               "ARRAY",
                                               "AS",
                                               "ASC",
                                               "ASYMMETRIC",
                                               "AUTHORIZATION",
                                               "BINARY",
                                               "BOTH",
                                               "CASE",
                                               "CAST",
                                               "CHECK",
                                               "COLLATE",
                                               "COLLATION",
                                               "COLUMN",
                                               "CONCURRENTLY",
                                               "CONSTRAINT",
                                               "CREATE",
                                               "CROSS",
                                               "CURRENT_CATALOG",
                                               "CURRENT_DATE",
                                               "CURRENT_ROLE",
                                               "CURRENT_SCHEMA",
                                               "CURRENT_TIME",
                                               "CURRENT_TIMESTAMP",
                                               "CURRENT_USER",
                                               "DEFAULT",
                                               "DEFERRABLE",
                                               "DESC",
                                               "DISTINCT",
                                               "DO",
                                               "ELSE",
                                               "END",
                                               "EXCEPT",
                                               "FALSE",
                                               "FETCH",
                                               "FOR",
                                               "FOREIGN",
                                               "FREEZE",
                                               "FROM",
                                               "FULL",
                                               "GRANT",
                                               "GROUP",
                                               "HAVING",
                                               "ILIKE",
                                               "IN",
                                               "INITIALLY",
                                               "INNER",
                                               "INTERSECT",
                                               "INTO",
                                               "IS",
                                               "ISNULL",
                                               "JOIN",
                                               "LATERAL",
                                               "LEADING",
                                               "LEFT",
                                               "LIKE",
                                               "LIMIT",
                                               "LOCALTIME",
                                               "LOCALTIMESTAMP",
                                               "NATURAL",
                                               "NOT",
                                               "NOTNULL",
                                               "NULL",
                                               "OFFSET",
                                               "ON",
                                               "ONLY",
                                               "OR",
                                               "ORDER",
                                               "OUTER",
                                               "OVERLAPS",
                                               "PLACING",
                                               "PRIMARY",
                                               "REFERENCES",
                                               "RETURNING",
                                               "RIGHT",
                                               "SELECT",
                                               "SESSION_USER",
                                               "SIMILAR",
                                               "SOME",
                                               "SYMMETRIC",
                                               "SYSTEM_USER",
                                               "TABLE",
                                               "TABLESAMPLE",
                                               "THEN",
                                               "TO",
                                               "TRAILING",
                                               "TRUE",
                                               "UNION",
                                               "UNIQUE",
                                               "USER",
                                               "USING",
                                               "VARIADIC",
                                               "VERBOSE",
                                               "WHEN",
                                               "WHERE",
                                               "WINDOW",
                                               "WITH"};
static_assert(std::ranges::is_sorted(kReservedWords));

bool IsReserved(std::string_view word) {
  return std::ranges::binary_search(kReservedWords, UpperCase(std::string(word)));
}

// The schema spelling of a name of ours, quoted; other names as the statement has them.
std::string SchemaName(const SqlToken& token) {
  if (std::optional<std::string_view> canonical = CanonicalName(NameOf(token)))
    return QuotedName(*canonical);
  return std::string(token.Text);
}

class Translation {
public:
  explicit Translation(std::string_view sql) : tokens_(TokenizeSql(sql)) {}

  std::string Text() {
    for (at_ = 0; at_ < tokens_.size(); ++at_) {
      const SqlToken& token = tokens_[at_];
      if (IsSymbol(token, ';') && parentheses_.empty()) EndStatement();
      if (!IsBlank(token))
        Take(token);
      else
        out_ += token.Text;
    }
    EndStatement();
    return out_;
  }

private:
  void Take(const SqlToken& token) {
    const SqlToken* previous = previous_;
    previous_ = &token;
    if (IsSymbol(token, '(')) {
      parentheses_.push_back(previous && IsKeyword(*previous, "CAST"));
    } else if (IsSymbol(token, ')') && !parentheses_.empty()) {
      parentheses_.pop_back();
    }
    bool afterAs = previous && IsKeyword(*previous, "AS");
    switch (token.Kind) {
    case TokenKind::Parameter:
      out_ += Parameter(token.Text);
      return;
    case TokenKind::Word:
      if (IsKeyword(token, "INSERT") && NextIs("OR") && NextIs("IGNORE", 2)) {
        out_ += token.Text;
        SkipMeaningful(2);
        ignoreConflicts_ = true;
      } else if ((IsKeyword(token, "server") || IsKeyword(token, "main")) && NextIsDot()) {
        SkipMeaningful(1);
        previous_ = previous;
      } else if (afterAs && !(parentheses_.size() && parentheses_.back())) {
        out_ += QuotedName(token.Text);
      } else if (IsReserved(token.Text)) {
        out_ += token.Text;
      } else {
        out_ += SchemaName(token);
      }
      return;
    case TokenKind::QuotedName:
    case TokenKind::BracketName:
      out_ += afterAs ? QuotedName(NameOf(token)) : SchemaName(token);
      return;
    default:
      out_ += token.Text;
    }
  }

  // "?N" → "$N"; a bare "?" takes the number after the largest so far, as in SQLite.
  std::string Parameter(std::string_view text) {
    if (text.size() < 1 || text[0] != '?') return std::string(text);
    int number = largestParameter_ + 1;
    if (text.size() > 1) std::from_chars(text.data() + 1, text.data() + text.size(), number);
    largestParameter_ = std::max(largestParameter_, number);
    return "$" + std::to_string(number);
  }

  void EndStatement() {
    if (ignoreConflicts_) {
      while (!out_.empty() && out_.back() == ' ')
        out_.pop_back();
      out_ += " ON CONFLICT DO NOTHING";
    }
    ignoreConflicts_ = false;
  }

  // The index of the n-th meaningful token after the current one, or the end.
  std::size_t Meaningful(int n) const {
    std::size_t i = at_;
    while (n > 0 && ++i < tokens_.size())
      if (!IsBlank(tokens_[i])) --n;
    return i;
  }
  bool NextIs(std::string_view keyword, int n = 1) const {
    std::size_t i = Meaningful(n);
    return i < tokens_.size() && IsKeyword(tokens_[i], keyword);
  }
  bool NextIsDot() const { return at_ + 1 < tokens_.size() && IsSymbol(tokens_[at_ + 1], '.'); }
  // Drops the next n meaningful tokens and the blanks before them.
  void SkipMeaningful(int n) { at_ = Meaningful(n); }

  std::vector<SqlToken> tokens_;
  std::size_t at_ = 0;
  const SqlToken* previous_ = nullptr;
  std::vector<bool> parentheses_; // for each open one: whether it holds a CAST
  int largestParameter_ = 0;
  bool ignoreConflicts_ = false;
  std::string out_;
};

} // namespace

std::string PostgresStatementText(std::string_view sqliteSql) {
  return Translation(sqliteSql).Text();
}

} // namespace orvane::server
