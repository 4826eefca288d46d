// The Wii Classic controller and Nunchuck: opening, reading with DEVICE( ),
// the window's controls and the button interrupt.
#include "board/devices/wii.h"

#include "periphery_fixture.h"

namespace {

// The fixture enters a routine under the name PRESSED in SubMap, so the tests can hand one to
// OPEN. The statements spell it "Pressed", and the refused one comes back as NOSUCHSUB, so names
// must be entered here in capitals.
class WiiTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    SubMap[u"PRESSED"] = 1;
  }
  // Hands the current stick values back unchanged with the new mask, so whatever a test sees
  // afterwards comes from the buttons alone.
  void Buttons(int mask) {
    int values[kWiiValues];
    for (int i = 0; i < kWiiValues; ++i) values[i] = WiiValues[i];
    SetWiiControls(values, mask);
  }
};

TEST_F(WiiTest, ClassicReadsItsStartValuesAndButtons) {
  EXPECT_EQ(EvalText("DEVICE(WII LX)"), "ERR: WII CLASSIC OPEN has not been run");
  ASSERT_EQ(Run("WII CLASSIC OPEN, Pressed"), "");
  EXPECT_EQ(ActivitySeen, std::vector<std::string>{"WII CLASSIC OPEN: use the Wii controller window"});
  const char* items[][2] = {{"DEVICE(WII LX)", "32"}, {"DEVICE(WII CLASSIC LY)", "32"}, {"DEVICE(WII RX)", "16"},
                            {"DEVICE(WII RY)", "16"}, {"DEVICE(WII L)", "0"},           {"DEVICE(WII R)", "0"},
                            {"DEVICE(WII B)", "0"},   {"DEVICE(WII T)", "2753560833"}};
  for (const auto& item : items) EXPECT_EQ(EvalText(item[0]), item[1]) << item[0];
  EXPECT_EQ(EvalText("DEVICE(WII JX)"), "ERR: DEVICE(WII ...) items: LX LY RX RY L R B T");

  // Toggling A (bit 11) raises the interrupt once; a stick alone raises none.
  Buttons(1 << 11);
  EXPECT_EQ(EvalText("DEVICE(WII B)"), "2048");
  EXPECT_TRUE(WiiIntPending);
  // The flag is cleared by hand so that the next two calls start clean. Both send the mask that is
  // already set, so no button changes and the flag must stay false even though the sticks move.
  WiiIntPending = false;
  Buttons(1 << 11);
  // The values go in the order LX, LY, RX, RY, L, R. LX takes 63 as it is, while the 99 for R is
  // beyond its scale and reads back as 31.
  int values[kWiiValues] = {63, 0, 31, 5, 31, 99};
  SetWiiControls(values, 1 << 11);
  EXPECT_FALSE(WiiIntPending);
  EXPECT_EQ(EvalText("DEVICE(WII LX)"), "63");
  EXPECT_EQ(EvalText("DEVICE(WII R)"), "31");  // held to the item's full scale

  // Opening the same type again keeps the values; the other type replaces it.
  ASSERT_EQ(Run("WII CLASSIC OPEN"), "");
  EXPECT_EQ(EvalText("DEVICE(WII LX)"), "63");
  EXPECT_EQ(U(WiiIntHandler), "");
  ASSERT_EQ(Run("WII NUNCHUCK OPEN"), "");
  EXPECT_EQ(EvalText("DEVICE(WII NUNCHUCK JX)"), "128");
  EXPECT_EQ(EvalText("DEVICE(WII T)"), "ERR: WII CLASSIC OPEN has not been run");
}

