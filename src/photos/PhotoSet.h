#pragma once
// The record's photo set, on the right half of the photo page: the list of the photos linked
// to the vehicle (its default one marked "***"), the selected photo downloaded from the photo
// web root into the two views, and the commands that make a photo the default or unlink it.
#include "net/RequestOperations.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class HttpClient;
class RecordSession;
class RecordWindow;
class TControl;
class TForm;
class TImage;
class TListItem;
class TListView;

// What the server holds of a vehicle's photos at the moment it is asked.
struct StoredPhotos {
  struct Link {
    int Number; // NumImage, 0 when it is no number
    std::string Name;
  };
  std::string Default;     // the vehicle's NomImage
  std::vector<Link> Links; // in the order of the record's list

  // Whether the default names a photo linked to the vehicle.
  bool DefaultLinked() const;
};

class PhotoSet {
public:
  // images is the client that downloads the photos; controls is the window's form, where the
  // photo page's controls and the labels the commands write are found by name.
  PhotoSet(RecordSession& record, RecordWindow& window, HttpClient& images, const TForm& controls)
      : Record(record), Window(window), Images(images), Controls(controls) {}

  // The highest photo number of the record, 0 when it has none; the association counts on.
  int LastNumImage = 0;

  // Binds the list's selection and the two commands.
  void BindHandlers();

  // Fills the record's list and LastNumImage from the record document.
  void GetDataImages();
  // The list alone, as GetDataImages fills it, LastNumImage left as it is.
  void ListRecordPhotos();
  // Selects the default photo ("***") in the record's list, which shows it, unless a photo is
  // selected already.
  void ShowDefaultPhoto();
  // Downloads the JPEG at Url through the images client and shows it in Picture, or the
  // placeholder.
  void LoadWebImage(TImage& Picture, const std::string& Url);
  void cListImageVOSelectItem(TControl& Sender, TListItem& Item, bool Selected);
  void czCmdDefaultImageVOClick(TControl& Sender);
  void czCmdDeleteImageVOClick(TControl& Sender);

  // A record load or the list rebuilt: both views and the reduced copy of the last photo
  // associated show the placeholder until a photo is selected.
  void Reset();
  // Shows the placeholder picture in Picture.
  void ShowPlaceholder(TImage& Picture) const;

  // "NumImage" read as an integer, 0 when it is none.
  static int PhotoNumber(const std::string& Text);
  // The photo web root address of the photo Name (without extension).
  std::string PhotoAddress(std::string_view Name) const;
  // The idVO of the record in view, for a command that acts on it: none while a new record is
  // unsaved or when it is no number, the reason shown in LbDebugInfo0.
  std::optional<std::string> CommandVehicleId() const;
  // The photos of the vehicle Id as the server holds them now; none when a request failed, its
  // error in LbDebugInfo0 and in Failure.
  std::optional<StoredPhotos> QueryStoredPhotos(const std::string& Id, std::string& Failure);
  // Sends the photo statement through AxUpdate: what came of the request.
  RequestResult SendPhotoStatement(const std::string& statement, std::string_view replyName);
  // A photo command raises the vehicle's version as a page save does. It names the version it
  // has seen (it overwrites nothing the user saw, so it is never refused for a newer one) and
  // takes the version its reply answers, which the server gives only when the one seen was
  // current: the user's next save is not refused for the user's own photo change, and is still
  // refused for another user's change.
  std::string CommandVersion() const;
  void TakeCommandVersion(const std::string& replyFile);
  // Makes the photo Name the default of the vehicle Id (none for an empty name).
  RequestResult SetDefaultPhoto(const std::string& Id, const std::string& Name);

private:
  TListView& RecordList() const;

  RecordSession& Record;
  RecordWindow& Window;
  HttpClient& Images;
  const TForm& Controls;
};

} // namespace orvane
