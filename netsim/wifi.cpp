/*
 * Keeps the state of a pretend WiFi network in globals that programs, the settings code and the
 * windows share. The functions here change that state, log what happened, then call
 * UpdateWifiStatus so that a window, if one has hooked itself into WifiView, can redraw. Some
 * callers write globals such as ConnectedSignal directly, and those have to call UpdateWifiStatus
 * themselves. The settings pass through as key/value pairs, and ReadWifiSettings and
 * WifiSettingValues must agree on the key names.
 */
#include "netsim/wifi.h"

#include <chrono>
#include <ctime>
#include <random>

#include "interp/run/commandbox.h"
#include "interp/run/runctl.h"
#include "netsim/services.h"

bool WifiConnected = true;
Text WifiIpAddress = u"192.168.1.50";
Text WifiSsid = u"Vantrel";
Text WifiPassword = u"tobrenk";

namespace {
// The values are positional, in the field order of WifiNetwork: the last entry has no password,
// channel 1, security 0 (open) and -80 dBm. The first network's signal equals the start value of
// ConnectedSignal.
std::vector<WifiNetwork> DefaultNetworks() {
  return {{u"Vantrel", u"tobrenk", 6, 1, -42}, {u"Neighbours WiFi", u"mulvaz", 11, 1, -71}, {u"Guest", u"", 1, 0, -80}};
}
}  // namespace

std::vector<WifiNetwork> WifiNetworks = DefaultNetworks();
Text WifiGateway = u"192.168.1.1";
int ConnectedSignal = -42;
int NetLatency = 0;
int PacketLossPercent = 0;
Text NTPTime;
bool WifiSimWindowShown = false;
int SelectedWifiNetwork = -1;
std::vector<Text> WifiLogLines;
WifiViewHooks WifiView;

namespace {
constexpr size_t kWifiLogKeep = 2000;

// One generator for the whole pretend network, seeded once from the PC.
int DrawPercent() {
  // Static, so the seeding happens on the first draw and later draws continue the same sequence.
  static std::mt19937 generator{std::random_device{}()};
  return static_cast<int>(std::uniform_int_distribution<int>(0, 99)(generator));
}

Text Two(int v) {
  Text t = IntToText(v);
  return t.size() < 2 ? u"0" + t : t;
}

Text LocalClockText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Two(local.tm_hour) + u":" + Two(local.tm_min) + u":" + Two(local.tm_sec);
}

// Whole numbers as settings and window fields hold them: blanks, a sign,
// then $hex, %binary or decimal digits up to the first other character.
int64_t WholeNumber(TextView text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i < text.size() && text[i] == u'$') base = 16, ++i;
  else if (i < text.size() && text[i] == u'%') base = 2, ++i;
  // "$1F" gives 31, "%102" gives 2 because the digit 2 ends a binary number, and text without
  // digits gives 0.
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10
              : c >= u'A' && c <= u'F' ? c - u'A' + 10 : 99;
    // The 99 given to other characters is above every base, so this one test ends the number at a
    // letter, a blank or a digit too large for the base.
    if (digit >= base) break;
    if (value > (INT64_MAX - digit) / base) break;  // stays in range: more digits are ignored
    value = value * base + digit;
  }
  return negative ? -value : value;
}
}  // namespace

// IsPacketLost calls this without a test, so a replacement must not be empty: calling an empty
// std::function throws.
std::function<int()> NetLossDraw = DrawPercent;

void SetDefaultWifiNetworks() { WifiNetworks = DefaultNetworks(); }

// With duplicate names the first entry wins.
int FindWifiNetwork(const Text& ssid) {
  for (size_t i = 0; i < WifiNetworks.size(); ++i)
    if (WifiNetworks[i].Ssid == ssid) return static_cast<int>(i);
  return -1;
}

int NetworkRssi(int i) {
  if (i < 0 || i >= static_cast<int>(WifiNetworks.size())) return 0;
  // The joined network reports the live slider value instead of its stored signal, which stays
  // unchanged for when the connection ends.
  if (WifiConnected && WifiNetworks[i].Ssid == WifiSsid) return ConnectedSignal;
  return WifiNetworks[i].Signal;
}

