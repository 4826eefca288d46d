#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "interp/values/variables.h"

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

// One name is one key whatever its suffix, for a variable, an array and its
// elements and a STATIC's store key; a structure's members and a STATIC's
// routine keep theirs. Keys that are one hash alike, and the map keeps the
// spelling it was given first.
TEST(VariableMapTest, SpellingsOfOneNameAreOneKey) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    bool same;
  } cases[] = {
      {u"N", u"N%", true},          {u"N%", u"N!", true},         {u"N$", u"N", true},
      {u"A()", u"A%()", true},      {u"A$(3)", u"A(3)", true},    {u"A!(1,2)", u"A%(1,2)", true},
      {u"S|N%", u"S|N", true},      {u"AB", u"AB", true},         {u"N", u"M", false},
      {u"N1", u"N2", false},        {u"N", u"NN", false},         {u"AB", u"A%", false},
      {u"P.X$", u"P.X", false},     {u"P.X%", u"P.X!", false},    {u"P(1).X$", u"P(1).X", false},
      {u"F$|X", u"F|X", false},     {u"A(3)", u"A(4)", false},    {u"A()", u"A", false},
      {u"A.B%", u"A.B", false},     {u"A%(3)", u"A(3)%", false},
  };
  for (const auto& c : cases) {
    const Text a(c.a), b(c.b);
    EXPECT_EQ(SameVariableKey(a, b), c.same) << TextToUtf8(a) << " " << TextToUtf8(b);
    EXPECT_EQ(SameVariableKey(b, a), c.same) << TextToUtf8(b) << " " << TextToUtf8(a);
    if (c.same) EXPECT_EQ(VariableKeyHash()(a), VariableKeyHash()(b)) << TextToUtf8(a) << " " << TextToUtf8(b);
  }
  VariableMap map;
  VariableRecord& n = map[u"N%"];
  n.IsInteger = 1;
  n.SetInteger(4);
  map[u"P.X$"].Kind = 1;
  map[u"P.X"].SetFloat(2);
  EXPECT_EQ(map.find(u"N")->first, u"N%");
  EXPECT_EQ(map.find(u"N!")->second.Integer(), 4);
  EXPECT_FALSE(map.try_emplace(u"N$").second);
  EXPECT_EQ(map.RecordCount(), 3u);
  EXPECT_EQ(map.find(u"P.X")->second.Kind, 0);
}

