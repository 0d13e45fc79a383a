#include "photos/PhotoBrowser.h"

#include "photos/JpegCodec.h"
#include "photos/PhotoOrientation.h"
#include "photos/PhotoSet.h"
#include "platform/DateTime.h"
#include "platform/Desktop.h"
#include "platform/DirectoryListing.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "text/Cp1252.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

// The list writes the dates of its files with this pattern, and its sorter reads them so.
constexpr std::string_view ListedDate = "dd/mm/yy";

const std::string& PhotoColumnCaption() {
  static const std::string caption = Utf8ToCp1252("Nom du Cliché");
  return caption;
}

} // namespace

PhotoBrowser::PhotoBrowser(PhotoSet& photos, const TForm& controls)
    : Photos(photos), Controls(controls) {}

PhotoBrowser::~PhotoBrowser() = default;

void PhotoBrowser::BindHandlers() {
  Controls.Control<TJvXPButton>("czCmdSelPathListImage").OnClick = [this](TControl& sender) {
    czCmdSelPathListImageClick(sender);
  };
  Controls.Control<TJvXPButton>("czCmdRefreshListImage").OnClick = [this](TControl& sender) {
    czCmdRefreshListImageClick(sender);
  };
  TListView& list = SourceList();
  list.MultiSelect = true;
  list.OnSelectItem = [this](TControl& sender, TListItem& item, bool selected) {
    cListImageSourceSelectItem(sender, item, selected);
  };
}

TListView& PhotoBrowser::SourceList() const {
  return Controls.Control<TListView>("cListImageSource");
}

std::string PhotoBrowser::SettingsFile() {
  return JoinPath(TempFolder(), "TAxOrvane.ini");
}

std::string PhotoBrowser::SourcePath(const TListItem& Item) const {
  return JoinPath(ImagePath, Item.Data);
}

void PhotoBrowser::LoadInfoCliche() {
  TListView& source = SourceList();
  if (source.ColumnCount() >= 2) return;
  source.SetViewStyle(TViewStyle::vsReport);
  source.AddColumn(PhotoColumnCaption(), 125);
  source.AddColumn("Date", 125);
  source.SetShowColumnHeaders(true);
  auto& record = Controls.Control<TListView>("cListImageVO");
  record.SetViewStyle(TViewStyle::vsReport);
  record.AddColumn(PhotoColumnCaption(), 110);
  record.AddColumn("Date", 125);
  record.AddColumn("***", 40);
  record.SetShowColumnHeaders(true);
  std::string folder;
  try {
    folder = TIniFile(SettingsFile()).ReadString("Options", "PathImages", "");
  } catch (const std::exception& error) {
    Controls.Control<TLabel>("LbDebugInfo0")
        .SetCaption(Utf8ToCp1252("Le répertoire des clichés mémorisé n'a pas pu être lu : ") +
                    error.what());
  }
  // The settings file holds core text.
  ShowListeImages(Cp1252ToUtf8(folder));
}

void PhotoBrowser::ShowListeImages(const std::string& Folder) {
  ImagePath = Folder;
  Controls.Control<TEdit>("cTxtPathImage").SetText(Utf8ToCp1252(Folder));
  Photos.ShowPlaceholder(Controls.Control<TImage>("ImageSelection"));
  Controls.Control<TJvXPButton>("czCmdAssociateImage").SetEnabled(false);
  TListView& list = SourceList();
  // The old sorter lets go of the column clicks before the new one takes them.
  Sorter.reset();
  list.ClearItems();
  const std::vector<DirectoryEntry> entries = ListFiles(Folder, "*.jpg");
  for (const DirectoryEntry& entry : entries) {
    TListItem& item =
        list.AddItem(PathForDisplay(entry.Name), {FormatDateTime(ListedDate, entry.LastWriteTime) +
                                                  " " + FormatDateTime("tt", entry.LastWriteTime)});
    item.Data = entry.Name;
  }
  if (entries.empty()) return;
  Sorter = std::make_unique<TListViewSort>(list, std::vector{skText, skDateTime},
                                           std::string(ListedDate));
  Sorter->SortColumn = 1;
  Sorter->Ascending = false;
  Sorter->Resort();
}

bool PhotoBrowser::FolderFitsCoreText(const std::string& Folder) const {
  if (Cp1252ToUtf8(Utf8ToCp1252(Folder)) == Folder) return true;
  Controls.Control<TLabel>("LbDebugInfo0")
      .SetCaption(
          Utf8ToCp1252("Le nom du répertoire contient des caractères que l'éditeur ne peut pas "
                       "afficher : choisissez-en un autre (") +
          PathForDisplay(Folder) + ").");
  return false;
}

void PhotoBrowser::RememberFolder(const std::string& Folder) {
  try {
    TIniFile(SettingsFile()).WriteString("Options", "PathImages", Utf8ToCp1252(Folder));
  } catch (const std::exception& error) {
    Controls.Control<TLabel>("LbDebugInfo0")
        .SetCaption(Utf8ToCp1252("Le répertoire des clichés n'a pas pu être mémorisé : ") +
                    error.what());
  }
}

void PhotoBrowser::czCmdSelPathListImageClick(TControl&) {
  const std::optional<std::string> folder = CurrentDesktop().ChooseFolder(
      Utf8ToCp1252("Sélection du répertoire des Clichés"), ImagePath, false);
  if (!folder || folder->empty() || !FolderFitsCoreText(*folder)) return;
  ShowListeImages(*folder);
  RememberFolder(*folder);
}

void PhotoBrowser::czCmdRefreshListImageClick(TControl&) {
  ShowListeImages(Cp1252ToUtf8(Controls.Control<TEdit>("cTxtPathImage").Text()));
  // The rebuilt list has no selection, and no more the photos associated since the last load.
  Photos.Reset();
  Photos.ListRecordPhotos();
}

void PhotoBrowser::cListImageSourceSelectItem(TControl&, TListItem& Item, bool Selected) {
  if (!Selected) return;
  // Of the photos a Shift-click selects, the one clicked is previewed: decoding a camera
  // photograph takes a good part of a second.
  if (&Item == SourceList().ItemFocused()) {
    BusyCursor busy;
    const std::string path = SourcePath(Item);
    // As the camera was held, like the copies the association makes.
    Controls.Control<TImage>("ImageSelection")
        .SetPicture(OrientBitmap(DecodeJpegFile(path), ReadJpegOrientation(path)));
  }
  Controls.Control<TJvXPButton>("czCmdAssociateImage").SetEnabled(true);
}

} // namespace orvane
