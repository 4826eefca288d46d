// The WEB statement of the WebMite against the pretend network.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "board/storage/drive_a.h"
#include "interp/expressions/command_args.h"
#include "interp/values/arrays.h"
#include "interp/run/console_model.h"
#include "interp/expressions/datetime.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/statements/longstring.h"
#include "interp/statements/pending_handlers.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "netsim/http_server.h"
#include "netsim/messages.h"
#include "netsim/net_log.h"
#include "netsim/services.h"
#include "netsim/web.h"
#include "netsim/wifi.h"

// Runs one WEB statement against simulated network state. WebCommand loads the statement's text
// into the shared parse position, matches the first keyword and calls one handler, which reads its
// arguments from where the matching stopped. CONNECT, NTP and SCAN are dispatched before the WiFi
// test, the other known words after it. Errors travel through the shared ErrorPending flag instead
// of return codes, so handlers test it between arguments and again before they act. Results go to
// the network log, the console, the program's long-string arrays or WebReplyBytes, which
// ShowBrowserReply presents.
bool TcpClientOpen = false;
Text TcpClientAddress;
Text NtpServer = u"pool.ntp.org";

namespace {
// Files a page or a reply is read from are held whole in memory.
constexpr std::uintmax_t kMaxServedFile = 16u * 1024u * 1024u;

const char* const kUnknownWeb =
    "Unknown WEB command: use CONNECT, NTP, SCAN, MQTT, TCP, TRANSMIT, UDP, OPEN, CLOSE, SMTP or REQUEST";

// Second result of FindWebInterrupt, meaningful only straight after it returned true; a failed
// lookup leaves the earlier name here. Callers copy it into the interrupt variable of their
// protocol.
Text lastInterruptName;

// A whole-number argument, rounded half away from zero.
int64_t WholeArg(CommandArguments& a) {
  // The 0 returned after an error is also a valid argument, so callers must test ErrorPending and
  // not the value.
  double value = a.Number();
  if (ErrorPending) return 0;
  // 9e15 lies just under 2^53 (about 9.007e15), so whole numbers within the limit are exact in a
  // double and the conversion to int64_t cannot overflow. NaN and infinities are caught by the
  // first test.
  if (!std::isfinite(value) || std::fabs(value) > 9e15) {
    RaiseError("Number out of range");
    return 0;
  }
  return RoundHalfAway(value);
}

// Four dot-separated numbers 0 to 255, as 192.168.1.20.
bool IsIpAddress(TextView text) {
  int parts = 0;
  size_t i = 0;
  for (;;) {
    int value = 0, digits = 0;
    // Up to four digits are read so that a fourth one is seen and refused below; stopping there
    // also keeps value at 9999 or less. In 192.168.1.2000 the last group gives digits = 4 and the
    // address fails.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < 4; ++i, ++digits)
      value = value * 10 + (text[i] - u'0');
    if (digits == 0 || digits > 3 || value > 255) return false;
    // The fourth number must end the text, so 1.2.3.4.5 and a trailing blank are both refused.
    if (++parts == 4) return i == text.size();
    if (i == text.size() || text[i] != u'.') return false;
    ++i;
  }
}

bool Comma(CommandArguments& a, const char* usage) {
  if (a.MatchComma()) return true;
  // A missing comma may just follow from an expression that already failed; that first error is
  // kept and the usage text is raised only when there is none.
  if (!ErrorPending) RaiseError(usage);
  return false;
}

// Optional arguments the simulation does not use: evaluated and dropped; one
// that does not evaluate (an array name with "()") is passed over quietly.
// (Read from the text where there are any.)
void SkipWebArgs(CommandArguments& a) {
  if (ErrorPending || a.AtEnd()) return;
  a.ReadTextFromHere();
  while (!ErrorPending && MatchChar(u',')) {
    int start = ParsePos;
    ValueRecord ignored;
    EvalExpression(ignored);
    // A failed evaluation may have stopped anywhere, so the error is dropped and the argument is
    // scanned again from its start to find where it ends. For "buff%(), 5" the brackets take depth
    // to 1 and back to 0, and the comma after them stops the scan, ready for the outer loop.
    if (ErrorPending) {
      ClearError();
      ParsePos = start;
      int depth = 0;
      bool quoted = false;
      while (ParsePos <= ParseEnd) {
        // ParsePos counts from 1, hence the -1 here and the <= ParseEnd in the loop. Commas inside
        // quotes or brackets belong to the argument; an apostrophe outside quotes starts a comment
        // and ends it.
        char16_t c = ParseText[ParsePos - 1];
        if (c == u'"') quoted = !quoted;
        else if (!quoted && c == u'(') ++depth;
        else if (!quoted && c == u')') --depth;
        else if (!quoted && depth <= 0 && (c == u',' || c == u'\'')) break;
        ++ParsePos;
      }
    }
  }
}

// A name standing alone is taken as kept, "name()" from the text.
bool FindWebInterrupt(CommandArguments& a, const char* command) {
  // (0 stands for no routine, which these words refuse)
  const Text name = a.Peek() == u'0' ? Text() : a.InterruptTarget();
  if (!RoutineOrLabelExists(name)) {
    RaiseError(BytesToText(command) + u": no SUB or label called " + name);
    return false;
  }
  lastInterruptName = name;
  return true;
}

void RaiseNeedsRealNetwork(const char* command) {
  RaiseError(BytesToText(command) +
             u" needs a real network, which Vantrel doesn't simulate yet. Use Check and Deploy (F2) to run it on the "
             u"WebMite");
}

// The bytes of a drive A: file, or false with the error raised.
bool ReadServedFile(const Text& name, std::string& bytes) {
  std::string path = MapDrivePath(name);
  if (ErrorPending) return false;
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    RaiseError(u"Cannot find " + name + u" on drive A:");
    return false;
  }
  if (RefuseOddDriveEntry(path, name)) return false;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The result of file_size is tested first, because is_regular_file writes to the same ec and
  // would overwrite it.
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    RaiseError(u"Cannot open " + name);
    return false;
  }
  // Checked before reading, so an oversized file gets its own message; the same limit is passed to
  // the read below as well.
  if (size > kMaxServedFile) {
    RaiseError(u"Cannot open " + name + u" (bigger than 16 MB)");
    return false;
  }
  // The read may have raised a more exact error itself; the general one is added only when it did
  // not.
  if (!ReadDriveABytes(path, name, kMaxServedFile, bytes)) {
    if (!ErrorPending) RaiseError(u"Cannot open " + name);
    return false;
  }
  return true;
}

