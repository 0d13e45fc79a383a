#include "rules/VehicleLists.h"

#include "platform/EventLog.h"
#include "record/ChangeTracking.h"
#include "record/ChoiceLists.h"
#include "record/RecordSession.h"
#include "rules/ChangeHandler.h"
#include "rules/HeaderSummary.h"
#include "text/TagReader.h"
#include "text/TextTools.h"

namespace orvane {

struct VehicleLists::VehiclePage {
  std::string_view Prefix; // of the page's control names
  // The model list of the page's makes: its name, match element and text element.
  std::string_view ModelList, ModelMake, ModelName;
  bool HasTypeVersion; // a box of the chosen model's catalogue versions

  std::string Name(std::string_view field) const {
    return std::string(Prefix) + std::string(field);
  }
};

namespace {

using VehiclePage = VehicleLists::VehiclePage;
constexpr VehiclePage VOPage{"c", "Models", "vMark", "vModel", false};
constexpr VehiclePage VDPage{"cVD", "VNModels", "vnMark", "vnModel", true};
constexpr VehiclePage VNPage{"cVN", "VNModels", "vnMark", "vnModel", true};

// Without blanks (spaces and control characters) at either end.
std::string Trim(const std::string& text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0, last = text.size();
  while (first < last && isBlank(text[first]))
    ++first;
  while (last > first && isBlank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

// Whether model, upper-cased, stands at the very start of upperVersion; an empty model never does.
bool HeadsVersion(const std::string& model, const std::string& upperVersion) {
  return !model.empty() && upperVersion.starts_with(UpperCase(model));
}

} // namespace

void VehicleLists::BindHandlers() {
  BindChange(Window, Changes, "cInfoMarque", this, &VehicleLists::cInfoMarqueChange);
  BindChange(Window, Changes, "cInfoModele", this, &VehicleLists::cInfoModeleChange);
  BindChange(Window, Changes, "cInfoVersion", this, &VehicleLists::cInfoVersionChange);
  BindChange(Window, Changes, "cVDInfoMarque", this, &VehicleLists::cVDInfoMarqueChange);
  BindChange(Window, Changes, "cVDInfoModele", this, &VehicleLists::cVDInfoModeleChange);
  // The type-version boxes record their text as the version edits do.
  BindChange(Window, Changes, "cVDInfoTypeVersion", this, &VehicleLists::cVDInfoTypeVersionChange,
             &ChangeTracking::EditChange);
  BindChange(Window, Changes, "cVDInfoVersion", this, &VehicleLists::cVDInfoVersionChange);
  BindChange(Window, Changes, "cVNInfoMarque", this, &VehicleLists::cVNInfoMarqueChange);
  BindChange(Window, Changes, "cVNInfoModele", this, &VehicleLists::cVNInfoModeleChange);
  BindChange(Window, Changes, "cVNInfoTypeVersion", this, &VehicleLists::cVNInfoTypeVersionChange,
             &ChangeTracking::EditChange);
  BindChange(Window, Changes, "cVNInfoVersion", this, &VehicleLists::cVNInfoVersionChange);
}

void VehicleLists::UpdateCBox(TNxComboBox& Box, const std::string& Key, const std::string& List,
                              const std::string& Filter, const std::string& Item) {
  // A copy of the cursor, so that this walk does not move that of a build under way.
  TXml cursor = Record.EquipCursor();
  const std::vector<std::string> items = ListRun(cursor, List, Filter, Item, Key);
  if (items.empty()) return;

  // Clearing the text runs the box's handler while the old items are still listed.
  Box.Clear();
  Box.ClearItems();
  for (const std::string& item : items)
    Box.AddItem(item);
}

void VehicleLists::UpdateVersion(TCustomEdit& Memo, TNxComboBox& Box) {
  if (Box.Text().empty()) return;
  // UpperCase changes only a to z, so the upper-cased text keeps the original's positions.
  const std::string version = Memo.Text();
  const std::string upperVersion = UpperCase(version);
  // LastModel may come from another page or an edited text: the record's own model then
  // tells what heads the version.
  if (!HeadsVersion(LastModel, upperVersion)) LastModel = StoredModel(Box);
  if (!HeadsVersion(LastModel, upperVersion)) LastModel.clear();

  const std::string model = UpperCase(Box.Text());
  // The old model heads the text, so its first occurrence is the head itself.
  Memo.SetText(LastModel.empty() ? Trim(model + " " + version)
                                 : model + version.substr(LastModel.size()));
  LastModel = Box.Text();
}

std::string VehicleLists::StoredModel(const TNxComboBox& Box) const {
  const int tag = Box.Tag();
  if (tag == 0) return {};
  const int page = TagPage(tag);
  const auto row = static_cast<std::size_t>(TagRow(tag));
  if (page < 0 || page >= PageCount || row >= Record.Pages()[page].Descs.size()) return {};
  return Record.Pages()[page].Descs[row].OrigValue;
}

void VehicleLists::MakeChange(const VehiclePage& page, TControl&) {
  UpdateCBox(Window.Control<TNxComboBox>(page.Name("InfoModele")),
             UpperCase(Window.Control<TNxComboBox>(page.Name("InfoMarque")).Text()),
             std::string(page.ModelList), std::string(page.ModelMake), std::string(page.ModelName));
  Header.ShowTitle(page.Prefix);
}

void VehicleLists::ModelChange(const VehiclePage& page, std::string_view handlerName,
                               TControl& Sender) {
  WriteLog(std::string(handlerName) + " : " + std::to_string(Sender.Tag()));
  auto& model = Window.Control<TNxComboBox>(page.Name("InfoModele"));
  if (page.HasTypeVersion)
    UpdateCBox(Window.Control<TNxComboBox>(page.Name("InfoTypeVersion")), UpperCase(model.Text()),
               "VNVersions", "vnModel", "vnVers");
  UpdateVersion(Window.Control<TCustomEdit>(page.Name("InfoVersion")), model);
}

void VehicleLists::VersionChange(const VehiclePage& page, TControl&) {
  Header.ShowTitle(page.Prefix);
}

void VehicleLists::cInfoMarqueChange(TControl& Sender) {
  MakeChange(VOPage, Sender);
}
void VehicleLists::cVDInfoMarqueChange(TControl& Sender) {
  MakeChange(VDPage, Sender);
}
void VehicleLists::cVNInfoMarqueChange(TControl& Sender) {
  MakeChange(VNPage, Sender);
}

void VehicleLists::cInfoModeleChange(TControl& Sender) {
  ModelChange(VOPage, "cInfoModeleChange", Sender);
}
void VehicleLists::cVDInfoModeleChange(TControl& Sender) {
  ModelChange(VDPage, "cVDInfoModeleChange", Sender);
}
void VehicleLists::cVNInfoModeleChange(TControl& Sender) {
  ModelChange(VNPage, "cVNInfoModeleChange", Sender);
}

void VehicleLists::cInfoVersionChange(TControl& Sender) {
  VersionChange(VOPage, Sender);
}
void VehicleLists::cVDInfoVersionChange(TControl& Sender) {
  VersionChange(VDPage, Sender);
}
void VehicleLists::cVNInfoVersionChange(TControl& Sender) {
  VersionChange(VNPage, Sender);
}
void VehicleLists::cVDInfoTypeVersionChange(TControl& Sender) {
  VersionChange(VDPage, Sender);
}
void VehicleLists::cVNInfoTypeVersionChange(TControl& Sender) {
  VersionChange(VNPage, Sender);
}

} // namespace orvane
