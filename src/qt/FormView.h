#pragma once
// The form as a top-level window of its client size, with its caption as title. The caller
// shows it.
#include "qt/ControlView.h"
#include "ui/Form.h"

namespace orvane {

class FormView : public ControlView {
public:
  explicit FormView(TForm& form);

protected:
  void Apply(TProperty property) override;

private:
  TForm* Form() const { return static_cast<TForm*>(Control()); }
};

// The attached view of form and everything in it.
std::unique_ptr<ControlView> CreateFormView(TForm& form);

} // namespace orvane
