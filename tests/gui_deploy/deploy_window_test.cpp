// Check and Deploy from the IDE: F2 with the saved port listed deploys at
// once into the window's step list and log; Cancel ends a deploy, and what
// was asked of other windows meanwhile is done afterwards, not lost.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

#include "board/board_list.h"
#include "deploy/deploy_sequence.h"
#include "deploy/monitor.h"
#include "deploy/pico_link.h"
#include "ide/gui_link.h"
#include "ide/tool_ids.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "platform/platform_internal.h"
#include "support/fake_pico.h"
#include "support/ide_session_test.h"

namespace {

// Answers the deploy's questions with Yes and keeps every box's text.
class YesLink : public GuiIdeLink {
 public:
  int ShowMessageBox(const Text& text, const Text&, int flags) override {
    boxes.push_back(TextToUtf8(text));
    return (flags & 0xF) == kBoxYesNo ? kAnswerYes : kAnswerOk;
  }
  std::vector<std::string> boxes;
};

FakePico* board = nullptr;
long long fakeClock = 0;

class DeployWindowTest : public EditorSessionTest {
 protected:
  DeployWindowTest() : EditorSessionTest("vantrel_deploy_window") {}
  void SetUp() override {
    EditorSessionTest::SetUp();
    board = &pico;
    SetIdeLink(&link);
    LinkHooks.now = [] { return fakeClock; };
    SerialPorts.list = [] { return std::vector<SerialPortEntry>{{"/dev/ttyACM3", false}, {"/dev/ttyACM7", true}}; };
    SerialPorts.open = [](const std::string& name, std::string& error) -> std::unique_ptr<BytePort> {
      if (name != "/dev/ttyACM7") {
        error = "no such device";
        return nullptr;
      }
      return std::make_unique<ScriptedPort>(*board, fakeClock);
    };
    ed->SetText("PRINT \"hello\"\nPRINT 2\n");
  }
  void TearDown() override {
    StopMonitoring(u"");
    LinkHooks.now = nullptr;
    SetIdeLink(nullptr);
    EditorSessionTest::TearDown();
  }
  std::string Row(int row) { return plat::GetControlItemText(kDeployStepList, row, 1); }

  FakePico pico;
  YesLink link;
};

TEST_F(DeployWindowTest, F2WithTheSavedPortDeploysAtOnce) {
  DeployPort = "/dev/ttyACM7";
  Command(kCmdDeploy);
  ASSERT_TRUE(IsWindowShown(kDeployWindow));
  EXPECT_EQ(plat::CountControlItems(kDeployPortChoice), 2);
  EXPECT_EQ(plat::GetControlItemText(kDeployPortChoice, 1), "/dev/ttyACM7  (Pico)");
  EXPECT_EQ(plat::GetControlText(kDeployPortLine), "2 serial port(s) found. Vantrel is set to " +
                                                       TextToUtf8(BoardName) + ".");
  EXPECT_EQ(pico.program, (std::vector<std::string>{"PRINT \"hello\"", "PRINT 2"}));
  EXPECT_EQ(Row(0), "OK: PicoMite, MMBasic 6.00.01");
  EXPECT_EQ(Row(3), "OK");
  EXPECT_EQ(Row(4), "OK: all 2 lines match");
  EXPECT_NE(plat::GetControlText(kDeployLog).find("] Deployed\n"), std::string::npos);
  EXPECT_FALSE(plat::IsControlDisabled(kDeployStartButton));
  EXPECT_TRUE(plat::IsControlDisabled(kDeployCancelButton));
}

TEST_F(DeployWindowTest, AnUnlistedSavedPortOnlyShowsTheWindow) {
  DeployPort = "/dev/ttyUSB9";
  Command(kCmdDeploy);
  ASSERT_TRUE(IsWindowShown(kDeployWindow));
  EXPECT_EQ(plat::GetControlText(kDeployPortChoice), "/dev/ttyUSB9");
  EXPECT_TRUE(pico.commands.empty());
  EXPECT_EQ(plat::GetControlItemText(kDeployStepList, 0, 1), "");
}

// The log's caption names the folder the log is saved in (the home folder
// written as ~, a long one shortened in its middle, whole in the tip), and a
// deploy writes deploy_log.txt there.
TEST_F(DeployWindowTest, TheLogCaptionNamesItsFolder) {
  DeployPort = "/dev/ttyACM7";
  Command(kCmdDeploy);
  const std::string caption = plat::GetControlText(kDeployLogCaption);
  const std::string start = "Serial log (also saved as deploy_log.txt in ", end = "):";
  ASSERT_EQ(caption.rfind(start, 0), 0u) << caption;
  ASSERT_GT(caption.size(), start.size() + end.size());
  ASSERT_EQ(caption.substr(caption.size() - end.size()), end) << caption;
  std::string shown = caption.substr(start.size(), caption.size() - start.size() - end.size());
  if (shown.rfind("~", 0) == 0) shown = std::string(std::getenv("HOME")) + shown.substr(1);
  const std::filesystem::path file = DeployLogFilePath();
  const std::string folder = file.parent_path().string();
  const size_t cut = shown.find("...");
  if (cut == std::string::npos) {
    EXPECT_EQ(shown, folder);
  } else {
    EXPECT_EQ(folder.rfind(shown.substr(0, cut), 0), 0u) << shown;
    const std::string tail = shown.substr(cut + 3);
    EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail) << shown;
  }
  EXPECT_EQ(plat::detail::ControlWidget(kDeployLogCaption)->toolTip().toStdString(), file.string());
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

// The seven steps are listed from the start, before any deploy.
TEST_F(DeployWindowTest, TheStepsAreListedFromTheStart) {
  ASSERT_EQ(plat::CountControlItems(kDeployStepList), 7);
  EXPECT_EQ(plat::GetControlItemText(kDeployStepList, 0), "1. Connect and identify the Pico");
  EXPECT_EQ(plat::GetControlItemText(kDeployStepList, 6), "7. Also save it (flash slot / drive A:)");
  EXPECT_EQ(Row(0), "");
}

// Every result of a deploy is shown whole: the Result column widens to it.
TEST_F(DeployWindowTest, ResultsAreShownWhole) {
  DeployPort = "/dev/ttyUSB9";
  Command(kCmdDeploy);
  plat::SetControlText(kDeployPortChoice, "/dev/ttyACM7");
  plat::SetControlState(kDeployRunBox, 1);
  Control(kDeployStartButton, kDeployWindow);
  ASSERT_EQ(Row(5), "started: watch it in the console (Monitor real-world device)");
  auto* list = static_cast<QTreeWidget*>(plat::detail::ControlWidget(kDeployStepList));
  ASSERT_NE(list, nullptr);
  const QFontMetrics fm(list->font());
  for (int row = 0; row < 7; ++row)
    EXPECT_GT(list->columnWidth(1), fm.horizontalAdvance(QString::fromStdString(Row(row)))) << Row(row);
}

// The started row's result reaches past the list's edge: resting the
// pointer on it shows the whole text as a tip, as the other lists do.
TEST_F(DeployWindowTest, AResultPastTheListsEdgeShowsItsTip) {
  DeployPort = "/dev/ttyUSB9";
  Command(kCmdDeploy);
  plat::SetControlText(kDeployPortChoice, "/dev/ttyACM7");
  plat::SetControlState(kDeployRunBox, 1);
  Control(kDeployStartButton, kDeployWindow);
  const std::string started = "started: watch it in the console (Monitor real-world device)";
  ASSERT_EQ(Row(5), started);
  auto* list = static_cast<QTreeWidget*>(plat::detail::ControlWidget(kDeployStepList));
  ASSERT_NE(list, nullptr);
  const QRect cell = list->visualRect(list->model()->index(5, 1)).intersected(list->viewport()->rect());
  ASSERT_FALSE(cell.isEmpty());
  QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
  QApplication::sendEvent(list->viewport(), &help);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text().toStdString(), started);
}

