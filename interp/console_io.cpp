// PRINT to the console (and the item formatting PRINT # shares), INPUT and
// LINE INPUT, and the assignment of a typed answer.
#include "interp/console_io.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "interp/console_model.h"
#include "interp/eval.h"
#include "interp/format.h"
#include "interp/ide_link.h"
#include "interp/parse.h"
#include "interp/runctl.h"
#include "interp/variables.h"

namespace {

// PRINT @ with a row changes the console; those changes are kept here and
// carried out only once the whole PRINT has succeeded.
struct ConsoleAction {
  bool setRow = false;  // false: ConsoleWrite(text)
  int row = 0;
  Text text;
};

// The console as the actions planned so far will leave it, so that a PRINT @
// reads its row after the writes that come before it in the same PRINT (the
// text an earlier PRINT @ ...; left pending lands there first). It follows
// ConsoleWrite and SetConsoleRow; rows are kept by their index counted from
// the first line there is now, as lines that fall off the top shift the rest.
class PlannedConsole {
 public:
  PlannedConsole()
      : target_(ConsoleRowTarget), targetText_(ConsoleRowText), count_(ConsoleLineCount()), existing_(count_) {}

  Text Row(int row) const {
    const int at = row + dropped_;
    auto it = rows_.find(at);
    if (it != rows_.end()) return it->second;
    return at < existing_ ? ConsoleLine(at) : Text();
  }

  // A text longer than a console line wraps onto the next rows.
  void Write(const Text& text) {
    ForEachConsoleRow(text, [this](TextView row) { WriteRow(row); });
  }

  void SetRow(int row) {
    while (count_ <= row) rows_[count_++ + dropped_] = Text();
    target_ = row;
    targetText_ = Row(row);
  }

 private:
  void WriteRow(TextView text) {
    if (target_ >= 0 && target_ < count_) {
      rows_[target_ + dropped_] = OverRow(text, targetText_);
      ++target_;
      targetText_ = target_ < count_ ? Row(target_) : Text();
      if (target_ >= count_) target_ = -1;
      return;
    }
    target_ = -1;
    targetText_.clear();
    rows_[count_ + dropped_] = text;
    if (++count_ > kConsoleMaxLines) {
      --count_;
      ++dropped_;
    }
  }

  int target_;
  Text targetText_;
  int count_;
  const int existing_;
  int dropped_ = 0;
  std::map<int, Text> rows_;
};

Text Fitted(Text text, size_t width) {
  text.resize(width, u' ');
  return text;
}

// Whole part of a position divided by the cell size, at least 0; false (with
// an error) when it lies beyond any console.
bool CellOf(double v, double cell, int64_t limit, int64_t& out) {
  if (std::isnan(v)) v = 0;
  double c = std::floor(v / cell);
  if (c < 0) c = 0;
  if (c > static_cast<double>(limit)) {
    RaiseError(AsciiToText("PRINT @: the position is too large (at most " +
                           std::to_string(static_cast<long long>(limit * cell)) + ")"));
    return false;
  }
  out = static_cast<int64_t>(c);
  return true;
}

bool AtTab() {
  if (PeekCode() == 0) return false;
  int p = ParsePos;  // after the blanks PeekCode skipped
  if (p + 2 > ParseEnd) return false;
  TextView three = TextView(ParseText).substr(static_cast<size_t>(p - 1), 3);
  if (!EqualsNoCase(three, u"TAB")) return false;
  int q = p + 3;
  while (q <= ParseEnd && ParseText[static_cast<size_t>(q - 1)] == u' ') ++q;
  if (q > ParseEnd || ParseText[static_cast<size_t>(q - 1)] != u'(') return false;
  ParsePos = q + 1;
  return true;
}

// Makes the console PRINT's line the one POS and MM.HPOS read while it is
// built; the PRINT of a FUNCTION called from its items has its own line.
class PrintLineScope {
 public:
  PrintLineScope(bool console, Text& line, int& back) : saved_(PrintBeingBuilt) {
    if (console) PrintBeingBuilt = {&line, &back};
  }
  ~PrintLineScope() { PrintBeingBuilt = saved_; }
  PrintLineScope(const PrintLineScope&) = delete;
  PrintLineScope& operator=(const PrintLineScope&) = delete;

