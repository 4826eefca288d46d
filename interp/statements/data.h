// READ and RESTORE over the DATA items the loader collected before the run.
// (ReadCommand and RestoreCommand are declared with the other statement
// handlers in interp/statements/pending_handlers.h.)
#pragma once
#include <memory>
#include <vector>

#include "interp/program/text.h"
#include "interp/statements/assign.h"
#include "interp/values/variables.h"

// One target of a decoded list of targets (READ, INPUT #, LINE INPUT #). A
// plain variable is kept by name, with the record its latest run found and
// the look-up caches' rule it holds under (FindStillHolds); an element whose
// indexes run no routine (in a program without TYPEs) as its target form,
// with where it starts in the statement's text.
struct ListTarget {
  Text Name;
  VariableRecord* Record = nullptr;
  uint64_t Changes = 0;
  int Level = -1;
  int Scope = 0;
  std::unique_ptr<TargetForm> Element;
  int From = 0;
};
// The target at the cursor of a program statement's parse text into `t`:
// true, the cursor past it, where it decodes and is followed by "," (taken,
// `more` set) or the statement's end; false, the cursor where it was, for
// anything else (the text reads it then, for its results and errors).
bool DecodeListTarget(ListTarget& t, bool& more);
// The list of targets at the cursor into `targets`, as far as they decode
// (one at most where `single`); where in the statement's text the rest of
// the list is read from as text (the first target that does not decode, a
// whole array among them, or a second target where `single`), -1 where
// none is left.
int DecodeListTargets(std::vector<ListTarget>& targets, bool single);
// A plain target's record found (or made) by name as the text's target is,
// and kept in it; null after an error. `scope` is where it was found.
VariableRecord* FindListTargetByName(ListTarget& t, int& scope);
// A plain target's record: the one its last run found while the look-up
// caches' rule holds (in line: every run of a list takes it), else found
// by name.
inline VariableRecord* FindListTarget(ListTarget& t, int& scope) {
  if (t.Record != nullptr && FindStillHolds(t.Changes, t.Level)) [[likely]] {
    scope = t.Scope;
    return t.Record;
  }
  return FindListTargetByName(t, scope);
}

// The variable or element a list target names in program statement
// `statement`, found as the text's reading finds it (null after an error);
// `scope` is where it was found.
VarRef FindListTargetRef(ListTarget& t, int statement, int& scope);

// The 0-based index of the first item at or after the statement given
// (DataItemCount when none).
int FirstDataItemFrom(int statement);

// Program statement `statement`, a READ run before, run from the decoded
// form number `form` its first run kept (KeepStatementForm); false, with
// nothing done, when it has none.
bool RunReadStatement(int statement, uint32_t form);
// The number of the form kept for the READ whose rest is at `base` of
// program statement `statement`, `size` long (a part's); 0 where none is.
uint32_t ReadFormAt(int statement, int base, int size);
// Program statement `statement`, a RESTORE, run from the decoded form
// number `form` its first run kept (KeepStatementForm); false, with nothing
// done, when it has none yet (its text handler decodes it).
bool RunRestoreStatement(int statement, uint32_t form);
// The program changed: every READ and RESTORE is decoded afresh.
void ForgetReadForms();
