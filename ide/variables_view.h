// The Variables list of the main window, the Change Value dialog and the
// values shown when the mouse rests on a name in the code editor while the
// program is paused.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "interp/program/text.h"

class ArrayValues;

extern Text VarsListCache;  // rows as last shown (fields joined by LF, rows ended by CR)
extern Text VarsListKeys;   // name "|" scope of each row, ended by CR

void RefreshVarsPanel();
// Calls `visit` with the key and position of each of the first
// kMostListedElements elements that exist in the block of the array whose
// descriptor key (NAME()) is given, and returns how many more exist. The
// Variables list and the watch rows' names, rebuilt every 300 ms (also
// while a statement works on the array), list no more than these: millions
// of element rows took seconds each time.
constexpr int64_t kMostListedElements = 1000;
int64_t ListFirstElements(const Text& descKey, const ArrayValues& a,
                          const std::function<void(const Text& key, int64_t position)>& visit);
// Double-click on the list: the selected row's variable gets a new value.
void ShowChangeValueDialog();
// The dialog's answer applied to a variable (name and scope as the list
// shows them). cancelled = the dialog was closed without OK.
void ApplyChangeValue(const Text& name, const Text& scopeText, const std::string& answer, bool cancelled);
// The tip for a text position of the code editor ("" for none); wordStart
// gets the editor position of the hovered word's start.
std::string HoverValueText(int position, int* wordStart = nullptr);
// Shows it as a call tip at the word's start.
void ShowHoverValue(int position);
// True when the expression text may be evaluated without any side effect:
// only variables that exist, array elements of arrays that exist, operators
// and a fixed list of pure built-in functions.
bool IsSideEffectFree(const Text& expression);

// The Change Value dialog's numbers (a modal window of its own).
constexpr int kChangeValueWindow = 97;
constexpr int kChangeValuePrompt = 9100, kChangeValueField = 9101, kChangeValueOk = 9102,
              kChangeValueCancel = 9103;
constexpr int kChangeValueEnterKey = 9104, kChangeValueEscKey = 9105;
// The modal dialog; false when cancelled (answer untouched then).
bool AskChangeValue(const std::string& prompt, const std::string& current, std::string& answer);
// Called once the dialog is open (tests fill it in and answer it here).
using DialogOpenedHook = void (*)();
extern DialogOpenedHook ChangeValueOpenedHook;

// Test support.
void ResetVariablesView();
