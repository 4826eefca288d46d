// The console's lines and the operations every producer of console text
// uses. The window (when there is one) mirrors the lines through the link.
#include "interp/console_model.h"

#include <algorithm>
#include <deque>

#include "board/services.h"
#include "interp/ide_link.h"
#include "interp/runctl.h"

Text PendingOutput;
Text PendingSent;
int PendingBack = 0;
int ConsoleRowTarget = -1;
Text ConsoleRowText;
Text KeyQueue;
uint64_t EmptyKeyReads = 0;
Text InputVariableList;
bool InputIsLine = false;
Text InputPromptLine;
int InputPromptRow = -1;
int InputStatement = 0;
bool ConsoleShown = false;

namespace {
std::deque<Text> lines;
// The escape sequence begun at the end of the last text written (from its
// ESC), or empty.
Text openSequence;
// A sequence longer than this is no sequence the console knows: it is
// dropped and what follows is text again.
constexpr size_t kLongestSequence = 40;
bool outputSeenThisRun = false;
// The row being written continues the one before it; the pending line's
// first row continues a row written already.
bool rowContinues = false;
bool pendingContinues = false;
// What was sent for the line being written, when it differs from its text.
Text lineSent;

constexpr size_t kLineLength = kConsoleMaxLineLength;

// The first text a run writes to the console shows it, whichever statement
// wrote it (PRINT, LIST, a device's log line): the run start shows it only
// for the words it can see in the program.
void NoteConsoleOutput() {
  if (outputSeenThisRun || RunState == kStopped) return;
  outputSeenThisRun = true;
  // Shown or not, the console comes forward with the run's first text.
  ShowConsole(true);
}

void AppendRaw(TextView text, bool scroll = true) {
  NoteConsoleOutput();
  lines.emplace_back(text);
  Ide().ConsoleLineAppended(lines.back(), scroll);
}

// One new last line of at most a line's length.
void AppendOutputLine(TextView text) {
  Ide().SetOutputStatus(u"Last output: " + Text(text));
  AppendRaw(text);
  while (static_cast<int>(lines.size()) > kConsoleMaxLines) {
    Ide().ConsoleOldestLineDropped(lines.front());
    lines.pop_front();
  }
}

// One line of at most a line's length, on the row target or appended.
void WriteOneLine(TextView text) {
  int count = static_cast<int>(lines.size());
  if (ConsoleRowTarget >= 0 && ConsoleRowTarget < count) {
    NoteConsoleOutput();
    const Text row = OverRow(text, ConsoleRowText);
    lines[ConsoleRowTarget] = row;
    Ide().ConsoleLineChanged(ConsoleRowTarget, row);
    Ide().SetOutputStatus(u"Last output: " + Text(text));
    ++ConsoleRowTarget;
    if (ConsoleRowTarget < count) {
      ConsoleRowText = lines[ConsoleRowTarget];
    } else {
      ConsoleRowTarget = -1;
      ConsoleRowText.clear();
    }
    return;
  }
  ConsoleRowTarget = -1;
  ConsoleRowText.clear();
  AppendOutputLine(text);
}

// Calls put with each row a text wraps into, the rows after the first marked
// as continuing (the first as `continues` says).
template <typename Put>
void PutRows(TextView text, bool continues, Put&& put) {
  ForEachConsoleRow(text, [&](TextView row) {
    rowContinues = continues;
    put(row);
    continues = true;
  });
  rowContinues = false;
}

}  // namespace

bool MovesCursor(TextView text) {
  for (char16_t c : text)
    if (c == u'\b' || c == u'\r') return true;
  return false;
}

namespace {

// Reads one complete "ESC [" sequence (from its ESC) into seq.
void ParseControlSequence(TextView text, TerminalSequence& seq) {
  size_t i = 2;
  if (i < text.size() && text[i] == u'?') {
    seq.Private = true;
    ++i;
  }
  int value = -1;
  for (; i + 1 < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      value = std::min((value < 0 ? 0 : value) * 10 + (c - u'0'), 9999);
    } else if (c == u';') {
      if (seq.Count < 4) seq.Params[seq.Count] = value;
      ++seq.Count;
      value = -1;
    }
  }
  if (seq.Count < 4) seq.Params[seq.Count] = value;
  ++seq.Count;
  if (seq.Count > 4) seq.Count = 4;
  seq.Final = text.back();
}

