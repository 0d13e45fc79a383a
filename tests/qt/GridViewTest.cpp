#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "qt/FormView.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

// The columns of the cost grid, by position.
enum Column {
  Icon,
  Key,
  Date,
  Label,
  Account,
  Supplier,
  Type,
  Amount,
};

Bitmap Filled(int red, int green, int blue) {
  Bitmap image(16, 16);
  for (std::size_t i = 0; i < image.Pixels.size(); i += 3) {
    image.Pixels[i] = static_cast<std::uint8_t>(red);
    image.Pixels[i + 1] = static_cast<std::uint8_t>(green);
    image.Pixels[i + 2] = static_cast<std::uint8_t>(blue);
  }
  return image;
}

class GridViewTest : public ::testing::Test {
protected:
  GridViewTest() {
    form.SetClientSize(900, 300);
    images.Add(Filled(255, 0, 0));
    images.Add(Filled(0, 255, 0));
    grid.SetBounds(0, 24, 880, 200);
    auto& icon = grid.AddColumn<TNxImageColumn>("IconColumn");
    icon.Images = &images;
    icon.SetDefaultValue("0");
    icon.SetEditing(true); // an image column still takes no edit
    icon.SetWidth(22);
    grid.AddColumn<TNxTextColumn>("idFrevo");
    grid.AddColumn<TNxDateColumn>("DateFrevo").SetEditing(true);
    grid.AddColumn<TNxTextColumn>("LibelleFrevo").SetEditing(true);
    auto& account = grid.AddColumn<TNxTextColumn>("NComptable");
    account.SetEditing(true);
    account.SetEnabled(false);
    auto& supplier = grid.AddColumn<TNxComboBoxColumn>("NomFournisseur");
    supplier.SetEditing(true);
    supplier.AddItem("RENAULT");
    supplier.AddItem("PEUGEOT");
    auto& type = grid.AddColumn<TNxComboBoxColumn>("TypeFrevo");
    type.SetEditing(true);
    type.Style = TComboBoxStyle::csDropDownList;
    type.AddItem("FIXE");
    type.AddItem("INTERNE");
    type.AddItem("EXTERNE");
    auto& amount = grid.AddColumn<TNxNumberColumn>("MontantHT");
    amount.SetEditing(true);
    amount.FormatMask = "#,##0.00";
    amount.Precision = 2;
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

  QWidget* EditorOf(int col, int row) const {
    return table->indexWidget(table->model()->index(row, col));
  }
  // Makes the cell current, as a click or an arrow key does, which opens its editor; on the
  // current cell, opens it as a double click does.
  QWidget* OpenEditor(int col, int row) {
    table->setCurrentCell(row, col);
    if (!EditorOf(col, row)) table->editItem(table->item(row, col));
    return EditorOf(col, row);
  }
  // Return in the editor: the delegate commits and closes it from the event loop.
  void PressReturn(int col, int row) {
    QTest::keyClick(EditorOf(col, row), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !EditorOf(col, row); }));
  }
  void ClickCell(int col, int row) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, col)).center());
  }
  // Types text into the editor of a cell, over its text, and commits it with Return.
  void TypeIntoCell(int col, int row, const QString& text) {
    auto* editor = qobject_cast<QLineEdit*>(OpenEditor(col, row));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    PressReturn(col, row);
  }

  TForm form;
  TImageList& images = form.Create<TImageList>("ImageList");
  TNextGrid& grid = form.Create<TNextGrid>("ngFrevo");
  std::vector<std::string> changes;
  std::unique_ptr<ControlView> view;
  QTableWidget* table = nullptr;
};

TEST_F(GridViewTest, UsersCellEditReachesTheModelOnce) {
  ASSERT_NE(table, nullptr);
  TypeIntoCell(Label, 1, "Pneus");
  EXPECT_EQ(grid.CellText(Label, 1), "Pneus");
  EXPECT_EQ(changes, (std::vector<std::string>{"3,1=Pneus"}));
}

