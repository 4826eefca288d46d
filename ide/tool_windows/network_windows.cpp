// The WiFi Sim, Network Messages and Web Browser windows.
#include <string>

#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/tool_windows/kit.h"
#include "platform/platform.h"

using namespace toolkit;

// Builds three windows control by control at fixed positions. Each function first calls
// OpenToolWindow and returns false if that fails, before any control is made; after that it
// returns true whatever the single controls report. Starting values come from ToolWindowStart as
// it stands at that moment, so later changes to it don't reach the controls through this code.
// Status lines and readouts start empty, and the WiFi window ends by calling a hook, when one is
// set, to refresh them.
bool CreateWifiSimWindow() {
  if (!OpenToolWindow(kWifiSimWindow, 470, 640, "Vantrel - WiFi Sim")) return false;
  const ToolWindowStartValues& start = ToolWindowStart;
  OnTopBox(kWifiOnTopBox, 6, 4, 140, 22);

  plat::CreateFrame(kWifiNetworksFrame, 6, 30, 458, 196, "Networks (what WEB SCAN finds)");
  // The columns add up to 420 of the list's 442 units of width, so widening one by more than 22
  // makes them wider than the list.
  ListWithColumns(kWifiNetworkList, 14, 50, 442, 104,
                  {{"Network", 130}, {"Password", 100}, {"Signal", 70}, {"Channel", 60}, {"Security", 60}});
  plat::CreateText(kWifiNameLabel, 14, 165, 40, 18, "Name");
  plat::CreateStringField(kWifiNameField, 56, 162, 140, 22, "");
  plat::CreateText(kWifiPasswordLabel, 204, 165, 60, 18, "Password");
  plat::CreateStringField(kWifiPasswordField, 266, 162, 110, 22, "", plat::FieldPassword);
  plat::CreateText(kWifiChannelLabel, 384, 165, 30, 18, "Ch");
  plat::CreateStringField(kWifiChannelField, 416, 162, 40, 22, "6", plat::FieldNumeric);
  Choice(kWifiSecurityChoice, 56, 192, 80, 24, {"Open", "WPA2"}, 1);
  plat::CreateButton(kWifiAddButton, 144, 191, 110, 26, "Add / Update");
  plat::CreateButton(kWifiRemoveButton, 260, 191, 90, 26, "Remove");

  plat::CreateFrame(kWifiConnectionFrame, 6, 234, 458, 150, "Connection");
  plat::CreateText(kWifiStatus, 14, 254, 444, 18, "");
  plat::CreateButton(kWifiConnectButton, 14, 276, 120, 26, "Connect");
  plat::SetControlToolTip(kWifiConnectButton, "Connect to the chosen network, as if OPTION WIFI had been set for it");
  plat::CreateButton(kWifiDropButton, 140, 276, 120, 26, "Drop WiFi");
  plat::CreateButton(kWifiBrowserButton, 266, 276, 96, 26, "Web Browser...");
  plat::SetControlToolTip(kWifiBrowserButton, "Send requests to the program's web server (WEB TCP INTERRUPT)");
  plat::CreateButton(kWifiMessagesButton, 366, 276, 90, 26, "Messages...");
  plat::SetControlToolTip(kWifiMessagesButton,
                          "MQTT messages, UDP packets, replies for TCP CLIENT REQUEST, save and replay");
  plat::CreateText(kWifiIpLabel, 14, 313, 70, 18, "IP address");
  plat::CreateStringField(kWifiIpField, 86, 310, 120, 22, start.WifiIpAddress);
  plat::CreateText(kWifiGatewayLabel, 216, 313, 60, 18, "Gateway");
  plat::CreateStringField(kWifiGatewayField, 278, 310, 120, 22, start.WifiGateway);
  plat::CreateText(kWifiSignalLabel, 14, 345, 70, 18, "Signal");
  // The slider holds 0 to 65, not dBm: SignalSliderPosition adds 95, so the ends stand for -95 and
  // -30 dBm, and a start value of -60 gives position 35. Code that reads the slider has to go back
  // through SignalFromSliderPosition.
  Slider(kWifiSignalSlider, 86, 340, 280, 30, 0, 65, SignalSliderPosition(start.ConnectedSignal));
  plat::CreateText(kWifiSignalReadout, 372, 345, 86, 18, "");

  plat::CreateFrame(kWifiConditionsFrame, 6, 392, 458, 126, "Conditions");
  plat::CreateText(kWifiLatencyLabel, 14, 417, 70, 18, "Latency");
  // Latency and packet loss go into their sliders unconverted, unlike the signal above, so here
  // the position is the value itself.
  Slider(kWifiLatencySlider, 86, 412, 280, 30, 0, 2000, start.NetLatency);
  plat::CreateText(kWifiLatencyReadout, 372, 417, 86, 18, "");
  plat::CreateText(kWifiLossLabel, 14, 452, 70, 18, "Packet loss");
  Slider(kWifiLossSlider, 86, 447, 280, 30, 0, 100, start.PacketLossPercent);
  plat::CreateText(kWifiLossReadout, 372, 452, 86, 18, "");
  plat::CreateText(kWifiNtpLabel, 14, 489, 70, 18, "NTP time");
  plat::CreateStringField(kWifiNtpField, 86, 486, 150, 22, start.NtpTime);
  // Two lines, broken before the bracket: in the Linux desktop fonts the
  // hint is wider than the room beside the field, and a break of its own
  // would split "PC clock".
  plat::CreateText(kWifiNtpHint, 244, 482, 220, 36, "dd/mm/yyyy hh:mm:ss\n(blank: PC clock)");

  plat::CreateTextEditor(kWifiLog, 6, 526, 458, 106, plat::FieldReadOnly);
  // The hook may be unset, so it is tested first. It comes last because by then the controls of
  // this window exist; without it the status line and the three readouts keep their empty text.
  if (ToolWindowHook.UpdateWifiStatus) ToolWindowHook.UpdateWifiStatus();
  return true;
}

