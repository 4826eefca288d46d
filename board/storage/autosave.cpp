/*
 * Builds AUTOSAVE's texts from the arguments alone, changing no shared state.
 */
#include "board/storage/autosave.h"

#include "board/services.h"

Text AutosaveHint(bool crunch, bool append) {
  Text hint = u"Paste or type the program, then Save (F1). Save and Run = F2, Cancel = Esc.";
  if (crunch) hint += u"  CRUNCH: comments and blank lines are taken out.";
  if (append) hint += u"  APPEND: added to the end of the program.";
  return hint;
}

Text TypedProgramText(const Text& typed, bool crunch) {
  Text text;
  text.reserve(typed.size());
  for (size_t i = 0; i < typed.size(); ++i) {
    // A CR directly before LF is dropped, since that LF is copied next: "a\r\nb\rc" gives
    // "a\nb\nc".
    if (typed[i] != u'\r') text += typed[i];
    else if (i + 1 >= typed.size() || typed[i + 1] != u'\n') text += u'\n';
  }
  return crunch ? CompactProgramText(text) : text;
}

Text AppendedProgram(const Text& program, const Text& added) {
  // No break is added when one is already there, so the join gains no blank line.
  if (program.empty() || program.back() == u'\n') return program + added;
  return program + u'\n' + added;
}
