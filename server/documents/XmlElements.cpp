#include "documents/XmlElements.h"

#include "sql/ValueText.h"

namespace orvane::server {

void AppendElement(std::string& document, std::string_view name, std::string_view value) {
  document.append("<").append(name).append(">");
  document.append(value);
  document.append("</").append(name).append(">");
}

void AppendColumnElements(std::string& document, const SqliteStatement& row) {
  for (int column = 0; column < row.ColumnCount(); ++column)
    AppendElement(document, row.ColumnName(column), ColumnText(row.Handle(), column));
}

void AppendList(std::string& document, SqliteStatement& rows, std::string_view item) {
  document.append("<").append(item).append("S>");
  while (rows.Step()) {
    document.append("<").append(item).append(">");
    AppendColumnElements(document, rows);
    document.append("</").append(item).append(">");
  }
  document.append("</").append(item).append("S>");
}

} // namespace orvane::server
