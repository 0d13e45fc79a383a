#include "photos/PhotoAssociation.h"

#include "net/FtpClient.h"
#include "net/NetError.h"
#include "photos/PhotoBrowser.h"
#include "photos/PhotoSet.h"
#include "photos/ReductionQueue.h"
#include "platform/DateTime.h"
#include "platform/EventLog.h"
#include "platform/FileReplace.h"
#include "platform/Folders.h"
#include "record/RecordWindow.h"
#include "record/SqlValues.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <algorithm>

namespace orvane {
namespace {

std::string LeftPadded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string_view Bytes(const std::vector<std::uint8_t>& data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// Disconnects the FTP client however a run ends.
class FtpSession {
public:
  explicit FtpSession(FtpClient& client) : Client(client) {}
  ~FtpSession() { Client.Disconnect(); }
  FtpSession(const FtpSession&) = delete;
  FtpSession& operator=(const FtpSession&) = delete;

private:
  FtpClient& Client;
};

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + name;
  return text;
}

} // namespace

void PhotoAssociation::BindHandlers() {
  Controls.Control<TJvXPButton>("czCmdAssociateImage").OnClick = [this](TControl& sender) {
    czCmdAssociateImageClick(sender);
  };
}

TMemo& PhotoAssociation::Memo() const {
  return Controls.Control<TMemo>("Memo");
}

std::string PhotoAssociation::PhotoName(std::string_view Id, int Number) {
  return "V" + LeftPadded(std::string(Id), 7) + "-" + LeftPadded(std::to_string(Number), 2);
}

int PhotoAssociation::NumberInName(std::string_view Id, std::string_view Name) {
  const std::string prefix = "V" + LeftPadded(std::string(Id), 7) + "-";
  if (!Name.starts_with(prefix)) return 0;
  return PhotoSet::PhotoNumber(std::string(Name.substr(prefix.size())));
}

std::string PhotoAssociation::SmallName(std::string_view Dest) {
  std::string small;
  for (std::size_t i = 0; i < Dest.size();) {
    if (UpperCase(std::string(Dest.substr(i, 4))) == ".JPG") {
      small += "m.jpg";
      i += 4;
    } else {
      small += Dest[i++];
    }
  }
  return small;
}

void PhotoAssociation::czCmdAssociateImageClick(TControl&) {
  std::vector<std::string> sources;
  for (const TListItem* item : LocalPhotos.SourceList().SelectedItems())
    sources.push_back(LocalPhotos.SourcePath(*item));
  if (sources.empty()) return;
  const std::optional<std::string> id = Photos.CommandVehicleId();
  if (!id) return;
  BusyCursor busy;
  const FtpSession session(PhotoServer);
  ReductionQueue reductions(sources, ReductionQueue::UsualAhead());
  const int count = static_cast<int>(sources.size());
  // Shown for the run only, however it ends.
  struct ShownProgress {
    TProgressBar& Bar;
    explicit ShownProgress(TProgressBar& bar) : Bar(bar) { Bar.SetVisible(true); }
    ~ShownProgress() { Bar.SetVisible(false); }
  } progress(Controls.Control<TProgressBar>("ProgressAssociation"));
  std::vector<std::string> linked;
  for (int index = 0; index < count; ++index) {
    std::string failure;
    try {
      const std::string step = "photo " + std::to_string(index + 1) + " / " + std::to_string(count);
      progress.Bar.SetCaption(step);
      progress.Bar.SetProgress(index, count);
      Memo().Clear();
      Memo().AddLine(step);
      std::string unread;
      const std::optional<StoredPhotos> stored = Photos.QueryStoredPhotos(*id, unread);
      if (!stored)
        throw std::runtime_error(
            Utf8ToCp1252("Les photos du véhicule n'ont pas pu être lues sur le serveur : ") +
            unread);
      const int number = NextPhotoNumber(*id, *stored);
      const std::string name = PhotoName(*id, number);
      const std::string stamp = FormatDateTime("yyyy-mm-dd hh:nn:ss", Now());
      ReductionJPG(sources[static_cast<std::size_t>(index)], name + ".jpg", reductions, index);
      if (const RequestResult link = LinkPhoto(*id, number, name, stamp); !link.Succeeded())
        throw std::runtime_error(Utf8ToCp1252("Les fichiers " + name + ".jpg et " + name +
                                              "m.jpg sont transférés mais ne sont pas liés à la "
                                              "fiche : ") +
                                 link.ErrorText);
      linked.push_back(name);
      // The first photo of a vehicle without a default becomes it, so that the list and the
      // sales sheet show one.
      const bool becomesDefault = !stored->DefaultLinked();
      const RequestResult madeDefault =
          becomesDefault ? Photos.SetDefaultPhoto(*id, name) : RequestResult{};
      std::vector<std::string> subItems{FormatDateTime("dd/mm/yy hh:nn:ss", Now())};
      if (becomesDefault && madeDefault.Succeeded()) subItems.push_back("***");
      Controls.Control<TListView>("cListImageVO").AddItem(name, std::move(subItems));
      progress.Bar.SetProgress(index + 1, count);
      if (!madeDefault.Succeeded())
        throw std::runtime_error(
            Utf8ToCp1252("La photo " + name +
                         " est liée mais n'a pas pu devenir la photo par défaut : ") +
            madeDefault.ErrorText);
      continue;
    } catch (const NetError& error) {
      // The user is told what to do in plain French; the client's text goes to the log.
      WriteLog(std::string("Association des photos : ") + error.what());
      failure = NetFailureText(error);
    } catch (...) {
      failure = ExceptionMessage(std::current_exception());
    }
    const std::string linkedLine = linked.empty()
                                       ? Utf8ToCp1252("Aucune photo liée.")
                                       : Utf8ToCp1252("Photos liées : ") + Joined(linked) + ".";
    Memo().AddLine(failure);
    Memo().AddLine(linkedLine);
    throw std::runtime_error("photo " + std::to_string(index + 1) + " / " + std::to_string(count) +
                             " (" + PathForDisplay(sources[static_cast<std::size_t>(index)]) +
                             ") : " + failure + "\n" + linkedLine);
  }
  if (OnLinked)
    OnLinked(count == 1 ? Utf8ToCp1252("1 photo liée")
                        : std::to_string(count) + Utf8ToCp1252(" photos liées"));
}

int PhotoAssociation::NextPhotoNumber(const std::string& Id, const StoredPhotos& Stored) {
  int highest = std::max(Photos.LastNumImage, NumberInName(Id, Stored.Default));
  for (const StoredPhotos::Link& link : Stored.Links)
    highest = std::max({highest, link.Number, NumberInName(Id, link.Name)});
  // The files of a photo unlinked since stay on the photo server: its number is passed over.
  ConnectPhotoServer();
  int number = highest + 1;
  while (PhotoServer.Exists(PhotoName(Id, number) + ".jpg") ||
         PhotoServer.Exists(PhotoName(Id, number) + "m.jpg"))
    ++number;
  // The number stays used even when a later step fails.
  Photos.LastNumImage = number;
  return number;
}

void PhotoAssociation::ConnectPhotoServer() {
  // One login for the whole run; the run's session disconnects however it ends.
  if (PhotoServer.Connected()) return;
  PhotoServer.Connect();
  PhotoServer.ChangeDir("www/voimages");
}

void PhotoAssociation::ReductionJPG(const std::string& Source, const std::string& Dest,
                                    ReductionQueue& Reductions, int Index) {
  Memo().AddLine(Utf8ToCp1252("Réduction & Transferts de : ") + PathForDisplay(Source) +
                 " vers : " + Dest);
  ReducedPhoto reduced = Reductions.Take(Index, [] { Application().ProcessMessages(); });
  Memo().AddLine("...");
  Controls.Control<TImage>("VOImage").SetPicture(std::move(reduced.Photo));
  const std::string folder = TempFolder();
  const std::string small = SmallName(Dest);
  const std::string photoFile = JoinPath(folder, Dest), smallFile = JoinPath(folder, small);
  ReplaceFileContents(photoFile, Bytes(reduced.PhotoJpeg), "the reduced photo");
  ReplaceFileContents(smallFile, Bytes(reduced.SmallJpeg), "the small photo");
  ConnectPhotoServer();
  PhotoServer.Put(photoFile, Dest);
  Memo().AddLine("...");
  PhotoServer.Put(smallFile, small);
  Memo().AddLine(Utf8ToCp1252("...Transfert Terminé."));
}

RequestResult PhotoAssociation::LinkPhoto(const std::string& Id, int Number,
                                          const std::string& Name, const std::string& Stamp) {
  const std::string statement =
      "INSERT INTO [tVO - Liens Images] (idImage, idVO, NumImage, NomImage, DateImage)"
      " VALUES (:NewID, " +
      Id + ", " + std::to_string(Number) + ", " + SqlText(Name) + ", " + SqlText(Stamp) + ")";
  Controls.Control<TLabel>("LbDebugInfo2").SetCaption(statement);
  const std::string folder = TempFolder();
  MultipartForm form;
  form.AddField("NFImage", Name + ".jpg");
  form.AddField("XMLC_OutputFormat", "XML");
  form.AddField("SQLExecute", statement);
  form.AddField("MAX_FILE_SIZE", "4096000");
  form.AddFile("File", JoinPath(folder, Name + ".jpg"), "file");
  form.AddField("NFImageMini", Name + "m.jpg");
  form.AddFile("File", JoinPath(folder, Name + "m.jpg"), "file");
  // The full address: a bare script name would resolve against the client's last request.
  const std::string replyFile = ReplyFile("XmlAXInsert.xml");
  const RequestResult result = Window.HttpPost(
      Window.ScriptsRoot() + "AxInsert?XMLC_OutputFormat=XML" + Photos.CommandVersion(), replyFile,
      std::move(form));
  if (result.Succeeded()) Photos.TakeCommandVersion(replyFile);
  return result;
}

} // namespace orvane
