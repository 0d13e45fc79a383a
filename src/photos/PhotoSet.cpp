#include "photos/PhotoSet.h"

#include "net/HttpClient.h"
#include "net/NetError.h"
#include "net/UrlText.h"
#include "photos/JpegCodec.h"
#include "record/RecordSession.h"
#include "record/RecordWindow.h"
#include "record/SaveConflict.h"
#include "record/SqlValues.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <algorithm>
#include <charconv>

namespace orvane {
namespace {

// The photo page: Sheet06.
constexpr int PhotoPage = 6;

} // namespace

bool StoredPhotos::DefaultLinked() const {
  return !Default.empty() && std::any_of(Links.begin(), Links.end(),
                                         [&](const Link& link) { return link.Name == Default; });
}

int PhotoSet::PhotoNumber(const std::string& Text) {
  int number = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), number);
  // A number too large for an int counts as none too.
  return error == std::errc() && end == Text.data() + Text.size() ? number : 0;
}

void PhotoSet::BindHandlers() {
  RecordList().OnSelectItem = [this](TControl& sender, TListItem& item, bool selected) {
    cListImageVOSelectItem(sender, item, selected);
  };
  Controls.Control<TJvXPButton>("czCmdDefaultImageVO").OnClick = [this](TControl& sender) {
    czCmdDefaultImageVOClick(sender);
  };
  Controls.Control<TJvXPButton>("czCmdDeleteImageVO").OnClick = [this](TControl& sender) {
    czCmdDeleteImageVOClick(sender);
  };
}

TListView& PhotoSet::RecordList() const {
  return Controls.Control<TListView>("cListImageVO");
}

void PhotoSet::GetDataImages() {
  LastNumImage = 0;
  ListRecordPhotos();
}

void PhotoSet::ListRecordPhotos() {
  TListView& list = RecordList();
  list.ClearItems();
  // A new record has no photo yet; the document is still the previous vehicle's.
  if (Record.NewRecord()) return;
  TXml record = Record.VODoc();
  XmlFind(record, "tVO");
  const std::string defaultName = ElementText(record, "NomImage");
  TXml photos = Record.VODoc();
  XmlFind(photos, "ImageS");
  while (XmlNext(photos, "Image") != 0) {
    const std::string name = ElementText(photos, "NomImage");
    LastNumImage = std::max(LastNumImage, PhotoNumber(ElementText(photos, "NumImage")));
    std::vector<std::string> subItems{ElementText(photos, "DateImage")};
    if (!defaultName.empty() && name == defaultName) subItems.push_back("***");
    list.AddItem(name, std::move(subItems));
  }
}

void PhotoSet::ShowDefaultPhoto() {
  auto& list = Controls.Control<TListView>("cListImageVO");
  if (list.Selected()) return;
  for (int index = 0; index < list.ItemCount(); ++index) {
    const std::vector<std::string>& subItems = list.Item(index).SubItems();
    if (subItems.size() > 1 && subItems[1] == "***") return list.SelectItem(index);
  }
}

void PhotoSet::ShowPlaceholder(TImage& Picture) const {
  Picture.SetPicture(Controls.Control<TImage>("ImageNoPhoto").Picture());
}

void PhotoSet::Reset() {
  for (const char* view : {"ImageVO", "ImageMini", "VOImage"})
    ShowPlaceholder(Controls.Control<TImage>(view));
}

std::string PhotoSet::PhotoAddress(std::string_view Name) const {
  return Window.PhotoRoot() + UrlPathSegment(Name) + ".jpg";
}

