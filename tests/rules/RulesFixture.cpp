#include "RulesFixture.h"

#include "../record/BuilderFixture.h"
#include "record/TabBuilder.h"

#include <fstream>
#include <stdexcept>

namespace orvane::test {
namespace {

struct VehiclePage {
  std::string Number, Key, Prefix;
};
const VehiclePage VehiclePages[] = {{"1", "VO", "c"}, {"2", "VD", "cVD"}, {"3", "VN", "cVN"}};

const VehiclePage& PageOf(const BoundField& field) {
  if (field.Page < 1 || field.Page > 3)
    throw std::out_of_range("no vehicle page " + std::to_string(field.Page));
  const VehiclePage& page = VehiclePages[field.Page - 1];
  if (!field.Name.starts_with(page.Prefix))
    throw std::invalid_argument(field.Name + " is no control of page " + page.Number);
  return page;
}

} // namespace

RulesFixture::RulesFixture() {
  form = std::make_unique<TAxOrvane>();
}

void RulesFixture::Build(const std::vector<BoundField>& fields,
                         const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<StructRow> structure = UsedVehiclePages("tVO");
  for (const VehiclePage& page : VehiclePages) {
    if (page.Number != "1")
      structure.push_back(PageRow("_TVO", page.Number, page.Key, page.Key, page.Prefix));
    structure.push_back({.descInfo = page.Key, .txtInfo = "", .vInfo = "idVO", .width = "0"});
  }
  std::vector<std::pair<std::string, std::string>> record = {{"idVO", "12"}};
  for (const BoundField& field : fields) {
    const VehiclePage& page = PageOf(field);
    const std::string name = field.Name.substr(page.Prefix.size());
    const bool choice = dynamic_cast<TNxComboBox*>(&form->FindControl(field.Name)) != nullptr;
    structure.push_back({.descInfo = page.Key,
                         .txtInfo = "",
                         .vInfo = name,
                         .tInfo = std::to_string(field.DataType),
                         .tControl = std::to_string(choice ? ckChoiceByText : ckTextControl)});
    record.emplace_back(name, field.Stored);
  }
  record.insert(record.end(), values.begin(), values.end());

  auto write = [this](const char* name, const std::string& text) {
    std::ofstream(environment.Temp() / name, std::ios::binary) << text;
  };
  write("XmlStruct.xml", StructDocument(structure));
  write("XmlVO.xml", RecordDocument(record));
  write("XmlEquip.xml", equipment);
  form->Builder.UpdateTabDesc();
}

TsDesc& RulesFixture::Row(int page, std::string_view name) {
  for (TsDesc& row : form->Record().Pages()[page].Descs)
    if (row.Control && row.Control->Name() == name) return row;
  throw std::out_of_range("no row for " + std::string(name));
}

} // namespace orvane::test
