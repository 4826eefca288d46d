// WS2812 strings, BITSTREAM and DEVICE: what each stores, logs and refuses.
#include "board/devices/ws2812.h"

#include "periphery_fixture.h"

namespace {

class Ws2812Test : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    // GP2 is the one output, so GP3 can serve as the wrong pin. Indexes start at 0, so c%(16)
    // holds 17 colours: 17 LEDs fit and 18 do not. s$ is there for the wrong element type.
    ASSERT_EQ(Run({"SETPIN GP2, DOUT", "DIM c%(16)", "DIM s$(3)"}), "");
  }
};

// A refused statement must leave no string behind on either pin the cases name. The order of the
// checks matters too: 257 LEDs would also overrun the 17 colours of c%, yet the message is the one
// about the LED limit.
TEST_F(Ws2812Test, RefusedStatements) {
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"WS2812 O, GP3, 3, c%()", "Pin 5 is not set as a digital output (SETPIN pin, DOUT)"},
      {"WS2812 X, GP2, 1, 0", "WS2812 type must be O, B, S or W"},
      {"WS2812 B GP2, 1, 0", "Use WS2812 type, pin, count, colours%()"},
      {"WS2812 B, GP2, 1 0", "Use WS2812 type, pin, count, colours%()"},
      {"WS2812 B, GP2, 0, c%()", "WS2812: the number of LEDs must be 1 to 256"},
      {"WS2812 B, GP2, 257, c%()", "WS2812: the number of LEDs must be 1 to 256"},
      {"WS2812 B, GP2, 2, &HFF0000", "Use an array of colours for more than one LED"},
      {"WS2812 B, GP2, 3, nosuch%()", "Array NOSUCH% is not declared"},
      {"WS2812 B, GP2, 3, s$()", "WS2812 needs an integer array of colours"},
      {"WS2812 B, GP2, 18, c%()", "The colour array has fewer elements than LEDs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    EXPECT_EQ(Run(c.statement), c.error);
    EXPECT_EQ(Ws2812Count[2], 0);
    EXPECT_EQ(Ws2812Count[3], 0);
  }
}

// Stored and shown colours differ: the store keeps 32 bits, the display 24. So &H1234567890 is
// stored as 34567890, and -1 is stored as FFFFFFFF but shown as FFFFFF.
TEST_F(Ws2812Test, ColoursAsStoredAndShown) {
  ASSERT_EQ(Run({"c%(0) = &HFF0000", "c%(1) = -1", "c%(16) = &H1234567890", "WS2812 S, GP2, 17, c%()"}), "");
  EXPECT_EQ(Ws2812Count[2], 17);
  EXPECT_EQ(Ws2812Type[2], u'S');
  EXPECT_EQ(Ws2812Colours[2][0], 0xFF0000u);
  EXPECT_EQ(Ws2812Colours[2][1], 0xFFFFFFFFu);  // the low 32 bits
  EXPECT_EQ(Ws2812Colours[2][16], 0x34567890u);
  EXPECT_EQ(Ws2812ShownColour(2, 1), 0xFFFFFFu);

  // Type W adds the white byte to each colour, capped at 255.
  ASSERT_EQ(Run({"WS2812 W, GP2, 1, &H40102030"}), "");
  EXPECT_EQ(Ws2812ShownColour(2, 0), 0x506070u);
  ASSERT_EQ(Run({"WS2812 w, GP2, 1, &H80F01010"}), "");
  EXPECT_EQ(Ws2812ShownColour(2, 0), 0xFF9090u);
  // A float colour is rounded to the nearest whole number.
  ASSERT_EQ(Run({"WS2812 B, GP2, 1, 254.5"}), "");
  EXPECT_EQ(Ws2812Colours[2][0], 255u);
}

// The colour is stored before the rest of the line is checked, while count and type are set only
// once the line has passed. After the junk the string is therefore still one LED of type B, but
// with the new colour 123.
TEST_F(Ws2812Test, FailedStatementKeepsCountAndTypeButNotOldColours) {
  ASSERT_EQ(Run({"WS2812 B, GP2, 1, &H0000FF"}), "");
  EXPECT_NE(Run("WS2812 O, GP2, 1, &H123 junk"), "");
  EXPECT_EQ(Ws2812Count[2], 1);
  EXPECT_EQ(Ws2812Type[2], u'B');
  EXPECT_EQ(Ws2812Colours[2][0], 0x123u);
}

