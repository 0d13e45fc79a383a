#include "demo/DemoLists.h"

#include "schema/SqliteStatement.h"

#include <stdexcept>

namespace orvane::server {
namespace {

struct Parameter {
  const char* Type;
  std::vector<const char*> Texts;
};

// Lists shared by every concession, by the field they serve ("BOOLEAN" for yes/no fields).
const std::vector<Parameter>& SharedParameters() {
  static const std::vector<Parameter> lists{
      {"BOOLEAN", {"Non", "Oui"}},
      {"Origine", {"Reprise", "Achat professionnel", "Dépôt-vente", "Importation", "Location"}},
      {"OrigineVendeur", {"Particulier", "Marchand", "Loueur", "Constructeur", "Concession"}},
      {"Carrosserie",
       {"Berline", "Break", "Citadine", "Coupé", "Cabriolet", "Monospace", "SUV", "Utilitaire"}},
      {"Energie", {"Essence", "Diesel", "Hybride", "Hybride rechargeable", "Électrique", "GPL"}},
      {"BoiteVitesse", {"Manuelle", "Automatique", "Robotisée"}},
      {"NbPortes", {"2", "3", "4", "5"}},
      {"Destination", {"Vente particulier", "Vente marchand", "Export", "Location", "Parc"}},
      {"ModeTVA", {"Sur marge", "Sur le prix"}},
      {"TypeGarantie",
       {"Garantie légale", "Garantie constructeur", "Garantie concession", "Sans garantie"}},
      {"DureeGarantie", {"3 mois", "6 mois", "12 mois", "24 mois", "36 mois"}},
      {"TypeFinancement", {"Comptant", "Crédit", "LOA", "LLD"}},
      {"InfoCouleur",
       {"Blanc", "Blanc nacré", "Noir", "Gris argent", "Gris foncé", "Bleu marine", "Bleu clair",
        "Rouge", "Vert anglais", "Beige"}},
      {"Statut", {"En commande", "En stock", "En démonstration", "Réservé", "Vendu"}},
      {"Fournisseur",
       {"Atelier mécanique", "Carrosserie Dumas", "Pneus Express", "Vitrage Rhône",
        "Sellerie Martin", "Contrôle Technique Central", "Nettoyage Pro Auto",
        "Pièces Auto Distribution"}},
      {"TypeFrevo", {"FIXE", "INTERNE", "EXTERNE", "PREVISION"}},
  };
  return lists;
}

struct ConcessionData {
  const char* Code;
  const char* Name;
  const char* Address;
  const char* PostCode;
  const char* Town;
  const char* Phone;
  std::vector<std::pair<const char*, const char*>> Sites; // code, name
  std::vector<std::string> Salesmen;
  std::vector<std::string> Buyers;
  std::vector<const char*> Storage;
};

const std::vector<ConcessionData>& Concessions() {
  static const std::vector<ConcessionData> concessions{
      {"07",
       "Garage des Cévennes",
       "12 avenue de la Gare",
       "07200",
       "Aubenas",
       "04 75 35 12 40",
       {{"AUBENAS", "Aubenas - avenue de la Gare"}, {"PRIVAS", "Privas - zone du Lac"}},
       {"Marc Aubert", "Sophie Vidal", "Julie Ferrand"},
       {"Martin Delorme", "Pierre Chabert"},
       {"Parc avant", "Parc arrière", "Atelier", "Hall d'exposition"}},
      {"69",
       "Lyon Auto Confluence",
       "85 cours Charlemagne",
       "69002",
       "Lyon",
       "04 78 42 60 15",
       {{"CONFLUENCE", "Lyon - Confluence"}, {"VILLEURBANNE", "Villeurbanne - Grand Clément"}},
       {"Karim Benali", "Claire Rousset", "Thomas Girard"},
       {"Nadia Lefèvre", "Olivier Morel"},
       {"Sous-sol", "Parking extérieur", "Atelier", "Showroom"}},
  };
  return concessions;
}

const ConcessionData& ConcessionOf(const std::string& code) {
  for (const ConcessionData& concession : Concessions())
    if (code == concession.Code) return concession;
  throw std::invalid_argument("no demo concession " + code);
}

const std::vector<EquipmentList> EquipmentLists{
    {"InfoEquiInterieur",
     {{"CLIM", "Climatisation manuelle"},
      {"CLIMA", "Climatisation automatique"},
      {"GPS", "Navigation GPS"},
      {"CUIR", "Sellerie cuir"},
      {"SC", "Sièges chauffants"},
      {"RV", "Régulateur de vitesse"},
      {"LV", "Limiteur de vitesse"},
      {"BT", "Kit mains libres Bluetooth"},
      {"RADIO", "Autoradio CD/MP3"},
      {"VE", "Vitres électriques"},
      {"VOL", "Volant cuir"},
      {"ACC", "Accoudoir central"}}},
    {"InfoEquiExterieur",
     {{"JA", "Jantes alliage"},
      {"TO", "Toit ouvrant"},
      {"TP", "Toit panoramique"},
      {"ATT", "Attelage"},
      {"MET", "Peinture métallisée"},
      {"ANTIB", "Projecteurs antibrouillard"},
      {"XEN", "Phares au xénon"},
      {"RETR", "Rétroviseurs rabattables électriquement"},
      {"BARR", "Barres de toit"},
      {"VT", "Vitres arrière surteintées"}}},
    {"InfoEquiSecurite",
     {{"ABS", "ABS"},
      {"ESP", "Contrôle de stabilité"},
      {"AIRB", "Airbags frontaux et latéraux"},
      {"AIRR", "Airbags rideaux"},
      {"RADAR", "Radar de recul"},
      {"CAM", "Caméra de recul"},
      {"ISOF", "Fixations Isofix"},
      {"ALARM", "Alarme"},
      {"PRESS", "Contrôle de pression des pneus"},
      {"FATIG", "Détecteur de fatigue"}}},
    {"InfoComplement",
     {{"1M", "Première main"},
      {"NF", "Véhicule non fumeur"},
      {"CARNET", "Carnet d'entretien"},
      {"CT", "Contrôle technique OK"},
      {"GAR", "Garantie 12 mois"},
      {"2CLES", "Double des clés"}}},
};

} // namespace

const std::vector<const char*>& DemoParameter(std::string_view type) {
  for (const Parameter& list : SharedParameters())
    if (type == list.Type) return list.Texts;
  throw std::invalid_argument("no demo parameter list " + std::string(type));
}

const std::vector<DemoSite>& DemoSites() {
  static const std::vector<DemoSite> sites = [] {
    std::vector<DemoSite> all;
    for (const ConcessionData& concession : Concessions())
      for (const auto& site : concession.Sites)
        all.push_back({concession.Code, site.first});
    return all;
  }();
  return sites;
}

const std::vector<std::string>& DemoSalesmen(const std::string& concession) {
  return ConcessionOf(concession).Salesmen;
}

const std::vector<std::string>& DemoBuyers(const std::string& concession) {
  return ConcessionOf(concession).Buyers;
}

const std::vector<const char*>& DemoStoragePlaces(const std::string& concession) {
  return ConcessionOf(concession).Storage;
}

void SeedOrganisation(sqlite3* db) {
  SqliteStatement concession(db, "INSERT INTO tConcessions VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  SqliteStatement code(db, "INSERT INTO tConcessionCodes VALUES (?1)");
  SqliteStatement site(db, "INSERT INTO tSites VALUES (?1, ?2, ?3)");
  for (const ConcessionData& data : Concessions()) {
    concession.Bind(1, data.Code).Bind(2, data.Name).Bind(3, data.Address).Bind(4, data.PostCode);
    concession.Bind(5, data.Town).Bind(6, data.Phone).Run();
    code.Bind(1, data.Code).Run();
    for (const auto& [code, name] : data.Sites)
      site.Bind(1, code).Bind(2, data.Code).Bind(3, name).Run();
  }

  // Groups carry the "USER_" prefix of the directory they come from; the structure's
  // rights name them without it.
  ExecSql(db, R"(INSERT INTO tGroups VALUES (1, 'USER_Direction'), (2, 'USER_Vente'),
                                            (3, 'USER_Atelier'), (4, 'USER_Comptabilite');
                 INSERT INTO tUsers VALUES (564, 'Martin Delorme', '07', 'AUBENAS'),
                                           (432805, 'Julie Ferrand', '07', 'PRIVAS');
                 INSERT INTO tUserGroups VALUES (564, 1), (564, 2), (564, 3), (432805, 2);)");
}

void SeedParameters(sqlite3* db, const std::vector<std::string>& makes) {
  SqliteStatement insert(db,
                         "INSERT INTO tParametres (Type, Texte, Concession) VALUES (?1, ?2, ?3)");
  for (const Parameter& list : SharedParameters())
    for (const char* text : list.Texts)
      insert.Bind(1, list.Type).Bind(2, text).Run();
  for (const std::string& make : makes)
    insert.Bind(1, "ReprMarque").Bind(2, make).Run();

  for (const ConcessionData& concession : Concessions()) {
    auto add = [&](const char* type, std::string_view text) {
      insert.Bind(1, type).Bind(2, text).Bind(3, concession.Code).Run();
    };
    for (const auto& site : concession.Sites)
      add("Site", site.first);
    for (const std::string& name : concession.Salesmen)
      add("Vendeur", name);
    for (const std::string& name : concession.Buyers)
      add("Acheteur", name);
    for (const char* place : concession.Storage)
      add("LieuStockage", place);
  }
}

const std::vector<EquipmentList>& DemoEquipmentLists() {
  return EquipmentLists;
}

void SeedEquipmentLists(sqlite3* db) {
  SqliteStatement insert(db, "INSERT INTO tEquipements (Liste, Abbr, eText) VALUES (?1, ?2, ?3)");
  for (const EquipmentList& list : EquipmentLists)
    for (const EquipmentCode& code : list.Codes)
      insert.Bind(1, list.Field).Bind(2, code.Abbr).Bind(3, code.Text).Run();
}

} // namespace orvane::server
