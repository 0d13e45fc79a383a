#include "stock/StockList.h"

#include "net/HttpClient.h"
#include "net/UrlText.h"
#include "platform/Desktop.h"
#include "platform/FileReplace.h"
#include "record/RecordSave.h"
#include "record/RecordWindow.h"
#include "stock/StockCsv.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <optional>
#include <stdexcept>

namespace orvane {
namespace {

// The rows of statement, or the reason they did not come.
struct Reply {
  std::optional<std::vector<StockRow>> Rows;
  std::string Error;
};

Reply QueryRows(RecordWindow& window, const std::string& statement) {
  const std::string replyFile = ReplyFile("XmlStock.xml");
  const RequestResult result = window.HttpExecute(
      window.ScriptsRoot() + "AxQuery?XMLC_OutputFormat=XML&SQL=" + QueryValue(statement),
      replyFile);
  if (!result.Succeeded()) return {std::nullopt, result.ErrorText};
  return {ReadStockRows(LoadTextFile(replyFile), Now()), {}};
}

} // namespace

StockList::~StockList() {
  if (View) View->StockListGone();
}

void StockList::BindHandlers() {
  Controls.FindControl("JvXPBtnStock").OnClick = [this](TControl& sender) {
    JvXPBtnStockClick(sender);
  };
}

void StockList::JvXPBtnStockClick(TControl&) {
  if (View) View->ShowStockList();
  LoadStock();
}

bool StockList::LoadStock() {
  Reply reply = QueryRows(Window, StockStatement(Window.Concession(), Window.Site()));
  if (!reply.Rows) {
    ShowError(Utf8ToCp1252("Liste du stock non chargée : ") + reply.Error);
    return false;
  }
  Table_.SetRows(std::move(*reply.Rows));
  Loaded_ = true;
  Status_.clear();
  StatusIsError_ = false;
  Changed();
  return true;
}

void StockList::SetFilter(StockFilter filter) {
  Table_.SetFilter(std::move(filter));
  Changed();
}

void StockList::SortBy(StockColumn column) {
  Table_.SortBy(column);
  Changed();
}

bool StockList::OpenShown(std::size_t position) {
  if (position >= Table_.Shown().size()) return false;
  const StockRow& row = Table_.ShownRow(position);
  const std::string id = row.IdTVO, nvo = row.NVO;
  if (!Saving.OpenStoredRecord(id, Controls.Control<TLabel>("LbIdTVO"))) {
    ShowError(Utf8ToCp1252("Le véhicule N° ") + nvo + Utf8ToCp1252(" n'est pas ouvert : ") +
              Controls.Control<TLabel>("LbDebugInfo0").Caption());
    return false;
  }
  Opened = id;
  Status_.clear();
  StatusIsError_ = false;
  Changed();
  return true;
}

bool StockList::ExportCsv() {
  const std::optional<std::string> path = CurrentDesktop().ChooseSaveFile(
      Utf8ToCp1252("Exporter la liste du stock"), "stock.csv", "Fichiers CSV (*.csv)");
  if (!path) return false;
  // A file that cannot be written whole keeps what it held.
  try {
    ReplaceFileContents(*path, StockCsv(Table_), "the stock list");
  } catch (const std::runtime_error&) {
    ShowError(Utf8ToCp1252("Liste du stock non exportée : le fichier ") + PathForDisplay(*path) +
              Utf8ToCp1252(" ne peut pas être écrit."));
    return false;
  }
  const std::size_t rows = Table_.Shown().size();
  Status_ = std::to_string(rows) +
            Utf8ToCp1252(rows > 1 ? " lignes exportées dans " : " ligne exportée dans ") +
            PathForDisplay(*path);
  StatusIsError_ = false;
  Changed();
  return true;
}

void StockList::RecordStored() {
  if (!Loaded_) return;
  const RecordWindow::StoredVehicle vehicle = Window.StoredVehicleId();
  if (vehicle.IdVO.empty()) return;
  const Reply reply =
      QueryRows(Window, StockStatement(Window.Concession(), Window.Site(), vehicle.IdVO));
  if (!reply.Rows) {
    ShowError(Utf8ToCp1252("Ligne du stock non mise à jour : ") + reply.Error);
    return;
  }
  // A vehicle that left the user's site leaves its row as it was.
  for (const StockRow& row : *reply.Rows)
    Table_.UpdateRow(row);
  Changed();
}

StockThumbnails::Photo StockList::Thumbnail(const StockRow& row) {
  if (row.NomImage.empty()) return {StockThumbnails::Photo::Missing, nullptr};
  StockThumbnails::Photo photo = Thumbnails_.Find(row.NomImage);
  if (photo.Shown != StockThumbnails::Photo::Unknown) return photo;
  // The small copy of photo NAME is NAMEm.jpg beside it.
  Thumbnails_.Want({row.NomImage, Window.PhotoRoot() + UrlPathSegment(row.NomImage + "m") + ".jpg",
                    Images.ProxyServer, Images.ProxyPort});
  return {StockThumbnails::Photo::Waiting, nullptr};
}

void StockList::Changed() {
  if (View) View->StockListChanged();
}

void StockList::ShowError(std::string text) {
  Status_ = std::move(text);
  StatusIsError_ = true;
  Changed();
}

} // namespace orvane
