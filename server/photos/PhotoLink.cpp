#include "photos/PhotoLink.h"

#include "ScriptError.h"
#include "reports/JpegSurface.h"
#include "schema/Schema.h"
#include "text/Cp1252.h"

#include <stdexcept>

namespace orvane::server {
namespace {

std::string ZeroPadded(std::int64_t number, std::size_t width) {
  std::string text = std::to_string(number);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// The folder the journal names the files by.
constexpr std::string_view kJournalFolder = "voimages/";

} // namespace

void KeepLinkedPhotos(ClientSession& session, JournalEntry& change, const PhotoFolder& folder,
                      const std::vector<PostedPhoto>& photos) {
  if (photos.empty()) return;
  if (change.Rows.size() != 1 || change.Rows[0].Table != PhotoLinkTable || !change.Rows[0].IdVO)
    throw ScriptError("Des photos ne s'enregistrent qu'avec l'ajout d'un seul lien de photo à "
                      "un véhicule");
  const ChangedRow link = change.Rows[0];
  const std::string table = "\"" + std::string(PhotoLinkTable) + "\"";
  std::optional<std::int64_t> number =
      session.ReadInWrite("SELECT NumImage FROM " + table + " WHERE idImage = ?1", {link.Key});
  if (!number) throw ScriptError("Le lien de photo n'a pas de numéro de photo");
  if (session.ReadInWrite("SELECT count(*) FROM " + table +
                              " WHERE idVO = ?1 AND NumImage = ?2 AND idImage <> ?3",
                          {*link.IdVO, *number, link.Key}) > 0)
    throw ScriptError("Le véhicule " + std::to_string(*link.IdVO) + " a déjà une photo n° " +
                      std::to_string(*number) + " : ses fichiers ne sont pas remplacés");

  const std::string stem = "V" + ZeroPadded(*link.IdVO, 7) + "-" + ZeroPadded(*number, 2);
  const std::string names[] = {stem + ".jpg", stem + "m.jpg"};
  for (std::size_t i = 0; i < photos.size() && i < std::size(names); ++i) {
    const PostedPhoto& photo = photos[i];
    if (photo.Name != names[i])
      throw ScriptError("Le fichier « " + Cp1252ToUtf8(photo.Name) + " » n'est pas nommé comme " +
                        "la photo liée (" + names[i] + ") : rien n'a été enregistré");
    try {
      CheckJpeg(photo.Contents);
    } catch (const std::runtime_error& error) {
      throw ScriptError("Le fichier « " + names[i] + " » n'est pas une image JPEG lisible (" +
                        error.what() + ") : rien n'a été enregistré");
    }
  }
  for (std::size_t i = 0; i < photos.size() && i < std::size(names); ++i) {
    folder.Write(names[i], photos[i].Contents);
    change.Rows.push_back({std::string(kJournalFolder) + names[i], link.Key, link.IdVO});
  }
}

} // namespace orvane::server
