#pragma once
// The window of the editor, AxOrvane: it owns every control, the network clients, the timer,
// the process-wide values and the record session, assembles the subsystems and binds their
// handlers, and carries the operations and event handlers.
//
// As a hosted form it learns its values from the host through the Set_ parameters below; the
// start-up sequence waits until nine assignments have arrived (StartupParameterCount).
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
#include <string>
#include <string_view>

namespace orvane {

class ChangeTracking;
class CostGrid;
class HeaderSummary;
class PrintedReports;
class PhotoAssociation;
class PhotoBrowser;
class PhotoSet;
class RecordSave;
class RecordSearch;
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
  using IconLoader = std::function<Bitmap(std::string_view iconName, int size)>;
  void ShowThemeIcons(const IconLoader& loadIcon);

  // Process-wide values.
  std::string HttpRoot;
  std::int32_t ParamCount = 0;
  std::string ComponentFile;
  std::string ExpectedVersion;
  std::string ComponentVersion;
  std::string ProxySetting;
  std::string UserConcession;
  std::string UserSite;
  std::string PhotoWebRoot;

  // The record shown, which the record and rules subsystems work on.
  RecordSession& Record() { return Record_; }
  const RecordSession& Record() const { return Record_; }

private:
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
  // The photo page: the record's photos, the local photo browser and the association.
  PhotoSet& Photos;
  PhotoBrowser& LocalPhotos;
  PhotoAssociation& Association;

  // Non-visual components. IdAntiFreeze1 is what the clients call between their waits.
  HttpClient IdHTTP1;
  HttpClient IdHTTP2;
  FtpClient IdFTP1;
  std::function<void()> IdAntiFreeze1;
  TTimer* Timer1 = nullptr;
  TImageList* ImageList = nullptr;

  // The controls the shell works with; every other control is found by name.
  TPageControl* Tabs = nullptr;
  TPanel* PanelSplash = nullptr;
  TImage* ImageSplash = nullptr;
  TLabel* LbSplash = nullptr;
  TLabel* LbDebugInfo0 = nullptr;
  TLabel* LbDebugInfo1 = nullptr;
  TLabel* LbDebugInfo2 = nullptr;
  TLabel* LbDebugInfo3 = nullptr;
  TLabel* LbHttpRoot = nullptr;
  TLabel* LbBaseHRef = nullptr;
  TLabel* LbIdTVO = nullptr;
  TLabel* LbVersion = nullptr;
  TJvXPButton* JvXPBtnNewVO = nullptr;
  TJvXPButton* JvXPBtnSuppr = nullptr;
  TJvXPButton* JvXPBtnSave = nullptr;
  TJvXPButton* JvXPBtnActualize = nullptr;
  TJvXPButton* JvXPBtnQuit = nullptr;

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
  const std::string& ScriptsRoot() const override { return HttpRoot; }
  const std::string& Concession() const override { return UserConcession; }
  const std::string& Site() const override { return UserSite; }
  const std::string& PhotoRoot() const override { return PhotoWebRoot; }

  void CountHostParameter() { ++ParamCount; }
  // "[" + ParamCount + "]" + LbHttpRoot + " - " + HttpRoot + " - " + the record identifier.
  std::string ParameterLine() const;
  // The status lines of creation and activation.
  void ShowStarting();
  std::string ComponentPath() const;
  void ApplyProxy();
  RequestResult Remember(RequestResult result);

  RequestOperations Requests_;
  bool LastRequestFailed_ = false;
};

} // namespace orvane
