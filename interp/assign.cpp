// Assignment statements: LET and implicit assignment, TIMER =, INC, the
// part assignments MID$/BYTE/BIT, DATE$/TIME$ and FLAG/FLAGS.
#include "interp/assign.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "interp/datetime.h"
#include "interp/decoded_expr.h"
#include "interp/arrays.h"
#include "interp/eval.h"
#include "interp/longstring.h"
#include "interp/operators.h"
#include "interp/parse.h"
#include "interp/pending_handlers.h"
#include "interp/runctl.h"
#include "interp/structs.h"
#include "interp/variables.h"

using namespace std::literals;

uint64_t ProgramFlags = 0;

namespace {

// Keys of the assignments in progress, one per nesting level (a FUNCTION on
// the right-hand side may assign too), kept so that an element's key costs
// no allocation once the level has been used.
std::vector<std::unique_ptr<Text>> TargetKeys;  // each text stays put as the list grows
size_t TargetDepth = 0;

// Reads the target and keeps its key: the right-hand side may run a FUNCTION
// that erases or makes variables, so after one has run the record is looked
// up again before the store instead of trusting the pointer.
struct Target {
  Text& Key;
  int Scope = 0;
  uint64_t Entries = 0;
  // An element target reached through its site keeps the array's name in
  // Key and its indexes here; the element's key is made only when the
  // element must be found again.
  bool KeyPending = false;
  int Dims = 0;
  int64_t Position = 0, Extent1 = 1;  // the element's indexes, worked out only when the key is made
  Target()
      : Key(TargetDepth < TargetKeys.size() ? *TargetKeys[TargetDepth]
                                            : *TargetKeys.emplace_back(std::make_unique<Text>())) {
    ++TargetDepth;
  }
  ~Target() { --TargetDepth; }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
};

bool ReadTarget(Target& target, VarRef& record) {
  record = ParseVariableRef();
  if (!record || ErrorPending) return false;
  target.Key = LastRefKey;
  target.Scope = LastRefScope;
  target.Entries = RoutineEntries;
  return true;
}

// A plain variable that an assignment at a place in the program stores to,
// kept while no plain record was made or freed and the scope level is the
// same (the name cache's rule), so the statement does not read the name again.
struct TargetSite {
  bool Element = false;  // an array element: Name is the array's, NameEnd at its "("
  ElementPlace Place;    // and what its indexes found
  uint32_t Generation = 0;
  int Base = -1;
  int NameEnd = 0;  // the parse position after the name
  uint64_t Changes = 0;
  int Level = -1;
  int Scope = 0;
  VariableRecord* Record = nullptr;
  Text Name;
  // A plain variable's value whose tree reads no text (TextFreeExpressionHere):
  // the statement runs without its text (RunDirectAssignment). Looked for
  // once per site kept.
  TextFreeTree Direct;
  bool DirectLooked = false;
};
// A site stays where it is while the lists grow: the target's indexes may
// call a FUNCTION whose assignments add sites while this one is in use.
std::vector<std::unique_ptr<TargetSite>> targetSites;
// The parts of single-line IFs, by statement and start: one IF may assign
// in its THEN part and in its ELSE part.
std::unordered_map<uint64_t, TargetSite> partTargetSites;
uint32_t partTargetSitesGeneration = 0;

// The site of the program statement being parsed; nullptr for other text.
// Programs with TYPEs read every target, as a structure may stand there.
TargetSite* TargetSiteHere() {
  if (ParseOwner <= 0 || ParseGeneration != ProgramGeneration || !TypeMap.empty()) return nullptr;
  if (ParseBase != 0) {
    // An older program's parts are let go only while no assignment is under
    // way (one may have loaded this program from a FUNCTION it called).
    if (partTargetSitesGeneration != ProgramGeneration && TargetDepth == 0) {
      partTargetSites.clear();
      partTargetSitesGeneration = ProgramGeneration;
    }
    return &partTargetSites[(uint64_t(uint32_t(ParseOwner)) << 32) | uint32_t(ParseBase)];
  }
  if (targetSites.size() <= size_t(ParseOwner)) targetSites.resize(size_t(ParseOwner) + 1);
  std::unique_ptr<TargetSite>& site = targetSites[size_t(ParseOwner)];
  if (!site) site = std::make_unique<TargetSite>();
  return site.get();
}

// A site kept anew: whether its value runs without the text is looked for
// again on its next run.
void ForgetDirectValue(TargetSite& site) {
  site.Direct = TextFreeTree();
  site.DirectLooked = false;
}

bool SiteHolds(const TargetSite& site) {
  return site.Record != nullptr && site.Generation == ProgramGeneration && site.Base == ParseBase &&
         FindStillHolds(site.Changes, site.Level);
}

void KeepSite(TargetSite& site, const Target& target, VarRef record) {
  site.Element = false;
  ForgetDirectValue(site);
  if (target.Key.empty() || IsElementKey(target.Key) || record.Record() == nullptr) return;
  site.Generation = ProgramGeneration;
  site.Base = ParseBase;
  site.NameEnd = ParsePos;
  site.Changes = PlainRecordChanges;
  site.Level = ScopeLevel;
  site.Scope = target.Scope;
  site.Record = record.Record();
  site.Name = target.Key;
}

// An element target of the same text at this place: the array's name is
// known, only the indexes are read (the element's key is left unmade).
void KeepElementSite(TargetSite& site, const Text& name, int nameEnd) {
  site.Element = true;
  ForgetDirectValue(site);
  site.Place = ElementPlace();
  site.Record = nullptr;
  site.Generation = ProgramGeneration;
  site.Base = ParseBase;
  site.NameEnd = nameEnd;
  site.Name = name;
}

bool ElementSiteHolds(const TargetSite& site) {
  return site.Element && site.Generation == ProgramGeneration && site.Base == ParseBase;
}

VarRef Refind(Target& target, VarRef record) {
  if (target.Key.empty()) return VarRef();  // structure members resolve elsewhere
  if (RoutineEntries == target.Entries) return record;
  if (target.KeyPending) {
    const Text name = target.Key;
    BuildElementKey(target.Key, name, target.Dims, target.Position % target.Extent1, target.Position / target.Extent1);
    target.KeyPending = false;
  }
  return RefindVariable(target.Scope, target.Key);
}

// INC and CAT: the increment added to a number target or appended to a text
// one. `evaluated`: a value was worked out after the target was read, so it
// may have moved.
void AddToTarget(Target& target, VarRef record, const ValueRecord& increment, bool evaluated) {
  if (evaluated && !target.Key.empty()) {
    record = Refind(target, record);
    if (!record) return;
  }
  ValueRecord value;
  GetVariableValue(record, value);
  if (value.Kind() == 0) {
    if (!RequireNumber(increment)) return;
    AddNumbers(value, increment, true);
  } else {
    if (!ExpectedString(increment)) return;
    if (!StringLengthAllowed(int64_t(value.Str().size()) + int64_t(increment.Str().size()))) return;
    value.MutableStr() += increment.Str();
  }
  AssignVariable(record, value);
}

// What follows the target: "=", the value, the store.
void FinishAssignment(Target& target, VarRef record) {
  if (!ExpectChar(u'=')) return;
  ValueRecord value;
  EvalExpression(value);
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  // No routine ran on the way (the usual case): the target is where it was.
  if (RoutineEntries != target.Entries && !target.Key.empty()) record = Refind(target, record);
  if (record) AssignVariable(record, value);
}

// A site met a second time, the cursor after its target: whether the value
// after "=" is a tree that runs without the text, for RunDirectAssignment
// (looked for once per site kept).
void LookForDirectValue(TargetSite& site) {
  if (site.DirectLooked) return;
  site.DirectLooked = true;
  const int savedPos = ParsePos;
  if (MatchChar(u'=')) site.Direct = TextFreeExpressionHere();
  ParsePos = savedPos;
}

// The target of a site whose value runs without the text: the plain
// variable or the element it names now; false where what it kept no longer
// holds. An element's error leaves `record` empty.
bool DirectTarget(const TargetSite& site, int base, VarRef& record) {
  if (site.Generation != ProgramGeneration || site.Base != base) return false;
  // (the usual element inline, every other the full way)
  if (site.Element) return UsualElementOfPlace(site.Place, record) || ElementOfPlaceFully(site.Name, site.Place, record);
  if (site.Record == nullptr || !FindStillHolds(site.Changes, site.Level)) return false;
  record = site.Record;
  return true;
}

// v$ = v$ + rest on a plain string variable: the rest is appended to the
// variable's text in place instead of the text being copied out and back.
// The sum's and the store's checks are the same, in the same order; a rest
// that is no string goes the ordinary way to its error. False, with nothing
// run, when the statement is no such append.
bool AppendInPlace(const TextFreeTree& tree, int index, const VarRef& record) {
  VariableRecord* target = record.Record();
  if (target == nullptr || record.Kind() != 1 || record.IsConstant()) return false;
  ValueRecord tail;
  if (!RunTextFreeAppendTail(tree, index, *target, tail)) return false;
  if (ErrorPending) return true;
  const int64_t length = int64_t(target->Text.size()) + int64_t(tail.Str().size());
  if (!tail.IsString() || length > target->TextLimit) {
    ValueRecord value;
    GetVariableValue(*target, value);
    if (ApplyBinary(BinaryOp::kAdd, value, tail)) AssignVariable(record, value);
    return true;
  }
  if (!StringLengthAllowed(length)) return true;
  if (target->TextCharge.Set(length * int64_t(sizeof(char16_t)))) target->Text += tail.Str();
  return true;
}

}  // namespace

