// Command-line options of the headless driver. Each option is one row of the
// table in options.cpp, so later options are one row each.
#pragma once
#include <string>
#include <vector>

struct DriverOptions {
  std::string programPath;
  std::string inputPath;       // empty: standard input
  long long timeoutMs = 10000; // simulated ms (and wall-clock ms) before a time-out
  std::string driveA;
  std::string board;
  bool realTime = false;       // sleep through waits instead of jumping the clock
  bool answerNo = false;       // Yes/No questions get No
  bool dumpPins = false;       // the pin table after the program output
  bool checkOnly = false;      // run the checker instead of the program
  std::string panel;           // NAME[,ORIENTATION]: the panel chosen before the run
  std::string saveDisplay;     // PNG file of the panel's picture after the run
  std::string netReplay;       // a network log replayed to the program
  bool netDump = false;        // the network and WiFi logs and browser replies after the output
  std::string driveASeed;      // files copied into drive A: before the run
  long long driveABudget = 0;  // bytes a run may add to drive A: (0: the usual budget)
  bool dumpDevices = false;    // Activity lines, the character LCD and the WS2812 strings after the output
  std::string deployPort;      // Check and Deploy the program to the board on this port instead of running it
  int deployMethod = 0;        // 0 XMODEM, 1 AUTOSAVE
  bool keysAtOnce = false;     // each @keys line joins the key queue whole, as typed ahead
  std::string flashDir;        // the flash slots, VAR SAVE and the library (empty: a temporary folder)
};

// Parses argv; on a usage fault writes the message to standard error and
// returns false.
bool ParseDriverOptions(int argc, char** argv, DriverOptions& options);
std::string DriverUsage();
