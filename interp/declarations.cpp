// The reading of a program's top-level declarations: each DIM and CONST
// outside the routines gives the names it will declare, with their types as
// far as the text tells them. Nothing is evaluated and nothing is declared.
#include "interp/declarations.h"

#include <unordered_set>

#include "interp/exec.h"
#include "interp/loader.h"
#include "interp/parse.h"
#include "interp/structs.h"
#include "interp/variables.h"

using namespace std::literals;

std::vector<DeclaredGlobal> DeclaredGlobals;

namespace {

Text TypeWord(int kind, int isInteger) {
  return kind == 1 ? Text(u"STRING") : isInteger ? Text(u"INTEGER") : Text(u"FLOAT");
}

// Collects the declarations; the first of each key counts.
class Reader {
 public:
  void Add(const Text& key, const Text& type) {
    if (seen_.insert(key).second) DeclaredGlobals.push_back({key, type});
  }

 private:
  std::unordered_set<Text> seen_;
};

// After the name: past its bounds, if it has them (the cursor on the "(");
// true when it had them.
bool SkipBounds() {
  if (PeekCode() != u'(') return false;
  int close = 0;
  CountBracketArguments(ParseText, ParsePos, close);
  ParsePos = close > 0 ? close + 1 : ParseEnd + 1;
  return true;
}

// One name of a DIM with what stands after it: bounds, LENGTH, AS and a
// type or a structure's TYPE, an initial value. `typed`: the type the
// statement gave before its names.
void ReadDimName(const Text& piece, bool typed, int typedKind, int typedInteger, Reader& reader) {
  SetParseText(piece);
  const Text name = ReadName();
  if (name.empty()) return;
  const bool array = SkipBounds();
  int kind, isInteger;
  TypeFromSuffix(name, kind, isInteger);
  if (typed) {
    kind = typedKind;
    isInteger = typedInteger;
  }
  Text type = TypeWord(kind, isInteger);
  const Text tail = UpperCase(RestOfStatement());
  if (const int as = FindWordOutsideQuotes(tail, u"AS"); as > 0) {
    SetParseText(TextView(tail).substr(size_t(as - 1 + 2)));
    const Text word = ReadName();
    if (word == u"INTEGER"sv || word == u"FLOAT"sv || word == u"STRING"sv) {
      type = word;
    } else if (TypeMap.count(word)) {
      reader.Add(name + u"{}", u"STRUCT");
      return;
    }
  }
  reader.Add(array ? name + u"()" : name, type);
}

void ReadDim(Reader& reader) {
  int typedKind = 0, typedInteger = 0;
  const bool typed = ReadLeadingType(typedKind, typedInteger);
  std::vector<Text> pieces;
  SplitArguments(RestOfStatement(), pieces);
  for (const Text& piece : pieces) ReadDimName(piece, typed, typedKind, typedInteger, reader);
}

// A constant without a suffix takes its value's type: a string when the
// value starts with a string or a name ending in "$".
void ReadConst(Reader& reader) {
  std::vector<Text> pieces;
  SplitArguments(RestOfStatement(), pieces);
  for (const Text& piece : pieces) {
    SetParseText(piece);
    const Text name = ReadName();
    if (name.empty() || !MatchChar(u'=')) continue;
    int kind, isInteger;
    TypeFromSuffix(name, kind, isInteger);
    const char16_t last = name.back();
    if (last != u'$' && last != u'%' && last != u'!') {
      const Text first = PeekCode() == u'"' ? Text(u"$") : ReadName();
      kind = !first.empty() && first.back() == u'$' ? 1 : 0;
      isInteger = 0;
    }
    reader.Add(name, u"CONST " + TypeWord(kind, isInteger));
  }
}

}  // namespace

void ReadDeclaredGlobals() {
  DeclaredGlobals.clear();
  ParseCursor saved = SaveParseCursor();
  // The names take the type OPTION DEFAULT will have given them when the
  // run reaches their statement.
  const int runDefault = OptionDefault;
  OptionDefault = 0;
  Reader reader;
  Text word;
  for (int i = 1; i <= StatementCount; ++i) {
    SetParseText(StatementTable[i].Text);
    ReadNameInto(word);
    if (word == u"SUB"sv || word == u"FUNCTION"sv) {
      if (StatementTable[i].Partner > i) i = StatementTable[i].Partner;
    } else if (word == u"OPTION"sv) {
      if (MatchKeyword(u"DEFAULT")) OptionDefault = ReadDefaultType();
    } else if (word == u"DIM"sv) {
      ReadDim(reader);
    } else if (word == u"CONST"sv) {
      ReadConst(reader);
    }
  }
  OptionDefault = runDefault;
  RestoreParseCursor(saved);
}
