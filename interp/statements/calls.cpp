// SUB and FUNCTION calls. A SUB call opens a scope and lets the executor run
// on inside the SUB; a FUNCTION called from an expression is run to its end
// right here by a nested statement loop. A parameter given a variable, an
// array or an array element of its type stands for it for the whole call:
// nothing is copied back when the routine returns.
#include "interp/statements/calls.h"
#include "interp/run/commandbox.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "board/board_list.h"
#include "board/services.h"
#include "interp/values/arrays.h"
#include "interp/run/console_model.h"
#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/eval.h"
#include "interp/expressions/eval_parts.h"
#include "interp/run/exec.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/run/long_work.h"
#include "interp/statements/loops.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/values/structs.h"
#include "interp/program/word_lists.h"

using namespace std::literals;

ValueRecord FunctionResult;
bool (*IsTypeNameHook)(const Text& name) = nullptr;
bool (*ParseStructArgumentHook)(ValueRecord& out, ArgumentSource& source) = nullptr;
bool (*BindStructArgumentHook)(int scope, const Text& param, const Text& typeName, bool isArray,
                               const ArgumentSource* arg, const Text& routine, int position) = nullptr;

namespace {

// The record of call level `level`, through a pointer the compiler cannot
// trace back to the table: otherwise GCC works the address out again from
// the index at nearly every field the short call and return read.
[[gnu::always_inline]] inline ScopeRecord& ScopeAt(int level) {
  ScopeRecord* scope = &ScopeTable[level];
  asm("" : "+r"(scope));
  return *scope;
}

// A level's kept frame not to be entered by the next call: its seal goes
// with it, as the shortest entry trusts the seal alone for the routine.
inline void ForgetKeptFrame(ScopeRecord& scope) {
  scope.Frame.Header = 0;
  scope.PlainSeal = 0;
}

// LOCAL and STATIC may open a routine together, in any order: each call
// runs them before its other statements.
bool OpensRoutine(const Text& word) { return word == u"LOCAL"sv || word == u"STATIC"sv; }

// While a FUNCTION waits inside an expression the main loop is not running:
// window events are served from the wait this often. (Its statements serve
// them after each slice's worth.)
constexpr int64_t kPumpIntervalMs = 20;

bool EndsWith(TextView text, TextView tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// After an argument only ",", ")" or the end may follow for it to be bound.
bool AtArgumentEnd() {
  char16_t c = PeekCode();
  return c == 0 || c == u',' || c == u')';
}

Text ArgumentMessage(int position, const Text& routine) {
  return u"Argument " + IntToText(position + 1) + u" of " + routine;
}

// Argument lists of statement calls, one per nesting level, so a call needs
// no fresh allocation (a FUNCTION in an argument may itself call SUBs).
struct SubArguments {
  std::vector<ValueRecord> Values;
  std::vector<ArgumentSource> Sources;
};
SubArguments& SubArgList(int depth) {
  static SubArguments pool[kMaxCallDepth + 2];
  if (depth < 0) depth = 0;
  if (depth > kMaxCallDepth + 1) depth = kMaxCallDepth + 1;
  return pool[depth];
}
int subCallNesting = 0;

// ---- Joining a parameter to what the caller passed -------------------------

// The record `local` stands for `caller` from now on: look-ups by name go
// through its link (see SharedTarget). The place is kept with the call.
void LinkRecord(int level, VariableRecord& local, VariableRecord& caller, VariableMap& callerMap,
                const Text& callerKey) {
  std::vector<ByRefPlace>& places = ScopeTable[level].ByRefPlaces;
  local.Link.Level = level;
  local.Link.Index = int32_t(places.size());
  ByRefPlace& place = places.emplace_back();
  place.Local = &local;
  place.Caller = &caller;
  place.CallerMap = &callerMap;
  place.CallerRemovals = callerMap.Removals();
  place.CallerKey = callerKey;
}

// The descriptor `local` describes the caller's array and holds its block
// itself; false after "Not enough memory".
bool ShareArray(VariableRecord& local, VariableRecord& callerDesc) {
  if (ElementsOf(callerDesc) == nullptr) return false;  // made now, so there is a block to share
  local = ShapeOf(callerDesc);
  local.IsConstant = 0;
  local.Elements.ShareWith(callerDesc.Elements);
  return true;
}

// A parameter bound to one element of an array's block: the block is kept
// alive by the binding, so an array erased or re-dimensioned during the call
// leaves the parameter on values no one else sees, never on freed memory.
struct ElementBinding {
  int Level = 0;
  VariableRecord* Param = nullptr;
  Text ParamKey;
  uint64_t ParamRemovals = 0;
  std::shared_ptr<ArrayValues> Block;
  int64_t Position = 0;
  // The value both sides agreed on at the last look: the side that differs
  // from it was written since.
  int64_t Bits = 0;
  Text Str;
};
std::vector<ElementBinding> elementBindings;

// A number's bits as a block stores them (an integer, or a double's bits).
int64_t NumberBitsOf(const VariableRecord& record) {
  return record.IsInteger ? record.Integer() : std::bit_cast<int64_t>(record.Number());
}

// Binds the scalar `local` to `element` (of the array whose key in `map` is
// `key`) when both have the same type; otherwise the parameter keeps its own
// value, as one passed by value does.
void BindElement(int level, VariableRecord& local, const Text& localKey, const VarRef& element, VariableMap& map,
                 const Text& key) {
  size_t nameLength = 0;
  int dims = 0;
  uint32_t indexes[kMaxArrayDims];
  if (!SplitElementKey(key, nameLength, dims, indexes)) return;
  auto desc = map.find(key.substr(0, nameLength) + u"()");
  if (desc == map.end() || desc->second.Elements.get() != element.Array()) return;
  if (element.Kind() != local.Kind || element.IsInteger() != local.IsInteger) return;
  // A string stored through the parameter is held to the array's LENGTH, as
  // one stored in the element is.
  if (local.Kind == 1) {
    local.TextLimit = int32_t(element.Array()->TextLimit());
    local.LimitIsArrays = true;
  }
  ElementBinding& b = elementBindings.emplace_back();
  b.Level = level;
  b.Param = &local;
  b.ParamKey = localKey;
  b.ParamRemovals = ScopeTable[level].Variables.Removals();
  b.Block = desc->second.Elements.Block();
  b.Position = element.Position();
  if (local.Kind == 1) b.Str = local.Text;
  else b.Bits = NumberBitsOf(local);
  ElementBindingsActive = true;
}

// The parameter's record, found again by key after its map freed a record;
// nullptr when it is gone or no longer fits the element.
VariableRecord* BoundParam(ElementBinding& b) {
  VariableMap& map = ScopeTable[b.Level].Variables;
  if (map.Removals() == b.ParamRemovals) return b.Param;
  b.ParamRemovals = map.Removals();
  auto it = map.find(b.ParamKey);
  if (it == map.end()) return nullptr;
  VariableRecord& record = it->second;
  if (record.Dims != 0 || record.Link.Linked() || record.Kind != b.Block->Kind() ||
      record.IsInteger != b.Block->IsInteger())
    return nullptr;
  b.Param = &record;
  return b.Param;
}

// True when neither side of a number binding was written since the last
// look (what most statements find): the parameter's record is where it was
// and it and the element both hold the value agreed on.
bool NumberUntouched(const ElementBinding& b) {
  const ArrayValues& a = *b.Block;
  return a.Kind() != 1 && ScopeTable[b.Level].Variables.Removals() == b.ParamRemovals &&
         a.NumberBits()[b.Position] == b.Bits && NumberBitsOf(*b.Param) == b.Bits;
}

// Carries what was written since the last look across: when only the
// parameter was written the element takes its value, else the element's
// value stands (also when both were written, as the later write would).
// True when the element was written (other bindings of it need the value).
bool SyncOne(ElementBinding& b, VariableRecord& param) {
  ArrayValues& a = *b.Block;
  const int64_t p = b.Position;
  if (a.Kind() == 1) {
    const Text& held = a.TextAt(p);
    if (param.Text == held) {
      if (b.Str != held) b.Str = held;
      return false;
    }
    if (param.Text != b.Str && held == b.Str) {
      a.Touch(p);
      a.SetText(p, param.Text);
      b.Str = param.Text;
      return true;
    }
    b.Str = held;
    StoreRecordText(param, b.Str);
    return false;
  }
  const int64_t mine = NumberBitsOf(param), held = a.NumberBits()[p];
  if (mine == held) {
    b.Bits = held;
    return false;
  }
  if (held == b.Bits) {
    a.Touch(p);
    a.NumberBits()[p] = mine;
    b.Bits = mine;
    return true;
  }
  if (param.IsInteger) param.SetInteger(held);
  else param.SetFloat(std::bit_cast<double>(held));
  b.Bits = held;
  return false;
}

// The scalar `local` (under `localKey`) stands for the caller's `caller`
// (found under `key` in `map`) from now on: a plain variable is linked, an
// array element bound. A constant or one of another type joins nothing:
// `local` keeps its own value, as one passed by value does.
void JoinScalar(int level, VariableRecord& local, const Text& localKey, const VarRef& caller, VariableMap& map,
                const Text& key) {
  if (caller.IsConstant() || caller.Kind() != local.Kind || caller.IsInteger() != local.IsInteger) return;
  if (caller.Record() == nullptr) BindElement(level, local, localKey, caller, map, key);
  else if (caller.Record() != &local) LinkRecord(level, local, *caller.Record(), map, key);
}

// Drops the bindings of call levels from `level` up.
void DropElementBindingsFrom(int level) {
  if (elementBindings.empty()) return;
  std::erase_if(elementBindings, [level](const ElementBinding& b) { return b.Level >= level; });
  ElementBindingsActive = !elementBindings.empty();
}

// How a parameter takes its argument: as written (a variable, element or
// array of its type is joined, anything else copied), BYVAL (always a copy)
// or BYREF (a variable, element or array of its type is required).
enum Passing : uint8_t { kPassAsGiven = 0, kPassByValue, kPassByReference };

// BYVAL or BYREF before a parameter's name, at the cursor. A parameter may
// itself be named BYVAL: the word counts only when a name follows it.
Passing ReadPassingWord() {
  const int before = ParsePos;
  Passing passing = MatchKeyword(u"BYVAL") ? kPassByValue : MatchKeyword(u"BYREF") ? kPassByReference : kPassAsGiven;
  if (passing != kPassAsGiven && !IsNameStartCode(PeekCode())) {
    ParsePos = before;
    passing = kPassAsGiven;
  }
  return passing;
}

Text ByReferenceMessage(int position, const Text& routine, const Text& param, bool isArray) {
  return ArgumentMessage(position, routine) +
         (isArray ? u" must be an array of the type of " + param + u"() (it is BYREF)"
                  : u" must be a variable or an array element of the type of " + param + u" (it is BYREF)");
}

// "an integer", "a float" or "a string".
const char16_t* TypeWithArticle(int kind, int isInteger) {
  return kind == 1 ? u"a string" : isInteger ? u"an integer" : u"a float";
}

// Binds an array parameter: its descriptor shares the caller's block. It
// takes only an array of its declared type (`kind` and `isInteger`): the
// parameter reads and writes the caller's elements as they are stored.
// With `kept`, the descriptor a kept frame holds for it (null: none yet),
// which is bound again and given back; null after it when none was made.
bool BindArrayParameter(int level, const Text& param, const ArgumentSource* arg, const Text& routine, int position,
                        Passing passing = kPassAsGiven, int kind = 0, int isInteger = 0,
                        VariableRecord** kept = nullptr) {
  if (arg == nullptr || !EndsWith(arg->SourceName, u"()")) {
    RaiseError(ArgumentMessage(position, routine) + u" must be an array, e.g. " + routine + u" a()");
    return false;
  }
  if (arg->SourceScope < 0 || arg->SourceScope >= kScopeCount) return false;
  VariableMap& source = ScopeTable[arg->SourceScope].Variables;
  auto desc = source.find(arg->SourceName);
  // (Erased meanwhile: the parameter is not made, and its use says so.)
  if (desc == source.end()) {
    if (kept != nullptr && *kept != nullptr) {
      ScopeTable[level].Variables.erase(param + u"()");
      *kept = nullptr;
    }
    return true;
  }
  const VariableRecord& given = desc->second;
  if (given.Kind != kind || (kind == 0 && given.IsInteger != isInteger)) {
    if (passing == kPassByReference) RaiseError(ByReferenceMessage(position, routine, param, true));
    else
      RaiseError(ArgumentMessage(position, routine) + u" is " + TypeWithArticle(given.Kind, given.IsInteger) +
                 u" array, but " + param + u"() is " + TypeWithArticle(kind, isInteger) + u" array");
    return false;
  }
  VariableRecord& local = kept != nullptr && *kept != nullptr ? **kept : ScopeTable[level].Variables[param + u"()"];
  if (kept != nullptr) *kept = &local;
  return ShareArray(local, desc->second);
}

// `made` is the parameter's record when the caller made it already.
bool BindScalarParameter(int level, const Text& param, int kind, int isInteger, const ValueRecord* arg,
                         const ArgumentSource* source, const Text& routine, int position,
                         VariableRecord* made = nullptr, Passing passing = kPassAsGiven) {
  VariableRecord* record = made != nullptr ? made : CheckNewVariableName(level, param, kind, isInteger);
  if (record == nullptr) return false;
  const bool named = source != nullptr && !source->SourceName.empty();
  if (passing == kPassByReference && (arg == nullptr || !named || arg->Kind() != kind)) {
    RaiseError(ByReferenceMessage(position, routine, param, false));
    return false;
  }
  if (arg == nullptr) return true;
  if (source != nullptr && EndsWith(source->SourceName, u"()")) {
    RaiseError(ArgumentMessage(position, routine) + u" is an array but " + param + u" is not (use " + param + u"())");
    return false;
  }
  AssignVariable(*record, *arg);
  if (ErrorPending) return false;
  // A BYVAL parameter is the routine's own copy.
  if (!named || arg->Kind() != kind || passing == kPassByValue) return true;
  // A name the caller has not used yet is made now, as its first use would
  // make it, so the routine's result reaches it.
  const VarRef caller = source->Found != nullptr && source->FoundChanges == PlainRecordChanges
                           ? VarRef(source->Found)
                           : RefindVariable(source->SourceScope, source->SourceName);
  if (caller == nullptr) return false;
  if (passing == kPassByReference && (caller.IsConstant() || caller.IsInteger() != isInteger)) {
    RaiseError(ByReferenceMessage(position, routine, param, false));
    return false;
  }
  // The parameter names the caller's variable or element for the whole call,
  // so a change made by either name is seen by the other.
  JoinScalar(level, *record, param, caller, ScopeTable[source->SourceScope].Variables, source->SourceName);
  return true;
}

// True when the keyword comes next; the cursor stays where it was.
bool NextIsKeyword(TextView keyword) {
  const int before = ParsePos;
  const bool found = MatchKeyword(keyword);
  ParsePos = before;
  return found;
}

// Argument i of a call and where it came from; both null when it was not
// given, or left empty.
void ArgumentAt(int i, const std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources, int count,
                const ValueRecord*& arg, const ArgumentSource*& source) {
  arg = nullptr;
  source = nullptr;
  if (i >= count) return;
  if (sources != nullptr) {
    source = &(*sources)[size_t(i)];
    if (source->Missing) {
      source = nullptr;
      return;
    }
  }
  arg = &args[size_t(i)];
}

// Reads the header's parameter list and binds the arguments to it; the
// number of parameters goes to paramCount.
bool BindParameters(int level, const Text& routine, std::vector<ValueRecord>& args,
                    const std::vector<ArgumentSource>* sources, int count, int& paramCount) {
  paramCount = 0;
  // Many programs write the list bare after the name ("SUB Show a$, n"); it
  // reads the same as one in brackets. A bare AS is a FUNCTION's result type.
  const bool bracketed = MatchChar(u'(');
  if (bracketed && MatchChar(u')')) return true;
  if (!bracketed && (AtStatementEnd() || NextIsKeyword(u"AS"))) return true;
  for (int i = 0;; ++i) {
    const Passing passing = ReadPassingWord();
    Text param = ReadName();
    if (param.empty()) {
      RaiseError("Parameter name expected");
      return false;
    }
    if (RefuseLongName(param)) return false;
    bool isArray = false;
    if (MatchChar(u'(')) {
      if (!MatchChar(u')')) {
        RaiseError(u"Expected ) after the array parameter " + param);
        return false;
      }
      isArray = true;
    }
    const ValueRecord* arg;
    const ArgumentSource* source;
    ArgumentAt(i, args, sources, count, arg, source);
    Text typeName;
    if (IsTypeNameHook != nullptr) {
      int beforeAs = ParsePos;
      if (MatchKeyword(u"AS")) {
        Text word = ReadName();
        if (!word.empty() && IsTypeNameHook(word)) typeName = word;
        else ParsePos = beforeAs;
      }
    }
    if (!typeName.empty()) {
      if (BindStructArgumentHook == nullptr) {
        RaiseError("Structure parameters are not simulated yet");
        return false;
      }
      if (!BindStructArgumentHook(level, param, typeName, isArray, source, routine, i) ||
          ErrorPending)
        return false;
    } else {
      int kind = 0, isInteger = 0;
      TypeFromSuffix(param, kind, isInteger);
      bool asGiven = false;
      if (!ParseAsType(kind, isInteger, asGiven)) return false;
      if (!asGiven && RefuseUntypedName(param)) return false;
      bool ok = isArray ? BindArrayParameter(level, param, source, routine, i, passing, kind, isInteger)
                        : BindScalarParameter(level, param, kind, isInteger, arg, source, routine, i, nullptr, passing);
      if (!ok) return false;
    }
    paramCount = i + 1;
    if (!MatchChar(u',')) return !bracketed || ExpectChar(u')');
  }
}

// Debugger stops inside a FUNCTION: a finished step, or a breakpoint on the
// first statement of a line that the run has not just resumed from (nor come
// back to mid-line, returning into a single-line IF's part). As in the run
// loop, lines are asked only while some line may hold a breakpoint.
// `watching`: whether the debugger steps or may stop at a breakpoint.
bool ShouldStopInFunction(bool& watching) {
  const bool stepping = Ide().StepMode() != 0;
  watching = stepping || Ide().HasBreakpoints();
  if (stepping && Ide().StepFinished()) return true;
  if (!watching || CurrentStatement == ResumeStatement || PendingPartResume.Statement == CurrentStatement)
    return false;
  int line = StatementTable[CurrentStatement].SourceLine;
  if (!StatementHasBreakpoint(CurrentStatement)) return false;
  return CurrentStatement == 1 || StatementTable[CurrentStatement - 1].SourceLine != line;
}

// Keeps the windows served while a FUNCTION runs (Stop, Break and Esc reach
// the program through them); false when the user stopped the program.
bool ServeWindows() {
  Ide().PumpEvents();
  HoldWhilePaused();
  if (RunState == kStopped) {
    RaiseError("Stopped");
    return false;
  }
  return true;
}

// An INPUT that nothing could answer (a command-box line, an IDE link whose
// pump brings no answers) is refused instead of running on without it; true
// after raising the error.
bool RefuseUnanswerableInput() {
  if (!CommandBoxActive && Ide().PumpBringsAnswers()) return false;
  RunState = kRunning;
  InputVariableList.clear();
  RaiseError(CommandBoxActive ? "INPUT can't be used in the command box (it needs the program around it)"
                              : "INPUT can't wait for an answer here");
  return true;
}

// An INPUT inside a FUNCTION waits for its answer on the spot, as the main
// loop would: the windows are served (the console brings the answer; Stop,
// and the driver's time-out, end the run). False when the run ended.
bool WaitForAnswer() {
  while (RunState == kWaitingInput) {
    Ide().PumpEvents();
    HoldWhilePaused();
    if (RunState == kWaitingInput) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (RunState == kStopped) {
    RaiseError("Stopped");
    return false;
  }
  return true;
}

// A timed wait (PAUSE) inside a FUNCTION is waited out on the spot, the
// board's clock stepping each ms and the windows still served. In a program's
// run (`inRun`) an interrupt that falls due ends the wait early, as in the
// main loop: its routine runs before the next statement, and the wait goes
// on after it for the time it had left.
bool WaitOutTimedWait(bool inRun) {
  for (int64_t steps = 1; RunState == kTimedWait && MsClock() < WaitUntil; ++steps) {
    if (inRun && CutWaitForInterrupt()) return true;
    if (SimulatedClockInUse()) AdvanceSimulatedClock(1);
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (inRun) SimulationTick();
    // (Counted in steps: a board catching up holds its clock still.)
    if (steps % kPumpIntervalMs == 0 && !ServeWindows()) return false;
  }
  if (RunState == kTimedWait) RunState = kRunning;
  return true;
}

}  // namespace

namespace {

// The STATIC arrays each call level shares with the store (NoteSharedStatic),
// with the store's count of freed records when they were noted.
struct SharedStatic {
  const VariableRecord* Local = nullptr;
  const VariableRecord* Home = nullptr;
  uint64_t StoreRemovals = 0;
};
std::vector<SharedStatic> sharedStatics[kScopeCount];

}  // namespace

void UnwindScopesTo(int level) {
  SyncBoundElements();
  DropElementBindingsFrom(level + 1);
  while (ScopeLevel > level) {
    ScopeTable[ScopeLevel].Variables.clear();
    ScopeTable[ScopeLevel].Frame.Locals.clear();
    ScopeTable[ScopeLevel].ByRefPlaces.clear();
    ScopeTable[ScopeLevel].StaticNames.clear();
    ScopeTable[ScopeLevel].SharedStatics = 0;
    --ScopeLevel;
  }
}

namespace {

// A call's argument that is a plain variable standing alone, as found at its
// place in a program statement: that place reads the variable again without
// reading its name while the name cache's rule holds (no plain record made or
// freed, the same scope level).
struct ArgumentSite {
  int32_t Start = 0;
  int32_t TextEnd = 0;
  int32_t End = 0;  // where the name ends
  Text Name;
  VariableRecord* Record = nullptr;
  int Scope = 0;
  uint64_t Changes = ~uint64_t(0);
  int Level = -1;
  bool Expression = false;  // no name first: an expression, never a binding
};
std::vector<std::vector<ArgumentSite>> argumentSites;
uint32_t argumentSitesGeneration = 0;

// The site of the argument at the cursor (made empty the first time); null
// for text that is no program statement's.
ArgumentSite* ArgumentSiteHere() {
  if (ParseOwner <= 0 || ParseGeneration != ProgramGeneration) return nullptr;
  if (argumentSitesGeneration != ProgramGeneration) {
    argumentSites.clear();
    argumentSitesGeneration = ProgramGeneration;
  }
  const int32_t start = ParseBase + ParsePos, textEnd = ParseBase + ParseEnd;
  if (argumentSites.size() <= size_t(ParseOwner)) argumentSites.resize(size_t(ParseOwner) + 1);
  std::vector<ArgumentSite>& sites = argumentSites[size_t(ParseOwner)];
  for (ArgumentSite& site : sites)
    if (site.Start == start && site.TextEnd == textEnd) return &site;
  ArgumentSite& site = sites.emplace_back();
  site.Start = start;
  site.TextEnd = textEnd;
  return &site;
}

}  // namespace

void BindCallArgument(ValueRecord& out, ArgumentSource& source, bool emptyMissing) {
  source.SourceName.clear();
  source.SourceScope = 0;
  source.Missing = false;
  SkipSpaces();
  const int start = ParsePos;
  source.Found = nullptr;
  ArgumentSite* site = ArgumentSiteHere();
  if (site != nullptr && site->Record != nullptr && FindStillHolds(site->Changes, site->Level)) {
    GetVariableValue(*site->Record, out);
    source.SourceName = site->Name;
    source.SourceScope = site->Scope;
    source.Found = site->Record;
    source.FoundChanges = PlainRecordChanges;
    ParsePos = site->End - ParseBase;
    return;
  }
  if (emptyMissing && AtArgumentEnd()) {
    source.Missing = true;
    MakeNumberValue(out, 0);
    return;
  }
  if (site != nullptr && site->Expression) {
    EvalExpression(out);
    return;
  }
  if (ParseStructArgumentHook != nullptr) {
    if (ParseStructArgumentHook(out, source)) return;
    if (ErrorPending) return;
    ParsePos = start;
  }
  Text name = ReadName();
  // No name first, or a name that neither brackets nor the argument's end
  // follows: the argument is an expression, as it will be here every time.
  if (site != nullptr && (name.empty() || (PeekCode() != u'(' && !AtArgumentEnd()))) site->Expression = true;
  if (!name.empty() && !FunctionSet.count(name)) {
    if (PeekCode() != u'(') {
      if (AtArgumentEnd()) {
        int scope = 0;
        if (VariableRecord* found = LookUpVariable(name, scope)) {
          const VariableRecord& record = *found;
          if (record.Dims == 0 && !record.IsConstant) {
            GetVariableValue(record, out);
            source.SourceName = name;
            source.SourceScope = scope;
            source.Found = found;
            source.FoundChanges = PlainRecordChanges;
            if (site != nullptr) {
              site->End = ParseBase + ParsePos;
              site->Name = name;
              site->Record = found;
              site->Scope = scope;
              site->Changes = PlainRecordChanges;
              site->Level = ScopeLevel;
            }
            return;
          }
        } else if (!OptionExplicit && !ReadsWithoutBrackets(name)) {
          // A name that exists nowhere reads as usual (0 or the empty text) but
          // still names the global an assignment would make: a routine's
          // parameter or INSTR's size makes it and gives it its result.
          ParsePos = start;
          EvalExpression(out);
          if (ErrorPending) return;
          source.SourceName = name;
          source.SourceScope = 0;
          return;
        }
      }
    } else {
      int scope = FindVariableScope(name + u"()");
      // A member of one element of a structure array (pts(2).x) is an
      // element of the member's array, and is bound as one (a program
      // without TYPEs has no structures to look for).
      const bool member = scope < 0 && !TypeMap.empty() && FindVariableScope(name + u"{}") >= 0;
      if (scope >= 0 || member) {
        const int atParen = ParsePos;
        MatchChar(u'(');
        if (!member && MatchChar(u')')) {
          if (AtArgumentEnd()) {
            MakeNumberValue(out, 0);
            source.SourceName = name + u"()";
            source.SourceScope = scope;
            return;
          }
        } else {
          ParsePos = atParen;
          VarRef element = GetArrayElement(name, true);
          if (ErrorPending) return;
          if (element && AtArgumentEnd()) {
            GetVariableValue(element, out);
            source.SourceName = LastRefKey;
            source.SourceScope = LastRefScope;
            return;
          }
        }
      }
    }
  }
  ParsePos = start;
  EvalExpression(out);
  source.SourceName.clear();
}

namespace {

// A routine's name meets the rules of a variable's name (the boards'
// documentation, SUB), so it is at most 31 characters long. A routine named
// like a built-in would never be reached: an expression calls the built-in
// function of that name, a statement runs the command (a command of the
// chosen board: another board's is free). A word the boards' documentation
// does not reserve is the program's to take, and so is the first word of a
// command that has further words (a SUB update beside UPDATE FIRMWARE): the
// statement tells them apart.
Text RoutineNameProblem(const Text& name, bool isFunction) {
  if (NameTooLong(name)) return LongNameProblem(name);
  const char16_t* what = isFunction ? u"a FUNCTION" : u"a SUB";
  if (IsReservedKeyword(name)) return ReservedNameProblem(name, what);
  if (IsUnreservedWord(name)) return Text();
  if (IsBuiltinFunction(name)) return BuiltinNameProblem(name, what);
  if (!isFunction && CommandFurtherWords(name).empty() && IsBoardCommand(name))
    return name + u" is the name of a built-in command, so it can't be " + what + u": choose another name";
  return Text();
}

}  // namespace

int StatementPastRoutineLimit() {
  const size_t allowed = size_t(BoardAllows(BoardLimit::kLabelsAndRoutines));
  if (SubMap.size() + LabelMap.size() <= allowed) return 0;
  std::vector<int> places;
  places.reserve(SubMap.size() + LabelMap.size());
  for (const auto& entry : SubMap) places.push_back(entry.second);
  // (A line number is no label.)
  for (const auto& entry : LabelMap)
    if (IsNameStartCode(entry.first[0])) places.push_back(entry.second);
  if (places.size() <= allowed) return 0;
  std::nth_element(places.begin(), places.begin() + std::ptrdiff_t(allowed), places.end());
  // A label at the end of the program stands before no statement.
  return std::min(places[allowed], StatementCount);
}

Text RoutineHeaderProblem(const Text& name, bool isFunction) {
  const Text nameProblem = RoutineNameProblem(name, isFunction);
  if (!nameProblem.empty()) return nameProblem;
  const bool bracketed = MatchChar(u'(');
  if (bracketed ? !MatchChar(u')') : !(AtStatementEnd() || NextIsKeyword(u"AS"))) {
    for (;;) {
      const Passing passing = ReadPassingWord();
      Text param = ReadName();
      if (param.empty()) return u"Parameter name expected";
      if (IsReservedKeyword(param)) return ReservedNameProblem(param, PeekCode() == u'(' ? u"an array" : u"a variable");
      if (MatchChar(u'(')) {
        if (!MatchChar(u')')) return u"Expected ) after the array parameter " + param;
        // (A scalar parameter's name is checked when a call makes it.)
        if (IsBuiltinVariableName(param, true)) return BuiltinNameProblem(param, u"an array");
        if (passing == kPassByValue)
          return u"BYVAL can't be used for the array parameter " + param + u"(): an array is always passed by reference";
      }
      if (MatchKeyword(u"AS") && ReadName().empty()) return u"Expected a type after AS";
      if (MatchChar(u',')) continue;
      if (bracketed && !MatchChar(u')')) return u"Expected )";
      break;
    }
  }
  if (isFunction && (bracketed || !AtStatementEnd()) && MatchKeyword(u"AS") && ReadName().empty())
    return u"Expected a type after AS";
  if (AtStatementEnd()) return Text();
  return u"Syntax error near '" + Text(TextView(ParseText).substr(size_t(ParsePos - 1))) + u"'";
}

int ParseCallArguments(std::vector<ValueRecord>& args, std::vector<ArgumentSource>* sources, bool emptyMissing) {
  int count = 0;
  if (MatchChar(u')')) return 0;
  for (;;) {
    if (int(args.size()) <= count) args.resize(count + 10);
    ValueRecord& arg = args[count];
    if (sources != nullptr) {
      if (int(sources->size()) <= count) sources->resize(count + 10);
      BindCallArgument(arg, (*sources)[count], emptyMissing);
    } else {
      EvalExpression(arg);
    }
    if (ErrorPending) return count;
    ++count;
    if (!MatchChar(u',')) break;
  }
  if (!MatchChar(u')')) RaiseError("Expected )");
  return count;
}

namespace {

// A routine's header read once: its name and its parameters with their
// declared types, so that a call binds its arguments without reading the
// header's text again. Headers with structure parameters, or that the text
// path would fault, keep being read at every call.
struct ParamSpec {
  Text Name;
  bool IsArray = false;
  bool HasType = false;  // AS INTEGER, FLOAT or STRING was given
  Passing Pass = kPassAsGiven;
  int Kind = 0;
  int IsInteger = 0;
  // The type a call binds: as given, or by the name's suffix under the
  // OPTION DEFAULT in force now (it may change between calls).
  void TypeNow(int& kind, int& isInteger) const {
    kind = Kind;
    isInteger = IsInteger;
    if (!HasType) TypeFromSuffix(Name, kind, isInteger);
  }
};
struct HeaderSpec {
  uint32_t Generation = 0;  // the program generation it was read in (0: never)
  bool Usable = false;
  // Whether its LOCAL variables stay with its kept frames (worked out when
  // first asked): see LocalsStayWithFrame.
  bool LocalsChecked = false;
  bool LocalsStay = false;
  bool NamesChecked = false;  // a call bound every parameter through the full name checks
  Text Routine;
  std::vector<ParamSpec> Params;
  bool ResultHasType = false;
  int ResultKind = 0;
  int ResultInteger = 0;
};
std::vector<HeaderSpec> headerSpecs;

// The parameter list as the binding below reads it; Usable stays false for
// anything it does not take as it is.
void ReadHeaderSpec(int header, HeaderSpec& spec) {
  spec = HeaderSpec();
  spec.Generation = ProgramGeneration;
  ParseCursor cursor = SaveParseCursor();
  SetParseText(StatementTable[header].Text);
  const bool isFunction = ReadName() == u"FUNCTION"sv;
  spec.Routine = ReadName();
  bool sound = !spec.Routine.empty();
  const bool bracketed = sound && MatchChar(u'(');
  const bool empty = bracketed ? MatchChar(u')') : (AtStatementEnd() || NextIsKeyword(u"AS"));
  while (sound && !empty) {
    ParamSpec param;
    param.Pass = ReadPassingWord();
    param.Name = ReadName();
    // (A name too long is refused by the binding that reads the header.)
    if (param.Name.empty() || NameTooLong(param.Name)) {
      sound = false;
      break;
    }
    if (MatchChar(u'(')) {
      if (!MatchChar(u')')) sound = false;
      param.IsArray = true;
    }
    if (sound && !ReadAsType(param.HasType, param.Kind, param.IsInteger)) sound = false;
    if (!sound) break;
    spec.Params.push_back(std::move(param));
    if (!MatchChar(u',')) {
      if (bracketed && !MatchChar(u')')) sound = false;
      break;
    }
  }
  if (sound && isFunction && !ReadAsType(spec.ResultHasType, spec.ResultKind, spec.ResultInteger)) sound = false;
  spec.Usable = sound && !ErrorPending;
  RestoreParseCursor(cursor);
}

// (Out of line: the look-up below runs at every call.)
[[gnu::noinline]] void MakeHeaderSpecs(int header) { headerSpecs.resize(size_t(header) + 1); }
inline HeaderSpec& HeaderSpecOf(int header) {
  if (headerSpecs.size() <= size_t(header)) [[unlikely]]
    MakeHeaderSpecs(header);
  HeaderSpec& spec = headerSpecs[size_t(header)];
  if (spec.Generation != ProgramGeneration) [[unlikely]]
    ReadHeaderSpec(header, spec);
  return spec;
}

// The routine (its header) that statement `statement` opens with its run of
// LOCAL and STATIC statements; 0 when the statement is not among them.
int OpeningLocalsHeader(int statement) { return RoutineOpenedBy(statement); }

// A routine whose LOCAL statements all open it (among its STATIC ones),
// where no label or line number leads back among them: every call runs them
// first, each once.
bool LocalsOpenRoutine(int header) {
  const int end = StatementTable[size_t(header)].Partner;
  int s = header + 1;
  while (s < end && OpensRoutine(FirstWordOfStatement(s))) ++s;
  for (int k = s; k < end; ++k)
    if (FindWordOutsideQuotes(UpperCase(StatementTable[size_t(k)].Text), u"LOCAL") > 0) return false;
  for (const auto& label : LabelMap)
    if (label.second > header && label.second < s) return false;
  return true;
}

// A kept frame's parameter record made fresh for the next call, with the type
// given. (A plain number needs no fresh record: its fields are set as one
// would be.)
// (Out of line: the short way below is taken at nearly every call.)
[[gnu::noinline]] void RenewRecord(VariableRecord& record) { record = VariableRecord(); }
[[gnu::always_inline]] inline void ResetKeptRecord(VariableRecord& record, int kind, int isInteger) {
  if (record.Dims == 0 && !record.Elements && record.Text.empty() && record.TextCharge.Bytes() == 0) [[likely]] {
    record.IsConstant = 0;
    record.ClearNumber();
  } else {
    RenewRecord(record);
  }
  record.Kind = kind;
  record.IsInteger = isInteger;
}

// A kept frame's parameter (its record reset to its type) bound again the
// common way: a number given to a number parameter, as written, from a value
// or from a plain variable the caller found by name (then joined). True when
// done; false where BindScalarParameter must bind it.
bool RebindPlainNumber(int level, VariableRecord& record, const ParamSpec& param, const ValueRecord* arg,
                       const ArgumentSource* source) {
  if (arg == nullptr || source == nullptr || param.Pass != kPassAsGiven || record.Kind != 0 || !arg->IsNumber())
    return false;
  VariableRecord* caller = nullptr;
  if (!source->SourceName.empty()) {
    caller = source->Found;
    if (caller == nullptr || source->FoundChanges != PlainRecordChanges || caller == &record || caller->Kind != 0 ||
        caller->IsInteger != record.IsInteger || caller->IsConstant || caller->Dims != 0 ||
        source->SourceName.back() == u')')
      return false;
  }
  if (!record.IsInteger) record.SetFloat(arg->Number());
  else if (arg->IsInteger()) record.SetInteger(arg->Integer());
  else return false;
  if (caller != nullptr)
    LinkRecord(level, record, *caller, ScopeTable[source->SourceScope].Variables, source->SourceName);
  return true;
}

// Binds the arguments to a header read before. The names were checked at the
// first call that bound them all; a fresh scope cannot hold them yet, so
// later calls make the records directly, and a call that finds the frame its
// routine left at this level binds into those records again.
bool BindFromSpec(int level, HeaderSpec& spec, std::vector<ValueRecord>& args,
                  const std::vector<ArgumentSource>* sources, int count, bool reuse) {
  ScopeRecord& scope = ScopeTable[level];
  VariableMap& map = scope.Variables;
  std::vector<VariableRecord*>& records = scope.Frame.Records;
  if (!reuse) records.clear();
  scope.Frame.Keepable = spec.NamesChecked;
  const int params = int(spec.Params.size());
  for (int i = 0; i < params; ++i) {
    const ParamSpec& param = spec.Params[size_t(i)];
    const ValueRecord* arg;
    const ArgumentSource* source;
    ArgumentAt(i, args, sources, count, arg, source);
    if (!param.HasType && !param.IsArray && RefuseUntypedName(param.Name)) return false;
    int kind, isInteger;
    param.TypeNow(kind, isInteger);
    if (param.IsArray) {
      // (A kept descriptor shares the caller's block again, as a fresh one would.)
      VariableRecord* made = reuse ? records[size_t(i)] : nullptr;
      if (!BindArrayParameter(level, param.Name, source, spec.Routine, i, param.Pass, kind, isInteger, &made))
        return false;
      if (made == nullptr) scope.Frame.Keepable = false;
      if (reuse) records[size_t(i)] = made;
      else if (spec.NamesChecked) records.push_back(made);
      continue;
    }
    VariableRecord* made = nullptr;
    if (reuse) {
      made = records[size_t(i)];
      ResetKeptRecord(*made, kind, isInteger);
      if (RebindPlainNumber(level, *made, param, arg, source)) continue;
    } else if (spec.NamesChecked) {
      auto [it, fresh] = map.try_emplace(param.Name);
      if (fresh) {
        made = &it->second;
        made->Kind = kind;
        made->IsInteger = isInteger;
      }
      records.push_back(made);
    }
    if (!BindScalarParameter(level, param.Name, kind, isInteger, arg, source, spec.Routine, i, made, param.Pass))
      return false;
  }
  spec.NamesChecked = true;
  return true;
}

// True while a scope's map holds just what its call bound (and the
// `locals` its LOCAL statements noted): no record freed and none made there
// otherwise since the binding's snapshot.
[[gnu::always_inline]] inline bool HoldsWhatWasBound(const ScopeRecord& scope, size_t locals = 0) {
  const VariableMap& map = scope.Variables;
  return map.Removals() == scope.Frame.Removals && map.RecordCount() == scope.Frame.Count + locals &&
         !map.HasElementRecords();
}

// True when the scope still holds the frame this routine left at its level
// (and the program is the same).
bool FrameKeptFor(const ScopeRecord& scope, int header, int kind, const HeaderSpec& spec) {
  const KeptFrame& frame = scope.Frame;
  return frame.Header == header && frame.Kind == kind && frame.Generation == ProgramGeneration && spec.Usable &&
         spec.NamesChecked && frame.Records.size() == spec.Params.size() && HoldsWhatWasBound(scope);
}

// A routine's kept frame set aside at its call level while calls of other
// routines take the level: its records (parked LOCALs too), the frame's
// note, its by-reference places, what its names found by slot, and its name.
// Each level keeps the frames of the last few routines called there, so
// calls that take turns at one level (a loop calling several FUNCTIONs, a
// FUNCTION calling two others) each find their own frame again instead of
// making records and finding every name afresh.
struct ShelvedFrame {
  VariableMap Variables;
  KeptFrame Frame;
  std::vector<ByRefPlace> ByRefPlaces;
  std::vector<FoundSlot> Slots;
  Text RoutineName;
  uint64_t LastUse = 0;  // (the least recently used goes first)
};
constexpr size_t kShelvedFramesPerLevel = 8;
std::vector<ShelvedFrame> shelvedFrames[kScopeCount];
uint64_t shelfUses = 0;

// True when the frame at `scope` (a level no call is in) is one its routine's
// next call there would enter kept, holding just what its call bound: the
// records a LOCAL or STATIC parked there, and a STATIC's by-reference
// places, stay with their level's own frame.
bool FrameWorthShelving(const ScopeRecord& scope) {
  const KeptFrame& frame = scope.Frame;
  return frame.Header != 0 && frame.Keepable && frame.Generation == ProgramGeneration && HoldsWhatWasBound(scope) &&
         scope.ByRefPlaces.size() <= frame.Records.size() && scope.Variables.ParkedCount() == 0;
}

// The frame at `level` and a shelved one change places. Names found by
// other routines' code at this level (a GOSUB target two routines share)
// are found afresh, as after records were made there; while no code is
// shared (LevelCodeShared), what each routine's own code found stays good,
// as its records come back at the same addresses. Record pointers kept
// while no routine was entered are taken again.
void TradeFrame(ScopeRecord& scope, int level, ShelvedFrame& shelved) {
  scope.Variables.TradeWhole(shelved.Variables);
  std::swap(scope.Frame, shelved.Frame);
  scope.ByRefPlaces.swap(shelved.ByRefPlaces);
  ScopeSlots[level].swap(shelved.Slots);
  scope.RoutineName.swap(shelved.RoutineName);
  scope.PlainSeal = 0;
  shelved.LastUse = ++shelfUses;
  if (LevelCodeShared) [[unlikely]] ++PlainRecordChanges;
  ++RoutineEntries;
}

// A shelf place left holding no frame.
void EmptyShelved(ShelvedFrame& shelved) {
  shelved.Variables.clear();
  shelved.Frame.Header = 0;
  shelved.Frame.Locals.clear();
  shelved.ByRefPlaces.clear();
  shelved.Slots.clear();
}

// Before a call of routine `header` enters `level` (no call is in it) whose
// frame belongs to another routine: the frame there is shelved when worth
// keeping, and this routine's own shelved frame, if any, brought back.
[[gnu::noinline]] void BringShelvedFrame(ScopeRecord& scope, int level, int header, int kind) {
  std::vector<ShelvedFrame>& shelf = shelvedFrames[level];
  ShelvedFrame* own = nullptr;
  ShelvedFrame* spare = nullptr;  // an empty place, else the least recently used
  for (ShelvedFrame& shelved : shelf) {
    const KeptFrame& frame = shelved.Frame;
    if (frame.Header == header && frame.Kind == kind && frame.Generation == ProgramGeneration) {
      own = &shelved;
      break;
    }
    if (spare == nullptr || (spare->Frame.Header != 0 && (frame.Header == 0 || shelved.LastUse < spare->LastUse)))
      spare = &shelved;
  }
  const bool keep = FrameWorthShelving(scope);
  if (own == nullptr && !keep) return;
  // (Bindings of elements left at this level name its records: they go
  // before the records change places, as the entry would drop them.)
  if (!elementBindings.empty()) DropElementBindingsFrom(level);
  if (own == nullptr) {
    if (shelf.size() < kShelvedFramesPerLevel && (spare == nullptr || spare->Frame.Header != 0))
      spare = &shelf.emplace_back();
    // The level starts empty: what the place held goes.
    EmptyShelved(*spare);
    own = spare;
  }
  TradeFrame(scope, level, *own);
  if (!keep) EmptyShelved(*own);
}

// The frame at `level` made routine `header`'s own where it can be.
[[gnu::always_inline]] inline void BringFrameFor(ScopeRecord& scope, int level, int header, int kind) {
  if (scope.Frame.Header != header) [[unlikely]]
    BringShelvedFrame(scope, level, header, kind);
}

// What an empty text holds without a block of its own.
const size_t kInlineTextCapacity = ::Text().capacity();

// A kept frame's string record left as a fresh one: its text freed and its
// share of the memory given back (an array's made afresh, so the caller's
// block it shared is no longer held).
inline void EmptyKeptRecord(VariableRecord& record) {
  if (record.Dims != 0 || record.Elements || record.Bound1 != 0 || record.Bound2 != 0) [[unlikely]] {
    // (An array parameter: its share of the caller's block is let go.)
    record.Elements.reset();
    record.Dims = 0;
    record.Bound1 = 0;
    record.Bound2 = 0;
    for (int64_t& bound : record.MoreBounds) bound = 0;
    record.Kind = 0;
    record.IsInteger = 0;
    record.ClearNumber();
  }
  // (A text short enough to be held in the record itself has nothing to free.)
  if (record.Text.capacity() <= kInlineTextCapacity) record.Text.clear();
  else ::Text().swap(record.Text);
  record.TextCharge.Set(0);
  record.IsConstant = 0;
  record.Link.Clear();
  record.TextLimit = int32_t(kMaxStringLength);
  record.LimitIsArrays = false;
}

// Arrays of at most so many elements keep their block between calls.
constexpr int64_t kKeptBlockPositions = 4096;

// A LOCAL array emptied for the routine's next call: a small block of its
// own is kept, rested (see ArrayValues::Rest), for its LOCAL to take again
// instead of making a new one; any other goes.
[[gnu::noinline]] void RestLocalArray(VariableRecord& record) {
  const ArrayValues* block = record.Elements.get();
  if (block == nullptr || record.Elements.IsShared() || block->Positions() > kKeptBlockPositions) {
    ResetKeptRecord(record, 0, 0);
    return;
  }
  ArrayBox kept = std::move(record.Elements);
  kept->Rest();
  // (Its block moved out, the record is emptied field by field, as a kept
  // frame's array parameter is: cheaper than a whole new record.)
  EmptyKeptRecord(record);
  record.Elements = std::move(kept);
}

// The call's LOCAL variables emptied (a text goes, an array's block is
// rested) and parked in its map for the next call of the routine at this
// level, the frame's list of them parked as it is (see LocalsFront).
[[gnu::noinline]] void ParkLocals(ScopeRecord& scope) {
  for (VariableMap::value_type* local : scope.Frame.Locals) {
    // (Its LOCAL sets its type again when it takes it back.)
    if (local->second.Dims == 0) [[likely]]
      ResetKeptRecord(local->second, 0, 0);
    else
      RestLocalArray(local->second);
  }
  scope.Variables.ParkAll(scope.Frame.Locals);
}

// On return: a scope that holds just the records its call bound stays for the
// next call of the routine at this level (their texts freed), so no record is
// made or freed per call and every place that found them keeps its find.
// Anything else is emptied as before.
// True when the frame was kept.
bool LeaveFrame(ScopeRecord& scope) {
  KeptFrame& frame = scope.Frame;
  // (A STATIC that cannot keep its records with the frame made it unkeepable.)
  if (frame.Keepable && HoldsWhatWasBound(scope, frame.Locals.size())) {
    for (VariableRecord* record : frame.Records)
      if (record->Kind == 1 || record->Dims != 0) EmptyKeptRecord(*record);
    if (frame.Result != nullptr && frame.Result->Kind == 1) EmptyKeptRecord(*frame.Result);
    // (Most routines declare no LOCAL.)
    if (!frame.Locals.empty()) [[unlikely]] ParkLocals(scope);
    return true;
  }
  frame.Header = 0;
  frame.Locals.clear();
  scope.Variables.clear();
  return false;
}

}  // namespace

namespace {

// A kept frame whose parameters stand for other records than at its last
// call tells the look-up caches (which hold what a name stood for) to find
// them again.
void NoteFrameTargets(ScopeRecord& scope, bool reuse) {
  std::vector<VariableRecord*>& targets = scope.Frame.Targets;
  const std::vector<VariableRecord*>& records = scope.Frame.Records;
  if (!reuse) targets.clear();
  bool changed = false;
  for (size_t i = 0; i < records.size(); ++i) {
    VariableRecord* now = records[i] != nullptr ? Resolved(records[i]) : nullptr;
    if (i < targets.size()) {
      changed = changed || targets[i] != now;
      targets[i] = now;
    } else {
      targets.push_back(now);
    }
  }
  if (reuse && changed) ++PlainRecordChanges;
}

// Before a call's scope is left: its records stand for themselves again.
// The links of the call's by-reference places cut.
[[gnu::always_inline]] inline void ClearPlaceLinks(ScopeRecord& scope) {
  for (ByRefPlace& place : scope.ByRefPlaces)
    if (place.Local != nullptr) place.Local->Link.Clear();
}

void UnlinkRecords(ScopeRecord& scope) {
  // (After a record of the scope was freed its records go with the map.)
  if (scope.Variables.Removals() != scope.Frame.Removals) return;
  ClearPlaceLinks(scope);
}

// How many of the arrays noted at `level` still share the store's block, as
// the return would find them.
size_t StaticArraysStillShared(int level) {
  size_t shared = 0;
  for (const SharedStatic& noted : sharedStatics[level]) {
    // (After the store freed a record the noted one may be gone.)
    if (noted.StoreRemovals != StaticStore.Removals()) return 0;
    const VariableRecord& local = *noted.Local;
    if (local.Dims > 0 && !local.Link.Linked() && local.Elements.get() != nullptr &&
        local.Elements.get() == noted.Home->Elements.get())
      ++shared;
  }
  return shared;
}

// Whether `name` stands in a call's list of STATIC names ("|name|" each).
bool StaticNameListed(const Text& names, TextView name) {
  for (size_t at = names.find(name); at != Text::npos; at = names.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (at > 0 && names[at - 1] == u'|' && end < names.size() && names[end] == u'|') return true;
  }
  return false;
}

// How many records at the front of the call's list of LOCALs are plain
// variables its LOCAL statement took back (see LocalsFront) that no STATIC
// of the call names: the return has nothing of theirs to give to the store.
size_t PlainLocalsUnlisted(const ScopeRecord& scope, int level) {
  const KeptFrame& frame = scope.Frame;
  const size_t count = LocalsFronts[level].By != 0 ? LocalsFronts[level].Count : 0;
  if (count == 0 || frame.Locals.size() < count) return 0;
  for (size_t k = 0; k < count; ++k) {
    const VariableMap::value_type& entry = *frame.Locals[k];
    if (entry.second.Link.Linked() || entry.second.Dims != 0 || StaticNameListed(scope.StaticNames, entry.first))
      return 0;
  }
  return count;
}

// True when every record of the scope at `level` stands for another one
// through its own by-reference place (a parameter for its caller's
// variable, a STATIC for its record in the store) or is a STATIC array
// sharing the store's block: at the return none of them has anything to give
// back to the store.
bool AllRecordsLinked(const ScopeRecord& scope, int level) {
  // (After a record of the scope was freed a place may name a freed one.)
  if (scope.Variables.Removals() != scope.Frame.Removals || scope.Variables.HasElementRecords()) return false;
  const std::vector<ByRefPlace>& places = scope.ByRefPlaces;
  size_t linked = 0;
  for (size_t i = 0; i < places.size(); ++i) {
    const VariableRecord* local = places[i].Local;
    // (A record is counted at its own place only: a place left behind may
    // still name it.)
    if (local != nullptr && local->Link.Level == level && local->Link.Index == int32_t(i)) ++linked;
  }
  if (scope.SharedStatics != 0) linked += StaticArraysStillShared(level);
  const size_t count = scope.Variables.RecordCount();
  return linked == count || linked + PlainLocalsUnlisted(scope, level) == count;
}

}  // namespace

void NoteSharedStatic(int level, const VariableRecord& local, const VariableRecord& home) {
  if (level < 1 || level >= kScopeCount) return;
  std::vector<SharedStatic>& noted = sharedStatics[level];
  // (The count is what holds: a scope emptied whole leaves the list behind.)
  int& count = ScopeTable[level].SharedStatics;
  if (count == 0) noted.clear();
  // (A STATIC run twice in one call names the same record once.)
  for (const SharedStatic& one : noted)
    if (one.Local == &local) return;
  noted.push_back({&local, &home, StaticStore.Removals()});
  count = int(noted.size());
}

VariableRecord* SharedTarget(VariableRecord* record) {
  std::vector<ByRefPlace>& places = ScopeTable[record->Link.Level].ByRefPlaces;
  if (size_t(record->Link.Index) >= places.size()) {
    record->Link.Clear();
    return record;
  }
  ByRefPlace& place = places[size_t(record->Link.Index)];
  VariableMap& map = *place.CallerMap;
  if (map.Removals() == place.CallerRemovals) return place.Caller;
  // The caller's map freed a record since the call: the variable is found
  // again by its key; when it is gone the parameter goes on as its own.
  place.CallerRemovals = map.Removals();
  ++PlainRecordChanges;
  const VarRef again = map.Ref(place.CallerKey);
  if (again.Record() == nullptr || again.Kind() != record->Kind || again.IsInteger() != record->IsInteger) {
    record->Link.Clear();
    place.Local = nullptr;
    place.Caller = nullptr;
    return record;
  }
  place.Caller = again.Record();
  return place.Caller;
}

int RoutineKeepingLocalsOf(int statement) {
  const int header = OpeningLocalsHeader(statement);
  if (header == 0) return 0;
  HeaderSpec& spec = HeaderSpecOf(header);
  if (!spec.LocalsChecked) {
    spec.LocalsChecked = true;
    spec.LocalsStay = LocalsOpenRoutine(header);
  }
  return spec.LocalsStay ? header : 0;
}

bool LevelCodeShared = false;

void FindNamesAfresh() {
  NoteJumpInCall();
  ++PlainRecordChanges;
}


bool JoinFoundRecord(int level, VariableRecord& local, VariableRecord& found, VariableMap& map, const Text& key) {
  if (found.Dims != local.Dims || found.Kind != local.Kind || found.IsInteger != local.IsInteger) return true;
  if (local.Dims > 0) return ShareArray(local, found);
  if (!found.IsConstant && &found != &local) LinkRecord(level, local, found, map, key);
  return true;
}

bool RejoinFoundRecord(int level, VariableRecord& local, VariableRecord& found, VariableMap& map, const Text& key) {
  if (local.Dims == 0 && found.Dims == 0 && found.Kind == local.Kind && found.IsInteger == local.IsInteger &&
      !found.IsConstant && &found != &local) {
    std::vector<ByRefPlace>& places = ScopeTable[level].ByRefPlaces;
    for (size_t i = 0; i < places.size(); ++i) {
      ByRefPlace& kept = places[i];
      // (While the map freed no record, one record has one key.)
      if (kept.Local == &local && kept.Caller == &found && kept.CallerMap == &map &&
          (kept.CallerRemovals == map.Removals() || kept.CallerKey == key)) {
        local.Link.Level = level;
        local.Link.Index = int32_t(i);
        kept.CallerRemovals = map.Removals();
        return true;
      }
    }
  }
  return JoinFoundRecord(level, local, found, map, key);
}

bool JoinRecord(int level, VariableRecord& local, const Text& localKey, VariableMap& map, const Text& key) {
  if (local.Dims > 0) {
    auto desc = map.find(key);
    return desc == map.end() || JoinFoundRecord(level, local, desc->second, map, key);
  }
  // A leaf the caller never wrote is made there, so the two are one from now on.
  const VarRef caller = map.Make(key, local.Kind, local.IsInteger);
  if (!caller) return false;
  if (caller.Kind() != local.Kind || caller.IsInteger() != local.IsInteger || caller.IsConstant()) return true;
  if (caller.Record() == nullptr) {
    // A bound element and its parameter start out agreeing.
    ValueRecord value;
    GetVariableValue(caller, value);
    AssignVariable(local, value);
  }
  JoinScalar(level, local, localKey, caller, map, key);
  return !ErrorPending;
}

namespace {

// The last step of entering a routine, its parameters bound at `level`: the
// frame noted for the next call there and the call's scope made current.
// False after the variable limit's refusal.
// The call's scope made current, its frame noted for the next call there.
void MakeCallCurrent(ScopeRecord& scope, int level, int header, int kind, int returnStatement) {
  scope.Frame.Header = header;
  scope.PlainSeal = 0;
  scope.Frame.Kind = kind;
  scope.Frame.Generation = ProgramGeneration;
  scope.Frame.Removals = scope.Variables.Removals();
  scope.Frame.Count = scope.Variables.RecordCount();
  ScopeLevel = level;
  scope.CallKind = kind;
  scope.ReturnStatement = returnStatement;
  scope.ReturnInto = PartResumePoint();
  scope.LoopBase = LoopDepth;
  scope.SelectBase = SelectDepth;
  scope.StaticNames.clear();
  scope.SharedStatics = 0;
}

// MakeCallCurrent for a frame found kept: its note for the next call holds
// as it is (the same routine, program and records), and its return left no
// STATIC names.
[[gnu::always_inline]] inline void MakeKeptCallCurrent(ScopeRecord& scope, int level, int kind, int returnStatement) {
  ScopeLevel = level;
  scope.PlainSeal = 0;
  scope.CallKind = kind;
  scope.ReturnStatement = returnStatement;
  scope.ReturnInto.Statement = 0;
  scope.LoopBase = LoopDepth;
  scope.SelectBase = SelectDepth;
  if (!scope.StaticNames.empty()) [[unlikely]] scope.StaticNames.clear();
}

bool OpenCallScope(int level, int header, int kind, int returnStatement, bool reuse) {
  ScopeRecord& scope = ScopeTable[level];
  // (The parameters were made together, some without a name check.)
  if (!VariablesWithinLimit(level)) return false;
  NoteFrameTargets(scope, reuse);
  MakeCallCurrent(scope, level, header, kind, returnStatement);
  return true;
}

}  // namespace

bool EnterUserRoutine(int header, std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources,
                      int count, int kind, int returnStatement) {
  if (ScopeLevel >= kMaxCallDepth) {
    RaiseError(TooManyMessage(BoardLimit::kCallLevels));
    return false;
  }
  if (header < 1 || header > StatementCount) {
    RaiseError("SUB or FUNCTION header not found");
    return false;
  }
  const int level = ScopeLevel + 1;
  ++RoutineEntries;
  ScopeRecord& scope = ScopeTable[level];
  BringFrameFor(scope, level, header, kind);
  NoteRecordsBelow(level);
  HeaderSpec& spec = HeaderSpecOf(header);
  const bool reuse = FrameKeptFor(scope, header, kind, spec);
  if (!reuse) {
    scope.Variables.clear();
    scope.Frame.Locals.clear();
  }
  ForgetKeptFrame(scope);
  scope.ByRefPlaces.clear();
  // (Left by a call at this level whose binding failed.)
  DropElementBindingsFrom(level);
  int resultKind = 0, resultInteger = 0;
  if (spec.Usable) {
    if (!BindFromSpec(level, spec, args, sources, count, reuse)) return false;
    if (count > int(spec.Params.size())) {
      RaiseError(u"Too many arguments for " + spec.Routine);
      return false;
    }
    if (kind == kCallFunction && !spec.ResultHasType && RefuseUntypedName(spec.Routine)) return false;
    if (spec.ResultHasType) {
      resultKind = spec.ResultKind;
      resultInteger = spec.ResultInteger;
    } else {
      TypeFromSuffix(spec.Routine, resultKind, resultInteger);
    }
    if (!reuse) scope.RoutineName = spec.Routine;
  } else {
    scope.Frame.Keepable = false;
    scope.Frame.Records.clear();
    SetParseText(StatementTable[header].Text);
    ReadName();  // SUB or FUNCTION
    Text routine = ReadName();
    int paramCount = 0;
    if (!BindParameters(level, routine, args, sources, count, paramCount)) return false;
    if (count > paramCount) {
      RaiseError(u"Too many arguments for " + routine);
      return false;
    }
    if (kind == kCallFunction) {
      TypeFromSuffix(routine, resultKind, resultInteger);
      bool asGiven = false;
      if (!ParseAsType(resultKind, resultInteger, asGiven)) return false;
      if (!asGiven && RefuseUntypedName(routine)) return false;
    }
    scope.RoutineName = std::move(routine);
  }
  VariableRecord* keptResult = reuse ? scope.Frame.Result : nullptr;
  scope.Frame.Result = nullptr;
  if (kind == kCallFunction) {
    if (keptResult != nullptr) {
      // (A kept frame's result is a plain record: its return freed its text.)
      ResetKeptRecord(*keptResult, resultKind, resultInteger);
      keptResult->Link.Clear();
      scope.Frame.Result = keptResult;
    } else {
      VariableRecord& result = scope.Variables[scope.RoutineName];
      result = VariableRecord();
      result.Kind = resultKind;
      result.IsInteger = resultInteger;
      scope.Frame.Result = &result;
    }
  }
  return OpenCallScope(level, header, kind, returnStatement, reuse);
}

void CallUserSub(const Text& name, TextView argText) {
  auto found = SubMap.find(name);
  if (found == SubMap.end()) {
    RaiseError(u"Unknown SUB " + name);
    return;
  }
  CallUserSubAt(found->second, FunctionSet.count(name) ? kCallFunction : kCallSub, argText);
}

namespace {

std::vector<DirectCall> directCalls;
// The statement whose call the text path plans on its next run (0: none),
// and the plan it fills when that is not the statement's own (a call in a
// single-line IF's part).
int directCallTarget = 0;
DirectCall* directCallInto = nullptr;

// Where each argument of the call being bound lies in its statement's text
// (0-based start and end), for the plan.
struct ArgumentSpan {
  int Start = 0;
  int End = 0;
};

// The plan of program statement `statement` (made empty the first time);
// null for a number that names no statement.
// (Out of line: the look-up below runs at every call.)
[[gnu::noinline]] void MakeDirectCalls() { directCalls.resize(size_t(StatementCount) + 1); }
inline DirectCall* DirectCallOf(int statement) {
  if (statement < 1 || statement > StatementCount) return nullptr;
  if (directCalls.size() <= size_t(statement)) MakeDirectCalls();
  return &directCalls[size_t(statement)];
}

// Text that reads the same number whatever the program's state: digits,
// points, blanks, brackets and arithmetic signs, with no name anywhere.
bool IsNumberWrittenOut(TextView text) {
  for (char16_t c : text)
    if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u' ' || c == u'(' || c == u')' || c == u'+' || c == u'-' ||
          c == u'*' || c == u'/'))
      return false;
  return !text.empty();
}

// An argument the text path evaluated as a value: it takes a text-free tree
// only when its text says so whatever the variables are (it is not a name
// alone, nor a name and brackets, which could name a variable or element
// another time).
bool PlanValueArgument(int statement, const ArgumentSpan& span, DirectArgument& arg) {
  const Text& text = StatementTable[size_t(statement)].Text;
  if (span.Start < 0 || span.End <= span.Start || size_t(span.End) > text.size()) return false;
  SetStatementPartParseText(statement, span.Start, TextView(text).substr(size_t(span.Start), size_t(span.End - span.Start)));
  if (IsNameStartCode(PeekCode())) {
    ReadName();
    const char16_t next = PeekCode();
    if (next == 0 || next == u'(') return false;
  }
  ParsePos = 1;
  arg.Value = TextFreeExpressionHere();
  arg.Fixed = IsNumberWrittenOut(TextView(text).substr(size_t(span.Start), size_t(span.End - span.Start)));
  return arg.Value.Tree != nullptr;
}

// An argument the text path bound as a whole array: its name and empty
// brackets alone, which name an array whatever the variables are (or give
// "Array ... is not declared" when none is there).
bool IsWholeArrayArgument(int statement, const ArgumentSpan& span, const ArgumentSource& source) {
  if (source.Found != nullptr || !EndsWith(source.SourceName, u"()")) return false;
  if (!NamesOnlyAnArray(source.SourceName.substr(0, source.SourceName.size() - 2))) return false;
  const Text& text = StatementTable[size_t(statement)].Text;
  if (span.Start < 0 || span.End <= span.Start || size_t(span.End) > text.size()) return false;
  TextView arg = TextView(text).substr(size_t(span.Start), size_t(span.End - span.Start));
  while (!arg.empty() && arg.back() == u' ') arg.remove_suffix(1);
  if (arg.size() < 3 || arg.substr(arg.size() - 2) != u"()"sv) return false;
  const TextView name = arg.substr(0, arg.size() - 2);
  if (!IsNameStartCode(name[0])) return false;
  for (char16_t c : name)
    if (!IsNameCode(c) && c != u'%' && c != u'!' && c != u'$') return false;
  return true;
}

// The plan of a call statement from what its text path just bound.
void PlanDirectCall(int statement, DirectCall* call, const std::vector<ArgumentSpan>& spans,
                    const std::vector<ArgumentSource>& sources, int count) {
  if (call == nullptr) return;
  call->Generation = ProgramGeneration;
  call->Usable = false;
  call->Variables = 0;
  call->ValuesToRun = 0;
  call->Shaped = 0;
  call->TypesUnder = -1;
  call->Args.assign(size_t(count), DirectArgument());
  ParseCursor cursor = SaveParseCursor();
  bool usable = true;
  for (int i = 0; i < count && usable; ++i) {
    const ArgumentSource& source = sources[size_t(i)];
    DirectArgument& arg = call->Args[size_t(i)];
    if (source.Missing) {
      arg.Missing = true;
      ++call->Shaped;
    } else if (IsWholeArrayArgument(statement, spans[size_t(i)], source)) {
      arg.WholeArray = true;
      arg.Name = source.SourceName;
      ++call->Shaped;
    } else if (source.Found != nullptr) {
      arg.Variable = true;
      arg.Name = source.SourceName;
      arg.Record = source.Found;
      arg.Scope = source.SourceScope;
      arg.Changes = source.FoundChanges;
      arg.Level = ScopeLevel;
      ++call->Variables;
    } else {
      usable = source.SourceName.empty() && PlanValueArgument(statement, spans[size_t(i)], arg);
      ++call->ValuesToRun;
    }
  }
  RestoreParseCursor(cursor);
  call->Usable = usable && !ErrorPending;
}

}  // namespace

