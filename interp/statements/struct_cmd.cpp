// STRUCT statement forms and the STRUCT( ) function.
#include "interp/statements/struct_cmd.h"

#include "board/services.h"
#include "interp/values/arrays.h"
#include "interp/statements/arrays_ops.h"
#include "interp/run/console_model.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/run/long_work.h"
#include "interp/program/parse.h"
#include "interp/expressions/regex.h"
#include "interp/values/struct_layout.h"

using namespace std::literals;

namespace {

// ---- COPY, CLEAR, SWAP ---------------------------------------------------------------

void CopyForm() {
  StructureRef source, destination;
  // ParseStructMember answers 1 for a whole structure and 2 for a member across an array's
  // elements, as the forms below use it. ErrorPending is tested before raising, so a message the
  // parser has already set is not replaced by the general one.
  if (ParseStructMember(source) != 1) {
    if (!ErrorPending) RaiseError("Source must be a structure variable");
    return;
  }
  if (!MatchKeyword(u"TO")) {
    RaiseError("Use STRUCT COPY source TO destination");
    return;
  }
  if (ParseStructMember(destination) != 1) {
    if (!ErrorPending) RaiseError("Destination must be a structure variable");
    return;
  }
  // The end of the statement is checked before anything is copied, so trailing text leaves the
  // destination as it was.
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (source.IsWholeArray != destination.IsWholeArray) {
    RaiseError("STRUCT COPY: use () on both, or single elements on both");
    return;
  }
  if (source.TypeName != destination.TypeName) {
    RaiseError("Structure type mismatch");
    return;
  }
  // Only a smaller destination is refused: 10 records may go into an array of 20, but not 20 into
  // 10. The totals are compared, not the dimensions one by one.
  if (source.IsWholeArray && ArrayElementCount(destination.Dims, destination.Bound1, destination.Bound2) <
                                 ArrayElementCount(source.Dims, source.Bound1, source.Bound2)) {
    RaiseError("STRUCT COPY: the destination array is smaller than the source");
    return;
  }
  CopyStructure(destination, source);
}

// A whole structure variable as the statement's last argument; false after
// an error (the message when it is something else).
bool ReadLastStructure(StructureRef& ref, const char* notAStructure) {
  if (ParseStructMember(ref) != 1) {
    if (!ErrorPending) RaiseError(notAStructure);
    return false;
  }
  ExpectStatementEnd();
  return !ErrorPending;
}

// Flattens the structure, nested members included, into its leaf variables and stores an empty
// string or 0 in each according to its kind.
void ClearForm() {
  StructureRef ref;
  if (!ReadLastStructure(ref, "Expected a structure variable")) return;
  std::vector<StructLeaf> leaves;
  FlattenStructValue(ref, leaves);
  ValueRecord empty;
  for (const StructLeaf& leaf : leaves) {
    // Stops on a failed flattening as well as on a failed store in the previous round; leaves
    // cleared before the failure stay cleared.
    if (ErrorPending) return;
    if (leaf.Kind == 1) empty.SetString(Text());
    else empty.SetFloat(0);
    StoreVariableInScope(ref.Scope, leaf.Key, leaf.Kind, leaf.IsInteger, empty);
  }
}

// Unlike COPY, SWAP takes no whole arrays, so a reference written with () is refused even though
// it parses as a structure.
bool ReadSwapOperand(StructureRef& ref) {
  if (ParseStructMember(ref) != 1 || ref.IsWholeArray) {
    if (!ErrorPending) RaiseError("Expected a structure variable or element");
    return false;
  }
  return true;
}

// Swaps leaf by leaf. Both lists come from the same type, checked above the flattening, so
// position k names the same member in each.
void SwapForm() {
  StructureRef a, b;
  if (!ReadSwapOperand(a)) return;
  if (!MatchChar(u',')) {
    RaiseError("Use STRUCT SWAP var1, var2");
    return;
  }
  if (!ReadSwapOperand(b)) return;
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (a.TypeName != b.TypeName) {
    RaiseError("Structure type mismatch");
    return;
  }
  std::vector<StructLeaf> leavesA, leavesB;
  FlattenStructValue(a, leavesA);
  if (!ErrorPending) FlattenStructValue(b, leavesB);
  ValueRecord va, vb;
  for (size_t k = 0; k < leavesA.size() && k < leavesB.size() && !ErrorPending; ++k) {
    // Both values are read before either is stored, since the first store overwrites the value
    // that b has to receive. Swapping a variable with itself therefore changes nothing.
    LoadVarValue(a.Scope, leavesA[k].Key, leavesA[k].Kind, va);
    LoadVarValue(b.Scope, leavesB[k].Key, leavesB[k].Kind, vb);
    StoreVariableInScope(a.Scope, leavesA[k].Key, leavesA[k].Kind, leavesA[k].IsInteger, vb);
    if (!ErrorPending) StoreVariableInScope(b.Scope, leavesB[k].Key, leavesB[k].Kind, leavesB[k].IsInteger, va);
  }
}

// ---- SORT, EXTRACT, INSERT -------------------------------------------------------------

void SortForm() {
  StructureRef ref;
  // Here 2 is the wanted answer: the sort key must be a member named across the array, as in
  // a().n.
  if (ParseStructMember(ref) != 2) {
    if (!ErrorPending) RaiseError("Use STRUCT SORT array().member [, flags]");
    return;
  }
  int64_t flags = 0;
  if (MatchChar(u',')) {
    double raw = EvalNumber();
    if (ErrorPending) return;
    flags = RoundHalfAway(raw);
  }
  ExpectStatementEnd();
  if (ErrorPending) return;
  // Only the low byte of the rounded flags is passed on, so 258 acts as 2. CompareStructMembers
  // gives the bits their meaning.
  StructSortArray(ref, int(flags & 0xFF));
}

// EXTRACT (toArray) and INSERT once both references are read.
void MoveMemberValues(const StructureRef& ref, int arrayScope, bool toArray, const char* word) {
  ExpectStatementEnd();
  if (ErrorPending) return;
  // LastArrayName is shared parser state: it must still name the array the caller read with
  // ParseArrayArg, which is why callers come here straight after reading their operands.
  const Text arrayName = LastArrayName;
  VariableRecord* member = FindStructMember(ref);
  if (!member) return;
  // The kind and integer flag are copied out, so the loop below does not lean on a record pointer
  // while it stores into variables.
  const int memberKind = member->Kind, memberInteger = member->IsInteger;
  auto& arrayMap = ScopeTable[arrayScope].Variables;
  auto desc = arrayMap.find(arrayName + u"()");
  if (desc == arrayMap.end()) {
    RaiseError(u"Array " + arrayName + u" is not declared (use DIM " + arrayName + u"(n))");
    return;
  }
  // The shape is held by value for the same reason: the checks and the loop need no reference into
  // the scope's map.
  const VariableRecord array = ShapeOf(desc->second);
  const Text formWord = BytesToText(word);
  if (array.Dims != 1) {
    RaiseError(u"STRUCT " + formWord + u" needs a one-dimensional array");
    return;
  }
  const int64_t count = ArrayElementCount(ref.Dims, ref.Bound1, ref.Bound2);
  if (count != ArrayElementCount(1, array.Bound1, 0)) {
    RaiseError(u"STRUCT " + formWord + u": both arrays must have the same number of elements");
    return;
  }
  // Nothing is converted: an integer member and a floating-point array are refused although both
  // are numeric.
  if (memberKind != array.Kind || memberInteger != array.IsInteger) {
    RaiseError(u"STRUCT " + formWord + u": the member and the array must be the same type");
    return;
  }
  const Text memberPath = ref.Path + u"." + ref.Member;
  ValueRecord value;
  for (int64_t i = 0; i < count && !ErrorPending; ++i) {
    // The element's index goes at the end of the full member path, not after the structure's name:
    // with path P, member X, base 1 and i = 2 the key is P.X(3). The plain array's key is built
    // from the flat position i instead.
    const Text memberKey = memberPath + u"(" + IntToText(OptionBase + i) + u")";
    const Text arrayKey = ArrayElementName(arrayName, 1, array.Bound1, i);
    if (toArray) {
      LoadVarValue(ref.Scope, memberKey, memberKind, value);
      StoreVariableInScope(arrayScope, arrayKey, array.Kind, array.IsInteger, value);
    } else {
      LoadVarValue(arrayScope, arrayKey, array.Kind, value);
      StoreVariableInScope(ref.Scope, memberKey, memberKind, memberInteger, value);
    }
  }
}

// Reads the structure member first and the plain array second, then leaves the checks and the
// copying to MoveMemberValues.
void ExtractForm() {
  StructureRef ref;
  if (ParseStructMember(ref) != 2 || !MatchChar(u',')) {
    if (!ErrorPending) RaiseError("Use STRUCT EXTRACT structarray().member, destarray()");
    return;
  }
  int arrayScope = 0;
  if (!ParseArrayArg(arrayScope) || ErrorPending) return;
  MoveMemberValues(ref, arrayScope, true, "EXTRACT");
}

// The operands come in the opposite order to EXTRACT. The array pointer only shows that an array
// was read; MoveMemberValues finds the descriptor again by name and scope.
void InsertForm() {
  int arrayScope = 0;
  VariableRecord* array = ParseArrayArg(arrayScope);
  StructureRef ref;
  if (!array || !MatchChar(u',') || ParseStructMember(ref) != 2) {
    if (!ErrorPending) RaiseError("Use STRUCT INSERT srcarray(), structarray().member");
    return;
  }
  MoveMemberValues(ref, arrayScope, false, "INSERT");
}

// ---- PRINT --------------------------------------------------------------------------------

Text ValueText(const ValueRecord& value) {
  // The quotes make an empty string visible as "" in the listing and tell the text "5" from the
  // number 5.
  if (value.Kind() == 1) return u"\"" + value.Str() + u"\"";
  return FormatValue(value);
}

void PrintForm() {
  StructureRef ref;
  if (!ReadLastStructure(ref, "Expected a structure variable")) return;
  // The heading shows the path in lower case, while the look-ups keep using ref.Path unchanged.
  const Text header = LowerCase(ref.Path);
  if (ref.IsWholeArray) {
    const int64_t count = ArrayElementCount(ref.Dims, ref.Bound1, ref.Bound2);
    // A record's lines cost about a thousand steps of a computation.
    WorkMeter meter(WindowServingCheck());
    // The loop also ends when the meter's Add answers false, so a long listing can be cut short
    // between two records but not inside one.
    for (int64_t k = 0; k < count && !ErrorPending && meter.Add(1024); ++k) {
      const Text index = ArrayElementName(Text(), ref.Dims, ref.Bound1, k);
      ConsolePrintNow(header + index + u":");
      StructPrint(ref.Scope, ref.Path, index, ref.TypeName, Text());
    }
    return;
  }
  // A plain structure variable has an empty Index and gets no heading, only its member lines.
  if (!ref.Index.empty()) ConsolePrintNow(header + ref.Index + u":");
  StructPrint(ref.Scope, ref.Path, ref.Index, ref.TypeName, Text());
}

// Walks the type's members in their defined order and calls itself for nested types. `path` and
// `suffix` build the variable's key, while `prefix` builds the text shown; the two differ once an
// index is involved.
void StructPrintLevel(int scope, const Text& path, const Text& suffix, const Text& typeName, const Text& prefix,
                      int depth) {
  const TypeDefinition* def = FindType(typeName);
  // The depth limit ends the recursion for types nested too deeply, with the same message as an
  // unknown type.
  if (!def || depth > kMaxTypeDepth) {
    RaiseError("Structure type not found");
    return;
  }
  ValueRecord value;
  for (const TypeMember& m : def->Members) {
    if (ErrorPending) return;
    const Text p = path + u"." + m.Key;
    // A key carries its index at the very end. When `suffix` already holds one, the member is read
    // once with it; only without a suffix is an array member run through all its elements.
    const bool eachElement = m.Dims > 0 && suffix.empty();
    const int64_t count = eachElement ? ArrayElementCount(m.Dims, m.Bound1, m.Bound2) : 1;
    if (m.IsNested) {
      for (int64_t e = 0; e < count && !ErrorPending; ++e) {
        // For element (1) of a nested array B in P, member C is loaded from key P.B.C(1) but shown
        // as .B(1).C, because the index travels on in `suffix` and is also written into the
        // prefix.
        const Text index = eachElement ? ArrayElementName(Text(), m.Dims, m.Bound1, e) : suffix;
        StructPrintLevel(scope, p, index, m.NestedType,
                         prefix + u"." + m.WrittenName + (eachElement ? index : Text()), depth + 1);
      }
      continue;
    }
    // All elements of an array member share one line, such as .V = 1, 2, 3.
    Text line = prefix + u"." + m.WrittenName + u" = ";
    for (int64_t e = 0; e < count; ++e) {
      const Text index = eachElement ? ArrayElementName(Text(), m.Dims, m.Bound1, e) : suffix;
      LoadVarValue(scope, p + index, m.Kind, value);
      if (e > 0) line += u", ";
      line += ValueText(value);
    }
    ConsolePrintNow(line);
  }
}

// ---- SAVE and LOAD ---------------------------------------------------------------------

// Largest image one STRUCT SAVE or LOAD handles in one go.
constexpr int64_t kMaxImageBytes = kMaxProgramSize;

// SAVE and LOAD share the parsing and the size checks and part ways only once the image size is
// known to be acceptable.
void SaveLoadForm(bool save) {
  const char* word = save ? "SAVE" : "LOAD";
  int n = ParseOpenFileNumber();
  if (n <= 0 || n > kFileSlots) {
    if (!ErrorPending) RaiseError("File number must be 1 to 10");
    return;
  }
  if (FileTable[n].Kind != 1) {
    RaiseError("Not a disk file");
    return;
  }
  if (!MatchChar(u',')) {
    RaiseError(u"Use STRUCT " + BytesToText(word) + u" #n, variable");
    return;
  }
  StructureRef ref;
  if (!ReadLastStructure(ref, "Cannot save/load a structure member: use the whole structure")) return;
  // The size comes from the type and the element count alone, so an unknown type or an oversized
  // structure is refused before the file is read or written.
  const int64_t size = StructureImageSize(ref);
  if (size < 0) {
    RaiseError("Structure type not found");
    return;
  }
  if (size > kMaxImageBytes) {
    RaiseError(u"STRUCT " + BytesToText(word) + u": the structure is too large (more than 16MB)");
    return;
  }
  std::string image;
  if (save) {
    // The whole image is made first: a fault while it is made writes nothing.
    if (!BuildStructureImage(ref, image)) return;
    if (!WriteFileBytes(n, image)) RaiseError(u"STRUCT SAVE: could not write to file #" + IntToText(n));
    return;
  }
  image = ReadFileBytes(n, size_t(size));
  // A short read is refused before any variable changes: if 40 bytes arrive for a 64-byte
  // structure, the program keeps its old values. An error raised by the read itself keeps its own
  // message.
  if (int64_t(image.size()) < size) {
    if (!ErrorPending)
      RaiseError(u"STRUCT LOAD: the file ends before the structure does (" + IntToText(int64_t(image.size())) +
                 u" of " + IntToText(size) + u" bytes)");
    return;
  }
  LoadStructureImage(ref, image);
}

// ---- STRUCT( ) --------------------------------------------------------------------------

bool CloseFunction() {
  // Callers assign the function's result only after this succeeds, so a missing parenthesis yields
  // an error and not a value.
  if (MatchChar(u')')) return true;
  if (!ErrorPending) RaiseError("Expected )");
  return false;
}

// Answers the index of the first matching element, or -1. A fourth argument, the size variable,
// switches from exact comparison to a regular expression search and receives the match length.
void FindFunction(ValueRecord& result) {
  StructureRef ref;
  if (ParseStructMember(ref) != 2) {
    if (!ErrorPending) RaiseError("Expected a structure array, e.g. STRUCT(FIND a().member, value)");
    return;
  }
  VariableRecord* member = FindStructMember(ref);
  if (!member) return;
  const int memberKind = member->Kind;
  if (!MatchChar(u',')) {
    RaiseError("Use STRUCT(FIND array().member, value)");
    return;
  }
  ValueRecord value;
  EvalExpression(value);
  if (ErrorPending) return;
  int64_t start = OptionBase;
  bool pattern = false;
  Text sizeKey;
  int sizeScope = 0;
  if (MatchChar(u',')) {
    // The start may be left empty, as in STRUCT(FIND a().n, v, , size): a comma straight away
    // keeps the default start and goes on to the size variable.
    if (PeekCode() != u',') {
      double raw = EvalNumber();
      if (ErrorPending) return;
      start = RoundHalfAway(raw);
    }
    if (MatchChar(u',')) {
      VarRef size = ParseVariableRef();
      if (ErrorPending || !size) return;
      if (size.Kind() != 0) {
        RaiseError("Size variable must be numeric");
        return;
      }
      // Key and scope are kept in place of the reference, and the variable is looked up again
      // after the search, so no reference has to stay valid while elements are loaded. They are
      // copied at once because they are shared parser state.
      sizeKey = LastRefKey;
      sizeScope = LastRefScope;
      pattern = true;
    }
  }
  if (!CloseFunction()) return;
  if (!pattern) {
    if (memberKind == 1 && value.Kind() != 1) {
      RaiseError("Type mismatch: expected string value");
      return;
    }
    if (memberKind == 0 && value.Kind() != 0) {
      RaiseError("Type mismatch: expected numeric value");
      return;
    }
  } else {
    if (memberKind != 1) {
      RaiseError("Regex search only works with string members");
      return;
    }
    if (value.Kind() != 1) {
      RaiseError("Regex pattern must be a string");
      return;
    }
  }
  // A start below the array's base is raised to it. One above the upper bound is left alone: the
  // loop then does not run and the answer is -1.
  if (start < OptionBase) start = OptionBase;
  const Text keyPath = ref.Path + u"." + ref.Member + u"(";
  int64_t found = -1, matchLength = 0;
  ValueRecord element;
  // i is the index as the program writes it, not a flat position from 0, so `found` needs no
  // conversion by OPTION BASE.
  for (int64_t i = start; i <= ref.Bound1 && found < 0; ++i) {
    LoadVarValue(ref.Scope, keyPath + IntToText(i) + u")", memberKind, element);
    if (!pattern) {
      // Strings must match in full, including case, and numbers must be exactly equal, with no
      // tolerance for rounding.
      if (memberKind == 1 ? element.Str() == value.Str() : element.Number() == value.Number()) found = i;
      continue;
    }
    int64_t length = 0;
    int64_t at = RegexSearch(element.Str(), value.Str(), 1, length);
    if (ErrorPending) {
      // The message is copied before ClearError, then raised again in this function's wording with
      // only the leading phrase exchanged. Errors that begin otherwise pass through unchanged.
      Text message = ErrorMessage;
      const Text prefix = u"Bad regular expression: ";
      if (message.compare(0, prefix.size(), prefix) == 0) {
        ClearError();
        RaiseError(u"Bad regex pattern: " + message.substr(prefix.size()));
      }
      return;
    }
    if (at > 0) {
      found = i;
      matchLength = length;
    }
  }
  // The size variable is also written when nothing matched, and then gets 0, so a length from an
  // earlier search does not linger.
  if (pattern) {
    VarRef size = RefindVariable(sizeScope, sizeKey);
    if (!size) return;
    ValueRecord length;
    MakeNumberValue(length, double(matchLength));
    AssignVariable(size, length);
    if (ErrorPending) return;
  }
  MakeNumberValue(result, double(found));
}

// Handles SIZEOF, OFFSET and TYPE through one call, StructMemberOffset: its return value is the
// type's size, negative for an unknown type, and the two pointers receive a member's offset and
// type code.
void LayoutFunction(const Text& word, ValueRecord& result) {
  Text typeName = ReadMemberArg();
  if (ErrorPending) return;
  if (word == u"SIZEOF"sv) {
    int64_t size = StructMemberOffset(typeName, Text(), nullptr, nullptr);
    if (size < 0) {
      RaiseError("Structure type not found");
      return;
    }
    // Reaching the limit already counts as too large, so a size equal to kMaxStructBytes is not a
    // usable one.
    if (size >= kMaxStructBytes) {
      RaiseError("Structure too large");
      return;
    }
    if (CloseFunction()) MakeNumberValue(result, double(size));
    return;
  }
  if (!MatchChar(u',')) {
    RaiseError(u"Use STRUCT(" + word + u" type$, member$)");
    return;
  }
  Text member = ReadMemberArg();
  if (ErrorPending) return;
  // The offset starts at -1 so that an unknown member can be told from an unknown type, which
  // shows in the returned size instead.
  int64_t offset = -1;
  int code = 0;
  const int64_t size = StructMemberOffset(typeName, member, &offset, &code);
  if (size < 0) {
    RaiseError("Structure type not found");
    return;
  }
  if (size >= kMaxStructBytes) {
    RaiseError("Structure too large");
    return;
  }
  if (offset < 0) {
    RaiseError(u"Unknown structure member " + member);
    return;
  }
  if (CloseFunction()) MakeNumberValue(result, word == u"OFFSET"sv ? double(offset) : double(code));
}

}  // namespace

