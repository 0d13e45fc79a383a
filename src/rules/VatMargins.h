#pragma once
// VAT and margins of a used vehicle, recomputed as its prices change.
namespace orvane {

class TAxOrvane;
class TControl;

class VatMargins {
public:
  explicit VatMargins(TAxOrvane& form) : Form(form) {}

  // Binds the five handlers to their controls; the form calls it before the first build.
  void BindHandlers();

  void UpdateTVAetMarges();
  void cPrixVenteChange(TControl& Sender);
  void cPrixRepriseChange(TControl& Sender);
  void cPrixGarantieChange(TControl& Sender);
  void cTPVOChange(TControl& Sender);
  void xcModeTVAChange(TControl& Sender);

private:
  TAxOrvane& Form;
};

} // namespace orvane
