#pragma once
// The local photo browser, on the left half of the photo page: a folder of JPEG photographs
// chosen in the folder dialog (and remembered in the settings file "TAxOrvane.ini", section
// "Options", key "PathImages") or typed in, its files listed newest first and sortable by
// column, and a preview of the file selected.
#include "photos/ListViewSort.h"

#include <memory>
#include <string>

namespace orvane {

class PhotoSet;
class TControl;
class TForm;
class TListItem;
class TListView;

class PhotoBrowser {
public:
  // controls is the window's form, where the browser's controls and LbDebugInfo0 are found by
  // name; photos is the record's photo set, which shares the photo page with the browser.
  PhotoBrowser(PhotoSet& photos, const TForm& controls);
  ~PhotoBrowser();

  // The folder listed, in the system's bytes.
  std::string ImagePath;

  // Binds the folder commands and the list's selection.
  void BindHandlers();

  // The first time the photo page comes in front: the columns of both lists, then the
  // remembered folder listed.
  void LoadInfoCliche();
  // Lists the JPEG files of Folder (the system's bytes) newest first.
  void ShowListeImages(const std::string& Folder);
  void czCmdSelPathListImageClick(TControl& Sender);
  void czCmdRefreshListImageClick(TControl& Sender);
  void cListImageSourceSelectItem(TControl& Sender, TListItem& Item, bool Selected);

  // The settings file, in the temporary folder.
  static std::string SettingsFile();
  // The system path of a listed item.
  std::string SourcePath(const TListItem& Item) const;
  TListView& SourceList() const;

private:
  // Whether Folder can be shown and typed as core text; when not, the reason is shown.
  bool FolderFitsCoreText(const std::string& Folder) const;
  void RememberFolder(const std::string& Folder);

  PhotoSet& Photos;
  const TForm& Controls;
  // The sorter of the list as last listed, none when it listed nothing.
  std::unique_ptr<TListViewSort> Sorter;
};

} // namespace orvane
