#pragma once
// A page control and its tab sheets. The sheets are the page control's children, in tab
// order; every other control of a page is a child of its sheet.
//
// The user's change of page (SelectPageByUser) first runs OnChanging, whose handler may refuse
// by clearing AllowChange, and then, once the page has changed, OnChange. The program's change
// (SetActivePageIndex) runs neither.
#include <functional>

#include "ui/Control.h"

namespace orvane {

class TTabSheet : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TTabSheet"; }
  bool TabVisible() const { return TabVisible_; }
  void SetTabVisible(bool tabVisible);
  // Position among the page control's sheets, -1 outside a page control.
  int PageIndex() const;

private:
  bool TabVisible_ = true;
};

using TTabChangingEvent = std::function<void(TControl& Sender, bool& AllowChange)>;

class TPageControl : public TControl {
public:
  std::string_view ClassName() const override { return "TPageControl"; }

  int PageCount() const;
  // Sheet number index, counting only the sheets; throws std::out_of_range.
  TTabSheet& Pages(int index) const;

  // The sheet in front, -1 for none.
  int ActivePageIndex() const { return ActivePageIndex_; }
  TTabSheet* ActivePage() const;
  // The program's change: no event. Throws std::out_of_range below -1 or past the last sheet.
  void SetActivePageIndex(int index);
  void SetActivePage(TTabSheet& sheet) { SetActivePageIndex(sheet.PageIndex()); }

  // The user's change: OnChanging (which may refuse), then the change, then OnChange. Returns
  // whether the page changed; choosing the page already in front does nothing.
  bool SelectPageByUser(int index);

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

private:
  int ActivePageIndex_ = -1;
};

} // namespace orvane
