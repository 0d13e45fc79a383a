#include "qt/ControlView.h"

#include <QApplication>
#include <algorithm>

#include "qt/QtAppearance.h"
#include "qt/QtText.h"
#include "ui/Application.h"

namespace orvane {

ControlView::ControlView(TControl& control, QWidget* widget)
    : Control_(&control), Widget_(widget) {}

ControlView::~ControlView() {
  Detach();
  Children_.clear();
  delete Widget_.data();
}

ControlView* ControlView::ChildView(const TControl& child) const {
  for (const auto& view : Children_)
    if (view->Control_ == &child) return view.get();
  return nullptr;
}

void ControlView::Attach() {
  Control_->SetObserver(this);
  for (int p = 0; p <= static_cast<int>(TProperty::Style); ++p)
    Apply(static_cast<TProperty>(p));
  for (int i = 0; i < Control_->ChildCount(); ++i)
    ChildAdded(*Control_, Control_->Child(i));
}

void ControlView::Detach() {
  for (const auto& view : Children_)
    view->Detach();
  if (Control_ && Control_->Observer() == this) Control_->SetObserver(nullptr);
  Control_ = nullptr;
}

void ControlView::PropertyChanged(TControl&, TProperty property) {
  Apply(property);
}

void ControlView::ChildAdded(TControl&, TControl& child) {
  if (auto view = CreateChildView(child)) {
    view->Attach();
    Children_.push_back(std::move(view));
  }
}

std::unique_ptr<ControlView> ControlView::CreateChildView(TControl& child) {
  return CreateControlView(child, ChildContainer());
}

void ControlView::ChildRemoving(TControl&, TControl& child) {
  auto found = std::find_if(Children_.begin(), Children_.end(),
                            [&child](const auto& view) { return view->Control_ == &child; });
  if (found == Children_.end()) return;
  ControlView* view = found->release();
  Children_.erase(found);
  view->Detach();
  if (view->Widget_) view->Widget_->hide();
  // The removal may come from a handler of this very widget's signal: delete it afterwards.
  view->deleteLater();
}

void ControlView::CellChanged(TControl&, int column, int row) {
  ApplyCell(column, row);
}

void ControlView::ControlDestroyed(TControl&) {
  for (const auto& view : Children_)
    view->Detach();
  Control_ = nullptr;
}

void ControlView::ApplyCell(int, int) {}

void ControlView::UserInput(const std::function<void()>& action) {
  if (Control_) Application().Guard(action);
}

void ControlView::Apply(TProperty property) {
  if (!Widget_ || !Control_) return;
  switch (property) {
  case TProperty::Bounds:
    Widget_->setGeometry(Control_->Left(), Control_->Top(), Control_->Width(), Control_->Height());
    break;
  case TProperty::Enabled:
    Widget_->setEnabled(Control_->Enabled());
    break;
  case TProperty::Visible:
    Widget_->setVisible(Control_->Visible());
    break;
  case TProperty::Font:
    ApplyFont();
    break;
  case TProperty::Color:
    ApplyColor();
    break;
  case TProperty::Hint:
    Widget_->setToolTip(ToQString(Control_->Hint()));
    break;
  default:
    break;
  }
}

void ControlView::ApplyFont() {
  const TFont& font = Control_->Font();
  Widget_->setFont(ToQFont(font));
  QPalette palette = Widget_->palette();
  QColor color = ResolveColor(font.Color, QApplication::palette(Widget_));
  palette.setColor(QPalette::Active, Widget_->foregroundRole(), color);
  palette.setColor(QPalette::Inactive, Widget_->foregroundRole(), color);
  Widget_->setPalette(palette);
}

void ControlView::ApplyColor() {
  QPalette palette = Widget_->palette();
  QPalette usual = QApplication::palette(Widget_);
  QColor color = ResolveColor(Control_->Color(), usual);
  QPalette::ColorRole role = Widget_->backgroundRole();
  bool own = color.isValid();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, role, own ? color : usual.color(group, role));
  Widget_->setPalette(palette);
  if (role == QPalette::Window) Widget_->setAutoFillBackground(own);
}

} // namespace orvane
