// The creation of the form's controls: the window, header strip, toolbar, pages, footer,
// panels and non-visual components, in their design state.
#include "form/DrawnPictures.h"
#include "form/FormLayout.h"
#include "form/TAxOrvane.h"
#include "platform/Folders.h"
#include "text/Cp1252.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr TColor HeaderColor = RGBColor(235, 235, 235);
constexpr TColor FooterBlue = RGBColor(0, 128, 192);

TFont ComicSans(int height, TFontStyles style = 0) {
  TFont font;
  font.Name = "Comic Sans MS";
  font.Height = height;
  font.Style = style;
  return font;
}

// Layout texts are written in UTF-8; the controls hold core text.
std::string CoreText(std::string_view text) {
  return Utf8ToCp1252(text);
}

struct HeaderField {
  std::string_view Name;
  bool Centred;
  int Left;
  int Width;
};
// The make, model and version take the room the others leave: each text shows whole.
constexpr HeaderField HeaderFields[] = {
    {"xcInfoNVO", true, 8, 73},         {"xcInfoTitre", false, 80, 369},
    {"xcInfoCouleur", false, 448, 129}, {"xcInfoPKMS", true, 576, 137},
    {"xcInfoNbJours", true, 712, 113},
};

constexpr ControlSpec ToolbarButtons[] = {
    {"JvXPBtnSearch", ControlKind::XPButton, {488, 34, 68, 45}, dsNone, {}, "Rechercher"},
    {"JvXPBtnNewVO", ControlKind::XPButton, {560, 34, 68, 45}, dsNone, "VO", "Nouveau"},
    {"JvXPBtnSuppr", ControlKind::XPButton, {632, 34, 45, 45}, dsDisabled, {}, "Supprimer"},
    {"JvXPBtnSave", ControlKind::XPButton, {680, 34, 45, 45}, dsNone, {}, "Enregistrer"},
    {"JvXPBtnPrint", ControlKind::XPButton, {728, 34, 45, 45}, dsNone, {}, "Imprimer"},
    {"JvXPBtnActualize", ControlKind::XPButton, {776, 34, 45, 45}, dsNone, {}, "Actualiser"},
    {"JvXPBtnQuit", ControlKind::XPButton, {776, 80, 45, 45}, dsHidden},
    {"JvXPBtnStock", ControlKind::XPButton, {396, 34, 88, 45}, dsNone, "Stock", "Liste du stock"},
    {"JvXPBtnHistory", ControlKind::XPButton, {346, 34, 45, 45}, dsNone, {}, "Historique"},
};

// The pictures of the buttons: an icon of the desktop's theme, or a disc of the colour when
// the theme has none. Buttons not listed are the small buttons beside the fields.
struct ButtonIcon {
  std::string_view Button;
  std::string_view Icon;
  Rgb Colour;
};
constexpr ButtonIcon ButtonIcons[] = {
    {"JvXPBtnSearch", "edit-find", {60, 110, 200}},
    {"JvXPBtnNewVO", "document-new", {70, 160, 70}},
    {"JvXPBtnSuppr", "edit-delete", {200, 60, 60}},
    {"JvXPBtnSave", "document-save", {40, 90, 170}},
    {"JvXPBtnPrint", "document-print", {110, 110, 110}},
    {"JvXPBtnActualize", "view-refresh", {40, 150, 150}},
    {"JvXPBtnQuit", "application-exit", {160, 40, 40}},
    {"JvXPBtnStock", "x-office-spreadsheet", {60, 140, 90}},
    {"JvXPBtnHistory", "document-open-recent", {120, 90, 160}},
    {"czFeuilleMarge", "document-print", {110, 110, 110}},
    {"czCmdEquiInt", "accessories-text-editor", {90, 90, 160}},
    {"czCmdEquiExt", "accessories-text-editor", {90, 90, 160}},
    {"czCmdEquiSec", "accessories-text-editor", {90, 90, 160}},
    {"czCmdEquiInf", "accessories-text-editor", {90, 90, 160}},
    {"czCmdSelPathListImage", "folder-open", {210, 160, 50}},
    {"czCmdRefreshListImage", "view-refresh", {40, 150, 150}},
    {"czCmdAssociateImage", "document-send", {70, 160, 70}},
    {"czCmdDeleteImageVO", "edit-delete", {200, 60, 60}},
    {"czCmdDefaultImageVO", "starred", {220, 180, 40}},
};
constexpr ButtonIcon FieldButtonIcon = {{}, "document-properties", {150, 150, 150}};

