// BLIT buffers written back with every option, clipped at the edges, and the
// copy form with overlapping areas.
#include "display_fixture.h"
#include "media/display/blit.h"
#include "media/display/framebuffers.h"

namespace {

class BlitTest : public DisplayTest {
 protected:
  // The buffers are cleared both before and after, because resetting the display leaves them alone
  // and one test's picture would reach the next. The pattern gives every pixel its own colour, so
  // any turn or shift can be read from the result.
  void SetUp() override {
    DisplayTest::SetUp();
    ClearBlitBuffers();
    TransparentColour = 0;
    // A 3 x 2 pattern of the colours 1 to 6 on a background of 9.
    ASSERT_EQ(RunStatements({"CLS 9", "PIXEL 0, 0, 1", "PIXEL 1, 0, 2", "PIXEL 2, 0, 3", "PIXEL 0, 1, 4",
                             "PIXEL 1, 1, 5", "PIXEL 2, 1, 6", "BLIT READ #1, 0, 0, 3, 2"}),
              "");
  }
  void TearDown() override {
    ClearBlitBuffers();
    DisplayTest::TearDown();
  }
  // Colour numbers of the area, rows joined by "|".
  static std::string Colours(int x, int y, int w, int h) {
    std::string s;
    for (int j = y; j < y + h; ++j) {
      if (j > y) s += '|';
      for (int i = x; i < x + w; ++i) s += std::to_string(Px(i, j));
    }
    return s;
  }
};

TEST_F(BlitTest, WriteMirrorsFlipsAndKeys) {
  // Pixel 5 is the transparent one. Option bit 1 mirrors left to right, 2 flips top to bottom and
  // 4 skips that colour, so 7 turns 123|456 into 654|321 and leaves the background 9 where the 5
  // would go.
  TransparentColour = 5;
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"BLIT WRITE 1, 100, 100", "123|456"},
      {"BLIT WRITE 1, 100, 100, 0", "123|456"},
      {"BLIT WRITE 1, 100, 100, 1", "321|654"},
      {"BLIT WRITE 1, 100, 100, 2", "456|123"},
      {"BLIT WRITE 1, 100, 100, 3", "654|321"},
      {"BLIT WRITE #1, 100, 100, 4", "123|496"},
      {"BLIT WRITE 1 100 100, 7", "694|321"},
      {"BLIT WRITE 1, 100, 100, 8", "123|456"},  // only the low three bits count
  };
  for (const auto& [statement, expected] : cases) {
    // The box repaints the area with 9 first; otherwise a skipped pixel would show what the case
    // before had drawn.
    ASSERT_EQ(RunStatements({"BOX 100, 100, 3, 2, 1, 9, 9", statement}), "") << statement;
    EXPECT_EQ(Colours(100, 100, 3, 2), expected) << statement;
  }
}

TEST_F(BlitTest, WriteIsClippedAtEveryEdge) {
  // Clipping applies to the picture after it is turned. Option 3 gives 654|321, and on the 320 x
  // 240 screen only two columns and one row of it fit, hence "65".
  ASSERT_EQ(RunStatements({"BLIT WRITE 1, 318, 239, 3"}), "");
  EXPECT_EQ(Colours(318, 239, 2, 1), "65");
  ASSERT_EQ(RunStatements({"CLS 9", "BLIT WRITE 1, -1, -1, 1"}), "");
  EXPECT_EQ(Colours(0, 0, 3, 1), "549");
  ASSERT_EQ(RunStatements({"CLS 9", "BLIT WRITE 1, -2, 0"}), "");
  EXPECT_EQ(Colours(0, 0, 2, 2), "39|69");
  // Positions far outside, even ones too big for an integer pixel number, draw nothing and raise
  // no error.
  EXPECT_EQ(RunStatements({"BLIT WRITE 1, 1E18, -1E18, 1", "BLIT WRITE 1, 400, 0"}), "");
}

