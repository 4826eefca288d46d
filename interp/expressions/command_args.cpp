#include "interp/expressions/command_args.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "interp/expressions/decoded_expr.h"
#include "interp/expressions/eval.h"
#include "interp/expressions/statement_operand.h"
#include "interp/program/loader.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/statements/arrays_ops.h"
#include "interp/statements/data.h"
#include "interp/values/arrays.h"
#include "interp/values/value.h"
#include "interp/values/variables.h"

// One argument of a kept list: its text-free tree (none when it is empty or
// only the text can read it), and where it lies, from the list's start:
// its first character and the comma after it (or the end).
struct KeptSlot {
  TextFreeTree Tree;
  int From = 0;
  int End = 0;
  char16_t First = 0;
  bool Empty = false;
  // Whether it starts with "name()", a whole array or more.
  bool LeadsWithArray = false;
  // Where it is a whole array, its place in the list's Arrays (-1 where
  // not): an index, so that a slot takes no more room than before.
  int16_t Array = -1;
  // The name it starts with, upper-cased, and whether nothing follows it.
  Text Word;
  bool WordOnly = false;
  // Written "#" and a number: the number's tree is in the list's
  // HashTrees at this index (-1 where not), run once the "#" is passed;
  // Tree has none.
  int16_t HashTree = -1;
};

struct KeptArguments {
  std::vector<KeptSlot> Slots;
  // The whole array arguments written "name()" (the name as ReadName reads
  // it), their finds kept as they run.
  mutable std::vector<ArrayHandle> Arrays;
  // The trees of the numbers written after "#".
  std::vector<TextFreeTree> HashTrees;
  // The arguments read as a variable to store into (READ's targets),
  // decoded as list targets at their first such read: by slot, none for a
  // slot never read so; one that does not decode is kept empty-named.
  mutable std::vector<std::shared_ptr<ListTarget>> Targets;
  bool EmptyBrackets = false;
  bool Usable = false;
};

// A sub-command word kept at its place: the word and how far it moved the
// cursor.
struct KeptName {
  Text Word;
  int Advance = 0;
  // The number a statement's classifier gave the word, once asked
  // (ReadKeptWordCode), and that classifier.
  int (*Classify)(const Text&) = nullptr;
  int Code = 0;
};

