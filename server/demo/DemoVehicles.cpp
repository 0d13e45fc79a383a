#include "demo/DemoVehicles.h"

#include "demo/DemoLists.h"
#include "demo/DemoPhotos.h"
#include "reports/Margins.h"
#include "schema/Schema.h"
#include "schema/SqliteStatement.h"
#include "text/TextTools.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace orvane::server {
namespace {

enum VehicleType { Used = 1, NewOrder = 2, Demonstration = 3 };

struct CostLine {
  const char* Label;
  const char* Type;
  const char* Supplier;
  double Amount;
  const char* Account;
};

constexpr std::array CostLines{
    CostLine{"Vidange et filtres", "INTERNE", "Atelier mécanique", 185.40, "6061"},
    CostLine{"Pneus avant (2)", "EXTERNE", "Pneus Express", 238.00, "6022"},
    CostLine{"Débosselage portière arrière", "EXTERNE", "Carrosserie Dumas", 350.00, "6152"},
    CostLine{"Préparation esthétique", "INTERNE", "Nettoyage Pro Auto", 120.00, "6063"},
    CostLine{"Frais de garantie", "FIXE", "", 150.00, "6160"},
    CostLine{"Contrôle technique", "EXTERNE", "Contrôle Technique Central", 78.00, "6226"},
    CostLine{"Remplacement pare-brise", "EXTERNE", "Vitrage Rhône", 420.00, "6152"},
    CostLine{"Plaquettes et disques avant", "INTERNE", "Pièces Auto Distribution", 264.90, "6022"},
    CostLine{"Révision à prévoir", "PREVISION", "", 200.00, ""},
    CostLine{"Frais de transport", "FIXE", "", 95.00, "6241"},
};

// A date as ISO text, from a day count since 1 January 2000.
std::string IsoDate(int days) {
  using namespace std::chrono;
  year_month_day date{sys_days{year{2000} / January / 1} + std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// Day numbers counted from 1 January 2000.
constexpr int Day2015 = 5479;
constexpr int Day2026 = 9497;

std::string PhotoName(int idVO, int number) {
  char name[32];
  std::snprintf(name, sizeof name, "V%07d-%02d", idVO, number);
  return name;
}

std::string Registration(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%c-%03d-%c%c", 'A' + (i * 7) % 26, 'B' + (i * 3) % 24,
                (i * 137) % 1000, 'C' + (i * 5) % 23, 'K' + (i * 11) % 15);
  return text;
}

std::string Chassis(int i) {
  char text[24];
  std::snprintf(text, sizeof text, "XO7%c%c%06dK%07d", 'A' + i % 26, 'M' + i % 13,
                100000 + i * 4231, 1000000 + i * 918273 % 9000000);
  return text;
}

std::string Energy(const std::string& version) {
  if (version.find("Électrique") != std::string::npos) return "Électrique";
  if (version.find("Hybride") != std::string::npos) return "Hybride";
  return version.find(" D ") != std::string::npos ? "Diesel" : "Essence";
}

// Codes of an equipment list: about half of them, chosen by the vehicle.
std::string EquipmentCodes(const std::vector<EquipmentCode>& codes, int seed) {
  std::string value;
  for (std::size_t k = 0; k < codes.size(); ++k)
    if ((seed + k * 3) % 5 < 3) value += std::string(";") + codes[k].Abbr;
  return value.empty() ? value : value + ";";
}

// A model of the catalogue: any model for a used vehicle, a current one with versions
// otherwise (the demonstration and new-vehicle pages list the versions).
struct Pick {
  const CatalogueMake* Make;
  const CatalogueModel* Model;
};

Pick PickModel(const std::vector<CatalogueMake>& catalogue, int i, bool current) {
  for (std::size_t step = 0;; ++step) {
    const CatalogueMake& make = catalogue[(i * 7 + step) % catalogue.size()];
    const CatalogueModel& model = make.Models[(i * 3 + step) % make.Models.size()];
    if (!current || (model.Current && !model.Versions.empty())) return {&make, &model};
  }
}

// The columns the demo fills; the others stay NULL.
constexpr std::array VehicleColumns{"idtVO",
                                    "idVO",
                                    "TypeVO",
                                    "idOwner",
                                    "Concession",
                                    "Site",
                                    "NVO",
                                    "NomImage",
                                    "InfoMarque",
                                    "InfoModele",
                                    "InfoTypeVersion",
                                    "InfoVersion",
                                    "InfoCouleur",
                                    "Carrosserie",
                                    "Energie",
                                    "BoiteVitesse",
                                    "NbPortes",
                                    "CV",
                                    "NbPlaces",
                                    "KMS",
                                    "Immatriculation",
                                    "Chassis",
                                    "MEC",
                                    "DateEntree",
                                    "Origine",
                                    "OrigineVendeur",
                                    "Destination",
                                    "LieuStockage",
                                    "Statut",
                                    "FlagPrepaMecanique",
                                    "FlagPrepaCarrosserie",
                                    "FlagPrepaEsthetique",
                                    "FlagNonDiffuse",
                                    "FlagVendu",
                                    "PrixVente",
                                    "PrixReprise",
                                    "PrixCatalogue",
                                    "CodeRemise",
                                    "TPVO",
                                    "PrixGarantie",
                                    "ModeTVA",
                                    "cTVA",
                                    "MBrute",
                                    "TotFrevo",
                                    "MNette",
                                    "TypeGarantie",
                                    "DureeGarantie",
                                    "DateValidationGarantie",
                                    "Vendeur",
                                    "Acheteur",
                                    "MtComVendeur",
                                    "TypeFinancement",
                                    "DateOrdre",
                                    "DateCdeVW",
                                    "DateDisponibilite",
                                    "DateLivraison",
                                    "Commentaires",
                                    "InfoEquiInterieur",
                                    "InfoEquiExterieur",
                                    "InfoEquiSecurite",
                                    "InfoComplement",
                                    "Frevo",
                                    "FrevoFixe",
                                    "FrevoInterne",
                                    "FrevoExterne",
                                    "FrevoPrevision"};

// "INSERT INTO tVehicles (a, b...) VALUES (:a, :b...)"
std::string InsertSql() {
  std::string columns, values;
  for (const char* column : VehicleColumns) {
    columns += columns.empty() ? "" : ", ";
    columns += column;
    values += values.empty() ? ":" : ", :";
    values += column;
  }
  return std::string("INSERT INTO ") + std::string(VehicleTable) + " (" + columns + ") VALUES (" +
         values + ")";
}

class VehicleWriter {
public:
  VehicleWriter(sqlite3* db, const std::filesystem::path& photosDir)
      : photosDir_(photosDir), vehicle_(db, InsertSql()),
        cost_(db, "INSERT INTO \"" + std::string(CostTable) +
                      "\" (idVO, DateFrevo, LibelleFrevo, NComptable, NomFournisseur, NFacture, "
                      "TypeFrevo, MontantHT) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
        photo_(db, "INSERT INTO \"" + std::string(PhotoLinkTable) +
                       "\" (idVO, NumImage, NomImage, DateImage) VALUES (?1, ?2, ?3, ?4)") {}

  void Write(const std::vector<CatalogueMake>& catalogue, int i);

private:
  // Binds a text, or NULL when it is empty.
  void BindText(const std::string& column, const std::string& text) {
    if (text.empty())
      vehicle_.BindNull(column.c_str());
    else
      vehicle_.Bind(column.c_str(), text);
  }

  std::filesystem::path photosDir_;
  SqliteStatement vehicle_;
  SqliteStatement cost_;
  SqliteStatement photo_;
};

void VehicleWriter::Write(const std::vector<CatalogueMake>& catalogue, int i) {
  const int type = i % 5 == 3 ? Demonstration : i % 5 == 4 ? NewOrder : Used;
  const DemoSite& site = DemoSites()[i % DemoSites().size()];
  const std::string concession = site.Concession;
  const int idtVO = i + 1;
  const int idVO = 1001 + i;
  const int stockNumber = 3400 + 3 * i; // gaps, so that searches meet missing numbers
  const Pick pick = PickModel(catalogue, i, type != Used);
  const auto& colours = DemoParameter("InfoCouleur");
  const std::string colour = colours[(i * 3) % colours.size()];
  const std::string typeVersion = pick.Model->Versions.empty()
                                      ? std::string()
                                      : pick.Model->Versions[(i * 5) % pick.Model->Versions.size()];
  const std::string version =
      typeVersion.empty() ? std::string("1.6 D 120 Confort BVM6") : typeVersion;
  const int entryDay = Day2026 + 150 + (i * 37) % 190;

  // Cost rows and photos of the used and demonstration vehicles.
  const int costCount = type == NewOrder ? 0 : 1 + i % 4;
  const int photoCount = type == NewOrder ? 0 : 1 + i % 3;
  std::vector<std::pair<const CostLine*, double>> costs;
  double total = 0, fixed = 0, internal = 0, external = 0, forecast = 0;
  for (int k = 0; k < costCount; ++k) {
    const CostLine& line = CostLines[(i * 3 + k) % CostLines.size()];
    double amount = line.Amount + (i % 7) * 10;
    costs.push_back({&line, amount});
    total += amount;
    std::string costType = line.Type;
    (costType == "FIXE"      ? fixed
     : costType == "INTERNE" ? internal
     : costType == "EXTERNE" ? external
                             : forecast) += amount;
  }

  SaleFigures figures;
  figures.SalePrice = 7990 + ((i * 2741) % 26) * 1000;
  figures.TradeInPrice =
      type == Used ? std::round(figures.SalePrice * 0.078) * 10 - (i % 4) * 150 : 0;
  figures.AdditionalAmount = type == Used ? (i % 3) * 150 : 0;
  figures.GuaranteeCost = type == Used ? (i % 2 ? 290 : 150) : 0;
  figures.CostTotal = total;
  figures.VatMode = i % 6 == 5 ? 2 : 1;
  const Margins margins = ComputeMargins(figures);

  const auto& salesmen = DemoSalesmen(concession);
  const auto& buyers = DemoBuyers(concession);
  auto choice = [&](std::string_view list, int seed) {
    const auto& items = DemoParameter(list);
    return std::string(items[seed % items.size()]);
  };

  vehicle_.Bind(":idtVO", idtVO).Bind(":idVO", idVO).Bind(":TypeVO", type);
  vehicle_.Bind(":idOwner", 564).Bind(":Concession", concession).Bind(":Site", site.Site);
  vehicle_.Bind(":NVO", stockNumber);
  BindText(":NomImage", photoCount ? PhotoName(idVO, 1) : "");
  vehicle_.Bind(":InfoMarque", pick.Make->Name).Bind(":InfoModele", pick.Model->Name);
  BindText(":InfoTypeVersion", type == Used ? "" : typeVersion);
  vehicle_.Bind(":InfoVersion", UpperCase(pick.Model->Name) + " " + version);
  vehicle_.Bind(":InfoCouleur", colour).Bind(":Carrosserie", choice("Carrosserie", i));
  vehicle_.Bind(":Energie", Energy(version));
  vehicle_.Bind(":BoiteVitesse",
                version.find("BVA") != std::string::npos ? "Automatique" : "Manuelle");
  vehicle_.Bind(":NbPortes", i % 4 == 1 ? 3 : 5).Bind(":CV", 4 + i % 8).Bind(":NbPlaces", 5);
  if (type == Used) vehicle_.Bind(":KMS", 12000 + (i * 7919) % 150000);
  if (type == Demonstration) vehicle_.Bind(":KMS", 450 + (i * 311) % 8000);
  if (type != NewOrder) {
    vehicle_.Bind(":Immatriculation", Registration(i)).Bind(":Chassis", Chassis(i));
    vehicle_.Bind(":MEC",
                  IsoDate(type == Used ? Day2015 + (i * 263) % 3600 : Day2026 + (i * 7) % 120));
    vehicle_.Bind(":DateEntree", IsoDate(entryDay));
  }
  if (type == Used) {
    vehicle_.Bind(":Origine", choice("Origine", i));
    vehicle_.Bind(":OrigineVendeur", choice("OrigineVendeur", i + 1));
    vehicle_.Bind(":Destination", choice("Destination", i / 3));
  }
  const auto& storage = DemoStoragePlaces(concession);
  vehicle_.Bind(":LieuStockage", storage[i % storage.size()]);
  if (type != Used) vehicle_.Bind(":Statut", choice("Statut", type == NewOrder ? 0 : 2));
  vehicle_.Bind(":FlagPrepaMecanique", i % 2).Bind(":FlagPrepaCarrosserie", i % 3 == 0);
  vehicle_.Bind(":FlagPrepaEsthetique", i % 4 != 3);
  vehicle_.Bind(":FlagNonDiffuse", type == Demonstration && i % 2).Bind(":FlagVendu", 0);
  vehicle_.Bind(":PrixVente", figures.SalePrice);
  if (type != Used) vehicle_.Bind(":PrixCatalogue", figures.SalePrice * 1.12);
  if (type == Demonstration) vehicle_.Bind(":CodeRemise", "DEMO" + std::to_string(10 + i % 5));
  if (type == Used) {
    vehicle_.Bind(":PrixReprise", figures.TradeInPrice);
    vehicle_.Bind(":TPVO", figures.AdditionalAmount);
    vehicle_.Bind(":PrixGarantie", figures.GuaranteeCost).Bind(":ModeTVA", figures.VatMode);
    vehicle_.Bind(":cTVA", margins.Vat).Bind(":MBrute", margins.GrossMargin);
    vehicle_.Bind(":TotFrevo", total).Bind(":MNette", margins.NetMargin);
    vehicle_.Bind(":TypeGarantie", choice("TypeGarantie", i));
    vehicle_.Bind(":DureeGarantie", choice("DureeGarantie", i / 2));
    vehicle_.Bind(":DateValidationGarantie", IsoDate(entryDay + 5));
    vehicle_.Bind(":MtComVendeur", 150.0 + (i % 3) * 50);
  }
  vehicle_.Bind(":Vendeur", salesmen[i % salesmen.size()]);
  vehicle_.Bind(":Acheteur", buyers[i % buyers.size()]);
  vehicle_.Bind(":TypeFinancement", choice("TypeFinancement", i));
  if (type == NewOrder) {
    vehicle_.Bind(":DateOrdre", IsoDate(entryDay - 40)).Bind(":DateCdeVW", IsoDate(entryDay - 35));
    vehicle_.Bind(":DateDisponibilite", IsoDate(entryDay + 20));
  } else if (i % 3 == 0) {
    vehicle_.Bind(":DateOrdre", IsoDate(entryDay + 30));
    vehicle_.Bind(":DateLivraison", IsoDate(entryDay + 45));
  }
  vehicle_.Bind(":Commentaires", type == NewOrder
                                     ? "Commande client, livraison à domicile souhaitée."
                                     : "Véhicule révisé, deux clés, entretien suivi.");
  const auto& lists = DemoEquipmentLists();
  for (std::size_t k = 0; k < lists.size(); ++k)
    BindText(std::string(":") + lists[k].Field,
             EquipmentCodes(lists[k].Codes, i + static_cast<int>(k)));
  if (costCount) {
    vehicle_.Bind(":Frevo", total).Bind(":FrevoFixe", fixed).Bind(":FrevoInterne", internal);
    vehicle_.Bind(":FrevoExterne", external).Bind(":FrevoPrevision", forecast);
  }
  vehicle_.Run();

  for (std::size_t k = 0; k < costs.size(); ++k) {
    const auto& [line, amount] = costs[k];
    cost_.Bind(1, idVO)
        .Bind(2, IsoDate(entryDay + 2 + 3 * static_cast<int>(k)))
        .Bind(3, line->Label);
    if (*line->Account) cost_.Bind(4, line->Account);
    if (*line->Supplier) cost_.Bind(5, line->Supplier);
    cost_.Bind(6, "F26-" + std::to_string(4100 + i * 10 + static_cast<int>(k))).Bind(7, line->Type);
    cost_.Bind(8, amount).Run();
  }
  for (int n = 1; n <= photoCount; ++n) {
    std::string name = PhotoName(idVO, n);
    photo_.Bind(1, idVO).Bind(2, n).Bind(3, name);
    photo_.Bind(4, IsoDate(entryDay + 1) + " 10:1" + std::to_string(n) + ":00").Run();
    if (!photosDir_.empty())
      WriteDemoPhoto(
          {std::to_string(stockNumber), pick.Make->Name + " " + pick.Model->Name, colour, n},
          photosDir_ / (name + ".jpg"), photosDir_ / (name + "m.jpg"));
  }
}

} // namespace

void SeedVehicles(sqlite3* db, const std::vector<CatalogueMake>& catalogue,
                  const std::filesystem::path& photosDir) {
  if (!photosDir.empty()) std::filesystem::create_directories(photosDir);
  VehicleWriter writer(db, photosDir);
  for (int i = 0; i < DemoVehicleCount; ++i)
    writer.Write(catalogue, i);
}

} // namespace orvane::server
