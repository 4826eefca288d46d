// The Find/Replace window (window 3) and the searches of the code editor:
// forwards and backwards, inside a kept selection, skipping comments and
// strings, wrapping round, replacing one match or all of them, with two
// histories kept in the settings ([CodeWindow] FindHistory / ReplaceHistory).
//
// The window is made when opened and destroyed when closed; the texts and
// options live in globals, so reopening keeps them.
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

// Controls of window 3.
enum FindControlId {
  kFindLabel = 26,
  kFindCombo = 27,
  kReplaceCombo = 29,
  kFindCaseBox = 30,
  kFindWholeBox = 31,
  kFindNextButton = 32,
  kFindPreviousButton = 33,
  kReplaceButton = 34,
  kReplaceAllButton = 35,
  kFindCloseButton = 36,
  kFindMessage = 37,
  kReplaceEnableBox = 38,
  kFindFrame = 39,
  kFindSelectionBox = 40,
  kFindNoCommentsBox = 41,
  kFindNoStringsBox = 42,
  kFindWrapBox = 43,
};
// Enter and Esc inside the Find/Replace window (F3 and Shift+F3 there give
// the main window's Find Next / Find Previous commands).
constexpr int kCmdFindWindowEnter = 171;
constexpr int kCmdFindWindowClose = 172;

// Texts and state not kept in the settings file (the options that are kept
// live in ide/settings.h: FindCase, FindWholeWords, FindNoComments,
// FindNoStrings, FindAutoWrap, FindHistory, ReplaceHistory).
extern std::string FindText, ReplaceText;
extern bool ReplaceEnabled;
extern bool SearchInSelection;
extern int SearchRangeStart, SearchRangeEnd;
// Back to the start values of the application (texts empty, no range kept).
void ResetFindState();

void OpenFindReplace();
void RunFindNext(bool backwards);
bool FindInCode(bool backwards);
void ReplaceInCode();
void ReplaceAllInCode();
void CloseFindWindow();
void ReadFindOptions();
void UpdateFindButtons();
int SearchCodeRange(int from, int to);
bool IsSkippedMatch(int position);
int FindSearchFlags();
void UpdateFindHistory(bool withReplace);
std::vector<std::string> PushHistoryText(const std::vector<std::string>& history, const std::string& text);
void FillComboFromList(int box, const std::vector<std::string>& history, const std::string& text);

// Control events of window 3.
void HandleFindEvent(const plat::Event& event);

// The routing of every event of the editor aids (Find/Replace, Code
// Appearance, typing-aid menu commands): true when the event was taken.
// The event dispatcher calls it before its own handling.
bool HandleEditAidsEvent(const plat::Event& event);
