#pragma once
// The editors of the typed grid's cells, by column kind: a drop-down list for a combo-box
// column (free text beside the list for csDropDown), a "dd/mm/yyyy" mask for a date column, a
// line that takes digits, a sign and one decimal point for a number column, a plain line for
// text. An editor commits only what the user typed or picked in it: opened and left untouched,
// it leaves the cell's text as it was, whatever that text is.
#include <QStyledItemDelegate>
#include <functional>

#include "ui/NextGrid.h"

namespace orvane {

class GridCellEditors : public QStyledItemDelegate {
public:
  // grid gives the model control, or null once it is gone.
  GridCellEditors(QObject* parent, std::function<TNextGrid*()> grid);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  const TNxCustomColumn* ColumnOf(const QModelIndex& index) const;

  std::function<TNextGrid*()> Grid_;
};

} // namespace orvane
