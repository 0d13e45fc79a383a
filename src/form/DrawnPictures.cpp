#include "form/DrawnPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace orvane {
namespace {

void Plot(Bitmap& picture, int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return;
  std::uint8_t* pixel = picture.Row(y) + 3 * x;
  pixel[0] = colour.Red;
  pixel[1] = colour.Green;
  pixel[2] = colour.Blue;
}

void FillRect(Bitmap& picture, int left, int top, int width, int height, Rgb colour) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      Plot(picture, x, y, colour);
}

void FillDisc(Bitmap& picture, double centreX, double centreY, double radius, Rgb colour) {
  for (int y = int(centreY - radius); y <= int(centreY + radius) + 1; ++y)
    for (int x = int(centreX - radius); x <= int(centreX + radius) + 1; ++x)
      if (std::hypot(x + 0.5 - centreX, y + 0.5 - centreY) <= radius) Plot(picture, x, y, colour);
}

// A line of the given thickness from (x0, y0) to (x1, y1).
void Line(Bitmap& picture, double x0, double y0, double x1, double y1, double thickness,
          Rgb colour) {
  const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    FillDisc(picture, x0 + t * (x1 - x0), y0 + t * (y1 - y0), thickness / 2, colour);
  }
}

Rgb Mix(Rgb a, Rgb b, double t) {
  auto channel = [t](int from, int to) {
    return std::uint8_t(std::lround(from + t * (to - from)));
  };
  return {channel(a.Red, b.Red), channel(a.Green, b.Green), channel(a.Blue, b.Blue)};
}

Bitmap Filled(int width, int height, Rgb colour) {
  Bitmap picture(width, height);
  FillRect(picture, 0, 0, width, height, colour);
  return picture;
}

constexpr Rgb White{255, 255, 255};

} // namespace

Bitmap SplashPicture() {
  Bitmap picture(545, 81);
  const Rgb left{0, 48, 110}, right{40, 120, 200};
  for (int x = 0; x < picture.Width; ++x)
    FillRect(picture, x, 0, 1, picture.Height, Mix(left, right, double(x) / picture.Width));
  FillRect(picture, 0, 70, picture.Width, 3, {250, 190, 40});
  // The outline of a car: body, cabin and wheels.
  FillRect(picture, 30, 36, 120, 18, White);
  Line(picture, 58, 36, 74, 20, 3, White);
  Line(picture, 74, 20, 114, 20, 3, White);
  Line(picture, 114, 20, 132, 36, 3, White);
  for (double wheel : {58.0, 122.0}) {
    FillDisc(picture, wheel, 56, 10, White);
    FillDisc(picture, wheel, 56, 5, left);
  }
  return picture;
}

// The letters of "Pas de photo", 5 x 7 dots each, a row per byte (its 5 low bits, left first).
struct Glyph {
  char Letter;
  std::uint8_t Rows[7];
};
constexpr Glyph NoPhotoGlyphs[] = {
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}},
    {'s', {0x00, 0x00, 0x0F, 0x10, 0x0E, 0x01, 0x1E}},
    {'d', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}},
    {'h', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {'t', {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}},
};

// text in dots of scale pixels, from left, top; letters without a glyph are blanks.
void DrawText(Bitmap& picture, std::string_view text, int left, int top, int scale, Rgb colour) {
  for (char letter : text) {
    for (const Glyph& glyph : NoPhotoGlyphs) {
      if (glyph.Letter != letter) continue;
      for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
          if (glyph.Rows[row] & (0x10 >> column))
            FillRect(picture, left + column * scale, top + row * scale, scale, scale, colour);
    }
    left += 6 * scale;
  }
}

// A discreet camera over "Pas de photo", light grey on the page's grey, for a box without a
// photo: it is stretched to the box, so it is drawn at the boxes' proportions.
Bitmap NoPhotoPicture() {
  const Rgb page{240, 240, 240}, ink{200, 200, 200};
  Bitmap picture = Filled(160, 120, page);
  FillRect(picture, 50, 28, 60, 40, ink);
  FillRect(picture, 65, 22, 20, 7, ink);
  FillRect(picture, 53, 31, 54, 34, page);
  FillDisc(picture, 80, 48, 13, ink);
  FillDisc(picture, 80, 48, 10, page);
  FillDisc(picture, 80, 48, 5, ink);
  DrawText(picture, "Pas de photo", 9, 82, 2, {175, 175, 175});
  return picture;
}

std::vector<Bitmap> CostRowIcons() {
  std::vector<Bitmap> icons;
  Bitmap remove = Filled(16, 16, White);
  Line(remove, 4, 4, 11, 11, 2.5, {200, 30, 30});
  Line(remove, 11, 4, 4, 11, 2.5, {200, 30, 30});
  icons.push_back(std::move(remove));
  Bitmap add = Filled(16, 16, White);
  FillRect(add, 7, 3, 2, 10, {30, 150, 50});
  FillRect(add, 3, 7, 10, 2, {30, 150, 50});
  icons.push_back(std::move(add));
  for (int i = 2; i < 23; ++i) {
    const double hue = (i - 2) / 21.0 * 6.0;
    const double fraction = hue - std::floor(hue);
    const std::uint8_t up = std::uint8_t(255 * fraction), down = std::uint8_t(255 - up);
    const Rgb colours[] = {{255, up, 0},   {down, 255, 0}, {0, 255, up},
                           {0, down, 255}, {up, 0, 255},   {255, 0, down}};
    Bitmap dot = Filled(16, 16, White);
    FillDisc(dot, 8, 8, 5, colours[int(hue) % 6]);
    icons.push_back(std::move(dot));
  }
  return icons;
}

Bitmap FallbackButtonPicture(int size, Rgb colour) {
  Bitmap picture = Filled(size, size, {240, 240, 240});
  FillDisc(picture, size / 2.0, size / 2.0, size * 0.35, colour);
  return picture;
}

} // namespace orvane
