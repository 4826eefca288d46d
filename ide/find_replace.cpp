/*
 * Searches and replaces text in the code editor and routes the events of the editor aids.
 * HandleEditAidsEvent passes commands and clicks to the search functions, which first let
 * ReadFindOptions copy the window's controls into globals; with the window closed the globals
 * stand as they are, so searching still works. Matches are found by SearchCodeRange, which leaves
 * the editor's target on the match for its callers to read or replace. A kept selection range has
 * to follow each replacement that changes the length inside it.
 */
#include "ide/find_replace.h"

#include <algorithm>

#include "ide/code_appearance.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/typing_aids.h"
#include "ide/windows.h"
#include "platform/scintilla_view.h"

using namespace plat;

std::string FindText, ReplaceText;
bool ReplaceEnabled = false;
bool SearchInSelection = false;
// Editor positions of the kept selection; equal values, such as 0 and 0, mean no range.
int SearchRangeStart = 0, SearchRangeEnd = 0;

namespace {

constexpr size_t kHistoryLimit = 15;
constexpr int kStyleComment = 1;
constexpr int kStyleString = 2;

bool WindowOpen() { return IsWindow(kFindWindow); }
bool RangeKept() { return SearchRangeStart < SearchRangeEnd; }

// Characters (not bytes) of a UTF-8 text.
size_t CharacterCount(const std::string& utf8) {
  // Counts the bytes that are not UTF-8 continuation bytes, whose top two bits are 10. For é, the
  // bytes C3 A9, only C3 counts, giving 1.
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void SetMessage(const std::string& text) {
  if (WindowOpen()) SetControlText(kFindMessage, text);
}

// Builds the window hidden and fills it from the globals; OpenFindReplace then sets the selection
// box and shows it. A failed opening returns early, which the caller notices through WindowOpen.
void MakeFindWindow() {
  // With the main window at x 100 and 1200 wide this gives 700, so the window ends 40 short of the
  // main window's right edge.
  int x = std::max(0, WindowX(kMainWindow) + WindowWidth(kMainWindow) - 600);
  int y = WindowY(kMainWindow) + 90;
  if (!OpenWindow(kFindWindow, x, y, 560, 218, "Find/Replace", WindowDialog | WindowHidden,
                  IsWindow(kMainWindow) ? kMainWindow : -1))
    return;
  UseWindowControls(kFindWindow);
  CreateText(kFindLabel, 10, 16, 100, 20, "Search for:", TextRight);
  CreateComboBox(kFindCombo, 118, 12, 432, 24, ComboEditable);
  // Starts further left than the option boxes below it: at x 22 the box's
  // text lost its colon in the Linux desktop fonts.
  CreateCheckBox(kReplaceEnableBox, 4, 44, 112, 20, "Replace with:");
  CreateComboBox(kReplaceCombo, 118, 42, 432, 24, ComboEditable);
  CreateFrame(kFindFrame, 10, 72, 540, 76, "");
  CreateCheckBox(kFindCaseBox, 22, 82, 250, 20, "Case Sensitive");
  CreateCheckBox(kFindWholeBox, 22, 102, 250, 20, "Whole Words only");
  CreateCheckBox(kFindSelectionBox, 22, 122, 250, 20, "Search inside Selection only");
  CreateCheckBox(kFindNoCommentsBox, 290, 82, 250, 20, "Don't search in Comments");
  CreateCheckBox(kFindNoStringsBox, 290, 102, 250, 20, "Don't search in Strings");
  CreateCheckBox(kFindWrapBox, 290, 122, 250, 20, "AutoWrap at end of file");
  CreateButton(kFindNextButton, 10, 160, 100, 26, "Find Next", ButtonDefault);
  CreateButton(kFindPreviousButton, 116, 160, 112, 26, "Find Previous");
  CreateButton(kReplaceButton, 240, 160, 100, 26, "Replace");
  CreateButton(kReplaceAllButton, 346, 160, 100, 26, "Replace All");
  CreateButton(kFindCloseButton, 464, 160, 86, 26, "Close");
  CreateText(kFindMessage, 12, 194, 536, 20, "");
  SetControlColour(kFindMessage, ColourKind::Front, plat::Rgb(200, 0, 0));

  FillComboFromList(kFindCombo, FindHistory, FindText);
  FillComboFromList(kReplaceCombo, ReplaceHistory, ReplaceText);
  SetControlState(kReplaceEnableBox, ReplaceEnabled);
  SetControlState(kFindCaseBox, FindCase);
  SetControlState(kFindWholeBox, FindWholeWords);
  SetControlState(kFindNoCommentsBox, FindNoComments);
  SetControlState(kFindNoStringsBox, FindNoStrings);
  SetControlState(kFindWrapBox, FindAutoWrap);

  AddKeyboardShortcut(kFindWindow, KeyReturn, kCmdFindWindowEnter);
  AddKeyboardShortcut(kFindWindow, KeyEscape, kCmdFindWindowClose);
  AddKeyboardShortcut(kFindWindow, KeyF3, kCmdFindNext);
  AddKeyboardShortcut(kFindWindow, ModShift | KeyF3, kCmdFindPrevious);
}

// The range searched: the kept selection, or the whole text.
void SearchBounds(ScintillaView* ed, int& lo, int& hi) {
  // The text may have become shorter since the range was kept, so both ends are clamped, lo first
  // because it is the lower bound for hi.
  if (SearchInSelection) {
    lo = std::clamp(SearchRangeStart, 0, ed->GetLength());
    hi = std::clamp(SearchRangeEnd, lo, ed->GetLength());
  } else {
    lo = 0;
    hi = ed->GetLength();
  }
}

}  // namespace

void ResetFindState() {
  FindText.clear();
  ReplaceText.clear();
  ReplaceEnabled = false;
  SearchInSelection = false;
  SearchRangeStart = SearchRangeEnd = 0;
}

// The new text leads and its older copy is dropped: pushing b onto a, b, c gives b, a, c. When 15
// entries are there already, a new text pushes the last one out. An empty text changes nothing.
std::vector<std::string> PushHistoryText(const std::vector<std::string>& history, const std::string& text) {
  if (text.empty()) return history;
  std::vector<std::string> out{text};
  for (const auto& entry : history) {
    if (out.size() >= kHistoryLimit) break;
    if (!entry.empty() && entry != text) out.push_back(entry);
  }
  return out;
}

void FillComboFromList(int box, const std::vector<std::string>& history, const std::string& text) {
  ClearControlItems(box);
  for (const auto& entry : history)
    if (!entry.empty()) AddControlItem(box, -1, entry);
  SetControlText(box, text);
}

void UpdateFindHistory(bool withReplace) {
  FindHistory = PushHistoryText(FindHistory, FindText);
  if (withReplace) ReplaceHistory = PushHistoryText(ReplaceHistory, ReplaceText);
  if (!WindowOpen()) return;
  FillComboFromList(kFindCombo, FindHistory, FindText);
  if (withReplace) FillComboFromList(kReplaceCombo, ReplaceHistory, ReplaceText);
}

void ReadFindOptions() {
  if (!WindowOpen()) return;
  FindText = GetControlText(kFindCombo);
  ReplaceText = GetControlText(kReplaceCombo);
  ReplaceEnabled = GetControlState(kReplaceEnableBox) != 0;
  FindCase = GetControlState(kFindCaseBox) != 0;
  FindWholeWords = GetControlState(kFindWholeBox) != 0;
  FindNoComments = GetControlState(kFindNoCommentsBox) != 0;
  FindNoStrings = GetControlState(kFindNoStringsBox) != 0;
  FindAutoWrap = GetControlState(kFindWrapBox) != 0;
  // A ticked box without a kept range counts as off; otherwise SearchBounds would return an empty
  // range.
  SearchInSelection = GetControlState(kFindSelectionBox) != 0 && RangeKept();
}

// Works from the ReplaceEnabled global, not its check box, so the global has to be current first.
// A missing or read-only editor disables both replace buttons.
void UpdateFindButtons() {
  if (!WindowOpen()) return;
  ScintillaView* ed = CodeEditorView();
  bool writable = ed && !ed->GetReadOnly();
  DisableControl(kReplaceCombo, !ReplaceEnabled);
  DisableControl(kReplaceButton, !(ReplaceEnabled && writable));
  DisableControl(kReplaceAllButton, !(ReplaceEnabled && writable));
  DisableControl(kFindSelectionBox, !RangeKept());
}

void OpenFindReplace() {
  ScintillaView* ed = CodeEditorView();
  SearchRangeStart = SearchRangeEnd = 0;
  if (ed) {
    int start = ed->GetSelectionStart(), end = ed->GetSelectionEnd();
    if (start < end) {
      std::string selected = ed->GetTextRange(start, end);
      // A selection within one line and under 200 characters becomes the search text. A longer
      // one, or one with a line break, becomes the range to search in and leaves FindText as it
      // was.
      if (selected.find_first_of("\r\n") == std::string::npos && CharacterCount(selected) < 200) {
        FindText = selected;
      } else {
        SearchRangeStart = start;
        SearchRangeEnd = end;
      }
    }
  }
  if (!WindowOpen()) MakeFindWindow();
  if (!WindowOpen()) return;
  SetControlText(kFindCombo, FindText);
  SetControlState(kFindSelectionBox, RangeKept());
  UpdateFindButtons();
  SetWindowTitle(kFindWindow, "Find/Replace");
  ShowWindow(kFindWindow, true);
  SetActiveWindow(kFindWindow);
  SetControlFocus(kFindCombo);
  SelectAllText(kFindCombo);
}

void CloseFindWindow() {
  if (WindowOpen()) {
    // The controls go with the window, so their values are saved first. The range option is then
    // switched off, and a later search without the window covers the whole text.
    ReadFindOptions();
    CloseWindow(kFindWindow);
  }
  SearchInSelection = false;
  if (ScintillaView* ed = CodeEditorView()) ed->SetFocus();
}

void RunFindNext(bool backwards) {
  // With the window open, FindInCode runs even if FindText is empty, because it reads the box
  // before testing the text.
  if (FindText.empty() && !WindowOpen())
    OpenFindReplace();
  else
    FindInCode(backwards);
}

int FindSearchFlags() {
  return (FindCase ? sci::SCFIND_MATCHCASE : 0) | (FindWholeWords ? sci::SCFIND_WHOLEWORD : 0);
}

bool IsSkippedMatch(int position) {
  if (!FindNoComments && !FindNoStrings) return false;
  ScintillaView* ed = CodeEditorView();
  if (!ed) return false;
  // Only the low five bits of the style count, so 33 is taken as 1, a comment. The style is read
  // at one position, which SearchCodeRange makes the start of the match.
  int style = ed->GetStyleAt(position) & 31;
  return (style == kStyleComment && FindNoComments) || (style == kStyleString && FindNoStrings);
}

// A forward search when to is not below from, else a backward one; the
// target spans the match found.
int SearchCodeRange(int from, int to) {
  ScintillaView* ed = CodeEditorView();
  if (!ed || FindText.empty()) return -1;
  ed->SetSearchFlags(FindSearchFlags());
  bool forwards = to >= from;
  int pos = from;
  // SearchInTarget moves the target onto its match, so both ends are set anew each round. Going
  // from 0 to 50, a skipped match at 10 to 13 resumes at 13; going from 50 to 0, one at 30 to 33
  // resumes at 30.
  for (;;) {
    ed->SetTargetStart(pos);
    ed->SetTargetEnd(to);
    int found = ed->SearchInTarget(FindText);
    if (found < 0) return -1;
    if (!IsSkippedMatch(found)) return found;
    int next = forwards ? ed->GetTargetEnd() : found;
    if (next == to || next == pos) return -1;  // the second test guards against looping
    pos = next;
  }
}

bool FindInCode(bool backwards) {
  ReadFindOptions();
  ScintillaView* ed = CodeEditorView();
  if (FindText.empty() || !ed) {
    SetStatus("Find: nothing to search for");
    return false;
  }
  UpdateFindHistory(false);
  int lo, hi;
  SearchBounds(ed, lo, hi);
  bool wrapped = false;
  int found;
  if (!backwards) {
    // Starting at the selection's end steps past the match selected last time; the backward search
    // starts at the selection's beginning for the same reason.
    int start = ed->GetSelectionEnd();
    if (start < lo || start > hi) start = lo;
    found = SearchCodeRange(start, hi);
    if (found < 0 && FindAutoWrap) {
      // The second pass covers only what the first left out: with bounds 0 to 100 and start 60,
      // that is 0 to 60.
      found = SearchCodeRange(lo, start);
      wrapped = true;
    }
  } else {
    int start = ed->GetSelectionStart();
    if (start < lo || start > hi) start = hi;
    found = SearchCodeRange(start, lo);
    if (found < 0 && FindAutoWrap) {
      found = SearchCodeRange(hi, start);
      wrapped = true;
    }
  }
  if (found >= 0) {
    int end = ed->GetTargetEnd();
    ed->SetSel(found, end);
    ed->ScrollCaret();
    SetMessage("");
    if (wrapped)
      SetStatus("Find: wrapped round to the other end");
    else
      SetStatus("Find: line " + std::to_string(ed->LineFromPosition(found) + 1));
    return true;
  }
  SetMessage(FindAutoWrap ? "Text not found..."
                          : "Text not found... (no more matches this way; tick AutoWrap to go round)");
  if (FindAutoWrap)
    SetStatus("Find: \"" + FindText + "\" not found");
  else if (backwards)
    SetStatus("Find: no more matches before this point (tick AutoWrap to go round)");
  else
    SetStatus("Find: no more matches to the end (tick AutoWrap to go round)");
  return false;
}

void ReplaceInCode() {
  ReadFindOptions();
  ScintillaView* ed = CodeEditorView();
  if (FindText.empty() || !ReplaceEnabled || !ed) return;
  if (ed->GetReadOnly()) {
    SetStatus("Replace: stop or pause the program first");
    return;
  }
  UpdateFindHistory(true);
  int start = ed->GetSelectionStart(), end = ed->GetSelectionEnd();
  // Replaces only when the selection is exactly one match; otherwise this press just finds the
  // next one. The search also sets the target that ReplaceTarget overwrites.
  if (start < end && SearchCodeRange(start, end) == start && ed->GetTargetEnd() == end) {
    int length = ed->ReplaceTarget(ReplaceText);
    // Keeps the range on the same text: replacing 3 bytes by 5 inside 100 to 200 moves its end to
    // 202.
    if (RangeKept() && start >= SearchRangeStart && end <= SearchRangeEnd)
      SearchRangeEnd += length - (end - start);
    // FindInCode goes on from the selection's end, so the new text is passed over. Replacing a by
    // aa would otherwise match its own result again.
    ed->SetSel(start, start + length);
  }
  FindInCode(false);
}

void ReplaceAllInCode() {
  ReadFindOptions();
  ScintillaView* ed = CodeEditorView();
  if (FindText.empty() || !ReplaceEnabled || !ed) return;
  if (ed->GetReadOnly()) {
    SetStatus("Replace All: stop or pause the program first");
    return;
  }
  UpdateFindHistory(true);
  int lo, hi;
  SearchBounds(ed, lo, hi);
  // Every match is found in the text as it is, then all are replaced in
  // one undo step (a replacement never joins a match made by the ones before).
  std::vector<TextEdit> edits;
  for (int pos = lo; pos < hi;) {
    int found = SearchCodeRange(pos, hi);
    if (found < 0) break;
    int end = ed->GetTargetEnd();
    edits.push_back({found, end, ReplaceText});
    if (end <= pos) break;
    pos = end;
  }
  int n = static_cast<int>(edits.size());
  ed->BeginUndoAction();
  // The result is added as the change in length: three matches of 3 bytes replaced by 5 move hi
  // from 100 to 106, which becomes the kept range's new end below.
  hi += ApplyTextEdits(ed, edits);
  ed->EndUndoAction();
  if (SearchInSelection) SearchRangeEnd = hi;
  SetStatus("Replace All: " + std::to_string(n) + " replaced");
  if (WindowOpen()) SetWindowTitle(kFindWindow, "Find/Replace  -  " + std::to_string(n) + " replaced");
}

// The option and text boxes need no case here, as ReadFindOptions reads them when a search starts.
void HandleFindEvent(const Event& e) {
  switch (e.control) {
    case kReplaceEnableBox:
      ReplaceEnabled = GetControlState(kReplaceEnableBox) != 0;
      UpdateFindButtons();
      if (ReplaceEnabled) SetControlFocus(kReplaceCombo);
      break;
    case kFindNextButton:
      FindInCode(false);
      break;
    case kFindPreviousButton:
      FindInCode(true);
      break;
    case kReplaceButton:
      ReplaceInCode();
      break;
    case kReplaceAllButton:
      ReplaceAllInCode();
      break;
    case kFindCloseButton:
      CloseFindWindow();
      break;
    default:
      break;
  }
}

namespace {

// True means the command belongs here, even when it was refused, as commenting lines is during an
// unpaused run.
bool HandleAidCommand(int command) {
  switch (command) {
    case kCmdFindReplace:
      OpenFindReplace();
      return true;
    case kCmdFindNext:
      RunFindNext(false);
      return true;
    case kCmdFindPrevious:
      RunFindNext(true);
      return true;
    case kCmdFindWindowEnter:
      FindInCode(false);
      return true;
    case kCmdFindWindowClose:
      CloseFindWindow();
      return true;
    case kCmdCapitaliseNow:
      CapitaliseKeywordsNow();
      return true;
    case kCmdCodeAppearance:
      ShowCodeAppearance();
      return true;
    case kCmdFont:
      ChooseCodeFont();
      return true;
    case kCmdMarkComments:
    case kCmdRemoveComments:
      if (ProgramRunsUnpaused())
        SetStatus("Pause or stop the program first");
      else
        CommentSelectedLines(command == kCmdMarkComments);
      return true;
    default:
      return false;
  }
}

}  // namespace

// True also covers events that are taken without acting, such as focus changes of the find
// controls.
bool HandleEditAidsEvent(const Event& e) {
  switch (e.kind) {
    case EventKind::Menu:
      if (e.window == kAppearanceWindow && e.menu == kAppearanceCancel) {
        HideCodeAppearance();
        return true;
      }
      return HandleAidCommand(e.menu);
    case EventKind::Control:
      // Only a click, a new choice or an edit acts; the focus events every
      // control sends would otherwise press a button a second time (or when
      // tabbing onto it or clicking away).
      if (e.control >= kFindLabel && e.control <= kFindWrapBox && e.window == kFindWindow) {
        if (e.type == ControlEventType::Change) HandleFindEvent(e);
        return true;
      }
      if (IsAppearanceControl(e.control)) {
        if (e.type == ControlEventType::Change) HandleAppearanceEvent(e);
        return true;
      }
      return false;
    case EventKind::CloseWindow:
      if (e.window == kFindWindow) {
        CloseFindWindow();
        return true;
      }
      if (e.window == kAppearanceWindow) {
        HideCodeAppearance();
        return true;
      }
      return false;
    default:
      return false;
  }
}
