// The photo page against the reference server with its demo data and a real FTP server sharing
// its photo folder: demo record 1 (idVO 1001) starts up, local JPEG files are associated,
// photos made the default and unlinked, and what the window says is checked in the database,
// in the photo folder and in the FTP server's log.
#include "PhotoFixture.h"

#include "form/TAxOrvane.h"
#include "photos/JpegCodec.h"
#include "photos/PhotoAssociation.h"
#include "photos/PhotoBrowser.h"
#include "photos/PhotoSet.h"
#include "support/DatabaseFile.h"
#include "support/FileBytes.h"
#include "support/FormEnvironment.h"
#include "support/FormStartUp.h"
#include "support/FtpServer.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"
#include "support/TempDir.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

constexpr int PhotoSheet = 5;                    // Sheet06
constexpr const char* FtpUser = "photo-account"; // neither may appear in any text
constexpr const char* FtpPassword = "Pw-9f3k-secret";

class PhotoServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<TAxOrvane>();
    test::StartUp(*form, server);
    ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
    form->Set_FtpHost(ftp.host());
    form->Set_FtpPort(ftp.port());
    form->Set_FtpUser(ftp.user());
    form->Set_FtpPassword(ftp.password());
    ASSERT_TRUE(form->Tabs()->SelectPageByUser(PhotoSheet));
    ASSERT_GE(RecordList().ItemCount(), 1) << "demo record 1 has no photo";
  }
  void TearDown() override {
    form.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  TListView& RecordList() const { return form->Control<TListView>("cListImageVO"); }
  TMemo& Memo() const { return form->Control<TMemo>("Memo"); }
  std::vector<std::string> RecordCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < RecordList().ItemCount(); ++i)
      captions.push_back(RecordList().Item(i).Caption());
    return captions;
  }
  // Lists the local folder and selects the files named, as the user does.
  void SelectLocal(const std::vector<std::string>& names) {
    form->LocalPhotos.ShowListeImages(local.path().string());
    TListView& list = form->LocalPhotos.SourceList();
    std::vector<int> indices;
    for (int i = 0; i < list.ItemCount(); ++i)
      if (std::find(names.begin(), names.end(), list.Item(i).Caption()) != names.end())
        indices.push_back(i);
    ASSERT_EQ(indices.size(), names.size());
    Application().Guard([&] { list.SetSelectedIndices(indices); });
  }
  void Click(const char* button) {
    Application().Guard([&] { form->Control<TJvXPButton>(button).Click(); });
  }

  // Rows of the database as "a|b|...", one per row.
  std::vector<std::string> Rows(const std::string& sql) const { return Database().Rows(sql); }
  void Execute(const std::string& sql) const { Database().Execute(sql); }
  test::DatabaseFile Database() const { return test::DatabaseFile(server); }
  std::vector<std::string> Links() const {
    return Rows("SELECT NumImage, NomImage FROM \"tVO - Liens Images\" WHERE idVO = 1001 "
                "ORDER BY NumImage");
  }
  bool Uploaded(const std::string& file) {
    for (const std::string& line : ftp.Log())
      if (line.find("STOR " + file) != std::string::npos) return true;
    return false;
  }
  // The uploaded file as the photo server holds it, and the copy left in the temporary folder.
  void ExpectSameOnBothSides(const std::string& file) {
    EXPECT_TRUE(Uploaded(file)) << file;
    EXPECT_EQ(test::ReadFileBytes(server.PhotosDir() / file),
              test::ReadFileBytes(environment.Temp() / file))
        << file;
  }

  // Every file of the photo server's folder with its bytes.
  std::map<std::string, std::string> PhotoFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(server.PhotosDir()))
      files[entry.path().filename().string()] = test::ReadFileBytes(entry.path());
    return files;
  }
  std::string StoredDefault() const {
    return Database().Value("SELECT NomImage FROM tVehicles WHERE idVO = 1001").value_or("NULL");
  }
  void SelectRecordPhoto(const std::string& name) {
    const std::vector<std::string> captions = RecordCaptions();
    const auto found = std::find(captions.begin(), captions.end(), name);
    ASSERT_NE(found, captions.end()) << name;
    Application().Guard([&] { RecordList().SelectItem(int(found - captions.begin())); });
  }
  // Whether the list marks name, and only name, as the default.
  bool ListedDefaultIs(const std::string& name) const {
    for (int i = 0; i < RecordList().ItemCount(); ++i) {
      const TListItem& item = RecordList().Item(i);
      const bool marked = item.SubItems().size() == 2 && item.SubItems()[1] == "***";
      if (marked != (item.Caption() == name)) return false;
    }
    return true;
  }
  void Associate(const std::string& file) {
    test::WritePhoto(local / file);
    SelectLocal({file});
    Click("czCmdAssociateImage");
  }

  test::ReferenceServer server{{.Demo = true}};
  test::FtpServer ftp{server.FtpRoot(), FtpUser, FtpPassword};
  test::FormEnvironment environment;
  test::TempDir local;
  test::ReportedExceptions reported;
  std::unique_ptr<TAxOrvane> form;
};

