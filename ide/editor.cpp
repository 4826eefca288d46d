// The code editor control: set-up, notifications, margin mouse handling,
// the timer upkeep and the Edit commands.
#include "ide/editor.h"

#include <algorithm>

#include "deploy/checker.h"
#include "ide/code_appearance.h"
#include "ide/code_style.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/settings.h"
#include "ide/typing_aids.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

namespace sci = plat::sci;

// The 0-based range of lines changed since the last timer tick, -1 in the first meaning none.
// TextModified widens it and EditorTimerTick styles it and empties it.
int DirtyFirstLine = -1, DirtyLastLine = 0;
// EditedLine is the line last changed by the user, whose case is put right once the caret leaves
// it; -1 means none is waiting.
int EditedLine = -1, LastCaretLine = -1;
// Raised around changes the program makes itself, so that TextModified does not take them for the
// user's typing.
bool SettingEditorText = false, RecasingCode = false;
bool LineDragActive = false;
// The anchor is the line a margin selection grows from. The last click's line and time are kept to
// recognise a double click; -1 stands for no line.
int LineDragAnchor = -1, LastMarginClickLine = -1;
int64_t LastMarginClickTime = 0;
// 0-based, unlike the source lines of the debugger; set by a right-click or the menu key, -1
// before the first one.
int ContextMenuLine = -1;
EditorHookSet EditorHooks;

namespace {
// A character typed over a selection: the editor deletes the selection and
// inserts the character as one undo action, so the insertion, at the place
// of the deletion, starts no action of its own.
int selectionDeletedAt = -1;    // where the whole selection was just deleted
// Worked out when the insertion is reported and read by CharacterTyped, which Scintilla calls for
// after that report.
bool typedOverSelection = false;
// The undo step of typing that replaced a selection is open: the word typed
// on after it joins it.
bool replacementStepOpen = false;

// Typing that replaces a selection and the typing that goes on after it are
// one undo step, as typing elsewhere is (the editor closes the step of the
// replacement at once, so the first Undo would leave its first character).
// The step is opened before the key that replaces the selection; it ends at
// the first key that types nothing (a move, Backspace, Enter, a shortcut), a
// click, leaving the editor, a change of the text from elsewhere, and before
// a typing aid's change, which is a step of its own as after other typing.
void CloseReplacementStep() {
  if (!replacementStepOpen) return;
  // The flag pairs the one BeginUndoAction of KeyComing with one EndUndoAction, so calling this
  // with no step open does nothing.
  replacementStepOpen = false;
  if (plat::ScintillaView* ed = plat::Scintilla(kCodeEditor)) ed->EndUndoAction();
}

void KeyComing(const plat::SciKey& k) {
  plat::ScintillaView* ed = plat::Scintilla(kCodeEditor);
  if (!ed) return;
  const bool selection = ed->GetSelectionStart() != ed->GetSelectionEnd();
  // Closing comes before opening, so typing over a second selection ends the first step and starts
  // another. Typing x over a selection opens a step, the letters after it meet neither condition
  // and join it, and Backspace closes it.
  if (replacementStepOpen && (!k.typesText || selection)) CloseReplacementStep();
  if (!replacementStepOpen && k.typesText && selection && !ed->GetReadOnly()) {
    ed->BeginUndoAction();
    replacementStepOpen = true;
  }
}

}  // namespace

void ResetEditorState() {
  KeywordStyleMap.clear();
  SubSpellings.clear();
  SubDefinitionLine.clear();
  KnownSubSpellings.clear();
  SubsToRecase.clear();
  DirtyFirstLine = -1;
  DirtyLastLine = 0;
  EditedLine = -1;
  LastCaretLine = -1;
  SettingEditorText = RecasingCode = false;
  LineDragActive = false;
  LineDragAnchor = LastMarginClickLine = -1;
  LastMarginClickTime = 0;
  ContextMenuLine = -1;
  selectionDeletedAt = -1;
  typedOverSelection = false;
  replacementStepOpen = false;
}

plat::ScintillaView* CodeEditor() { return plat::Scintilla(kCodeEditor); }

// ---- Text -------------------------------------------------------------------

