#include "interp/run/trace.h"

#include <deque>

#include "interp/run/console_model.h"
#include "interp/expressions/statement_operand.h"
#include "interp/run/decoded_text.h"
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

namespace {

// TRACE LIST's output: the last lines, `value` of them rounded.
void ListTrace(double value) {
  const int k = static_cast<int>(RoundHalfAway(value));
  FlushConsoleOutput();
  AddOutputLine(TraceListText(k));
}

// TRACE read from its text: the way for a text its form does not take.
void TraceText(TextView rest) {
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
    ListTrace(value);
    return;
  }
  RaiseError("Expected TRACE ON, TRACE OFF or TRACE LIST n");
}

// TRACE as its text decoded: ON, OFF, or LIST with its count's tree (a
// count the tree reads whole); any other text is read as it stands.
struct TraceForm {
  enum Word : uint8_t { kText, kOn, kOff, kList } Which = kText;
  int From = 0, Size = 0;
  StatementOperand Count;
};
std::deque<TraceForm> traceForms;

bool SameWord(TextView text, TextView upper) {
  if (text.size() != upper.size()) return false;
  for (size_t k = 0; k < text.size(); ++k)
    if (AsciiUpper(text[k]) != upper[k]) return false;
  return true;
}

TraceForm DecodeTrace(int statement, TextView source, int from, int size) {
  TraceForm form;
  form.From = from;
  form.Size = size;
  TextView rest = source.substr(size_t(from), size_t(size));
  size_t end = rest.find_last_not_of(u" \t");
  rest = rest.substr(0, end == TextView::npos ? 0 : end + 1);
  const size_t start = rest.find_first_not_of(u" \t");
  if (start == TextView::npos) return form;
  rest = rest.substr(start);
  if (SameWord(rest, u"ON")) {
    form.Which = TraceForm::kOn;
  } else if (SameWord(rest, u"OFF")) {
    form.Which = TraceForm::kOff;
  } else if (rest.size() > 5 && SameWord(rest.substr(0, 4), u"LIST") && (rest[4] == u' ' || rest[4] == u'\t')) {
    const int at = from + int(start) + 4;
    form.Count = DecodeOperand(statement, source, at, from + size - at);
    if (form.Count.Tree.Tree != nullptr) form.Which = TraceForm::kList;
  }
  return form;
}

// TRACE's one way to run.
void RunTrace(const TraceForm& form, int statement, TextView source) {
  switch (form.Which) {
    case TraceForm::kOn:
      TracePrintOn = true;
      AskForLook();
      return;
    case TraceForm::kOff:
      TracePrintOn = false;
      return;
    case TraceForm::kList: {
      ValueRecord count;
      if (!RunNumberOperand(form.Count, statement, source, count)) return;
      const double value = count.Number();
      if (!(value >= 0.5 && value < 256.5)) return RaiseError("TRACE LIST: 1 to 256 lines");
      ListTrace(value);
      return;
    }
    case TraceForm::kText:
      return TraceText(source.substr(size_t(form.From), size_t(form.Size)));
  }
}

}  // namespace

// TRACE's text handler: decoded once where it can be kept.
void TraceCommand(TextView rest) { RunFromDecodedText(rest, traceForms, DecodeTrace, RunTrace); }

bool RunTraceStatement(int statement, uint32_t form) { return RunKeptForm(traceForms, statement, form, RunTrace); }

void ForgetTraceForms() { traceForms.clear(); }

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
