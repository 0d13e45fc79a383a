#include "rules/HeaderSummary.h"

#include "platform/DateTime.h"
#include "record/RecordSession.h"
#include "rules/ChangeHandler.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cmath>

namespace orvane {

void HeaderSummary::BindHandlers() {
  // The VN page has no colour, power, mileage or entry date of its own, the VD page no entry date.
  for (std::string_view name : {"cNVO", "cVDNVO", "cVNNVO"})
    BindChange(Window, Changes, name, this, &HeaderSummary::cNVOChange);
  for (std::string_view name : {"cInfoCouleur", "cVDInfoCouleur"})
    BindChange(Window, Changes, name, this, &HeaderSummary::cInfoCouleurChange);
  for (std::string_view name : {"cCV", "cKMS", "cVDCV", "cVDKMS"})
    BindChange(Window, Changes, name, this, &HeaderSummary::cCVKMSChange);
  BindChange(Window, Changes, "cDateEntree", this, &HeaderSummary::cDateEntreeChange);
}

void HeaderSummary::ShowRecord() {
  ShowField("xcInfoNVO", "NVO");
  if (Bound("InfoMarque"))
    ShowTitle(TypePrefix());
  else
    Header("xcInfoTitre").SetText("");
  ShowField("xcInfoCouleur", "InfoCouleur");
  ShowPowerAndMileage();
  ShowDaysInStock();
}

void HeaderSummary::ShowTitle(std::string_view prefix) {
  const std::string page(prefix);
  Header("xcInfoTitre")
      .SetText(UpperCase(Window.Control<TNxComboBox>(page + "InfoMarque").Text()) + " - " +
               Window.Control<TCustomEdit>(page + "InfoVersion").Text());
}

void HeaderSummary::cNVOChange(TControl&) {
  ShowField("xcInfoNVO", "NVO");
}

void HeaderSummary::cInfoCouleurChange(TControl&) {
  ShowField("xcInfoCouleur", "InfoCouleur");
}

void HeaderSummary::cCVKMSChange(TControl&) {
  ShowPowerAndMileage();
}

void HeaderSummary::cDateEntreeChange(TControl&) {
  ShowDaysInStock();
}

void HeaderSummary::ShowPowerAndMileage() const {
  // Both fields are read afresh, so the text is right whichever of them the build fills first.
  const TCustomEdit* power = Bound("CV");
  const TCustomEdit* mileage = Bound("KMS");
  Header("xcInfoPKMS")
      .SetText(power && mileage ? power->Text() + " cv - " + mileage->Text() + " kms" : "");
}

void HeaderSummary::ShowDaysInStock() const {
  const TCustomEdit* entryDate = Bound("DateEntree");
  if (!entryDate) {
    Header("xcInfoNbJours").SetText("");
    return;
  }
  // The time of day counts: an entry of yesterday is 1 day old in the morning, 2 after noon.
  double days = 0;
  // Read as the pages show every date, whatever order the regional short date has: with a
  // month-first locale the regional reading would count from another day, or from none.
  if (const auto entry = StrToDate(entryDate->Text(), "dd/mm/yyyy"))
    days = std::max(Now() - *entry, 0.0);
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  // French counts 0 and 1 in the singular.
  const long long whole = static_cast<long long>(std::nearbyint(days));
  Header("xcInfoNbJours").SetText(std::to_string(whole) + (whole < 2 ? " jour" : " jours"));
}

std::string HeaderSummary::TypePrefix() const {
  if (Record.TypeSuffix() == "_TVD") return "cVD";
  if (Record.TypeSuffix() == "_TVN") return "cVN";
  return "c";
}

const TCustomEdit* HeaderSummary::Bound(std::string_view field) const {
  const std::string name = TypePrefix() + std::string(field);
  for (const TsPage& page : Record.Pages()) {
    if (!page.Active) continue;
    for (const TsDesc& desc : page.Descs)
      if (desc.Control && desc.Control->Name() == name)
        return dynamic_cast<const TCustomEdit*>(desc.Control);
  }
  return nullptr;
}

TCustomEdit& HeaderSummary::Header(std::string_view name) const {
  return Window.Control<TCustomEdit>(name);
}

void HeaderSummary::ShowField(std::string_view name, std::string_view field) const {
  const TCustomEdit* source = Bound(field);
  Header(name).SetText(source ? source->Text() : std::string());
}

} // namespace orvane
