#include "rules/HeaderSummary.h"

#include "form/TAxOrvane.h"
#include "platform/DateTime.h"
#include "rules/ChangeHandler.h"

#include <algorithm>
#include <cmath>

namespace orvane {

void HeaderSummary::BindHandlers() {
  BindChange(Form, "cNVO", this, &HeaderSummary::cNVOChange);
  BindChange(Form, "cInfoCouleur", this, &HeaderSummary::cInfoCouleurChange);
  for (std::string_view name : {"cCV", "cKMS", "cVDCV", "cVDKMS"})
    BindChange(Form, name, this, &HeaderSummary::cCVKMSChange);
  BindChange(Form, "cDateEntree", this, &HeaderSummary::cDateEntreeChange);
}

void HeaderSummary::cNVOChange(TControl& Sender) {
  ShowInHeader("xcInfoNVO", Sender);
}

void HeaderSummary::cInfoCouleurChange(TControl& Sender) {
  ShowInHeader("xcInfoCouleur", Sender);
}

void HeaderSummary::cCVKMSChange(TControl&) {
  // A new-vehicle order has no power and mileage of its own: the header keeps its text.
  std::string prefix;
  if (Form.TypeSuffix == "_TVO")
    prefix = "c";
  else if (Form.TypeSuffix == "_TVD")
    prefix = "cVD";
  else
    return;
  Header("xcInfoPKMS")
      .SetText(Form.Control<TCustomEdit>(prefix + "CV").Text() + " cv - " +
               Form.Control<TCustomEdit>(prefix + "KMS").Text() + " kms");
}

void HeaderSummary::cDateEntreeChange(TControl&) {
  // The time of day counts: an entry of yesterday is 1 day old in the morning, 2 after noon.
  double days = 0;
  // Read as the pages show every date, whatever order the regional short date has: with a
  // month-first locale the regional reading would count from another day, or from none.
  if (const auto entry = StrToDate(Form.Control<TCustomEdit>("cDateEntree").Text(), "dd/mm/yyyy"))
    days = std::max(Now() - *entry, 0.0);
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  Header("xcInfoNbJours")
      .SetText(std::to_string(static_cast<long long>(std::nearbyint(days))) + " jours");
}

TCustomEdit& HeaderSummary::Header(std::string_view name) const {
  return Form.Control<TCustomEdit>(name);
}

void HeaderSummary::ShowInHeader(std::string_view name, const TControl& Sender) const {
  Header(name).SetText(dynamic_cast<const TCustomEdit&>(Sender).Text());
}

} // namespace orvane
