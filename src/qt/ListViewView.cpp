#include "qt/ListViewView.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

#include "qt/QtText.h"

namespace orvane {

ListViewView::ListViewView(TListView& list, QWidget* parentWidget)
    : ControlView(list, new QTreeWidget(parentWidget)), Tree_(static_cast<QTreeWidget*>(Widget())) {
  Tree_->setRootIsDecorated(false);
  Tree_->setItemsExpandable(false);
  Tree_->setSortingEnabled(false); // the model sorts
  Tree_->header()->setSectionsClickable(true);
  Tree_->header()->setStretchLastSection(false);
  QObject::connect(Tree_, &QTreeWidget::itemSelectionChanged, this,
                   [this] { UserSelectionChanged(); });
  QObject::connect(Tree_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    UserInput([this, column] {
      if (column < List()->ColumnCount()) List()->ClickColumn(column);
    });
  });
}

void ListViewView::UserSelectionChanged() {
  std::vector<int> indices;
  for (QTreeWidgetItem* row : Tree_->selectedItems())
    indices.push_back(Tree_->indexOfTopLevelItem(row));
  std::sort(indices.begin(), indices.end());
  const int current = Tree_->indexOfTopLevelItem(Tree_->currentItem());
  UserInput([this, indices, current] {
    std::vector<int> known;
    for (int index : indices)
      if (index >= 0 && index < List()->ItemCount()) known.push_back(index);
    List()->SetSelectedIndices(known, current < List()->ItemCount() ? current : -1);
  });
}

void ListViewView::ApplyColumns() {
  QSignalBlocker blocker(Tree_);
  Tree_->setSelectionBehavior(List()->RowSelect ? QAbstractItemView::SelectRows
                                                : QAbstractItemView::SelectItems);
  Tree_->setSelectionMode(List()->MultiSelect ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
  // A selection that stays visible without the focus looks the same in both states.
  QPalette palette = Tree_->palette();
  QPalette usual = QApplication::palette(Tree_);
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(
        QPalette::Inactive, role,
        usual.color(List()->HideSelection ? QPalette::Inactive : QPalette::Active, role));
  Tree_->setPalette(palette);
  int count = List()->ColumnCount();
  Tree_->setColumnCount(std::max(count, 1));
  QStringList captions;
  for (int i = 0; i < count; ++i)
    captions << ToQString(List()->Column(i).Caption);
  Tree_->setHeaderLabels(captions);
  for (int i = 0; i < count; ++i)
    Tree_->setColumnWidth(i, List()->Column(i).Width);
  Tree_->setHeaderHidden(count == 0 || !List()->ShowColumnHeaders() ||
                         List()->ViewStyle() != TViewStyle::vsReport);
  ApplyItems();
}

void ListViewView::ApplyItems() {
  QSignalBlocker blocker(Tree_);
  int count = List()->ItemCount();
  // Rows are updated in place: a list that grows by one item costs one new row.
  while (Tree_->topLevelItemCount() > count)
    delete Tree_->takeTopLevelItem(count);
  for (int i = 0; i < count; ++i) {
    QTreeWidgetItem* row = Tree_->topLevelItem(i);
    if (!row) row = new QTreeWidgetItem(Tree_);
    const TListItem& item = List()->Item(i);
    for (int column = 0; column < Tree_->columnCount(); ++column) {
      QString text = ToQString(item.ColumnText(column));
      if (row->text(column) != text) row->setText(column, text);
    }
  }
  ApplySelection();
}

void ListViewView::ApplySelection() {
  QSignalBlocker blocker(Tree_);
  for (int i = 0; i < Tree_->topLevelItemCount() && i < List()->ItemCount(); ++i)
    Tree_->topLevelItem(i)->setSelected(List()->Item(i).Selected());
  if (TListItem* focused = List()->ItemFocused())
    Tree_->setCurrentItem(Tree_->topLevelItem(focused->Index()), 0, QItemSelectionModel::NoUpdate);
}

void ListViewView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Columns:
  case TProperty::Style:
    ApplyColumns();
    break;
  case TProperty::Items:
    ApplyItems();
    break;
  case TProperty::Selection:
    ApplySelection();
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
