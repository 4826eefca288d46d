// Where the windows stand and how they may be handled: each window's style
// (resizable, tool, dialog), places that survive restarts unchanged, saved
// places and sizes fitted to the screen, and windows that grow kept on it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "media/display/panel.h"
#include "media/services.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

namespace {

class WindowPlacesTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_window_places");
    fs::create_directories(dir_ / "config" / "Vantrel");
    fs::create_directories(dir_ / "documents");
    ide_session::UseSettingsFolder(dir_ / "config", dir_ / "documents");
  }
  void TearDown() override {
    StopSession();
    RemoveTestFolder();
  }
  fs::path SettingsFile() const { return dir_ / "config" / "Vantrel" / "Vantrel.ini"; }
  void WriteSettings(const std::string& text) {
    std::ofstream(SettingsFile(), std::ios::binary) << text;
  }
  // The value of a key as the settings file holds it ("" when missing).
  std::string Saved(const std::string& group, const std::string& key) {
    std::ifstream in(SettingsFile(), std::ios::binary);
    std::string line, current;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 2 && line.front() == '[') current = line.substr(1, line.size() - 2);
      else if (current == group && line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    }
    return "";
  }
  static QWidget* Widget(int window) { return plat::detail::WindowWidget(window); }
  static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

enum class Style { Resizable, Tool, Dialog, Other };

// Resizable: a sizing border with minimise and maximise boxes; tool: close
// and minimise boxes, fixed size; dialog: a close box only, fixed size.
Style StyleOf(const QWidget* w) {
  const bool fixed = w->minimumSize() == w->maximumSize();
  const Qt::WindowFlags f = w->windowFlags();
  const bool min = f & Qt::WindowMinimizeButtonHint, max = f & Qt::WindowMaximizeButtonHint;
  const bool close = f & Qt::WindowCloseButtonHint;
  if (!fixed && min && max && close) return Style::Resizable;
  if (fixed && min && !max && close) return Style::Tool;
  if (fixed && !min && !max && close) return Style::Dialog;
  return Style::Other;
}

// Every window of the window table has its style: the Serial Terminal and
// the I2C Devices window may be resized like the console, Find/Replace and
// AUTOSAVE are dialogs.
TEST_F(WindowPlacesTest, EachWindowHasItsStyle) {
  StartSession();
  Command(kCmdFindReplace);
  Command(kCmdCodeAppearance);
  Command(kCmdWhatWorks);
  const struct {
    int window;
    Style style;
  } table[] = {
      {kMainWindow, Style::Resizable},       {kConsoleWindow, Style::Resizable},
      {kFindWindow, Style::Dialog},          {kSerialTerminalWindow, Style::Resizable},
      {kI2cDevicesWindow, Style::Resizable}, {kServosWindow, Style::Tool},
      {kWs2812Window, Style::Tool},          {kKeypadWindow, Style::Tool},
      {kPulseWindow, Style::Tool},           {kPicoDeviceWindow, Style::Tool},
      {kAutosaveWindow, Style::Dialog},      {kDs18b20Window, Style::Tool},
      {kIrRemoteWindow, Style::Tool},        {kWifiSimWindow, Style::Tool},
      {kDisplayWindow, Style::Tool},         {kNetMessagesWindow, Style::Tool},
      {kWebBrowserWindow, Style::Tool},      {kDeployWindow, Style::Tool},
      {kWhatWorksWindow, Style::Resizable},  {kAppearanceWindow, Style::Dialog},
      {kPicoWindow, Style::Tool},            {kBreakWindow, Style::Tool},
  };
  for (const auto& row : table) {
    QWidget* w = Widget(row.window);
    ASSERT_NE(w, nullptr) << row.window;
    EXPECT_EQ(StyleOf(w), row.style) << row.window << " " << plat::GetWindowTitle(row.window);
  }
  // Made larger by the user, the two resizable tool windows lay out again.
  plat::ShowWindow(kSerialTerminalWindow, true);
  Widget(kSerialTerminalWindow)->resize(900, 500);
  Pump();
  EXPECT_EQ(plat::ControlWidth(kSerialLog), 900);
  EXPECT_EQ(plat::ControlX(kSerialClearButton), 900 - 66);
  plat::ShowWindow(kI2cDevicesWindow, true);
  Widget(kI2cDevicesWindow)->resize(1000, 700);
  Pump();
  EXPECT_EQ(plat::ControlWidth(kI2cRegisterList), 1000 - 240);
  EXPECT_EQ(plat::ControlY(kI2cBusLog) + plat::ControlHeight(kI2cBusLog), 700);
}

// A window moved by the user comes back exactly there after a restart, and
// the next restart does not move it either: what is saved is the place that
// is given back (the client area's, not the frame's, which stood 20 pixels
// higher on a desktop and crept up at every restart).
TEST_F(WindowPlacesTest, MovedWindowsComeBackWhereTheyWere) {
  StartSession();
  ShowConsole(true);
  plat::ShowWindow(kSerialTerminalWindow, true);
  Pump();
  const struct {
    int window;
    QPoint frame;
    const char *group, *x, *y;
  } moved[] = {
      {kPicoWindow, {200, 100}, "Main", "PicoX", "PicoY"},
      {kBreakWindow, {40, 500}, "Main", "BreakX", "BreakY"},
      {kConsoleWindow, {200, 150}, "Console", "X", "Y"},
      {kSerialTerminalWindow, {90, 60}, "Modules", "X1", "Y1"},
  };
  for (const auto& m : moved) Widget(m.window)->move(m.frame);  // as the window system does it
  Pump();
  std::vector<QPoint> clients;
  for (const auto& m : moved) clients.push_back(Widget(m.window)->geometry().topLeft());
  for (int restart = 0; restart < 2; ++restart) {
    Restart();
    if (!IsWindowShown(kConsoleWindow)) ShowConsole(true);
    plat::ShowWindow(kSerialTerminalWindow, true);
    Pump();
    for (size_t i = 0; i < std::size(moved); ++i) {
      SCOPED_TRACE(std::string(moved[i].x) + " restart " + std::to_string(restart));
      EXPECT_EQ(Saved(moved[i].group, moved[i].x), std::to_string(clients[i].x()));
      EXPECT_EQ(Saved(moved[i].group, moved[i].y), std::to_string(clients[i].y()));
      EXPECT_EQ(Widget(moved[i].window)->geometry().topLeft(), clients[i]);
      EXPECT_EQ(Widget(moved[i].window)->frameGeometry().topLeft(), moved[i].frame);
    }
  }
}

