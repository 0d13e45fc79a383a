#pragma once
// A reference server on an empty database (the schema only) with a small fixture of its own:
// concession 07 with two vehicles, 1234 and 1235, one cost row and one photo link.
#include "RunawayQuery.h"
#include "ScriptClient.h"
#include "support/ReferenceServer.h"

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

} // namespace orvane::test
