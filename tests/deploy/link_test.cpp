// The link's primitives: terminal codes, the log's line form, the prompt,
// byte reads, secrets in the log, and the console decoder.
#include "deploy/console_decoder.h"
#include "deploy_fixture.h"

// Tests the link from plain text functions up to whole console lines. Tables cover the clean-up of
// terminal codes and the masking of passwords, the fixture's scripted board covers sending,
// reading and waiting, and a recording console covers the decoder. Sleeping only advances the
// fixture's clock, so timeouts are measured without real delay. Tests that use the port call
// Connect first, as SetUp opens none. The pointer defined here lets the static open function reach
// the running fixture; it is set in SetUp and cleared in TearDown.
DeployFixture* DeployFixture::current = nullptr;

namespace {

TEST(StripTerminalCodesTest, DropsSequencesAndControlsAndUnifiesLineEnds) {
  // The literal for ESC 7 is written in two parts because a \x escape takes in every hex digit
  // that follows, and the 7 would become part of it. CR, LF and CR LF each become a single LF, and
  // a tab is the one control that survives besides line ends.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\x1b[2J\x1b[0mHello\r\n> ", "Hello\n> "},
      {"a\rb\nc\r\nd", "a\nb\nc\nd"},
      {"x\x1b" "7y", "xy"},           // ESC and the character after it
      {"\x07tab\there\x01\xff", "tab\there"},
      {"\x1b[12;34Hend", "end"},
      {"open\x1b[", "open"},          // a sequence cut off at the end
  };
  for (const Case& c : cases) EXPECT_EQ(StripTerminalCodes(c.in), c.out) << c.in;
}

TEST_F(DeployFixture, ReceivedLinesAreLoggedOncePerLineEnd) {
  LogPicoRx("OK\r\n");
  LogPicoRx("one\ntwo\rthree\r");
  // This LF completes the CR that ended the previous chunk. The pair counts as one line end even
  // across two calls, otherwise an empty RX line would follow "three".
  LogPicoRx("\nesc\x1b[0m");
  // The last piece has no line end, so it reaches the log only through the flush.
  FlushDeployRx();
  EXPECT_EQ(Log(), (std::vector<std::string>{"RX: OK", "RX: one", "RX: two", "RX: three", "RX: esc<1B>[0m"}));
}

TEST_F(DeployFixture, LogLinesCarryTheSecondsSinceTheStart) {
  clock += 2500;
  WriteDeployLog("hello");
  // The log was started at clock 1000, so 3500 now reads as 2.500. The stamp with its blank is 11
  // characters wide, which is the width that Log() cuts off.
  EXPECT_EQ(DeployLogText, "[   2.500] hello\r\n");
}

TEST_F(DeployFixture, SentTextIsLoggedWithControlsSpelledOut) {
  Connect();
  DeploySendLine("PRINT MM.VER\r");
  DeploySendLine("\x03");
  // The second argument replaces only the logged wording; the port still gets the bare byte, as
  // the check of written shows.
  DeploySendLine("\x1a", "<1A> (Ctrl+Z: end of AUTOSAVE)");
  EXPECT_EQ(Log(), (std::vector<std::string>{"TX: PRINT MM.VER<CR>", "TX: <03>", "TX: <1A> (Ctrl+Z: end of AUTOSAVE)"}));
  EXPECT_EQ(port->written, "PRINT MM.VER\r\x03\x1a");
}

TEST_F(DeployFixture, PromptNeedsQuietAfterTheAngleBracket) {
  Connect();
  PicoRxText.clear();
  DeploySendLine("\r");
  const long long start = clock;
  EXPECT_TRUE(WaitForPicoPrompt(2500));
  // A > can also stand inside printed text, so it counts as the prompt only after about 300 ms of
  // quiet. The upper bound shows that the wait does not use up its 2500 ms.
  EXPECT_GE(clock - start, 300);
  EXPECT_LT(clock - start, 400);
  // A silent board: the wait runs out.
  board.silent = true;
  // Clears the first answer so that its prompt cannot satisfy the second wait.
  PicoRxText.clear();
  DeploySendLine("\r");
  const long long again = clock;
  EXPECT_FALSE(WaitForPicoPrompt(2500));
  EXPECT_GE(clock - again, 2500);
}

TEST_F(DeployFixture, ReadPicoByteTimesOutAndHonoursCancel) {
  Connect();
  long long start = clock;
  EXPECT_EQ(ReadPicoByte(200), -1);
  EXPECT_GE(clock - start, 200);
  int polls = 0;
  LinkHooks.pollEvents = [&] {
    ++polls;
    DeployCancel = true;
  };
  start = clock;
  EXPECT_EQ(ReadPicoByte(5000), -1);
  // The cancel is set from inside the first poll, and the read must give up at once instead of
  // waiting out its 5000 ms. It returns -1 just as for a timeout, so a caller has to look at
  // DeployCancel to tell them apart.
  EXPECT_LE(clock - start, 5);
  EXPECT_EQ(polls, 1);
}

