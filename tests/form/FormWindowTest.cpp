// The form's window under Qt's offscreen platform: the view of the whole form, started up by
// its own timer against the demo server, saved as build/artifacts/window.png.
#include "FormEnvironment.h"

#include "app/FormWindow.h"
#include "app/ThemeIcons.h"
#include "form/TAxOrvane.h"
#include "qt/FormView.h"
#include "qt/QtApplication.h"
#include "support/ReferenceServer.h"
#include "text/Cp1252.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace orvane {
namespace {

class FormWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "form_window_test";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    InstallApplicationHooks();
    try {
      server = new test::ReferenceServer({.Demo = true});
    } catch (const std::exception& error) {
      serverError = error.what();
    }
  }
  static void TearDownTestSuite() {
    delete server;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete application;
  }
  void SetUp() override { ASSERT_NE(server, nullptr) << serverError; }

  QWidget* WidgetOf(ControlView& view, const TControl& control) {
    std::vector<const TControl*> path;
    for (const TControl* c = &control; c->Parent(); c = c->Parent())
      path.insert(path.begin(), c);
    ControlView* current = &view;
    for (const TControl* c : path)
      current = current ? current->ChildView(*c) : nullptr;
    return current ? current->Widget() : nullptr;
  }

  static QApplication* application;
  static test::ReferenceServer* server;
  static std::string serverError;
  test::FormEnvironment environment;
};

QApplication* FormWindowTest::application = nullptr;
test::ReferenceServer* FormWindowTest::server = nullptr;
std::string FormWindowTest::serverError;

TEST_F(FormWindowTest, StartsUpOnItsTimerAndShowsTheRecordPages) {
  TAxOrvane form;
  auto view = ShowFormWindow(form);
  QWidget* window = view->Widget();
  EXPECT_EQ(window->windowTitle(), "AxOrvane");
  QWidget* splash = WidgetOf(*view, *form.PanelSplash);
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  QDir artifacts(ORVANE_BINARY_DIR "/artifacts");
  ASSERT_TRUE(artifacts.mkpath("."));
  EXPECT_TRUE(window->grab().save(artifacts.filePath("splash.png")));

  // Activating the window shows the start-up lines with the values of the moment.
  form.LbDebugInfo1->SetCaption("");
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(form.LbDebugInfo1->Caption(), Utf8ToCp1252("Démarrage de AxOrvane..."));

  form.Set_HttpRoot(server->HttpRoot());
  form.Set_UserConcession("07");
  form.Set_UserSite("AUBENAS");
  form.Set_PhotoWebRoot(server->PhotoWebRoot());
  form.Set_FtpHost("127.0.0.1");
  form.Set_FtpPort(2121);
  form.Set_FtpUser("fotovault");
  form.Set_FtpPassword("secret");
  form.Set_idTVO("1");
  // The view's clock ticks the form's timer; start-up ends by stopping it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }, 30000));
  QCoreApplication::processEvents();

  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(form.LbDebugInfo0->Caption(), "");
  EXPECT_FALSE(form.VODoc.Source.empty());
  QWidget* saveButton = WidgetOf(*view, *form.JvXPBtnSave);
  ASSERT_NE(saveButton, nullptr);
  EXPECT_TRUE(saveButton->isVisible());
  EXPECT_FALSE(LoadThemeIcon("document-save", 32).Empty()) << "no Adwaita icons";

  const QImage shot = window->grab().toImage();
  EXPECT_GE(shot.width(), 822);
  EXPECT_TRUE(shot.save(artifacts.filePath("window.png")));
  // Every page of the record, for a look at the layout with the builder's labels.
  for (int page = 0; page < form.Tabs->PageCount(); ++page) {
    if (!form.Tabs->Pages(page).TabVisible()) continue;
    form.Tabs->SetActivePageIndex(page);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(artifacts.filePath(QString("window-%1.png").arg(page + 1))));
  }
}

} // namespace
} // namespace orvane
