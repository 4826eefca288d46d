// A count, in a probe build only (VANTREL_TEXT_READ_PROBE), of the program
// statements that look at their text again after their first run: the check
// that a statement runs from its decoded form. tests/tools/text_reads.sh
// builds such a build and reads the counts it writes at exit.
#pragma once

#ifdef VANTREL_TEXT_READ_PROBE
#include <cstdint>

#include "interp/program/parse.h"

// The looks at the text the scope's statement made itself, those of the
// statements it ran inside it (a routine's body, say) left out; a statement
// run again that looked at its text is counted under its text.
class TextReadScope {
 public:
  explicit TextReadScope(int statement);
  ~TextReadScope();
  TextReadScope(const TextReadScope&) = delete;
  TextReadScope& operator=(const TextReadScope&) = delete;

 private:
  uint64_t start_, children_;
  int statement_;
};
// A new program or a new run: every statement's next run is its first.
void ForgetTextReadRuns();
#else
struct TextReadScope {
  explicit TextReadScope(int) {}
};
inline void ForgetTextReadRuns() {}
#endif
