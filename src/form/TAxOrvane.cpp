#include "form/TAxOrvane.h"

#include "costs/CostGrid.h"
#include "photos/PhotoAssociation.h"
#include "photos/PhotoBrowser.h"
#include "photos/PhotoSet.h"
#include "platform/EventLog.h"
#include "record/ChangeTracking.h"
#include "record/RecordSave.h"
#include "record/TabBuilder.h"
#include "rules/HeaderSummary.h"
#include "rules/VatMargins.h"
#include "rules/VehicleLists.h"
#include "search/PrintedReports.h"
#include "search/RecordSearch.h"
#include "text/Cp1252.h"

namespace orvane {

// Built in this order and destroyed in the reverse one.
struct TAxOrvane::Subsystems {
  explicit Subsystems(TAxOrvane& form)
      : Builder(form.Record(), Changes, Saving), Changes(form.Record(), Saving),
        Saving(form.Record(), Changes, form), Vehicles(form.Record(), Changes, Header, form),
        Header(form.Record(), Changes, form), Margins(form.Record(), Changes, form),
        Costs(form.Record(), Changes, Saving, Margins, form, form),
        Search(form.Record(), Saving, form, form), Reports(Saving, form, form),
        Photos(form.Record(), form, form.IdHTTP2, form), LocalPhotos(Photos, form),
        Association(Photos, LocalPhotos, form, form.IdFTP1, form) {}

  TabBuilder Builder;
  ChangeTracking Changes;
  RecordSave Saving;
  VehicleLists Vehicles;
  HeaderSummary Header;
  VatMargins Margins;
  CostGrid Costs;
  RecordSearch Search;
  PrintedReports Reports;
  PhotoSet Photos;
  PhotoBrowser LocalPhotos;
  PhotoAssociation Association;
};

TAxOrvane::TAxOrvane(std::string componentFile, std::string expectedVersion)
    : ComponentFile(std::move(componentFile)), ExpectedVersion(std::move(expectedVersion)),
      Subsystems_(std::make_unique<Subsystems>(*this)), Builder(Subsystems_->Builder),
      Changes(Subsystems_->Changes), Saving(Subsystems_->Saving), Vehicles(Subsystems_->Vehicles),
      Header(Subsystems_->Header), Margins(Subsystems_->Margins), Costs(Subsystems_->Costs),
      Search(Subsystems_->Search), Reports(Subsystems_->Reports), Photos(Subsystems_->Photos),
      LocalPhotos(Subsystems_->LocalPhotos), Association(Subsystems_->Association),
      Requests_(IdHTTP1, [this](const std::string& text) { LbDebugInfo0->SetCaption(text); }) {
  CreateDesign();
  BindEvents();
  ActiveFormCreate();
}

TAxOrvane::~TAxOrvane() {
  // A failure to save on the way out is reported; it must not escape a destructor. The
  // subsystems that save are still there: members go only after this body.
  Application().Guard([this] { ActiveFormDestroy(); });
}

void TAxOrvane::BindEvents() {
  Timer1->OnTimer = [this](TControl& sender) { Timer1Timer(sender); };
  Tabs->OnChanging = [this](TControl& sender, bool& allowChange) {
    Saving.TabsChanging(sender, allowChange);
  };
  Tabs->OnChange = [this](TControl& sender) { Saving.TabsChange(sender); };
  JvXPBtnSave->OnClick = [this](TControl& sender) { Saving.JvXPBtnSaveClick(sender); };
  JvXPBtnNewVO->OnClick = [this](TControl& sender) { Saving.JvXPBtnNewVOClick(sender); };
  JvXPBtnActualize->OnClick = [this](TControl& sender) { JvXPBtnActualizeClick(sender); };
  Builder.ShowOn(*Tabs, *LbDebugInfo0, *JvXPBtnNewVO);
  Saving.ShowOn(*Tabs, *LbDebugInfo0, *LbDebugInfo2);
  Builder.AfterPageBuilt = [this] { Margins.UpdateTVAetMarges(); };
  // A held cost DELETE or the first pending cost line is saved before the page.
  Saving.SaveOtherPendingFirst = [this] { return !Costs.HasPending() || Costs.SaveCostLine(); };
  // The page in front reloads its cost grid, or sets up its photo lists the first time.
  Saving.PageInFrontChanged = [this](const TTabSheet& sheet) {
    for (int child = 0; child < sheet.ChildCount(); ++child) {
      const std::string& name = sheet.Child(child).Name();
      if (name == "ngFrevo") Costs.LoadInfoFrevo();
      if (name == "cListImageVO") LocalPhotos.LoadInfoCliche();
    }
  };
  // Bound before the first build, so that the builder leaves these handlers in place.
  Vehicles.BindHandlers();
  Header.BindHandlers();
  Margins.BindHandlers();
  Costs.BindHandlers();
  Search.BindHandlers();
  Reports.BindHandlers();
  Photos.BindHandlers();
  LocalPhotos.BindHandlers();
  Association.BindHandlers();
}

void TAxOrvane::Set_HttpRoot(std::string_view Value) {
  HttpRoot = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_UserConcession(std::string_view Value) {
  UserConcession = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_UserSite(std::string_view Value) {
  UserSite = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_PhotoWebRoot(std::string_view Value) {
  PhotoWebRoot = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_FtpHost(std::string_view Value) {
  IdFTP1.Host = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_FtpPort(int Value) {
  IdFTP1.Port = Value;
  CountHostParameter();
}

void TAxOrvane::Set_FtpUser(std::string_view Value) {
  IdFTP1.Username = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_FtpPassword(std::string_view Value) {
  IdFTP1.Password = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_idTVO(std::string_view Value) {
  LbIdTVO->SetCaption(Utf8ToCp1252(Value));
  CountHostParameter();
}

RequestResult TAxOrvane::HttpExecute(std::string_view Url, const std::string& FileName,
                                     ReplyKeeping Keeping) {
  return Remember(Requests_.HttpExecute(Url, FileName, Keeping));
}

RequestResult TAxOrvane::HttpPost(std::string_view Url, const std::string& FileName,
                                  MultipartForm Form) {
  return Remember(Requests_.HttpPost(Url, FileName, std::move(Form)));
}

RequestResult TAxOrvane::Remember(RequestResult result) {
  LastRequestFailed_ = !result.Succeeded();
  return result;
}

bool TAxOrvane::HasPending() const {
  if (Saving.ChangesGivenUp()) return false;
  return Saving.HasPending(Tabs->ActivePageIndex() + 1) || Costs.HasPending();
}

void TAxOrvane::UpdateSaveButton() {
  JvXPBtnSave->SetEnabled(HasPending());
}

void TAxOrvane::IdHTTP1Status(const std::string& Text) {
  WriteLog("Status : " + Text);
}

} // namespace orvane
