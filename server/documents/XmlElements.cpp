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

} // namespace orvane::server
