#pragma once
// How the view follows the model: every control may carry one observer, told after a
// property changed, after a child was added, before a child goes away and when the control
// itself is destroyed. The model works the same with no observer at all.
namespace orvane {

class TControl;

enum class TProperty {
  Name,
  Tag,
  Bounds,
  Enabled,
  Visible,
  Font,
  Color,
  Hint,
  Caption, // captions of labels, buttons, panels, sheets, the form
  Text,    // text of the edit controls
  Alignment,
  ReadOnly,
  Items,      // item lists of combo and list boxes, items of a list view
  ItemIndex,  // chosen item of a combo box
  Selection,  // selected items of a list box or list view
  Columns,    // columns of a list view or grid (their captions, widths, states)
  Picture,    // picture of an image or button, pictures of an image list
  ActivePage, // page in front of a page control
  TabVisible, // a sheet's tab shown or hidden
  Rows,       // rows of a grid added or removed
  Interval,   // timer interval
  Style,      // the remaining appearance settings of a kind
};

class TControlObserver {
public:
  virtual void PropertyChanged(TControl& control, TProperty property) = 0;
  virtual void ChildAdded(TControl& parent, TControl& child) = 0;
  // Before child leaves parent (destroyed, or moved to another parent).
  virtual void ChildRemoving(TControl& parent, TControl& child) = 0;
  // A grid cell's value, hint, font style or colour changed.
  virtual void CellChanged(TControl& grid, int column, int row) = 0;
  // The control is being destroyed; its observer must let go of it.
  virtual void ControlDestroyed(TControl& control) = 0;

protected:
  ~TControlObserver() = default;
};

} // namespace orvane
