// The MATH statement: its dispatcher, the array readers and the result writer
// every MATH word shares, and the words that treat an array as a plain list
// (RANDOMIZE, SET, SCALE, ADD, CLAMP, V_PRINT, M_PRINT, INTERPOLATE, WINDOW,
// SLICE, INSERT, POWER, SHIFT).
#include <cmath>

#include "interp/expressions/command_args.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/values/format.h"
#include "interp/run/long_work.h"
#include "interp/values/memory_budget.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "mathlib/mathlib.h"
#include "mathlib/services.h"

namespace {

Text gLastName;

// An element stored or printed by name costs a lookup and a text, about as
// much as a few dozen steps of a computation (WorkMeter's unit).
constexpr uint64_t kElementSteps = 64;

// Number of values of the first and second index of an array record.
void ShapeOf(const VariableRecord& desc, int64_t& cols, int64_t& rows) {
  cols = desc.Bound1 - OptionBase + 1;
  if (cols < 0) cols = 0;
  rows = desc.Dims == 2 ? desc.Bound2 - OptionBase + 1 : 1;
  if (rows < 0) rows = 0;
  // (More dimensions count as the rows of the first index together.)
  if (desc.Dims > 2) rows = cols > 0 ? ArrayElementCount(desc) / cols : 0;
}

// The statement the program wrote: MATH, or ARRAY for the four words the
// board names so too; its messages name it.
const char16_t* gStatement = u"MATH";

Text MathWordText(const Text& word, const char* tail) {
  return gStatement + (u" " + word) + BytesToText(tail);
}

// RANDOMIZE [seed]: the generator RND and MATH(RAND) draw from.
void RandomizeWord(CommandArguments& a) {
  if (a.AtEnd()) {
    SeedRandom(uint64_t(MsClock()));
    return;
  }
  const int64_t seed = a.Rounded();
  if (ErrorPending) return;
  SeedRandom(uint64_t(seed));
}

// SET value, array(): the interpreter's assignment rules per element,
// stored through the array's block.
void SetWord() {
  CommandArguments a;
  ValueRecord value;
  a.Value(value);
  if (ErrorPending || !a.ExpectComma(u"Use MATH SET value, array()")) return;
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (!desc) return;
  // (Each element reached by its place in the array's block: storing runs
  // no routine, so the array stays where it is.)
  const int64_t count = ArrayElementCount(*desc);
  WorkMeter meter(WindowServingCheck());
  for (int64_t k = 0; k < count && !ErrorPending && meter.Add(kElementSteps); ++k)
    if (const VarRef element = FlatElement(*desc, k, true)) AssignVariable(element, value);
  a.ExpectEnd();
}

// ADD in$(), text$, out$(): each element of in$() with the text appended,
// into the element of out$() at the same place (the arrays may be one).
void AppendToStrings(CommandArguments& a, int inScope, const VariableRecord& in, const Text& inName) {
  const int64_t count = ArrayElementCount(in);
  ValueRecord tail;
  a.Value(tail);
  if (ErrorPending || !ExpectedString(tail)) return;
  if (!a.MatchComma()) {
    RaiseError(MathWordText(u"ADD", ": expected , and the output array"));
    return;
  }
  int scope = 0;
  VariableRecord* out = a.WholeArray(scope);
  if (!out) return;
  const Text outName = LastArrayName;
  if (out->Kind != 1) {
    RaiseError(MathWordText(u"ADD", " on a string array needs a string array for the result"));
    return;
  }
  const VariableRecord outShape = ::ShapeOf(*out);
  if (ArrayElementCount(outShape) != count) {
    RaiseError("The two arrays must have the same number of elements");
    return;
  }
  ValueRecord element;
  WorkMeter meter(WindowServingCheck());
  for (int64_t k = 0; k < count && !ErrorPending && meter.Add(kElementSteps); ++k) {
    LoadVarValue(inScope, ArrayElementName(inName, in, k), 1, element);
    if (!StringLengthAllowed(int64_t(element.Str().size()) + int64_t(tail.Str().size()))) return;
    element.MutableStr() += tail.Str();
    StoreVariableInScope(scope, ArrayElementName(outName, outShape, k), 1, 0, element);
  }
}

// SCALE in(), factor, out(); ADD in(), value, out(); CLAMP in(), lo, hi, out().
// All through the argument list; where its first argument is not kept as
// a whole array, ADD looks at the text for a string array first.
void ScaleAddClamp(const Text& word) {
  CommandArguments a;
  if (word == u"ADD") {
    const Text* keptName = nullptr;
    VariableRecord* keptIn = nullptr;
    int keptScope = 0;
    const bool kept = a.PeekWholeArray(keptName, keptIn, keptScope);
    if (!kept || (keptIn != nullptr && keptIn->Kind == 1)) {
      // A string array is appended to; any other goes the numeric way.
      const int start = ParsePos;
      int scope = 0;
      const VariableRecord* in = a.WholeArray(scope);
      if (in != nullptr && in->Kind == 1) {
        const VariableRecord shape = ::ShapeOf(*in);
        const Text name = LastArrayName;
        if (!a.MatchComma()) {
          RaiseError(MathWordText(word, ": expected , after the input array"));
          return;
        }
        AppendToStrings(a, scope, shape, name);
        a.ExpectEnd();
        return;
      }
      ClearError();
      ParsePos = start;
    }
  }
  std::vector<double> in;
  int inScope = 0;
  VariableRecord* inArray = a.WholeArray(inScope);
  if (inArray == nullptr || GetNumericArrayOf(*inArray, in) < 0 || ErrorPending) return;
  gLastName = LastArrayName;
  if (!a.MatchComma()) {
    RaiseError(MathWordText(word, ": expected , after the input array"));
    return;
  }
  double lo = a.Number(), hi = 0;
  if (ErrorPending) return;
  if (word == u"CLAMP") {
    if (!a.ExpectComma(u"Use MATH CLAMP in(), lo, hi, out()")) return;
    hi = a.Number();
    if (ErrorPending) return;
    if (lo > hi) {
      RaiseError("MATH CLAMP: lo is greater than hi");
      return;
    }
  }
  if (!a.MatchComma()) {
    RaiseError(MathWordText(word, ": expected , and the output array"));
    return;
  }
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (!desc) return;
  if (desc->Kind != 0) {
    RaiseError(MathWordText(word, " needs numeric arrays"));
    return;
  }
  if (ArrayElementCount(*desc) != int64_t(in.size())) {
    RaiseError("The two arrays must have the same number of elements");
    return;
  }
  // (The word told once, not at each element.)
  if (word == u"SCALE")
    for (double& v : in) v *= lo;
  else if (word == u"ADD")
    for (double& v : in) v += lo;
  else
    for (double& v : in) v = v < lo ? lo : v > hi ? hi : v;
  StoreFlatNumbersInto(*desc, in);
  a.ExpectEnd();
}

Text HexOf(int64_t v) {
  uint64_t u = uint64_t(v);
  if (u == 0) return u"0";
  Text t;
  while (u) {
    t.insert(t.begin(), char16_t(u"0123456789ABCDEF"[u & 15]));
    u >>= 4;
  }
  return t;
}

// The characters a printed line gathers before they join the console's
// pending line.
constexpr size_t kPrintPiece = 4096;

// Appends a piece of a V_PRINT or M_PRINT line to the pending line as it
// stands (no character in it moves the cursor), which writes the rows it
// fills: a line of millions of elements is written while the statement's
// work is metered, a piece at a time, never at once after it.
void AddToPrintedLine(Text& piece) {
  PendingOutput += piece;
  PendingLineChanged();
  piece.clear();
}

// V_PRINT array() [, HEX] and M_PRINT array().
void PrintWord(CommandArguments& a, bool matrix) {
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (!desc) return;
  const Text name = LastArrayName;
  const VariableRecord shape = ::ShapeOf(*desc);
  const int dims = shape.Dims, kind = shape.Kind;
  if (matrix && dims > 2) {
    RaiseError("MATH M_PRINT needs an array of one or two dimensions");
    return;
  }
  int64_t cols = 0, rows = 0;
  ShapeOf(shape, cols, rows);
  bool hex = false;
  if (!matrix && a.MatchComma()) {
    if (!a.MatchWord(u"HEX")) {
      RaiseError("Use MATH V_PRINT array() [, HEX]");
      return;
    }
    hex = true;
  }
  FlushConsoleOutput();
  const int64_t perLine = matrix && dims == 2 ? cols : cols * rows;
  const int64_t count = cols * rows;
  Text piece;
  ValueRecord value;
  WorkMeter meter(WindowServingCheck());
  for (int64_t k = 0; k < count && meter.Add(kElementSteps); ++k) {
    LoadVarValue(scope, ArrayElementName(name, shape, k), kind, value);
    if (k % perLine != 0) piece += u", ";
    if (kind == 1)
      piece += value.Str();
    else
      piece += hex ? HexOf(value.Integer()) : FormatValueForPrint(value);
    const bool lineEnds = (k + 1) % perLine == 0;
    if (lineEnds || piece.size() >= kPrintPiece) AddToPrintedLine(piece);
    if (lineEnds) FlushConsoleOutput();
  }
  if (count == 0) ConsoleWrite(piece);
}

// INTERPOLATE in1(), in2(), ratio, out().
void InterpolateWord(CommandArguments& args) {
  const Text usage = u"Use MATH INTERPOLATE in1(), in2(), ratio, out()";
  std::vector<double> a, b;
  if (!ReadMathArray(args, a) || !args.ExpectComma(usage) || !ReadMathArray(args, b)) return;
  if (a.size() != b.size()) {
    RaiseError("The arrays must have the same number of elements");
    return;
  }
  double ratio = 0;
  if (!args.ExpectComma(usage) || !ReadMathNumber(args, ratio) || !args.ExpectComma(usage)) return;
  for (size_t k = 0; k < a.size(); ++k) a[k] = (b[k] - a[k]) * ratio + a[k];
  GetResultArray(args, a, 0, 0);
}

// WINDOW in(), minout, maxout, out() [, minin, maxin]: minin and maxin
// receive the input's range (read from the text: they are assigned).
void WindowWord(CommandArguments& a) {
  const Text usage = u"Use MATH WINDOW in(), minout, maxout, out() [, minin, maxin]";
  std::vector<double> in;
  double lo = 0, hi = 0;
  if (!ReadMathArray(a, in) || !a.ExpectComma(usage) || !ReadMathNumber(a, lo) || !a.ExpectComma(usage) ||
      !ReadMathNumber(a, hi) || !a.ExpectComma(usage))
    return;
  double mn = in.empty() ? 0 : in[0], mx = mn;
  for (double v : in) {
    if (v < mn) mn = v;
    if (v > mx) mx = v;
  }
  std::vector<double> out(in.size());
  for (size_t k = 0; k < in.size(); ++k) out[k] = mx == mn ? lo : lo + (in[k] - mn) / (mx - mn) * (hi - lo);
  GetResultArray(a, out, 0, 0);
  if (ErrorPending || !a.MatchComma()) return;
  a.ReadTextFromHere();
  for (int n = 0; n < 2; ++n) {
    if (n == 1 && !ExpectComma(usage)) return;
    VarRef target = ParseVariableRef();
    if (!target || ErrorPending) return;
    ValueRecord value;
    MakeNumberValue(value, n == 0 ? mn : mx);
    AssignVariable(target, value);
    if (ErrorPending) return;
  }
}

// Whether the array still has the bounds its indexes were checked against: a
// REDIM in an index's FUNCTION keeps the array's record but not its bounds.
bool SameBounds(const VariableRecord& desc, const VariableRecord& shape) {
  if (desc.Dims != shape.Dims) return false;
  for (int d = 0; d < shape.Dims; ++d)
    if (DimensionBound(desc, d) != DimensionBound(shape, d)) return false;
  return true;
}

// SLICE / INSERT array(), [index1], [index2] ..., vector(): the line of
// elements that runs along the one dimension whose index is left out, the
// other indexes fixed, for an array of two dimensions up to the board's most.
void SliceInsert(CommandArguments& a, const Text& word) {
  // (The usage text made only when it is raised.)
  const auto use = [&word] {
    return u"Use " + MathWordText(word, " array(), [index1], [index2], vector()  (leave out the index that "
                                        "runs along the vector)");
  };
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (!desc) return;
  const Text name = LastArrayName;
  const VariableRecord shape = ::ShapeOf(*desc);
  if (shape.Dims < 2) {
    RaiseError(MathWordText(word, " needs an array of two or more dimensions, not ") + name + u"()");
    return;
  }
  if (!a.MatchComma()) return RaiseError(use());
  // (The array's record serves the copy while no index has made or lost a
  // variable; otherwise each element goes by name.)
  const uint64_t changes = PlainRecordChanges;
  const int level = ScopeLevel;
  // The flat position of the fixed indexes, and the step and length along
  // the one left out (the first index runs fastest).
  int64_t base = 0, step = 0, length = 0, stride = 1;
  int64_t at[kMaxArrayDims] = {};
  int open = -1;
  for (int d = 0; d < shape.Dims; ++d) {
    const int64_t extent = DimensionBound(shape, d) - OptionBase + 1;
    if (a.Peek() == u',') {
      if (open >= 0) return RaiseError(use());
      open = d;
      step = stride;
      length = extent;
    } else {
      const int64_t index = a.Rounded();
      if (ErrorPending) return;
      if (index < OptionBase || index - OptionBase >= extent) return RaiseError("Index out of bounds");
      base += (index - OptionBase) * stride;
      at[d] = index;
    }
    if (!a.MatchComma()) return RaiseError(use());
    stride *= extent;
  }
  if (open < 0) return RaiseError(use());
  int vscope = 0;
  VariableRecord* vec = a.WholeArray(vscope);
  if (!vec) return;
  const Text vname = LastArrayName;
  const int vkind = vec->Kind, vInteger = vec->IsInteger;
  if (vec->Dims != 1 || vec->Bound1 - OptionBase + 1 != length || vkind != shape.Kind) {
    RaiseError(vname + u"() must be a 1D array of " + WholeText(length) + u" elements of the same type");
    return;
  }
  if (FindStillHolds(changes, level) && SameBounds(*desc, shape) &&
      (MoveArrayLine(*desc, at, open, *vec, length, word == u"SLICE") || ErrorPending))
    return;
  ValueRecord value;
  WorkMeter meter(WindowServingCheck());
  for (int64_t k = 0; k < length && !ErrorPending && meter.Add(kElementSteps); ++k) {
    const Text cell = ArrayElementName(name, shape, base + k * step);
    const Text item = ElementKey(vname, 1, OptionBase + k, 0);
    if (word == u"SLICE") {
      LoadVarValue(scope, cell, shape.Kind, value);
      StoreVariableInScope(vscope, item, vkind, vInteger, value);
    } else {
      LoadVarValue(vscope, item, vkind, value);
      StoreVariableInScope(scope, cell, shape.Kind, shape.IsInteger, value);
    }
  }
}

// POWER in(), power, out().
void PowerWord(CommandArguments& a) {
  const Text usage = u"Use MATH POWER in(), power, out()";
  std::vector<double> in;
  double power = 0;
  if (!ReadMathArray(a, in) || !a.ExpectComma(usage) || !ReadMathNumber(a, power) || !a.ExpectComma(usage)) return;
  for (double& v : in) v = std::pow(v, power);
  GetResultArray(a, in, 0, 0);
}

// SHIFT in%(), nbr, out%() [, U]: 64-bit shifts, arithmetic unless U. The
// values stay whole numbers throughout: an unsigned shift of a negative
// number gives one past what a float holds exactly.
void ShiftWord(CommandArguments& a) {
  const Text usage = u"Use MATH SHIFT in%(), nbr, out%() [, U]";
  std::vector<int64_t> in;
  int inScope = 0;
  VariableRecord* inArray = a.WholeArray(inScope);
  if (inArray == nullptr || GetIntegerArrayOf(*inArray, in) < 0 || ErrorPending) return;
  gLastName = LastArrayName;
  if (!a.ExpectComma(usage)) return;
  const int64_t nbr = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  if (nbr < -63 || nbr > 63) {
    RaiseError("MATH SHIFT: nbr must be -63 to 63");
    return;
  }
  int scope = 0;
  VariableRecord* desc = a.WholeArray(scope);
  if (!desc) return;
  const Text name = LastArrayName;
  bool unsignedShift = false;
  if (a.MatchComma()) {
    if (!a.MatchWord(u"U")) {
      RaiseError(usage);
      return;
    }
    unsignedShift = true;
  }
  if (desc->Kind != 0) {
    RaiseError(u"A numeric array is needed, not " + name + u"()");
    return;
  }
  if (ArrayElementCount(*desc) != int64_t(in.size())) {
    RaiseError(name + u"() is the wrong size for the result");
    return;
  }
  for (int64_t& x : in) {
    if (nbr > 0)
      x = int64_t(uint64_t(x) << nbr);
    else if (nbr < 0)
      x = unsignedShift ? int64_t(uint64_t(x) >> -nbr) : x >> -nbr;
  }
  StoreFlatIntegersInto(*desc, in);
}

}  // namespace