Text GetCodeText() {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return {};
  std::string bytes = ed->GetText();
  // Turns CR LF and a lone CR into LF within the same buffer. The write index w does not pass the
  // read index r, so no unread byte is overwritten: the four bytes a, CR, LF, b become a, LF, b
  // with w ending at 3.
  size_t w = 0;
  for (size_t r = 0; r < bytes.size(); ++r) {
    if (bytes[r] == '\r') {
      bytes[w++] = '\n';
      if (r + 1 < bytes.size() && bytes[r + 1] == '\n') ++r;
    } else {
      bytes[w++] = bytes[r];
    }
  }
  bytes.resize(w);
  return BytesToText(bytes);
}

void SetEditorText(const Text& text) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  // An open undo step must end before the text is replaced and the undo history is emptied.
  CloseReplacementStep();
  SettingEditorText = true;
  // Scintilla refuses changes to a read-only text. The editor is left writable afterwards, so a
  // caller that wants it locked has to lock it again.
  ed->SetReadOnly(false);
  ed->SetText(TextToUtf8(text));
  // Without this, Undo would bring back the program that was in the editor before.
  ed->EmptyUndoBuffer();
  SettingEditorText = false;
  // The pending range can be dropped because the whole text is restyled below.
  DirtyFirstLine = -1;
  KnownSubSpellings.clear();
  RebuildSubList(false);
  RestyleWholeCode();
}

Text GetEditorTextRange(int start, int end) {
  Text out;
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return out;
  for (int p = start; p < end; ++p) out.push_back(static_cast<char16_t>(ed->GetCharAt(p)));
  return out;
}

int GetLineCount() {
  plat::ScintillaView* ed = CodeEditor();
  return ed ? ed->GetLineCount() : 0;
}

bool HasEditorSelection() {
  plat::ScintillaView* ed = CodeEditor();
  return ed && ed->GetSelectionStart() != ed->GetSelectionEnd();
}

bool IsEditorReadOnly() {
  plat::ScintillaView* ed = CodeEditor();
  return ed && ed->GetReadOnly();
}

// The selection has to run from the line's start to the start of the next one, line end included,
// or to the end of the text on the last line. This is the range SelectLines makes for a single
// line; an empty last line counts as not selected.
bool IsWholeLineSelected(int line) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed || line < 0 || line >= ed->GetLineCount()) return false;
  int start = ed->GetSelectionStart(), end = ed->GetSelectionEnd();
  if (start == end) return false;
  int lineEnd = line + 1 < ed->GetLineCount() ? ed->PositionFromLine(line + 1) : ed->GetLength();
  return start == ed->PositionFromLine(line) && end == lineEnd;
}

void SelectLines(int a, int b) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  int low = std::max(std::min(a, b), 0);
  int high = std::max(a, b);
  int last = ed->GetLineCount() - 1;
  low = std::min(low, last);
  int start = ed->PositionFromLine(low);
  int end = high + 1 <= last ? ed->PositionFromLine(high + 1) : ed->GetLength();
  if (a < b)
    ed->SetSel(start, end);
  else
    ed->SetSel(end, start);
}

// ---- Set-up -----------------------------------------------------------------

