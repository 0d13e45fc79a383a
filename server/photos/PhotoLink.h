#pragma once
// The photos posted with a photo link, kept in the photo folder once the link's INSERT has run
// and before it commits: only under the names of the link the database holds (the vehicle's
// idVO and the link's number, as the editor names them: "V0001234-02.jpg" and its small one
// "V0001234-02m.jpg"), only when they are JPEG files the server reads, and never over the photo
// of another link. The files written are listed in the journal's entry of the insert.
#include "db/ClientSession.h"
#include "journal/ChangeJournal.h"
#include "photos/PhotoFolder.h"

#include <string>
#include <vector>

namespace orvane::server {

struct PostedPhoto {
  std::string Name; // as the form names it, without a folder part
  std::string Contents;
};

// The photo and then its small one. Throws ScriptError with a message for the user when the
// insert is not of one photo link, a name is not the link's, a file is not a readable JPEG or
// can't be written; the caller then undoes the insert.
void KeepLinkedPhotos(ClientSession& session, JournalEntry& change, const PhotoFolder& folder,
                      const std::vector<PostedPhoto>& photos);

} // namespace orvane::server