TEST_F(DeployFixture, ADeadPortEndsWaitsAndIsLoggedOnce) {
  Connect();
  port->failed = true;
  DeploySendLine("RUN\r");
  EXPECT_FALSE(WaitForPicoPrompt(3000));
  WaitWithEvents(1000);
  EXPECT_EQ(port->written, "");
  int failures = 0;
  // Each comparison adds 0 or 1. The send and both waits run on the same dead port, yet the sum
  // must be 1.
  for (const std::string& line : Log()) failures += line.rfind("The port stopped working", 0) == 0;
  EXPECT_EQ(failures, 1) << LogDump();
}

TEST(MaskSecretsTest, HidesThePasswordOfWifiAndWebConnect) {
  // Commas inside quotes do not separate arguments: in "a,b","p,w" the second argument is "p,w",
  // and the third one stays readable. The command is matched in any case and with extra blanks, an
  // unquoted pass$ is masked too, and two commands in one line are both covered.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"TX: OPTION WIFI \"home\", \"s3cret\"<CR>", "TX: OPTION WIFI \"home\", ****<CR>"},
      {"RX: option  wifi \"a,b\",\"p,w\", \"pico\"", "RX: option  wifi \"a,b\",****, \"pico\""},
      {"  Vantrel 3: WEB CONNECT net$, pass$ : PRINT 1", "  Vantrel 3: WEB CONNECT net$, **** : PRINT 1"},
      {"TX: PRINT \"OPTION WIFIX\"", "TX: PRINT \"OPTION WIFIX\""},
      {"TX: WEB CONNECT", "TX: WEB CONNECT"},
      {"TX: OPTION WIFI \"x\", \"1\"<CR> OPTION WIFI \"y\", \"2\"", "TX: OPTION WIFI \"x\", ****<CR> OPTION WIFI \"y\", ****"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskSecrets(c.in), c.out) << c.in;
}

TEST_F(DeployFixture, TheLogNeverHoldsTheWifiPassword) {
  Connect();
  DeploySendLine("OPTION WIFI \"home\", \"s3cret\"\r");
  // The same line coming back from the board must be masked as well. Its CR LF completes it, so it
  // is logged without a flush.
  LogPicoRx("OPTION WIFI \"home\", \"s3cret\"\r\n");
  EXPECT_EQ(DeployLogText.find("s3cret"), std::string::npos) << DeployLogText;
}

// The console as a list of lines.
class LineConsole : public MonitorConsole {
 public:
  std::vector<std::string> lines;
  std::string status;
  int clears = 0;
  void AddLine(const Text& line) override { lines.push_back(TextToUtf8(line)); }
  // Needs at least one line, since back() on an empty vector is undefined; the decoder has to add
  // a line before it replaces one.
  void ReplaceLastLine(const Text& line) override { lines.back() = TextToUtf8(line); }
  void ClearOutput() override {
    lines.clear();
    ++clears;
  }
  void ShowOutputStatus(const Text& text) override { status = TextToUtf8(text); }
};

TEST(MonitorDecoderTest, DecodesWhatThePicoPrints) {
  // A lone CR starts the line afresh, so "abc" followed by "xy" leaves "xy" and not "xyc". Tabs
  // fill up to column 8: after "ab" come six blanks. Two backspaces turn "two" into "t", and X
  // then makes "tX".
  struct Case {
    std::vector<std::string> polls;
    std::vector<std::string> lines;
  } cases[] = {
      {{"abc\rxy\n"}, {"xy"}},
      {{"ab\tc\n"}, {"ab      c"}},
      {{"one\n", "tw", "o\x08\x08", "X\n"}, {"one", "tX"}},
      {{"\x08\x08z\n"}, {"z"}},                       // never into an earlier line
      {{"old\n", "\x1b", "[2J", "new"}, {"new"}},     // split ESC still clears
      {{"a\x1b[0mb\x1b[1;31mc\x07\n"}, {"abc"}},
      {{"> "}, {"> "}},                               // a prompt shows before its line ends
      {{"\n"}, {""}},
  };
  for (const Case& c : cases) {
    LineConsole console;
    MonitorDecoder decoder(console);
    // One decoder serves all polls of a case, because half a sequence or an unfinished line has to
    // carry over to the next poll.
    for (const std::string& poll : c.polls) decoder.ShowRealPicoOutput(poll);
    EXPECT_EQ(console.lines, c.lines) << c.polls.front();
  }
}

TEST(MonitorDecoderTest, ALongLineGrowsInPlaceAndEndsInTheStatusBar) {
  LineConsole console;
  MonitorDecoder decoder(console);
  decoder.ShowRealPicoOutput("first part ");
  ASSERT_EQ(console.lines, std::vector<std::string>{"first part "});
  decoder.ShowRealPicoOutput("second part");
  EXPECT_EQ(console.lines, std::vector<std::string>{"first part second part"});
  EXPECT_EQ(console.status, "");
  // A CR alone would restart the line, so the decoder must recognise CR LF as a line end and keep
  // the text. Only now does the line reach the status.
  decoder.ShowRealPicoOutput("\r\n");
  EXPECT_EQ(console.lines, std::vector<std::string>{"first part second part"});
  EXPECT_EQ(console.status, "Real Pico: first part second part");
}

}  // namespace
