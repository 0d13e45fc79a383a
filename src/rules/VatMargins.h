#pragma once
// VAT and margins of a used vehicle, recomputed as its prices change.
#include <string_view>

namespace orvane {

class ChangeTracking;
class RecordSession;
class TControl;
class TForm;

class VatMargins {
public:
  // The price and result fields are found in window by name.
  VatMargins(const RecordSession& record, ChangeTracking& changes, const TForm& window)
      : Record(record), Changes(changes), Window(window) {}

  // The VAT rate in percent, applied to the margin between sale and trade-in prices; the
  // program sets it from its settings.
  double VatRatePercent = 19.6;

  // Binds the five handlers to their controls; the form calls it before the first build.
  void BindHandlers();

  // Shows the reconditioning total stored with the record, then the VAT and the gross and
  // net margins; does nothing while a page is being built.
  void UpdateTVAetMarges();
  // As UpdateTVAetMarges with frevo as the reconditioning total: the cost grid's, when its
  // rows have just been stored and the record document still holds the former total.
  void ShowWithCostTotal(double frevo);
  void cPrixVenteChange(TControl& Sender);
  void cPrixRepriseChange(TControl& Sender);
  void cPrixGarantieChange(TControl& Sender);
  void cTPVOChange(TControl& Sender);
  void xcModeTVAChange(TControl& Sender);

private:
  // The amount in the field name, 0 when its text is no number.
  double Amount(std::string_view name) const;
  // Shows value in the field name as "0.00" and logs it under label.
  void ShowAmount(std::string_view name, std::string_view label, double value);

  const RecordSession& Record;
  ChangeTracking& Changes;
  const TForm& Window;
};

} // namespace orvane