namespace {

PlaceMemo<KeptArguments> keptLists;
PlaceMemo<KeptName> keptNames;

// Whether the piece of the parse text from `from` to `end` (parse
// positions) is "name()" and nothing else, as ReadName and MatchChar read
// it, with the name. Moves the parse cursor.
bool WholeArrayPiece(int from, int end, Text& name, bool& leads) {
  ParsePos = from;
  ReadNameInto(name);
  leads = !name.empty() && MatchChar(u'(') && MatchChar(u')');
  if (!leads) return false;
  while (ParsePos < end && (ParseText[size_t(ParsePos - 1)] == u' ' || ParseText[size_t(ParsePos - 1)] == u'\t'))
    ++ParsePos;
  return ParsePos == end;
}

// The parse text from the cursor split at its commas outside brackets and
// quotes, each argument's expression decoded at its place in program
// statement `statement`. Not usable where the brackets or quotes do not
// close (the text then raises the error as it reads).
KeptArguments SplitArguments(int statement) {
  KeptArguments kept;
  const int start = ParsePos;
  const int base = ParseBase;
  const TextView rest = TextView(ParseText).substr(size_t(start - 1), size_t(ParseEnd - start + 1));
  kept.EmptyBrackets = HoldsEmptyBrackets(rest);
  std::vector<std::pair<int, int>> pieces;  // [from, end) within rest
  int depth = 0;
  bool quoted = false;
  size_t from = 0;
  for (size_t k = 0; k <= rest.size(); ++k) {
    if (k == rest.size() || (!quoted && depth == 0 && rest[k] == u',')) {
      pieces.emplace_back(int(from), int(k));
      from = k + 1;
      continue;
    }
    if (rest[k] == u'"') quoted = !quoted;
    else if (!quoted && rest[k] == u'(') ++depth;
    else if (!quoted && rest[k] == u')' && --depth < 0) return kept;
  }
  if (quoted || depth != 0) return kept;
  // The whole arrays first, while the parse text is the statement's.
  std::vector<int16_t> arrays(pieces.size(), -1);
  std::vector<bool> leads(pieces.size(), false);
  Text name;
  for (size_t k = 0; kept.EmptyBrackets && k < pieces.size() && kept.Arrays.size() < 0x7FFF; ++k) {
    bool lead = false;
    const bool whole = WholeArrayPiece(start + pieces[k].first, start + pieces[k].second, name, lead);
    leads[k] = lead;
    if (!whole) continue;
    arrays[k] = int16_t(kept.Arrays.size());
    kept.Arrays.emplace_back().Name = name;
  }
  ParsePos = start;
  const Text& source = StatementTable[size_t(statement)].Text;
  ParseCursor saved = SaveParseCursor();
  for (const auto& [pieceFrom, pieceEnd] : pieces) {
    KeptSlot slot;
    int first = pieceFrom;
    while (first < pieceEnd && (rest[size_t(first)] == u' ' || rest[size_t(first)] == u'\t')) ++first;
    slot.From = first;
    slot.End = pieceEnd;
    slot.Empty = first == pieceEnd;
    if (!slot.Empty) {
      slot.First = rest[size_t(first)];
      int word = first;
      while (word < pieceEnd && IsNameCode(rest[size_t(word)])) slot.Word += AsciiUpper(rest[size_t(word++)]);
      while (word < pieceEnd && (rest[size_t(word)] == u' ' || rest[size_t(word)] == u'\t')) ++word;
      slot.WordOnly = !slot.Word.empty() && word == pieceEnd;
      slot.Array = arrays[kept.Slots.size()];
      slot.LeadsWithArray = leads[kept.Slots.size()];
      if (slot.First == u'#' && kept.HashTrees.size() < 0x7FFF) {
        slot.HashTree = int16_t(kept.HashTrees.size());
        kept.HashTrees.push_back(DecodeOperand(statement, source, base + start + first, pieceEnd - first - 1).Tree);
      } else {
        slot.Tree = DecodeOperand(statement, source, base + start - 1 + first, pieceEnd - first).Tree;
      }
    }
    kept.Slots.push_back(slot);
  }
  RestoreParseCursor(saved);
  if (ErrorPending) ClearError();  // (the text raises it as it reads)
  kept.Usable = true;
  return kept;
}

// Whether the parse text is a place in the loaded program's statement, where
// what is read from it can be kept.
bool AtProgramPlace() {
  return ParseOwner >= 1 && ParseOwner <= StatementCount && ParseGeneration == ProgramGeneration && ParseBase >= 0 &&
         size_t(ParseBase) + size_t(ParseEnd) <= StatementTable[size_t(ParseOwner)].Text.size();
}

}  // namespace

bool HoldsEmptyBrackets(TextView text) {
  for (size_t k = text.find(u'('); k != TextView::npos; k = text.find(u'(', k)) {
    ++k;
    while (k < text.size() && (text[k] == u' ' || text[k] == u'\t')) ++k;
    if (k < text.size() && text[k] == u')') return true;
  }
  return false;
}

namespace {

// The name at the cursor as kept at its place of a program statement (read
// there the first time), the cursor moved past it.
KeptName& KeptNameHere() {
  auto* entry = keptNames.AtPlace(ParseOwner, ParseBase + ParsePos - 1, size_t(ParseEnd - ParsePos + 1));
  if (!entry->Known) {
    KeptName name;
    const int from = ParsePos;
    ReadNameInto(name.Word);
    name.Advance = ParsePos - from;
    ParsePos = from;
    PlaceMemo<KeptName>::Keep(entry, std::move(name));
  }
  ParsePos += entry->Value.Advance;
  return entry->Value;
}

}  // namespace