// How a character continues an escape sequence that stands in seq so far:
// 1 it continues it, 2 it ends it, 0 it is no part of it (the sequence is
// dropped and the character is text).
int SequenceStep(TextView seq, char16_t c) {
  if (seq.size() == 1) {
    if (c == u'[' || (c >= 0x20 && c <= 0x2F)) return 1;
    return c >= 0x30 && c <= 0x7E ? 2 : 0;
  }
  if (seq[1] == u'[') {
    if ((c >= u'0' && c <= u'?') || (c >= 0x20 && c <= 0x2F)) return 1;
    return c >= 0x40 && c <= 0x7E ? 2 : 0;
  }
  // ESC, intermediates, a final character (a character set choice).
  if (c >= 0x20 && c <= 0x2F) return 1;
  return c >= 0x30 && c <= 0x7E ? 2 : 0;
}

}  // namespace

bool ConsoleCursorHidden = false;

bool HasTerminalCodes(TextView text) { return !openSequence.empty() || text.find(u'\x1b') != TextView::npos; }

void ReadTerminalText(TextView text, const std::function<void(TextView)>& plain,
                      const std::function<void(const TerminalSequence&)>& sequence) {
  size_t start = 0;  // of the plain text not yet handed on
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (openSequence.empty()) {
      if (c != u'\x1b') continue;
      if (i > start) plain(text.substr(start, i - start));
      openSequence = u"\x1b";
      start = i + 1;
      continue;
    }
    if (c == u'\x1b') {
      // A new sequence cuts the open one short.
      openSequence = u"\x1b";
      start = i + 1;
      continue;
    }
    const int step = openSequence.size() >= kLongestSequence ? 0 : SequenceStep(openSequence, c);
    if (step == 0) {
      openSequence.clear();
      start = i;
      continue;
    }
    openSequence += c;
    start = i + 1;
    if (step == 1) continue;
    Text done;
    done.swap(openSequence);
    if (done.size() >= 3 && done[1] == u'[') {
      TerminalSequence seq;
      ParseControlSequence(done, seq);
      sequence(seq);
    }
  }
  if (start < text.size() && openSequence.empty()) plain(text.substr(start));
}

void PutLineText(Text& line, int& back, TextView text) {
  back = std::clamp(back, 0, static_cast<int>(line.size()));
  if (back == 0 && !MovesCursor(text)) {
    line += text;
    return;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\b') {
      if (back < static_cast<int>(line.size())) ++back;
    } else if (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) {
      back = static_cast<int>(line.size());
    } else if (back > 0) {
      line[line.size() - static_cast<size_t>(back--)] = c;
    } else {
      line += c;
    }
  }
}

void PutPendingText(TextView text) {
  PutLineText(PendingOutput, PendingBack, text);
  PendingLineChanged();
}

void PendingLineChanged() {
  if (PendingOutput.empty()) return;
  NoteConsoleOutput();
  if (PendingOutput.size() <= kLineLength) return;
  const size_t whole = (PendingOutput.size() - 1) / kLineLength * kLineLength;
  PutRows(TextView(PendingOutput).substr(0, whole), pendingContinues, WriteOneLine);
  pendingContinues = true;
  PendingOutput.erase(0, whole);
  PendingBack = std::min(PendingBack, static_cast<int>(PendingOutput.size()));
}

bool PendingRow(int& row, Text& text) {
  if (PendingOutput.empty()) return false;
  const int count = static_cast<int>(lines.size());
  if (ConsoleRowTarget >= 0 && ConsoleRowTarget < count) {
    row = ConsoleRowTarget;
    text = OverRow(PendingOutput, ConsoleRowText);
  } else {
    row = count;
    text = PendingOutput;
  }
  return true;
}

int PendingColumn() {
  return static_cast<int>(PendingOutput.size()) - std::clamp(PendingBack, 0, static_cast<int>(PendingOutput.size()));
}

PrintLine PrintBeingBuilt;

int CursorColumn() {
  if (PrintBeingBuilt.Line == nullptr) return PendingColumn();
  const int size = static_cast<int>(PrintBeingBuilt.Line->size());
  return size - std::clamp(*PrintBeingBuilt.Back, 0, size);
}

