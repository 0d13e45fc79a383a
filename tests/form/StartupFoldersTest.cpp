// Start-up of the form in the folders the system gives it: folders named with letters that
// Windows-1252 lacks, a temporary folder that is missing, one that can't be made.
#include "form/TAxOrvane.h"
#include "support/EventLogFile.h"
#include "support/FormStartUp.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedEnvironment.h"
#include "support/SuiteServer.h"
#include "support/TempDir.h"
#include "support/VersionResource.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Where the form keeps its files: the environment points all of them below one test folder.
struct Folders {
  fs::path Temp, Windows, Registry;
};

class StartupFoldersTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { server.Start(); }
  static void TearDownTestSuite() { server.Stop(); }

  void SetUp() override {
    ASSERT_NE(server.get(), nullptr) << server.Error();
    // Nothing of the user's own folders is used: every folder derives from HOME unless set.
    for (const char* name : {"TEMP", "Windir", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                             "XDG_CONFIG_HOME"})
      environment.Clear(name);
    environment.Set("HOME", (root / "home").string());
  }
  void TearDown() override {
    form.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  // The first message of the event log below windowsFolder that begins with prefix.
  static std::string LoggedMessage(const fs::path& windowsFolder, std::string_view prefix) {
    for (const std::string& message : test::EventLogMessages(windowsFolder))
      if (message.starts_with(prefix)) return message;
    return "";
  }

  static inline test::SuiteServer server;
  test::TempDir root;
  test::ScopedEnvironment environment;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

TEST_F(StartupFoldersTest, FoldersNamedBeyondWindows1252HoldTheRepliesTheLogAndTheRegistry) {
  struct Case {
    const char* What;
    std::function<Folders()> Point;
  };
  const Case cases[] = {
      {"TEMP and Windir below a Greek name",
       [this] {
         const fs::path greek = root / "Ξ";
         fs::create_directories(greek / "temp");
         fs::create_directories(greek / "windows");
         environment.Set("TEMP", (greek / "temp").string());
         environment.Set("Windir", (greek / "windows").string());
         return Folders{greek / "temp", greek / "windows",
                        root / "home/.config/orvane/registry.ini"};
       }},
      {"everything below a Polish home folder",
       [this] {
         const fs::path home = root / "łukasz";
         environment.Set("HOME", home.string());
         environment.Clear("TEMP");
         environment.Clear("Windir");
         return Folders{home / ".cache/orvane", home / ".local/share/orvane",
                        home / ".config/orvane/registry.ini"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const Folders folders = c.Point();
    // The component's name is a host value, core text; on disk it has its UTF-8 name.
    test::WriteVersionedComponent(folders.Windows / "Downloaded Program Files/Orvane été.ocx",
                                  u"1.2.3.4");
    form = std::make_unique<TAxOrvane>(Utf8ToCp1252("Orvane été.ocx"), "1,2,3,4");
    test::StartUp(*form, *server);

    EXPECT_FALSE(form->PanelSplash()->Visible());
    EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
    EXPECT_EQ(form->LbVersion()->Caption(), "TAxOrvane-1,2,3,4-");
    const fs::path record = folders.Temp / "XmlVO.xml";
    ASSERT_TRUE(fs::exists(record));
    EXPECT_NE(LoadTextFile(record.string()).find("<tVO>"), std::string::npos);
    EXPECT_EQ(form->Record().VODoc().Source, LoadTextFile(record.string()));
    EXPECT_NE(form->Control<TEdit>("cNVO").Text(), "");
    for (const char* reply : {"XmlEquip.xml", "XmlStruct.xml"})
      EXPECT_TRUE(fs::exists(folders.Temp / reply)) << reply;
    // The log is Windows-1252 text: it names the folder as well as that can.
    const std::string request =
        LoggedMessage(folders.Windows, "HttpExecute : " + server->HttpRoot() + "AxInfoVO?");
    EXPECT_TRUE(request.ends_with(" -> " + PathForDisplay(record.string()))) << request;
    EXPECT_TRUE(fs::exists(folders.Registry));
    form.reset();
  }
}

TEST_F(StartupFoldersTest, AMissingTempFolderIsCreatedAndReceivesTheReplies) {
  const fs::path temp = root / "missing/temp";
  environment.Set("TEMP", temp.string());
  form = std::make_unique<TAxOrvane>();
  test::StartUp(*form, *server);
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_NE(form->Record().VODoc().Source.view().find("<tVO>"), std::string::npos);
  EXPECT_TRUE(fs::exists(temp / "XmlVO.xml"));
}

TEST_F(StartupFoldersTest, ATempFolderThatCannotBeMadeIsShownAndLogged) {
  std::ofstream(root / "file") << "not a folder";
  environment.Set("TEMP", (root / "file/temp").string());
  form = std::make_unique<TAxOrvane>();
  const std::vector<std::string> shown = reportedExceptions.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find((root / "file").string()), std::string::npos) << shown[0];
  EXPECT_EQ(LoggedMessage(root / "home/.local/share/orvane", "TempFolder : "),
            "TempFolder : " + shown[0]);
}

} // namespace
} // namespace orvane