// Checks run in order and the first failure gives the reason. Without checkPassword the caller
// passes no password and the stored one is taken over. An open network accepts any password, even
// when checkPassword is set.
Text ConnectWifi(const Text& ssid, const Text& password, bool checkPassword) {
  Text reason;
  int index = FindWifiNetwork(ssid);
  // Tested before the index, so a missing name gets its own message, not the one for an unknown
  // network.
  if (ssid.empty()) {
    reason = u"no network name (use OPTION WIFI or WEB CONNECT ssid$, password$)";
  } else if (index < 0) {
    reason = u"there is no network called " + ssid + u" (add it in the WiFi Sim window)";
  } else if (checkPassword && WifiNetworks[index].Security == 1 && password != WifiNetworks[index].Password) {
    reason = u"wrong password for " + ssid;
  } else if (ConnectedSignal < -90 && (ssid == WifiSsid || !WifiConnected)) {
    // The live slider counts, not the network's own signal.
    reason = u"the signal is too weak (" + IntToText(ConnectedSignal) + u" dBm)";
  }
  if (reason.empty()) {
    WifiSsid = ssid;
    WifiPassword = checkPassword ? password : WifiNetworks[index].Password;
    WifiConnected = true;
    AppendWifiLog(u"Connected to " + ssid + u", IP " + WifiIpAddress);
  } else {
    // A failed attempt also ends a connection that existed.
    AppendWifiLog(u"Connect to " + ssid + u" failed: " + reason);
    WifiConnected = false;
  }
  UpdateWifiStatus();
  return reason;
}

void DropWifi(const Text& reason) {
  if (WifiConnected) {
    WifiConnected = false;
    AppendWifiLog(u"WiFi dropped: " + reason);
  }
  UpdateWifiStatus();
}

bool IsPacketLost() {
  // At 0 percent no number is drawn. With 30 percent the draws 0 to 29 lose the packet, 30 cases
  // in 100; with 100 percent each draw from 0 to 99 does.
  if (PacketLossPercent <= 0) return false;
  return NetLossDraw() < PacketLossPercent;
}

void ApplyNetLatency() {
  // Only a plainly running program is delayed: if the statement has already put RunState into
  // another state, overwriting it here would lose that state.
  if (NetLatency <= 0 || RunState != kRunning || CommandBoxActive) return;
  RunState = kTimedWait;
  WaitUntil = MsClock() + NetLatency;
}

void AppendWifiLog(const Text& text) {
  Text line = LocalClockText() + u"  " + text;
  // The oldest 500 of 2000 lines go at once, as each erase at the front shifts the lines that
  // remain. The log then holds 1501 lines with the new one.
  if (WifiLogLines.size() >= kWifiLogKeep) WifiLogLines.erase(WifiLogLines.begin(), WifiLogLines.begin() + kWifiLogKeep / 4);
  WifiLogLines.push_back(line);
  if (WifiView.LogLine) WifiView.LogLine(line);
}

void UpdateWifiStatus() {
  if (WifiView.StatusChanged) WifiView.StatusChanged();
}

Text WifiStatusText() {
  if (!WifiConnected) return u"Not connected (WEB commands that need the network give an error)";
  return u"Connected to " + WifiSsid + u"   IP " + WifiIpAddress + u"   gateway " + WifiGateway;
}

Text SaveWifiNetwork(const Text& typedName, const Text& password, int channel, bool wpa2) {
  Text name = TrimBlanks(typedName);
  if (name.empty()) return u"WiFi Sim: type a network name first";
  int index = FindWifiNetwork(name);
  if (index < 0) {
    // The limit applies to new names only, so a full list can still be updated.
    if (static_cast<int>(WifiNetworks.size()) >= kMaxWifiNetworks)
      return u"WiFi Sim: " + IntToText(kMaxWifiNetworks) + u" networks at most";
    // A new network starts at -60 dBm; updating an existing one leaves its signal as it was.
    WifiNetworks.push_back(WifiNetwork{name, {}, 6, 1, -60});
    index = static_cast<int>(WifiNetworks.size()) - 1;
  }
  // Taken after push_back, which may move the elements and would leave an earlier reference
  // dangling.
  WifiNetwork& n = WifiNetworks[index];
  n.Password = password;
  // A blank channel field arrives as 0 and so becomes 6.
  n.Channel = channel < 1 || channel > 13 ? 6 : channel;
  n.Security = wpa2 ? 1 : 0;
  SelectedWifiNetwork = index;
  AppendWifiLog(u"Network " + name + u" saved");
  UpdateWifiStatus();
  return {};
}

