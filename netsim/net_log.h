// The network log of the Network Messages window, the file it is saved as and
// the replay of such a file at its recorded pace.
//
// A log line is the ms since the run started or ended, a blank and the event
// text. Only delivered messages begin with their kind (MQTT or UDP): notes of
// dropped and lost messages and the program's own actions ("# ...") replay as
// nothing. Line breaks, tabs, other control characters and backslashes in
// topics and payloads are written as backslash escapes (a "|" in a topic or
// address too, and a blank at either end), so one event stays one line and
// replays exactly as it was delivered.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "interp/program/text.h"

// The log's lines as shown (the oldest go once there are very many, or once
// they hold more than kNetLogMaxChars characters together). A deque, so a
// full log drops its oldest line for each new one without moving the rest.
extern std::deque<Text> NetLogLines;
constexpr size_t kNetLogMaxChars = size_t(32) << 20;

struct NetLogViewHooks {
  std::function<void(const Text& line)> LogLine;      // a line was added
};
extern NetLogViewHooks NetLogView;

// A topic, address or payload as the log writes it (see above); source
// fields also escape "|".
Text NetLogField(TextView text, bool source);
// The escapes undone (an unknown escape stays as written).
Text UnescapeNetLogField(TextView text);

// The header line of a saved log (without its CR LF).
extern const char* const kNetLogHeader;
// The saved file's bytes: header, CR LF, then each line ended by LF (UTF-8).
std::string NetLogFileBytes();

// One replay line: its time relative to the first used line and the rest of
// the line after the time field.
struct ReplayLine {
  int64_t Time = 0;
  Text Rest;
};
// The used lines of a replay file (bytes as read: UTF-8, any line ends). A
// line longer than kMaxReplayLineBytes is left out, never copied, and
// counted in `tooLong` when given: no message it could hold is one a program
// should get (its texts would pass the longest text a program may hold).
constexpr size_t kMaxReplayLineBytes = size_t(1) << 20;
std::vector<ReplayLine> ParseReplayText(std::string_view bytes, size_t* tooLong = nullptr);

extern bool ReplayRunning;
extern std::vector<ReplayLine> ReplayLines;  // still to send, in file order
extern int64_t ReplayStart;

// Starts replaying (a replay in progress is replaced) and logs it, with the
// number of lines left out for being too long.
void StartReplay(const Text& fileName, std::vector<ReplayLine> lines, size_t tooLong = 0);
// A replay file bigger than this is refused (a log of days fits easily).
constexpr uintmax_t kMaxReplayFileBytes = 64u * 1024u * 1024u;
// Reads a replay file and starts it; false, with nothing changed, when it
// is no regular file, cannot be read or is too big.
bool StartReplayFile(const std::string& path);
// Sends every line whose time has come; called on the 60 ms timer.
void NetReplayTick();
// Stop Replay: only while a replay runs.
void StopReplay();

void ResetNetLogModel();
