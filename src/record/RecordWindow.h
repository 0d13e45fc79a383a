#pragma once
// What the subsystems of the record shown (its save, cost grid, photos, search and reports) ask
// of the window that shows it: the host's values that their statements and requests carry, the
// requests to the server scripts, the load and display of the record, the vehicle it describes,
// and the Save button. The form is that window; each subsystem finds the controls it works with by
// name in the form.
#include "net/RequestOperations.h"

#include <string>
#include <string_view>

namespace orvane {

class RecordWindow {
public:
  // The root URL of the server scripts, the user's concession and the user's site, and the
  // root URL of the photos.
  virtual const std::string& ScriptsRoot() const = 0;
  virtual const std::string& Concession() const = 0;
  virtual const std::string& Site() const = 0;
  virtual const std::string& PhotoRoot() const = 0;

  // A request to a server script; its error text is shown to the user.
  virtual RequestResult HttpExecute(std::string_view Url, const std::string& FileName,
                                    ReplyKeeping Keeping = ReplyKeeping::Always) = 0;
  // A multipart POST to a server script, shown as HttpExecute shows a request.
  virtual RequestResult HttpPost(std::string_view Url, const std::string& FileName,
                                 MultipartForm Form) = 0;
  // Whether the window's last request failed.
  virtual bool LastRequestFailed() const = 0;

  // The URL of the record document of the record idTVO; loading the record at Url (with the
  // page PageInFront brought back in front), and whether it was loaded; showing the record
  // from the reply files.
  virtual std::string RecordUrl(std::string_view idTVO) const = 0;
  virtual bool LoadRecord(const std::string& Url, int PageInFront = 0) = 0;
  virtual void ShowRecord(int PageInFront = 0) = 0;

  // The vehicle of the record shown, for the commands that act on it (its cost rows, photos
  // and reports): its idVO as a statement writes it, or why there is none.
  struct StoredVehicle {
    std::string IdVO;    // digits only; empty when refused
    std::string Refusal; // for the user: a new record not stored yet, or an idVO that is none
  };
  virtual StoredVehicle StoredVehicleId() const = 0;

  // Whether anything waits to be saved, and the Save button that shows it.
  virtual bool HasPending() const = 0;
  virtual void UpdateSaveButton() = 0;

protected:
  ~RecordWindow() = default;
};

} // namespace orvane
