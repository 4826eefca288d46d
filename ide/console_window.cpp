/*
 * Keeps the console window's text area in step with the console model and passes typed text to the
 * program, the command runner or the connected Pico. The area holds one line for each console
 * line, plus at times some pending text, drawn over a row or on a line of its own below;
 * shownPending records which. The Show functions change single lines where they can and rebuild
 * the area when the two no longer match. The rest handles fonts, colours, window sizes and the
 * command history, which are kept in shared settings variables.
 */
#include "ide/console_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "deploy/services.h"
#include "ide/debugger.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "interp/run/commandbox.h"
#include "interp/statements/console_io.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

// Index into CommandHistory, where 0 is the newest line; -1 means that no line is being recalled.
int CommandHistoryPos = -1;

namespace {

constexpr int kMaxHistory = 20;
constexpr int kColourText = 216, kColourBack = 217, kColourGreen = 218, kColourAmber = 219,
              kColourBlackOnWhite = 220, kColourWhiteOnGrey = 221;

// Turns CR LF, a lone CR and a lone LF into one CR LF each, so "a\rb\nc\r\nd" comes out with three
// breaks and a CR LF pair is not doubled.
std::string NormaliseLineEnds(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

// Only tools 1 and 2 have a log here; -1 makes ApplyLogFont leave at once for the others.
int LogControlOf(int index) { return index == 1 ? kSerialLog : index == 2 ? kI2cBusLog : -1; }

unsigned KeptStyle(int style) { return static_cast<unsigned>(style) & (plat::FontBold | plat::FontItalic); }

// One console line as one line of the output area.
std::string OutputAreaLine(const Text& line) {
  // A break inside a console line would give the area more lines than the console and upset the
  // row numbers, so it becomes a blank. One byte replaces one byte, which leaves the span
  // positions valid.
  std::string out = TextToUtf8(line);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// The terminal's 8 colours as a VT100 shows them, and brighter for bold.
constexpr int kTerminalColours[2][8] = {
    {0x000000, 0x0000CD, 0x00CD00, 0x00CDCD, 0xEE0000, 0xCD00CD, 0xCDCD00, 0xE5E5E5},
    {0x7F7F7F, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF5C5C, 0xFF00FF, 0xFFFF00, 0xFFFFFF}};

// Shows the colours of a console row on line `line` of the output area (its
// text plain where no span says otherwise). Reverse swaps the two colours,
// the console's own standing in for one left unset. The spans count the
// row's bytes; the area shows a UTF-8 run of them as one character.
void ShowRowColours(int line, const ConsoleSpans& spans, const Text& row) {
  // The clamp makes a span that reaches past the row stop at its end. It allows row.size() itself,
  // since a span's end lies one past its last byte.
  const std::vector<int> shownAt = ShownOffsets(row);
  const auto shown = [&](int column) { return shownAt[size_t(std::clamp(column, 0, int(row.size())))]; };
  for (const ConsoleSpan& s : spans) {
    const ConsoleAttr& a = s.Attr;
    // A colour of -1 stays unset. Bold picks the brighter palette row for the text only, not for
    // the background.
    int front = a.Fore >= 0 ? kTerminalColours[a.Bold ? 1 : 0][a.Fore] : -1;
    int back = a.Back >= 0 ? kTerminalColours[0][a.Back] : -1;
    // With red text, no background set and Reverse on, the background becomes red and the text
    // takes the console's background colour.
    if (a.Reverse) {
      const int f = back >= 0 ? back : ConsoleBackColour;
      back = front >= 0 ? front : ConsoleTextColour;
      front = f;
    }
    const int start = shown(s.Start);
    // The length is the difference of two converted positions, so three bytes shown as one
    // character count as 1.
    plat::SetTextLineFormat(kConsoleOutput, line, start, shown(s.Start + s.Length) - start, front, back, a.Bold);
  }
}

// The pending text as the output area shows it: on which row, whether on a
// line of its own below the console's lines, and the text shown with its
// colours (row -1: none is shown).
struct ShownPending {
  int row = -1;
  bool ownLine = false;
  std::string text;
  ConsoleSpans spans;
};
// Code that rewrites the area has to clear or shift this record; a stale row would make
// TakeBackShownPending restore the wrong line.
ShownPending shownPending;

// The area shows the console's lines and nothing else.
void ShowWholeConsole() {
  // Pending text is dropped from the area along with its record; ShowPendingConsoleText has to run
  // again to show it.
  shownPending = {};
  std::string all;
  for (int i = 0, n = ConsoleLineCount(); i < n; ++i) {
    if (i) all += '\n';
    all += OutputAreaLine(ConsoleLine(i));
  }
  plat::SetControlText(kConsoleOutput, all);
  // Colours go on in a second pass, because setting the text replaces the whole content and the
  // rows must exist before they can be formatted.
  for (int i = 0, n = ConsoleLineCount(); i < n; ++i) ShowRowColours(i, ConsoleLineSpans(i), ConsoleLine(i));
  plat::ScrollTextToEnd(kConsoleOutput);
}

// The row the pending text was shown over reads as the console has it again.
void TakeBackShownPending() {
  // The record is copied and cleared first, so it is already empty whichever way the row is
  // restored. Text on its own line has no console line behind it, so that case rebuilds the area.
  const ShownPending was = shownPending;
  shownPending = {};
  if (was.row < 0) return;
  if (was.ownLine || was.row >= ConsoleLineCount() ||
      !plat::ReplaceTextLine(kConsoleOutput, was.row, OutputAreaLine(ConsoleLine(was.row))))
    ShowWholeConsole();
  else
    ShowRowColours(was.row, ConsoleLineSpans(was.row), ConsoleLine(was.row));
}

}  // namespace

// The output area keeps no undo history: with a full console every new line
// drops the oldest, and the history would keep them all.
void ShowAppendedConsoleLine(const Text& line, bool scroll) {
  if (!plat::IsControl(kConsoleOutput)) return;
  plat::SetTextUndo(kConsoleOutput, false);
  if (shownPending.ownLine) {
    // The pending text's own line becomes the new line: the row is
    // completed in place.
    shownPending = {};
    if (!plat::ReplaceTextLine(kConsoleOutput, plat::TextLineCount(kConsoleOutput) - 1, OutputAreaLine(line))) {
      ShowWholeConsole();
      return;
    }
  } else {
    // The console holds the line already: the first one needs no line break.
    const bool first = ConsoleLineCount() <= 1;
    plat::AppendControlText(kConsoleOutput, (first ? "" : "\n") + OutputAreaLine(line));
  }
  // The spans come from the console's last line, so the model must have taken the line in before
  // this is called.
  const ConsoleSpans& spans = ConsoleLineSpans(ConsoleLineCount() - 1);
  if (!spans.empty()) ShowRowColours(plat::TextLineCount(kConsoleOutput) - 1, spans, line);
  if (scroll) plat::ScrollTextToEnd(kConsoleOutput);
}

void ShowChangedConsoleRow(int row, const Text& line) {
  if (!plat::IsControl(kConsoleOutput)) return;
  plat::SetTextUndo(kConsoleOutput, false);
  // The new text overwrites the pending text shown on this row, so there is nothing left to take
  // back.
  if (row == shownPending.row && !shownPending.ownLine) shownPending = {};
  const int ownLine = shownPending.ownLine ? 1 : 0;
  // A pending line of its own counts as one extra: with 30 console lines the area must have 31.
  // Any other count means the rows have drifted apart.
  if (plat::TextLineCount(kConsoleOutput) == ConsoleLineCount() + ownLine &&
      plat::ReplaceTextLine(kConsoleOutput, row, OutputAreaLine(line))) {
    ShowRowColours(row, ConsoleLineSpans(row), line);
    return;
  }
  // The area no longer matches the console line for line: show it afresh.
  ShowWholeConsole();
}

void ShowDroppedConsoleLine() {
  if (!plat::IsControl(kConsoleOutput)) return;
  plat::RemoveFirstTextLines(kConsoleOutput, 1);
  // Rows move up by one, so pending text on row 5 is now on row 4. Text that was shown on row 0
  // went with the removed line, and its record is cleared.
  if (shownPending.row >= 0 && --shownPending.row < 0) shownPending = {};
}

void ShowClearedConsole() {
  shownPending = {};
  if (plat::IsControl(kConsoleOutput)) plat::SetControlText(kConsoleOutput, "");
}

// Brings the area in line with the pending text: leaves when nothing changed, takes the old text
// back, draws the new and records it. The record is written last, so a failed replacement leaves
// none behind.
void ShowPendingConsoleText() {
  int row = -1;
  Text text;
  const bool pending = PendingRow(row, text);
  // A console still waiting to be made has nothing shown to take back.
  if (!pending && plat::IsWindowDeferred(kConsoleWindow)) return;
  if (!plat::IsControl(kConsoleOutput)) return;
  const std::string shown = pending ? OutputAreaLine(text) : std::string();
  ConsoleSpans spans;
  // Over an existing row the pending colours are laid on top of that row's own, so the part not
  // covered keeps its colours.
  if (pending && row < ConsoleLineCount())
    spans = OverRowSpans(PendingSpans, static_cast<int>(PendingOutput.size()), ConsoleLineSpans(row),
                         static_cast<int>(text.size()));
  else if (pending)
    spans = PendingSpans;
  // Repeated calls with the same row, text and colours end here without touching the control.
  if (pending ? row == shownPending.row && shown == shownPending.text && spans == shownPending.spans
              : shownPending.row < 0)
    return;
  plat::SetTextUndo(kConsoleOutput, false);
  const int count = ConsoleLineCount();
  const bool ownLine = pending && row == count;
  // Text that stays on its own line can be overwritten in place. In the other cases the row it
  // covered has to be restored before anything new is drawn.
  if (!(ownLine && shownPending.ownLine)) TakeBackShownPending();
  if (!pending) return;
  if (ownLine) {
    if (shownPending.ownLine)
      plat::ReplaceTextLine(kConsoleOutput, plat::TextLineCount(kConsoleOutput) - 1, shown);
    else
      plat::AppendControlText(kConsoleOutput, (count == 0 ? "" : "\n") + shown);
    plat::ScrollTextToEnd(kConsoleOutput);
  } else if (!plat::ReplaceTextLine(kConsoleOutput, row, shown)) {
    return;
  }
  ShowRowColours(ownLine ? plat::TextLineCount(kConsoleOutput) - 1 : row, spans, text);
  shownPending = {row, ownLine, shown, spans};
}

void ShowConsoleCursor() {
  int row = -1, column = 0;
  Text before;
  // The row stays -1 while the program is stopped, the cursor is hidden or the monitor is on, and
  // that value goes on to SetTextMarker below to take the cursor away.
  if (RunState != kStopped && !ConsoleCursorHidden && !MonitorMode) ConsoleCursorPlace(row, column, &before);
  // A console still waiting to be made shows no cursor to take away.
  if (row < 0 && plat::IsWindowDeferred(kConsoleWindow)) return;
  if (!plat::IsControl(kConsoleOutput)) return;
  // The column counts bytes; the area shows a UTF-8 run of them as one character.
  if (row >= 0) column = ShownOffsets(before)[size_t(std::clamp(column, 0, int(before.size())))];
  plat::SetTextMarker(kConsoleOutput, row, column);
}

void ClearConsoleCommand() {
  ClearConsole();
}

// Pending text is added as a line of its own, even where the window shows it over an existing row.
Text ConsoleTextForSaving() {
  Text text = ConsoleAllText();
  if (!PendingOutput.empty()) text += u"\r\n" + PendingOutput;
  return text;
}

void CopyAllConsole() {
  plat::SetClipboardText(LfLineEnds(TextToUtf8(ConsoleTextForSaving())));
  SetStatus("Console copied to the clipboard");
}

void CopyConsoleSelection() {
  std::string selected = plat::IsControl(kConsoleOutput) ? plat::GetSelectedText(kConsoleOutput) : "";
  if (selected.empty()) {
    SetStatus("Select some console text first");
    return;
  }
  plat::SetClipboardText(LfLineEnds(selected));
  SetStatus("Selected console text copied to the clipboard");
}

// With filter 0 a name without an extension gets one: "log" becomes "log.txt", while "log.bas"
// stays. An empty path returns false without a message, and a failed write shows a warning.
bool SaveConsoleTextAs(std::string path, int filterIndex) {
  if (path.empty()) return false;
  if (filterIndex == 0 && !std::filesystem::path(path).has_extension()) path += ".txt";
  std::string text = NormaliseLineEnds(TextToUtf8(ConsoleTextForSaving()));
  if (!WriteFileReplacing(path, text, -1)) {
    Ide().ShowMessageBox(BytesToText("Could not write " + path), u"Vantrel", kBoxWarning);
    return false;
  }
  SetStatus("Console saved to " + path);
  return true;
}

void SaveConsoleText() {
  std::string path = plat::SaveFileRequester("Save the console text", "console.txt",
                                             "Text files (*.txt)|*.txt|All files (*.*)|*.*", 0);
  if (path.empty()) return;
  // The toolkit's dialog does not say which filter was chosen: the first
  // (text files) is assumed.
  SaveConsoleTextAs(path, 0);
}

void ApplyConsoleFont() {
  if (ConsoleFontName.empty()) ConsoleFontName = "Consolas";
  // When the font cannot be loaded the control keeps the one it has.
  if (!plat::LoadFont(kConsoleFontNumber, ConsoleFontName, ConsoleFontSize, KeptStyle(ConsoleFontStyle))) return;
  if (plat::IsControl(kConsoleOutput)) plat::SetControlFont(kConsoleOutput, kConsoleFontNumber);
}

void ChooseConsoleFont() {
  std::string name = ConsoleFontName.empty() ? "Consolas" : ConsoleFontName;
  int size = ConsoleFontSize;
  unsigned style = KeptStyle(ConsoleFontStyle);
  // The dialog works on local copies, so cancelling leaves the settings untouched.
  if (!plat::FontRequester(name, size, style)) return;
  ConsoleFontName = name;
  ConsoleFontSize = size;
  ConsoleFontStyle = static_cast<int>(KeptStyle(static_cast<int>(style)));
  ApplyConsoleFont();
  FitWindowsToFonts(true);
  SetStatus("Console font: " + ConsoleFontName + " " + std::to_string(ConsoleFontSize));
}

void ApplyConsoleColours() {
  if (!plat::IsControl(kConsoleOutput)) return;
  plat::SetControlColour(kConsoleOutput, plat::ColourKind::Front, ConsoleTextColour);
  plat::SetControlColour(kConsoleOutput, plat::ColourKind::Back, ConsoleBackColour);
}

void ChooseConsoleColours(int item) {
  switch (item) {
    case kColourText:
    case kColourBack: {
      int& colour = item == kColourText ? ConsoleTextColour : ConsoleBackColour;
      int chosen = plat::ColourRequester(colour);
      // A negative result means the dialog was cancelled; leaving here skips the recolouring.
      if (chosen < 0) return;
      colour = chosen;
      break;
    }
    case kColourGreen:
      ConsoleTextColour = plat::Rgb(0, 230, 0);
      ConsoleBackColour = plat::Rgb(0, 0, 0);
      break;
    case kColourAmber:
      ConsoleTextColour = plat::Rgb(255, 176, 0);
      ConsoleBackColour = plat::Rgb(0, 0, 0);
      break;
    case kColourBlackOnWhite:
      ConsoleTextColour = plat::Rgb(0, 0, 0);
      ConsoleBackColour = plat::Rgb(255, 255, 255);
      break;
    case kColourWhiteOnGrey:
      ConsoleTextColour = plat::Rgb(235, 235, 235);
      ConsoleBackColour = plat::Rgb(45, 45, 48);
      break;
    default:
      return;
  }
  ApplyConsoleColours();
}

void ApplyConsoleWordWrap() {
  // Box and area are both set from the flag, so a change made elsewhere shows in the box as well.
  if (plat::IsControl(kConsoleWrapBox)) plat::SetControlState(kConsoleWrapBox, ConsoleWordWrap ? 1 : 0);
  if (plat::IsControl(kConsoleOutput)) plat::SetTextWordWrap(kConsoleOutput, ConsoleWordWrap);
}

void ConsoleWrapBoxClicked() {
  ConsoleWordWrap = plat::GetControlState(kConsoleWrapBox) != 0;
  ApplyConsoleWordWrap();
}

void ConsoleOnTopBoxClicked() {
  ConsoleAlwaysOnTop = plat::GetControlState(kConsoleOnTopBox) != 0;
  if (plat::IsWindow(kConsoleWindow)) plat::SetWindowStayOnTop(kConsoleWindow, ConsoleAlwaysOnTop);
}

// Typing in the input line: while a program runs (not at an INPUT) every
// character goes to the program at once; at an INPUT or with no program the
// text stays until Enter.
void ConsoleInputChanged() {
  if (!plat::IsControl(kConsoleInput)) return;
  std::string typed = plat::GetControlText(kConsoleInput);
  // There is nothing to send from an empty box; this also ends a change notice set off by the
  // clearing below.
  if (typed.empty()) return;
  // Monitor mode is tested first, so the text goes to the real Pico whatever state the simulated
  // program is in.
  if (MonitorMode) {
    SendToRealPico(BytesToText(typed));
    plat::SetControlText(kConsoleInput, "");
  } else if (RunState == kRunning || RunState == kTimedWait) {
    KeyQueue += BytesToText(typed);
    plat::SetControlText(kConsoleInput, "");
  }
}

// While a program runs, ConsoleInputChanged has usually sent the characters already, so often only
// the CR is left to add. At a paused INPUT nothing happens and the text stays in the box.
void ConsoleEnterKey() {
  if (!plat::IsControl(kConsoleInput)) return;
  std::string typed = plat::GetControlText(kConsoleInput);
  if (MonitorMode) {
    if (!typed.empty()) SendToRealPico(BytesToText(typed));
    plat::SetControlText(kConsoleInput, "");
    SendToRealPico(u"\r");
    return;
  }
  if (RunState == kRunning || RunState == kTimedWait) {
    KeyQueue += BytesToText(typed);
    KeyQueue += u'\r';
    plat::SetControlText(kConsoleInput, "");
    return;
  }
  if (RunState == kWaitingInput && !Paused) {
    // The box is emptied before the answer is handed over; the text was copied above, so nothing
    // is lost.
    plat::SetControlText(kConsoleInput, "");
    SubmitConsoleInput(BytesToText(typed));
  }
}

void ConsoleEscKey() {
  // A running program receives Esc as character 27. When it is paused, waiting at an INPUT or
  // stopped, or the command box is active, the key breaks or continues instead.
  if ((RunState == kRunning || RunState == kTimedWait) && !Paused && !CommandBoxActive) {
    KeyQueue += u'\x1b';
    return;
  }
  BreakOrContinue();
}

void ConsoleCtrlCKey() {
  // Ctrl+C breaks or continues a program that is not stopped. Otherwise, and in monitor mode, it
  // copies, but only when one of the two console fields has the focus.
  if (RunState != kStopped && !MonitorMode) {
    BreakOrContinue();
    return;
  }
  int focus = plat::GetFocusControl();
  if (focus == kConsoleOutput || focus == kConsoleInput) plat::CopySelectionToClipboard(focus);
}

void ApplyLogFont(int index) {
  const int control = LogControlOf(index);
  if (control < 0 || index > kToolCount) return;
  if (ToolFontName[index].empty()) ToolFontName[index] = "Consolas";
  // A size outside 6 to 72 is replaced by 10 in the setting itself, not just for this call.
  if (ToolFontSize[index] < 6 || ToolFontSize[index] > 72) ToolFontSize[index] = 10;
  // Each log has its own font number, so changing one does not alter the other.
  const int font = kLogFontFirst + index;
  if (!plat::LoadFont(font, ToolFontName[index], ToolFontSize[index], KeptStyle(ToolFontStyle[index]))) return;
  if (plat::IsControl(control)) plat::SetControlFont(control, font);
}

// Tools count from 1. The choice is stored for any valid index, but ApplyLogFont puts it on a
// control only for the tools that have a log.
void ChooseWindowFont(int index) {
  if (index < 1 || index > kToolCount) return;
  std::string name = ToolFontName[index].empty() ? "Consolas" : ToolFontName[index];
  int size = ToolFontSize[index];
  unsigned style = KeptStyle(ToolFontStyle[index]);
  if (!plat::FontRequester(name, size, style)) return;
  ToolFontName[index] = name;
  ToolFontSize[index] = size;
  ToolFontStyle[index] = static_cast<int>(KeptStyle(static_cast<int>(style)));
  ApplyLogFont(index);
  FitWindowsToFonts(false);
}

void MeasureFontCell(int font, int& width, int& height) {
  width = 8;
  height = 16;
  if (!plat::IsFont(font)) return;
  // Averaging over ten characters evens out fractions: 77 pixels give 7.7, rounded to 8. A font
  // that is not loaded, or a measurement below 1, gives the 8 by 16 cell.
  width = static_cast<int>(std::lround(plat::FontTextWidth(font, "MMMMMMMMMM") / 10.0));
  height = plat::FontTextHeight(font, "Mg");
  if (width < 1) width = 8;
  if (height < 1) height = 16;
}

namespace {

// One window sized for 80 columns and a given number of text rows.
void FitWindow(int window, int font, int minWidth, int rows, int extraHeight) {
  if (!plat::IsWindow(window)) return;
  int cw = 8, ch = 16;
  MeasureFontCell(font, cw, ch);
  // An 8 by 16 cell gives 8 * 80 + 30 = 670 pixels of width, so a minimum of 420 has no effect
  // while one of 780 wins. Ten rows with 422 extra come to a height of 582.
  plat::ResizeWindow(window, plat::kKeep, plat::kKeep, std::max(cw * 80 + 30, minWidth), ch * rows + extraHeight);
}

}  // namespace

// A window still waiting to be made is fitted when it is made.
void FitWindowToFont(int window) {
  if (!WindowStands(window)) return;
  if (window == kConsoleWindow) {
    FitWindow(kConsoleWindow, kConsoleFontNumber, 420, 25, plat::ToolBarHeight(kConsoleToolBar) + 66);
    // The controls are laid out after the resize, since their places depend on the new size.
    LayoutConsoleWindow();
  } else if (window == kSerialTerminalWindow) {
    FitWindow(kSerialTerminalWindow, kLogFontFirst + 1, 480, 25, 76);
    if (ToolWindowHook.LayoutSerialTerminal) ToolWindowHook.LayoutSerialTerminal();
  } else if (window == kI2cDevicesWindow) {
    FitWindow(kI2cDevicesWindow, kLogFontFirst + 2, 780, 10, 422);
    if (ToolWindowHook.LayoutI2cWindow) ToolWindowHook.LayoutI2cWindow();
  }
}

void FitWindowsToFonts(bool console) {
  if (console) FitWindowToFont(kConsoleWindow);
  FitWindowToFont(kSerialTerminalWindow);
  FitWindowToFont(kI2cDevicesWindow);
}

// Keeps the newest line first and each line once. Entering "a", "b", "a" leaves "a", "b"; beyond
// 20 lines the oldest falls off the end.
void AddToCommandHistory(const std::string& line) {
  CommandHistory.erase(std::remove(CommandHistory.begin(), CommandHistory.end(), line), CommandHistory.end());
  CommandHistory.insert(CommandHistory.begin(), line);
  if (CommandHistory.size() > kMaxHistory) CommandHistory.resize(kMaxHistory);
}

void FillCommandHistory() {
  if (!plat::IsControl(kCommandBox)) return;
  // Refilling the list could disturb what is being typed, so the text is saved and put back.
  std::string text = plat::GetControlText(kCommandBox);
  plat::ClearControlItems(kCommandBox);
  for (const auto& entry : CommandHistory) plat::AddControlItem(kCommandBox, -1, entry);
  plat::SetControlText(kCommandBox, text);
}

void SubmitCommandBox() {
  if (!plat::IsControl(kCommandBox)) return;
  std::string line = plat::GetControlText(kCommandBox);
  if (line.find_first_not_of(' ') == std::string::npos) return;
  AddToCommandHistory(line);
  CommandHistoryPos = -1;
  // FillCommandHistory puts back whatever text it finds, so the box is emptied before the call.
  plat::SetControlText(kCommandBox, "");
  FillCommandHistory();
  plat::SetControlText(kCommandBox, "");
  {
    // The block limits this object's life to the command: it is gone again before the focus
    // returns to the box.
    const CommandLineKeyboard keyboard;
    RunImmediateCommand(BytesToText(line));
  }
  // The command has run in between, so the control is checked again before it gets the focus.
  if (plat::IsControl(kCommandBox)) plat::SetControlFocus(kCommandBox);
}

// A negative direction goes to older lines. With three lines, repeated -1 steps give 0, 1, 2 and
// then stay at 2; a step of +1 from 0 returns to -1 and empties the box.
void CommandHistoryMove(int direction) {
  if (CommandHistory.empty() || !plat::IsControl(kCommandBox)) return;
  CommandHistoryPos -= direction;
  const int last = static_cast<int>(CommandHistory.size()) - 1;
  if (CommandHistoryPos > last) CommandHistoryPos = last;
  if (CommandHistoryPos < 0) {
    CommandHistoryPos = -1;
    plat::SetControlText(kCommandBox, "");
    return;
  }
  plat::SetControlText(kCommandBox, CommandHistory[CommandHistoryPos]);
}

// Resets the records only and leaves the text area alone, so afterwards no pending text counts as
// shown.
void ResetConsoleWindow() {
  CommandHistoryPos = -1;
  shownPending = {};
}
