// The built-in functions' handlers by name. The number formatting and date
// entry points are served here by the formatting and date modules, the rest
// by the core functions; a listed function nothing serves says so.
#include "interp/expressions/corefunc.h"

#include <unordered_map>

#include "interp/expressions/corefunc_core.h"
#include "interp/expressions/datetime.h"
#include "interp/values/format.h"
#include "interp/program/parse.h"
#include "interp/program/run_state.h"

using namespace std::literals;

namespace {

bool Numbers(std::vector<ValueRecord>& args, int from, int to) {
  for (int k = from; k < to; ++k)
    if (!RequireNumber(args[k])) return false;
  return true;
}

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

using Args = std::vector<ValueRecord>;
using Sources = std::vector<ArgumentSource>;

void StrFunction(const Text&, Args& args, int count, ValueRecord& result, const Sources*) {
  if (count < 1 || count > 4) {
    RaiseError("STR$ needs one to four arguments");
    return;
  }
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
  const double m = args[1].Number(), n = count >= 3 ? args[2].Number() : 0;
  Text text = args[0].IsInteger() ? FormatStrInteger(args[0].Integer(), m, n, count >= 3, pad)
                                  : FormatStr(args[0].Number(), m, n, count >= 3, pad);
  if (!ErrorPending) SetFormattedResult(result, std::move(text));
}

// HEX$, BIN$ and OCT$: a number in one base, at least a width wide.
template <Text (*kDigits)(int64_t, int64_t)>
void BaseDigitsFunction(const Text& name, Args& args, int count, ValueRecord& result, const Sources*) {
  if (count < 1 || count > 2) {
    RaiseError(name + u" needs one or two arguments");
    return;
  }
  if (!Numbers(args, 0, count)) return;
  int64_t width = WidthArg(args, count);
  if (ErrorPending) return;
  Text text = kDigits(args[0].Integer(), width);
  if (!ErrorPending) SetFormattedResult(result, std::move(text));
}

void BaseFunction(const Text&, Args& args, int count, ValueRecord& result, const Sources*) {
  if (count < 2 || count > 3) {
    RaiseError("BASE$ needs two or three arguments");
    return;
  }
  if (!Numbers(args, 0, count)) return;
  int64_t width = -1;
  if (count == 3 && !SizeArgument(args[2].Number(), 0, kMaxFormatWidth, "The width", width)) return;
  Text text = BaseText(args[0].Number(), args[1].Integer(), width);
  if (!ErrorPending) SetFormattedResult(result, std::move(text));
}

void FormatFunction(const Text&, Args& args, int count, ValueRecord& result, const Sources*) {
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
}

// DATE$, TIME$ and TIMER: the clock, read without arguments.
void ClockFunction(const Text& name, Args&, int count, ValueRecord& result, const Sources*) {
  if (count != 0) {
    RaiseError(name + u" takes no arguments");
    return;
  }
  if (name == u"TIMER"sv) MakeNumberValue(result, double(MsClock() - TimerBase));
  else SetStringResult(result, name == u"DATE$"sv ? DateFunction() : TimeFunction());
}

// DATETIME$, EPOCH and DAY$: of now (no argument) or of the one given.
void DateOfFunction(const Text& name, Args& args, int count, ValueRecord& result, const Sources*) {
  if (count > 1) {
    RaiseError(name == u"DATETIME$"sv ? Text(u"DATETIME$ needs one argument (a number or NOW)")
                                    : name + u" needs one argument (a date string or NOW)");
    return;
  }
  if (count == 0) {
    int64_t now = SimulatedNow();
    if (name == u"DATETIME$"sv) SetStringResult(result, DateTimeText(now));
    else if (name == u"EPOCH"sv) MakeNumberValue(result, double(now));
    else SetStringResult(result, DayName(now));
    return;
  }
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
}

// A name in the evaluator's list of functions that nothing serves yet.
void NotSimulated(const Text& name, Args&, int, ValueRecord&, const Sources*) {
  RaiseError(name + u" is not simulated yet");
}

constexpr BuiltinEntry kFormatAndDateBuiltins[] = {
    {u"STR$", &StrFunction},
    {u"HEX$", &BaseDigitsFunction<HexText>},
    {u"BIN$", &BaseDigitsFunction<BinText>},
    {u"OCT$", &BaseDigitsFunction<OctText>},
    {u"BASE$", &BaseFunction},
    {u"FORMAT$", &FormatFunction},
    {u"DATE$", &ClockFunction},
    {u"TIME$", &ClockFunction},
    {u"TIMER", &ClockFunction},
    {u"DATETIME$", &DateOfFunction},
    {u"EPOCH", &DateOfFunction},
    {u"DAY$", &DateOfFunction},
};

// Every built-in's handler by name, found with one hash of the name.
const std::unordered_map<Text, BuiltinHandler>& Handlers() {
  static const std::unordered_map<Text, BuiltinHandler> map = [] {
    std::unordered_map<Text, BuiltinHandler> table;
    for (const BuiltinEntry& entry : kFormatAndDateBuiltins) table.emplace(Text(entry.Name), entry.Handler);
    for (const BuiltinEntry& entry : CoreBuiltinEntries()) table.emplace(Text(entry.Name), entry.Handler);
    return table;
  }();
  return map;
}

}  // namespace

BuiltinHandler BuiltinHandlerFor(const Text& name) {
  const auto& handlers = Handlers();
  auto found = handlers.find(name);
  return found == handlers.end() ? &NotSimulated : found->second;
}

void EvalCoreFunction(const Text& name, std::vector<ValueRecord>& args, int count, ValueRecord& result,
                      const std::vector<ArgumentSource>* sources) {
  BuiltinHandlerFor(name)(name, args, count, result, sources);
}
