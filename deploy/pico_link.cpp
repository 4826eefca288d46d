// The deploy link's primitives: every wait reads the port, sleeps only by
// waiting on the port (or the clock while none is open) and polls the
// window events so Cancel is seen.
#include "deploy/pico_link.h"

#include "interp/program/text.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

// Carries on a serial conversation with a Pico and keeps a time-stamped log of it. Received bytes
// go through DeployReadSerial into PicoRxText, where callers look for answers, and through
// LogPicoRx into a pending line that WriteDeployLog masks, stamps and stores. The waits repeat
// reading, napping and polling events until their time is up, Cancel is set or the port fails. The
// state is plain globals without locks, so these functions belong on one thread.
DeployLinkHooks LinkHooks;
std::unique_ptr<BytePort> DeploySerial;
std::string PicoRxText;
long long LastPicoRxTime = 0;
std::string RxLogLine;
bool RxLogAfterCr = false;
bool DeployCancel = false;
bool DeployPortFailed = false;
std::string DeployLogText;
long long DeployStartTime = 0;

namespace {
constexpr int kReadChunk = 4096;

bool PortUsable() { return DeploySerial && !DeployPortFailed; }

// A port that broke is logged once; from then on nothing is read or sent.
bool CheckPortAlive() {
  if (!DeploySerial) return false;
  if (!DeployPortFailed && DeploySerial->Failed()) {
    // Set before logging, so code run by the logLineAdded hook already sees the port as failed and
    // the message is not written twice.
    DeployPortFailed = true;
    std::string why = DeploySerial->FailureText();
    WriteDeployLog("The port stopped working" + (why.empty() ? std::string() : ": " + why));
  }
  return !DeployPortFailed;
}

// Sleeps by waiting on the port, so an answer ends the sleep at once.
void Nap(int ms) {
  if (PortUsable()) {
    DeploySerial->WaitReadable(ms);
    CheckPortAlive();
  } else if (LinkHooks.sleep) {
    LinkHooks.sleep(ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }
}  // namespace

long long DeployNow() {
  if (LinkHooks.now) return LinkHooks.now();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void StartDeployLog() {
  DeployLogText.clear();
  RxLogLine.clear();
  RxLogAfterCr = false;
  PicoRxText.clear();
  DeployPortFailed = false;
  DeployStartTime = DeployNow();
}

int DeployReadSerial() {
  if (!CheckPortAlive()) return 0;
  static uint8_t buffer[kReadChunk + 4];
  int waiting = DeploySerial->Available();
  if (waiting <= 0) return 0;
  int count = DeploySerial->Read(buffer, waiting > kReadChunk ? kReadChunk : waiting);
  if (count <= 0) return 0;
  std::string text;
  // NULs are dropped from the text but stay in the returned count, so a read of nothing but NULs
  // still counts as traffic and restarts the quiet time.
  for (int i = 0; i < count; ++i)
    if (buffer[i] != 0) text += static_cast<char>(buffer[i]);
  PicoRxText += text;
  LastPicoRxTime = DeployNow();
  LogPicoRx(text);
  return count;
}

void WaitWithEvents(int ms) {
  const long long start = DeployNow();
  do {
    // Naps only when nothing was waiting, so a burst is drained without pauses. The do loop makes
    // one read and one event poll even when ms is 0.
    if (DeployReadSerial() == 0) Nap(5);
    DeployPollEvents();
  } while (DeployNow() - start < ms && !DeployCancel && !DeployPortFailed);
}

int ReadPicoByte(int ms) {
  const long long start = DeployNow();
  while (DeployNow() - start < ms && !DeployCancel && CheckPortAlive()) {
    if (DeploySerial->Available() > 0) {
      uint8_t byte = 0;
      // A NUL comes back as 0 here, unlike in DeployReadSerial, which drops it; the range 0 to 255
      // stays apart from the -1 for no byte.
      if (DeploySerial->Read(&byte, 1) == 1) return byte;
    }
    Nap(2);
    DeployPollEvents();
  }
  return -1;
}

void DeployPollEvents() {
  if (LinkHooks.pollEvents) LinkHooks.pollEvents();
}

bool WaitForPicoPrompt(int ms) {
  const long long start = DeployNow();
  // Quiet is measured from here at the earliest: a prompt already in PicoRxText is accepted, but
  // not before 300 ms have passed without new bytes.
  LastPicoRxTime = start;
  bool found = false;
  // The received text is cleaned again only when it grew: a long listing is
  // not reworked every few milliseconds while the Pico is quiet.
  size_t checkedSize = std::string::npos;
  bool endsInPrompt = false;
  for (;;) {
    if (DeployReadSerial() == 0) {
      Nap(5);
      if (PicoRxText.size() != checkedSize) {
        checkedSize = PicoRxText.size();
        std::string clean = StripTerminalCodes(PicoRxText);
        while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\t' || clean.back() == '\n'))
          clean.pop_back();
        endsInPrompt = !clean.empty() && clean.back() == '>';
      }
      // A '>' can also be the last character received so far in the middle of a listing; the quiet
      // time tells the two apart.
      if (endsInPrompt && DeployNow() - LastPicoRxTime >= 300) {
        found = true;
        break;
      }
    }
    DeployPollEvents();
    if (DeployNow() - start >= ms || DeployCancel || DeployPortFailed) break;
  }
  // A prompt has no line end, so it would otherwise stay in RxLogLine and not reach the log yet.
  FlushDeployRx();
  return found;
}

std::string StripTerminalCodes(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // ESC [ runs to a final character from '@' to '~', so ESC [ 2 J drops four characters; any
    // other escape drops ESC and the one after it. A sequence cut off by the end of the text takes
    // the rest with it.
    if (c == 27) {
      if (i + 1 < text.size() && text[i + 1] == '[') {
        i += 2;
        while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
      } else {
        ++i;
      }
      continue;
    }
    if (c == '\r' || c == '\n' || c == '\t' || (c >= 32 && c <= 126)) kept += static_cast<char>(c);
  }
  return LfLineEnds(kept);
}

void LogPicoRx(const std::string& text) {
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    // CR ends a line at once and the LF of a CR LF pair is then swallowed: "A\r\nB\n" logs A and B
    // with no empty line between. The flag is global, so the pair is recognised even when split
    // over two reads.
    if (c == '\r') {
      WriteDeployLog("RX: " + RxLogLine);
      RxLogLine.clear();
      RxLogAfterCr = true;
    } else if (c == '\n') {
      if (!RxLogAfterCr) {
        WriteDeployLog("RX: " + RxLogLine);
        RxLogLine.clear();
      }
      RxLogAfterCr = false;
    } else {
      RxLogAfterCr = false;
      if (c < 32 || c > 126) {
        RxLogLine += '<';
        RxLogLine += HexDigit(c >> 4);
        RxLogLine += HexDigit(c);
        RxLogLine += '>';
      } else {
        RxLogLine += ch;
      }
    }
  }
}

void WriteDeployLog(const std::string& text) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] ", (DeployNow() - DeployStartTime) / 1000.0);
  // Masking sits here so that echoed RX lines and TX lines both pass through it; PicoRxText keeps
  // the text as received.
  std::string line = stamp + MaskSecrets(text);
  DeployLogText += line + "\r\n";
  if (LinkHooks.logLineAdded) LinkHooks.logLineAdded(line);
}

