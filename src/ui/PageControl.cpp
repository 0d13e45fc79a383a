#include "ui/PageControl.h"

#include <stdexcept>

namespace orvane {

void TTabSheet::SetTabVisible(bool tabVisible) {
  if (tabVisible == TabVisible_) return;
  TabVisible_ = tabVisible;
  Changed(TProperty::TabVisible);
}

int TTabSheet::PageIndex() const {
  auto* pages = dynamic_cast<TPageControl*>(Parent());
  if (!pages) return -1;
  for (int i = 0; i < pages->PageCount(); ++i)
    if (&pages->Pages(i) == this) return i;
  return -1;
}

int TPageControl::PageCount() const {
  int count = 0;
  for (int i = 0; i < ChildCount(); ++i)
    if (dynamic_cast<TTabSheet*>(&Child(i))) ++count;
  return count;
}

TTabSheet& TPageControl::Pages(int index) const {
  int seen = 0;
  for (int i = 0; i < ChildCount(); ++i)
    if (auto* sheet = dynamic_cast<TTabSheet*>(&Child(i)); sheet && seen++ == index) return *sheet;
  throw std::out_of_range("page " + std::to_string(index) + " out of range for \"" + Name() + "\"");
}

TTabSheet* TPageControl::ActivePage() const {
  return ActivePageIndex_ < 0 || ActivePageIndex_ >= PageCount() ? nullptr
                                                                 : &Pages(ActivePageIndex_);
}

void TPageControl::SetActivePageIndex(int index) {
  if (index < -1 || index >= PageCount())
    throw std::out_of_range("page " + std::to_string(index) + " out of range for \"" + Name() +
                            "\"");
  if (index == ActivePageIndex_) return;
  ActivePageIndex_ = index;
  Changed(TProperty::ActivePage);
}

bool TPageControl::SelectPageByUser(int index) {
  if (index == ActivePageIndex_) return false;
  bool allowChange = true;
  if (OnChanging) OnChanging(*this, allowChange);
  // The handler may also have removed the page asked for.
  if (!allowChange || index >= PageCount()) {
    // The view may already show the new tab: have it show the page in front again.
    Changed(TProperty::ActivePage);
    return false;
  }
  SetActivePageIndex(index);
  if (OnChange) OnChange(*this);
  return true;
}

} // namespace orvane
