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
bool ConsoleShown = false;

namespace {
std::deque<Text> lines;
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
  if (!ConsoleShown) ShowConsole(true);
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

void ConsoleRunStarting() { outputSeenThisRun = false; }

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
  ConsoleRowTarget = -1;
  ConsoleRowText.clear();
  KeyQueue.clear();
  EmptyKeyReads = 0;
  outputSeenThisRun = false;
  InputVariableList.clear();
  InputIsLine = false;
  InputPromptLine.clear();
  ConsoleShown = false;
}