bool NamesOnlyAnArray(const Text& name) {
  if (name.empty() || IsUnreservedWord(name) || FunctionSet.count(name)) return false;
  if (name.back() == u'%' || name.back() == u'!') return true;  // (no built-in's shape)
  if (IsSpecialName(name) || (name.size() > 3 && name.compare(0, 3, u"MM.") == 0)) return false;
  return !IsSimulatedFunction(name) && !(BoardCommandsLoaded && InBoardFunctions(name));
}

bool FindDirectVariable(DirectArgument& arg) {
  int scope = 0;
  VariableRecord* found = FindBySlot(arg.Name, arg.Slot, scope);
  if (found == nullptr || found->Dims != 0 || found->IsConstant) return false;
  arg.Record = found;
  arg.Scope = scope;
  arg.Changes = PlainRecordChanges;
  arg.Level = ScopeLevel;
  return true;
}

namespace {

// Reads and binds the arguments of a call statement from the parse text (the
// arguments' text), noting where each lies when the call is being planned.
int BindStatementArguments(std::vector<ValueRecord>& args, std::vector<ArgumentSource>& sources,
                           std::vector<ArgumentSpan>* spans) {
  int count = 0;
  const bool bracketed = IsWholeParenGroup(ParseText);
  if (bracketed) MatchChar(u'(');
  if (bracketed ? !MatchChar(u')') : !ParseText.empty()) {
    for (;;) {
      if (int(args.size()) <= count) args.resize(count + 10);
      if (int(sources.size()) <= count) sources.resize(count + 10);
      SkipSpaces();
      ArgumentSpan span;
      span.Start = ParseBase + ParsePos - 1;
      BindCallArgument(args[count], sources[count], true);
      if (ErrorPending) return count;
      span.End = ParseBase + ParsePos - 1;
      if (spans != nullptr) spans->push_back(span);
      ++count;
      if (!MatchChar(u',')) break;
    }
    if (bracketed && !MatchChar(u')')) RaiseError("Expected )");
  }
  return count;
}

}  // namespace