TEST_F(PhotoServerTest, AnAssociatedPhotoIsUploadedWholeAndLinked) {
  test::WritePhoto(local / "garage.jpg", 800, 600);
  SelectLocal({"garage.jpg"});
  const std::vector<std::string> before = Links();
  const int last = form->Photos.LastNumImage;
  const std::string name =
      "V0001001-" + std::string(last + 1 < 10 ? "0" : "") + std::to_string(last + 1);

  Click("czCmdAssociateImage");

  EXPECT_TRUE(reported.Take().empty());
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(RecordCaptions().back(), name);
  ExpectSameOnBothSides(name + ".jpg");
  ExpectSameOnBothSides(name + "m.jpg");
  EXPECT_EQ(DecodeJpegFile((server.PhotosDir() / (name + ".jpg")).string()).Width, 640);
  std::vector<std::string> expected = before;
  expected.push_back(std::to_string(last + 1) + "|" + name);
  EXPECT_EQ(Links(), expected);
  EXPECT_NE(Memo().Text().find("...Transfert Termin\xE9."), std::string::npos) << Memo().Text();
  EXPECT_FALSE(form->IdFTP1().Connected());
  EXPECT_EQ(Application().Cursor(), TCursor::crDefault);
}

// Two photos at once, one of them taken upright (stored landscape with orientation 6): both
// linked in list order, the upright one the right way up on the photo server.
TEST_F(PhotoServerTest, SelectedPhotosAreAssociatedInListOrderTheRightWayUp) {
  test::WriteFileBytes(local / "a-upright.jpg",
                       test::WithOrientation(EncodeJpeg(test::HalfRedHalfBlue(400, 300)), 6));
  test::WritePhoto(local / "b-landscape.jpg");
  test::SetLocalFileTime(local / "a-upright.jpg", 2024, 5, 2, 10, 0, 0);
  test::SetLocalFileTime(local / "b-landscape.jpg", 2024, 5, 1, 10, 0, 0);
  SelectLocal({"a-upright.jpg", "b-landscape.jpg"});
  const int last = form->Photos.LastNumImage;
  // The progress bar counts the photos while the run lasts.
  auto& progress = form->Control<TProgressBar>("ProgressAssociation");
  std::vector<std::string> steps;
  Memo().OnChange = [&](TControl&) {
    if (progress.Visible())
      steps.push_back(progress.Caption() + " " + std::to_string(progress.Position()) + "/" +
                      std::to_string(progress.Max()));
  };

  Click("czCmdAssociateImage");

  EXPECT_TRUE(reported.Take().empty());
  EXPECT_NE(std::ranges::find(steps, "photo 1 / 2 0/2"), steps.end());
  EXPECT_NE(std::ranges::find(steps, "photo 2 / 2 1/2"), steps.end());
  EXPECT_FALSE(progress.Visible());
  EXPECT_EQ(form->LbStatus()->Caption(), Utf8ToCp1252("2 photos liées"));
  const std::string first = PhotoAssociation::PhotoName("1001", last + 1);
  const std::string second = PhotoAssociation::PhotoName("1001", last + 2);
  const std::vector<std::string> captions = RecordCaptions();
  ASSERT_GE(captions.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(captions.end() - 2, captions.end()),
            (std::vector<std::string>{first, second}));
  EXPECT_EQ(Links().back(), std::to_string(last + 2) + "|" + second);
  const Bitmap upright = DecodeJpegFile((server.PhotosDir() / (first + ".jpg")).string());
  EXPECT_TRUE(test::IsRed(upright, 320, 60));
  EXPECT_TRUE(test::IsBlue(upright, 320, 420));
  EXPECT_EQ(Memo().Text().rfind("photo 2 / 2", 0), 0u) << Memo().Text();
}

