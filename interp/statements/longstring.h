// Long strings: texts kept in a one-dimensional integer array as on the
// boards: the first element holds the length, the bytes follow in the
// elements after it, eight to an element. The layout operations below are
// the only way in; the LONGSTRING command, the L... functions, BOUND and
// JSON$ use them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interp/values/variables.h"

// At the cursor "name()": the array's descriptor, its scope and upper bound;
// nullptr after an error (not an array, not a 1-D integer array).
VariableRecord* GetLongStringArray(int& scope, int64_t& upperBound);
// The same for the argument at the cursor of a command's argument list.
class CommandArguments;
VariableRecord* GetLongStringArray(CommandArguments& args, int& scope, int64_t& upperBound);
// Whether the array `desc` describes is one a long string may live in (one
// dimension of integers): its upper bound; false and the error otherwise.
bool LongStringShapeOf(const VariableRecord& desc, int64_t& upperBound);
// The room of a long string in an array of that upper bound, in bytes.
int64_t LongStringCapacity(int64_t upperBound);

// The bytes read in place, without a copy: good until the long string is
// changed or code runs that may change variables.
std::string_view LongStringBytes(int scope, const Text& name);
// The same bytes as a text, one unit each.
Text LongStringText(int scope, const Text& name);
// Changes the bytes in place: `erase` of them from `at` (0-based; both cut
// to the long string) give way to `insert`'s units as bytes (TextToBytes),
// so a change costs what it touches, not the whole long string. false (and
// an error, the long string unchanged) when the result is longer than the
// array holds or the array is gone.
bool SpliceLongString(int scope, const Text& name, size_t at, size_t erase, TextView insert);
// Replaces the whole long string; false (and an error) as SpliceLongString.
bool StoreLongString(int scope, const Text& name, const Text& text);
// After code ran (a FUNCTION among the arguments), the array may have been
// erased: false and "Array ... is not declared" then.
bool LongStringStillThere(int scope, const Text& name);

void LongStringFunction(const Text& name, ValueRecord& result);
// Array `name` (its scope into `scope`) when it is one a long string may
// live in, found as LLEN and LGETBYTE find their array argument; nullptr
// after their error.
VariableRecord* LongStringArrayNamed(const Text& name, int& scope);
// An array found (nullptr: not, after its error) when a long string may
// live in it; nullptr after the error otherwise.
VariableRecord* LongStringArrayChecked(VariableRecord* desc);
// Array `name` (its scope into `scope`, its upper bound into `upperBound`)
// when it is one a long string may live in, found as LLEN, LGETBYTE and
// LONGSTRING's forms find their array argument; nullptr after their error.
VariableRecord* LongStringArrayNamed(const Text& name, int& scope, int64_t& upperBound);
// The bytes of the long string in the array `desc` describes (none for
// nullptr), where they are kept.
std::string_view LongStringBytesIn(VariableRecord* desc);
// LGETBYTE's byte `n` of a long string's bytes, or its error: the text's
// reading and a decoded expression's node both answer here.
void LongStringByteOf(std::string_view bytes, int64_t n, ValueRecord& result);
// LGETSTR$'s `length` bytes from byte `start`, LINSTR's plain search for
// `search` from byte `start`, LCOMPARE's order of two long strings and
// JSON$'s item `path` of a long string, each of bytes where they are kept
// and arguments already worked out: the text's reading and a decoded
// expression's node both answer here.
void LongStringPartOf(std::string_view bytes, int64_t start, int64_t length, ValueRecord& result);
void LongStringFindOf(std::string_view bytes, const Text& search, int64_t start, ValueRecord& result);
void LongStringOrderOf(std::string_view first, std::string_view second, ValueRecord& result);
void LongStringJsonOf(std::string_view bytes, const Text& path, ValueRecord& result);
// BOUND(name(), dimension) of array `desc` (found by `name`), its dimension
// already worked out: the text's reading and a decoded expression's node
// both answer here.
void BoundOfArray(const VariableRecord& desc, const Text& name, int64_t dimension, ValueRecord& result);
// BOUND of an array member of a structure: true when it took the argument.
bool BoundFunction(ValueRecord& result);
// LONGSTRING: a whole program statement keeps its decoded form (its number
// kept with the statement's decode); other text is read as it runs.
void LongStringCommand(TextView rest);
// Program statement `statement`, a LONGSTRING, run from the decoded form
// number `form` its first run kept; false, with nothing done, when it has
// none yet (its text handler decodes it).
bool RunLongStringStatement(int statement, uint32_t form);
// The program's decodes are forgotten: so are the LONGSTRING forms.
void ForgetLongStringForms();

// BOUND of a structure's array member, set by the structures module; null:
// every BOUND argument is an ordinary array.
using BoundStructureFn = bool (*)(ValueRecord& result);
extern BoundStructureFn BoundStructureHook;