// The summary holds the count, the type letter, the colours in hex and a closing bar for a string.
// Changing one colour changes the text, and a reset leaves it empty.
TEST_F(Ws2812Test, SummaryFollowsWhatIsShown) {
  const Text empty = Ws2812Summary();
  EXPECT_EQ(empty, u"");
  ASSERT_EQ(Run({"c%(0) = &HA", "c%(1) = &HB", "WS2812 O, GP2, 2, c%()"}), "");
  EXPECT_EQ(Ws2812Summary(), u"2O:A,B,|");
  ASSERT_EQ(Run({"c%(1) = &HC", "WS2812 O, GP2, 2, c%()"}), "");
  EXPECT_EQ(Ws2812Summary(), u"2O:A,C,|");
  int refreshes = 0;
  // The lambda has no captures, so it reaches the local count through this static pointer, which
  // is set anew on every run of the test.
  static int* counter = nullptr;
  counter = &refreshes;
  Ws2812ViewHook = [] { ++*counter; };
  ASSERT_EQ(Run({"WS2812 O, GP2, 1, 5"}), "");
  // The reset must run while the hook is still set: one refresh comes from the statement and the
  // second from here.
  ResetWs2812();
  Ws2812ViewHook = nullptr;
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(Ws2812Summary(), u"");
}

// Every change flips the pin, so an odd count leaves it inverted and an even one returns it to
// where it was: 3 changes flip it, the 4 that follow leave it so. The time logged is the sum of
// the entries, 10 + 20 + 30.5 = 60.5 us. Text after the array is ignored.
TEST_F(Ws2812Test, BitstreamLogsAndTogglesOnOddCounts) {
  ASSERT_EQ(Run({"DIM t%(3) = (10, 20, 30, 40)", "DIM f(2) = (10, 20, 30.5)"}), "");
  const int before = PinTable[5].PinLevel;
  ASSERT_EQ(Run("BITSTREAM GP5, 3, f()"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 1 - before);
  ASSERT_EQ(Run("BITSTREAM GP5, 4, t%() whatever follows"), "");
  EXPECT_EQ(PinTable[5].PinLevel, 1 - before);
  EXPECT_EQ(ActivitySeen, (std::vector<std::string>{"BITSTREAM GP5: 3 changes, 60.5 us",
                                                    "BITSTREAM GP5: 4 changes, 100.0 us"}));
  EXPECT_EQ(Run("BITSTREAM GP5, 5, t%()"), "BITSTREAM: count must be 1 to the size of the array (4)");
  EXPECT_EQ(Run("BITSTREAM GP5, 0, t%()"), "BITSTREAM: count must be 1 to the size of the array (4)");
  EXPECT_EQ(Run("BITSTREAM GP5 3, t%()"), "Use BITSTREAM pin, count, array%()");
}

// DEVICE passes the rest of the line on to the command it names, so LCD answers with its own
// message. BITBANG is another word for the same statement, and its errors say DEVICE as well.
TEST_F(Ws2812Test, DeviceHandsOnOrRefuses) {
  EXPECT_EQ(Run("DEVICE WS2812 B, GP2, 1, &HFF00"), "");
  EXPECT_EQ(Ws2812Colours[2][0], 0xFF00u);
  EXPECT_EQ(Run("BITBANG WS2812 B, GP2, 1, &HFF"), "");
  EXPECT_EQ(Ws2812Colours[2][0], 0xFFu);
  EXPECT_EQ(Run("DEVICE SERIALOUT GP1, 9600, \"hi\""), "");
  EXPECT_EQ(ActivitySeen.back(), "DEVICE SERIALOUT GP1, 9600, \"hi\" (sent nowhere)");
  EXPECT_EQ(Run("DEVICE MOUSE"), "DEVICE MOUSE is not simulated yet");
  EXPECT_EQ(Run("BITBANG HUMID GP1"), "DEVICE HUMID is not simulated yet");
  EXPECT_EQ(Run("DEVICE"), "Use DEVICE WS2812 | BITSTREAM | LCD | KEYPAD | SERIALOUT ...");
  EXPECT_EQ(Run("DEVICE LCD 1, 1, \"x\""), "LCD INIT has not been run");
}

}  // namespace
