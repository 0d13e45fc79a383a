// Start-up of the form against the reference server: the gate of the host parameters, the
// three documents, the event log, the version label, the proxy, and a record that can't load.
#include "support/FormEnvironment.h"
#include "support/VersionResource.h"

#include "form/ProxySetting.h"
#include "form/TAxOrvane.h"
#include "platform/IniFile.h"
#include "record/RecordSave.h"
#include "support/EventLogFile.h"
#include "support/FormStartUp.h"
#include "support/ReportedExceptions.h"
#include "support/SuiteServer.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <system_error>
#include <utility>

namespace orvane {
namespace {

constexpr TColor FooterBlue = RGBColor(0, 128, 192);
// A loopback port where nothing listens: requests to it are refused at once.
constexpr const char* UnreachableRoot = "http://127.0.0.1:1/orvane/";

class StartupTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { server.Start(); }
  static void TearDownTestSuite() { server.Stop(); }

  void SetUp() override { ASSERT_NE(server.get(), nullptr) << server.Error(); }
  void TearDown() override {
    form.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  void CreateForm(std::string componentFile = {}, std::string expectedVersion = {}) {
    form = std::make_unique<TAxOrvane>(componentFile, expectedVersion);
  }
  void StartUp(const std::string& id = "1") { test::StartUp(*form, *server, id); }
  void StartUp(test::HostOptions options) {
    test::StartUp(*form, test::ServerSettings(*server, std::move(options)));
  }
  std::string RecordFile() const { return (environment.Temp() / "XmlVO.xml").string(); }
  // With no record shown nothing is pending: Save is off, every page can be brought in front,
  // and closing asks nothing.
  void ExpectNothingPending() {
    EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
    for (int page = 1; page < form->Tabs()->PageCount(); ++page) {
      if (form->Tabs()->Pages(page).TabVisible()) {
        EXPECT_TRUE(form->Tabs()->SelectPageByUser(page));
      }
    }
    EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
    EXPECT_TRUE(form->Saving.CloseQuery([](const std::string& question) {
      ADD_FAILURE() << question;
      return false;
    }));
  }
  bool Logged(std::string_view prefix) const {
    for (const std::string& message : environment.LogMessages())
      if (message.starts_with(prefix)) return true;
    return false;
  }

  static inline test::SuiteServer server;
  test::FormEnvironment environment;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

TEST_F(StartupTest, CreationShowsTheSplashAndWaitsForTheHost) {
  CreateForm();
  EXPECT_TRUE(form->PanelSplash()->Visible());
  EXPECT_EQ(Application().Cursor(), TCursor::crHourGlass);
  EXPECT_EQ(form->LbDebugInfo1()->Caption(), Utf8ToCp1252("Démarrage de AxOrvane..."));
  EXPECT_EQ(form->LbDebugInfo3()->Caption(),
            Utf8ToCp1252("Démarrage de AxOrvane... [0]LbHttpRoot -  - LbIdTVO"));
  EXPECT_EQ(form->LbSplash()->Caption(), "Orvane - Version ");
  EXPECT_TRUE(form->Timer1()->Enabled());
  EXPECT_EQ(form->Timer1()->Interval(), 250);
}

// The form's own gate, whatever its host: the program assigns all nine at once.
TEST_F(StartupTest, EightAssignmentsKeepTheFormWaitingAndTheNinthStartsIt) {
  CreateForm();
  form->Set_HttpRoot(server->HttpRoot());
  form->Set_UserConcession("07");
  form->Set_UserSite("AUBENAS");
  form->Set_PhotoWebRoot(server->PhotoWebRoot());
  form->Set_FtpHost("127.0.0.1");
  form->Set_FtpPort(2121);
  form->Set_FtpUser("fotovault");
  form->Set_FtpPassword("secret");
  form->Timer1()->Tick();
  EXPECT_EQ(form->ParamCount(), 8);
  EXPECT_TRUE(form->Timer1()->Enabled());
  EXPECT_TRUE(form->PanelSplash()->Visible());
  EXPECT_EQ(form->LbSplash()->Caption(), "");
  EXPECT_EQ(form->LbDebugInfo3()->Caption(),
            "[8]LbHttpRoot - " + server->HttpRoot() + " - LbIdTVO - " + server->PhotoWebRoot());
  EXPECT_FALSE(environment.ReplyFile("XmlVO.xml"));
  form->ActiveFormActivate();
  EXPECT_EQ(form->LbDebugInfo3()->Caption(),
            Utf8ToCp1252("Démarrage de AxOrvane... [8]LbHttpRoot - ") + server->HttpRoot() +
                " - LbIdTVO");

  form->Set_idTVO("1");
  form->Timer1()->Tick();
  EXPECT_FALSE(form->Timer1()->Enabled());
  EXPECT_FALSE(form->PanelSplash()->Visible());
  EXPECT_EQ(Application().Cursor(), TCursor::crDefault);
  EXPECT_EQ(form->Width(), 830);
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  const std::string url = server->HttpRoot() + "AxInfoVO?XMLC_OutputFormat=XML&idTVO=1&UserID=564";
  EXPECT_EQ(form->Record().CurrentUrl(), url);
  EXPECT_EQ(form->LbDebugInfo1()->Caption(), url);
  EXPECT_EQ(form->LbDebugInfo3()->Caption(), "[9]LbHttpRoot - " + server->HttpRoot() + " - 1");

  EXPECT_NE(environment.ReplyFile("XmlEquip.xml").value_or("").find("<ParsS"), std::string::npos);
  EXPECT_NE(environment.ReplyFile("XmlStruct.xml").value_or("").find("<axStructS>"),
            std::string::npos);
  EXPECT_NE(environment.ReplyFile("XmlVO.xml").value_or("").find("<tVO>"), std::string::npos);
  EXPECT_EQ(form->Record().VODoc().Source, LoadTextFile(RecordFile()));
}

TEST_F(StartupTest, StartupRunsOnceAndLaterAssignmentsOnlyChangeTheIdentifier) {
  CreateForm();
  StartUp();
  const std::size_t logLines = environment.LogMessages().size();
  form->Set_idTVO("2");
  form->Set_idTVO("3");
  form->Timer1()->Tick();
  EXPECT_EQ(form->ParamCount(), 11);
  EXPECT_EQ(form->LbIdTVO()->Caption(), "3");
  EXPECT_EQ(environment.LogMessages().size(), logLines);
  EXPECT_NE(form->Record().VODoc().Source.view().find("<idVO>1001</idVO>"), std::string::npos);
}

TEST_F(StartupTest, LogsTheStepsInOrder) {
  std::filesystem::create_directories(environment.Windows() / "TEMP");
  std::ofstream(test::EventLogFile(environment.Windows())) << "earlier run\r\n";
  CreateForm();
  StartUp();
  const std::string temp = environment.Temp().string() + "/";
  const std::string root = server->HttpRoot();
  const std::vector<std::string> expected = {
      "on TimerOK : ",
      "on TimerOK - avant UpdateParams : ",
      "HttpExecute : " + root + "AxInfoEquip?XMLC_OutputFormat=XML&UserConcession=07 -> " + temp +
          "XmlEquip.xml",
      "HttpExecute : " + root + "AxInfoStruct?XMLC_OutputFormat=XML&UserConcession=07 -> " + temp +
          "XmlStruct.xml",
      "on TimerOK - avant UpdateView : ",
      "HttpExecute : " + root + "AxInfoVO?XMLC_OutputFormat=XML&idTVO=1&UserID=564 -> " + temp +
          "XmlVO.xml",
  };
  std::vector<std::string> steps;
  int statusLines = 0;
  for (const std::string& message : environment.LogMessages())
    if (message.starts_with("Status : "))
      ++statusLines;
    else
      steps.push_back(message);
  // The record's display (the builder's own lines) follows the start-up's.
  ASSERT_GE(steps.size(), expected.size());
  steps.resize(expected.size());
  EXPECT_EQ(steps, expected);
  EXPECT_GT(statusLines, 0);
}

TEST_F(StartupTest, VersionLabelShowsTheComponentVersionAndTurnsRedWhenUnexpected) {
  struct Case {
    std::u16string_view FileVersion; // empty: no component file
    std::string Expected, Label;
    bool Red;
  };
  const Case cases[] = {
      {u"", "", "TAxOrvane--", false},
      {u"", "1,2,3,4", "TAxOrvane--", true},
      {u"1.2.3.4", "1,2,3,4", "TAxOrvane-1,2,3,4-", false},
      {u"1.2.3.4", "1,2,3,5", "TAxOrvane-1,2,3,4-", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Expected + " " + c.Label);
    std::string componentFile;
    if (!c.FileVersion.empty()) {
      componentFile = "Orvane.ocx";
      test::WriteVersionedComponent(
          environment.Windows() / "Downloaded Program Files" / componentFile, c.FileVersion);
    }
    CreateForm(componentFile, c.Expected);
    EXPECT_EQ(form->LbSplash()->Caption(), "Orvane - Version " + form->ComponentVersion());
    StartUp();
    EXPECT_EQ(form->LbVersion()->Caption(), c.Label);
    EXPECT_EQ(form->LbVersion()->Font().Color, c.Red ? clRed : FooterBlue);
  }
}

TEST_F(StartupTest, ProxyComesFromTheRegistryAndAMissingOrBadSettingMeansNone) {
  struct Case {
    std::string_view Name;
    std::function<void(TRegistry&)> Write;
    std::string Server;
    int Port;
  };
  const Case cases[] = {
      {"fresh registry", [](TRegistry&) {}, "", 0},
      {"text ProxyEnable", [](TRegistry& r) { r.WriteString("ProxyEnable", "1"); }, "", 0},
      {"unquoted ProxyServer",
       [this](TRegistry& r) {
         r.WriteInteger("ProxyEnable", 1);
         TIniFile(environment.RegistryFile().string())
             .WriteString(InternetSettingsKey, "ProxyServer", "127.0.0.1:1");
       },
       "", 0},
      {"disabled",
       [](TRegistry& r) {
         r.WriteInteger("ProxyEnable", 0);
         r.WriteString("ProxyServer", "127.0.0.1:1");
       },
       "", 0},
      {"enabled",
       [](TRegistry& r) {
         r.WriteInteger("ProxyEnable", 1);
         r.WriteString("ProxyServer", "127.0.0.1:1");
       },
       "127.0.0.1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(environment.RegistryFile());
    TRegistry registry;
    registry.OpenKey(InternetSettingsKey, true);
    c.Write(registry);
    CreateForm();
    StartUp();
    EXPECT_FALSE(form->PanelSplash()->Visible()) << "start-up stopped";
    EXPECT_EQ(form->IdHTTP1().ProxyServer, c.Server);
    EXPECT_EQ(form->IdHTTP2().ProxyServer, c.Server);
    EXPECT_EQ(form->IdHTTP1().ProxyPort, c.Port);
    EXPECT_EQ(form->IdHTTP2().ProxyPort, c.Port);
    if (c.Server.empty()) {
      EXPECT_EQ(form->ProxySetting(), "");
      EXPECT_EQ(form->LbVersion()->Caption(), "TAxOrvane--");
      EXPECT_FALSE(Logged("Connexion Proxy"));
      EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
    } else {
      EXPECT_EQ(form->ProxySetting(), "127.0.0.1:1");
      EXPECT_EQ(form->LbVersion()->Caption(), "TAxOrvane--127.0.0.1:1-");
      EXPECT_TRUE(Logged("Connexion Proxy : 127.0.0.1 - 1 - "));
    }
  }
}

// The reply files stay from one request (and one run) to the next; a record request without
// a reply must not show the record that such a file holds.
TEST_F(StartupTest, RecordThatCannotLoadLeavesTheFormAsItWas) {
  CreateForm();
  StartUp("1");
  const std::string shown = form->Record().VODoc().Source.str();
  const std::string stockNumber = form->Control<TEdit>("cNVO").Text();
  std::ofstream(RecordFile(), std::ios::binary) << "<AxInfoVO><tVO><idVO>9999</idVO></tVO>";
  form->Set_HttpRoot(UnreachableRoot);
  form->Set_idTVO("2");

  form->UpdateView();
  EXPECT_EQ(form->Record().VODoc().Source, shown);
  EXPECT_EQ(form->Control<TEdit>("cNVO").Text(), stockNumber);
  EXPECT_TRUE(form->LbDebugInfo0()->Caption().starts_with("Erreur de transfert sur le serveur"));
  EXPECT_TRUE(Logged("HttpExecute Exception : "));

  form->JvXPBtnActualizeClick(*form->JvXPBtnActualize());
  EXPECT_EQ(form->Record().VODoc().Source, shown);
  EXPECT_EQ(form->Control<TEdit>("cNVO").Text(), stockNumber);
}

TEST_F(StartupTest, StartupWithoutServerShowsNoLeftoverRecord) {
  std::ofstream(RecordFile(), std::ios::binary) << "<AxInfoVO><tVO><idVO>9999</idVO></tVO>";
  CreateForm();
  StartUp({{"http-root", UnreachableRoot}});
  EXPECT_FALSE(form->PanelSplash()->Visible());
  EXPECT_TRUE(form->Record().VODoc().Source.empty());
  EXPECT_FALSE(form->LbDebugInfo0()->Caption().empty());
  ExpectNothingPending();
}

// An identifier that the server refuses gets its error items, not a blank record that a save
// would write nowhere.
TEST_F(StartupTest, RefusedRecordAtStartupBuildsNoPages) {
  CreateForm();
  StartUp("987654");
  EXPECT_FALSE(form->PanelSplash()->Visible());
  EXPECT_FALSE(form->LbDebugInfo0()->Caption().empty());
  EXPECT_FALSE(form->LbDebugInfo0()->Caption().starts_with("Erreur de transfert"));
  EXPECT_FALSE(form->Record().Pages()[1].Active);
  EXPECT_TRUE(form->Record().Pages()[1].Descs.empty());
  EXPECT_FALSE(std::filesystem::exists(RecordFile()));
  ExpectNothingPending();
}

// Reply files that can't be written make every request fail after its reply: the downloads
// and the record load of start-up swallow that, the refresh has no guard of its own.
TEST_F(StartupTest, StartupSwallowsTheFailuresOfItsStepsAndTheRefreshDoesNot) {
  for (const char* name : {"XmlEquip.xml", "XmlStruct.xml", "XmlVO.xml"})
    std::filesystem::create_directory(environment.Temp() / name);
  CreateForm();
  StartUp();
  EXPECT_FALSE(form->PanelSplash()->Visible());
  EXPECT_EQ(Application().Cursor(), TCursor::crDefault);
  EXPECT_EQ(form->Width(), 830);
  EXPECT_TRUE(form->Record().VODoc().Source.empty());
  // The message in place of the pages says what failed, not an empty reason.
  EXPECT_TRUE(form->LbStartupFailure()->Visible());
  EXPECT_NE(form->LbStartupFailure()->Caption().find("cannot create the reply file"),
            std::string::npos)
      << form->LbStartupFailure()->Caption();
  EXPECT_TRUE(form->Status().ShowsError());
  EXPECT_THROW(form->JvXPBtnActualizeClick(*form->JvXPBtnActualize()), std::system_error);
}

// The identifier and the concession are values inside the query: an "&" or "=" in them can't
// add or change a parameter of the request.
TEST_F(StartupTest, HostValuesStayInsideTheirQueryParameter) {
  CreateForm();
  StartUp({{"http-root", UnreachableRoot},
           {"concession", "07&UserConcession=69"},
           {"id", "1&UserID=1"}});
  EXPECT_EQ(form->Record().CurrentUrl(),
            std::string(UnreachableRoot) +
                "AxInfoVO?XMLC_OutputFormat=XML&idTVO=1%26UserID%3D1&UserID=564");
  EXPECT_TRUE(Logged(std::string("HttpExecute : ") + UnreachableRoot +
                     "AxInfoEquip?XMLC_OutputFormat=XML&UserConcession=07%26UserConcession%3D69 "));
}

} // namespace
} // namespace orvane
