#include "photos/ScratchMemory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane {
namespace {

// A block given back serves the next request of its size; one more than twice the size asked
// for is left for a larger request; a block in use is never handed out twice. The sizes are far
// above those of the other tests, whose blocks may be kept too.
TEST(ScratchMemory, GivesBlocksBackForTheNextRequestsOfTheirSize) {
  std::uint8_t* first = nullptr;
  {
    ScratchArray<std::uint8_t> block = TakeScratch<std::uint8_t>(50'000'017);
    first = block.get();
  }
  ScratchArray<std::uint8_t> smaller = TakeScratch<std::uint8_t>(20'000'000);
  EXPECT_NE(smaller.get(), first);
  ScratchArray<std::uint8_t> again = TakeScratch<std::uint8_t>(30'000'000);
  EXPECT_EQ(again.get(), first);
  ScratchArray<std::uint8_t> another = TakeScratch<std::uint8_t>(30'000'000);
  EXPECT_NE(another.get(), first);
}

} // namespace
} // namespace orvane
