// PRINT and PRINT # (their decoded forms, the items' formatting and the
// console's line), INPUT and LINE INPUT, and the assignment of a typed
// answer.
#include "interp/statements/console_io.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/storage/file_table.h"
#include "interp/run/console_model.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/values/format.h"
#include "interp/run/ide_link.h"
#include "interp/program/forms_in_use.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/structs.h"
#include "interp/values/variables.h"

bool RunNumberTree(const TextFreeTree& tree, int statement, double& out) {
  PlainNumber number;
  if (RunTextFreeNumber(tree, number)) {
    out = number.IsInteger ? double(number.Int) : number.Float;
    return !ErrorPending;
  }
  ValueRecord value;
  RunStatementTree(tree, statement, value);
  if (ErrorPending || !RequireNumber(value)) return false;
  out = value.Number();
  return true;
}

namespace {

// PRINT @ with a row changes the console; those changes are kept here and
// carried out only once the whole PRINT has succeeded.
struct ConsoleAction {
  enum Kind { kWrite, kSetRow, kCutRow, kEmptyRows, kClear };
  Kind kind = kWrite;
  int row = 0;  // kSetRow: the row; kCutRow: the length kept; kEmptyRows: the first row
  Text text;
  int last = 0;  // kEmptyRows: the row after the last
  ConsoleSpans spans;  // kWrite: the text's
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
  ConsoleSpans RowSpans(int row) const {
    const int at = row + dropped_;
    if (rows_.count(at) != 0) {
      auto it = spans_.find(at);
      return it != spans_.end() ? it->second : ConsoleSpans();
    }
    return at < existing_ ? ConsoleLineSpans(at) : ConsoleSpans();
  }

  // A text longer than a console line wraps onto the next rows.
  void Write(const Text& text, const ConsoleSpans& spans) {
    ForEachConsoleRowSpans(text, spans, [this](TextView row, const ConsoleSpans& part) { WriteRow(row, part); });
  }

  void SetRow(int row) {
    while (count_ <= row) rows_[count_++ + dropped_] = Text();
    target_ = row;
    targetText_ = Row(row);
  }

  // The row the line being built will be written on.
  int CursorRow() const { return target_ >= 0 && target_ < count_ ? target_ : count_; }
  // What that row holds past the line being built, and its colours: the
  // line is written over them (nothing on a new row).
  const Text& UnderLine() const { return targetText_; }
  ConsoleSpans UnderLineSpans() const { return target_ >= 0 && target_ < count_ ? RowSpans(target_) : ConsoleSpans(); }
  int Count() const { return count_; }
  // What stands on the target row past its first length characters goes.
  void CutTarget(size_t length) {
    if (targetText_.size() > length) targetText_.resize(length);
  }
  void EmptyRows(int first, int last) {
    for (int r = std::max(first, 0); r < std::min(last, count_); ++r) {
      rows_[r + dropped_] = Text();
      spans_.erase(r + dropped_);
    }
  }
  void Clear() {
    rows_.clear();
    spans_.clear();
    target_ = -1;
    targetText_.clear();
    count_ = 0;
    existing_ = 0;
    dropped_ = 0;
  }

 private:
  void WriteRow(TextView text, const ConsoleSpans& spans) {
    if (target_ >= 0 && target_ < count_) {
      const ConsoleSpans old = RowSpans(target_);
      const Text row = OverRow(text, targetText_);
      spans_[target_ + dropped_] =
          OverRowSpans(spans, static_cast<int>(text.size()), old, static_cast<int>(row.size()));
      rows_[target_ + dropped_] = row;
      ++target_;
      targetText_ = target_ < count_ ? Row(target_) : Text();
      if (target_ >= count_) target_ = -1;
      return;
    }
    target_ = -1;
    targetText_.clear();
    rows_[count_ + dropped_] = text;
    spans_[count_ + dropped_] = spans;
    if (++count_ > kConsoleMaxLines) {
      --count_;
      ++dropped_;
    }
  }

  int target_;
  Text targetText_;
  int count_;
  int existing_;
  int dropped_ = 0;
  std::map<int, Text> rows_;
  std::map<int, ConsoleSpans> spans_;  // of the rows in rows_
};

// The colours a span gives the character at a column (the console's own
// where none does).
ConsoleAttr AttrAt(const ConsoleSpans& spans, int column) {
  for (const ConsoleSpan& s : spans)
    if (column >= s.Start && column < s.Start + s.Length) return s.Attr;
  return {};
}

ConsoleAttr Inverted(ConsoleAttr attr) {
  attr.Reverse = !attr.Reverse;
  return attr;
}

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
    RaiseError(BytesToText("PRINT @: the position is too large (at most " +
                           std::to_string(static_cast<long long>(limit * cell)) + ")"));
    return false;
  }
  out = static_cast<int64_t>(c);
  return true;
}

// TAB( at the cursor, which is then moved past the bracket.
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

