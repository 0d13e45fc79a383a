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

std::string RunAxInsert(ClientSession& session, Session& server, std::string_view sql,
                        std::string_view clientAddress, const BeforeCommit& beforeCommit) {
  ClientWrite write(session, server);
  std::unique_ptr<ClientStatement> statement = session.Prepare(sql, AxInsertRule);
  while (statement->Step()) {
  }
  JournalEntry change{AxInsertRule.Script, Cp1252ToUtf8(sql), clientAddress,
                      statement->RowsChanged(), session.TakeChangedRows()};
  if (beforeCommit) beforeCommit(session, change);
  RecordChange(server, change);
  write.Commit();
  std::string outParams;
  for (const auto& [marker, id] : statement->NewIdentifiers())
    AppendElement(outParams, std::string_view(marker).substr(1), std::to_string(id));
  return "<AxInsert><OutParams>" + outParams + "</OutParams></AxInsert>";
}

std::string RunAxUpdate(ClientSession& session, Session& server, std::string_view sql,
                        std::string_view clientAddress) {
  ClientWrite write(session, server);
  std::unique_ptr<ClientStatement> statement = session.Prepare(sql, AxUpdateRule);
  while (statement->Step()) {
  }
  std::int64_t changed = statement->RowsChanged();
  if (changed == 0 && BeginsWith(sql, "UPDATE"))
    throw ScriptError("Aucun enregistrement ne correspond à la condition : rien n'a été modifié");
  RecordChange(server, {AxUpdateRule.Script, Cp1252ToUtf8(sql), clientAddress, changed,
                        session.TakeChangedRows()});
  write.Commit();
  std::string reply = "<AxUpdate>";
  AppendElement(reply, "RowsAffected", std::to_string(changed));
  return reply + "</AxUpdate>";
}

} // namespace orvane::server
