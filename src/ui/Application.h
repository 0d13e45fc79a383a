#pragma once
// The application object: the mouse cursor, the report of exceptions that escape an event
// handler, and the hook that lets the window repaint while a request blocks.
#include <exception>
#include <functional>
#include <string>

namespace orvane {

enum class TCursor { crDefault, crHourGlass };

class TApplication {
public:
  TCursor Cursor() const { return Cursor_; }
  void SetCursor(TCursor cursor);
  // The view follows the cursor through this slot.
  std::function<void(TCursor)> OnCursorChange;

  // Reports an exception that nothing caught: its message goes to OnException (the view shows
  // a message box, tests record it), or to the standard error stream when there is no handler.
  void HandleException(std::exception_ptr error);
  // The message is Windows-1252 text.
  std::function<void(const std::string& message)> OnException;

  // Runs action as the top of an event: whatever escapes it goes to HandleException. The view
  // runs every user input through it.
  void Guard(const std::function<void()>& action);

  // Lets the window process its pending messages (repaint), without taking user input; a
  // blocking request calls it between its waits. Does nothing without a view.
  void ProcessMessages();
  std::function<void()> OnProcessMessages;

private:
  TCursor Cursor_ = TCursor::crDefault;
};

// The process's application object.
TApplication& Application();

// The hourglass while long work runs; the default cursor again when it ends, errors included.
class BusyCursor {
public:
  BusyCursor() { Application().SetCursor(TCursor::crHourGlass); }
  ~BusyCursor() { Application().SetCursor(TCursor::crDefault); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The message of an exception, as HandleException reports it.
std::string ExceptionMessage(std::exception_ptr error);

} // namespace orvane
