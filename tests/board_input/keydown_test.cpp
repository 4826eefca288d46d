// KEYDOWN(n) from the keyboard the window layer saw: key codes with and
// without Shift, the count and order of held keys, modifiers and lock keys.
#include "input_fixture.h"

namespace {

// Feeds KEYDOWN(n) a made-up keyboard: a test fills this snapshot, KEYDOWN fetches it through
// KeyboardReaderHook, and EvalText returns the result or the error as text. Argument 0 gives the
// number of held keys, 1 to 6 their codes, 7 the modifier bits and 8 the lock bits. The snapshot
// outlives a test, so SetUp empties it. The last test checks the key table directly.
KeyboardSnapshot keyboard;
void ReadTestKeyboard(KeyboardSnapshot& out) { out = keyboard; }

class KeydownTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    keyboard = KeyboardSnapshot();
    keyboard.InFront = true;
    // The fixture's ResetMore sets this hook to nullptr, so it is installed after the base set-up.
    KeyboardReaderHook = ReadTestKeyboard;
  }
  std::string Keydown(int n) { return EvalText(("KEYDOWN(" + std::to_string(n) + ")").c_str()); }
};

TEST_F(KeydownTest, ShiftAndTwoGiveTheAtSign) {
  // 0xA0 is the left Shift: it turns the 2 into @ (64) and sets bit 8 of KEYDOWN(7), but is not
  // counted as a held key.
  keyboard.Held = {0xA0, '2'};
  EXPECT_EQ(Keydown(0), "1");
  EXPECT_EQ(Keydown(1), "64");
  EXPECT_EQ(Keydown(2), "0");
  EXPECT_EQ(Keydown(7), "8");
}

TEST_F(KeydownTest, KeysCountInVirtualKeyOrderAndSkipUnnamedKeys) {
  // Held in this order: F1, a, Up, the numeric pad's 7, Caps Lock (no code).
  keyboard.Held = {0x70, 'A', 0x26, 0x67, 0x14};
  keyboard.Locks = 1 | 4;
  // Codes follow ascending virtual keys, not the order of Held: 0x26, 0x41, 0x67, 0x70. Caps Lock
  // (0x14) is neither counted nor leaves a gap.
  const char* expected[] = {"4", "128", "97", "55", "145", "0", "0", "0"};
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(Keydown(n), expected[n]) << n;
  EXPECT_EQ(Keydown(8), "5");
}

TEST_F(KeydownTest, ModifierBitsAndTheArgumentsChecks) {
  keyboard.Held = {0xA3};
  EXPECT_EQ(Keydown(7), "32");
  EXPECT_EQ(Keydown(0), "0");
  // Eight modifier keys, left and right apart, each with a bit of its own: together 255.
  keyboard.Held = {0xA4, 0xA2, 0x5B, 0xA0, 0xA5, 0xA3, 0x5C, 0xA1};
  EXPECT_EQ(Keydown(7), "255");
  EXPECT_EQ(EvalText("KEYDOWN(9)"), "ERR: KEYDOWN(n): n must be 0 to 8");
  EXPECT_EQ(EvalText("KEYDOWN(-1)"), "ERR: KEYDOWN(n): n must be 0 to 8");
  EXPECT_EQ(EvalText("KEYDOWN(0.6)"), "0");  // rounds to 1: nothing held but modifiers
  EXPECT_EQ(EvalText("KEYDOWN 1"), "0");  // without a bracket the name is a variable
  EXPECT_EQ(EvalText("KEYDOWN(1"), "ERR: Expected )");
}

TEST_F(KeydownTest, NothingWhenAnotherApplicationIsInFrontOrNoKeyboardIsThere) {
  keyboard.Held = {'A', 0xA3};
  keyboard.Locks = 7;
  keyboard.InFront = false;
  for (int n = 0; n <= 8; ++n) EXPECT_EQ(Keydown(n), "0") << n;
  KeyboardReaderHook = nullptr;
  // In front again, so that only the missing hook can cause the 0.
  keyboard.InFront = true;
  EXPECT_EQ(Keydown(0), "0");
}

TEST(KeyCodes, FromVirtualKeys) {
  struct Case {
    int vk;
    int plain, shifted;
  };
  // Some rows test the edges of a range: 0x7B is the last function key with a code (156) and 0x7C
  // gives 0; 0x69 is the numeric pad's 9 and 0x6A gives 0.
  const Case cases[] = {
      {'A', 97, 65},   {'Z', 122, 90},  {'0', 48, ')'},  {'9', 57, '('},  {0x60, 48, 48},  {0x69, 57, 57},
      {8, 8, 8},       {9, 9, 9},       {13, 13, 13},    {27, 27, 27},    {32, 32, 32},    {0x26, 128, 128},
      {0x28, 129, 129}, {0x25, 130, 130}, {0x27, 131, 131}, {0x2D, 132, 132}, {0x24, 134, 134}, {0x23, 135, 135},
      {0x21, 136, 136}, {0x22, 137, 137}, {0x2E, 127, 127}, {0x70, 145, 145}, {0x7B, 156, 156}, {0xBA, ';', ':'},
      {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'},
      {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}, {0xA0, 0, 0},  {0x14, 0, 0},
      {0x7C, 0, 0},     {0x6A, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyCodeFromVirtualKey(c.vk, false), c.plain) << c.vk;
    EXPECT_EQ(KeyCodeFromVirtualKey(c.vk, true), c.shifted) << c.vk;
  }
}

}  // namespace
