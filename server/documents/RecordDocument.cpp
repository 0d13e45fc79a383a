#include "ScriptError.h"
#include "documents/Documents.h"
#include "documents/XmlElements.h"
#include "schema/Schema.h"
#include "text/Cp1252.h"

#include <charconv>

namespace orvane::server {
namespace {

constexpr std::string_view UnknownRecord = "Véhicule introuvable";
constexpr std::string_view UnknownUser = "Utilisateur inconnu";

// Script errors are UTF-8 text; the identifier arrives as Windows-1252 bytes.
[[noreturn]] void Unknown(std::string_view what, std::string_view identifier) {
  throw ScriptError(std::string(what) + " : '" + Cp1252ToUtf8(identifier) + "'");
}

std::int64_t IdentifierOf(std::string_view text, std::string_view what) {
  std::int64_t value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    Unknown(what, text);
  return value;
}

// Appends the user's groups and concession; throws for an unknown user.
void AppendUser(std::string& document, Query& user, Query& groups, std::string_view userText) {
  if (!user.Step()) Unknown(UnknownUser, userText);
  document += "<GNames>";
  while (groups.Step())
    AppendElement(document, "GName", Utf8ToCp1252(groups.Text(0)));
  document += "</GNames><User>";
  AppendColumnElements(document, user);
  document += "</User>";
}

} // namespace

std::string RecordDocument(Session& db, std::string_view idTVO, std::string_view userId) {
  std::int64_t recordKey = IdentifierOf(idTVO, UnknownRecord);
  std::int64_t userKey = IdentifierOf(userId, UnknownUser);

  // Every statement is bound before the first is read, and the lists name the record by its
  // key: a database that can send statements together (PostgreSQL) answers in one round trip.
  Session::QueryHandle record = db.Prepare("SELECT * FROM tVehicles WHERE idtVO = ?1");
  record->Bind(1, recordKey);
  Session::QueryHandle user = db.Prepare("SELECT Concession AS UserConcession, Site AS UserSite "
                                         "FROM tUsers WHERE idUser = ?1");
  user->Bind(1, userKey);
  Session::QueryHandle groups =
      db.Prepare(R"(SELECT GName FROM tGroups JOIN tUserGroups USING (idGroup)
                                WHERE idUser = ?1 ORDER BY idGroup)");
  groups->Bind(1, userKey);
  const std::string ofTheRecord = " WHERE idVO = (SELECT idVO FROM tVehicles WHERE idtVO = ?1)";
  Session::QueryHandle photos =
      db.Prepare(std::string("SELECT idImage, NumImage, NomImage, DateImage FROM \"") +
                 std::string(PhotoLinkTable) + "\"" + ofTheRecord + " ORDER BY NumImage, idImage");
  photos->Bind(1, recordKey);
  Session::QueryHandle costs =
      db.Prepare(std::string("SELECT idFrevo, DateFrevo, LibelleFrevo, NComptable, "
                             "NomFournisseur, NFacture, TypeFrevo, MontantHT FROM \"") +
                 std::string(CostTable) + "\"" + ofTheRecord + " ORDER BY DateFrevo, idFrevo");
  costs->Bind(1, recordKey);

  if (!record->Step()) Unknown(UnknownRecord, idTVO);
  // The record comes first: the editor positions on the first tag beginning with "tVO".
  std::string document;
  document.reserve(16 * 1024); // a record with its lists: grown once at most
  document += "<AxInfoVO><tVO>";
  AppendColumnElements(document, *record);
  document += "</tVO>";
  AppendUser(document, *user, *groups, userId);
  AppendList(document, *photos, "Image");
  AppendList(document, *costs, "Frevo");
  document += "</AxInfoVO>";
  return document;
}

} // namespace orvane::server
