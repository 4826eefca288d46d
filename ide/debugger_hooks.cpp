// The debugger's side of the code editor: the context menu's breakpoint items
// and the hooks through which the editor and the program-file code reach the
// breakpoints, the current-line marks and the hover values.
#include <string>
#include <vector>

#include "ide/debugger.h"
#include "ide/editor.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/variables_view.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

// The line the program is paused on wins over the line clicked, so the menu acts on it wherever
// the pointer was. Results are 1-based: ContextMenuLine 4 gives 5 if that line has a breakpoint,
// and 0 means there is nothing to clear.
int BreakpointMenuLine() {
  if (RunState != kStopped && Paused && MarkedLine > 0 && HasBreakpointMarker(MarkedLine)) return MarkedLine;
  if (ContextMenuLine >= 0 && HasBreakpointMarker(ContextMenuLine + 1)) return ContextMenuLine + 1;
  return 0;
}

void ShowBreakpointMenu() {
  if (!plat::IsMenu(kEditorPopupMenu)) return;
  const int n = BreakpointMenuLine();
  plat::SetMenuItemText(kEditorPopupMenu, kCmdClearBreakpoint,
                        n == 0 ? "Clear Breakpoint" : "Clear Breakpoint (line " + std::to_string(n) + ")");
  plat::DisableMenuItem(kEditorPopupMenu, kCmdClearBreakpoint, n == 0);
  plat::ScintillaView* ed = plat::Scintilla(kCodeEditor);
  // MarkerNext takes a bit mask of markers, not a marker number, hence the shift; a negative
  // result means that no line carries one.
  const bool any = ed && ed->MarkerNext(0, 1 << kMarkBreakpoint) >= 0;
  plat::DisableMenuItem(kEditorPopupMenu, kCmdClearAllBreakpoints, !any);
  UpdateContextMenuItems(kEditorPopupMenu);
  plat::DisplayPopupMenu(kEditorPopupMenu, kMainWindow);
}

// The line is worked out again here, not kept from when the menu opened. BreakpointMenuLine gives
// just lines that carry a breakpoint, so the toggle is not asked for a bare line.
void ClearBreakpointCommand() {
  const int n = BreakpointMenuLine();
  if (n > 0) ToggleBreakpoint(n);
}

void InstallDebugger() {
  EditorHooks.toggleBreakpoint = [](int line) { ToggleBreakpoint(line); };
  EditorHooks.showHoverValue = [](int pos) { ShowHoverValue(pos); };
  EditorHooks.showBreakpointMenu = [] { ShowBreakpointMenu(); };
  ProgramFileHooks.clearLineMarkers = [] { ClearLineMarkers(); };
  ProgramFileHooks.clearCurrentLine = [] { MarkCurrentLine(0); };
  ProgramFileHooks.clearErrorMarks = [] { ClearErrorMarks(); };
  // Gives 0-based lines in rising order. The search goes on from line + 1 because MarkerNext also
  // tests the line it starts on.
  ProgramFileHooks.breakpointLines = [] {
    std::vector<int> lines;
    if (plat::ScintillaView* ed = plat::Scintilla(kCodeEditor))
      for (int line = ed->MarkerNext(0, 1 << kMarkBreakpoint); line >= 0;
           line = ed->MarkerNext(line + 1, 1 << kMarkBreakpoint))
        lines.push_back(line);
    return lines;
  };
  ProgramFileHooks.setBreakpoint = [](int line0) {
    if (plat::ScintillaView* ed = plat::Scintilla(kCodeEditor)) {
      // A line that already has a breakpoint is passed over, since Scintilla stacks repeated
      // markers on a line.
      if (line0 < 0 || line0 >= ed->GetLineCount() || HasBreakpointMarker(line0 + 1)) return;
      AddBreakpointMarkers(ed, line0);
    }
  };
}
