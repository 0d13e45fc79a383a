// The stock list in the program's window under Qt's offscreen platform: the "Stock" button opens
// its window with the site's vehicles, a filter typed leaves the matching ones, a double-click
// or Enter opens that vehicle in the pages.
#include "support/qt/WindowTest.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <QTest>

namespace orvane {
namespace {

using StockListWindowTest = test::WindowTest;

TEST_F(StockListWindowTest, TheListOpensFiltersAndOpensTheVehicleDoubleClickedOrEntered) {
  ASSERT_TRUE(StartUp());
  auto* window = view->Widget()->findChild<QWidget*>("StockListWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());
  const TJvXPButton& button = form->Control<TJvXPButton>("JvXPBtnStock");
  EXPECT_EQ(WidgetOf(button)->toolTip(), "Liste du stock");
  Click(button);
  EXPECT_TRUE(window->isVisible());

  auto* table = window->findChild<QTableView*>("StockTable");
  auto* text = window->findChild<QLineEdit*>("StockText");
  auto* totals = window->findChild<QLabel*>("StockTotals");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(table->model()->rowCount(), 10); // none of the site is sold
  EXPECT_TRUE(totals->text().startsWith(QString::fromUtf8("10 véhicules - prix de vente ")))
      << totals->text().toStdString();
  // The small copy of 3400's default photo comes in the background; 3412 has none.
  const auto photoOf = [&](int row) {
    return table->model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
  };
  const QImage placeholder = photoOf(1);
  ASSERT_EQ(table->model()->index(1, 1).data().toString(), "3412");
  EXPECT_EQ(placeholder.size(), QSize(120, 90));
  ASSERT_EQ(table->model()->index(0, 1).data().toString(), "3400");
  QTRY_VERIFY_WITH_TIMEOUT(photoOf(0) != placeholder, 20000);
  EXPECT_EQ(photoOf(0).size(), QSize(120, 90));

  text->setFocus();
  QTest::keyClicks(text, "KARST");
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_EQ(table->model()->index(0, 1).data().toString(), "3448");
  EXPECT_TRUE(totals->text().startsWith(QString::fromUtf8("1 véhicule - prix de vente 27 990,00")))
      << totals->text().toStdString();

  const QRect cell = table->visualRect(table->model()->index(0, 3));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(form->LbIdTVO()->Caption(), "17");
  auto* shown = WidgetOf<QLineEdit>("cNVO");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), "3448");
  EXPECT_TRUE(table->model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());

  // Enter opens the row selected as well.
  text->selectAll();
  QTest::keyClicks(text, QString::fromUtf8("figari"));
  ASSERT_EQ(table->model()->rowCount(), 1);
  table->setFocus();
  table->selectRow(0);
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(form->LbIdTVO()->Caption(), "9");
  auto* demonstration = WidgetOf<QLineEdit>("cVDNVO");
  ASSERT_NE(demonstration, nullptr);
  EXPECT_EQ(demonstration->text(), "3424");
}

} // namespace
} // namespace orvane
