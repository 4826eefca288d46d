#include "interp/run/trace.h"

#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/run/commandbox.h"

bool TraceMode = false;
bool TracePrintOn = false;
TraceRing TraceHistory;

namespace {
// TRACE ON output is flushed as one console line once it reaches this width.
constexpr size_t kTraceLineWidth = 80;
}  // namespace

void SetTraceMode(int on) {
  TraceMode = on != 0;
  Ide().TraceModeChanged(TraceMode);
  if (TraceMode || Paused) return;
  // Leaving Trace mode while the program runs unmarks the line it showed.
  Ide().MarkCurrentLine(0);
  if (RunState != kStopped) Ide().SetStatus(kRunningStatus);
}

void RecordTraceLine(int sourceLine) { RecordTraceVisit(sourceLine, CurrentStatement); }

void CountAndPrintVisit(int sourceLine) {
  if (TraceHistory.Count < kTraceHistorySize) ++TraceHistory.Count;
  if (TracePrintOn) PrintTraceLine(sourceLine);
}

// TRACE ON shows each visit as "[n]" on the console.
void PrintTraceLine(int sourceLine) {
  if (CommandBoxActive) return;
  PutPendingText(u"[" + IntToText(sourceLine) + u"]");
  if (PendingOutput.size() >= kTraceLineWidth) FlushConsoleOutput();
}

Text TraceListText(int k) {
  if (k > TraceHistory.Count) k = TraceHistory.Count;
  Text out;
  for (int m = k; m >= 1; --m) {
    int slot = (TraceHistory.WritePos - m + kTraceHistorySize) % kTraceHistorySize;
    out += u"[" + IntToText(TraceHistory.Lines[slot]) + u"]";
  }
  return out;
}

void TraceCommand(TextView rest) {
  SetParseText(rest);
  if (MatchKeyword(u"ON")) {
    ExpectStatementEnd();
    if (!ErrorPending) TracePrintOn = true;
    AskForLook();
    return;
  }
  if (MatchKeyword(u"OFF")) {
    ExpectStatementEnd();
    if (!ErrorPending) TracePrintOn = false;
    return;
  }
  if (MatchKeyword(u"LIST")) {
    double value = EvalNumber();
    if (ErrorPending) return;
    if (!(value >= 0.5 && value < 256.5)) {
      RaiseError("TRACE LIST: 1 to 256 lines");
      return;
    }
    ExpectStatementEnd();
    if (ErrorPending) return;
    int k = static_cast<int>(RoundHalfAway(value));
    FlushConsoleOutput();
    AddOutputLine(TraceListText(k));
    return;
  }
  RaiseError("Expected TRACE ON, TRACE OFF or TRACE LIST n");
}

void ResetTraceRunState() {
  TracePrintOn = false;
  TraceHistory.LastLine = 0;
  TraceHistory.LastStatement = 0;
}

void ResetTrace() {
  TraceHistory = TraceRing{};
  TracePrintOn = false;
  TraceMode = false;
}
