#include "sql/StatementRules.h"

#include "ScriptError.h"
#include "sql/SqlTokens.h"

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

} // namespace

void CheckClientStatement(std::string_view sql, const StatementRule& rule) {
  std::vector<SqlToken> tokens = TokenizeSql(sql);
  std::erase_if(tokens, IsBlank);
  if (tokens.empty()) throw ScriptError("Instruction SQL manquante");
  bool kindAllowed = std::ranges::any_of(
      rule.Keywords, [&](std::string_view keyword) { return IsKeyword(tokens[0], keyword); });
  if (!kindAllowed)
    throw ScriptError(std::string(rule.Script) + " n'exécute que " + KeywordList(rule) +
                      " : instruction refusée");
  // "INSERT OR REPLACE" deletes the rows that its new row conflicts with, and "ON CONFLICT DO
  // UPDATE" changes them: AxInsert only adds.
  if (rule.Writes == ClientWrites::Insert && tokens.size() > 2 && IsKeyword(tokens[1], "OR") &&
      IsKeyword(tokens[2], "REPLACE"))
    throw ScriptError(std::string(rule.Script) +
                      " n'ajoute que des enregistrements : INSERT OR REPLACE, qui remplace ceux "
                      "qui existent, est refusé");
  if (rule.Writes == ClientWrites::Insert && FollowEachOther(tokens, "DO", "UPDATE"))
    throw ScriptError(std::string(rule.Script) +
                      " n'ajoute que des enregistrements : ON CONFLICT DO UPDATE, qui modifie "
                      "ceux qui existent, est refusé");
  auto end =
      std::ranges::find_if(tokens, [](const SqlToken& token) { return IsSymbol(token, ';'); });
  if (std::any_of(end, tokens.end(), [](const SqlToken& token) { return !IsSymbol(token, ';'); }))
    throw ScriptError("Une seule instruction SQL par requête : la suite après « ; » est "
                      "refusée");
  for (const SqlToken& token : tokens)
    if (token.Kind == TokenKind::Parameter &&
        std::ranges::find(rule.Parameters, token.Text) == rule.Parameters.end())
      throw ScriptError("Paramètre inconnu dans l'instruction SQL : " + std::string(token.Text));
}

bool BeginsWith(std::string_view sql, std::string_view keyword) {
  for (const SqlToken& token : TokenizeSql(sql))
    if (!IsBlank(token)) return IsKeyword(token, keyword);
  return false;
}

} // namespace orvane::server
