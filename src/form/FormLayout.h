#pragma once
// The design of the form's sheets, search panel and splash panel as data: one row per control
// with its kind, place and design state. The form creates its controls from these tables.
// Texts are written in UTF-8 here and become core text when the controls are made.
#include <optional>
#include <span>
#include <string_view>

namespace orvane {

enum class ControlKind {
  Label,
  Edit,
  AlignedEdit,
  NxMemo,
  Memo,
  ComboBox,
  DatePicker,
  NumberEdit,
  ListBox,
  ListView,
  Image,
  XPButton,
  Button,
};

// Design states, combined with "|".
enum DesignState : unsigned {
  dsNone = 0,
  dsDisabled = 1,
  dsHidden = 2,
  dsEditable = 4,  // a combo box whose text may be typed, not only chosen from its list
  dsStretched = 8, // a picture enlarged to its box (every picture keeps its proportions)
  dsRightAligned = 16,
  dsBold = 32,
  dsReadOnly = 64,
};

struct LayoutBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0; // 0: the kind's usual size
  int Height = 0;
};

struct ControlSpec {
  std::string_view Name;
  ControlKind Kind;
  LayoutBounds Bounds;
  unsigned State = dsNone;
  // Caption or design text; without one, the kind's default: "txt" + name for edits, the name
  // for labels, "01/01/2000" for date pickers, "0.00" for number edits, empty for the others.
  std::optional<std::string_view> Text = {};
  // The tooltip (the control's Hint); empty for none.
  std::string_view Hint = {};
};

// The controls of tab sheet number sheet (1 to 6), in child order.
std::span<const ControlSpec> SheetLayout(int sheet);
// The controls of PanelSearch and of PanelSplash.
std::span<const ControlSpec> SearchPanelLayout();
std::span<const ControlSpec> SplashPanelLayout();
// The controls of PanelHistory: the changes of the record shown, and its close button.
std::span<const ControlSpec> HistoryPanelLayout();

// The usual size of a kind on the sheets (edits 90 x 20, combo boxes 90 x 22, ...).
LayoutBounds UsualSize(ControlKind kind);

} // namespace orvane
