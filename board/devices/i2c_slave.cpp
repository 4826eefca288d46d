// I2C SLAVE: the running program answers a bus master that the user plays
// in the I2C master window; the program reacts through interrupt routines.
#include "board/devices/i2c_slave.h"

#include <cstdio>
#include <ctime>

#include "board/devices/i2c_bus.h"
#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"

// Connects the running program, acting as an I2C slave, with a user who plays the master. Program
// statements enter through I2cSlaveCommand, which picks the action from the keyword; master
// actions enter through I2cMasterWrites and I2cMasterAsks. The two sides share I2cSlaveState: a
// master action queues bytes or records a count there, then raises a pending flag for the
// program's interrupt routine. Apart from OPEN and CLOSE, both sides need an open slave. Log lines
// are stored and also passed to a hook when one is installed.
I2cSlaveStateRecord I2cSlaveState;
std::vector<Text> I2cSlaveLogLines;
void (*I2cSlaveLogHook)(const Text& line) = nullptr;
void (*I2cMasterWindowHook)(bool show, int address) = nullptr;

namespace {
// Bytes the master may queue before the program reads them; beyond this the
// oldest are dropped rather than letting the queue grow without bound.
constexpr size_t kMaxQueuedBytes = 65536;

Text BusName(int bus) { return I2cBusName(bus); }

// A typed whole number: &H or 0X hex, $ hex, % binary, else decimal.
int64_t TypedByte(Text item) {
  item = TrimSpaces(item);
  for (char16_t& c : item)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  int base = 10;
  size_t i = 0;
  if (item.rfind(u"&H", 0) == 0 || item.rfind(u"0X", 0) == 0) base = 16, i = 2;
  else if (!item.empty() && item[0] == u'$') base = 16, i = 1;
  else if (!item.empty() && item[0] == u'%') base = 2, i = 1;
  bool negative = false;
  // A sign is accepted on decimal numbers alone; after a hex or binary prefix it ends the number
  // at once and gives 0.
  if (base == 10 && i < item.size() && (item[i] == u'-' || item[i] == u'+')) negative = item[i++] == u'-';
  int64_t v = 0;
  for (; i < item.size(); ++i) {
    int d;
    const char16_t c = item[i];
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else break;
    // A digit too large for the base ends the number, so decimal "12A" gives 12 and "%102" gives
    // 2.
    if (d >= base) break;
    // Keeping the low 32 bits after each digit stops long input from overflowing v.
    v = (v * base + d) & 0xFFFFFFFF;
  }
  return negative ? -v : v;
}

// Arguments, address range and both routine names are checked before any state changes, so a
// failed OPEN leaves an earlier session as it was. A successful one replaces it and starts with an
// empty queue.
void OpenSlave(int bus) {
  const Text usage = u"Use " + BusName(bus) + u" SLAVE OPEN addr, send_int, rcv_int";
  CommandArguments a;
  const int64_t address = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  const Text send = a.InterruptTarget();
  if (!a.ExpectComma(usage)) return;
  const Text receive = a.InterruptTarget();
  a.ExpectEnd();
  if (ErrorPending) return;
  if (address < 1 || address > 127) {
    RaiseError(BusName(bus) + u" SLAVE: the address must be 1 to 127");
    return;
  }
  for (const Text* name : {&send, &receive}) {
    if (!RoutineOrLabelExists(*name)) {
      RaiseError(u"Interrupt routine " + *name + u" not found");
      return;
    }
  }
  I2cSlaveState.Open = true;
  I2cSlaveState.Address = static_cast<int>(address);
  I2cSlaveState.Bus = bus;
  I2cSlaveState.ReceiveQueue.clear();
  I2cSlaveState.Requested = 0;
  I2cSlaveSendHandler = send;
  I2cSlaveReceiveHandler = receive;
  if (I2cMasterWindowHook != nullptr) I2cMasterWindowHook(true, I2cSlaveState.Address);
  const Text line = BusName(bus) + u" SLAVE OPEN &H" + HexTwoDigits(I2cSlaveState.Address);
  I2cSlaveLog(line);
  LogActivity(line + u": use the I2C master window");
}

// Raises the error itself, so callers just return on false.
bool RequireSlaveOpen(int bus) {
  if (I2cSlaveState.Open) return true;
  RaiseError(BusName(bus) + u" SLAVE is not open");
  return false;
}

void SlaveWrite(int bus) {
  if (!RequireSlaveOpen(bus)) return;
  CommandArguments a;
  const int64_t count = a.Rounded();
  if (ErrorPending || !a.ExpectComma(u"Use " + BusName(bus) + u" SLAVE WRITE n, data ...")) return;
  if (count < 0 || count > 65535) {
    RaiseError(BusName(bus) + u" SLAVE WRITE: the byte count must be 0 to 65535");
    return;
  }
  ByteList bytes;
  CollectWriteData(a, count, bytes);
  a.ExpectEnd();
  if (ErrorPending) return;
  Text line = u"Pico sent";
  for (int b : bytes) line += u" " + HexTwoDigits(b);
  I2cSlaveLog(line);
  // One WRITE settles the master's request whatever number of bytes it sent; the two counts are
  // not compared.
  I2cSlaveState.Requested = 0;
}

void SlaveRead(int bus) {
  if (!RequireSlaveOpen(bus)) return;
  const Text usage = u"Use " + BusName(bus) + u" SLAVE READ max, buffer, received";
  CommandArguments a;
  const int64_t max = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  ByteList bytes;
  std::deque<int>& queue = I2cSlaveState.ReceiveQueue;
  // With 5, 6, 7 queued and max 2, this takes 5 and 6 and leaves 7 for the next READ. A max of
  // zero or less takes nothing.
  while (static_cast<int64_t>(bytes.size()) < max && !queue.empty()) {
    bytes.push_back(queue.front());
    queue.pop_front();
  }
  // Counted before the padding below, so an empty queue stores a single 0 in the buffer but still
  // reports 0 bytes received.
  const int64_t taken = static_cast<int64_t>(bytes.size());
  if (bytes.empty()) bytes.push_back(0);
  StoreReceivedBytes(a, bytes);
  if (ErrorPending || !a.ExpectComma(usage)) return;
  VarRef target = a.Target();
  if (target == nullptr || ErrorPending) return;
  ValueRecord value;
  MakeNumberValue(value, static_cast<double>(taken));
  AssignVariable(target, value);
  a.ExpectEnd();
}
}  // namespace

