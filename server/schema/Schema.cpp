#include "schema/Schema.h"

#include "schema/SchemaCatalogue.h"
#include "schema/SqliteStatement.h"
#include "sql/SqlTokens.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvane::server {
namespace {

// Column types follow the engine's storage conventions: DATE/DATETIME hold ISO text,
// BOOLEAN holds 0/1. Column names are the editor's field names.
//
// The record key is spelled "idtVO": the editor's search selects it under that spelling and
// reads the reply element of that name, and SQLite names result columns as declared.

// The application's database: the tables the editor's SQL reads and writes, and the codes
// their foreign keys need.
constexpr const char* ApplicationSchemaSql = R"sql(
-- The concession codes that vehicle records may name: a copy of the codes of tConcessions,
-- so that the foreign key of a record is checked inside this database.
CREATE TABLE tConcessionCodes (
  Concession TEXT PRIMARY KEY
);

-- The records of all three vehicle types (TypeVO 1 used, 2 new-vehicle order, 3 demonstration).
-- VersionVO is the version the server keeps (db/VehicleVersion.h), last, so that a database
-- from before it gets it in the same place.
CREATE TABLE tVehicles (
  idtVO INTEGER PRIMARY KEY,
  idVO INTEGER NOT NULL UNIQUE,
  TypeVO INTEGER NOT NULL DEFAULT 1,
  idOwner INTEGER,
  Concession TEXT REFERENCES tConcessionCodes(Concession),
  Site TEXT,
  NVO INTEGER,
  NomImage TEXT,
  InfoMarque TEXT,
  InfoModele TEXT,
  InfoTypeVersion TEXT,
  InfoVersion TEXT,
  InfoCouleur TEXT,
  Carrosserie TEXT,
  Energie TEXT,
  BoiteVitesse TEXT,
  NbPortes INTEGER,
  CV INTEGER,
  NbPlaces INTEGER,
  KMS INTEGER,
  Immatriculation TEXT,
  Chassis TEXT,
  MEC DATE,
  DateEntree DATE,
  Origine TEXT,
  OrigineVendeur TEXT,
  Destination TEXT,
  LieuStockage TEXT,
  Statut TEXT,
  FlagPrepaMecanique BOOLEAN,
  FlagPrepaCarrosserie BOOLEAN,
  FlagPrepaEsthetique BOOLEAN,
  FlagNonDiffuse BOOLEAN,
  FlagVendu BOOLEAN,
  PrixVente REAL,
  PrixReprise REAL,
  PrixCatalogue REAL,
  CodeRemise TEXT,
  TPVO REAL,
  PrixGarantie REAL,
  ModeTVA INTEGER,
  cTVA REAL,
  MBrute REAL,
  TotFrevo REAL,
  MNette REAL,
  TypeGarantie TEXT,
  DureeGarantie TEXT,
  DateValidationGarantie DATE,
  Vendeur TEXT,
  Acheteur TEXT,
  MtComVendeur REAL,
  CommentaireReprise TEXT,
  MontantReprise REAL,
  Intermediaire TEXT,
  MtComIntermediaire REAL,
  TypeFinancement TEXT,
  CP REAL,
  VFinancement REAL,
  ComFinancement REAL,
  ComFinPrevue REAL,
  ComFinRecue REAL,
  DateOrdre DATE,
  DateCdeVW DATE,
  DateAnnulation DATE,
  DateDisponibilite DATE,
  DateLivraison DATE,
  DatePresFinancement DATE,
  DatePaiement DATE,
  ReprNVO INTEGER,
  ReprMarque TEXT,
  ReprModele TEXT,
  ReprPrix REAL,
  Commentaires TEXT,
  InfoEquiInterieur TEXT,
  InfoEquiExterieur TEXT,
  InfoEquiSecurite TEXT,
  InfoComplement TEXT,
  Frevo REAL,
  FrevoFixe REAL,
  FrevoInterne REAL,
  FrevoExterne REAL,
  FrevoPrevision REAL,
  FrevoTotFDM REAL,
  FrevoFixeFDM REAL,
  FrevoIntFDM REAL,
  FrevoExtFDM REAL,
  FrevoPrevFDM REAL,
  VersionVO INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX tVehiclesByNVO ON tVehicles(Concession, NVO);

-- Reconditioning costs of a vehicle.
CREATE TABLE "tVO - Frevo" (
  idFrevo INTEGER PRIMARY KEY,
  idVO INTEGER NOT NULL REFERENCES tVehicles(idVO),
  DateFrevo DATE,
  LibelleFrevo TEXT,
  NComptable TEXT,
  NomFournisseur TEXT,
  NFacture TEXT,
  TypeFrevo TEXT,
  MontantHT REAL
);
CREATE INDEX "tVO - Frevo by vehicle" ON "tVO - Frevo"(idVO, idFrevo);

-- Photos linked to a vehicle: NomImage is the photo file name without ".jpg".
CREATE TABLE "tVO - Liens Images" (
  idImage INTEGER PRIMARY KEY,
  idVO INTEGER NOT NULL REFERENCES tVehicles(idVO),
  NumImage INTEGER NOT NULL,
  NomImage TEXT NOT NULL,
  DateImage DATETIME
);
CREATE INDEX "tVO - Liens Images by vehicle" ON "tVO - Liens Images"(idVO, NumImage);
)sql";

// The server's own database, attached as "server": what the documents and reports are built
// from, the users and the identifier counters. Client connections never open it.
constexpr const char* ServerSchemaSql = R"sql(
CREATE TABLE server.tConcessions (
  Concession TEXT PRIMARY KEY,
  Nom TEXT NOT NULL,
  Adresse TEXT,
  CodePostal TEXT,
  Ville TEXT,
  Telephone TEXT
);
CREATE TABLE server.tSites (
  Site TEXT PRIMARY KEY,
  Concession TEXT NOT NULL REFERENCES tConcessions(Concession),
  Nom TEXT NOT NULL
);
CREATE TABLE server.tGroups (
  idGroup INTEGER PRIMARY KEY,
  GName TEXT NOT NULL UNIQUE
);
CREATE TABLE server.tUsers (
  idUser INTEGER PRIMARY KEY,
  Nom TEXT NOT NULL,
  Concession TEXT NOT NULL REFERENCES tConcessions(Concession),
  Site TEXT NOT NULL
);
CREATE TABLE server.tUserGroups (
  idUser INTEGER NOT NULL REFERENCES tUsers(idUser),
  idGroup INTEGER NOT NULL REFERENCES tGroups(idGroup),
  PRIMARY KEY (idUser, idGroup)
);

-- One row per page or field of a vehicle type, or per column of the cost grid; documents
-- list them in idStruct order.
CREATE TABLE server.tStructure (
  idStruct INTEGER PRIMARY KEY,
  descInfo TEXT NOT NULL,
  idNum TEXT,
  txtInfo TEXT,
  vInfo TEXT NOT NULL,
  tag TEXT,
  defval TEXT,
  width INTEGER,
  "left" INTEGER,
  "top" INTEGER,
  height INTEGER,
  color INTEGER,
  tInfo INTEGER,
  tControl INTEGER,
  "notNull" BOOLEAN NOT NULL DEFAULT 0
);

-- Parameter lists ("Pars"): Type is a field name, "BOOLEAN", "Fournisseur" or "TypeFrevo".
-- Concession NULL means the item belongs to every concession.
CREATE TABLE server.tParametres (
  idParametre INTEGER PRIMARY KEY,
  Type TEXT NOT NULL,
  Texte TEXT NOT NULL,
  Concession TEXT REFERENCES tConcessions(Concession)
);
CREATE INDEX server.tParametresByType ON tParametres(Type, idParametre);

-- Code lists of the equipment list boxes: Liste is the field name of the list box.
CREATE TABLE server.tEquipements (
  idEquipement INTEGER PRIMARY KEY,
  Liste TEXT NOT NULL,
  Abbr TEXT NOT NULL,
  eText TEXT NOT NULL,
  UNIQUE (Liste, Abbr)
);

-- The catalogue. Makes and models no longer sold new (VendueNeuf, Actuel = 0) appear only
-- in the used-vehicle lists.
CREATE TABLE server.tMarques (
  idMarque INTEGER PRIMARY KEY,
  Marque TEXT NOT NULL UNIQUE,
  VendueNeuf BOOLEAN NOT NULL
);
CREATE TABLE server.tModeles (
  idModele INTEGER PRIMARY KEY,
  idMarque INTEGER NOT NULL REFERENCES tMarques(idMarque),
  Modele TEXT NOT NULL UNIQUE,
  Actuel BOOLEAN NOT NULL
);
CREATE INDEX server.tModelesByMarque ON tModeles(idMarque);
CREATE TABLE server.tVersions (
  idVersion INTEGER PRIMARY KEY,
  idModele INTEGER NOT NULL REFERENCES tModeles(idModele),
  Version TEXT NOT NULL
);
CREATE INDEX server.tVersionsByModele ON tVersions(idModele);

-- The last identifier handed out for each column that ":NewID" and ":NewIDbis" fill.
CREATE TABLE server.orvane_identifiers (
  TableName TEXT NOT NULL COLLATE NOCASE,
  ColumnName TEXT NOT NULL COLLATE NOCASE,
  LastValue INTEGER NOT NULL,
  PRIMARY KEY (TableName, ColumnName)
);
)sql";