Text WholeText(int64_t n) { return IntToText(n); }
Text LastMathArrayName() { return gLastName; }

namespace {
// The numbers of the array `desc` (named LastArrayName), found by the
// caller; false after an error.
bool ReadMathArrayOf(VariableRecord* desc, std::vector<double>& values, ArrayShape* shape) {
  if (desc == nullptr) return false;
  int64_t n = GetNumericArrayOf(*desc, values);
  if (n < 0 || ErrorPending) return false;
  gLastName = LastArrayName;
  if (shape) {
    shape->Dims = LastArrayDims;
    shape->Cols = LastArraySize1;
    shape->Rows = LastArraySize2;
  }
  return true;
}

// The result array `desc` (its record in its scope's map, named
// LastArrayName), found by the caller, receives the values.
void StoreResultArray(VariableRecord* desc, const std::vector<double>& values, int64_t columns, int64_t rows) {
  if (!desc) return;
  const Text& name = LastArrayName;
  if (desc->Kind != 0) {
    RaiseError(u"A numeric array is needed, not " + name + u"()");
    return;
  }
  int64_t cols = 0, have = 0;
  ShapeOf(*desc, cols, have);
  if (cols * have != int64_t(values.size()) ||
      (columns > 0 && (cols != columns || have != rows || desc->Dims > 2))) {
    RaiseError(name + u"() is the wrong size for the result");
    return;
  }
  StoreFlatNumbersInto(*desc, values);
}
}  // namespace

