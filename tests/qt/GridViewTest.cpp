#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "qt/FormView.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

class GridViewTest : public ::testing::Test {
protected:
  GridViewTest() {
    form.SetClientSize(600, 300);
    grid.SetBounds(0, 24, 580, 200);
    grid.AddColumn<TNxImageColumn>("IconColumn").SetDefaultValue("0");
    grid.AddColumn<TNxTextColumn>("LibelleFrevo").SetEditing(true);
    auto& type = grid.AddColumn<TNxComboBoxColumn>("TypeFrevo");
    type.SetEditing(true);
    type.Style = TComboBoxStyle::csDropDownList;
    type.AddItem("INTERNE");
    type.AddItem("EXTERNE");
    grid.AddColumn<TNxTextColumn>("NComptable").SetEnabled(false);
    grid.AddRow();
    grid.AddRow();
    grid.OnChange = [this](TControl&, int col, int row) {
      changes.push_back(std::to_string(col) + "," + std::to_string(row) + "=" +
                        grid.CellText(col, row));
    };
    view = CreateFormView(form);
    view->Widget()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view->Widget()));
    table = qobject_cast<QTableWidget*>(view->ChildView(grid)->Widget());
  }
  // Types text into the editor of a cell and commits it with Return.
  void TypeIntoCell(int col, int row, const QString& text) {
    table->setCurrentCell(row, col); // opens the cell's editor
    QWidget* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    static_cast<QLineEdit*>(editor)->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the editor's text from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !table->viewport()->findChild<QLineEdit*>(); }));
  }
  TForm form;
  TNextGrid& grid = form.Create<TNextGrid>("ngFrevo");
  std::vector<std::string> changes;
  std::unique_ptr<ControlView> view;
  QTableWidget* table = nullptr;
};

TEST_F(GridViewTest, UsersCellEditReachesTheModelOnce) {
  ASSERT_NE(table, nullptr);
  TypeIntoCell(1, 1, "Pneus");
  EXPECT_EQ(grid.CellText(1, 1), "Pneus");
  EXPECT_EQ(changes, (std::vector<std::string>{"1,1=Pneus"}));
}

TEST_F(GridViewTest, ProgramsCellWritesShowWithoutAnEcho) {
  grid.SetCellText(1, 0, "Carrosserie");
  grid.SetCellHint(0, 0, "pour supprimer ce Frevo");
  grid.SetCellFontStyle(1, 0, fsItalic);
  EXPECT_EQ(table->item(0, 1)->text(), "Carrosserie");
  EXPECT_EQ(table->item(0, 0)->toolTip(), "pour supprimer ce Frevo");
  EXPECT_TRUE(table->item(0, 1)->font().italic());
  EXPECT_EQ(changes, (std::vector<std::string>{"1,0=Carrosserie"}));

  grid.AddRow();
  EXPECT_EQ(table->rowCount(), 3);
  grid.DeleteRow(0);
  EXPECT_EQ(table->rowCount(), 2);
  EXPECT_FALSE(table->item(0, 3)->flags() & Qt::ItemIsEditable) << "a disabled column";
}

TEST_F(GridViewTest, RefusedSelectionKeepsTheCurrentRow) {
  grid.SetSelected(1, 0);
  bool accept = false;
  grid.OnBeforeSelect = [&](TControl&, int, int, bool& allow) { allow = accept; };
  table->setCurrentCell(1, 1); // as the user's click or arrow key does
  EXPECT_EQ(grid.SelectedRow(), 0);
  EXPECT_EQ(table->currentRow(), 0);
  accept = true;
  table->setCurrentCell(1, 1);
  EXPECT_EQ(grid.SelectedRow(), 1);
}

TEST_F(GridViewTest, CellClickAndComboColumnEditor) {
  std::vector<int> clicks;
  grid.OnCellClick = [&](TControl&, int col, int row) { clicks.push_back(col * 10 + row); };
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualItemRect(table->item(1, 0)).center());
  EXPECT_EQ(clicks, (std::vector<int>{1}));

  table->setCurrentCell(0, 2); // opens the cell's editor
  auto* combo = table->viewport()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  combo->setCurrentIndex(1);
  QTest::keyClick(combo, Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return grid.CellText(2, 0) == "EXTERNE"; }));
}

} // namespace
} // namespace orvane

namespace orvane {
namespace {

TEST_F(GridViewTest, LeavingARowCommitsItsEditBeforeTheSelectionIsAsked) {
  std::vector<std::string> order;
  grid.OnChange = [&](TControl&, int col, int row) {
    order.push_back("change " + std::to_string(col) + "," + std::to_string(row));
  };
  grid.OnBeforeSelect = [&](TControl&, int col, int row, bool&) {
    order.push_back("before select " + std::to_string(col) + "," + std::to_string(row));
  };
  table->setCurrentCell(0, 1);
  order.clear();
  auto* editor = table->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "Pneus");
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualItemRect(table->item(1, 1)).center());
  EXPECT_EQ(order, (std::vector<std::string>{"change 1,0", "before select 1,1"}));
  EXPECT_EQ(grid.CellText(1, 0), "Pneus");
}

} // namespace
} // namespace orvane
