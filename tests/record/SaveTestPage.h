#pragma once
// A page of field rows put together by hand on the real form, bound the way the tab builder
// binds them: each control on the page's sheet with its binding tag, its value written before
// the generic handler is attached, the key filter of number rows. Key rows have no control.
#include "form/TAxOrvane.h"
#include "record/ChangeTracking.h"
#include "record/RecordSave.h"

#include <string>
#include <vector>

namespace orvane::test {

class SaveTestPage {
public:
  SaveTestPage(TAxOrvane& form, int page, std::string table = "tVO")
      : form_(form), page_(page), sheet_(form.Tabs->Pages(page - 1)) {
    form.Pages[0].TableName = std::move(table);
    TsPage& described = form.Pages[static_cast<std::size_t>(page)];
    described.PageIndex = page - 1;
    described.Sheet = &sheet_;
    described.Active = true;
    // The form as a record load leaves it: no error, nothing pending, the first page in front.
    form.LbDebugInfo0->SetCaption("");
    form.LbDebugInfo2->SetCaption("");
    form.JvXPBtnSave->SetEnabled(false);
    form.Tabs->SetActivePageIndex(0);
  }

  TsDesc& Row(int row) { return Descs().at(static_cast<std::size_t>(row)); }

  void Key(std::string field, int dataType, std::string stored) {
    NewRow(std::move(field), dataType, ckTextControl, std::move(stored));
  }

  TEdit& Edit(std::string field, int dataType, std::string stored) {
    TsDesc& row = NewRow(field, dataType, ckTextControl, stored);
    auto& edit = sheet_.Create<TEdit>("t" + field);
    edit.SetText(stored);
    Bind(row, edit);
    edit.OnChange = [this](TControl& sender) { form_.Changes.EditChange(sender); };
    if (dataType == dtInteger)
      edit.OnKeyPress = [this](TControl& s, char& key) { form_.Changes.EditNumKeyPress(s, key); };
    if (dataType == dtReal)
      edit.OnKeyPress = [this](TControl& s, char& key) { form_.Changes.EditRealKeyPress(s, key); };
    return edit;
  }

  TNxComboBox& Combo(std::string field, int dataType, std::vector<std::string> items, bool byIndex,
                     std::string stored) {
    TsDesc& row = NewRow(field, dataType, byIndex ? ckChoiceByNumber : ckChoiceByText, stored);
    auto& combo = sheet_.Create<TNxComboBox>("t" + field);
    combo.SetItems(std::move(items));
    row.ByIndex = byIndex;
    row.ComboBox = &combo;
    Bind(row, combo);
    combo.OnChange = [this](TControl& sender) { form_.Changes.CBoxChange(sender); };
    return combo;
  }

  TListBox& List(std::string field, std::string codeList, std::vector<std::string> items,
                 std::string stored) {
    TsDesc& row = NewRow(field, dtText, ckCodeList, stored);
    auto& list = sheet_.Create<TListBox>("t" + field);
    list.SetMultiSelect(true);
    for (std::string& item : items)
      list.AddItem(std::move(item));
    row.CodeList = std::move(codeList);
    row.ListBox = &list;
    Bind(row, list);
    list.OnClick = [this](TControl& sender) { form_.Changes.LBoxChange(sender); };
    return list;
  }

private:
  std::vector<TsDesc>& Descs() { return form_.Pages[static_cast<std::size_t>(page_)].Descs; }

  TsDesc& NewRow(std::string field, int dataType, int kind, std::string stored) {
    TsDesc row;
    row.FieldName = std::move(field);
    row.DataType = dataType;
    row.ControlKind = kind;
    row.OrigValue = form_.NewRecord ? std::string() : stored;
    row.CurValue = std::move(stored);
    row.Built = true;
    Descs().push_back(std::move(row));
    return Descs().back();
  }

  void Bind(TsDesc& row, TControl& control) {
    row.Control = &control;
    control.SetTag(BindingTag(page_, static_cast<int>(Descs().size()) - 1));
  }

  TAxOrvane& form_;
  int page_;
  TTabSheet& sheet_;
};

} // namespace orvane::test
