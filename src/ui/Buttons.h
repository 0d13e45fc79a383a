#pragma once
// Push buttons, the flat picture buttons of the toolbar and the photo page, and panels.
#include "ui/Bitmap.h"
#include "ui/Control.h"

namespace orvane {

class TButton : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TButton"; }
  // The form's default button (Enter) and cancel button (Esc): an Enter or Esc that the
  // control with the focus leaves clicks the first such button that is shown and enabled.
  bool Default = false;
  bool Cancel = false;
};

// A flat button showing a picture and an optional caption.
class TJvXPButton : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TJvXPButton"; }
  const Bitmap& Picture() const { return Picture_; }
  void SetPicture(Bitmap picture);

private:
  Bitmap Picture_;
};

class TPanel : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TPanel"; }
};

} // namespace orvane
