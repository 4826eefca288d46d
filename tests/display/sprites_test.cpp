// Sprites on the panel read back pixel by pixel: what lies beneath comes
// back on hide and move, the transparent colour, collisions and edges, and
// the SPRITE statement's errors.
#include <cmath>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "interp/run/interrupts.h"
#include "media/display/framebuffers.h"
#include "media/display/sprites.h"

namespace {

// Drives sprites through the SPRITE statement and the SPRITE( ) function, then compares the pixels
// on the panel or framebuffer with what should be there. A slot from 1 to 64 has to be loaded
// before it can be shown; Block does that with a solid colour. Showing a sprite keeps what lay
// beneath it and hiding puts that back, so the order in which overlapping sprites are hidden
// matters. The tests also look into shared state such as SpriteTable, TransparentColour and the
// pending collision flag.
class SpriteTest : public DisplayTest {
 protected:
  // Sprite n: a w x h block of one colour, loaded from an array.
  static std::string Block(int n, int w, int h, const char* colour) {
    // The sprite number is part of the array name, so blocks with different numbers in one test
    // don't share an array.
    const std::string array = "blk" + std::to_string(n) + "%";
    // DIM takes the highest index, not the count: an 8 x 8 block needs 64 elements and so DIM
    // blk1%(63). The temporary strings behind the c_str() pointers live until the end of the whole
    // return expression, which covers the call.
    return RunStatements({("DIM " + array + "(" + std::to_string(w * h - 1) + ")").c_str(),
                          ("MATH SET " + std::string(colour) + ", " + array + "()").c_str(),
                          ("SPRITE LOADARRAY " + std::to_string(n) + ", " + std::to_string(w) + ", " +
                           std::to_string(h) + ", " + array + "()")
                              .c_str()});
  }
  static std::string Eval(const std::string& e) { return EvalText(e.c_str()); }
};

TEST_F(SpriteTest, ShowHideAndMoveRestoreWhatLayBeneath) {
  // The red box ends at column and row 39, so a sprite at 36, 36 lies across its corner and has
  // both red and blue beneath it.
  ASSERT_EQ(RunStatements({"CLS RGB(BLUE)", "BOX 0, 0, 40, 40, 1, RGB(RED), RGB(RED)"}), "");
  const std::vector<uint32_t> before = PanelPicture.Pixels;
  ASSERT_EQ(Block(1, 8, 8, "&HFFFF00"), "");
  ASSERT_EQ(Block(2, 8, 8, "&H00FF00"), "");
  // Sprite 2 shown over sprite 1: hiding 1 then 2 (oldest first) would leave
  // 1's background over 2's; MOVE hides newest first, so the panel ends clean.
  ASSERT_EQ(RunStatements({"SPRITE SHOW 1, 36, 36, 1", "SPRITE SHOW 2, 40, 40, 1"}), "");
  // Sprite 1 covers 36 to 43 and sprite 2 covers 40 to 47 in both directions. Pixel (43, 43)
  // belongs to both and shows the later one, and (48, 48) is just outside.
  EXPECT_EQ(Px(36, 36), 0xFFFF00u);
  EXPECT_EQ(Px(43, 43), 0x00FF00u);
  EXPECT_EQ(Px(48, 48), 0x0000FFu);
  // NEXT only notes the new position, and MOVE then moves both sprites together. The second NEXT
  // also shows that the # and a missing comma between the coordinates are accepted.
  ASSERT_EQ(RunStatements({"SPRITE NEXT 1, 100, 100", "SPRITE NEXT #2, 200 100", "SPRITE MOVE"}), "");
  EXPECT_EQ(Px(36, 36), 0xFF0000u);
  EXPECT_EQ(Px(43, 43), 0x0000FFu);
  EXPECT_EQ(Px(100, 100), 0xFFFF00u);
  EXPECT_EQ(Px(207, 107), 0x00FF00u);
  EXPECT_EQ(Eval("SPRITE(X, 2)"), "200");
  // Taken with both sprites at their new places, to check that RESTORE brings back exactly what
  // HIDE ALL removed.
  const std::vector<uint32_t> shown = PanelPicture.Pixels;
  ASSERT_EQ(RunStatements({"SPRITE HIDE ALL"}), "");
  EXPECT_TRUE(PanelPicture.Pixels == before);
  ASSERT_EQ(RunStatements({"SPRITE RESTORE"}), "");
  EXPECT_TRUE(PanelPicture.Pixels == shown);
  ASSERT_EQ(RunStatements({"SPRITE HIDE 2", "SPRITE HIDE SAFE 1", "SPRITE HIDE 1"}), "");
  EXPECT_TRUE(PanelPicture.Pixels == before);
}

TEST_F(SpriteTest, PartlyOffThePanelIsClippedAndRestored) {
  ASSERT_EQ(RunStatements({"CLS RGB(BLUE)"}), "");
  const std::vector<uint32_t> before = PanelPicture.Pixels;
  ASSERT_EQ(Block(1, 10, 10, "&HFFFFFF"), "");
  // With a 10 x 10 sprite, "-9, 239" leaves a single pixel on the panel, at (0, 239), while "-100,
  // 0" and "1000000, 5" leave none. Each position must give back the untouched picture after
  // hiding.
  for (const char* at : {"-5, -5", "315, 235", "-100, 0", "1000000, 5", "-9, 239"}) {
    SCOPED_TRACE(at);
    ASSERT_EQ(RunStatements({(std::string("SPRITE SHOW 1, ") + at + ", 0").c_str()}), "");
    ASSERT_EQ(RunStatements({"SPRITE HIDE 1"}), "");
    EXPECT_TRUE(PanelPicture.Pixels == before);
  }
  ASSERT_EQ(RunStatements({"SPRITE SHOW 1, -5, -5, 0"}), "");
  // From -5 the ten pixels reach as far as 4, so 4, 4 is the last one covered and 5, 5 is
  // background again.
  EXPECT_EQ(Px(4, 4), 0xFFFFFFu);
  EXPECT_EQ(Px(5, 5), 0x0000FFu);
}

TEST_F(SpriteTest, TransparentColourIsLeftOutUnlessAsked) {
  // A 2 x 1 sprite: black (the transparent colour) then white.
  const std::vector<std::string> load = {"DIM p%(1) = (0, &HFFFFFF)", "SPRITE LOADARRAY 1, 2, 1, p%()"};
  ASSERT_EQ(RunStatements(load), "");
  struct Case {
    const char* statement;
    uint32_t first, second;
  };
  // Option 4 works in opposite directions in the two statements. With WRITE it leaves the
  // transparent colour out, so options of 0 draw the black pixel; with SHOW it draws that colour,
  // so 4 shows the black pixel. When the options are missing, both leave it out. Option 1 mirrors
  // left to right in either.
  const std::vector<Case> cases = {
      {"SPRITE WRITE 1, 0, 0", 0xFF0000, 0xFFFFFF},
      {"SPRITE WRITE 1, 0, 0, 0", 0x000000, 0xFFFFFF},
      {"SPRITE WRITE 1, 0, 0, 5", 0xFFFFFF, 0xFF0000},  // mirrored, black still left out
      {"SPRITE SHOW 1, 0, 0, 1", 0xFF0000, 0xFFFFFF},
      {"SPRITE SHOW 1, 0, 0, 1, 4", 0x000000, 0xFFFFFF},
      {"SPRITE SHOW 1, 0, 0, 1, 1", 0xFFFFFF, 0xFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    // CLOSE ALL frees the slot, so the sprite has to be loaded again for each case. CLS comes
    // after it because CLOSE ALL leaves the old sprite's pixels on the panel.
    ASSERT_EQ(RunStatements({"SPRITE CLOSE ALL", "CLS RGB(RED)", "SPRITE LOADARRAY 1, 2, 1, p%()", c.statement}), "");
    EXPECT_EQ(Px(0, 0), c.first);
    EXPECT_EQ(Px(1, 0), c.second);
  }
  // With white as the key the black pixel is drawn and white left out.
  ASSERT_EQ(RunStatements({"CLS RGB(RED)", "SPRITE SET TRANSPARENT 15", "SPRITE WRITE 1, 0, 0"}), "");
  EXPECT_EQ(Px(0, 0), 0x000000u);
  EXPECT_EQ(Px(1, 0), 0xFF0000u);
  // The statement was given palette number 15, but what is stored is the RGB value, which is
  // compared with the pixels of a sprite.
  EXPECT_EQ(TransparentColour, 0xFFFFFF);
}

TEST_F(SpriteTest, MirrorAndFlipTurnThePicture) {
  // 2 x 2: red green / blue white.
  ASSERT_EQ(RunStatements({"DIM p%(3) = (&HFF0000, &H00FF00, &H0000FF, &HFFFFFF)",
                           "SPRITE LOADARRAY 1, 2, 2, p%()", "SPRITE WRITE 1, 0, 0, 3"}),
            "");
  // Options 3 are mirror (1) and flip (2) together, a half turn: the white pixel from the bottom
  // right arrives at the top left.
  EXPECT_EQ(Px(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Px(1, 0), 0x0000FFu);
  EXPECT_EQ(Px(0, 1), 0x00FF00u);
  EXPECT_EQ(Px(1, 1), 0xFF0000u);
  ASSERT_EQ(RunStatements({"SPRITE WRITE 1, 10, 0, 2"}), "");
  // Flip alone exchanges the rows and keeps the columns, so blue moves above red.
  EXPECT_EQ(Px(10, 0), 0x0000FFu);
  EXPECT_EQ(Px(10, 1), 0xFF0000u);
}

TEST_F(SpriteTest, CollisionsFollowLayersAndOverlap) {
  struct Case {
    const char* first;   // SHOW arguments of sprite 1
    const char* second;  // SHOW arguments of sprite 2
    const char* count;   // SPRITE(C, 2)
    const char* bits;    // SPRITE(T, 2)
  };
  // At 0 a sprite covers 0 to 9, so one at 10 only touches it and doesn't collide, while one at 9
  // shares a column or row. Apart from layer 0, sprites meet only within their own layer: 3 and 2
  // overlap here without a collision.
  const std::vector<Case> cases = {
      {"0, 0, 1", "10, 0, 1", "0", "0"},  // touching along an edge
      {"0, 0, 1", "9, 0, 1", "1", "1"},
      {"0, 0, 1", "0, 9, 1", "1", "1"},
      {"0, 0, 0", "5, 5, 2", "1", "1"},  // layer 0 meets every layer
      {"0, 0, 2", "5, 5, 0", "1", "1"},
      {"0, 0, 3", "5, 5, 2", "0", "0"},
  };
  ASSERT_EQ(Block(1, 10, 10, "&HFF0000"), "");
  ASSERT_EQ(Block(2, 10, 10, "&H00FF00"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    // Sprite 1 must be shown first, because the test for collisions is made for the sprite being
    // shown, against those already there. Hiding all beforehand keeps the previous case out of the
    // count.
    ASSERT_EQ(RunStatements({"SPRITE HIDE ALL", (std::string("SPRITE SHOW 1, ") + c.first).c_str(),
                             (std::string("SPRITE SHOW 2, ") + c.second).c_str()}),
              "");
    EXPECT_EQ(Eval("SPRITE(C, 2)"), c.count);
    EXPECT_EQ(Eval("SPRITE(T, #2)"), c.bits);
    // Only the sprite being shown is tested.
    EXPECT_EQ(Eval("SPRITE(C, 1)"), "0");
  }
  ASSERT_EQ(Block(3, 4, 4, "&HFFFFFF"), "");
  ASSERT_EQ(RunStatements({"SPRITE HIDE ALL", "SPRITE SHOW 1, 0, 0, 0", "SPRITE SHOW 2, 2, 2, 0",
                           "SPRITE SHOW 3, 3, 3, 0"}),
            "");
  // Sprite 3 covers 3 to 6 and lies over both others. The third argument of SPRITE(C, ...) picks
  // an entry from the list, counted from 1, and an entry past the end reads as 0.
  EXPECT_EQ(Eval("SPRITE(C, 3)"), "2");
  EXPECT_EQ(Eval("SPRITE(C, 3, 2)"), "2");
  EXPECT_EQ(Eval("SPRITE(C, 3, 3)"), "0");
  // One bit for each sprite touched, with sprite 1 in the lowest: sprites 1 and 2 give 1 + 2 = 3.
  EXPECT_EQ(Eval("SPRITE(T, 3)"), "3");
}

// Each edge crossed is also a collision of SPRITE(C, n [, m]): &HF1 left,
// &HF2 top, &HF4 right, &HF8 bottom, after the sprites touched.
TEST_F(SpriteTest, EdgesAreTheSidesTouchedOrCrossed) {
  ASSERT_EQ(Block(1, 10, 10, "&HFF0000"), "");
  struct Case {
    const char* at;
    const char* edges;  // SPRITE(E, 1)
    const char* count;  // SPRITE(C, 1)
    const char* first;  // SPRITE(C, 1, 1)
    const char* second;  // SPRITE(C, 1, 2)
  };
  // A 10-pixel sprite at x = 310 ends on column 319 and crosses nothing; at 311 it crosses the
  // right edge. SPRITE(E) adds up 1 left, 2 top, 4 right and 8 bottom, so "-1, 231" gives 9, and
  // the same two edges are listed separately as 241 and 248.
  const std::vector<Case> cases = {
      {"-1, 5", "1", "1", "241", "0"},     {"5, -1", "2", "1", "242", "0"},   {"311, 5", "4", "1", "244", "0"},
      {"310, 5", "0", "0", "0", "0"},      {"5, 231", "8", "1", "248", "0"},  {"-1, 231", "9", "2", "241", "248"},
      {"315, -3", "6", "2", "242", "244"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    ASSERT_EQ(RunStatements({(std::string("SPRITE SHOW 1, ") + c.at + ", 1").c_str()}), "");
    EXPECT_EQ(Eval("SPRITE(E, 1)"), c.edges);
    EXPECT_EQ(Eval("SPRITE(C, 1)"), c.count);
    EXPECT_EQ(Eval("SPRITE(C, 1, 1)"), c.first);
    EXPECT_EQ(Eval("SPRITE(C, 1, 2)"), c.second);
    EXPECT_EQ(Eval("SPRITE(T, 1)"), "0");  // the sprites touched only
  }
  ASSERT_EQ(Block(2, 10, 10, "&H00FF00"), "");
  // The last case left sprite 1 at 315, -3, where it covers rows down to 6. Sprite 2 begins at row
  // 5 and runs to column 321, so it touches sprite 1 and crosses the right edge: two collisions,
  // with the sprite listed before the edge.
  ASSERT_EQ(RunStatements({"SPRITE SHOW 2, 312, 5, 1"}), "");
  EXPECT_EQ(Eval("SPRITE(C, 2)"), "2");
  EXPECT_EQ(Eval("SPRITE(C, 2, 1)"), "1");
  EXPECT_EQ(Eval("SPRITE(C, 2, 2)"), "244");
}

TEST_F(SpriteTest, TheInterruptIsRaisedOnlyWhenARoutineIsSet) {
  ASSERT_EQ(Block(1, 10, 10, "&HFF0000"), "");
  ASSERT_EQ(Block(2, 10, 10, "&H00FF00"), "");
  ASSERT_EQ(RunStatements({"SPRITE SHOW 1, 0, 0, 1", "SPRITE SHOW 2, 5, 5, 1"}), "");
  // The collision is counted either way, but nothing is left pending and SPRITE(S) stays 0 as long
  // as no routine is set.
  EXPECT_FALSE(SpriteCollisionPending);
  EXPECT_EQ(Eval("SPRITE(C, 2)"), "1");
  EXPECT_EQ(Eval("SPRITE(S)"), "0");
  // Set directly because there is no routine called HIT here, and SPRITE INTERRUPT refuses a name
  // it can't find, as the last check shows.
  SpriteInterrupt = u"HIT";
  ASSERT_EQ(RunStatements({"SPRITE SHOW 2, 6, 6, 1"}), "");
  EXPECT_TRUE(SpriteCollisionPending);
  EXPECT_EQ(Eval("SPRITE(S)"), "2");
  ASSERT_EQ(RunStatements({"SPRITE INTERRUPT 0"}), "");
  EXPECT_TRUE(SpriteInterrupt.empty());
  EXPECT_EQ(RunStatements({"SPRITE INTERRUPT missing"}), "SPRITE INTERRUPT: MISSING not found");
}

TEST_F(SpriteTest, FunctionItems) {
  ASSERT_EQ(Block(1, 10, 10, "&HFF0000"), "");
  ASSERT_EQ(Block(2, 10, 20, "&H00FF00"), "");
  ASSERT_EQ(Block(3, 10, 20, "&H0000FF"), "");
  ASSERT_EQ(RunStatements({"SPRITE SHOW 1, 50, 50, 1", "SPRITE SHOW 3, 70, 45, 2"}), "");
  // Sprite 2 is loaded but hidden, slot 4 empty: neither has a distance or a
  // bearing, whatever position sprite 2 last had.
  SpriteTable[2].X = 70;
  // Sprite 2 is as large as sprite 3 and now has its position, so using the stale values would
  // give a distance of 20 instead of -1.
  SpriteTable[2].Y = 45;
  // Distances and bearings run between centres. Sprite 1 is 10 x 10 at 50, 50 and has its centre
  // at 55, 55; sprite 3 is 10 x 20 at 70, 45 with its centre at 75, 55. That makes 20 pixels
  // straight to the right, a quarter turn clockwise from the top (pi / 2), and 3 * pi / 2 on the
  // way back.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"SPRITE(X, 1)", "50"},   {"SPRITE(Y, 1)", "50"},   {"SPRITE(X, 2)", "10000"}, {"SPRITE(Y, 2)", "10000"},
      {"SPRITE(L, 2)", "-1"},   {"SPRITE(L, 1)", "1"},    {"SPRITE(W, 2)", "10"},    {"SPRITE(H, 2)", "20"},
      {"SPRITE(W, 64)", "0"},
      // N counts the shown sprites, of one layer when it is given.
      {"SPRITE(N)", "2"},       {"SPRITE(N, 0)", "0"},    {"SPRITE(N, 1)", "1"},     {"SPRITE(N, 2)", "1"},
      {"SPRITE(N, 3)", "0"},
      {"SPRITE(D, 1, 3)", "20"},
      {"SPRITE(V, 1, 3)", "1.5707963267948966"},
      {"SPRITE(V, 3, 1)", "4.7123889803846897"},
      {"SPRITE(D, 1, 2)", "-1"}, {"SPRITE(D, 2, 1)", "-1"}, {"SPRITE(V, 1, 2)", "-1"}, {"SPRITE(V, 2, 3)", "-1"},
      {"SPRITE(D, 1, 4)", "-1"}, {"SPRITE(V, 4, 1)", "-1"},
      {"SPRITE(x, 0)", "ERR: SPRITE( ): sprite number must be 1 to 64"},
      {"SPRITE(W, 65)", "ERR: SPRITE( ): sprite number must be 1 to 64"},
      {"SPRITE(D, 1)", "ERR: Use SPRITE(D, n1, n2)"},
      {"SPRITE(V, 1, 65)", "ERR: Use SPRITE(V, n1, n2)"},
      {"SPRITE(Q, 1)", "ERR: Use SPRITE(X | Y | W | H | L | C | T | E | S | N | D | V, n)"},
      {"SPRITE(X, 1", "ERR: Expected )"},
  };
  for (auto [expression, value] : cases) {
    SCOPED_TRACE(expression);
    EXPECT_EQ(Eval(expression), value);
  }
  // Straight above is a bearing of 0.
  ASSERT_EQ(RunStatements({"SPRITE SHOW 3, 50, 0, 2"}), "");
  EXPECT_EQ(Eval("SPRITE(V, 1, 3)"), "0");
  // Shown again, sprite 2 has both.
  ASSERT_EQ(RunStatements({"SPRITE SHOW 2, 50, 70, 2"}), "");
  // The centre of sprite 2 is now at 55, 80, which is 25 below that of sprite 1.
  EXPECT_EQ(Eval("SPRITE(D, 1, 2)"), "25");
}

TEST_F(SpriteTest, ScrollMovesThePictureAndTheLayerZeroSprites) {
  ASSERT_EQ(RunStatements({"CLS", "BOX 310, 0, 10, 240, 0, , RGB(RED)"}), "");
  ASSERT_EQ(Block(1, 4, 4, "&H00FF00"), "");
  ASSERT_EQ(Block(2, 4, 4, "&H0000FF"), "");
  ASSERT_EQ(RunStatements({"SPRITE SHOW 1, 100, 100, 0", "SPRITE SHOW 2, 100, 200, 1", "SPRITE SCROLL 10, 0"}), "");
  // The right-most columns wrap round to the left edge.
  EXPECT_EQ(Px(0, 5), 0xFF0000u);
  // The red columns 310 to 319 moved right by 10 and came back in as columns 0 to 9.
  EXPECT_EQ(Px(9, 5), 0xFF0000u);
  EXPECT_EQ(Px(10, 5), 0u);
  // The layer 0 sprite travels with the picture, from 100 to 110, while the sprite on layer 1
  // stays at 100 and is still drawn there.
  EXPECT_EQ(Eval("SPRITE(X, 1)"), "110");
  EXPECT_EQ(Px(110, 100), 0x00FF00u);
  EXPECT_EQ(Px(100, 100), 0u);
  EXPECT_EQ(Eval("SPRITE(X, 2)"), "100");
  EXPECT_EQ(Px(100, 200), 0x0000FFu);
  // Hiding everything leaves only the scrolled picture.
  ASSERT_EQ(RunStatements({"SPRITE HIDE ALL"}), "");
  EXPECT_EQ(Px(110, 100), 0u);
  EXPECT_EQ(Px(100, 200), 0u);
  // Up by 5 with a colour: the strip uncovered at the bottom takes it.
  ASSERT_EQ(RunStatements({"SPRITE SCROLL 0, 5, RGB(WHITE)"}), "");
  // A positive y moves the picture up, so the red that was on row 239 is now on row 234 and rows
  // 235 to 239 are the uncovered strip.
  EXPECT_EQ(Px(5, 234), 0xFF0000u);
  EXPECT_EQ(Px(20, 235), 0xFFFFFFu);
  // -1: the uncovered strip keeps its old pixels.
  ASSERT_EQ(RunStatements({"CLS", "BOX 0, 0, 320, 1, 0, , RGB(RED)", "SPRITE SCROLL 0, -1, -1"}), "");
  // Here the picture goes down by one: the red row 0 is copied to row 1, and row 0 keeps its own
  // red instead of being filled or wrapped.
  EXPECT_EQ(Px(50, 0), 0xFF0000u);
  EXPECT_EQ(Px(50, 1), 0xFF0000u);
}

TEST_F(SpriteTest, CopySwapReadAndClose) {
  ASSERT_EQ(RunStatements({"CLS", "BOX 20, 20, 6, 3, 0, , RGB(RED)", "SPRITE READ 1, 20, 20, 6, 3"}), "");
  EXPECT_EQ(Eval("SPRITE(W, 1)") + " " + Eval("SPRITE(H, 1)"), "6 3");
  ASSERT_EQ(RunStatements({"SPRITE COPY 1, 2, 3"}), "");
  // COPY 1, 2, 3 makes three copies beginning at slot 2, so slot 4 is the last one filled.
  EXPECT_EQ(Eval("SPRITE(W, 4)"), "6");
  ASSERT_EQ(RunStatements({"CLS", "SPRITE SHOW 2, 0, 0, 1", "SPRITE SWAP 2, 3"}), "");
  // After the swap sprite 2 counts as hidden, which reads as 10000, and sprite 3 has taken over
  // its place and layer.
  EXPECT_EQ(Eval("SPRITE(X, 2)"), "10000");
  EXPECT_EQ(Eval("SPRITE(L, 3)"), "1");
  EXPECT_EQ(Px(0, 0), 0xFF0000u);
  ASSERT_EQ(RunStatements({"SPRITE CLOSE 3"}), "");
  // Closing a single shown sprite first puts back what was beneath it, here the black left by CLS.
  EXPECT_EQ(Px(0, 0), 0u);
  EXPECT_EQ(Eval("SPRITE(W, 3)"), "0");
  // CLOSE ALL frees without putting backgrounds back.
  ASSERT_EQ(RunStatements({"SPRITE SHOW 4, 0, 0, 1", "SPRITE CLOSE ALL"}), "");
  EXPECT_EQ(Px(0, 0), 0xFF0000u);
  EXPECT_EQ(Eval("SPRITE(N)"), "0");
}

TEST_F(SpriteTest, ASpriteStaysOnThePictureItWasShownOn) {
  ASSERT_EQ(Block(1, 4, 4, "&HFFFF00"), "");
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER WRITE F", "CLS RGB(BLUE)", "SPRITE SHOW 1, 10, 10, 1"}),
            "");
  // FRAMEBUFFER WRITE F sends drawing to the framebuffer, so the panel hasn't changed.
  EXPECT_EQ(Px(10, 10), 0u);
  EXPECT_EQ(FramebufferPicture.At(10, 10), 0xFFFF00u);
  ASSERT_EQ(RunStatements({"FRAMEBUFFER COPY F, N", "FRAMEBUFFER WRITE N", "SPRITE HIDE 1"}), "");
  // Hidden on the framebuffer, where it was shown; the panel keeps the copy.
  EXPECT_EQ(FramebufferPicture.At(10, 10), 0x0000FFu);
  // COPY took the sprite's pixels along to the panel as ordinary picture content. Hiding the
  // sprite doesn't remove them, even though the panel is the current target by then.
  EXPECT_EQ(Px(10, 10), 0xFFFF00u);
  // Its picture closed, hiding it has nothing to put back.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER WRITE F", "SPRITE SHOW 1, 0, 0, 1", "FRAMEBUFFER CLOSE", "SPRITE HIDE 1"}), "");
  EXPECT_EQ(Eval("SPRITE(X, 1)"), "10000");
  // The panel still holds the blue of the earlier copy; neither showing the sprite on the
  // framebuffer nor hiding it after the close touched this pixel.
  EXPECT_EQ(Px(0, 0), 0x0000FFu);
}

TEST_F(SpriteTest, Errors) {
  ASSERT_EQ(Block(1, 4, 4, "&HFF0000"), "");
  ASSERT_EQ(Block(2, 4, 2, "&HFF0000"), "");
  // The limits behind some of these: READ at 310 with a width of 20 would end at column 330 of
  // 320, and COPY to slot 60 with 6 copies would need slot 65. SWAP 1, 2 fails first because
  // sprite 1 isn't showing, although the two sizes differ as well.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"SPRITE SHOW 0, 0, 0, 1", "SPRITE: number must be 1 to 64"},
      {"SPRITE SHOW 65, 0, 0, 1", "SPRITE: number must be 1 to 64"},
      {"SPRITE SHOW 5, 0, 0, 1", "SPRITE 5 is empty (SPRITE READ / LOAD it first)"},
      {"SPRITE WRITE 5, 0, 0", "SPRITE 5 is empty (SPRITE READ / LOAD it first)"},
      {"SPRITE SHOW 1, 0, 0", "Use SPRITE SHOW [#]n, x, y, layer [, options]"},
      {"SPRITE SHOW 1, 0, 0, 1, 0, 0, 0", "Syntax error near ', 0'"},
      {"SPRITE READ 1, 310, 0, 20, 10", "SPRITE READ: the area is outside the screen"},
      {"SPRITE READ 1, 0, 0, 0, 10", "SPRITE READ: the area is outside the screen"},
      {"SPRITE LOADARRAY 1, 0, 4, p%()", "SPRITE LOADARRAY: width and height must be 1 or more"},
      {"SPRITE LOADARRAY 1, 2, 2", "Use SPRITE LOADARRAY [#]n, w, h, array%()"},
      {"SPRITE LOADARRAY 1, 3, 2, p%()", "SPRITE LOADARRAY: 3 x 2 needs 6 elements, the array has 4"},
      {"SPRITE LOADARRAY 1, 100000000, 100000000, p%()",
       "SPRITE LOADARRAY: a sprite may be at most 1024 pixels across or down and 384000 pixels in all"},
      {"SPRITE COPY 5, 1, 1", "SPRITE 5 is empty"},
      {"SPRITE COPY 1, 60, 6", "SPRITE COPY: past sprite 64"},
      {"SPRITE SWAP 1, 2", "SPRITE SWAP: sprite 1 isn't showing"},
      {"SPRITE SCROLL 10", "Use SPRITE SCROLL x, y [, colour]"},
      {"SPRITE LOAD \"x\", 65", "SPRITE LOAD: the first sprite must be 1 to 64"},
      {"SPRITE FLY 1", "Use SPRITE READ | WRITE | SHOW | HIDE | RESTORE | MOVE | NEXT | SCROLL | COPY | SWAP | "
                       "CLOSE | LOADARRAY | LOADBMP | LOADPNG | INTERRUPT | SET TRANSPARENT"},
  };
  // The highest index 3 gives four elements, the number the LOADARRAY message for 3 x 2 has to
  // report.
  ASSERT_EQ(RunStatements({"DIM p%(3)"}), "");
  for (auto [statement, message] : cases) {
    SCOPED_TRACE(statement);
    EXPECT_EQ(RunStatements({statement}), message);
  }
  // With sprite 1 showing, SWAP gets past that check and reaches the one for equal sizes, 4 x 4
  // against 4 x 2.
  ASSERT_EQ(RunStatements({"SPRITE SHOW 1, 0, 0, 1"}), "");
  EXPECT_EQ(RunStatements({"SPRITE SWAP 1, 2"}), "SPRITE SWAP: the sprites must be the same size");
  // A failed statement leaves the slot as it was.
  EXPECT_EQ(Eval("SPRITE(W, 1)"), "4");
  // Takes the panel away, after which even HIDE is refused with the display message.
  ResetDisplayModel();
  EXPECT_EQ(RunStatements({"SPRITE HIDE 1"}),
            "Display not configured: choose a panel in Window > Modules > Display, or use OPTION LCDPANEL");
}

}  // namespace
