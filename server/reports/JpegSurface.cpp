#include "reports/JpegSurface.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane::server {
namespace {

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

FilePtr OpenFile(const std::filesystem::path& file, const char* mode) {
  FilePtr handle(std::fopen(file.c_str(), mode));
  if (!handle) throw std::runtime_error("cannot open " + file.string());
  return handle;
}

// What a photo may be to be drawn: cairo's largest side, and a pixel count (50 million, 200 MB
// of surface) far above any photo of a vehicle, so that a forged size can't take the memory.
constexpr unsigned kMaxSide = 32767;
constexpr std::uint64_t kMaxPixels = 50'000'000;
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// libjpeg reports errors through a callback that must not return: jump back and throw.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

// Reads the header, refusing a size that the surface can't hold before anything is made.
// Returns the refusal, or empty text.
std::string ReadSizedHeader(jpeg_decompress_struct& info) {
  jpeg_read_header(&info, TRUE);
  if (info.image_width > kMaxSide || info.image_height > kMaxSide ||
      std::uint64_t{info.image_width} * info.image_height > kMaxPixels)
    return std::to_string(info.image_width) + "x" + std::to_string(info.image_height) +
           " pixels is too large to draw";
  return {};
}

// A warning (data cut short or damaged, which the decoder fills in) is a failure too.
void OnJpegWarning(j_common_ptr info, int level) {
  if (level < 0) OnJpegError(info);
}

} // namespace

void CheckJpeg(std::string_view bytes) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.emit_message = OnJpegWarning;
  std::vector<JSAMPLE> line;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error(error.message);
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (std::string refusal = ReadSizedHeader(info); !refusal.empty()) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error(refusal);
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  line.resize(info.output_width * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = line.data();
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

SurfacePtr ReadJpegSurface(const std::filesystem::path& file) {
  FilePtr input = OpenFile(file, "rb");
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  // Declared before setjmp so that the jump back leaves them in a state they can release.
  SurfacePtr surface;
  std::vector<JSAMPLE> line;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error(file.string() + ": " + error.message);
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_stdio_src(&info, input.get());
  if (std::string refusal = ReadSizedHeader(info); !refusal.empty()) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error(file.string() + ": " + refusal);
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  surface.reset(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, info.output_width, info.output_height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    jpeg_destroy_decompress(&info);
    throw std::runtime_error(file.string() + ": " +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  line.resize(info.output_width * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = line.data();
    jpeg_read_scanlines(&info, &row, 1);
    auto* target = reinterpret_cast<std::uint32_t*>(pixels + (info.output_scanline - 1) * stride);
    for (unsigned x = 0; x < info.output_width; ++x)
      target[x] = 0xFF000000u | line[3 * x] << 16 | line[3 * x + 1] << 8 | line[3 * x + 2];
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

void WriteJpegSurface(cairo_surface_t* surface, const std::filesystem::path& file, int quality) {
  cairo_surface_flush(surface);
  FilePtr output = OpenFile(file, "wb");
  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  std::vector<JSAMPLE> line;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    throw std::runtime_error(file.string() + ": " + error.message);
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, output.get());
  info.image_width = cairo_image_surface_get_width(surface);
  info.image_height = cairo_image_surface_get_height(surface);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  line.resize(info.image_width * 3);
  while (info.next_scanline < info.image_height) {
    auto* source = reinterpret_cast<const std::uint32_t*>(pixels + info.next_scanline * stride);
    for (unsigned x = 0; x < info.image_width; ++x) {
      line[3 * x] = source[x] >> 16 & 0xFF;
      line[3 * x + 1] = source[x] >> 8 & 0xFF;
      line[3 * x + 2] = source[x] & 0xFF;
    }
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  if (std::fflush(output.get()) != 0) throw std::runtime_error("cannot write " + file.string());
}

} // namespace orvane::server
