// The built-in word lists: the statement words and function names the
// interpreter simulates, and the argument counts of the built-in functions.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

extern const Text SimulatedCommands;
extern const Text SimulatedFunctionList;
extern const Text FunctionArityTable;
// The words of the lists above that the boards' user documentation (the
// manual that comes with the firmware) does not reserve: commands and
// functions of later firmware that the simulator offers as well. On the
// boards they are no keywords, so a program may take them as its own names.
extern const Text UnreservedWords;

// A quick pre-test over a fixed word set: false means the word is certainly
// not in the set (its first letter and length match no member), so the hash
// look-up can be skipped for most variable names.
class WordFilter {
 public:
  void Add(TextView word) {
    if (!word.empty()) bits_[Slot(word[0])] |= Bit(word.size());
  }
  bool MayContain(TextView word) const {
    return !word.empty() && (bits_[Slot(word[0])] & Bit(word.size())) != 0;
  }

 private:
  static int Slot(char16_t c) { return c & 63; }
  static uint64_t Bit(size_t n) { return uint64_t(1) << (n < 63 ? n : 63); }
  uint64_t bits_[64] = {};
};

// Fast look-ups (hashed; the word upper-case as ReadName gives it).
bool IsSimulatedCommand(TextView word);
bool IsSimulatedFunction(TextView name);
// False when the name has no entry; 99 stands for any number.
bool FunctionArity(TextView name, int& least, int& greatest);
// A word of UnreservedWords (upper-case).
bool IsUnreservedWord(TextView word);
// For a documented command that is only ever written with one of a few
// further words after it (UPDATE FIRMWARE), those words between bars
// ("|FIRMWARE|"); empty for any other word. Its first word alone is no
// command, so a program's SUB may be named so.
TextView CommandFurtherWords(TextView word);
// The keywords the boards' documentation reserves besides the commands and
// functions (THEN, TO, STEP, AND, AS ...): no variable, array, constant,
// label, SUB or FUNCTION may take one as its name, with or without a type
// suffix. `name` is upper-case, as ReadName gives it.
bool IsReservedKeyword(TextView name);
// "STEP is a keyword, so it can't be `what`: choose another name".
Text ReservedNameProblem(TextView name, const char16_t* what = u"a variable");
