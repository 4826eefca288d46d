// The program file shown in the code editor: reading, writing, noticing
// outside changes, asking before unsaved edits are lost, the recent files
// and the main window's title.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "interp/program/text.h"

// The whole editor text with LF line ends (the editor's, ide/editor.h).
Text GetCodeText();
// Replaces the editor text without an undo step (ide/editor.h).
void SetEditorText(const Text& text);

extern std::string ProgramPath;       // the open program file, empty when untitled
extern TextEncoding ProgramEncoding;  // how the file was read, and so how Save writes it
extern Text SavedProgramText;         // the code as last loaded or saved (LF line ends)
extern bool ProgramModified;          // the code differs from the file
extern std::string ProgramFileStamp;  // FileStamp when last loaded/saved/asked; empty = none
extern bool FileCheckActive;          // CheckProgramFileChanged is busy

// What other parts of the IDE do when a program is (re)loaded. Unset hooks
// do nothing.
struct ProgramFileHookSet {
  std::function<void()> clearLineMarkers;      // breakpoint markers
  std::function<void()> clearCurrentLine;      // current-line marker (MarkCurrentLine 0)
  std::function<void()> clearErrorMarks;       // problem marks
  std::function<std::vector<int>()> breakpointLines;  // 0-based lines with a breakpoint
  std::function<void(int line)> setBreakpoint;        // both breakpoint markers on a 0-based line
};
extern ProgramFileHookSet ProgramFileHooks;

// Every global above (and the project's) back to its start value.
void ResetProgramFileState();

// "seconds/size" of a file, empty when it does not exist.
std::string FileStamp(const std::string& path);
// The file's name without its folder.
std::string FileNameOf(const std::string& path);
// The main window's title: "Vantrel (Ver 1.2a) - name[ *]  [board]".
std::string WindowTitleText();
void UpdateWindowTitle();

void NewProgram();
// True when nothing was done because a program runs or the user cancelled.
bool LoadProgramFile(const std::string& path);
bool ReadProgramIntoEditor(const std::string& path);
bool LoadProgramIntoEditor(const Text& text, const std::string& path,
                           TextEncoding encoding = TextEncoding::kUtf8);
bool SaveProgram();
bool SaveProgramAs();
bool SaveProgramFile();
bool ConfirmSaveChanges();
void CloseProgram();
void ReloadProgram();
void CheckProgramFileChanged();
void CloseSimWindows();
void AddRecentFile(const std::string& path);
void OpenRecentFile(int index);
// SAVE from the command line gave the untitled program this file.
void AdoptSavedProgramFile(const std::string& path, const Text& text, TextEncoding encoding);
// NEW: empty editor, no file.
void ClearEditorProgram();

// The File, Edit and Project menu commands of this module; true when the
// number was one of them.
bool HandleFileCommand(int item);
