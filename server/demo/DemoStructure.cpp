#include "demo/DemoStructure.h"

#include "schema/Schema.h"
#include "schema/SqliteStatement.h"

#include <string>
#include <vector>

namespace orvane::server {
namespace {

// Data types and control kinds of the structure.
enum DataType { Date = 1, Text = 2, Boolean = 3, Integer = 4, Real = 5 };
enum ControlKind {
  Button = 104,
  Edit = 109,
  CodeList = 110,
  Choice = 111,
  ChoiceByNumber = 112,
  Display = 120
};

// Editing rights: the groups, without their "USER_" prefix, that may edit a field.
constexpr const char* AllStaff = "DIRECTION;VENTE;ATELIER";
constexpr const char* Sales = "DIRECTION;VENTE";
constexpr const char* Management = "DIRECTION";
constexpr const char* Workshop = "DIRECTION;ATELIER";
constexpr const char* Nobody = ""; // display-only fields

// Text colours (Windows 0x00BBGGRR).
constexpr int Black = 0;
constexpr int Navy = 0x800000;   // amounts
constexpr int Maroon = 0x000080; // required fields

// The sheet layout: label-and-field pairs in columns, one row every 22 pixels. The builder
// puts a field's label 5 pixels from the sheet's edge for a left up to 93, 53 pixels before
// the left up to 400, and 22 pixels before it beyond; so the right-hand pairs give the left
// that puts their label in the gap after the middle column (the form's own control stays
// where the form has it), and the last column holds fields without a label of their own.
// A small button sits to the right of its field, so only the fields of the middle columns
// have one.
constexpr int ColumnLeft[] = {93, 244, 430, 606};
constexpr int BesideModelLeft = 612; // the type-version box, after the model's button
constexpr int FirstRowTop = 8;
constexpr int RowPitch = 22;
constexpr int Twips = 15;
// The sheets were laid out 35 pixels lower than they show (the builder subtracts it).
constexpr int TopOffset = 35;

struct FieldRow {
  const char* Name;
  const char* Caption;
  int Type;
  int Kind;
  int Left, Top, Width, Height; // pixels on the sheet
  const char* Groups;
  const char* Default = "";
  bool Required = false;
  int Color = Black;
};

// A field at a column and row of the sheet grid.
FieldRow At(int column, int row, const char* name, const char* caption, int type, int kind,
            const char* groups, int width = 90, int height = 0) {
  if (height == 0) height = (kind == Choice || kind == ChoiceByNumber) ? 22 : 20;
  return {name,  caption, type,  kind, ColumnLeft[column], FirstRowTop + row * RowPitch,
          width, height,  groups};
}

FieldRow Required(FieldRow row) {
  row.Required = true;
  row.Color = Maroon;
  return row;
}

FieldRow Amount(FieldRow row) {
  row.Color = Navy;
  return row;
}

FieldRow WithDefault(FieldRow row, const char* value) {
  row.Default = value;
  return row;
}

// The small button to the right of a field.
FieldRow ButtonBeside(const FieldRow& field, const char* name) {
  return {name, "", Text, Button, field.Left + field.Width + 2, field.Top, 22, 22, Management};
}

// A field followed by its button.
void AddWithButton(std::vector<FieldRow>& rows, FieldRow field, const char* button) {
  rows.push_back(field);
  rows.push_back(ButtonBeside(field, button));
}

// Every record page starts with its key, which has no control (width 0).
FieldRow KeyRow() {
  return {"idVO", "", Integer, Edit, 0, 0, 0, 0, Nobody};
}

std::vector<FieldRow> UsedVehicleFields() {
  std::vector<FieldRow> rows{KeyRow()};
  rows.push_back(Required(At(0, 0, "NVO", "N° VO:", Integer, Edit, Sales)));
  rows.push_back(
      Required(WithDefault(At(1, 0, "DateEntree", "Entrée:", Date, Edit, Sales), "now")));
  AddWithButton(rows, Required(At(2, 0, "Site", "Site:", Text, Choice, Sales)), "zSite");
  rows.push_back(Required(At(0, 1, "InfoMarque", "Marque:", Text, Choice, AllStaff)));
  AddWithButton(rows, Required(At(1, 1, "InfoModele", "Modèle:", Text, Choice, AllStaff)),
                "zInfoModele");
  AddWithButton(rows, At(2, 1, "LieuStockage", "Stockage:", Text, Choice, AllStaff),
                "zLieuStockage");
  rows.push_back(At(0, 2, "InfoVersion", "Version:", Text, Edit, AllStaff, 230, 33));
  AddWithButton(rows, WithDefault(At(2, 2, "Origine", "Origine:", Text, Choice, Sales), "Reprise"),
                "zOrigine");
  AddWithButton(rows, At(2, 3, "OrigineVendeur", "Vendu par:", Text, Choice, Sales),
                "zOrigineVendeur");
  rows.push_back(At(0, 4, "CV", "CV:", Integer, Edit, AllStaff));
  AddWithButton(rows, At(1, 4, "InfoCouleur", "Couleur:", Text, Choice, AllStaff), "zInfoCouleur");
  AddWithButton(rows, At(2, 4, "Destination", "Destination:", Text, Choice, Sales), "zDestination");
  rows.push_back(At(0, 5, "KMS", "Kilomètres:", Integer, Edit, AllStaff));
  rows.push_back(At(1, 5, "MEC", "MEC:", Date, Edit, AllStaff));
  AddWithButton(rows, At(2, 5, "Carrosserie", "Carrosserie:", Text, Choice, AllStaff),
                "zCarrosserie");
  rows.push_back(WithDefault(At(0, 6, "NbPlaces", "Places:", Integer, Edit, AllStaff), "5"));
  AddWithButton(rows, WithDefault(At(1, 6, "NbPortes", "Portes:", Integer, Choice, AllStaff), "5"),
                "zNbPortes");
  AddWithButton(rows, At(2, 6, "Energie", "Énergie:", Text, Choice, AllStaff), "zEnergie");
  rows.push_back(At(0, 7, "Immatriculation", "Immat.:", Text, Edit, AllStaff));
  AddWithButton(rows, At(1, 7, "BoiteVitesse", "Boîte:", Text, Choice, AllStaff), "zBoiteVitesse");
  rows.push_back(At(2, 7, "NomImage", "Photo:", Text, Edit, Nobody));
  rows.push_back(At(0, 8, "Chassis", "Châssis:", Text, Edit, AllStaff, 245));
  rows.push_back(WithDefault(
      At(2, 8, "FlagPrepaMecanique", "Prépa. méca.:", Boolean, Choice, Workshop, 55), "FALSE"));
  rows.push_back(Required(Amount(At(0, 9, "PrixVente", "Prix vente:", Real, Edit, Sales))));
  rows.push_back(Amount(At(1, 9, "PrixReprise", "Reprise:", Real, Edit, Management)));
  rows.push_back(WithDefault(
      At(2, 9, "FlagPrepaCarrosserie", "Prépa. carr.:", Boolean, Choice, Workshop, 55), "FALSE"));
  rows.push_back(Amount(At(0, 10, "TPVO", "TPVO:", Real, Edit, Management)));
  rows.push_back(Amount(At(1, 10, "PrixGarantie", "Garantie:", Real, Edit, Management)));
  rows.push_back(WithDefault(
      At(2, 10, "FlagPrepaEsthetique", "Prépa. esth.:", Boolean, Choice, Workshop, 55), "FALSE"));
  rows.push_back(
      WithDefault(At(0, 11, "ModeTVA", "Mode TVA:", Integer, ChoiceByNumber, Management), "1"));
  rows.push_back(Amount(At(1, 11, "MtComVendeur", "Com. v.:", Real, Edit, Management)));
  rows.push_back(Amount(At(2, 11, "cTVA", "TVA:", Real, Edit, Nobody)));
  rows.push_back(At(0, 12, "DateValidationGarantie", "Garantie le:", Date, Edit, Sales));
  AddWithButton(rows, At(1, 12, "TypeGarantie", "Garantie:", Text, Choice, Sales), "zTypeGarantie");
  AddWithButton(rows, At(2, 12, "DureeGarantie", "Durée:", Text, Choice, Sales), "zDureeGarantie");
  // The margins and the cost total have fixed labels of the form's own.
  rows.push_back(At(0, 13, "Intermediaire", "Interméd.:", Text, Edit, Sales));
  rows.push_back(Amount(At(1, 13, "MtComIntermediaire", "Com. i.:", Real, Edit, Management)));
  rows.push_back(Amount(At(2, 13, "MBrute", "", Real, Edit, Nobody)));
  rows.push_back(Amount(At(0, 14, "MontantReprise", "Mt reprise:", Real, Edit, Management)));
  rows.push_back(At(1, 14, "CommentaireReprise", "Rem.:", Text, Edit, Sales));
  rows.push_back(Amount(At(2, 14, "TotFrevo", "", Real, Edit, Nobody)));
  rows.push_back(Amount(At(0, 15, "CP", "Capital:", Real, Edit, Sales)));
  AddWithButton(rows, At(1, 15, "TypeFinancement", "Financ.:", Text, Choice, Sales),
                "zTypeFinancement");
  rows.push_back(Amount(At(2, 15, "MNette", "", Real, Edit, Nobody)));
  rows.push_back(Amount(At(0, 16, "VFinancement", "Financé:", Real, Edit, Sales)));
  rows.push_back(Amount(At(1, 16, "ComFinancement", "Com. f.:", Real, Edit, Management)));
  AddWithButton(rows, At(2, 16, "Vendeur", "Vendeur:", Text, Choice, Sales), "zVendeur");
  rows.push_back(At(0, 17, "DateOrdre", "Ordre:", Date, Edit, Sales));
  rows.push_back(At(1, 17, "DateDisponibilite", "Dispo.:", Date, Edit, Sales));
  AddWithButton(rows, At(2, 17, "Acheteur", "Acheteur:", Text, Choice, Management), "zAcheteur");
  rows.push_back(At(0, 18, "DateLivraison", "Livraison:", Date, Edit, Sales));
  rows.push_back(At(1, 18, "DatePresFinancement", "Prés. f.:", Date, Edit, Sales));
  rows.push_back(At(2, 18, "DatePaiement", "Paiement:", Date, Edit, Management));
  rows.push_back(At(0, 19, "Commentaires", "Remarques:", Text, Edit, AllStaff, 260, 49));
  return rows;
}

// The make, the model with its button and the catalogue version beside it.
void AddMakeAndModel(std::vector<FieldRow>& rows, int row, const char* groups) {
  rows.push_back(Required(At(0, row, "InfoMarque", "Marque:", Text, Choice, groups, 149)));
  AddWithButton(rows, Required(At(2, row, "InfoModele", "Modèle:", Text, Choice, groups)),
                "zInfoModele");
  FieldRow version = At(3, row, "InfoTypeVersion", "", Text, Choice, groups, 115);
  version.Left = BesideModelLeft;
  rows.push_back(version);
}

std::vector<FieldRow> DemonstrationVehicleFields() {
  std::vector<FieldRow> rows{KeyRow()};
  rows.push_back(Required(At(0, 0, "NVO", "N° VD:", Integer, Edit, Sales)));
  rows.push_back(At(1, 0, "MEC", "MEC:", Date, Edit, AllStaff));
  AddWithButton(rows, Required(At(2, 0, "Site", "Site:", Text, Choice, Sales)), "zSite");
  AddMakeAndModel(rows, 1, AllStaff);
  rows.push_back(At(0, 2, "InfoVersion", "Version:", Text, Edit, AllStaff, 230, 33));
  AddWithButton(rows, At(2, 2, "Statut", "Statut:", Text, Choice, Sales), "zStatut");
  AddWithButton(rows, At(2, 3, "InfoCouleur", "Couleur:", Text, Choice, AllStaff), "zInfoCouleur");
  rows.push_back(At(0, 4, "CV", "CV:", Integer, Edit, AllStaff));
  AddWithButton(rows, WithDefault(At(1, 4, "NbPortes", "Portes:", Integer, Choice, AllStaff), "5"),
                "zNbPortes");
  AddWithButton(rows, At(2, 4, "Carrosserie", "Carrosserie:", Text, Choice, AllStaff),
                "zCarrosserie");
  rows.push_back(At(0, 5, "KMS", "Kilomètres:", Integer, Edit, AllStaff));
  AddWithButton(rows, At(1, 5, "BoiteVitesse", "Boîte:", Text, Choice, AllStaff), "zBoiteVitesse");
  AddWithButton(rows, At(2, 5, "Energie", "Énergie:", Text, Choice, AllStaff), "zEnergie");
  rows.push_back(WithDefault(At(0, 6, "NbPlaces", "Places:", Integer, Edit, AllStaff), "5"));
  rows.push_back(At(1, 6, "Immatriculation", "Immat.:", Text, Edit, AllStaff));
  rows.push_back(At(2, 6, "NomImage", "Photo:", Text, Edit, Nobody));
  rows.push_back(At(0, 7, "Chassis", "Châssis:", Text, Edit, AllStaff, 245));
  rows.push_back(Amount(At(2, 7, "PrixCatalogue", "Prix catalogue:", Real, Edit, Sales)));
  rows.push_back(Required(Amount(At(0, 8, "PrixVente", "Prix vente:", Real, Edit, Sales))));
  rows.push_back(At(1, 8, "CodeRemise", "Remise:", Text, Edit, Management));
  rows.push_back(
      WithDefault(At(2, 8, "FlagNonDiffuse", "Non diffusé:", Boolean, Choice, Sales, 55), "FALSE"));
  rows.push_back(WithDefault(At(0, 9, "FlagVendu", "Vendu:", Boolean, Choice, Sales, 55), "FALSE"));
  rows.push_back(At(0, 10, "Commentaires", "Remarques:", Text, Edit, AllStaff, 260, 49));
  return rows;
}

std::vector<FieldRow> NewVehicleOrderFields() {
  std::vector<FieldRow> rows{KeyRow()};
  rows.push_back(Required(At(0, 0, "NVO", "N° VN:", Integer, Edit, Sales)));
  rows.push_back(
      Required(WithDefault(At(1, 0, "DateOrdre", "Cde le:", Date, Edit, Sales), "now")));
  AddWithButton(rows, Required(At(2, 0, "Site", "Site:", Text, Choice, Sales)), "zSite");
  AddMakeAndModel(rows, 1, Sales);
  rows.push_back(At(0, 2, "InfoVersion", "Version:", Text, Edit, Sales, 230, 33));
  AddWithButton(rows, At(2, 2, "Vendeur", "Vendeur:", Text, Choice, Sales), "zVendeur");
  AddWithButton(rows, At(2, 3, "Acheteur", "Acheteur:", Text, Choice, Management), "zAcheteur");
  rows.push_back(At(0, 4, "DateCdeVW", "Cde usine:", Date, Edit, Sales));
  rows.push_back(At(1, 4, "DateDisponibilite", "Dispo.:", Date, Edit, Sales));
  rows.push_back(At(2, 4, "DateLivraison", "Livraison:", Date, Edit, Sales));
  rows.push_back(At(0, 5, "DateAnnulation", "Annulation:", Date, Edit, Management));
  rows.push_back(At(1, 5, "DatePaiement", "Paiement:", Date, Edit, Management));
  AddWithButton(rows, At(2, 5, "TypeFinancement", "Financement:", Text, Choice, Sales),
                "zTypeFinancement");
  rows.push_back(Amount(At(0, 6, "CP", "Capital:", Real, Edit, Sales)));
  rows.push_back(Amount(At(1, 6, "VFinancement", "Financé:", Real, Edit, Sales)));
  rows.push_back(At(2, 6, "DatePresFinancement", "Prés. fin.:", Date, Edit, Sales));
  rows.push_back(Amount(At(0, 7, "ComFinPrevue", "Com. prévue:", Real, Edit, Management)));
  rows.push_back(Amount(At(1, 7, "ComFinRecue", "Reçue:", Real, Edit, Management)));
  rows.push_back(At(0, 8, "ReprNVO", "Reprise N°:", Integer, Edit, Sales));
  rows.push_back(Amount(At(1, 8, "ReprPrix", "Prix:", Real, Edit, Management)));
  rows.push_back(At(0, 9, "ReprMarque", "Marque rep.:", Text, Choice, Sales, 149));
  rows.push_back(At(2, 9, "ReprModele", "Modèle rep.:", Text, Edit, Sales, 149, 22));
  rows.push_back(At(0, 10, "Commentaires", "Remarques:", Text, Edit, Sales, 260, 49));
  return rows;
}

std::vector<FieldRow> EquipmentFields() {
  std::vector<FieldRow> rows{KeyRow()};
  const char* lists[][3] = {{"InfoEquiInterieur", "Intérieur", "zCmdEquiInt"},
                            {"InfoEquiExterieur", "Extérieur", "zCmdEquiExt"},
                            {"InfoEquiSecurite", "Sécurité", "zCmdEquiSec"},
                            {"InfoComplement", "Informations", "zCmdEquiInf"}};
  for (int i = 0; i < 4; ++i) {
    int left = i * 204;
    int height = i == 3 ? 145 : 377;
    rows.push_back({lists[i][0], lists[i][1], Text, CodeList, left, 24, 201, height, AllStaff});
    rows.push_back({lists[i][2], "", Text, Button, left, 24 + height + 4, 22, 22, Management});
  }
  return rows;
}

// The cost totals are computed by the editor: display only. The month-end ones are never
// saved; the others are stored with the record (the margins read "Frevo").
std::vector<FieldRow> CostFields() {
  std::vector<FieldRow> rows{KeyRow()};
  const char* columns[][5] = {
      {"FrevoPrevFDM", "FrevoFixeFDM", "FrevoIntFDM", "FrevoExtFDM", "FrevoTotFDM"},
      {"FrevoPrevision", "FrevoFixe", "FrevoInterne", "FrevoExterne", "Frevo"}};
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 5; ++row)
      rows.push_back(Amount({columns[column][row], "", Real, Edit, 620 + column * 100,
                             300 + row * 22, 92, 20, Nobody}));
  return rows;
}

std::vector<FieldRow> PhotoFields() {
  return {KeyRow(),
          {"ListImageVO", "Photos du véhicule", Text, Display, 420, 48, 300, 200, Nobody}};
}

struct GridColumn {
  const char* Name;
  const char* Caption;
  int Type;
  int Kind;
  int Width; // pixels; 0 hides the column
  bool Required;
};

// The eight described columns of the cost grid, in column order.
constexpr GridColumn CostGridColumns[] = {
    {"idFrevo", "N°", Integer, Edit, 0, false},
    {"DateFrevo", "Date", Date, Edit, 90, true},
    {"LibelleFrevo", "Libellé", Text, Edit, 210, true},
    {"NComptable", "N° compta.", Text, Edit, 70, false},
    {"NomFournisseur", "Fournisseur", Text, Choice, 150, false},
    {"NFacture", "N° facture", Text, Edit, 80, false},
    {"TypeFrevo", "Type", Text, Choice, 90, true},
    {"MontantHT", "Montant HT", Real, Edit, 90, true},
};

class StructureWriter {
public:
  explicit StructureWriter(sqlite3* db)
      : insert_(db, R"(INSERT INTO tStructure (descInfo, idNum, txtInfo, vInfo, tag, defval, width,
                       "left", "top", height, color, tInfo, tControl, "notNull")
                       VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14))") {}

  void Page(const char* typeSuffix, int number, const char* caption, const char* rowKey,
            std::string_view table, const char* prefix) {
    insert_.Bind(1, typeSuffix).Bind(2, std::to_string(number)).Bind(3, caption).Bind(4, rowKey);
    insert_.Bind(5, table).Bind(6, prefix).Bind(14, 0);
    insert_.Run();
  }

  void Fields(const char* rowKey, const std::vector<FieldRow>& rows) {
    for (const FieldRow& row : rows) {
      insert_.Bind(1, rowKey).Bind(3, row.Caption).Bind(4, row.Name).Bind(5, row.Groups);
      insert_.Bind(6, row.Default).Bind(7, row.Width * Twips).Bind(8, row.Left * Twips);
      insert_.Bind(9, (row.Top + TopOffset) * Twips).Bind(10, row.Height * Twips);
      insert_.Bind(11, row.Color).Bind(12, row.Type).Bind(13, row.Kind);
      insert_.Bind(14, row.Required ? 1 : 0);
      insert_.Run();
    }
  }

  void Grid() {
    for (const GridColumn& column : CostGridColumns) {
      insert_.Bind(1, "gFrev").Bind(3, column.Caption).Bind(4, column.Name).Bind(7, column.Width);
      insert_.Bind(12, column.Type).Bind(13, column.Kind).Bind(14, column.Required ? 1 : 0);
      insert_.Run();
    }
  }