bool ReadMathArray(std::vector<double>& values, ArrayShape* shape) {
  int scope = 0;
  return ReadMathArrayOf(ParseArrayArg(scope), values, shape);
}

bool ReadMathArray(CommandArguments& a, std::vector<double>& values, ArrayShape* shape) {
  int scope = 0;
  return ReadMathArrayOf(a.WholeArray(scope), values, shape);
}

bool ReadMathNumber(double& out) {
  out = EvalNumber();
  return !ErrorPending;
}

bool ReadMathNumber(CommandArguments& a, double& out) {
  out = a.Number();
  return !ErrorPending;
}

bool ReadMathRounded(int64_t& out) {
  double v = 0;
  if (!ReadMathNumber(v)) return false;
  out = RoundHalfAway(v);
  return true;
}

void GetResultArray(const std::vector<double>& values, int64_t columns, int64_t rows) {
  int scope = 0;
  StoreResultArray(ParseArrayArg(scope), values, columns, rows);
}

void GetResultArray(CommandArguments& a, const std::vector<double>& values, int64_t columns, int64_t rows) {
  int scope = 0;
  StoreResultArray(a.WholeArray(scope), values, columns, rows);
}

namespace {

// The MATH words by the handler that runs them, told once per place.
enum MathWordCode : int { kMathSet, kMathScaleAddClamp, kMathMatrix, kMathCell, kMathVector, kMathQuaternion,
                          kMathInterpolate, kMathWindow, kMathPower, kMathTail };

int MathWordCodeOf(const Text& word) {
  if (word == u"SET") return kMathSet;
  if (word == u"SCALE" || word == u"ADD" || word == u"CLAMP") return kMathScaleAddClamp;
  if (IsMatrixWord(word)) return kMathMatrix;
  if (IsCellWord(word)) return kMathCell;
  if (IsVectorWord(word)) return kMathVector;
  if (IsQuaternionWord(word)) return kMathQuaternion;
  if (word == u"INTERPOLATE") return kMathInterpolate;
  if (word == u"WINDOW") return kMathWindow;
  if (word == u"POWER") return kMathPower;
  return kMathTail;
}

}  // namespace

