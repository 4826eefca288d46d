// The hardware-use scan before a run: which I2C addresses, COM ports and
// servo channels a program names, found from constant arguments only; an
// argument that would run program code (a FUNCTION) is passed over unrun.
#include "board/hardware_scan.h"

#include "board/devices/i2c_bus.h"
#include "board_periphery/periphery_fixture.h"
#include "interp/statements/blocks.h"

namespace {

// Filled by the log hook, whose lambda captures nothing and so needs a variable at namespace
// scope. It outlives each test, which is why SetUp clears it.
std::vector<std::string> busLog;
std::vector<std::string> serialLines;

// Scan takes a program's text through loading and the scan without running it. The tests then read
// what the scan left in globals such as ProgramI2cAddresses, ProgramComPorts and ProgramPinUses.
class HardwareScanTest : public PeripheryTest {
 protected:
  ScriptedIde ide;
  void SetUp() override {
    PeripheryTest::SetUp();
    // The link points at a member of this fixture, so TearDown must clear it before the fixture
    // object is destroyed.
    SetIdeLink(&ide);
    busLog.clear();
    I2cBusLogHook = [](const Text& line) { busLog.push_back(U(line)); };
    SerialTerminalWindowHook = [](bool) {};
  }
  void TearDown() override {
    I2cBusLogHook = nullptr;
    SerialTerminalWindowHook = nullptr;
    SetIdeLink(nullptr);
    PeripheryTest::TearDown();
  }
  // Prepares the program as loading it does, then scans.
  void Scan(const std::string& program, int show) {
    // Loader and variables are emptied first so that nothing from an earlier program in the same
    // test can reach this scan. Blocks are matched before the globals are prescanned, and a
    // program whose blocks do not match fails the test here.
    ResetLoader();
    ResetVariables();
    PrepareProgramText(BytesToText(program));
    ASSERT_TRUE(MatchBlocks());
    PrescanGlobals();
    ScanHardwareUse(show);
  }
  // Addresses come first as two hex digits, then the ports, each followed by a space. That is why
  // the expected strings end in one.
  static std::string Found() {
    std::string out;
    for (int a : ProgramI2cAddresses) out += U(HexTwoDigits(a)) + " ";
    for (const Text& p : ProgramComPorts) out += U(p) + " ";
    return out;
  }
};

TEST_F(HardwareScanTest, OnlyConstantArgumentsAreEvaluated) {
  // Addr leaves two traces if it is ever run: it raises calls and it prints. The loop below checks
  // for both.
  const std::string function =
      "DIM calls\n"
      "FUNCTION Addr()\n  calls = calls + 1\n  PRINT \"ran\"\n  Addr = &H50\nEND FUNCTION\n";
  // Decimal 80 is &H50, and 104 is &H68 again, so it is not listed twice. RTC + 1 gives 69, and
  // names match in either case. Addresses 0 and 128 are left out, 1/0 is dropped without an error,
  // and the numbers after I2C OPEN are not taken as addresses.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"I2C WRITE &H68, 0, 1, 0\nI2C2 READ 80, 0, 1, x\nI2C CHECK 104", "68 50 "},
      {"CONST RTC = &H68\nI2C WRITE RTC + 1, 0, 1, 0\nI2C WRITE rtc, 0, 1, 0", "69 68 "},
      {"I2C WRITE VAL(\"&H20\") + INT(2.5) * 0, 0, 1, 0\nI2C READ MAX(8, 9), 0, 1, x", "20 09 "},
      {function + "I2C WRITE Addr(), 0, 1, 0\nI2C WRITE Addr() + 0, 0, 1, 0", ""},
      {"x = &H40\nI2C WRITE x, 0, 1, 0\nI2C WRITE MM.INFO(I2C), 0, 1, 0", ""},
      {"I2C WRITE 0, 0, 1, 0\nI2C WRITE 128, 0, 1, 0\nI2C WRITE 1/0, 0, 1, 0\nI2C OPEN 100, 100", ""},
      {"OPEN \"com1:9600\" AS #1\nOPEN \"COM1:4800\" FOR INPUT AS #2\nOPEN \" Com1\" AS #3", "COM1 "},
      {"CONST P$ = \"COM2:9600\"\nOPEN P$ AS #1\nOPEN LCASE$(\"COM\") + \"1\" AS #2", "COM2 COM1 "},
      {function + "OPEN \"COM\" + STR$(Addr()) AS #1\nOPEN port$ AS #2\nOPEN \"data.txt\" FOR OUTPUT AS #3", ""},
  };
  for (const auto& [program, found] : cases) {
    ResetConsoleModel();
    Scan(program, 0);
    EXPECT_EQ(Found(), found) << program;
    EXPECT_EQ(ConsoleOutput(), "") << program;
    EXPECT_EQ(VariableNumber("CALLS", 0), 0) << program;
    EXPECT_FALSE(ErrorPending) << program;
    // The CONSTs the scan knew are gone with it: the run declares them.
    EXPECT_EQ(FindVariable(u"RTC"), nullptr) << program;
    EXPECT_EQ(FindVariable(u"P$"), nullptr) << program;
    EXPECT_EQ(ScopeLevel, 0) << program;
  }
}

