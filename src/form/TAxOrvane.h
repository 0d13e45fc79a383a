#pragma once
// The window of the editor, AxOrvane: it owns every control, the network clients, the timer,
// the process-wide values and the record session, assembles the subsystems and binds their
// handlers, and carries the operations and event handlers.
//
// As a hosted form it learns its values from the host through the Set_ parameters below; the
// start-up sequence waits until nine assignments have arrived (StartupParameterCount).
#include "form/StatusLine.h"
#include "net/FtpClient.h"
#include "net/HttpClient.h"
#include "net/MultipartForm.h"
#include "net/RequestOperations.h"
#include "record/RecordSession.h"
#include "record/RecordWindow.h"
#include "text/TagReader.h"
#include "ui/Controls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class ChangeTracking;
class CostGrid;
class HeaderSummary;
class HistoryPanel;
class PrintedReports;
class PhotoAssociation;
class PhotoBrowser;
class PhotoSet;
class RecordSave;
class RecordSearch;
class StockList;
class TabBuilder;
class VatMargins;
class VehicleLists;

class TAxOrvane : public TForm, public RecordWindow {
public:
  // componentFile and expectedVersion are known before creation, so that the splash shows the
  // installed version from the start.
  explicit TAxOrvane(std::string componentFile = {}, std::string expectedVersion = {});
  // Runs ActiveFormDestroy first (which saves what is pending).
  ~TAxOrvane() override;

  std::string_view ClassName() const override { return "TAxOrvane"; }

  // Host parameters (UTF-8 text from the host, stored as core text). Each assignment counts
  // in ParamCount; the host assigns all nine, Set_idTVO last.
  static constexpr int StartupParameterCount = 9;
  void Set_HttpRoot(std::string_view Value);
  void Set_UserConcession(std::string_view Value);
  void Set_UserSite(std::string_view Value);
  void Set_PhotoWebRoot(std::string_view Value);
  void Set_FtpHost(std::string_view Value);
  void Set_FtpPort(int Value);
  void Set_FtpUser(std::string_view Value);
  void Set_FtpPassword(std::string_view Value);
  void Set_idTVO(std::string_view Value);

  // Start-up and lifecycle.
  void ActiveFormCreate();
  void ActiveFormActivate();
  void Timer1Timer(TControl& Sender);
  void UpdateParams();
  void UpdateView();
  void JvXPBtnActualizeClick(TControl& Sender);

  // Every load of a record goes through here: requests the record document at Url and, when the
  // server sends a record (no transfer failure, no error items), shows it with ShowRecord; a
  // refused reply leaves the record shown and its reply file as they were, and the reason in
  // LbDebugInfo0. PageInFront, when that page is described, is brought back in front.
  // Returns whether the record was loaded.
  bool LoadRecord(const std::string& Url, int PageInFront = 0) override;
  // The URL of the record document of the record idTVO.
  std::string RecordUrl(std::string_view idTVO) const override;
  // The vehicle of the record shown: its idVO, or why there is none.
  StoredVehicle StoredVehicleId() const override;
  // Rebuilds the pages from the reply files (the record's, or the defaults while NewRecord is
  // set), then the page-change step and the Save button.
  void ShowRecord(int PageInFront = 0) override;
  // Whether anything waits to be saved: the page in front (a statement, or a change that can't
  // be sent), a cost line or a held cost DELETE; nothing once the user gave the changes up.
  bool HasPending() const override;
  // The Save button shows HasPending. Every change of what is pending, or of the page in
  // front, ends here.
  void UpdateSaveButton() override;
  void ActiveFormDestroy();
  // The "FileVersion" text of the version resource of the file at path, or empty text.
  std::string ReadFileVersion(const std::string& path) const;

  // The requests to the server scripts, through IdHTTP1: each returns what came of it and shows
  // its error text in LbDebugInfo0.
  RequestResult HttpExecute(std::string_view Url, const std::string& FileName,
                            ReplyKeeping Keeping = ReplyKeeping::Always) override;
  RequestResult HttpPost(std::string_view Url, const std::string& FileName,
                         MultipartForm Form) override;
  // Whether the last request failed (no reply, or the server's error items).
  bool LastRequestFailed() const override { return LastRequestFailed_; }
  void IdHTTP1Status(const std::string& Text);

