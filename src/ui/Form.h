#pragma once
// The root of a control tree: the window. It owns every control created in it.
#include "ui/Control.h"

namespace orvane {

class TForm : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TForm"; }

  // The window's inner size; Width/Height are the outer size.
  int ClientWidth() const { return ClientWidth_; }
  int ClientHeight() const { return ClientHeight_; }
  void SetClientSize(int width, int height);

private:
  int ClientWidth_ = 0;
  int ClientHeight_ = 0;
};

} // namespace orvane