// A long-string array argument: where it lives, to store into or read it.
struct LongArray {
  int Scope = 0;
  Text Name;
  int64_t Upper = 0;
  bool Store(const Text& text) const { return StoreLongString(Scope, Name, text); }
  Text Read() const { return LongStringText(Scope, Name); }
};

bool ReadLongStringArg(CommandArguments& a, LongArray& array) {
  if (!GetLongStringArray(a, array.Scope, array.Upper)) return false;
  // Copied at once, because LastArrayName is shared and reading further arguments could change it
  // before Store or Read uses the name.
  array.Name = LastArrayName;
  return true;
}

// "cb%, buff%()" and the statement's end; false after an error.
bool ReadConnectionAndArray(CommandArguments& a, const char* usage, int64_t& cb, LongArray& array) {
  cb = WholeArg(a);
  if (ErrorPending || !Comma(a, usage) || !ReadLongStringArg(a, array)) return false;
  a.ExpectEnd();
  return !ErrorPending;
}

// Connection numbers are compared with the single open browser connection. Callers treat a stale
// or wrong number as nothing to do and raise no error, so a program that answers late carries on.
bool OnOpenConnection(int64_t cb) { return WebConnectionOpen && cb == WebConnection; }

// The NTP time field: day/month/year hours:minutes[:seconds], or -1.
int64_t ParseNtpTime(const Text& text) {
  Text t = TrimBlanks(text);
  int values[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  size_t i = 0;
  // seps[k] is what must follow values[k]. "5/3/2024 14:30" fills 5, 3, 2024, 14 and 30, then the
  // text ends with count = 5 and the seconds stay 0.
  const char16_t seps[] = {u'/', u'/', u' ', u':', u':'};
  while (count < 6) {
    if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return -1;
    // Reading stops once v reaches 100000, so it always fits an int; a digit left over then fails
    // the separator test.
    int64_t v = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && v < 100000) v = v * 10 + (t[i++] - u'0');
    values[count++] = static_cast<int>(v);
    if (i >= t.size()) break;
    // Text after the seconds is refused here, before the separator lookup, since count = 6 would
    // index past the five entries of seps.
    if (count >= 6) return -1;
    // Date and time may be parted by several blanks, so this gap is skipped in a loop instead of
    // as one separator.
    if (count == 3) {
      if (t[i] != u' ') return -1;
      while (i < t.size() && t[i] == u' ') ++i;
      continue;
    }
    if (t[i] != seps[count - 1]) return -1;
    ++i;
  }
  // Day to minute are required; a date alone stops at count = 3 and is refused.
  if (count < 5) return -1;
  DateFields f;
  f.day = values[0];
  f.month = values[1];
  f.year = values[2];
  f.hour = values[3];
  f.minute = values[4];
  f.second = values[5];
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 23 || f.minute > 59 || f.second > 59)
    return -1;
  int64_t n = DateNumberFromFields(f);
  // The calendar refuses days a month does not have (31/02) by moving on.
  DateFields back = FieldsFromDateNumber(n);
  // Negative date numbers are refused too, because -1 is the failure mark and WebNtp accepts a
  // result only when it is 0 or more.
  if (n < 0 || back.day != f.day || back.month != f.month) return -1;
  return n;
}

