// The console's lines and the operations every producer of console text
// uses. The window (when there is one) mirrors the lines through the link.
#include "interp/console_model.h"

#include <algorithm>
#include <deque>

#include "board/services.h"
#include "interp/ide_link.h"

Text PendingOutput;
int PendingBack = 0;
int ConsoleRowTarget = -1;
Text ConsoleRowText;
Text KeyQueue;
Text InputVariableList;
bool InputIsLine = false;
Text InputPromptLine;
int InputPromptRow = -1;
bool ConsoleShown = false;

namespace {
std::deque<Text> lines;

void AppendRaw(TextView text, bool scroll = true) {
  lines.emplace_back(text);
  Ide().ConsoleLineAppended(lines.back(), scroll);
}
}  // namespace

void PutLineText(Text& line, int& back, TextView text) {
  back = std::clamp(back, 0, static_cast<int>(line.size()));
  if (back == 0 && text.find(u'\b') == TextView::npos) {
    line += text;
    return;
  }
  for (char16_t c : text) {
    if (c == u'\b') {
      if (back < static_cast<int>(line.size())) ++back;
    } else if (back > 0) {
      line[line.size() - static_cast<size_t>(back--)] = c;
    } else {
      line += c;
    }
  }
}

void PutPendingText(TextView text) { PutLineText(PendingOutput, PendingBack, text); }

int PendingColumn() {
  return static_cast<int>(PendingOutput.size()) - std::clamp(PendingBack, 0, static_cast<int>(PendingOutput.size()));
}

PrintLine PrintBeingBuilt;

int CursorColumn() {
  if (PrintBeingBuilt.Line == nullptr) return PendingColumn();
  const int size = static_cast<int>(PrintBeingBuilt.Line->size());
  return size - std::clamp(*PrintBeingBuilt.Back, 0, size);
}

void AddOutputLine(TextView text) {
  Ide().SetOutputStatus(u"Last output: " + Text(text));
  AppendRaw(text);
  while (static_cast<int>(lines.size()) > kConsoleMaxLines) {
    Ide().ConsoleOldestLineDropped(lines.front());
    lines.pop_front();
  }
}

Text OverRow(TextView text, TextView old) {
  Text row(text);
  if (old.size() > row.size()) row += old.substr(row.size());
  return row;
}

void ConsoleWrite(TextView text) {
  int count = static_cast<int>(lines.size());
  if (ConsoleRowTarget >= 0 && ConsoleRowTarget < count) {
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
  AddOutputLine(text);
}

void FlushConsoleOutput() {
  PendingBack = 0;
  if (PendingOutput.empty()) return;
  Text text;
  text.swap(PendingOutput);
  ConsoleWrite(text);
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
  PendingBack = 0;
  Ide().ConsoleCleared();
  Ide().SetOutputStatus(u"");
}

void ShowConsole(bool visible) {
  ConsoleShown = visible;
  Ide().ShowConsoleWindow(visible);
}

void StartConsoleAfresh() {
  lines.clear();
  PendingOutput.clear();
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
  lines[row] = Text(text);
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
  PendingBack = 0;
  InputPromptRow = -1;
  ConsoleRowTarget = -1;
  ConsoleRowText.clear();
  KeyQueue.clear();
  InputVariableList.clear();
  InputIsLine = false;
  InputPromptLine.clear();
  ConsoleShown = false;
}
