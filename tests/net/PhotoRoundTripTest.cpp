// The network pieces against the real parts: the reference server and an FTP server serving its
// photo folder, driven the way the photo upload and the search use them.
#include "net/FtpClient.h"
#include "net/RequestOperations.h"
#include "net/UrlText.h"
#include "photos/JpegCodec.h"
#include "platform/EventLog.h"
#include "text/TagReader.h"
#include "text/TextTools.h"

#include "support/FtpServer.h"
#include "support/ReferenceServer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orvane {
namespace {

class PhotoRoundTripTest : public ::testing::Test {
protected:
  PhotoRoundTripTest()
      : server({.Demo = true}), ftp(server.FtpRoot(), "fotovault", "7KwpsRbV"),
        operations(client, [this](const std::string& text) { errorText = text; }) {
    WriteLog("");
  }

  std::string ReplyFile(const std::string& name) const { return (temp / name).string(); }

  // The first value of element name in the reply file of the last search.
  std::string SearchValue(const std::string& sql, const std::string& name) {
    operations.HttpExecute(server.HttpRoot() +
                               "AxQuery?XMLC_OutputFormat=XML&SQL=" + QueryValue(sql),
                           ReplyFile("XmlSearch.xml"));
    EXPECT_EQ(errorText, "");
    TXml reader;
    reader.Source = LoadTextFile(ReplyFile("XmlSearch.xml"));
    // As the search reads it: the first row is the first element AXQuery.
    XmlFind(reader, "AXQuery");
    std::string value;
    XmlValue(reader, name, value);
    return value;
  }

  test::TempDir windows, temp;
  test::ScopedEnvironment windir{"Windir", windows.path().string()};
  test::ReferenceServer server;
  test::FtpServer ftp;
  HttpClient client;
  std::string errorText;
  RequestOperations operations;
};

TEST_F(PhotoRoundTripTest, AQueryValueIsStoredAndFoundWhole) {
  const std::string idVO = SearchValue("SELECT idVO FROM tVehicles ORDER BY idVO", "idVO");
  ASSERT_FALSE(idVO.empty());
  const std::string comment = "Citro\xEBn & Fils = 100% +1 (r\xE9vis\xE9"
                              "e) #2";
  operations.HttpExecute(
      server.HttpRoot() + "AxUpdate?XMLC_OutputFormat=XML&SQLExecute=" +
          QueryValue("UPDATE tVehicles SET Commentaires = '" + comment + "' WHERE idVO = " + idVO),
      ReplyFile("XmlAXSQLVO.xml"));
  EXPECT_EQ(errorText, "");
  EXPECT_EQ(SearchValue("SELECT Commentaires FROM tVehicles WHERE idVO = " + idVO, "Commentaires"),
            comment);
}

TEST_F(PhotoRoundTripTest, AnUploadedPhotoIsLinkedAndServed) {
  const std::string idVO = SearchValue("SELECT idVO FROM tVehicles ORDER BY idVO", "idVO");
  ASSERT_FALSE(idVO.empty());
  const std::string name =
      "V" + std::string(7 - std::min<size_t>(7, idVO.size()), '0') + idVO + "-42";
  const std::string photo = ReplyFile(name + ".jpg"), small = ReplyFile(name + "m.jpg");
  EncodeJpegFile(Bitmap(640, 480), photo);
  EncodeJpegFile(Bitmap(120, 90), small);

  FtpClient upload;
  upload.Host = ftp.host();
  upload.Port = ftp.port();
  upload.Username = ftp.user();
  upload.Password = ftp.password();
  upload.Connect();
  upload.ChangeDir("www/voimages");
  upload.Put(photo, name + ".jpg");
  upload.Put(small, name + "m.jpg");
  upload.Disconnect();

  MultipartForm form;
  form.AddField("NFImage", name + ".jpg");
  form.AddField("XMLC_OutputFormat", "XML");
  form.AddField("SQLExecute",
                "INSERT INTO [tVO - Liens Images] (idImage, idVO, NumImage, NomImage, DateImage)"
                " VALUES (:NewID, " +
                    idVO + ", 42, '" + name + "', '2024-05-06 07:08:09')");
  form.AddField("MAX_FILE_SIZE", "4096000");
  form.AddFile("File", photo, "file");
  form.AddField("NFImageMini", name + "m.jpg");
  form.AddFile("File", small, "file");
  operations.HttpPost("AxInsert", ReplyFile("XmlAXInsert.xml"), std::move(form));
  EXPECT_EQ(errorText, "");
  EXPECT_NE(LoadTextFile(ReplyFile("XmlAXInsert.xml")).find("<NewID>"), std::string::npos);

  EXPECT_EQ(SearchValue("SELECT NomImage FROM [tVO - Liens Images] WHERE idVO = " + idVO +
                            " AND NumImage = 42",
                        "NomImage"),
            name);
  HttpClient photos; // the photo downloads have a client of their own
  const std::string served = photos.Get(server.PhotoWebRoot() + name + "m.jpg");
  std::ifstream sent(small, std::ios::binary);
  EXPECT_EQ(served, std::string(std::istreambuf_iterator<char>(sent), {}));
}

} // namespace
} // namespace orvane