// One PRINT item worked out, ready to print: a value, a separator, TAB's
// column (in X) or PRINT @'s position and mode.
struct PrintStep {
  enum Kind : uint8_t { kValue, kSemicolon, kComma, kTab, kAt } Which = kValue;
  bool CloseMissing = false;  // a TAB without its ")": raised once its column is checked
  bool HasY = false;
  double X = 0, Y = 0, Mode = 0;
  ValueRecord Value;
};

// Where a PRINT's items come from, worked out one at a time in their order:
// its decoded form or its text.
class PrintItems {
 public:
  // The next item into `step`; false at the end of the items or after an
  // error.
  virtual bool Next(PrintStep& step) = 0;

 protected:
  ~PrintItems() = default;
};

// The items read and worked out from the parse text at the cursor: what a
// PRINT's decoded form leaves to the text (text that is no program
// statement's, or an item whose expression has no tree).
class TextPrintItems final : public PrintItems {
 public:
  bool Next(PrintStep& step) override {
    if (AtStatementEnd()) return false;
    if (AtTab()) {
      step.Which = PrintStep::kTab;
      step.X = EvalNumber();
      if (ErrorPending) return false;
      step.CloseMissing = !MatchChar(u')');
      return true;
    }
    switch (PeekCode()) {
      case u'@':
        ++ParsePos;
        return ReadAt(step);
      case u';':
        ++ParsePos;
        step.Which = PrintStep::kSemicolon;
        return true;
      case u',':
        ++ParsePos;
        step.Which = PrintStep::kComma;
        return true;
      default:
        step.Which = PrintStep::kValue;
        EvalExpression(step.Value);
        return !ErrorPending;
    }
  }

 private:
  // @(x [, [y] [, mode]]) after the @.
  static bool ReadAt(PrintStep& step) {
    step.Which = PrintStep::kAt;
    if (!MatchChar(u'(')) {
      RaiseError("Expected ( after @");
      return false;
    }
    step.X = EvalNumber();
    step.HasY = false;
    step.Y = step.Mode = 0;
    if (!ErrorPending && MatchChar(u',')) {
      if (PeekCode() != u',') {
        step.Y = EvalNumber();
        step.HasY = true;
      }
      if (!ErrorPending && MatchChar(u',')) step.Mode = EvalNumber();
    }
    if (ErrorPending) return false;
    if (!MatchChar(u')')) {
      RaiseError("Expected )");
      return false;
    }
    return true;
  }
};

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

