#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "interp/variables.h"

namespace {

std::map<Text, double> Contents(const VariableMap& map) {
  std::map<Text, double> out;
  for (const auto& [key, record] : map) out[key] = record.Number();
  return out;
}

// Plain keys and element keys live in different halves; a user of the map
// must still see one map: every key once, found, counted and erased alike.
TEST(VariableMapTest, BothHalvesActAsOneMap) {
  VariableMap map;
  EXPECT_TRUE(map.begin() == map.end());
  const Text keys[] = {u"X", u"A()", u"A(1)", u"B(2,3)", u"S{}", u"F(", u"()"};
  double n = 1;
  for (const Text& key : keys) map[key].SetFloat(n++);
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

// Element keys in the usual form live in blocks by position, others in a
// table of their own: either way a key is found only as written, a record
// stays where it is while others come and go, and walking, erasing, copying
// and swapping see every record once.
TEST(VariableMapTest, ElementBlocksKeepTheMapsPromises) {
  VariableMap map;
  const Text keys[] = {u"A(0)",  u"A(63)",    u"A(64)",     u"A(100000)", u"B(1,2)", u"B(2,1)",
                       u"B(1)",  u"A(-1)",    u"A(07)",     u"A(1e3)",    u"A( 1)",  u"A(99999999999)",
                       u"X(1)",  u"LONGNAME$(5)", u"M(3,0)"};
  double n = 1;
  std::vector<VariableRecord*> records;
  for (const Text& key : keys) {
    auto [it, made] = map.try_emplace(key);
    EXPECT_TRUE(made) << TextToUtf8(key);
    it->second.SetFloat(n++);
    records.push_back(&it->second);
  }
  for (int k = 0; k < 200; ++k) map[u"C(" + IntToText(k) + u")"].SetFloat(-1);
  EXPECT_EQ(map.size(), std::size(keys) + 200);
  n = 1;
  for (size_t k = 0; k < std::size(keys); ++k) {
    auto it = map.find(keys[k]);
    ASSERT_TRUE(it != map.end()) << TextToUtf8(keys[k]);
    EXPECT_EQ(it->first, keys[k]);
    EXPECT_EQ(&it->second, records[k]) << "a record moved";
    EXPECT_EQ(it->second.Number(), n++);
  }
  // The same position written another way is another key.
  for (const Text& other : {u"A(00)", u"A(+63)", u"B(1,02)", u"B(2)", u"A(1)", u"A(64,0)", u"a(0)"})
    EXPECT_TRUE(map.find(other) == map.end()) << TextToUtf8(other);

  auto [entry, made] = map.Element(u"A", 1, 63, 0);
  EXPECT_FALSE(made);
  EXPECT_EQ(&entry->second, records[1]);
  std::tie(entry, made) = map.Element(u"B", 2, 5, 7);
  EXPECT_TRUE(made);
  EXPECT_EQ(entry->first, u"B(5,7)");
  EXPECT_TRUE(map.find(u"B(5,7)") != map.end());
  std::tie(entry, made) = map.Element(u"A", 1, -2, 0);
  EXPECT_TRUE(made);
  EXPECT_EQ(entry->first, u"A(-2)");

  VariableMap copy = map;
  EXPECT_EQ(Contents(copy), Contents(map));
  EXPECT_NE(&copy.find(u"A(63)")->second, records[1]);

  // Erase every C and every odd-numbered record while walking.
  for (auto it = map.begin(); it != map.end();)
    it = (it->first[0] == u'C' || int(it->second.Number()) % 2) ? map.erase(it) : ++it;
  std::map<Text, double> expected;
  n = 1;
  for (const Text& key : keys) {
    if (int(n) % 2 == 0) expected[key] = n;
    ++n;
  }
  expected[u"B(5,7)"] = 0;
  expected[u"A(-2)"] = 0;
  EXPECT_EQ(Contents(map), expected);
  EXPECT_EQ(map.size(), expected.size());
  for (const auto& [key, value] : expected) EXPECT_EQ(&map.find(key)->second, &map[key]);

  copy.swap(map);
  EXPECT_EQ(Contents(map).size(), std::size(keys) + 200 + 2);
  EXPECT_EQ(Contents(copy), expected);
  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(copy.begin() == copy.end());
}

// A record pointer is trusted only while the count of removals stands.
TEST(VariableMapTest, RemovalsAreCounted) {
  VariableMap map;
  map[u"A(1)"].SetFloat(1);
  uint64_t before = map.Removals();
  map.try_emplace(u"A(2)");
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
