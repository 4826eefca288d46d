// Any bytes as a network log to replay: parsed, replayed to a running program
// on a simulated clock, and every field written back must read as it was.
// The same bytes as a web server's reply are taken apart for the browser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "interp/run/interrupts.h"
#include "interp/run/runctl.h"
#include "netsim/http_server.h"
#include "netsim/messages.h"
#include "netsim/net_log.h"
#include "netsim/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  UseSimulatedClock(0);
  ResetNetLogModel();
  ResetMessagesModel();
  RunState = kRunning;
  MqttConnected = true;
  MqttSubscriptions = {u"#"};
  std::vector<ReplayLine> lines = ParseReplayText(bytes);
  StartReplay(u"fuzz.txt", lines);
  for (int step = 0; step < 64 && ReplayRunning; ++step) {
    NetReplayTick();
    AdvanceSimulatedClock(step < 32 ? 7 : 100000);
    NetMessageQueue.clear();
  }
  StopReplay();
  // Written and read back, a field is itself again.
  Text text = BytesToText(bytes);
  for (bool source : {false, true})
    if (UnescapeNetLogField(NetLogField(text, source)) != text) std::abort();
  for (const Text& line : NetLogLines)
    if (line.find(u'\n') != Text::npos || line.find(u'\r') != Text::npos) std::abort();
  (void)NetLogFileBytes();
  HttpReplyParts parts = SplitHttpReply(std::string(bytes));
  (void)PageForReply(parts);
  RunState = kStopped;
  return 0;
}
