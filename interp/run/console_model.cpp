// The console's lines and the operations every producer of console text
// uses. The window (when there is one) mirrors the lines through the link.
#include "interp/run/console_model.h"

#include <algorithm>
#include <deque>

#include "board/services.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"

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
ConsoleAttr ConsoleAttribute;
ConsoleSpans PendingSpans;

namespace {
std::deque<Text> lines;
std::deque<ConsoleSpans> rowSpans;  // one for each line
const ConsoleSpans noSpans;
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

// The pending line goes, with its colours, what was sent for it and its
// cursor.
void DropPendingLine() {
  PendingOutput.clear();
  PendingSpans.clear();
  PendingSent.clear();
  pendingContinues = false;
  PendingBack = 0;
}

// Every line goes, the pending one too.
void DropAllLines() {
  lines.clear();
  rowSpans.clear();
  DropPendingLine();
}

// The terminal as a run finds it: no sequence begun, the cursor shown, the
// console's own colours.
void ResetTerminalState() {
  openSequence.clear();
  ConsoleCursorHidden = false;
  ConsoleAttribute = {};
}

// The first text a run writes to the console shows it, whichever statement
// wrote it (PRINT, LIST, a device's log line): the run start shows it only
// for the words it can see in the program.
void NoteConsoleOutput() {
  if (outputSeenThisRun || RunState == kStopped) return;
  outputSeenThisRun = true;
  // Shown or not, the console comes forward with the run's first text.
  ShowConsole(true);
}

void AppendRaw(TextView text, bool scroll = true, const ConsoleSpans& spans = noSpans) {
  NoteConsoleOutput();
  lines.emplace_back(text);
  rowSpans.push_back(spans);
  Ide().ConsoleLineAppended(lines.back(), scroll);
}

// One new last line of at most a line's length.
void AppendOutputLine(TextView text, const ConsoleSpans& spans) {
  Ide().SetOutputStatus(u"Last output: " + Text(text));
  AppendRaw(text, true, spans);
  while (static_cast<int>(lines.size()) > kConsoleMaxLines) {
    Ide().ConsoleOldestLineDropped(lines.front());
    lines.pop_front();
    rowSpans.pop_front();
  }
}

// One line of at most a line's length, on the row target or appended.
void WriteOneLine(TextView text, const ConsoleSpans& spans) {
  int count = static_cast<int>(lines.size());
  if (ConsoleRowTarget >= 0 && ConsoleRowTarget < count) {
    NoteConsoleOutput();
    const Text row = OverRow(text, ConsoleRowText);
    lines[ConsoleRowTarget] = row;
    ConsoleSpans& kept = rowSpans[ConsoleRowTarget];
    if (!spans.empty() || !kept.empty())
      kept = OverRowSpans(spans, static_cast<int>(text.size()), kept, static_cast<int>(row.size()));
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
  AppendOutputLine(text, spans);
}

// Calls put with each row a text wraps into (and its spans), the rows after
// the first marked as continuing (the first as `continues` says).
template <typename Put>
void PutRows(TextView text, const ConsoleSpans& spans, bool continues, Put&& put) {
  ForEachConsoleRowSpans(text, spans, [&](TextView row, const ConsoleSpans& part) {
    rowContinues = continues;
    put(row, part);
    continues = true;
  });
  rowContinues = false;
}

}  // namespace

bool MovesCursor(TextView text) {
  for (char16_t c : text)
    if (c == u'\b' || c == u'\r' || c == u'\t') return true;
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

bool PlainConsoleText(TextView text) {
  if (!openSequence.empty()) return false;
  for (char16_t c : text)
    if (c == u'\b' || c == u'\r' || c == u'\t' || c == u'\x1b') return false;
  return true;
}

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
    } else if (c == u'\t') {
      const size_t stop = NextTabStop(line.size() - static_cast<size_t>(back));
      if (stop > line.size()) line.resize(stop, u' ');
      back = static_cast<int>(line.size() - stop);
    } else if (back > 0) {
      line[line.size() - static_cast<size_t>(back--)] = c;
    } else {
      line += c;
    }
  }
}

void PutPendingText(TextView text) {
  // The text as sent is kept once it differs from the line's (a tab, a
  // backspace or a carriage return), as PRINT keeps it.
  if (!PendingSent.empty() || MovesCursor(text)) {
    if (PendingSent.empty()) PendingSent = PendingOutput;
    PendingSent += text;
  }
  PutLineText(PendingOutput, PendingBack, text);
  PendingLineChanged();
}