// Where the parse text is not a program statement's, the text is read.
const Text& ReadKeptName() {
  static Text read;
  if (!AtProgramPlace()) {
    ReadNameInto(read);
    return read;
  }
  return KeptNameHere().Word;
}

int ReadKeptWordCode(int (*classify)(const Text&), Text& word) {
  if (!AtProgramPlace()) {
    ReadNameInto(word);
    return classify(word);
  }
  KeptName& kept = KeptNameHere();
  if (kept.Classify != classify) {
    kept.Code = classify(kept.Word);
    kept.Classify = classify;
  }
  word = kept.Word;
  return kept.Code;
}

// A name with a type character after it is not one of the words, but
// MatchKeyword takes the keyword before the character: the text decides it,
// as it always did.
int MatchKeptWord(std::initializer_list<TextView> words) {
  const int from = ParsePos;
  const Text& name = ReadKeptName();
  int k = 0;
  for (const TextView w : words) {
    if (TextView(name) == w) return k;
    ++k;
  }
  ParsePos = from;
  if (!name.empty() && (name.back() == u'%' || name.back() == u'!' || name.back() == u'$')) {
    const TextView stem = TextView(name).substr(0, name.size() - 1);
    k = 0;
    for (const TextView w : words) {
      if (stem == w && MatchKeyword(w)) return k;
      ++k;
    }
  }
  return -1;
}

// A cursor already past the text's end has nothing to read; anything else
// is an empty list's end, or the text's error.
void ExpectKeptEnd() {
  if (ParsePos > ParseEnd) return;
  CommandArguments a;
  a.ExpectEnd();
}

// A list is kept by its place: the same statement text gives the same split.
CommandArguments::CommandArguments() {
  if (!AtProgramPlace())
    return;
  auto* entry = keptLists.AtPlace(ParseOwner, ParseBase + ParsePos - 1, size_t(ParseEnd - ParsePos + 1));
  if (!entry->Known) PlaceMemo<KeptArguments>::Keep(entry, SplitArguments(ParseOwner));
  if (!entry->Value.Usable) return;
  kept_ = &entry->Value;
  statement_ = ParseOwner;
  start_ = ParsePos;
  after_ = kept_->Slots[0].Empty;
  mayHoldArrays_ = kept_->EmptyBrackets;
}

// Where the row stands at its first argument, the cursor starts before it.
CommandArguments::CommandArguments(const std::vector<RowArgument>& row) : row_(&row), mayHoldArrays_(false) {
  after_ = row.empty() || row[0].Empty;
}

namespace {

// A number written so that reading it back gives the same value.
void AppendNumberText(Text& out, double value) {
  char buffer[40];
  auto done = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (const char* c = buffer; c < done.ptr; ++c) out += char16_t(*c);
}

}  // namespace

// The row's text from the cursor on, as the parse text: "5,,7" from the
// start, ",7" past the first argument.
void CommandArguments::RowTextFromHere() {
  Text text;
  const std::vector<RowArgument>& row = *row_;
  for (size_t k = size_t(slot_); k < row.size(); ++k) {
    if (k > size_t(slot_)) text += u',';
    else if (after_) continue;
    if (!row[k].Empty) AppendNumberText(text, row[k].Number);
  }
  row_ = nullptr;
  SetParseText(text);
}

// A finite number is taken as it is; anything else is read from the text.
bool CommandArguments::RowNumber(double& number) {
  if (after_) return false;
  const RowArgument& argument = (*row_)[size_t(slot_)];
  if (!std::isfinite(argument.Number)) return false;
  number = argument.Number;
  after_ = true;
  return true;
}

