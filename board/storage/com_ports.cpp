/*
 * Carries text between a program and the serial terminal and keeps one log for both ports.
 * Outgoing text gathers in a port's pending line and is logged at each line end, at the length
 * limit or on a flush. Incoming text enters the receive buffer whole or is refused with a note,
 * and may mark the port's interrupt due.
 */
#include "board/storage/com_ports.h"

#include "board/storage/com_interrupts.h"
#include "interp/run/interrupts.h"

int ComPortFile[kComPorts + 1] = {};
Text ComReceiveBuffer[kComPorts + 1];
Text ComPendingLine[kComPorts + 1];
static_assert(kComPorts == kDueComPorts);
// A reference, not a copy: setting an entry here sets the flag in DueFlags itself, so both arrays
// must have the same length.
LookFlag (&ComIntPending)[kComPorts + 1] = DueFlags.ComInt;
Text ComIntHandler[kComPorts + 1];
int ComIntLevel[kComPorts + 1] = {0, 1, 1};
int ComLineAwaited = 0;
uint64_t SerialLogTotal = 0;
unsigned SerialLogClears = 0;
SerialWindowHook SerialTerminalWindowHook = nullptr;

namespace {
std::deque<Text> LogLines;

bool ValidPort(int port) { return port >= 1 && port <= kComPorts; }
}  // namespace

void SerialTerminalLog(int port, char16_t mark, const Text& text) {
  Text line = u"COM" + IntToText(port) + u" " + Text(1, mark) + u" " + text;
  LogLines.push_back(std::move(line));
  while (LogLines.size() > kSerialLogLines) LogLines.pop_front();
  // Counts on past the trimming above, so new lines still show once the log's size stays at its
  // limit.
  ++SerialLogTotal;
}

void SerialTerminalNote(const Text& line) {
  LogLines.push_back(line);
  while (LogLines.size() > kSerialLogLines) LogLines.pop_front();
  ++SerialLogTotal;
}

void SendToComPort(int port, const Text& text) {
  if (!ValidPort(port)) return;
  Text& pending = ComPendingLine[port];
  pending += text;
  size_t start = 0;
  for (;;) {
    size_t end = pending.find_first_of(u"\r\n", start);
    if (end == Text::npos) break;
    SerialTerminalLog(port, u'>', pending.substr(start, end - start));
    // CR, LF and CR LF each end one line: "AB\r\nC" logs "AB", moves start to 4 and leaves "C"
    // pending.
    start = end + ((pending[end] == u'\r' && end + 1 < pending.size() && pending[end + 1] == u'\n') ? 2 : 1);
  }
  pending.erase(0, start);
  // A program that never ends its line still shows what it sent.
  if (pending.size() >= kSerialLineLimit) FlushSerialLine(port);
}

void FlushSerialLine(int port) {
  if (!ValidPort(port) || ComPendingLine[port].empty()) return;
  SerialTerminalLog(port, u'>', ComPendingLine[port]);
  ComPendingLine[port].clear();
}

void SerialTerminalSendText(int port, const Text& text, bool addCr) {
  if (!ValidPort(port)) return;
  Text sent = addCr ? text + u"\r" : text;
  if (sent.empty()) return;
  // The terminal's own notes carry no direction mark: nothing went either way.
  const Text name = u"COM" + IntToText(port);
  if (ComPortFile[port] == 0) {
    SerialTerminalNote(name + u" not open in the program - nothing received");
    return;
  }
  if (ComReceiveBuffer[port].size() + sent.size() > kComReceiveLimit) {
    SerialTerminalNote(name + u" receive buffer full - nothing received");
    return;
  }
  ComReceiveBuffer[port] += sent;
  // The level is compared with all unread text, not just this piece: with level 10, 8 waiting and
  // 3 sent make 11, so the interrupt is due.
  if (!ComIntHandler[port].empty() && ComReceiveBuffer[port].size() >= size_t(ComIntLevel[port]))
    ComIntPending[port] = true;
  Text shown;
  // Only the logged copy loses its CRs; the receive buffer keeps them.
  for (char16_t c : sent)
    if (c != u'\r') shown += c;
  SerialTerminalLog(port, u'<', shown);
}

const std::deque<Text>& SerialTerminalLines() { return LogLines; }

void ClearSerialTerminalLog() {
  LogLines.clear();
  ++SerialLogClears;
}

void SetSerialTerminalWindow(bool on) {
  if (SerialTerminalWindowHook) SerialTerminalWindowHook(on);
}

void ResetComPorts() {
  ComLineAwaited = 0;
  for (int port = 1; port <= kComPorts; ++port) {
    ComPortFile[port] = 0;
    ComReceiveBuffer[port].clear();
    // A partial line is dropped unlogged here; FlushSerialLine must come first to keep it.
    ComPendingLine[port].clear();
    ComIntHandler[port].clear();
    ComIntPending[port] = false;
    ComIntLevel[port] = 1;
  }
}
