// The core built-in functions. The number formatting and date entry points
// are served by the formatting and date modules; the rest of the functions
// come with their own module later and say so until then.
#include "interp/corefunc.h"

#include "interp/corefunc_core.h"

#include "interp/datetime.h"
#include "interp/format.h"
#include "interp/parse.h"
#include "interp/runctl.h"

using namespace std::literals;

namespace {

// Checks args[from] up to but not including args[to] and stops at the first that is not a number.
// It indexes without a bounds test, so callers settle the argument count first.
bool Numbers(std::vector<ValueRecord>& args, int from, int to) {
  for (int k = from; k < to; ++k)
    if (!RequireNumber(args[k])) return false;
  return true;
}

// Gives -1 both when no width was passed and when the width was refused, so the caller has to look
// at ErrorPending to tell them apart. args[1] must already be known to be a number.
int64_t WidthArg(std::vector<ValueRecord>& args, int count) {
  if (count < 2) return -1;
  int64_t w = 0;
  if (!SizeArgument(args[1].Number(), 0, kMaxFormatWidth, "The width", w)) return -1;
  return w;
}

// A number's text as a function result: a width may make it longer than a
// string holds, which is "String too long" as for any string.
void SetFormattedResult(ValueRecord& result, Text&& text) {
  if (StringLengthAllowed(int64_t(text.size()))) SetStringResult(result, std::move(text));
}

}  // namespace

// Picks the branch by comparing the name. Each branch checks the count before it touches args,
// then the types, and stores a result only when no error is pending, so a failed call leaves
// result as it was. `sources` is only handed on to EvalCoreBuiltin.
void EvalCoreFunction(const Text& name, std::vector<ValueRecord>& args, int count, ValueRecord& result,
                      const std::vector<ArgumentSource>* sources) {
  if (name == u"STR$"sv) {
    if (count < 1 || count > 4) {
      RaiseError("STR$ needs one to four arguments");
      return;
    }
    // The fourth argument is the padding string, so the number check stops after three: a count of
    // 2 checks args 0 and 1, a count of 4 checks args 0 to 2.
    if (!Numbers(args, 0, count < 4 ? count : 3)) return;
    if (count == 1) {
      SetStringResult(result, FormatValue(args[0]));
      return;
    }
    Text pad = u" ";
    if (count == 4) {
      if (!ExpectedString(args[3])) return;
      pad = args[3].Str();
    }
    // An omitted third argument also gives n = 0; the count >= 3 flag passed below tells it from a
    // written 0.
    const double m = args[1].Number(), n = count >= 3 ? args[2].Number() : 0;
    // Integers keep their own path because a double holds whole numbers exactly only up to 2^53:
    // 9007199254740993 would turn into 9007199254740992.
    Text text = args[0].IsInteger() ? FormatStrInteger(args[0].Integer(), m, n, count >= 3, pad)
                                    : FormatStr(args[0].Number(), m, n, count >= 3, pad);
    if (!ErrorPending) SetFormattedResult(result, std::move(text));
    return;
  }
  if (name == u"HEX$"sv || name == u"BIN$"sv || name == u"OCT$"sv) {
    if (count < 1 || count > 2) {
      RaiseError(name + u" needs one or two arguments");
      return;
    }
    if (!Numbers(args, 0, count)) return;
    int64_t width = WidthArg(args, count);
    // Without this test a refused width would go on as -1, the same as no width: HEX$(255) passes
    // -1, HEX$(255, 4) passes 4.
    if (ErrorPending) return;
    int64_t v = args[0].Integer();
    Text text = name == u"HEX$"sv ? HexText(v, width) : name == u"BIN$"sv ? BinText(v, width) : OctText(v, width);
    if (!ErrorPending) SetFormattedResult(result, std::move(text));
    return;
  }
  if (name == u"BASE$"sv) {
    if (count < 2 || count > 3) {
      RaiseError("BASE$ needs two or three arguments");
      return;
    }
    if (!Numbers(args, 0, count)) return;
    int64_t width = -1;
    // The width is the third argument here, so WidthArg, which reads args[1], cannot serve.
    if (count == 3 && !SizeArgument(args[2].Number(), 0, kMaxFormatWidth, "The width", width)) return;
    Text text = BaseText(args[0].Number(), args[1].Integer(), width);
    if (!ErrorPending) SetFormattedResult(result, std::move(text));
    return;
  }
  if (name == u"FORMAT$"sv) {
    if (count < 1 || count > 2) {
      RaiseError("FORMAT$ needs one or two arguments");
      return;
    }
    if (!RequireNumber(args[0])) return;
    Text pattern = u"%g";
    if (count == 2) {
      if (!ExpectedString(args[1])) return;
      pattern = args[1].Str();
    }
    Text text = FormatWithPattern(args[0].Number(), pattern);
    if (!ErrorPending) SetFormattedResult(result, std::move(text));
    return;
  }
  if (name == u"DATE$"sv || name == u"TIME$"sv || name == u"TIMER"sv) {
    if (count != 0) {
      RaiseError(name + u" takes no arguments");
      return;
    }
    // TIMER is the distance from TimerBase: a clock of 3500 with a base of 1000 gives 2500.
    if (name == u"TIMER"sv) MakeNumberValue(result, double(MsClock() - TimerBase));
    else SetStringResult(result, name == u"DATE$"sv ? DateFunction() : TimeFunction());
    return;
  }
  if (name == u"DATETIME$"sv || name == u"EPOCH"sv || name == u"DAY$"sv) {
    if (count > 1) {
      RaiseError(name == u"DATETIME$"sv ? Text(u"DATETIME$ needs one argument (a number or NOW)")
                                      : name + u" needs one argument (a date string or NOW)");
      return;
    }
    // No argument means the current moment, read once from SimulatedNow and shared by the three
    // functions.
    if (count == 0) {
      int64_t now = SimulatedNow();
      if (name == u"DATETIME$"sv) SetStringResult(result, DateTimeText(now));
      else if (name == u"EPOCH"sv) MakeNumberValue(result, double(now));
      else SetStringResult(result, DayName(now));
      return;
    }
    // DATETIME$ takes a number, while EPOCH and DAY$ take a date string, so it has to return
    // before the string check below.
    if (name == u"DATETIME$"sv) {
      if (!RequireNumber(args[0])) return;
      Text text = DateTimeFunction(args[0].Number());
      if (!ErrorPending) SetStringResult(result, std::move(text));
      return;
    }
    if (!ExpectedString(args[0])) return;
    if (name == u"EPOCH"sv) {
      double n = EpochFunction(args[0].Str());
      if (!ErrorPending) MakeNumberValue(result, n);
    } else {
      Text text = DayFunction(args[0].Str());
      if (!ErrorPending) SetStringResult(result, std::move(text));
    }
    return;
  }
  // Reached only by names no branch above took; their argument counts and types are still
  // unchecked here.
  EvalCoreBuiltin(name, args, count, result, sources);
}