void StructPrint(int scope, const Text& path, const Text& suffix, const Text& typeName, const Text& prefix) {
  StructPrintLevel(scope, path, suffix, typeName, prefix, 0);
}

// Answers whether element a must stand strictly before element b. Equal keys give false both ways,
// which the sort relies on to keep their order. Flag 1 sorts descending, 2 ignores case and 4 puts
// empty strings last; numbers heed only flag 1.
bool CompareStructMembers(int64_t a, int64_t b, bool isString, int flags, const std::vector<double>& keyNumbers,
                          const std::vector<Text>& keyTexts) {
  const bool descending = (flags & 1) != 0;
  if (!isString) return descending ? keyNumbers[a] > keyNumbers[b] : keyNumbers[a] < keyNumbers[b];
  const Text& ta = keyTexts[a];
  const Text& tb = keyTexts[b];
  // Decided before the direction is looked at, so empty strings come last in descending order too.
  // Two empty strings fall through and compare as equal.
  if (flags & 4) {
    if (ta.empty() && !tb.empty()) return false;
    if (!ta.empty() && tb.empty()) return true;
  }
  if (flags & 2) {
    Text ua = UpperCase(ta), ub = UpperCase(tb);
    return descending ? ua > ub : ua < ub;
  }
  return descending ? ta > tb : ta < tb;
}

