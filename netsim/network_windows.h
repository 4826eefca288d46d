// The three windows of the pretend network: WiFi Sim, Network Messages and
// Web Browser (their behaviour; the windows are made in ide/tool_windows).
#pragma once

// The WiFiSim settings group (before the settings are read).
void InstallNetworkSettings();
// Handlers, hooks and timers of the three windows (once they are made).
void InstallNetworkWindows();
void InstallMessagesWindow();
void InstallBrowserWindow();

void ShowWifiSimWindow(bool show);
#include "interp/program/text.h"
// A line at the end of a window's log, which keeps about `keep` lines
// (`shown` counts what the log holds).
void AppendWindowLogLine(int control, int& shown, int keep, const Text& line);
void ShowMessagesWindow(bool show);
void ShowWebBrowser(bool show);
namespace plat { class WebPageView; }
// The browser's page view once the window has made it, else nullptr.
plat::WebPageView* BrowserPageView();
// The Stop Replay button and the replay's timer.
void SaveNetLog();
void LoadReplayFile();

