#include "record/SaveConflict.h"

#include "record/RecordSession.h"
#include "text/Cp1252.h"
#include "text/TagReader.h"
#include "text/TextTools.h"
#include "ui/Controls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

namespace orvane {
namespace {

// The cost rows of a record document: each row's amount, by its key.
std::map<std::string, std::string> CostRows(std::string_view document) {
  std::map<std::string, std::string> rows;
  TXml doc;
  doc.Source = document;
  XmlFind(doc, "FrevoS");
  while (XmlNext(doc, "Frevo") > 0)
    rows.emplace(ElementText(doc, "idFrevo"), ElementText(doc, "MontantHT"));
  return rows;
}

std::string Amount(const std::string& text) {
  char formatted[64];
  std::snprintf(formatted, sizeof formatted, "%.2f", text.empty() ? 0.0 : std::atof(text.c_str()));
  return formatted;
}

// "frais ajoutés 310.50", "frais supprimés 80.00", "frais modifiés 80.00 -> 90.00".
std::vector<std::string> CostChanges(std::string_view before, std::string_view after) {
  const std::map<std::string, std::string> old = CostRows(before), now = CostRows(after);
  std::vector<std::string> changes;
  for (const auto& [key, amount] : now) {
    auto found = old.find(key);
    if (found == old.end())
      changes.push_back(Utf8ToCp1252("frais ajoutés ") + Amount(amount));
    else if (found->second != amount)
      changes.push_back(Utf8ToCp1252("frais modifiés ") + Amount(found->second) + " -> " +
                        Amount(amount));
  }
  for (const auto& [key, amount] : old)
    if (!now.contains(key)) changes.push_back(Utf8ToCp1252("frais supprimés ") + Amount(amount));
  return changes;
}

// "à 14:32" today, "le 04/01/2027 à 14:32" another day.
std::string WhenChanged(const std::string& changedAt) {
  const std::string day = JournalLocalTime(changedAt, "%d/%m/%Y");
  if (day.empty()) return {};
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  char todayText[16];
  std::strftime(todayText, sizeof todayText, "%d/%m/%Y", &today);
  return (day == todayText ? std::string() : " le " + day) + " \xE0" +
         JournalLocalTime(changedAt, " %H:%M");
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts)
    joined += (joined.empty() ? "" : ", ") + part;
  return joined;
}

// Sets the control of a field row as the user would have, so that its handlers run.
void TypeInto(TsDesc& desc, const std::string& value) {
  if (auto* edit = dynamic_cast<TCustomEdit*>(desc.Control)) {
    const bool emptyDate =
        desc.DataType == dtDate && value.empty() && dynamic_cast<TNxDatePicker*>(edit) != nullptr;
    edit->SetText(emptyDate ? std::string(TNxDatePicker::EmptyMask) : value);
  } else if (desc.ComboBox && desc.ByIndex) {
    const int index = desc.DataType == dtBoolean ? (UpperCase(value) == "TRUE" ? 1 : 0)
                                                 : std::atoi(value.c_str()) - 1;
    desc.ComboBox->SetItemIndex(index);
  } else if (desc.ComboBox) {
    desc.ComboBox->SetText(value);
  } else if (desc.ListBox) {
    for (int item = 0; item < desc.ListBox->ItemCount(); ++item)
      desc.ListBox->SetSelected(item, value.find(";" + ListField(desc.CodeList, item + 2) + ";") !=
                                          std::string::npos);
  }
}

} // namespace

std::string JournalLocalTime(const std::string& changedAt, const char* pattern) {
  std::tm utc{};
  if (changedAt.empty() || !strptime(changedAt.c_str(), "%Y-%m-%d %H:%M:%S", &utc)) return {};
  const std::time_t at = timegm(&utc);
  std::tm local{};
  localtime_r(&at, &local);
  char text[64];
  return std::string(text, std::strftime(text, sizeof text, pattern, &local));
}

namespace {

// The caption the user reads left of a field that the structure gives no label (the margins
// and the cost total carry the form's own): the nearest label on the field's row.
std::string LabelBeside(const TControl& field) {
  const TControl* sheet = field.Parent();
  if (!sheet) return {};
  const TLabel* nearest = nullptr;
  for (int index = 0; index < sheet->ChildCount(); ++index) {
    const auto* label = dynamic_cast<const TLabel*>(&sheet->Child(index));
    if (!label || label->Left() >= field.Left() || std::abs(label->Top() - field.Top()) > 6)
      continue;
    if (!nearest || label->Left() > nearest->Left()) nearest = label;
  }
  return nearest ? nearest->Caption() : std::string();
}

} // namespace

