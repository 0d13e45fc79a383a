// The photo link: the editor posts the INSERT of the link row with the two reduced photos.
#include "ServerFixture.h"
#include "photos/JpegCodec.h"
#include "support/FileBytes.h"
#include "support/PostgresCluster.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <algorithm>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// A real JPEG of the given size, one colour.
std::string MakeJpeg(int width, int height) {
  Bitmap picture(width, height);
  std::fill(picture.Pixels.begin(), picture.Pixels.end(), 0x80);
  std::vector<std::uint8_t> jpeg = EncodeJpeg(picture);
  return std::string(jpeg.begin(), jpeg.end());
}

class PhotoLinkTest : public ServerFixture {
protected:
  // The form of the editor, parts in its order; file parts carry the full local path.
  httplib::Result PostLink(const std::string& sql, const std::string& name,
                           const std::string& miniName) {
    httplib::MultipartFormDataItems form = {
        {"NFImage", name, "", ""},
        {"XMLC_OutputFormat", "XML", "", ""},
        {"SQLExecute", sql, "", ""},
        {"MAX_FILE_SIZE", "4096000", "", ""},
        {"File", photo_, "C:\\Users\\martin\\AppData\\Local\\Temp\\" + name, "file"},
        {"NFImageMini", miniName, "", ""},
        {"File", mini_, "C:\\Users\\martin\\AppData\\Local\\Temp\\" + miniName, "file"}};
    std::string root = server_.HttpRoot();
    std::size_t path = root.find('/', root.find("://") + 3);
    httplib::Client client(root.substr(0, path));
    return client.Post(root.substr(path) + "AxInsert", form);
  }

  std::string LinkSql(int number, const std::string& name) {
    return "INSERT INTO [tVO - Liens Images] (idImage, idVO, NumImage, NomImage, DateImage) "
           "VALUES (:NewID, 1234, " +
           std::to_string(number) + ", '" + name + "', '2024-01-05 10:11:12')";
  }

  std::vector<std::string> PhotoFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(server_.FtpRoot()))
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string photo_ = MakeJpeg(640, 480);
  std::string mini_ = MakeJpeg(120, 90);
};

TEST_F(PhotoLinkTest, InsertsTheLinkAndKeepsBothPhotos) {
  httplib::Result reply =
      PostLink(LinkSql(2, "V0001234-02"), "V0001234-02.jpg", "V0001234-02m.jpg");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_THAT(LogItems(reply->body), IsEmpty());
  EXPECT_THAT(reply->body, HasSubstr("<OutParams><NewID>4</NewID></OutParams>"));
  EXPECT_THAT(db_.Rows("SELECT idImage, idVO, NumImage, NomImage, DateImage FROM "
                       "\"tVO - Liens Images\" ORDER BY idImage"),
              ElementsAre("3|1234|1|V0001234-01|2008-03-02 10:00:00",
                          "4|1234|2|V0001234-02|2024-01-05 10:11:12"));
  EXPECT_EQ(ReadFileBytes(server_.PhotosDir() / "V0001234-02.jpg"), photo_);
  EXPECT_EQ(ReadFileBytes(server_.PhotosDir() / "V0001234-02m.jpg"), mini_);
  EXPECT_EQ(RawGet(server_.PhotoWebRoot() + "V0001234-02m.jpg").Body, mini_);
  EXPECT_EQ(FirstValue(Query("SELECT DateImage FROM [tVO - Liens Images] WHERE idImage=4").Body,
                       "DateImage"),
            "05/01/2024 10:11:12");
  std::vector<std::string> journal = JournalEntries();
  ASSERT_THAT(journal, SizeIs(1));
  EXPECT_EQ(journal[0].substr(19), " UTC from 127.0.0.1: AxInsert, 1 row\n"
                                   "  tVO - Liens Images: row 4, vehicle 1234\n"
                                   "    DateImage: NULL -> 2024-01-05 10:11:12\n"
                                   "    NomImage: NULL -> V0001234-02\n"
                                   "    NumImage: NULL -> 2\n"
                                   "    idImage: NULL -> 4\n"
                                   "    idVO: NULL -> 1234\n"
                                   "  voimages/V0001234-02.jpg: row 4, vehicle 1234\n"
                                   "  voimages/V0001234-02m.jpg: row 4, vehicle 1234\n  " +
                                       LinkSql(2, "V0001234-02"));
}

TEST_F(PhotoLinkTest, PostedNamesNeverLeaveThePhotoFolder) {
  // A folder part is dropped: the file lands in the photo folder under its last name.
  httplib::Result reply =
      PostLink(LinkSql(2, "V0001234-02"), "../../../V0001234-02.jpg", "..\\..\\V0001234-02m.jpg");
  ASSERT_TRUE(reply);
  EXPECT_THAT(LogItems(reply->body), IsEmpty());
  EXPECT_TRUE(ReadFileBytes(server_.PhotosDir() / "V0001234-02.jpg") == photo_);
  EXPECT_TRUE(ReadFileBytes(server_.PhotosDir() / "V0001234-02m.jpg") == mini_);
  EXPECT_THAT(PhotoFiles(), ElementsAre("V0001234-02.jpg", "V0001234-02m.jpg"));
  EXPECT_FALSE(std::filesystem::exists(server_.DatabasePath().parent_path() / "V0001234-02.jpg"));

  // A name that is nothing but a way out is refused, and the link is not inserted.
  std::string before = db_.Snapshot();
  for (const char* name : {"..", "www/..", ".hidden.jpg"}) {
    httplib::Result refused = PostLink(LinkSql(3, "V0001234-03"), name, "V0001234-03m.jpg");
    ASSERT_TRUE(refused);
    EXPECT_THAT(LogItems(refused->body), ElementsAre(HasSubstr("Nom de fichier de photo refus")))
        << name;
  }
  EXPECT_EQ(db_.Snapshot(), before);
  EXPECT_THAT(PhotoFiles(), SizeIs(2));
}

