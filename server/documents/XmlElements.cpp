#include "documents/XmlElements.h"

#include "http/XmlReply.h"

namespace orvane::server {

namespace {

void AppendTag(std::string& document, std::string_view opening, std::string_view name,
               std::string_view suffix = {}) {
  document.append(opening);
  AppendEscaped(document, name);
  document.append(suffix);
  document += '>';
}

// Escapes in place what was appended to the document from `start` on. Values seldom hold a
// sign to escape, so a value is written straight into the document and only looked at.
void EscapeFrom(std::string& document, std::size_t start) {
  std::string_view appended(document.data() + start, document.size() - start);
  if (!NeedsEscaping(appended)) return;
  std::string raw(appended);
  document.resize(start);
  AppendEscaped(document, raw);
}

} // namespace

void AppendElement(std::string& document, std::string_view name, std::string_view value) {
  AppendTag(document, "<", name);
  AppendEscaped(document, value);
  AppendTag(document, "</", name);
}

// The tags of each column ("<name>", "</name>"), made at the statement's first row. A
// statement's columns keep their names for its life, since the schema does not change while
// the server runs.
const std::vector<std::string>& ColumnTagsOf(const Query& row) {
  std::vector<std::string>& tags = row.ColumnTags();
  if (tags.size() == 2 * static_cast<std::size_t>(row.ColumnCount())) return tags;
  tags.clear();
  for (int column = 0; column < row.ColumnCount(); ++column) {
    tags.emplace_back();
    AppendTag(tags.back(), "<", row.ColumnName(column));
    tags.emplace_back();
    AppendTag(tags.back(), "</", row.ColumnName(column));
  }
  return tags;
}

void AppendColumnElements(std::string& document, const Query& row) {
  const std::vector<std::string>& tags = ColumnTagsOf(row);
  for (int column = 0; column < row.ColumnCount(); ++column) {
    document += tags[2 * static_cast<std::size_t>(column)];
    std::size_t valueStart = document.size();
    row.AppendEditorText(document, column);
    EscapeFrom(document, valueStart);
    document += tags[2 * static_cast<std::size_t>(column) + 1];
  }
}

void AppendList(std::string& document, Query& rows, std::string_view item) {
  AppendTag(document, "<", item, "S");
  while (rows.Step()) {
    AppendTag(document, "<", item);
    AppendColumnElements(document, rows);
    AppendTag(document, "</", item);
  }
  AppendTag(document, "</", item, "S");
}

} // namespace orvane::server
