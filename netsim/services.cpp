// What the interpreter reaches of the network simulation that belongs to no
// one model: the current message values and the run reset.
#include "netsim/services.h"

#include "interp/run/interrupts.h"
#include "interp/run/runctl.h"
#include "netsim/http_server.h"
#include "netsim/messages.h"
#include "netsim/web.h"

Text MessageText;
Text MessageTopic;
Text MessageAddress;

void ResetNetworkForRun() {
  // WiFi, the log and a replay in progress carry on.
  TcpInterrupt.clear();
  MqttInterrupt.clear();
  UdpInterrupt.clear();
  NetMessageQueue.clear();
  MqttConnected = false;
  MqttSubscriptions.clear();
  TcpClientOpen = false;
  ResetBrowserForRun();
  MessageText.clear();
  MessageTopic.clear();
  MessageAddress.clear();
  NetLogTimeBase = MsClock();
  UpdateMqttStatus();
}
