#include "RulesFixture.h"

namespace orvane::test {

RulesFixture::RulesFixture() {
  form = std::make_unique<TAxOrvane>();
  // Every page's first row is a key row without a control, as in the structure.
  for (int page = 1; page < PageCount; ++page) {
    form->Pages[page].Active = true;
    TsDesc key;
    key.FieldName = "idVO";
    form->Pages[page].Descs.push_back(key);
  }
  form->Pages[0].TableName = "tVO";
  form->TypeSuffix = "_TVO";
}

TsDesc& RulesFixture::BindRow(int page, std::string_view name, std::string stored,
                              std::int32_t dataType) {
  auto& descs = form->Pages[page].Descs;
  auto& control = form->FindControl(name);
  TsDesc row;
  row.FieldName = std::string(name);
  row.DataType = dataType;
  row.OrigValue = stored;
  row.CurValue = stored;
  row.Control = &control;
  if (auto* box = dynamic_cast<TNxComboBox*>(&control)) {
    row.ControlKind = ckChoiceByText;
    row.ComboBox = box;
  } else {
    row.ControlKind = ckTextControl;
  }
  control.SetTag(BindingTag(page, static_cast<int>(descs.size())));
  descs.push_back(row);
  return descs.back();
}

TsDesc& RulesFixture::Row(int page, std::string_view name) {
  for (TsDesc& row : form->Pages[page].Descs)
    if (row.Control && row.Control->Name() == name) return row;
  throw std::out_of_range("no row for " + std::string(name));
}

} // namespace orvane::test