// Builds the PRINT's text from start and the items. On the console, back is the cursor's
// distance from the end of the text (backspaces move it back); a file or
// port gets every character as it is.
// `sent`, when given, follows the text as it was sent once a backspace or a
// carriage return makes the two differ (empty while they are the same).
// `spans` holds the colours of the line's characters (ESC[...m sets them).
Text BuildPrint(PrintItems& items, const Text& start, int& back, bool& newline, bool console,
                std::vector<ConsoleAction>* actions, ConsoleSpans& spans, Text* sent = nullptr) {
  Text out = start;
  if (!console) back = 0;
  back = std::clamp(back, 0, static_cast<int>(out.size()));
  auto column = [&] { return static_cast<int64_t>(out.size()) - back; };
  std::optional<PlannedConsole> planned;  // made at the first PRINT @ with a row
  // PRINT @(x, y, mode): the text after it shows inverted (mode 2), or with
  // the colours of the characters it is printed over inverted (mode 5),
  // which `under` holds (the row as it stood before this PRINT).
  int atMode = 0;
  ConsoleSpans under;
  // The line built so far goes on its row and the cursor to row and column
  // (from 0): what PRINT @ and the terminal's cursor moves do.
  auto moveTo = [&](int row, size_t cell) {
    if (!planned) planned.emplace();
    if (!out.empty()) {
      actions->push_back({ConsoleAction::kWrite, 0, out, 0, spans});
      planned->Write(out, spans);
    }
    row = std::clamp(row, 0, kConsoleMaxLines - 1);
    actions->push_back({ConsoleAction::kSetRow, row, {}, 0, {}});
    planned->SetRow(row);
    out = Fitted(planned->Row(row), cell);
    under = planned->RowSpans(row);
    spans = SpansIn(under, 0, static_cast<int>(out.size()));
    back = 0;
  };
  // A move that stays on the row of the line being built moves its cursor,
  // as backspaces do, instead of writing the row: a program that moves about
  // a row costs no console work per move. The line takes what the row shows
  // up to the new column (blanks past its end), so it reads as moveTo would
  // leave it.
  auto moveInLine = [&](size_t cell) {
    const Text& rowText = planned->UnderLine();
    const size_t length = out.size();
    const size_t shown = std::max(length, rowText.size());
    under = OverRowSpans(spans, static_cast<int>(length), planned->UnderLineSpans(), static_cast<int>(shown));
    if (cell > length) {
      if (rowText.size() > length) out += TextView(rowText).substr(length, cell - length);
      out.resize(cell, u' ');
      spans = SpansIn(under, 0, static_cast<int>(cell));
    }
    back = static_cast<int>(out.size() - cell);
  };
  auto terminal = [&](const TerminalSequence& seq) {
    if (!planned) planned.emplace();
    const int row = planned->CursorRow();
    const int col = static_cast<int>(column());
    const int n = seq.Param(0, 1);
    auto moveToColumn = [&](int r, int c) {
      const size_t cell = static_cast<size_t>(std::clamp(c, 0, kConsoleMaxLineLength - 1));
      if (r == row && out.size() <= static_cast<size_t>(kConsoleMaxLineLength)) moveInLine(cell);
      else moveTo(r, cell);
    };
    // Erases the cursor's row from the cursor on (what), up to it, or all.
    auto eraseInRow = [&](int what) {
      if (what == 1) {
        if (out.size() < static_cast<size_t>(col) + 1) out.resize(static_cast<size_t>(col) + 1, u' ');
        std::fill(out.begin(), out.begin() + col + 1, u' ');
        PaintSpans(spans, 0, col + 1, {});
        back = static_cast<int>(out.size()) - col;
        return;
      }
      // The whole row erased leaves blanks up to the cursor.
      const int kept = what == 2 ? 0 : col;
      out.resize(static_cast<size_t>(kept));
      out.resize(static_cast<size_t>(col), u' ');
      spans = SpansIn(spans, 0, kept);
      back = 0;
      actions->push_back({ConsoleAction::kCutRow, kept, {}, 0, {}});
      planned->CutTarget(static_cast<size_t>(kept));
    };
    auto emptyRows = [&](int first, int last) {
      actions->push_back({ConsoleAction::kEmptyRows, first, {}, last, {}});
      planned->EmptyRows(first, last);
    };
    switch (seq.Private ? 0 : seq.Final) {
      case u'H': case u'f': moveToColumn(n - 1, seq.Param(1, 1) - 1); break;
      case u'A': moveToColumn(std::max(row - n, 0), col); break;
      case u'B': moveToColumn(row + n, col); break;
      case u'C': moveToColumn(row, col + n); break;
      case u'D': moveToColumn(row, std::max(col - n, 0)); break;
      case u'K': eraseInRow(std::max(seq.Params[0], 0)); break;
      case u'J':
        if (seq.Params[0] == 2 || seq.Params[0] == 3) {
          // The screen is cleared and the cursor goes home.
          actions->push_back({ConsoleAction::kClear, 0, {}, 0, {}});
          planned->Clear();
          out.clear();
          spans.clear();
          back = 0;
        } else if (seq.Params[0] == 1) {
          eraseInRow(1);
          emptyRows(0, row);
        } else {
          eraseInRow(0);
          emptyRows(row + 1, planned->Count());
        }
        break;
      case u'm': SetConsoleAttribute(seq.Params, seq.Count); break;
      default:
        if (seq.Private && seq.Params[0] == 25 && (seq.Final == u'h' || seq.Final == u'l'))
          ConsoleCursorHidden = seq.Final == u'l';
        break;
    }
  };
  // A capture of the output (the headless runner) is no terminal: it gets
  // the escape sequences as text, as a board's serial port would carry them.
  const bool terminalCodes = console && Ide().ConsoleIsTerminal();
  // The colours of the characters printed at columns from to to - 1.
  auto paint = [&](int from, int to) {
    if (atMode == 5) {
      for (int c = from; c < to; ++c) PaintSpans(spans, c, c + 1, Inverted(AttrAt(under, c)));
    } else {
      PaintSpans(spans, from, to, atMode == 2 ? Inverted(ConsoleAttribute) : ConsoleAttribute);
    }
  };
  auto put = [&](TextView text) {
    if (!console) {
      out += text;
      return;
    }
    // Plain text at the end of the line, PRINT's usual item, takes one pass.
    if (back == 0 && (sent == nullptr || sent->empty()) && PlainConsoleText(text)) {
      const int from = static_cast<int>(out.size());
      out += text;
      if (terminalCodes) paint(from, static_cast<int>(out.size()));
      return;
    }
    if (sent != nullptr && (!sent->empty() || MovesCursor(text))) {
      if (sent->empty()) *sent = out;
      *sent += text;
    }
    // The characters written take the colours set, where no backspace or
    // carriage return moves them about; a tab passes over the columns it
    // moves across without colouring them, as a terminal's does.
    auto coloured = [&](TextView part) {
      const int from = static_cast<int>(column());
      PutLineText(out, back, part);
      if (terminalCodes && (!spans.empty() || !ConsoleAttribute.Plain() || atMode != 0) && !MovesCursor(part))
        paint(from, from + static_cast<int>(part.size()));
    };
    auto plain = [&](TextView part) {
      for (size_t tab = part.find(u'\t'); tab != TextView::npos; tab = part.find(u'\t')) {
        coloured(part.substr(0, tab));
        PutLineText(out, back, u"\t");
        part.remove_prefix(tab + 1);
      }
      coloured(part);
    };
    if (!terminalCodes || !HasTerminalCodes(text)) {
      plain(text);
    } else {
      ReadTerminalText(text, plain, terminal);
    }
  };
  const PrintLineScope lineScope(console, out, back);
  newline = true;
  PrintStep step;
  while (items.Next(step)) {
    switch (step.Which) {
      case PrintStep::kTab: {
        const double n = step.X < 0 ? 0 : step.X;  // a column before the first adds nothing
        int64_t col;
        if (!CheckedRound(n, 0, kMaxFormatWidth, "TAB: the column must be at most " + std::to_string(kMaxFormatWidth),
                          col))
          return out;
        if (step.CloseMissing) {
          RaiseError("Expected )");
          return out;
        }
        if (column() < col - 1) put(Text(static_cast<size_t>(col - 1 - column()), u' '));
        newline = true;
        break;
      }
      case PrintStep::kAt: {
        int64_t cell, row = 0;
        if (!CellOf(step.X, 8, kMaxFormatWidth, cell)) return out;
        // A row past the console's last is the last row (the console keeps no
        // more), however far past it lies.
        const double y = step.Y;
        if (step.HasY) row = std::isnan(y) || y < 0 ? 0 : std::min<double>(std::floor(y / 12), kConsoleMaxLines - 1);
        const double m = std::round(step.Mode);
        atMode = m == 2 || m == 5 ? static_cast<int>(m) : 0;
        if (console) {
          if (step.HasY) {
            moveTo(static_cast<int>(row), static_cast<size_t>(cell));
          } else {
            under = spans;
            out = Fitted(out, static_cast<size_t>(cell));
          }
          back = 0;
          if (sent != nullptr) sent->clear();
        }
        newline = true;
        break;
      }
      case PrintStep::kSemicolon:
        newline = false;
        break;
      // A comma sends a tab: files and ports get the character, the console
      // moves to its next tab stop.
      case PrintStep::kComma:
        newline = false;
        put(u"\t");
        break;
      case PrintStep::kValue:
        if (step.Value.Kind() == 0) put(FormatValueForPrint(step.Value));
        else put(step.Value.Str());
        newline = true;
        break;
    }
  }
  return out;
}

