// The expression evaluator: one function per precedence level, evaluating as
// it parses the text at the cursor.
#include "interp/expressions/eval.h"

#include <clocale>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <locale.h>
#include <unordered_set>

#include "board/services.h"
#include "interp/values/arrays.h"
#include "interp/statements/calls.h"
#include "interp/expressions/corefunc.h"
#include "interp/expressions/operators.h"
#include "interp/program/parse.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/program/loader.h"
#include "interp/expressions/eval_parts.h"
#include "interp/statements/pending_handlers.h"
#include "interp/program/run_state.h"
#include "interp/program/word_lists.h"
#include "mathlib/services.h"
#include "media/services.h"

using namespace std::literals;

int ExpressionDepth = 0;
int ExpressionBase = 0;

namespace {

// Keeps ExpressionDepth balanced on every way out of a level.
struct DepthGuard {
  DepthGuard() { ++ExpressionDepth; }
  ~DepthGuard() { --ExpressionDepth; }
};

// Argument lists, one per nesting depth counted across FUNCTION calls (an
// outer call's arguments wait while an inner FUNCTION runs), so calls need no
// fresh allocation. A deque: growing it leaves the lists in use where they are.
struct CallLists {
  std::vector<ValueRecord> Values;
  std::vector<ArgumentSource> Sources;
};
CallLists& ArgLists() {
  static std::deque<CallLists> pool;
  constexpr int kDeepest = (kMaxCallDepth + 1) * (kMaxExpressionDepth + 2);
  int d = ExpressionDepth;
  if (d < 0) d = 0;
  if (d > kDeepest) d = kDeepest;
  while (int(pool.size()) <= d) pool.emplace_back();
  return pool[size_t(d)];
}
std::vector<ValueRecord>& ArgList() { return ArgLists().Values; }

// Decimal text to double independent of the process locale.
double DecimalToDouble(const char* text) {
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
  return strtod_l(text, nullptr, cLocale);
}

enum SpecialName {
  kSpPin = 1, kSpPort, kSpErrNo, kSpErrMsg, kSpFile, kSpDir, kSpCwd, kSpI2c, kSpSpi, kSpSpi2,
  kSpMmInfo, kSpPeek, kSpDevice, kSpVarAddr, kSpKeydown, kSpFlag, kSpCall, kSpPio, kSpGps, kSpRgb,
  kSpPixel, kSpTouch, kSpSprite, kSpEval, kSpBinStr, kSpLongString, kSpMath, kSpPulsin, kSpTempr,
  kSpStruct, kSpDistance, kSpDateFn
};

const std::unordered_map<Text, int>& SpecialNames() {
  static const std::unordered_map<Text, int> map = {
      {u"PIN", kSpPin}, {u"PORT", kSpPort}, {u"MM.ERRNO", kSpErrNo}, {u"MM.ERRMSG$", kSpErrMsg},
      {u"EOF", kSpFile}, {u"LOC", kSpFile}, {u"LOF", kSpFile}, {u"INPUT$", kSpFile}, {u"DIR$", kSpDir},
      {u"CWD$", kSpCwd}, {u"MM.I2C", kSpI2c}, {u"SPI", kSpSpi}, {u"SPI2", kSpSpi2},
      {u"MM.INFO", kSpMmInfo}, {u"MM.INFO$", kSpMmInfo}, {u"PEEK", kSpPeek}, {u"DEVICE", kSpDevice},
      {u"VARADDR", kSpVarAddr}, {u"KEYDOWN", kSpKeydown}, {u"FLAG", kSpFlag}, {u"CALL", kSpCall},
      {u"PIO", kSpPio}, {u"GPS", kSpGps}, {u"RGB", kSpRgb}, {u"PIXEL", kSpPixel}, {u"TOUCH", kSpTouch},
      {u"SPRITE", kSpSprite}, {u"EVAL", kSpEval}, {u"BIN2STR$", kSpBinStr}, {u"STR2BIN", kSpBinStr},
      {u"BOUND", kSpLongString}, {u"LLEN", kSpLongString}, {u"LGETBYTE", kSpLongString},
      {u"LGETSTR$", kSpLongString}, {u"LINSTR", kSpLongString}, {u"LCOMPARE", kSpLongString},
      {u"LINPUT", kSpLongString}, {u"JSON$", kSpLongString}, {u"MATH", kSpMath}, {u"PULSIN", kSpPulsin},
      {u"TEMPR", kSpTempr}, {u"STRUCT", kSpStruct}, {u"DISTANCE", kSpDistance},
      {u"DATETIME$", kSpDateFn}, {u"EPOCH", kSpDateFn}, {u"DAY$", kSpDateFn}};
  return map;
}

// A quick first test of the special names: most names are none of them.
const WordFilter& SpecialFilter() {
  static const WordFilter filter = [] {
    WordFilter f;
    for (const auto& entry : SpecialNames()) f.Add(entry.first);
    return f;
  }();
  return filter;
}

}  // namespace

