#pragma once
// Associating local photographs with the vehicle: each photo selected in the local list, in
// list order, gets the record's next photo name, is reduced to fit 640 x 480 and 120 x 90, both
// copies are uploaded by FTP into the photo server's "www/voimages" and linked to the record
// by the multipart POST to AxInsert; the first photo of a vehicle without a default becomes
// its default. The page's Memo tells the progress; a failure stops the run and says which
// photos were linked.
#include "net/RequestOperations.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class FtpClient;
class PhotoBrowser;
class PhotoSet;
class RecordWindow;
class ReductionQueue;
struct StoredPhotos;
class TControl;
class TForm;
class TMemo;

class PhotoAssociation {
public:
  // The photos come from the local browser's selection into the record's photo set, through
  // photoServer (the FTP client) and the window's requests; controls is the window's form,
  // where the page's controls and the labels the run writes are found by name.
  PhotoAssociation(PhotoSet& photos, const PhotoBrowser& localPhotos, RecordWindow& window,
                   FtpClient& photoServer, const TForm& controls)
      : Photos(photos), LocalPhotos(localPhotos), Window(window), PhotoServer(photoServer),
        Controls(controls) {}

  void BindHandlers();

  // Told what a run that went to its end linked ("3 photos liées"), core text for the user.
  std::function<void(const std::string& done)> OnLinked;

  // Sends the selected photos; the progress bar of the page shows photo k / n meanwhile.
  void czCmdAssociateImageClick(TControl& Sender);
  // Takes the reduction of the photo Source (the system's bytes), photo Index of Reductions,
  // saves both copies in the temporary folder as Dest and its small name, and uploads them,
  // logging in first when the run has not yet. Throws the error of the step that fails.
  void ReductionJPG(const std::string& Source, const std::string& Dest, ReductionQueue& Reductions,
                    int Index);

  // "V" + Id left-padded with "0" to 7 characters + "-" + Number left-padded to 2.
  static std::string PhotoName(std::string_view Id, int Number);
  // Dest with every ".jpg" replaced by "m.jpg", in any letter case.
  static std::string SmallName(std::string_view Dest);

private:
  // The number of the record's next photo: above LastNumImage and every number in use for the
  // vehicle Id on the server (its links' numbers and names, its default's name), and free of
  // files on the photo server, so that no photo's file is ever replaced. Logs in to the photo
  // server when the run has not yet.
  int NextPhotoNumber(const std::string& Id, const StoredPhotos& Stored);
  // The number that the name of one of the vehicle Id's photos carries, 0 for another name.
  static int NumberInName(std::string_view Id, std::string_view Name);
  // Links the uploaded photo Name to the vehicle Id: what came of the request.
  RequestResult LinkPhoto(const std::string& Id, int Number, const std::string& Name,
                          const std::string& Stamp);
  void ConnectPhotoServer();
  TMemo& Memo() const;

  PhotoSet& Photos;
  const PhotoBrowser& LocalPhotos;
  RecordWindow& Window;
  FtpClient& PhotoServer;
  const TForm& Controls;
};

} // namespace orvane