bool CommandArguments::RowMatchComma() {
  if (!after_ || size_t(slot_) + 1 >= row_->size()) return false;
  ++slot_;
  after_ = (*row_)[size_t(slot_)].Empty;
  return true;
}

// A number's text never starts with a comma.
char16_t CommandArguments::RowPeek() const {
  if (!after_) return u'0';
  return size_t(slot_) + 1 < row_->size() ? u',' : 0;
}

// A slot decodes as a list target from its first character, the parse text
// being the statement's while the handler reads its arguments.
ListTarget* CommandArguments::KeptTarget() {
  if (kept_ == nullptr || after_) return nullptr;
  auto& targets = kept_->Targets;
  if (targets.size() <= size_t(slot_)) targets.resize(kept_->Slots.size());
  std::shared_ptr<ListTarget>& t = targets[size_t(slot_)];
  if (t == nullptr) {
    t = std::make_shared<ListTarget>();
    const int saved = ParsePos;
    ParsePos = start_ + kept_->Slots[size_t(slot_)].From;
    bool more = false;
    if (IsWholeArrayArg() || !DecodeListTarget(*t, more)) t->Name.clear();
    ParsePos = saved;
    if (ErrorPending) ClearError();  // (the text raises it as it reads)
  }
  return t->Name.empty() ? nullptr : t.get();
}

bool CommandArguments::TargetHere() { return KeptTarget() != nullptr; }

// A kept target is found as the text's reading finds it; anything else is
// read from the text, from its place on.
VarRef CommandArguments::Target() {
  if (ListTarget* t = KeptTarget()) {
    int scope = 0;
    VarRef found = FindListTargetRef(*t, statement_, scope);
    after_ = true;
    return found;
  }
  ReadTextFromHere();
  return ParseVariableRef();
}

void CommandArguments::ReadTextFromHere() {
  if (row_ != nullptr) return RowTextFromHere();
  if (kept_ == nullptr) return;
  const KeptSlot& slot = kept_->Slots[size_t(slot_)];
  ParsePos = start_ + (after_ ? slot.End : slot.From + (hashPassed_ == slot_ + 1 ? 1 : 0));
  kept_ = nullptr;
}

// The plain-number way, else the tree's whole way.
bool RunKeptNumber(const TextFreeTree& tree, int statement, double& number) {
  number = 0;
  if (tree.Tree == nullptr) return false;
  PlainNumber plain;
  if (RunTextFreeNumber(tree, plain)) {
    if (!ErrorPending) number = plain.Number();
    return true;
  }
  ValueRecord value;
  if (!RunTextFreeExpression(tree, statement, value)) return false;
  if (!ErrorPending && RequireNumber(value)) number = value.Number();
  return true;
}

// A kept argument runs its tree; one the tree cannot serve is read from
// the text, from its place on.
double CommandArguments::Number() {
  double number = 0;
  if (kept_ != nullptr && !after_ && RunKeptNumber(kept_->Slots[size_t(slot_)].Tree, statement_, number)) {
    after_ = true;
    return number;
  }
  return OtherNumber();
}

// A kept number after its "#", a row's number, else the text.
[[gnu::noinline]] double CommandArguments::OtherNumber() {
  double number = 0;
  if (kept_ != nullptr && !after_ && hashPassed_ == slot_ + 1 &&
      RunKeptNumber(kept_->HashTrees[size_t(kept_->Slots[size_t(slot_)].HashTree)], statement_, number)) {
    after_ = true;
    return number;
  }
  if (row_ != nullptr && RowNumber(number)) return number;
  ReadTextFromHere();
  return EvalNumber();
}

int64_t CommandArguments::Rounded() { return RoundHalfAway(Number()); }

// A kept argument runs its tree; one the tree cannot serve is read from
// the text, from its place on.
void CommandArguments::Value(ValueRecord& value) {
  if (kept_ != nullptr && !after_ && kept_->Slots[size_t(slot_)].Tree.Tree != nullptr &&
      RunTextFreeExpression(kept_->Slots[size_t(slot_)].Tree, statement_, value)) {
    after_ = true;
    return;
  }
  ReadTextFromHere();
  EvalExpression(value);
}