Text NtpText(int64_t t) {
  DateFields f = FieldsFromDateNumber(t);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", f.day, f.month, f.year, f.hour, f.minute,
                f.second);
  return BytesToText(buffer);
}

void WebConnect() {
  CommandArguments a;
  // Without arguments the stored network name and password are used. Once a name is given, the
  // password must follow it.
  Text ssid = WifiSsid, password = WifiPassword;
  if (!a.AtEnd()) {
    const char* usage = "Use WEB CONNECT [ssid$, passwd$ [, name$] [, ipaddress$, mask$, gateway$]]";
    ssid = a.String();
    if (ErrorPending || !Comma(a, usage)) return;
    password = a.String();
    if (!ErrorPending && a.MatchComma()) {
      a.String();  // the host name: not used
      if (!ErrorPending && a.MatchComma()) {
        Text address = a.String();
        SkipWebArgs(a);  // mask and gateway
        // A blank address leaves WifiIpAddress as it was; a given one is in place before
        // ConnectWifi runs.
        if (!ErrorPending && !TrimBlanks(address).empty()) WifiIpAddress = TrimBlanks(address);
      }
    }
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
  }
  // Printed before the attempt, so the console shows which network was tried even when the
  // connection then fails.
  ConsolePrintNow(u"Connecting to " + ssid);
  Text reason = ConnectWifi(ssid, password, true);
  if (!reason.empty()) {
    RaiseError(u"WiFi connect failed: " + reason);
    return;
  }
  ConsolePrintNow(u"Connected " + WifiIpAddress);
  ApplyNetLatency();
}

void WebNtp() {
  CommandArguments a;
  double offset = 0;
  Text server = NtpServer;
  if (!a.AtEnd()) {
    offset = a.Number();
    if (!ErrorPending && a.MatchComma()) server = a.String();
  }
  if (!ErrorPending) a.ExpectEnd();
  if (ErrorPending) return;
  // Written as a negated range so that NaN, for which both comparisons are false, is refused as
  // well.
  if (!(offset >= -12 && offset <= 14)) {
    RaiseError("Time offset must be -12 to 14 hours");
    return;
  }
  // Needs its own test, because WebCommand dispatches NTP ahead of the general WiFi check.
  if (!WifiConnected) {
    RaiseError("WEB NTP: WiFi is not connected");
    return;
  }
  // The delay comes before the loss test, so a request that gets lost takes its time too.
  ApplyNetLatency();
  if (IsPacketLost()) {
    AppendWifiLog(u"NTP request to " + server + u" lost");
    RaiseError(u"WEB NTP: no response from " + server);
    return;
  }
  // The current UTC time is the default; NTPTime replaces it only when it parses, and text that
  // does not is passed over without an error.
  int64_t t = NowUtcDate();
  if (!NTPTime.empty()) {
    int64_t set = ParseNtpTime(NTPTime);
    if (set >= 0) t = set;
  }
  // The offset is in hours and may be fractional, while date numbers count seconds: 5.5 adds
  // 19800. It applies to a time set in NTPTime as well, which is therefore taken as UTC.
  t += static_cast<int64_t>(std::llround(offset * 3600));
  SetSimulatedClockTo(t);
  AppendWifiLog(u"NTP from " + server + u": " + NtpText(t));
  ConsolePrintNow(u"ntp address " + server);
  ConsolePrintNow(u"got ntp response: " + NtpText(t));
}

