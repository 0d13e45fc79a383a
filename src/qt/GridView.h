#pragma once
// The typed grid as a QTableWidget: column captions, widths and states, one item per cell
// with its value, hint, font style and colour (pictures of the image list for an image
// column), the cell editors of GridCellEditors, and the user's edits, selections and clicks
// passed to the model.
#include <QTableWidget>

#include "qt/ControlView.h"
#include "ui/NextGrid.h"

namespace orvane {

class GridView : public ControlView {
public:
  GridView(TNextGrid& grid, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;
  void ApplyCell(int column, int row) override;

private:
  TNextGrid* Grid() const { return static_cast<TNextGrid*>(Control()); }
  void ApplyColumns();
  void ApplyRows();
  void ApplySelection();
  void ApplyStyle();

  QTableWidget* Table_;
};

} // namespace orvane
