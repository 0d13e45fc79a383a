// The local photo browser on a real folder of JPEG files: the listing and its order, the
// folder dialog and the settings file that remembers its folder, the typed folder, the preview.
#include "photos/PhotoBrowser.h"

#include "PhotoFixture.h"
#include "form/TAxOrvane.h"
#include "photos/JpegCodec.h"
#include "platform/IniFile.h"
#include "platform/RegionalSettings.h"
#include "support/FileBytes.h"
#include "support/FormEnvironment.h"
#include "support/ReportedExceptions.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
namespace {

class PhotoBrowserTest : public ::testing::Test {
protected:
  PhotoBrowserTest() : regional(Regional()) { form = std::make_unique<TAxOrvane>(); }
  ~PhotoBrowserTest() override {
    form.reset();
    SetRegionalSettings(regional);
  }

  TListView& List() const { return form->LocalPhotos.SourceList(); }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < List().ItemCount(); ++i)
      captions.push_back(List().Item(i).Caption());
    return captions;
  }
  std::string PathText() const { return form->Control<TEdit>("cTxtPathImage").Text(); }
  TJvXPButton& Associate() const { return form->Control<TJvXPButton>("czCmdAssociateImage"); }
  // Brings the photo page in front as the user does, from another page.
  void ShowPhotoPage() {
    form->Tabs()->SelectPageByUser(0);
    form->Tabs()->SelectPageByUser(5);
  }
  std::string RememberedFolder() const {
    return TIniFile((environment.Temp() / "TAxOrvane.ini").string())
        .ReadString("Options", "PathImages", "<none>");
  }

  RegionalSettings regional;
  test::FormEnvironment environment;
  test::TempDir photos;
  test::ReportedExceptions reported;
  std::unique_ptr<TAxOrvane> form;
};

// The files as a camera's card gives them, in either regional date order: the list writes
// "dd/mm/yy" and sorts by what it wrote.
TEST_F(PhotoBrowserTest, TheFolderIsListedNewestFirstAndTheDateHeaderReverses) {
  test::WritePhoto(photos / "janvier.jpg");
  test::WritePhoto(photos / "fevrier.JPG");
  test::WritePhoto(photos / "Mars.jpg");
  test::SetLocalFileTime(photos / "janvier.jpg", 2009, 1, 15, 9, 0, 0);
  test::SetLocalFileTime(photos / "fevrier.JPG", 2009, 2, 1, 10, 0, 0);
  test::SetLocalFileTime(photos / "Mars.jpg", 2008, 3, 2, 8, 0, 0);
  std::filesystem::create_directory(photos / "album.jpg");
  std::ofstream(photos / "notes.txt") << "not a photo";
  ShowPhotoPage();
  // Read as text, the dates would sort janvier, Mars, fevrier.
  const struct {
    RegionalSettings Settings;
    const char* Listed; // of fevrier.JPG
  } regions[] = {
      {{'.', '/', "dd/mm/yyyy", "hh:nn:ss"}, "01/02/09 10:00:00"},
      {{'.', '/', "mm/dd/yyyy", "hh:nn:ss"}, "01/02/09 10:00:00"},
      {{',', '.', "d.m.yyyy", "hh.nn.ss"}, "01/02/09 10.00.00"},
  };
  for (const auto& region : regions) {
    SCOPED_TRACE(region.Settings.ShortDateFormat + " " + region.Settings.LongTimeFormat);
    SetRegionalSettings(region.Settings);
    form->LocalPhotos.ShowListeImages(photos.path().string());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"fevrier.JPG", "janvier.jpg", "Mars.jpg"}));
    EXPECT_EQ(List().Item(0).SubItems(), std::vector<std::string>{region.Listed});
    List().ClickColumn(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Mars.jpg", "janvier.jpg", "fevrier.JPG"}));
    List().ClickColumn(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"fevrier.JPG", "janvier.jpg", "Mars.jpg"}));
    List().ClickColumn(0);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Mars.jpg", "fevrier.JPG", "janvier.jpg"}));
  }
}

TEST_F(PhotoBrowserTest, AFolderChosenInTheDialogIsRememberedForTheNextStart) {
  test::WritePhoto(photos / "a.jpg");
  ShowPhotoPage();
  EXPECT_EQ(List().ColumnCount(), 2);
  EXPECT_EQ(form->Control<TListView>("cListImageVO").ColumnCount(), 3);
  {
    test::FolderDialog dialog(photos.path().string());
    form->Control<TJvXPButton>("czCmdSelPathListImage").Click();
    EXPECT_EQ(dialog.Titles,
              std::vector<std::string>{"S\xE9lection du r\xE9pertoire des Clich\xE9s"});
  }
  EXPECT_EQ(Captions(), std::vector<std::string>{"a.jpg"});
  EXPECT_EQ(RememberedFolder(), photos.path().string());

  // The next start lists it the first time the photo page is shown, and only then.
  form = std::make_unique<TAxOrvane>();
  ShowPhotoPage();
  EXPECT_EQ(PathText(), photos.path().string());
  EXPECT_EQ(Captions(), std::vector<std::string>{"a.jpg"});
  TIniFile((environment.Temp() / "TAxOrvane.ini").string())
      .WriteString("Options", "PathImages", "/elsewhere");
  ShowPhotoPage();
  EXPECT_EQ(PathText(), photos.path().string());

  // A cancelled dialog changes nothing; the dialog opens on the folder listed.
  test::FolderDialog cancelled(std::nullopt);
  form->Control<TJvXPButton>("czCmdSelPathListImage").Click();
  EXPECT_EQ(cancelled.InitialFolders, std::vector<std::string>{photos.path().string()});
  EXPECT_EQ(Captions(), std::vector<std::string>{"a.jpg"});
  EXPECT_TRUE(reported.Take().empty());
}

