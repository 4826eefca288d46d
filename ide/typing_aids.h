// Help while typing in the code editor: keywords put into capitals and SUB /
// FUNCTION calls into the spelling of their definition, block completion
// after Enter, auto-indent, commenting selected lines and call tips.
//
// Everything works on the code editor (control kCodeEditor) through the
// typed Scintilla wrapper and reads the styles the colouring has put on the
// text: 1 comment, 2 quoted text, 4 command word, 5 function word, 8 the
// program's own SUB or FUNCTION name. Words inside strings and comments are
// never touched, and every change an aid makes is one undo step.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace plat {
class ScintillaView;
}

// What the aids need from the code editor's colouring and name lists. The
// editor fills these when it sets itself up; a missing function means "no
// such service" (no restyling, no known names, text never being set).
struct EditAidLinks {
  std::function<void(int line)> styleLine;            // colour one line (from 0) again
  std::function<void()> restyleWholeCode;             // colour the whole text again
  // The spelling of a SUB / FUNCTION definition by its upper-case name.
  std::function<bool(const std::string& upperName, std::string& spelling)> lookupSpelling;
  // The upper-case names whose calls should follow their definition; empties the list.
  std::function<std::vector<std::string>()> takeSubsToRecase;
  // Records a spelling as known (so the calls are not re-cased again).
  std::function<void(const std::string& upperName, const std::string& spelling)> noteKnownSpelling;
  std::function<bool()> settingEditorText;            // a loaded text is being put in
  std::function<void(bool on)> setRecasing;           // re-casing names, not the user's edit
  std::function<bool(int line)> inBlockComment;       // the line lies in a /* */ comment
  // Ends the undo step of the user's typing that is still open, so that an
  // aid's change is a step of its own.
  std::function<void()> endTypingStep;
};
extern EditAidLinks EditAids;

// The code editor, or nullptr while it does not exist.
plat::ScintillaView* CodeEditorView();
// True while a program runs and the debugger does not hold it.
bool ProgramRunsUnpaused();

// A character was typed (Scintilla's character-added notification).
void OnCharAdded(int ch);
// Capitals (or the definition's spelling) for the word that ends at end.
void CapitaliseWordAtCaret(int end);
// The caret has left a line the user edited: re-case every word on it.
void RecaseEditedLine(int line);
// Calls of the SUBs and FUNCTIONs whose definition changed take its spelling.
void FixNameCase();
// Options > Capitalise Keywords Now.
void CapitaliseKeywordsNow();
// The indicator (hidden) on a closing line block completion put in, until
// the user's own closing line for the same block takes its place.
constexpr int kIndicInsertedCloser = 10;
// Enter, after the character notifications, all one undo step: with Auto
// Complete on, a completed line that is a closing word (LOOP, NEXT, END IF,
// END SUB...) or a middle one (ELSE, CASE) goes to its opener's indent, and
// a closing word takes the place of the closing line block completion put
// in for that block; then the block is completed or the new line indented
// (one step in after ELSE or CASE).
void OnEnterTyped();
// A character other than Enter was typed. With Auto Complete on, the letter
// that completes a closing word at the start of a line (END SUB, LOOP,
// NEXT...) takes over the closing line block completion put in for that
// block and puts the line at its opener's indent, at once; typed on into
// something else (LOOP into LOOPCOUNT) the line gives the completion's
// closing line and its indent back.
void OnCharTyped();
// The caret is on another line than before (the editor's timer): a taken
// closing line whose line no longer closes its block gives it back (while
// text is selected it is forgotten instead).
void CaretLineChanged(int line);
// Enter after a block opener: the closing line below. True when it changed the text.
bool AutoCompleteBlock();
// Enter when no block was completed: the new line takes the indent above.
void AutoIndent();
// The keyword cased like the word the user typed.
std::string KeywordCase(const std::string& keyword, const std::string& typed);
// Adds (true) or removes (false) an apostrophe at the indent of each selected line.
void CommentSelectedLines(bool add);
// One replacement of the text start..end (byte positions of the text as it
// is before any of the replacements).
struct TextEdit {
  int start, end;
  std::string text;
};
// Applies replacements given in text order, not overlapping, with as few
// changes of the editor as possible (each change costs the editor a pass
// over the text before it), never joining lines that carry markers, so
// breakpoints stay where they are, also after Undo. The caller groups them
// into one undo step. Returns the change in length.
int ApplyTextEdits(plat::ScintillaView* ed, const std::vector<TextEdit>& edits);
// A call tip at a text position (the hover values).
void ShowCallTip(plat::ScintillaView* view, int position, const std::string& text);
