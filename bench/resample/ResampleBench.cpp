// The photo reduction of an associated photograph, by each contender in this process:
// decode the JPEG at full size, resample it with Lanczos3 to 640 x 480 and to 120 x 90, encode
// both at quality 90, baseline, 4:2:0, standard Huffman tables. Beside the exact work, libvips
// as its users make thumbnails: vips_thumbnail, which shrinks the JPEG while decoding it, on
// libvips' own number of threads.
//
//   resample_bench generate WIDTH HEIGHT FILE    writes a photo-like test picture
//   resample_bench PHOTO OUTPUT_FOLDER [--benchmark_...]
#include "photos/JpegCodec.h"
#include "photos/Resample.h"
#include "photos/ResampledDecode.h"
#include "photos/WorkerPool.h"

// benchmark.h before Magick++.h: Magick++ pulls assert.h into its own namespace, which hides
// the assert that benchmark.h uses in builds with assertions on.
#include <benchmark/benchmark.h>

#include <Magick++.h>
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using orvane::Bitmap;

struct Reduction {
  int Width, Height;
  const char* Suffix;
};
constexpr Reduction Reductions[] = {{640, 480, ".jpg"}, {120, 90, "m.jpg"}};

const orvane::ResampleFilter& Lanczos3 = orvane::ResampleFilterNamed("Lanczos3");

// Sky and ground gradients, shaded discs and boxes, a striped "fabric" region and sensor noise:
// the mix of smooth areas, edges and fine detail that photographs of cars have.
Bitmap PhotoLikePicture(int width, int height) {
  Bitmap picture(width, height);
  std::mt19937 random(1999);
  struct Shape {
    double X, Y, Size;
    int R, G, B;
    bool Disc;
  };
  std::vector<Shape> shapes;
  for (int i = 0; i < 24; ++i)
    shapes.push_back({random() % 1000 / 1000.0 * width, random() % 1000 / 1000.0 * height,
                      (0.03 + random() % 100 / 1000.0) * width, int(random() % 256),
                      int(random() % 256), int(random() % 256), i % 2 == 0});
  std::normal_distribution<double> noise(0.0, 3.0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      double r = 90 + 110 * v + 25 * std::sin(u * 7), g = 120 + 70 * v, b = 200 - 120 * v;
      if (v > 0.6) { // ground
        r = 110 - 40 * u;
        g = 100 + 30 * std::sin(v * 20);
        b = 80;
      }
      for (const Shape& s : shapes) {
        const double dx = x - s.X, dy = y - s.Y;
        const bool inside = s.Disc ? dx * dx + dy * dy < s.Size * s.Size
                                   : std::abs(dx) < s.Size && std::abs(dy) < s.Size * 0.6;
        if (inside) {
          const double shade = 0.7 + 0.3 * (dy / s.Size);
          r = s.R * shade;
          g = s.G * shade;
          b = s.B * shade;
        }
      }
      if (u > 0.1 && u < 0.35 && v > 0.65 && v < 0.9) { // fabric
        const double stripes = 30 * std::sin(x * 0.9) * std::sin(y * 0.7);
        r += stripes;
        g += stripes;
        b += stripes;
      }
      std::uint8_t* pixel = picture.Row(y) + x * 3;
      const double grain = noise(random);
      for (double value : {r, g, b})
        *pixel++ = static_cast<std::uint8_t>(std::clamp(value + grain, 0.0, 255.0));
    }
  return picture;
}

std::string Output(const std::string& folder, const char* contender, const Reduction& size) {
  return folder + "/" + contender + size.Suffix;
}

void OursJob(const std::string& photo, const std::string& folder) {
  const Bitmap full = orvane::DecodeJpegFile(photo);
  for (const Reduction& size : Reductions) {
    Bitmap reduced(size.Width, size.Height);
    orvane::ResampleBitmap(full, reduced, Lanczos3.Filter, Lanczos3.Support);
    orvane::EncodeJpegFile(reduced, Output(folder, "ours", size));
  }
}

// One thread per core, started before any run.
orvane::WorkerPool* Workers = nullptr;

// Ours on every core: half the threads decode a band of rows each while the others run the
// horizontal passes on the rows already decoded, and the large copy is encoded while the small
// one is.
void OursThreadedJob(const std::string& photo, const std::string& folder) {
  constexpr orvane::BitmapSize sizes[] = {{Reductions[0].Width, Reductions[0].Height},
                                          {Reductions[1].Width, Reductions[1].Height}};
  const std::vector<Bitmap> reduced =
      orvane::DecodeJpegFileResampled(photo, sizes, Lanczos3.Filter, Lanczos3.Support, Workers);
  std::jthread encoder(
      [&] { orvane::EncodeJpegFile(reduced[0], Output(folder, "mt", Reductions[0])); });
  orvane::EncodeJpegFile(reduced[1], Output(folder, "mt", Reductions[1]));
}