void I2cSlaveCommand(int bus) {
  const Text word = ReadKeptName();
  if (word == u"OPEN") {
    OpenSlave(bus);
  } else if (word == u"CLOSE") {
    ExpectKeptEnd();
    if (ErrorPending) return;
    I2cSlaveState.Open = false;
    // Events raised before the close are dropped with it. The queue is left alone here, as the
    // next OPEN empties it.
    I2cSlaveReceivePending = I2cSlaveSendPending = false;
    I2cSlaveLog(BusName(bus) + u" SLAVE CLOSE");
  } else if (word == u"WRITE") {
    SlaveWrite(bus);
  } else if (word == u"READ") {
    SlaveRead(bus);
  } else {
    RaiseError(u"Use " + BusName(bus) + u" SLAVE OPEN | WRITE | READ | CLOSE");
  }
}

void I2cSlaveLog(const Text& text) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[16];
  // The stamp is ten characters plus the terminator, which fits the 16-byte buffer.
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d  ", local.tm_hour, local.tm_min, local.tm_sec);
  const Text line = BytesToText(stamp) + text;
  // Lines are kept even with no hook installed, so a window made later can still list them.
  AppendBoundedLog(I2cSlaveLogLines, line, kI2cBusLogMaxLines);
  if (I2cSlaveLogHook != nullptr) I2cSlaveLogHook(line);
}

void I2cMasterWrites(const Text& bytesText) {
  if (!I2cSlaveState.Open) {
    I2cSlaveLog(u"The program has no I2C SLAVE OPEN");
    return;
  }
  ByteList bytes;
  Text item;
  auto take = [&] {
    // Empty items are skipped, so "1, 2,,3" gives three bytes. The mask folds other values into a
    // byte: 256 becomes 0 and -1 becomes 255.
    if (!TrimSpaces(item).empty()) bytes.push_back(static_cast<int>(TypedByte(item) & 255));
    item.clear();
  };
  for (char16_t c : bytesText) {
    if (c == u',' || c == u' ') take();
    else item += c;
  }
  // The last item has no separator after it and must be taken here.
  take();
  if (bytes.empty()) return;
  Text line = u"Master wrote";
  for (int b : bytes) {
    line += u" " + HexTwoDigits(b);
    I2cSlaveState.ReceiveQueue.push_back(b);
  }
  while (I2cSlaveState.ReceiveQueue.size() > kMaxQueuedBytes) I2cSlaveState.ReceiveQueue.pop_front();
  I2cSlaveLog(line);
  // One flag covers the whole write, however many bytes it queued, so the program should look to
  // the queue for the amount.
  I2cSlaveReceivePending = true;
}

void I2cMasterAsks(const Text& countText) {
  if (!I2cSlaveState.Open) {
    I2cSlaveLog(u"The program has no I2C SLAVE OPEN");
    return;
  }
  int64_t count = TypedByte(countText);
  // Blank or unreadable text parses as 0 and so asks for one byte. The upper limit matches the
  // largest count SLAVE WRITE accepts.
  if (count <= 0) count = 1;
  I2cSlaveState.Requested = static_cast<int>(count > 65535 ? 65535 : count);
  I2cSlaveLog(u"Master asks for " + IntToText(I2cSlaveState.Requested) + u" byte(s)");
  I2cSlaveSendPending = true;
}

// Clears the session but keeps the log lines, so the history of earlier runs stays readable.
void ResetI2cSlaveForRun() {
  I2cSlaveState.Open = false;
  I2cSlaveState.ReceiveQueue.clear();
  I2cSlaveState.Requested = 0;
  I2cSlaveReceivePending = I2cSlaveSendPending = false;
  I2cSlaveReceiveHandler.clear();
  I2cSlaveSendHandler.clear();
  if (I2cMasterWindowHook != nullptr) I2cMasterWindowHook(false, 0);
}