TEST_F(BlitTest, CopyFormHandlesOverlap) {
  // Right by one over itself, then left by one.
  ASSERT_EQ(RunStatements({"BLIT 0, 0, 1, 0, 3, 1"}), "");
  // A plain copy from left to right would read pixels it had just overwritten and give 1111. The
  // row must come out as if the source had been read in full first.
  EXPECT_EQ(Colours(0, 0, 5, 1), "11239");
  ASSERT_EQ(RunStatements({"BLIT 1, 1, 0, 1, 3, 1"}), "");
  EXPECT_EQ(Colours(0, 1, 4, 1), "5699");
  // Down by one over itself, and a destination partly off the panel.
  ASSERT_EQ(RunStatements({"BLIT 0, 0, 0, 1, 1, 2", "BLIT 0, 0, 318, 238, 3, 2"}), "");
  // The 5 at the bottom was put there by the copy to the left just before; these results build on
  // the earlier statements.
  EXPECT_EQ(Colours(0, 0, 1, 3), "1|1|5");
  EXPECT_EQ(Colours(318, 238, 2, 2), "11|16");
}

TEST_F(BlitTest, BuffersOutliveARunAndCloseQuietly) {
  ResetDisplay();
  ASSERT_EQ(RunStatements({"CLS 9", "BLIT WRITE 1, 0, 0"}), "");
  EXPECT_EQ(Colours(0, 0, 3, 2), "123|456");
  // Closing a number out of range or an unused buffer is no error, unlike writing from one.
  EXPECT_EQ(RunStatements({"BLIT CLOSE 99", "BLIT CLOSE 0", "BLIT CLOSE #1"}), "");
  EXPECT_EQ(RunStatements({"BLIT WRITE 1, 0, 0"}), "BLIT WRITE: buffer 1 is empty (BLIT READ it first)");
}

TEST_F(BlitTest, ReadAndWriteUseTheDrawingTarget) {
  // While F is the target, both the read and the write use the framebuffer, and the panel keeps
  // its background of 9.
  ASSERT_EQ(RunStatements({"FRAMEBUFFER CREATE", "FRAMEBUFFER WRITE F", "PIXEL 0, 0, &HFF", "BLIT READ 2, 0, 0, 1, 1",
                           "BLIT WRITE 2, 5, 5"}),
            "");
  EXPECT_EQ(FramebufferPicture.At(5, 5), 0xFFu);  // one of the framebuffer's sixteen colours
  EXPECT_EQ(Px(5, 5), 9u);
}

TEST_F(BlitTest, Errors) {
  // WRITE treats a number out of range as an empty buffer, while READ and LOAD check the range.
  // READ also refuses an area that is partly outside, such as 310 + 20 = 330, where WRITE would
  // clip it.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"BLIT WRITE 2, 0, 0", "BLIT WRITE: buffer 2 is empty (BLIT READ it first)"},
      {"BLIT WRITE 65, 0, 0", "BLIT WRITE: buffer 65 is empty (BLIT READ it first)"},
      {"BLIT READ 1, 310, 0, 20, 10", "BLIT READ: the area is outside the screen"},
      {"BLIT READ 1, -1, 0, 2, 2", "BLIT READ: the area is outside the screen"},
      {"BLIT READ 1, 0, 0, 0, 2", "BLIT READ: the area is outside the screen"},
      {"BLIT READ 65, 0, 0, 1, 1", "BLIT: buffer number must be 1 to 64"},
      {"BLIT READ 0, 0, 0, 1, 1", "BLIT: buffer number must be 1 to 64"},
      {"BLIT 0, 0, 10, 10, 321, 1", "BLIT: the area is outside the screen"},
      {"BLIT 0, 0, 10, 10, 0, 1", "BLIT: the area is outside the screen"},
      {"BLIT LOAD 1", "Use BLIT LOAD #b, file$ [, x, y [, w, h]]"},
      {"BLIT LOAD 70, \"pic\"", "BLIT: buffer number must be 1 to 64"},
  };
  for (const auto& [statement, message] : cases) EXPECT_EQ(RunStatements({statement}), message) << statement;
  // A failed READ keeps the buffer it would have replaced.
  ASSERT_EQ(RunStatements({"BLIT WRITE 1, 50, 50"}), "");
  // Several of the failed reads above named buffer 1, which must still hold the whole pattern.
  EXPECT_EQ(Colours(50, 50, 3, 2), "123|456");
}

}  // namespace
