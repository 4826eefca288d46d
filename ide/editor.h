// The code editor: the Scintilla control (control 13 of the main window)
// with its margins, marks, MMBasic colouring, the list of the program's own
// SUB and FUNCTION names, its notifications and margin mouse handling, and
// the Edit commands. Everything goes through plat::ScintillaView.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interp/program/text.h"

namespace plat {
class ScintillaView;
struct Event;
}  // namespace plat
struct CodeStyleEntry;

// Marker, indicator and style numbers of the editor.
enum EditorMarker {
  kMarkBreakpoint = 0,
  kMarkBreakpointLine = 1,
  kMarkCurrentLine = 2,
  kMarkCurrentArrow = 3,
  kMarkProblem = 4,
};
// (Indicator 10 is the typing aids': kIndicInsertedCloser.)
enum EditorIndicator { kIndicProblem = 8, kIndicStatement = 9 };
enum EditorStyle {
  kStyleNormal = 0,
  kStyleComment = 1,
  kStyleString = 2,
  kStyleNumber = 3,
  kStyleCommand = 4,
  kStyleFunction = 5,
  kStyleOperator = 6,
  kStyleLabel = 7,
  kStyleSubName = 8,
};

// ---- Editor state -------------------------------------------------------------
extern std::unordered_map<std::string, int> KeywordStyleMap;   // upper-case word -> 4 or 5
extern std::map<std::string, std::string> SubSpellings;        // upper-case name -> spelling
extern std::map<std::string, int> SubDefinitionLine;           // upper-case name -> line (0-based)
extern std::map<std::string, std::string> KnownSubSpellings;   // spelling the calls already use
extern std::vector<std::string> SubsToRecase;                  // upper-case names
extern int DirtyFirstLine, DirtyLastLine;
extern int EditedLine, LastCaretLine;
extern bool SettingEditorText, RecasingCode;
extern bool LineDragActive;
extern int LineDragAnchor, LastMarginClickLine;
extern int64_t LastMarginClickTime;
extern int ContextMenuLine;

// What other parts of the IDE do for the editor (breakpoints, hover values,
// the context menu). Unset hooks do nothing.
struct EditorHookSet {
  std::function<void(int sourceLine)> toggleBreakpoint;  // 1-based line
  std::function<void(int scintillaPos)> showHoverValue;
  std::function<void()> showBreakpointMenu;              // the editor's context menu
};
extern EditorHookSet EditorHooks;

// Every global above back to its start value (the hooks stay).
void ResetEditorState();

// The editor's wrapper, or nullptr when the editor does not exist.
plat::ScintillaView* CodeEditor();

// ---- Set-up -----------------------------------------------------------------
// Everything the control needs once it exists: handlers, margins, marks,
// styles, zoom and options.
void SetupCodeEditor();
void SetupEditorMargins();
void SetEditorStyles(plat::ScintillaView& editor, const CodeStyleEntry* table, bool codeEditor);
void SetLineNumberMargin(plat::ScintillaView& editor);
void ApplyCodeStyles();
void ApplyEditorOptions();

// ---- Text -------------------------------------------------------------------
Text GetCodeText();
void SetEditorText(const Text& text);
Text GetEditorTextRange(int start, int end);
int GetLineCount();
bool HasEditorSelection();
bool IsEditorReadOnly();
bool IsWholeLineSelected(int line);
void SelectLines(int a, int b);

// ---- Colouring --------------------------------------------------------------
// The styles of one line's bytes as runs (length, style) in order; `emit`
// is called once per token. Used by StyleLine and by tests.
void StyleLineBytes(std::string_view bytes, const std::function<void(int length, int style)>& emit);
// /* */ comments: every line from one whose text starts with "/*" to the
// next that starts with "*/" is comment, as the loader reads it; each
// line's state (open at its end) is kept in the editor.
void StyleLine(int line);
void StyleLines(int first, int last);
// A line was changed: the comment states from it on are worked out again.
void NoteEditedLine(int line);
// The line lies in a /* */ comment (its opening and closing lines too).
bool IsBlockCommentLine(int line);
void RestyleWholeCode();
void BuildKeywordStyles();
bool RebuildSubList(bool fromTyping);

// ---- Events -----------------------------------------------------------------
// The editor's part of the 60 ms timer.
void EditorTimerTick();
// Edit menu items 162 to 167; true when the item was one of them.
bool DoEditCommand(int item);
// The checker's marks: marker 4 and indicator 8 on a source line (from 1),
// all of them removed, and the caret put on a line.
void MarkProblemLine(int sourceLine);
void ClearProblemMarks();
void ShowEditorLine(int sourceLine);
// Enables the editor pop-up menu's Cut, Copy and Paste.
void UpdateContextMenuItems(int menu);
