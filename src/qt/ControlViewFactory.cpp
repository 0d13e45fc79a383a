// The adapter for each kind of control.
#include "qt/ButtonView.h"
#include "qt/ComboBoxView.h"
#include "qt/ControlView.h"
#include "qt/EditView.h"
#include "qt/FormView.h"
#include "qt/GridView.h"
#include "qt/ImageView.h"
#include "qt/LabelView.h"
#include "qt/ListBoxView.h"
#include "qt/ListViewView.h"
#include "qt/MemoView.h"
#include "qt/PageControlView.h"
#include "qt/PanelView.h"
#include "qt/ProgressBarView.h"
#include "qt/TimerView.h"
#include "ui/Controls.h"

namespace orvane {

std::unique_ptr<ControlView> CreateControlView(TControl& control, QWidget* parentWidget) {
  if (auto* form = dynamic_cast<TForm*>(&control)) return std::make_unique<FormView>(*form);
  if (auto* pages = dynamic_cast<TPageControl*>(&control))
    return std::make_unique<PageControlView>(*pages, parentWidget);
  if (auto* grid = dynamic_cast<TNextGrid*>(&control))
    return std::make_unique<GridView>(*grid, parentWidget);
  if (auto* list = dynamic_cast<TListView*>(&control))
    return std::make_unique<ListViewView>(*list, parentWidget);
  if (auto* box = dynamic_cast<TListBox*>(&control))
    return std::make_unique<ListBoxView>(*box, parentWidget);
  if (auto* combo = dynamic_cast<TNxComboBox*>(&control))
    return std::make_unique<ComboBoxView>(*combo, parentWidget);
  if (auto* memo = dynamic_cast<TCustomMemo*>(&control))
    return std::make_unique<MemoView>(*memo, parentWidget);
  if (auto* edit = dynamic_cast<TCustomEdit*>(&control))
    return std::make_unique<EditView>(*edit, parentWidget);
  if (auto* label = dynamic_cast<TLabel*>(&control))
    return std::make_unique<LabelView>(*label, parentWidget);
  if (auto* xpButton = dynamic_cast<TJvXPButton*>(&control))
    return std::make_unique<ButtonView>(*xpButton, parentWidget);
  if (auto* button = dynamic_cast<TButton*>(&control))
    return std::make_unique<ButtonView>(*button, parentWidget);
  if (auto* image = dynamic_cast<TImage*>(&control))
    return std::make_unique<ImageView>(*image, parentWidget);
  if (auto* bar = dynamic_cast<TProgressBar*>(&control))
    return std::make_unique<ProgressBarView>(*bar, parentWidget);
  if (auto* timer = dynamic_cast<TTimer*>(&control)) return std::make_unique<TimerView>(*timer);
  // An image list shows nothing of its own: the grid's image column draws its pictures.
  if (dynamic_cast<TImageList*>(&control)) return nullptr;
  // Panels, and any container kind without a widget of its own (a sheet outside a page
  // control).
  return std::make_unique<PanelView>(control, parentWidget);
}

} // namespace orvane
