#include "reports/Margins.h"

#include <cmath>

namespace orvane::server {

Margins ComputeMargins(const SaleFigures& figures) {
  const double rate = figures.VatRatePercent / 100;
  const bool netOfVat = figures.VatMode == 2;
  Margins margins;
  double difference = figures.SalePrice - figures.TradeInPrice;
  // The editor shows the VAT with two decimals and computes on with the rounded amount.
  margins.Vat = netOfVat ? 0 : std::round(difference / (1 + rate) * rate * 100) / 100;
  double gross = figures.AdditionalAmount + difference - margins.Vat;
  margins.GrossMargin = netOfVat ? gross / (1 + rate) : gross;
  // The gross margin is already net of VAT in mode 2: the costs come off it as they are.
  margins.NetMargin = margins.GrossMargin - figures.CostTotal - figures.GuaranteeCost;
  return margins;
}

} // namespace orvane::server
