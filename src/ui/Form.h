#pragma once
// The root of a control tree: the window. It owns every control created in it.
#include "ui/Control.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace orvane {

class TForm : public TCaptionControl {
public:
  std::string_view ClassName() const override { return "TForm"; }

  // The window's inner size: the outer size (Width/Height) less the window frame. Setting the
  // client size keeps the outer size and takes the difference as the frame, so a later change
  // of the outer size moves the inner size with it.
  int ClientWidth() const { return Width() - FrameWidth_; }
  int ClientHeight() const { return Height() - FrameHeight_; }
  void SetClientSize(int width, int height);

  // The control named name anywhere in the form; throws std::out_of_range when there is none
  // of that kind.
  TControl& FindControl(std::string_view name) const;
  template <class T> T& Control(std::string_view name) const {
    if (T* control = dynamic_cast<T*>(&FindControl(name))) return *control;
    throw std::out_of_range("control " + std::string(name) + " is no " + typeid(T).name());
  }

private:
  int FrameWidth_ = 0;
  int FrameHeight_ = 0;
};

} // namespace orvane