bool IsSpecialName(const Text& name) { return SpecialFilter().MayContain(name) && SpecialNames().count(name) != 0; }

void ReadNumberLiteral(ValueRecord& result) {
  const int start = ParsePos;
  ParsePos += int(NumberLiteralLength(TextView(ParseText.data(), size_t(ParseEnd)), size_t(start - 1)));
  int len = ParsePos - start;
  // Digits alone make an integer when they fit in 64 bits (the common case
  // needs no decimal conversion); a point, an exponent or more digits make a
  // float.
  uint64_t whole = 0;
  bool integer = true;
  for (int k = 0; k < len && integer; ++k) {
    char16_t c = ParseText[start - 1 + k];
    integer = c >= u'0' && c <= u'9' && whole <= (uint64_t(INT64_MAX) - (c - u'0')) / 10;
    whole = whole * 10 + (c - u'0');
  }
  if (integer) {
    MakeIntegerValue(result, int64_t(whole));
    return;
  }
  char small[64];
  std::string big;
  char* buf = small;
  if (len >= int(sizeof small)) {
    big.resize(len + 1);
    buf = big.data();
  }
  for (int k = 0; k < len; ++k) buf[k] = char(ParseText[start - 1 + k]);
  buf[len] = 0;
  MakeNumberValue(result, DecimalToDouble(buf));
}

void ReadBasedLiteral(ValueRecord& result) {
  int start = ParsePos;  // at "&"
  char16_t sel = ParsePos + 1 <= ParseEnd ? ParseText[ParsePos] : 0;
  int shift;
  switch (sel) {
    case u'H': case u'h': shift = 4; break;
    case u'B': case u'b': shift = 1; break;
    case u'O': case u'o': shift = 3; break;
    default: {
      Text message = u"Syntax error near '";
      message.append(ParseText, start - 1, Text::npos);
      RaiseError(message + u"'");
      return;
    }
  }
  ParsePos += 2;
  uint64_t value = 0;
  for (int digit; ParsePos <= ParseEnd && (digit = BasedDigit(ParseText[ParsePos - 1], shift)) >= 0; ++ParsePos)
    value = (value << shift) | uint64_t(digit);
  MakeIntegerValue(result, int64_t(value));
}

namespace {

// DATETIME$, EPOCH and DAY$: a value or the word NOW.
void DateFunction(const Text& name, ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  std::vector<ValueRecord>& args = ArgList();
  if (MatchKeyword(u"NOW")) {
    if (!ExpectChar(u')')) return;
    EvalCoreFunction(name, args, 0, result);
    return;
  }
  if (PeekCode() == u')') {
    RaiseError(name + u" needs a value or NOW");
    return;
  }
  int count = ParseCallArguments(args, nullptr);
  if (ErrorPending) return;
  if (count == 0) {
    RaiseError(name + u" needs a value or NOW");
    return;
  }
  EvalCoreFunction(name, args, count, result);
}

}  // namespace