// A kept argument runs its tree, on the text path where it can; one the
// tree cannot serve is read from the text, from its place on.
Text CommandArguments::String() {
  if (kept_ != nullptr && !after_ && kept_->Slots[size_t(slot_)].Tree.Tree != nullptr) {
    const TextFreeTree& tree = kept_->Slots[size_t(slot_)].Tree;
    Text out;
    if (const Text* text = RunTextFreeText(tree, out)) {
      after_ = true;
      return ErrorPending ? Text() : *text;
    }
    ValueRecord value;
    if (RunTextFreeExpression(tree, statement_, value)) {
      after_ = true;
      if (ErrorPending || !ExpectedString(value)) return Text();
      return std::move(value.MutableStr());
    }
  }
  ReadTextFromHere();
  return EvalStringExpr();
}

// Where no list is kept: a row's, else the text's.
bool CommandArguments::UnkeptMatchComma() { return row_ != nullptr ? RowMatchComma() : MatchChar(u','); }
char16_t CommandArguments::UnkeptPeek() { return row_ != nullptr ? RowPeek() : PeekCode(); }
bool CommandArguments::UnkeptAtEnd() { return row_ != nullptr ? RowAtEnd() : AtStatementEnd(); }
bool CommandArguments::UnkeptMatchWord(TextView keyword) { return row_ == nullptr && MatchKeyword(keyword); }

// The text after a kept "#" the cursor has passed.
char16_t CommandArguments::PeekPastHash() {
  ReadTextFromHere();
  return PeekCode();
}

bool CommandArguments::MatchComma() {
  if (kept_ == nullptr) return UnkeptMatchComma();
  if (!after_ || size_t(slot_) + 1 >= kept_->Slots.size()) return false;
  ++slot_;
  after_ = kept_->Slots[size_t(slot_)].Empty;
  return true;
}

// A number's text never starts with "#"; a kept "#" is passed once.
bool CommandArguments::MatchHash() {
  if (kept_ == nullptr) return row_ == nullptr && MatchChar(u'#');
  if (after_ || hashPassed_ == slot_ + 1 || kept_->Slots[size_t(slot_)].HashTree < 0) return false;
  hashPassed_ = slot_ + 1;
  return true;
}

bool CommandArguments::Loose(int64_t* out, int count) {
  for (int i = 0; i < count && !ErrorPending; ++i) {
    if (i > 0) MatchComma();
    out[i] = Rounded();
  }
  return !ErrorPending;
}

bool CommandArguments::ExpectComma(TextView usage) {
  if (MatchComma()) return true;
  if (!ErrorPending) RaiseError(usage);
  return false;
}

char16_t CommandArguments::Peek() {
  if (kept_ == nullptr) return UnkeptPeek();
  if (!after_) return hashPassed_ == slot_ + 1 ? PeekPastHash() : kept_->Slots[size_t(slot_)].First;
  return size_t(slot_) + 1 < kept_->Slots.size() ? u',' : 0;
}

bool CommandArguments::AtEnd() {
  if (kept_ == nullptr) return UnkeptAtEnd();
  return after_ && size_t(slot_) + 1 == kept_->Slots.size();
}

void CommandArguments::ExpectEnd() {
  if (ErrorPending || (kept_ != nullptr && AtEnd()) || (row_ != nullptr && RowAtEnd())) return;
  ReadTextFromHere();
  ExpectStatementEnd();
}

