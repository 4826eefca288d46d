// Statement handlers and evaluator hooks that the dispatcher and the
// evaluator call and that other interpreter modules define (blocks and loops,
// calls, jumps, DATA, structures, simulated memory, long strings, program
// commands, trace).
#pragma once
#include <unordered_map>
#include <vector>

#include "interp/expressions/eval.h"
#include "interp/values/variables.h"

// The program's SUBs and FUNCTIONs (upper-case name -> header statement) and
// which of them are FUNCTIONs; filled by block matching.
extern std::unordered_map<Text, int> SubMap;
extern std::unordered_map<Text, int> FunctionSet;

// ---- Block statements and loops ----
void IfCommand(TextView rest);
void ElseIfCommand(TextView rest);
void ElseCommand(TextView rest);
void EndIfCommand(TextView rest);
void SelectCommand(TextView rest);
void CaseCommand(TextView rest);
void EndSelectCommand(TextView rest);
void DoCommand(TextView rest);
void LoopCommand(TextView rest);
void WhileCommand(TextView rest);
void WendCommand(TextView rest);
void ForCommand(TextView rest);
void NextCommand(TextView rest);
// Program statement `statement`, a FOR, run from the decoded form number
// `form` its first run kept (KeepStatementForm); false, with nothing done,
// when it has none yet (its text handler decodes it).
bool RunForStatement(int statement, uint32_t form);
// Program statement `statement`, a NEXT run before: what follows the word
// in the statement's text is `restSize` long at `restStart`. Its name is
// read from the text only where the loop's frame does not know it yet.
// Always true (the statement has run).
bool RunDirectNext(int statement, int restStart, int restSize);
// Program statement `statement`, an IF whose condition reads no text, run
// without its text from what its earlier runs kept; false, with nothing
// done, when it has no such form.
bool RunDirectIf(int statement);
// The same for an IF that is a piece of a single-line IF's part of
// `statement`, from its form numbered `form` (PartIfFormAt).
bool RunPartIf(int statement, uint32_t form);
// The number of the direct form kept for the IF piece of program statement
// `statement` whose rest starts at `restBase` there, `restSize` long; 0
// where none is.
uint32_t PartIfFormAt(int statement, int restBase, int restSize);
void ExitCommand(TextView upperRest);
void ContinueCommand(TextView upperRest);

// ---- Jumps, returns, ON, END, SUB and FUNCTION ----
void GotoCommand(TextView rest);
void GosubCommand(TextView rest);
void ReturnCommand(TextView rest);
void IreturnCommand(TextView rest);
void OnCommand(TextView rest);
void EndCommand(TextView rest);
void CallCommand(TextView rest);
void SubDefinitionReached(const Text& word);
void TypeBlockReached();
void CallUserSub(const Text& name, TextView argText);
void CallUserFunction(const Text& name, std::vector<ValueRecord>& args, const std::vector<ArgumentSource>* sources,
                      int count, ValueRecord& result);
void CallFunctionByName(ValueRecord& result);

// ---- DATA, READ, RESTORE ----
void ReadCommand(TextView rest);
void RestoreCommand(TextView rest);

// ---- Interrupts ----
void SetTickCommand(TextView rest);

// ---- Structures, saved variables, simulated memory, long strings ----
void StructCommand(TextView rest);
void VarCommand(TextView rest);
void MemoryCommand(TextView rest);
void PokeCommand(TextView rest);
void LongStringCommand(TextView rest);
void TraceCommand(TextView rest);
void ProgramCommand(const Text& word, TextView rest);
void RedimCommand(TextView rest);
void SortCommand(TextView rest);

// ---- Evaluator hooks of later modules ----
// MM. system values: false when the name is none of them (result untouched).
bool MmSystemValue(const Text& name, ValueRecord& result);
void MmInfoFunction(const Text& name, ValueRecord& result);
void EvalBinStr(const Text& name, ValueRecord& result);
void FlagFunction(ValueRecord& result);
void StructFunction(ValueRecord& result);
void PeekFunction(ValueRecord& result);
double ParseVarAddress();
void LongStringFunction(const Text& name, ValueRecord& result);
// A structure reference "NAME{}" / "NAME.MEMBER" (cursor at "(").
VarRef ResolveStructureRef(const Text& name);
// Whole-structure assignment: true when the statement was one (done or failed).
bool AssignStructure(TextView text);