// A reserved special name with its bracket after it runs its handler
// whatever the program holds, so its kind can be kept where it stands. The
// MM. names look first at the system values, and a name the program may
// take for its own FUNCTION or array is told apart as it runs: 0 for both.
int SpecialCallKind(const Text& name) {
  if (name.size() > 3 && name.compare(0, 3, u"MM.") == 0) return 0;
  if (IsUnreservedWord(name) || !SpecialFilter().MayContain(name)) return 0;
  auto sp = SpecialNames().find(name);
  return sp == SpecialNames().end() ? 0 : sp->second;
}

// The handler of special name `name` of that kind, its cursor after the
// name; false for a kind it does not serve.
bool EvalSpecialCall(int kind, const Text& name, ValueRecord& result) {
  switch (kind) {
    case kSpPin: PinFunction(result); return true;
    case kSpPort: PortFunction(result); return true;
    case kSpErrNo: MakeNumberValue(result, MmErrNo); return true;
    case kSpErrMsg: SetStringResult(result, MmErrMsg); return true;
    case kSpFile: FileFunction(name, result); return true;
    case kSpDir: DirFunction(result); return true;
    case kSpCwd: SetStringResult(result, CurrentDirText()); return true;
    case kSpI2c: MakeNumberValue(result, I2cAck); return true;
    case kSpSpi: SpiFunction(1, result); return true;
    case kSpSpi2: SpiFunction(2, result); return true;
    case kSpMmInfo: MmInfoFunction(name, result); return true;
    case kSpPeek: PeekFunction(result); return true;
    case kSpDevice: DeviceFunction(result); return true;
    case kSpVarAddr: MakeNumberValue(result, ParseVarAddress()); return true;
    case kSpKeydown: KeydownFunction(result); return true;
    case kSpFlag: FlagFunction(result); return true;
    case kSpCall: CallFunctionByName(result); return true;
    case kSpPio: PioFunction(result); return true;
    case kSpGps: GpsFunction(result); return true;
    case kSpRgb: RgbFunction(result); return true;
    case kSpPixel: PixelFunction(result); return true;
    case kSpTouch: TouchFunction(result); return true;
    case kSpSprite: SpriteFunction(result); return true;
    case kSpEval: EvalFunction(result); return true;
    case kSpBinStr: EvalBinStr(name, result); return true;
    case kSpLongString: LongStringFunction(name, result); return true;
    case kSpMath: MathFunction(result); return true;
    case kSpPulsin: PulsinFunction(result); return true;
    case kSpTempr: TemprFunction(result); return true;
    case kSpStruct: StructFunction(result); return true;
    case kSpDistance: DistanceFunction(result); return true;
    case kSpDateFn: DateFunction(name, result); return true;
    default: return false;
  }
}

bool ReadSystemValue(const Text& name, ValueRecord& result) {
  if (name == u"MM.ERRNO"sv) return EvalSpecialCall(kSpErrNo, name, result);
  if (name == u"MM.ERRMSG$"sv) return EvalSpecialCall(kSpErrMsg, name, result);
  return MmSystemValue(name, result);
}

bool SpecialKindReadsOnly(int kind) {
  return kind == kSpPin || kind == kSpPort || kind == kSpPixel || kind == kSpRgb;
}

SpecialRead SpecialReadOf(int kind) {
  switch (kind) {
    case kSpPin: return SpecialRead::kPin;
    case kSpPort: return SpecialRead::kPort;
    case kSpRgb: return SpecialRead::kRgb;
    case kSpPixel: return SpecialRead::kPixel;
    case kSpFile: return SpecialRead::kFile;
    case kSpSpi: return SpecialRead::kSpi;
    case kSpSpi2: return SpecialRead::kSpi2;
    case kSpPeek: return SpecialRead::kPeek;
    case kSpKeydown: return SpecialRead::kKeydown;
    case kSpBinStr: return SpecialRead::kBinStr;
    default: return SpecialRead::kOther;
  }
}

