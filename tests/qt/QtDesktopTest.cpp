// The desktop's opener as the editor uses it: xdg-open's answer decides whether the URL was
// opened, so that a sheet nothing can show is saved instead.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "qt/QtDesktop.h"

namespace orvane {
namespace {

// An xdg-open of the test's own, first on PATH for the test's length, that exits with status.
class FakeOpener {
public:
  explicit FakeOpener(int status) : path_(qgetenv("PATH")) {
    QFile script(folder_.filePath("xdg-open"));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit " + QByteArray::number(status) + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", folder_.path().toUtf8() + ":" + path_);
  }
  ~FakeOpener() { qputenv("PATH", path_); }

private:
  QTemporaryDir folder_;
  QByteArray path_;
};

TEST(QtDesktop, TheOpenersAnswerTellsWhetherTheUrlWasOpened) {
  QtDesktop desktop;
  {
    const FakeOpener opener(0);
    EXPECT_TRUE(desktop.OpenUrl("http://127.0.0.1:1/ReportPDF"));
  }
  {
    // What xdg-open answers when it finds neither a desktop's opener nor a browser.
    const FakeOpener opener(3);
    EXPECT_FALSE(desktop.OpenUrl("http://127.0.0.1:1/ReportPDF"));
  }
}

} // namespace
} // namespace orvane
