#include "scripts/SqlScripts.h"

#include "ScriptError.h"
#include "documents/XmlElements.h"
#include "journal/ChangeJournal.h"
#include "text/Cp1252.h"

namespace orvane::server {

std::string RunAxQuery(ClientSession& session, std::string_view sql) {
  std::unique_ptr<ClientStatement> statement = session.Prepare(sql, AxQueryRule);
  std::vector<std::string> names = statement->ColumnNames();
  std::string reply = "<AxQuery>";
  const std::size_t maxReply = session.Limits().MaxReplyBytes;
  while (statement->Step()) {
    reply += "<AXQuery>";
    for (int column = 0; column < static_cast<int>(names.size()); ++column)
      AppendElement(reply, names[column], statement->EditorText(column));
    reply += "</AXQuery>";
    if (reply.size() > maxReply)
      throw ScriptError("La réponse dépasse la taille permise de " +
                        std::to_string(maxReply / 1024) +
                        " Ko : la recherche doit être plus précise");
  }
  return reply + "</AxQuery>";
}

namespace {

// Before the statement runs, on the locked row: whether the save's version is the vehicle's. A
// save made on an older version is refused, unless it only names the version it has seen.
bool CheckShownVersion(ClientSession& session, Session& server, const JournalEntry& entry,
                       const WriteContext& context) {
  if (!context.Shown) return false;
  std::optional<std::int64_t> stored = session.LockedVehicleVersion(context.Shown->IdVO);
  if (!stored)
    throw ScriptError("Véhicule introuvable : " + std::to_string(context.Shown->IdVO) +
                      " : rien n'a été modifié");
  if (*stored == context.Shown->Version) return true;
  if (!context.Shown->RefusesStale) return false;
  VersionConflict conflict(*context.Shown, *stored);
  FindLastChange(server, conflict);
  RecordConflict(server, entry, conflict);
  throw conflict;
}

// After it: the save changed that vehicle's rows only; its version now, for the reply, when the
// save was made on the current one.
std::string VersionAfter(ClientSession& session, const JournalEntry& entry,
                         const WriteContext& context, bool madeOnCurrent) {
  if (!context.Shown) return {};
  for (const ChangedRow& row : entry.Rows)
    if (row.IdVO != context.Shown->IdVO)
      throw ScriptError("L'instruction modifie un autre véhicule que le véhicule " +
                        std::to_string(context.Shown->IdVO) + " affiché : rien n'a été modifié");
  if (!madeOnCurrent) return {};
  std::string element;
  AppendElement(element, VersionColumn,
                std::to_string(session.LockedVehicleVersion(context.Shown->IdVO).value_or(0)));
  return element;
}

} // namespace

std::string RunAxInsert(ClientSession& session, Session& server, std::string_view sql,
                        std::string_view clientAddress, const BeforeCommit& beforeCommit,
                        const WriteContext& context) {
  ClientWrite write(session, server);
  std::unique_ptr<ClientStatement> statement = session.Prepare(sql, AxInsertRule);
  JournalEntry change{AxInsertRule.Script,           Cp1252ToUtf8(sql), clientAddress, 0, {},
                      Cp1252ToUtf8(context.UserName)};
  const bool onCurrent = CheckShownVersion(session, server, change, context);
  while (statement->Step()) {
  }
  change.RowsAffected = statement->RowsChanged();
  change.Rows = session.TakeChangedRows();
  if (beforeCommit) beforeCommit(session, change);
  const std::string version = VersionAfter(session, change, context, onCurrent);
  RecordChange(server, change);
  write.Commit();
  std::string outParams;
  for (const auto& [marker, id] : statement->NewIdentifiers())
    AppendElement(outParams, std::string_view(marker).substr(1), std::to_string(id));
  return "<AxInsert><OutParams>" + outParams + "</OutParams>" + version + "</AxInsert>";
}

std::string RunAxUpdate(ClientSession& session, Session& server, std::string_view sql,
                        std::string_view clientAddress, const WriteContext& context) {
  ClientWrite write(session, server);
  std::unique_ptr<ClientStatement> statement = session.Prepare(sql, AxUpdateRule);
  JournalEntry change{AxUpdateRule.Script,           Cp1252ToUtf8(sql), clientAddress, 0, {},
                      Cp1252ToUtf8(context.UserName)};
  const bool onCurrent = CheckShownVersion(session, server, change, context);
  while (statement->Step()) {
  }
  change.RowsAffected = statement->RowsChanged();
  if (change.RowsAffected == 0 && BeginsWith(sql, "UPDATE"))
    throw ScriptError("Aucun enregistrement ne correspond à la condition : rien n'a été modifié");
  change.Rows = session.TakeChangedRows();
  const std::string version = VersionAfter(session, change, context, onCurrent);
  RecordChange(server, change);
  write.Commit();
  std::string reply = "<AxUpdate>";
  AppendElement(reply, "RowsAffected", std::to_string(change.RowsAffected));
  return reply + version + "</AxUpdate>";
}

std::string VersionConflictElement(const VersionConflict& conflict) {
  std::string element = "<VersionConflict>";
  AppendElement(element, "idVO", std::to_string(conflict.Shown.IdVO));
  AppendElement(element, "VersionShown", std::to_string(conflict.Shown.Version));
  AppendElement(element, "VersionFound", std::to_string(conflict.Found));
  AppendElement(element, "ChangedAt", conflict.ChangedAt);
  AppendElement(element, "ClientAddress", Utf8ToCp1252(conflict.ClientAddress));
  AppendElement(element, "UserName", Utf8ToCp1252(conflict.UserName));
  return element + "</VersionConflict>";
}

} // namespace orvane::server