void SetupEditorMargins() {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  // With the container as lexer, Scintilla colours nothing itself but sends SCN_STYLENEEDED, which
  // EditorNotify answers with StyleLines.
  ed->SetLexerContainer();
  ed->SetCodePage(sci::SC_CP_UTF8);
  // The built-in menu is off because EditorMouse asks for the program's own.
  ed->UsePopUp(false);
  // Every line keeps its layout between paints, not only the caret's: a
  // long line (a program may be a megabyte in one) is laid out once, not at
  // every paint while the caret stands elsewhere. The layouts take a few
  // times the program's size, at most some tens of MB.
  ed->SetLayoutCache(sci::SC_CACHE_DOCUMENT);

  ed->SetMarginType(0, sci::SC_MARGIN_NUMBER);
  ed->SetMarginMask(0, 0);
  ed->SetMarginType(1, sci::SC_MARGIN_SYMBOL);
  ed->SetMarginWidth(1, 16);
  // 25 is 11001 in binary, so this margin draws markers 0, 3 and 4. A marker in no margin's mask
  // colours the background of its line instead; a new margin symbol needs its bit added here.
  ed->SetMarginMask(1, 25);
  ed->SetMarginWidth(2, 0);
  ed->SetMarginMask(2, 0);
  // Without this, clicks in the two margins would send no SCN_MARGINCLICK, and neither line
  // selection nor the breakpoint double click would work.
  ed->SetMarginSensitive(0, true);
  ed->SetMarginSensitive(1, true);

  ed->MarkerDefine(kMarkBreakpoint, sci::SC_MARK_CIRCLE);
  ed->MarkerSetFore(kMarkBreakpoint, Rgb(150, 0, 0));
  ed->MarkerSetBack(kMarkBreakpoint, Rgb(220, 30, 30));
  ed->MarkerDefine(kMarkBreakpointLine, sci::SC_MARK_BACKGROUND);
  ed->MarkerSetBack(kMarkBreakpointLine, Rgb(255, 200, 200));
  ed->MarkerDefine(kMarkCurrentLine, sci::SC_MARK_BACKGROUND);
  ed->MarkerSetBack(kMarkCurrentLine, Rgb(255, 240, 140));
  ed->MarkerDefine(kMarkCurrentArrow, sci::SC_MARK_SHORTARROW);
  ed->MarkerSetFore(kMarkCurrentArrow, Rgb(120, 80, 0));
  ed->MarkerSetBack(kMarkCurrentArrow, Rgb(240, 180, 0));
  ed->MarkerDefine(kMarkProblem, sci::SC_MARK_CHARACTER + '!');
  ed->MarkerSetFore(kMarkProblem, Rgb(220, 0, 0));
  ed->MarkerSetBack(kMarkProblem, Rgb(238, 238, 238));

  ed->IndicSetStyle(kIndicProblem, sci::INDIC_SQUIGGLE);
  ed->IndicSetFore(kIndicProblem, Rgb(230, 0, 0));
  ed->IndicSetStyle(kIndicStatement, sci::INDIC_STRAIGHTBOX);
  ed->IndicSetFore(kIndicStatement, Rgb(200, 120, 0));
  ed->IndicSetAlpha(kIndicStatement, 110);
  ed->IndicSetOutlineAlpha(kIndicStatement, 255);
  ed->IndicSetUnder(kIndicStatement, true);
  // Hidden indicators draw nothing; this one just tags ranges of text.
  ed->IndicSetStyle(kIndicInsertedCloser, sci::INDIC_HIDDEN);

  ed->SetTabWidth(2);
  ed->SetIndent(2);
  ed->SetUseTabs(false);
  ed->SetTabIndents(true);
  ed->SetBackspaceUnindents(true);
  ed->SetWrapVisualFlags(sci::SC_WRAPVISUALFLAG_END | sci::SC_WRAPVISUALFLAG_MARGIN);
  ed->SetWrapIndentMode(sci::SC_WRAPINDENT_INDENT);
  ed->SetWrapStartIndent(2);
  // Line ends typed in the editor are CR LF; GetCodeText reduces them to LF for the rest of the
  // program.
  ed->SetEolMode(sci::SC_EOL_CRLF);
}

void SetLineNumberMargin(plat::ScintillaView& editor) {
  // Measured from a sample text in the current font, so it has to be called again after a change
  // of font or zoom.
  editor.SetMarginWidth(0, editor.TextWidth(sci::STYLE_LINENUMBER, "_99999"));
}