void WebScan() {
  CommandArguments a;
  Text scan = FormatScanLine();
  if (a.AtEnd()) {
    if (WifiNetworks.empty()) return;
    size_t start = 0;
    // The <= lets the last line through without a line feed after it. For "a\nb" the starts are 0
    // and 2; then end is 3, start becomes 4 and the loop ends.
    while (start <= scan.size()) {
      size_t end = scan.find(u'\n', start);
      if (end == Text::npos) end = scan.size();
      ConsolePrintNow(TextView(scan).substr(start, end - start));
      start = end + 1;
    }
    return;
  }
  LongArray array;
  if (!ReadLongStringArg(a, array)) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  Text stored = WithCrLfLineEnds(scan);
  // The stored list is closed with CR LF; with no networks nothing is added.
  if (!WifiNetworks.empty()) stored += u"\r\n";
  array.Store(stored);
}

void WebMqtt() {
  const int word = MatchKeptWord({u"CONNECT", u"PUBLISH", u"SUBSCRIBE", u"UNSUBSCRIBE", u"CLOSE"});
  if (word == 0) {
    CommandArguments a;
    Text server = a.String();
    Text routine;
    // The optional arguments are positional: each is looked for only after the comma before it, so
    // a routine can be given only as the fifth argument, after port, user and password.
    if (!ErrorPending && a.MatchComma()) {
      a.Number();  // port
      if (!ErrorPending && a.MatchComma()) {
        a.String();  // user
        if (!ErrorPending && a.MatchComma()) {
          a.String();  // password
          if (!ErrorPending && a.MatchComma()) {
            if (!FindWebInterrupt(a, "WEB MQTT CONNECT")) return;
            routine = lastInterruptName;
          }
        }
      }
    }
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    ApplyNetLatency();
    // State changes only once the whole statement has been read without error. Connecting again
    // starts afresh: earlier subscriptions go, and without a routine the interrupt is cleared.
    MqttConnected = true;
    MqttInterrupt = routine;
    MqttSubscriptions.clear();
    AppendNetLog(u"# MQTT CONNECT " + NetLogField(server, true));
    UpdateMqttStatus();
  } else if (word == 1) {
    CommandArguments a;
    Text topic = a.String();
    Text message;
    if (!ErrorPending && a.MatchComma()) message = a.String();
    SkipWebArgs(a);
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    // Tested after the arguments, so a mistake in the statement is reported ahead of the missing
    // connection.
    if (!MqttConnected) {
      RaiseError("WEB MQTT PUBLISH: not connected (use WEB MQTT CONNECT)");
      return;
    }
    // The topic is written as a source field, so a bar inside it is escaped (a|b becomes a\|b) and
    // the first plain bar still separates topic from message.
    AppendNetLog(u"# PUBLISH " + NetLogField(topic, true) + u" | " + NetLogField(message, false));
    // Filters may overlap: with both a/# and a/b subscribed, a message to a/b stops at the first
    // match and is not delivered again for the second.
    for (const Text& filter : MqttSubscriptions) {
      if (MqttTopicMatches(filter, topic)) {
        // The broker hands the program its own message back once.
        DeliverNetMessage(kMqttMessage, topic, message);
        break;
      }
    }
  } else if (word == 2) {
    CommandArguments a;
    Text topic = a.String();
    SkipWebArgs(a);
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    if (!MqttConnected) {
      RaiseError("WEB MQTT SUBSCRIBE: not connected (use WEB MQTT CONNECT)");
      return;
    }
    // A filter already present is not added again. At 1000 filters a new one is not stored, and no
    // error is raised.
    bool known = false;
    for (const Text& filter : MqttSubscriptions) known = known || filter == topic;
    if (!known && MqttSubscriptions.size() < 1000) MqttSubscriptions.push_back(topic);
    AppendNetLog(u"# SUBSCRIBE " + NetLogField(topic, true));
    UpdateMqttStatus();
  } else if (word == 3) {
    CommandArguments a;
    Text topic = a.String();
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    // Removal compares the filter's text exactly, without wildcards: unsubscribing a/b leaves a/#
    // in place. A text that is not subscribed changes nothing.
    std::erase(MqttSubscriptions, topic);
    AppendNetLog(u"# UNSUBSCRIBE " + NetLogField(topic, true));
    UpdateMqttStatus();
  } else if (word == 4) {
    // MqttInterrupt is not touched here; the next CONNECT overwrites it.
    MqttConnected = false;
    MqttSubscriptions.clear();
    AppendNetLog(u"# MQTT CLOSE");
    UpdateMqttStatus();
  } else {
    RaiseError("Use WEB MQTT CONNECT | PUBLISH | SUBSCRIBE | UNSUBSCRIBE | CLOSE");
  }
}

