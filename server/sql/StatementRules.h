#pragma once
// What each of the three SQL scripts accepts from the editor, and the checks of a statement
// against its script's rule that run before any database sees it, whichever the database: one
// statement, of the kind the script runs, that only adds when the script only adds, with no
// parameter but the ones the script fills in.
#include <initializer_list>
#include <string>
#include <string_view>

namespace orvane::server {

enum class ClientWrites { None, Insert, UpdateOrDelete };

struct StatementRule {
  const char* Script;
  std::initializer_list<std::string_view> Keywords; // what the statement may begin with
  ClientWrites Writes;
  std::initializer_list<std::string_view> Parameters; // named parameters it may use
};

// The column of the vehicles that the server keeps (db/VehicleVersion.h): client statements
// read it, none writes it.
inline constexpr std::string_view VersionColumn = "VersionVO";
// The parameter of a save that names the version it has seen without being refused for a newer one.
inline constexpr std::string_view SeenVersionParameter = "VersionVOSeen";

inline constexpr std::string_view NewIdMarker = ":NewID";
inline constexpr std::string_view NewIdBisMarker = ":NewIDbis";

inline const StatementRule AxQueryRule{"AxQuery", {"SELECT"}, ClientWrites::None, {}};
inline const StatementRule AxInsertRule{
    "AxInsert", {"INSERT"}, ClientWrites::Insert, {NewIdMarker, NewIdBisMarker}};
inline const StatementRule AxUpdateRule{
    "AxUpdate", {"UPDATE", "DELETE"}, ClientWrites::UpdateOrDelete, {}};
// The server's reads on the client's session inside its write (ClientSession::ReadInWrite),
// in SQLite's dialect with numbered parameters: checked as a client query is.
inline const StatementRule ReadInWriteRule{
    "La lecture pendant l'écriture", {"SELECT"}, ClientWrites::None, {"?1", "?2", "?3"}};

// Throws ScriptError with a message for the user when `sql` (UTF-8, as the editor sent it,
// before any translation) breaks `rule`.
void CheckClientStatement(std::string_view sql, const StatementRule& rule);

// Where `text` holds its first control character other than tab, CR and LF (DEL included), or
// npos: the editor's texts and statements have none.
std::size_t ControlCharacterAt(std::string_view text);

// Whether the statement's first keyword is `keyword` (an UPDATE among UPDATE or DELETE).
bool BeginsWith(std::string_view sql, std::string_view keyword);

} // namespace orvane::server