// The table is read by fixed row numbers up to 14, so it needs at least 15 entries in the order
// used here.
void SetEditorStyles(plat::ScintillaView& ed, const CodeStyleEntry* table, bool codeEditor) {
  const bool fontBold = (CodeFontStyle & 256) != 0, fontItalic = (CodeFontStyle & 512) != 0;
  const std::string font = CodeFontName.empty() ? "Consolas" : CodeFontName;
  ed.StyleSetFont(sci::STYLE_DEFAULT, font);
  ed.StyleSetSize(sci::STYLE_DEFAULT, CodeFontSize > 0 ? CodeFontSize : 10);
  ed.StyleSetBold(sci::STYLE_DEFAULT, fontBold);
  ed.StyleSetItalic(sci::STYLE_DEFAULT, fontItalic);
  ed.StyleSetFore(sci::STYLE_DEFAULT, table[0].textColour);
  ed.StyleSetBack(sci::STYLE_DEFAULT, table[9].backColour);
  // Copies the default style over every other style. The default must therefore be complete before
  // this call, and the single styles can be set just after it.
  ed.StyleClearAll();

  // Pairs of table row and Scintilla style number: row 3 goes to style 1, row 13 to style 8. The
  // two numberings differ, so StyleLines and this list must agree on the style numbers.
  static const int kKindToStyle[][2] = {{0, 0}, {1, 4}, {2, 5}, {3, 1}, {4, 2},
                                        {5, 3}, {6, 6}, {7, 7}, {13, 8}};
  for (const auto& [kind, style] : kKindToStyle) {
    const CodeStyleEntry& e = table[kind];
    ed.StyleSetFore(style, e.textColour);
    // A bold or italic code font applies throughout; a table row can add the attribute but not
    // take it away.
    ed.StyleSetBold(style, e.bold || fontBold);
    ed.StyleSetItalic(style, e.italic || fontItalic);
    // With capitalising off the words show as they were typed.
    ed.StyleSetCase(style, AutoCaps ? e.capitals : sci::SC_CASE_MIXED);
    if (!e.fontName.empty()) ed.StyleSetFont(style, e.fontName);
  }

  ed.StyleSetFore(sci::STYLE_LINENUMBER, table[8].textColour);
  ed.StyleSetBack(sci::STYLE_LINENUMBER, table[8].backColour);
  // Replaces the starting colours from SetupEditorMargins, which is why that has to run before the
  // styles are applied.
  ed.MarkerSetBack(kMarkCurrentLine, table[10].backColour);
  ed.MarkerSetBack(kMarkBreakpointLine, table[11].backColour);
  ed.SetSelBack(true, table[12].backColour);
  ed.SetCaretFore(table[0].textColour);

  const CodeStyleEntry& tip = table[14];
  ed.StyleSetFore(sci::STYLE_CALLTIP, tip.textColour);
  ed.StyleSetBack(sci::STYLE_CALLTIP, tip.backColour);
  ed.StyleSetBold(sci::STYLE_CALLTIP, tip.bold);
  ed.StyleSetItalic(sci::STYLE_CALLTIP, tip.italic);
  if (!tip.fontName.empty()) ed.StyleSetFont(sci::STYLE_CALLTIP, tip.fontName);
  // Makes call tips use STYLE_CALLTIP, set just above, instead of the default style.
  ed.CallTipUseStyle(0);
  ed.CallTipSetBack(tip.backColour);
  ed.CallTipSetFore(tip.textColour);

  // 10000000 is Scintilla's value for no dwell events, so hover values stay off. Other views that
  // borrow these styles keep their own dwell time.
  if (codeEditor) ed.SetMouseDwellTime(HoverValues ? HoverDelay : 10000000);
}

void ApplyCodeStyles() {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  SetEditorStyles(*ed, CodeStyle, true);
  SetLineNumberMargin(*ed);
  RestyleWholeCode();
}

void ApplyEditorOptions() {
  if (plat::IsMenu(kMainMenuBar)) {
    plat::SetMenuItemChecked(kMainMenuBar, kCmdWordWrap, EditorWordWrap);
    plat::SetMenuItemChecked(kMainMenuBar, kCmdAutoCaps, AutoCaps);
  }
  if (plat::ScintillaView* ed = CodeEditor()) ed->SetWrapMode(EditorWordWrap ? sci::SC_WRAP_WORD : sci::SC_WRAP_NONE);
}

// ---- Notifications ------------------------------------------------------------

