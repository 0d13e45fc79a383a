#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "qt/FormView.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

class ChoiceViewTest : public ::testing::Test {
protected:
  ChoiceViewTest() {
    form.SetClientSize(500, 400);
    view = CreateFormView(form);
    view->Widget()->show();
  }
  template <class W> W* WidgetOf(TControl& control) {
    return qobject_cast<W*>(view->ChildView(control)->Widget());
  }
  TForm form;
  std::unique_ptr<ControlView> view;
};

TEST_F(ChoiceViewTest, UsersChoiceInAComboBoxReachesTheModelOnce) {
  auto& box = form.Create<TNxComboBox>("cEnergie");
  box.SetBounds(10, 10, 90, 22);
  box.SetItems({"Diesel", "Essence", "GPL"});
  std::vector<std::string> changes;
  box.OnChange = [&](TControl&) { changes.push_back(box.Text()); };
  auto* combo = WidgetOf<QComboBox>(box);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), -1);

  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(changes, (std::vector<std::string>{"Diesel", "Essence"}));
  EXPECT_EQ(box.ItemIndex(), 1);

  // The program's refill shows at once and runs the handler once, for the program's change.
  box.SetItems({"Berline"});
  EXPECT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(changes, (std::vector<std::string>{"Diesel", "Essence", ""}));
  box.SetItemIndex(0);
  EXPECT_EQ(combo->currentText(), "Berline");
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(ChoiceViewTest, EditableComboBoxTakesTypedText) {
  auto& box = form.Create<TNxComboBox>("cInfoCouleur");
  box.SetStyle(TComboBoxStyle::csDropDown);
  box.SetItems({"Blanc", "Noir"});
  box.SetText("Gris");
  auto* combo = WidgetOf<QComboBox>(box);
  ASSERT_NE(combo->lineEdit(), nullptr);
  EXPECT_EQ(combo->currentText(), "Gris");

  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), "Noir");
  EXPECT_EQ(box.Text(), "Noir");
  EXPECT_EQ(box.ItemIndex(), 1);
}

TEST_F(ChoiceViewTest, DropDownListIsAsWideAsItsLongestItem) {
  auto& readOnly = form.Create<TNxComboBox>("cVendeur");
  auto& editable = form.Create<TNxComboBox>("cInfoCouleur");
  editable.SetStyle(TComboBoxStyle::csDropDown);
  for (TNxComboBox* box : {&readOnly, &editable}) {
    SCOPED_TRACE(box->Name());
    box->SetBounds(10, 10, 90, 22);
    auto* combo = WidgetOf<QComboBox>(*box);
    // The list shows an item whole when it is as wide as the item's own size hint.
    auto expectWideEnough = [&] {
      combo->showPopup();
      QAbstractItemView* list = combo->view();
      ASSERT_TRUE(list->isVisible());
      EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
      EXPECT_GT(list->sizeHintForColumn(0), combo->width());
      combo->hidePopup();
    };
    box->SetItems({"Dupont", "Jean-Christophe de La Tour d'Auvergne", "Roy"});
    expectWideEnough();
    // The list follows a refill and an added item.
    box->SetItems({"Ma"});
    box->AddItem("Marie-Th\xE9r\xE8se Lef\xE8vre-Delacroix et associ\xE9s Automobiles");
    expectWideEnough();
  }
}

TEST_F(ChoiceViewTest, ACutTextShowsWholeInTheTooltip) {
  const std::string longText = "Break 5 portes tr\xE8s longue d\xE9signation";
  const std::string longShown = "Break 5 portes très longue désignation";
  auto& box = form.Create<TNxComboBox>("cCarrosserie");
  box.SetBounds(10, 10, 90, 22);
  box.SetHint("Carrosserie");
  box.SetItems({"Berline", longText});
  auto* combo = WidgetOf<QComboBox>(box);
  EXPECT_EQ(combo->toolTip().toStdString(), "Carrosserie");

  struct Step {
    std::function<void()> Change;
    std::string Tooltip;
  };
  const Step steps[] = {
      {[&] { box.SetItemIndex(1); }, longShown},   {[&] { box.SetItemIndex(0); }, "Carrosserie"},
      {[&] { box.SetText(longText); }, longShown}, {[&] { box.SetWidth(400); }, "Carrosserie"},
      {[&] { box.SetWidth(90); }, longShown},      {[&] { box.SetHint(""); }, longShown},
      {[&] { box.SetItems({"Coup\xE9"}); }, ""},
  };
  for (const Step& step : steps) {
    step.Change();
    EXPECT_EQ(combo->toolTip().toStdString(), step.Tooltip) << box.Text() << " at " << box.Width();
  }
}

