#include "pg/PgCallRules.h"

#include "ScriptError.h"
#include "db/ClientFailures.h"
#include "sql/AllowedFunctions.h"
#include "sql/SqlTokens.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace orvane::server {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The words of the SQL syntax that an opening parenthesis may follow without a call.
constexpr std::string_view kBeforeParenthesis[] = {
    "all",       "and",      "any",    "array",    "as",        "between", "by",     "case",
    "cast",      "conflict", "do",     "distinct", "else",      "except",  "exists", "filter",
    "from",      "having",   "ilike",  "in",       "intersect", "into",    "is",     "join",
    "lateral",   "like",     "limit",  "not",      "offset",    "on",      "or",     "over",
    "returning", "row",      "select", "set",      "similar",   "some",    "then",   "to",
    "union",     "using",    "values", "when",     "where",     "with"};

// The types of the catalogue: the reg… types read a number or a text as an object of the
// database, and the others hold its internals.
constexpr std::string_view kCatalogueTypes[] = {
    "aclitem",  "cid",          "int2vector", "oid",           "oidvector",
    "regclass", "regcollation", "regconfig",  "regdictionary", "regnamespace",
    "regoper",  "regoperator",  "regproc",    "regprocedure",  "regrole",
    "regtype",  "tid",          "xid",        "xid8"};

// The SQL words that read the session's roles, database and schema.
constexpr std::string_view kSessionWords[] = {
    "current_catalog", "current_role", "current_schema", "current_user", "session_user",
    "system_user",     "user"};

template <std::size_t N> bool Among(const std::string_view (&words)[N], std::string_view word) {
  return std::ranges::find(words, word) != std::end(words);
}

} // namespace

void CheckPostgresCalls(std::string_view postgresSql, const ClientSchema& schema) {
  std::vector<SqlToken> tokens = TokenizeSql(postgresSql);
  std::erase_if(tokens, IsBlank);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    if (!IsName(token)) continue;
    const std::string name = Lower(NameOf(token));
    if (name.starts_with("pg_") || name == "information_schema" || Among(kCatalogueTypes, name))
      throw Refused(std::string(NameOf(token)) + ", du catalogue de la base, interdit");
    if (token.Kind == TokenKind::Word && Among(kSessionWords, name))
      throw Refused(std::string(token.Text) + " interdit");
    if (i + 1 == tokens.size() || !IsSymbol(tokens[i + 1], '(')) continue;
    // A parenthesis after a name: a call, unless the name is a word of the syntax, a table
    // (INSERT INTO t (columns)), an alias or a type (AS v (columns), CAST(x AS varchar(9))) or
    // a query of a WITH (WITH n (columns) AS).
    if (token.Kind == TokenKind::Word && Among(kBeforeParenthesis, name)) continue;
    if (schema.Table(NameOf(token))) continue;
    const bool qualified = i > 0 && IsSymbol(tokens[i - 1], '.');
    if (!qualified && i > 0 &&
        (IsKeyword(tokens[i - 1], "AS") || IsKeyword(tokens[i - 1], "WITH") ||
         IsKeyword(tokens[i - 1], "RECURSIVE")))
      continue;
    if (qualified || !IsAllowedFunction(name, FunctionDatabase::Postgres))
      throw Refused("fonction " + std::string(NameOf(token)) + " interdite");
  }
}

} // namespace orvane::server
