#pragma once
// The form as a top-level window of its client size, with its caption as title. The caller
// shows it. The controls sit on a canvas of the client size, centred in the window: the user
// may make the window larger, never smaller than the canvas.
#include "qt/ControlView.h"
#include "ui/Form.h"

#include <functional>
#include <string>

namespace orvane {

class FormView : public ControlView {
public:
  explicit FormView(TForm& form);

protected:
  void Apply(TProperty property) override;
  QWidget* ChildContainer() const override { return Canvas_; }

private:
  TForm* Form() const { return static_cast<TForm*>(Control()); }

  QWidget* Canvas_;
};

// The attached view of form and everything in it.
std::unique_ptr<ControlView> CreateFormView(TForm& form);

// Before the window of formView closes, mayClose says whether it may. It gets ask, which puts a
// question (core text) to the user in a Yes/No message box and returns whether Yes was chosen.
using CloseQuestion = std::function<bool(const std::string& question)>;
void InstallCloseQuery(ControlView& formView,
                       std::function<bool(const CloseQuestion& ask)> mayClose);

} // namespace orvane