void CallUserSubAt(int header, int kind, TextView argText) {
  SubArguments& lists = SubArgList(subCallNesting);
  std::vector<ValueRecord>& args = lists.Values;
  std::vector<ArgumentSource>& sources = lists.Sources;
  ++subCallNesting;
  struct NestingGuard {
    ~NestingGuard() { --subCallNesting; }
  } guard;
  // argText may view the parse text: set as a part of it, the arguments keep
  // their place in the statement (and their expressions' decodes).
  size_t from = 0, to = argText.size();
  while (from < to && argText[from] == u' ') ++from;
  while (to > from && argText[to - 1] == u' ') --to;
  SetParseText(argText.substr(from, to - from));
  const int planned = directCallTarget != 0 && directCallTarget == ParseOwner &&
                              ParseGeneration == ProgramGeneration && TypeMap.empty()
                          ? directCallTarget
                          : 0;
  DirectCall* const into = directCallInto;
  directCallTarget = 0;
  directCallInto = nullptr;
  std::vector<ArgumentSpan> spans;
  const int count = BindStatementArguments(args, sources, planned != 0 ? &spans : nullptr);
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (planned != 0) PlanDirectCall(planned, into != nullptr ? into : DirectCallOf(planned), spans, sources, count);
  if (EnterUserRoutine(header, args, &sources, count, kind, CurrentStatement + 1)) {
    NextStatement = header + 1;
    JumpTaken = true;
  }
}