void MathCommand(TextView rest) {
  const ScratchScope scratch;
  ParseRestInPlace(rest);
  // (ARRAY sets its own name for the messages before it comes here.)
  struct StatementName {
    ~StatementName() { gStatement = u"MATH"; }
  } restore;
  // (A copy: the arguments may run a FUNCTION that reads another word.)
  Text word;
  const int code = ReadKeptWordCode(MathWordCodeOf, word);
  // SET, SCALE, ADD and CLAMP read their arguments through a list kept per
  // place, and look for the statement's end themselves.
  if (code == kMathSet) return SetWord();
  if (code == kMathScaleAddClamp) return ScaleAddClamp(word);
  if (code == kMathTail) return MathCommandTail(word);
  // So do the matrix, cell, vector and quaternion words, INTERPOLATE,
  // WINDOW and POWER.
  CommandArguments a;
  switch (code) {
    case kMathMatrix: MatrixCommand(a, word); break;
    case kMathCell: CellCommand(a, word); break;
    case kMathVector: VectorCommand(a, word); break;
    case kMathQuaternion: QuaternionCommand(a, word); break;
    case kMathInterpolate: InterpolateWord(a); break;
    case kMathWindow: WindowWord(a); break;
    default: PowerWord(a); break;
  }
  a.ExpectEnd();
}

