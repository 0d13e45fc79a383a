#include "ui/Control.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

TControl::~TControl() {
  // Children go first, last one first, so that their observers let go before this one's.
  while (!Children_.empty())
    Children_.pop_back();
  if (Observer_) Observer_->ControlDestroyed(*this);
}

void TControl::SetName(std::string name) {
  if (name == Name_) return;
  Name_ = std::move(name);
  Changed(TProperty::Name);
}

void TControl::SetTag(int tag) {
  if (tag == Tag_) return;
  Tag_ = tag;
  Changed(TProperty::Tag);
}

int TControl::IndexInParent() const {
  if (!Parent_) return -1;
  const auto& siblings = Parent_->Children_;
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [this](const auto& sibling) { return sibling.get() == this; });
  return static_cast<int>(found - siblings.begin());
}

void TControl::AdoptChild(std::unique_ptr<TControl> child) {
  TControl& adopted = *child;
  adopted.Parent_ = this;
  Children_.push_back(std::move(child));
  if (Observer_) Observer_->ChildAdded(*this, adopted);
}

std::unique_ptr<TControl> TControl::ReleaseChild(TControl& child) {
  auto found = std::find_if(Children_.begin(), Children_.end(),
                            [&child](const auto& owned) { return owned.get() == &child; });
  if (found == Children_.end())
    throw std::logic_error("control \"" + child.Name() + "\" is not a child of \"" + Name_ + "\"");
  if (Observer_) Observer_->ChildRemoving(*this, child);
  // The observer may have changed the list: look the child up again.
  found = std::find_if(Children_.begin(), Children_.end(),
                       [&child](const auto& owned) { return owned.get() == &child; });
  std::unique_ptr<TControl> released = std::move(*found);
  Children_.erase(found);
  released->Parent_ = nullptr;
  return released;
}

bool TControl::Contains(const TControl& control) const {
  for (const TControl* walk = &control; walk; walk = walk->Parent_)
    if (walk == this) return true;
  return false;
}

void TControl::SetParent(TControl& newParent) {
  if (!Parent_) throw std::logic_error("the root control \"" + Name_ + "\" has no parent");
  if (Contains(newParent))
    throw std::logic_error("control \"" + Name_ + "\" cannot be placed inside itself");
  if (&newParent == Parent_) return;
  newParent.AdoptChild(Parent_->ReleaseChild(*this));
}

void TControl::DestroyChild(TControl& child) {
  ReleaseChild(child).reset();
}

TControl* TControl::FindChild(std::string_view name) const {
  for (const auto& child : Children_)
    if (child->Name() == name) return child.get();
  return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == Left_ && top == Top_ && width == Width_ && height == Height_) return;
  Left_ = left;
  Top_ = top;
  Width_ = width;
  Height_ = height;
  Changed(TProperty::Bounds);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == Enabled_) return;
  Enabled_ = enabled;
  Changed(TProperty::Enabled);
}

void TControl::SetVisible(bool visible) {
  if (visible == Visible_) return;
  Visible_ = visible;
  Changed(TProperty::Visible);
}

const TFont& TControl::Font() const {
  if (ParentFont_ && Parent_) return Parent_->Font();
  return Font_;
}

void TControl::SetFont(const TFont& font) {
  if (!ParentFont_ && font == Font_) return;
  bool shownChanges = !(font == Font());
  Font_ = font;
  ParentFont_ = false;
  if (shownChanges) FontChanged();
}

void TControl::SetFontName(std::string name) {
  TFont font = Font();
  font.Name = std::move(name);
  SetFont(font);
}

void TControl::SetFontHeight(int height) {
  TFont font = Font();
  font.Height = height;
  SetFont(font);
}

void TControl::SetFontColor(TColor color) {
  TFont font = Font();
  font.Color = color;
  SetFont(font);
}

void TControl::SetFontStyle(TFontStyles style) {
  TFont font = Font();
  font.Style = style;
  SetFont(font);
}

void TControl::FontChanged() {
  Changed(TProperty::Font);
  for (const auto& child : Children_)
    if (child->ParentFont_) child->FontChanged();
}

void TControl::SetColor(TColor color) {
  if (color == Color_) return;
  Color_ = color;
  Changed(TProperty::Color);
}

void TControl::SetHint(std::string hint) {
  if (hint == Hint_) return;
  Hint_ = std::move(hint);
  Changed(TProperty::Hint);
}

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

void TControl::Changed(TProperty property) {
  if (Observer_) Observer_->PropertyChanged(*this, property);
}

void TCaptionControl::SetCaption(std::string caption) {
  if (caption == Caption_) return;
  Caption_ = std::move(caption);
  Changed(TProperty::Caption);
  if (OnCaptionChange) OnCaptionChange(*this);
}

} // namespace orvane
