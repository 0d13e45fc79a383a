#include "qt/GridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>

#include "qt/GridCellEditors.h"
#include "qt/PictureWidget.h"
#include "qt/QtAppearance.h"
#include "qt/QtText.h"

namespace orvane {

GridView::GridView(TNextGrid& grid, QWidget* parentWidget)
    : ControlView(grid, new QTableWidget(parentWidget)),
      Table_(static_cast<QTableWidget*>(Widget())) {
  Table_->verticalHeader()->hide();
  Table_->setSelectionMode(QAbstractItemView::SingleSelection);
  Table_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
  Table_->setItemDelegate(new GridCellEditors(Table_, [this] { return Grid(); }));
  // Signals are blocked while the model's cells are applied: what arrives here is the user's.
  QObject::connect(Table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    int column = item->column(), row = item->row();
    std::string text = FromQString(item->text());
    UserInput([this, column, row, text] { Grid()->SetCellText(column, row, text); });
  });
  QObject::connect(Table_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    UserInput([this, row, column] {
      if (row < 0 || column < 0 || row >= Grid()->RowCount()) return;
      if (row != Grid()->SelectedRow() || column != Grid()->SelectedColumn())
        Grid()->SelectCellByUser(column, row);
    });
    // A move the model refused or sent to another cell: the click that made it goes on to
    // highlight the cell clicked, so the model's cell is shown again once it is done.
    if (Grid() && (row != Grid()->SelectedRow() || column != Grid()->SelectedColumn()))
      QTimer::singleShot(0, Table_, [this] {
        if (Grid()) ApplySelection();
      });
  });
  // The pictures of an image column are buttons: the hand cursor over them.
  Table_->setMouseTracking(true);
  QObject::connect(Table_, &QTableWidget::cellEntered, this, [this](int, int column) {
    TNextGrid* grid = Grid();
    if (grid && column < grid->ColumnCount() &&
        dynamic_cast<const TNxImageColumn*>(&grid->Columns(column)))
      Table_->viewport()->setCursor(Qt::PointingHandCursor);
    else
      Table_->viewport()->unsetCursor();
  });
  QObject::connect(Table_, &QTableWidget::viewportEntered, this,
                   [this] { Table_->viewport()->unsetCursor(); });
  QObject::connect(Table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    UserInput([this, row, column] {
      if (row < Grid()->RowCount() && column < Grid()->ColumnCount())
        Grid()->ClickCell(column, row);
    });
  });
}

void GridView::ApplyColumns() {
  QSignalBlocker blocker(Table_);
  TNextGrid& grid = *Grid();
  Table_->setColumnCount(grid.ColumnCount());
  for (int c = 0; c < grid.ColumnCount(); ++c) {
    TNxCustomColumn& column = grid.Columns(c);
    Table_->setHorizontalHeaderItem(c, new QTableWidgetItem(ToQString(column.Caption())));
    // A width of 0 hides the column; Qt would still show a section of its minimum size.
    if (column.Width() > 0) Table_->setColumnWidth(c, column.Width());
    Table_->setColumnHidden(c, !column.Visible() || column.Width() <= 0);
    Table_->horizontalHeader()->setSectionResizeMode(
        c, column.FixedSize ? QHeaderView::Fixed : QHeaderView::Interactive);
  }
  ApplyRows();
}

void GridView::ApplyRows() {
  QSignalBlocker blocker(Table_);
  Table_->setRowCount(Grid()->RowCount());
  for (int row = 0; row < Grid()->RowCount(); ++row)
    for (int column = 0; column < Grid()->ColumnCount(); ++column)
      ApplyCell(column, row);
  ApplySelection();
}

void GridView::ApplyCell(int column, int row) {
  if (!Control() || row >= Table_->rowCount() || column >= Table_->columnCount()) return;
  QSignalBlocker blocker(Table_);
  const TNxCustomColumn& kind = Grid()->Columns(column);
  const TNxCell& cell = Grid()->Cell(column, row);
  QTableWidgetItem* item = Table_->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    Table_->setItem(row, column, item);
  }
  if (auto* images = dynamic_cast<const TNxImageColumn*>(&kind)) {
    int index = Grid()->CellAsInteger(column, row);
    bool shown = images->Images && index >= 0 && index < images->Images->Count();
    item->setIcon(shown ? QIcon(QPixmap::fromImage(ToQImage(images->Images->Image(index))))
                        : QIcon());
    item->setText({});
  } else {
    item->setText(ToQString(cell.Value));
  }
  item->setToolTip(ToQString(cell.Hint));
  TFont font = Grid()->Font();
  font.Style = cell.FontStyle;
  item->setFont(ToQFont(font));
  TColor background = cell.Color != clDefault ? cell.Color : kind.Color();
  QColor color = ResolveColor(background, QApplication::palette(Table_));
  item->setBackground(color.isValid() ? QBrush(color) : QBrush());
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (kind.Editing() && kind.Enabled() && !dynamic_cast<const TNxImageColumn*>(&kind))
    flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  item->setForeground(
      kind.Enabled() ? QBrush()
                     : QApplication::palette(Table_).brush(QPalette::Disabled, QPalette::Text));
}

void GridView::ApplySelection() {
  QSignalBlocker blocker(Table_);
  int row = Grid()->SelectedRow(), column = Grid()->SelectedColumn();
  if (row < 0 || column < 0)
    Table_->setCurrentCell(-1, -1);
  else if (row != Table_->currentRow() || column != Table_->currentColumn() ||
           !Table_->selectionModel()->isSelected(Table_->model()->index(row, column)))
    Table_->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
}

void GridView::ApplyStyle() {
  TNextGrid& grid = *Grid();
  Table_->verticalHeader()->setDefaultSectionSize(grid.RowHeight());
  QPalette usual = QApplication::palette(Table_);
  QPalette palette = Table_->palette();
  QColor selection = ResolveColor(grid.SelectionColor(), usual);
  palette.setColor(QPalette::Highlight, selection);
  palette.setColor(QPalette::HighlightedText, usual.color(QPalette::Text));
  Table_->setPalette(palette);
  QColor lines = ResolveColor(grid.GridLinesColor(), usual);
  Table_->setStyleSheet(QString("QTableView { gridline-color: %1; }").arg(lines.name()));
}

void GridView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Columns:
    ApplyColumns();
    break;
  case TProperty::Rows:
    ApplyRows();
    break;
  case TProperty::Selection:
    ApplySelection();
    break;
  case TProperty::Style:
    ApplyStyle();
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