 private:
  PrintLine saved_;
};

// Builds the PRINT's text from start. On the console, back is the cursor's
// distance from the end of the text (backspaces move it back); a file or
// port gets every character as it is.
// `sent`, when given, follows the text as it was sent once a backspace or a
// carriage return makes the two differ (empty while they are the same).
Text BuildPrint(const Text& start, int& back, bool& newline, bool console, std::vector<ConsoleAction>* actions,
                Text* sent = nullptr) {
  Text out = start;
  if (!console) back = 0;
  back = std::clamp(back, 0, static_cast<int>(out.size()));
  auto put = [&](TextView text) {
    if (!console) {
      out += text;
      return;
    }
    if (sent != nullptr && (!sent->empty() || MovesCursor(text))) {
      if (sent->empty()) *sent = out;
      *sent += text;
    }
    PutLineText(out, back, text);
  };
  auto column = [&] { return static_cast<int64_t>(out.size()) - back; };
  std::optional<PlannedConsole> planned;  // made at the first PRINT @ with a row
  const PrintLineScope lineScope(console, out, back);
  newline = true;
  ValueRecord value;
  while (!AtStatementEnd()) {
    if (AtTab()) {
      double n = EvalNumber();
      if (ErrorPending) break;
      if (n < 0) n = 0;  // a column before the first adds nothing
      int64_t col;
      if (!CheckedRound(n, 0, kMaxFormatWidth,
                        "TAB: the column must be at most " + std::to_string(kMaxFormatWidth), col))
        break;
      if (!MatchChar(u')')) {
        RaiseError("Expected )");
        break;
      }
      if (column() < col - 1) put(Text(static_cast<size_t>(col - 1 - column()), u' '));
      newline = true;
      continue;
    }
    char16_t c = PeekCode();
    if (c == u'@') {
      ++ParsePos;
      if (!MatchChar(u'(')) {
        RaiseError("Expected ( after @");
        break;
      }
      double x = EvalNumber();
      bool hasY = false;
      double y = 0;
      if (!ErrorPending && MatchChar(u',')) {
        if (PeekCode() != u',') {
          y = EvalNumber();
          hasY = true;
        }
        if (!ErrorPending && MatchChar(u',')) EvalNumber();
      }
      if (ErrorPending) break;
      if (!MatchChar(u')')) {
        RaiseError("Expected )");
        break;
      }
      int64_t cell, row = 0;
      if (!CellOf(x, 8, kMaxFormatWidth, cell)) break;
      // A row past the console's last is the last row (the console keeps no
      // more), however far past it lies.
      if (hasY) row = std::isnan(y) || y < 0 ? 0 : std::min<double>(std::floor(y / 12), kConsoleMaxLines - 1);
      if (console) {
        if (hasY) {
          if (!planned) planned.emplace();
          if (!out.empty()) {
            actions->push_back({false, 0, out});
            planned->Write(out);
          }
          int r = static_cast<int>(row > kConsoleMaxLines - 1 ? kConsoleMaxLines - 1 : row);
          actions->push_back({true, r, {}});
          planned->SetRow(r);
          out = Fitted(planned->Row(r), static_cast<size_t>(cell));
        } else {
          out = Fitted(out, static_cast<size_t>(cell));
        }
        back = 0;
        if (sent != nullptr) sent->clear();
      }
      newline = true;
      continue;
    }
    if (c == u';') {
      ++ParsePos;
      newline = false;
      continue;
    }
    if (c == u',') {
      ++ParsePos;
      newline = false;
      put(Text(static_cast<size_t>(8 - column() % 8), u' '));
      continue;
    }
    EvalExpression(value);
    if (ErrorPending) break;
    if (value.Kind() == 0) put(FormatValueForPrint(value));
    else put(value.Str());
    newline = true;
  }
  return out;
}

void ApplyActions(const std::vector<ConsoleAction>& actions) {
  for (const ConsoleAction& a : actions) {
    if (a.setRow) {
      PendingOutput.clear();
      PendingSent.clear();
      SetConsoleRow(a.row);
    } else {
      ConsoleWrite(a.text);
    }
  }
}

// The leading decimal number of an answer field; 0 when there is none. Digits
// alone that fit in 64 bits make an integer, so an integer variable gets
// every digit typed.
void LeadingNumberValue(TextView t, ValueRecord& out) {
  std::string ascii;
  size_t i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii += static_cast<char>(t[i++]);
  size_t digitsStart = ascii.size();
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ascii += static_cast<char>(t[i++]);
  if (i < t.size() && t[i] == u'.') {
    ascii += '.';
    ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ascii += static_cast<char>(t[i++]);
  }
  bool anyDigit = false;
  for (size_t k = digitsStart; k < ascii.size(); ++k) anyDigit |= (ascii[k] >= '0' && ascii[k] <= '9');
  if (!anyDigit) {
    out.SetInteger(0);
    return;
  }
  const bool point = ascii.find('.') != std::string::npos;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    std::string exp = "e";
    size_t j = i + 1;
    if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) exp += static_cast<char>(t[j++]);
    bool expDigit = false;
    while (j < t.size() && t[j] >= u'0' && t[j] <= u'9' && exp.size() < 8) {
      exp += static_cast<char>(t[j++]);
      expDigit = true;
    }
    if (expDigit) ascii += exp;
  }
  if (!point && ascii.find('e') == std::string::npos) {
    errno = 0;
    const long long whole = std::strtoll(ascii.c_str(), nullptr, 10);
    if (errno == 0) {
      out.SetInteger(whole);
      return;
    }
  }
  out.SetFloat(std::strtod(ascii.c_str(), nullptr));
}

double LeadingNumber(TextView t) {
  ValueRecord value;
  LeadingNumberValue(t, value);
  return value.Number();
}