// Another board chosen while the window is open shows at once in its board
// and port lines.
TEST_F(DeployWindowTest, TheHardwareLineFollowsTheBoard) {
  DeployPort = "/dev/ttyUSB9";
  Command(kCmdDeploy);
  ASSERT_TRUE(IsWindowShown(kDeployWindow));
  for (int row = 0; row < BoardModelCount; ++row)
    if (BoardModelName[row] == u"PicoMiteRP2350") SelectBoardModel(row);
  Pump();
  ASSERT_EQ(TextToUtf8(BoardName), "PicoMiteRP2350");
  EXPECT_EQ(plat::GetControlText(kDeployBoardLine),
            "Vantrel hardware: PicoMiteRP2350   (change it with the Hardware button)");
  EXPECT_EQ(plat::GetControlText(kDeployPortLine), "2 serial port(s) found. Vantrel is set to PicoMiteRP2350.");
}

TEST_F(DeployWindowTest, CancelEndsTheDeployAndOtherRequestsWaitForIt) {
  Command(kCmdDeploy);
  ASSERT_TRUE(IsWindowShown(kDeployWindow));
  EXPECT_EQ(plat::GetControlText(kDeployPortChoice), "/dev/ttyACM7  (Pico)");  // the Pico is chosen
  std::string text;
  for (int i = 0; i < 60; ++i) text += "PRINT " + std::to_string(i) + "\n";
  ed->SetText(text);
  const bool consoleBefore = ConsoleShown;
  auto poll = LinkHooks.pollEvents;
  bool posted = false, busySeen = false;
  LinkHooks.pollEvents = [&] {
    if (pico.packets >= 2 && !posted) {
      posted = true;
      busySeen = plat::IsControlDisabled(kDeployStartButton) && !plat::IsControlDisabled(kDeployCancelButton);
      ide_session::PostMenu(kCmdConsole, kMainWindow);  // meant for the main window
      ide_session::PostControl(kDeployCancelButton, kDeployWindow);
    }
    poll();
  };
  Control(kDeployStartButton, kDeployWindow);
  LinkHooks.pollEvents = poll;
  EXPECT_TRUE(busySeen);
  EXPECT_EQ(Row(3), "FAILED (see the log)");
  EXPECT_NE(plat::GetControlText(kDeployLog).find("(Cancel was pressed)"), std::string::npos);
  EXPECT_LT(pico.packets, 10);
  // The console command given during the deploy runs once it is over.
  Pump();
  EXPECT_NE(ConsoleShown, consoleBefore);
}

}  // namespace