void RemoveWifiNetwork(int index) {
  if (index < 0 || index >= static_cast<int>(WifiNetworks.size())) return;
  // A copy, because the entry is gone by the time the log and the comparison need its name.
  Text name = WifiNetworks[index].Ssid;
  WifiNetworks.erase(WifiNetworks.begin() + index);
  SelectedWifiNetwork = -1;
  AppendWifiLog(u"Network " + name + u" removed");
  if (name == WifiSsid && WifiConnected) DropWifi(name + u" was removed");
  UpdateWifiStatus();
}

void ReadWifiSettings(const WifiSettingGetter& get) {
  // Both helpers use the fallback only when the getter reports the key as absent; a key that is
  // present but empty counts as a value.
  auto text = [&](const std::string& key, const Text& fallback) {
    Text v;
    return get(key.c_str(), v) ? v : fallback;
  };
  auto number = [&](const std::string& key, int64_t fallback) {
    Text v;
    return get(key.c_str(), v) ? WholeNumber(v) : fallback;
  };
  SetDefaultWifiNetworks();
  // A missing count, or one outside 0 to kMaxWifiNetworks, leaves the default networks in place,
  // while a count of 0 gives an empty list.
  int64_t count = number("Count", -1);
  if (count >= 0 && count <= kMaxWifiNetworks) {
    WifiNetworks.clear();
    for (int i = 0; i < count; ++i) {
      std::string n = std::to_string(i);
      WifiNetwork w;
      w.Ssid = text("Name" + n, {});
      w.Password = text("Password" + n, {});
      // Ranges are checked on the 64-bit value before the cast to int, so a huge number cannot
      // wrap round into the valid range.
      int64_t channel = number("Channel" + n, 6);
      w.Channel = channel < 1 || channel > 13 ? 6 : static_cast<int>(channel);
      w.Security = number("Security" + n, 1) == 0 ? 0 : 1;
      int64_t signal = number("Signal" + n, -60);
      w.Signal = signal < -120 || signal > 0 ? -60 : static_cast<int>(signal);
      WifiNetworks.push_back(w);
    }
  }
  WifiConnected = number("Connected", 1) != 0;
  WifiSsid = text("SSID", u"Vantrel");
  WifiPassword = text("WifiPassword", u"tobrenk");
  WifiIpAddress = text("IP", u"192.168.1.50");
  WifiGateway = text("Gateway", u"192.168.1.1");
  int64_t signal = number("ConnectedSignal", -42);
  ConnectedSignal = signal < -95 || signal > -30 ? -42 : static_cast<int>(signal);
  NTPTime = text("NTPTime", {});
  // Latency and loss are not among the saved settings, so each read sets them back to none.
  NetLatency = 0;
  PacketLossPercent = 0;
}

// A key added here also needs reading in ReadWifiSettings and a place in IsWifiKey of the window
// code, which otherwise treats it as foreign and writes its old value back as well.
std::vector<std::pair<std::string, Text>> WifiSettingValues() {
  std::vector<std::pair<std::string, Text>> values;
  values.emplace_back("Count", IntToText(static_cast<long long>(WifiNetworks.size())));
  for (size_t i = 0; i < WifiNetworks.size(); ++i) {
    std::string n = std::to_string(i);
    const WifiNetwork& w = WifiNetworks[i];
    values.emplace_back("Name" + n, w.Ssid);
    values.emplace_back("Password" + n, w.Password);
    values.emplace_back("Channel" + n, IntToText(w.Channel));
    values.emplace_back("Security" + n, IntToText(w.Security));
    values.emplace_back("Signal" + n, IntToText(w.Signal));
  }
  values.emplace_back("Connected", WifiConnected ? u"1" : u"0");
  values.emplace_back("SSID", WifiSsid);
  values.emplace_back("WifiPassword", WifiPassword);
  values.emplace_back("IP", WifiIpAddress);
  values.emplace_back("Gateway", WifiGateway);
  values.emplace_back("ConnectedSignal", IntToText(ConnectedSignal));
  values.emplace_back("NTPTime", NTPTime);
  return values;
}

void ResetWifiModel() {
  SetDefaultWifiNetworks();
  WifiConnected = true;
  WifiIpAddress = u"192.168.1.50";
  WifiSsid = u"Vantrel";
  WifiPassword = u"tobrenk";
  WifiGateway = u"192.168.1.1";
  ConnectedSignal = -42;
  NetLatency = 0;
  PacketLossPercent = 0;
  NTPTime.clear();
  WifiSimWindowShown = false;
  SelectedWifiNetwork = -1;
  WifiLogLines.clear();
  // This also unhooks the windows: they hear of no change until InstallNetworkWindows sets the
  // hooks again.
  WifiView = {};
  NetLossDraw = DrawPercent;
}