// A text longer than a line wraps onto as many lines as it needs.
void AddOutputLine(TextView text) { PutRows(text, false, AppendOutputLine); }

Text OverRow(TextView text, TextView old) {
  Text row(text);
  if (old.size() > row.size()) row += old.substr(row.size());
  return row;
}

// A text longer than a line wraps: each part goes where the next line would.
void ConsoleWrite(TextView text) { PutRows(text, false, WriteOneLine); }

bool ConsoleRowContinues() { return rowContinues; }
const Text& ConsoleLineSent() { return lineSent; }

void EndPendingLine() {
  PendingBack = 0;
  Text text;
  text.swap(PendingOutput);
  // (What was sent counts only while it still gives the line's text: other
  // writers change the pending line without it.)
  if (!PendingSent.empty()) {
    Text shown;
    int back = 0;
    PutLineText(shown, back, PendingSent);
    if (shown == text) lineSent.swap(PendingSent);
    PendingSent.clear();
  }
  PutRows(text, pendingContinues, WriteOneLine);
  pendingContinues = false;
  lineSent.clear();
}

void FlushConsoleOutput() {
  if (PendingOutput.empty()) {
    PendingBack = 0;
    PendingSent.clear();
    pendingContinues = false;
    return;
  }
  EndPendingLine();
}

void ConsolePrintNow(TextView text) {
  FlushConsoleOutput();
  PendingOutput = Text(text);
  FlushConsoleOutput();
}

// Flushes pending output, then writes the text line by line to the console
// (file number 0 or less) or to an open file; a final LF adds no empty line.
void ConsolePrintLines(int fileNumber, TextView text) {
  FlushConsoleOutput();
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find(u'\n', start);
    if (lf == TextView::npos) lf = text.size();
    PrintLineTo(fileNumber, Text(text.substr(start, lf - start)));
    start = lf + 1;
  }
}

void SetConsoleRow(int row) {
  if (row < 0) row = 0;
  if (row > kConsoleMaxLines - 1) row = kConsoleMaxLines - 1;
  // A row write never scrolls the window, not even for the padding lines.
  while (static_cast<int>(lines.size()) <= row) AppendRaw(u"", false);
  ConsoleRowTarget = row;
  ConsoleRowText = lines[row];
}

void ClearConsole() {
  lines.clear();
  PendingOutput.clear();
  PendingSent.clear();
  pendingContinues = false;
  PendingBack = 0;
  Ide().ConsoleCleared();
  Ide().SetOutputStatus(u"");
}

void ShowConsole(bool visible) {
  ConsoleShown = visible;
  Ide().ShowConsoleWindow(visible);
}

void ConsoleRunStarting() {
  outputSeenThisRun = false;
  openSequence.clear();
  ConsoleCursorHidden = false;
}

void StartConsoleAfresh() {
  lines.clear();
  PendingOutput.clear();
  PendingSent.clear();
  pendingContinues = false;
  PendingBack = 0;
  ConsoleRowTarget = -1;
  ConsoleRowText.clear();
  Ide().ConsoleCleared();
}

int ConsoleLineCount() { return static_cast<int>(lines.size()); }

Text ConsoleLine(int row) {
  if (row < 0 || row >= static_cast<int>(lines.size())) return {};
  return lines[row];
}

void SetConsoleLine(int row, TextView text) {
  if (row < 0 || row >= static_cast<int>(lines.size())) return;
  lines[row] = Text(text.substr(0, kLineLength));
  Ide().ConsoleLineChanged(row, lines[row]);
}

Text ConsoleAllText() {
  Text all;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) all += u"\r\n";
    all += lines[i];
  }
  return all;
}

void ResetConsoleModel() {
  lines.clear();
  PendingOutput.clear();
  PendingSent.clear();
  pendingContinues = false;
  PendingBack = 0;
  InputPromptRow = -1;
  InputStatement = 0;
  ConsoleRowTarget = -1;
  ConsoleRowText.clear();
  KeyQueue.clear();
  EmptyKeyReads = 0;
  outputSeenThisRun = false;
  InputVariableList.clear();
  InputIsLine = false;
  InputPromptLine.clear();
  ConsoleShown = false;
  openSequence.clear();
  ConsoleCursorHidden = false;
}