void WebTcpClientRequest() {
  CommandArguments a;
  const char* usage = "Use WEB TCP CLIENT REQUEST query$, buff%() [, timeout]";
  Text query = a.String();
  if (ErrorPending || !Comma(a, usage)) return;
  LongArray buffer;
  if (!ReadLongStringArg(a, buffer)) return;
  if (a.MatchComma()) a.Number();  // time-out: the pretend network answers at once
  if (!ErrorPending) a.ExpectEnd();
  if (ErrorPending) return;
  if (!TcpClientOpen) {
    RaiseError("WEB TCP CLIENT REQUEST: no connection (use WEB OPEN TCP CLIENT first)");
    return;
  }
  // Only the request line is logged, to keep the entry short. Without a CR, find gives npos and
  // substr takes the whole query.
  Text firstLine = query.substr(0, query.find(u'\r'));
  AppendNetLog(u"# TCP CLIENT REQUEST to " + NetLogField(TcpClientAddress, true) + u" | " +
               NetLogField(firstLine, false));
  ApplyNetLatency();
  if (IsPacketLost()) {
    // The line starts with TCP, a kind NetReplayTick does not act on, so it replays as nothing.
    // The program's buffer is still untouched at this point.
    AppendNetLog(u"TCP reply lost (Packet loss)");
    RaiseError(u"WEB TCP CLIENT REQUEST: no response from " + TcpClientAddress);
    return;
  }
  // Line ends are converted before storing, so the logged length counts the added CR characters,
  // as the program's array does.
  Text reply = WithCrLfLineEnds(TcpClientReply);
  if (!buffer.Store(reply)) return;
  AppendNetLog(u"TCP reply " + IntToText(static_cast<long long>(reply.size())) +
               u" characters (the Messages window's reply)");
}

