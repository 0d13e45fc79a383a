#include "record/TabBuilder.h"

#include "net/RequestOperations.h"
#include "platform/DateTime.h"
#include "platform/EventLog.h"
#include "platform/RegionalSettings.h"
#include "record/ChangeTracking.h"
#include "record/ChoiceLists.h"
#include "record/LoadingGuard.h"
#include "record/RecordSave.h"
#include "record/RecordSession.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace orvane {
namespace {

// Positions and sizes of the structure are twips of the layout it was designed on.
int TwipsToPixels(const std::string& twips) {
  return static_cast<int>(std::nearbyint(IntOr(twips, 20) / 15.0));
}

// The sheets of the structure's layout started 35 pixels lower than the tab sheets do.
constexpr int SheetTopOffset = 35;
constexpr int MinimumHeight = 18;

std::string WithoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

void RemoveAll(std::string& text, std::string_view part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

// More field rows than any real structure has: a structure of 100 000 rows would keep the form
// on its splash for a minute and take a gigabyte, and a page's rows are numbered in tags of
// 10 000 (BindingTag).
constexpr int MaxRowsPerPage = 2000;
constexpr int MaxRows = 10000;

// Counts no further than the bounds.
bool WithinBounds(const TXml& structure) {
  TXml rows = structure;
  XmlFind(rows, "axStructS");
  std::unordered_map<std::string, int> perPage; // by the key of the page's rows
  for (int all = 1; XmlNext(rows, "axStruct") != 0; ++all)
    if (all > MaxRows || ++perPage[ElementText(rows, "descInfo")] > MaxRowsPerPage) return false;
  return true;
}

} // namespace

TabBuilder::TabBuilder(RecordSession& record, ChangeTracking& changes, RecordSave& saving)
    : Record(record), Changes(changes), Saving(saving),
      Lists(std::make_unique<ChoiceLists>(record)) {}

void TabBuilder::ShowOn(TPageControl& tabs, TLabel& status, TJvXPButton& typeButton) {
  Tabs = &tabs;
  Status = &status;
  TypeButton = &typeButton;
}

TabBuilder::~TabBuilder() = default;

TsDesc& TabBuilder::Desc(int page, int row) const {
  return Record.Pages()[static_cast<std::size_t>(page)].Descs[static_cast<std::size_t>(row)];
}

TTabSheet& TabBuilder::Sheet(int page) const {
  return Tabs->Pages(page - 1);
}

void TabBuilder::UpdateTabDesc() {
  WriteLog("dans UpdateTabDesc : ");
  Record.EquipDoc().Source = LoadTextFile(ReplyFile("XmlEquip.xml"));
  Record.VODoc().Source = LoadTextFile(ReplyFile("XmlVO.xml"));
  TXml structure;
  structure.Source = LoadTextFile(ReplyFile("XmlStruct.xml"));
  if (!WithinBounds(structure)) {
    const std::string refused =
        Utf8ToCp1252("Structure des pages refusée : elle décrit plus de " +
                     std::to_string(MaxRowsPerPage) + " champs sur une page ou plus de " +
                     std::to_string(MaxRows) + " en tout, bien plus qu'aucun formulaire n'en a");
    WriteLog(refused);
    Status->SetCaption(refused);
    throw std::runtime_error(refused);
  }
  Record.StructDoc().Source = std::move(structure.Source);
  RemoveCreatedControls();
  Lists->Reset();

  XmlFind(Record.VODoc(), "tVO");
  const std::string type = ElementText(Record.VODoc(), "TypeVO");
  Record.SetTypeSuffix(type == "3" ? "_TVD" : type == "2" ? "_TVN" : "_TVO");
  TypeButton->SetCaption(Record.TypeSuffix().substr(2, 2));
  RecordCursor = Record.VODoc();

  ChoosePages();
  for (int page = 0; page < PageCount; ++page)
    if (Record.Pages()[static_cast<std::size_t>(page)].Active) BuildPage(page);
}

void TabBuilder::ChoosePages() {
  for (int page = 0; page < PageCount; ++page) {
    TXml rows = Record.StructDoc();
    XmlFind(rows, "axStructS");
    bool described = false;
    const std::string number = std::to_string(page);
    while (!described && XmlNext(rows, "axStruct") != 0)
      described = ElementText(rows, "descInfo") == Record.TypeSuffix() &&
                  ElementText(rows, "idNum") == number;

    TsPage& entry = Record.Pages()[static_cast<std::size_t>(page)];
    entry.Active = described;
    if (!described) {
      if (page >= 1) Sheet(page).SetTabVisible(false);
      // An earlier record's rows of this page show nothing now: unbound, nothing pending.
      for (TsDesc& desc : entry.Descs) {
        desc.Control = nullptr;
        desc.ComboBox = nullptr;
        desc.ListBox = nullptr;
        desc.Button = nullptr;
      }
      Saving.TestPageUpdate(page);
      continue;
    }
    if (page >= 1) {
      entry.Sheet = &Sheet(page);
      entry.Sheet->SetCaption(ElementText(rows, "txtInfo"));
      entry.Sheet->SetTabVisible(true);
    }
    entry.PageIndex = page - 1;
    entry.RowKey = ElementText(rows, "vInfo");
    entry.TableName = ElementText(rows, "tag");
    entry.NamePrefix = ElementText(rows, "defval");
  }

  if (Record.Pages()[0].Active) Tabs->SetActivePageIndex(-1);
  for (int page = 1; page < PageCount; ++page) {
    if (Record.Pages()[static_cast<std::size_t>(page)].Active) {
      Tabs->SetActivePageIndex(page - 1);
      break;
    }
  }
}

void TabBuilder::BuildPage(int page) {
  WriteLog("Ajout Info Onglet : " + std::to_string(page));
  // Page 0 is the record-level row: it has no sheet to hold field controls.
  if (page >= 1) {
    LoadingGuard loading(Record);
    const std::string& rowKey = Record.Pages()[static_cast<std::size_t>(page)].RowKey;
    TXml rows = Record.StructDoc();
    XmlFind(rows, "axStructS");
    for (int row = 0; XmlNext(rows, "axStruct") != 0;)
      if (ElementText(rows, "descInfo") == rowKey) BuildRow(page, row++, rows);
  }
  Saving.TestPageUpdate(page);
  if (AfterPageBuilt) AfterPageBuilt();
}

void TabBuilder::ReadRow(const TXml& structRow) {
  Row = RowValues();
  Row.FieldName = ElementText(structRow, "vInfo");
  Row.Width = TwipsToPixels(ElementText(structRow, "width"));
  Row.Left = TwipsToPixels(ElementText(structRow, "left"));
  Row.Top = TwipsToPixels(ElementText(structRow, "top")) - SheetTopOffset;
  Row.DataType = IntOr(ElementText(structRow, "tInfo"), 0);
  Row.Kind = IntOr(ElementText(structRow, "tControl"), 0);
  Row.Height = std::max(TwipsToPixels(ElementText(structRow, "height")), MinimumHeight);
  Row.Color = IntOr(ElementText(structRow, "color"), 0);
  Row.Caption = ElementText(structRow, "txtInfo");
  Row.Required = UpperCase(ElementText(structRow, "notNull")) == "TRUE";

  Row.Value = Record.NewRecord() ? ElementText(structRow, "defval")
                                 : ElementText(RecordCursor, Row.FieldName);
  if (Row.Value == "now" && Row.DataType == dtDate) Row.Value = FormatDateTime("dd/mm/yyyy", Now());
  if (Row.DataType == dtInteger || Row.DataType == dtReal) Row.Value = WithoutSpaces(Row.Value);
  // The server writes reals with "."; the user's separator is accepted as well.
  if (Row.DataType == dtReal)
    Row.Value = FormatTwoDecimals(StrToFloatAnySeparator(Row.Value).value_or(0.0));
  Row.Allowed = UserMayEdit(Delimited(UpperCase(ElementText(structRow, "tag"))));
}

void TabBuilder::BuildRow(int page, int row, const TXml& structRow) {
  ReadRow(structRow);
  auto& descs = Record.Pages()[static_cast<std::size_t>(page)].Descs;
  if (descs.size() <= static_cast<std::size_t>(row))
    descs.resize(static_cast<std::size_t>(row) + 1);
  TsDesc& desc = Desc(page, row);
  desc.FieldName = Row.FieldName;
  desc.OrigValue = Record.NewRecord() ? std::string() : Row.Value;
  desc.Required = Row.Required;
  desc.CurValue = Row.Value;
  desc.DataType = Row.DataType;
  desc.ControlKind = Row.Kind;
  desc.Control = nullptr;

  const std::string controlName =
      Record.Pages()[static_cast<std::size_t>(page)].NamePrefix + Row.FieldName;
  // The controls the builder creates have no name: an empty name finds none of the form's.
  if (TControl* found = controlName.empty() ? nullptr : Sheet(page).FindChild(controlName))
    BindFormControl(page, row, *found);
  else if (Row.Width != 0)
    CreateControl(page, row);
  // What the builder wrote into a control already carrying a change handler is no edit: the
  // row keeps the value it was given.
  desc.CurValue = Row.Value;
  desc.ShownValue = Row.Value;

  if (auto* edit = dynamic_cast<TCustomEdit*>(desc.Control)) AttachKeyFilter(*edit);
  if (desc.FieldLabel)
    desc.FieldLabel->SetFontStyle(Row.Required && Row.Value.empty() ? TFontStyles{fsUnderline}
                                                                    : TFontStyles{0});
  desc.Built = true;
}

void TabBuilder::AttachKeyFilter(TCustomEdit& edit) {
  ChangeTracking& changes = Changes;
  if (Row.DataType == dtReal)
    edit.OnKeyPress = [&changes](TControl& sender, char& key) {
      changes.EditRealKeyPress(sender, key);
    };
  else if (Row.DataType == dtInteger && Row.Kind != ckChoiceByNumber)
    edit.OnKeyPress = [&changes](TControl& sender, char& key) {
      changes.EditNumKeyPress(sender, key);
    };
}

void TabBuilder::BindFormControl(int page, int row, TControl& control) {
  const bool firstBinding = KnownFormControls.insert(&control).second;
  BindByKind(page, row, &control);
  if (firstBinding && !Row.Caption.empty() && Row.Kind != ckButton) {
    int left = Row.Left;
    int top = control.Top();
    if (Row.Kind == ckCodeList || Row.Kind == ckOtherDisplay) {
      top = control.Top() - 20;
      left = control.Left();
    }
    AddFieldLabel(page, row, left, top);
  }
  // The form has the control: no control of the row's own.
  Row.Width = 0;
}

void TabBuilder::CreateControl(int page, int row) {
  if (!Row.Caption.empty() && Row.Kind != ckButton) {
    AddFieldLabel(page, row, Row.Left, Row.Top);
    CreatedControls.push_back(Desc(page, row).FieldLabel);
  }
  BindByKind(page, row, nullptr);
  const TsDesc& desc = Desc(page, row);
  CreatedControls.push_back(Row.Kind == ckButton ? desc.Button : desc.Control);
}

template <class T>
void TabBuilder::BindAs(int page, int row, TControl* found,
                        void (TabBuilder::*bind)(int, int, T*)) {
  T* control = dynamic_cast<T*>(found);
  // A form control of another class than the kind needs is left unbound, like an unbound kind.
  if (found && !control) {
    WriteLog("Controle " + found->Name() + " (" + std::string(found->ClassName()) + ") : type " +
             std::to_string(Row.Kind) + " non lie");
    return;
  }
  (this->*bind)(page, row, control);
}

void TabBuilder::BindByKind(int page, int row, TControl* found) {
  switch (Row.Kind) {
  case ckCodeList:
    BindAs(page, row, found, &TabBuilder::BindListBox);
    break;
  case ckChoiceByText:
  case ckChoiceByNumber:
    BindAs(page, row, found, &TabBuilder::BindComboBox);
    break;
  case ckButton:
    BindAs(page, row, found, &TabBuilder::BindButton);
    break;
  case ckTextControl:
    BindAs(page, row, found, &TabBuilder::BindTextControl);
    break;
  default:
    // The form's control of another kind stays unbound; without one, the row gets an edit.
    if (!found) BindTextControl(page, row, nullptr);
    break;
  }
}

void TabBuilder::AddFieldLabel(int page, int row, int left, int top) {
  TLabel& label = Sheet(page).Create<TLabel>();
  Desc(page, row).FieldLabel = &label;
  label.SetTag(BindingTag(page, row));
  // Labels stand left of their field, further left for the fields of the right half.
  if (Row.Kind != ckCodeList && Row.Kind != ckOtherDisplay)
    left = left <= 93 ? 5 : left <= 400 ? left - 53 : left - 22;
  label.SetBounds(left, top + 2, 0, Row.Height);
  label.SetCaption(Row.Caption);
}

void TabBuilder::ApplyCommonRules(int page, int row, TControl& control, bool created, int topOffset,
                                  int heightOffset) {
  control.SetParent(Sheet(page));
  control.SetTag(BindingTag(page, row));
  control.SetEnabled(Row.Allowed && Row.Width != 0);
  ChangeTracking& changes = Changes;
  if (auto* box = dynamic_cast<TNxComboBox*>(&control)) {
    if (!box->OnChange)
      box->OnChange = [&changes](TControl& sender) { changes.CBoxChange(sender); };
  } else if (auto* edit = dynamic_cast<TCustomEdit*>(&control)) {
    if (!edit->OnChange)
      edit->OnChange = [&changes](TControl& sender) { changes.EditChange(sender); };
  } else if (dynamic_cast<TListBox*>(&control)) {
    if (!control.OnClick)
      control.OnClick = [&changes](TControl& sender) { changes.LBoxChange(sender); };
  }
  if (Row.Allowed)
    control.SetFontColor(Row.Color);
  else
    control.SetColor(clInactiveBorder);
  if (created)
    control.SetBounds(Row.Left, Row.Top + topOffset, Row.Width, Row.Height + heightOffset);
}

void TabBuilder::BindTextControl(int page, int row, TCustomEdit* found) {
  TCustomEdit& edit = found ? *found : Sheet(page).Create<TEdit>();
  TsDesc& desc = Desc(page, row);
  desc.Control = &edit;
  // Reals are shown with "." whatever the user's separator; the row keeps the user's.
  std::string shown = Row.Value;
  if (Row.DataType == dtReal) std::replace(shown.begin(), shown.end(), ',', '.');
  edit.SetText(shown);
  ApplyCommonRules(page, row, edit, !found, 0, -1);
}

void TabBuilder::BindButton(int page, int row, TJvXPButton* found) {
  TJvXPButton& button = found ? *found : Sheet(page).Create<TJvXPButton>();
  Desc(page, row).Button = &button;
  ApplyCommonRules(page, row, button, !found, 2, -1);
}

void TabBuilder::BindComboBox(int page, int row, TNxComboBox* found) {
  TNxComboBox& box = found ? *found : Sheet(page).Create<TNxComboBox>();
  if (found) box.ClearItems();
  TsDesc& desc = Desc(page, row);
  desc.ComboBox = &box;
  ChoiceRow choice{Row.FieldName, Row.Value, Row.Kind, Row.DataType};
  Lists->FillComboBox(box, choice);
  desc.ByIndex = choice.ByIndex;
  desc.Control = &box;
  ApplyCommonRules(page, row, box, !found, 0, 4);
}

void TabBuilder::BindListBox(int page, int row, TListBox* found) {
  TListBox* box = found;
  if (box) {
    box->ClearItems();
  } else {
    box = &Sheet(page).Create<TListBox>();
    box->SetMultiSelect(true);
  }
  TsDesc& desc = Desc(page, row);
  desc.ListBox = box;
  desc.CodeList = Lists->FillCodeItems(*box, {Row.FieldName, Row.Value, Row.Kind, Row.DataType});
  desc.Control = box;
  ApplyCommonRules(page, row, *box, !found, 21, 4);
}

bool TabBuilder::UserMayEdit(const std::string& groups) const {
  TXml names = Record.VODoc();
  XmlFind(names, "GNames");
  while (XmlNext(names, "GName") != 0) {
    std::string group = UpperCase(ContentText(names.Current));
    RemoveAll(group, "USER_");
    if (groups.find(Delimited(group)) != std::string::npos) return true;
  }
  return false;
}

void TabBuilder::RemoveCreatedControls() {
  const std::unordered_set<const TControl*> created(CreatedControls.begin(), CreatedControls.end());
  auto forget = [&](auto*& reference) {
    if (created.contains(reference)) reference = nullptr;
  };
  for (TsPage& page : Record.Pages()) {
    for (TsDesc& desc : page.Descs) {
      forget(desc.Control);
      forget(desc.ComboBox);
      forget(desc.ListBox);
      forget(desc.Button);
      forget(desc.FieldLabel);
    }
  }
  for (TControl* control : CreatedControls)
    control->Parent()->DestroyChild(*control);
  CreatedControls.clear();
}

} // namespace orvane