  // Replaces the buttons' drawn pictures by the icon theme's: loadIcon gives the named icon
  // at the size asked for, or an empty bitmap when the theme has none.
  // The developer's labels under the pages (LbDebugInfo0 to 3, LbHttpRoot, LbBaseHRef, LbIdTVO,
  // LbVersion): they keep their texts, and are shown only when the host asks for them.
  void ShowDebugLabels(bool Shown);

  using IconLoader = std::function<Bitmap(std::string_view iconName, int size)>;
  void ShowThemeIcons(const IconLoader& loadIcon);

  // The host's values as they were assigned (core text), and what start-up made of them.
  const std::string& HttpRoot() const { return HttpRoot_; }
  const std::string& UserConcession() const { return UserConcession_; }
  const std::string& UserSite() const { return UserSite_; }
  const std::string& PhotoWebRoot() const { return PhotoWebRoot_; }
  std::int32_t ParamCount() const { return ParamCount_; }
  const std::string& ComponentVersion() const { return ComponentVersion_; }
  const std::string& ProxySetting() const { return ProxySetting_; }

  // The record shown, which the record and rules subsystems work on.
  RecordSession& Record() { return Record_; }
  const RecordSession& Record() const { return Record_; }

private:
  std::string HttpRoot_;
  std::int32_t ParamCount_ = 0;
  std::string ComponentFile_;
  std::string ExpectedVersion_;
  std::string ComponentVersion_;
  std::string ProxySetting_;
  std::string UserConcession_;
  std::string UserSite_;
  std::string PhotoWebRoot_;

  // Declared before the subsystems, which work on it until they go.
  RecordSession Record_;
  // The subsystems themselves, built in TAxOrvane.cpp so that this header needs only their
  // names; they go after ActiveFormDestroy has saved.
  struct Subsystems;
  std::unique_ptr<Subsystems> Subsystems_;

public:
  // The subsystems of the record shown: the tab builder, change tracking, saving, and the
  // vehicle rules (make/model/version lists, header strip, VAT and margins).
  TabBuilder& Builder;
  ChangeTracking& Changes;
  RecordSave& Saving;
  VehicleLists& Vehicles;
  HeaderSummary& Header;
  VatMargins& Margins;
  // The reconditioning cost grid of the "Frevo" page, with its line store.
  CostGrid& Costs;
  // The search by stock number, and the printed reports of the record shown.
  RecordSearch& Search;
  PrintedReports& Reports;
  // The history panel of the record shown.
  HistoryPanel& History;
  // The photo page: the record's photos, the local photo browser and the association.
  PhotoSet& Photos;
  PhotoBrowser& LocalPhotos;
  PhotoAssociation& Association;
  // The stock list of the user's concession and site.
  StockList& Stock;

  // Non-visual components. IdAntiFreeze1 is what the clients call between their waits.
  HttpClient& IdHTTP1() { return IdHTTP1_; }
  const HttpClient& IdHTTP1() const { return IdHTTP1_; }
  HttpClient& IdHTTP2() { return IdHTTP2_; }
  const HttpClient& IdHTTP2() const { return IdHTTP2_; }
  FtpClient& IdFTP1() { return IdFTP1_; }
  const FtpClient& IdFTP1() const { return IdFTP1_; }
  const std::function<void()>& IdAntiFreeze1() const { return IdAntiFreeze1_; }
  TTimer* Timer1() const { return Timer1_; }
  TImageList* ImageList() const { return ImageList_; }