void WebTcp() {
  const int word = MatchKeptWord({u"INTERRUPT", u"READ", u"SEND", u"CLOSE", u"CLIENT"});
  if (word == 0) {
    CommandArguments a;
    if (!FindWebInterrupt(a, "WEB TCP INTERRUPT")) return;
    a.ExpectEnd();
    if (ErrorPending) return;
    TcpInterrupt = lastInterruptName;
    Ide().SetStatus(u"WEB TCP INTERRUPT set: send requests with WiFi Sim > Web Browser");
    AppendWifiLog(u"Web server waiting at http://" + WifiIpAddress + u" (interrupt " + TcpInterrupt + u")");
  } else if (word == 1) {
    CommandArguments a;
    int64_t cb = 0;
    LongArray buffer;
    if (!ReadConnectionAndArray(a, "Use WEB TCP READ cb%, buff%()", cb, buffer)) return;
    // A request is handed out once. The unread mark goes only after a successful store, so a
    // failed one leaves the request to be read again; in other cases the array is emptied, and a
    // polling program does not mistake old text for a new request.
    if (OnOpenConnection(cb) && WebRequestUnread) {
      if (buffer.Store(WebRequestText)) WebRequestUnread = false;
    } else {
      buffer.Store({});
    }
  } else if (word == 2) {
    CommandArguments a;
    int64_t cb = 0;
    LongArray data;
    if (!ReadConnectionAndArray(a, "Use WEB TCP SEND cb%, data%()", cb, data)) return;
    // SEND only collects: several calls append to one reply, which the browser gets at CLOSE. The
    // program supplies the HTTP header itself here, unlike with TRANSMIT.
    if (OnOpenConnection(cb)) WebReplyBytes += TextToBytes(data.Read());
  } else if (word == 3) {
    CommandArguments a;
    int64_t cb = WholeArg(a);
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    if (OnOpenConnection(cb)) ShowBrowserReply();
  } else if (word == 4) {
    const int mode = MatchKeptWord({u"REQUEST", u"STREAM"});
    if (mode == 0) WebTcpClientRequest();
    else if (mode == 1) RaiseNeedsRealNetwork("WEB TCP CLIENT STREAM");
    else RaiseError("Use WEB TCP CLIENT REQUEST query$, buff%() [, timeout]");
  } else {
    RaiseError("Use WEB TCP INTERRUPT | READ | SEND | CLOSE | CLIENT ...");
  }
}

void WebTransmit() {
  const int word = MatchKeptWord({u"PAGE", u"FILE", u"CODE"});
  if (word == 0) {
    CommandArguments a;
    const char* usage = "Use WEB TRANSMIT PAGE cb%, file$ [, buffersize]";
    int64_t cb = WholeArg(a);
    if (ErrorPending || !Comma(a, usage)) return;
    Text file = a.String();
    if (!ErrorPending && a.MatchComma()) a.Number();  // buffer size: not needed here
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    std::string bytes;
    if (!ReadServedFile(file, bytes)) return;
    Text filled;
    // The file is read and its fields filled in before the connection number is tested, so a
    // missing file or an overlarge page is reported even when nobody is waiting for the answer.
    if (!SubstitutePageFields(BytesToText(bytes), kMaxServedFile, filled)) {
      RaiseError(u"WEB TRANSMIT PAGE: " + file + u" with its fields filled in would be larger than 16 MB");
      return;
    }
    // Converted first, because the header needs the length in bytes: a character such as é is one
    // in Text but two in UTF-8.
    std::string page = TextToBytes(filled);
    if (!OnOpenConnection(cb)) return;
    // Assigned, not appended: anything WEB TCP SEND collected for this connection is replaced, and
    // the reply is shown at once without a CLOSE.
    WebReplyBytes = BuildHttpHeader(200, "text/html", static_cast<int64_t>(page.size())) + page;
    ShowBrowserReply();
  } else if (word == 1) {
    CommandArguments a;
    const char* usage = "Use WEB TRANSMIT FILE cb%, file$, content-type$";
    int64_t cb = WholeArg(a);
    if (ErrorPending || !Comma(a, usage)) return;
    Text file = a.String();
    if (ErrorPending || !Comma(a, usage)) return;
    Text type = a.String();
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    // The file goes out byte for byte: pictures and other binary files too.
    std::string bytes;
    if (!ReadServedFile(file, bytes)) return;
    if (!OnOpenConnection(cb)) return;
    std::string contentType = TextToBytes(type);
    // A type with a line break would end the header early.
    std::erase_if(contentType, [](char c) { return c == '\r' || c == '\n'; });
    WebReplyBytes = BuildHttpHeader(200, contentType, static_cast<int64_t>(bytes.size())) + bytes;
    ShowBrowserReply();
  } else if (word == 2) {
    CommandArguments a;
    int64_t cb = WholeArg(a);
    if (ErrorPending || !Comma(a, "Use WEB TRANSMIT CODE cb%, code%")) return;
    int64_t code = WholeArg(a);
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    if (code < 0 || code > 999) {
      RaiseError("WEB TRANSMIT CODE: the code must be 0 to 999");
      return;
    }
    if (!OnOpenConnection(cb)) return;
    // The reply is a header alone, with no content type and a length of 0.
    WebReplyBytes = BuildHttpHeader(static_cast<int>(code), "", 0);
    ShowBrowserReply();
  } else {
    RaiseError("Use WEB TRANSMIT PAGE | FILE | CODE ...");
  }
}