// Works out, under the OPTION DEFAULT in force, the parameters' types for
// the short entry: it takes a routine whose parameters are all taken as
// written, one for each argument: an array parameter for each whole array,
// a number or string for each other argument or one left out (and a
// FUNCTION's result type).
void PlanParameterTypes(DirectCall& call, int header) {
  call.TypesUnder = OptionDefault;
  call.TypesFit = false;
  if (header < 1 || header > StatementCount || OptionDefault == 3) return;
  const HeaderSpec& spec = HeaderSpecOf(header);
  if (!spec.Usable || call.Args.size() != spec.Params.size()) return;
  for (size_t i = 0; i < call.Args.size(); ++i) {
    const ParamSpec& param = spec.Params[i];
    int type, isInteger;
    param.TypeNow(type, isInteger);
    if (param.IsArray != call.Args[i].WholeArray || param.Pass != kPassAsGiven) return;
    call.Args[i].ParamKind = type;
    call.Args[i].ParamInteger = isInteger;
  }
  call.ResultKind = spec.ResultKind;
  call.ResultInteger = spec.ResultInteger;
  if (!spec.ResultHasType) TypeFromSuffix(spec.Routine, call.ResultKind, call.ResultInteger);
  call.TypesFit = true;
}

// True when the frame at `scope` is the one this routine left there, called
// the same way, with the records its last call bound (each of its
// parameter's type).
[[gnu::always_inline]] inline bool RoutineFrameKept(const ScopeRecord& scope, int header, int kind, size_t count) {
  const KeptFrame& frame = scope.Frame;
  return frame.Header == header && frame.Kind == kind && frame.Generation == ProgramGeneration &&
         frame.Records.size() == count && frame.Targets.size() == count && HoldsWhatWasBound(scope);
}

