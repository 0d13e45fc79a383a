// The cost grid in the program's window under Qt's offscreen platform: a label typed into the
// new-entry row of the real table, an amount typed into its editor, and the row left: both
// are stored on the reference server.
#include "support/qt/WindowTest.h"

#include "costs/CostGrid.h"
#include "support/DatabaseFile.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <vector>

namespace orvane {
namespace {

class CostGridWindowTest : public test::WindowTest {
protected:
  // The amounts of the cost rows stored with label.
  std::vector<double> StoredAmounts(const std::string& label) const {
    std::vector<double> amounts;
    for (const std::string& amount : test::DatabaseFile(server).Rows(
             "SELECT MontantHT FROM \"tVO - Frevo\" WHERE LibelleFrevo = '" + label + "'"))
      amounts.push_back(std::stod(amount));
    return amounts;
  }
};

TEST_F(CostGridWindowTest, ALabelAndAnAmountTypedInTheTableAreStoredWhenTheRowIsLeft) {
  ASSERT_TRUE(StartUp());
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  QCoreApplication::processEvents();
  auto* table = WidgetOf<QTableWidget>(form->Control<TNextGrid>("ngFrevo"));
  ASSERT_NE(table, nullptr);
  const int newEntry = table->rowCount() - 1;
  ASSERT_EQ(newEntry, form->Control<TNextGrid>("ngFrevo").RowCount() - 1);
  ASSERT_EQ(table->item(newEntry, 7)->text(), "interne");

  table->setCurrentCell(newEntry, 3);
  table->item(newEntry, 3)->setText("Polissage");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  // The amount typed into its editor, as the user types it, with a comma, and committed.
  table->setCurrentCell(newEntry, 8);
  const QModelIndex amountCell = table->model()->index(newEntry, 8);
  if (!table->indexWidget(amountCell)) table->editItem(table->item(newEntry, 8));
  auto* amount = qobject_cast<QLineEdit*>(table->indexWidget(amountCell));
  ASSERT_NE(amount, nullptr) << "no amount editor";
  amount->selectAll();
  QTest::keyClicks(amount, "45,5");
  QTest::keyClick(amount, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !table->indexWidget(amountCell); }));
  EXPECT_EQ(form->Costs.LinesFrevo.at(static_cast<std::size_t>(newEntry) + 1).Descs[8].CurValue,
            "45.50");
  // Shown as the loaded amounts are.
  EXPECT_EQ(table->item(newEntry, 8)->text(), "45.50");
  table->setCurrentCell(0, 3);
  QCoreApplication::processEvents();

  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_EQ(StoredAmounts("Polissage"), std::vector<double>{45.5});
  // The table shows the reloaded grid: the stored row, then a fresh new-entry row.
  ASSERT_EQ(table->rowCount(), newEntry + 2);
  EXPECT_EQ(table->item(table->rowCount() - 1, 3)->text(), "");
  bool shown = false;
  for (int row = 0; row + 1 < table->rowCount(); ++row)
    shown = shown || table->item(row, 3)->text() == "Polissage";
  EXPECT_TRUE(shown);
}

// A new row is pending when the user clicks the red cross of a loaded row: the click saves the
// new row first, and its reload puts it before the clicked row (it is dated earlier). The
// clicked row is the one deleted, or nothing is and the current cell is its cross, where a
// second click deletes it; the new row stays stored.
TEST_F(CostGridWindowTest, TheRedCrossDeletesTheRowClickedWhateverTheSaveReorders) {
  ASSERT_TRUE(StartUp());
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  QCoreApplication::processEvents();
  auto* table = WidgetOf<QTableWidget>(form->Control<TNextGrid>("ngFrevo"));
  ASSERT_NE(table, nullptr);
  const int clicked = 0;
  const QString clickedLabel = table->item(clicked, 3)->text();
  ASSERT_FALSE(clickedLabel.isEmpty());
  // The labels stored for the vehicle shown, idVO 1001.
  const auto storedLabels = [this] {
    return test::DatabaseFile(server).Rows(
        "SELECT LibelleFrevo FROM \"tVO - Frevo\" WHERE idVO = 1001 ORDER BY LibelleFrevo");
  };
  const std::vector<std::string> before = storedLabels();
  ASSERT_EQ(std::count(before.begin(), before.end(), clickedLabel.toStdString()), 1);

  const int newEntry = table->rowCount() - 1;
  table->setCurrentCell(newEntry, 3);
  table->item(newEntry, 3)->setText("Pneus hiver");
  table->item(newEntry, 2)->setText("01/01/2020");
  ASSERT_TRUE(form->Costs.HasPending());

  table->scrollToTop();
  const QRect cross = table->visualRect(table->model()->index(clicked, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cross.center());
  QCoreApplication::processEvents();
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  if (storedLabels().size() == before.size() + 1) {
    // The reload swallowed the click: nothing deleted, the clicked row's cross is current.
    ASSERT_EQ(table->currentColumn(), 0);
    ASSERT_EQ(table->item(table->currentRow(), 3)->text(), clickedLabel);
    ASSERT_EQ(table->selectionModel()->selectedIndexes(), QModelIndexList{table->currentIndex()});
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->currentIndex()).center());
    QCoreApplication::processEvents();
  }

  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  std::vector<std::string> expected = before;
  std::erase(expected, clickedLabel.toStdString());
  expected.push_back("Pneus hiver");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(storedLabels(), expected);
  EXPECT_FALSE(form->Costs.HasPending());
  std::vector<std::string> shown;
  for (int row = 0; row + 1 < table->rowCount(); ++row)
    shown.push_back(table->item(row, 3)->text().toStdString());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace orvane
