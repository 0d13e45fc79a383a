// Many editors at once: concurrent updates and inserts lose nothing, identifiers stay unique
// and the database stays intact.
#include "ServerFixture.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ConcurrencyTest : public ServerFixture {};

TEST_F(ConcurrencyTest, ConcurrentWritesLoseNothing) {
  constexpr int kEditors = 8, kRounds = 25;
  std::vector<std::vector<std::string>> errors(kEditors), newIds(kEditors), newIdBis(kEditors);
  std::vector<std::thread> editors;
  for (int editor = 0; editor < kEditors; ++editor) {
    editors.emplace_back([&, editor] {
      // A request that fails is this editor's error: it must not end the whole test binary.
      try {
        for (int round = 0; round < kRounds; ++round) {
          std::vector<ScriptReply> replies = {
              Update("Update tVehicles set KMS=KMS+1 where (idVO=1234)"),
              Insert("Insert into [tVO - Frevo] (LibelleFrevo,MontantHT, idVO, idFrevo ) Values "
                     "('Editeur " +
                     std::to_string(editor) + "',10, 1234, :NewID)"),
              Insert("Insert into tVehicles (CV, idTVO, TypeVO, idVO, idOwner, Concession) Values "
                     "(5, :NewID, 1, :NewIDbis,564, '07')"),
              Query("SELECT count(*) AS n FROM [tVO - Frevo]")};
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
  EXPECT_THAT(db_.Rows("SELECT count(*) FROM tVehicles"), ElementsAre(std::to_string(total + 2)));
  EXPECT_THAT(db_.IntegrityFaults(), IsEmpty());
}

} // namespace
} // namespace orvane::test
