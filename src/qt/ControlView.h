#pragma once
// The base of the adapters that show one control of the model as a Qt widget. The adapter
// observes its control: it applies every property change to the widget, creates the
// adapters of children added at run time and drops those of children removed. The user's
// input goes back through the model's own setters, inside Application().Guard, and the
// adapter applies the model's values with the widget's signals blocked, so a value the program
// set never comes back as a user edit.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/Control.h"

namespace orvane {

class ControlView : public QObject, public TControlObserver {
  Q_OBJECT
public:
  ~ControlView() override;

  // The control, or null once it was removed or destroyed.
  TControl* Control() const { return Control_; }
  // The widget, or null for a kind that shows nothing (timer, image list).
  QWidget* Widget() const { return Widget_; }
  // The adapter of a direct child of the control, or null.
  ControlView* ChildView(const TControl& child) const;

  // Observes the control, applies all its properties and builds the adapters of its children.
  void Attach();

  void PropertyChanged(TControl& control, TProperty property) override;
  void ChildAdded(TControl& parent, TControl& child) override;
  void ChildRemoving(TControl& parent, TControl& child) override;
  void CellChanged(TControl& grid, int column, int row) override;
  void ControlDestroyed(TControl& control) override;

protected:
  ControlView(TControl& control, QWidget* widget);

  // Shows one property on the widget. Kinds handle their own and pass the rest on.
  virtual void Apply(TProperty property);
  virtual void ApplyCell(int column, int row);
  // Where children's widgets go, and how a child's adapter is made and placed.
  virtual QWidget* ChildContainer() const { return Widget_; }
  virtual std::unique_ptr<ControlView> CreateChildView(TControl& child);
  // Runs a user's input against the model, unless the control is gone; exceptions go to
  // Application().HandleException.
  void UserInput(const std::function<void()>& action);

private:
  void Detach();
  void ApplyColor();
  void ApplyFont();

  TControl* Control_;
  QPointer<QWidget> Widget_;
  std::vector<std::unique_ptr<ControlView>> Children_;
};

// The adapter of the kind of control, with its widget made a child of parentWidget.
std::unique_ptr<ControlView> CreateControlView(TControl& control, QWidget* parentWidget);

} // namespace orvane
