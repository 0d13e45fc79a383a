#include "ui/Application.h"

#include <iostream>
#include <stdexcept>

namespace orvane {

void TApplication::SetCursor(TCursor cursor) {
  if (cursor == Cursor_) return;
  Cursor_ = cursor;
  if (OnCursorChange) OnCursorChange(cursor);
}

std::string ExceptionMessage(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Exception inconnue";
  }
}

void TApplication::HandleException(std::exception_ptr error) {
  std::string message = ExceptionMessage(error);
  if (OnException)
    OnException(message);
  else
    std::cerr << message << '\n';
}

void TApplication::Guard(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::ProcessMessages() {
  if (OnProcessMessages) OnProcessMessages();
}

TApplication& Application() {
  static TApplication application;
  return application;
}

} // namespace orvane