// A keyword that is its argument's whole text is passed over in the kept
// list; one with more after it is read from the text.
bool CommandArguments::MatchWord(TextView keyword) {
  if (kept_ == nullptr) return UnkeptMatchWord(keyword);
  if (after_) return false;
  const KeptSlot& slot = kept_->Slots[size_t(slot_)];
  if (slot.Word.size() != keyword.size()) return false;
  for (size_t k = 0; k < keyword.size(); ++k)
    if (slot.Word[k] != AsciiUpper(keyword[k])) return false;
  if (slot.WordOnly) {
    after_ = true;
    return true;
  }
  ReadTextFromHere();
  return MatchKeyword(keyword);
}

bool CommandArguments::LeadsWithWholeArray() {
  if (kept_ == nullptr) return row_ == nullptr && IsWholeArrayArg();
  return !after_ && kept_->Slots[size_t(slot_)].LeadsWithArray;
}

TextView CommandArguments::LeadingWord() const {
  if (kept_ == nullptr || after_) return {};
  return kept_->Slots[size_t(slot_)].Word;
}

TextView CommandArguments::LoneWord() const {
  if (kept_ == nullptr || after_) return {};
  const KeptSlot& slot = kept_->Slots[size_t(slot_)];
  return slot.WordOnly ? TextView(slot.Word) : TextView();
}

// A name standing alone in a kept list is taken as it was kept, anything
// else is read from the text.
Text CommandArguments::Name() {
  const TextView word = LoneWord();
  if (!word.empty() && IsNameStartCode(word[0])) {
    Text read(word);
    PassWord();
    return read;
  }
  ReadTextFromHere();
  return ReadName();
}

// A name standing alone in a kept list is taken as kept; anything else
// ("name()", a number) is read from the text.
Text CommandArguments::InterruptTarget() {
  const TextView word = LoneWord();
  if (!word.empty() && IsNameStartCode(word[0])) return Name();
  ReadTextFromHere();
  return ReadInterruptTarget();
}

// Found by name at its first run and again whenever the look-up caches'
// rule says a look-up may find another record, as LookUpVariable does (and
// while none is found).
bool CommandArguments::TreeHere() const {
  return kept_ != nullptr && !after_ && kept_->Slots[size_t(slot_)].Tree.Tree != nullptr;
}

bool CommandArguments::PeekWholeArray(const Text*& name, VariableRecord*& record, int& scope) const {
  if (kept_ == nullptr || after_ || kept_->Slots[size_t(slot_)].Array < 0) return false;
  ArrayHandle& array = kept_->Arrays[size_t(kept_->Slots[size_t(slot_)].Array)];
  record = KeptArrayNamed(array);
  name = &array.Name;
  scope = array.Scope;
  return true;
}

// One not found goes the text's way for its message.
VariableRecord* CommandArguments::WholeArray(int& scope) {
  const Text* name = nullptr;
  VariableRecord* record = nullptr;
  if (!PeekWholeArray(name, record, scope)) {
    ReadTextFromHere();
    return ParseArrayArg(scope);
  }
  after_ = true;
  if (record == nullptr) return ArrayNamed(*name, scope);
  LastArrayName = *name;
  return record;
}

int64_t CommandArguments::NumericArray(std::vector<double>& out) {
  int scope = 0;
  VariableRecord* desc = WholeArray(scope);
  return desc == nullptr ? -1 : GetNumericArrayFirst(*desc, -1, out);
}

TextView CommandArguments::LastWord(size_t& count) const {
  count = kept_ == nullptr ? 0 : kept_->Slots.size();
  if (count == 0 || !kept_->Slots.back().WordOnly) return {};
  return kept_->Slots.back().Word;
}

bool CommandArguments::Required(int64_t* out, int count, TextView usage) {
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !ExpectComma(usage)) return false;
    out[i] = Rounded();
    if (ErrorPending) return false;
  }
  return true;
}

bool CommandArguments::Optional(int64_t& value) {
  if (ErrorPending || !MatchComma()) return false;
  const char16_t next = Peek();
  if (next == u',' || next == 0) return true;
  value = Rounded();
  return !ErrorPending;
}