// The three frames are stacked with a gap of 6: the first ends at 6 + 104 = 110 and the next
// starts at 116, that one ends at 196 and the third starts at 202. A change to one frame's height
// means moving everything below it. No hook is called here, so the MQTT status is still empty on
// return.
bool CreateNetMessagesWindow() {
  if (!OpenToolWindow(kNetMessagesWindow, 560, 600, "Vantrel - Network Messages")) return false;
  plat::CreateFrame(kMqttFrame, 6, 6, 548, 104, "MQTT broker");
  plat::CreateText(kMqttStatus, 14, 26, 532, 18, "");
  plat::CreateText(kMqttTopicLabel, 14, 54, 40, 18, "Topic");
  plat::CreateStringField(kMqttTopicField, 56, 51, 180, 22, "vantrel/test");
  plat::CreateText(kMqttMessageLabel, 244, 54, 56, 18, "Message");
  plat::CreateStringField(kMqttMessageField, 302, 51, 244, 22, "Hello");
  plat::CreateButton(kMqttSendButton, 14, 78, 170, 26, "Send to the program");

  plat::CreateFrame(kUdpFrame, 6, 116, 548, 80, "UDP");
  plat::CreateText(kUdpFromLabel, 14, 140, 40, 18, "From");
  plat::CreateStringField(kUdpFromField, 56, 137, 120, 22, "192.168.1.20");
  plat::CreateText(kUdpPacketLabel, 184, 140, 56, 18, "Packet");
  plat::CreateStringField(kUdpPacketField, 242, 137, 304, 22, "ping");
  plat::CreateButton(kUdpSendButton, 14, 164, 170, 26, "Send to the program");

  plat::CreateFrame(kTcpReplyFrame, 6, 202, 548, 126, "Reply to WEB TCP CLIENT REQUEST");
  plat::CreateTextEditor(kTcpReplyText, 14, 222, 532, 98);
  // The text is set in a second call, as the editor is created without any. The empty line before
  // the JSON matters: in HTTP it ends the header, and what follows is the body.
  plat::SetControlText(kTcpReplyText,
                       "HTTP/1.1 200 OK\nContent-Type: application/json\n\n{\"city\":\"Sydney\",\"temp\":21.5}");

  plat::CreateText(kNetLogCaption, 8, 336, 540, 18, "Log (ms since the program started; # = sent by the program)");
  plat::CreateTextEditor(kNetLog, 6, 356, 548, 200, plat::FieldReadOnly);
  plat::CreateButton(kNetSaveLogButton, 6, 564, 120, 26, "Save Log...");
  plat::CreateButton(kNetReplayButton, 132, 564, 120, 26, "Replay File...");
  plat::CreateButton(kNetStopReplayButton, 258, 564, 120, 26, "Stop Replay");
  return true;
}

// The page tab holds an empty container: the web engine's page view goes in
// when the browser is first opened (netsim/browser_window.cpp), so start-up
// never loads the engine.
bool CreateWebBrowserWindow() {
  // The address label and the path box are laid out to read as one URL, and the two tabs below are
  // filled one after the other.
  if (!OpenToolWindow(kWebBrowserWindow, 720, 560, "Vantrel - Web Browser")) return false;
  // Right-aligned text ends at 8 + 130 = 138, just before the path box at 142, so the address runs
  // straight on into the path. The label takes the start value, not what is typed in the WiFi
  // window's IP field.
  plat::CreateText(kBrowserAddressLabel, 8, 13, 130, 18, "http://" + ToolWindowStart.WifiIpAddress,
                   plat::TextRight);
  // The list entry and the shown text are set separately, and only when the box could be made.
  if (plat::CreateComboBox(kBrowserPathChoice, 142, 9, 470, 24, plat::ComboEditable)) {
    plat::AddControlItem(kBrowserPathChoice, -1, "/");
    plat::SetControlText(kBrowserPathChoice, "/");
  }
  plat::CreateButton(kBrowserGoButton, 620, 8, 92, 26, "Go", plat::ButtonDefault);
  plat::CreateText(kBrowserHint, 8, 40, 704, 18, "Run a program that sets WEB TCP INTERRUPT, then press Go");
  if (plat::CreatePanel(kBrowserTabs, 6, 62, 708, 490)) {
    // A negative result means that the tab was not added. CloseControlList stands inside the test
    // so that it runs once for each tab that was added; an unmatched call would upset where later
    // controls go. The positions inside a tab count from the tab's own corner, hence 0, 0.
    if (plat::AddPanelTab(kBrowserTabs, "Page") >= 0) {
      plat::CreateContainer(kBrowserPage, 0, 0, 700, 462);
      plat::CloseControlList();
    }
    if (plat::AddPanelTab(kBrowserTabs, "Request and reply") >= 0) {
      plat::CreateTextEditor(kBrowserExchange, 0, 0, 700, 462, plat::FieldReadOnly);
      plat::CloseControlList();
    }
    // Goes back to the first tab, so the window opens on the page and not on the tab added last.
    plat::SetControlState(kBrowserTabs, 0);
  }
  return true;
}
