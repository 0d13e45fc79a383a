#pragma once
// The header strip: stock number, title, colour, power and mileage, days in stock. Display
// only: nothing in it is saved. It shows the fields of the page of the record's vehicle type
// (VO, VD or VN) that the structure binds; a field the type has none of stays empty.
#include <string>
#include <string_view>

namespace orvane {

class ChangeTracking;
class RecordSession;
class TControl;
class TCustomEdit;
class TForm;

class HeaderSummary {
public:
  // The header fields and the controls it reads are found in window by name.
  HeaderSummary(const RecordSession& record, ChangeTracking& changes, const TForm& window)
      : Record(record), Changes(changes), Window(window) {}

  // Binds the four handlers to the controls of the VO, VD and VN pages; the form calls it
  // before the first build.
  void BindHandlers();

  // Every header field written afresh from the record shown: the builder's filling of a field
  // with the text it already had raises no change, and a field of another type's page none.
  void ShowRecord();
  // xcInfoTitre := the make of the page of control prefix in capitals + " - " + its version text.
  void ShowTitle(std::string_view prefix);

  void cNVOChange(TControl& Sender);
  void cInfoCouleurChange(TControl& Sender);
  void cCVKMSChange(TControl& Sender);
  void cDateEntreeChange(TControl& Sender);

private:
  // The prefix of the control names of the record type's page.
  std::string TypePrefix() const;
  // The control of field on the record type's page, when the structure binds it on a page of
  // the record shown; null otherwise.
  const TCustomEdit* Bound(std::string_view field) const;
  TCustomEdit& Header(std::string_view name) const;
  // The header field name shows the text of field of the record type's page, or nothing.
  void ShowField(std::string_view name, std::string_view field) const;
  // Power + " cv - " + mileage + " kms", when the type has both.
  void ShowPowerAndMileage() const;
  // The days since the entry date, rounded, + " jours"; 0 for an entry date that is no date.
  void ShowDaysInStock() const;

  const RecordSession& Record;
  ChangeTracking& Changes;
  const TForm& Window;
};

} // namespace orvane
