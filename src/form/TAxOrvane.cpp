#include "form/TAxOrvane.h"

#include "costs/CostGrid.h"
#include "photos/PhotoAssociation.h"
#include "photos/PhotoBrowser.h"
#include "photos/PhotoSet.h"
#include "platform/DateTime.h"
#include "platform/EventLog.h"
#include "record/ChangeTracking.h"
#include "record/RecordSave.h"
#include "record/TabBuilder.h"
#include "rules/HeaderSummary.h"
#include "rules/VatMargins.h"
#include "rules/VehicleLists.h"
#include "search/HistoryPanel.h"
#include "search/PrintedReports.h"
#include "search/RecordSearch.h"
#include "stock/StockList.h"
#include "text/Cp1252.h"

#include <utility>

namespace orvane {

// Built in this order and destroyed in the reverse one.
struct TAxOrvane::Subsystems {
  explicit Subsystems(TAxOrvane& form)
      : Builder(form.Record(), Changes, Saving), Changes(form.Record(), Saving),
        Saving(form.Record(), Changes, form), Vehicles(form.Record(), Changes, Header, form),
        Header(form.Record(), Changes, form), Margins(form.Record(), Changes, form),
        Costs(form.Record(), Changes, Saving, Margins, form, form), Search(Saving, form, form),
        Reports(Saving, form, form, form.IdHTTP2()), History(form.Record(), form, form),
        Photos(form.Record(), form, form.IdHTTP2(), form), LocalPhotos(Photos, form),
        Association(Photos, LocalPhotos, form, form.IdFTP1(), form),
        Stock(Saving, form, form.IdHTTP2(), form) {}

