// The cost grid in the program's window under Qt's offscreen platform: a label typed into the
// new-entry row of the real table, an amount typed into its editor, and the row left: both
// are stored on the reference server.
#include "support/FormEnvironment.h"

#include "app/FormWindow.h"
#include "costs/CostGrid.h"
#include "form/TAxOrvane.h"
#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"
#include "support/ReferenceServer.h"
#include "support/qt/SuiteApplication.h"
#include "support/qt/WidgetOf.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace orvane {
namespace {

class CostGridWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    application = std::make_unique<test::SuiteApplication>("costs_window_test");
  }
  static void TearDownTestSuite() { application.reset(); }

  // The amounts of the cost rows stored with label.
  std::vector<double> StoredAmounts(const std::string& label) const {
    std::vector<double> amounts;
    for (const std::string& amount :
         test::DatabaseFile(server)
             .Rows("SELECT MontantHT FROM \"tVO - Frevo\" WHERE LibelleFrevo = '" + label + "'"))
      amounts.push_back(std::stod(amount));
    return amounts;
  }

  static inline std::unique_ptr<test::SuiteApplication> application;
  test::ReferenceServer server{{.Demo = true}};
  test::FormEnvironment environment;
};

TEST_F(CostGridWindowTest, ALabelAndAnAmountTypedInTheTableAreStoredWhenTheRowIsLeft) {
  TAxOrvane form;
  auto view = ShowFormWindow(form);
  test::StartUp(form, server);
  ASSERT_EQ(form.LbDebugInfo0->Caption(), "");
  ASSERT_TRUE(form.Tabs->SelectPageByUser(4));
  QCoreApplication::processEvents();
  auto* table = test::WidgetOf<QTableWidget>(*view, *form.ngFrevo);
  ASSERT_NE(table, nullptr);
  const int newEntry = table->rowCount() - 1;
  ASSERT_EQ(newEntry, form.ngFrevo->RowCount() - 1);
  ASSERT_EQ(table->item(newEntry, 7)->text(), "interne");

  table->setCurrentCell(newEntry, 3);
  table->item(newEntry, 3)->setText("Polissage");
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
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
  EXPECT_EQ(form.Costs.LinesFrevo.at(static_cast<std::size_t>(newEntry) + 1).Descs[8].CurValue,
            "45.50");
  table->setCurrentCell(0, 3);
  QCoreApplication::processEvents();

  EXPECT_EQ(form.LbDebugInfo0->Caption(), "");
  EXPECT_EQ(StoredAmounts("Polissage"), std::vector<double>{45.5});
  // The table shows the reloaded grid: the stored row, then a fresh new-entry row.
  ASSERT_EQ(table->rowCount(), newEntry + 2);
  EXPECT_EQ(table->item(table->rowCount() - 1, 3)->text(), "");
  bool shown = false;
  for (int row = 0; row + 1 < table->rowCount(); ++row)
    shown = shown || table->item(row, 3)->text() == "Polissage";
  EXPECT_TRUE(shown);
}

} // namespace
} // namespace orvane
