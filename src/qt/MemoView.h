#pragma once
// Memos as a QPlainTextEdit; the model's CR LF line breaks are the widget's new lines.
#include <QPlainTextEdit>

#include "qt/ControlView.h"
#include "ui/Edit.h"

namespace orvane {

class MemoView : public ControlView {
public:
  MemoView(TCustomMemo& memo, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TCustomMemo* Memo() const { return static_cast<TCustomMemo*>(Control()); }
  std::string ShownText() const;
  void ApplyText();

  QPlainTextEdit* Editor_;
};

} // namespace orvane
