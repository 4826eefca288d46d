/*
 * Builds the tool windows on the bare platform layer, without an IDE session, and compares what
 * stands there with tables of expected numbers, titles, sizes and texts. Settings and start values
 * are globals that window creation reads, so a test that wants other values writes them before it
 * calls CreateToolWindows and then reads the controls back through the platform. The fixture
 * resets these globals around each test, since they outlive the windows. The last test checks the
 * conversions between values and slider positions alone and needs no platform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ide/ide_windows.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "media/services.h"
#include "platform/platform.h"

namespace {

using K = plat::ControlKind;

// Brings up only the platform and the default globals. Each test creates the windows itself,
// because what it sets beforehand decides how they come out.
class ToolWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here is fatal in SetUp, so the test body does not run without a platform.
    ASSERT_TRUE(plat::InitPlatform());
    ResetSettings();
    ResetMediaServices();
    ResetToolWindowGlobals();
  }
  void TearDown() override {
    // The globals are reset while the platform is still up. ResetSettings is called only in SetUp,
    // so a changed setting such as DeployMethod lasts until the next test of this fixture starts.
    ResetToolWindowGlobals();
    ResetMediaServices();
    plat::ShutdownPlatform();
  }
};

// One expected window: its number, its exact title and the size it has right after creation,
// before any saved place is applied.
struct WindowCase {
  int window;
  const char* title;
  int width, height;
};
// The rows cover window numbers 4 to 18 without a gap, though not in order. The test loops over
// this table alone, so a new window needs a row here as well as a new count where
// CreateToolWindows is checked.
const WindowCase kWindows[] = {
    {4, "Vantrel - Serial Terminal", 560, 360},
    {5, "Vantrel - I2C Devices", 780, 600},
    {6, "Vantrel - Servos", 530, 88},
    {7, "Vantrel - WS2812 LEDs", 420, 88},
    {8, "Vantrel - Keypad", 278, 264},
    {9, "Vantrel - Pulse / Distance", 420, 250},
    {18, "Vantrel - Check and Deploy to Pico", 600, 600},
    {12, "Vantrel - DS18B20 Temperature", 420, 170},
    {13, "Vantrel - IR Remote", 300, 520},
    {14, "Vantrel - WiFi Sim", 470, 640},
    {16, "Vantrel - Network Messages", 560, 600},
    {15, "Vantrel - Display", 420, 70},
    {17, "Vantrel - Web Browser", 720, 560},
    {10, "Vantrel - Pico Device", 560, 566},
    {11, "Vantrel - AUTOSAVE", 640, 440},
};

// One expected control. A control is looked up by its number alone, so the window column is what
// shows that it stands in the right place.
struct ControlCase {
  int id;
  int window;
  K kind;
  const char* text;  // nullptr: the text is the device code's
};

// Every control of the fifteen windows with a fixed text where there is one.
std::vector<ControlCase> AllControls() {
  // Rows are grouped by window. For a combo box the text is the chosen entry. The "&&" in the
  // Erase button is how a plain & is written in a button text, where a single one marks a shortcut
  // letter, and the text is read back with both.
  std::vector<ControlCase> c = {
      {44, 4, K::TextEditor, nullptr}, {45, 4, K::ComboBox, "COM1"}, {46, 4, K::StringField, ""},
      {47, 4, K::Button, "Send"}, {48, 4, K::CheckBox, "Add CR"}, {49, 4, K::Button, "Clear"},
      {74, 4, K::CheckBox, "Always On Top"}, {75, 4, K::Button, "Font..."},
      {50, 5, K::ListView, nullptr}, {51, 5, K::Button, "Add \xE2\x96\xBE"}, {52, 5, K::Button, "Remove"},
      {53, 5, K::Text, nullptr}, {54, 5, K::Text, "Temperature (\xC2\xB0" "C):"}, {55, 5, K::StringField, nullptr},
      {56, 5, K::Button, "Set"}, {57, 5, K::Text, nullptr}, {58, 5, K::Button, "Set to PC time"},
      {67, 5, K::Text, nullptr}, {68, 5, K::Button, "Erase (all &&HFF)"}, {69, 5, K::ListView, nullptr},
      {70, 5, K::CheckBox, "Log bus traffic"}, {71, 5, K::Button, "Clear"}, {72, 5, K::TextEditor, nullptr},
      {76, 5, K::CheckBox, "Always On Top"}, {77, 5, K::Button, "Log Font..."},
      {73, 6, K::Canvas, nullptr}, {78, 6, K::CheckBox, "Always On Top"},
      {80, 7, K::Canvas, nullptr}, {81, 7, K::CheckBox, "Always On Top"},
      {82, 8, K::CheckBox, "Always On Top"}, {83, 8, K::Text, "Waiting for a KEYPAD command"},
      {100, 9, K::CheckBox, "Always On Top"}, {101, 9, K::Text, "HC-SR04 distance, read by DISTANCE()"},
      {102, 9, K::TrackBar, nullptr}, {103, 9, K::Text, nullptr},
      {104, 9, K::CheckBox, "No echo (DISTANCE returns -1)"}, {105, 9, K::Text, "Pulse width, read by PULSIN()"},
      {106, 9, K::TrackBar, nullptr}, {107, 9, K::Text, nullptr},
      {108, 9, K::CheckBox, "No pulse (PULSIN times out, returns -1)"}, {109, 9, K::Text, nullptr},
      {269, 18, K::Text, "Pico port:"}, {270, 18, K::ComboBox, nullptr}, {271, 18, K::Button, "Refresh"},
      {272, 18, K::Text, "Method:"}, {273, 18, K::ComboBox, "XMODEM (checked blocks)"}, {274, 18, K::Text, nullptr},
      {286, 18, K::Text, nullptr}, {275, 18, K::CheckBox, "Read it back and compare"},
      {276, 18, K::CheckBox, "RUN it afterwards"}, {277, 18, K::Text, "Also save:"},
      {278, 18, K::ComboBox, "No (memory only)"}, {279, 18, K::ListView, nullptr},
      {280, 18, K::Text, nullptr},
      {281, 18, K::TextEditor, nullptr}, {282, 18, K::Button, "Check and Deploy"}, {283, 18, K::Button, "Cancel"},
      {284, 18, K::Button, "Copy Log"}, {285, 18, K::Button, "Close"},
      {168, 12, K::CheckBox, "Always On Top"}, {169, 12, K::Text, "Temperature read by TEMPR() (all pins)"},
      {170, 12, K::TrackBar, nullptr}, {171, 12, K::Text, nullptr},
      {172, 12, K::CheckBox, "No sensor (TEMPR returns 1000)"}, {173, 12, K::Text, nullptr},
      {174, 13, K::CheckBox, "Always On Top"}, {175, 13, K::Text, "Device code sent:"},
      {176, 13, K::StringField, "0"}, {198, 13, K::CheckBox, "IR SEND is heard by the receiver (loop back)"},
      {199, 13, K::Text, nullptr}, {200, 13, K::TextEditor, nullptr},
      {201, 14, K::CheckBox, "Always On Top"}, {202, 14, K::Frame, "Networks (what WEB SCAN finds)"},
      {203, 14, K::ListView, nullptr}, {204, 14, K::Text, "Name"}, {205, 14, K::StringField, ""},
      {206, 14, K::Text, "Password"}, {207, 14, K::StringField, ""}, {208, 14, K::Text, "Ch"},
      {209, 14, K::StringField, "6"}, {210, 14, K::ComboBox, "WPA2"}, {211, 14, K::Button, "Add / Update"},
      {212, 14, K::Button, "Remove"}, {213, 14, K::Frame, "Connection"}, {214, 14, K::Text, nullptr},
      {215, 14, K::Button, "Connect"}, {216, 14, K::Button, "Drop WiFi"}, {235, 14, K::Button, "Web Browser..."},
      {236, 14, K::Button, "Messages..."}, {217, 14, K::Text, "IP address"}, {218, 14, K::StringField, "192.168.1.50"},
      {219, 14, K::Text, "Gateway"}, {220, 14, K::StringField, "192.168.1.1"}, {221, 14, K::Text, "Signal"},
      {222, 14, K::TrackBar, nullptr}, {223, 14, K::Text, nullptr}, {224, 14, K::Frame, "Conditions"},
      {225, 14, K::Text, "Latency"}, {226, 14, K::TrackBar, nullptr}, {227, 14, K::Text, nullptr},
      {228, 14, K::Text, "Packet loss"}, {229, 14, K::TrackBar, nullptr}, {230, 14, K::Text, nullptr},
      {231, 14, K::Text, "NTP time"}, {232, 14, K::StringField, ""},
      {233, 14, K::Text, "dd/mm/yyyy hh:mm:ss\n(blank: PC clock)"}, {234, 14, K::TextEditor, nullptr},
      {242, 16, K::Frame, "MQTT broker"}, {243, 16, K::Text, nullptr}, {244, 16, K::Text, "Topic"},
      {245, 16, K::StringField, "vantrel/test"}, {246, 16, K::Text, "Message"}, {247, 16, K::StringField, "Hello"},
      {248, 16, K::Button, "Send to the program"}, {249, 16, K::Frame, "UDP"}, {250, 16, K::Text, "From"},
      {251, 16, K::StringField, "192.168.1.20"}, {252, 16, K::Text, "Packet"}, {253, 16, K::StringField, "ping"},
      {254, 16, K::Button, "Send to the program"}, {255, 16, K::Frame, "Reply to WEB TCP CLIENT REQUEST"},
      {256, 16, K::TextEditor,
       "HTTP/1.1 200 OK\nContent-Type: application/json\n\n{\"city\":\"Sydney\",\"temp\":21.5}"},
      {257, 16, K::Text, "Log (ms since the program started; # = sent by the program)"},
      {258, 16, K::TextEditor, nullptr}, {259, 16, K::Button, "Save Log..."}, {260, 16, K::Button, "Replay File..."},
      {261, 16, K::Button, "Stop Replay"},
      {237, 15, K::Text, "Panel"}, {238, 15, K::ComboBox, "(none)"}, {239, 15, K::ComboBox, "LANDSCAPE"},
      {240, 15, K::Text, nullptr}, {241, 15, K::ImageView, nullptr},
      {262, 17, K::Text, "http://192.168.1.50"}, {263, 17, K::ComboBox, "/"}, {264, 17, K::Button, "Go"},
      {265, 17, K::Text, "Run a program that sets WEB TCP INTERRUPT, then press Go"}, {266, 17, K::Panel, "Page"},
      {267, 17, K::Container, nullptr}, {268, 17, K::TextEditor, nullptr},
      {141, 10, K::CheckBox, "Always On Top"}, {142, 10, K::Text, nullptr},
      {143, 10, K::Text, "Flash slots (FLASH SAVE / LOAD / RUN / CHAIN / ERASE n)"}, {144, 10, K::ListView, nullptr},
      {145, 10, K::Button, "Save Program Here"}, {146, 10, K::Button, "Load Into Editor"},
      {147, 10, K::Button, "Run"}, {148, 10, K::Button, "Erase"}, {149, 10, K::Text, "Library: empty"},
      {150, 10, K::Button, "List Library"}, {151, 10, K::Button, "Delete Library"}, {152, 10, K::Text, "Drive A:"},
      {153, 10, K::ListView, nullptr}, {154, 10, K::Button, "From PC..."}, {155, 10, K::Button, "To PC..."},
      {156, 10, K::Button, "Delete"}, {157, 10, K::Button, "Open Folder"}, {158, 10, K::Button, "Refresh"},
      {159, 10, K::Button, "Reset (power cycle)"}, {160, 10, K::Button, "Update Firmware (BOOTSEL)"},
      {161, 10, K::Text, "Activity"}, {162, 10, K::TextEditor, nullptr},
      {163, 11, K::Text, nullptr}, {164, 11, K::TextEditor, nullptr}, {165, 11, K::Button, "Save (F1)"},
      {166, 11, K::Button, "Save and Run (F2)"}, {167, 11, K::Button, "Cancel (Esc)"},
  };
  // Controls that come in runs have consecutive numbers from a first one, so they are added by
  // count. Their texts are left out here; the test of the texts picks a few of them by index.
  for (int n = 0; n < kI2cPinBoxCount; ++n) c.push_back({kI2cPinBox0 + n, 5, K::CheckBox, nullptr});
  for (int i = 0; i < kKeypadKeyCount; ++i) c.push_back({kKeypadKey0 + i, 8, K::Button, nullptr});
  for (int i = 0; i < kIrKeyCount; ++i) c.push_back({kIrKey0 + i, 13, K::Button, nullptr});
  return c;
}

TEST_F(ToolWindowsTest, FifteenWindowsAreMadeHiddenWithTitlesAndSizes) {
  // The return value is the number of windows made, which has to match the rows of kWindows.
  EXPECT_EQ(CreateToolWindows(), 15);
  for (const WindowCase& w : kWindows) {
    SCOPED_TRACE(w.title);
    // Fatal, because the title and the size of a window that is not there would only add
    // misleading failures.
    ASSERT_TRUE(plat::IsWindow(w.window));
    EXPECT_FALSE(plat::IsWindowVisible(w.window));
    EXPECT_EQ(plat::GetWindowTitle(w.window), w.title);
    EXPECT_EQ(plat::WindowWidth(w.window), w.width);
    EXPECT_EQ(plat::WindowHeight(w.window), w.height);
  }
  // The windows made on first use are not made here.
  for (int w : {3, 19, 20, 21, 22, 23, 24, 27}) EXPECT_FALSE(plat::IsWindow(w)) << w;
}

TEST_F(ToolWindowsTest, EveryControlStandsInItsWindowWithItsText) {
  ASSERT_EQ(CreateToolWindows(), 15);
  for (const ControlCase& c : AllControls()) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(plat::ControlWindow(c.id), c.window);
    EXPECT_EQ(plat::GetControlKind(c.id), c.kind);
    // A null text means that only the place and the kind are checked.
    if (c.text) {
      EXPECT_EQ(plat::GetControlText(c.id), c.text);
    }
  }
  // Indexes in a run start at 0, so box 7 is "P7". The keypad has four keys to a row: 12 is the
  // first key of the last row, "*", and 15 the last one, "D". A remote key shows its name and then
  // the code it sends, such as 69 for key 0.
  EXPECT_EQ(plat::GetControlText(kI2cPinBox0 + 7), "P7");
  EXPECT_EQ(plat::GetControlText(kKeypadKey0 + 12), "*");
  EXPECT_EQ(plat::GetControlText(kKeypadKey0 + 15), "D");
  EXPECT_EQ(plat::GetControlText(kIrKey0), "CH-  (69)");
  EXPECT_EQ(plat::GetControlText(kIrKey0 + 5), ">||  (67)");
  EXPECT_EQ(plat::GetControlText(kIrKey0 + 20), "9  (74)");
  // Columns of the list views.
  const std::map<int, int> columns = {{50, 2}, {69, 4}, {203, 5}, {144, 4}, {153, 3}, {279, 2}};
  // The map holds each list view of the control table, so a column added to one of them has to be
  // counted here too.
  for (const auto& [id, count] : columns) EXPECT_EQ(plat::CountListColumns(id), count) << id;
}

TEST_F(ToolWindowsTest, ControlNumbersAreUniqueAcrossAllWindows) {
  // Made after the IDE's own windows: a number used twice would have taken a
  // control away from its first window.
  ASSERT_TRUE(CreateMainWindow());
  // The IDE's windows come first on purpose. In the other order a clash would take the control
  // from a tool window, and the check of the IDE's numbers further down would not show it.
  CreateSideWindows();
  CreateConsoleWindow();
  ASSERT_EQ(CreateToolWindows(), 15);
  std::map<int, int> owner;
  for (const ControlCase& c : AllControls()) {
    // emplace returns false for a number already in the map, so a duplicate row in the table is
    // told apart from a control standing in the wrong window.
    EXPECT_TRUE(owner.emplace(c.id, c.window).second) << "listed twice: " << c.id;
    EXPECT_EQ(plat::ControlWindow(c.id), c.window) << c.id;
  }
  const std::map<int, int> ide = {
      {kCodeArea, 0},       {kCodeEditor, 0},        {kPinsList, 0},        {kVarsList, 0},
      {kCodeSplitter, 0},   {kPaneSplitter, 0},      {kPicoContainer, 25},  {kBoardButton, 25},
      {kBoardPicture, 25},  {kCommandContainer, 26}, {kCommandBox, 26},     {kCommandRunButton, 26},
      {kWatchHeader, 26},   {kWatchLight0 + 2, 26},  {kConsoleOutput, 1},   {kConsoleOnTopBox, 1},
      {kConsoleInput, 1},   {kConsoleWrapBox, 1},    {kConsoleMonitorBox, 1}};
  for (const auto& [id, window] : ide) {
    // Two checks for each of the IDE's numbers: the control still stands in its own window after
    // the tool windows were made, and the number does not occur in the tool windows' table.
    EXPECT_EQ(plat::ControlWindow(id), window) << id;
    EXPECT_EQ(owner.count(id), 0u) << id;
  }
}

TEST_F(ToolWindowsTest, StartStatesOfTheControls) {
  ASSERT_EQ(CreateToolWindows(), 15);
  // DS18B20: quarter degrees, 21.5 at start.
  EXPECT_EQ(plat::GetControlState(kTempSlider), 86);
  // In quarter degrees, -220 to 500 is -55 to 125 degrees, and the start position 86 is 21.5 x 4.
  EXPECT_EQ(plat::GetControlAttribute(kTempSlider, plat::ControlAttribute::Minimum), -220);
  EXPECT_EQ(plat::GetControlAttribute(kTempSlider, plat::ControlAttribute::Maximum), 500);
  // WiFi signal -42 dBm is position 53.
  EXPECT_EQ(plat::GetControlState(kWifiSignalSlider), 53);
  // The position is the signal plus 95, so the slider's end at 65 stands for -30 dBm and position
  // 0 for -95 dBm.
  EXPECT_EQ(plat::GetControlAttribute(kWifiSignalSlider, plat::ControlAttribute::Maximum), 65);
  EXPECT_EQ(plat::GetControlAttribute(kWifiLatencySlider, plat::ControlAttribute::Maximum), 2000);
  EXPECT_EQ(plat::GetControlAttribute(kWifiLossSlider, plat::ControlAttribute::Maximum), 100);
  // Pulse / Distance sliders at the model's start values.
  EXPECT_EQ(plat::GetControlState(kDistanceSlider), 100);
  EXPECT_EQ(plat::GetControlAttribute(kDistanceSlider, plat::ControlAttribute::Minimum), 2);
  EXPECT_EQ(plat::GetControlAttribute(kDistanceSlider, plat::ControlAttribute::Maximum), 400);
  EXPECT_EQ(plat::GetControlState(kPulseSlider), 1500);
  EXPECT_EQ(plat::GetControlAttribute(kPulseSlider, plat::ControlAttribute::Maximum), 20000);
  // Boxes ticked at start; the Always On Top boxes are left to the settings.
  EXPECT_EQ(plat::GetControlState(kSerialAddCrBox), 1);
  EXPECT_EQ(plat::GetControlState(kI2cLogBox), 1);
  EXPECT_EQ(plat::GetControlState(kIrLoopBackBox), 1);
  EXPECT_EQ(plat::GetControlState(kNoEchoBox), 0);
  for (int box : {74, 76, 78, 81, 82, 100, 141, 168, 174, 201}) EXPECT_EQ(plat::GetControlState(box), 0) << box;
  // The deploy window's Cancel waits for a deploy; its settings are the defaults.
  EXPECT_TRUE(plat::IsControlDisabled(kDeployCancelButton));
  EXPECT_FALSE(plat::IsControlDisabled(kDeployStartButton));
  EXPECT_EQ(plat::CountControlItems(kDeployMethodChoice), 2);
  // Entry 0 is "No (memory only)" and entry 3 is FLASH slot 3, so the saved number is used
  // directly as the position in this list.
  EXPECT_EQ(plat::CountControlItems(kDeploySaveChoice), 5);
  // Places fixed by the window descriptions.
  EXPECT_EQ(plat::ControlX(kKeypadKey0 + 5), 76);
  // Key 5 is the second key of the second row, so its place checks the step between keys both
  // across and down.
  EXPECT_EQ(plat::ControlY(kKeypadKey0 + 5), 84);
  EXPECT_EQ(plat::ControlX(kIrKey0 + 20), 198);
  EXPECT_EQ(plat::ControlY(kIrKey0 + 20), 282);
  EXPECT_EQ(plat::ControlWidth(kDeployLog), 580);
  EXPECT_EQ(plat::ControlY(kNetStopReplayButton), 564);
  // The browser opens on an empty page, on its first tab.
  EXPECT_EQ(plat::GetControlState(kBrowserTabs), 0);
  // The one entry is the "/" path; others can come only from a program.
  EXPECT_EQ(plat::CountControlItems(kBrowserPathChoice), 1);
}

TEST_F(ToolWindowsTest, SettingsAndModelValuesChooseTheStartStates) {
  // All of these are set before the windows are made, because creation reads them once to choose
  // the start states. Each differs from its default, so a value that was ignored would show.
  DeployMethod = 1;
  DeploySaveTo = 3;
  DeployVerify = false;
  DeployRun = true;
  DeployPort = "/dev/ttyACM0";
  // Rounding down to a whole number gives -41 here as well, but cutting off the fraction or
  // rounding halves upwards would give -40.
  ToolWindowStart.Ds18b20Temperature = -10.125;  // -40.5 quarters: away from zero
  ToolWindowStart.IrLoopBack = false;
  ToolWindowStart.WifiIpAddress = "10.0.0.7";
  ASSERT_EQ(CreateToolWindows(), 15);
  EXPECT_EQ(plat::GetControlText(kDeployMethodChoice), "AUTOSAVE (types the text in)");
  EXPECT_EQ(plat::GetControlText(kDeploySaveChoice), "FLASH slot 3");
  EXPECT_EQ(plat::GetControlState(kDeployVerifyBox), 0);
  EXPECT_EQ(plat::GetControlState(kDeployRunBox), 1);
  EXPECT_EQ(plat::GetControlText(kDeployPortChoice), "/dev/ttyACM0");
  EXPECT_EQ(plat::GetControlState(kTempSlider), -41);
  EXPECT_EQ(plat::GetControlState(kIrLoopBackBox), 0);
  EXPECT_EQ(plat::GetControlText(kBrowserAddressLabel), "http://10.0.0.7");
  EXPECT_EQ(plat::GetControlText(kWifiIpField), "10.0.0.7");
}

TEST_F(ToolWindowsTest, SavedChoicesOutOfRangeFallBackToTheFirstEntry) {
  // One setting is too high for its list of two entries and the other is below zero, so both ends
  // of the range check are used.
  DeployMethod = 7;
  DeploySaveTo = -2;
  ASSERT_EQ(CreateToolWindows(), 15);
  EXPECT_EQ(plat::GetControlState(kDeployMethodChoice), 0);
  EXPECT_EQ(plat::GetControlState(kDeploySaveChoice), 0);
}

// Checks the way from the saved panel name to the list and back: the name is looked up in the
// panel table, the match is chosen, and LcdPanel is rewritten to what was found.
TEST_F(ToolWindowsTest, DisplayPanelListFollowsThePanelTableAndTheSavedPanel) {
  struct Case {
    const char16_t* panel;
    const char16_t* orientation;
    const char* shown;
    const char* shownOrientation;
    const char16_t* configured;
  };
  // The rows are no panel, a match in other letter case, a panel at the end of the list, and names
  // that do not exist. The unknown panel falls back to "(none)" and clears LcdPanel, and the
  // unknown orientation falls back to LANDSCAPE.
  const Case cases[] = {
      {u"", u"LANDSCAPE", "(none)", "LANDSCAPE", u""},
      {u"st7789", u"portrait", "ST7789", "PORTRAIT", u"ST7789"},
      {u"VGA_5", u"RPORTRAIT", "VGA_5", "RPORTRAIT", u"VGA_5"},
      {u"NOSUCHPANEL", u"SIDEWAYS", "(none)", "LANDSCAPE", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The platform is restarted for each row, so the window is created afresh and reads the new
    // names. The first round ends the platform that SetUp started, and TearDown ends the one from
    // the last round.
    plat::ShutdownPlatform();
    ASSERT_TRUE(plat::InitPlatform());
    LcdPanel = c.panel;
    LcdOrientation = c.orientation;
    ASSERT_TRUE(CreateDisplayWindow());
    // 26 panels and "(none)" in front of them, which is why the last panel has index 26.
    ASSERT_EQ(plat::CountControlItems(kDisplayPanelChoice), 27);
    EXPECT_EQ(plat::GetControlItemText(kDisplayPanelChoice, 0), "(none)");
    EXPECT_EQ(plat::GetControlItemText(kDisplayPanelChoice, 1), "ILI9341");
    EXPECT_EQ(plat::GetControlItemText(kDisplayPanelChoice, 26), "VGA_5");
    EXPECT_EQ(plat::GetControlText(kDisplayPanelChoice), c.shown);
    EXPECT_EQ(plat::GetControlText(kDisplayOrientationChoice), c.shownOrientation);
    // The setting takes the table's spelling: "st7789" comes back as "ST7789".
    EXPECT_EQ(LcdPanel, Text(c.configured));
  }
}

TEST_F(ToolWindowsTest, DeviceHooksRunOnceWhenTheirWindowStands) {
  std::map<std::string, int> calls;
  // Makes a hook that counts its calls under a name. The name and the control number are copied
  // into it, but the map is held by reference, so the hooks must not run once this test has
  // returned.
  auto hook = [&calls](const char* name, int control) {
    return [&calls, name, control] {
      // A call that comes before the control exists is not counted. A hook run too early therefore
      // leaves its name out of the map, or a count that is too low.
      if (plat::IsControl(control)) ++calls[name];
    };
  };
  ToolWindowHook.LayoutSerialTerminal = hook("serial", kSerialClearButton);
  ToolWindowHook.LayoutI2cWindow = hook("i2c layout", kI2cBusLog);
  ToolWindowHook.RefreshI2cDeviceList = hook("i2c list", kI2cDeviceList);
  ToolWindowHook.UpdateSensorReadout = hook("pulse", kSensorLastReading);
  ToolWindowHook.UpdateTempView = hook("temp", kTempLastReading);
  ToolWindowHook.UpdateIrStatus = hook("ir", kIrLog);
  ToolWindowHook.UpdateWifiStatus = hook("wifi", kWifiLog);
  ASSERT_EQ(CreateToolWindows(), 15);
  // The map gets an entry only on a counted call, so seven entries mean that each hook ran at
  // least once with its control in place. The loop below then rules out a second counted call.
  ASSERT_EQ(calls.size(), 7u);
  for (const auto& [name, count] : calls) EXPECT_EQ(count, 1) << name;
}

// A plain test without the fixture: these functions work on numbers alone.
TEST(ToolWindowValues, SliderConversions) {
  struct Case {
    double celsius;
    int position;
  };
  // The position is the temperature times 4, rounded with halves away from zero: 0.125 gives 0.5
  // and so 1, -0.125 gives -0.5 and so -1. The way back is exact only for whole quarters, since
  // position 1 means 0.25.
  for (const Case& c : {Case{21.5, 86}, Case{-55, -220}, Case{125, 500}, Case{0.125, 1}, Case{-0.125, -1}}) {
    EXPECT_EQ(TempSliderPosition(c.celsius), c.position) << c.celsius;
  }
  // NaN has no integer value and converting it directly is undefined, so it has to be caught and
  // gives 0.
  EXPECT_EQ(TempSliderPosition(std::nan("")), 0);
  EXPECT_DOUBLE_EQ(TempFromSliderPosition(86), 21.5);
  EXPECT_DOUBLE_EQ(TempFromSliderPosition(-1), -0.25);
  EXPECT_EQ(SignalSliderPosition(-42), 53);
  // The inverse of the line before: 53 - 95 is -42.
  EXPECT_EQ(SignalFromSliderPosition(53), -42);
  EXPECT_EQ(SignalFromSliderPosition(0), -95);
  EXPECT_EQ(SignalFromSliderPosition(65), -30);
  EXPECT_EQ(IrKeyCode(0), 69);
  // Key 20 is the last one of the remote, so 21 is the first index out of range. A bad index gives
  // -1 as a code and an empty text as a label, for an index below zero as well as for one past the
  // end.
  EXPECT_EQ(IrKeyCode(21), -1);
  EXPECT_EQ(IrKeyLabel(-1), "");
  EXPECT_EQ(KeypadKeyLabel(16), "");
}

}  // namespace