void PhotoSet::LoadWebImage(TImage& Picture, const std::string& Url) {
  // A photo missing on the server, or no JPEG, shows the placeholder; nothing is reported.
  try {
    const std::string data = Images.Get(Url);
    Picture.SetPicture(
        DecodeJpeg({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, Url));
  } catch (const NetError&) {
    ShowPlaceholder(Picture);
  } catch (const JpegError&) {
    ShowPlaceholder(Picture);
  }
}

void PhotoSet::cListImageVOSelectItem(TControl&, TListItem& Item, bool Selected) {
  if (!Selected) return;
  TImage& large = Controls.Control<TImage>("ImageVO");
  TImage& small = Controls.Control<TImage>("ImageMini");
  if (Item.Caption().empty()) {
    ShowPlaceholder(large);
    ShowPlaceholder(small);
    return;
  }
  BusyCursor busy;
  const std::string address = PhotoAddress(Item.Caption());
  LoadWebImage(large, address);
  LoadWebImage(small, address);
}

std::optional<std::string> PhotoSet::CommandVehicleId() const {
  const RecordWindow::StoredVehicle vehicle = Window.StoredVehicleId();
  if (!vehicle.IdVO.empty()) return vehicle.IdVO;
  Controls.Control<TLabel>("LbDebugInfo0").SetCaption(vehicle.Refusal);
  return std::nullopt;
}

std::optional<StoredPhotos> PhotoSet::QueryStoredPhotos(const std::string& Id,
                                                        std::string& Failure) {
  // The rows of the query sql, in the reply file replyName; none when the request failed.
  const auto rows = [&](const std::string& sql,
                        std::string_view replyName) -> std::optional<std::vector<TXml>> {
    const std::string replyFile = ReplyFile(replyName);
    const RequestResult result = Window.HttpExecute(
        Window.ScriptsRoot() + "AxQuery?XMLC_OutputFormat=XML&SQL=" + QueryValue(sql), replyFile);
    if (!result.Succeeded()) {
      Failure = result.ErrorText;
      return std::nullopt;
    }
    TXml reply;
    reply.Source = LoadTextFile(replyFile);
    XmlFind(reply, "AxQuery");
    std::vector<TXml> found;
    while (XmlNext(reply, "AXQuery") != 0)
      found.push_back(reply);
    return found;
  };
  const auto vehicle =
      rows("Select NomImage From tVehicles Where idVO=" + Id, "XmlAXQueryDefault.xml");
  if (!vehicle) return std::nullopt;
  const auto links = rows("Select NumImage, NomImage From [tVO - Liens Images] Where idVO=" + Id +
                              " Order By NumImage, idImage",
                          "XmlAXQueryImage.xml");
  if (!links) return std::nullopt;
  StoredPhotos stored;
  if (!vehicle->empty()) stored.Default = ElementText(vehicle->front(), "NomImage");
  for (const TXml& link : *links)
    stored.Links.push_back(
        {PhotoNumber(ElementText(link, "NumImage")), ElementText(link, "NomImage")});
  return stored;
}

void PhotoSet::czCmdDefaultImageVOClick(TControl&) {
  TListItem* photo = RecordList().Selected();
  if (!photo) return;
  const std::optional<std::string> id = CommandVehicleId();
  if (!id) return;
  if (SetDefaultPhoto(*id, photo->Caption()).Succeeded())
    Window.LoadRecord(Record.CurrentUrl(), PhotoPage);
}

void PhotoSet::czCmdDeleteImageVOClick(TControl&) {
  TListItem* photo = RecordList().Selected();
  if (!photo) return;
  const std::optional<std::string> id = CommandVehicleId();
  if (!id) return;
  const std::string name = photo->Caption();
  std::string failure; // shown in LbDebugInfo0 already
  const std::optional<StoredPhotos> stored = QueryStoredPhotos(*id, failure);
  if (!stored) return;
  // The default moves to the first photo still linked, or goes, before the link does: no
  // default is ever left naming an unlinked photo, which the sales sheet would still print.
  if (stored->Default == name) {
    std::string next;
    for (const StoredPhotos::Link& link : stored->Links)
      if (link.Name != name) {
        next = link.Name;
        break;
      }
    if (!SetDefaultPhoto(*id, next).Succeeded()) return;
  }
  if (SendPhotoStatement("Delete * From [tVO - Liens Images] where idVO=" + *id +
                             " and NomImage=" + SqlText(name),
                         "XmlAXDelete.xml")
          .Succeeded())
    Window.LoadRecord(Record.CurrentUrl(), PhotoPage);
}

RequestResult PhotoSet::SetDefaultPhoto(const std::string& Id, const std::string& Name) {
  return SendPhotoStatement("Update tVehicles set NomImage=" + SqlText(Name) + " where idVO=" + Id,
                            "XmlAXUpdate.xml");
}

RequestResult PhotoSet::SendPhotoStatement(const std::string& statement,
                                           std::string_view replyName) {
  Controls.Control<TLabel>("LbDebugInfo2").SetCaption(statement);
  const std::string replyFile = ReplyFile(replyName);
  const RequestResult result =
      Window.HttpExecute(Window.ScriptsRoot() + "AxUpdate?XMLC_OutputFormat=XML" +
                             CommandVersion() + "&SQLExecute=" + QueryValue(statement),
                         replyFile);
  if (result.Succeeded()) TakeCommandVersion(replyFile);
  return result;
}

std::string PhotoSet::CommandVersion() const {
  return VersionParameters(Record, Window.StoredVehicleId().IdVO, "VersionVOSeen");
}

void PhotoSet::TakeCommandVersion(const std::string& replyFile) {
  TakeSavedVersion(Record, ReplyOf(replyFile));
}

} // namespace orvane
