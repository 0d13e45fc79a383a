#include "ui/Edit.h"

namespace orvane {

void TCustomEdit::SetText(std::string text) {
  if (StoreText(std::move(text))) FireChange();
}

bool TCustomEdit::StoreText(std::string text) {
  if (text == Text_) return false;
  Text_ = std::move(text);
  Changed(TProperty::Text);
  return true;
}

void TCustomEdit::FireChange() {
  if (OnChange) OnChange(*this);
}

bool TCustomEdit::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(*this, key);
  return key != '\0';
}

void TCustomEdit::SetReadOnly(bool readOnly) {
  if (readOnly == ReadOnly_) return;
  ReadOnly_ = readOnly;
  Changed(TProperty::ReadOnly);
}

void TCustomEdit::SetMaxLength(int maxLength) {
  if (maxLength == MaxLength_) return;
  MaxLength_ = maxLength;
  Changed(TProperty::Style);
}

void TCustomEdit::SetAlignment(TAlignment alignment) {
  if (alignment == Alignment_) return;
  Alignment_ = alignment;
  Changed(TProperty::Alignment);
}

void TCustomMemo::AddLine(const std::string& line) {
  SetText(Text() + line + "\r\n");
}

} // namespace orvane