// Runs with the Nunchuck open throughout, since the item names, the scales and the buttons that
// exist depend on the type that is open.
TEST_F(WiiTest, NunchuckItemsAndClosing) {
  ASSERT_EQ(Run("WII NUNCHUCK OPEN"), "");
  const char* items[][2] = {{"DEVICE(WII NUNCHUCK JX)", "128"}, {"DEVICE(WII NUNCHUCK JY)", "128"},
                            {"DEVICE(WII NUNCHUCK AX)", "512"}, {"DEVICE(WII NUNCHUCK AY)", "512"},
                            {"DEVICE(WII NUNCHUCK AZ)", "712"}, {"DEVICE(WII NUNCHUCK C)", "0"},
                            {"DEVICE(WII NUNCHUCK T)", "2753560576"}};
  for (const auto& item : items) EXPECT_EQ(EvalText(item[0]), item[1]) << item[0];
  // The value array has the same length for both types. The Nunchuck has no item for index 5, and
  // its name is a dash.
  EXPECT_EQ(U(WiiItemNames(5)), "-");
  EXPECT_EQ(WiiFullScale(2), 1023);
  // Fifteen bits go in and two are kept, so the mask is 3 and Z reads 1.
  Buttons(0x7FFF);  // only C and Z exist
  EXPECT_EQ(WiiButtonMask, 3);
  EXPECT_EQ(EvalText("DEVICE(WII NUNCHUCK Z)"), "1");
  EXPECT_FALSE(WiiIntPending);  // no routine was named
  EXPECT_EQ(EvalText("DEVICE(WII NUNCHUCK B)"), "ERR: DEVICE(WII NUNCHUCK ...) items: AX AY AZ JX JY C Z T");

  // CLOSE for the type that is not open gives no error and leaves the open one alone; CLOSE must
  // name the Nunchuck to end it.
  ASSERT_EQ(Run("WII CLASSIC CLOSE"), "");
  EXPECT_EQ(WiiType, kWiiNunchuck);
  ASSERT_EQ(Run("WII NUNCHUCK CLOSE"), "");
  EXPECT_EQ(WiiType, kWiiNone);
}

// An OPEN that fails on its routine must leave no controller open, which the WiiType check after
// the loop proves for all four statements. The routine 0 yields an empty name, hence the two
// spaces in its message.
TEST_F(WiiTest, RefusedStatementsAndFunctions) {
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"WII NUNCHUCK OPEN, NoSuchSub", "Interrupt routine NOSUCHSUB not found"},
      {"WII NUNCHUCK OPEN, 0", "Interrupt routine  not found"},
      {"WII START", "Use WII [CLASSIC] | NUNCHUCK OPEN [, interrupt] or WII [CLASSIC] | NUNCHUCK CLOSE"},
      {"WII CLASSIC START", "Use WII [CLASSIC] | NUNCHUCK OPEN [, interrupt] or WII [CLASSIC] | NUNCHUCK CLOSE"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.statement), c.error) << c.statement;
  EXPECT_EQ(WiiType, kWiiNone);
  EXPECT_EQ(EvalText("DEVICE(MOUSE)"), "ERR: DEVICE(MOUSE) needs a USB board (not simulated yet)");
  EXPECT_EQ(EvalText("DEVICE(GAMEPAD 1, B)"), "ERR: DEVICE(GAMEPAD) needs a USB board (not simulated yet)");
  EXPECT_EQ(EvalText("DEVICE(NUNCHUCK)"), "ERR: Use DEVICE(WII [CLASSIC] item) or DEVICE(WII NUNCHUCK item)");
  EXPECT_EQ(EvalText("DEVICE WII LX"), "0");  // without a bracket the name is a variable
}

TEST_F(WiiTest, RunResetClosesTheController) {
  // Static, because a lambda without captures can still reach it.
  static int hides = 0;
  WiiWindowHook = [](bool show) { hides += show ? 0 : 1; };
  ASSERT_EQ(Run("WII CLASSIC OPEN, Pressed"), "");
  // Changes a button while a routine is named, so that the reset has a handler and an interrupt to
  // drop.
  Buttons(1);
  // The reset has to come before the hook is taken away, or its call to hide the window would not
  // be counted. The count of 1 also shows that OPEN did not ask for the window to be hidden.
  ResetWiiForRun();
  WiiWindowHook = nullptr;
  EXPECT_EQ(WiiType, kWiiNone);
  EXPECT_FALSE(WiiIntPending);
  EXPECT_EQ(U(WiiIntHandler), "");
  EXPECT_EQ(hides, 1);
}

}  // namespace
