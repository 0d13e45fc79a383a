#pragma once
// Page controls as a QTabWidget whose pages are the tab sheets. A tab chosen by the user goes
// to the model as the user's change of page; when the model refuses it, the tab in front
// goes back to the model's page.
#include <QTabWidget>

#include "qt/ControlView.h"
#include "ui/PageControl.h"

namespace orvane {

class PageControlView : public ControlView {
public:
  PageControlView(TPageControl& pages, QWidget* parentWidget);

  void ChildRemoving(TControl& parent, TControl& child) override;

protected:
  void Apply(TProperty property) override;
  std::unique_ptr<ControlView> CreateChildView(TControl& child) override;

private:
  TPageControl* Pages() const { return static_cast<TPageControl*>(Control()); }
  void ApplyActivePage();

  QTabWidget* Tabs_;
};

// One sheet: a page of the tab widget, holding the sheet's controls at their positions.
class TabSheetView : public ControlView {
public:
  TabSheetView(TTabSheet& sheet, QTabWidget* tabs);

protected:
  void Apply(TProperty property) override;

private:
  TTabSheet* Sheet() const { return static_cast<TTabSheet*>(Control()); }
  QTabWidget* Tabs_;
};

} // namespace orvane
