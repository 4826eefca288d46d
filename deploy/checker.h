// The static checker: reads the program without running it and lists what
// would fail or would not be understood by the chosen board.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "interp/program/text.h"

struct CheckProblem {
  int line = 0;  // source line; negative for a library line
  Text message;
  // A shape the boards run as it stands (block words that do not pair up in
  // the text): listed and marked like any problem, but Run and Deploy go on.
  bool warning = false;
};

constexpr int kMaxProblems = 200;
// The findings of the last check, sorted by line once the check ends.
extern std::vector<CheckProblem> ProblemList;
// Set by Check and Deploy around its own check: board words that only the
// simulator lacks are not reported then.
extern int DeployCheckMode;

// The checker's table of built-in functions with their smallest and largest
// argument counts (99 = any number): "|NAME=lo,hi|...".
extern const Text ArityTable;
// The built-in names of functions and system values the checker knows.
extern const Text& CheckerFunctionNames;
// The built-in keywords and option words.
extern const Text CheckerKeywordNames;
// Rebuilt at each check from the lists above, the simulated commands and the
// board's sets.
extern std::unordered_set<Text> KnownWords;

// What the checker asks of the code editor; every hook may stay unset.
struct CheckerEditorHooks {
  std::function<void()> clearErrorMarks;
  // Marker in the margin and the indicator from the first non-blank
  // character to the end of the line.
  std::function<void(int line)> markProblemLine;
  // Scroll to the line and put the caret on it.
  std::function<void(int line)> showLine;
};
extern CheckerEditorHooks CheckerHooks;

// The per-check tables.
struct CheckTables {
  std::unordered_map<Text, int> subParamCounts;
  std::unordered_set<Text> declaredNames;
  std::unordered_set<Text> arrayNames;
};

// True when the pair was already listed; otherwise adds it while the list
// holds fewer than 200.
bool AddProblemOnce(int line, const Text& message);
// The same for a warning.
bool AddWarningOnce(int line, const Text& message);
// The problems of the last check that are no warnings.
int CheckErrorCount();
// Checks the code editor's program; the number of problems (0 to 200).
int CheckProgram();
// Checks the given program text (the editor's text in CheckProgram).
int CheckProgramText(TextView text);
void AddKnownWords();
void CollectDeclaredNames(TextView arguments, CheckTables& tables);
bool IsKnownName(const Text& name, const CheckTables& tables);
void CheckLine(int statement, bool explicitOn, const CheckTables& tables);
void MarkProblemLines();
// The result box's listing: the first 15 problems and "... and N more".
Text CheckListing();
// Shows the results; true when the caller may go on. Before a run, warnings
// alone are no reason to ask.
bool ShowCheckResults(bool beforeRun);
// Simulate > Check Program.
void CheckProgramCommand();
// The check alone, as the Check Program command shows it, as lines: the
// listing, or "No problems found." (for the headless driver).
std::vector<Text> RunCheckOnly(TextView program);

// Kept for the interpreter's start-up code, which still sets it; the checker
// runs the block pairing itself.
extern void (*CheckBlockPairing)();

// Empties the problem list and the known words (tests).
void ResetChecker();
