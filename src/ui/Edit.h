#pragma once
// The edit controls: every kind that holds a text the user types or chooses (edits, memos,
// date pickers, number edits, combo boxes) shares this base with its change and key-press
// events.
#include <string>

#include "ui/Control.h"

namespace orvane {

// The handler may replace the character, or cancel it with '\0'.
using TKeyPressEvent = std::function<void(TControl& Sender, char& Key)>;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TCustomEdit : public TControl {
public:
  const std::string& Text() const { return Text_; }
  // Fires OnChange once when the text differs from the current one.
  virtual void SetText(std::string text);
  void Clear() { SetText({}); }
  TNotifyEvent OnChange;

  // A character typed by the user, before it reaches the text: runs OnKeyPress, which may
  // change or cancel it. Returns false when the key was cancelled.
  bool KeyPress(char& key);
  TKeyPressEvent OnKeyPress;

  bool ReadOnly() const { return ReadOnly_; }
  void SetReadOnly(bool readOnly);
  // The most characters the user may type; 0 means no limit.
  int MaxLength() const { return MaxLength_; }
  void SetMaxLength(int maxLength);
  TAlignment Alignment() const { return Alignment_; }
  void SetAlignment(TAlignment alignment);

  // The selected part of the text; kept for the program, the view does not follow it.
  int SelStart() const { return SelStart_; }
  void SetSelStart(int selStart) { SelStart_ = selStart; }
  int SelLength() const { return SelLength_; }
  void SetSelLength(int selLength) { SelLength_ = selLength; }

protected:
  // Stores the text and tells the observer, without firing OnChange.
  bool StoreText(std::string text);
  void FireChange();

private:
  std::string Text_;
  bool ReadOnly_ = false;
  int MaxLength_ = 0;
  TAlignment Alignment_ = TAlignment::taLeftJustify;
  int SelStart_ = 0;
  int SelLength_ = 0;
};

class TEdit : public TCustomEdit {
public:
  std::string_view ClassName() const override { return "TEdit"; }
};

// The edit whose text alignment the layout sets (the header's centred fields).
class TEditAlign : public TEdit {
public:
  std::string_view ClassName() const override { return "TEditAlign"; }
};

class TNxNumberEdit : public TCustomEdit {
public:
  std::string_view ClassName() const override { return "TNxNumberEdit"; }
};

// A date typed as "dd/mm/yyyy" over the mask "__/__/____"; the user types the 8 digits.
class TNxDatePicker : public TCustomEdit {
public:
  static constexpr std::string_view EmptyMask = "__/__/____";
  TNxDatePicker() { SetMaxLength(8); }
  std::string_view ClassName() const override { return "TNxDatePicker"; }

  // Captions of the drop-down calendar's two buttons.
  std::string NoneCaption = "Aucune";
  std::string TodayCaption = "Aujourd'hui";
};

// Multi-line text; lines are separated by CR LF in Text().
class TCustomMemo : public TCustomEdit {
public:
  // Appends line and a CR LF to the text.
  void AddLine(const std::string& line);
};

class TNxMemo : public TCustomMemo {
public:
  std::string_view ClassName() const override { return "TNxMemo"; }
};

class TMemo : public TCustomMemo {
public:
  std::string_view ClassName() const override { return "TMemo"; }
};

} // namespace orvane