Text AnswerField(const Text& answer, int index) {
  int field = 1;
  size_t start = 0;
  while (field < index) {
    size_t comma = answer.find(u',', start);
    if (comma == Text::npos) return {};
    start = comma + 1;
    ++field;
  }
  size_t end = answer.find(u',', start);
  return TrimSpaces(TextView(answer).substr(start, end == Text::npos ? Text::npos : end - start));
}

}  // namespace

double AnswerNumber(TextView text) { return LeadingNumber(text); }

Text PrintCommand(const Text& start, bool& newline, bool console) {
  std::vector<ConsoleAction> actions;
  int back = 0;
  Text out = BuildPrint(start, back, newline, console, &actions);
  if (console && !ErrorPending) ApplyActions(actions);
  return out;
}

void ConsolePrintCommand() {
  // Inside a FUNCTION an outer PRINT's item called: the outer's text so far
  // comes first, and the outer goes on from where this one leaves the line.
  const PrintLine outer = PrintBeingBuilt;
  if (outer.Line != nullptr) {
    PendingOutput = *outer.Line;
    PendingBack = *outer.Back;
    PendingSent.clear();
  }
  std::vector<ConsoleAction> actions;
  bool newline = true;
  int back = PendingBack;
  Text sent = PendingSent;
  Text out = BuildPrint(PendingOutput, back, newline, true, &actions, &sent);
  if (ErrorPending) return;  // nothing of a failed PRINT is written
  ApplyActions(actions);
  PendingOutput = std::move(out);
  PendingBack = back;
  PendingSent = std::move(sent);
  if (newline) {
    EndPendingLine();
  } else {
    PendingLineChanged();
  }
  if (outer.Line != nullptr) {
    *outer.Line = PendingOutput;
    *outer.Back = PendingBack;
  }
}

void InputCommand(const Text& text, bool line) {
  SetParseText(text);
  Text prompt = line ? Text() : Text(u"? ");
  if (PeekCode() == u'"') {
    ValueRecord value;
    EvalExpression(value);
    if (ErrorPending) return;
    Text shown = value.Kind() == 0 ? FormatValue(value) : value.Str();
    if (MatchChar(u';')) {
      prompt = line ? shown : shown + u"? ";
    } else if (MatchChar(u',')) {
      prompt = shown;
    } else {
      RaiseError("Expected ; or , after the prompt");
      return;
    }
  }
  Text list = RestOfStatement();
  if (list.empty()) {
    RaiseError("INPUT needs a variable");
    return;
  }
  InputVariableList = list;
  InputIsLine = line;
  // The prompt goes where the pending text is: on the row of a PRINT @ that
  // left it there, else on a new last line.
  PutPendingText(prompt);
  InputPromptLine = PendingOutput.substr(0, static_cast<size_t>(PendingColumn()));
  Text promptLine;
  promptLine.swap(PendingOutput);
  PendingBack = 0;
  const bool onRow = ConsoleRowTarget >= 0 && ConsoleRowTarget < ConsoleLineCount();
  const int row = ConsoleRowTarget;
  ConsoleWrite(promptLine);
  InputPromptRow = onRow ? row : ConsoleLineCount() - 1;
  RunState = kWaitingInput;
  Ide().SetConsoleAnswerLine(u"Input:", true, true);
  ShowConsole(true);
  Ide().SetStatus(u"Waiting for input: type it in the console and press Enter");
}

void SubmitConsoleInput(const Text& answer) {
  // An answer is a text like any other: what passes the longest text a
  // program may hold is cut there, as an input box that is full takes no
  // more (the console's own holds far less).
  if (int64_t(answer.size()) > kMaxTextLength) return SubmitConsoleInput(answer.substr(0, size_t(kMaxTextLength)));
  if (RunState == kRunning || RunState == kTimedWait) {
    KeyQueue += answer;
    KeyQueue += u'\r';
    return;
  }
  if (RunState != kWaitingInput || Paused) return;
  // The answer is echoed after the prompt on its row, over what stood there.
  if (InputPromptRow >= 0 && InputPromptRow < ConsoleLineCount()) {
    SetConsoleLine(InputPromptRow, OverRow(InputPromptLine + answer, ConsoleLine(InputPromptRow)));
  }
  Ide().SetConsoleAnswerLine(u"Keys:", true, false);
  ClearError();
  SetParseText(InputVariableList);
  for (int field = 1;; ++field) {
    VarRef target = ParseVariableRef();
    if (ErrorPending || target == nullptr) break;
    Text valueText = InputIsLine ? answer : AnswerField(answer, field);
    ValueRecord value;
    if (target.Kind() == 1) SetStringResult(value, valueText);
    else LeadingNumberValue(valueText, value);
    AssignVariable(target, value);
    if (ErrorPending || InputIsLine || !MatchChar(u',')) break;
  }
  if (ErrorPending) {
    if (CurrentStatement >= 2) ErrorStatement = CurrentStatement - 1;
    ReportRunError();
    return;
  }
  RunState = kRunning;
  Ide().SetStatus(kRunningStatus);
}
