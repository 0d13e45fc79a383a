#pragma once
// The user's status line at the foot of the window: the outcome of the last action in plain
// French. An error is shown in red, its technical detail in the line's tooltip and in the event
// log, until an action succeeds.
#include "ui/Label.h"

#include <string>

namespace orvane {

class StatusLine {
public:
  explicit StatusLine(TLabel& line) : Line(line) {}

  // What an action did ("Enregistré à 14:32"); it replaces an error shown.
  void ShowDone(std::string text);
  // What went wrong, for the user; detail (the server's error items, the transfer failure) goes
  // to the tooltip and the event log.
  void ShowError(std::string text, std::string detail = {});
  // A request succeeded: an error shown goes, a success shown stays.
  void ClearError();
  bool ShowsError() const { return ShowsError_; }

  // Follows the label that the subsystems write their refusals and errors to: a text written
  // there is shown as an error, an empty one clears it.
  void Follow(TLabel& messages);

private:
  TLabel& Line;
  bool ShowsError_ = false;
};

} // namespace orvane