// The pins the program's SETPINs set up, written out or constant, each with
// its first use; a pin from a variable or a FUNCTION is not known.
TEST_F(HardwareScanTest, SetPinsGiveTheProgramsPins) {
  // Plain numbers are board pins, not GP numbers: P = 4 is GP2 and Q = 7 is GP5. GP2 keeps DOUT,
  // its first use, over the later PWM. The I2C pair gives two entries, OFF and 0 give none, and
  // the SETPIN inside a SUB that is never called still counts.
  Scan("DIM calls\nFUNCTION PinNo()\n  calls = 1\n  PinNo = 9\nEND FUNCTION\n"
       "CONST P = 4, Q = P + 3\nSETPIN P, DOUT\nSETPIN GP2, PWM\nSETPIN Q, PWM1A\nSETPIN x, DIN\n"
       "SETPIN PinNo(), DIN\nSETPIN GP1, GP0, I2C\nSETPIN GP6, OFF\nSETPIN GP26, 0\nSUB s\nSETPIN GP27, AIN\nEND SUB",
       0);
  std::string found;
  for (const ProgramPinUse& use : ProgramPinUses) found += std::to_string(use.Gp) + " " + U(use.Mode) + ", ";
  EXPECT_EQ(found, "2 DOUT, 5 PWM, 1 I2C, 0 I2C, 27 AIN, ");
  EXPECT_EQ(VariableNumber("CALLS", 0), 0);
  EXPECT_EQ(PinTable[2].PinMode, kPinOff) << "nothing is set up";
  EXPECT_FALSE(ErrorPending);
}

TEST_F(HardwareScanTest, ShownInTheI2cLogAndTheSerialTerminal) {
  ResetI2cBus();
  // One simulated clock at &H68 is the only device on the bus, so the program's other address,
  // &H50, has nothing to answer it.
  InitI2cDevice(I2cDevices[0], kI2cDs3231, 0x68, kDs3231Registers);
  I2cDeviceCount = 1;
  const std::string program = "I2C WRITE &H68, 0, 1, 0\nI2C READ &H50, 0, 1, x\nOPEN \"COM2:\" AS #1\n"
                              "OPEN \"com1\" AS #2\nOPEN \"com2\" AS #3\n";
  Scan(program, 0);
  EXPECT_TRUE(busLog.empty()) << "a run start shows nothing";
  Scan(program, 1);
  ASSERT_EQ(busLog.size(), 1u);
  EXPECT_EQ(busLog[0], "Program uses: &H68 DS3231 clock,  &H50 nothing there (use Add)");
  EXPECT_EQ(U(ide.status), "I2C: the program talks to an address with no device - see View > I2C Devices");
  ASSERT_FALSE(SerialTerminalLines().empty());
  // Ports are listed once each in order of first use, so "COM2:" and the later "com2" make a
  // single entry ahead of COM1.
  EXPECT_EQ(U(SerialTerminalLines().back()), "* program opens COM2 COM1");

  // Cleared so that the warning from the scan above cannot be mistaken for one from the next scan.
  ide.status.clear();
  busLog.clear();
  Scan("I2C WRITE &H68, 0, 1, 0", 1);
  EXPECT_EQ(busLog, std::vector<std::string>{"Program uses: &H68 DS3231 clock"});
  EXPECT_EQ(U(ide.status), "") << "every address has its device";
}

TEST_F(HardwareScanTest, ServoChannelsMakePwmPinsServosBeforeTheRun) {
  // Sets the pin state directly, with a duty of 30 that differs from the servo's resting value, so
  // a conversion can be seen.
  auto pwmPin = [](int gp) {
    PinTable[gp] = PinState();
    PinTable[gp].PinMode = kPinPwm;
    PinTable[gp].PwmDuty = 30;
  };
  pwmPin(4);   // slice 2
  pwmPin(5);   // slice 2
  pwmPin(6);   // slice 3
  PwmFrequency[2] = 1000;
  Scan("FUNCTION Ch()\n  PRINT \"ran\"\n  Ch = 3\nEND FUNCTION\nSERVO 2, 50\nSERVO Ch(), 10", 0);
  for (int gp : {4, 5}) {
    EXPECT_EQ(PinTable[gp].PinIsServo, 1) << gp;
    EXPECT_EQ(PinTable[gp].ServoPosition, 0) << gp;
    // 7.5 % of the 20 ms period at 50 Hz is a 1.5 ms pulse, the servo's centre. The position 50 in
    // the SERVO statement is not applied yet, since the scan only prepares the pins.
    EXPECT_EQ(PinTable[gp].PwmDuty, 7.5) << gp;
  }
  EXPECT_EQ(PwmFrequency[2], 50);
  // Ch would have returned 3, the slice of GP6, so this pin would have become a servo had the
  // function been run.
  EXPECT_EQ(PinTable[6].PinIsServo, 0) << "the channel came from a FUNCTION";
  EXPECT_EQ(ConsoleOutput(), "");
}

TEST_F(HardwareScanTest, ConstantExpressionsAreRecognisedByTheirParts) {
  // LIMIT must exist before the checks, because a name counts as constant only when it is a
  // declared CONST; the undeclared y makes its expression fail.
  ASSERT_EQ(Run("CONST LIMIT = 10"), "");
  // Only the text up to the end of the argument is judged: the x after the comma and the AS #1 do
  // not matter, while the comma inside "a,b" belongs to the string. RND, TIMER and INKEY$ can
  // differ from call to call, and an empty argument is not a constant.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"1 + 2 * (3 - 1)", true},   {"&HFF AND NOT 1", true},   {"\"a,b\" + CHR$(65)", true},
      {"LIMIT MOD 3, x", true},    {"2.5E-3 ^ 2 AS #1", true}, {"PI", true},
      {"LIMIT + y", false},        {"RND", false},              {"TIMER", false},
      {"INKEY$", false},           {"a(1)", false},             {"LEFT$(s$, 2)", false},
      {"MM.INFO(DEVICE)", false},  {"#1", false},               {"", false},
  };
  for (const auto& [expression, constant] : cases)
    EXPECT_EQ(IsConstantExpressionAt(BytesToText(expression), 0), constant) << expression;
}

}  // namespace
