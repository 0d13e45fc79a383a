#pragma once
// The Qt view of the stock list: a window of its own beside the form, with the filters above
// the table, the totals and the list's status line below it. It forwards what the user types,
// clicks and opens to the StockList and redraws what the list reports; it decides nothing.
#include "stock/StockList.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;

namespace orvane {

class StockTableModel;

class StockListWindow : public QWidget, public StockListView {
public:
  // A window that parent owns (it goes with it); it shows list from now on.
  StockListWindow(StockList& list, QWidget* parent);
  ~StockListWindow() override;

  void ShowStockList() override;
  void StockListChanged() override;
  void StockListGone() override;

private:
  void FilterEdited();
  void OpenCurrentRow();
  // Runs action on the list, as an event of the model; nothing once the list is gone.
  void OnList(const std::function<void(StockList&)>& action);

  StockList* List;
  StockTableModel* Model;
  QTableView* Table;
  QComboBox* Type;
  QLineEdit* Text;
  QComboBox* Sold;
  QSpinBox* MinDays;
  QLabel* Totals;
  QLabel* Status;
};

} // namespace orvane