// Reads every record into memory, sorts a list of positions by the key member, then writes the
// records back in that order. No variable is stored until all reading and sorting is done, so an
// error while reading leaves the array untouched.
void StructSortArray(const StructureRef& ref, int flags) {
  VariableRecord* member = FindStructMember(ref);
  if (!member) return;
  const int keyKind = member->Kind;
  const bool isString = keyKind == 1;
  const Text keyPath = ref.Path + u"." + ref.Member;
  const int64_t count = ArrayElementCount(ref.Dims, ref.Bound1, ref.Bound2);
  if (count < 2) return;
  std::vector<std::vector<StructLeaf>> leaves(static_cast<size_t>(count));
  std::vector<std::vector<ValueRecord>> rows(static_cast<size_t>(count));
  std::vector<double> keyNumbers(static_cast<size_t>(count));
  std::vector<Text> keyTexts(static_cast<size_t>(count));
  ValueRecord key;
  int64_t total = 0;
  for (int64_t i = 0; i < count; ++i) {
    const Text index = u"(" + IntToText(OptionBase + i) + u")";
    FlattenStructType(ref.Path, index, ref.TypeName, leaves[i]);
    if (ErrorPending) return;
    total += int64_t(leaves[i].size());
    // The running total bounds the memory used, and is tested before the element's values are
    // loaded. With 6 leaves a record and the limit of 1048576, the 174763rd record brings it to
    // 1048578 and stops the sort.
    if (total > kMaxStructLeaves) {
      RaiseError("Structure too large (more than 1048576 values)");
      return;
    }
    rows[i].resize(leaves[i].size());
    for (size_t k = 0; k < leaves[i].size(); ++k)
      LoadVarValue(ref.Scope, leaves[i][k].Key, leaves[i][k].Kind, rows[i][k]);
    LoadVarValue(ref.Scope, keyPath + index, keyKind, key);
    keyNumbers[i] = key.Number();
    keyTexts[i] = key.Str();
  }
  std::vector<int64_t> order(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) order[i] = i;
  // Insertion sort on positions, not on the records themselves. Keys 30, 10, 20 start as order 0,
  // 1, 2, become 1, 0, 2 and end as 1, 2, 0. A position moves only past strictly later keys, so
  // equal keys keep their order.
  for (int64_t j = 1; j < count; ++j) {
    int64_t x = order[j];
    int64_t k = j - 1;
    while (k >= 0 && CompareStructMembers(x, order[k], isString, flags, keyNumbers, keyTexts)) {
      order[k + 1] = order[k];
      --k;
    }
    order[k + 1] = x;
  }
  // order[k] is the old position of the record that belongs at k: with order 1, 2, 0, element 0
  // receives old record 1. The keys come from the target element and the values from the saved
  // row, matched by leaf position.
  for (int64_t k = 0; k < count && !ErrorPending; ++k) {
    const std::vector<StructLeaf>& target = leaves[k];
    const std::vector<ValueRecord>& row = rows[order[k]];
    for (size_t l = 0; l < target.size() && l < row.size() && !ErrorPending; ++l)
      StoreVariableInScope(ref.Scope, target[l].Key, target[l].Kind, target[l].IsInteger, row[l]);
  }
}