bool BuiltinNamesTaken = false;

bool ProgramOwnsBuiltinName(const Text& name) {
  return IsUnreservedWord(name) && (FunctionSet.count(name) != 0 || FindVariableScope(name + u"()") >= 0);
}

void UnknownName(const Text& name, ValueRecord& result) {
  if (RefuseNameClash(name)) return;
  if (IsReservedKeyword(name)) {
    RaiseError(ReservedNameProblem(name));
    return;
  }
  if (OptionExplicit) {
    RaiseError(name + u" is not declared");
    return;
  }
  if (RefuseUntypedName(name) || RefuseLongName(name) || RefuseRoutineName(name)) return;
  if (!RoomForVariable(0, name)) return;
  // As on the boards, reading a name makes the variable: a DIM or CONST of
  // the name after it meets a name that is declared.
  GetVariableValue(MakeGlobalVariable(name), result);
}

bool InBoardFunctions(const Text& name) { return BoardFunctions.count(name) != 0; }

namespace {

// A name that is no built-in: a FUNCTION of the program, an element or a
// variable.
void EvalProgramName(const Text& name, ValueRecord& result) {
  if (!FunctionSet.empty() && FunctionSet.count(name) && (PeekCode() == u'(' || !InOwnFunction(name))) {
    CallLists& lists = ArgLists();
    int count = 0;
    if (MatchChar(u'(')) count = ParseCallArguments(lists.Values, &lists.Sources, true);
    if (ErrorPending) return;
    CallUserFunction(name, lists.Values, &lists.Sources, count, result);
    return;
  }
  if (PeekCode() == u'(') {
    VarRef element = GetArrayElement(name);
    if (element) GetVariableValue(element, result);
    return;
  }
  if (VariableRecord* v = FindVariable(name)) {
    GetVariableValue(*v, result);
    return;
  }
  UnknownName(name, result);
}

void EvalName(const Text& name, ValueRecord& result) {
  // No built-in or board word ends in % or !: such a name is a FUNCTION of
  // the program, an array element or a variable.
  if (name.back() == u'%' || name.back() == u'!') {
    EvalProgramName(name, result);
    return;
  }
  const auto& special = SpecialNames();
  auto sp = SpecialFilter().MayContain(name) ? special.find(name) : special.end();
  if (sp != special.end()) {
    // Without a bracket after it a built-in that takes its arguments in
    // brackets is the program's variable of that name.
    if ((PeekCode() != u'(' && !ReadsWithoutBrackets(name)) || IsProgramsOwnBuiltinName(name)) {
      EvalProgramName(name, result);
      return;
    }
    if (sp->second == kSpPin || sp->second == kSpPort || sp->second == kSpErrNo || sp->second == kSpErrMsg) {
      EvalSpecialCall(sp->second, name, result);
      return;
    }
  }
  if (name.size() > 3 && name.compare(0, 3, u"MM.") == 0 && MmSystemValue(name, result)) return;
  if (sp != special.end() && EvalSpecialCall(sp->second, name, result)) return;
  const bool simulated = IsSimulatedFunction(name) && !IsProgramsOwnBuiltinName(name);
  if (simulated && PeekCode() != u'(' && !ReadsWithoutBrackets(name)) {
    EvalProgramName(name, result);
    return;
  }
  if (BoardCommandsLoaded) {
    bool offered = InBoardFunctions(name);
    if (!offered && simulated) {
      RaiseError(name + u" is not available on " + BoardName);
      return;
    }
    if (offered && !simulated && !FunctionSet.count(name) && !FindVariable(name) &&
        FindVariableScope(name + u"()") < 0) {
      RaiseError(name + u" is a " + BoardName + u" function that Vantrel does not simulate yet");
      return;
    }
  }
  if (simulated) {
    CallLists& lists = ArgLists();
    // INSTR's size argument names a variable that gets the match length.
    std::vector<ArgumentSource>* sources = name == u"INSTR"sv ? &lists.Sources : nullptr;
    int count = 0;
    if (MatchChar(u'(')) count = ParseCallArguments(lists.Values, sources);
    if (ErrorPending) return;
    EvalCoreFunction(name, lists.Values, count, result, sources);
    return;
  }
  EvalProgramName(name, result);
}

}  // namespace