namespace {

// A number target's value worked out on plain numbers (RunTextFreeNumber),
// then stored as any value is. False, with nothing done, where the value is
// no plain number's; true after the value's error.
bool StoreNumberPath(const TextFreeTree& tree, const VarRef& record) {
  PlainNumber number;
  if (record.Kind() != 0 || !RunTextFreeNumber(tree, number)) return false;
  if (ErrorPending) return true;
  // (a plain variable of the number's own form: StoreMatchingNumber's store)
  if (VariableRecord* target = record.Record();
      target != nullptr && !target->IsConstant && (!target->IsInteger || number.IsInteger)) {
    if (target->IsInteger) target->SetInteger(number.Int);
    else target->SetFloat(number.Number());
    return true;
  }
  // (an element of the number's own form, the same store)
  if (ArrayValues* a = record.Array(); a != nullptr && (!a->IsInteger() || number.IsInteger)) {
    if (a->IsInteger()) a->SetInteger(record.Position(), number.Int);
    else a->SetFloat(record.Position(), number.Number());
    return true;
  }
  ValueRecord value;
  SetPlain(value, number);
  AssignVariable(record, value);
  return true;
}

// RunDirectAssignment's work for the site of the assignment at `base` of
// program statement `index`.
bool RunDirectSite(const TargetSite* site, int index, int base) {
  VarRef record;
  if (site == nullptr || site->Direct.Tree == nullptr || !TypeMap.empty() || !DirectTarget(*site, base, record))
    return false;
  if (!record || ErrorPending) return true;  // (the element's error)
  if (AppendInPlace(site->Direct, index, record)) return true;
  if (StoreNumberPath(site->Direct, record)) return true;
  ValueRecord value;
  // Too deep for the tree: the handler's way raises the error (finding the
  // target again changes nothing: its indexes are numbers or variables).
  if (!RunTextFreeExpression(site->Direct, index, value)) return false;
  // (The tree calls no routine, so the target is where it was.)
  if (!ErrorPending) AssignVariable(record, value);
  return true;
}

}  // namespace

