// Stubs of the handlers whose modules come later; each says what is missing.
#include "interp/pending_handlers.h"

#include "interp/parse.h"
#include "interp/runctl.h"

std::unordered_map<Text, int> SubMap;
std::unordered_map<Text, int> FunctionSet;

namespace {
void Missing(const char* word) { RaiseError(AsciiToText(word) + u" is not simulated yet"); }
}  // namespace

// Block statements, jumps, END, calls, DATA/READ/RESTORE and SETTICK have
// their modules (loops, jumps, calls, data, interrupts).

void StructCommand(TextView) { Missing("STRUCT"); }
void VarCommand(TextView) { Missing("VAR"); }
void MemoryCommand(TextView) { Missing("MEMORY"); }
void PokeCommand(TextView) { Missing("POKE"); }
void LongStringCommand(TextView) { Missing("LONGSTRING"); }
void TraceCommand(TextView) { Missing("TRACE"); }
void ProgramCommand(const Text& word, TextView) { RaiseError(word + u" is not simulated yet"); }

bool MmSystemValue(const Text&, ValueRecord&) { return false; }
void MmInfoFunction(const Text& name, ValueRecord&) { RaiseError(name + u" is not simulated yet"); }
void EvalBinStr(const Text& name, ValueRecord&) { RaiseError(name + u" is not simulated yet"); }
void FlagFunction(ValueRecord&) { Missing("FLAG( )"); }
void StructFunction(ValueRecord&) { Missing("STRUCT( )"); }
void PeekFunction(ValueRecord&) { Missing("PEEK"); }
double ParseVarAddress() {
  Missing("VARADDR");
  return 0;
}
void LongStringFunction(const Text& name, ValueRecord&) { RaiseError(name + u" is not simulated yet"); }
VariableRecord* ResolveStructureRef(const Text&) {
  Missing("Structures");
  return nullptr;
}
bool AssignStructure(TextView) { return false; }
