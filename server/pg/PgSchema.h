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

} // namespace orvane::server
