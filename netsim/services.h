// What the interpreter calls or reads of the network simulation.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

extern bool WifiConnected;
extern Text WifiIpAddress;
extern Text WifiSsid;
extern Text WifiPassword;
extern Text MessageText;
extern Text MessageTopic;
extern Text MessageAddress;
extern int64_t NetLogTimeBase;

// Empty text on success, else the reason.
Text ConnectWifi(const Text& ssid, const Text& password, bool checkPassword);
void AppendNetLog(const Text& text);
void WebCommand(const Text& rest);
// The network state the run reset clears (interrupts, connections, queues,
// message texts; the log's time base becomes now).
void ResetNetworkForRun();
