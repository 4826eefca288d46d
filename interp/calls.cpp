// SUB and FUNCTION calls. A SUB call opens a scope and lets the executor run
// on inside the SUB; a FUNCTION called from an expression is run to its end
// right here by a nested statement loop. By-reference arguments are copies
// bound to the caller's variables and written back when the routine returns.
#include "interp/calls.h"
#include "interp/commandbox.h"

#include <chrono>
#include <thread>

#include "interp/arrays.h"
#include "interp/console_model.h"
#include "interp/eval.h"
#include "interp/exec.h"
#include "interp/ide_link.h"
#include "interp/interrupts.h"
#include "interp/loader.h"
#include "interp/loops.h"
#include "interp/parse.h"
#include "interp/pending_handlers.h"
#include "interp/runctl.h"
#include "interp/word_lists.h"

using namespace std::literals;

ValueRecord FunctionResult;
bool (*IsTypeNameHook)(const Text& name) = nullptr;
bool (*ParseStructArgumentHook)(ValueRecord& out, ArgumentSource& source) = nullptr;
Text (*BindStructArgumentHook)(int scope, const Text& param, const Text& typeName, bool isArray,
                               const ArgumentSource* arg, const Text& routine, int position) = nullptr;

namespace {

// While a FUNCTION runs inside an expression the main loop is not running:
// window events are served from the FUNCTION's loop this often.
constexpr int64_t kPumpIntervalMs = 20;
constexpr int kPumpStatementInterval = 2000;

bool EndsWith(TextView text, TextView tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}
bool StartsWith(TextView text, TextView head) { return text.substr(0, head.size()) == head; }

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

// One line of the by-reference bindings: the local key, the caller's scope
// and the caller's key, tab-separated (appended piece by piece: a call makes
// one for each argument bound to a variable).
static_assert(kScopeCount <= 100, "a scope is written with at most two digits");
void AppendBinding(Text& bindings, TextView local, TextView localTail, int scope, TextView caller) {
  bindings.append(local).append(localTail).push_back(u'\t');
  if (scope >= 10) bindings.push_back(char16_t(u'0' + scope / 10 % 10));
  bindings.push_back(char16_t(u'0' + scope % 10));
  bindings.push_back(u'\t');
  bindings.append(caller).push_back(u'\n');
}

// Binds an array parameter: the caller's descriptor is copied under the
// parameter's name with the block of its elements.
bool BindArrayParameter(int level, const Text& param, const ArgumentSource* arg, const Text& routine, int position,
                        Text& bindings) {
  if (arg == nullptr || !EndsWith(arg->SourceName, u"()")) {
    RaiseError(ArgumentMessage(position, routine) + u" must be an array, e.g. " + routine + u" a()");
    return false;
  }
  if (arg->SourceScope < 0 || arg->SourceScope >= kScopeCount) return false;
  Text callerName = arg->SourceName.substr(0, arg->SourceName.size() - 2);
  VariableMap& target = ScopeTable[level].Variables;
  const VariableMap& source = ScopeTable[arg->SourceScope].Variables;
  auto desc = source.find(arg->SourceName);
  if (desc != source.end()) {
    VariableRecord& copy = target[param + u"()"];
    copy = desc->second;
    copy.IsConstant = 0;
    if (ErrorPending) return false;  // no memory for the copy
  }
  // Element keys with records of their own under the caller's name.
  if (source.HasElementRecords()) {
    const Text prefix = callerName + u"(";
    for (const auto& [key, record] : source.Records()) {
      if (!StartsWith(key, prefix) || key == arg->SourceName) continue;
      VariableRecord copy = record;
      copy.IsConstant = 0;
      target.Put(param + key.substr(callerName.size()), copy);
    }
  }
  AppendBinding(bindings, param, u"()", arg->SourceScope, arg->SourceName);
  ScopeTable[level].ByRefPlaces.emplace_back();  // whole arrays go back through the text
  return true;
}

// Every made element of a routine's array parameter back into the caller's
// array, made there too; an element whose indexes lie outside the caller's
// block gets a record of its own, as its key always did.
void CopyElementsBack(const ArrayValues& from, VariableMap& caller, const Text& callerKey, const Text& callerName) {
  ArrayValues* to = ElementsOf(caller.find(callerKey)->second);
  if (to == nullptr) return;
  const bool sameShape = to->Dims() == from.Dims() && to->Extent1() == from.Extent1() &&
                         to->Extent2() == from.Extent2() && to->Kind() == from.Kind() &&
                         to->IsInteger() == from.IsInteger();
  Text key;
  for (int64_t p = from.NextMade(0); p >= 0; p = from.NextMade(p + 1)) {
    const int64_t i = from.IndexI(p), j = from.IndexJ(p);
    if (sameShape) {
      to->Touch(p);
      if (from.Kind() == 1) {
        to->SetText(p, from.TextAt(p));
      } else {
        to->NumberBits()[p] = from.NumberBits()[p];
        if (!from.CarriedText(p).empty() || !to->CarriedText(p).empty()) to->SetCarriedText(p, from.CarriedText(p));
      }
      continue;
    }
    BuildElementKey(key, callerName, from.Dims(), i, j);
    caller.Put(key, ElementRecord(from, p));
  }
}

// `made` is the parameter's record when the caller made it already.
bool BindScalarParameter(int level, const Text& param, int kind, int isInteger, const ValueRecord* arg,
                         const ArgumentSource* source, const Text& routine, int position, Text& bindings,
                         VariableRecord* made = nullptr) {
  VariableRecord* record = made != nullptr ? made : CheckNewVariableName(level, param, kind, isInteger);
  if (record == nullptr) return false;
  if (arg == nullptr) return true;
  if (source != nullptr && EndsWith(source->SourceName, u"()")) {
    RaiseError(ArgumentMessage(position, routine) + u" is an array but " + param + u" is not (use " + param + u"())");
    return false;
  }
  AssignVariable(*record, *arg);
  if (ErrorPending) return false;
  if (source == nullptr || source->SourceName.empty() || arg->Kind() != kind) return true;
  // A name the caller has not used yet is made now, as its first use would
  // make it, so the routine's result reaches it.
  const VarRef caller = source->Found != nullptr && source->FoundChanges == PlainRecordChanges
                           ? VarRef(source->Found)
                           : RefindVariable(source->SourceScope, source->SourceName);
  if (caller == nullptr) return false;
  if (caller.Record() != nullptr && caller.Record() != record && !caller.IsConstant() &&
      caller.IsInteger() == record->IsInteger) {
    // A plain variable of the same type: the parameter names it for the
    // whole call (linked once every argument is bound), so a change made by
    // either name is seen by the other and nothing is copied back.
    ByRefPlace& place = ScopeTable[level].ByRefPlaces.emplace_back();
    place.Local = record;
    place.Caller = caller.Record();
    place.CallerScope = source->SourceScope;
    place.CallerRemovals = ScopeTable[source->SourceScope].Variables.Removals();
    place.Shares = true;
    place.CallerKey = source->SourceName;
    return true;
  }
  AppendBinding(bindings, param, u"", source->SourceScope, source->SourceName);
  ByRefPlace place;
  place.Local = record;
  place.Caller = caller.Record();
  place.CallerScope = source->SourceScope;
  place.CallerRemovals = ScopeTable[source->SourceScope].Variables.Removals();
  ScopeTable[level].ByRefPlaces.push_back(place);
  return true;
}

// True when the keyword comes next; the cursor stays where it was.
bool NextIsKeyword(TextView keyword) {
  const int before = ParsePos;
  const bool found = MatchKeyword(keyword);
  ParsePos = before;
  return found;
}

// Reads the header's parameter list and binds the arguments to it; the
// number of parameters goes to paramCount.
bool BindParameters(int level, const Text& routine, std::vector<ValueRecord>& args,
                    const std::vector<ArgumentSource>* sources, int count, int& paramCount, Text& bindings) {
  paramCount = 0;
  // Many programs write the list bare after the name ("SUB Show a$, n"); it
  // reads the same as one in brackets. A bare AS is a FUNCTION's result type.
  const bool bracketed = MatchChar(u'(');
  if (bracketed && MatchChar(u')')) return true;
  if (!bracketed && (AtStatementEnd() || NextIsKeyword(u"AS"))) return true;
  for (int i = 0;; ++i) {
    Text param = ReadName();
    if (param.empty()) {
      RaiseError("Parameter name expected");
      return false;
    }
    bool isArray = false;
    if (MatchChar(u'(')) {
      if (!MatchChar(u')')) {
        RaiseError(u"Expected ) after the array parameter " + param);
        return false;
      }
      isArray = true;
    }
    const ValueRecord* arg = i < count ? &args[i] : nullptr;
    const ArgumentSource* source = i < count && sources != nullptr ? &(*sources)[i] : nullptr;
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
      bindings += BindStructArgumentHook(level, param, typeName, isArray, arg ? source : nullptr, routine, i);
      ScopeTable[level].ByRefPlaces.emplace_back();  // structures go back through the text
      if (ErrorPending) return false;
    } else {
      int kind = 0, isInteger = 0;
      TypeFromSuffix(param, kind, isInteger);
      if (!ParseAsType(kind, isInteger)) return false;
      bool ok = isArray ? BindArrayParameter(level, param, arg ? source : nullptr, routine, i, bindings)
                        : BindScalarParameter(level, param, kind, isInteger, arg, source, routine, i, bindings);
      if (!ok) return false;
    }
    paramCount = i + 1;
    if (!MatchChar(u',')) return !bracketed || ExpectChar(u')');
  }
}

