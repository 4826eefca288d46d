// PIO ASSEMBLE: source lines collected between ".program" and ".end program"
// and assembled into a block's instruction memory.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interp/program/text.h"

extern int PioAssembling;
extern int PioOrigin;
extern int PioAssemblyBlock;
extern int PioSideSetCount;
extern int PioSideSetOpt;
extern std::vector<std::string> PioSourceLines;
extern int PioWrapTarget;
extern int PioWrap;
extern int PioNextLine;

// One source line of PIO ASSEMBLE for a block; errors through RaiseError.
void AssemblePioLine(int block, const Text& line);
// The ".end" work: both passes, memory written, Activity line.
void FinishPioAssembly(bool list);
// One instruction line's 16-bit word, or -1 after raising an error. Labels
// map lower-case names to addresses.
int AssemblePioInstruction(const std::string& line, const std::map<std::string, int>& labels);
// A number operand: "0x" or "&H" hex, "0b" or "&B" binary, or leading
// decimal digits.
int64_t ParsePioOperand(const std::string& text, bool& ok);

// The run start: not assembling, origin 0.
void ResetPioAssemblerForRun();
// Test support: also the wrap addresses and the next free line.
void ResetPioAssembler();