// Links the kept parameter `record` to the caller's variable of `arg`, its
// `index`-th by-reference place: the place its frame's last call left there
// when it is the same (to the same record of the same map under the same
// key; while the map freed no record, one record has one key), else a new
// one (the places from there on dropped first).
[[gnu::always_inline]] inline void RelinkKeptRecord(int level, ScopeRecord& scope, VariableRecord& record, const DirectArgument& arg, size_t index) {
  std::vector<ByRefPlace>& places = scope.ByRefPlaces;
  VariableMap& callerMap = ScopeTable[arg.Scope].Variables;
  if (index < places.size()) {
    ByRefPlace& kept = places[index];
    if (kept.Local == &record && kept.Caller == arg.Record && kept.CallerMap == &callerMap &&
        (kept.CallerRemovals == callerMap.Removals() || kept.CallerKey == arg.Name)) [[likely]] {
      record.Link.Level = level;
      record.Link.Index = int32_t(index);
      kept.CallerRemovals = callerMap.Removals();
      return;
    }
    places.resize(index);
  }
  LinkRecord(level, record, *arg.Record, callerMap, arg.Name);
}

// A kept string parameter given its text, a variable's or a value's, as a
// binding stores it (its checks and errors); after an error the frame is
// not kept for the next call.
bool BindKeptText(ScopeRecord& scope, VariableRecord& record, const VariableRecord* from, const ValueRecord* value) {
  if (from != nullptr && int64_t(from->Text.size()) <= record.TextLimit) {
    // (A variable's text fits any string's length: copied once, as a store would.)
    StoreRecordText(record, from->Text);
  } else if (from != nullptr) {
    ValueRecord text;
    GetVariableValue(*from, text);
    AssignVariable(record, text);
  } else {
    AssignVariable(record, *value);
  }
  if (!ErrorPending) return true;
  ForgetKeptFrame(scope);
  return false;
}

