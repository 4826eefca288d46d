// The WiFi Sim window: the pretend networks, the connection and the
// conditions, with the event log.
#include <string>

#include "ide/ini_file.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "netsim/http_server.h"
#include "netsim/network_windows.h"
#include "netsim/services.h"
#include "netsim/wifi.h"
#include "platform/platform.h"

namespace {
using plat::EventKind;

constexpr const char* kGroup = "WiFiSim";
// The log keeps its last lines; older ones leave the window (the model keeps its own).
constexpr int kLogLinesShown = 1000;
// Lines now in the log control, kept up by AppendWindowLogLine; it can differ from the size of
// WifiLogLines, which is trimmed by its own rule.
int logLinesShown = 0;

// Passwords never show in the list: a fixed mask, so not even the length shows.
std::string MaskedPassword(const Text& password) { return password.empty() ? "" : "••••••"; }

std::string U8(const Text& t) { return TextToUtf8(t); }

// Blank or non-numeric text gives 0, which SaveWifiNetwork turns into channel 6. Reading stops
// once the value reaches 1000, so it stays below 10000 and cannot overflow.
int ParseChannel(const std::string& text) {
  int value = 0;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Rows are added in the order of WifiNetworks, so a row number serves directly as an index into
// it. Redrawing is off while the list is rebuilt.
void FillNetworkList() {
  plat::SetControlRedraw(kWifiNetworkList, false);
  plat::ClearControlItems(kWifiNetworkList);
  for (size_t i = 0; i < WifiNetworks.size(); ++i) {
    const WifiNetwork& n = WifiNetworks[i];
    plat::AddControlItem(kWifiNetworkList, -1,
                         U8(n.Ssid) + "\n" + MaskedPassword(n.Password) + "\n" +
                             std::to_string(NetworkRssi(static_cast<int>(i))) + " dBm\n" + std::to_string(n.Channel) +
                             "\n" + (n.Security == 1 ? "WPA2" : "Open"));
  }
  // The list may have become shorter since the row was chosen, for example after the settings were
  // read again.
  if (SelectedWifiNetwork >= static_cast<int>(WifiNetworks.size())) SelectedWifiNetwork = -1;
  if (SelectedWifiNetwork >= 0) plat::SetControlState(kWifiNetworkList, SelectedWifiNetwork);
  plat::SetControlRedraw(kWifiNetworkList, true);
}

// This is the StatusChanged hook, so it also runs for model changes made while no window stands.
// It updates the list and readouts but leaves the input fields and sliders to
// SetControlsFromModel.
void RefreshWifiWindow() {
  if (!WindowStands(kWifiSimWindow)) return;
  FillNetworkList();
  plat::SetControlText(kWifiStatus, U8(WifiStatusText()));
  plat::DisableControl(kWifiDropButton, !WifiConnected);
  plat::SetControlText(kWifiSignalReadout, std::to_string(ConnectedSignal) + " dBm");
  plat::SetControlText(kWifiLatencyReadout, std::to_string(NetLatency) + " ms");
  plat::SetControlText(kWifiLossReadout, std::to_string(PacketLossPercent) + " %");
  if (WindowStands(kWebBrowserWindow) && plat::IsControl(kBrowserAddressLabel)) plat::SetControlText(kBrowserAddressLabel, U8(WebMiteAddress()));
}

void AppendLogLine(const Text& line) { AppendWindowLogLine(kWifiLog, logLinesShown, kLogLinesShown, line); }

void ShowSelectedNetwork(int i) {
  if (i < 0 || i >= static_cast<int>(WifiNetworks.size())) return;
  const WifiNetwork& n = WifiNetworks[i];
  plat::SetControlText(kWifiNameField, U8(n.Ssid));
  plat::SetControlText(kWifiPasswordField, U8(n.Password));  // a password field: shown as dots
  plat::SetControlText(kWifiChannelField, std::to_string(n.Channel));
  plat::SetControlState(kWifiSecurityChoice, n.Security == 1 ? 1 : 0);
}

// The sliders and fields follow the model when the window is shown (not while
// the user moves them, which would fight the user).
void SetControlsFromModel() {
  plat::SetControlText(kWifiIpField, U8(WifiIpAddress));
  plat::SetControlText(kWifiGatewayField, U8(WifiGateway));
  plat::SetControlText(kWifiNtpField, U8(NTPTime));
  // The slider counts from 0 where the signal starts at -95 dBm: -42 dBm is position 53. The
  // signal slider case in HandleControl reverses this.
  plat::SetControlState(kWifiSignalSlider, ConnectedSignal + 95);
  plat::SetControlState(kWifiLatencySlider, NetLatency);
  plat::SetControlState(kWifiLossSlider, PacketLossPercent);
}

// Each edit goes straight into the model, and the window is then redrawn through UpdateWifiStatus
// and its hook, not from here. The NTP time has no readout, so its case skips that.
void HandleControl(const plat::Event& e) {
  switch (e.control) {
    case kWifiNetworkList: {
      // The control may report no valid row, in which case the previous choice stands.
      int row = plat::GetControlState(kWifiNetworkList);
      if (row >= 0 && row < static_cast<int>(WifiNetworks.size())) {
        SelectedWifiNetwork = row;
        ShowSelectedNetwork(row);
      }
      break;
    }
    case kWifiAddButton: {
      Text status = SaveWifiNetwork(BytesToText(plat::GetControlText(kWifiNameField)),
                                    BytesToText(plat::GetControlText(kWifiPasswordField)),
                                    ParseChannel(plat::GetControlText(kWifiChannelField)),
                                    plat::GetControlText(kWifiSecurityChoice) == "WPA2");
      if (!status.empty()) SetStatus(U8(status));
      break;
    }
    case kWifiRemoveButton:
      RemoveWifiNetwork(SelectedWifiNetwork);
      break;
    case kWifiConnectButton: {
      int i = SelectedWifiNetwork;
      // With no row chosen the current WifiSsid is tried, so the button can restore a dropped
      // connection. The window passes false for checkPassword, which makes the stored password
      // count.
      Text name = i >= 0 && i < static_cast<int>(WifiNetworks.size()) ? WifiNetworks[i].Ssid : WifiSsid;
      // The reason is in the log.
      if (!ConnectWifi(name, {}, false).empty()) SetStatus("WiFi Sim: could not connect to " + U8(name));
      break;
    }
    case kWifiDropButton:
      DropWifi(u"dropped in the WiFi Sim window");
      break;
    case kWifiIpField:
      WifiIpAddress = TrimBlanks(BytesToText(plat::GetControlText(kWifiIpField)));
      UpdateWifiStatus();
      break;
    case kWifiGatewayField:
      WifiGateway = TrimBlanks(BytesToText(plat::GetControlText(kWifiGatewayField)));
      UpdateWifiStatus();
      break;
    case kWifiSignalSlider:
      ConnectedSignal = plat::GetControlState(kWifiSignalSlider) - 95;
      // Slider position 5 is -90 dBm and holds the connection; position 4 is -91 and drops it.
      // Raising the slider again does not reconnect.
      if (WifiConnected && ConnectedSignal < -90) DropWifi(u"the signal is too weak");
      UpdateWifiStatus();
      break;
    case kWifiLatencySlider:
      NetLatency = plat::GetControlState(kWifiLatencySlider);
      UpdateWifiStatus();
      break;
    case kWifiLossSlider:
      PacketLossPercent = plat::GetControlState(kWifiLossSlider);
      UpdateWifiStatus();
      break;
    case kWifiNtpField:
      NTPTime = TrimBlanks(BytesToText(plat::GetControlText(kWifiNtpField)));
      break;
    case kWifiBrowserButton:
      ShowWebBrowser(true);
      break;
    case kWifiMessagesButton:
      ShowMessagesWindow(true);
      break;
    default:
      break;
  }
}

// Closing only hides the window, so its controls and log stay for the next showing.
bool HandleWifiSimEvent(const plat::Event& e) {
  if (e.kind == EventKind::CloseWindow) {
    ShowWifiSimWindow(false);
    return true;
  }
  // A program may have changed the address or the conditions meanwhile.
  if (e.kind == EventKind::WindowActivated) {
    SetControlsFromModel();
    RefreshWifiWindow();
    return false;
  }
  // The on-top box is not handled here; false passes the event back to the caller.
  if (e.kind != EventKind::Control || e.control == kWifiOnTopBox) return false;
  // Focus changes are no edits.
  if (e.type == plat::ControlEventType::Focus || e.type == plat::ControlEventType::LostFocus) return false;
  HandleControl(e);
  return true;
}

// The keys of the group that are not the WiFi Sim's (the display keeps its
// panel here), written back as they were read.
std::vector<IniEntry> otherKeys;

// An indexed key needs digits and nothing else after its prefix: "Name3" matches, "Name" and
// "Name3x" do not. Indexes beyond the current count match too, so entries of removed networks are
// not carried along as foreign keys.
bool IsWifiKey(const std::string& key) {
  for (const char* fixed : {"Count", "Connected", "SSID", "WifiPassword", "IP", "Gateway", "ConnectedSignal", "NTPTime"})
    if (key == fixed) return true;
  for (const char* indexed : {"Name", "Password", "Channel", "Security", "Signal"}) {
    std::string prefix = indexed;
    if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
        key.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
      return true;
  }
  return false;
}

void ReadWifiGroup(const IniFile& file) {
  // Returning false for an absent key lets ReadWifiSettings use its own fallback.
  ReadWifiSettings([&file](const char* key, Text& value) {
    std::string v;
    if (!file.Get(kGroup, key, v)) return false;
    value = BytesToText(v);
    return true;
  });
  // Cleared first, or a second read would keep the foreign keys twice.
  otherKeys.clear();
  if (const IniGroup* group = file.FindGroup(kGroup))
    for (const IniEntry& e : group->entries)
      if (!IsWifiKey(e.key)) otherKeys.push_back(e);
}

void WriteWifiGroup(IniFile& file) {
  for (const auto& [key, value] : WifiSettingValues()) {
    // The replacement works on UTF-8 bytes, which is sound because CR and LF never occur inside a
    // multi-byte character.
    std::string v = U8(value);
    // One line per key: a line break in a value would start another key.
    for (char& c : v)
      if (c == '\r' || c == '\n') c = ' ';
    file.Set(kGroup, key, v);
  }
  for (const IniEntry& e : otherKeys) file.Set(kGroup, e.key, e.value);
}
}  // namespace

// The caller owns the counter and must keep one for each control. A text counts as one line, and
// without the control nothing is counted.
void AppendWindowLogLine(int control, int& shown, int keep, const Text& line) {
  if (!plat::IsControl(control)) return;
  // The break goes before each line but the first, so the text has no empty last line.
  plat::AppendControlText(control, (shown > 0 ? "\n" : "") + U8(line));
  // The oldest lines go in batches, not one by one.
  if (++shown > keep + keep / 5) {
    plat::RemoveFirstTextLines(control, shown - keep);
    shown = keep;
  }
  plat::ScrollTextToEnd(control);
}

void ShowWifiSimWindow(bool show) {
  if (!plat::IsWindow(kWifiSimWindow)) return;
  // Set only when the window exists, so a call made before that leaves the flag as it was.
  WifiSimWindowShown = show;
  if (show) {
    plat::RestoreIfMinimised(kWifiSimWindow);
    // The fields are filled before the window appears, so it does not open with old values.
    SetControlsFromModel();
    plat::ShowWindow(kWifiSimWindow, true);
    UpdateWifiStatus();
  } else {
    // Positions are noted while the window is still on the screen, before it is hidden.
    RememberWindowPositions();
    plat::ShowWindow(kWifiSimWindow, false);
  }
  UpdateWindowMenuChecks();
}

void InstallNetworkSettings() { SetSettingsGroupHandler(kGroup, ReadWifiGroup, WriteWifiGroup); }

void InstallNetworkWindows() {
  // Counting starts afresh for a new, empty log control; a leftover count would put a line break
  // first and trim too early.
  logLinesShown = 0;
  WifiView.LogLine = AppendLogLine;
  WifiView.StatusChanged = RefreshWifiWindow;
  SetWindowEventHandler(kWifiSimWindow, HandleWifiSimEvent);
  // The window, once it stands, shows the model.
  OnWindowMade(kWifiSimWindow, [] {
    SetControlsFromModel();
    RefreshWifiWindow();
  });
  InstallMessagesWindow();
  InstallBrowserWindow();
}
