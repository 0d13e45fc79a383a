#pragma once
// One A4 page of a PDF document drawn with cairo and pango: a cursor that moves down the
// page as headings, label-and-value rows, tables and pictures are added. Coordinates are
// points; the fonts are embedded by cairo's PDF surface.
#include "reports/JpegSurface.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvane::server {

class PdfPage {
public:
  static constexpr double Width = 595.28; // A4 in points
  static constexpr double Height = 841.89;
  static constexpr double Margin = 42;

  PdfPage();
  ~PdfPage();
  PdfPage(const PdfPage&) = delete;
  PdfPage& operator=(const PdfPage&) = delete;

  // The concession's band at the top of the page and the document's title.
  void Header(std::string_view concession, std::string_view address, std::string_view title);
  void Heading(std::string_view text);
  void Title(std::string_view text, double size);
  // Rows of label and value pairs in two columns.
  void Fields(const std::vector<std::pair<std::string, std::string>>& fields);
  // A table with a header row; widths are fractions of the text width; columns listed in
  // rightAligned are numbers.
  void Table(const std::vector<std::string>& header, const std::vector<double>& widths,
             const std::vector<std::vector<std::string>>& rows,
             const std::vector<int>& rightAligned);
  // A highlighted line with a label on the left and an amount on the right.
  void TotalLine(std::string_view label, std::string_view amount, bool strong);
  void Paragraph(std::string_view text, double size = 9.5);
  // A picture scaled to fit the box, at the right of the text column from the cursor; a
  // framed placeholder with the text when there is no picture.
  void PictureAtRight(cairo_surface_t* picture, double width, double height,
                      std::string_view placeholder);
  void Space(double points) { y_ += points; }
  // Moves the cursor below the picture; the text uses the full width again.
  void BelowPicture();
  void Footer(std::string_view text);

  // Ends the page and returns the PDF bytes.
  std::string Finish();

private:
  double TextAt(std::string_view text, double x, double y, double width, double size, bool bold,
                PangoAlignment alignment = PANGO_ALIGN_LEFT);

  std::string pdf_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
  double y_ = Margin;
  double rightLimit_ = Width - Margin; // text stops here beside a picture
  double pictureBottom_ = 0;
};

} // namespace orvane::server
