#pragma once
// The base of every control of the model: name, tag, place in the tree, position and size,
// enabled and visible states, font and background colour, and the click event.
//
// The tree owns its controls: a parent holds its children in order, a control created with
// Create<T> belongs to the control that created it, and SetParent moves it (and what it owns)
// to another parent. A setter that changes a value tells the observer; setting the same
// value does nothing.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Color.h"
#include "ui/ControlObserver.h"
#include "ui/Font.h"

namespace orvane {

class TControl;

using TNotifyEvent = std::function<void(TControl& Sender)>;

class TControl {
public:
  TControl() = default;
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // The class name of the kind, "TEdit", "TNextGrid"...
  virtual std::string_view ClassName() const = 0;

  const std::string& Name() const { return Name_; }
  void SetName(std::string name);
  int Tag() const { return Tag_; }
  void SetTag(int tag);

  // Tree. Parent() is null only for a root (the form).
  TControl* Parent() const { return Parent_; }
  int ChildCount() const { return static_cast<int>(Children_.size()); }
  TControl& Child(int index) const { return *Children_.at(static_cast<std::size_t>(index)); }
  // Position among the parent's children, -1 for a root.
  int IndexInParent() const;

  // Creates a child of kind T with the given name, appended after the existing children.
  template <class T> T& Create(std::string name = {}) {
    auto child = std::make_unique<T>();
    T& created = *child;
    created.SetName(std::move(name));
    AdoptChild(std::move(child));
    return created;
  }
  // Moves this control, with everything it owns, to the end of newParent's children.
  // Throws std::logic_error for a root or when newParent lies inside this control.
  void SetParent(TControl& newParent);
  // Destroys one of this control's children (and everything it owns).
  void DestroyChild(TControl& child);

  // The first direct child named name, or null.
  TControl* FindChild(std::string_view name) const;
  template <class T> T* FindChild(std::string_view name) const {
    return dynamic_cast<T*>(FindChild(name));
  }

  int Left() const { return Left_; }
  int Top() const { return Top_; }
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  void SetLeft(int left) { SetBounds(left, Top_, Width_, Height_); }
  void SetTop(int top) { SetBounds(Left_, top, Width_, Height_); }
  void SetWidth(int width) { SetBounds(Left_, Top_, width, Height_); }
  void SetHeight(int height) { SetBounds(Left_, Top_, Width_, height); }
  void SetBounds(int left, int top, int width, int height);

  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return Visible_; }
  void SetVisible(bool visible);

  // The font the control shows: its own, or its parent's while ParentFont holds.
  const TFont& Font() const;
  bool ParentFont() const { return ParentFont_; }
  // Gives the control a font of its own (ParentFont becomes false).
  void SetFont(const TFont& font);
  void SetFontName(std::string name);
  void SetFontHeight(int height);
  void SetFontColor(TColor color);
  void SetFontStyle(TFontStyles style);

  // Background colour; clDefault leaves the kind's usual colour.
  TColor Color() const { return Color_; }
  void SetColor(TColor color);

  const std::string& Hint() const { return Hint_; }
  void SetHint(std::string hint);

  // The user clicked the control (the view calls it; the program may too).
  virtual void Click();
  TNotifyEvent OnClick;

  TControlObserver* Observer() const { return Observer_; }
  void SetObserver(TControlObserver* observer) { Observer_ = observer; }

protected:
  // Tells the observer that a property of this control changed.
  void Changed(TProperty property);
  // Tells the observer about every control whose shown font follows this one's.
  void FontChanged();

private:
  void AdoptChild(std::unique_ptr<TControl> child);
  std::unique_ptr<TControl> ReleaseChild(TControl& child);
  bool Contains(const TControl& control) const;

  std::string Name_;
  int Tag_ = 0;
  TControl* Parent_ = nullptr;
  std::vector<std::unique_ptr<TControl>> Children_;
  int Left_ = 0;
  int Top_ = 0;
  int Width_ = 0;
  int Height_ = 0;
  bool Enabled_ = true;
  bool Visible_ = true;
  TFont Font_;
  bool ParentFont_ = true;
  TColor Color_ = clDefault;
  std::string Hint_;
  TControlObserver* Observer_ = nullptr;
};

// A control that shows a caption: labels, buttons, panels, tab sheets, the form.
class TCaptionControl : public TControl {
public:
  const std::string& Caption() const { return Caption_; }
  void SetCaption(std::string caption);
  // After the caption changed, whoever changed it.
  TNotifyEvent OnCaptionChange;

private:
  std::string Caption_;
};

} // namespace orvane
