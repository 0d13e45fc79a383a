// The icon theme's pictures of the buttons on a high-density screen (device pixel ratio 2),
// where Qt's icons are drawn with twice the pixels unless asked otherwise.
#include "app/ThemeIcons.h"
#include "support/ScopedEnvironment.h"
#include "support/qt/SuiteApplication.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(ThemeIconsTest, AnIconFitsTheSizeAskedForOnAHighDensityScreen) {
  test::ScopedEnvironment environment;
  environment.Set("QT_SCALE_FACTOR", "2");
  test::SuiteApplication application("theme_icons_test");
  ASSERT_EQ(qApp->devicePixelRatio(), 2);
  for (int size : {16, 32}) {
    const Bitmap icon = LoadThemeIcon("document-save", size);
    ASSERT_FALSE(icon.Empty()) << "no Adwaita icons";
    EXPECT_LE(icon.Width, size);
    EXPECT_LE(icon.Height, size);
  }
}

} // namespace
} // namespace orvane
