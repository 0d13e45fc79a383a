#include "journal/ChangeJournal.h"

#include "db/Transactions.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace orvane::server {
namespace {

// The time as the journal stores it: "yyyy-mm-dd hh:mm:ss", UTC.
std::string JournalTimeNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// The entry's own line; its number.
std::int64_t InsertEntry(Session& server, const JournalEntry& entry,
                         const VersionConflict* conflict) {
  Session::QueryHandle insert = server.Prepare(
      "INSERT INTO server.orvane_journal (ChangedAt, Script, Statement, ClientAddress,"
      " RowsAffected, UserName, ConflictVO, VersionShown, VersionFound)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING idJournal");
  insert->Bind(1, JournalTimeNow())
      .Bind(2, entry.Script)
      .Bind(3, entry.Statement)
      .Bind(4, entry.ClientAddress)
      .Bind(5, entry.RowsAffected);
  if (entry.UserName.empty())
    insert->BindNull(6);
  else
    insert->Bind(6, entry.UserName);
  if (conflict)
    insert->Bind(7, conflict->Shown.IdVO).Bind(8, conflict->Shown.Version).Bind(9, conflict->Found);
  else
    insert->BindNull(7).BindNull(8).BindNull(9);
  if (!insert->Step()) throw std::runtime_error("the journal gave no number to its entry");
  const std::int64_t idJournal = insert->Int(0);
  insert->Run();
  return idJournal;
}

} // namespace

void RecordChange(Session& server, const JournalEntry& entry) {
  if (entry.RowsAffected == 0 && entry.Rows.empty()) return;
  ServerWriteTransaction transaction(server);
  const std::int64_t idJournal = InsertEntry(server, entry, nullptr);
  Session::QueryHandle row =
      server.Prepare("INSERT INTO server.orvane_journal_rows (idJournal, TableName, RowKey, idVO)"
                     " VALUES (?1, ?2, ?3, ?4)");
  Session::QueryHandle value =
      server.Prepare("INSERT INTO server.orvane_journal_values"
                     " (idJournal, TableName, RowKey, ColumnName, OldValue, NewValue)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  auto bindOptional = [&](int index, const std::optional<std::string>& text) {
    if (text)
      value->Bind(index, *text);
    else
      value->BindNull(index);
  };
  for (const ChangedRow& changed : entry.Rows) {
    row->Bind(1, idJournal).Bind(2, changed.Table).Bind(3, changed.Key);
    if (changed.IdVO)
      row->Bind(4, *changed.IdVO);
    else
      row->BindNull(4);
    row->Run();
    for (const ChangedValue& column : changed.Values) {
      value->Bind(1, idJournal).Bind(2, changed.Table).Bind(3, changed.Key).Bind(4, column.Column);
      bindOptional(5, column.Old);
      bindOptional(6, column.New);
      value->Run();
    }
  }
  transaction.Commit();
}

void RecordConflict(Session& server, const JournalEntry& entry, const VersionConflict& conflict) {
  ServerWriteTransaction transaction(server);
  InsertEntry(server, entry, &conflict);
  transaction.Commit();
}

void FindLastChange(Session& server, VersionConflict& conflict) {
  ReadTransaction snapshot(server);
  Session::QueryHandle last = server.Prepare(
      "SELECT ChangedAt, ClientAddress, UserName FROM server.orvane_journal WHERE idJournal ="
      " (SELECT max(idJournal) FROM server.orvane_journal_rows WHERE idVO = ?1)");
  last->Bind(1, conflict.Shown.IdVO);
  if (!last->Step()) return;
  conflict.ChangedAt = last->Text(0);
  conflict.ClientAddress = last->Text(1);
  if (!last->IsNull(2)) conflict.UserName = last->Text(2);
}

} // namespace orvane::server
