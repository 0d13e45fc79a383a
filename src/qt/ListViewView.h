#pragma once
// List views as a QTreeWidget of top-level rows: the columns' captions and widths, one row per
// item, whole-row single or extended selection, header clicks passed on as column clicks.
#include <QTreeWidget>

#include "qt/ControlView.h"
#include "ui/ListView.h"

namespace orvane {

class ListViewView : public ControlView {
public:
  ListViewView(TListView& list, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TListView* List() const { return static_cast<TListView*>(Control()); }
  void ApplyColumns();
  void ApplyItems();
  void ApplySelection();
  void UserSelectionChanged();

  QTreeWidget* Tree_;
};

} // namespace orvane
