#pragma once
// The rows of the stock list: one per vehicle of the user's concession and site, read from the
// reply of one query statement of the editor's dialect, with what the list shows of each.
#include "platform/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The columns of the list, in the order it shows them.
enum class StockColumn {
  Photo,
  NVO,
  Type,
  Marque,
  Modele,
  Version,
  Immatriculation,
  Couleur,
  DateEntree,
  Jours,
  PrixVente,
  MNette,
  TotFrevo,
  NbPhotos,
  Vendu,
};
constexpr int StockColumnCount = static_cast<int>(StockColumn::Vendu) + 1;

// The column's title (core text).
std::string StockColumnTitle(StockColumn column);

struct StockRow {
  std::string IdTVO, IdVO;
  std::string NVO; // as the server writes it
  std::optional<long long> Number;
  std::string Type; // "VO", "VD" or "VN"
  std::string Marque, Modele, Version, Immatriculation, Couleur, Chassis;
  std::string DateEntree; // dd/mm/yyyy as the server writes it, empty when none
  std::optional<TDateTime> Entry;
  long long Jours = 0; // days in stock, as the header strip counts them
  std::optional<double> PrixVente, MNette, TotFrevo;
  long long NbPhotos = 0;
  bool Vendu = false;
  std::string NomImage; // the default photo, empty when none
  // The folded texts that the filter's text box searches, one after the other.
  std::string SearchText;
};

// The statement of the rows of concession and, unless site is a wildcard ("#" or "*"), of
// site, by stock number; with idVO (digits), the row of that vehicle only. Every value is
// written by SqlValues.
std::string StockStatement(const std::string& concession, const std::string& site,
                           const std::string& idVO = {});

// The rows of an AxQuery reply of StockStatement; days in stock count up to now.
std::vector<StockRow> ReadStockRows(const std::string& reply, TDateTime now);

// The text of a row's cell as the list shows it (core text); numbers in the French way.
std::string StockCellText(const StockRow& row, StockColumn column);

// An amount as the list shows it: digits grouped by three with a blank, "," and two decimals.
std::string FrenchAmount(double value);

} // namespace orvane
