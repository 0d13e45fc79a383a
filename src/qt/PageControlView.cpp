#include "qt/PageControlView.h"

#include <QSignalBlocker>

#include "qt/QtText.h"

namespace orvane {

PageControlView::PageControlView(TPageControl& pages, QWidget* parentWidget)
    : ControlView(pages, new QTabWidget(parentWidget)), Tabs_(static_cast<QTabWidget*>(Widget())) {
  // Signals are blocked while the model's page is applied: what arrives here is the user's.
  QObject::connect(Tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    UserInput([this, index] {
      if (index >= 0 && index != Pages()->ActivePageIndex()) Pages()->SelectPageByUser(index);
    });
  });
}

std::unique_ptr<ControlView> PageControlView::CreateChildView(TControl& child) {
  auto* sheet = dynamic_cast<TTabSheet*>(&child);
  if (!sheet) return ControlView::CreateChildView(child);
  auto view = std::make_unique<TabSheetView>(*sheet, Tabs_);
  {
    QSignalBlocker blocker(Tabs_);
    Tabs_->insertTab(sheet->PageIndex(), view->Widget(), ToQString(sheet->Caption()));
  }
  ApplyActivePage();
  return view;
}

void PageControlView::ChildRemoving(TControl& parent, TControl& child) {
  if (ControlView* view = ChildView(child); view && view->Widget()) {
    QSignalBlocker blocker(Tabs_);
    Tabs_->removeTab(Tabs_->indexOf(view->Widget()));
  }
  ControlView::ChildRemoving(parent, child);
  ApplyActivePage();
}

void PageControlView::ApplyActivePage() {
  if (!Control()) return;
  int index = Pages()->ActivePageIndex();
  if (index < 0 || index >= Tabs_->count() || index == Tabs_->currentIndex()) return;
  QSignalBlocker blocker(Tabs_);
  Tabs_->setCurrentIndex(index);
}

void PageControlView::Apply(TProperty property) {
  if (!Control()) return;
  if (property == TProperty::ActivePage)
    ApplyActivePage();
  else
    ControlView::Apply(property);
}

TabSheetView::TabSheetView(TTabSheet& sheet, QTabWidget* tabs)
    : ControlView(sheet, new QWidget()), Tabs_(tabs) {}

void TabSheetView::Apply(TProperty property) {
  if (!Control()) return;
  int index = Tabs_->indexOf(Widget());
  switch (property) {
  case TProperty::Caption:
    if (index >= 0) Tabs_->setTabText(index, ToQString(Sheet()->Caption()));
    break;
  case TProperty::TabVisible:
    if (index >= 0) {
      QSignalBlocker blocker(Tabs_);
      Tabs_->setTabVisible(index, Sheet()->TabVisible());
      // Hiding the tab in front moves the widget to another one: show the model's page again.
      if (auto* pages = dynamic_cast<TPageControl*>(Sheet()->Parent());
          pages && pages->ActivePageIndex() >= 0 && pages->ActivePageIndex() < Tabs_->count())
        Tabs_->setCurrentIndex(pages->ActivePageIndex());
    }
    break;
  case TProperty::Bounds:  // the tab widget places its pages
  case TProperty::Visible: // a sheet shows when its tab is in front
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