bool IsPlainVariableName(const Text& name) {
  if (name.empty()) return false;
  // No built-in name or system value ends in % or !.
  const bool builtinShape = name.back() != u'%' && name.back() != u'!';
  if (builtinShape && ((SpecialFilter().MayContain(name) && SpecialNames().count(name)) ||
                       (name.size() > 3 && name.compare(0, 3, u"MM.") == 0) || IsSimulatedFunction(name)) &&
      ReadsWithoutBrackets(name))
    return false;
  return FunctionSet.empty() || !FunctionSet.count(name);
}

namespace {

// Set when the first operand of the expression has been read already: the
// descent to it (the operators before an operand, then the factor) is
// skipped once.
bool OperandReady = false;

// True when the code unit after blanks can start no operator, so no level of
// the expression would take anything more.
bool NoOperatorFollows() {
  switch (PeekCode()) {
    case u'^': case u'*': case u'/': case u'\\': case u'+': case u'-': case u'<': case u'>': case u'=':
    case u'M': case u'm': case u'A': case u'a': case u'O': case u'o': case u'X': case u'x':
      return false;
    default:
      return true;
  }
}

// Most expressions are one number, variable or element, or start with one:
// it is read straight away instead of through every level of precedence
// (which would each find no operator before it). Not for a leading sign,
// NOT or INV, which the operand level applies.
bool ReadFirstOperand(ValueRecord& result) {
  const char16_t c = PeekCode();
  if (c == u'-' || c == u'+') return false;
  if (c == u'N' || c == u'n' || c == u'I' || c == u'i') {
    const int saved = ParsePos;
    Prefix prefix;
    const bool any = ReadPrefix(prefix);
    ParsePos = saved;
    if (any) return false;
  }
  EvalFactor(result);
  return true;
}

// After the word INV (the cursor past it): whether it is the operator. INV
// is a word of the language, as NOT is, so it is the operator whatever
// follows (INV -5 is 4), except before a bracket in a program with a
// FUNCTION called INV. INV% and the like are names of their own.
bool OperandAfterInv() {
  if (ParsePos <= ParseEnd) {
    const char16_t suffix = ParseText[ParsePos - 1];
    if (suffix == u'%' || suffix == u'!' || suffix == u'$') return false;
  }
  if (PeekCode() == u'(') return !(FunctionSet.count(u"INV") || FindVariableScope(u"INV()") >= 0);
  return true;
}

// INV as the operator at the cursor: true with the cursor past it; else the
// cursor stays.
bool MatchInvOperator() {
  const int saved = ParsePos;
  if (MatchKeyword(u"INV") && OperandAfterInv()) return true;
  ParsePos = saved;
  return false;
}

}  // namespace

bool ReadPrefix(Prefix& prefix) {
  switch (PeekCode()) {
    case u'-': case u'+': {
      bool negate = false;
      for (;;) {
        if (MatchChar(u'-')) negate = !negate;
        else if (!MatchChar(u'+')) break;
      }
      prefix = {PrefixOp::kSign, negate ? 1 : 0};
      return true;
    }
    case u'N': case u'n': {
      int64_t count = 0;
      while (MatchKeyword(u"NOT")) ++count;
      if (count == 0) return false;
      prefix = {PrefixOp::kNot, count};
      return true;
    }
    case u'I': case u'i': {
      int64_t count = 0;
      while (MatchInvOperator()) ++count;
      if (count == 0) return false;
      prefix = {PrefixOp::kInv, count};
      return true;
    }
    default:
      return false;
  }
}