// A planned whole array argument, found in its turn (FindWholeArray) in the
// scope `found` holds, as an array of the parameter's type other than the
// kept parameter itself: the short entry shares its block. Where values ran
// after its turn (which may run FUNCTIONs) it is found again by its slot at
// the entry, in the same scope. Anything else is left to the binding that
// says why.
// (Out of line, as ShareKeptArray: the short entry of other calls stays small.)
[[gnu::noinline]] bool WholeArrayFits(DirectArgument& arg, const ValueRecord& found, const VariableRecord* param,
                                      bool valuesRan) {
  if (valuesRan) {
    int scope = -1;
    arg.Shared = SlotRecord(arg.Slot, scope);
    if (arg.Shared == nullptr || scope != found.Integer()) return false;
  }
  const VariableRecord* desc = arg.Shared;
  if (desc == param || desc->Dims == 0) return false;
  return desc->Kind == arg.ParamKind && (desc->Kind != 0 || desc->IsInteger == arg.ParamInteger);
}

// A kept array parameter (left empty by its last call) made to describe the
// caller's array WholeArrayFits found and share its block, as ShareArray
// does; after "Not enough memory" the frame is not kept for the next call.
[[gnu::noinline]] bool ShareKeptArray(ScopeRecord& scope, VariableRecord& record, const DirectArgument& arg) {
  VariableRecord& desc = *arg.Shared;
  const ArrayValues* block = desc.Elements.get();
  if ((block == nullptr || !BlockFitsDescriptor(*block, desc)) && ElementsOf(desc) == nullptr) {
    ForgetKeptFrame(scope);
    return false;
  }
  CopyShape(record, desc);
  record.IsConstant = 0;
  record.Elements.ShareWith(desc.Elements);
  return true;
}

// (Out of line: the places are dropped only after a STATIC changed.)
[[gnu::noinline]] void DropPlacesFrom(ScopeRecord& scope, size_t place) { scope.ByRefPlaces.resize(place); }

// The by-reference places after a short entry's `place` of its parameters'
// are those the last call's STATIC records took (one per parked record at
// most): kept, so that taking the records back takes the places back too
// (RejoinFoundRecord), without a copy of the store's key per call.
[[gnu::always_inline]] inline void KeepStaticPlaces(ScopeRecord& scope, size_t place) {
  if (scope.ByRefPlaces.size() > place + scope.Variables.ParkedCount()) [[unlikely]]
    DropPlacesFrom(scope, place);
}

// A short entry refused by the variable limit: the frame is not kept for
// the next call.
[[gnu::noinline, gnu::cold]] bool RefuseKeptEntry(ScopeRecord& scope) {
  ForgetKeptFrame(scope);
  return false;
}

// A planned call of a routine whose frame is kept at the next level, every
// parameter a number or string taken as written and every argument of the
// parameter's type (a variable's is joined): bound straight from the plan
// and the values, as EnterUserRoutine binds a kept frame, without lists of
// sources; the links to the callers' variables are those of the last call
// when it bound the same ones. False, with nothing done, for any other call
// (or after the variable limit's refusal).
// With `kShaped`, for a call with whole arrays or arguments left out (an
// entry of its own, so that the common one stays small).
// (Inline: the short way of every planned call.)
template <bool kShaped>
[[gnu::always_inline]] inline bool EnterKeptFrame(int header, int kind, DirectCall& call,
                                                  const std::vector<ValueRecord>* values, int returnStatement) {
  const int level = ScopeLevel + 1;
  if (kind == kCallInterrupt || level > kMaxCallDepth || (call.Shaped != 0) != kShaped) return false;
  if (call.TypesUnder != OptionDefault) PlanParameterTypes(call, header);
  if (!call.TypesFit) return false;
  ScopeRecord& scope = ScopeTable[level];
  const size_t count = call.Args.size();
  if (!RoutineFrameKept(scope, header, kind, count)) return false;
  std::vector<VariableRecord*>& records = scope.Frame.Records;
  for (size_t i = 0; i < count; ++i) {
    DirectArgument& arg = call.Args[i];
    if (arg.Variable) {
      const VariableRecord& caller = *arg.Record;
      if (caller.Kind != arg.ParamKind || caller.IsInteger != arg.ParamInteger || &caller == records[i]) return false;
    } else if (kShaped && arg.WholeArray) {
      if (!WholeArrayFits(arg, (*values)[i], records[i], call.ValuesToRun > 0)) return false;
    } else if (!kShaped || !arg.Missing) {
      const ValueRecord& value = arg.FixedKnown ? arg.FixedValue : (*values)[i];
      if (value.Kind() != arg.ParamKind || (arg.ParamInteger && !value.IsInteger())) return false;
    }
  }
  ++RoutineEntries;
  NoteRecordsBelow(level);
  // (The records are those of the last call: the count is the limit's.)
  if (!VariablesWithinLimit(level)) [[unlikely]]
    return RefuseKeptEntry(scope);
  if (!elementBindings.empty()) [[unlikely]]
    DropElementBindingsFrom(level);
  scope.Frame.Keepable = true;
  std::vector<VariableRecord*>& targets = scope.Frame.Targets;
  bool targetsMoved = false;
  size_t place = 0;
  for (size_t i = 0; i < count; ++i) {
    const DirectArgument& arg = call.Args[i];
    VariableRecord& record = *records[i];
    ResetKeptRecord(record, arg.ParamKind, arg.ParamInteger);
    if (kShaped && (arg.WholeArray || arg.Missing)) {
      // (An argument left out leaves its parameter as made: zero or empty.)
      if (arg.WholeArray && !ShareKeptArray(scope, record, arg)) return false;
      targetsMoved = targetsMoved || targets[i] != &record;
      targets[i] = &record;
      continue;
    }
    VariableRecord* from = arg.Variable ? arg.Record : nullptr;
    const ValueRecord* value = from != nullptr ? nullptr : arg.FixedKnown ? &arg.FixedValue : &(*values)[i];
    if (arg.ParamKind == 1) {
      if (!BindKeptText(scope, record, from, value)) return false;
    } else if (record.IsInteger) {
      record.SetInteger(from != nullptr ? from->Integer() : value->Integer());
    } else {
      record.SetFloat(from != nullptr ? from->Number() : value->Number());
    }
    if (from != nullptr) RelinkKeptRecord(level, scope, record, arg, place++);
    // What each parameter stands for, as the look-up caches hold it.
    VariableRecord* target = from != nullptr ? from : &record;
    targetsMoved = targetsMoved || targets[i] != target;
    targets[i] = target;
  }
  KeepStaticPlaces(scope, place);
  if (targetsMoved) ++PlainRecordChanges;
  MakeKeptCallCurrent(scope, level, kind, returnStatement);
  return true;
}