// The journal of the changes that client statements made, in the server's database where they
// can't reach it: one entry per statement, with the rows it changed. Made when missing, also
// in a database from before the journal.
constexpr const char* JournalSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS server.orvane_journal (
  idJournal INTEGER PRIMARY KEY,
  ChangedAt DATETIME NOT NULL,
  Script TEXT NOT NULL,
  Statement TEXT NOT NULL,
  ClientAddress TEXT NOT NULL,
  RowsAffected INTEGER NOT NULL,
  UserName TEXT,
  ConflictVO INTEGER,
  VersionShown INTEGER,
  VersionFound INTEGER
);
-- A change refused because the record shown was an older version of the vehicle: ConflictVO
-- names the vehicle, VersionShown the version the save was made on, VersionFound the stored
-- one (and RowsAffected is 0). UserName is the desktop login the editor sent, as sent.
CREATE TABLE IF NOT EXISTS server.orvane_journal_rows (
  idJournal INTEGER NOT NULL REFERENCES orvane_journal(idJournal),
  TableName TEXT NOT NULL,
  RowKey INTEGER NOT NULL,
  idVO INTEGER
);
CREATE INDEX IF NOT EXISTS server.orvane_journal_rows_by_vehicle ON orvane_journal_rows(idVO);
-- The values a change wrote over: for each changed column of a row, the value before (NULL for
-- an insert or a NULL) and after (NULL for a delete), as ValueText's JournalText writes them.
CREATE TABLE IF NOT EXISTS server.orvane_journal_values (
  idJournal INTEGER NOT NULL REFERENCES orvane_journal(idJournal),
  TableName TEXT NOT NULL,
  RowKey INTEGER NOT NULL,
  ColumnName TEXT NOT NULL,
  OldValue TEXT,
  NewValue TEXT
);
CREATE INDEX IF NOT EXISTS server.orvane_journal_values_by_entry
  ON orvane_journal_values(idJournal);
)sql";