void EvalExpression(ValueRecord& result) {
  if (ErrorPending) return;
  if (ExpressionDepth - ExpressionBase >= kMaxExpressionDepth) {
    RaiseError("Expression too complex");
    return;
  }
  DepthGuard guard;
  if (RunDecodedExpression(result)) return;
  if (ReadFirstOperand(result)) {
    if (ErrorPending || NoOperatorFollows()) return;
    OperandReady = true;
  }
  EvalComparison(result);
  BinaryOp op;
  while (!ErrorPending && ReadLogicOperator(op)) {
    ValueRecord right;
    EvalComparison(right);
    if (ErrorPending || !ApplyBinary(op, result, right)) return;
  }
}

bool ReadLogicOperator(BinaryOp& op) {
  switch (PeekCode()) {
    case u'A': case u'a':
      op = BinaryOp::kAnd;
      return MatchKeyword(u"AND");
    case u'O': case u'o':
      op = BinaryOp::kOr;
      return MatchKeyword(u"OR");
    case u'X': case u'x':
      op = BinaryOp::kXor;
      return MatchKeyword(u"XOR");
    default:
      return false;
  }
}

bool ReadComparisonOperator(BinaryOp& op) {
  const char16_t c = PeekCode();
  if (c != u'<' && c != u'>' && c != u'=') return false;
  // Two characters written together make one operator; =< and => are the
  // other spellings of <= and >=.
  const char16_t d = ParsePos + 1 <= ParseEnd ? ParseText[ParsePos] : 0;
  int length = 2;
  if ((c == u'<' && d == u'=') || (c == u'=' && d == u'<')) op = BinaryOp::kLessEqual;
  else if ((c == u'>' && d == u'=') || (c == u'=' && d == u'>')) op = BinaryOp::kGreaterEqual;
  else if (c == u'<' && d == u'>') op = BinaryOp::kNotEqual;
  else {
    length = 1;
    op = c == u'<' ? BinaryOp::kLess : c == u'>' ? BinaryOp::kGreater : BinaryOp::kEqual;
  }
  ParsePos += length;
  return true;
}

// Comparisons in a chain go left to right: "3 > 2 > 1" compares 1 > 1.
void EvalComparison(ValueRecord& result) {
  EvalShift(result);
  BinaryOp op;
  while (!ErrorPending && ReadComparisonOperator(op)) {
    ValueRecord right;
    EvalShift(right);
    if (ErrorPending || !ApplyBinary(op, result, right)) return;
  }
}

bool ReadShiftOperator(BinaryOp& op) {
  if (MatchToken(u"<<")) op = BinaryOp::kShiftLeft;
  else if (MatchToken(u">>")) op = BinaryOp::kShiftRight;
  else return false;
  return true;
}

void EvalShift(ValueRecord& result) {
  EvalAddSub(result);
  BinaryOp op;
  while (!ErrorPending && ReadShiftOperator(op)) {
    ValueRecord right;
    EvalAddSub(right);
    if (ErrorPending || !ApplyBinary(op, result, right)) return;
  }
}

bool ReadAddOperator(BinaryOp& op) {
  if (MatchChar(u'+')) op = BinaryOp::kAdd;
  else if (MatchChar(u'-')) op = BinaryOp::kSubtract;
  else return false;
  return true;
}

void EvalAddSub(ValueRecord& result) {
  EvalMulDiv(result);
  ValueRecord right;  // reused: a long sum of texts keeps one buffer
  BinaryOp op;
  while (!ErrorPending && ReadAddOperator(op)) {
    EvalMulDiv(right);
    if (ErrorPending || !ApplyBinary(op, result, right)) return;
  }
}