  // The controls the shell works with; every other control is found by name.
  TPageControl* Tabs() const { return Tabs_; }
  TPanel* PanelSplash() const { return PanelSplash_; }
  TImage* ImageSplash() const { return ImageSplash_; }
  TLabel* LbSplash() const { return LbSplash_; }
  TLabel* LbDebugInfo0() const { return LbDebugInfo0_; }
  TLabel* LbDebugInfo1() const { return LbDebugInfo1_; }
  TLabel* LbDebugInfo2() const { return LbDebugInfo2_; }
  TLabel* LbDebugInfo3() const { return LbDebugInfo3_; }
  TLabel* LbHttpRoot() const { return LbHttpRoot_; }
  TLabel* LbBaseHRef() const { return LbBaseHRef_; }
  TLabel* LbIdTVO() const { return LbIdTVO_; }
  TLabel* LbVersion() const { return LbVersion_; }
  // The user's status line, and the label it shows.
  StatusLine& Status() { return *Status_; }
  TLabel* LbStatus() const { return LbStatus_; }
  TLabel* LbStartupFailure() const { return LbStartupFailure_; }
  TJvXPButton* JvXPBtnNewVO() const { return JvXPBtnNewVO_; }
  TJvXPButton* JvXPBtnSuppr() const { return JvXPBtnSuppr_; }
  TJvXPButton* JvXPBtnSave() const { return JvXPBtnSave_; }
  TJvXPButton* JvXPBtnActualize() const { return JvXPBtnActualize_; }
  TJvXPButton* JvXPBtnQuit() const { return JvXPBtnQuit_; }

private:
  void CreateDesign();
  void CreateHeader();
  void CreateToolbar();
  void CreatePages();
  void CreateCostGrid(TTabSheet& sheet);
  void CreateFooter();
  void CreatePanels();
  void CreateComponents();
  void BindEvents();

  // The host's values, as the subsystems read them.
  const std::string& ScriptsRoot() const override { return HttpRoot_; }
  const std::string& Concession() const override { return UserConcession_; }
  const std::string& Site() const override { return UserSite_; }
  const std::string& PhotoRoot() const override { return PhotoWebRoot_; }

  void CountHostParameter() { ++ParamCount_; }
  // "[" + ParamCount + "]" + LbHttpRoot + " - " + HttpRoot + " - " + the record identifier.
  std::string ParameterLine() const;
  // The status lines of creation and activation.
  void ShowStarting();
  // A record that could not be loaded at start-up: a message in the window instead of the
  // design-time pages.
  void ShowStartupFailure();
  std::string ComponentPath() const;
  void ApplyProxy();
  // Notes whether the request failed and shows its outcome in the status line.
  RequestResult Remember(RequestResult result);

  HttpClient IdHTTP1_;
  HttpClient IdHTTP2_;
  FtpClient IdFTP1_;
  std::function<void()> IdAntiFreeze1_;
  TTimer* Timer1_ = nullptr;
  TImageList* ImageList_ = nullptr;
  TPageControl* Tabs_ = nullptr;
  TPanel* PanelSplash_ = nullptr;
  TImage* ImageSplash_ = nullptr;
  TLabel* LbSplash_ = nullptr;
  TLabel* LbDebugInfo0_ = nullptr;
  TLabel* LbDebugInfo1_ = nullptr;
  TLabel* LbDebugInfo2_ = nullptr;
  TLabel* LbDebugInfo3_ = nullptr;
  TLabel* LbHttpRoot_ = nullptr;
  TLabel* LbBaseHRef_ = nullptr;
  TLabel* LbIdTVO_ = nullptr;
  TLabel* LbVersion_ = nullptr;
  TLabel* LbStatus_ = nullptr;
  TLabel* LbStartupFailure_ = nullptr;
  std::optional<StatusLine> Status_;
  TJvXPButton* JvXPBtnNewVO_ = nullptr;
  TJvXPButton* JvXPBtnSuppr_ = nullptr;
  TJvXPButton* JvXPBtnSave_ = nullptr;
  TJvXPButton* JvXPBtnActualize_ = nullptr;
  TJvXPButton* JvXPBtnQuit_ = nullptr;

  RequestOperations Requests_;
  bool LastRequestFailed_ = false;
};

} // namespace orvane