// The version of a vehicle is raised by every change of its row, cost rows and photo links, in
// the statement's own transaction. The update of the vehicle's row that raises it runs in a
// trigger, where recursive triggers being off keeps it from firing its own trigger again.
std::string VersionTriggersSql() {
  std::string sql = R"sql(
CREATE TRIGGER IF NOT EXISTS main.orvane_version_of_vehicle AFTER UPDATE ON tVehicles
WHEN NEW.VersionVO IS OLD.VersionVO
BEGIN
  UPDATE tVehicles SET VersionVO = OLD.VersionVO + 1 WHERE idtVO = NEW.idtVO;
END;
)sql";
  for (std::string_view table : {CostTable, PhotoLinkTable}) {
    const std::string name(table);
    auto trigger = [&](const char* event, const char* vehicles) {
      sql += "CREATE TRIGGER IF NOT EXISTS main.\"orvane_version_of " + name + " " + event +
             "\" AFTER " + event + " ON \"" + name +
             "\"\nBEGIN\n  UPDATE tVehicles SET VersionVO = VersionVO + 1 WHERE idVO IN " +
             vehicles + ";\nEND;\n";
    };
    trigger("INSERT", "(NEW.idVO)");
    trigger("UPDATE", "(OLD.idVO, NEW.idVO)");
    trigger("DELETE", "(OLD.idVO)");
  }
  return sql;
}