// A console never shown in a session saves no place of its own: the place
// the settings file held stays (none on a first run), and the next start's
// Ctrl+K opens the console where a fresh start opens it, not in the corner
// the toolkit parked the hidden window in.
TEST_F(WindowPlacesTest, AConsoleNeverShownKeepsTheSavedPlace) {
  auto consoleOpenedByCtrlK = [this] {
    Command(kCmdConsole);
    Pump();
    EXPECT_TRUE(IsWindowShown(kConsoleWindow));
    return Widget(kConsoleWindow)->geometry().topLeft();
  };
  StartSession();
  const QPoint fresh = consoleOpenedByCtrlK();
  StopSession();
  fs::remove(SettingsFile());

  const struct {
    const char* held;  // the console's saved place before the session
    const char *x, *y;
  } cases[] = {{"", "-1", "-1"}, {"X = 99999\r\nY = 99999\r\n", "99999", "99999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    WriteSettings(std::string("[Console]\r\n") + c.held);
    StartSession();
    Pump();
    StopSession();
    EXPECT_EQ(Saved("Console", "X"), c.x);
    EXPECT_EQ(Saved("Console", "Y"), c.y);
    StartSession();
    EXPECT_EQ(consoleOpenedByCtrlK(), fresh);
    StopSession();
  }
}

// A saved size larger than the screen, or a place that puts the window past
// its edge, is fitted to the screen at start-up, and the fitted values are
// what is saved again.
TEST_F(WindowPlacesTest, SavedPlacesAndSizesAreFittedToTheScreen) {
  ASSERT_TRUE(plat::InitPlatform());  // the screen is measured before the start
  const QRect area = Area();
  WriteSettings("[Main]\r\nHeight = 1000000000\r\n[Console]\r\nVisible = 1\r\nX = " +
                std::to_string(area.right() - 100) + "\r\nY = 40\r\nWidth = 500\r\nHeight = 300\r\n");
  StartSession();
  Pump();
  const QRect main = Widget(kMainWindow)->frameGeometry();
  EXPECT_TRUE(area.contains(main)) << main.y() << " " << main.height();
  EXPECT_GE(plat::WindowHeight(kMainWindow), 480) << "the window keeps its minimum size";
  const QRect console = Widget(kConsoleWindow)->frameGeometry();
  EXPECT_TRUE(area.contains(console)) << console.x();
  EXPECT_EQ(plat::WindowWidth(kConsoleWindow), 500);
  StopSession();
  EXPECT_LE(std::stoi(Saved("Main", "Height")), area.height());
  EXPECT_LE(std::stoi(Saved("Console", "X")) + 500, area.right() + 1);
}

// A saved console size the screen cannot hold (from a larger desk, or a
// broken settings file) no longer makes the console cover the whole screen:
// it opens at its usual size, at its saved place, and that size is saved.
TEST_F(WindowPlacesTest, AConsoleTooLargeForTheScreenOpensAtItsUsualSize) {
  WriteSettings("[Console]\r\nVisible = 1\r\nX = 60\r\nY = 70\r\nWidth = 20000\r\nHeight = 15000\r\n");
  StartSession();
  Pump();
  EXPECT_EQ(plat::WindowWidth(kConsoleWindow), kConsoleDefaultWidth);
  EXPECT_EQ(plat::WindowHeight(kConsoleWindow), kConsoleDefaultHeight);
  EXPECT_EQ(plat::WindowX(kConsoleWindow), 60);
  EXPECT_EQ(plat::WindowY(kConsoleWindow), 70);
  StopSession();
  EXPECT_EQ(Saved("Console", "Width"), std::to_string(kConsoleDefaultWidth));
}

// The Display window grows to the panel a program chooses and stays on the
// screen: a large panel moves it up (and left), never past the screen's
// bottom edge.
TEST_F(WindowPlacesTest, TheDisplayWindowGrowsOnTheScreen) {
  StartSession();
  ShowDisplayWindow(true);
  Pump();
  const QRect area = Area();
  plat::ResizeWindow(kDisplayWindow, area.left() + 100, area.bottom() - 200, plat::kKeep, plat::kKeep);
  int row = 0;
  while (row < plat::CountControlItems(kDisplayPanelChoice) &&
         plat::GetControlItemText(kDisplayPanelChoice, row) != "ILI9488")
    ++row;
  plat::SetControlState(kDisplayPanelChoice, row);  // chosen as the user chooses it
  Control(kDisplayPanelChoice, kDisplayWindow);
  const QRect frame = Widget(kDisplayWindow)->frameGeometry();
  ASSERT_GT(plat::WindowHeight(kDisplayWindow), 300);
  EXPECT_GE(frame.top(), area.top());
  EXPECT_LE(frame.bottom(), area.bottom());
  EXPECT_GE(frame.left(), area.left());
  EXPECT_TRUE(frame.right() <= area.right() || frame.left() == area.left());
}

}  // namespace