// The files are the linked vehicle's own, JPEG files, and never another photo's: whatever the
// fields say, the link the database holds names them.
TEST_F(PhotoLinkTest, OnlyTheLinkedPhotosOwnJpegFilesAreKept) {
  const std::string other = MakeJpeg(64, 48);
  WriteFileBytes(server_.PhotosDir() / "V0001235-01.jpg", other);
  WriteFileBytes(server_.PhotosDir() / "V0001234-01.jpg", other);
  struct Case {
    std::string Sql, Name, MiniName, Refusal;
  };
  const Case cases[] = {
      {LinkSql(2, "V0001234-02"), "V0001235-01.jpg", "V0001235-01m.jpg", "V0001234-02.jpg"},
      {LinkSql(2, "V0001234-02"), "V0001234-02.jpg", "V0001234-03m.jpg", "V0001234-02m.jpg"},
      {LinkSql(2, "V0001235-01"), "V0001234-2.jpg", "V0001234-2m.jpg", "V0001234-02.jpg"},
      // Number 1 of vehicle 1234 is link 3's.
      {LinkSql(1, "V0001234-01"), "V0001234-01.jpg", "V0001234-01m.jpg", "d\xE9j\xE0 une photo"},
      // Photos go with the insert of one photo link, not of another row.
      {"Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 1235)", "V0001235-01.jpg",
       "V0001235-01m.jpg", "un seul lien de photo"},
  };
  const std::string before = db_.Snapshot();
  for (const Case& c : cases) {
    httplib::Result refused = PostLink(c.Sql, c.Name, c.MiniName);
    ASSERT_TRUE(refused);
    EXPECT_THAT(LogItems(refused->body), ElementsAre(HasSubstr(c.Refusal))) << c.Sql << c.Name;
  }
  EXPECT_EQ(db_.Snapshot(), before);
  EXPECT_TRUE(ReadFileBytes(server_.PhotosDir() / "V0001235-01.jpg") == other);
  EXPECT_TRUE(ReadFileBytes(server_.PhotosDir() / "V0001234-01.jpg") == other);
  EXPECT_THAT(PhotoFiles(), ElementsAre("V0001234-01.jpg", "V0001235-01.jpg"));
}

TEST_F(PhotoLinkTest, BytesThatAreNoReadableJpegAreRefused) {
  const std::string before = db_.Snapshot();
  for (const std::string& bytes : {std::string("\xFF\xD8\xFF\xE0 not a photo"),
                                   std::string("GIF89a"), photo_.substr(0, photo_.size() / 2)}) {
    photo_ = bytes;
    httplib::Result refused =
        PostLink(LinkSql(2, "V0001234-02"), "V0001234-02.jpg", "V0001234-02m.jpg");
    ASSERT_TRUE(refused);
    EXPECT_THAT(LogItems(refused->body),
                ElementsAre(HasSubstr("V0001234-02.jpg \xBB n'est pas une image JPEG lisible")));
  }
  EXPECT_EQ(db_.Snapshot(), before);
  EXPECT_THAT(PhotoFiles(), IsEmpty());
}

// A link planted under the name of the temporary file is never written through.
TEST_F(PhotoLinkTest, ALinkInThePhotoFolderIsNeverWrittenThrough) {
  const std::filesystem::path target = server_.FtpRoot() / "target.txt";
  WriteFileBytes(target, "kept");
  for (const char* name : {"V0001234-02.jpg.partial", ".V0001234-02.jpg.partial"})
    std::filesystem::create_symlink(target, server_.PhotosDir() / name);
  std::filesystem::create_symlink(target, server_.PhotosDir() / "V0001234-02m.jpg");
  httplib::Result reply =
      PostLink(LinkSql(2, "V0001234-02"), "V0001234-02.jpg", "V0001234-02m.jpg");
  ASSERT_TRUE(reply);
  EXPECT_THAT(LogItems(reply->body), IsEmpty());
  EXPECT_EQ(ReadFileBytes(target), "kept");
  // The link of the photo's own name is replaced by the photo, its target left alone.
  EXPECT_FALSE(std::filesystem::is_symlink(server_.PhotosDir() / "V0001234-02m.jpg"));
  EXPECT_TRUE(ReadFileBytes(server_.PhotosDir() / "V0001234-02m.jpg") == mini_);
  EXPECT_TRUE(ReadFileBytes(server_.PhotosDir() / "V0001234-02.jpg") == photo_);
}

TEST_F(PhotoLinkTest, ARefusedInsertKeepsNoPhoto) {
  std::string before = db_.Snapshot();
  httplib::Result reply =
      PostLink("INSERT INTO [tVO - Liens Images] (idImage, idVO, NumImage, NomImage) VALUES "
               "(:NewID, 999, 1, 'V0000999-01')",
               "V0000999-01.jpg", "V0000999-01m.jpg");
  ASSERT_TRUE(reply);
  EXPECT_THAT(LogItems(reply->body),
              ElementsAre(HasSubstr(ServersOnPostgresql() ? "violates foreign key constraint"
                                                          : "FOREIGN KEY constraint failed")));
  EXPECT_EQ(db_.Snapshot(), before);
  EXPECT_THAT(PhotoFiles(), IsEmpty());
}

} // namespace
} // namespace orvane::test
