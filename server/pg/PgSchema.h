#pragma once
// Both databases of the server as two schemas of one PostgreSQL database: the application's
// tables in "orvane", the server's own in "orvane_server". The tables are made from the schema
// catalogue, in the same order and with the same columns as on SQLite: INTEGER is bigint (the
// row key an identity, so that an INSERT without it gets one, as SQLite's rowid does), REAL
// double precision, DATE date, DATETIME timestamp, BOOLEAN boolean, and text sorts by its
// bytes (COLLATE "C"), as SQLite's does.
#include "schema/SchemaCatalogue.h"

#include <string>
#include <string_view>

namespace orvane::server {

inline constexpr std::string_view PgApplicationSchema = "orvane";
inline constexpr std::string_view PgServerSchema = "orvane_server";

// The table's name with its schema, both quoted.
std::string PgTableName(const CatalogueTable& table);

// Creates both schemas and their tables, and grants `clientRole` what client statements need:
// the application's schema and its three tables (SELECT, INSERT, UPDATE, DELETE), nothing more.
std::string PostgresSchemaSql(std::string_view clientRole);

// The rows a statement changes are noted by the database itself, where no text of a client
// statement can reach: a trigger after every insert, update and delete of each table of the
// application that client statements write adds a row to the session's temporary table
// ChangedRowsTable, which only the server's role writes and the session's own role may read,
// emptied at the end of each transaction. A note has the table's name, the row's key and idVO
// (after the change; an update that moves a row to another key or vehicle adds one more note for
// the row it left, as SQLite's pre-update hook does), the length of the row as text and whether the
// texts the change writes are free of control characters other than tab, CR and LF (both NULL for
// the row left). The function and the triggers are made again at every start, so that a database
// made by an older server gets them too.
// Beside each note, ChangedValuesTable holds the values the change wrote over (ChangedRow.h), by
// the note's number, with the JSON kind of the value. The same start makes the vehicles' version
// (VehicleVersion.h): its triggers and the client role's rights on the vehicles' columns.
inline constexpr std::string_view ChangedRowsTable = "pg_temp.orvane_changed_rows";
inline constexpr std::string_view ChangedValuesTable = "pg_temp.orvane_changed_values";
std::string PostgresChangeNotesSql(std::string_view clientRole);

// The tables and columns of the schema that a database made by an older server lacks.
std::string PostgresMissingSchemaSql();

} // namespace orvane::server