private:
  SqliteStatement insert_;
};

} // namespace

void SeedStructure(sqlite3* db) {
  StructureWriter structure(db);
  // Page rows first: page 0 names the record table every record page writes to.
  structure.Page("_TVO", 0, "VO", "TVO", VehicleTable, "");
  structure.Page("_TVO", 1, "VO", "VO", VehicleTable, "c");
  structure.Page("_TVO", 4, "Equipements", "EQUIP", VehicleTable, "c");
  structure.Page("_TVO", 5, "Frevo", "FREVO", CostTable, "c");
  structure.Page("_TVO", 6, "Photos", "PHOTOS", PhotoLinkTable, "c");
  structure.Page("_TVD", 0, "VD", "TVD", VehicleTable, "");
  structure.Page("_TVD", 2, "VD", "VD", VehicleTable, "cVD");
  structure.Page("_TVD", 4, "Equipements", "EQUIP", VehicleTable, "c");
  structure.Page("_TVD", 5, "Frevo", "FREVO", CostTable, "c");
  structure.Page("_TVD", 6, "Photos", "PHOTOS", PhotoLinkTable, "c");
  structure.Page("_TVN", 0, "VN", "TVN", VehicleTable, "");
  structure.Page("_TVN", 3, "VN", "VN", VehicleTable, "cVN");
  structure.Page("_TVN", 4, "Equipements", "EQUIP", VehicleTable, "c");

  structure.Fields("VO", UsedVehicleFields());
  structure.Fields("VD", DemonstrationVehicleFields());
  structure.Fields("VN", NewVehicleOrderFields());
  structure.Fields("EQUIP", EquipmentFields());
  structure.Fields("FREVO", CostFields());
  structure.Fields("PHOTOS", PhotoFields());
  structure.Grid();
}

} // namespace orvane::server
