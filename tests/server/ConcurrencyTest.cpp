// Many editors at once: concurrent updates and inserts lose nothing, identifiers stay unique
// and the database stays intact, whether the editors share one server or are spread over two
// servers of one database.
#include "ServerFixture.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ConcurrencyTest : public ServerFixture {
protected:
  // Editor n works through servers[n % servers.size()]; then everything is checked.
  void EditorsLoseNothing(const std::vector<const ReferenceServer*>& servers) {
    constexpr int kEditors = 8, kRounds = 25;
    std::vector<std::vector<std::string>> errors(kEditors), newIds(kEditors), newIdBis(kEditors);
    std::vector<std::thread> editors;
    for (int editor = 0; editor < kEditors; ++editor) {
      editors.emplace_back([&, editor] {
        const std::string root = servers[editor % servers.size()]->HttpRoot();
        auto run = [&](const std::string& script, const std::string& query) {
          return EditorGet(root + script + "?XMLC_OutputFormat=XML&" + query);
        };
        // A request that fails is this editor's error: it must not end the whole test binary.
        try {
          for (int round = 0; round < kRounds; ++round) {
            std::vector<ScriptReply> replies = {
                run("AxUpdate", "SQLExecute=Update tVehicles set KMS=KMS+1 where (idVO=1234)"),
                run("AxInsert",
                    "SQLExecute=Insert into [tVO - Frevo] (LibelleFrevo,MontantHT, idVO, idFrevo "
                    ") Values ('Editeur " +
                        std::to_string(editor) + "',10, 1234, :NewID)"),
                run("AxInsert", "SQLExecute=Insert into tVehicles (CV, idTVO, TypeVO, idVO, "
                                "idOwner, Concession) Values (5, :NewID, 1, :NewIDbis,564, '07')"),
                run("AxQuery", "SQL=SELECT count(*) AS n FROM [tVO - Frevo]")};
            for (const ScriptReply& reply : replies)
              for (const std::string& item : LogItems(reply.Body))
                errors[editor].push_back(item);
            newIds[editor].push_back(FirstValue(replies[1].Body, "NewID"));
            newIds[editor].push_back(FirstValue(replies[2].Body, "NewID"));
            newIdBis[editor].push_back(FirstValue(replies[2].Body, "NewIDbis"));
          }
        } catch (const std::exception& failure) {
          errors[editor].push_back(failure.what());
        }
      });
    }
    for (std::thread& editor : editors)
      editor.join();

    std::set<std::string> costIds, vehicleIds, vehicleIdBis;
    for (int editor = 0; editor < kEditors; ++editor) {
      EXPECT_THAT(errors[editor], IsEmpty());
      for (std::size_t i = 0; i < newIds[editor].size(); ++i)
        (i % 2 == 0 ? costIds : vehicleIds).insert(newIds[editor][i]);
      vehicleIdBis.insert(newIdBis[editor].begin(), newIdBis[editor].end());
    }
    const std::size_t total = kEditors * kRounds;
    EXPECT_EQ(costIds.size(), total);
    EXPECT_EQ(vehicleIds.size(), total);
    EXPECT_EQ(vehicleIdBis.size(), total);
    EXPECT_THAT(db_.Rows("SELECT KMS FROM tVehicles WHERE idVO=1234"),
                ElementsAre(std::to_string(42000 + total)));
    EXPECT_THAT(db_.Rows("SELECT count(*), count(DISTINCT idFrevo) FROM \"tVO - Frevo\""),
                ElementsAre(std::to_string(total + 1) + "|" + std::to_string(total + 1)));
    // Every identifier handed out is the one stored: none was given twice or lost.
    EXPECT_THAT(db_.Rows("SELECT count(*), count(DISTINCT idtVO), count(DISTINCT idVO) FROM "
                         "tVehicles"),
                ElementsAre(std::to_string(total + 2) + "|" + std::to_string(total + 2) + "|" +
                            std::to_string(total + 2)));
    EXPECT_THAT(db_.IntegrityFaults(), IsEmpty());
  }
};

TEST_F(ConcurrencyTest, ConcurrentWritesLoseNothing) {
  EditorsLoseNothing({&server_});
}

TEST_F(ConcurrencyTest, EditorsSpreadOverTwoServersOfOneDatabaseLoseNothing) {
  ReferenceServer second({.SameDatabaseAs = &server_});
  EditorsLoseNothing({&server_, &second});
}

} // namespace
} // namespace orvane::test
