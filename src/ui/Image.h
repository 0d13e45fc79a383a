#pragma once
// A picture box showing a decoded picture. Stretch scales the picture to the box,
// Proportional keeps its aspect ratio while doing so (and never enlarges beyond the box).
#include "ui/Bitmap.h"
#include "ui/Control.h"

namespace orvane {

class TImage : public TControl {
public:
  std::string_view ClassName() const override { return "TImage"; }

  const Bitmap& Picture() const { return Picture_; }
  void SetPicture(Bitmap picture);
  void ClearPicture() { SetPicture({}); }

  bool Stretch() const { return Stretch_; }
  void SetStretch(bool stretch);
  bool Proportional() const { return Proportional_; }
  void SetProportional(bool proportional);
  bool Transparent = false;

private:
  Bitmap Picture_;
  bool Stretch_ = false;
  bool Proportional_ = false;
};

// A list of small pictures of one size, used by the grid's icon column.
class TImageList : public TControl {
public:
  std::string_view ClassName() const override { return "TImageList"; }

  int Count() const { return static_cast<int>(Images_.size()); }
  // Throws std::out_of_range for an index outside the list.
  const Bitmap& Image(int index) const { return Images_.at(static_cast<std::size_t>(index)); }
  void Add(Bitmap image);
  void Clear();

private:
  std::vector<Bitmap> Images_;
};

} // namespace orvane
