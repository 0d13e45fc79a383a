// The editor's side of bench/run photos:
//   photos_bench generate COUNT WIDTH HEIGHT FOLDER
//       writes COUNT photo-like JPEG files photo-NN.jpg into FOLDER
//   photos_bench associate HTTP_ROOT PHOTO_WEB_ROOT FTP_HOST FTP_PORT FTP_USER FOLDER
//       starts the form up on demo record 1 (FTP password from ORVANE_FTP_PASSWORD), lists
//       FOLDER on the photo page, selects every photo and presses associate, as the user does;
//       prints the milliseconds from the click to the end of the run.
#include "form/TAxOrvane.h"
#include "photos/JpegCodec.h"
#include "photos/PhotoBrowser.h"
#include "ui/Application.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using orvane::Bitmap;

// Sky and ground, a few shaded discs and boxes, and sensor noise: smooth areas, edges and fine
// detail, so that the files weigh what a camera's do.
Bitmap PhotoLikePicture(int width, int height, unsigned seed) {
  Bitmap picture(width, height);
  std::mt19937 random(seed);
  struct Shape {
    double X, Y, Size;
    int R, G, B;
  };
  std::vector<Shape> shapes;
  for (int i = 0; i < 12; ++i)
    shapes.push_back({random() % 1000 / 1000.0 * width, random() % 1000 / 1000.0 * height,
                      (0.03 + random() % 100 / 1000.0) * width, int(random() % 256),
                      int(random() % 256), int(random() % 256)});
  std::normal_distribution<double> noise(0.0, 4.0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      double r = 90 + 110 * v + 25 * std::sin(u * 7), g = 120 + 70 * v, b = 200 - 120 * v;
      if (v > 0.6) {
        r = 110 - 40 * u;
        g = 100 + 30 * std::sin(v * 20);
        b = 80;
      }
      for (const Shape& s : shapes) {
        const double dx = x - s.X, dy = y - s.Y;
        if (dx * dx + dy * dy < s.Size * s.Size) {
          const double shade = 0.7 + 0.3 * (dy / s.Size);
          r = s.R * shade;
          g = s.G * shade;
          b = s.B * shade;
        }
      }
      const double grain = noise(random);
      std::uint8_t* pixel = picture.Row(y) + 3 * x;
      pixel[0] = static_cast<std::uint8_t>(std::clamp(r + grain, 0.0, 255.0));
      pixel[1] = static_cast<std::uint8_t>(std::clamp(g + grain, 0.0, 255.0));
      pixel[2] = static_cast<std::uint8_t>(std::clamp(b + grain, 0.0, 255.0));
    }
  return picture;
}

int Generate(int count, int width, int height, const std::filesystem::path& folder) {
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "photo-%02d.jpg", i);
    orvane::EncodeJpegFile(PhotoLikePicture(width, height, 1000u + unsigned(i)),
                           (folder / name).string());
  }
  return 0;
}

int Associate(char** argv) {
  const char* password = std::getenv("ORVANE_FTP_PASSWORD");
  std::string failure;
  orvane::Application().OnException = [&](const std::string& message) { failure = message; };
  orvane::TAxOrvane form;
  form.Set_HttpRoot(argv[2]);
  form.Set_UserConcession("07");
  form.Set_UserSite("AUBENAS");
  form.Set_PhotoWebRoot(argv[3]);
  form.Set_FtpHost(argv[4]);
  form.Set_FtpPort(std::atoi(argv[5]));
  form.Set_FtpUser(argv[6]);
  form.Set_FtpPassword(password ? password : "");
  form.Set_idTVO("1");
  form.Timer1()->Tick();
  if (!form.LbDebugInfo0()->Caption().empty()) {
    std::fprintf(stderr, "photos_bench: start-up failed: %s\n",
                 form.LbDebugInfo0()->Caption().c_str());
    return 1;
  }
  form.Tabs()->SelectPageByUser(5);
  form.LocalPhotos.ShowListeImages(argv[7]);
  orvane::TListView& list = form.LocalPhotos.SourceList();
  std::vector<int> all;
  for (int i = 0; i < list.ItemCount(); ++i)
    all.push_back(i);
  list.SetSelectedIndices(all, 0);
  auto& associate = form.Control<orvane::TJvXPButton>("czCmdAssociateImage");
  const auto start = std::chrono::steady_clock::now();
  orvane::Application().Guard([&] { associate.Click(); });
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  if (!failure.empty()) {
    std::fprintf(stderr, "photos_bench: %s\n", failure.c_str());
    return 1;
  }
  std::printf("%.1f\n", elapsed.count());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 6 && std::string(argv[1]) == "generate")
      return Generate(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    if (argc == 8 && std::string(argv[1]) == "associate") return Associate(argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "photos_bench: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: photos_bench generate COUNT WIDTH HEIGHT FOLDER\n"
                       "       photos_bench associate HTTP_ROOT PHOTO_WEB_ROOT FTP_HOST FTP_PORT "
                       "FTP_USER FOLDER\n");
  return 2;
}
