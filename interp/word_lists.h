// The built-in word lists: the statement words and function names the
// interpreter simulates, and the argument counts of the built-in functions.
#pragma once
#include "interp/text.h"

extern const Text SimulatedCommands;
extern const Text SimulatedFunctionList;
extern const Text FunctionArityTable;

// Fast look-ups (hashed; the word upper-case as ReadName gives it).
bool IsSimulatedCommand(TextView word);
bool IsSimulatedFunction(TextView name);
// False when the name has no entry; 99 stands for any number.
bool FunctionArity(TextView name, int& least, int& greatest);
