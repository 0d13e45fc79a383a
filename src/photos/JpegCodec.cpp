#include "photos/JpegCodec.h"

#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <jpeglib.h>
// After jpeglib.h, which it needs: the message codes and ERREXIT.
#include <jerror.h>

namespace orvane {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the setjmp of the step in progress. Every step that calls libjpeg is a function whose frame
// holds no object with a destructor, so the jump leaves no C++ clean-up undone; the libjpeg
// structures are owned by a session object of the caller, which releases them in any case.
struct ErrorManager {
  jpeg_error_mgr Base; // first, so that libjpeg's pointer to it points to the whole
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpBack(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

// Warnings that mean part of the picture is missing or garbled. The others concern metadata
// or stray bytes between segments and leave the picture whole.
bool DamagesPicture(int code) {
  switch (code) {
  case JWRN_ARITH_BAD_CODE:
  case JWRN_BOGUS_PROGRESSION:
  case JWRN_HIT_MARKER:
  case JWRN_HUFF_BAD_CODE:
  case JWRN_JPEG_EOF:
  case JWRN_MUST_RESYNC:
  case JWRN_NOT_SEQUENTIAL:
    return true;
  default:
    return false;
  }
}

// Replaces libjpeg's printing to stderr: a damaging warning is an error, other messages are
// dropped.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0 && DamagesPicture(info->err->msg_code)) info->err->error_exit(info);
}

void InstallErrorManager(ErrorManager& errors, jpeg_common_struct& info) {
  info.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = JumpBack;
  errors.Base.emit_message = EmitMessage;
  errors.Message[0] = '\0';
}

struct DecompressSession {
  ErrorManager Errors;
  jpeg_decompress_struct Info{};

  DecompressSession() { InstallErrorManager(Errors, *reinterpret_cast<j_common_ptr>(&Info)); }
  ~DecompressSession() { jpeg_destroy_decompress(&Info); } // safe also when never created
  DecompressSession(const DecompressSession&) = delete;
  DecompressSession& operator=(const DecompressSession&) = delete;
};

bool ReadHeader(DecompressSession& session, const std::uint8_t* data, std::size_t size) {
  if (setjmp(session.Errors.Jump)) return false;
  jpeg_create_decompress(&session.Info);
  jpeg_mem_src(&session.Info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&session.Info, TRUE);
  session.Info.out_color_space = JCS_RGB;
  return true;
}

// Decodes rows [first, last) into pixels, width x height as in a Bitmap. The rows above the
// band are passed over: libjpeg decodes their coefficients without reconstructing them, except
// the last block row before the band, which the chroma upsampling needs.
bool ReadRows(DecompressSession& session, std::uint8_t* pixels, int width, int height, int first,
              int last, const std::function<void(int rowCount)>& rowsDecoded) {
  if (setjmp(session.Errors.Jump)) return false;
  jpeg_decompress_struct& info = session.Info;
  jpeg_start_decompress(&info);
  if (static_cast<int>(info.output_width) != width ||
      static_cast<int>(info.output_height) != height || info.output_components != 3) {
    std::snprintf(session.Errors.Message, sizeof session.Errors.Message,
                  "Unexpected output format %ux%u, %d channels", info.output_width,
                  info.output_height, info.output_components);
    return false;
  }
  if (first > 0) jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(first));
  constexpr int RowsPerRead = 16;
  JSAMPROW rows[RowsPerRead];
  while (static_cast<int>(info.output_scanline) < last) {
    const int next = static_cast<int>(info.output_scanline);
    const int count = std::min(RowsPerRead, last - next);
    for (int k = 0; k < count; ++k)
      rows[k] = pixels + static_cast<std::size_t>(next + k) * width * 3;
    jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
    if (rowsDecoded) rowsDecoded(static_cast<int>(info.output_scanline));
  }
  // Only the band at the bottom reads on to the end of the data, which may still be damaged.
  if (last == height) jpeg_finish_decompress(&info);
  return true;
}

// Collects the compressed bytes in a vector owned by the caller.
struct VectorDestination {
  jpeg_destination_mgr Base; // first, as for ErrorManager
  std::vector<std::uint8_t>* Output;
};

constexpr std::size_t FirstOutputSize = 64 * 1024;

void StartOutput(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  destination->Output->resize(FirstOutputSize);
  destination->Base.next_output_byte = destination->Output->data();
  destination->Base.free_in_buffer = destination->Output->size();
}

// Called when the buffer is full: doubles it. A failed allocation becomes a libjpeg error
// outside the catch block, so that no exception crosses libjpeg's frames.
boolean GrowOutput(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  std::vector<std::uint8_t>& output = *destination->Output;
  const std::size_t used = output.size();
  bool grown = true;
  try {
    output.resize(used * 2);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
  destination->Base.next_output_byte = output.data() + used;
  destination->Base.free_in_buffer = output.size() - used;
  return TRUE;
}

void FinishOutput(j_compress_ptr info) {
  auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
  destination->Output->resize(destination->Output->size() - destination->Base.free_in_buffer);
}

struct CompressSession {
  ErrorManager Errors;
  jpeg_compress_struct Info{};
  VectorDestination Destination{};

  explicit CompressSession(std::vector<std::uint8_t>& output) {
    InstallErrorManager(Errors, *reinterpret_cast<j_common_ptr>(&Info));
    Destination.Base.init_destination = StartOutput;
    Destination.Base.empty_output_buffer = GrowOutput;
    Destination.Base.term_destination = FinishOutput;
    Destination.Output = &output;
  }
  ~CompressSession() { jpeg_destroy_compress(&Info); }
  CompressSession(const CompressSession&) = delete;
  CompressSession& operator=(const CompressSession&) = delete;
};

bool Compress(CompressSession& session, const Bitmap& picture) {
  if (setjmp(session.Errors.Jump)) return false;
  jpeg_compress_struct& info = session.Info;
  jpeg_create_compress(&info);
  info.dest = &session.Destination.Base;
  info.image_width = static_cast<JDIMENSION>(picture.Width);
  info.image_height = static_cast<JDIMENSION>(picture.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info); // YCbCr, baseline, standard Huffman tables
  jpeg_set_quality(&info, JpegQuality, TRUE);
  info.optimize_coding = FALSE;
  info.comp_info[0].h_samp_factor = 2; // 4:2:0
  info.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c)
    info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg takes rows as non-const pointers but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

} // namespace

std::string ReadJpegFile(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const std::system_error& error) {
    throw JpegError("Cannot read the JPEG file " + PathForDisplay(path) + ": " +
                    error.code().message());
  }
}

