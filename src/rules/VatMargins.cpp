#include "rules/VatMargins.h"

#include "platform/EventLog.h"
#include "platform/RegionalSettings.h"
#include "record/RecordSession.h"
#include "rules/ChangeHandler.h"

namespace orvane {
namespace {

// Amounts are read with either decimal separator: the pages show reals with "." while the
// results are written with the user's separator.
double Number(std::string_view text) {
  return StrToFloatAnySeparator(text).value_or(0.0);
}

constexpr int NoVatMode = 2; // the item number of the mode that shows margins without VAT

} // namespace

void VatMargins::BindHandlers() {
  BindChange(Window, Changes, "cPrixVente", this, &VatMargins::cPrixVenteChange);
  BindChange(Window, Changes, "cPrixReprise", this, &VatMargins::cPrixRepriseChange);
  BindChange(Window, Changes, "cPrixGarantie", this, &VatMargins::cPrixGarantieChange);
  BindChange(Window, Changes, "cTPVO", this, &VatMargins::cTPVOChange);
  BindChange(Window, Changes, "cModeTVA", this, &VatMargins::xcModeTVAChange);
}

void VatMargins::UpdateTVAetMarges() {
  if (Record.Loading()) return;
  // The total as the server stored it with the record, not the cost grid's. A new record has
  // no costs yet: the record document is still the previous vehicle's.
  std::string frevoText;
  if (!Record.NewRecord()) {
    TXml record = Record.VODoc();
    XmlFind(record, "tVO");
    XmlValue(record, "Frevo", frevoText);
  }
  ShowWithCostTotal(Number(frevoText));
}

void VatMargins::ShowWithCostTotal(double frevo) {
  ShowAmount("cTotFrevo", "Frevo", frevo);

  const auto& mode = Window.Control<TNxComboBox>("cModeTVA");
  if (mode.ItemCount() == 0) return;
  const bool withoutVat = mode.ItemIndex() + 1 == NoVatMode;
  const double rate = VatRatePercent / 100;

  const double margin = Amount("cPrixVente") - Amount("cPrixReprise");
  ShowAmount("ccTVA", "TVA", withoutVat ? 0.0 : margin / (1 + rate) * rate);
  // The VAT counts as shown, rounded to two decimals.
  const double gross = Amount("cTPVO") + margin - Amount("ccTVA");
  const double grossMargin = withoutVat ? gross / (1 + rate) : gross;
  ShowAmount("cMBrute", "MBrute", grossMargin);
  // The gross margin is already without VAT in mode 2: the costs come off it as they are.
  ShowAmount("cMNette", "MNette", grossMargin - frevo - Amount("cPrixGarantie"));
}

// Each price and the mode change the margins; the binder has recorded the change for saving.
void VatMargins::cPrixVenteChange(TControl&) {
  UpdateTVAetMarges();
}
void VatMargins::cPrixRepriseChange(TControl&) {
  UpdateTVAetMarges();
}
void VatMargins::cPrixGarantieChange(TControl&) {
  UpdateTVAetMarges();
}
void VatMargins::cTPVOChange(TControl&) {
  UpdateTVAetMarges();
}
void VatMargins::xcModeTVAChange(TControl&) {
  UpdateTVAetMarges();
}

double VatMargins::Amount(std::string_view name) const {
  return Number(Window.Control<TCustomEdit>(name).Text());
}

void VatMargins::ShowAmount(std::string_view name, std::string_view label, double value) {
  auto& field = Window.Control<TCustomEdit>(name);
  field.SetText(FormatTwoDecimals(value));
  WriteLog("UpdateTVAetMarges - " + std::string(label) + " : " + field.Text());
}

} // namespace orvane
