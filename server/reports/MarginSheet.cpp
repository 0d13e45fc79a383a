#include "reports/MarginSheet.h"

#include "reports/Margins.h"
#include "reports/PdfPage.h"
#include "text/TextTools.h"

#include <cstdio>

namespace orvane::server {
namespace {

std::string Percent(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string shown = text;
  if (auto point = shown.find('.'); point != std::string::npos) shown[point] = ',';
  return shown + " %";
}

struct CostTotals {
  double Fixed = 0, Internal = 0, External = 0, Other = 0;
  double All() const { return Fixed + Internal + External + Other; }
};

// The types are grouped as the cost page groups them: any letter case, and every other type
// (the empty one included) with the forecasts.
CostTotals TotalsOf(const std::vector<ReportCost>& costs) {
  CostTotals totals;
  for (const ReportCost& cost : costs) {
    const std::string type = UpperCase(cost.Type);
    (type == "FIXE"      ? totals.Fixed
     : type == "INTERNE" ? totals.Internal
     : type == "EXTERNE" ? totals.External
                         : totals.Other) += cost.Amount;
  }
  return totals;
}

} // namespace

std::string MarginSheetPdf(const ReportVehicle& vehicle, double vatRatePercent) {
  const CostTotals costs = TotalsOf(vehicle.Costs);
  SaleFigures figures;
  figures.SalePrice = vehicle.Number("PrixVente");
  figures.TradeInPrice = vehicle.Number("PrixReprise");
  figures.AdditionalAmount = vehicle.Number("TPVO");
  figures.GuaranteeCost = vehicle.Number("PrixGarantie");
  // The sheet is printed from the cost rows themselves, which are never behind the total
  // stored with the record.
  figures.CostTotal = costs.All();
  figures.VatMode = static_cast<int>(vehicle.Number("ModeTVA"));
  figures.VatRatePercent = vatRatePercent;
  const Margins margins = ComputeMargins(figures);
  const bool netOfVat = figures.VatMode == 2;

  PdfPage page;
  page.Header(vehicle.ConcessionName, vehicle.ConcessionAddress, "Feuille de marge");
  page.Title("N° " + vehicle.Text("NVO") + " - " + vehicle.Text("InfoMarque") + " " +
                 vehicle.Text("InfoModele"),
             16);
  page.Paragraph(vehicle.Text("InfoVersion"), 10);
  page.Fields({{"Immatriculation", vehicle.Text("Immatriculation")},
               {"Entrée en stock", vehicle.Text("DateEntree")},
               {"Vendeur", vehicle.Text("Vendeur")},
               {"Acheteur", vehicle.Text("Acheteur")},
               {"Site", vehicle.Text("Site")},
               {"Livraison", vehicle.Text("DateLivraison")}});

  page.Heading("Prix");
  page.TotalLine("Prix de vente TTC", Money(figures.SalePrice), false);
  page.TotalLine("Prix de reprise", Money(figures.TradeInPrice), false);
  page.TotalLine("Écart vente - reprise", Money(figures.SalePrice - figures.TradeInPrice), false);
  page.TotalLine("TPVO", Money(figures.AdditionalAmount), false);
  page.TotalLine("Garantie", Money(figures.GuaranteeCost), false);

  page.Heading("TVA et marges");
  page.TotalLine(netOfVat ? "Mode : TVA sur prix total (marges hors TVA)"
                          : "Mode : TVA sur marge, taux " + Percent(figures.VatRatePercent),
                 "", false);
  page.TotalLine("TVA", Money(margins.Vat), false);
  page.TotalLine("Marge brute", Money(margins.GrossMargin), true);
  page.TotalLine("Frais de remise en état", Money(costs.All()), false);
  page.TotalLine("Marge nette", Money(margins.NetMargin), true);

  page.Heading("Frais de remise en état");
  std::vector<std::vector<std::string>> rows;
  for (const ReportCost& cost : vehicle.Costs)
    rows.push_back(
        {cost.Date, cost.Label, cost.Supplier, cost.Invoice, cost.Type, Money(cost.Amount)});
  if (rows.empty())
    page.Paragraph("Aucun frais enregistré.");
  else
    page.Table({"Date", "Libellé", "Fournisseur", "N° facture", "Type", "Montant HT"},
               {0.12, 0.3, 0.2, 0.11, 0.13, 0.14}, rows, {5});
  page.Space(6);
  page.TotalLine("Fixe", Money(costs.Fixed), false);
  page.TotalLine("Interne", Money(costs.Internal), false);
  page.TotalLine("Externe", Money(costs.External), false);
  page.TotalLine("Prévision et autres", Money(costs.Other), false);
  page.TotalLine("Total des frais", Money(costs.All()), true);
  page.Footer("Document interne - " + vehicle.ConcessionName + " - véhicule n° " +
              vehicle.Text("NVO"));
  return page.Finish();
}

} // namespace orvane::server
