#include "netsim/net_log.h"

#include <filesystem>
#include <fstream>

#include "interp/run/runctl.h"
#include "netsim/http_server.h"
#include "netsim/messages.h"
#include "netsim/services.h"

std::deque<Text> NetLogLines;
NetLogViewHooks NetLogView;
bool ReplayRunning = false;
std::vector<ReplayLine> ReplayLines;
int64_t ReplayStart = 0;
int64_t NetLogTimeBase = 0;

const char* const kNetLogHeader =
    "# Vantrel network log: ms KIND topic-or-address | message. Lines with # (what the program sent) are skipped "
    "by Replay.";

namespace {
// Enough for hours of traffic; the oldest quarter goes when it is full.
constexpr size_t kNetLogKeep = 100000;
// A replay file bigger than this is not read whole.
constexpr size_t kReplayMaxLines = 1000000;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The first blank-separated field from position `pos`; pos moves past it.
Text NextField(TextView text, size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  size_t start = pos;
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  return Text(text.substr(start, pos - start));
}

// A time field: optional sign and decimal digits; false when it is none.
bool ParseTime(TextView field, int64_t& out) {
  size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == u'-' || field[i] == u'+')) negative = field[i++] == u'-';
  if (i >= field.size()) return false;
  int64_t value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < u'0' || field[i] > u'9') return false;
    if (value > 1000000000000LL) return false;  // beyond any recorded pace
    value = value * 10 + (field[i] - u'0');
  }
  out = negative ? -value : value;
  return true;
}

// The first "|" that is not written as an escape.
size_t FirstBar(TextView text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\\') ++i;
    else if (text[i] == u'|') return i;
  }
  return Text::npos;
}

Text HexByte(unsigned v) {
  const char16_t* digits = u"0123456789ABCDEF";
  return Text{digits[(v >> 4) & 15], digits[v & 15]};
}
}  // namespace

Text NetLogField(TextView text, bool source) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Blanks at the ends would be trimmed away by the replay.
    if ((c == u' ') && (i == 0 || i + 1 == text.size())) {
      out += u"\\x20";
      continue;
    }
    switch (c) {
      case u'\\': out += u"\\\\"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      case u'|':
        if (source) out += u"\\|";
        else out += c;
        break;
      default:
        if (c < 0x20 || c == 0x7F) out += u"\\x" + HexByte(c);
        else out += c;
    }
  }
  return out;
}