void FlushDeployRx() {
  if (RxLogLine.empty()) return;
  WriteDeployLog("RX: " + RxLogLine);
  RxLogLine.clear();
}

std::string LogVisible(const std::string& text, bool crName) {
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\r' && crName) {
      out += "<CR>";
    } else if (c < 32 || c >= 127) {
      out += '<';
      out += HexDigit(c >> 4);
      out += HexDigit(c);
      out += '>';
    } else {
      out += ch;
    }
  }
  return out;
}

void DeploySendLine(const std::string& text, const std::string& label) {
  if (!DeploySerial) return;
  // Logs the unfinished received line first, so the log keeps the order in which things happened.
  FlushDeployRx();
  WriteDeployLog("TX: " + (label.empty() ? LogVisible(text, true) : label));
  if (!CheckPortAlive()) return;
  if (!DeploySerial->Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size())))
    CheckPortAlive();
}

namespace {
// Position just after "WORD1 WORD2" (any case, blanks between) at or after
// from, or npos.
size_t FindWords(const std::string& line, const char* first, const char* second, size_t from) {
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  const size_t n1 = std::char_traits<char>::length(first), n2 = std::char_traits<char>::length(second);
  for (size_t i = from; i + n1 <= line.size(); ++i) {
    size_t k = 0;
    while (k < n1 && upper(line[i + k]) == first[k]) ++k;
    if (k < n1) continue;
    // A letter or digit just before means the tail of a longer word, so XWEB CONNECT is no match.
    if (i > 0 && std::isalnum(static_cast<unsigned char>(line[i - 1]))) continue;
    size_t j = i + n1;
    if (j >= line.size() || (line[j] != ' ' && line[j] != '\t')) continue;
    while (j < line.size() && (line[j] == ' ' || line[j] == '\t')) ++j;
    k = 0;
    while (k < n2 && j + k < line.size() && upper(line[j + k]) == second[k]) ++k;
    if (k == n2) return j + n2;
  }
  return std::string::npos;
}

// True when the log's "<CR>" or "<hex>" form of a control character starts here.
bool LogControlAt(const std::string& line, size_t i) {
  if (line.compare(i, 4, "<CR>") == 0) return true;
  return i + 3 < line.size() && line[i] == '<' && std::isxdigit(static_cast<unsigned char>(line[i + 1])) &&
         std::isxdigit(static_cast<unsigned char>(line[i + 2])) && line[i + 3] == '>';
}

// Hides the second argument of the statement whose words end at `at`.
size_t MaskSecondArgument(std::string& line, size_t at) {
  // Commas, colons and apostrophes inside quotes belong to the argument. WEB CONNECT "net",
  // "pw"<CR> becomes WEB CONNECT "net", ****<CR>: the quotes go too, and the logged line end
  // stays.
  bool quoted = false;
  size_t i = at;
  // Skip the first argument (the network name).
  for (; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (!quoted && (line[i] == ',' || line[i] == ':' || line[i] == '\'' || LogControlAt(line, i))) break;
  }
  if (i >= line.size() || line[i] != ',') return i;
  size_t start = ++i;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  quoted = false;
  size_t end = start;
  for (; end < line.size(); ++end) {
    if (line[end] == '"') quoted = !quoted;
    else if (!quoted && (line[end] == ',' || line[end] == ':' || line[end] == '\'' || LogControlAt(line, end))) break;
  }
  while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  if (end == start) return end;
  line.replace(start, end - start, "****");
  // Continuing after the stars finds a later statement on the same line and keeps the loop in
  // MaskSecrets moving forward.
  return start + 4;
}
}  // namespace

std::string MaskSecrets(const std::string& text) {
  std::string line = text;
  for (auto words : {std::pair{"OPTION", "WIFI"}, std::pair{"WEB", "CONNECT"}}) {
    size_t from = 0;
    for (;;) {
      size_t at = FindWords(line, words.first, words.second, from);
      if (at == std::string::npos) break;
      from = MaskSecondArgument(line, at);
    }
  }
  return line;
}
