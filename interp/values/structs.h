// User TYPEs and structure variables. A structure has no storage of its own:
// its marker "NAME{}" holds the TYPE name and shape, and every member is an
// ordinary variable (or array) whose key spells the member path with dots.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interp/expressions/decoded_expr.h"
#include "interp/values/arrays.h"
#include "interp/expressions/eval.h"
#include "interp/values/variables.h"

constexpr int kMaxTypes = 32;        // TYPEs a program may define
constexpr int kMaxTypeMembers = 16;  // members of one TYPE
// Deepest nesting of TYPEs inside TYPEs (a TYPE can only use earlier ones,
// so this is never reached by a valid program; it guards the recursions).
constexpr int kMaxTypeDepth = kMaxTypes + 1;
// Most leaves one whole-structure operation may touch (each leaf becomes a
// variable record, so this bounds the memory a copy or sort can take).
constexpr int64_t kMaxStructLeaves = 1024 * 1024;

struct TypeMember {
  Text Key;          // upper case, with its suffix
  Text WrittenName;  // as written
  int Kind = 0;      // 0 number, 1 string (0 for a nested member)
  int IsInteger = 0;
  int IsNested = 0;
  Text NestedType;  // upper-case TYPE of a nested member
  int Dims = 0;
  int64_t Bound1 = 0;
  int64_t Bound2 = 0;
  int StringLength = 255;
};

struct TypeDefinition {
  Text WrittenName;
  std::vector<TypeMember> Members;
  // Variable records one structure of this TYPE makes (its marker, those of
  // nested structures and the leaves), counted as members are added and
  // held at kMaxStructLeaves + 1: nesting multiplies it, so a few short
  // TYPEs can describe more than memory holds.
  int64_t RecordCount = 1;
  // Byte size of one structure in a memory image, worked out once (-1 not yet).
  mutable int64_t ImageSizeCache = -1;
};

// Upper-case TYPE name -> its definition; rebuilt by every block pass and
// fixed while the program runs.
extern std::unordered_map<Text, TypeDefinition> TypeMap;

// A parsed reference to a structure, an element, a nested structure, a whole
// structure array or (result 2) "array().member".
struct StructureRef {
  int Scope = 0;
  Text Path;   // upper-case key without braces
  Text Index;  // "(i)" / "(i,j)" for one element, else empty
  Text TypeName;
  int IsWholeArray = 0;
  int Dims = 0;
  int64_t Bound1 = 0;
  int64_t Bound2 = 0;
  Text Member;  // member path of "array().member"
};

// One leaf variable of a flattened structure.
struct StructLeaf {
  Text Key;
  int Kind = 0;
  int IsInteger = 0;
};

// ---- TYPE blocks (called by the block pass) ----------------------------------
void ResetTypeMap();
bool ParseTypeBlock(int typeStatement, int endStatement);
bool IsTypeName(const Text& name);
const TypeDefinition* FindType(const Text& name);

// ---- Declaring ------------------------------------------------------------------
// DIM / LOCAL, cursor after the name and its bounds: false (cursor unchanged)
// when no "AS <known TYPE>" follows; true when taken as a structure, also
// after an error.
bool DeclareStructure(int scope, const Text& name, int dims, int64_t bound1, int64_t bound2);
bool CreateStructureVariables(int scope, const Text& path, const Text& typeName, int dims, int64_t bound1,
                              int64_t bound2);

// ---- References ------------------------------------------------------------------
// 0 not a structure (cursor restored), 1 a structure, 2 "array().member".
int ParseStructMember(StructureRef& ref);
// "name(i).member" of a structure array, cursor at "(" (from GetArrayElement).
VarRef ResolveStructureRef(const Text& name);
// A member of an element of a structure array, "NAME(i).MEMBER", as read
// once from a program statement's text: the array's name, a tree for each
// index and the member's path. Its runs find the element the text's
// reference finds (made), with the same checks in the same order and the
// same messages, by the structure's marker and the member's array as last
// found while the name cache's rule holds.
struct MemberForm {
  Text Name;    // the structure array's
  Text Member;  // after the "."
  Text Path;    // NAME.MEMBER, the member array's name
  std::vector<TextFreeTree> Indexes;
  VariableRecord* Marker = nullptr;  // "NAME{}"
  VariableRecord* Desc = nullptr;    // "NAME.MEMBER()" of its scope, nullptr when none
  int Scope = 0;
  uint64_t Changes = ~uint64_t(0);
  int Level = -1;
};
// Reads "NAME(i).MEMBER" at the cursor of a program statement's text, each
// index with a tree, into `form`; false, the cursor back where it was, for
// any other text.
bool DecodeMemberForm(MemberForm& form);
// The element `form` names now into `element`: 1 when found, 0 after an
// error, -1 (nothing run) where NAME is no structure array's name but a
// plain array's, whose reference the text then reads.
int FindMemberElement(MemberForm& form, int statement, VarRef& element);
// The same for a form whose `count` indexes another decoded form holds:
// `index(context, k, out)` works out index k, rounded as the text's index
// is read (false after its error).
using MemberIndexReader = bool (*)(void* context, int k, double& out);
int FindMemberElementBy(MemberForm& form, int count, MemberIndexReader index, void* context, VarRef& element);
// The usual element of a member form the short way, as FindMemberElement
// would find it: while MemberFormHolds (its structure and member's array as
// last found, under the look-up cache's rule; asked before its indexes are
// worked out), at whole indexes of an array of the usual kind within its
// bounds; false, with nothing done, otherwise.
[[gnu::always_inline]] inline bool MemberFormHolds(const MemberForm& form) {
  return form.Desc != nullptr && form.Marker != nullptr && FindStillHolds(form.Changes, form.Level);
}
[[gnu::always_inline]] inline bool UsualMemberElement(const MemberForm& form, int count, const int64_t* whole,
                                                      VarRef& element) {
  ArrayValues* a = count == form.Marker->Dims ? UsualBlock(*form.Desc, count) : nullptr;
  return a != nullptr && UsualElementAt(*a, *form.Desc, form.Scope, whole[0], count == 2 ? whole[1] : 0, element);
}
// Whether NAME of a member form now names a plain array (FindMemberElement
// would give -1), seen without raising anything.
bool MemberNamesPlainArray(MemberForm& form);
// The member's array descriptor of an "array().member" reference.
VariableRecord* FindStructMember(const StructureRef& ref);
// A TYPE or member name argument: a bare name, or a string expression.
Text ReadMemberArg();

// ---- Leaves, assignment and copy ----------------------------------------------
void FlattenStructValue(const StructureRef& ref, std::vector<StructLeaf>& list);
void FlattenStructType(const Text& path, const Text& suffix, const Text& typeName, std::vector<StructLeaf>& list);
bool AssignStructure(TextView text);
void CopyStructure(const StructureRef& destination, const StructureRef& source);

// ---- Call arguments and parameters ------------------------------------------------
// A structure argument at the cursor followed by ",", ")" or the end: out
// gets the number 0 and the structure source as SourceName.
bool ParseStructArgument(ValueRecord& out, ArgumentSource& source);
// Makes a parameter declared AS a TYPE, standing for the caller's structure
// (or one element of a structure array) for the whole call; false after an
// error.
bool BindStructArgument(int scope, const Text& param, const Text& typeName, bool isArray, const ArgumentSource* arg,
                        const Text& routine, int position);
