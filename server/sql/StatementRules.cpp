#include "sql/StatementRules.h"

#include "ScriptError.h"
#include "sql/SqlTokens.h"
#include "text/TextTools.h"

#include <algorithm>
#include <vector>

namespace orvane::server {
namespace {

std::string KeywordList(const StatementRule& rule) {
  std::string list;
  for (std::string_view keyword : rule.Keywords)
    list += (list.empty() ? "" : " ou ") + std::string(keyword);
  return list;
}

bool FollowEachOther(const std::vector<SqlToken>& tokens, std::string_view first,
                     std::string_view second) {
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (IsKeyword(tokens[i], first) && IsKeyword(tokens[i + 1], second)) return true;
  return false;
}

// The database must read the statement as the server reads it: a NUL ends the text for libpq
// and SQLite, and a comment hides what follows it from one reader and not from the other. The
// editor sends neither, nor any control character but blanks.
void CheckPlainText(std::string_view sql, const std::vector<SqlToken>& tokens) {
  if (std::size_t at = ControlCharacterAt(sql); at != std::string_view::npos)
    throw ScriptError("Caractère de contrôle (code " +
                      std::to_string(static_cast<unsigned char>(sql[at])) +
                      ") dans l'instruction SQL : instruction refusée");
  if (std::ranges::any_of(tokens,
                          [](const SqlToken& token) { return token.Kind == TokenKind::Comment; }))
    throw ScriptError("Les commentaires ne sont pas admis dans l'instruction SQL : instruction "
                      "refusée");
}

// An insert that names the version among anything it writes, or an update that names it before
// its conditions: the column is the server's (the databases refuse it too, SQLite by its
// authorizer and PostgreSQL by the client role's rights).
void CheckVersionUnwritten(const std::vector<SqlToken>& tokens, const StatementRule& rule) {
  const bool update = IsKeyword(tokens[0], "UPDATE");
  if (rule.Writes == ClientWrites::None || (!update && !IsKeyword(tokens[0], "INSERT"))) return;
  for (const SqlToken& token : tokens) {
    if (update && IsKeyword(token, "WHERE")) return;
    if (IsName(token) &&
        UpperCase(std::string(NameOf(token))) == UpperCase(std::string(VersionColumn)))
      throw ScriptError("La colonne " + std::string(VersionColumn) +
                        " est la version que le serveur tient : une instruction ne peut pas "
                        "l'écrire, instruction refusée");
  }
}

} // namespace

void CheckClientStatement(std::string_view sql, const StatementRule& rule) {
  std::vector<SqlToken> tokens = TokenizeSql(sql);
  CheckPlainText(sql, tokens);
  std::erase_if(tokens, IsBlank);
  if (tokens.empty()) throw ScriptError("Instruction SQL manquante");
  bool kindAllowed = std::ranges::any_of(
      rule.Keywords, [&](std::string_view keyword) { return IsKeyword(tokens[0], keyword); });
  if (!kindAllowed)
    throw ScriptError(std::string(rule.Script) + " n'exécute que " + KeywordList(rule) +
                      " : instruction refusée");
  // "OR REPLACE" deletes the rows that the new row conflicts with, "OR IGNORE" skips the rows in
  // conflict and "OR ROLLBACK" ends the server's transaction: the journal would tell another
  // story than the database. "ON CONFLICT DO UPDATE" changes existing rows: AxInsert only adds.
  if (tokens.size() > 2 && IsKeyword(tokens[1], "OR"))
    throw ScriptError(std::string(rule.Script) + " : la clause " +
                      UpperCase(std::string(tokens[0].Text)) + " OR " +
                      UpperCase(std::string(tokens[2].Text)) +
                      ", qui change ce que fait l'instruction en cas de conflit, est refusée");
  if (rule.Writes == ClientWrites::Insert && FollowEachOther(tokens, "DO", "UPDATE"))
    throw ScriptError(std::string(rule.Script) +
                      " n'ajoute que des enregistrements : ON CONFLICT DO UPDATE, qui modifie "
                      "ceux qui existent, est refusé");
  auto end =
      std::ranges::find_if(tokens, [](const SqlToken& token) { return IsSymbol(token, ';'); });
  if (std::any_of(end, tokens.end(), [](const SqlToken& token) { return !IsSymbol(token, ';'); }))
    throw ScriptError("Une seule instruction SQL par requête : la suite après « ; » est "
                      "refusée");
  CheckVersionUnwritten(tokens, rule);
  for (const SqlToken& token : tokens)
    if (token.Kind == TokenKind::Parameter &&
        std::ranges::find(rule.Parameters, token.Text) == rule.Parameters.end())
      throw ScriptError("Paramètre inconnu dans l'instruction SQL : " + std::string(token.Text));
}

std::size_t ControlCharacterAt(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return i;
  }
  return std::string_view::npos;
}

bool BeginsWith(std::string_view sql, std::string_view keyword) {
  for (const SqlToken& token : TokenizeSql(sql))
    if (!IsBlank(token)) return IsKeyword(token, keyword);
  return false;
}

} // namespace orvane::server
