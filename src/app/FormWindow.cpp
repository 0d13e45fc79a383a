#include "app/FormWindow.h"

#include "app/ThemeIcons.h"
#include "qt/EventHook.h"
#include "qt/FormView.h"
#include "qt/StockListWindow.h"
#include "record/RecordSave.h"
#include "stock/StockList.h"

#include <QWidget>

namespace orvane {

std::unique_ptr<ControlView> ShowFormWindow(TAxOrvane& form) {
  form.ShowThemeIcons(LoadThemeIcon);
  auto view = CreateFormView(form);
  QWidget* window = view->Widget();
  InstallEventHook(window, [&form](QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
      Application().Guard([&form] { form.ActiveFormActivate(); });
    return false;
  });
  // Closing saves what is pending; when that fails the user decides whether to lose it.
  InstallCloseQuery(*view,
                    [&form](const CloseQuestion& ask) { return form.Saving.CloseQuery(ask); });
  // The stock list's window goes with the form's.
  new StockListWindow(form.Stock, window);
  window->show();
  return view;
}

} // namespace orvane
