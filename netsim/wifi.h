// The pretend WiFi of the WebMite: the networks WEB SCAN finds and programs
// can join, the connection, and the conditions the user sets (signal,
// latency, packet loss, the time NTP answers).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "interp/program/text.h"

struct WifiNetwork {
  Text Ssid;        // compared exactly, with regard to case
  Text Password;    // needed when the network is WPA2
  int Channel = 6;  // 1 to 13
  int Security = 1; // 0 Open, 1 WPA2
  int Signal = -60; // dBm
};
constexpr int kMaxWifiNetworks = 8;
extern std::vector<WifiNetwork> WifiNetworks;

extern Text WifiGateway;
extern int ConnectedSignal;    // dBm, -95 to -30
extern int NetLatency;         // ms, 0 to 2000
extern int PacketLossPercent;  // 0 to 100
extern Text NTPTime;           // empty: the PC clock
extern bool WifiSimWindowShown;
extern int SelectedWifiNetwork; // row chosen in the window, -1 none

// The event log of the WiFi Sim window, kept here so it reads the same with
// or without the window (the oldest lines go once there are too many).
extern std::vector<Text> WifiLogLines;

// What the windows do with the model's changes (each empty without a window).
struct WifiViewHooks {
  std::function<void(const Text& line)> LogLine;  // the line as AppendWifiLog made it
  std::function<void()> StatusChanged;             // UpdateWifiStatus
};
extern WifiViewHooks WifiView;

// Loss draws come from here: a whole number 0 to 99 (tests put their own in).
extern std::function<int()> NetLossDraw;

void SetDefaultWifiNetworks();
int FindWifiNetwork(const Text& ssid);
int NetworkRssi(int i);
// Empty text on success, else the reason (also logged).
Text ConnectWifi(const Text& ssid, const Text& password, bool checkPassword);
void DropWifi(const Text& reason);
bool IsPacketLost();
// The running program waits NetLatency ms after the statement that calls it.
void ApplyNetLatency();
// hh:mm:ss of the local clock, two blanks and the text.
void AppendWifiLog(const Text& text);
void UpdateWifiStatus();

// The status line of the WiFi Sim window.
Text WifiStatusText();
// Add / Update of the window: the outcome is a status-bar text ("" when done).
Text SaveWifiNetwork(const Text& name, const Text& password, int channel, bool wpa2);
void RemoveWifiNetwork(int index);

// The settings of the WiFi Sim (group WiFiSim), as key/value pairs so that the
// model needs no settings file code. Unknown keys are left to the caller.
using WifiSettingGetter = std::function<bool(const char* key, Text& value)>;
void ReadWifiSettings(const WifiSettingGetter& get);
std::vector<std::pair<std::string, Text>> WifiSettingValues();

// Everything back to the start values (tests).
void ResetWifiModel();
