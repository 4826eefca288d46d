// Statements that decode their text into a form on their first run.
#pragma once
#include <utility>
#include <vector>

#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/program/text.h"
#include "interp/run/exec.h"

// Runs a statement from the form `decode(statement, source, base, length)`
// reads of its text `rest`. A whole program statement, or a piece of a part
// on its first run, keeps the form in `forms` for its later runs; other text
// (EXECUTE, the command box) is decoded afresh, a copy of its text kept
// while it runs.
// `run(form, statement, source)` is the statement's one way to run.
// `forms` is a vector or a deque of forms.
template <class Forms, class Decode, class Run>
void RunFromDecodedText(TextView rest, Forms& forms, Decode&& decode, Run&& run) {
  int statement = 0, base = 0;
  if (StatementPlaceOf(rest, statement, base)) {
    const FormPlace place = FormPlaceAtCursor();
    const TextView source = StatementTable[size_t(statement)].Text;
    typename Forms::value_type form = decode(statement, source, base, int(rest.size()));
    if (place.Statement == statement && (place.Whole || place.Piece != 0)) {
      forms.push_back(std::move(form));
      KeepForm(place, uint32_t(forms.size()));
      return run(forms.back(), statement, source);
    }
    return run(form, statement, source);
  }
  const Text copy(rest);
  typename Forms::value_type form = decode(0, copy, 0, int(copy.size()));
  run(form, 0, TextView(copy));
}

// A whole program statement's later run: its kept form number `form` (from
// 1, as KeepForm numbered it) run by `run(form, statement, source)`; false
// when no such form is kept, for the caller's text way.
template <class Forms, class Run>
bool RunKeptForm(Forms& forms, int statement, uint32_t form, Run&& run) {
  if (size_t(form) - 1 >= forms.size()) return false;
  run(forms[form - 1], statement, TextView(StatementTable[size_t(statement)].Text));
  return true;
}
