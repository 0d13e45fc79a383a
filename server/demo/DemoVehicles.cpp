#include "demo/DemoVehicles.h"

#include "demo/DemoLists.h"
#include "demo/DemoPhotos.h"
#include "reports/Margins.h"
#include "schema/Schema.h"
#include "schema/SqliteStatement.h"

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

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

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

class VehicleWriter {
public:
  VehicleWriter(sqlite3* db, const std::filesystem::path& photosDir)
      : photosDir_(photosDir),
        vehicle_(db, R"(INSERT INTO tVehicles (idtVO, idVO, TypeVO, idOwner, Concession, Site,
            NVO, NomImage, InfoMarque, InfoModele, InfoTypeVersion, InfoVersion, InfoCouleur,
            Carrosserie, Energie, BoiteVitesse, NbPortes, CV, NbPlaces, KMS, Immatriculation,
            Chassis, MEC, DateEntree, Origine, OrigineVendeur, Destination, LieuStockage, Statut,
            FlagPrepaMecanique, FlagPrepaCarrosserie, FlagPrepaEsthetique, FlagNonDiffuse,
            FlagVendu, PrixVente, PrixReprise, PrixCatalogue, CodeRemise, TPVO, PrixGarantie,
            ModeTVA, cTVA, MBrute, TotFrevo, MNette, TypeGarantie, DureeGarantie,
            DateValidationGarantie, Vendeur, Acheteur, MtComVendeur, TypeFinancement, DateOrdre,
            DateCdeVW, DateDisponibilite, DateLivraison, Commentaires, InfoEquiInterieur,
            InfoEquiExterieur, InfoEquiSecurite, InfoComplement, Frevo, FrevoFixe, FrevoInterne,
            FrevoExterne, FrevoPrevision)
            VALUES (?1, ?2, ?3, 564, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16,
            ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33,
            ?34, ?35, ?36, ?37, ?38, ?39, ?40, ?41, ?42, ?43, ?44, ?45, ?46, ?47, ?48, ?49, ?50,
            ?51, ?52, ?53, ?54, ?55, ?56, ?57, ?58, ?59, ?60, ?61, ?62, ?63, ?64, ?65))"),
        cost_(db, "INSERT INTO \"" + std::string(CostTable) +
                      "\" (idVO, DateFrevo, LibelleFrevo, NComptable, NomFournisseur, NFacture, "
                      "TypeFrevo, MontantHT) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
        photo_(db, "INSERT INTO \"" + std::string(PhotoLinkTable) +
                       "\" (idVO, NumImage, NomImage, DateImage) VALUES (?1, ?2, ?3, ?4)") {}

  void Write(const std::vector<CatalogueMake>& catalogue, int i);

private:
  // Binds a text, or NULL when it is empty.
  void BindText(int index, const std::string& text) {
    if (text.empty())
      vehicle_.BindNull(index);
    else
      vehicle_.Bind(index, text);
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
  const auto& equipment = DemoEquipmentLists();

  vehicle_.Bind(1, idtVO).Bind(2, idVO).Bind(3, type).Bind(4, concession).Bind(5, site.Site);
  vehicle_.Bind(6, stockNumber);
  BindText(7, photoCount ? PhotoName(idVO, 1) : "");
  vehicle_.Bind(8, pick.Make->Name).Bind(9, pick.Model->Name);
  BindText(10, type == Used ? "" : typeVersion);
  vehicle_.Bind(11, Upper(pick.Model->Name) + " " + version).Bind(12, colour);
  vehicle_.Bind(13, choice("Carrosserie", i)).Bind(14, Energy(version));
  vehicle_.Bind(15, version.find("BVA") != std::string::npos ? "Automatique" : "Manuelle");
  vehicle_.Bind(16, i % 4 == 1 ? 3 : 5).Bind(17, 4 + i % 8).Bind(18, 5);
  if (type == Used) vehicle_.Bind(19, 12000 + (i * 7919) % 150000);
  if (type == Demonstration) vehicle_.Bind(19, 450 + (i * 311) % 8000);
  if (type != NewOrder) {
    vehicle_.Bind(20, Registration(i)).Bind(21, Chassis(i));
    vehicle_.Bind(22, IsoDate(type == Used ? Day2015 + (i * 263) % 3600 : Day2026 + (i * 7) % 120));
    vehicle_.Bind(23, IsoDate(entryDay));
  }
  if (type == Used) {
    vehicle_.Bind(24, choice("Origine", i)).Bind(25, choice("OrigineVendeur", i + 1));
    vehicle_.Bind(26, choice("Destination", i / 3));
  }
  vehicle_.Bind(27, DemoStoragePlaces(concession)[i % DemoStoragePlaces(concession).size()]);
  if (type != Used) vehicle_.Bind(28, choice("Statut", type == NewOrder ? 0 : 2));
  vehicle_.Bind(29, i % 2).Bind(30, i % 3 == 0).Bind(31, i % 4 != 3);
  vehicle_.Bind(32, type == Demonstration && i % 2).Bind(33, 0);
  vehicle_.Bind(34, figures.SalePrice);
  if (type == Used) vehicle_.Bind(35, figures.TradeInPrice);
  if (type != Used) vehicle_.Bind(36, figures.SalePrice * 1.12);
  if (type == Demonstration) vehicle_.Bind(37, "DEMO" + std::to_string(10 + i % 5));
  if (type == Used) {
    vehicle_.Bind(38, figures.AdditionalAmount).Bind(39, figures.GuaranteeCost);
    vehicle_.Bind(40, figures.VatMode).Bind(41, margins.Vat).Bind(42, margins.GrossMargin);
    vehicle_.Bind(43, total).Bind(44, margins.NetMargin);
    vehicle_.Bind(45, choice("TypeGarantie", i)).Bind(46, choice("DureeGarantie", i / 2));
    vehicle_.Bind(47, IsoDate(entryDay + 5));
    vehicle_.Bind(50, 150.0 + (i % 3) * 50);
  }
  vehicle_.Bind(48, salesmen[i % salesmen.size()]).Bind(49, buyers[i % buyers.size()]);
  vehicle_.Bind(51, choice("TypeFinancement", i));
  if (type == NewOrder) {
    vehicle_.Bind(52, IsoDate(entryDay - 40)).Bind(53, IsoDate(entryDay - 35));
    vehicle_.Bind(54, IsoDate(entryDay + 20));
  } else if (i % 3 == 0) {
    vehicle_.Bind(52, IsoDate(entryDay + 30)).Bind(55, IsoDate(entryDay + 45));
  }
  vehicle_.Bind(56, type == NewOrder ? "Commande client, livraison à domicile souhaitée."
                                     : "Véhicule révisé, deux clés, entretien suivi.");
  for (int list = 0; list < 4; ++list)
    BindText(57 + list, EquipmentCodes(equipment[list].Codes, i + list));
  if (costCount) {
    vehicle_.Bind(61, total).Bind(62, fixed).Bind(63, internal).Bind(64, external);
    vehicle_.Bind(65, forecast);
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
          photosDir_ / (name + ".jpg"));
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
