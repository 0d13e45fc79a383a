#pragma once
// The stock list: every vehicle of the user's concession and site (the site left out when it is
// a wildcard), loaded by one query when the "Stock" button is clicked, filtered and sorted in
// the editor, opened in the pages through the record load. Its messages go to its own status
// line; a request that fails keeps the rows shown.
#include "stock/StockTable.h"
#include "stock/StockThumbnails.h"

#include <string>

namespace orvane {

class HttpClient;
class RecordSave;
class RecordWindow;
class TControl;
class TForm;

// The window that shows the list; the Qt view is one.
class StockListView {
public:
  // Brings the list's window up, in front.
  virtual void ShowStockList() = 0;
  // Something the window shows changed: rows, order, status line, the vehicle shown.
  virtual void StockListChanged() = 0;
  // The list goes before its window: the window shows it no longer.
  virtual void StockListGone() = 0;

protected:
  ~StockListView() = default;
};

class StockList {
public:
  // The thumbnails go through the proxy of images, the window's client of the photos; controls
  // is the window's form, where the "Stock" button and LbIdTVO are found by name.
  StockList(RecordSave& saving, RecordWindow& window, const HttpClient& images,
            const TForm& controls)
      : Saving(saving), Window(window), Images(images), Controls(controls) {}
  ~StockList();
  StockList(const StockList&) = delete;
  StockList& operator=(const StockList&) = delete;

  // The window that shows the list, or none.
  void ShowOn(StockListView* view) { View = view; }

  // Binds the "Stock" button.
  void BindHandlers();
  void JvXPBtnStockClick(TControl& Sender);

  // Asks the server for the rows; true when they came. A failure keeps the rows shown and
  // tells why in the status line.
  bool LoadStock();
  // Whether the rows were loaded once.
  bool Loaded() const { return Loaded_; }

  const StockTable& Table() const { return Table_; }
  void SetFilter(StockFilter filter);
  void SortBy(StockColumn column);

  // Opens the vehicle of the row shown at position in the pages, saving what is pending
  // first; true when it is shown. A failed save or load keeps the list and the record.
  bool OpenShown(std::size_t position);
  // The vehicle (idtVO) the list last opened, empty when none.
  const std::string& OpenedIdTVO() const { return Opened; }

  // Writes the rows shown as CSV to the file the desktop's save dialog asks for; true when it is
  // written. The outcome, a failure included, is told in the status line.
  bool ExportCsv();

  // A page of the record shown was stored: its row is read again.
  void RecordStored();

  // The small copy of the default photo of row: asked for in the background the first time,
  // Missing for a vehicle without a default photo. arrived is called on the loading thread
  // whenever one came (see StockThumbnails).
  StockThumbnails::Photo Thumbnail(const StockRow& row);
  void SetThumbnailArrived(std::function<void()> arrived) {
    Thumbnails_.SetArrived(std::move(arrived));
  }

  // The list's status line (core text) and whether it tells of an error.
  const std::string& Status() const { return Status_; }
  bool StatusIsError() const { return StatusIsError_; }

private:
  void Changed();
  void ShowError(std::string text);

  RecordSave& Saving;
  RecordWindow& Window;
  const HttpClient& Images;
  const TForm& Controls;
  StockListView* View = nullptr;
  StockTable Table_;
  bool Loaded_ = false;
  std::string Opened;
  std::string Status_;
  bool StatusIsError_ = false;
  // Last, so that its thread stops first.
  StockThumbnails Thumbnails_;
};

} // namespace orvane
