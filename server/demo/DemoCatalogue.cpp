#include "demo/DemoCatalogue.h"

#include "schema/SqliteStatement.h"

#include <array>

namespace orvane::server {
namespace {

constexpr int NormalVersionCount = 3000;
constexpr int ModelsPerMake = 8;
constexpr int NamedModelsPerMake = 4;

constexpr std::array MakeNames{"Alvarez",   "Aurelia",   "Bellamont", "Brennac",   "Castellane",
                               "Corvane",   "Dauphin",   "Dorval",    "Estrella",  "Faucon",
                               "Galliard",  "Hartmann",  "Istria",    "Jarnac",    "Kestrel",
                               "Lambrecht", "Marceau",   "Norvik",    "Orsini",    "Pellegrin",
                               "Quirinal",  "Rochemont", "Salvane",   "Tavernier", "Ulmstead",
                               "Valmont",   "Wendling",  "Ximenes",   "Ysolde",    "Zermatt"};

// Four names per make; with the numbered series they give eight models per make.
constexpr std::array ModelWords{
    "Alba",        "Brisa",    "Cirrus",      "Duna",      "Elan",    "Fiora",    "Gala",
    "Helia",       "Ibis",     "Jade",        "Kali",      "Luna",    "Mira",     "Nova",
    "Onda",        "Perla",    "Quasar",      "Riva",      "Sierra",  "Tempo",    "Umbra",
    "Vela",        "Wave",     "Xenia",       "Yara",      "Zephyr",  "Arcadia",  "Boreal",
    "Calisto",     "Dorado",   "Esprit",      "Fuego",     "Granada", "Horizon",  "Impulse",
    "Jupiter",     "Kodiak",   "Lagune",      "Mistral",   "Nomade",  "Orion",    "Prairie",
    "Quartz",      "Rallye",   "Savane",      "Toundra",   "Ultima",  "Voyager",  "Windsor",
    "Xplorer",     "Yukon",    "Zenith",      "Atlas",     "Bolero",  "Cosmo",    "Delta",
    "Equinoxe",    "Flamenco", "Galaxie",     "Hermine",   "Iroise",  "Javelle",  "Kalahari",
    "Lavande",     "Mambo",    "Nimbus",      "Oasis",     "Polaris", "Quebec",   "Rumba",
    "Solstice",    "Tango",    "Urbania",     "Vivace",    "Wapiti",  "Xylo",     "Yeti",
    "Zodiac",      "Azur",     "Baltic",      "Camargue",  "Dolce",   "Eiger",    "Fjord",
    "Garrigue",    "Hoggar",   "Izoard",      "Jura",      "Karst",   "Lozère",   "Maquis",
    "Nevada",      "Ouessant", "Pampa",       "Quiberon",  "Rivage",  "Sahel",    "Taiga",
    "Ubaye",       "Vercors",  "Wallis",      "Xaintrie",  "Yonne",   "Zanzibar", "Antibes",
    "Biarritz",    "Cassis",   "Deauville",   "Étretat",   "Figari",  "Gordes",   "Honfleur",
    "Istres",      "Juan",     "Kaysersberg", "Lourmarin", "Menton",  "Narbonne", "Oléron",
    "Porquerolles"};
static_assert(ModelWords.size() >= MakeNames.size() * NamedModelsPerMake);

constexpr std::array Engines{"1.0 T 90",        "1.2 T 110",     "1.4 T 150", "1.5 D 100",
                             "1.6 D 120",       "2.0 D 150",     "2.0 D 180", "1.6 Hybride 140",
                             "1.8 Hybride 180", "Électrique 136"};
constexpr std::array Trims{"Access", "Confort", "Élégance", "Business",
                           "Sport",  "Évasion", "Prestige", "Initiale"};
constexpr std::array Gearboxes{"BVM6", "BVA8"};
constexpr int VersionCombinations = Engines.size() * Trims.size() * Gearboxes.size();

// The k-th version text of a model: engine, trim and gearbox, then a series number once the
// combinations are used up (only very large benchmark catalogues need it).
std::string VersionText(int k) {
  int combination = k % VersionCombinations;
  std::string text = std::string(Engines[combination % Engines.size()]) + " " +
                     Trims[(combination / Engines.size()) % Trims.size()] + " " +
                     Gearboxes[combination / (Engines.size() * Trims.size())];
  if (int series = k / VersionCombinations; series > 0) text += " S" + std::to_string(series + 1);
  return text;
}

} // namespace

std::vector<CatalogueMake> MakeCatalogue(int versions) {
  if (versions <= 0) versions = NormalVersionCount;
  std::vector<CatalogueMake> catalogue;
  int currentModels = 0;
  for (std::size_t m = 0; m < MakeNames.size(); ++m) {
    // Every third make is no longer sold new: its models appear in the used-vehicle lists only.
    CatalogueMake make{MakeNames[m], m % 3 != 2, {}};
    for (int j = 0; j < ModelsPerMake; ++j) {
      std::string name = j < NamedModelsPerMake
                             ? std::string(ModelWords[m * NamedModelsPerMake + j])
                             : std::to_string((j - NamedModelsPerMake + 1) * 100 + m + 1);
      // The last named model and the last numbered one are discontinued.
      bool current = make.SoldNew && j != NamedModelsPerMake - 1 && j != ModelsPerMake - 1;
      make.Models.push_back({name, current, {}});
      currentModels += current;
    }
    catalogue.push_back(std::move(make));
  }
  // Spread the versions evenly: the first models get one more when it does not divide.
  int index = 0;
  for (CatalogueMake& make : catalogue)
    for (CatalogueModel& model : make.Models) {
      if (!model.Current) continue;
      int count = versions / currentModels + (index++ < versions % currentModels ? 1 : 0);
      for (int k = 0; k < count; ++k)
        model.Versions.push_back(VersionText(k));
    }
  return catalogue;
}

void SeedCatalogue(sqlite3* db, const std::vector<CatalogueMake>& catalogue) {
  SqliteStatement make(db, "INSERT INTO tMarques (Marque, VendueNeuf) VALUES (?1, ?2)");
  SqliteStatement model(db, "INSERT INTO tModeles (idMarque, Modele, Actuel) VALUES (?1, ?2, ?3)");
  SqliteStatement version(db, "INSERT INTO tVersions (idModele, Version) VALUES (?1, ?2)");
  for (const CatalogueMake& m : catalogue) {
    make.Bind(1, m.Name).Bind(2, m.SoldNew ? 1 : 0).Run();
    std::int64_t makeId = sqlite3_last_insert_rowid(db);
    for (const CatalogueModel& d : m.Models) {
      model.Bind(1, makeId).Bind(2, d.Name).Bind(3, d.Current ? 1 : 0).Run();
      std::int64_t modelId = sqlite3_last_insert_rowid(db);
      for (const std::string& v : d.Versions)
        version.Bind(1, modelId).Bind(2, v).Run();
    }
  }
}

} // namespace orvane::server