const ButtonIcon& IconOf(const TJvXPButton& button) {
  for (const ButtonIcon& icon : ButtonIcons)
    if (icon.Button == button.Name()) return icon;
  return FieldButtonIcon;
}

// Toolbar and command buttons show a large icon, the buttons beside the fields a small one.
int IconSize(const TJvXPButton& button) {
  return std::min(button.Width(), button.Height()) >= 40 ? 32 : 16;
}

void ForEachButton(TControl& control, const std::function<void(TJvXPButton&)>& action) {
  if (auto* button = dynamic_cast<TJvXPButton*>(&control)) action(*button);
  for (int i = 0; i < control.ChildCount(); ++i)
    ForEachButton(control.Child(i), action);
}

void Place(TControl& control, const ControlSpec& spec) {
  const LayoutBounds usual = UsualSize(spec.Kind);
  control.SetBounds(spec.Bounds.Left, spec.Bounds.Top,
                    spec.Bounds.Width ? spec.Bounds.Width : usual.Width,
                    spec.Bounds.Height ? spec.Bounds.Height : usual.Height);
  control.SetEnabled(!(spec.State & dsDisabled));
  control.SetVisible(!(spec.State & dsHidden));
}

std::string DesignText(const ControlSpec& spec, std::string_view kindDefault) {
  return CoreText(spec.Text.value_or(kindDefault));
}

template <class T> T& CreateEdit(TControl& parent, const ControlSpec& spec, std::string text) {
  T& edit = parent.Create<T>(std::string(spec.Name));
  edit.SetText(std::move(text));
  if (spec.State & dsRightAligned) edit.SetAlignment(TAlignment::taRightJustify);
  return edit;
}

// One control of a layout table, in its design state, as the last child of parent.
TControl& CreateDesignControl(TControl& parent, const ControlSpec& spec) {
  const std::string name(spec.Name);
  TControl* control = nullptr;
  switch (spec.Kind) {
  case ControlKind::Label: {
    auto& label = parent.Create<TLabel>(name);
    label.SetCaption(DesignText(spec, spec.Name));
    control = &label;
    break;
  }
  case ControlKind::Edit:
    control = &CreateEdit<TEdit>(parent, spec, DesignText(spec, "txt" + name));
    break;
  case ControlKind::AlignedEdit:
    control = &CreateEdit<TEditAlign>(parent, spec, DesignText(spec, "txt" + name));
    break;
  case ControlKind::NxMemo:
    control = &CreateEdit<TNxMemo>(parent, spec, DesignText(spec, ""));
    break;
  case ControlKind::Memo:
    control = &CreateEdit<TMemo>(parent, spec, DesignText(spec, ""));
    break;
  case ControlKind::ComboBox: {
    auto& combo = parent.Create<TNxComboBox>(name);
    combo.SetStyle(spec.State & dsEditable ? TComboBoxStyle::csDropDown
                                           : TComboBoxStyle::csDropDownList);
    combo.SetText(DesignText(spec, ""));
    control = &combo;
    break;
  }
  case ControlKind::DatePicker:
    control = &CreateEdit<TNxDatePicker>(parent, spec, DesignText(spec, "01/01/2000"));
    break;
  case ControlKind::NumberEdit:
    control = &CreateEdit<TNxNumberEdit>(parent, spec, DesignText(spec, "0.00"));
    break;
  case ControlKind::ListBox: {
    auto& list = parent.Create<TListBox>(name);
    list.SetMultiSelect(true);
    list.SetItemHeight(17);
    control = &list;
    break;
  }
  case ControlKind::ListView: {
    auto& list = parent.Create<TListView>(name);
    list.SetViewStyle(TViewStyle::vsReport);
    list.RowSelect = true;
    list.HideSelection = false;
    control = &list;
    break;
  }
  case ControlKind::Image: {
    auto& image = parent.Create<TImage>(name);
    image.SetStretch(spec.State & dsStretched);
    image.SetProportional(true);
    control = &image;
    break;
  }
  case ControlKind::XPButton: {
    auto& button = parent.Create<TJvXPButton>(name);
    button.SetCaption(DesignText(spec, ""));
    control = &button;
    break;
  }
  case ControlKind::Button: {
    auto& button = parent.Create<TButton>(name);
    button.SetCaption(DesignText(spec, ""));
    control = &button;
    break;
  }
  }
  if (spec.State & dsReadOnly) dynamic_cast<TCustomEdit&>(*control).SetReadOnly(true);
  if (spec.State & dsBold) control->SetFontStyle(fsBold);
  control->SetHint(CoreText(spec.Hint));
  Place(*control, spec);
  return *control;
}

