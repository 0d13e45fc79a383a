#include "search/PrintedReports.h"

#include "net/HttpClient.h"
#include "net/NetError.h"
#include "net/UrlText.h"
#include "platform/Desktop.h"
#include "platform/EventLog.h"
#include "platform/FileReplace.h"
#include "platform/Folders.h"
#include "record/RecordSave.h"
#include "record/RecordWindow.h"
#include "record/SqlValues.h"
#include "text/Cp1252.h"
#include "ui/Controls.h"

#include <stdexcept>

namespace orvane {

void PrintedReports::BindHandlers() {
  Controls.FindControl("JvXPBtnPrint").OnClick = [this](TControl& sender) {
    JvXPBtnPrintClick(sender);
  };
  Controls.FindControl("czFeuilleMarge").OnClick = [this](TControl& sender) {
    czFeuilleMargeClick(sender);
  };
}

void PrintedReports::JvXPBtnPrintClick(TControl&) {
  OpenReport("VO - Fiche Commerciale");
}

void PrintedReports::czFeuilleMargeClick(TControl&) {
  OpenReport("VO - Feuille de Marge");
}

void PrintedReports::OpenReport(std::string_view reportName) {
  // The report shows what the server stores: the edits are saved first. A save that fails, or
  // a stored new record that could not be reloaded (the record document would still be the
  // previous vehicle's), opens nothing.
  const RecordSave::SaveResult saved = Saving.SavePendingBeforeLeaving();
  if (!saved.Stored || !saved.Reloaded) return;
  const std::optional<std::string> idVO = VehicleId();
  if (!idVO) return;
  const std::string url = Window.ScriptsRoot() + "ReportPDF?rptSelect=idVO=" + *idVO +
                          "&rptName=" + std::string(reportName);
  if (CurrentDesktop().OpenUrl(url)) return;
  WriteLog("ReportPDF : " + url + Utf8ToCp1252(" n'a pas pu être ouvert"));
  const std::optional<std::string> sheet =
      SaveInDocuments(url, Cp1252ToUtf8(std::string(reportName)) + " - " + *idVO + ".pdf");
  if (sheet && OnSaved) OnSaved(Utf8ToCp1252("Fiche enregistrée : ") + PathForDisplay(*sheet));
}

std::optional<std::string> PrintedReports::SaveInDocuments(const std::string& url,
                                                           const std::string& fileName) {
  const std::string refused = Utf8ToCp1252("Le navigateur n'a pas pu ouvrir la fiche : ") + url;
  try {
    const std::string pdf = Reports.Get(EscapeUrl(url));
    // The server's error document is no sheet to keep.
    if (!pdf.starts_with("%PDF-"))
      throw std::runtime_error(Utf8ToCp1252("la réponse n'est pas un PDF"));
    const std::string path = JoinPath(DocumentsFolder(), fileName);
    ReplaceFileContents(path, pdf, "the sheet");
    WriteLog("ReportPDF : " + url + Utf8ToCp1252(" enregistré sous ") + PathForDisplay(path));
    return PathFromHome(path);
  } catch (const NetError& error) {
    WriteLog("ReportPDF : " + url + " : " + error.what());
    Controls.Control<TLabel>("LbDebugInfo0").SetCaption(refused + " - " + NetFailureText(error));
  } catch (const std::exception& error) {
    // Core text: the folders' and the writer's texts name their paths so already.
    WriteLog("ReportPDF : " + url + " : " + error.what());
    Controls.Control<TLabel>("LbDebugInfo0").SetCaption(refused + " - " + error.what());
  }
  return std::nullopt;
}

std::optional<std::string> PrintedReports::VehicleId() const {
  const RecordWindow::StoredVehicle vehicle = Window.StoredVehicleId();
  if (!vehicle.IdVO.empty()) return vehicle.IdVO;
  Controls.Control<TLabel>("LbDebugInfo0").SetCaption(vehicle.Refusal);
  return std::nullopt;
}

} // namespace orvane
