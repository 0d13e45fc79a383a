#pragma once
// The demo's photographs: a drawn car in the vehicle's colour on a sky-to-road gradient, with
// the stock number, so that each record's photos are recognisable.
#include <filesystem>
#include <string>

namespace orvane::server {

struct DemoPhoto {
  std::string StockNumber;
  std::string Title;  // make and model
  std::string Colour; // a colour name of the demo's colour list
  int View = 1;       // the photo's number: changes the scene and the point of view
};

// Writes a 640 x 480 JPEG as file and its 120 x 90 small copy as smallFile, the two files the
// editor's association stores for a photo.
void WriteDemoPhoto(const DemoPhoto& photo, const std::filesystem::path& file,
                    const std::filesystem::path& smallFile);

} // namespace orvane::server