TEST_F(ChoiceViewTest, TypedTextTooWideForAnEditableBoxShowsInTheTooltip) {
  auto& box = form.Create<TNxComboBox>("cInfoCouleur");
  box.SetStyle(TComboBoxStyle::csDropDown);
  box.SetBounds(10, 10, 90, 22);
  auto* combo = WidgetOf<QComboBox>(box);
  QTest::keyClicks(combo->lineEdit(), "Bleu");
  EXPECT_EQ(combo->toolTip().toStdString(), "");
  QTest::keyClicks(combo->lineEdit(), " nuit metallise nacre");
  EXPECT_EQ(combo->toolTip().toStdString(), "Bleu nuit metallise nacre");
}

TEST_F(ChoiceViewTest, ClicksOnAMultiSelectListBoxToggleItemsInTheModel) {
  auto& box = form.Create<TListBox>("cInfoEquiInterieur");
  box.SetBounds(0, 24, 201, 200);
  box.SetMultiSelect(true);
  for (const char* item : {"GPS", "Climatisation", "Jantes alu"})
    box.AddItem(item);
  int clicks = 0;
  box.OnClick = [&](TControl&) { ++clicks; };
  auto* list = WidgetOf<QListWidget>(box);
  auto clickRow = [&](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  };

  clickRow(0);
  clickRow(2);
  clickRow(0);

  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(box.Selected(0));
  EXPECT_TRUE(box.Selected(2));
  EXPECT_FALSE(list->item(0)->isSelected());
  EXPECT_TRUE(list->item(2)->isSelected());
  box.SetSelected(1, true);
  EXPECT_TRUE(list->item(1)->isSelected());
}

// An equipment name longer than its column is wide shows whole, on two rows, not cut at the edge.
TEST_F(ChoiceViewTest, AListBoxItemLongerThanTheBoxWrapsInsteadOfBeingCut) {
  auto& box = form.Create<TListBox>("cInfoEquiExterieur");
  box.SetBounds(0, 24, 201, 200);
  box.SetItemHeight(13);
  box.AddItem("Toit ouvrant");
  box.AddItem("R\xE9troviseurs rabattables \xE9lectriquement");
  auto* list = WidgetOf<QListWidget>(box);
  const QFontMetrics metrics(list->font());
  for (int row = 0; row < list->count(); ++row) {
    const QRect shown = list->visualItemRect(list->item(row));
    const QRect needed = metrics.boundingRect(QRect(0, 0, shown.width() - 8, 1 << 16),
                                              Qt::TextWordWrap, list->item(row)->text());
    SCOPED_TRACE(list->item(row)->text().toStdString());
    EXPECT_LE(needed.height(), shown.height());
    EXPECT_LE(needed.width(), shown.width());
  }
  EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
  EXPECT_GT(list->visualItemRect(list->item(1)).height(),
            list->visualItemRect(list->item(0)).height());
}

TEST_F(ChoiceViewTest, ListViewSelectionAndHeaderClicksGoToTheModel) {
  auto& list = form.Create<TListView>("cListImageSource");
  list.SetBounds(0, 0, 300, 200);
  list.AddColumn("Nom du Clich\xE9", 125);
  list.AddColumn("Date", 125);
  list.AddItem("b.jpg", {"01/02/09 10:00:00"});
  list.AddItem("a.jpg", {"15/01/09 09:00:00"});
  std::vector<std::string> selected;
  list.OnSelectItem = [&](TControl&, TListItem& item, bool isSelected) {
    if (isSelected) selected.push_back(item.Caption());
  };
  std::vector<int> columnClicks;
  list.OnColumnClick = [&](TControl&, const TListColumn& column) {
    columnClicks.push_back(column.Index);
    list.CustomSort(
        [](const TListItem& a, const TListItem& b) { return a.Caption().compare(b.Caption()); });
  };
  auto* tree = WidgetOf<QTreeWidget>(list);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->headerItem()->text(0), QString::fromUtf8("Nom du Cliché"));

  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(tree->topLevelItem(1)).center());
  EXPECT_EQ(selected, (std::vector<std::string>{"a.jpg"}));

  QHeaderView* header = tree->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
  EXPECT_EQ(columnClicks, (std::vector<int>{0}));
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "a.jpg") << "the sorted order shows";
  EXPECT_TRUE(tree->topLevelItem(0)->isSelected()) << "the selection follows its item";
  EXPECT_EQ(selected.size(), 1u);
}

} // namespace
} // namespace orvane