void CreateDesignControls(TControl& parent, std::span<const ControlSpec> layout) {
  for (const ControlSpec& spec : layout)
    CreateDesignControl(parent, spec);
}

} // namespace

void TAxOrvane::CreateDesign() {
  SetName("AxOrvane");
  SetCaption("AxOrvane");
  SetBounds(0, 0, 836, 688);
  SetClientSize(828, 661);
  SetColor(clMenuBar);
  CreateComponents();
  CreateHeader();
  CreatePages();
  CreateToolbar();
  CreateFooter();
  // The splash comes last: it covers everything else until start-up ends.
  CreatePanels();
  ForEachButton(*this, [](TJvXPButton& button) {
    button.SetPicture(FallbackButtonPicture(IconSize(button), IconOf(button).Colour));
  });
}

void TAxOrvane::CreateComponents() {
  Timer1_ = &Create<TTimer>("Timer1");
  Timer1_->SetInterval(250);
  ImageList_ = &Create<TImageList>("ImageList");
  for (Bitmap& icon : CostRowIcons())
    ImageList_->Add(std::move(icon));
  IdAntiFreeze1_ = [] { Application().ProcessMessages(); };
  for (HttpClient* client : {&IdHTTP1_, &IdHTTP2_}) {
    client->ProcessMessages = [this] { IdAntiFreeze1_(); };
    client->DesktopUser = DesktopLogin();
  }
  IdFTP1_.ProcessMessages = [this] { IdAntiFreeze1_(); };
  IdHTTP1_.OnStatus = [this](const std::string& text) { IdHTTP1Status(text); };
}

void TAxOrvane::CreateHeader() {
  for (const HeaderField& field : HeaderFields) {
    TEdit& edit = field.Centred ? Create<TEditAlign>(std::string(field.Name))
                                : Create<TEdit>(std::string(field.Name));
    edit.SetBounds(field.Left, 2, field.Width, 31);
    edit.SetEnabled(false);
    edit.SetColor(HeaderColor);
    edit.SetFont(ComicSans(-16));
    if (field.Centred) edit.SetAlignment(TAlignment::taCenter);
  }
}

void TAxOrvane::CreateToolbar() {
  for (const ControlSpec& spec : ToolbarButtons)
    CreateDesignControl(*this, spec).SetFont(ComicSans(-13));
  JvXPBtnNewVO_ = &Control<TJvXPButton>("JvXPBtnNewVO");
  JvXPBtnSuppr_ = &Control<TJvXPButton>("JvXPBtnSuppr");
  JvXPBtnSave_ = &Control<TJvXPButton>("JvXPBtnSave");
  JvXPBtnActualize_ = &Control<TJvXPButton>("JvXPBtnActualize");
  JvXPBtnQuit_ = &Control<TJvXPButton>("JvXPBtnQuit");
}

