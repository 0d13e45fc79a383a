#include "form/StatusLine.h"

#include "platform/EventLog.h"

namespace orvane {

void StatusLine::ShowDone(std::string text) {
  ShowsError_ = false;
  Line.SetFontColor(clWindowText);
  Line.SetHint("");
  Line.SetCaption(std::move(text));
}

void StatusLine::ShowError(std::string text, std::string detail) {
  if (text.empty()) text = detail;
  WriteLog("Erreur : " + text + (detail.empty() || detail == text ? "" : " - " + detail));
  ShowsError_ = true;
  Line.SetFontColor(clRed);
  Line.SetHint(detail == text ? std::string() : std::move(detail));
  Line.SetCaption(std::move(text));
}

void StatusLine::ClearError() {
  if (ShowsError_) ShowDone("");
}

void StatusLine::Follow(TLabel& messages) {
  messages.OnCaptionChange = [this](TControl& sender) {
    const std::string& text = static_cast<TLabel&>(sender).Caption();
    if (text.empty())
      ClearError();
    else
      ShowError(text);
  };
}

} // namespace orvane