// EnterKeptFrame for a SUB called without arguments, when nothing about
// its entry needs more than a look: its parameters' types were worked out
// under the OPTION DEFAULT in force, no element is bound, the calls'
// variables are below every board's limit, and its frame is the one its
// plain return sealed (PlainSeal: nothing entered the level since, and its
// map freed nothing) or one found kept. False, with nothing done, for any
// other.
// (Inline and calling nothing: the commonest call saves no registers.)
[[gnu::always_inline]] inline bool EnterBareKeptFrame(int header, DirectCall& call, int returnStatement) {
  constexpr size_t kLimit = size_t(FewestOnAnyBoard(BoardLimit::kLocalVariables));
  const int level = ScopeLevel + 1;
  if (call.TypesUnder != OptionDefault || !call.TypesFit) return false;
  // (A seal is set only at a level a call entered, within the depth, and
  // goes whenever the frame is forgotten, so that it stands for the header.)
  ScopeRecord& scope = ScopeAt(level);
  const bool sealed = scope.PlainSeal == header && scope.Frame.Generation == ProgramGeneration &&
                      scope.Variables.Removals() == scope.Frame.Removals;
  // (Places to drop, as KeepStaticPlaces would, are left to the general
  // entry; a sealed frame has none, as its last entry dropped them.)
  if (!sealed && (level > kMaxCallDepth || !RoutineFrameKept(scope, header, kCallSub, 0) ||
                  scope.ByRefPlaces.size() > scope.Variables.ParkedCount()))
    return false;
  if (!elementBindings.empty()) return false;
  const size_t below = level > 1 ? RecordsCounted(level - 1) : 0;
  if (below + scope.Variables.RecordCount() > kLimit) return false;
  ++RoutineEntries;
  scope.RecordsBelow = below;
  scope.Frame.Keepable = true;
  MakeKeptCallCurrent(scope, level, kCallSub, returnStatement);
  return true;
}

// EnterKeptFrame for a call with whole arrays or arguments left out.
// (Out of line: most calls have neither.)
[[gnu::noinline]] bool EnterKeptShapedFrame(int header, int kind, DirectCall& call,
                                            const std::vector<ValueRecord>* values, int returnStatement) {
  return EnterKeptFrame<true>(header, kind, call, values, returnStatement);
}

// The short entry that fits the call's arguments.
[[gnu::always_inline]] inline bool EnterKeptFrameOf(int header, int kind, DirectCall& call,
                                                    const std::vector<ValueRecord>* values, int returnStatement) {
  if (call.Shaped != 0) [[unlikely]]
    return EnterKeptShapedFrame(header, kind, call, values, returnStatement);
  return EnterKeptFrame<false>(header, kind, call, values, returnStatement);
}

bool FindWholeArray(DirectArgument& arg, ValueRecord& scope) {
  int found = -1;
  arg.Shared = SlotRecord(arg.Slot, found);
  if (arg.Shared == nullptr) arg.Shared = FindBySlot(arg.Name, arg.Slot, found);
  if (arg.Shared != nullptr) {
    MakeIntegerValue(scope, found);
    return true;
  }
  RaiseArrayNotDeclared(arg.Name.substr(0, arg.Name.size() - 2));
  return false;
}

// The values of a planned call's arguments that are neither variables nor
// numbers known before, into `args`, and its whole arrays found in their
// turn; false where the text path must run the call (nothing was changed
// yet).
bool RunArgumentValues(DirectCall& call, int statement, std::vector<ValueRecord>& args) {
  const size_t count = call.Args.size();
  if (args.size() < count) args.resize(count);
  for (size_t i = 0; i < count; ++i) {
    DirectArgument& arg = call.Args[i];
    if (arg.Variable || arg.FixedKnown || arg.Missing) continue;
    if (arg.WholeArray) {
      if (!FindWholeArray(arg, args[i])) return true;
      continue;
    }
    // Too deep for the tree (nothing was changed yet): the text path raises it.
    if (!RunTextFreeExpression(arg.Value, statement, args[i])) return false;
    if (ErrorPending) return true;
    if (arg.Fixed) {
      arg.FixedValue = args[i];
      arg.FixedKnown = true;
      --call.ValuesToRun;
    }
  }
  return true;
}

// A planned call that the short way did not take, its variables found and
// the other arguments' values in `args`: bound as the text path binds, from
// the plan's sources. True when the routine was entered.
bool EnterPlannedCallFromSources(int header, int kind, DirectCall& call, std::vector<ValueRecord>& args,
                                 std::vector<ArgumentSource>& sources, int returnStatement) {
  const int count = int(call.Args.size());
  if (int(args.size()) < count) args.resize(size_t(count));
  if (int(sources.size()) < count) sources.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    const DirectArgument& arg = call.Args[size_t(i)];
    ArgumentSource& source = sources[size_t(i)];
    source.Missing = false;
    source.SourceName.clear();
    source.SourceScope = 0;
    source.Found = nullptr;
    if (arg.WholeArray || arg.Missing) {
      // (as the text path binds them: the array by its name and the scope
      // found in its turn, nothing for the other)
      source.Missing = arg.Missing;
      if (arg.WholeArray) {
        source.SourceName = arg.Name;
        source.SourceScope = int(args[size_t(i)].Integer());
      }
      MakeNumberValue(args[size_t(i)], 0);
      continue;
    }
    if (!arg.Variable) {
      if (arg.FixedKnown) args[size_t(i)] = arg.FixedValue;
      continue;
    }
    GetVariableValue(*arg.Record, args[size_t(i)]);
    source.SourceName = arg.Name;
    source.SourceScope = arg.Scope;
    source.Found = arg.Record;
    source.FoundChanges = PlainRecordChanges;
  }
  ++subCallNesting;
  struct NestingGuard {
    ~NestingGuard() { --subCallNesting; }
  } guard;
  return EnterUserRoutine(header, args, &sources, count, kind, returnStatement);
}

namespace {

// The short entry of a routine whose frame at the next level was another
// routine's: its own is brought back from the shelf, if there, and entered
// (a FUNCTION's with its result's record).
// (Out of line: a routine called again at the same level finds its own.)
[[gnu::noinline]] bool EnterShelvedFrame(int header, int kind, DirectCall& call,
                                         const std::vector<ValueRecord>* values, int returnStatement) {
  if (ErrorPending || ScopeLevel >= kMaxCallDepth) return false;
  ScopeRecord& next = ScopeTable[ScopeLevel + 1];
  if (next.Frame.Header == header) return false;
  BringShelvedFrame(next, ScopeLevel + 1, header, kind);
  if (kind == kCallFunction && next.Frame.Result == nullptr) return false;
  return EnterKeptFrameOf(header, kind, call, values, returnStatement);
}

}  // namespace

bool EnterKeptFunctionFrame(int header, DirectCall& call, const std::vector<ValueRecord>& values) {
  if (ScopeLevel >= kMaxCallDepth) return false;
  if (ScopeTable[ScopeLevel + 1].Frame.Result == nullptr ||
      !EnterKeptFrameOf(header, kCallFunction, call, &values, -1)) {
    if (!EnterShelvedFrame(header, kCallFunction, call, &values, -1)) return false;
  }
  // (A kept frame's result is a plain record: its return freed its text.)
  VariableRecord& result = *ScopeTable[ScopeLevel].Frame.Result;
  ResetKeptRecord(result, call.ResultKind, call.ResultInteger);
  result.Link.Clear();
  return true;
}

namespace {

// A planned call statement that the short way below did not take: planned
// afresh by the text path, its values worked out, entered from its kept
// frame or bound from the plan's sources.
// `call` is the plan when it was found, else null.
[[gnu::noinline]] bool RunPlannedSubCall(int statement, int header, int kind, DirectCall* call,
                                         DirectCall* partPlan) {
  if (call == nullptr) call = partPlan != nullptr ? partPlan : DirectCallOf(statement);
  if (call == nullptr || !TypeMap.empty()) return false;
  if (call->Generation != ProgramGeneration) {
    directCallTarget = statement;
    directCallInto = partPlan;
    return false;
  }
  if (!call->Usable) return false;
  if (call->Variables > 0)
    for (DirectArgument& arg : call->Args)
      if (arg.Variable && !DirectVariableHolds(arg)) return false;
  SubArguments* lists = nullptr;
  if (call->ValuesToRun > 0 || call->Shaped > 0) {
    lists = &SubArgList(subCallNesting);
    if (!RunArgumentValues(*call, statement, lists->Values)) return false;
    if (ErrorPending) return true;
  }
  // (A FUNCTION called as a statement has its result's record made fresh there.)
  const std::vector<ValueRecord>* values = lists != nullptr ? &lists->Values : nullptr;
  if (kind == kCallSub && (EnterKeptFrameOf(header, kind, *call, values, CurrentStatement + 1) ||
                           EnterShelvedFrame(header, kCallSub, *call, values, CurrentStatement + 1))) {
    NextStatement = header + 1;
    JumpTaken = true;
    return true;
  }
  if (ErrorPending) return true;
  if (lists == nullptr) lists = &SubArgList(subCallNesting);
  if (EnterPlannedCallFromSources(header, kind, *call, lists->Values, lists->Sources, CurrentStatement + 1)) {
    NextStatement = header + 1;
    JumpTaken = true;
  }
  return true;
}

}  // namespace

// (Calls nothing but the rest of the way, so that the shortest way saves no
// registers.)
bool RunDirectSubCall(int statement, int header, int kind, DirectCall* partPlan) {
  DirectCall* call = partPlan;
  // (The plans are made for the program's statements only: one past its
  // end is never planned under this program, so its stale plan's
  // generation sends it the long way.)
  if (call == nullptr && statement >= 1 && size_t(statement) < directCalls.size())
    call = &directCalls[size_t(statement)];
  // The shortest way: a SUB without arguments entered from its kept frame.
  if (call != nullptr && TypeMap.empty() && call->Generation == ProgramGeneration && call->Usable &&
      kind == kCallSub && call->Args.empty() && EnterBareKeptFrame(header, *call, CurrentStatement + 1)) {
    NextStatement = header + 1;
    JumpTaken = true;
    return true;
  }
  return RunPlannedSubCall(statement, header, kind, call, partPlan);
}

namespace {

// A FUNCTION called inside an expression: entered by `enter` (which binds
// its arguments), its statements run to its end by a loop of their own, the
// caller's run state given back after it, and its value in `result`.
// The caller's parse text waits, untouched, while the FUNCTION's statements
// use a buffer kept for calls at this depth.
Text parkedParseTexts[kMaxCallDepth + 2];
int functionNesting = 0;

template <class Enter>
void RunFunctionCall(const Text& name, int header, Enter enter, bool keepParseText, ValueRecord& result) {
  Text (&spares)[kMaxCallDepth + 2] = parkedParseTexts;
  // (Made only when used: most calls need neither.)
  std::optional<Text> deeper;
  Text& spare = functionNesting < kMaxCallDepth + 2 ? spares[functionNesting] : deeper.emplace();
  ++functionNesting;
  struct NestingGuard {
    ~NestingGuard() { --functionNesting; }
  } guard;
  std::optional<ParseCursor> cursor;
  if (keepParseText) ParkParseCursor(cursor.emplace(), spare);
  const int savedCurrent = CurrentStatement;
  const int savedNext = NextStatement;
  const bool savedJump = JumpTaken;
  const bool savedRefused = BlockStatementsRefused;
  const bool savedReached = ReachedByJump;
  const int savedLoopDepth = LoopDepth;
  const int savedGosubDepth = GosubDepth;
  const int savedSelectDepth = SelectDepth;
  const int callerLevel = ScopeLevel;
  // A return into a part the run is about to finish waits for the FUNCTION
  // (one evaluated while the program is paused there, for example).
  const bool resumeWaits = PendingPartResume.Statement != 0;
  PartResumePoint savedResume;
  if (resumeWaits) [[unlikely]] {
    savedResume = PendingPartResume;
    PendingPartResume = PartResumePoint();
  }
  // The FUNCTION's own expressions count their nesting afresh: the limit is
  // per expression, not across the chain of calls.
  const int savedBase = ExpressionBase;
  ExpressionBase = ExpressionDepth;
  if (enter()) {
    const int level = ScopeLevel;
    const uint64_t settingsAtEntry = OnErrorSettings;
    CurrentStatement = header + 1;
    BlockStatementsRefused = false;
    // Set by a full look that found no interrupt source that could be due,
    // no debugger watching and nothing needing a look around the statement
    // (QuietStatementAhead), the run loop's before a quiet run included:
    // until something asks for a look (AskForLook), the statements that
    // follow need none either, and run as a quiet run's do.
    bool quiet = QuietRunActive && !LookAsked();
    // (No step is under way while the quiet run's look holds.)
    if (!quiet && Ide().StepMode() != 0) ++StepRan;
    // The FUNCTION's statements are the program's: the clock runs and
    // interrupts fire between them as between a SUB's. A command-box line
    // runs outside the program's time.
    const bool inRun = !CommandBoxActive;
    // Only a test puts another interrupt test in place, and never during a call.
    const bool ownInterruptTest = IsInterruptPendingHook == &IsInterruptPending;
    int64_t lastPump = MsClock();
    int sincePump = 0;
    for (;;) {
      // (No interrupt is entered at a statement outside the program.)
      if (CurrentStatement < 1 || CurrentStatement > StatementCount) {
        RaiseError(u"FUNCTION " + name + u" has no END FUNCTION");
        break;
      }
      if (!quiet || LookAsked()) {
        quiet = false;
        // (While no source can be due a few words read inline say so; a
        // test's own interrupt hook is always asked.)
        const bool mayBeDue = !ownInterruptTest || InterruptMayBePending();
        if (inRun && mayBeDue && EnterDueInterrupt()) {
          if (!WaitOutTimedWait(false)) break;
          continue;
        }
        bool watching = true;
        if (ShouldStopInFunction(watching)) {
          ResumeStatement = CurrentStatement;
          Ide().PauseProgram();
          Ide().ShowCurrentStatement(CurrentStatement);
          HoldWhilePaused();
          if (RunState == kStopped) {
            RaiseError("Stopped");
            break;
          }
          continue;
        }
        quiet = !mayBeDue && !watching && QuietStatementAhead();
      }
      if (quiet && !ErrorPending) RunQuietStatement();
      else RunCurrentStatement();
      ++StepRan;
      ResumeStatement = -1;
      // The FUNCTION's statements run under ON ERROR as any others do.
      if ((ErrorPending | OnErrorSkipJustSet | (OnErrorSkipCount > 0)) && RunState != kStopped)
        ApplyOnError(OnErrorSettings != settingsAtEntry);
      if (ErrorPending || RunState == kStopped) break;
      if (RunState == kWaitingInput) {
        if (RefuseUnanswerableInput()) break;
        // The answer is taken as the main loop takes it: past the INPUT.
        CurrentStatement = NextStatement;
        if (!WaitForAnswer()) break;
      }
      const bool waited = RunState == kTimedWait;
      if (waited && !WaitOutTimedWait(inRun)) break;
      if (ScopeLevel < level) break;
      CurrentStatement = NextStatement;
      // A slice ends after a wait (which moved the clock itself) or a
      // slice's worth of statements, as in the main loop; the windows are
      // served between slices.
      if (waited || ++sincePump >= kSliceStatementCap || MsClock() - lastPump > kSliceTimeCapMs) {
        if (inRun && !waited) EndNestedSlice();
        sincePump = 0;
        lastPump = MsClock();
        if (!ServeWindows()) break;
      }
    }
  }
  if (ErrorPending && RunState != kStopped) {
    // The FUNCTION failed: its scope and everything it opened go, so a
    // program that goes on under ON ERROR does so in the caller's state.
    UnwindScopesTo(callerLevel);
    LoopDepth = savedLoopDepth;
    GosubDepth = savedGosubDepth;
    SelectDepth = savedSelectDepth;
  }
  if (keepParseText) ResumeParseCursor(*cursor, spare);
  ExpressionBase = savedBase;
  CurrentStatement = savedCurrent;
  NextStatement = savedNext;
  JumpTaken = savedJump;
  BlockStatementsRefused = savedRefused;
  ReachedByJump = savedReached;
  // (None waited: one the FUNCTION left goes, as the caller had none.)
  if (resumeWaits || PendingPartResume.Statement != 0) [[unlikely]]
    PendingPartResume = savedResume;
  // (Nothing reads the returned value but its caller: it is moved there.)
  if (!ErrorPending) result = std::move(FunctionResult);
}

}  // namespace

