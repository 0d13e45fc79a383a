#include "ui/Label.h"

namespace orvane {

void TLabel::SetAlignment(TAlignment alignment) {
  if (alignment == Alignment_) return;
  Alignment_ = alignment;
  Changed(TProperty::Alignment);
}

void TLabel::SetAutoSize(bool autoSize) {
  if (autoSize == AutoSize_) return;
  AutoSize_ = autoSize;
  Changed(TProperty::Style);
}

} // namespace orvane
