// AUTOSAVE's texts: the window's hint for the statement's options, the typed
// program as it goes into program memory, and APPEND's joined program.
#pragma once
#include "interp/program/text.h"

Text AutosaveHint(bool crunch, bool append);
// CR LF and lone CR become LF; CRUNCH takes comments and blank lines out.
Text TypedProgramText(const Text& typed, bool crunch);
// The old program, one line break, then the added text.
Text AppendedProgram(const Text& program, const Text& added);
