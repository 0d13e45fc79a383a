#include "journal/JournalListing.h"

#include "db/Transactions.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace orvane::server {
namespace {

// A control character as "\xNN", so that it can neither end a line of the listing nor drive
// the terminal.
void AppendEscaped(std::string& text, unsigned char c) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
  text += escaped;
}

// The statement's lines, each indented under its entry; "\r\n" ends a line as "\n" does.
std::string IndentedStatement(std::string_view statement) {
  std::string text = "  ";
  for (std::size_t i = 0; i < statement.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(statement[i]);
    if (c == '\r' && i + 1 < statement.size() && statement[i + 1] == '\n') continue;
    if (c == '\n') {
      text += "\n  ";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      AppendEscaped(text, c);
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// A value or a login on one line: every control character, line ends included, as "\xNN".
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      AppendEscaped(line, byte);
    else
      line += c;
  }
  return line;
}

// The query of the filter's entries with their rows; only the conditions that the filter
// sets, so that each parameter has a value.
std::string JournalQuery(const JournalFilter& filter) {
  std::string sql =
      "SELECT j.idJournal, j.ChangedAt, j.ClientAddress, j.Script, j.RowsAffected, j.Statement,"
      " r.TableName, r.RowKey, r.idVO, j.UserName, j.ConflictVO, j.VersionShown, j.VersionFound"
      " FROM server.orvane_journal j"
      " LEFT JOIN server.orvane_journal_rows r ON r.idJournal = j.idJournal";
  std::vector<std::string> conditions;
  if (filter.Since)
    conditions.push_back("j.ChangedAt >= ?" + std::to_string(conditions.size() + 1));
  if (filter.Vehicle)
    conditions.push_back("(j.idJournal IN (SELECT idJournal FROM server.orvane_journal_rows"
                         " WHERE idVO = ?" +
                         std::to_string(conditions.size() + 1) + ") OR j.ConflictVO = ?" +
                         std::to_string(conditions.size() + 1) + ")");
  for (std::size_t i = 0; i < conditions.size(); ++i)
    sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  return sql + " ORDER BY j.ChangedAt, j.idJournal, r.TableName, r.RowKey, r.idVO";
}

std::string RowCount(std::int64_t rows) {
  return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

// The entry's first line after its time: who, which script, and what came of it.
std::string EntryHeading(Query& entry) {
  std::string heading = " UTC from " + entry.Text(2);
  if (!entry.IsNull(9)) heading += " (desktop user " + OneLine(entry.Text(9)) + ")";
  heading += ": " + entry.Text(3) + ", ";
  if (entry.IsNull(10)) return heading + RowCount(entry.Int(4));
  return heading + "refused: vehicle " + std::to_string(entry.Int(10)) +
         " was changed since (version " + std::to_string(entry.Int(11)) + " shown, " +
         std::to_string(entry.Int(12)) + " stored)";
}

std::string ValueText(Query& values, int column) {
  return values.IsNull(column) ? "NULL" : OneLine(values.Text(column));
}

// The values the change of one row wrote over, one line each, under the row.
void PrintValues(Query& values, std::int64_t idJournal, Query& row, std::ostream& out) {
  values.Bind(1, idJournal).Bind(2, row.Text(6)).Bind(3, row.Int(7));
  while (values.Step())
    out << "    " << values.Text(0) << ": " << ValueText(values, 1) << " -> "
        << ValueText(values, 2) << "\n";
  values.Reset();
}

} // namespace

void PrintJournal(Session& server, const JournalFilter& filter, std::ostream& out) {
  ReadTransaction snapshot(server);
  Session::QueryHandle entries = server.Prepare(JournalQuery(filter));
  int parameter = 1;
  if (filter.Since) entries->Bind(parameter++, *filter.Since);
  if (filter.Vehicle) entries->Bind(parameter++, *filter.Vehicle);

  Session::QueryHandle values = server.Prepare(
      "SELECT ColumnName, OldValue, NewValue FROM server.orvane_journal_values"
      " WHERE idJournal = ?1 AND TableName = ?2 AND RowKey = ?3 ORDER BY ColumnName");

  std::optional<std::int64_t> current;
  std::string statement;
  std::optional<std::pair<std::string, std::int64_t>> lastRow; // whose values were printed
  auto endEntry = [&] {
    if (current) out << IndentedStatement(statement) << "\n\n";
  };
  while (entries->Step()) {
    std::int64_t idJournal = entries->Int(0);
    if (idJournal != current) {
      endEntry();
      current = idJournal;
      lastRow.reset();
      statement = entries->Text(5);
      out << entries->Text(1) << EntryHeading(*entries) << "\n";
    }
    if (entries->IsNull(6)) continue; // an entry without rows
    out << "  " << entries->Text(6) << ": row " << entries->Int(7);
    if (!entries->IsNull(8)) out << ", vehicle " << entries->Int(8);
    out << "\n";
    // A row moved to another vehicle is listed under both: its values once.
    std::pair<std::string, std::int64_t> row{entries->Text(6), entries->Int(7)};
    if (lastRow == row) continue;
    lastRow = row;
    PrintValues(*values, idJournal, *entries, out);
  }
  endEntry();
}

} // namespace orvane::server