void DecodeJob(const std::string& photo, const std::string&) {
  benchmark::DoNotOptimize(orvane::DecodeJpegFile(photo).Pixels.data());
}

[[noreturn]] void VipsFailed(const char* step) {
  std::fprintf(stderr, "resample_bench: vips %s failed: %s\n", step, vips_error_buffer());
  std::exit(1);
}

void VipsJob(const std::string& photo, const std::string& folder) {
  VipsImage* loaded = nullptr;
  if (vips_jpegload(photo.c_str(), &loaded, nullptr)) VipsFailed("jpegload");
  VipsImage* full = vips_image_copy_memory(loaded); // decode once, at full size
  g_object_unref(loaded);
  if (!full) VipsFailed("copy_memory");
  for (const Reduction& size : Reductions) {
    VipsImage* reduced = nullptr;
    if (vips_resize(full, &reduced, double(size.Width) / full->Xsize, "vscale",
                    double(size.Height) / full->Ysize, "kernel", VIPS_KERNEL_LANCZOS3, "gap", 0.0,
                    nullptr))
      VipsFailed("resize");
    if (reduced->Xsize != size.Width || reduced->Ysize != size.Height)
      VipsFailed("resize to the exact size");
    if (vips_jpegsave(reduced, Output(folder, "vips", size).c_str(), "Q", 90, "subsample_mode",
                      VIPS_FOREIGN_SUBSAMPLE_ON, "optimize_coding", FALSE, "interlace", FALSE,
                      nullptr))
      VipsFailed("jpegsave");
    g_object_unref(reduced);
  }
  g_object_unref(full);
}

// libvips' own number of threads, taken before the exact contender is held to one.
int VipsThreads = 0;

void VipsUsualJob(const std::string& photo, const std::string& folder) {
  vips_concurrency_set(VipsThreads);
  for (const Reduction& size : Reductions) {
    VipsImage* reduced = nullptr;
    if (vips_thumbnail(photo.c_str(), &reduced, size.Width, "height", size.Height, nullptr))
      VipsFailed("thumbnail");
    if (reduced->Xsize != size.Width || reduced->Ysize != size.Height)
      VipsFailed("thumbnail to the exact size");
    if (vips_jpegsave(reduced, Output(folder, "vips_usual", size).c_str(), "Q", 90,
                      "subsample_mode", VIPS_FOREIGN_SUBSAMPLE_ON, "optimize_coding", FALSE,
                      "interlace", FALSE, nullptr))
      VipsFailed("jpegsave");
    g_object_unref(reduced);
  }
  vips_concurrency_set(1);
}

void MagickJob(const std::string& photo, const std::string& folder) {
  Magick::Image full(photo);
  for (const Reduction& size : Reductions) {
    Magick::Image reduced = full;
    reduced.filterType(Magick::LanczosFilter);
    reduced.resize(
        Magick::Geometry(std::to_string(size.Width) + "x" + std::to_string(size.Height) + "!"));
    reduced.quality(90);
    reduced.interlaceType(Magick::NoInterlace);
    reduced.defineValue("jpeg", "sampling-factor", "2x2,1x1,1x1");
    reduced.defineValue("jpeg", "optimize-coding", "false");
    reduced.write(Output(folder, "magick", size));
  }
}

using Job = void (*)(const std::string&, const std::string&);

void Register(const char* name, Job job, const std::string& photo, const std::string& folder) {
  benchmark::RegisterBenchmark(name,
                               [=](benchmark::State& state) {
                                 for (auto _ : state)
                                   job(photo, folder);
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "generate") {
    orvane::EncodeJpegFile(PhotoLikePicture(std::atoi(argv[2]), std::atoi(argv[3])), argv[4]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: resample_bench PHOTO OUTPUT_FOLDER [--benchmark_...]\n"
                         "       resample_bench generate WIDTH HEIGHT FILE\n");
    return 2;
  }
  if (VIPS_INIT(argv[0])) VipsFailed("init");
  VipsThreads = vips_concurrency_get();
  vips_concurrency_set(1);
  vips_cache_set_max(0);
  Magick::InitializeMagick(argv[0]);
  Magick::ResourceLimits::thread(1);

  orvane::WorkerPool workers(std::thread::hardware_concurrency());
  Workers = &workers;
  const std::string photo = argv[1], folder = argv[2];
  Register("ours", OursJob, photo, folder);
  Register("vips", VipsJob, photo, folder);
  Register("magick", MagickJob, photo, folder);
  Register("decode", DecodeJob, photo, folder);
  Register("mt", OursThreadedJob, photo, folder);
  Register("vips_usual", VipsUsualJob, photo, folder);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vips_shutdown();
  return 0;
}