// An element whose array's descriptor is in the map lives in the
// descriptor's block by position; any other element key gets a record of its
// own. Either way a key is found only as written, walking lists each made
// element once after its descriptor, and erasing, copying and swapping keep
// the elements with their arrays.
TEST(VariableMapTest, ElementsLiveInTheirArraysBlock) {
  VariableMap map;
  VariableRecord& a = map[u"A()"];
  a.Dims = 1;
  a.Bound1 = 100;
  VariableRecord& b = map[u"B$()"];
  b.Kind = 1;
  b.Dims = 2;
  b.Bound1 = 3;
  b.Bound2 = 3;

  bool made = false;
  VarRef a5 = map.Make(u"A(5)", 0, 0, &made);
  ASSERT_TRUE(a5);
  EXPECT_TRUE(made);
  ASSERT_NE(a5.Array(), nullptr) << "the element is not in the block";
  a5.SetFloat(5);
  EXPECT_TRUE(map.Make(u"A(5)", 0, 0, &made) == a5);
  EXPECT_FALSE(made);
  map.Make(u"A(100)", 0, 0).SetFloat(100);
  map.Make(u"B$(1,2)", 1, 0).SetText(u"x");
  // Outside the block or not in the usual form: records of their own.
  for (const Text& key : {u"A(101)", u"A(-1)", u"A(07)", u"C(1)"}) {
    VarRef own = map.Make(key, 0, 0);
    ASSERT_NE(own.Record(), nullptr) << TextToUtf8(key);
    own.SetFloat(-1);
  }
  EXPECT_TRUE(map.HasElementRecords());
  EXPECT_EQ(map.size(), 9u);

  EXPECT_EQ(map.find(u"A(5)")->second.Number(), 5);
  EXPECT_EQ(map.find(u"A(100)")->first, u"A(100)");
  EXPECT_EQ(map.find(u"B$(1,2)")->second.Text, u"x");
  EXPECT_EQ(map.Ref(u"B$(1,2)").Str(), u"x");
  for (const Text& other : {u"A(6)", u"A(05)", u"A(+5)", u"B$(1,02)", u"B$(2,1)", u"A(5,0)", u"a(5)"})
    EXPECT_TRUE(map.find(other) == map.end()) << TextToUtf8(other);
  EXPECT_FALSE(map.Ref(u"A(6)"));

  // Each made element right after its descriptor; the records alone skip them.
  std::vector<Text> walked;
  for (const auto& entry : map) walked.push_back(entry.first);
  auto at = [&](const Text& key) { return std::find(walked.begin(), walked.end(), key) - walked.begin(); };
  ASSERT_EQ(walked.size(), 9u);
  EXPECT_EQ(at(u"A(5)"), at(u"A()") + 1);
  EXPECT_EQ(at(u"A(100)"), at(u"A()") + 2);
  EXPECT_EQ(at(u"B$(1,2)"), at(u"B$()") + 1);
  size_t records = 0;
  for (const auto& entry : map.Records()) records += IsElementKey(entry.first) ? 0 : 1;
  EXPECT_EQ(records, 2u);

  // A copy has a block of its own.
  VariableMap copy = map;
  EXPECT_EQ(Contents(copy), Contents(map));
  copy.Make(u"A(5)", 0, 0).SetFloat(55);
  EXPECT_EQ(map.find(u"A(5)")->second.Number(), 5);

  // Erasing every element while walking leaves the descriptors.
  for (auto it = map.begin(); it != map.end();) it = IsElementKey(it->first) ? map.erase(it) : ++it;
  EXPECT_EQ(Contents(map), (std::map<Text, double>{{u"A()", 0}, {u"B$()", 0}}));
  EXPECT_FALSE(map.Ref(u"A(5)"));
  EXPECT_EQ(map.Make(u"A(5)", 0, 0).Number(), 0) << "an element made again reads 0";
  EXPECT_EQ(map.erase(u"A(5)"), 1u);
  EXPECT_EQ(map.erase(u"A(5)"), 0u);

  copy.swap(map);
  EXPECT_EQ(map.find(u"A(5)")->second.Number(), 55);
  EXPECT_TRUE(copy.find(u"A(5)") == copy.end());
  // Erasing a descriptor takes its elements with it.
  map.erase(u"A()");
  EXPECT_TRUE(map.find(u"A(100)") == map.end());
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

// A routine's LOCAL records parked between its calls stay where they lie but
// are out of every look-up, walk and count; they come back at the same
// address, in any order; a name made anew while its record is parked gets a
// record of its own, and a copy of the map holds none of them.
TEST(VariableMapTest, ParkedRecordsAreHiddenAndComeBackInPlace) {
  VariableMap map;
  map[u"P%"].SetFloat(7);
  VariableMap::value_type* b = &*map.try_emplace(u"B%").first;
  VariableMap::value_type* c = &*map.try_emplace(u"C%").first;
  VariableMap::value_type* h = &*map.try_emplace(u"H%()").first;
  map.Park(b);
  map.Park(c);
  map.Park(h);
  map.Park(h);  // parked once however often asked
  EXPECT_EQ(map.RecordCount(), 1u);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_FALSE(map.empty());
  EXPECT_EQ(Contents(map), (std::map<Text, double>{{u"P%", 7}}));
  for (const Text key : {u"B%", u"B", u"C!", u"H%()"}) {
    EXPECT_TRUE(map.find(key) == map.end()) << TextToUtf8(key);
    EXPECT_FALSE(map.Ref(key)) << TextToUtf8(key);
    EXPECT_EQ(map.erase(key), 0u) << TextToUtf8(key);
  }
  EXPECT_TRUE(map.find(u"H%(1)") == map.end());
  EXPECT_TRUE(map.IsParked(u"C%"));
  EXPECT_FALSE(map.IsParked(u"C"));  // taken back only as it was written
  EXPECT_FALSE(map.IsParked(u"P%"));
  VariableMap copy(map);
  EXPECT_EQ(copy.RecordCount(), 1u);
  EXPECT_TRUE(copy.find(u"C%") == copy.end());

  // Taken back out of order, each at its own address.
  EXPECT_EQ(map.Revive(u"C%"), c);
  EXPECT_EQ(map.Revive(u"B%"), b);
  EXPECT_EQ(map.Revive(u"B%"), nullptr);
  EXPECT_EQ(&*map.find(u"B%"), b);
  EXPECT_EQ(map.RecordCount(), 3u);
  // A parked name made anew: a fresh record, the parked one no more.
  map.Park(b);
  map.Park(c);
  map[u"B%"].SetInteger(5);
  EXPECT_NE(&*map.find(u"B%"), b);
  EXPECT_FALSE(map.IsParked(u"B%"));
  map.Put(u"C%", VariableRecord());
  EXPECT_FALSE(map.IsParked(u"C%"));
  EXPECT_EQ(map.RecordCount(), 3u);
  EXPECT_EQ(map.Revive(u"H%()"), h);
  EXPECT_EQ(map.RecordCount(), 4u);
  map.Park(b);
  map.clear();
  EXPECT_FALSE(map.IsParked(u"B%"));
  EXPECT_TRUE(map.empty());
}

// A routine's list of LOCAL records is parked in one go, and its first ones
// are taken back in one go, in their order and at the same addresses, only
// while none was taken back since and each of them is still parked; the
// rest stay parked. A look-up that missed meanwhile tells the look-up caches
// to find names afresh.
TEST(VariableMapTest, TheFrontOfAParkedListComesBackOnlyAsItWasParked) {
  VariableMap map;
  VariableMap::value_type* b = &*map.try_emplace(u"B%").first;
  VariableMap::value_type* c = &*map.try_emplace(u"C$").first;
  const std::vector<VariableMap::value_type*> both = {b, c};
  struct Case {
    const char* what;
    size_t count;
    bool takeOneFirst;
    bool missed;
    bool taken;
  };
  for (const Case& t : {Case{"all of them", 2, false, false, true}, Case{"a miss meanwhile", 2, false, true, true},
                        Case{"the first", 1, false, false, true}, Case{"more than parked", 3, false, false, false},
                        Case{"one taken back before", 1, true, false, false}}) {
    std::vector<VariableMap::value_type*> locals = both;
    map.ParkAll(locals);
    EXPECT_TRUE(locals.empty()) << t.what;
    EXPECT_EQ(map.ParkedCount(), 2u) << t.what;
    EXPECT_TRUE(map.IsParked(u"C$")) << t.what;
    if (t.takeOneFirst) EXPECT_EQ(map.Revive(u"B%"), b) << t.what;
    const uint64_t changes = PlainRecordChanges;
    if (t.missed) EXPECT_TRUE(map.find(u"Q") == map.end());
    std::vector<VariableMap::value_type*> back;
    EXPECT_EQ(map.ReviveFront(t.count, back), t.taken) << t.what;
    EXPECT_EQ(PlainRecordChanges != changes, t.missed) << t.what;
    if (t.taken) EXPECT_EQ(back, std::vector<VariableMap::value_type*>(both.begin(), both.begin() + t.count)) << t.what;
    else EXPECT_TRUE(back.empty()) << t.what;
    if (t.taken) EXPECT_EQ(&*map.find(u"B%"), b) << t.what;
    // What is left parked comes back by its key.
    const bool cLeft = !t.taken || t.count < 2;
    EXPECT_EQ(map.IsParked(u"C$"), cLeft) << t.what;
    if (cLeft) EXPECT_EQ(map.Revive(u"C$"), c) << t.what;
    if (!t.taken && !t.takeOneFirst) EXPECT_EQ(map.Revive(u"B%"), b) << t.what;
    EXPECT_EQ(map.ParkedCount(), 0u) << t.what;
  }
  // A name made anew while parked: the list's front no longer holds.
  std::vector<VariableMap::value_type*> locals = both;
  map.ParkAll(locals);
  map[u"B%"].SetInteger(1);
  std::vector<VariableMap::value_type*> back;
  EXPECT_FALSE(map.ReviveFront(1, back));
  EXPECT_NE(&*map.find(u"B%"), b);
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
