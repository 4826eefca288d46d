// Statements that give a variable, or part of one, a new value.
#pragma once
#include <cstdint>

#include "interp/text.h"

// The 64 program flags (bit n is FLAG n); kept from run to run.
extern uint64_t ProgramFlags;

void ExecuteAssignment(TextView text);
// Program statement `index`, an assignment to a plain variable run before
// whose value reads no text, run from what its first runs kept, without its
// text; false, with nothing done, when what they kept no longer holds.
bool RunDirectAssignment(int index);
// The same for an assignment that stands alone in a single-line IF's part,
// at `base` of program statement `index`.
bool RunDirectPartAssignment(int index, int base);
void IncCommand(TextView text);
void CatCommand(TextView text);
void AssignToPart(const Text& word, TextView text);
void DateTimeAssignCommand(const Text& word, TextView text);
void FlagCommand(const Text& word, TextView text);