int64_t StructureImageSize(const StructureRef& ref) {
  int64_t one = StructMemberOffset(ref.TypeName, Text(), nullptr, nullptr);
  if (one < 0 || !ref.IsWholeArray) return one;
  int64_t count = ArrayElementCount(ref.Dims, ref.Bound1, ref.Bound2);
  // Dividing first keeps the product from overflowing. Were the limit 25, three records of 10
  // bytes would give 25 / 3 = 8, and as 10 exceeds 8 the limit itself is returned.
  if (count > 0 && one > kMaxStructBytes / count) return kMaxStructBytes;
  return one * count;
}

namespace {

// Every element suffix of a reference, in flat order.
std::vector<Text> ElementSuffixes(const StructureRef& ref) {
  std::vector<Text> suffixes;
  if (!ref.IsWholeArray) {
    // A single structure yields exactly one suffix, empty for a plain variable, so callers loop
    // the same way for both cases.
    suffixes.push_back(ref.Index);
    return suffixes;
  }
  const int64_t count = ArrayElementCount(ref.Dims, ref.Bound1, ref.Bound2);
  for (int64_t k = 0; k < count; ++k) suffixes.push_back(ArrayElementName(Text(), ref.Dims, ref.Bound1, k));
  return suffixes;
}

}  // namespace

