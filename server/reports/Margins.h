#pragma once
// VAT and margins of a used-vehicle sale, computed as the editor's VO page does: VAT on the
// margin between sale and trade-in prices (mode 1), or no VAT and margins taken net of VAT
// (mode 2).
namespace orvane::server {

// The VAT rate, in percent, unless the server is told another (--vat-rate); the editor's
// vat-rate setting has the same default, so the margin sheet and the VO page agree.
inline constexpr double DefaultVatRatePercent = 19.6;

struct SaleFigures {
  double SalePrice = 0;
  double TradeInPrice = 0;
  double AdditionalAmount = 0; // TPVO, added to the gross margin
  double GuaranteeCost = 0;
  double CostTotal = 0; // reconditioning total stored with the record ("Frevo")
  int VatMode = 1;
  double VatRatePercent = DefaultVatRatePercent;
};

struct Margins {
  double Vat = 0;
  double GrossMargin = 0;
  double NetMargin = 0;
};

Margins ComputeMargins(const SaleFigures& figures);

} // namespace orvane::server