TEST_F(GridViewTest, ProgramsCellWritesShowWithoutAnEcho) {
  grid.SetCellText(Label, 0, "Carrosserie");
  grid.SetCellHint(Icon, 0, "pour supprimer ce Frevo");
  grid.SetCellFontStyle(Label, 0, fsItalic);
  EXPECT_EQ(table->item(0, Label)->text(), "Carrosserie");
  EXPECT_EQ(table->item(0, Icon)->toolTip(), "pour supprimer ce Frevo");
  EXPECT_TRUE(table->item(0, Label)->font().italic());
  EXPECT_EQ(changes, (std::vector<std::string>{"3,0=Carrosserie"}));

  grid.AddRow();
  EXPECT_EQ(table->rowCount(), 3);
  grid.DeleteRow(0);
  EXPECT_EQ(table->rowCount(), 2);
}

TEST_F(GridViewTest, RefusedSelectionKeepsTheCurrentRow) {
  grid.SetSelected(Label, 0);
  bool accept = false;
  grid.OnBeforeSelect = [&](TControl&, int, int, bool& allow) { allow = accept; };
  table->setCurrentCell(1, Label); // as the user's click or arrow key does
  EXPECT_EQ(grid.SelectedRow(), 0);
  EXPECT_EQ(table->currentRow(), 0);
  accept = true;
  table->setCurrentCell(1, Label);
  EXPECT_EQ(grid.SelectedRow(), 1);
}

// A click that the model refuses, or sends to another cell, leaves the highlight where the
// model's selection is, not on the cell clicked.
TEST_F(GridViewTest, AClickedSelectionShowsWhereTheModelPutIt) {
  grid.SetSelected(Label, 0);
  int moveTo = -1; // -1: refused
  grid.OnBeforeSelect = [&](TControl&, int col, int, bool& allow) {
    if (moveTo >= 0) grid.SetSelected(col, moveTo);
    allow = false;
  };
  const auto highlighted = [&] {
    std::vector<std::pair<int, int>> cells;
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes())
      cells.emplace_back(index.row(), index.column());
    return cells;
  };
  ClickCell(Type, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(table->currentRow(), 0);
  EXPECT_EQ(highlighted(), (std::vector<std::pair<int, int>>{{0, Label}}));
  moveTo = 0;
  ClickCell(Icon, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.SelectedRow(), 0);
  EXPECT_EQ(table->currentRow(), 0);
  EXPECT_EQ(highlighted(), (std::vector<std::pair<int, int>>{{0, Icon}}));
}

TEST_F(GridViewTest, LeavingARowCommitsItsEditBeforeTheSelectionIsAsked) {
  std::vector<std::string> order;
  grid.OnChange = [&](TControl&, int col, int row) {
    order.push_back("change " + std::to_string(col) + "," + std::to_string(row));
  };
  grid.OnBeforeSelect = [&](TControl&, int col, int row, bool&) {
    order.push_back("before select " + std::to_string(col) + "," + std::to_string(row));
  };
  auto* editor = qobject_cast<QLineEdit*>(OpenEditor(Label, 0));
  ASSERT_NE(editor, nullptr);
  order.clear();
  QTest::keyClicks(editor, "Pneus");
  ClickCell(Label, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"change 3,0", "before select 3,1"}));
  EXPECT_EQ(grid.CellText(Label, 0), "Pneus");
}

// Each editor opened on a cell and left without a change leaves the cell as it was, whether
// it closes with Return or by a click on another cell, even when the text is not one the
// editor would produce itself.
TEST_F(GridViewTest, EditorLeftUntouchedCommitsNothing) {
  const struct {
    Column column;
    std::string text;
  } cases[] = {
      {Date, ""},           // the mask's blanks are no date
      {Date, "2009-06-23"}, // a text that the mask would reshape
      {Date, "23/06/2009"},
      {Label, "Pneus"},
      {Supplier, "renault"},       // an item in other case
      {Supplier, "Garage Dupont"}, // not an item
      {Type, "interne"},           // not an item: the list must not take its first one
      {Type, ""},
      {Type, "EXTERNE"},
      {Amount, ""},
      {Amount, "1 234,50"}, // not a text the number editor lets the user type
      {Amount, "n/a"},
  };
  for (bool byReturn : {true, false}) {
    for (const auto& cell : cases) {
      SCOPED_TRACE(cell.text + (byReturn ? " closed by Return" : " left by a click"));
      grid.SetCellText(cell.column, 0, cell.text);
      changes.clear();
      ASSERT_NE(OpenEditor(cell.column, 0), nullptr);
      if (byReturn)
        PressReturn(cell.column, 0);
      else
        ClickCell(Key, 1);
      EXPECT_EQ(EditorOf(cell.column, 0), nullptr);
      EXPECT_EQ(grid.CellText(cell.column, 0), cell.text);
      EXPECT_EQ(changes, std::vector<std::string>{});
    }
  }
}