Text FirstWordOfStatement(int s, Text* second) {
  ParseCursor cursor = SaveParseCursor();
  SetParseText(StatementTable[size_t(s)].Text);
  Text word;
  ReadNameInto(word);
  if (second != nullptr) ReadNameInto(*second);
  RestoreParseCursor(cursor);
  return word;
}

int RoutineOpenedBy(int statement, const Text* routine) {
  if (statement < 2 || statement > StatementCount) return 0;
  int header = statement - 1;
  while (header > 1 && OpensRoutine(FirstWordOfStatement(header))) --header;
  if (StatementTable[size_t(header)].Partner <= statement) return 0;
  Text name;
  const Text opening = FirstWordOfStatement(header, &name);
  if (opening != u"SUB"sv && opening != u"FUNCTION"sv) return 0;
  return routine == nullptr || name == *routine ? header : 0;
}

namespace {
// The header of the program's FUNCTION `name`; 0 after "Unknown FUNCTION".
int FunctionHeaderNamed(const Text& name) {
  auto found = SubMap.find(name);
  if (found != SubMap.end()) return found->second;
  RaiseError(u"Unknown FUNCTION " + name);
  return 0;
}
}  // namespace

void CallUserFunction(const Text& name, std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources,
                      int count, ValueRecord& result) {
  const int header = FunctionHeaderNamed(name);
  if (header == 0) return;
  RunFunctionCall(
      name, header, [&] { return EnterUserRoutine(header, args, sources, count, kCallFunction, -1); }, true,
      result);
}

void CallPlannedFunction(const Text& name, DirectCall& call, std::vector<ValueRecord>& args,
                         std::vector<ArgumentSource>& sources, bool keepParseText, ValueRecord& result) {
  if (call.Header == 0 || call.Generation != ProgramGeneration) {
    call.Header = FunctionHeaderNamed(name);
    if (call.Header == 0) return;
    call.Generation = ProgramGeneration;
    call.TypesUnder = -1;
  }
  const int header = call.Header;
  RunFunctionCall(
      name, header,
      [&] {
        if (EnterKeptFunctionFrame(header, call, args)) return true;
        return !ErrorPending && EnterPlannedCallFromSources(header, kCallFunction, call, args, sources, -1);
      },
      keepParseText, result);
}

Text InnermostFunctionName() {
  if (ExpressionDepth <= 0) return {};
  for (int level = ScopeLevel; level >= 1; --level)
    if (ScopeTable[size_t(level)].CallKind == kCallFunction) return ScopeTable[size_t(level)].RoutineName;
  return {};
}

void CallFunctionByName(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  Text name = UpperCase(TrimSpaces(EvalStringExpr()));
  if (ErrorPending) return;
  std::vector<ValueRecord> args;
  // Every argument a value, but a whole array, which is passed as the CALL
  // statement passes it; an empty one is missing.
  std::vector<ArgumentSource> sources;
  int count = 0;
  while (MatchChar(u',')) {
    if (int(args.size()) <= count) {
      args.resize(count + 10);
      sources.resize(count + 10);
    }
    const char16_t next = PeekCode();
    if (next == u',' || next == u')') sources[count].Missing = true;
    else if (IsWholeArrayArg()) BindCallArgument(args[count], sources[count], false);
    else EvalExpression(args[count]);
    if (ErrorPending) return;
    ++count;
  }
  if (!ExpectChar(u')')) return;
  if (!FunctionSet.count(name)) {
    RaiseError(u"CALL( ): there is no FUNCTION " + name);
    return;
  }
  CallUserFunction(name, args, &sources, count, result);
}

namespace {

// The returning FUNCTION's value into FunctionResult. Its record goes with
// the call (emptied for the next call, or freed with the scope), so a text
// is moved out of it, not copied; under a STATIC, which may save the call's
// records, it is copied.
void TakeFunctionResult(ScopeRecord& scope) {
  VariableRecord* record = nullptr;
  // (The result's record, as the call made it, while its map freed none.)
  if (scope.Frame.Result != nullptr && scope.Variables.Removals() == scope.Frame.Removals) {
    record = scope.Frame.Result;
  } else {
    auto it = scope.Variables.find(scope.RoutineName);
    if (it == scope.Variables.end()) {
      FunctionResult = ValueRecord();
      return;
    }
    record = &it->second;
  }
  if (record->Kind == 1 && scope.StaticNames.empty() && !record->Link.Linked()) {
    FunctionResult.SetString(std::move(record->Text));
    record->Text.clear();
    return;
  }
  GetVariableValue(*record, FunctionResult);
}

// The rare steps of a return, out of line so that a plain return stays
// short: what the last statement wrote through a bound element reaches the
// array, and a call that ran a STATIC gives its records back to the store.
[[gnu::noinline]] void SettleSharedRecords(ScopeRecord& scope, int level) {
  if (ElementBindingsActive) {
    SyncElementBindings();
    DropElementBindingsFrom(level);
  }
  // (Only a call that ran a STATIC noted any shared array.)
  if (!scope.StaticNames.empty()) {
    if (!AllRecordsLinked(scope, level)) SaveStaticVariables(level);
    scope.SharedStatics = 0;
  }
}

// The caller's loops and SELECTs as the call found them (SELECT CASE blocks
// left open by a return from inside a CASE go with it), and the run back at
// the statement after the call.
[[gnu::always_inline]] inline void BackToCaller(const ScopeRecord& scope) {
  LoopDepth = scope.LoopBase;
  if (SelectDepth > scope.SelectBase) SelectDepth = scope.SelectBase;
  NextStatement = scope.ReturnStatement;
  JumpTaken = true;
}

// The return as the general path makes it: results, STATIC records and
// element bindings given back, the frame kept or emptied.
// (Out of line: the plain return below takes most returns.)
[[gnu::noinline]] void ReturnFromScope(ScopeRecord& scope, int level) {
  const int kind = scope.CallKind;
  if (kind == kCallFunction) TakeFunctionResult(scope);
  if (ElementBindingsActive || !scope.StaticNames.empty()) [[unlikely]]
    SettleSharedRecords(scope, level);
  UnlinkRecords(scope);
  BackToCaller(scope);
  if (scope.ReturnInto.Statement != 0) [[unlikely]] ReturnIntoPart(scope.ReturnInto);
  // A kept frame keeps its list of by-reference places (unlinked above): the
  // next call from the same place makes the same ones, and takes them again.
  if (!LeaveFrame(scope)) scope.ByRefPlaces.clear();
  if (!scope.StaticNames.empty()) [[unlikely]] scope.StaticNames.clear();
  ScopeLevel = level - 1;
  if (kind == kCallInterrupt) [[unlikely]] EndInterrupt();
}

// True for the return of a number-only call that ReturnFromScope would end
// by keeping its frame with nothing to give back: a SUB (or a FUNCTION with a
// number result) that bound no element, ran no LOCAL or STATIC, returns past
// its statement, and holds just the number records it bound.
// (LOCALs, STATICs and array or string parameters first: they end the look
// soonest.)
[[gnu::always_inline]] inline bool ReturnIsPlain(const ScopeRecord& scope) {
  const KeptFrame& frame = scope.Frame;
  if (!frame.Locals.empty() || !scope.StaticNames.empty()) return false;
  if (!frame.Records.empty()) [[unlikely]]
    for (const VariableRecord* record : frame.Records)
      if (record->Kind == 1 || record->Dims != 0) return false;
  if (!frame.Keepable || ElementBindingsActive || scope.ReturnInto.Statement != 0 || !HoldsWhatWasBound(scope))
    return false;
  return frame.Result == nullptr || frame.Result->Kind != 1;
}

// The plain return (ReturnIsPlain): the same steps as ReturnFromScope's with
// nothing to give back, and the frame kept as it is.
[[gnu::always_inline]] inline void ReturnPlainly(ScopeRecord& scope, int level) {
  ClearPlaceLinks(scope);
  BackToCaller(scope);
  ScopeLevel = level - 1;
}

// A FUNCTION's return: its value taken, then the plain return where it fits.
// (Out of line: a SUB's plain return calls nothing.)
[[gnu::noinline]] void ReturnFromFunction(ScopeRecord& scope, int level) {
  if (!ReturnIsPlain(scope)) {
    ReturnFromScope(scope, level);
    return;
  }
  TakeFunctionResult(scope);
  ReturnPlainly(scope, level);
}

}  // namespace

void ReturnFromRoutine() {
  const int level = ScopeLevel;
  if (level <= 0) [[unlikely]] {
    RaiseError("END SUB / END FUNCTION without a call");
    return;
  }
  ScopeRecord& scope = ScopeAt(level);
  if (scope.CallKind != kCallSub) [[unlikely]] {
    if (scope.CallKind == kCallFunction) ReturnFromFunction(scope, level);
    else ReturnFromScope(scope, level);
  } else if (ReturnIsPlain(scope)) {
    // (The seal serves the next call of a SUB without parameters.)
    scope.PlainSeal = scope.Frame.Header;
    ReturnPlainly(scope, level);
  } else {
    ReturnFromScope(scope, level);
  }
}

void SaveStaticVariables(int s) {
  if (s < 1 || s >= kScopeCount) return;
  const ScopeRecord& scope = ScopeTable[s];
  if (scope.StaticNames.empty()) return;
  auto listed = [&](TextView name) { return StaticNameListed(scope.StaticNames, name); };
  // The store holds what stands linked to it (a variable, or an array sharing
  // its block) already; anything else goes over as it is now (an array
  // re-dimensioned here, a structure's marker).
  for (const auto& [key, record] : scope.Variables.Records()) {
    if (record.Link.Linked()) continue;
    TextView k(key);
    TextView toParen = k.substr(0, k.find(u'('));
    TextView toMember = k.substr(0, k.find_first_of(u".{("));
    if (!listed(toParen) && !listed(toMember)) continue;
    const Text storeKey = scope.RoutineName + u"|" + key;
    if (record.Elements) {
      auto home = StaticStore.find(storeKey);
      if (home != StaticStore.end() && home->second.Elements.get() == record.Elements.get()) continue;
    }
    const size_t before = StaticStore.size();
    StaticStore[storeKey] = record;
    if (StaticStore.size() != before) ++StaticStoreGrowth;
  }
}

// ---- Element bindings ----------------------------------------------------------

LookFlag ElementBindingsActive;

void SyncElementBindings() {
  // A value pushed into an element by one binding reaches the other bindings
  // of the same element in the next pass; a pass that pushes nothing ends it,
  // and so does a lone binding (there is no other to reach).
  for (int pass = 0; pass < 3; ++pass) {
    bool pushed = false, gone = false;
    for (ElementBinding& b : elementBindings) {
      if (NumberUntouched(b)) continue;
      VariableRecord* param = BoundParam(b);
      if (param == nullptr) {
        b.Param = nullptr;  // dropped below
        gone = true;
      } else if (SyncOne(b, *param)) {
        pushed = true;
      }
    }
    if (gone) std::erase_if(elementBindings, [](const ElementBinding& b) { return b.Param == nullptr; });
    if (!pushed || elementBindings.size() < 2) break;
  }
  ElementBindingsActive = !elementBindings.empty();
}

void DropElementBindings() {
  elementBindings.clear();
  ElementBindingsActive = false;
}

void ForgetShelvedFrames() {
  for (std::vector<ShelvedFrame>& shelf : shelvedFrames) shelf.clear();
  // (Every level's records were freed with them: nothing found there holds.)
  LevelCodeShared = false;
}

void ResetCalls() {
  FunctionResult = ValueRecord();
  subCallNesting = 0;
  DropElementBindings();
}