Text UnescapeNetLogField(TextView text) {
  Text out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c != u'\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    char16_t n = text[i + 1];
    auto hex = [](char16_t h) {
      return h >= u'0' && h <= u'9' ? h - u'0' : h >= u'A' && h <= u'F' ? h - u'A' + 10
             : h >= u'a' && h <= u'f' ? h - u'a' + 10 : -1;
    };
    if (n == u'\\' || n == u'|') out += n, ++i;
    else if (n == u'n') out += u'\n', ++i;
    else if (n == u'r') out += u'\r', ++i;
    else if (n == u't') out += u'\t', ++i;
    else if (n == u'x' && i + 3 < text.size() && hex(text[i + 2]) >= 0 && hex(text[i + 3]) >= 0) {
      out += static_cast<char16_t>(hex(text[i + 2]) * 16 + hex(text[i + 3]));
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {
// The characters NetLogLines holds, counted as lines come and go; counted
// again when the lines were changed elsewhere (cleared).
size_t netLogChars = 0;
size_t netLogCounted = 0;

// Room for a line of `more` characters: the oldest quarter of the lines goes
// when there are too many, and the oldest lines one by one while their
// characters and the new line's pass kNetLogMaxChars.
void MakeNetLogRoom(size_t more) {
  if (netLogCounted != NetLogLines.size()) {
    netLogChars = 0;
    for (const Text& line : NetLogLines) netLogChars += line.size();
  }
  size_t drop = NetLogLines.size() >= kNetLogKeep ? kNetLogKeep / 4 : 0;
  size_t chars = netLogChars;
  for (size_t i = 0; i < drop; ++i) chars -= NetLogLines[i].size();
  while (drop < NetLogLines.size() && chars + more > kNetLogMaxChars) chars -= NetLogLines[drop++].size();
  NetLogLines.erase(NetLogLines.begin(), NetLogLines.begin() + std::ptrdiff_t(drop));
  netLogChars = chars;
}
}  // namespace

void AppendNetLog(const Text& text) {
  // A line no replay would read is kept as a note of its start and length.
  Text line = IntToText(MsClock() - NetLogTimeBase) + u" ";
  if (text.size() > kMaxReplayLineBytes)
    line += u"# " + text.substr(0, 200) + u"... (" + IntToText(static_cast<long long>(text.size())) +
            u" characters: too long for the log)";
  else
    line += text;
  MakeNetLogRoom(line.size());
  netLogChars += line.size();
  NetLogLines.push_back(line);
  netLogCounted = NetLogLines.size();
  if (NetLogView.LogLine) NetLogView.LogLine(line);
}

std::string NetLogFileBytes() {
  std::string bytes = std::string(kNetLogHeader) + "\r\n";
  for (const Text& line : NetLogLines) {
    for (char c : TextToBytes(line))
      if (c != '\r') bytes += c;
    bytes += '\n';
  }
  return bytes;
}

std::vector<ReplayLine> ParseReplayText(std::string_view bytes, size_t* tooLong) {
  std::vector<ReplayLine> lines;
  if (tooLong) *tooLong = 0;
  // Line by line from the bytes: a line ends at CR or LF, which are never
  // part of a longer UTF-8 sequence.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  bool haveBase = false;
  int64_t base = 0;
  size_t start = 0;
  while (start <= bytes.size() && lines.size() < kReplayMaxLines) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view raw = bytes.substr(start, end - start);
    start = end + 1;
    if (raw.size() > kMaxReplayLineBytes) {
      if (tooLong) ++*tooLong;
      continue;
    }
    Text line = TrimBlanks(BytesToText(raw));
    if (line.empty() || line[0] == u'#') continue;
    size_t pos = 0;
    Text field = NextField(line, pos);
    int64_t time = 0;
    if (!ParseTime(field, time)) time = 0;  // a line without a time is sent with the first
    if (!haveBase) {
      base = time;
      haveBase = true;
    }
    // The rest keeps the blank after the time field.
    lines.push_back(ReplayLine{time - base, line.substr(pos)});
  }
  return lines;
}

void StartReplay(const Text& fileName, std::vector<ReplayLine> lines, size_t tooLong) {
  ReplayLines = std::move(lines);
  ReplayStart = MsClock();
  ReplayRunning = !ReplayLines.empty();
  Text leftOut;
  if (tooLong > 0)
    leftOut = u"; " + IntToText(static_cast<long long>(tooLong)) + u" line" + (tooLong == 1 ? u"" : u"s") +
              u" longer than " + IntToText(static_cast<long long>(kMaxReplayLineBytes)) + u" bytes left out";
  AppendNetLog(u"# replaying " + fileName + u" (" + IntToText(static_cast<long long>(ReplayLines.size())) +
               u" messages" + leftOut + u")");
}

bool StartReplayFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxReplayFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Never more than the size found, so nothing past the limit even from a
  // file that grows meanwhile.
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return false;
  bytes.resize(static_cast<size_t>(in.gcount()));
  size_t tooLong = 0;
  std::vector<ReplayLine> lines = ParseReplayText(bytes, &tooLong);
  StartReplay(BytesToText(fs::path(path).filename().string()), std::move(lines), tooLong);
  return true;
}

void NetReplayTick() {
  if (!ReplayRunning) return;
  size_t sent = 0;
  while (sent < ReplayLines.size()) {
    const ReplayLine& next = ReplayLines[sent];
    // Strictly in file order: a smaller time behind a later one waits for it.
    if (MsClock() - ReplayStart < next.Time) break;
    Text rest = next.Rest;
    ++sent;
    size_t pos = 0;
    Text kind = UpperCase(NextField(rest, pos));
    if (pos < rest.size()) ++pos;  // the blank after the kind
    Text body = TrimBlanks(TextView(rest).substr(std::min(pos, rest.size())));
    size_t bar = FirstBar(body);
    Text source = TrimBlanks(TextView(body).substr(0, bar));
    Text message = bar == Text::npos ? Text() : TrimBlanks(TextView(body).substr(bar + 1));
    if (kind == u"MQTT" || kind == u"UDP") {
      DeliverNetMessage(kind == u"MQTT" ? kMqttMessage : kUdpMessage, UnescapeNetLogField(source),
                        UnescapeNetLogField(message));
    } else if (kind == u"GET") {
      NavigateBrowser(UnescapeNetLogField(source));
    }
  }
  ReplayLines.erase(ReplayLines.begin(), ReplayLines.begin() + static_cast<std::ptrdiff_t>(sent));
  if (ReplayLines.empty()) {
    ReplayRunning = false;
    AppendNetLog(u"# replay finished");
  }
}

void StopReplay() {
  if (!ReplayRunning) return;
  ReplayRunning = false;
  ReplayLines.clear();
  AppendNetLog(u"# replay stopped");
}

void ResetNetLogModel() {
  NetLogLines.clear();
  NetLogView = {};
  ReplayRunning = false;
  ReplayLines.clear();
  ReplayStart = 0;
  NetLogTimeBase = 0;
}
