// The pretend MQTT broker and UDP peer: messages from the Network Messages
// window (or a replayed log) reach the running program's subscriptions.
#pragma once
#include <functional>
#include <vector>

#include "interp/program/text.h"

extern bool MqttConnected;
// The program's topic filters, in the order it subscribed (each once).
extern std::vector<Text> MqttSubscriptions;
// The reply WEB TCP CLIENT REQUEST gets: the Messages window's reply box.
extern Text TcpClientReply;
extern bool MessagesWindowShown;

struct MessagesViewHooks {
  std::function<void()> MqttStatusChanged;  // UpdateMqttStatus
};
extern MessagesViewHooks MessagesView;

enum NetMessageKind { kMqttMessage = 1, kUdpMessage = 2 };
void DeliverNetMessage(int kind, const Text& source, const Text& payload);
bool MqttTopicMatches(TextView filter, TextView topic);
void UpdateMqttStatus();
Text MqttStatusText();

// Back to the start values (tests).
void ResetMessagesModel();
