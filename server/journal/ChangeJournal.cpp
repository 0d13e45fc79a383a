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

} // namespace

void RecordChange(Session& server, const JournalEntry& entry) {
  if (entry.RowsAffected == 0 && entry.Rows.empty()) return;
  ServerWriteTransaction transaction(server);
  Session::QueryHandle insert =
      server.Prepare("INSERT INTO server.orvane_journal"
                     " (ChangedAt, Script, Statement, ClientAddress, RowsAffected)"
                     " VALUES (?1, ?2, ?3, ?4, ?5) RETURNING idJournal");
  insert->Bind(1, JournalTimeNow())
      .Bind(2, entry.Script)
      .Bind(3, entry.Statement)
      .Bind(4, entry.ClientAddress)
      .Bind(5, entry.RowsAffected);
  if (!insert->Step()) throw std::runtime_error("the journal gave no number to its entry");
  const std::int64_t idJournal = insert->Int(0);
  insert->Run();

  Session::QueryHandle row =
      server.Prepare("INSERT INTO server.orvane_journal_rows (idJournal, TableName, RowKey, idVO)"
                     " VALUES (?1, ?2, ?3, ?4)");
  for (const ChangedRow& changed : entry.Rows) {
    row->Bind(1, idJournal).Bind(2, changed.Table).Bind(3, changed.Key);
    if (changed.IdVO)
      row->Bind(4, *changed.IdVO);
    else
      row->BindNull(4);
    row->Run();
  }
  transaction.Commit();
}

} // namespace orvane::server
