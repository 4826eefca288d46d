// Following a running program line by line: Trace mode (one statement every
// 250 ms, each one marked in the editor) and the MMBasic TRACE command, which
// prints executed line numbers and lists the last 256 of them.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

constexpr int kTraceHistorySize = 256;

// The last executed program lines, oldest overwritten first. Emptied only at
// start-up (and by tests): TRACE LIST shows lines of earlier runs too.
struct TraceRing {
  int Lines[kTraceHistorySize] = {};
  // The slot the next line goes into: a byte, so that it wraps round the
  // 256 slots by itself.
  uint8_t WritePos = 0;
  int Count = 0;          // slots holding a line, 0 to 256
  int LastLine = 0;       // line recorded last
  int LastStatement = 0;  // statement index it was recorded at
};

extern bool TraceMode;     // Trace mode (Simulate > Trace, F8) is on
extern bool TracePrintOn;  // TRACE ON is in force
extern TraceRing TraceHistory;

// Switches Trace mode; the menu tick and toolbar button follow it.
void SetTraceMode(int on);
// Called for every program statement that starts running.
void RecordTraceLine(int sourceLine);
// TRACE ON's "[n]" for a visit.
void PrintTraceLine(int sourceLine);
// The rest of a new visit while the ring fills or TRACE ON is in force.
void CountAndPrintVisit(int sourceLine);
// The same as RecordTraceLine for program statement `statement`, inlined for
// the run loop: consecutive statements of one line count as one visit; a
// line entered again by a jump (a loop on one line) is a new visit.
// The ring's part of it: true for a new visit, whose line it has written.
inline bool WriteTraceVisit(int sourceLine, int statement) {
  static_assert(kTraceHistorySize == 256, "the write position wraps as a byte");
  if (sourceLine < 1) return false;
  TraceRing& ring = TraceHistory;
  const bool sameVisit = sourceLine == ring.LastLine && statement == ring.LastStatement + 1;
  ring.LastStatement = statement;
  if (sameVisit) return false;
  ring.LastLine = sourceLine;
  ring.Lines[ring.WritePos] = sourceLine;
  ++ring.WritePos;
  return true;
}
// A statement that goes on where it stopped within its line (the rest of a
// single-line IF's part after a wait) is still the visit it began: run again
// with nothing between, it counts as the next statement of that visit.
inline void ContinueTraceVisit(int statement) {
  if (TraceHistory.LastStatement == statement) TraceHistory.LastStatement = statement - 1;
}
inline void RecordTraceVisit(int sourceLine, int statement) {
  // Once the ring is full and while TRACE ON is off, a visit costs no more.
  if (WriteTraceVisit(sourceLine, statement) && ((TraceHistory.Count < kTraceHistorySize) | TracePrintOn))
    [[unlikely]]
    CountAndPrintVisit(sourceLine);
}
// The TRACE statement, given the text after the keyword.
void TraceCommand(TextView rest);
// A program statement's TRACE run from the form its first run kept; false
// when none is kept.
bool RunTraceStatement(int statement, uint32_t form);
// The program's decodes are forgotten: so are the TRACE forms.
void ForgetTraceForms();
// The k most recent lines, oldest first, each as "[n]" with nothing between.
Text TraceListText(int k);
// Run-state reset (each Run and each end of a run): TRACE ON off, the
// last-visit memory forgotten; the history itself stays.
void ResetTraceRunState();

// Test support: history empty, TRACE ON and Trace mode off.
void ResetTrace();