TEST_F(GridViewTest, ListEditorShowsAForeignTextUntilTheUserPicks) {
  grid.SetCellText(Type, 0, "interne");
  changes.clear();
  auto* list = qobject_cast<QComboBox*>(OpenEditor(Type, 0));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isEditable());
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(list->placeholderText(), "interne");

  list->showPopup();
  QAbstractItemView* items = list->view();
  QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                    items->visualRect(items->model()->index(1, 0)).center());
  PressReturn(Type, 0);
  EXPECT_EQ(grid.CellText(Type, 0), "INTERNE");
  EXPECT_EQ(changes, (std::vector<std::string>{"6,0=INTERNE"}));
}

TEST_F(GridViewTest, CellClickAndComboColumnEditor) {
  std::vector<int> clicks;
  grid.OnCellClick = [&](TControl&, int col, int row) { clicks.push_back(col * 10 + row); };
  ClickCell(Icon, 1);
  EXPECT_EQ(clicks, (std::vector<int>{1}));

  auto* combo = qobject_cast<QComboBox*>(OpenEditor(Type, 0));
  ASSERT_NE(combo, nullptr);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down); // from the list's blank, to its first item
  QTest::keyClick(combo, Qt::Key_Down);
  PressReturn(Type, 0);
  EXPECT_EQ(grid.CellText(Type, 0), "INTERNE");
}

// What the user types reaches the model as typed; the model's handler formats it.
TEST_F(GridViewTest, TypedTextReachesTheModelAsTyped) {
  const struct {
    Column column;
    std::string before;
    QString typed;
    std::string committed;
  } cases[] = {
      {Date, "", "23062009", "23/06/2009"},
      {Date, "23/06/2009", "0107", "01/07/2009"}, // typed over the start of the date
      {Amount, "0", "-1234,5", "-1234,5"},
      {Amount, "0", "12.5", "12.5"},
      {Amount, "0", "+1x2 3", "+123"},      // only digits, a sign and a decimal point
      {Amount, "0", "1.2,3", "1.23"},       // one decimal point
      {Supplier, "", "renault", "renault"}, // free text, even beside the item RENAULT
      {Supplier, "", "Garage Dupont", "Garage Dupont"},
  };
  for (const auto& cell : cases) {
    SCOPED_TRACE(cell.typed.toStdString());
    grid.SetCellText(cell.column, 0, cell.before);
    changes.clear();
    QWidget* editor = OpenEditor(cell.column, 0);
    ASSERT_NE(editor, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) line = combo->lineEdit();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    if (cell.column != Date)
      line->selectAll();
    else
      line->home(false);
    QTest::keyClicks(line, cell.typed);
    PressReturn(cell.column, 0);
    EXPECT_EQ(grid.CellText(cell.column, 0), cell.committed);
    EXPECT_EQ(changes,
              (std::vector<std::string>{std::to_string(cell.column) + ",0=" + cell.committed}));
  }
}

TEST_F(GridViewTest, ClearedDateCommitsAnEmptyText) {
  grid.SetCellText(Date, 0, "23/06/2009");
  changes.clear();
  auto* line = qobject_cast<QLineEdit*>(OpenEditor(Date, 0));
  ASSERT_NE(line, nullptr);
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  PressReturn(Date, 0);
  EXPECT_EQ(grid.CellText(Date, 0), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"2,0="}));
}

