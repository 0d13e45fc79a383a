#include "LibjpegPicture.h"

#include <cstdlib>

namespace orvane::test {

std::vector<std::uint8_t> LibjpegPicture(const LibjpegLayout& layout) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(layout.Width);
  info.image_height = static_cast<JDIMENSION>(layout.Height);
  info.input_components = layout.Components;
  info.in_color_space = layout.Space;
  jpeg_set_defaults(&info);
  if (layout.LumaColumns) {
    info.comp_info[0].h_samp_factor = layout.LumaColumns;
    info.comp_info[0].v_samp_factor = layout.LumaRows;
  }
  info.arith_code = layout.Arithmetic;
  info.restart_in_rows = layout.RestartRows;
  if (layout.Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(layout.Width) * layout.Components);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < layout.Width; ++x)
      for (int c = 0; c < layout.Components; ++c)
        row[static_cast<std::size_t>(x * layout.Components + c)] =
            static_cast<std::uint8_t>(x * 6 + c * 20 + static_cast<int>(info.next_scanline));
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> data(buffer, buffer + size);
  std::free(buffer);
  return data;
}

} // namespace orvane::test
