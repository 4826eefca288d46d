#include <gtest/gtest.h>

#include <map>

#include "interp/variables.h"

namespace {

std::map<Text, double> Contents(const VariableMap& map) {
  std::map<Text, double> out;
  for (const auto& [key, record] : map) out[key] = record.Number;
  return out;
}

// Plain keys and element keys live in different halves; a user of the map
// must still see one map: every key once, found, counted and erased alike.
TEST(VariableMapTest, BothHalvesActAsOneMap) {
  VariableMap map;
  EXPECT_TRUE(map.begin() == map.end());
  const Text keys[] = {u"X", u"A()", u"A(1)", u"B(2,3)", u"S{}", u"F(", u"()"};
  double n = 1;
  for (const Text& key : keys) map[key].Number = n++;
  EXPECT_EQ(map.size(), 7u);
  auto seen = Contents(map);
  ASSERT_EQ(seen.size(), 7u);
  n = 1;
  for (const Text& key : keys) {
    EXPECT_EQ(seen[key], n++);
    EXPECT_EQ(map.count(key), 1u);
    EXPECT_EQ(map.find(key)->first, key);
  }
  EXPECT_TRUE(map.find(u"A(2)") == map.end());
  EXPECT_FALSE(map.try_emplace(u"A(1)").second);

  // Erasing while walking, as ERASE and the scope clean-up do.
  for (auto it = map.begin(); it != map.end();)
    it = it->first.size() > 2 ? map.erase(it) : ++it;
  EXPECT_EQ(Contents(map), (std::map<Text, double>{{u"X", 1}, {u"F(", 6}, {u"()", 7}}));
  EXPECT_EQ(map.erase(u"X"), 1u);
  EXPECT_EQ(map.erase(u"X"), 0u);
}

// A record pointer is trusted only while the count of removals stands.
TEST(VariableMapTest, RemovalsAreCounted) {
  VariableMap map;
  map[u"A(1)"].Number = 1;
  uint64_t before = map.Removals();
  map.try_emplace(u"A(2)");
  map.ReserveElements(1000);
  EXPECT_EQ(map.Removals(), before);
  map.erase(u"A(2)");
  EXPECT_GT(map.Removals(), before);
  before = map.Removals();
  map.clear();
  EXPECT_GT(map.Removals(), before);
  before = map.Removals();
  map = VariableMap();
  EXPECT_GT(map.Removals(), before);
}

// Blocks come back for reuse; when all are back the pool fills its kept
// chunks again from the first and gives the others back.
TEST(VariableMapTest, PoolReusesBlocksAndKeepsAFewChunks) {
  BlockPool pool(40);
  void* a = pool.Take();
  void* b = pool.Take();
  EXPECT_NE(a, b);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t), 0u);
  pool.Give(a);
  EXPECT_EQ(pool.Take(), a);
  pool.Give(a);
  pool.Give(b);
  EXPECT_EQ(pool.Take(), a);  // the first chunk again, from its start
  pool.Give(a);

  const size_t perChunk = BlockPool::kChunkBytes / 48;
  std::vector<void*> blocks;
  for (size_t i = 0; i < perChunk * (BlockPool::kKeptChunks + 2); ++i) {
    blocks.push_back(pool.Take());
    *static_cast<char*>(blocks.back()) = 1;
  }
  EXPECT_EQ(pool.ChunkBytes(), (BlockPool::kKeptChunks + 2) * BlockPool::kChunkBytes);
  for (void* p : blocks) pool.Give(p);
  EXPECT_EQ(pool.ChunkBytes(), BlockPool::kKeptChunks * BlockPool::kChunkBytes);
  // Filled again, the kept chunks serve before any new one is made.
  blocks.clear();
  for (size_t i = 0; i < perChunk * 2; ++i) blocks.push_back(pool.Take());
  EXPECT_EQ(pool.ChunkBytes(), BlockPool::kKeptChunks * BlockPool::kChunkBytes);
  for (void* p : blocks) pool.Give(p);
}

}  // namespace
