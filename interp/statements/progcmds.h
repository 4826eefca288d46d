// The MMBasic commands that act on the whole program or on the simulated Pico:
// NEW, LIST, SAVE, LOAD, RUN, CHAIN, EDIT, AUTOSAVE, UPDATE FIRMWARE and CPU.
#pragma once
#include <string>

#include "interp/program/text.h"

// Runs the command named by word (upper case) with the text after it.
void ProgramCommand(const Text& word, TextView rest);

// Writes a program's bytes in an encoding (EncodeTextFileBytes: UTF-8
// without byte-order mark unless another is given), every line end as CR
// LF, through a temporary file in the same folder renamed over the target;
// false (and no change to an existing file) when any step fails.
bool WriteProgramFile(const std::string& path, TextView text, TextEncoding encoding = TextEncoding::kUtf8);
