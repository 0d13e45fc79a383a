#include "sql/NewIdentifiers.h"

#include "ScriptError.h"
#include "sql/SqlTokens.h"

#include <algorithm>

namespace orvane::server {
namespace {

std::vector<SqlToken> Meaningful(std::string_view sql) {
  std::vector<SqlToken> tokens = TokenizeSql(sql);
  std::erase_if(tokens, [](const SqlToken& token) { return IsBlank(token); });
  return tokens;
}

bool IsMarker(const SqlToken& token) {
  return token.Kind == TokenKind::Parameter &&
         (token.Text == NewIdMarker || token.Text == NewIdBisMarker);
}

// The items of a parenthesised list starting at tokens[at] ("("), split at its top-level
// commas; `at` ends after the closing parenthesis.
std::vector<std::vector<SqlToken>> ParenthesisedList(const std::vector<SqlToken>& tokens,
                                                     std::size_t& at) {
  std::vector<std::vector<SqlToken>> items(1);
  if (at >= tokens.size() || !IsSymbol(tokens[at], '(')) return {};
  int depth = 0;
  for (; at < tokens.size(); ++at) {
    const SqlToken& token = tokens[at];
    if (IsSymbol(token, '(') && depth++ == 0) continue;
    if (IsSymbol(token, ')') && --depth == 0) {
      ++at;
      return items;
    }
    if (depth == 1 && IsSymbol(token, ','))
      items.emplace_back();
    else
      items.back().push_back(token);
  }
  return {};
}

ScriptError MisplacedMarker() {
  return ScriptError("Les paramètres :NewID et :NewIDbis ne peuvent être que la valeur d'une "
                     "colonne dans INSERT INTO table (colonnes) VALUES (valeurs)");
}

ScriptError RepeatedMarker(const std::string& marker) {
  return ScriptError("Le paramètre " + marker +
                     " ne peut figurer qu'une fois dans l'instruction : "
                     "chaque nouvel identifiant ne va que dans une colonne");
}

} // namespace

std::vector<MarkerColumn> FindMarkerColumns(std::string_view insertSql) {
  std::vector<SqlToken> tokens = Meaningful(insertSql);
  bool anyMarker = std::ranges::any_of(tokens, IsMarker);
  if (!anyMarker) return {};
  std::size_t at = 0;
  bool shaped = tokens.size() > 3 && IsKeyword(tokens[0], "INSERT") &&
                IsKeyword(tokens[1], "INTO") && tokens[2].Kind != TokenKind::Symbol;
  if (!shaped) throw MisplacedMarker();
  std::string table(NameOf(tokens[2]));
  at = 3;
  auto columns = ParenthesisedList(tokens, at);
  if (at >= tokens.size() || !IsKeyword(tokens[at], "VALUES")) throw MisplacedMarker();
  ++at;
  auto values = ParenthesisedList(tokens, at);
  if (columns.empty() || columns.size() != values.size()) throw MisplacedMarker();

  std::vector<MarkerColumn> markers;
  std::size_t markersInValues = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    markersInValues += std::ranges::count_if(values[i], IsMarker);
    if (values[i].size() == 1 && IsMarker(values[i][0]) && columns[i].size() == 1)
      markers.push_back(
          {std::string(values[i][0].Text), table, std::string(NameOf(columns[i][0]))});
  }
  // Every marker must have been taken as a whole column value, and nowhere else.
  if (markers.size() != markersInValues ||
      markers.size() != static_cast<std::size_t>(std::ranges::count_if(tokens, IsMarker)))
    throw MisplacedMarker();
  // A marker bound in two columns would give them one value while the reply names another.
  for (const MarkerColumn& marker : markers)
    if (std::ranges::count(markers, marker.Marker, &MarkerColumn::Marker) > 1)
      throw RepeatedMarker(marker.Marker);
  return markers;
}

ScriptError UnknownMarkerColumn(const MarkerColumn& target) {
  return ScriptError("Colonne inconnue pour " + target.Marker + " : " + target.Table + "." +
                     target.Column);
}

} // namespace orvane::server
