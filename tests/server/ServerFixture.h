#pragma once
// A reference server on an empty database (the schema only) with a small fixture of its own:
// concession 07 with two vehicles, 1234 and 1235, one cost row and one photo link.
#include "ScriptClient.h"
#include "support/ReferenceServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::test {

class ServerFixture : public testing::Test {
protected:
  explicit ServerFixture(ReferenceServerOptions options = {});

  // GET HttpRoot + script + "?XMLC_OutputFormat=XML&" + query, as the editor sends it.
  ScriptReply Script(const std::string& script, const std::string& query);
  // AxQuery / AxInsert / AxUpdate with the SQL text.
  ScriptReply Query(const std::string& sql) { return Script("AxQuery", "SQL=" + sql); }
  ScriptReply Insert(const std::string& sql) { return Script("AxInsert", "SQLExecute=" + sql); }
  ScriptReply Update(const std::string& sql) { return Script("AxUpdate", "SQLExecute=" + sql); }

  // The entries that orvane-server --journal prints for this server's database with `filter`
  // (--since, --vehicle), each without its closing empty line. A failed run fails the test.
  std::vector<std::string> JournalEntries(const std::vector<std::string>& filter = {});

  ReferenceServer server_;
  DatabaseFile db_;
};

// A SELECT that runs far longer than any statement deadline: a cross join of 10^9 rows.
std::string Runaway();

// An error item holding `text`, as it reads on SQLite. PostgreSQL refuses some statements
// itself before the server's own checks see them (an unknown name or function, a broken
// constraint, a table outside the client's reach), in words of its own, and the server
// refuses writes to tables that SQLite's client connection cannot even see: there the item
// may also be PostgreSQL's error or the server's refusal.
testing::Matcher<std::string> ErrorItemHolding(const std::string& text);

} // namespace orvane::test