JpegSource::JpegSource(std::span<const std::uint8_t> data, std::string sourceName)
    : data_(data), sourceName_(std::move(sourceName)) {
  DecompressSession session;
  if (!ReadHeader(session, data_.data(), data_.size()))
    throw JpegError("Cannot decode the JPEG picture " + sourceName_ + ": " +
                    session.Errors.Message);
  const jpeg_decompress_struct& info = session.Info;
  if (std::uint64_t{info.image_width} * info.image_height > JpegMaxPixels)
    throw JpegError("Cannot decode the JPEG picture " + sourceName_ + ": " +
                    std::to_string(info.image_width) + " x " + std::to_string(info.image_height) +
                    " pixels is too large");
  width_ = static_cast<int>(info.image_width);
  height_ = static_cast<int>(info.image_height);
  if (!info.arith_code && !jpeg_has_multiple_scans(&session.Info))
    bandRows_ = info.max_v_samp_factor * DCTSIZE;
}

void JpegSource::DecodeRows(std::span<std::uint8_t> pixels, int first, int last,
                            const std::function<void(int rowCount)>& rowsDecoded) const {
  if (pixels.size() != static_cast<std::size_t>(width_) * height_ * 3 || first < 0 ||
      last > height_)
    throw std::invalid_argument("JpegSource::DecodeRows: rows outside the picture");
  DecompressSession session;
  if (!ReadHeader(session, data_.data(), data_.size()) ||
      !ReadRows(session, pixels.data(), width_, height_, first, last, rowsDecoded))
    throw JpegError("Cannot decode the JPEG picture " + sourceName_ + ": " +
                    session.Errors.Message);
}

void DecodeJpeg(std::span<const std::uint8_t> data, const std::string& sourceName, Bitmap& picture,
                const JpegDecodeProgress& progress) {
  const JpegSource source(data, sourceName);
  picture = Bitmap(source.Width(), source.Height());
  if (progress.Started) progress.Started();
  source.DecodeRows(picture.Pixels, 0, source.Height(), progress.RowsDecoded);
}

Bitmap DecodeJpeg(std::span<const std::uint8_t> data, const std::string& sourceName) {
  Bitmap picture;
  DecodeJpeg(data, sourceName, picture, {});
  return picture;
}

void DecodeJpegFile(const std::string& path, Bitmap& picture, const JpegDecodeProgress& progress) {
  const std::string data = ReadJpegFile(path);
  DecodeJpeg({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()},
             PathForDisplay(path), picture, progress);
}

Bitmap DecodeJpegFile(const std::string& path) {
  Bitmap picture;
  DecodeJpegFile(path, picture, {});
  return picture;
}

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& picture) {
  if (picture.Empty()) throw JpegError("Cannot encode an empty picture as JPEG");
  std::vector<std::uint8_t> output;
  CompressSession session(output);
  if (!Compress(session, picture))
    throw JpegError(std::string("Cannot encode the picture as JPEG: ") + session.Errors.Message);
  return output;
}

void EncodeJpegFile(const Bitmap& picture, const std::string& path) {
  const std::vector<std::uint8_t> data = EncodeJpeg(picture);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file)
    file.write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
  if (file) file.close();
  if (!file)
    throw JpegError("Cannot write the JPEG file " + PathForDisplay(path) + ": " +
                    std::strerror(errno));
}

} // namespace orvane