bool ReadMultiplyOperator(BinaryOp& op) {
  if (MatchChar(u'*')) op = BinaryOp::kMultiply;
  else if (MatchChar(u'/')) op = BinaryOp::kDivide;
  else if (MatchChar(u'\\')) op = BinaryOp::kIntDivide;
  else if (MatchKeyword(u"MOD")) op = BinaryOp::kMod;
  else return false;
  return true;
}

void EvalMulDiv(ValueRecord& result) {
  EvalPower(result);
  BinaryOp op;
  while (!ErrorPending && ReadMultiplyOperator(op)) {
    ValueRecord right;
    EvalPower(right);
    if (ErrorPending || !ApplyBinary(op, result, right)) return;
  }
}

void EvalPower(ValueRecord& result) {
  EvalUnary(result);
  while (!ErrorPending && MatchChar(u'^')) {
    ValueRecord right;
    EvalUnary(right);
    if (ErrorPending || !ApplyBinary(BinaryOp::kPower, result, right)) return;
  }
}

void EvalUnary(ValueRecord& result) {
  if (OperandReady) {
    OperandReady = false;
    return;
  }
  if (ErrorPending) return;
  Prefix first;
  if (!ReadPrefix(first)) {
    EvalFactor(result);
    return;
  }
  Prefix next;
  if (!ReadPrefix(next)) {
    EvalFactor(result);
    if (!ErrorPending) ApplyPrefix(result, first);
    return;
  }
  // Runs of different operators (- NOT x): applied nearest the operand
  // first. Each run is one entry however long, and the list is no deeper
  // than the text is long.
  std::vector<Prefix> runs = {first, next};
  while (ReadPrefix(next)) runs.push_back(next);
  EvalFactor(result);
  for (size_t k = runs.size(); k-- > 0 && !ErrorPending;) ApplyPrefix(result, runs[k]);
}

namespace {

// The code of the escape after a backslash at `k` (moved past it), or -1
// when none stands there and the backslash is an ordinary character.
int ReadEscape(TextView text, size_t& k) {
  if (k + 1 >= text.size()) return -1;
  const char16_t c = text[k + 1];
  static const char16_t kLetters[] = u"abefnrqtv\\";
  static const int kCodes[] = {7, 8, 27, 12, 10, 13, 34, 9, 11, 92};
  for (int n = 0; kLetters[n]; ++n) {
    if (c != kLetters[n]) continue;
    k += 2;
    return kCodes[n];
  }
  // \nnn: three decimal digits; \&hh: two hexadecimal digits.
  auto decimal = [](char16_t d) { return d >= u'0' && d <= u'9'; };
  if (k + 3 < text.size() && decimal(c) && decimal(text[k + 2]) && decimal(text[k + 3])) {
    const int code = (c - u'0') * 100 + (text[k + 2] - u'0') * 10 + (text[k + 3] - u'0');
    if (code > 255) return -1;
    k += 4;
    return code;
  }
  if (c == u'&' && k + 3 < text.size() && HexDigitValue(text[k + 2]) >= 0 && HexDigitValue(text[k + 3]) >= 0) {
    const int code = HexDigitValue(text[k + 2]) * 16 + HexDigitValue(text[k + 3]);
    k += 4;
    return code;
  }
  return -1;
}

}  // namespace

void AssignStringConstant(Text& value, TextView written) {
  if (!OptionEscape || written.find(u'\\') == TextView::npos) {
    value.assign(written);
    return;
  }
  value.clear();
  for (size_t k = 0; k < written.size();) {
    if (written[k] == u'\\') {
      const int code = ReadEscape(written, k);
      if (code >= 0) {
        value += char16_t(code);
        continue;
      }
    }
    value += written[k++];
  }
}

