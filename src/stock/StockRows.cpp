#include "stock/StockRows.h"

#include "record/SqlValues.h"
#include "text/Cp1252.h"
#include "text/TagReader.h"
#include "text/TextFolding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane {
namespace {

// The number that text is whole, as the server writes it; none for an empty or other text.
template <class Number> std::optional<Number> Parsed(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string TypeName(const std::string& typeVO) {
  return typeVO == "2" ? "VN" : typeVO == "3" ? "VD" : "VO";
}

} // namespace

std::string StockColumnTitle(StockColumn column) {
  static const char* const titles[StockColumnCount] = {
      "Photo",           "N°",      "Type",   "Marque", "Modèle",        "Version",
      "Immatriculation", "Couleur", "Entrée", "Jours",  "Prix de vente", "Marge nette",
      "Frevo",           "Photos",  "Vendu"};
  return Utf8ToCp1252(titles[static_cast<int>(column)]);
}

std::string StockStatement(const std::string& concession, const std::string& site,
                           const std::string& idVO) {
  std::string sql =
      "SELECT idtVO, idVO, NVO, TypeVO, InfoMarque, InfoModele, InfoVersion, Immatriculation, "
      "Chassis, InfoCouleur, DateEntree, PrixVente, MNette, TotFrevo, FlagVendu, NomImage, "
      "(SELECT count(*) FROM [tVO - Liens Images] i WHERE i.idVO=tVehicles.idVO) AS NbPhotos "
      "FROM tVehicles WHERE (Concession=" +
      SqlText(concession) + ")";
  if (site != "#" && site != "*") sql += " AND (Site=" + SqlText(site) + ")";
  if (!idVO.empty()) sql += " AND (idVO=" + SqlNumber(idVO, true).value() + ")";
  return sql + " ORDER BY NVO";
}

std::vector<StockRow> ReadStockRows(const std::string& reply, TDateTime now) {
  std::vector<StockRow> rows;
  TXml doc;
  doc.Source = reply;
  XmlFind(doc, "AxQuery");
  while (XmlNext(doc, "AXQuery") != 0) {
    StockRow& row = rows.emplace_back();
    row.IdTVO = ElementText(doc, "idtVO");
    row.IdVO = ElementText(doc, "idVO");
    row.NVO = ElementText(doc, "NVO");
    row.Number = Parsed<long long>(row.NVO);
    row.Type = TypeName(ElementText(doc, "TypeVO"));
    row.Marque = ElementText(doc, "InfoMarque");
    row.Modele = ElementText(doc, "InfoModele");
    row.Version = ElementText(doc, "InfoVersion");
    row.Immatriculation = ElementText(doc, "Immatriculation");
    row.Chassis = ElementText(doc, "Chassis");
    row.Couleur = ElementText(doc, "InfoCouleur");
    row.DateEntree = ElementText(doc, "DateEntree");
    row.Entry = StrToDate(row.DateEntree, "dd/mm/yyyy");
    // As the header strip: from midnight of the entry day, rounded, 0 without an entry date.
    if (row.Entry)
      row.Jours = static_cast<long long>(std::nearbyint(std::max(now - *row.Entry, 0.0)));
    row.PrixVente = Parsed<double>(ElementText(doc, "PrixVente"));
    row.MNette = Parsed<double>(ElementText(doc, "MNette"));
    row.TotFrevo = Parsed<double>(ElementText(doc, "TotFrevo"));
    row.NbPhotos = Parsed<long long>(ElementText(doc, "NbPhotos")).value_or(0);
    const std::string sold = ElementText(doc, "FlagVendu");
    row.Vendu = sold == "TRUE" || sold == "1";
    row.NomImage = ElementText(doc, "NomImage");
    for (const std::string* text :
         {&row.NVO, &row.Immatriculation, &row.Chassis, &row.Marque, &row.Modele, &row.Version})
      row.SearchText += FoldedText(*text) + '\n';
  }
  // The list keeps the rows for as long as it is shown: no room for more.
  rows.shrink_to_fit();
  return rows;
}

std::string FrenchAmount(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
  std::string whole(digits, std::string_view(digits).find('.'));
  std::string text;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) text += ' ';
    text += whole[i];
  }
  const bool negative = value < 0 && std::string_view(digits) != "0.00";
  return (negative ? "-" : "") + text + "," + std::string(digits).substr(whole.size() + 1);
}

std::string StockCellText(const StockRow& row, StockColumn column) {
  auto amount = [](const std::optional<double>& value) {
    return value ? FrenchAmount(*value) : std::string();
  };
  switch (column) {
  case StockColumn::Photo:
    return {};
  case StockColumn::NVO:
    return row.NVO;
  case StockColumn::Type:
    return row.Type;
  case StockColumn::Marque:
    return row.Marque;
  case StockColumn::Modele:
    return row.Modele;
  case StockColumn::Version:
    return row.Version;
  case StockColumn::Immatriculation:
    return row.Immatriculation;
  case StockColumn::Couleur:
    return row.Couleur;
  case StockColumn::DateEntree:
    return row.DateEntree;
  case StockColumn::Jours:
    return std::to_string(row.Jours);
  case StockColumn::PrixVente:
    return amount(row.PrixVente);
  case StockColumn::MNette:
    return amount(row.MNette);
  case StockColumn::TotFrevo:
    return amount(row.TotFrevo);
  case StockColumn::NbPhotos:
    return std::to_string(row.NbPhotos);
  case StockColumn::Vendu:
    return row.Vendu ? "Oui" : "Non";
  }
  return {};
}

} // namespace orvane
