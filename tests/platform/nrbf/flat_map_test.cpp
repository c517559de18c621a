#include "platform/nrbf/flat_map.h"

#include <gtest/gtest.h>

namespace kt::nrbf {
namespace {

// The writer empties one table per save and fills it again: what was there before is gone,
// however many times it is emptied, and growing keeps what is there now.
TEST(FlatMap, ClearForgetsEveryEntryAndTheTableFillsAgain) {
  FlatMap<int32_t, int32_t, IdHash> map;
  map.Reserve(8);
  for (int round = 0; round < 3; ++round) {
    for (int32_t k = 0; k < 6; ++k) {
      auto [value, added] = map.Insert(k * 7 + round, k + 100 * round);
      EXPECT_TRUE(added) << round << " " << k;
      EXPECT_EQ(*value, k + 100 * round);
    }
    EXPECT_EQ(map.Size(), 6u);
    for (int32_t k = 0; k < 6; ++k) {
      ASSERT_NE(map.Find(k * 7 + round), nullptr);
      EXPECT_EQ(*map.Find(k * 7 + round), k + 100 * round);
      if (round > 0) {
        EXPECT_EQ(map.Find(k * 7 + round - 1), nullptr) << "from the round before";
      }
    }
    EXPECT_FALSE(map.Insert(round, -1).second) << "already there";
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.Find(round), nullptr);
  }
  // Past its room after a clear: the rehash carries over only the entries of now.
  for (int32_t k = 0; k < 100; ++k) map.Insert(k, k);
  EXPECT_EQ(map.Size(), 100u);
  for (int32_t k = 0; k < 100; ++k) ASSERT_EQ(*map.Find(k), k);
  EXPECT_EQ(map.Find(100), nullptr);
}

}  // namespace
}  // namespace kt::nrbf
