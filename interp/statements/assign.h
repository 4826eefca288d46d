// Statements that give a variable, or part of one, a new value.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

// The 64 program flags (bit n is FLAG n); kept from run to run.
extern uint64_t ProgramFlags;

void ExecuteAssignment(TextView text);
// Program statement `index`, an assignment run before, run from the form
// its first run decoded, without its text; false, with nothing done, when
// it has no such form (not decoded yet, or one its text must run).
bool RunDirectAssignment(int index);
// The same for an assignment that stands alone in a single-line IF's part,
// at `base` of program statement `index`, `size` long.
bool RunDirectPartAssignment(int index, int base, int size);
// The same for INC, whose rest starts at `base` of the statement's text.
bool RunDirectInc(int index, int base);
// The form of the assignment (or with `inc` the INC, whose rest starts at
// `base`) that is a piece of a single-line IF's part, at `base` of program
// statement `index` and `size` long, held by a number its piece keeps (0:
// it has none), so that its runs find it without a look-up by place.
uint32_t HoldPartForm(int index, int base, int size, bool inc);
// Runs the held form numbered `held` in program statement `index`; false,
// with nothing done, where it no longer holds.
bool RunHeldForm(uint32_t held, int index);
void IncCommand(TextView text);
void CatCommand(TextView text);
// The same for MID$( ) =, BYTE( ) = and BIT( ) =.
bool RunDirectPartTarget(int index, int base);
void AssignToPart(const Text& word, TextView text);
void DateTimeAssignCommand(const Text& word, TextView text);
void FlagCommand(const Text& word, TextView text);