void TAxOrvane::CreatePages() {
  Tabs_ = &Create<TPageControl>("Tabs");
  Tabs_->SetBounds(0, 56, 825, 513);
  Tabs_->SetFont(ComicSans(-12));
  for (int sheet = 1; sheet <= 6; ++sheet) {
    const std::string name = "Sheet0" + std::to_string(sheet);
    auto& tabSheet = Tabs_->Create<TTabSheet>(name);
    tabSheet.SetCaption(name);
    if (sheet == 5) CreateCostGrid(tabSheet);
    CreateDesignControls(tabSheet, SheetLayout(sheet));
  }
  Control<TMemo>("Memo").SetColor(clInactiveCaptionText);
  // The association's progress, under the list of what it does.
  auto& progress = Tabs_->Pages(5).Create<TProgressBar>("ProgressAssociation");
  progress.SetBounds(646, 458, 160, 20);
  progress.SetVisible(false);
  Control<TImage>("ImageNoPhoto").SetPicture(NoPhotoPicture());
  Tabs_->SetActivePageIndex(2);
}

void TAxOrvane::CreateCostGrid(TTabSheet& sheet) {
  auto& ngFrevo = sheet.Create<TNextGrid>("ngFrevo");
  ngFrevo.SetBounds(0, 24, 814, 265);
  ngFrevo.SetRowHeight(18);
  ngFrevo.SetSelectionColor(clInfoBk);
  ngFrevo.SetGridLinesColor(RGBColor(230, 231, 182));

  auto& icon = ngFrevo.AddColumn<TNxImageColumn>("IconColumn");
  icon.Images = ImageList_;
  icon.SetDefaultValue("0");
  icon.SetWidth(22);
  icon.FixedSize = true;
  ngFrevo.AddColumn<TNxTextColumn>("idFrevo");
  auto& date = ngFrevo.AddColumn<TNxDateColumn>("DateFrevo");
  date.SetDefaultValue("23/06/2009");
  date.SetWidth(116);
  date.SetEditing(true);
  ngFrevo.AddColumn<TNxTextColumn>("LibelleFrevo").SetEditing(true);
  ngFrevo.AddColumn<TNxTextColumn>("NComptable").SetEnabled(false);
  auto& supplier = ngFrevo.AddColumn<TNxComboBoxColumn>("NomFournisseur");
  supplier.SetWidth(194);
  supplier.SetEditing(true);
  ngFrevo.AddColumn<TNxTextColumn>("NFacture").SetEditing(true);
  auto& type = ngFrevo.AddColumn<TNxComboBoxColumn>("TypeFrevo");
  type.Style = TComboBoxStyle::csDropDownList;
  type.SetEditing(true);
  type.Sortable = false;
  auto& amount = ngFrevo.AddColumn<TNxNumberColumn>("MontantHT");
  // The amount is what a cost row is for: the user types it.
  amount.SetEditing(true);
  amount.SetDefaultValue("0");
  amount.FormatMask = "#,##0.00";
  amount.Precision = 2;
  amount.Increment = 1;
}