// The columns of the schema that a database made by an earlier version lacks, added with
// their declared type and default.
void AddMissingColumns(sqlite3* db) {
  for (const CatalogueTable& table : SchemaTables()) {
    const std::string schema(table.IsServerTable ? ServerSchema : "main");
    SqliteStatement present(db, "SELECT 1 FROM pragma_table_info(?1, ?2) WHERE name = ?3"
                                " COLLATE NOCASE");
    for (const CatalogueColumn& column : table.Columns) {
      present.Bind(1, table.Name).Bind(2, schema).Bind(3, column.Name);
      const bool found = present.Step();
      present.Reset();
      if (found) continue;
      std::string add = "ALTER TABLE " + QuotedName(schema) + "." + QuotedName(table.Name) +
                        " ADD COLUMN " + QuotedName(column.Name) + " " + column.DeclaredType;
      if (column.NotNull) add += " NOT NULL";
      if (column.Default) add += " DEFAULT " + *column.Default;
      ExecSql(db, add.c_str());
    }
  }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

} // namespace

void CreateSchema(sqlite3* db) {
  SqliteTransaction transaction(db);
  ExecSql(db, ApplicationSchemaSql);
  ExecSql(db, ServerSchemaSql);
  ExecSql(db, JournalSchemaSql);
  ExecSql(db, VersionTriggersSql().c_str());
  transaction.Commit();
}

void AddMissingServerTables(sqlite3* db) {
  SqliteTransaction transaction(db);
  ExecSql(db, JournalSchemaSql);
  AddMissingColumns(db);
  ExecSql(db, VersionTriggersSql().c_str());
  transaction.Commit();
}

std::filesystem::path ServerDatabaseFile(const std::filesystem::path& applicationFile) {
  std::filesystem::path file = applicationFile;
  file.replace_filename(applicationFile.stem().string() + "-server" +
                        applicationFile.extension().string());
  return file;
}

void AttachServerDatabase(sqlite3* db, const std::filesystem::path& serverFile) {
  SqliteStatement attach(db, "ATTACH DATABASE ?1 AS " + std::string(ServerSchema));
  attach.Bind(1, serverFile.string());
  attach.Run();
}

bool HasServerTablesInside(sqlite3* db) {
  SqliteStatement table(db, "SELECT 1 FROM main.sqlite_schema WHERE name = 'tUsers'");
  return table.Step();
}

bool IsApplicationTable(std::string_view name) {
  constexpr std::array tables{VehicleTable, CostTable, PhotoLinkTable};
  return std::any_of(tables.begin(), tables.end(),
                     [&](std::string_view table) { return EqualsIgnoringCase(table, name); });
}

} // namespace orvane::server
