#pragma once
// JPEG files to and from cairo image surfaces (cairo itself reads and writes only PNG).
#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace orvane::server {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// Decodes a JPEG file into an RGB24 surface; throws std::runtime_error when the file can't
// be read, is not a JPEG, or is larger than a surface may be (over 32767 pixels a side or 50
// million pixels).
SurfacePtr ReadJpegSurface(const std::filesystem::path& file);

// Decodes the whole JPEG `bytes` a line at a time, keeping nothing: throws std::runtime_error
// when ReadJpegSurface would not read it as a file, or only with a warning of damaged data.
void CheckJpeg(std::string_view bytes);

// Encodes an image surface (RGB24 or ARGB32, alpha ignored) as a baseline JPEG file.
void WriteJpegSurface(cairo_surface_t* surface, const std::filesystem::path& file,
                      int quality = 90);

} // namespace orvane::server
