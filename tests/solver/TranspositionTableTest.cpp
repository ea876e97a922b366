// The transposition table keeps what the search relies on: every position it
// was given while there is room, also across its growth in place (entries
// kept aside for a bucket full of pinned ones included), and the pinned ones of the current
// path even when the table is full and evicts.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "solver/TranspositionTable.h"

namespace {

using solver::PositionKey;
using solver::TranspositionTable;

std::vector<PositionKey> RandomKeys(size_t count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<PositionKey> keys(count);
  for (PositionKey& k : keys) k = {rng(), static_cast<uint16_t>(rng())};
  return keys;
}

TEST(TranspositionTableTest, KeepsEveryPinnedKeyWhileItGrows) {
  TranspositionTable table(size_t{1} << 20);
  const size_t first = table.Bytes();
  // Keys that share one home bucket (the same middle bits), so that most of them lie away from it.
  std::vector<PositionKey> crowd;
  for (uint64_t k = 0; k < 12; ++k) crowd.push_back({(uint64_t{0x5A5A5} << 7) | (k << 40) | 0x11, 0x77});
  for (PositionKey k : crowd) ASSERT_TRUE(table.Insert(k));
  const std::vector<PositionKey> keys = RandomKeys(30000, 7);
  for (PositionKey k : keys) ASSERT_TRUE(table.Insert(k));
  EXPECT_GT(table.Bytes(), first) << "the table grew";
  EXPECT_LE(table.Bytes(), size_t{1} << 20);
  for (PositionKey k : crowd) EXPECT_FALSE(table.Insert(k)) << "a crowded key was lost in the growth";
  size_t lost = 0;
  for (PositionKey k : keys) lost += table.Insert(k);
  EXPECT_EQ(lost, 0u);
  EXPECT_FALSE(table.Evicted()) << "a table with room to grow forgot a position";
  // Unpinned, they may be evicted once the table has all its room, but a lookup still finds most.
  for (PositionKey k : keys) table.Unpin(k);
  for (PositionKey k : crowd) table.Unpin(k);
  for (PositionKey k : RandomKeys(30000, 8)) table.Insert(k);
  lost = 0;
  for (PositionKey k : keys) lost += table.Insert(k);
  EXPECT_LT(lost, keys.size() / 2);
}

TEST(TranspositionTableTest, ARemovedKeyIsForgottenAndItsCrowdKept) {
  TranspositionTable table(size_t{1} << 16);
  // Pinned keys of one home bucket: most lie in the buckets after it.
  std::vector<PositionKey> crowd;
  for (uint64_t k = 0; k < 20; ++k) crowd.push_back({(uint64_t{0x2B} << 7) | (k << 40) | 0x3, 0x1234});
  for (PositionKey k : crowd) ASSERT_TRUE(table.Insert(k));
  for (size_t i = 0; i < crowd.size(); i += 3) table.Remove(crowd[i]);
  for (size_t i = 0; i < crowd.size(); ++i)
    EXPECT_EQ(table.Insert(crowd[i]), i % 3 == 0) << "key " << i << (i % 3 == 0 ? " was removed" : " was kept");
  table.Remove({0x777, 1});  // never there: no harm
  for (PositionKey k : crowd) EXPECT_FALSE(table.Insert(k));
}

TEST(TranspositionTableTest, AFullTableEvictsButNeverThePath) {
  TranspositionTable table(1024);  // 128 entries
  const std::vector<PositionKey> path = RandomKeys(40, 11);
  for (PositionKey k : path) ASSERT_TRUE(table.Insert(k));
  const std::vector<PositionKey> others = RandomKeys(2000, 12);
  for (PositionKey k : others) {
    table.Insert(k);
    table.Unpin(k);
  }
  for (PositionKey k : path) EXPECT_FALSE(table.Insert(k)) << "a position on the path was evicted";
  EXPECT_TRUE(table.Evicted());
  size_t gone = 0;
  for (PositionKey k : others) gone += table.Insert(k);
  EXPECT_GT(gone, 0u) << "2,000 positions cannot all fit in 128 entries";
  table.Clear();
  for (PositionKey k : path) EXPECT_TRUE(table.Insert(k)) << "cleared";
}

TEST(TranspositionTableTest, PositionsWhoseFirstHashesMeetStayApart) {
  // A search that took one for the other would cut a branch it never saw, and could call a won hand
  // lost. Alike in the first hash, apart in the second: two positions; in both: one. Also once the
  // table has grown, which moves entries by the first hash alone.
  for (const size_t bytes : {size_t{1} << 16, size_t{1} << 22}) {
    TranspositionTable table(bytes);
    ASSERT_GE(table.CheckBits(), 10);
    const std::vector<PositionKey> keys = RandomKeys(bytes == size_t{1} << 16 ? 300 : 100000, 21);
    auto twin = [](PositionKey k, int bit) {
      return PositionKey{k.home, static_cast<uint16_t>(k.check ^ (1u << bit))};
    };
    for (PositionKey k : keys) ASSERT_TRUE(table.Insert(k));
    for (size_t i = 0; i < keys.size(); ++i) {
      const int bit = static_cast<int>(i % static_cast<size_t>(table.CheckBits()));
      EXPECT_TRUE(table.Insert(twin(keys[i], bit))) << "a different second hash, bit " << bit;
      EXPECT_FALSE(table.Insert(keys[i])) << "the same position";
    }
    // Removing one of a pair leaves the other.
    for (PositionKey k : keys) table.Remove(k);
    for (size_t i = 0; i < keys.size(); ++i)
      EXPECT_FALSE(table.Insert(twin(keys[i], static_cast<int>(i % static_cast<size_t>(table.CheckBits())))));
    for (PositionKey k : keys) EXPECT_TRUE(table.Insert(k)) << "it was removed";
    EXPECT_FALSE(table.Evicted());
  }
}

}  // namespace
