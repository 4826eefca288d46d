// Statements that give a variable, or part of one, a new value.
#pragma once
#include <cstdint>

#include "interp/text.h"

// The 64 program flags (bit n is FLAG n); kept from run to run.
extern uint64_t ProgramFlags;

void ExecuteAssignment(TextView text);
void IncCommand(TextView text);
void CatCommand(TextView text);
void AssignToPart(const Text& word, TextView text);
void DateTimeAssignCommand(const Text& word, TextView text);
void FlagCommand(const Text& word, TextView text);