void TAxOrvane::CreateFooter() {
  const std::string_view leftLabels[] = {"LbDebugInfo3", "LbDebugInfo2", "LbDebugInfo1",
                                         "LbDebugInfo0"};
  const std::string_view rightLabels[] = {"LbHttpRoot", "LbBaseHRef", "LbIdTVO", "LbVersion"};
  for (int row = 0; row < 4; ++row) {
    const int top = 592 + 16 * row;
    auto& left = Create<TLabel>(std::string(leftLabels[row]));
    left.SetCaption(left.Name());
    left.SetBounds(8, top, 0, 13);
    auto& right = Create<TLabel>(std::string(rightLabels[row]));
    right.SetCaption(right.Name());
    right.SetAutoSize(false);
    right.SetAlignment(TAlignment::taRightJustify);
    right.AnchorRight = true;
    right.SetBounds(420, top, 400, 13);
    right.SetFontColor(FooterBlue);
  }
  LbDebugInfo0_ = &Control<TLabel>("LbDebugInfo0");
  LbDebugInfo1_ = &Control<TLabel>("LbDebugInfo1");
  LbDebugInfo2_ = &Control<TLabel>("LbDebugInfo2");
  LbDebugInfo3_ = &Control<TLabel>("LbDebugInfo3");
  LbHttpRoot_ = &Control<TLabel>("LbHttpRoot");
  LbBaseHRef_ = &Control<TLabel>("LbBaseHRef");
  LbIdTVO_ = &Control<TLabel>("LbIdTVO");
  LbVersion_ = &Control<TLabel>("LbVersion");
  LbDebugInfo0_->SetFontColor(clRed);
  LbDebugInfo0_->SetColor(cl3DLight);
  ShowDebugLabels(false);
  // Between the pages and the developer's labels, as wide as the window.
  LbStatus_ = &Create<TLabel>("LbStatus");
  LbStatus_->SetAutoSize(false);
  LbStatus_->SetBounds(6, 573, 816, 17);
  LbStatus_->SetFontHeight(-13);
  Status_.emplace(*LbStatus_);
  LbStartupFailure_ = &Create<TLabel>("LbStartupFailure");
  LbStartupFailure_->SetAutoSize(false);
  LbStartupFailure_->SetBounds(40, 200, 748, 80);
  LbStartupFailure_->SetAlignment(TAlignment::taCenter);
  LbStartupFailure_->SetFont(ComicSans(-16));
  LbStartupFailure_->SetVisible(false);
  Status_->Follow(*LbDebugInfo0_);
}

void TAxOrvane::ShowDebugLabels(bool Shown) {
  for (TLabel* label : {LbDebugInfo0_, LbDebugInfo1_, LbDebugInfo2_, LbDebugInfo3_, LbHttpRoot_,
                        LbBaseHRef_, LbIdTVO_, LbVersion_})
    label->SetVisible(Shown);
  // Without them the window ends under the status line.
  SetClientSize(ClientWidth(), Shown ? 661 : 594);
}

void TAxOrvane::CreatePanels() {
  auto& PanelSearch = Create<TPanel>("PanelSearch");
  PanelSearch.SetBounds(40, 35, 441, 150);
  PanelSearch.SetVisible(false);
  PanelSearch.SetFont(ComicSans(-13));
  CreateDesignControls(PanelSearch, SearchPanelLayout());
  for (std::string_view name :
       {"SearchNVO", "BtnPrevSearch", "BtnNextSearch", "BtnOKSearch", "BtnCancelSearch"})
    FindControl(name).SetFontHeight(-15);
  Control<TLabel>("LbSearchMessage").SetFontColor(RGBColor(160, 40, 0));
  Control<TButton>("BtnOKSearch").Default = true;
  Control<TButton>("BtnCancelSearch").Cancel = true;

  auto& PanelHistory = Create<TPanel>("PanelHistory");
  PanelHistory.SetBounds(40, 85, 600, 310);
  PanelHistory.SetVisible(false);
  CreateDesignControls(PanelHistory, HistoryPanelLayout());
  Control<TButton>("BtnCloseHistory").Cancel = true;

  PanelSplash_ = &Create<TPanel>("PanelSplash");
  PanelSplash_->SetBounds(16, 48, 793, 521);
  CreateDesignControls(*PanelSplash_, SplashPanelLayout());
  ImageSplash_ = &Control<TImage>("ImageSplash");
  ImageSplash_->Transparent = true;
  ImageSplash_->SetPicture(SplashPicture());
  LbSplash_ = &Control<TLabel>("LbSplash");
}

void TAxOrvane::ShowThemeIcons(const IconLoader& loadIcon) {
  ForEachButton(*this, [&](TJvXPButton& button) {
    Bitmap icon = loadIcon(IconOf(button).Icon, IconSize(button));
    if (!icon.Empty()) button.SetPicture(std::move(icon));
  });
}

} // namespace orvane
