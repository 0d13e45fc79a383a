#pragma once
// JPEG decoding into a Bitmap and encoding of a Bitmap, on libjpeg-turbo.
//
// Decoding accepts every colour space the library converts to RGB (YCbCr, grayscale, RGB),
// baseline or progressive. A file that is not a JPEG, is truncated or has damaged picture data
// throws JpegError naming the file, as does a header claiming more than JpegMaxPixels pixels
// (checked before anything is allocated for the picture). Warnings about metadata or stray
// bytes between segments, which leave the picture intact, are not errors.
//
// Encoding writes baseline JFIF at quality 90, YCbCr with 4:2:0 chroma subsampling and the
// standard Huffman tables (no optimisation pass).
#include "photos/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {

class JpegError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

constexpr int JpegQuality = 90;

// 200 million pixels (600 MB decoded): far above any camera's photograph.
constexpr std::uint64_t JpegMaxPixels = 200'000'000;

// File paths are in the system's bytes (see platform/Folders.h). sourceName names the data in
// error messages (core text: a file name or an address).
Bitmap DecodeJpeg(std::span<const std::uint8_t> data, const std::string& sourceName);
Bitmap DecodeJpegFile(const std::string& path);

// Lets a caller work on the picture while it is being decoded: Started runs once the picture
// has its size (its pixels not yet decoded), RowsDecoded(n) each time rows 0 .. n - 1 are done.
// After an error, picture holds whatever was decoded before it.
struct JpegDecodeProgress {
  std::function<void()> Started;
  std::function<void(int rowCount)> RowsDecoded;
};

void DecodeJpeg(std::span<const std::uint8_t> data, const std::string& sourceName, Bitmap& picture,
                const JpegDecodeProgress& progress);
void DecodeJpegFile(const std::string& path, Bitmap& picture, const JpegDecodeProgress& progress);

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& picture);
// Writes the file whole or throws JpegError (a partial file may remain after a write error).
void EncodeJpegFile(const Bitmap& picture, const std::string& path);

} // namespace orvane
