// The AUTOSAVE window's behaviour: F1 / F2 / Esc and its buttons take the
// typed text into program memory or leave it unchanged.
#include "board/storage/autosave_window.h"

#include "board/services.h"
#include "board/storage/autosave.h"
#include "ide/hardware_use.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

namespace {

// Both options outlive the statement: the window opens with them, and FinishAutosave reads them
// later, when an event ends the typing.
bool autosaveCrunch = false;
bool autosaveAppend = false;

const char16_t* const kCancelled = u"AUTOSAVE cancelled: program memory unchanged";

// Menu keys, buttons and closing the window all end in FinishAutosave with 0 cancel, 1 save or 2
// save and run. False tells the caller the event was not used.
bool HandleAutosaveEvent(const plat::Event& e) {
  using plat::EventKind;
  if (e.kind == EventKind::CloseWindow) {
    FinishAutosave(0);
    return true;
  }
  // -1 stands for no match, because 0 is already the cancel choice.
  int choice = -1;
  if (e.kind == EventKind::Menu) {
    if (e.menu == kCmdAutosaveSave) choice = 1;
    else if (e.menu == kCmdAutosaveSaveRun) choice = 2;
    else if (e.menu == kCmdAutosaveCancel) choice = 0;
  } else if (e.kind == EventKind::Control && e.type == plat::ControlEventType::Change) {
    if (e.control == kAutosaveSaveButton) choice = 1;
    else if (e.control == kAutosaveSaveRunButton) choice = 2;
    else if (e.control == kAutosaveCancelButton) choice = 0;
  }
  if (choice < 0) return false;
  FinishAutosave(choice);
  return true;
}

}  // namespace

void OpenAutosaveWindow(bool crunch, bool append) {
  // Checked before the options are stored, so a missing window leaves them as they were.
  if (!plat::IsWindow(kAutosaveWindow)) return SetStatus("AUTOSAVE: the AUTOSAVE window is not available");
  autosaveCrunch = crunch;
  autosaveAppend = append;
  plat::SetControlText(kAutosaveHint, TextToUtf8(AutosaveHint(crunch, append)));
  plat::SetControlText(kAutosaveText, "");
  ActivateToolWindow(kAutosaveWindow);
  plat::SetControlFocus(kAutosaveText);
}

// The typed text replaces or extends the program; its size counts every line
// break as CR LF, as the board reports it.
void FinishAutosave(int choice) {
  // The window is hidden first, whatever the choice; its text control is still read below.
  plat::ShowWindow(kAutosaveWindow, false);
  Ide().ActivateMainWindow();
  if (choice == 0) return AddOutputLine(kCancelled);
  Text text = TypedProgramText(BytesToText(plat::GetControlText(kAutosaveText)), autosaveCrunch);
  // A program still running is ended before its text is replaced, with its waiting console output
  // flushed first.
  if (RunState != kStopped) {
    FlushConsoleOutput();
    Ide().MarkCurrentLine(0);
    EndProgramRun(u"Stopped");
  }
  Text whole;
  if (autosaveAppend) {
    whole = AppendedProgram(GetCodeText(), text);
    SetEditorText(whole);
    // Compared rather than just set: appending nothing to a saved program that ends in LF leaves
    // it unmodified.
    ProgramModified = whole != SavedProgramText;
    UpdateWindowTitle();
    DetectUsedHardware();
  } else {
    if (!LoadProgramIntoEditor(text, std::string())) return AddOutputLine(kCancelled);
    ResetInterpreterState();
    whole = text;
  }
  // With APPEND the size covers the old program too; "A", a line break and "B" count as 4 bytes.
  Text size = IntToText(TextByteSizeCrLf(whole));
  AddOutputLine(u"Saved " + size + u" bytes");
  LogActivity(u"AUTOSAVE (" + size + u" bytes)");
  if (choice == 2) {
    // Save and Run only leaves a request here; the program is not started from inside this
    // function.
    DeferredAction = kDeferRun;
    DeferredChainKeep = false;
  } else {
    ResetProgramState();
  }
}

void InstallAutosaveWindow() { SetWindowEventHandler(kAutosaveWindow, HandleAutosaveEvent); }
