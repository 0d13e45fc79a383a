#include "documents/XmlElements.h"

#include "http/XmlReply.h"

namespace orvane::server {

namespace {

void AppendTag(std::string& document, std::string_view opening, std::string_view name,
               std::string_view suffix = {}) {
  document.append(opening);
  AppendEscaped(document, name);
  document.append(suffix).append(">");
}

} // namespace

void AppendElement(std::string& document, std::string_view name, std::string_view value) {
  AppendTag(document, "<", name);
  AppendEscaped(document, value);
  AppendTag(document, "</", name);
}

void AppendColumnElements(std::string& document, const Query& row) {
  for (int column = 0; column < row.ColumnCount(); ++column)
    AppendElement(document, row.ColumnName(column), row.EditorText(column));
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