// Another user linked photo 20 of the vehicle since the record was loaded here: the next
// photo takes the number after it, and overwrites none of the photo server's files.
TEST_F(PhotoServerTest, ANumberAnotherUserTookIsNotReused) {
  Execute("INSERT INTO \"tVO - Liens Images\" (idVO, NumImage, NomImage, DateImage) "
          "VALUES (1001, 20, 'V0001001-20', '2024-05-06 07:08:09')");
  test::WritePhoto(local / "garage.jpg");
  SelectLocal({"garage.jpg"});
  ASSERT_LT(form->Photos.LastNumImage, 20);

  Click("czCmdAssociateImage");

  EXPECT_TRUE(reported.Take().empty());
  EXPECT_EQ(RecordCaptions().back(), "V0001001-21");
  EXPECT_EQ(Links().back(), "21|V0001001-21");
  EXPECT_FALSE(Uploaded("V0001001-20.jpg"));
}

TEST_F(PhotoServerTest, DefaultAndUnlinkReachTheDatabaseAndThePhotoPageComesBack) {
  Execute("INSERT INTO \"tVO - Liens Images\" (idVO, NumImage, NomImage, DateImage) "
          "VALUES (1001, 20, 'V0001001-20', '2024-05-06 07:08:09')");
  Click("JvXPBtnActualize");
  form->Tabs()->SelectPageByUser(PhotoSheet);
  const std::vector<std::string> links = Links();
  ASSERT_GE(links.size(), 2u);
  // The demo photo is downloaded into both views; photo 20 has no file on the photo server.
  Application().Guard([&] { RecordList().SelectItem(0); });
  EXPECT_EQ(form->Control<TImage>("ImageVO").Picture().Width, 640);
  EXPECT_EQ(form->Control<TImage>("ImageMini").Picture().Width, 640);
  const Bitmap& placeholder = form->Control<TImage>("ImageNoPhoto").Picture();
  const std::string chosen = RecordList().Item(1).Caption();
  Application().Guard([&] { RecordList().SelectItem(1); });
  EXPECT_EQ(form->Control<TImage>("ImageVO").Picture().Pixels, placeholder.Pixels);

  Click("czCmdDefaultImageVO");
  EXPECT_EQ(Rows("SELECT NomImage FROM tVehicles WHERE idVO = 1001"),
            std::vector<std::string>{chosen});
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), PhotoSheet);
  EXPECT_EQ(RecordList().Item(1).SubItems().size(), 2u) << "no *** on the new default";
  EXPECT_EQ(RecordList().Item(0).SubItems().size(), 1u);
  EXPECT_EQ(form->Control<TImage>("ImageVO").Picture().Pixels, placeholder.Pixels);
  EXPECT_EQ(form->Control<TImage>("ImageMini").Picture().Pixels, placeholder.Pixels);

  const std::string unlinked = RecordList().Item(0).Caption();
  Application().Guard([&] { RecordList().SelectItem(0); });
  Click("czCmdDeleteImageVO");
  EXPECT_EQ(Links().size(), links.size() - 1);
  const std::vector<std::string> captions = RecordCaptions();
  EXPECT_EQ(std::count(captions.begin(), captions.end(), unlinked), 0);
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), PhotoSheet);
  EXPECT_TRUE(std::filesystem::exists(server.PhotosDir() / (unlinked + ".jpg")))
      << "only the link goes";
  EXPECT_TRUE(reported.Take().empty());
}