bool BuildStructureImage(const StructureRef& ref, std::string& image) {
  image.clear();
  // `pos` runs on across the elements, placing each record after the one before it. After a false
  // return the image may be partly filled and must not be used.
  size_t pos = 0;
  for (const Text& suffix : ElementSuffixes(ref))
    if (!TransferStructureBytes(image, pos, StructTransfer::Write, ref.Scope, ref.Path, suffix, ref.TypeName))
      return false;
  return !ErrorPending;
}

bool LoadStructureImage(const StructureRef& ref, const std::string& image) {
  const std::vector<Text> suffixes = ElementSuffixes(ref);
  // The transfer works on a string that its Write mode fills, so the constant image is copied to
  // be passed to it.
  std::string bytes = image;
  // The Check pass covers every element before the Read pass begins, so a fault found in the last
  // record stops the load before the first is stored. Each pass starts again at byte 0.
  for (StructTransfer mode : {StructTransfer::Check, StructTransfer::Read}) {
    size_t pos = 0;
    for (const Text& suffix : suffixes)
      if (!TransferStructureBytes(bytes, pos, mode, ref.Scope, ref.Path, suffix, ref.TypeName)) return false;
  }
  return !ErrorPending;
}

void StructCommand(TextView rest) {
  // Sets the shared parse position that ReadName and then the chosen form read on from; the forms
  // take no text of their own.
  SetParseText(rest);
  Text word = ReadName();
  if (word == u"COPY"sv) CopyForm();
  else if (word == u"CLEAR"sv) ClearForm();
  else if (word == u"SWAP"sv) SwapForm();
  else if (word == u"SORT"sv) SortForm();
  else if (word == u"EXTRACT"sv) ExtractForm();
  else if (word == u"INSERT"sv) InsertForm();
  else if (word == u"PRINT"sv) PrintForm();
  else if (word == u"SAVE"sv) SaveLoadForm(true);
  else if (word == u"LOAD"sv) SaveLoadForm(false);
  else RaiseError("STRUCT supports COPY, CLEAR, SWAP, SORT, EXTRACT, INSERT, PRINT, SAVE and LOAD");
}

void StructFunction(ValueRecord& result) {
  // The result is a number from the start, so each error return leaves 0 in it rather than
  // whatever the record held before.
  MakeNumberValue(result, 0);
  if (!ExpectChar(u'(')) return;
  Text word = ReadName();
  if (word == u"FIND"sv) FindFunction(result);
  else if (word == u"SIZEOF"sv || word == u"OFFSET"sv || word == u"TYPE"sv) LayoutFunction(word, result);
  else RaiseError("STRUCT( ) supports FIND, SIZEOF, OFFSET and TYPE");
}