TEST_F(PhotoBrowserTest, ATypedFolderIsListedByTheRefreshWithoutBeingRemembered) {
  test::WritePhoto(photos / "typed.jpg");
  ShowPhotoPage();
  form->Control<TEdit>("cTxtPathImage").SetText(photos.path().string());
  form->Control<TJvXPButton>("czCmdRefreshListImage").Click();
  EXPECT_EQ(Captions(), std::vector<std::string>{"typed.jpg"});
  EXPECT_EQ(RememberedFolder(), "<none>");
}

// A long path stays whole; a name the core text can't show is refused rather than listed
// under a wrong name; a name the settings file can't hold is listed and the failure told.
TEST_F(PhotoBrowserTest, ChosenFoldersAreTakenWholeOrRefusedWithAMessage) {
  std::filesystem::path deep = photos.path();
  while (deep.string().size() <= 300)
    deep /= "dossier-de-photos-du-parc";
  std::filesystem::create_directories(deep);
  test::WritePhoto(deep / "deep.jpg");
  ShowPhotoPage();
  {
    test::FolderDialog dialog(deep.string());
    form->Control<TJvXPButton>("czCmdSelPathListImage").Click();
  }
  EXPECT_EQ(PathText(), deep.string());
  EXPECT_EQ(Captions(), std::vector<std::string>{"deep.jpg"});
  EXPECT_EQ(RememberedFolder(), deep.string());

  const std::filesystem::path polish = photos / "Zdj\xC4\x99"
                                                "cia"; // "ę" has no Windows-1252 form
  std::filesystem::create_directory(polish);
  test::WritePhoto(polish / "polish.jpg");
  {
    test::FolderDialog dialog(polish.string());
    form->Control<TJvXPButton>("czCmdSelPathListImage").Click();
  }
  EXPECT_NE(form->LbDebugInfo0()->Caption().find("Zdj"), std::string::npos)
      << form->LbDebugInfo0()->Caption();
  EXPECT_EQ(Captions(), std::vector<std::string>{"deep.jpg"});
  EXPECT_EQ(RememberedFolder(), deep.string());

  const std::filesystem::path twoLines = photos / "deux\nlignes";
  std::filesystem::create_directory(twoLines);
  test::WritePhoto(twoLines / "lines.jpg");
  form->LbDebugInfo0()->SetCaption("");
  {
    test::FolderDialog dialog(twoLines.string());
    form->Control<TJvXPButton>("czCmdSelPathListImage").Click();
  }
  EXPECT_EQ(Captions(), std::vector<std::string>{"lines.jpg"});
  EXPECT_NE(form->LbDebugInfo0()->Caption().find("m\xE9moris\xE9"), std::string::npos)
      << form->LbDebugInfo0()->Caption();
  EXPECT_EQ(RememberedFolder(), deep.string());
  EXPECT_TRUE(reported.Take().empty());
}

TEST_F(PhotoBrowserTest, ASelectedFileIsPreviewedAndAListingClearsThePreview) {
  test::WritePhoto(photos / "preview.jpg", 200, 150);
  std::ofstream(photos / "broken.jpg") << "no picture";
  test::SetLocalFileTime(photos / "broken.jpg", 2001, 1, 1, 0, 0, 0);
  ShowPhotoPage();
  form->LocalPhotos.ShowListeImages(photos.path().string());
  const Bitmap placeholder = form->Control<TImage>("ImageNoPhoto").Picture();
  TImage& preview = form->Control<TImage>("ImageSelection");
  EXPECT_EQ(preview.Picture().Pixels, placeholder.Pixels);
  EXPECT_FALSE(Associate().Enabled());

  ASSERT_EQ(Captions(), (std::vector<std::string>{"preview.jpg", "broken.jpg"}));
  List().SelectItem(0);
  EXPECT_EQ(preview.Picture().Width, 200);
  EXPECT_EQ(preview.Picture().Pixels, DecodeJpegFile((photos / "preview.jpg").string()).Pixels);
  EXPECT_TRUE(Associate().Enabled());

  // A file that is no picture is reported; the button stays as it was.
  Application().Guard([&] { List().SelectItem(1); });
  const std::vector<std::string> messages = reported.Take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("broken.jpg"), std::string::npos) << messages[0];
  EXPECT_TRUE(Associate().Enabled());

  // A photo taken upright is previewed upright.
  test::WriteFileBytes(photos / "upright.jpg",
                       test::WithOrientation(EncodeJpeg(test::HalfRedHalfBlue(200, 150)), 6));
  test::SetLocalFileTime(photos / "upright.jpg", 2030, 1, 1, 0, 0, 0);
  form->LocalPhotos.ShowListeImages(photos.path().string());
  EXPECT_EQ(preview.Picture().Pixels, placeholder.Pixels);
  EXPECT_FALSE(Associate().Enabled());
  List().SelectItem(0);
  ASSERT_EQ(List().Item(0).Caption(), "upright.jpg");
  EXPECT_EQ(preview.Picture().Width, 150);
  EXPECT_TRUE(test::IsRed(preview.Picture(), 75, 20));
}

} // namespace
} // namespace orvane
