// The photo page in the program's window under Qt's offscreen platform: photos of a local
// folder selected in the real list are previewed, and a Ctrl-click adds one to the selection.
#include "PhotoFixture.h"

#include "photos/JpegCodec.h"
#include "photos/PhotoBrowser.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/qt/WindowTest.h"

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>

namespace orvane {
namespace {

class PhotoWindowTest : public test::WindowTest {
protected:
  test::TempDir local;
};

TEST_F(PhotoWindowTest, APhotoSelectedInTheListIsPreviewed) {
  test::WriteFileBytes(local / "rouge-bleu.jpg", EncodeJpeg(test::HalfRedHalfBlue(320, 240)));
  test::WritePhoto(local / "degrade.jpg");
  test::SetLocalFileTime(local / "rouge-bleu.jpg", 2024, 5, 2, 10, 0, 0);
  test::SetLocalFileTime(local / "degrade.jpg", 2024, 5, 1, 10, 0, 0);
  ASSERT_TRUE(StartUp());
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(5));
  form->Control<TEdit>("cTxtPathImage").SetText(local.path().string());
  form->Control<TJvXPButton>("czCmdRefreshListImage").Click();
  QCoreApplication::processEvents();

  TListView& list = form->LocalPhotos.SourceList();
  auto* tree = WidgetOf<QTreeWidget>(list);
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  ASSERT_EQ(tree->topLevelItem(0)->text(0), "rouge-bleu.jpg");
  tree->setCurrentItem(tree->topLevelItem(0));
  QCoreApplication::processEvents();

  TImage& preview = form->Control<TImage>("ImageSelection");
  EXPECT_EQ(preview.Picture().Width, 320);
  EXPECT_TRUE(form->Control<TJvXPButton>("czCmdAssociateImage").Enabled());
  QWidget* shown = WidgetOf<QWidget>(preview);
  ASSERT_NE(shown, nullptr);
  const QImage painted = shown->grab().toImage();
  const QColor left = painted.pixelColor(painted.width() / 4, painted.height() / 2);
  const QColor right = painted.pixelColor(3 * painted.width() / 4, painted.height() / 2);
  EXPECT_GT(left.red(), 200);
  EXPECT_LT(left.blue(), 60);
  EXPECT_GT(right.blue(), 200);
  EXPECT_LT(right.red(), 60);

  // The record's list takes the clicks on its rows, also under the label that names it.
  TListView& recordList = form->Control<TListView>("cListImageVO");
  auto* recordTree = WidgetOf<QTreeWidget>(recordList);
  ASSERT_NE(recordTree, nullptr);
  ASSERT_GE(recordTree->topLevelItemCount(), 1);
  QWidget* page = recordTree->parentWidget();
  const QRect row = recordTree->visualItemRect(recordTree->topLevelItem(0));
  const QPoint onName(row.left() + 20, row.center().y()); // where the label's text is too
  const QPoint onRow = recordTree->viewport()->mapTo(page, onName);
  EXPECT_EQ(page->childAt(onRow), recordTree->viewport())
      << (page->childAt(onRow) ? page->childAt(onRow)->metaObject()->className() : "nothing");
  QTest::mouseClick(page->childAt(onRow), Qt::LeftButton, {},
                    page->childAt(onRow)->mapFrom(page, onRow));
  QCoreApplication::processEvents();
  EXPECT_EQ(recordList.Selected(), &recordList.Item(0));
  EXPECT_EQ(form->Control<TImage>("ImageVO").Picture().Width, 640) << "the photo was not shown";

  // A Ctrl-click adds the second photo: both go to the association.
  tree->setCurrentItem(tree->topLevelItem(1), 0, QItemSelectionModel::Select);
  QCoreApplication::processEvents();
  EXPECT_EQ(list.SelectedItems().size(), 2u);
  EXPECT_EQ(preview.Picture().Width, 160) << "the photo added is previewed";
}

// The vehicle's default photo shows as soon as the user brings the page in front, without a
// click; a box without a photo shows the discreet placeholder.
TEST_F(PhotoWindowTest, TheDefaultPhotoShowsWhenThePageComesInFront) {
  ASSERT_TRUE(StartUp());
  const Bitmap& placeholder = form->Control<TImage>("ImageNoPhoto").Picture();
  EXPECT_EQ(form->Control<TImage>("ImageVO").Picture().Pixels, placeholder.Pixels);
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(5));
  TListView& recordList = form->Control<TListView>("cListImageVO");
  ASSERT_NE(recordList.Selected(), nullptr);
  EXPECT_EQ(recordList.Selected()->SubItems().at(1), "***");
  EXPECT_EQ(form->Control<TImage>("ImageVO").Picture().Width, 640);
  EXPECT_EQ(form->Control<TImage>("VOImage").Picture().Pixels, placeholder.Pixels);
}

} // namespace
} // namespace orvane