  TabBuilder Builder;
  ChangeTracking Changes;
  RecordSave Saving;
  VehicleLists Vehicles;
  HeaderSummary Header;
  VatMargins Margins;
  CostGrid Costs;
  RecordSearch Search;
  PrintedReports Reports;
  HistoryPanel History;
  PhotoSet Photos;
  PhotoBrowser LocalPhotos;
  PhotoAssociation Association;
  StockList Stock;
};

TAxOrvane::TAxOrvane(std::string componentFile, std::string expectedVersion)
    : ComponentFile_(std::move(componentFile)), ExpectedVersion_(std::move(expectedVersion)),
      Subsystems_(std::make_unique<Subsystems>(*this)), Builder(Subsystems_->Builder),
      Changes(Subsystems_->Changes), Saving(Subsystems_->Saving), Vehicles(Subsystems_->Vehicles),
      Header(Subsystems_->Header), Margins(Subsystems_->Margins), Costs(Subsystems_->Costs),
      Search(Subsystems_->Search), Reports(Subsystems_->Reports), History(Subsystems_->History),
      Photos(Subsystems_->Photos), LocalPhotos(Subsystems_->LocalPhotos),
      Association(Subsystems_->Association), Stock(Subsystems_->Stock),
      Requests_(IdHTTP1_, [this](const std::string& text) {
        // Remember shows the request's outcome in the status line, in the user's words.
        const TNotifyEvent follow = std::exchange(LbDebugInfo0_->OnCaptionChange, nullptr);
        LbDebugInfo0_->SetCaption(text);
        LbDebugInfo0_->OnCaptionChange = follow;
      }) {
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
  Timer1_->OnTimer = [this](TControl& sender) { Timer1Timer(sender); };
  Tabs_->OnChanging = [this](TControl& sender, bool& allowChange) {
    Saving.TabsChanging(sender, allowChange);
  };
  Tabs_->OnChange = [this](TControl& sender) { Saving.TabsChange(sender); };
  JvXPBtnSave_->OnClick = [this](TControl&) {
    // A refusal is in LbDebugInfo0 already, and so in the status line.
    if (HasPending() && Saving.SaveChanges())
      Status_->ShowDone(Utf8ToCp1252("Enregistré à ") + FormatDateTime("hh:nn", Now()));
  };
  JvXPBtnNewVO_->OnClick = [this](TControl& sender) { Saving.JvXPBtnNewVOClick(sender); };
  JvXPBtnActualize_->OnClick = [this](TControl& sender) {
    JvXPBtnActualizeClick(sender);
    if (!LastRequestFailed_) Status_->ShowDone(Utf8ToCp1252("Fiche rechargée depuis le serveur"));
  };
  Builder.ShowOn(*Tabs_, *LbDebugInfo0_, *JvXPBtnNewVO_);
  Saving.ShowOn(*Tabs_, *LbDebugInfo0_, *LbDebugInfo2_);
  Builder.AfterPageBuilt = [this] { Margins.UpdateTVAetMarges(); };
  Reports.OnSaved = [this](const std::string& saved) { Status_->ShowDone(saved); };
  Association.OnLinked = [this](const std::string& done) { Status_->ShowDone(done); };
  Costs.OnStored = [this](const std::string& done) { Status_->ShowDone(done); };
  // A held cost DELETE or the first pending cost line is saved before the page.
  Saving.SaveOtherPendingFirst = [this] { return !Costs.HasPending() || Costs.SaveCostLine(); };
  // The page in front reloads its cost grid, or sets up its photo lists the first time.
  Saving.PageInFrontChanged = [this](const TTabSheet& sheet) {
    for (int child = 0; child < sheet.ChildCount(); ++child) {
      const std::string& name = sheet.Child(child).Name();
      if (name == "ngFrevo") Costs.LoadInfoFrevo();
      if (name == "cListImageVO") {
        LocalPhotos.LoadInfoCliche();
        Photos.ShowDefaultPhoto();
      }
    }
  };
  // Bound before the first build, so that the builder leaves these handlers in place.
  Vehicles.BindHandlers();
  Header.BindHandlers();
  Margins.BindHandlers();
  Costs.BindHandlers();
  Search.BindHandlers();
  Reports.BindHandlers();
  History.BindHandlers();
  Photos.BindHandlers();
  LocalPhotos.BindHandlers();
  Association.BindHandlers();
  Stock.BindHandlers();
  // A vehicle saved in the pages, or its costs, shows its new values in the stock list.
  Saving.PageStored = [this] { Stock.RecordStored(); };
  Costs.TotalsStored = [this] { Stock.RecordStored(); };
}

void TAxOrvane::Set_HttpRoot(std::string_view Value) {
  HttpRoot_ = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_UserConcession(std::string_view Value) {
  UserConcession_ = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_UserSite(std::string_view Value) {
  UserSite_ = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_PhotoWebRoot(std::string_view Value) {
  PhotoWebRoot_ = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_FtpHost(std::string_view Value) {
  IdFTP1_.Host = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_FtpPort(int Value) {
  IdFTP1_.Port = Value;
  CountHostParameter();
}

void TAxOrvane::Set_FtpUser(std::string_view Value) {
  IdFTP1_.Username = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_FtpPassword(std::string_view Value) {
  IdFTP1_.Password = Utf8ToCp1252(Value);
  CountHostParameter();
}

void TAxOrvane::Set_idTVO(std::string_view Value) {
  LbIdTVO_->SetCaption(Utf8ToCp1252(Value));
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
  if (LastRequestFailed_)
    Status_->ShowError(result.UserText, result.ErrorText);
  else
    Status_->ClearError();
  return result;
}

bool TAxOrvane::HasPending() const {
  if (Saving.ChangesGivenUp()) return false;
  return Saving.HasPending(Tabs_->ActivePageIndex() + 1) || Costs.HasPending();
}

void TAxOrvane::UpdateSaveButton() {
  JvXPBtnSave_->SetEnabled(HasPending());
}

void TAxOrvane::IdHTTP1Status(const std::string& Text) {
  WriteLog("Status : " + Text);
}

} // namespace orvane