namespace {

void MarginClick(plat::ScintillaView& ed, const plat::SciNotification& n) {
  int line = ed.LineFromPosition(n.position);
  int64_t now = plat::MsClock();
  // A second click on the same line within the double-click time toggles the breakpoint, passed as
  // a 1-based line. Forgetting the line afterwards makes a quick third click count as a first one.
  if (line == LastMarginClickLine && now - LastMarginClickTime <= plat::DoubleClickTime()) {
    if (EditorHooks.toggleBreakpoint) EditorHooks.toggleBreakpoint(line + 1);
    LastMarginClickLine = -1;
    LineDragAnchor = -1;
    LineDragActive = false;
    // Takes away the line selection that the first click of the pair made.
    ed.GotoPos(ed.PositionFromLine(line));
    return;
  }
  LastMarginClickLine = line;
  LastMarginClickTime = now;
  // Shift extends from the existing anchor and leaves it in place, so further Shift clicks grow or
  // shrink the same selection.
  if ((n.modifiers & sci::SCMOD_SHIFT) && LineDragAnchor >= 0) {
    SelectLines(LineDragAnchor, line);
  } else if (IsWholeLineSelected(line)) {
    LineDragAnchor = -1;
    ed.GotoPos(ed.PositionFromLine(line));
    // The click only deselects; no drag starts from it.
    LineDragActive = false;
    return;
  } else {
    LineDragAnchor = line;
    SelectLines(line, line);
  }
  // While the button is held the editor keeps the mouse (Qt's implicit grab).
  LineDragActive = true;
}

void TextModified(plat::ScintillaView& ed, const plat::SciNotification& n) {
  if (!(n.modificationType & (sci::SC_MOD_INSERTTEXT | sci::SC_MOD_DELETETEXT))) return;
  int f = ed.LineFromPosition(n.position);
  int g = n.linesAdded > 0 ? f + n.linesAdded : f;
  if (DirtyFirstLine == -1 || DirtyFirstLine > f) DirtyFirstLine = f;
  if (DirtyLastLine < g) DirtyLastLine = g;
  NoteEditedLine(f);
  if (!SettingEditorText && !RecasingCode) EditedLine = f;
  if (SettingEditorText) return;
  // Comparing the whole text is skipped while a program runs and is not paused.
  if (RunState != kStopped && !Paused) return;
  // The comparison is with the saved text, so undoing back to it clears the modified state again.
  // The title is redrawn just when the state flips.
  bool differs = GetCodeText() != SavedProgramText;
  if (differs != ProgramModified) {
    ProgramModified = differs;
    UpdateWindowTitle();
  }
}

// Follows the user's changes to tell a selection replaced by typing.
void NoteSelectionReplacement(plat::ScintillaView& ed, const plat::SciNotification& n) {
  // With positions 10 to 14 selected, a deletion of 4 at 10 is noted as 10. A user insertion at 10
  // that does not start an undo action then counts as typed over the selection; any insertion
  // clears the note, so the next character is ordinary typing.
  if (n.modificationType & sci::SC_MOD_BEFOREDELETE) {
    const bool wholeSelection = n.length > 0 && ed.GetSelectionStart() == n.position &&
                                ed.GetSelectionEnd() == n.position + n.length;
    selectionDeletedAt = wholeSelection ? n.position : -1;
  } else if (n.modificationType & sci::SC_MOD_INSERTTEXT) {
    typedOverSelection = (n.modificationType & sci::SC_PERFORMED_USER) && selectionDeletedAt == n.position &&
                         !(n.modificationType & sci::SC_STARTACTION);
    selectionDeletedAt = -1;
  }
}

// A typed character's aids; none for one that replaced a selection, which
// holds just what was typed.
void CharacterTyped(int ch) {
  if (typedOverSelection) return;
  OnCharAdded(ch);
  if (ch == '\n')
    OnEnterTyped();
  else
    OnCharTyped();
}

void EditorNotify(const plat::SciNotification& n) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  switch (n.code) {
    case sci::SCN_MARGINCLICK:
      MarginClick(*ed, n);
      break;
    case sci::SCN_DWELLSTART:
      if (EditorHooks.showHoverValue) EditorHooks.showHoverValue(n.position);
      break;
    case sci::SCN_DWELLEND:
      ed->CallTipCancel();
      break;
    case sci::SCN_ZOOM:
      EditorZoom = ed->GetZoom();
      // Zooming changes the width of the digits, so the margin is measured again.
      SetLineNumberMargin(*ed);
      break;
    case sci::SCN_STYLENEEDED:
      // Starts at the line where styling last stopped, since that line may be styled in part.
      StyleLines(ed->LineFromPosition(ed->GetEndStyled()), ed->LineFromPosition(n.position));
      break;
    case sci::SCN_CHARADDED:
      CharacterTyped(n.ch);
      break;
    case sci::SCN_MODIFIED:
      NoteSelectionReplacement(*ed, n);
      TextModified(*ed, n);
      break;
    default:
      break;
  }
}

