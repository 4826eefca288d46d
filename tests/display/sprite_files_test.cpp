// The sprite text file reader on texts in memory: header forms, pixel
// characters, comments, line endings, files that end early and headers that
// ask for too much.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "media/display/sprite_files.h"
#include "media/display/sprites.h"

namespace {

constexpr uint32_t kClear = 0xABCDEF;  // the transparent value handed in

SpriteFileContents Read(const std::string& text, int64_t maxCount = 64) {
  std::istringstream in(text);
  return ReadSpriteFile(in, kClear, maxCount);
}

std::string Rows(int n, const std::string& row) {
  std::string s;
  for (int i = 0; i < n; ++i) s += row + "\n";
  return s;
}

TEST(SpriteFileTest, HeaderGivesWidthCountAndHeight) {
  struct Case {
    std::string text;
    SpriteFileStatus status;
    int width, height;
    size_t sprites, complete;
  };
  const std::vector<Case> cases = {
      {"8,2\n" + Rows(16, "F"), SpriteFileStatus::Ok, 8, 8, 2, 2},
      {"8,2,4\n" + Rows(8, "F"), SpriteFileStatus::Ok, 8, 4, 2, 2},
      {"\n\n' made by hand\n  8 , 1 \n" + Rows(8, "0"), SpriteFileStatus::Ok, 8, 8, 1, 1},
      {"\t4,\t1\t\n" + Rows(4, "1"), SpriteFileStatus::Ok, 4, 4, 1, 1},
      // Ending early: a sprite with a row counts, missing rows are black.
      {"8,2\n" + Rows(12, "F"), SpriteFileStatus::Ok, 8, 8, 2, 1},
      {"8,2\n" + Rows(8, "F"), SpriteFileStatus::Ok, 8, 8, 1, 1},
      {"8,2\n", SpriteFileStatus::Ok, 8, 8, 0, 0},
      // Anything after the last row is ignored.
      {"2,1\n" + Rows(2, "FF") + "this is not read\n", SpriteFileStatus::Ok, 2, 2, 1, 1},
      {"", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"\n' only a comment\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"8\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"8,0\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"0,1\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"8,1,-1\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"8,1,2,3\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"eight,1\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"8x,1\n", SpriteFileStatus::BadHeader, 0, 0, 0, 0},
      {"1e30,1\n", SpriteFileStatus::TooLarge, 0, 0, 0, 0},
      {"1025,1,1\n", SpriteFileStatus::TooLarge, 0, 0, 0, 0},
      {"1000,1,1000\n", SpriteFileStatus::TooLarge, 0, 0, 0, 0},
      {"8,65\n", SpriteFileStatus::TooMany, 0, 0, 0, 0},
      {"8,99999999999999999999\n", SpriteFileStatus::TooMany, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    SpriteFileContents f = Read(c.text);
    EXPECT_EQ(f.Status, c.status);
    if (c.status != SpriteFileStatus::Ok) {
      EXPECT_TRUE(f.Sprites.empty());
      continue;
    }
    EXPECT_EQ(f.Width, c.width);
    EXPECT_EQ(f.Height, c.height);
    EXPECT_EQ(f.Sprites.size(), c.sprites);
    EXPECT_EQ(size_t(f.Complete), c.complete);
    for (const auto& s : f.Sprites) EXPECT_EQ(s.size(), size_t(c.width * c.height));
  }
  // The count is checked against the slots left before any row is read.
  EXPECT_EQ(Read("8,6\n" + Rows(48, "F"), 5).Status, SpriteFileStatus::TooMany);
  EXPECT_EQ(Read("8,5\n" + Rows(40, "F"), 5).Status, SpriteFileStatus::Ok);
}

TEST(SpriteFileTest, CharactersArePaletteNumbersOrTransparent) {
  SpriteFileContents f = Read("8,1,3\nF0 F\r\n' a comment between rows\r\n\r\n0123456789aBcdEfZZ\r");
  ASSERT_EQ(f.Status, SpriteFileStatus::Ok);
  ASSERT_EQ(f.Sprites.size(), 1u);
  const std::vector<uint32_t>& p = f.Sprites[0];
  const std::vector<uint32_t> first = {0xFFFFFF, 0x000000, kClear, 0xFFFFFF, kClear, kClear, kClear, kClear};
  EXPECT_EQ(std::vector<uint32_t>(p.begin(), p.begin() + 8), first);
  // An empty row after the header is a row of transparent pixels.
  for (int c = 0; c < 8; ++c) EXPECT_EQ(p[size_t(8 + c)], kClear);
  // Characters past the width are ignored; lower-case a is palette 10.
  const std::vector<uint32_t> third = {0x000000, 0x0000FF, 0x004000, 0x0040FF,
                                       0x008000, 0x0080FF, 0x00FF00, 0x00FFFF};
  EXPECT_EQ(std::vector<uint32_t>(p.begin() + 16, p.end()), third);
  SpriteFileContents g = Read("4,1,1\naBcD\n");
  EXPECT_EQ(g.Sprites[0], (std::vector<uint32_t>{0xFF4000, 0xFF40FF, 0xFF8000, 0xFF80FF}));
}

TEST(SpriteFileTest, AnEndlessLineCostsNoMemory) {
  std::string text = "4,1,2\n" + std::string(10'000'000, 'F') + "\nF\n";
  SpriteFileContents f = Read(text);
  ASSERT_EQ(f.Status, SpriteFileStatus::Ok);
  ASSERT_EQ(f.Complete, 1);
  EXPECT_EQ(f.Sprites[0][3], 0xFFFFFFu);
  EXPECT_EQ(f.Sprites[0][5], kClear);
}

}  // namespace
