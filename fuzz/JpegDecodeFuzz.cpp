// The JPEG decoder over any bytes: a photo from the folder or the server either decodes whole,
// its rows reported in order, or is refused with a JpegError. What decodes can be encoded again.
#include "photos/JpegCodec.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Re-encoding is checked on pictures up to this size, which keeps each run short.
constexpr std::uint64_t ReencodedPixels = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  Bitmap picture;
  bool started = false;
  int rowsDone = 0;
  const JpegDecodeProgress progress{[&] { started = true; },
                                    [&](int rows) {
                                      if (!started || rows <= rowsDone || rows > picture.Height)
                                        std::abort();
                                      rowsDone = rows;
                                    }};
  try {
    DecodeJpeg({data, size}, "input", picture, progress);
  } catch (const JpegError&) {
    return 0;
  }
  if (picture.Empty() || rowsDone != picture.Height ||
      picture.Pixels.size() != std::size_t{3} * picture.Width * picture.Height)
    std::abort();

  if (std::uint64_t{1} * picture.Width * picture.Height <= ReencodedPixels) {
    const Bitmap again = DecodeJpeg(EncodeJpeg(picture), "re-encoded input");
    if (again.Width != picture.Width || again.Height != picture.Height) std::abort();
  }
  return 0;
}
