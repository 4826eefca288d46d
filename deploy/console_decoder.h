// The console monitor's small terminal: turns what a real Pico prints (line
// ends, a CR that rewrites the line, backspace, TAB, a few escape sequences)
// into console lines. State is kept between calls, so a sequence split
// across two reads is still decoded.
#pragma once
#include <string>

#include "interp/program/text.h"

// Where the decoded lines go: the console in the application, a list in tests.
class MonitorConsole {
 public:
  virtual ~MonitorConsole() = default;
  virtual void AddLine(const Text& line) = 0;
  virtual void ReplaceLastLine(const Text& line) = 0;
  virtual void ClearOutput() = 0;
  // The status bar's output field.
  virtual void ShowOutputStatus(const Text& text) = 0;
};

class MonitorDecoder {
 public:
  explicit MonitorDecoder(MonitorConsole& console) : console_(console) {}
  // Starts afresh: no line, no pending CR, no escape sequence.
  void Reset();
  // Decodes the received characters (one per byte) and shows the line being
  // printed at once.
  void ShowRealPicoOutput(const std::string& text);
  void FlushPicoLine();
  void ShowPartialPicoLine();
  const std::string& Line() const { return line_; }

 private:
  MonitorConsole& console_;
  std::string line_;          // MonitorLine
  bool lineShown_ = false;    // MonitorLineShown
  bool crPending_ = false;    // MonitorCrPending
  int escState_ = 0;          // MonitorEscState: 0 plain, 1 after ESC, 2 in ESC [
  std::string escParams_;     // MonitorEscParams
};

// One character per byte: the Latin-1 reading of received bytes.
Text BytesToText(const std::string& bytes);
