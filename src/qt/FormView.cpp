#include "qt/FormView.h"

#include "qt/QtText.h"

namespace orvane {

FormView::FormView(TForm& form) : ControlView(form, new QWidget(nullptr)) {
  Widget()->setAutoFillBackground(true);
}

void FormView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Caption:
    Widget()->setWindowTitle(ToQString(Form()->Caption()));
    break;
  case TProperty::Bounds: {
    TForm& form = *Form();
    Widget()->resize(form.ClientWidth() > 0 ? form.ClientWidth() : form.Width(),
                     form.ClientHeight() > 0 ? form.ClientHeight() : form.Height());
    break;
  }
  case TProperty::Visible: // the caller shows the window
    break;
  case TProperty::Color:
    ControlView::Apply(property);
    Widget()->setAutoFillBackground(true);
    break;
  default:
    ControlView::Apply(property);
  }
}

std::unique_ptr<ControlView> CreateFormView(TForm& form) {
  auto view = std::make_unique<FormView>(form);
  view->Attach();
  return view;
}

} // namespace orvane
