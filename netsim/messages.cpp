#include "netsim/messages.h"

#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "netsim/net_log.h"
#include "netsim/services.h"
#include "netsim/wifi.h"

bool MqttConnected = false;
std::vector<Text> MqttSubscriptions;
bool MessagesWindowShown = false;
MessagesViewHooks MessagesView;

namespace {
const Text kDefaultReply = u"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"city\":\"Sydney\",\"temp\":21.5}";

bool Subscribed(const Text& topic) {
  for (const Text& filter : MqttSubscriptions)
    if (MqttTopicMatches(filter, topic)) return true;
  return false;
}
}  // namespace

Text TcpClientReply = kDefaultReply;

// Notes of messages that did not reach the program name the reason first, so
// a replayed log passes over them: only delivered lines begin with MQTT or UDP.
void DeliverNetMessage(int kind, const Text& source, const Text& payload) {
  if (RunState == kStopped) {
    Ide().SetStatus(u"Messages: run the program first");
    return;
  }
  // MM.TOPIC$, MM.ADDRESS$ and MM.MESSAGE$ are texts like any other: none
  // may be longer than a program's texts can be.
  if (int64_t(source.size()) > kMaxTextLength || int64_t(payload.size()) > kMaxTextLength) {
    AppendNetLog(u"dropped (longer than " + IntToText(kMaxTextLength) + u" characters): " +
                 NetLogField(TextView(source).substr(0, 100), true));
    return;
  }
  Text line = (kind == kMqttMessage ? u"MQTT " : u"UDP ") + NetLogField(source, true) + u" | " +
              NetLogField(payload, false);
  if (!WifiConnected) {
    AppendNetLog(u"dropped (WiFi is not connected): " + NetLogField(payload, false));
    return;
  }
  if (IsPacketLost()) {
    AppendNetLog(u"lost (Packet loss): " + NetLogField(payload, false));
    return;
  }
  if (kind == kMqttMessage) {
    if (!MqttConnected) {
      AppendNetLog(u"dropped (the program isn't connected): " + line);
      return;
    }
    if (!Subscribed(source)) {
      AppendNetLog(u"dropped (not subscribed): " + line);
      return;
    }
  }
  AppendNetLog(line);
  // The program reads the message as strings, whose 255 bytes are all a
  // board keeps of a longer packet or topic; the log keeps it whole.
  const TextView kept = TextView(payload).substr(0, size_t(kMaxStringLength));
  const TextView from = TextView(source).substr(0, size_t(kMaxStringLength));
  const Text& routine = kind == kMqttMessage ? MqttInterrupt : UdpInterrupt;
  if (routine.empty()) {
    // No interrupt: the message is current at once; a later one overwrites it.
    (kind == kMqttMessage ? MessageTopic : MessageAddress) = from;
    MessageText = kept;
    return;
  }
  NetMessage message;
  message.IsMqtt = kind == kMqttMessage;
  (message.IsMqtt ? message.Topic : message.Address) = from;
  message.Message = kept;
  NetMessageQueue.push_back(std::move(message));
  AskForLook();
}

bool MqttTopicMatches(TextView filter, TextView topic) {
  size_t f = 0, t = 0;
  bool topicDone = false;  // past the topic's last level
  while (true) {
    size_t fEnd = filter.find(u'/', f);
    TextView level = filter.substr(f, fEnd == TextView::npos ? TextView::npos : fEnd - f);
    if (level == u"#") return true;  // also no level at all: a/# matches a
    if (topicDone) return false;
    size_t tEnd = topic.find(u'/', t);
    TextView topicLevel = topic.substr(t, tEnd == TextView::npos ? TextView::npos : tEnd - t);
    if (level != u"+" && level != topicLevel) return false;
    bool filterLast = fEnd == TextView::npos;
    bool topicLast = tEnd == TextView::npos;
    if (filterLast) return topicLast;  // the same number of levels
    f = fEnd + 1;
    if (topicLast) topicDone = true;
    else t = tEnd + 1;
  }
}

Text MqttStatusText() {
  if (!MqttConnected) return u"The program isn't connected (WEB MQTT CONNECT)";
  Text text = u"The program is connected to the broker. Subscribed to: ";
  if (MqttSubscriptions.empty()) return text + u"(nothing yet)";
  for (const Text& filter : MqttSubscriptions) text += filter + u"  ";
  return text;
}

void UpdateMqttStatus() {
  if (MessagesView.MqttStatusChanged) MessagesView.MqttStatusChanged();
}

void ResetMessagesModel() {
  MqttConnected = false;
  MqttSubscriptions.clear();
  TcpClientReply = kDefaultReply;
  MessagesWindowShown = false;
  MessagesView = {};
}