bool RunDirectAssignment(int index) {
  if (size_t(index) >= targetSites.size()) return false;
  return RunDirectSite(targetSites[size_t(index)].get(), index, 0);
}

bool RunDirectPartAssignment(int index, int base) {
  if (partTargetSitesGeneration != ProgramGeneration || base <= 0) return false;
  const auto found = partTargetSites.find((uint64_t(uint32_t(index)) << 32) | uint32_t(base));
  return found != partTargetSites.end() && RunDirectSite(&found->second, index, base);
}

void ExecuteAssignment(TextView text) {
  SetParseText(text);
  TargetSite* site = TargetSiteHere();
  if (site != nullptr && SiteHolds(*site)) {
    Target target;
    target.Key = site->Name;
    target.Scope = site->Scope;
    target.Entries = RoutineEntries;
    ParsePos = site->NameEnd;
    LookForDirectValue(*site);
    FinishAssignment(target, site->Record);
    return;
  }
  if (site != nullptr && ElementSiteHolds(*site)) {
    Target target;
    ParsePos = site->NameEnd;
    VarRef record = GetArrayElementAt(site->Name, site->Place);
    if (!record || ErrorPending) return;
    LookForDirectValue(*site);
    target.Key = site->Name;
    target.Scope = LastRefScope;
    target.Entries = RoutineEntries;
    if (ArrayValues* a = record.Array(); a != nullptr && a->Dims() > 2) {
      BuildElementKey(target.Key, site->Name, *a, record.Position());
    } else if (a != nullptr) {
      target.KeyPending = true;
      target.Dims = a->Dims();
      target.Position = record.Position();
      target.Extent1 = a->Extent1();
    } else {
      target.Key.clear();  // (an element is always in its array's block)
    }
    FinishAssignment(target, record);
    return;
  }
  if (MatchKeyword(u"TIMER")) {
    if (MatchChar(u'=')) {
      double value = EvalNumber();
      if (ErrorPending) return;
      if (!(std::fabs(value) <= 1e15)) {
        RaiseError("Number out of bounds");
        return;
      }
      TimerBase = MsClock() - RoundHalfEven(value);
      ExpectStatementEnd();
      return;
    }
    ParsePos = 1;
  }
  // AssignStructure leaves the parse text alone when the statement is not one.
  if (AssignStructure(ParseText)) return;
  ParsePos = 1;
  SkipSpaces();
  const int nameStart = ParsePos;
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  if (site != nullptr) {
    KeepSite(*site, target, record);
    const size_t paren = target.Key.find(u'(');
    if (record.Array() != nullptr && paren != Text::npos)
      KeepElementSite(*site, target.Key.substr(0, paren), nameStart + int(paren));
  }
  FinishAssignment(target, record);
}