void ApplyActions(const std::vector<ConsoleAction>& actions) {
  for (const ConsoleAction& a : actions) {
    switch (a.kind) {
      case ConsoleAction::kSetRow:
        PendingOutput.clear();
        PendingSpans.clear();
        PendingSent.clear();
        SetConsoleRow(a.row);
        break;
      case ConsoleAction::kWrite:
        ConsoleWrite(a.text, a.spans);
        break;
      case ConsoleAction::kCutRow:
        if (ConsoleRowTarget >= 0 && ConsoleRowText.size() > static_cast<size_t>(a.row))
          ConsoleRowText.resize(static_cast<size_t>(a.row));
        break;
      case ConsoleAction::kEmptyRows:
        for (int r = a.row; r < a.last && r < ConsoleLineCount(); ++r)
          if (!ConsoleLine(r).empty()) SetConsoleLine(r, u"");
        break;
      case ConsoleAction::kClear:
        StartConsoleAfresh();
        break;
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

// Where the field that starts at `start` of an answer ends (its comma or the
// answer's end). A field whose first character after blanks is a double
// quote with a closing one after it runs past the closing quote, so commas
// inside the quotes belong to the field (PRINT # writes them that way).
size_t AnswerFieldEnd(TextView answer, size_t start) {
  size_t first = start;
  while (first < answer.size() && (answer[first] == u' ' || answer[first] == u'\t')) ++first;
  size_t from = start;
  if (first < answer.size() && answer[first] == u'"') {
    const size_t close = answer.find(u'"', first + 1);
    if (close != TextView::npos) from = close + 1;
  }
  const size_t comma = answer.find(u',', from);
  return comma == TextView::npos ? answer.size() : comma;
}

}  // namespace

double AnswerNumber(TextView text) { return LeadingNumber(text); }

Text AnswerField(TextView answer, int index) {
  size_t start = 0;
  for (int field = 1; field < index; ++field) {
    const size_t end = AnswerFieldEnd(answer, start);
    if (end == answer.size()) return {};
    start = end + 1;
  }
  Text field = TrimSpaces(answer.substr(start, AnswerFieldEnd(answer, start) - start));
  if (field.size() >= 2 && field.front() == u'"') {
    const size_t close = field.find(u'"', 1);
    if (close != Text::npos) field = field.substr(1, close - 1) + TrimSpaces(TextView(field).substr(close + 1));
  }
  return field;
}

namespace {

// Inside a FUNCTION an outer console PRINT's item called, the outer's text
// so far comes first: it becomes the pending text this statement writes
// after.
void TakeOuterPrintText(const PrintLine& outer) {
  if (outer.Line == nullptr) return;
  PendingOutput = *outer.Line;
  PendingBack = *outer.Back;
  PendingSent.clear();
  PendingSpans.clear();
}

// The outer PRINT goes on from where this statement left the line.
void GiveBackOuterPrintText(const PrintLine& outer) {
  if (outer.Line == nullptr) return;
  *outer.Line = PendingOutput;
  *outer.Back = PendingBack;
}

}  // namespace

// The record of what was sent for the pending line, kept no longer than
// this: past it, the record becomes the line so far and the backspaces that
// put its cursor where it is, which a terminal shows the same.
constexpr size_t kLongestSentRecord = size_t(1) << 20;

namespace {

// The console PRINT of the items: the whole output is built first and
// written only when no error is pending.
void ConsolePrint(PrintItems& items) {
  ForgetGraphicsTextEnd();
  const PrintLine outer = PrintBeingBuilt;
  TakeOuterPrintText(outer);
  std::vector<ConsoleAction> actions;
  bool newline = true;
  int back = PendingBack;
  // The record grows with every backspace or carriage return the line gets:
  // it is taken, not copied, or a loop of them would cost quadratic time.
  Text sent = std::move(PendingSent);
  const size_t sentBefore = sent.size();
  ConsoleSpans spans = PendingSpans;
  Text out = BuildPrint(items, PendingOutput, back, newline, true, &actions, spans, &sent);
  if (ErrorPending) {
    // Nothing of a failed PRINT is written: the record loses what it added
    // (one a PRINT @ began afresh no longer gives the line's text, and the
    // line is then written as its text).
    sent.resize(std::min(sent.size(), sentBefore));
    PendingSent = std::move(sent);
    return;
  }
  ApplyActions(actions);
  PendingOutput = std::move(out);
  PendingSpans = std::move(spans);
  PendingBack = back;
  PendingSent = std::move(sent);
  if (PendingSent.size() > kLongestSentRecord) PendingSent = PendingOutput + Text(size_t(back), u'\b');
  if (newline) {
    EndPendingLine();
  } else {
    PendingLineChanged();
  }
  GiveBackOuterPrintText(outer);
  // (A FUNCTION in the PRINT may have drawn text: the print came last.)
  ForgetGraphicsTextEnd();
}

}  // namespace

namespace {

// A PRINT (or ?) as its text decoded: its channel (the console, or a file
// number given as digits, as a tree, or left to the text) and its items in
// order, each an expression's tree or a separator; @'s y and mode follow it
// as items of their own. An item whose expression has no tree, or that does
// not read as an item, and every item after it are read from the text from
// there on, so their results and errors are the text reader's own.
struct PrintItem {
  enum Kind : uint8_t { kValue, kSemicolon, kComma, kTab, kAt, kAtArgument, kMember, kValueWithMembers } Which = kValue;
  bool HasY = false, HasMode = false;  // kAt's arguments after x
  // kMember: a structure array's member standing alone as the item, by its
  // number in the form's Members, and where the item starts in the text
  // (read from there on where the name turns out to be a plain array's).
  // kValueWithMembers: a value whose tree reads members, read so from its
  // start where one of them names a plain array.
  uint8_t Member = 0;
  int From = 0;
  TextFreeTree Tree;
};

struct PrintForm {
  enum Channel : uint8_t { kConsole, kFileLiteral, kFileTree, kFileText } Channel = kConsole;
  bool CommaMissing = false;  // the file number is followed by neither "," nor the end
  int FileNumber = 0;         // kFileLiteral's
  TextFreeTree FileTree;      // kFileTree's
  std::vector<PrintItem> Items;
  std::vector<std::unique_ptr<MemberForm>> Members;
  int TextFrom = -1;  // where the text is read from (kFileText: its "#"); -1 not at all
  int End = 0;        // the end of the statement's rest in its text
};

// A structure array's member standing alone as an item ("P(I).X" followed
// by ";", "," or the end) at the cursor into the form; false, the cursor
// back, for anything else. Only a program with TYPEs has such items.
bool DecodeMemberItem(PrintForm& form) {
  if (TypeMap.empty() || form.Members.size() > UINT8_MAX) return false;
  const int start = ParsePos;
  auto member = std::make_unique<MemberForm>();
  if (!DecodeMemberForm(*member)) return false;
  if (!AtStatementEnd() && PeekCode() != u';' && PeekCode() != u',') {
    ParsePos = start;
    return false;
  }
  PrintItem item;
  item.Which = PrintItem::kMember;
  item.Member = uint8_t(form.Members.size());
  item.From = ParseBase + start - 1;
  form.Members.push_back(std::move(member));
  form.Items.push_back(item);
  return true;
}

// One item at the cursor of the parse text (a program statement's) into the
// form; false, with nothing added, where the item has no tree or does not
// read as one.
bool DecodePrintItem(PrintForm& form) {
  PrintItem item;
  if (AtTab()) {
    item.Which = PrintItem::kTab;
    item.Tree = ExpressionTreeHere();
    if (item.Tree.Tree == nullptr || !MatchChar(u')')) return false;
    form.Items.push_back(std::move(item));
    return true;
  }
  switch (PeekCode()) {
    case u'@': {
      ++ParsePos;
      if (!MatchChar(u'(')) return false;
      item.Which = PrintItem::kAt;
      item.Tree = ExpressionTreeHere();
      if (item.Tree.Tree == nullptr) return false;
      PrintItem y, mode;
      y.Which = mode.Which = PrintItem::kAtArgument;
      if (MatchChar(u',')) {
        if (PeekCode() != u',') {
          if ((y.Tree = ExpressionTreeHere()).Tree == nullptr) return false;
          item.HasY = true;
        }
        if (MatchChar(u',')) {
          if ((mode.Tree = ExpressionTreeHere()).Tree == nullptr) return false;
          item.HasMode = true;
        }
      }
      if (!MatchChar(u')')) return false;
      const bool hasY = item.HasY, hasMode = item.HasMode;
      form.Items.push_back(std::move(item));
      if (hasY) form.Items.push_back(std::move(y));
      if (hasMode) form.Items.push_back(std::move(mode));
      return true;
    }
    case u';':
    case u',':
      item.Which = PeekCode() == u';' ? PrintItem::kSemicolon : PrintItem::kComma;
      ++ParsePos;
      form.Items.push_back(std::move(item));
      return true;
    default:
      if (DecodeMemberItem(form)) return true;
      if (TypeMap.empty()) {
        item.Tree = ExpressionTreeHere();
      } else {
        // (a tree reading members, run while none names a plain array)
        item.From = ParseBase + ParsePos - 1;
        item.Tree = ExpressionTreeWithMembersHere();
        item.Which = PrintItem::kValueWithMembers;
      }
      if (item.Tree.Tree == nullptr) return false;
      form.Items.push_back(std::move(item));
      return true;
  }
}

// A PRINT's rest (at `from` of `source`, `size` long) read into its form:
// for program statement `statement` its channel and items; for other text
// (0) only whether it names a file, all else read from its text as it runs.
PrintForm DecodePrint(int statement, TextView source, int from, int size) {
  PrintForm form;
  form.End = from + size;
  const TextView rest = source.substr(size_t(from), size_t(size));
  if (statement < 1) {
    SetParseText(rest);
    form.Channel = PeekCode() == u'#' ? PrintForm::kFileText : PrintForm::kConsole;
    form.TextFrom = from;
    return form;
  }
  SetStatementPartParseText(statement, from, rest);
  if (PeekCode() == u'#') {
    const int hash = ParsePos;
    ++ParsePos;
    SkipSpaces();
    if (LiteralFileNumberAtCursor(form.FileNumber)) {
      form.Channel = PrintForm::kFileLiteral;
    } else if ((form.FileTree = ExpressionTreeHere()).Tree != nullptr) {
      form.Channel = PrintForm::kFileTree;
    } else {
      form.Channel = PrintForm::kFileText;
      form.TextFrom = from + hash - 1;
      return form;
    }
    if (!AtStatementEnd() && !MatchChar(u',')) {
      form.CommaMissing = true;
      return form;
    }
  }
  while (!AtStatementEnd()) {
    const int at = ParsePos;
    if (!DecodePrintItem(form)) {
      form.TextFrom = from + at - 1;
      break;
    }
  }
  form.Items.shrink_to_fit();
  return form;
}

// The items of a decoded PRINT worked out in turn, then those it leaves to
// its text. A FUNCTION an item runs may load another program: nothing of
// the form or its text is read after that.
class FormPrintItems final : public PrintItems {
 public:
  FormPrintItems(const PrintForm& form, int statement, TextView source)
      : form_(form), statement_(statement), source_(source), generation_(ProgramGeneration) {}

  // The parse text becomes the statement's from `from` to its rest's end.
  void ReadTextFrom(int from) {
    const TextView text = source_.substr(size_t(from), size_t(form_.End - from));
    if (statement_ > 0) SetStatementPartParseText(statement_, from, text);
    else SetParseText(text);
  }
  // The items are read from the parse text's cursor on.
  void ReadTextAtCursor() { reading_ = true; }

  bool Next(PrintStep& step) override {
    if (reading_) return text_.Next(step);
    if (statement_ > 0 && ProgramGeneration != generation_) return false;
    if (next_ == form_.Items.size()) {
      if (form_.TextFrom < 0) return false;
      ReadTextFrom(form_.TextFrom);
      reading_ = true;
      return text_.Next(step);
    }
    const PrintItem& item = form_.Items[next_++];
    switch (item.Which) {
      case PrintItem::kSemicolon:
        step.Which = PrintStep::kSemicolon;
        return true;
      case PrintItem::kComma:
        step.Which = PrintStep::kComma;
        return true;
      case PrintItem::kTab:
        step.Which = PrintStep::kTab;
        step.CloseMissing = false;
        return RunNumberTree(item.Tree, statement_, step.X);
      case PrintItem::kAt:
        return RunAt(item, step);
      case PrintItem::kMember:
        return RunMember(item, step);
      case PrintItem::kValueWithMembers:
        if (TreeMembersNamePlainArrays(item.Tree)) {
          ReadTextFrom(item.From);
          reading_ = true;
          return text_.Next(step);
        }
        break;
      case PrintItem::kValue:
      case PrintItem::kAtArgument:
        break;
    }
    step.Which = PrintStep::kValue;
    RunStatementTree(item.Tree, statement_, step.Value);
    return !ErrorPending;
  }

 private:
  // A structure member's value; a name that turns out to be a plain
  // array's is read from the text, with the items after it.
  [[gnu::noinline]] bool RunMember(const PrintItem& member, PrintStep& step) {
    step.Which = PrintStep::kValue;
    VarRef element;
    const int found = FindMemberElement(*form_.Members[member.Member], statement_, element);
    if (found < 0) {
      ReadTextFrom(member.From);
      reading_ = true;
      return text_.Next(step);
    }
    if (found == 0) return false;
    GetVariableValue(element, step.Value);
    return true;
  }

  // @'s x, then its y and mode where given, in that order.
  bool RunAt(const PrintItem& at, PrintStep& step) {
    step.Which = PrintStep::kAt;
    step.HasY = at.HasY;
    step.Y = step.Mode = 0;
    if (!RunNumberTree(at.Tree, statement_, step.X)) return false;
    if (at.HasY && !RunNumberTree(form_.Items[next_++].Tree, statement_, step.Y)) return false;
    return !at.HasMode || RunNumberTree(form_.Items[next_++].Tree, statement_, step.Mode);
  }

  const PrintForm& form_;
  const int statement_;
  const TextView source_;
  const uint32_t generation_;
  size_t next_ = 0;
  bool reading_ = false;
  TextPrintItems text_;
};

// The forms of program statements' PRINTs, by number (from 1): a whole
// statement's number is kept with its decode, a part's (in a single-line
// IF) by its place. A form stays where it is while more are added; the
// forms of an older program are set aside while a PRINT runs (a FUNCTION
// it runs may load another program), and let go once none does.
std::deque<PrintForm> printForms;
std::unordered_map<uint64_t, uint32_t> printFormPlaces;
FormsInUse<std::deque<PrintForm>> printFormsInUse;

// The file number a PRINT's channel gives (0 the console); false after an
// error, or where the number is not open. A channel left to the text reads
// it from there, the items then read after it.
bool PrintChannel(const PrintForm& form, int statement, FormPrintItems& items, int& n) {
  n = 0;
  bool commaMissing = form.CommaMissing;
  switch (form.Channel) {
    case PrintForm::kConsole:
      return true;
    case PrintForm::kFileLiteral:
      n = form.FileNumber;
      break;
    case PrintForm::kFileTree: {
      double value = 0;
      if (!RunNumberTree(form.FileTree, statement, value)) return false;
      n = FileNumberOfValue(value, true);
      break;
    }
    case PrintForm::kFileText:
      items.ReadTextFrom(form.TextFrom);
      items.ReadTextAtCursor();
      n = ParseFileNumber(true);
      if (ErrorPending) return false;
      commaMissing = !AtStatementEnd() && !MatchChar(u',');
      break;
  }
  if (ErrorPending || (n > 0 && !FileNumberIsOpen(n))) return false;
  if (commaMissing) {
    RaiseError("Expected , after the file number");
    return false;
  }
  return true;
}

// What every PRINT does, from its form: its items to the console, or to
// the file or port its number names.
void RunPrintForm(const PrintForm& form, int statement, TextView source) {
  const FormsInUse<std::deque<PrintForm>>::Run running(printFormsInUse);
  FormPrintItems items(form, statement, source);
  int n = 0;
  if (!PrintChannel(form, statement, items, n)) return;
  if (n == 0) return ConsolePrint(items);
  // A PRINT # of no items writes a bare line end: nothing to build.
  if (form.Items.empty() && form.TextFrom < 0) {
    Text out;
    return WritePrintedText(n, out, true);
  }
  std::vector<ConsoleAction> actions;
  bool newline = true;
  int back = 0;
  ConsoleSpans spans;
  Text out = BuildPrint(items, Text(), back, newline, false, &actions, spans);
  if (!ErrorPending) WritePrintedText(n, out, newline);
}

// The form of the PRINT whose rest is at `base` of program statement
// `statement`, `size` long, decoded the first time; a whole statement's
// number is kept with its decode.
const PrintForm& KeptPrintForm(int statement, int base, int size, bool whole) {
  const uint64_t key = (uint64_t(uint32_t(statement)) << 32) | uint32_t(base);
  uint32_t& number = printFormPlaces[key];
  if (number == 0 || printForms[number - 1].End != base + size) {
    const TextView source = StatementTable[size_t(statement)].Text;
    printForms.push_back(DecodePrint(statement, source, base, size));
    number = uint32_t(printForms.size());
  }
  if (whole) KeepStatementForm(statement, number);
  return printForms[number - 1];
}

}  // namespace

void PrintStatement(TextView rest) {
  int statement = 0, base = 0;
  // A bare PRINT of a whole statement keeps its form at the statement's end.
  if (rest.empty() && WholeStatementAtCursor(CurrentStatement)) {
    statement = CurrentStatement;
    base = int(StatementTable[size_t(statement)].Text.size());
    const PrintForm& form = KeptPrintForm(statement, base, 0, true);
    return RunPrintForm(form, statement, StatementTable[size_t(statement)].Text);
  }
  if (StatementPlaceOf(rest, statement, base)) {
    const bool whole = statement == CurrentStatement && WholeStatementAtCursor(statement);
    const PrintForm& form = KeptPrintForm(statement, base, int(rest.size()), whole);
    return RunPrintForm(form, statement, StatementTable[size_t(statement)].Text);
  }
  const Text copy(rest);
  const PrintForm form = DecodePrint(0, copy, 0, int(copy.size()));
  RunPrintForm(form, 0, copy);
}

bool RunPrintStatement(int statement, uint32_t form) {
  if (size_t(form) - 1 >= printForms.size()) return false;
  RunPrintForm(printForms[form - 1], statement, StatementTable[size_t(statement)].Text);
  return true;
}

uint32_t PrintFormAt(int statement, int base, int size) {
  const auto found = printFormPlaces.find((uint64_t(uint32_t(statement)) << 32) | uint32_t(base));
  if (found == printFormPlaces.end() || printForms[found->second - 1].End != base + size) return 0;
  return found->second;
}

void ForgetPrintForms() {
  printFormsInUse.SetAside(std::move(printForms));
  printForms.clear();
  printFormPlaces.clear();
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
  // left it there, else on a new last line; after the text an outer PRINT
  // has built so far, which is written with it.
  const PrintLine outer = PrintBeingBuilt;
  TakeOuterPrintText(outer);
  PutPendingText(prompt);
  InputPromptLine = PendingOutput.substr(0, static_cast<size_t>(PendingColumn()));
  Text promptLine;
  promptLine.swap(PendingOutput);
  PendingBack = 0;
  PendingSent.clear();
  const bool onRow = ConsoleRowTarget >= 0 && ConsoleRowTarget < ConsoleLineCount();
  const int row = ConsoleRowTarget;
  ConsoleSpans promptSpans;
  promptSpans.swap(PendingSpans);
  ConsoleWrite(promptLine, promptSpans);
  GiveBackOuterPrintText(outer);
  InputPromptRow = onRow ? row : ConsoleLineCount() - 1;
  InputStatement = CurrentStatement;
  RunState = kWaitingInput;
  Ide().SetConsoleAnswerLine(u"Input:", true, true);
  ShowConsole(true);
  Ide().SetStatus(kWaitingInputStatus);
}

// A waiting INPUT has the cursor after its prompt (the answer is echoed
// there); pending text puts it after that text on its row; otherwise a new
// line starts on the row PRINT @ or a cursor move left as the target, else
// below the last.
void ConsoleCursorPlace(int& row, int& column, Text* rowText) {
  if (RunState == kWaitingInput && InputPromptRow >= 0) {
    row = InputPromptRow;
    column = static_cast<int>(InputPromptLine.size());
    if (rowText) *rowText = InputPromptLine;
    return;
  }
  Text text;
  if (PendingRow(row, text)) {
    column = PendingColumn();
    if (rowText) *rowText = std::move(text);
    return;
  }
  const int count = ConsoleLineCount();
  row = ConsoleRowTarget >= 0 && ConsoleRowTarget < count ? ConsoleRowTarget : count;
  column = 0;
}

void SubmitConsoleInput(const Text& answer) {
  if (int64_t(answer.size()) > kLongestConsoleAnswer)
    return SubmitConsoleInput(answer.substr(0, size_t(kLongestConsoleAnswer)));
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
    // (The error is the INPUT's, wherever the run stands by now: the rest
    // of a single-line IF's part waits on the INPUT's own statement.)
    if (InputStatement >= 1) ErrorStatement = InputStatement;
    ReportRunError();
    return;
  }
  RunState = kRunning;
  Ide().SetStatus(kRunningStatus);
}