void EvalFactor(ValueRecord& result) {
  MakeNumberValue(result, 0);
  if (ErrorPending) return;
  char16_t c = PeekCode();
  if (c == 0) {
    RaiseError("Expression expected");
    return;
  }
  if (c == u'(') {
    ++ParsePos;
    EvalExpression(result);
    if (ErrorPending) return;
    if (!MatchChar(u')')) RaiseError("Expected )");
    return;
  }
  if (c == u'"') {
    int start = ParsePos + 1;
    int pos = start;
    while (pos <= ParseEnd && ParseText[pos - 1] != u'"') ++pos;
    if (pos > ParseEnd) {
      RaiseError("Missing closing quote");
      return;
    }
    AssignStringConstant(result.MutableStr(), TextView(ParseText).substr(size_t(start - 1), size_t(pos - start)));
    ParsePos = pos + 1;
    return;
  }
  if (c == u'&') {
    ReadBasedLiteral(result);
    return;
  }
  if ((c >= u'0' && c <= u'9') || c == u'.') {
    ReadNumberLiteral(result);
    return;
  }
  if (!IsNameStartCode(c)) {
    Text message = u"Syntax error near '";
    message.append(ParseText, ParsePos - 1, Text::npos);
    RaiseError(message + u"'");
    return;
  }
  Text name;
  ReadNameInto(name);
  EvalName(name, result);
}

double EvalNumber() {
  ValueRecord value;
  EvalExpression(value);
  if (ErrorPending || !RequireNumber(value)) return 0;
  return value.Number();
}

bool EvalNumberValue(ValueRecord& out) {
  EvalExpression(out);
  return !ErrorPending && RequireNumber(out);
}

int64_t EvalInteger() {
  ValueRecord value;
  if (!EvalNumberValue(value)) return 0;
  return value.Integer();
}

Text EvalStringExpr() {
  ValueRecord value;
  EvalExpression(value);
  if (ErrorPending || !ExpectedString(value)) return Text();
  return std::move(value.MutableStr());
}

double EvalNumberText(TextView text) {
  SetParseText(text);
  double value = EvalNumber();
  ExpectStatementEnd();
  return value;
}

void EvalText(const Text& text, ValueRecord& result) {
  ParseCursor saved = SaveParseCursor();
  SetParseText(text);
  NextExpressionIsEvalText(true);
  EvalExpression(result);
  NextExpressionIsEvalText(false);
  ExpectStatementEnd();
  if (ErrorPending)
    ErrorMessage = u"EVAL(\"" + text + u"\"): " + ErrorMessage;
  RestoreParseCursor(saved);
}

void EvalFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  Text text = EvalStringExpr();
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  EvalText(text, result);
}

Text BuiltinNameProblem(const Text& name, const char16_t* what) {
  return name + u" is the name of a built-in function, so it can't be " + what + u": choose another name";
}

bool ReadsWithoutBrackets(const Text& name) {
  static const std::unordered_set<Text> words = {u"PI",    u"POS",  u"RND",   u"INKEY$",  u"DATE$",
                                                 u"TIME$", u"CWD$", u"TIMER", u"VARADDR"};
  return (name.size() > 3 && name.compare(0, 3, u"MM.") == 0) || words.count(name) != 0;
}

bool IsBuiltinVariableName(TextView text, bool isArray) {
  if (!IsBuiltinFunction(text)) return false;
  const Text name = UpperCase(NameBeforeParen(text));
  // An array may take a name the boards' documentation does not reserve.
  if (isArray) return !IsUnreservedWord(name);
  return ReadsWithoutBrackets(name);
}

// A name the evaluator reads as a built-in (PI, POS and DIR$ as much as LEN,
// and the system values such as MM.HRES).
bool IsBuiltinFunction(TextView text) {
  Text name = UpperCase(NameBeforeParen(text));
  // No built-in name or system value ends in % or !.
  if (name.empty() || name.back() == u'%' || name.back() == u'!') return false;
  if (IsSimulatedFunction(name) || IsSpecialName(name)) return true;
  // A system value is one MmSystemValue answers to (reading it changes nothing).
  ValueRecord scratch;
  return name.size() > 3 && name.compare(0, 3, u"MM.") == 0 && MmSystemValue(name, scratch);
}

