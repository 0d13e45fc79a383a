// The server's reading of the editor's SQL over any text: the tokens must give back the text
// they cut, and the translations into SQLite and PostgreSQL and the checks of a client
// statement may refuse a statement only with a ScriptError.
#include "ScriptError.h"
#include "pg/PgCallRules.h"
#include "sql/AccessDialect.h"
#include "sql/SqlTokens.h"
#include "sql/StatementRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::server;
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  try {
    std::string joined;
    for (const SqlToken& token : TokenizeSql(sql)) {
      if (token.Text.empty()) std::abort();
      joined += token.Text;
      NameOf(token);
    }
    if (joined != sql) std::abort();
  } catch (const ScriptError&) {
    // An unclosed string, name, date or comment.
  }
  try {
    TranslateAccessSql(sql);
  } catch (const ScriptError&) {
    // As above, or a date that is not one.
  }
  static const ClientSchema schema({{"tVehicles", "idtVO", {"idtVO", "idVO", "NVO", "MEC"}},
                                    {"tVO - Frevo", "idFrevo", {"idFrevo", "idVO"}}});
  try {
    CheckPostgresCalls(TranslateAccessSqlForPostgres(sql, schema).Sql, schema);
  } catch (const ScriptError&) {
    // As above, a string form that PostgreSQL would read otherwise, or a call refused.
  }
  try {
    CheckClientStatement(sql, AxUpdateRule);
  } catch (const ScriptError&) {
    // A statement that is not one UPDATE or DELETE of plain text.
  }
  return 0;
}
