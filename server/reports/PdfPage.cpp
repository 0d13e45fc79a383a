#include "reports/PdfPage.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <stdexcept>

namespace orvane::server {
namespace {

constexpr const char* FontFamily = "DejaVu Sans";
constexpr double TextWidth = PdfPage::Width - 2 * PdfPage::Margin;

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, unsigned rgb) {
  cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

constexpr unsigned Ink = 0x1F2430;
constexpr unsigned Accent = 0x1D4E89;
constexpr unsigned Muted = 0x6B7280;
constexpr unsigned Band = 0xE8EEF6;

} // namespace

PdfPage::PdfPage()
    : surface_(cairo_pdf_surface_create_for_stream(AppendToString, &pdf_, Width, Height)),
      cr_(cairo_create(surface_)) {}

PdfPage::~PdfPage() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

double PdfPage::TextAt(std::string_view text, double x, double y, double width, double size,
                       bool bold, PangoAlignment alignment) {
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, FontFamily);
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, alignment);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  cairo_move_to(cr_, x, y);
  pango_cairo_show_layout(cr_, layout);
  int inkHeight = 0;
  pango_layout_get_size(layout, nullptr, &inkHeight);
  pango_font_description_free(font);
  g_object_unref(layout);
  return static_cast<double>(inkHeight) / PANGO_SCALE;
}

void PdfPage::Header(std::string_view concession, std::string_view address,
                     std::string_view title) {
  SetColour(cr_, Accent);
  cairo_rectangle(cr_, 0, 0, Width, 74);
  cairo_fill(cr_);
  cairo_set_source_rgb(cr_, 1, 1, 1);
  TextAt(concession, Margin, 16, TextWidth / 2, 15, true);
  TextAt(address, Margin, 38, TextWidth / 2 + 40, 8.5, false);
  TextAt(title, Width / 2, 22, TextWidth / 2, 18, true, PANGO_ALIGN_RIGHT);
  y_ = 92;
}

void PdfPage::Heading(std::string_view text) {
  if (y_ >= pictureBottom_) rightLimit_ = Width - Margin;
  y_ += 6;
  SetColour(cr_, Accent);
  double height = TextAt(text, Margin, y_, rightLimit_ - Margin, 11, true);
  y_ += height + 2;
  cairo_set_line_width(cr_, 0.8);
  cairo_move_to(cr_, Margin, y_);
  cairo_line_to(cr_, rightLimit_, y_);
  cairo_stroke(cr_);
  y_ += 6;
}

void PdfPage::Title(std::string_view text, double size) {
  SetColour(cr_, Ink);
  y_ += TextAt(text, Margin, y_, rightLimit_ - Margin, size, true) + 2;
}

void PdfPage::Fields(const std::vector<std::pair<std::string, std::string>>& fields) {
  const double column = (rightLimit_ - Margin) / 2;
  const double labelWidth = std::min(112.0, column * 0.48);
  for (std::size_t i = 0; i < fields.size(); i += 2) {
    double rowHeight = 0;
    for (std::size_t k = i; k < std::min(i + 2, fields.size()); ++k) {
      double x = Margin + (k - i) * column;
      SetColour(cr_, Muted);
      TextAt(fields[k].first, x, y_, labelWidth - 4, 8.5, false);
      SetColour(cr_, Ink);
      rowHeight = std::max(rowHeight, TextAt(fields[k].second, x + labelWidth, y_,
                                             column - labelWidth - 6, 9.5, true));
    }
    y_ += std::max(rowHeight, 12.0) + 3;
  }
  if (y_ >= pictureBottom_) rightLimit_ = Width - Margin;
}

void PdfPage::Table(const std::vector<std::string>& header, const std::vector<double>& widths,
                    const std::vector<std::vector<std::string>>& rows,
                    const std::vector<int>& rightAligned) {
  auto alignmentOf = [&](std::size_t column) {
    return std::find(rightAligned.begin(), rightAligned.end(), static_cast<int>(column)) !=
                   rightAligned.end()
               ? PANGO_ALIGN_RIGHT
               : PANGO_ALIGN_LEFT;
  };
  auto drawRow = [&](const std::vector<std::string>& cells, bool bold, unsigned background) {
    if (background) {
      SetColour(cr_, background);
      cairo_rectangle(cr_, Margin, y_ - 2, TextWidth, 15);
      cairo_fill(cr_);
    }
    SetColour(cr_, Ink);
    double x = Margin, height = 0;
    for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
      double width = widths[c] * TextWidth;
      height = std::max(height, TextAt(cells[c], x + 3, y_, width - 6, 8.5, bold, alignmentOf(c)));
      x += width;
    }
    y_ += std::max(height, 11.0) + 4;
  };
  drawRow(header, true, Band);
  for (std::size_t r = 0; r < rows.size(); ++r)
    drawRow(rows[r], false, r % 2 ? 0xF6F7F9 : 0);
}

void PdfPage::TotalLine(std::string_view label, std::string_view amount, bool strong) {
  if (strong) {
    SetColour(cr_, Band);
    cairo_rectangle(cr_, Margin, y_ - 3, TextWidth, 20);
    cairo_fill(cr_);
  }
  SetColour(cr_, strong ? Accent : Ink);
  double size = strong ? 11.5 : 9.5;
  TextAt(label, Margin + 4, y_, TextWidth * 0.6, size, strong);
  double height = TextAt(amount, Margin + TextWidth * 0.6, y_, TextWidth * 0.4 - 4, size, true,
                         PANGO_ALIGN_RIGHT);
  y_ += height + (strong ? 8 : 4);
}

void PdfPage::Paragraph(std::string_view text, double size) {
  SetColour(cr_, Ink);
  y_ += TextAt(text, Margin, y_, rightLimit_ - Margin, size, false) + 4;
  if (y_ >= pictureBottom_) rightLimit_ = Width - Margin;
}

void PdfPage::PictureAtRight(cairo_surface_t* picture, double width, double height,
                             std::string_view placeholder) {
  double x = Width - Margin - width;
  double top = y_;
  if (picture) {
    double scale = std::min(width / cairo_image_surface_get_width(picture),
                            height / cairo_image_surface_get_height(picture));
    cairo_save(cr_);
    cairo_translate(cr_, x, top);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, picture, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    height = cairo_image_surface_get_height(picture) * scale;
  } else {
    SetColour(cr_, Band);
    cairo_rectangle(cr_, x, top, width, height);
    cairo_fill(cr_);
    SetColour(cr_, Muted);
    TextAt(placeholder, x, top + height / 2 - 6, width, 9, false, PANGO_ALIGN_CENTER);
  }
  rightLimit_ = x - 14;
  pictureBottom_ = top + height + 6;
}

void PdfPage::BelowPicture() {
  y_ = std::max(y_, pictureBottom_);
  rightLimit_ = Width - Margin;
}

void PdfPage::Footer(std::string_view text) {
  SetColour(cr_, Muted);
  TextAt(text, Margin, Height - Margin + 8, TextWidth, 7.5, false, PANGO_ALIGN_CENTER);
}

std::string PdfPage::Finish() {
  cairo_show_page(cr_);
  cairo_surface_finish(surface_);
  if (cairo_status_t status = cairo_surface_status(surface_); status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("PDF report: ") + cairo_status_to_string(status));
  return std::move(pdf_);
}

} // namespace orvane::server
