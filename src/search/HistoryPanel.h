#pragma once
// The history of the record shown: the history button opens a panel listing the vehicle's
// changes as the server's journal keeps them (the script AxHistory), newest first: when, from
// which workstation (and desktop user), what was changed (fiche, frais, photos), and for each
// field its old and new value under the field's label from the structure.
#include <string>
#include <vector>

namespace orvane {

class RecordSession;
class RecordWindow;
class TControl;
class TForm;
struct TsDesc;

class HistoryPanel {
public:
  // controls is the window's form, where the button, the panel and its list are found by name.
  HistoryPanel(RecordSession& record, RecordWindow& window, const TForm& controls)
      : Record(record), Window(window), Controls(controls) {}

  // Binds the history button and the panel's close button.
  void BindHandlers();

  // Shows the panel with the history of the record shown, or the reason there is none (a new
  // record, a server that does not answer).
  void JvXPBtnHistoryClick(TControl& Sender);
  void BtnCloseHistoryClick(TControl& Sender);

  // A record load: the panel showed the history of the record before it.
  void Reset();

  // The lines of the history document in replyFile, as the panel lists them.
  std::vector<std::string> HistoryLines(const std::string& replyFile) const;

private:
  void Show(const std::vector<std::string>& lines);
  // The field row of a column of the vehicles on the pages shown, or null.
  const TsDesc* FieldOf(const std::string& column) const;
  // The caption and data type of a column of the cost grid, as the structure describes it;
  // both left as they are for a column it does not describe.
  void CostColumnOf(const std::string& column, std::string& label, int& dataType) const;

  RecordSession& Record;
  RecordWindow& Window;
  const TForm& Controls;
};

} // namespace orvane
