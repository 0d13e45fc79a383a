#include "ui/Form.h"

namespace orvane {
namespace {

TControl* FindIn(const TControl& parent, std::string_view name) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    TControl& child = parent.Child(i);
    if (child.Name() == name) return &child;
    if (TControl* found = FindIn(child, name)) return found;
  }
  return nullptr;
}

} // namespace

void TForm::SetClientSize(int width, int height) {
  if (width == ClientWidth() && height == ClientHeight()) return;
  FrameWidth_ = Width() - width;
  FrameHeight_ = Height() - height;
  Changed(TProperty::Bounds);
}

TControl& TForm::FindControl(std::string_view name) const {
  if (TControl* found = FindIn(*this, name)) return *found;
  throw std::out_of_range("the form has no control " + std::string(name));
}

} // namespace orvane
