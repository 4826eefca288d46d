// The variable store: the value every expression gives, the record every
// variable, constant, array descriptor and element lives in, the 65 scopes and
// the rules by which names are found, declared, stored and removed.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "interp/parse.h"
#include "interp/text.h"
#include "interp/value.h"
#include "interp/variable_map.h"

// One variable, constant, array descriptor, element or structure marker.
// (The four ints come first: no padding, and a large array holds a record
// per element.) A number record holds its value in the form its IsInteger
// says: an exact 64-bit integer or a float.
struct VariableRecord {
  int Kind = 0;  // 0 number, 1 string
  int IsInteger = 0;
  int IsConstant = 0;
  int Dims = 0;
  ::Text Text;
  int64_t Bound1 = 0;
  int64_t Bound2 = 0;

  // The number as a float (exact below 2^53 for an integer record).
  double Number() const { return IsInteger ? double(int_) : float_; }
  // The number as an integer: exact for an integer record, a float rounded
  // halves away from zero (clamped to the 64-bit range).
  int64_t Integer() const { return IsInteger ? int_ : RoundHalfAway(float_); }
  // Raw stores for code that has chosen by IsInteger already.
  void SetFloat(double v) { float_ = v; }
  void SetInteger(int64_t v) { int_ = v; }
  // Zero in either form (both are all zero bits).
  void ClearNumber() { int_ = 0; }
  // The number copied from a record of the same IsInteger.
  void CopyNumber(const VariableRecord& other) { int_ = other.int_; }

 private:
  union {
    double float_ = 0;
    int64_t int_;
  };
};

// Node-based: a record's address stays valid while other keys come and go (a
// record itself can still be erased; holders look it up again by key after
// running code that may erase).
using VariableMap = SplitRecordMap<VariableRecord>;

struct ScopeRecord {
  VariableMap Variables;
  int CallKind = 0;  // 0 globals, 1 SUB, 2 FUNCTION, 3 interrupt SUB
  int ReturnStatement = 0;
  Text RoutineName;
  int LoopBase = 0;
  Text StaticNames;
  Text ByRefBindings;
};

constexpr int kScopeCount = 65;
extern ScopeRecord ScopeTable[kScopeCount];
extern int ScopeLevel;
extern VariableMap StaticStore;
extern std::unordered_set<Text> GlobalNames;
extern int OptionDefault;   // 0 FLOAT, 1 INTEGER, 2 STRING
extern int OptionExplicit;  // 0 or 1
extern int OptionBase;      // 0 or 1

// Counts SUB and FUNCTION entries. Records are erased only by routines
// (their locals, ERASE, CLEAR, REDIM run as statements), so a record pointer
// taken while this count stays the same is still good: hot paths keep the
// pointer instead of looking the key up again.
extern uint64_t RoutineEntries;

// The key and scope of the target the last ParseVariableRef (or
// GetArrayElement) resolved; empty key when none.
extern Text LastRefKey;
extern int LastRefScope;

// The record of `key` in the local scope, else among the globals, and the
// scope it was found in; nullptr when neither has it.
VariableRecord* LookUpVariable(const Text& key, int& scope);
int FindVariableScope(const Text& key);
VariableRecord* FindVariable(const Text& key);
void TypeFromSuffix(TextView name, int& kind, int& isInteger);
// Reads "AS INTEGER", "AS FLOAT" or "AS STRING" when AS follows (given says
// whether it did); false, with nothing raised, when AS names anything else.
bool ReadAsType(bool& given, int& kind, int& isInteger);
bool ParseAsType(int& kind, int& isInteger);
void AssignVariable(VariableRecord& target, const ValueRecord& value);
void StoreVariableInScope(int scope, const Text& key, int kind, int isInteger, const ValueRecord& value);
void LoadVarValue(int scope, const Text& key, int kind, ValueRecord& out);
void GetVariableValue(const VariableRecord& record, ValueRecord& out);
void MakeNumberValue(ValueRecord& out, double number);
void MakeIntegerValue(ValueRecord& out, int64_t number);
// The whole number an integer record stores for a value: false after
// raising the error when a float is beyond the 64-bit range or NaN.
bool IntegerFromValue(const ValueRecord& value, int64_t& out);
// The longest text a program can make, by any means (joining, INC, MID$,
// long strings, JSON, files): 16,777,216 characters.
constexpr int64_t kMaxTextLength = 16 * 1024 * 1024;
// True when a text of `length` characters may be made; otherwise raises
// "String too long" and gives false.
bool TextLengthAllowed(int64_t length);
void SetStringResult(ValueRecord& out, const Text& text);
void SetStringResult(ValueRecord& out, Text&& text);
void CopyVariableRecord(VariableRecord& target, const VariableRecord& source);
VariableRecord* CheckNewVariableName(int scope, const Text& key, int kind, int isInteger);
VariableRecord* ParseVariableRef();
// The record of a target found earlier, looked up again by key after code ran
// that may have erased or re-made it; raises an error and gives nullptr when
// it is gone for good.
VariableRecord* RefindVariable(int scope, const Text& key);
void DeclareVariables(TextView text, int kind);
void SetNumericVariable(const Text& name, double number);
void StaticCommand(TextView text);
void ClearCommand(TextView text);
void EraseCommand(TextView text);
void ListVariables();
Text DescribeVariable(const Text& key, const VariableRecord& record);
// The number of a record as the variables list shows it (an integer with
// all its digits).
Text FormatRecordNumber(const VariableRecord& record);

// Test support and run start: every scope emptied, options back to 0.
void ResetVariables();