std::string FieldTitle(const TsDesc& desc) {
  std::string title = desc.FieldLabel ? desc.FieldLabel->Caption() : std::string();
  if (title.empty() && desc.Control) title = LabelBeside(*desc.Control);
  while (!title.empty() && (title.back() == ':' || title.back() == ' '))
    title.pop_back();
  return title.empty() ? desc.FieldName : title;
}

std::string VersionParameters(const RecordSession& record, std::string_view idVO,
                              std::string_view parameter) {
  if (record.NewRecord() || record.Version().empty() || idVO.empty()) return {};
  return "&idVO=" + std::string(idVO) + "&" + std::string(parameter) + "=" + record.Version();
}

TXml ReplyOf(const std::string& replyFile) {
  TXml reply;
  if (std::filesystem::exists(replyFile)) reply.Source = LoadTextFile(replyFile);
  return reply;
}

void TakeSavedVersion(RecordSession& record, const TXml& reply) {
  TXml cursor = reply;
  for (const char* root : {"AxUpdate", "AxInsert"}) {
    XmlFind(cursor, root);
    std::string version;
    XmlValue(cursor, "VersionVO", version);
    if (!version.empty()) return record.SetVersion(version);
  }
}

std::optional<OtherChange> VersionConflictOf(const std::string& replyFile) {
  TXml reply = ReplyOf(replyFile);
  XmlFind(reply, "VersionConflict");
  if (ElementText(reply, "VersionFound").empty()) return std::nullopt;
  return OtherChange{ElementText(reply, "ChangedAt"), ElementText(reply, "ClientAddress"),
                     ElementText(reply, "UserName")};
}

PendingEdits::PendingEdits(const RecordSession& record) : CostsBefore(record.VODoc().Source.str()) {
  for (int page = 1; page < PageCount; ++page) {
    const TsPage& shown = record.Pages()[static_cast<std::size_t>(page)];
    if (!shown.Active) continue;
    for (const TsDesc& desc : shown.Descs)
      if (desc.Control)
        Fields.push_back(
            {page, desc.FieldName, desc.OrigValue, desc.CurValue, desc.CurValue != desc.OrigValue});
  }
}

std::string PendingEdits::PutBack(RecordSession& record, const OtherChange& other) {
  std::vector<std::string> changes;
  for (const Field& field : Fields) {
    TsPage& page = record.Pages()[static_cast<std::size_t>(field.Page)];
    auto desc = std::find_if(page.Descs.begin(), page.Descs.end(), [&](const TsDesc& row) {
      return row.Control && row.FieldName == field.FieldName;
    });
    if (desc == page.Descs.end()) continue;
    const std::string stored = desc->OrigValue;
    // A value the program works out (the margins, the cost totals) follows the others; a field
    // the user may not edit was not typed.
    const bool typed = field.Edited && desc->Control->Enabled();
    if (stored != field.Loaded) {
      std::string change = FieldTitle(*desc) + " " + field.Loaded + " -> " + stored;
      if (typed) change += Utf8ToCp1252(" (votre saisie ") + field.Typed + Utf8ToCp1252(" gardée)");
      changes.push_back(std::move(change));
    }
    // Put back unless an edit put back before has changed it already.
    if (!typed || desc->CurValue != desc->OrigValue) continue;
    TypeInto(*desc, field.Typed);
    if (desc->CurValue != field.Typed) desc->CurValue = field.Typed;
  }
  for (std::string& cost : CostChanges(CostsBefore, record.VODoc().Source.view()))
    changes.push_back(std::move(cost));

  std::string where = other.ClientAddress.empty() ? std::string() : "poste " + other.ClientAddress;
  if (!other.UserName.empty())
    where += (where.empty() ? "" : ", ") + Utf8ToCp1252("utilisateur déclaré : ") + other.UserName;
  std::string message = Utf8ToCp1252("Modifié") + WhenChanged(other.ChangedAt);
  if (!where.empty()) message += " (" + where + ")";
  if (!changes.empty()) message += " : " + Joined(changes);
  return message + Utf8ToCp1252(". Vos saisies sont conservées : vérifiez puis enregistrez.");
}

} // namespace orvane
