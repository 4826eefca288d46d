// Check and Deploy: open the port, break into the Pico, identify it, check
// the program, confirm, write it by XMODEM or AUTOSAVE, read it back with
// LIST ALL, save it in flash or on drive A:, RUN it and hand the port to the
// console monitor. Every exchange goes to the deploy log.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "interp/program/text.h"

// Settings (group Options).
extern std::string DeployPort;
extern int DeployMethod;     // 0 XMODEM, 1 AUTOSAVE
extern bool DeployVerify;    // read it back and compare
extern bool DeployRun;       // RUN it afterwards
extern int DeploySaveTo;     // 0 no, 1 to 3 flash slot, 4 a file on drive A:
extern int DeployLineDelay;  // ms after each AUTOSAVE line

extern bool PromptMissed;    // the last SendPicoCommand ended without the prompt

constexpr int kDeployStepCount = 7;
extern const char* const kDeployStepNames[kDeployStepCount];

// The Check and Deploy window's side; every hook may stay unset.
struct DeployWindowHooks {
  std::function<void()> fillSteps;                           // the seven rows, results empty
  std::function<void(int row, const std::string&)> stepStatus;
  std::function<void(bool busy)> enableButtons;
  std::function<void()> clearLog;
};
extern DeployWindowHooks DeployHooks;

// How a deploy ended.
struct DeployOutcome {
  bool deployed = false;   // written, and the read-back (when asked for) matched
  int failedRow = -1;      // the step that stopped it, -1 for none
  std::string message;     // that step's result, or the box that stopped it
};

// Runs the whole sequence on the named port with the settings above.
DeployOutcome CheckAndDeploy(const std::string& portChoice);

void SetDeployStepStatus(int row, const std::string& text);
// The Pico's answer lines to a command (echo and prompt removed).
std::string SendPicoCommand(const std::string& command, int ms);
bool BreakIntoPico();
// "" when the Pico's MM.DEVICE$ agrees with the board name.
std::string DescribeBoardMismatch(const std::string& device, const std::string& boardName);
// The number of differing lines (-1 when no listing came back).
int VerifyOnPico(const std::string& text, int& matching);
std::string NormaliseListingLine(const std::string& line);
// The editor text with LF line ends, no trailing line ends and each line
// ending in " _" joined to the next.
Text CodeTextForPico(const Text& editorText);
// True when the name can go between the quotes of a command: printable
// ASCII without a double quote.
bool IsSendableName(const std::string& name);
// Writes deploy_log.txt beside the Flash folder (silently skipped on failure).
void WriteDeployLogFile();
std::string DeployLogFilePath();
