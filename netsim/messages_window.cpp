// The Network Messages window: the pretend MQTT broker and UDP peer, the
// reply for the program's TCP client, the network log, its saving and replay.
#include <filesystem>

#include "ide/file_dialogs.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "netsim/messages.h"
#include "netsim/net_log.h"
#include "netsim/network_windows.h"
#include "netsim/services.h"
#include "platform/platform.h"

namespace {
using plat::EventKind;

// The replay advances on a timer of its own while it runs.
constexpr int kReplayTimer = 1;
constexpr int kReplayTimerMs = 60;
constexpr int kLogLinesShown = 5000;
int logLinesShown = 0;

std::string U8(const Text& t) { return TextToUtf8(t); }

void AppendLogLine(const Text& line) { AppendWindowLogLine(kNetLog, logLinesShown, kLogLinesShown, line); }

// The model calls this through UpdateMqttStatus, which can happen while no window stands; the text
// is then set when the window is made or shown.
void RefreshMqttStatus() {
  if (WindowStands(kNetMessagesWindow) && plat::IsControl(kMqttStatus)) plat::SetControlText(kMqttStatus, U8(MqttStatusText()));
}

// Brings the timer into line with ReplayRunning. It has to be called after whatever may start or
// end a replay, or ticks would be missing or go on for nothing.
void FollowReplay() {
  if (!plat::IsWindow(kNetMessagesWindow)) return;
  if (ReplayRunning) plat::AddWindowTimer(kNetMessagesWindow, kReplayTimer, kReplayTimerMs);
  else plat::RemoveWindowTimer(kNetMessagesWindow, kReplayTimer);
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool HandleMessagesEvent(const plat::Event& e) {
  if (e.kind == EventKind::CloseWindow) {
    // Closing only hides the window, so its fields keep their text and a replay goes on.
    ShowMessagesWindow(false);
    return true;
  }
  if (e.kind == EventKind::Timer && e.timer == kReplayTimer) {
    NetReplayTick();
    // The tick may have been the replay's last; the timer is then removed here.
    FollowReplay();
    return true;
  }
  if (e.kind != EventKind::Control) return false;
  // Without this, a button that merely gains or loses focus would reach the switch and send its
  // message.
  if (e.type == plat::ControlEventType::Focus || e.type == plat::ControlEventType::LostFocus) return false;
  switch (e.control) {
    case kMqttSendButton:
      // The topic is trimmed because MqttTopicMatches compares levels exactly: " a/b" would not
      // match the filter "a/b". The message goes out as typed, blanks included.
      DeliverNetMessage(kMqttMessage, TrimBlanks(BytesToText(plat::GetControlText(kMqttTopicField))),
                        BytesToText(plat::GetControlText(kMqttMessageField)));
      return true;
    case kUdpSendButton:
      DeliverNetMessage(kUdpMessage, TrimBlanks(BytesToText(plat::GetControlText(kUdpFromField))),
                        BytesToText(plat::GetControlText(kUdpPacketField)));
      return true;
    case kTcpReplyText:
      // Copied whenever the box reports an event, so the program's next request gets the text as
      // it stands now.
      TcpClientReply = BytesToText(plat::GetControlText(kTcpReplyText));
      return true;
    case kNetSaveLogButton:
      SaveNetLog();
      return true;
    case kNetReplayButton:
      LoadReplayFile();
      return true;
    case kNetStopReplayButton:
      StopReplay();
      // Must follow StopReplay, since it decides by ReplayRunning.
      FollowReplay();
      return true;
    default:
      return false;
  }
}
}  // namespace

void ShowMessagesWindow(bool show) {
  if (!plat::IsWindow(kNetMessagesWindow)) return;
  // Set only once the window is known to exist, so the flag never says shown for a window that is
  // not there.
  MessagesWindowShown = show;
  if (show) {
    plat::RestoreIfMinimised(kNetMessagesWindow);
    plat::ShowWindow(kNetMessagesWindow, true);
    RefreshMqttStatus();
  } else {
    plat::ShowWindow(kNetMessagesWindow, false);
  }
}

void SaveNetLog() {
  std::string path = FileDialogs.chooseSave("Save the network log", "network_log.txt", "Text (*.txt)|*.txt");
  // An empty path means no file was chosen; nothing is written and the status stays as it was.
  if (path.empty()) return;
  // "log" becomes "log.txt", while a name with an extension of its own is kept.
  if (std::filesystem::path(path).extension().empty()) path += ".txt";
  // Written beside and renamed over: a failed save keeps the old file.
  if (!WriteFileReplacing(path, NetLogFileBytes(), 0644)) {
    SetStatus("Cannot write " + path);
    return;
  }
  SetStatus("Saved " + FileName(path));
}

void LoadReplayFile() {
  std::string path =
      FileDialogs.chooseOpen("Replay network messages", "", "Text (*.txt)|*.txt|All files (*.*)|*.*");
  if (path.empty()) return;
  if (!StartReplayFile(path)) {
    SetStatus("Cannot open " + path);
    return;
  }
  FollowReplay();
}

// ResetMessagesModel empties the MessagesView hooks, so it has to run before this and not after.
void InstallMessagesWindow() {
  logLinesShown = 0;
  NetLogView.LogLine = AppendLogLine;
  MessagesView.MqttStatusChanged = RefreshMqttStatus;
  SetWindowEventHandler(kNetMessagesWindow, HandleMessagesEvent);
  // The window, once it stands, gives the reply it shows and shows the status.
  OnWindowMade(kNetMessagesWindow, [] {
    // The box may hold other text than the model's default reply; taking it over makes the program
    // receive what the user sees.
    TcpClientReply = BytesToText(plat::GetControlText(kTcpReplyText));
    RefreshMqttStatus();
  });
}
