#include "journal/JournalListing.h"

#include "db/Transactions.h"

#include <cstdio>
#include <vector>

namespace orvane::server {
namespace {

// The statement's lines, each indented under its entry; "\r\n" ends a line as "\n" does.
std::string IndentedStatement(std::string_view statement) {
  std::string text = "  ";
  for (std::size_t i = 0; i < statement.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(statement[i]);
    if (c == '\r' && i + 1 < statement.size() && statement[i + 1] == '\n') continue;
    if (c == '\n') {
      text += "\n  ";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// The query of the filter's entries with their rows; only the conditions that the filter
// sets, so that each parameter has a value.
std::string JournalQuery(const JournalFilter& filter) {
  std::string sql =
      "SELECT j.idJournal, j.ChangedAt, j.ClientAddress, j.Script, j.RowsAffected, j.Statement,"
      " r.TableName, r.RowKey, r.idVO"
      " FROM server.orvane_journal j"
      " LEFT JOIN server.orvane_journal_rows r ON r.idJournal = j.idJournal";
  std::vector<std::string> conditions;
  if (filter.Since)
    conditions.push_back("j.ChangedAt >= ?" + std::to_string(conditions.size() + 1));
  if (filter.Vehicle)
    conditions.push_back("j.idJournal IN (SELECT idJournal FROM server.orvane_journal_rows"
                         " WHERE idVO = ?" +
                         std::to_string(conditions.size() + 1) + ")");
  for (std::size_t i = 0; i < conditions.size(); ++i)
    sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  return sql + " ORDER BY j.ChangedAt, j.idJournal, r.TableName, r.RowKey, r.idVO";
}

std::string RowCount(std::int64_t rows) {
  return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

} // namespace

void PrintJournal(Session& server, const JournalFilter& filter, std::ostream& out) {
  ReadTransaction snapshot(server);
  Session::QueryHandle entries = server.Prepare(JournalQuery(filter));
  int parameter = 1;
  if (filter.Since) entries->Bind(parameter++, *filter.Since);
  if (filter.Vehicle) entries->Bind(parameter++, *filter.Vehicle);

  std::optional<std::int64_t> current;
  std::string statement;
  auto endEntry = [&] {
    if (current) out << IndentedStatement(statement) << "\n\n";
  };
  while (entries->Step()) {
    std::int64_t idJournal = entries->Int(0);
    if (idJournal != current) {
      endEntry();
      current = idJournal;
      statement = entries->Text(5);
      out << entries->Text(1) << " UTC from " << entries->Text(2) << ": " << entries->Text(3)
          << ", " << RowCount(entries->Int(4)) << "\n";
    }
    if (entries->IsNull(6)) continue; // an entry without rows
    out << "  " << entries->Text(6) << ": row " << entries->Int(7);
    if (!entries->IsNull(8)) out << ", vehicle " << entries->Int(8);
    out << "\n";
  }
  endEntry();
}

} // namespace orvane::server