// The server goes away once the files are on the photo server: the link is not stored, the
// list gains nothing, and the files are reported as uploaded but not linked.
TEST_F(PhotoServerTest, AFailedLinkRequestAddsNothingAndSaysTheFilesAreNotLinked) {
  test::WritePhoto(local / "garage.jpg");
  SelectLocal({"garage.jpg"});
  const std::vector<std::string> before = RecordCaptions();
  bool stopped = false;
  Memo().OnChange = [&](TControl&) {
    if (!stopped && Memo().Text().find("Transfert Termin") != std::string::npos) {
      stopped = true;
      server.Stop();
    }
  };

  Click("czCmdAssociateImage");

  const std::vector<std::string> messages = reported.Take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("ne sont pas li\xE9s"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("Aucune photo li\xE9"), std::string::npos) << messages[0];
  EXPECT_EQ(RecordCaptions(), before);
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_TRUE(stopped);
  EXPECT_EQ(Application().Cursor(), TCursor::crDefault);
}

// A failing step ends the run with its message, the FTP client disconnected and the default
// cursor back; the account is never shown.
TEST_F(PhotoServerTest, AFailingStepEndsTheRunAndShowsNoAccount) {
  test::WritePhoto(local / "garage.jpg");
  std::ofstream(local / "broken.jpg") << "no picture";
  test::SetLocalFileTime(local / "broken.jpg", 2001, 1, 1, 0, 0, 0);
  form->Set_FtpPassword("wrong-Pw-77");

  SelectLocal({"garage.jpg"});
  Click("czCmdAssociateImage");
  std::vector<std::string> messages = reported.Take();
  ASSERT_EQ(messages.size(), 1u);
  // In the user's words; the FTP server's own answer is in the event log.
  EXPECT_NE(messages[0].find(Utf8ToCp1252("Connexion FTP refusée : vérifiez le compte des photos")),
            std::string::npos)
      << messages[0];
  const std::vector<std::string> logged = environment.LogMessages();
  EXPECT_TRUE(std::ranges::any_of(
      logged, [](const std::string& line) { return line.find("login") != std::string::npos; }));

  form->Set_FtpPassword(FtpPassword);
  SelectLocal({"broken.jpg"});
  reported.Take(); // its preview fails already
  Click("czCmdAssociateImage");
  const std::vector<std::string> second = reported.Take();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0].find("broken.jpg"), std::string::npos) << second[0];
  messages.insert(messages.end(), second.begin(), second.end());

  EXPECT_FALSE(form->IdFTP1().Connected());
  EXPECT_EQ(Application().Cursor(), TCursor::crDefault);
  std::vector<std::string> texts = messages;
  texts.push_back(Memo().Text());
  for (TLabel* label :
       {form->LbDebugInfo0(), form->LbDebugInfo1(), form->LbDebugInfo2(), form->LbDebugInfo3()})
    texts.push_back(label->Caption());
  for (const std::string& line : environment.LogMessages())
    texts.push_back(line);
  for (const std::string& text : texts) {
    EXPECT_EQ(text.find(FtpUser), std::string::npos) << text;
    EXPECT_EQ(text.find(FtpPassword), std::string::npos) << text;
    EXPECT_EQ(text.find("wrong-Pw-77"), std::string::npos) << text;
  }
  EXPECT_FALSE(Uploaded("V0001001"));
}

