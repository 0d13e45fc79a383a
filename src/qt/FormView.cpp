#include "qt/FormView.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "qt/EventHook.h"
#include "qt/QtText.h"
#include "ui/Application.h"
#include "ui/Buttons.h"

namespace orvane {
namespace {

// The first button under control, in child order, that carries flag and is shown and enabled
// with all its parents.
TButton* FindShownButton(TControl& control, bool TButton::*flag) {
  if (!control.Visible() || !control.Enabled()) return nullptr;
  if (auto* button = dynamic_cast<TButton*>(&control); button && button->*flag) return button;
  for (int i = 0; i < control.ChildCount(); ++i)
    if (TButton* found = FindShownButton(control.Child(i), flag)) return found;
  return nullptr;
}

} // namespace

FormView::FormView(TForm& form)
    : ControlView(form, new QWidget(nullptr)), Canvas_(new QWidget(Widget())) {
  Widget()->setAutoFillBackground(true);
  auto* layout = new QGridLayout(Widget());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Canvas_, 0, 0, Qt::AlignCenter);
  // Enter and Esc that the focused widget leaves reach the window: the default and cancel
  // buttons take them.
  InstallEventHook(Widget(), [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress || !Control()) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    bool TButton::*flag = key == Qt::Key_Escape                           ? &TButton::Cancel
                          : key == Qt::Key_Return || key == Qt::Key_Enter ? &TButton::Default
                                                                          : nullptr;
    if (!flag) return false;
    for (int i = 0; i < Control()->ChildCount(); ++i)
      if (TButton* button = FindShownButton(Control()->Child(i), flag)) {
        UserInput([button] { button->Click(); });
        return true;
      }
    return false;
  });
}

void FormView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Caption:
    Widget()->setWindowTitle(ToQString(Form()->Caption()));
    break;
  case TProperty::Bounds: {
    TForm& form = *Form();
    const QSize client(form.ClientWidth() > 0 ? form.ClientWidth() : form.Width(),
                       form.ClientHeight() > 0 ? form.ClientHeight() : form.Height());
    Canvas_->setFixedSize(client);
    // The window's smallest size follows the canvas now, not once the layout's request comes.
    Widget()->layout()->activate();
    Widget()->resize(client);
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

void InstallCloseQuery(ControlView& formView,
                       std::function<bool(const CloseQuestion& ask)> mayClose) {
  QWidget* window = formView.Widget();
  InstallEventHook(window, [window, mayClose = std::move(mayClose)](QEvent* event) {
    if (event->type() != QEvent::Close) return false;
    const CloseQuestion ask = [window](const std::string& question) {
      QMessageBox box(QMessageBox::Question, window->windowTitle(), ToQString(question),
                      QMessageBox::Yes | QMessageBox::No, window);
      // The users read French: the answers are theirs too, with their mnemonics (Alt+O,
      // Alt+N). Yes loses the changes, so Return and Esc answer No.
      box.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
      box.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
      box.setDefaultButton(QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      return box.exec() == QMessageBox::Yes;
    };
    // A failure that escapes the query keeps the window open: nothing is lost unasked.
    bool closing = false;
    Application().Guard([&] { closing = mayClose(ask); });
    if (closing) return false;
    event->ignore();
    return true;
  });
}

} // namespace orvane
