// The IR receiver and IR SEND: the receiver's set-up and its checks, window
// presses through the interrupt, loop-back, the device-code field and the log.
#include "board/pico_view.h"
#include "input_fixture.h"

namespace {

using IrTest = InputTest;

constexpr const char* kReceiver =
    "SETPIN GP5, IR\nIR d, k, MyIr\nDO : PAUSE 5 : LOOP\n"
    "SUB MyIr : PRINT d; k : END SUB\n";

// The log lines without their times.
std::vector<std::string> LogTexts() {
  std::vector<std::string> out;
  for (const Text& line : IrLog) out.push_back(U(line.substr(10)));
  return out;
}

TEST_F(IrTest, RemoteKeysReachTheProgramThroughTheInterrupt) {
  ASSERT_TRUE(StartAndSettle(kReceiver));
  EXPECT_EQ(U(IrStatusLine), "Receiver on GP5: codes go in D and K, then MYIR runs");
  EXPECT_EQ(U(PinHoverText(5)), "GP5  (pin 7)\nSETPIN IR (infrared receiver)\nListening: IR interrupt is MYIR");
  EXPECT_EQ(VariableNumber("D", -1), 0);  // made by IR with the value 0
  SendIrRemoteKey(7, 0);                  // VOL+
  RunSlices(20);
  // Two presses before the routine runs: the second one's codes, one call.
  SendIrRemoteKey(0, 300);
  SendIrRemoteKey(20, 65535);
  RunSlices(20);
  // The NEC codes arrive with their bits reversed, as on a board: the key's
  // 8 bits (VOL+ &H15 is &HA8), the device code's 8, or 16 above 255.
  EXPECT_EQ(Output(), " 0 168| 65535 82");
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Received: dev 0, key 168  (VOL+)",
                                                  "Received: dev 13440, key 162  (CH-)",
                                                  "Received: dev 65535, key 82  (9)"}));

  // A device code out of range is refused in the status line only.
  SendIrRemoteKey(1, 70000);
  EXPECT_EQ(U(IrStatusLine), "The device code must be 0 to 65535");
  EXPECT_FALSE(IrIntPending);
  EXPECT_EQ(IrLog.size(), 3u);

  // Once the run ends the receiver no longer listens.
  StopRunningProgram(u"Stopped");
  EXPECT_FALSE(IrActive);
  EXPECT_EQ(U(PinHoverText(5)), "GP5  (pin 7)\nSETPIN IR (infrared receiver)\nNot listening yet (no IR dev, key, int)");
}

TEST_F(IrTest, PressesAfterIrCloseOrWithoutARunAreNotDelivered) {
  const char* notReady = "Run a program that uses SETPIN pin, IR and IR dev, key, int first";
  SendIrRemoteKey(3, 1);
  EXPECT_EQ(U(IrStatusLine), notReady);
  ASSERT_TRUE(StartAndSettle("SETPIN GP5, IR\nIR d, k, MyIr\nIR CLOSE\nDO : PAUSE 5 : LOOP\nSUB MyIr\nEND SUB\n"));
  EXPECT_EQ(U(IrStatusLine), "Waiting for SETPIN pin, IR and an IR dev, key, int command");
  SendIrRemoteKey(3, 1);
  EXPECT_EQ(U(IrStatusLine), notReady);
  EXPECT_FALSE(IrIntPending);
  EXPECT_TRUE(IrLog.empty());
}

TEST_F(IrTest, IrSendIsHeardOnlyWithLoopBackAndAnActiveReceiver) {
  const std::string program =
      "SETPIN GP5, IR\nIR d, k, MyIr\nIR SEND GP2, 31, 126.6\nPAUSE 20\nPRINT d; k; n\n"
      "SUB MyIr : n = n + 1 : END SUB\n";
  ASSERT_TRUE(Start(program));
  RunSlices(100);
  EXPECT_EQ(Output(), " 31 127 1");
  EXPECT_EQ(U(PinModeName(2)), "IR SEND");
  EXPECT_EQ(LogTexts(), std::vector<std::string>{"IR SEND on GP2: dev 31, key 127"});

  ResetMore();
  ResetConsoleModel();
  IrLoopBack = false;
  ASSERT_TRUE(Start(program));
  RunSlices(100);
  EXPECT_EQ(Output(), " 0 0 0");
}

struct BadIr {
  const char* program;
  const char* message;
};

TEST_F(IrTest, BadStatementsGiveTheirMessages) {
  const BadIr cases[] = {
      {"IR d, k, MyIr", "IR: set the receiver's pin first with SETPIN pin, IR"},
      {"SETPIN GP5, IR : IR d$, k, MyIr", "Use IR dev, key, int (numeric variables and the interrupt SUB)"},
      {"SETPIN GP5, IR : IR d, k MyIr", "Use IR dev, key, int (numeric variables and the interrupt SUB)"},
      {"SETPIN GP5, IR : IR d, k, 0", "IR: no SUB or label called \n"},
      {"SETPIN GP5, IR : IR d, k, Other", "IR: no SUB or label called OTHER"},
      {"OPTION EXPLICIT\nDIM d\nSETPIN GP5, IR : IR d, k, MyIr", "IR: D and K must be declared"},
      {"IR SEND GP2, 32, 0", "IR SEND (12 bit Sony): dev must be 0 to 31 and key 0 to 127"},
      {"IR SEND GP2, 0, 128", "IR SEND (12 bit Sony): dev must be 0 to 31 and key 0 to 127"},
      {"IR SEND GP2, 1", "Use IR SEND pin, dev, key"},
  };
  for (const BadIr& c : cases) {
    ResetMore();
    EXPECT_FALSE(StartAndSettle(std::string(c.program) + "\nSUB MyIr\nEND SUB\n")) << c.program;
    EXPECT_NE((StopReason() + "\n").find(c.message), std::string::npos) << c.program << " -> " << StopReason();
    EXPECT_FALSE(IrActive) << c.program;
  }
}

TEST(IrModel, DeviceCodeFieldAndRemoteKeys) {
  const std::pair<const char*, int64_t> fields[] = {{"0", 0},       {"  $1F", 31}, {"%101", 5},     {"\t-3", -3},
                                                     {"", 0},        {"12abc", 12}, {"70000", 70000}, {"$fFfF", 65535},
                                                     {"+%12", 1},    {"x5", 0}};
  for (const auto& [text, value] : fields) EXPECT_EQ(IrDeviceCodeFromText(text), value) << text;
  EXPECT_EQ(IrRemoteKeyCode(0), 69);
  EXPECT_EQ(IrRemoteKeyCode(7), 21);
  EXPECT_EQ(IrRemoteKeyCode(20), 74);
  EXPECT_EQ(IrRemoteKeyCode(21), -1);
  EXPECT_EQ(U(IrRemoteKeyCaption(5)), ">||");
}

TEST(IrModel, TheLogKeepsTheLast200Lines) {
  ResetIr();
  for (int i = 1; i <= 205; ++i) IrLogLine(u"line " + IntToText(i));
  ASSERT_EQ(IrLog.size(), 200u);
  EXPECT_EQ(U(IrLog.front().substr(10)), "line 6");
  EXPECT_EQ(U(IrLog.back().substr(10)), "line 205");
  ResetIr();
}

}  // namespace
