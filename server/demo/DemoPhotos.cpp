#include "demo/DemoPhotos.h"

#include "reports/JpegSurface.h"

#include <cairo.h>

#include <map>
#include <stdexcept>

namespace orvane::server {
namespace {

struct Rgb {
  double R, G, B;
};

Rgb PaintOf(const std::string& colour) {
  static const std::map<std::string, Rgb> paints{
      {"Blanc", {0.95, 0.95, 0.93}},        {"Blanc nacré", {0.93, 0.92, 0.88}},
      {"Noir", {0.08, 0.08, 0.09}},         {"Gris argent", {0.72, 0.74, 0.76}},
      {"Gris foncé", {0.30, 0.31, 0.33}},   {"Bleu marine", {0.08, 0.14, 0.35}},
      {"Bleu clair", {0.45, 0.65, 0.85}},   {"Rouge", {0.72, 0.08, 0.08}},
      {"Vert anglais", {0.07, 0.28, 0.16}}, {"Beige", {0.82, 0.75, 0.60}}};
  auto paint = paints.find(colour);
  return paint == paints.end() ? Rgb{0.5, 0.5, 0.5} : paint->second;
}

void DrawScene(cairo_t* cr, int view) {
  // Sky, then the road; later views are taken later in the day.
  double dusk = (view - 1) % 4 * 0.12;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 300);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.35 - dusk, 0.60 - dusk, 0.90 - dusk);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.90 - dusk / 2, 0.95 - dusk);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  cairo_pattern_t* road = cairo_pattern_create_linear(0, 300, 0, 480);
  cairo_pattern_add_color_stop_rgb(road, 0, 0.45, 0.45, 0.47);
  cairo_pattern_add_color_stop_rgb(road, 1, 0.22, 0.22, 0.24);
  cairo_set_source(cr, road);
  cairo_rectangle(cr, 0, 300, 640, 180);
  cairo_fill(cr);
  cairo_pattern_destroy(road);
}

void DrawCar(cairo_t* cr, const Rgb& paint, bool facingLeft) {
  cairo_save(cr);
  if (facingLeft) {
    cairo_translate(cr, 640, 0);
    cairo_scale(cr, -1, 1);
  }
  // Shadow.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_save(cr);
  cairo_translate(cr, 320, 392);
  cairo_scale(cr, 250, 18);
  cairo_arc(cr, 0, 0, 1, 0, 6.2832);
  cairo_restore(cr);
  cairo_fill(cr);
  // Body and cabin.
  cairo_move_to(cr, 90, 370);
  cairo_line_to(cr, 90, 320);
  cairo_curve_to(cr, 95, 300, 130, 292, 190, 288);
  cairo_line_to(cr, 240, 240);
  cairo_curve_to(cr, 260, 225, 300, 220, 360, 222);
  cairo_curve_to(cr, 410, 224, 440, 235, 470, 285);
  cairo_curve_to(cr, 530, 290, 555, 300, 560, 330);
  cairo_line_to(cr, 560, 370);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, paint.R, paint.G, paint.B);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Windows.
  cairo_move_to(cr, 215, 285);
  cairo_line_to(cr, 252, 248);
  cairo_curve_to(cr, 270, 236, 300, 233, 330, 234);
  cairo_line_to(cr, 330, 285);
  cairo_close_path(cr);
  cairo_move_to(cr, 345, 285);
  cairo_line_to(cr, 345, 234);
  cairo_curve_to(cr, 395, 236, 420, 245, 445, 285);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.55, 0.70, 0.80);
  cairo_fill(cr);
  // Lights.
  cairo_set_source_rgb(cr, 1.0, 0.95, 0.6);
  cairo_rectangle(cr, 540, 318, 18, 12);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_rectangle(cr, 92, 318, 12, 14);
  cairo_fill(cr);
  // Wheels.
  for (double x : {185.0, 465.0}) {
    cairo_arc(cr, x, 370, 38, 0, 6.2832);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    cairo_fill(cr);
    cairo_arc(cr, x, 370, 20, 0, 6.2832);
    cairo_set_source_rgb(cr, 0.75, 0.76, 0.78);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawCaption(cairo_t* cr, const DemoPhoto& photo) {
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_rectangle(cr, 20, 20, 300, 70);
  cairo_fill(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
  cairo_set_font_size(cr, 28);
  cairo_move_to(cr, 32, 52);
  cairo_show_text(cr, ("N\u00B0 " + photo.StockNumber).c_str());
  cairo_set_font_size(cr, 18);
  cairo_move_to(cr, 32, 78);
  cairo_show_text(cr, photo.Title.c_str());
}

// The photo drawn at width x height, its 640 x 480 scene scaled to fit.
void WriteScene(const DemoPhoto& photo, int width, int height, const std::filesystem::path& file) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(surface.get());
  cairo_scale(cr, width / 640.0, height / 480.0);
  DrawScene(cr, photo.View);
  DrawCar(cr, PaintOf(photo.Colour), photo.View % 2 == 0);
  DrawCaption(cr, photo);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("drawing a photo: ") + cairo_status_to_string(status));
  WriteJpegSurface(surface.get(), file);
}

} // namespace

void WriteDemoPhoto(const DemoPhoto& photo, const std::filesystem::path& file,
                    const std::filesystem::path& smallFile) {
  WriteScene(photo, 640, 480, file);
  WriteScene(photo, 120, 90, smallFile);
}

} // namespace orvane::server
