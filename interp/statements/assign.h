// Statements that give a variable, or part of one, a new value.
#pragma once
#include <cstdint>
#include <memory>

#include "interp/expressions/decoded_expr.h"
#include "interp/program/text.h"
#include "interp/values/arrays.h"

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

// The target of a decoded statement that stores (an assignment, INC, a
// FOR's loop variable): a plain variable (no indexes) or an element.
struct TargetForm {
  Text Name;  // the variable's name, or the array's without "()"
  uint8_t Count = 0;  // indexes: 0 for a plain variable
  // The variable's record or the array's descriptor as last found, under
  // the look-up cache's rule, and its scope.
  VariableRecord* Record = nullptr;
  uint64_t Changes = ~uint64_t(0);
  int Level = -1;
  int Scope = 0;
  // The name's (or descriptor's) slot number (FindBySlot).
  int32_t Slot = -1;
  std::unique_ptr<TextFreeTree[]> Indexes;
  // An element whose one or two indexes are each an integer constant or a
  // variable: the array and the index variables as last found, read again
  // the short way while the look-up cache's rule holds (UsualElementOfPlace).
  std::unique_ptr<ElementPlace> Place;
};
// Reads a target at the cursor of a program statement's text into `t`: its
// name, and for an element a tree for each index up to ")"; false where the
// text does not decode so (its run then reads the text, for its error).
bool DecodeTarget(TargetForm& t);
// The element target `t` names now, found (made) as the text's element is:
// the array before its indexes, every error the same. With its scope and its
// array's descriptor (good under the name cache's rule; nullptr when a
// routine ran on the way); false after an error.
bool FindElementTarget(TargetForm& t, int statement, VarRef& element, int& scope, VariableRecord*& desc);
