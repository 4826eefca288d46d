// A fresh pretend network for each test, on the simulated clock, with the
// WebMite as the board.
#pragma once
#include "board/board_list.h"
#include "interp/run/interrupts.h"
#include "netsim/http_server.h"
#include "netsim/messages.h"
#include "netsim/net_log.h"
#include "netsim/services.h"
#include "netsim/web.h"
#include "netsim/wifi.h"
#include "support/program_run.h"

// Derived fixtures that override ResetMore or TearDown have to call these versions too, or state
// from one test reaches the next.
class NetTest : public ProgramRunTest<> {
 protected:
  // Read while the fixture is built, before ResetMore sets the flag to 1.
  int savedWebMite = IsWebMite;
  void ResetMore() override {
    ResetWifiModel();
    ResetMessagesModel();
    ResetNetLogModel();
    ResetHttpServerModel();
    NetMessageQueue.clear();
    MqttInterrupt.clear();
    UdpInterrupt.clear();
    TcpInterrupt.clear();
    WebRequestPending = false;
    MessageText.clear();
    MessageTopic.clear();
    MessageAddress.clear();
    TcpClientOpen = false;
    IsWebMite = 1;
  }
  void TearDown() override {
    ProgramRunTest<>::TearDown();
    IsWebMite = savedWebMite;
    ResetWifiModel();
    ResetHttpServerModel();
  }
  // The log lines without their times.
  static std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const Text& line : NetLogLines) texts.push_back(U(line.substr(line.find(u' ') + 1)));
    return texts;
  }
  static std::string LastWifiLog() {
    // The first 10 characters, ahead of the message, are cut off; substr would throw on a shorter
    // line.
    return WifiLogLines.empty() ? std::string() : U(WifiLogLines.back().substr(10));
  }
};
