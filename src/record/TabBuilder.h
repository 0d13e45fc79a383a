#pragma once
// The tab builder: turns the structure, record and equipment documents into the six tab pages
// (which pages exist, which control shows each field, its value, label, colours and rights),
// and fills the choice and code lists from the equipment document.
//
// Controls the form does not have are created on the page at each build; the next build
// destroys them (after clearing every field row's reference to them), so that refreshing a
// record never piles up controls.
#include "text/TagReader.h"
#include "ui/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvane {

class ChangeTracking;
class ChoiceLists;
class RecordSave;
class RecordSession;
class TControl;
class TCustomEdit;
class TJvXPButton;
class TLabel;
class TNxComboBox;
class TListBox;
class TPageControl;
class TTabSheet;
struct TsDesc;

class TabBuilder {
public:
  // Builds the pages of record; the controls it binds get the handlers of changes, and each
  // page built is tested by saving.
  TabBuilder(RecordSession& record, ChangeTracking& changes, RecordSave& saving);
  ~TabBuilder();

  // The controls the builds work on, given once the window has them: the pages, the label
  // that tells a refused structure, and the New button that shows the vehicle type.
  void ShowOn(TPageControl& tabs, TLabel& status, TJvXPButton& typeButton);

  // Reloads the three documents from their reply files and rebuilds every page. A document
  // that can't be read, or a structure with more field rows than any form has (2 000 on a
  // page, 10 000 in all: told in LbDebugInfo0 too), ends the build with its error, the pages
  // left as they were.
  void UpdateTabDesc();

  // Whether the user's groups (the record document's "GNames") include one of the field's
  // groups, given as ";" + upper-cased group list + ";".
  bool UserMayEdit(const std::string& groups) const;

  // Run after each page is built, once its values are shown: the form sets the rules that
  // work out values from the page (the VAT and margins).
  std::function<void()> AfterPageBuilt;

private:
  // The working values of the field row being built.
  struct RowValues {
    std::string FieldName;
    std::string Value;
    std::string Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TColor Color = 0;
    int DataType = 0;
    int Kind = 0;
    bool Allowed = false;
    bool Required = false;
  };

  void ChoosePages();
  void BuildPage(int page);
  // The working values of a field row, its value read from the record (or its default).
  void ReadRow(const TXml& structRow);
  void BuildRow(int page, int row, const TXml& structRow);
  void BindFormControl(int page, int row, TControl& control);
  void CreateControl(int page, int row);
  // Binds found, or a control it creates when found is null, as the row's kind asks.
  void BindByKind(int page, int row, TControl* found);
  template <class T>
  void BindAs(int page, int row, TControl* found, void (TabBuilder::*bind)(int, int, T*));
  // The integer or real key filter of a number row's control.
  void AttachKeyFilter(TCustomEdit& edit);

  void AddFieldLabel(int page, int row, int left, int top);
  void BindTextControl(int page, int row, TCustomEdit* found);
  void BindButton(int page, int row, TJvXPButton* found);
  void BindComboBox(int page, int row, TNxComboBox* found);
  void BindListBox(int page, int row, TListBox* found);
  // Parent, tag, enabled state and colours that every bound control gets; a control the
  // builder created is also placed from the row's geometry.
  void ApplyCommonRules(int page, int row, TControl& control, bool created, int topOffset,
                        int heightOffset);

  // Destroys the controls and labels that the last build created.
  void RemoveCreatedControls();

  TsDesc& Desc(int page, int row) const;
  TTabSheet& Sheet(int page) const;

  RecordSession& Record;
  ChangeTracking& Changes;
  RecordSave& Saving;
  TPageControl* Tabs = nullptr;
  TLabel* Status = nullptr;
  TJvXPButton* TypeButton = nullptr;
  std::unique_ptr<ChoiceLists> Lists;
  TXml RecordCursor;
  RowValues Row;
  std::vector<TControl*> CreatedControls;
  // Form controls that a build has bound or labelled: they get their label only once.
  std::unordered_set<const TControl*> KnownFormControls;
};

} // namespace orvane