void IncCommand(TextView text) {
  SetParseText(text);
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  ValueRecord increment;
  bool given = false;
  if (MatchChar(u',')) {
    EvalExpression(increment);
    if (ErrorPending) return;
    given = true;
  } else if (record.Kind() == 1) {
    RaiseError("INC on a string needs a value");
    return;
  } else {
    MakeIntegerValue(increment, 1);
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  AddToTarget(target, record, increment, given);
}

// CAT s$, t$: INC's string form with the text required and a string target
// (a number target would be added to, which CAT never means).
void CatCommand(TextView text) {
  SetParseText(text);
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  if (record.Kind() != 1) {
    RaiseError("CAT needs a string variable");
    return;
  }
  if (!ExpectChar(u',')) return;
  ValueRecord tail;
  EvalExpression(tail);
  if (ErrorPending) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  AddToTarget(target, record, tail, true);
}

namespace {

// MID$( ) = text: the characters from start on are overwritten by the
// text's first ones, at most n of them (all when n is below 0), and never
// past the end, so the string keeps its length. Raises the start message and
// returns false when start is outside 1 to length + 1.
bool OverwriteText(Text& current, double start, double count, const Text& value) {
  const double length = double(current.size());
  if (!(start >= 1 && start <= length + 1)) {
    RaiseError(u"MID$: start " + IntToText(RoundHalfAway(start)) + u" is outside the string");
    return false;
  }
  const size_t s = size_t(start) - 1;
  double n = double(value.size());
  if (count >= 0 && count < n) n = count;
  if (double(current.size() - s) < n) n = double(current.size() - s);
  current.replace(s, size_t(n), value, 0, size_t(n));
  return true;
}

// LMID(array%(), start [, n]) = text, the cursor after "(".
void AssignToLongString() {
  int scope = 0;
  int64_t upperBound = 0;
  if (!GetLongStringArray(scope, upperBound)) return;
  Text name = LastArrayName;
  if (!ExpectChar(u',')) return;
  double start = std::round(EvalNumber());
  double count = -1;
  if (!ErrorPending && MatchChar(u',')) count = std::round(EvalNumber());
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  if (!ExpectChar(u'=')) return;
  ValueRecord value;
  EvalExpression(value);
  ExpectStatementEnd();
  if (ErrorPending || !ExpectedString(value)) return;
  // The value may have come from a FUNCTION that erased or re-dimensioned
  // the array: take its descriptor again.
  if (!LongStringStillThere(scope, name, upperBound)) return;
  // The characters from start on, count of them (the new text's length when
  // count is below 0), give way to the new text, in place.
  const size_t length = LongStringView(scope, name).size();
  if (!(start >= 1 && start <= double(length) + 1)) {
    RaiseError(u"LMID: start " + IntToText(RoundHalfAway(start)) + u" is outside the string");
    return;
  }
  const size_t at = size_t(start) - 1;
  const double n = count < 0 ? double(value.Str().size()) : count;
  const size_t erase = n < double(length - at) ? size_t(n) : length - at;
  SpliceLongString(scope, name, upperBound, at, erase, value.Str());
}

}  // namespace

void AssignToPart(const Text& word, TextView text) {
  SetParseText(text);
  if (!ExpectChar(u'(')) return;
  if (word == u"LMID"sv) {
    AssignToLongString();
    return;
  }
  Target target;
  VarRef record;
  if (!ReadTarget(target, record)) return;
  if (word == u"BIT"sv && record.Kind() == 1) {
    RaiseError("BIT( ) = needs an integer variable");
    return;
  }
  if (word != u"BIT"sv && record.Kind() == 0) {
    RaiseError(word + u"( ) = needs a string variable");
    return;
  }
  if (!ExpectChar(u',')) return;
  double start = std::round(EvalNumber());
  double count = -1;
  if (!ErrorPending && word == u"MID$"sv && MatchChar(u',')) count = std::round(EvalNumber());
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  if (!ExpectChar(u'=')) return;
  ValueRecord value;
  EvalExpression(value);
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (!target.Key.empty()) {
    record = Refind(target, record);
    if (!record) return;
  }
  ValueRecord current;
  GetVariableValue(record, current);
  if (word == u"MID$"sv) {
    if (!ExpectedString(value) || !OverwriteText(current.MutableStr(), start, count, value.Str())) return;
  } else if (word == u"BYTE"sv) {
    if (!RequireNumber(value)) return;
    if (!(start >= 1 && start <= double(current.Str().size()))) {
      RaiseError(u"BYTE: byte " + IntToText(RoundHalfAway(start)) + u" is outside the string");
      return;
    }
    if (!(value.Number() >= 0 && value.Number() <= 255)) {
      RaiseError("BYTE: the value must be 0 to 255");
      return;
    }
    current.MutableStr()[size_t(start) - 1] = char16_t(RoundHalfEven(value.Number()));
  } else {
    if (!RequireNumber(value)) return;
    if (!(start >= 0 && start <= 63)) {
      RaiseError("BIT: the bit must be 0 to 63");
      return;
    }
    uint64_t bits = uint64_t(current.Integer());
    uint64_t mask = uint64_t(1) << int(start);
    bits = value.Number() != 0 ? (bits | mask) : (bits & ~mask);
    MakeIntegerValue(current, int64_t(bits));
  }
  AssignVariable(record, current);
}

void DateTimeAssignCommand(const Text& word, TextView text) {
  SetParseText(text);
  if (!ExpectChar(u'=')) return;
  Text value = TrimSpaces(EvalStringExpr());
  ExpectStatementEnd();
  if (ErrorPending) return;
  int64_t now = SimulatedNow();
  if (word == u"TIME$"sv) {
    std::vector<Text> fields;
    size_t start = 0;
    for (;;) {
      size_t colon = value.find(u':', start);
      fields.push_back(value.substr(start, colon == Text::npos ? Text::npos : colon - start));
      if (colon == Text::npos) break;
      start = colon + 1;
    }
    // HH, HH:MM or HH:MM:SS.
    if (value.empty() || fields.size() > 3) {
      RaiseError("Invalid time (use hh:mm:ss)");
      return;
    }
    int parts[3] = {0, 0, 0};
    for (size_t k = 0; k < fields.size(); ++k) {
      Text f = TrimSpaces(fields[k]);
      int v = 0;
      bool ok = !f.empty() && f.size() <= 6;
      for (char16_t c : f) ok = ok && c >= u'0' && c <= u'9';
      if (ok)
        for (char16_t c : f) v = v * 10 + (c - u'0');
      parts[k] = ok ? v : 0;
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) {
      RaiseError("Invalid time (use hh:mm:ss)");
      return;
    }
    DateFields f = FieldsFromDateNumber(now);
    f.hour = parts[0];
    f.minute = parts[1];
    f.second = parts[2];
    int64_t moment = DateNumberFromFields(f);
    if (moment < 0) {
      RaiseError("Invalid time (use hh:mm:ss)");
      return;
    }
    ClockOffset += moment - now;
    return;
  }
  int64_t moment = ParseDateTimeText(value + u" " + TimeText(now));
  if (moment < 0) {
    RaiseError("Invalid date (use dd-mm-yyyy)");
    return;
  }
  ClockOffset += moment - now;
}

void FlagCommand(const Text& word, TextView text) {
  SetParseText(text);
  int n = -1;
  if (word == u"FLAG"sv) {
    if (!MatchChar(u'(')) {
      RaiseError("Use FLAG(n) = value");
      return;
    }
    double v = std::round(EvalNumber());
    if (ErrorPending) return;
    if (!ExpectChar(u')')) return;
    if (!(v >= 0 && v <= 63)) {
      RaiseError("FLAG number must be 0 to 63");
      return;
    }
    n = int(v);
  }
  if (!MatchChar(u'=')) {
    RaiseError("Use FLAG(n) = value or FLAGS = value");
    return;
  }
  ValueRecord value;
  if (!EvalNumberValue(value)) return;
  if (n < 0)
    ProgramFlags = uint64_t(value.Integer());
  else if (value.Number() == 0)
    ProgramFlags &= ~(uint64_t(1) << n);
  else
    ProgramFlags |= uint64_t(1) << n;
  ExpectStatementEnd();
}