// Demo record 1 has one photo, its default. Unlinking it clears the default, so the sales sheet
// prints no unlinked photo; the photo associated next takes a number of its own (the files of the
// unlinked one stay on the photo server, untouched) and becomes the default.
TEST_F(PhotoServerTest, UnlinkingTheOnlyPhotoClearsTheDefaultAndTheNextPhotoReplacesNoFile) {
  ASSERT_EQ(Links(), std::vector<std::string>{"1|V0001001-01"});
  ASSERT_EQ(StoredDefault(), "V0001001-01");
  const std::map<std::string, std::string> before = PhotoFiles();
  ASSERT_TRUE(before.contains("V0001001-01.jpg"));

  SelectRecordPhoto("V0001001-01");
  Click("czCmdDeleteImageVO");
  EXPECT_TRUE(Links().empty());
  EXPECT_EQ(StoredDefault(), "");

  Associate("garage.jpg");

  EXPECT_TRUE(reported.Take().empty());
  EXPECT_EQ(Links(), std::vector<std::string>{"2|V0001001-02"});
  EXPECT_EQ(StoredDefault(), "V0001001-02");
  EXPECT_TRUE(ListedDefaultIs("V0001001-02"));
  EXPECT_FALSE(Uploaded("V0001001-01"));
  const std::map<std::string, std::string> after = PhotoFiles();
  for (const auto& [file, bytes] : before) {
    ASSERT_TRUE(after.contains(file)) << file;
    EXPECT_EQ(after.at(file), bytes) << file << " was replaced";
  }
}

// A photo command changes the vehicle's version: the editor takes the version each command
// leaves, so the user's own next save of the page is stored, not refused as another's change.
TEST_F(PhotoServerTest, ASaveAfterTheUsersOwnPhotoCommandsIsStored) {
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"associate", [&] { Associate("garage.jpg"); }},
      {"default",
       [&] {
         SelectRecordPhoto("V0001001-02");
         Click("czCmdDefaultImageVO");
       }},
      {"unlink",
       [&] {
         SelectRecordPhoto("V0001001-02");
         Click("czCmdDeleteImageVO");
       }},
  };
  int price = 8400;
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    command();
    ASSERT_TRUE(reported.Take().empty());
    ASSERT_TRUE(form->Tabs()->SelectPageByUser(0));
    price += 10;
    Application().Guard(
        [&] { form->Control<TCustomEdit>("cPrixVente").SetText(std::to_string(price)); });
    Application().Guard([&] { form->JvXPBtnSave()->Click(); });
    EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
    EXPECT_EQ(
        std::stod(Database().Value("SELECT PrixVente FROM tVehicles WHERE idVO = 1001").value()),
        price);
  }
}

// With another photo still linked, unlinking the default moves the default to it.
TEST_F(PhotoServerTest, UnlinkingTheDefaultMovesItToTheFirstPhotoStillLinked) {
  Associate("garage.jpg");
  Associate("atelier.jpg");
  ASSERT_EQ(Links(), (std::vector<std::string>{"1|V0001001-01", "2|V0001001-02", "3|V0001001-03"}));

  SelectRecordPhoto("V0001001-01");
  Click("czCmdDeleteImageVO");

  EXPECT_TRUE(reported.Take().empty());
  EXPECT_EQ(Links(), (std::vector<std::string>{"2|V0001001-02", "3|V0001001-03"}));
  EXPECT_EQ(StoredDefault(), "V0001001-02");
  EXPECT_TRUE(ListedDefaultIs("V0001001-02"));
  // Another photo goes without touching the default.
  SelectRecordPhoto("V0001001-03");
  Click("czCmdDeleteImageVO");
  EXPECT_EQ(StoredDefault(), "V0001001-02");
}