void WebUdp() {
  const int word = MatchKeptWord({u"INTERRUPT", u"SEND"});
  if (word == 0) {
    CommandArguments a;
    if (!FindWebInterrupt(a, "WEB UDP INTERRUPT")) return;
    a.ExpectEnd();
    if (!ErrorPending) UdpInterrupt = lastInterruptName;
  } else if (word == 1) {
    CommandArguments a;
    Text address = a.String();
    // Raising an error does not leave the function; the steps below are skipped through their
    // ErrorPending tests, and the shared return ends it.
    if (!ErrorPending && !IsIpAddress(address))
      RaiseError("WEB UDP SEND: the address must be an IP address such as 192.168.1.20");
    int64_t port = 0;
    Text message;
    if (!ErrorPending && a.MatchComma()) {
      port = WholeArg(a);
      if (!ErrorPending && (port < 0 || port > 65535)) RaiseError("WEB UDP SEND: the port must be 0 to 65535");
      if (!ErrorPending && a.MatchComma()) message = a.String();
    }
    if (!ErrorPending) a.ExpectEnd();
    if (ErrorPending) return;
    // Sending has no other effect than this log line. Port and message are optional and are logged
    // as 0 and empty when left out.
    AppendNetLog(u"# UDP SEND " + NetLogField(address, true) + u":" + IntToText(port) + u" | " +
                 NetLogField(message, false));
  } else {
    RaiseError("Use WEB UDP INTERRUPT | SEND ...");
  }
}

void WebOpen() {
  // The second word is looked for only when the first was TCP. Anything other than TCP CLIENT ends
  // in the same message.
  if (MatchKeptWord({u"TCP"}) != 0 || MatchKeptWord({u"CLIENT"}) != 0) {
    RaiseNeedsRealNetwork("WEB OPEN TCP STREAM");
    return;
  }
  CommandArguments a;
  Text address = a.String();
  int64_t port = 80;
  if (!ErrorPending && a.MatchComma()) port = WholeArg(a);
  if (!ErrorPending) a.ExpectEnd();
  if (ErrorPending) return;
  ApplyNetLatency();
  // Nothing is contacted, so opening succeeds for any address. A second OPEN simply replaces the
  // address; the port is used only in the log line.
  TcpClientOpen = true;
  TcpClientAddress = address;
  AppendNetLog(u"# OPEN TCP CLIENT " + NetLogField(address, true) + u":" + IntToText(port));
}
}  // namespace

void WebCommand(const Text& rest) {
  // Sets the text and position that the keyword matching and the handlers' CommandArguments work
  // from, so it must come first.
  SetParseText(rest);
  const int word = MatchKeptWord({u"CONNECT", u"NTP", u"SCAN", u"MQTT", u"TCP", u"TRANSMIT", u"UDP", u"OPEN",
                                  u"CLOSE", u"SMTP", u"REQUEST"});
  if (word == 0) return WebConnect();
  if (word == 1) return WebNtp();
  if (word == 2) return WebScan();
  if (!WifiConnected) {
    RaiseError("WEB: WiFi is not connected (see the WiFi Sim window)");
    return;
  }
  if (word == 3) return WebMqtt();
  if (word == 4) return WebTcp();
  if (word == 5) return WebTransmit();
  if (word == 6) return WebUdp();
  if (word == 7) return WebOpen();
  if (word == 8) {
    // Closing without an open connection is allowed and just leaves no log line. The address has
    // to be logged for the connection being closed, hence the test before the flag is cleared.
    if (TcpClientOpen) AppendNetLog(u"# CLOSE TCP CLIENT " + NetLogField(TcpClientAddress, true));
    TcpClientOpen = false;
    // Positions count from 1, so ParseEnd + 1 lies just past the last character and the statement
    // counts as fully read.
    ParsePos = ParseEnd + 1;  // the rest is not examined
    return;
  }
  if (word == 9) return RaiseNeedsRealNetwork("WEB SMTP");
  if (word == 10) return RaiseNeedsRealNetwork("WEB REQUEST");
  RaiseError(kUnknownWeb);
}