// A cell restyled by the program while the user types in it keeps what was typed.
TEST_F(GridViewTest, RestyledCellKeepsTheUsersTyping) {
  auto* line = qobject_cast<QLineEdit*>(OpenEditor(Label, 0));
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, "Pn");
  grid.SetCellColor(Label, 0, clInfoBk);
  grid.Columns(Account).SetColor(clInactiveCaption);
  QTest::keyClicks(line, "eus");
  PressReturn(Label, 0);
  EXPECT_EQ(grid.CellText(Label, 0), "Pneus");
}

TEST_F(GridViewTest, ColumnsThatTakeNoEditOpenNoEditor) {
  for (Column column : {Icon, Key, Account}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(OpenEditor(column, 0), nullptr);
    table->editItem(table->item(0, column));
    EXPECT_EQ(EditorOf(column, 0), nullptr);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                       table->visualItemRect(table->item(0, column)).center());
    EXPECT_EQ(EditorOf(column, 0), nullptr);
  }
  grid.Columns(Account).SetEnabled(true);
  EXPECT_NE(OpenEditor(Account, 1), nullptr);
}

TEST_F(GridViewTest, HiddenAndZeroWidthColumnsAreNotShown) {
  grid.Columns(Key).SetVisible(false);
  grid.Columns(Label).SetWidth(0);
  EXPECT_TRUE(table->isColumnHidden(Key));
  EXPECT_TRUE(table->isColumnHidden(Label));
  EXPECT_FALSE(table->isColumnHidden(Date));
  EXPECT_EQ(table->columnWidth(Date), grid.Columns(Date).Width());

  grid.Columns(Label).SetWidth(120);
  EXPECT_FALSE(table->isColumnHidden(Label));
  EXPECT_EQ(table->columnWidth(Label), 120);
  EXPECT_TRUE(table->isColumnHidden(Key));
}

TEST_F(GridViewTest, ImageColumnShowsTheImageOfTheValueWithTheHintAndAHandCursor) {
  auto centreColour = [&](int row) {
    QImage shown = table->item(row, Icon)->icon().pixmap(16, 16).toImage();
    return shown.pixelColor(8, 8);
  };
  grid.SetCellText(Icon, 1, "1");
  grid.SetCellHint(Icon, 1, "pour ajouter un nouveau Frevo");
  EXPECT_EQ(centreColour(0), QColor(255, 0, 0));
  EXPECT_EQ(centreColour(1), QColor(0, 255, 0));
  EXPECT_TRUE(table->item(1, Icon)->text().isEmpty());

  QPoint inCell = table->visualItemRect(table->item(1, Icon)).center();
  QHelpEvent hover(QEvent::ToolTip, inCell, table->viewport()->mapToGlobal(inCell));
  QApplication::sendEvent(table->viewport(), &hover);
  EXPECT_EQ(QToolTip::text(), "pour ajouter un nouveau Frevo");
  QToolTip::hideText();

  QTest::mouseMove(table->viewport(), inCell);
  EXPECT_EQ(table->viewport()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(table->viewport(), table->visualItemRect(table->item(1, Label)).center());
  EXPECT_EQ(table->viewport()->cursor().shape(), Qt::ArrowCursor);

  grid.SetCellText(Icon, 1, "7"); // no such image
  EXPECT_TRUE(table->item(1, Icon)->icon().isNull());
}

// The form's handler removes the row whose icon was clicked.
TEST_F(GridViewTest, IconClickReachesTheModelAndMayRemoveItsRow) {
  std::vector<std::string> clicks;
  grid.OnCellClick = [&](TControl&, int col, int row) {
    clicks.push_back(std::to_string(col) + "," + std::to_string(row));
    if (col == Icon) grid.DeleteRow(row);
  };
  grid.SetCellText(Label, 1, "Pneus");
  ClickCell(Icon, 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"0,0"}));
  EXPECT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, Label)->text(), "Pneus");
  EXPECT_EQ(table->viewport()->findChild<QLineEdit*>(), nullptr);
}

} // namespace
} // namespace orvane
