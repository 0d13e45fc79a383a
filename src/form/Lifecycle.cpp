// Start-up and lifecycle of the form: creation, the wait for the host's parameters, the
// version and proxy, the download of the documents, the record load and its refresh.
#include "costs/CostGrid.h"
#include "form/ProxySetting.h"
#include "form/TAxOrvane.h"
#include "net/UrlText.h"
#include "photos/PhotoSet.h"
#include "platform/EventLog.h"
#include "platform/FileVersion.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "record/RecordSave.h"
#include "record/TabBuilder.h"
#include "rules/HeaderSummary.h"
#include "search/HistoryPanel.h"
#include "search/RecordSearch.h"
#include "text/Cp1252.h"
#include "ui/Application.h"

#include <algorithm>
#include <cstdio>

namespace orvane {
namespace {

const std::string Starting = Utf8ToCp1252("Démarrage de AxOrvane...");

std::string WithCommas(std::string version) {
  std::replace(version.begin(), version.end(), '.', ',');
  return version;
}

// Every reply file goes to the temporary folder, and the start-up's downloads swallow their
// failures: a folder that can't be made is told at creation, not left to show a blank form.
void ReportTempFolderFailure() {
  try {
    TempFolder();
  } catch (const std::exception& error) {
    WriteLog(std::string("TempFolder : ") + error.what());
    Application().HandleException(std::current_exception());
  }
}

} // namespace

std::string TAxOrvane::ParameterLine() const {
  return "[" + std::to_string(ParamCount_) + "]" + LbHttpRoot_->Caption() + " - " + HttpRoot_ +
         " - " + LbIdTVO_->Caption();
}

// The folder is the system's; the component's name is a host value, core text.
std::string TAxOrvane::ComponentPath() const {
  return JoinPath(JoinPath(WindowsFolder(), "Downloaded Program Files"),
                  Cp1252ToUtf8(ComponentFile_));
}

void TAxOrvane::ShowStarting() {
  LbDebugInfo3_->SetCaption(Starting + " " + ParameterLine());
  LbDebugInfo1_->SetCaption(Starting);
}

void TAxOrvane::ActiveFormCreate() {
  ParamCount_ = 0;
  WriteLog("");
  ReportTempFolderFailure();
  ShowStarting();
  Application().SetCursor(TCursor::crHourGlass);
  // PanelSplash is the last control of the form, so it is already in front of all others.
  ComponentVersion_ = WithCommas(ReadFileVersion(ComponentPath()));
  LbSplash_->SetCaption("Orvane - Version " + ComponentVersion_);
  PanelSplash_->SetVisible(true);
  // No record yet: nothing to save.
  UpdateSaveButton();
}

void TAxOrvane::ActiveFormActivate() {
  ShowStarting();
}

void TAxOrvane::Timer1Timer(TControl&) {
  LbDebugInfo3_->SetCaption(ParameterLine() + " - " + PhotoWebRoot_);
  LbSplash_->SetCaption("");
  if (ParamCount_ < StartupParameterCount) return;
  // Stopped before the first request: start-up runs once, even if a request lets a tick in.
  Timer1_->SetEnabled(false);
  WriteLog("on TimerOK : ");
  ComponentVersion_ = WithCommas(ReadFileVersion(ComponentPath()));
  LbVersion_->SetCaption(std::string(ClassName()) + "-" + ComponentVersion_ + "-");
  TRegistry registry;
  ProxySetting_ = ReadProxySetting(registry);
  if (!ProxySetting_.empty()) ApplyProxy();
  if (ComponentVersion_ != ExpectedVersion_) LbVersion_->SetFontColor(clRed);
  WriteLog("on TimerOK - avant UpdateParams : ");
  UpdateParams();
  WriteLog("on TimerOK - avant UpdateView : ");
  UpdateView();
  PanelSplash_->SetVisible(false);
  Application().SetCursor(TCursor::crDefault);
  SetWidth(830);
}

void TAxOrvane::ApplyProxy() {
  const ProxyAddress proxy = ParseProxySetting(ProxySetting_);
  for (HttpClient* client : {&IdHTTP1_, &IdHTTP2_}) {
    client->ProxyServer = proxy.Server;
    client->ProxyPort = proxy.Port;
  }
  // The clients never have a proxy user name, so the texts end with an empty one.
  const std::string connection = proxy.Server + " - " + std::to_string(proxy.Port) + " - ";
  WriteLog("Connexion Proxy : " + connection);
  LbDebugInfo1_->SetCaption(connection);
  LbVersion_->SetCaption(LbVersion_->Caption() + ProxySetting_ + "-");
}

void TAxOrvane::UpdateParams() {
  // The documents are optional at start-up: a failure here leaves the previous reply files,
  // and the request operations have logged it.
  try {
    HttpExecute(HttpRoot_ + "AxInfoEquip?XMLC_OutputFormat=XML&UserConcession=" +
                    QueryValue(UserConcession_),
                ReplyFile("XmlEquip.xml"));
    HttpExecute(HttpRoot_ + "AxInfoStruct?XMLC_OutputFormat=XML&UserConcession=" +
                    QueryValue(UserConcession_),
                ReplyFile("XmlStruct.xml"));
  } catch (...) {
  }
}

void TAxOrvane::UpdateView() {
  // A record that can't be loaded leaves the form as it was; the failure is in the log and in
  // LbDebugInfo0.
  try {
    LbDebugInfo3_->SetCaption(ParameterLine());
    // Set even when the load fails, so that the refresh tries this record again.
    Record_.SetCurrentUrl(RecordUrl(LbIdTVO_->Caption()));
    if (!LoadRecord(Record_.CurrentUrl())) ShowStartupFailure();
  } catch (...) {
    // A failure of this machine (a reply file that can't be written) has no request outcome
    // to show: the message says what it was.
    Status_->ShowError(ExceptionMessage(std::current_exception()));
    ShowStartupFailure();
  }
}

void TAxOrvane::ShowStartupFailure() {
  // The pages still hold their design texts: one clear message takes their place until a
  // refresh shows a record.
  Tabs_->SetVisible(false);
  LbStartupFailure_->SetCaption(
      Utf8ToCp1252("La fiche n'a pas pu être ouverte : ") + LbStatus_->Caption() + ".\n" +
      Utf8ToCp1252("Vérifiez que le serveur est joignable, puis cliquez sur Actualiser."));
  LbStartupFailure_->SetVisible(true);
}

void TAxOrvane::JvXPBtnActualizeClick(TControl&) {
  LoadRecord(Record_.CurrentUrl());
}

std::string TAxOrvane::RecordUrl(std::string_view idTVO) const {
  return HttpRoot_ + "AxInfoVO?XMLC_OutputFormat=XML&idTVO=" + QueryValue(idTVO) + "&UserID=564";
}

TAxOrvane::StoredVehicle TAxOrvane::StoredVehicleId() const {
  // While a new record is unsaved the record document is still the previous vehicle's.
  if (Record_.NewRecord())
    return {{},
            Utf8ToCp1252("Enregistrez d'abord le véhicule : ses frais, ses photos et ses "
                         "fiches viennent ensuite.")};
  TXml record = Record_.VODoc();
  XmlFind(record, "tVO");
  const std::string id = ElementText(record, "idVO");
  if (!id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {id, {}};
  return {{},
          Utf8ToCp1252("Le véhicule n'a pas de numéro idVO : rien n'est fait sur ses frais, ses "
                       "photos ni ses fiches.")};
}

bool TAxOrvane::LoadRecord(const std::string& Url, int PageInFront) {
  LbDebugInfo1_->SetCaption(Url);
  // The builder reads the record's file again (New, a rebuild): a reply that is no record must
  // not take its place, or the record shown would be rebuilt from it, and saved into.
  if (!HttpExecute(Url, ReplyFile("XmlVO.xml"), ReplyKeeping::OnlyWithoutErrorItems).Succeeded())
    return false;
  Record_.SetNewRecord(false);
  ShowRecord(PageInFront);
  return true;
}

void TAxOrvane::ShowRecord(int PageInFront) {
  // Nothing of the previous record's may be sent or shown with this one.
  Costs.Reset();
  Search.Reset();
  History.Reset();
  Photos.Reset();
  LbStartupFailure_->SetVisible(false);
  Tabs_->SetVisible(true);
  // The tab builder reads the reply files, the record's included.
  Builder.UpdateTabDesc();
  // The saves of the record shown are made on its version.
  TXml record = Record_.VODoc();
  XmlFind(record, "tVO");
  Record_.SetVersion(Record_.NewRecord() ? std::string() : ElementText(record, "VersionVO"));
  Saving.RecordShown();
  Header.ShowRecord();
  // A program's change of page: it saves nothing.
  if (PageInFront >= 1 && Record_.Pages().at(static_cast<std::size_t>(PageInFront)).Active)
    Tabs_->SetActivePageIndex(PageInFront - 1);
  Photos.GetDataImages();
  Saving.TabsChange(*Tabs_);
  UpdateSaveButton();
}

void TAxOrvane::ActiveFormDestroy() {
  Saving.JvXPBtnSaveClick(*JvXPBtnSave_);
}

std::string TAxOrvane::ReadFileVersion(const std::string& path) const {
  std::vector<std::uint8_t> data;
  if (GetFileVersionInfoSize(path) == 0 || !GetFileVersionInfo(path, data)) return {};
  std::string query = "FileVersion";
  if (const auto translations = VerQueryTranslation(data); translations && !translations->empty()) {
    const std::uint32_t entry = translations->front();
    char block[9];
    std::snprintf(block, sizeof block, "%04x%04x", entry & 0xFFFFu, entry >> 16);
    query = "\\StringFileInfo\\" + std::string(block) + "\\FileVersion";
  }
  return VerQueryText(data, query).value_or("");
}

} // namespace orvane
