#include "search/HistoryPanel.h"

#include "net/UrlText.h"
#include "platform/RegionalSettings.h"
#include "record/RecordSession.h"
#include "record/RecordWindow.h"
#include "record/SaveConflict.h"
#include "text/Cp1252.h"
#include "text/TagReader.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace orvane {
namespace {

std::string Text(std::string_view utf8) {
  return Utf8ToCp1252(utf8);
}

// What a table's change is to the user.
std::string WhatOf(const std::string& table) {
  const std::string upper = UpperCase(table);
  if (upper == "TVEHICLES") return "fiche";
  if (upper.find("FREVO") != std::string::npos) return "frais";
  if (upper.find("IMAGES") != std::string::npos) return "photos";
  return table;
}

// "7 990,00": two decimals with the regional mark, the thousands apart. A stored text that is
// no number is shown as it is, not as 0.
std::string GroupedAmount(const std::string& stored) {
  double value = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
  if (error != std::errc() || end != stored.data() + stored.size()) return Text(stored);
  std::string text = FormatTwoDecimals(value);
  const std::size_t digitsEnd = text.size() - 3;
  const std::size_t digitsStart = text.starts_with('-') ? 1 : 0;
  for (std::size_t at = digitsEnd; at > digitsStart + 3; at -= 3)
    text.insert(at - 3, " ");
  return text;
}

// A stored value as the field shows it: amounts grouped, dates day first, booleans in words.
std::string Shown(const std::string& value, bool isNull, int dataType) {
  if (isNull || value.empty()) return Text("(vide)");
  if (dataType == dtReal) return GroupedAmount(value);
  if (dataType == dtDate && value.size() >= 10 && value[4] == '-')
    return value.substr(8, 2) + "/" + value.substr(5, 2) + "/" + value.substr(0, 4);
  if (dataType == dtBoolean) return value == "0" ? "Non" : "Oui";
  return Text(value);
}

} // namespace

void HistoryPanel::BindHandlers() {
  Controls.FindControl("JvXPBtnHistory").OnClick = [this](TControl& sender) {
    JvXPBtnHistoryClick(sender);
  };
  Controls.FindControl("BtnCloseHistory").OnClick = [this](TControl& sender) {
    BtnCloseHistoryClick(sender);
  };
}

void HistoryPanel::JvXPBtnHistoryClick(TControl&) {
  if (Record.NewRecord()) return Show({Text("Un nouveau véhicule n'a pas encore d'historique.")});
  const RecordWindow::StoredVehicle vehicle = Window.StoredVehicleId();
  if (vehicle.IdVO.empty()) return Show({vehicle.Refusal});
  const std::string replyFile = ReplyFile("XmlHistory.xml");
  const RequestResult result = Window.HttpExecute(
      Window.ScriptsRoot() + "AxHistory?XMLC_OutputFormat=XML&idVO=" + vehicle.IdVO +
          "&UserConcession=" + QueryValue(Window.Concession()),
      replyFile, ReplyKeeping::OnlyWithoutErrorItems);
  if (!result.Succeeded())
    return Show({Text("Le serveur n'a pas donné l'historique du véhicule : ") + result.ErrorText});
  std::vector<std::string> lines = HistoryLines(replyFile);
  if (lines.empty()) lines.push_back(Text("Aucune modification enregistrée pour ce véhicule."));
  Show(lines);
}

void HistoryPanel::BtnCloseHistoryClick(TControl&) {
  Controls.Control<TPanel>("PanelHistory").SetVisible(false);
}

void HistoryPanel::Reset() {
  Controls.Control<TListBox>("HistoryList").ClearItems();
  Controls.Control<TPanel>("PanelHistory").SetVisible(false);
}

void HistoryPanel::Show(const std::vector<std::string>& lines) {
  auto& list = Controls.Control<TListBox>("HistoryList");
  list.ClearItems();
  for (const std::string& line : lines)
    list.AddItem(line);
  Controls.Control<TPanel>("PanelHistory").SetVisible(true);
}

const TsDesc* HistoryPanel::FieldOf(const std::string& column) const {
  for (int page = 1; page < PageCount; ++page)
    for (const TsDesc& desc : Record.Pages()[static_cast<std::size_t>(page)].Descs)
      if (desc.Control && UpperCase(desc.FieldName) == UpperCase(column)) return &desc;
  return nullptr;
}

void HistoryPanel::CostColumnOf(const std::string& column, std::string& label,
                                int& dataType) const {
  TXml rows = Record.StructDoc();
  XmlFind(rows, "axStructS");
  while (XmlNext(rows, "axStruct") != 0) {
    if (ElementText(rows, "descInfo") != "gFrev" ||
        UpperCase(ElementText(rows, "vInfo")) != UpperCase(column))
      continue;
    if (const std::string caption = ElementText(rows, "txtInfo"); !caption.empty()) label = caption;
    dataType = std::atoi(ElementText(rows, "tInfo").c_str());
    return;
  }
}

std::vector<std::string> HistoryPanel::HistoryLines(const std::string& replyFile) const {
  std::vector<std::string> lines;
  TXml reply;
  if (std::filesystem::exists(replyFile)) reply.Source = LoadTextFile(replyFile);
  XmlFind(reply, "HistoryS");
  while (XmlNext(reply, "History") > 0) {
    const std::string entry(reply.Current.view());
    TXml values;
    values.Source = entry;
    XmlFind(values, "ValueS");
    std::vector<std::string> changed, what;
    while (XmlNext(values, "Value") > 0) {
      const std::string kind = WhatOf(ElementText(values, "TableName"));
      const std::string column = ElementText(values, "ColumnName");
      // The vehicle's fields and the cost grid's columns under their labels, the photo links'
      // columns by name.
      std::string label = column;
      int dataType = 0;
      if (const TsDesc* field = kind == "fiche" ? FieldOf(column) : nullptr) {
        label = FieldTitle(*field);
        dataType = field->DataType;
      } else if (kind == "frais") {
        CostColumnOf(column, label, dataType);
      }
      changed.push_back("    " + label + " : " +
                        Shown(ElementText(values, "OldValue"),
                              !ElementText(values, "OldNull").empty(), dataType) +
                        " -> " +
                        Shown(ElementText(values, "NewValue"),
                              !ElementText(values, "NewNull").empty(), dataType));
      if (std::find(what.begin(), what.end(), kind) == what.end()) what.push_back(kind);
    }
    std::string line = JournalLocalTime(ElementText(reply, "ChangedAt"), "%d/%m/%Y %H:%M:%S") +
                       " - poste " + ElementText(reply, "ClientAddress");
    const std::string user = ElementText(reply, "UserName");
    if (!user.empty()) line += Text(" (utilisateur déclaré par le poste : ") + user + ")";
    std::string done;
    for (const std::string& kind : what)
      done += (done.empty() ? "" : ", ") + kind;
    lines.push_back(line + " : " + (done.empty() ? ElementText(reply, "Script") : done));
    lines.insert(lines.end(), changed.begin(), changed.end());
  }
  return lines;
}

} // namespace orvane