// Debugger stops inside a FUNCTION: a finished step, or a breakpoint on the
// first statement of a line that the run has not just resumed from (nor come
// back to mid-line, returning into a single-line IF's part).
bool ShouldStopInFunction() {
  if (Ide().StepMode() != 0 && Ide().StepFinished()) return true;
  if (CurrentStatement == ResumeStatement || PendingPartResume.Statement == CurrentStatement) return false;
  int line = StatementTable[CurrentStatement].SourceLine;
  if (!Ide().LineHasBreakpoint(line)) return false;
  return CurrentStatement == 1 || StatementTable[CurrentStatement - 1].SourceLine != line;
}

// Serves window events while the program is held (paused) inside a FUNCTION,
// until it continues or is stopped.
void HoldWhilePaused() {
  // A command-box line runs while the program is paused: holding it here
  // would wait for a Continue that only the finished line lets the user give.
  if (CommandBoxActive) return;
  while (Paused && RunState != kStopped) {
    Ide().PumpEvents();
    if (Paused && RunState != kStopped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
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

// A timed wait (PAUSE) inside a FUNCTION is waited out on the spot, with the
// windows still served.
bool WaitOutTimedWait() {
  int64_t lastPump = MsClock();
  while (RunState == kTimedWait && MsClock() < WaitUntil) {
    if (SimulatedClockInUse()) AdvanceSimulatedClock(1);
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (MsClock() - lastPump >= kPumpIntervalMs) {
      lastPump = MsClock();
      if (!ServeWindows()) return false;
    }
  }
  if (RunState == kTimedWait) RunState = kRunning;
  return true;
}

}  // namespace

// Removes every call scope above the given level without copying anything
// back: the calls there did not return.
void UnwindScopesTo(int level) {
  while (ScopeLevel > level) {
    ScopeTable[ScopeLevel].Variables.clear();
    ScopeTable[ScopeLevel].ByRefBindings.clear();
    ScopeTable[ScopeLevel].ByRefPlaces.clear();
    ScopeTable[ScopeLevel].StaticNames.clear();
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

void BindCallArgument(ValueRecord& out, ArgumentSource& source) {
  source.SourceName.clear();
  source.SourceScope = 0;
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
  // No name first: the argument is an expression, as it will be here every time.
  if (name.empty() && site != nullptr) site->Expression = true;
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
        } else if (!OptionExplicit && !IsSimulatedFunction(name) && name.compare(0, 3, u"MM.") != 0) {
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
      if (scope >= 0) {
        const int atParen = ParsePos;
        MatchChar(u'(');
        if (MatchChar(u')')) {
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

Text RoutineHeaderProblem(bool isFunction) {
  const bool bracketed = MatchChar(u'(');
  if (bracketed ? !MatchChar(u')') : !(AtStatementEnd() || NextIsKeyword(u"AS"))) {
    for (;;) {
      Text param = ReadName();
      if (param.empty()) return u"Parameter name expected";
      if (MatchChar(u'(') && !MatchChar(u')')) return u"Expected ) after the array parameter " + param;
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

int ParseCallArguments(std::vector<ValueRecord>& args, std::vector<ArgumentSource>* sources) {
  int count = 0;
  if (MatchChar(u')')) return 0;
  for (;;) {
    if (int(args.size()) <= count) args.resize(count + 10);
    ValueRecord& arg = args[count];
    if (sources != nullptr) {
      if (int(sources->size()) <= count) sources->resize(count + 10);
      BindCallArgument(arg, (*sources)[count]);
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
  int Kind = 0;
  int IsInteger = 0;
};
struct HeaderSpec {
  uint32_t Generation = 0;  // the program generation it was read in (0: never)
  bool Usable = false;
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
    param.Name = ReadName();
    if (param.Name.empty()) {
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

HeaderSpec& HeaderSpecOf(int header) {
  if (int(headerSpecs.size()) <= header) headerSpecs.resize(size_t(header) + 1);
  HeaderSpec& spec = headerSpecs[size_t(header)];
  if (spec.Generation != ProgramGeneration) ReadHeaderSpec(header, spec);
  return spec;
}

// Binds the arguments to a header read before. The names were checked at the
// first call that bound them all; a fresh scope cannot hold them yet, so
// later calls make the records directly, and a call that finds the frame its
// routine left at this level binds into those records again.
bool BindFromSpec(int level, HeaderSpec& spec, std::vector<ValueRecord>& args,
                  const std::vector<ArgumentSource>* sources, int count, Text& bindings, bool reuse) {
  ScopeRecord& scope = ScopeTable[level];
  VariableMap& map = scope.Variables;
  std::vector<VariableRecord*>& records = scope.Frame.Records;
  if (!reuse) records.clear();
  scope.Frame.Keepable = spec.NamesChecked;
  const int params = int(spec.Params.size());
  for (int i = 0; i < params; ++i) {
    const ParamSpec& param = spec.Params[size_t(i)];
    const ValueRecord* arg = i < count ? &args[size_t(i)] : nullptr;
    const ArgumentSource* source = i < count && sources != nullptr ? &(*sources)[size_t(i)] : nullptr;
    if (param.IsArray) {
      scope.Frame.Keepable = false;
      if (!BindArrayParameter(level, param.Name, arg ? source : nullptr, spec.Routine, i, bindings)) return false;
      continue;
    }
    int kind = param.Kind, isInteger = param.IsInteger;
    if (!param.HasType) TypeFromSuffix(param.Name, kind, isInteger);
    VariableRecord* made = nullptr;
    if (reuse) {
      made = records[size_t(i)];
      // (A plain number needs no fresh record: its fields are set as one would be.)
      if (made->Dims == 0 && !made->Elements && made->Text.empty() && made->TextCharge.Bytes() == 0) {
        made->IsConstant = 0;
        made->ClearNumber();
      } else {
        *made = VariableRecord();
      }
      made->Kind = kind;
      made->IsInteger = isInteger;
    } else if (spec.NamesChecked) {
      auto [it, fresh] = map.try_emplace(param.Name);
      if (fresh) {
        made = &it->second;
        made->Kind = kind;
        made->IsInteger = isInteger;
      }
      records.push_back(made);
    }
    if (!BindScalarParameter(level, param.Name, kind, isInteger, arg, source, spec.Routine, i, bindings, made))
      return false;
  }
  spec.NamesChecked = true;
  return true;
}

// True while a scope's map holds just what its call bound: no record freed
// and none made there since the binding's snapshot.
bool HoldsWhatWasBound(const ScopeRecord& scope) {
  const VariableMap& map = scope.Variables;
  return map.Removals() == scope.Frame.Removals && map.RecordCount() == scope.Frame.Count &&
         !map.HasElementRecords();
}

// True when the scope still holds the frame this routine left at its level
// (and the program is the same).
bool FrameKeptFor(const ScopeRecord& scope, int header, int kind, const HeaderSpec& spec) {
  const KeptFrame& frame = scope.Frame;
  return frame.Header == header && frame.Kind == kind && frame.Generation == ProgramGeneration && spec.Usable &&
         spec.NamesChecked && frame.Records.size() == spec.Params.size() && HoldsWhatWasBound(scope);
}

// On return: a scope that holds just the records its call bound stays for the
// next call of the routine at this level (their texts freed), so no record is
// made or freed per call and every place that found them keeps its find.
// Anything else is emptied as before.
void LeaveFrame(ScopeRecord& scope) {
  KeptFrame& frame = scope.Frame;
  if (frame.Keepable && scope.StaticNames.empty() && HoldsWhatWasBound(scope)) {
    for (VariableRecord* record : frame.Records)
      if (record->Kind == 1) *record = VariableRecord();
    if (frame.Result != nullptr && frame.Result->Kind == 1) *frame.Result = VariableRecord();
    return;
  }
  frame.Header = 0;
  scope.Variables.clear();
}

}  // namespace

namespace {

// Links each parameter that shares its caller's variable, now that the
// places stay where they are. A kept frame whose parameters stand for other
// records than at its last call tells the look-up caches (which hold what a
// name stood for) to find them again.
void LinkSharedParameters(ScopeRecord& scope, bool reuse) {
  for (ByRefPlace& place : scope.ByRefPlaces)
    if (place.Shares) place.Local->Link.Place = &place;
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

// Before a call's scope is left: its parameters stand for themselves again.
void UnlinkSharedParameters(ScopeRecord& scope) {
  // (After a record of the scope was freed its records go with the map.)
  if (scope.Variables.Removals() != scope.Frame.Removals) return;
  for (ByRefPlace& place : scope.ByRefPlaces)
    if (place.Shares) place.Local->Link.Place = nullptr;
}

}  // namespace

VariableRecord* SharedTarget(VariableRecord* record) {
  ByRefPlace& place = *record->Link.Place;
  VariableMap& map = ScopeTable[place.CallerScope].Variables;
  if (map.Removals() == place.CallerRemovals) return place.Caller;
  // The caller's map freed a record since the call: the variable is found
  // again by its key; when it is gone the parameter goes on as its own.
  place.CallerRemovals = map.Removals();
  ++PlainRecordChanges;
  const VarRef again = map.Ref(place.CallerKey);
  if (again.Record() == nullptr || again.Kind() != record->Kind || again.IsInteger() != record->IsInteger) {
    record->Link.Place = nullptr;
    place.Shares = false;
    place.Caller = nullptr;
    return record;
  }
  place.Caller = again.Record();
  return place.Caller;
}

bool EnterUserRoutine(int header, std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources,
                      int count, int kind, int returnStatement) {
  if (ScopeLevel >= kMaxCallDepth) {
    RaiseError("Too many nested SUB / FUNCTION calls");
    return false;
  }
  if (header < 1 || header > StatementCount) {
    RaiseError("SUB or FUNCTION header not found");
    return false;
  }
  const int level = ScopeLevel + 1;
  ++RoutineEntries;
  ScopeRecord& scope = ScopeTable[level];
  HeaderSpec& spec = HeaderSpecOf(header);
  const bool reuse = FrameKeptFor(scope, header, kind, spec);
  if (!reuse) scope.Variables.clear();
  scope.Frame.Header = 0;
  scope.ByRefPlaces.clear();
  Text bindings;
  int resultKind = 0, resultInteger = 0;
  if (spec.Usable) {
    if (!BindFromSpec(level, spec, args, sources, count, bindings, reuse)) return false;
    if (count > int(spec.Params.size())) {
      RaiseError(u"Too many arguments for " + spec.Routine);
      return false;
    }
    TypeFromSuffix(spec.Routine, resultKind, resultInteger);
    if (spec.ResultHasType) {
      resultKind = spec.ResultKind;
      resultInteger = spec.ResultInteger;
    }
    if (!reuse) scope.RoutineName = spec.Routine;
  } else {
    scope.Frame.Keepable = false;
    scope.Frame.Records.clear();
    SetParseText(StatementTable[header].Text);
    ReadName();  // SUB or FUNCTION
    Text routine = ReadName();
    int paramCount = 0;
    if (!BindParameters(level, routine, args, sources, count, paramCount, bindings)) return false;
    if (count > paramCount) {
      RaiseError(u"Too many arguments for " + routine);
      return false;
    }
    if (kind == kCallFunction) {
      TypeFromSuffix(routine, resultKind, resultInteger);
      if (!ParseAsType(resultKind, resultInteger)) return false;
    }
    scope.RoutineName = std::move(routine);
  }
  VariableRecord* keptResult = reuse ? scope.Frame.Result : nullptr;
  scope.Frame.Result = nullptr;
  if (kind == kCallFunction) {
    VariableRecord& result = keptResult != nullptr ? *keptResult : scope.Variables[scope.RoutineName];
    result = VariableRecord();
    result.Kind = resultKind;
    result.IsInteger = resultInteger;
    scope.Frame.Result = &result;
  }
  LinkSharedParameters(scope, reuse);
  scope.Frame.Header = header;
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
  scope.ByRefBindings = std::move(bindings);
  return true;
}

void CallUserSub(const Text& name, TextView argText) {
  auto found = SubMap.find(name);
  if (found == SubMap.end()) {
    RaiseError(u"Unknown SUB " + name);
    return;
  }
  CallUserSubAt(found->second, FunctionSet.count(name) ? kCallFunction : kCallSub, argText);
}

void CallUserSubAt(int header, int kind, TextView argText) {
  SubArguments& lists = SubArgList(subCallNesting);
  std::vector<ValueRecord>& args = lists.Values;
  std::vector<ArgumentSource>& sources = lists.Sources;
  ++subCallNesting;
  struct NestingGuard {
    ~NestingGuard() { --subCallNesting; }
  } guard;
  int count = 0;
  // argText may view the parse text: set as a part of it, the arguments keep
  // their place in the statement (and their expressions' decodes).
  size_t from = 0, to = argText.size();
  while (from < to && argText[from] == u' ') ++from;
  while (to > from && argText[to - 1] == u' ') --to;
  SetParseText(argText.substr(from, to - from));
  const bool bracketed = IsWholeParenGroup(ParseText);
  if (bracketed) {
    MatchChar(u'(');
    count = ParseCallArguments(args, &sources);
  } else if (!ParseText.empty()) {
    for (;;) {
      if (int(args.size()) <= count) args.resize(count + 10);
      if (int(sources.size()) <= count) sources.resize(count + 10);
      BindCallArgument(args[count], sources[count]);
      if (ErrorPending) return;
      ++count;
      if (!MatchChar(u',')) break;
    }
  }
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (EnterUserRoutine(header, args, &sources, count, kind, CurrentStatement + 1)) NextStatement = header + 1;
}

void CallUserFunction(const Text& name, std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources,
                      int count, ValueRecord& result) {
  ParseCursor cursor = SaveParseCursor();
  const int savedCurrent = CurrentStatement;
  const int savedNext = NextStatement;
  const bool savedRefused = BlockStatementsRefused;
  const bool savedReached = ReachedByJump;
  const int savedLoopDepth = LoopDepth;
  const int savedGosubDepth = GosubDepth;
  const int savedSelectDepth = SelectDepth;
  const int callerLevel = ScopeLevel;

  auto found = SubMap.find(name);
  if (found == SubMap.end()) {
    RaiseError(u"Unknown FUNCTION " + name);
    return;
  }
  const int header = found->second;
  // A return into a part the run is about to finish waits for the FUNCTION
  // (one evaluated while the program is paused there, for example).
  const PartResumePoint savedResume = PendingPartResume;
  PendingPartResume = PartResumePoint();
  // The FUNCTION's own expressions count their nesting afresh: the limit is
  // per expression, not across the chain of calls.
  const int savedBase = ExpressionBase;
  ExpressionBase = ExpressionDepth;
  if (EnterUserRoutine(header, args, sources, count, kCallFunction, -1)) {
    const int level = ScopeLevel;
    const uint64_t settingsAtEntry = OnErrorSettings;
    CurrentStatement = header + 1;
    BlockStatementsRefused = false;
    if (Ide().StepMode() != 0) ++StepRan;
    int64_t lastPump = MsClock();
    int sincePump = 0;
    for (;;) {
      if (CurrentStatement < 1 || CurrentStatement > StatementCount) {
        RaiseError(u"FUNCTION " + name + u" has no END FUNCTION");
        break;
      }
      if (ShouldStopInFunction()) {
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
      RunCurrentStatement();
      ++StepRan;
      ResumeStatement = -1;
      // The FUNCTION's statements run under ON ERROR as any others do.
      if (RunState != kStopped) ApplyOnError(OnErrorSettings != settingsAtEntry);
      if (ErrorPending || RunState == kStopped) break;
      if (RunState == kWaitingInput) {
        // The nested loop cannot wait for an answer; say so instead of
        // running on without it.
        RunState = kRunning;
        InputVariableList.clear();
        RaiseError("INPUT cannot be used inside a FUNCTION called from an expression");
        break;
      }
      if (RunState == kTimedWait && !WaitOutTimedWait()) break;
      if (ScopeLevel < level) break;
      CurrentStatement = NextStatement;
      if (++sincePump >= kPumpStatementInterval || MsClock() - lastPump >= kPumpIntervalMs) {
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
  RestoreParseCursor(cursor);
  ExpressionBase = savedBase;
  CurrentStatement = savedCurrent;
  NextStatement = savedNext;
  BlockStatementsRefused = savedRefused;
  ReachedByJump = savedReached;
  PendingPartResume = savedResume;
  if (!ErrorPending) result = FunctionResult;
}

void CallFunctionByName(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  Text name = UpperCase(TrimSpaces(EvalStringExpr()));
  if (ErrorPending) return;
  std::vector<ValueRecord> args;
  int count = 0;
  while (MatchChar(u',')) {
    if (int(args.size()) <= count) args.resize(count + 10);
    EvalExpression(args[count]);
    if (ErrorPending) return;
    ++count;
  }
  if (!ExpectChar(u')')) return;
  if (!FunctionSet.count(name)) {
    RaiseError(u"CALL( ): there is no FUNCTION " + name);
    return;
  }
  CallUserFunction(name, args, nullptr, count, result);
}

void ReturnFromRoutine() {
  if (ScopeLevel <= 0) {
    RaiseError("END SUB / END FUNCTION without a call");
    return;
  }
  const int level = ScopeLevel;
  ScopeRecord& scope = ScopeTable[level];
  if (scope.CallKind == kCallFunction) {
    auto it = scope.Variables.find(scope.RoutineName);
    FunctionResult = ValueRecord();
    if (it != scope.Variables.end()) GetVariableValue(it->second, FunctionResult);
  }
  CopyBackByRefArgs(level);
  UnlinkSharedParameters(scope);
  LoopDepth = scope.LoopBase;
  // SELECT CASE blocks left open by a return from inside a CASE go with it.
  if (SelectDepth > scope.SelectBase) SelectDepth = scope.SelectBase;
  NextStatement = scope.ReturnStatement;
  if (scope.ReturnInto.Statement != 0) ReturnIntoPart(scope.ReturnInto);
  SaveStaticVariables(level);
  const int kind = scope.CallKind;
  LeaveFrame(scope);
  scope.ByRefBindings.clear();
  scope.ByRefPlaces.clear();
  scope.StaticNames.clear();
  ScopeLevel = level - 1;
  if (kind == kCallInterrupt) EndInterrupt();
}

namespace {

// One parameter's value back into the variable it was bound to.
void CopyOneBack(VarRef from, VarRef target) {
  if (!from || !target) return;
  if (target.IsConstant() || target.Kind() != from.Kind()) return;
  if (target.Kind() == 1) {
    target.SetText(from.Str());
  } else {
    ValueRecord value;
    GetVariableValue(from, value);
    // A float parameter bound to an integer variable gives back a whole
    // number (or nothing, with an error, when it cannot be one).
    AssignVariable(target, value);
  }
}

// The bindings copied back through the records found when they were made,
// when every one is a plain variable and no map involved has freed a record
// since; false leaves them to the text.
bool CopyBackThroughPlaces(int s) {
  const ScopeRecord& scope = ScopeTable[s];
  if (scope.Variables.Removals() != scope.Frame.Removals) return false;
  for (const ByRefPlace& place : scope.ByRefPlaces)
    if (!place.Shares && (place.Local == nullptr || place.Caller == nullptr || place.CallerScope < 0 ||
                          place.CallerScope >= s ||
                          ScopeTable[place.CallerScope].Variables.Removals() != place.CallerRemovals))
      return false;
  for (const ByRefPlace& place : scope.ByRefPlaces)
    if (!place.Shares) CopyOneBack(VarRef(place.Local), VarRef(place.Caller));
  return true;
}

}  // namespace

void CopyBackByRefArgs(int s) {
  if (s < 1 || s >= kScopeCount) return;
  if (CopyBackThroughPlaces(s)) return;
  // The bindings stay put while they are copied: only other scopes' maps change.
  const Text& bindings = ScopeTable[s].ByRefBindings;
  VariableMap& local = ScopeTable[s].Variables;
  size_t pos = 0;
  while (pos < bindings.size()) {
    size_t end = bindings.find(u'\n', pos);
    if (end == Text::npos) end = bindings.size();
    TextView line = TextView(bindings).substr(pos, end - pos);
    pos = end + 1;
    size_t tab1 = line.find(u'\t');
    size_t tab2 = tab1 == TextView::npos ? TextView::npos : line.find(u'\t', tab1 + 1);
    if (tab2 == TextView::npos) continue;
    Text localKey(line.substr(0, tab1));
    TextView scopeText = line.substr(tab1 + 1, tab2 - tab1 - 1);
    Text callerKey(line.substr(tab2 + 1));
    int callerScope = -1;
    if (!scopeText.empty() && scopeText.size() < 4 && scopeText.find_first_not_of(u"0123456789") == TextView::npos) {
      callerScope = 0;
      for (char16_t c : scopeText) callerScope = callerScope * 10 + int(c - u'0');
    }
    if (callerScope < 0 || callerScope >= s) continue;
    VariableMap& caller = ScopeTable[callerScope].Variables;
    if (EndsWith(localKey, u"()") && EndsWith(callerKey, u"()")) {
      // The caller's array may have been erased meanwhile: then nothing is
      // written back (no stray elements without their descriptor).
      if (!caller.count(callerKey)) continue;
      Text localName = localKey.substr(0, localKey.size() - 2);
      Text callerName = callerKey.substr(0, callerKey.size() - 2);
      auto from = local.find(localKey);
      if (from != local.end() && from->second.Elements)
        CopyElementsBack(*from->second.Elements, caller, callerKey, callerName);
      if (local.HasElementRecords()) {
        Text prefix = localName + u"(";
        for (const auto& [key, record] : local.Records())
          if (StartsWith(key, prefix) && key != localKey) caller.Put(callerName + key.substr(localName.size()), record);
      }
      continue;
    }
    CopyOneBack(local.Ref(localKey), caller.Ref(callerKey));
  }
}

void SaveStaticVariables(int s) {
  if (s < 1 || s >= kScopeCount) return;
  const ScopeRecord& scope = ScopeTable[s];
  if (scope.StaticNames.empty()) return;
  auto listed = [&](TextView name) {
    Text probe = u"|" + Text(name) + u"|";
    return scope.StaticNames.find(probe) != Text::npos;
  };
  // An array goes whole with its descriptor.
  for (const auto& [key, record] : scope.Variables.Records()) {
    TextView k(key);
    TextView toParen = k.substr(0, k.find(u'('));
    TextView toMember = k.substr(0, k.find_first_of(u".{("));
    if (listed(toParen) || listed(toMember)) StaticStore[scope.RoutineName + u"|" + key] = record;
  }
}

void ResetCalls() {
  FunctionResult = ValueRecord();
  subCallNesting = 0;
}