// Returns true when the event was dealt with here; a move outside a margin drag and both ends of a
// drag are passed on with false.
bool EditorMouse(const plat::SciMouse& m) {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return false;
  if (m.kind == plat::SciMouse::LeftDown || m.kind == plat::SciMouse::CaptureLost ||
      m.kind == plat::SciMouse::ContextMenu)
    CloseReplacementStep();
  switch (m.kind) {
    case plat::SciMouse::Move: {
      if (!LineDragActive) return false;
      int line = ed->LineFromPosition(ed->PositionFromPoint(m.x, m.y));
      // Above the view the nearest position is still in the top visible line; going one line
      // further up lets ScrollCaret scroll while the mouse is held there.
      if (m.y < 0 && line > 0) --line;
      SelectLines(LineDragAnchor, line);
      ed->ScrollCaret();
      return true;
    }
    case plat::SciMouse::LeftUp:
    case plat::SciMouse::CaptureLost:
      LineDragActive = false;
      return false;
    case plat::SciMouse::ContextMenu: {
      // The menu key has no mouse position to go by, so the caret's line is used. The menu is
      // opened later from the posted event, not inside this mouse handler.
      int pos = m.byKeyboard ? ed->GetCurrentPos() : ed->PositionFromPoint(m.x, m.y);
      ContextMenuLine = ed->LineFromPosition(pos);
      plat::Event e;
      e.kind = plat::EventKind::Control;
      e.window = kMainWindow;
      e.control = kCodeEditor;
      e.type = plat::ControlEventType::ContextMenu;
      plat::PostEvent(e);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

namespace {

// The editor's services for the typing aids, the Code Appearance window and
// the checker.
void InstallEditorLinks() {
  EditAids.styleLine = StyleLine;
  EditAids.restyleWholeCode = RestyleWholeCode;
  EditAids.lookupSpelling = [](const std::string& upper, std::string& spelling) {
    auto found = SubSpellings.find(upper);
    if (found == SubSpellings.end()) return false;
    spelling = found->second;
    return true;
  };
  EditAids.takeSubsToRecase = [] {
    std::vector<std::string> names;
    // The swap hands the names over and empties the queue in one go, so a name is not recased
    // twice for one entry.
    names.swap(SubsToRecase);
    return names;
  };
  EditAids.noteKnownSpelling = [](const std::string& upper, const std::string& spelling) {
    KnownSubSpellings[upper] = spelling;
  };
  EditAids.settingEditorText = [] { return SettingEditorText; };
  EditAids.setRecasing = [](bool on) { RecasingCode = on; };
  EditAids.inBlockComment = IsBlockCommentLine;
  EditAids.endTypingStep = CloseReplacementStep;
  Appearance.setEditorStyles = [](plat::ScintillaView* view, const CodeStyleEntry* table) {
    // The comparison tells the real editor from other views, which must not get its dwell time.
    if (view) SetEditorStyles(*view, table, view == CodeEditor());
  };
  Appearance.setLineNumberMargin = [](plat::ScintillaView* view) {
    if (view) SetLineNumberMargin(*view);
  };
  Appearance.applyCodeStyles = ApplyCodeStyles;
  CheckerHooks.clearErrorMarks = ClearProblemMarks;
  CheckerHooks.markProblemLine = MarkProblemLine;
  CheckerHooks.showLine = ShowEditorLine;
}

}  // namespace

// Takes a 1-based line and ignores one outside the text. The squiggle starts after the
// indentation; a blank line gets the margin sign alone.
void MarkProblemLine(int sourceLine) {
  plat::ScintillaView* ed = CodeEditor();
  int line = sourceLine - 1;
  if (!ed || line < 0 || line >= ed->GetLineCount()) return;
  ed->MarkerAdd(line, kMarkProblem);
  int start = ed->GetLineIndentPosition(line), end = ed->GetLineEndPosition(line);
  if (end > start) {
    ed->SetIndicatorCurrent(kIndicProblem);
    ed->IndicatorFillRange(start, end - start);
  }
}

void ClearProblemMarks() {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  ed->MarkerDeleteAll(kMarkProblem);
  // Clearing acts on the current indicator, so the right one has to be chosen first or another
  // kind of mark would be wiped.
  ed->SetIndicatorCurrent(kIndicProblem);
  ed->IndicatorClearRange(0, ed->GetLength());
}

void ShowEditorLine(int sourceLine) {
  plat::ScintillaView* ed = CodeEditor();
  int line = sourceLine - 1;
  if (!ed || line < 0 || line >= ed->GetLineCount()) return;
  ed->EnsureVisibleEnforcePolicy(line);
  ed->GotoLine(line);
}

// Margins and markers come before the styles, which override some of their colours, and the zoom
// comes after them, with the margin measured once more at the new size.
void SetupCodeEditor() {
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return;
  InstallEditorLinks();
  ed->SetNotifyHandler(EditorNotify);
  ed->SetMouseHandler(EditorMouse);
  ed->SetKeyHandler(KeyComing);
  SetupEditorMargins();
  ApplyCodeStyles();
  if (EditorZoom != 0) {
    ed->SetZoom(EditorZoom);
    SetLineNumberMargin(*ed);
  }
  ApplyEditorOptions();
}

// ---- Timer and commands -------------------------------------------------------

void EditorTimerTick() {
  plat::ScintillaView* ed = CodeEditor();
  if (DirtyFirstLine >= 0) {
    int last = GetLineCount() - 1;
    // Lines may have been deleted since they were noted: with 40 to 60 pending and 50 lines left,
    // the range ends at 49.
    if (DirtyLastLine > last) DirtyLastLine = last;
    if (DirtyLastLine >= DirtyFirstLine) StyleLines(DirtyFirstLine, DirtyLastLine);
    // Emptied before the steps below, so that changes they make to the text are noted for the next
    // tick and not lost.
    DirtyFirstLine = -1;
    DirtyLastLine = 0;
    if (RebuildSubList(true)) RestyleWholeCode();
    if (!SubsToRecase.empty()) {
      // While the flag is up, changes of case do not set EditedLine, which would queue the line
      // for recasing again.
      RecasingCode = true;
      FixNameCase();
      RecasingCode = false;
    }
  }
  if (!ed) return;
  int caretLine = ed->LineFromPosition(ed->GetCurrentPos());
  // What follows is for a caret that has moved to another line; while it stays on one line its
  // words are left alone as they are being typed.
  if (caretLine == LastCaretLine) return;
  LastCaretLine = caretLine;
  CaretLineChanged(caretLine);
  if (RebuildSubList(true)) RestyleWholeCode();
  if (EditedLine >= 0 && EditedLine != caretLine) RecaseEditedLine(EditedLine);
  // Cleared after the recasing, so a change made by it leaves no line pending.
  EditedLine = -1;
  if (!SubsToRecase.empty()) {
    RecasingCode = true;
    FixNameCase();
    RecasingCode = false;
  }
}

bool DoEditCommand(int item) {
  // Relies on the edit commands having consecutive numbers. True means the number was an edit
  // command, even if there was no editor to act on.
  if (item < kCmdCut || item > kCmdRedo) return false;
  plat::ScintillaView* ed = CodeEditor();
  if (!ed) return true;
  bool writable = !ed->GetReadOnly();
  // Ends the open typing step first, so Undo takes back the replacement and the typing after it
  // together.
  CloseReplacementStep();
  switch (item) {
    case kCmdCut: if (writable) ed->Cut(); break;
    case kCmdPaste: if (writable) ed->Paste(); break;
    case kCmdUndo: if (writable) ed->Undo(); break;
    case kCmdRedo: if (writable) ed->Redo(); break;
    case kCmdCopy: ed->Copy(); break;
    case kCmdSelectAll: ed->SelectAll(); break;
    default: break;
  }
  // The command may have come from a menu or button, so the focus is put back for typing to go on.
  ed->SetFocus();
  return true;
}

// Copy needs just a selection, so it stays available in a read-only text, while Cut and Paste need
// a writable one.
void UpdateContextMenuItems(int menu) {
  if (!plat::IsMenu(menu)) return;
  bool selection = HasEditorSelection(), readOnly = IsEditorReadOnly();
  plat::ScintillaView* ed = CodeEditor();
  plat::DisableMenuItem(menu, kCmdCopy, !selection);
  plat::DisableMenuItem(menu, kCmdCut, !selection || readOnly);
  plat::DisableMenuItem(menu, kCmdPaste, readOnly || !ed || !ed->CanPaste());
}
