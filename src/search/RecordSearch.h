#pragma once
// The record search of the search panel: a stock number ("NVO") is looked up with the query
// script within the user's concession and, unless the user's site is a wildcard, the user's
// site; Previous and Next walk to the neighbouring numbers, OK loads the record found.
//
// The search's request is its own: it never goes into CurrentUrl, from which the refresh and
// the reloads request the record.
#include <string>

namespace orvane {

class RecordSave;
class RecordWindow;
class TControl;
class TForm;

class RecordSearch {
public:
  // controls is the window's form, where the search's buttons, its panel and the labels it
  // writes are found by name.
  RecordSearch(RecordSave& saving, RecordWindow& window, const TForm& controls)
      : Saving(saving), Window(window), Controls(controls) {}

  // The record identifier ("idtVO") of the row found by the last search; empty when it found
  // none, and after every record load.
  std::string FoundIdTVO;

  // Binds the search button and the panel's buttons.
  void BindHandlers();

  void JvXPBtnSearchClick(TControl& Sender);
  void BtnOKSearchClick(TControl& Sender);
  void BtnCancelSearchClick(TControl& Sender);
  void BtnPrevSearchClick(TControl& Sender);
  void BtnNextSearchClick(TControl& Sender);

  // One search from the number in SearchNVO: Direction 0 finds that number or the next one
  // above, greater than 0 the next one above, less than 0 the next one below. The panel shows
  // the row found (empty texts when there is none). True when the reply was read and, for
  // Direction 0, holds the number as typed; false when nothing could be asked (a number that
  // is no number), the request failed, or the number typed was not found.
  bool HttpSearchNVO(int Direction);

  // A record load: the row found belonged to the search before it.
  void Reset() { FoundIdTVO.clear(); }

private:
  // Shows text in LbDebugInfo0 as the search's own message, which Cancel clears, and
  // panelText (text when empty) in the panel's message line.
  void ShowMessage(std::string text, std::string panelText = {});

  RecordSave& Saving;
  RecordWindow& Window;
  const TForm& Controls;
  // What the search last wrote into LbDebugInfo0 (not a server's error text), empty when none.
  std::string OwnMessage;
};

} // namespace orvane