void PendingLineChanged() {
  if (PendingOutput.empty()) return;
  NoteConsoleOutput();
  if (PendingOutput.size() <= kLineLength) return;
  const size_t whole = (PendingOutput.size() - 1) / kLineLength * kLineLength;
  PutRows(TextView(PendingOutput).substr(0, whole), PendingSpans, pendingContinues, WriteOneLine);
  pendingContinues = true;
  if (!PendingSpans.empty())
    PendingSpans = SpansIn(PendingSpans, static_cast<int>(whole), static_cast<int>(PendingOutput.size()));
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
void AddOutputLine(TextView text) { PutRows(text, noSpans, false, AppendOutputLine); }

Text OverRow(TextView text, TextView old) {
  Text row(text);
  if (old.size() > row.size()) row += old.substr(row.size());
  return row;
}

// A text longer than a line wraps: each part goes where the next line would.
void ConsoleWrite(TextView text, const ConsoleSpans& spans) { PutRows(text, spans, false, WriteOneLine); }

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
  ConsoleSpans spans;
  spans.swap(PendingSpans);
  PutRows(text, spans, pendingContinues, WriteOneLine);
  pendingContinues = false;
  lineSent.clear();
}

void FlushConsoleOutput() {
  if (PendingOutput.empty()) {
    DropPendingLine();
    return;
  }
  EndPendingLine();
}

void ConsolePrintNow(TextView text) {
  FlushConsoleOutput();
  PendingOutput = Text(text);
  PendingSpans.clear();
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
  DropAllLines();
  Ide().ConsoleCleared();
  Ide().SetOutputStatus(u"");
}

void ShowConsole(bool visible) {
  ConsoleShown = visible;
  Ide().ShowConsoleWindow(visible);
}

void ConsoleRunStarting() {
  outputSeenThisRun = false;
  ResetTerminalState();
}

void StartConsoleAfresh() {
  DropAllLines();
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
  if (!rowSpans[row].empty())
    rowSpans[row] = SpansIn(rowSpans[row], 0, static_cast<int>(lines[row].size()));
  Ide().ConsoleLineChanged(row, lines[row]);
}

const ConsoleSpans& ConsoleLineSpans(int row) {
  if (row < 0 || row >= static_cast<int>(rowSpans.size())) return noSpans;
  return rowSpans[row];
}

void PaintSpans(ConsoleSpans& spans, int start, int end, const ConsoleAttr& attr) {
  if (end <= start || (spans.empty() && attr.Plain())) return;
  ConsoleSpans out;
  bool placed = false;
  auto add = [&](const ConsoleSpan& s) {
    if (s.Length <= 0) return;
    if (!out.empty() && out.back().Attr == s.Attr && out.back().Start + out.back().Length == s.Start)
      out.back().Length += s.Length;
    else
      out.push_back(s);
  };
  auto place = [&] {
    if (!placed && !attr.Plain()) add({start, end - start, attr});
    placed = true;
  };
  for (const ConsoleSpan& s : spans) {
    const int sEnd = s.Start + s.Length;
    if (s.Start < start) add({s.Start, std::min(sEnd, start) - s.Start, s.Attr});
    if (s.Start >= end || sEnd > end) place();
    if (sEnd > end) add({std::max(s.Start, end), sEnd - std::max(s.Start, end), s.Attr});
  }
  place();
  spans.swap(out);
}

ConsoleSpans SpansIn(const ConsoleSpans& spans, int from, int to) {
  ConsoleSpans out;
  for (const ConsoleSpan& s : spans) {
    const int a = std::max(s.Start, from), b = std::min(s.Start + s.Length, to);
    if (a < b) out.push_back({a - from, b - a, s.Attr});
  }
  return out;
}

ConsoleSpans OverRowSpans(const ConsoleSpans& text, int textLength, const ConsoleSpans& old, int rowLength) {
  ConsoleSpans out = SpansIn(text, 0, textLength);
  for (const ConsoleSpan& s : SpansIn(old, textLength, rowLength))
    out.push_back({s.Start + textLength, s.Length, s.Attr});
  return out;
}

// 0 (or none) plain, 1 bold, 7 reverse, 22 / 27 their ends, 30-37 and
// 40-47 the colours, 39 / 49 the console's own; others change nothing.
void SetConsoleAttribute(const int* params, int count) {
  if (count <= 0) {
    ConsoleAttribute = {};
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int p = params[i] < 0 ? 0 : params[i];
    if (p == 0) ConsoleAttribute = {};
    else if (p == 1) ConsoleAttribute.Bold = true;
    else if (p == 22) ConsoleAttribute.Bold = false;
    else if (p == 7) ConsoleAttribute.Reverse = true;
    else if (p == 27) ConsoleAttribute.Reverse = false;
    else if (p >= 30 && p <= 37) ConsoleAttribute.Fore = static_cast<int8_t>(p - 30);
    else if (p == 39) ConsoleAttribute.Fore = -1;
    else if (p >= 40 && p <= 47) ConsoleAttribute.Back = static_cast<int8_t>(p - 40);
    else if (p == 49) ConsoleAttribute.Back = -1;
  }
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
  DropAllLines();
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
  ResetTerminalState();
}
