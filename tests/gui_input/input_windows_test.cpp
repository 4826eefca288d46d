// The Keypad and IR Remote windows as a user drives them: their buttons reach
// the models through the windows' handlers, and the models' state shows in
// the status lines, the greyed keys and the log.
#include <gtest/gtest.h>

#include "board/devices/ir.h"
#include "board/devices/keypad.h"
#include "board/services.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "platform/platform.h"
#include "support/ide_session_test.h"

namespace {

// Both tests set or read the global keypad and IR state directly, so no BASIC program has to run;
// the session starts in SetUp, before any control is touched.
class InputWindowsTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_inputwin");
    ide_session::UseSettingsFolder(dir_);
    StartSession();
  }
  void TearDown() override {
    // The models are globals shared by the tests, so they are reset here or one test's active
    // keypad or cleared loop-back would carry into the next.
    ResetKeypad();
    ResetIr();
    IdeSessionTest::TearDown();
  }
};

TEST_F(InputWindowsTest, KeypadButtonsPressKeysAndTheStatusFollowsTheKeypad) {
  EXPECT_EQ(plat::GetControlText(kKeypadStatus), "Waiting for a KEYPAD command");
  Control(kKeypadKey0 + 5, kKeypadWindow);
  EXPECT_EQ(plat::GetControlText(kKeypadStatus), "Run a program that uses KEYPAD first");

  // Filled in by hand as if a KEYPAD command had run, so the window must be told to refresh.
  Keypad.Active = true;
  Keypad.Columns = 3;
  Keypad.Variable = u"K";
  UpdateKeypadWindow();
  EXPECT_EQ(plat::GetControlText(kKeypadStatus), "4 x 3 keypad: key code goes in K");
  // With 3 columns the fourth key of each row is greyed: keys 3, 7, 11 and so on give key % 4 ==
  // 3.
  for (int key = 0; key < kKeypadKeyCount; ++key)
    EXPECT_EQ(plat::IsControlDisabled(kKeypadKey0 + key), key % 4 == 3) << key;
  // Closing refreshes the window by itself: no UpdateKeypadWindow call is needed before the
  // checks.
  KeypadClose();
  EXPECT_FALSE(plat::IsControlDisabled(kKeypadKey0 + 3));
  EXPECT_EQ(plat::GetControlText(kKeypadStatus), "Waiting for a KEYPAD command");
}

TEST_F(InputWindowsTest, IrRemoteKeysLoopBackAndTheLog) {
  EXPECT_EQ(plat::GetControlText(kIrStatus), "Waiting for SETPIN pin, IR and an IR dev, key, int command");
  plat::SetControlText(kIrDeviceField, "70000");
  Control(kIrKey0 + 2, kIrRemoteWindow);
  EXPECT_EQ(plat::GetControlText(kIrStatus), "The device code must be 0 to 65535");
  // $FF is read as hex 255, within range, so the press gets past the device check to the next
  // refusal.
  plat::SetControlText(kIrDeviceField, "$FF");
  Control(kIrKey0 + 2, kIrRemoteWindow);
  EXPECT_EQ(plat::GetControlText(kIrStatus), "Run a program that uses SETPIN pin, IR and IR dev, key, int first");

  EXPECT_TRUE(IrLoopBack);
  plat::SetControlState(kIrLoopBackBox, 0);
  Control(kIrLoopBackBox, kIrRemoteWindow);
  EXPECT_FALSE(IrLoopBack);

  for (int i = 1; i <= 203; ++i) IrLogLine(u"line " + IntToText(i));
  EXPECT_EQ(plat::TextLineCount(kIrLog), 200);
  const std::string log = plat::GetControlText(kIrLog);
  EXPECT_EQ(log.substr(10, 7), "line 4\n");
  EXPECT_EQ(log.substr(log.size() - 8), "line 203");
}

}  // namespace