// A photo numbered above the others was unlinked since: its files are still on the photo
// server, and the next photo passes its number over instead of replacing them.
TEST_F(PhotoServerTest, TheFilesOfAnUnlinkedPhotoAreNeverReplaced) {
  Associate("garage.jpg");
  ASSERT_EQ(Links().back(), "2|V0001001-02");
  SelectRecordPhoto("V0001001-02");
  Click("czCmdDeleteImageVO");
  const std::map<std::string, std::string> before = PhotoFiles();
  ASSERT_TRUE(before.contains("V0001001-02m.jpg"));

  Associate("atelier.jpg");

  EXPECT_TRUE(reported.Take().empty());
  EXPECT_EQ(Links().back(), "3|V0001001-03");
  EXPECT_EQ(PhotoFiles().at("V0001001-02.jpg"), before.at("V0001001-02.jpg"));
  EXPECT_EQ(PhotoFiles().at("V0001001-02m.jpg"), before.at("V0001001-02m.jpg"));
}

// A vehicle without a default, or whose default names no linked photo (as the unlink left it
// before): the photo associated becomes its default, numbered above the default's name too.
TEST_F(PhotoServerTest, TheFirstPhotoOfAVehicleWithoutADefaultBecomesIt) {
  const struct {
    const char* Default;
    const char* Expected;
  } cases[] = {{"''", "V0001001-02"}, {"NULL", "V0001001-03"}, {"'V0001001-77'", "V0001001-78"}};
  for (const auto& c : cases) {
    Execute(std::string("UPDATE tVehicles SET NomImage = ") + c.Default + " WHERE idVO = 1001");
    Click("JvXPBtnActualize");
    form->Tabs()->SelectPageByUser(PhotoSheet);

    Associate(std::string(c.Expected) + "-source.jpg");

    EXPECT_TRUE(reported.Take().empty()) << c.Default;
    EXPECT_EQ(Links().back(),
              std::to_string(std::stoi(std::string(c.Expected).substr(9))) + "|" + c.Expected)
        << c.Default;
    EXPECT_EQ(StoredDefault(), c.Expected) << c.Default;
    EXPECT_TRUE(ListedDefaultIs(c.Expected)) << c.Default;
  }
  // A vehicle with a default keeps it.
  Associate("garage.jpg");
  EXPECT_EQ(StoredDefault(), "V0001001-78");
  EXPECT_TRUE(ListedDefaultIs("V0001001-78"));
}

// The reduced copy of the last photo associated is shown until the record is loaded again:
// by the refresh, by a change of the default and by the unlink of that very photo.
TEST_F(PhotoServerTest, TheReducedCopyGoesWithEveryLoadOfTheRecord) {
  const Bitmap& placeholder = form->Control<TImage>("ImageNoPhoto").Picture();
  TImage& reduced = form->Control<TImage>("VOImage");
  const struct {
    const char* Action;
    std::function<void(const std::string& name)> Run;
  } cases[] = {
      {"refresh", [&](const std::string&) { Click("JvXPBtnActualize"); }},
      {"list-refresh", [&](const std::string&) { Click("czCmdRefreshListImage"); }},
      {"default",
       [&](const std::string& name) {
         SelectRecordPhoto(name);
         Click("czCmdDefaultImageVO");
       }},
      {"unlink",
       [&](const std::string& name) {
         SelectRecordPhoto(name);
         Click("czCmdDeleteImageVO");
       }},
  };
  for (const auto& c : cases) {
    form->Tabs()->SelectPageByUser(PhotoSheet);
    Associate(std::string(c.Action) + ".jpg");
    ASSERT_TRUE(reported.Take().empty()) << c.Action;
    ASSERT_EQ(reduced.Picture().Width, 640) << c.Action;
    c.Run(RecordCaptions().back());
    EXPECT_TRUE(reported.Take().empty()) << c.Action;
    EXPECT_EQ(reduced.Picture().Pixels, placeholder.Pixels) << c.Action;
  }
}

} // namespace
} // namespace orvane
