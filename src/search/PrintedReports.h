#pragma once
// The two PDF reports of the record shown, produced by the report script: the sales sheet
// (the print button of the toolbar) and the margin sheet (the button of the VO page). Pending
// changes are saved first; the report's URL goes to the desktop, whose browser shows it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class HttpClient;
class RecordSave;
class RecordWindow;
class TControl;
class TForm;

class PrintedReports {
public:
  // controls is the window's form, where the buttons and LbDebugInfo0 are found by name;
  // reports downloads a sheet that the desktop could not open.
  PrintedReports(RecordSave& saving, RecordWindow& window, const TForm& controls,
                 HttpClient& reports)
      : Saving(saving), Window(window), Controls(controls), Reports(reports) {}

  // Told where a sheet was saved (core text, for the user), when no opener could show it.
  std::function<void(const std::string& saved)> OnSaved;

  // Binds the print button and the margin sheet's button.
  void BindHandlers();

  void JvXPBtnPrintClick(TControl& Sender);
  void czFeuilleMargeClick(TControl& Sender);

  // Saves what is pending, then hands the URL of report reportName (core text) of the vehicle
  // shown to the desktop. Opens nothing when the save fails, while a new record is unsaved, or
  // when the record has no vehicle number; LbDebugInfo0 tells why. When the desktop has no
  // opener that works, the PDF is saved in the user's documents folder instead.
  void OpenReport(std::string_view reportName);

private:
  // The "idVO" of the vehicle shown, written as a number; none, with the reason in
  // LbDebugInfo0, while a new record is unsaved or when the record has no number there.
  std::optional<std::string> VehicleId() const;
  // Downloads the sheet at url into the documents folder as fileName; the path saved, or none
  // with the reason in LbDebugInfo0.
  std::optional<std::string> SaveInDocuments(const std::string& url, const std::string& fileName);

  RecordSave& Saving;
  RecordWindow& Window;
  const TForm& Controls;
  HttpClient& Reports;
};

} // namespace orvane
