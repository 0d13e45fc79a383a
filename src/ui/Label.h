#pragma once
// A static caption. With AutoSize (the default) the view sizes it to its text, keeping its
// right edge when the text is right-justified.
#include "ui/Control.h"
#include "ui/Edit.h"

namespace orvane {

class TLabel : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TLabel"; }

  TAlignment Alignment() const { return Alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return AutoSize_; }
  void SetAutoSize(bool autoSize);
  // Anchored to the right edge of its parent, as the footer labels on the right.
  bool AnchorRight = false;

private:
  TAlignment Alignment_ = TAlignment::taLeftJustify;
  bool AutoSize_ = true;
};

} // namespace orvane