// The board names four of the MATH statements ARRAY too; they take the same
// arguments and give the same errors.
void ArrayCommand(TextView rest) {
  ParseRestInPlace(rest);
  // (A copy: kept per place, as MATH's word is.)
  const Text word = ReadKeptName();
  if (ErrorPending) return;
  if (word != u"SET" && word != u"ADD" && word != u"SLICE" && word != u"INSERT") {
    RaiseError(u"ARRAY takes SET, ADD, SLICE or INSERT" + (word.empty() ? Text() : u", not " + word));
    return;
  }
  gStatement = u"ARRAY";
  MathCommand(rest);
}

// The words that read their own arguments: through the list kept per
// place (FFT and PID after their leading word, each looking for the
// statement's end itself); AES128 and SENSORFUSION from the text.
void MathCommandTail(const Text& word) {
  if (word == u"AES128" || word == u"SENSORFUSION") {
    if (word == u"AES128")
      MathAes128Command();
    else
      SensorFusionCommand();
    if (!ErrorPending) ExpectStatementEnd();
    return;
  }
  if (word == u"FFT") return FftCommand();
  if (word == u"PID") return MathPidCommand();
  CommandArguments a;
  if (word == u"RANDOMIZE")
    RandomizeWord(a);
  else if (word == u"V_PRINT" || word == u"M_PRINT")
    PrintWord(a, word == u"M_PRINT");
  else if (word == u"SLICE" || word == u"INSERT")
    SliceInsert(a, word);
  else if (word == u"SHIFT")
    ShiftWord(a);
  else
    return RaiseError(u"MATH " + word + u" is not a MATH command Vantrel knows");
  a.ExpectEnd();
}
