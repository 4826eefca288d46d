// The console monitor: starting it (or refusing to), what the Pico prints,
// what is typed, and a board that is unplugged while monitored.
#include "deploy_fixture.h"
#include "interp/run/runctl.h"

namespace {

// Runs the monitor from start to stop against the fixture's scripted board and reads the result
// from the console model. Starting is tried with the simulation running, without a port name and
// with a port that will not open, before it succeeds. After that, keys go out through
// SendToRealPico and PollRealPico picks up answers or a failed port. Hooks stand in for the tick
// box and the port question, so a test sets typedPort before it starts the monitor.
class MonitorTest : public DeployFixture {
 protected:
  void SetUp() override {
    // Has to come first: the base SetUp empties MonitorHooks and would wipe hooks set before it.
    DeployFixture::SetUp();
    MonitorHooks.setBoxTicked = [this](bool ticked) { boxTicked = ticked; };
    MonitorHooks.askPortName = [this] { return typedPort; };
  }
  std::vector<std::string> Console() const {
    std::vector<std::string> lines;
    for (int row = 0; row < ConsoleLineCount(); ++row) lines.push_back(TextToUtf8(ConsoleLine(row)));
    return lines;
  }
  bool boxTicked = false;
  std::string typedPort;
};

TEST_F(MonitorTest, StartsOnlyWhenItCan) {
  RunState = kRunning;
  // Ticked beforehand so that the refusal can be seen to untick it.
  boxTicked = true;
  EXPECT_FALSE(StartRealPicoMonitor(nullptr));
  // RunState is global, so it is put back at once; the starts below would be refused otherwise.
  RunState = kStopped;
  EXPECT_FALSE(boxTicked);
  ASSERT_EQ(ide.boxes.size(), 1u);
  EXPECT_EQ(ide.boxes[0],
            "Stop the simulated program first: the console can show the simulation or the real Pico, not both.");

  // No port saved and none typed: nothing opens.
  EXPECT_FALSE(StartRealPicoMonitor(nullptr));
  // The scripted open function sets port only when it succeeds, so null means that nothing was
  // opened.
  EXPECT_EQ(port, nullptr);

  // A port that will not open.
  typedPort = " /dev/ttyACM1 ";
  portOpens = false;
  EXPECT_FALSE(StartRealPicoMonitor(nullptr));
  EXPECT_EQ(ide.boxes.back().rfind("Could not open /dev/ttyACM1.", 0), 0u);
  EXPECT_FALSE(MonitorMode);

  portOpens = true;
  ASSERT_TRUE(StartRealPicoMonitor(nullptr));
  EXPECT_TRUE(boxTicked);
  // The name was typed with blanks around it; the saved one has none.
  EXPECT_EQ(DeployPort, "/dev/ttyACM1");
  EXPECT_EQ(Console().back(), "--- Monitoring the real Pico on /dev/ttyACM1. Type in the box below; Ctrl+C breaks. ---");
}

TEST_F(MonitorTest, ShowsThePicoAndSendsTheKeys) {
  DeployPort = "/dev/ttyACM0";
  ASSERT_TRUE(StartRealPicoMonitor(nullptr));
  SendToRealPico(u"PRINT MM.VER");
  SendToRealPico(u"\r");
  PollRealPico();
  // The CR went out as a call of its own, and there is just one here: sending the text adds no
  // line end.
  EXPECT_EQ(port->written, "PRINT MM.VER\r");
  std::vector<std::string> lines = Console();
  ASSERT_GE(lines.size(), 3u);
  // Only the last three lines count, since the note about the start of monitoring stands above
  // them.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"PRINT MM.VER", "6.00.01", "> "}));
  StopMonitoring(u"");
  EXPECT_EQ(Console().back(), "--- Stopped monitoring /dev/ttyACM0 (port released) ---");
  EXPECT_FALSE(MonitorMode);
}

TEST_F(MonitorTest, AnUnpluggedBoardIsReportedAndTheMonitorStops) {
  DeployPort = "/dev/ttyACM0";
  ASSERT_TRUE(StartRealPicoMonitor(nullptr));
  boxTicked = true;
  SendToRealPico(u"\r");
  PollRealPico();  // the prompt stands as the console's last, unfinished line
  port->failed = true;
  PollRealPico();
  EXPECT_FALSE(MonitorMode);
  EXPECT_FALSE(boxTicked);
  std::vector<std::string> lines = Console();
  ASSERT_GE(lines.size(), 3u);
  // The unfinished prompt must survive as a line of its own; the notes go below it and neither
  // extend nor replace it.
  EXPECT_EQ(lines[lines.size() - 3], "> ");
  EXPECT_EQ(lines[lines.size() - 2], "--- The real Pico's port /dev/ttyACM0 stopped working: No such device ---");
  EXPECT_EQ(lines.back(), "--- Stopped monitoring /dev/ttyACM0 (the port stopped working) ---");
  SendToRealPico(u"x");  // nothing goes anywhere, nothing breaks
  EXPECT_FALSE(MonitorMode);
}

}  // namespace
