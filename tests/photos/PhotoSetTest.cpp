// The record's photo list read from record documents written by the test, the photo names,
// and the refusal of every photo command while the record in view is not a stored vehicle.
#include "photos/PhotoSet.h"

#include "PhotoFixture.h"
#include "form/TAxOrvane.h"
#include "photos/PhotoAssociation.h"
#include "photos/PhotoBrowser.h"
#include "support/FormEnvironment.h"
#include "support/ReportedExceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

std::string Photo(const std::string& name, const std::string& number, const std::string& date) {
  return "<Image><NomImage>" + name + "</NomImage><NumImage>" + number + "</NumImage><DateImage>" +
         date + "</DateImage></Image>";
}

std::string RecordDocument(const std::string& idVO, const std::string& defaultName,
                           const std::string& photos) {
  return "<AxInfoVO><tVO><idVO>" + idVO + "</idVO><NomImage>" + defaultName + "</NomImage></tVO>" +
         photos + "</AxInfoVO>";
}

// Each item as "caption|date|mark".
std::vector<std::string> Items(const TListView& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ItemCount(); ++i) {
    std::string item = list.Item(i).Caption();
    for (const std::string& sub : list.Item(i).SubItems())
      item += "|" + sub;
    items.push_back(item);
  }
  return items;
}

class PhotoSetTest : public ::testing::Test {
protected:
  TListView& RecordList() const { return form.Control<TListView>("cListImageVO"); }

  test::FormEnvironment environment;
  test::ReportedExceptions reported;
  TAxOrvane form;
};

struct ListCase {
  const char* Name;
  std::string Document;
  std::vector<std::string> Items;
  int LastNumImage;
};

TEST_F(PhotoSetTest, TheListAndTheHighestNumberComeFromTheRecordDocument) {
  const ListCase cases[] = {
      {"no photo list", RecordDocument("1234", "V0001234-01", ""), {}, 0},
      {"an empty photo list", RecordDocument("1234", "V0001234-01", "<ImageS></ImageS>"), {}, 0},
      {"numbers 3, 7, 5",
       RecordDocument("1234", "V0001234-07",
                      "<ImageS>" + Photo("V0001234-03", "3", "2024-05-01 10:00:00") +
                          Photo("V0001234-07", "7", "2024-05-02 11:00:00") +
                          Photo("V0001234-05", "5", "2024-05-03 12:00:00") + "</ImageS>"),
       {"V0001234-03|2024-05-01 10:00:00", "V0001234-07|2024-05-02 11:00:00|***",
        "V0001234-05|2024-05-03 12:00:00"},
       7},
      {"the exact default only",
       RecordDocument("1234", "V0001234-02",
                      "<ImageS>" + Photo("v0001234-02", "2", "d1") +
                          Photo("V0001234-02 ", "4", "d2") + Photo("V0001234-02", "x", "d3") +
                          "</ImageS>"),
       {"v0001234-02|d1", "V0001234-02 |d2", "V0001234-02|d3|***"},
       4},
      {"no default name",
       RecordDocument("1234", "", "<ImageS>" + Photo("", "1", "d1") + "</ImageS>"),
       {"|d1"},
       1},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.Name);
    form.Photos.LastNumImage = 99;
    form.Record().VODoc().Source = c.Document;
    form.Photos.GetDataImages();
    EXPECT_EQ(Items(RecordList()), c.Items);
    EXPECT_EQ(form.Photos.LastNumImage, c.LastNumImage);
  }
}

TEST(PhotoNameTest, NamesAndSmallNames) {
  const struct {
    const char* Id;
    int Number;
    const char* Name;
  } names[] = {{"1234", 8, "V0001234-08"},
               {"12345678", 1, "V12345678-01"},
               {"1234", 100, "V0001234-100"},
               {"", 1, "V0000000-01"}};
  for (const auto& c : names)
    EXPECT_EQ(PhotoAssociation::PhotoName(c.Id, c.Number), c.Name);
  EXPECT_EQ(PhotoAssociation::SmallName("V0001234-08.jpg"), "V0001234-08m.jpg");
  EXPECT_EQ(PhotoAssociation::SmallName("a.JPG.Jpg"), "am.jpgm.jpg");
}

// Nothing answers at this address: a request that went out would leave a transfer error in
// LbDebugInfo0 instead of the refusal.
TEST_F(PhotoSetTest, EveryPhotoCommandRefusesWhileTheRecordIsNoStoredVehicle) {
  form.Set_HttpRoot("http://127.0.0.1:1/orvane/");
  form.Record().SetCurrentUrl(form.HttpRoot() + "AxInfoVO?idTVO=1");
  test::WritePhoto(environment.Temp() / "local.jpg");
  const struct {
    const char* Name;
    bool NewRecord;
    std::string IdVO;
  } cases[] = {{"a new record", true, "1234"},
               {"an idVO that is no number", false, "12 OR 1=1"},
               {"no idVO", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    form.Record().VODoc().Source =
        RecordDocument(c.IdVO, "", "<ImageS>" + Photo("V0001234-01", "1", "d1") + "</ImageS>");
    form.Record().SetNewRecord(false);
    form.Photos.GetDataImages();
    form.Record().SetNewRecord(c.NewRecord);
    RecordList().SelectItem(0);
    form.LocalPhotos.ShowListeImages(environment.Temp().string());
    form.LocalPhotos.SourceList().SelectItem(0);
    for (const char* command :
         {"czCmdDefaultImageVO", "czCmdDeleteImageVO", "czCmdAssociateImage"}) {
      SCOPED_TRACE(command);
      form.LbDebugInfo0()->SetCaption("");
      form.LbDebugInfo2()->SetCaption("");
      form.Control<TJvXPButton>(command).Click();
      EXPECT_NE(form.LbDebugInfo0()->Caption().find("photo"), std::string::npos)
          << form.LbDebugInfo0()->Caption();
      EXPECT_EQ(form.LbDebugInfo2()->Caption(), "") << "a statement was built";
      EXPECT_EQ(form.Control<TMemo>("Memo").Text(), "") << "the association started";
    }
  }
  EXPECT_TRUE(reported.Take().empty());
}

TEST_F(PhotoSetTest, ANewRecordListsNoPhotoOfThePreviousVehicle) {
  form.Record().VODoc().Source =
      RecordDocument("1234", "", "<ImageS>" + Photo("V0001234-03", "3", "d") + "</ImageS>");
  form.Record().SetNewRecord(true);
  form.Photos.GetDataImages();
  EXPECT_EQ(RecordList().ItemCount(), 0);
  EXPECT_EQ(form.Photos.LastNumImage, 0);
}

} // namespace
} // namespace orvane
