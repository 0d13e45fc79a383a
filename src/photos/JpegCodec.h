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
#include "ui/Bitmap.h"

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

// The bytes of a JPEG file, or JpegError naming it.
std::string ReadJpegFile(const std::string& path);

// A compressed picture whose header has been read, decoded in bands of rows, possibly by several
// threads at once. The decoder of a band reads the compressed data from the start and passes over
// the rows above its band without reconstructing them, which costs about half of decoding them,
// and gives the same pixels as one decoder for the whole picture.
class JpegSource {
public:
  // Reads the header: JpegError as DecodeJpeg, also for a picture above JpegMaxPixels. data must
  // outlive the source.
  JpegSource(std::span<const std::uint8_t> data, std::string sourceName);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bands start at multiples of this many rows (one row of the picture's blocks), or 0 when only
  // one decoder for the whole picture pays: a progressive or multi-scan picture is decoded whole
  // before its first row comes out, and rows of an arithmetic-coded one cannot be passed over.
  int BandRows() const { return bandRows_; }

  // Decodes rows [first, last) into pixels, Width() x Height() pixels in the layout of
  // Bitmap::Pixels, writing nothing else; rowsDecoded(n), when set, each time rows first .. n - 1
  // are done. Throws JpegError. The band that ends at the bottom also checks the end of the data.
  void DecodeRows(std::span<std::uint8_t> pixels, int first, int last,
                  const std::function<void(int rowCount)>& rowsDecoded) const;

private:
  std::span<const std::uint8_t> data_;
  std::string sourceName_;
  int width_ = 0;
  int height_ = 0;
  int bandRows_ = 0;
};

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& picture);
// Writes the file whole or throws JpegError (a partial file may remain after a write error).
void EncodeJpegFile(const Bitmap& picture, const std::string& path);

} // namespace orvane
