// Decoding an expression's text into a tree once, and running the tree. The
// decoder reads the text with the evaluator's own cursor functions, level by
// level as the evaluator does, so a tree ends where the evaluator would stop
// and groups its operands as it would; the tree applies the same operator
// functions, so results and errors are the same.
#include "interp/expressions/decoded_expr.h"

#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/board_list.h"
#include "board/services.h"
#include "board/pins.h"
#include "interp/values/arrays.h"
#include "interp/statements/calls.h"
#include "interp/expressions/corefunc.h"
#include "interp/expressions/corefunc_core.h"
#include "interp/expressions/eval.h"
#include "interp/expressions/eval_parts.h"
#include "interp/expressions/mminfo.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/format.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/program/run_state.h"
#include "interp/statements/pending_handlers.h"
#include "interp/statements/arrays_ops.h"
#include "interp/statements/longstring.h"
#include "interp/statements/simmemory.h"
#include "mathlib/services.h"
#include "interp/values/structs.h"
#include "interp/values/variables.h"
#include "interp/program/word_lists.h"
#include "media/services.h"

using namespace std::literals;

namespace {

// The long string functions a special read of kind kLongString serves, by
// code (its node's A).
enum LongStringCodes : int32_t { kLongLength, kLongByte, kLongPart, kLongFind, kLongCompare, kLongJson };
int32_t LongStringCode(const Text& name) {
  static const std::unordered_map<TextView, int32_t> codes = {
      {u"LLEN", kLongLength}, {u"LGETBYTE", kLongByte}, {u"LGETSTR$", kLongPart},
      {u"LINSTR", kLongFind}, {u"LCOMPARE", kLongCompare}, {u"JSON$", kLongJson}};
  const auto found = codes.find(TextView(name));
  return found == codes.end() ? -1 : found->second;
}

// DATETIME$, EPOCH and DAY$: built-ins whose text reading takes NOW too.
bool IsDateFunctionName(const Text& name) {
  return name == u"DATETIME$"sv || name == u"EPOCH"sv || name == u"DAY$"sv;
}

enum class Op : uint8_t {
  kConst,         // Consts[A]
  kVariable,      // a plain variable Names[A], remembered with its record
  kText,          // one operand the text evaluator reads, at offset A; with Flag, the
                  // special name Names[B] of that kind, read from after its name at A
  kPrefix,        // a run of operators before node A: Flag the PrefixOp, B its count
  kBinary,        // node A (Flag: the BinaryOp) node B
  kBuiltin,       // built-in function Names[A]; C arguments from Args[B]; Flag: 1 + its
                  // number among the plain functions of one number, 0 for others;
                  // Handlers[D] serves it; for a word the program may take as its
                  // own (TRIM$, BASE$), Slot is its text's offset, read there
                  // while the program owns the name (-1 for the others)
  kUserFunction,  // the program's FUNCTION Names[A]; C arguments from Args[B] (their
                  // text places), then C more (their nodes, -1 for a missing one);
                  // its call planned in Calls[D], or D = -1
  kElement,       // an element of array Names[A]; C indexes from Args[B]; its text at D
  kSpecial,       // a special read (Flag: its SpecialRead) of C decoded arguments from
                  // Args[B] (see SpecialReadNode); A: PIN's form
  kMember,        // a member of an element of a structure array, (*Members)[A]; C
                  // indexes from Args[B]; its text at D
  kSystem,        // the system value Names[A] (MM.ERRNO, MM.ERRMSG$, MM.VER ...); Flag its
                  // SystemValueCode
  kInfo,          // MM.INFO( ) of the item Names[A] read as words, its second word Names[B]
  kEval,          // EVAL of node A: the text it gives read as an expression (which may
                  // run a FUNCTION of the program)
};

struct Node {
  Op Kind = Op::kConst;
  uint8_t Flag = 0;
  // A comparison whose two sides are each a text constant, a string
  // variable or an element of a string array: compared where they are kept.
  bool TextsCompared = false;
  // A special name's read (kText) whose handler and arguments run no routine
  // of the program and change no variable.
  bool PureRead = false;
  int32_t A = 0;
  int32_t B = 0;
  int32_t C = 0;
  int32_t D = 0;
  // For nodes that hand over to the text evaluator: how deep in the tree they
  // stand, so its nesting count goes on from there.
  int32_t Depth = 1;
  // A variable's record as last found, good while no plain record was made
  // or freed and the scope level is the same (the look-up cache's rule).
  VariableRecord* Record = nullptr;
  uint64_t Changes = ~uint64_t(0);
  int16_t Level = -1;
  int16_t Scope = 0;  // (an element's array: the descriptor's scope)
  // The name's slot number, by which it is found again from each scope
  // without reading the name (FindBySlot); -1 until first found.
  int32_t Slot = -1;
};

}  // namespace

// One step of a tree on the number path (see there): a constant or variable
// pushed, an operator on the two numbers on top or on the top and its own
// constant or variable, a prefix or a function of one number on the top, an
// element of the indexes on top. A function of no arguments that always
// gives the same number (PI) is pushed as a constant; kBest keeps the
// largest (MAX) or smallest (MIN) of its arguments on top; kBestOfLeaves
// reads its two arguments itself when each is a constant or a variable.
// kPeek leaves the number PEEK of a width word (BYTE ... FLOAT) reads at the
// address on top.
// An element whose indexes are each a constant or a variable reads them in
// its own step (kElementOfLeaves: the first as the leaf, the second as Leaf2).
// A member of a structure array's element (kMember) reads its indexes from
// its nodes too, each a constant, a variable or an operator on two.
//
// The text functions of the number and text paths read their texts from
// leaves too: a text constant or variable as Leaf (and Leaf2). kTextNumber
// pushes the number a function of texts gives (LEN, ASC, VAL, INSTR; INSTR
// from a start takes the start on top); kTextResult, the last step of a
// text path, gives its text from its leaf and the numbers on top (LEFT$,
// RIGHT$, MID$, UCASE$, LCASE$, CHR$); kTextAppend adds its leaf's text to
// the text path's result (a sum of texts).
enum class TextFunction : uint8_t { kLen, kAsc, kVal, kInstr, kInstrFrom, kLeft, kRight, kMid, kMidCount,
                                    kUcase, kLcase, kChr, kStr };
// A text operand that is no leaf is a text function whose kTextResult
// step pushed its text on a stack of texts (TextStack's bits say which), or
// a sum of texts built on that stack: kTextPush pushes its first text when
// that is a leaf, and kTextStackAppend appends each further text to the
// top. kTextCompare compares two text operands. An element of a string
// array whose indexes are no leaves (p$(VAL(d$)), w$(n% MOD 7 + 1)) has its
// indexes' steps first, then kTextElement, which takes them from the number
// stack and pushes the element's text on the text stack, or adds it to the
// text path's result.
enum TextStackBits : uint8_t { kFirstStacked = 1, kSecondStacked = 2, kResultStacked = 4 };
struct NumberStep {
  enum Code : uint8_t { kPush, kApplyLeaf, kApply, kPrefix, kElement, kFunction, kBest, kElementOfLeaves, kMember,
                        kBestOfLeaves, kPeek, kTextNumber, kTextResult, kTextAppend, kTextCompare, kTextPush, kTextStackAppend,
                        kTextElement };
  Code Kind = kPush;
  TextFunction Function = TextFunction::kLen;  // a text step's function
  uint8_t TextStack = 0;  // TextStackBits
  int8_t Order = 0;       // kBest: 1 keeps the largest, -1 the smallest
  int32_t Node = 0;   // its node
  int32_t Leaf = -1;  // the constant or variable node it reads, if any
  int32_t Leaf2 = -1;  // an element's second index, when it is a leaf
  // The leaf's record (found with the tree's others), or its constant.
  const VariableRecord* Record = nullptr;
  const VariableRecord* Record2 = nullptr;
  PlainNumber Const{};
  PlainNumber Const2{};
};

// A decoded expression: its nodes (the root last), and where its text ends
// (an offset into the statement, as the cursor stands after it).
struct DecodedExpression {
  std::vector<Node> Nodes;
  std::vector<ValueRecord> Consts;
  std::vector<Text> Names;
  // The built-ins' handlers, found once by their names.
  std::vector<BuiltinHandler> Handlers;
  // Argument nodes of calls; for the program's FUNCTIONs each is the offset
  // where the argument's text starts (it is bound there, by reference).
  std::vector<int32_t> Args;
  // The plans of the calls of the program's FUNCTIONs that bind their
  // arguments from their nodes (most expressions hold none).
  std::unique_ptr<std::vector<DirectCall>> Calls;
  // The members of structure array elements it reads (kMember), with the
  // structures they were last found in; most expressions hold none.
  std::unique_ptr<std::vector<MemberForm>> Members;
  int32_t Root = 0;
  int32_t End = 0;
  // The deepest nesting of expressions in it (1: no brackets or arguments):
  // the text evaluator would count that many levels towards its limit.
  int32_t Nesting = 1;
  // No part reads the text or runs a FUNCTION of the program, so nothing in
  // it changes a variable: an argument may be read out of its turn.
  bool ChangesNoVariable = false;
  // No part runs a routine of the program: besides such trees, those whose
  // text operands are only pure special reads (PIN, PORT, PIXEL, RGB).
  bool RunsNoRoutine = false;
  // Every node may be a number (NumberShaped): the tree is tried on the
  // number path first, until it has missed there kMaxNumberMisses times.
  bool NumberPath = false;
  // The tree is a text worked out by the text path (a text function of
  // leaves and numbers, or a sum of texts), its steps in NumberSteps.
  bool TextPath = false;
  // Instead of a text path: the tree is a text leaf alone, whose text is
  // read where it is kept (its one step holds the leaf's record) by a store
  // or a command that takes a text; a value is read by Evaluate.
  bool LeafPath = false;
  uint8_t NumberMisses = 0;
  // Some step of NumberSteps reads a text (a text function, compare or sum).
  bool TextSteps = false;
  // The number path is one member of a structure array's element (a
  // record's field read alone): its step is taken at once.
  bool MemberAlone = false;
  // The number path's steps in the order they are worked out, the look-up
  // state their records were all found in, and whether all were found.
  std::vector<NumberStep> NumberSteps;
  uint64_t RecordChanges = ~uint64_t(0);
  int RecordLevel = -1;
  bool RecordsFound = false;
};

namespace {

using Decoded = DecodedExpression;

// A place in a statement: where the expression starts and where the parse
// text ended then (a handler that cuts the text short may see another
// expression at the same start).
struct Site {
  int32_t Start = 0;
  int32_t TextEnd = 0;
  int32_t Index = -1;  // into decodedTable; -1: read by the text evaluator
};

std::vector<std::vector<Site>> sitesByStatement;
std::deque<Decoded> decodedTable;

// The sites met most recently, by statement and place: an expression is
// usually met again within a few statements, and found here it costs no
// search of its statement's list. A tree's place in the table never moves
// (a deque grows at its end), and forgetting the trees ends every entry.
struct SiteMemo {
  Decoded* Tree = nullptr;  // nullptr: the text evaluator reads this one
  int32_t Owner = 0;
  int32_t Start = 0;
  int32_t TextEnd = 0;
  uint32_t Epoch = 0;
};
constexpr uint32_t kSiteMemoSize = 1024;
SiteMemo siteMemo[kSiteMemoSize];
uint32_t siteEpoch = 1;
// Trees forgotten while one of them was running (a FUNCTION loaded another
// program): kept until no tree runs any more.
std::vector<std::deque<Decoded>> retiredTables;
int runsInProgress = 0;

// Deepest nesting the decoder takes; a deeper expression is left to the text
// evaluator, which gives it its error.
constexpr int kMaxDecodeDepth = 200;
// Most runs of operators before one operand that the decoder takes.
constexpr int kMaxPrefixRuns = 8;

// ---- Decoding ------------------------------------------------------------

class Decoder {
 public:
  explicit Decoder(Decoded& out) : out_(out) {}

  // The whole expression; false when the text evaluator must read it.
  bool Run() {
    const int32_t root = Expression();
    if (root < 0 || ErrorPending) return false;
    out_.Root = root;
    out_.End = ParseBase + ParsePos;
    return true;
  }

 private:
  int32_t Add(Node node) {
    node.Depth = depth_;
    out_.Nodes.push_back(node);
    return int32_t(out_.Nodes.size() - 1);
  }
  int32_t Binary(BinaryOp op, int32_t left, int32_t right) {
    if (left < 0 || right < 0) return -1;
    Node n;
    n.Kind = Op::kBinary;
    n.Flag = uint8_t(op);
    n.A = left;
    n.B = right;
    switch (op) {
      case BinaryOp::kLessEqual: case BinaryOp::kGreaterEqual: case BinaryOp::kNotEqual:
      case BinaryOp::kLess: case BinaryOp::kGreater: case BinaryOp::kEqual:
        n.TextsCompared = KeptTextNode(left) && KeptTextNode(right);
        break;
      default:
        break;
    }
    return Add(n);
  }
  // A node whose text PeekText can lend.
  bool KeptTextNode(int32_t index) const {
    const Node& n = out_.Nodes[size_t(index)];
    if (n.Kind == Op::kConst) return out_.Consts[size_t(n.A)].IsString();
    if (n.Kind == Op::kSystem) return n.Flag == kSystemErrMsg;
    return (n.Kind == Op::kVariable || n.Kind == Op::kElement) && out_.Names[size_t(n.A)].back() == u'$';
  }
  int32_t Name(const Text& name) {
    out_.Names.push_back(name);
    return int32_t(out_.Names.size() - 1);
  }

  struct Level {
    explicit Level(int& depth) : depth_(depth) { ++depth_; }
    ~Level() { --depth_; }
    int& depth_;
  };

  int32_t Expression() {
    Level level(depth_);
    if (depth_ > kMaxDecodeDepth) return -1;
    if (depth_ > out_.Nesting) out_.Nesting = depth_;
    int32_t node = Comparison();
    BinaryOp op;
    while (node >= 0 && ReadLogicOperator(op)) node = Binary(op, node, Comparison());
    return node;
  }
  int32_t Comparison() {
    int32_t node = Shift();
    BinaryOp op;
    while (node >= 0 && ReadComparisonOperator(op)) node = Binary(op, node, Shift());
    return node;
  }
  int32_t Shift() {
    int32_t node = AddSub();
    BinaryOp op;
    while (node >= 0 && ReadShiftOperator(op)) node = Binary(op, node, AddSub());
    return node;
  }
  int32_t AddSub() {
    int32_t node = MulDiv();
    BinaryOp op;
    while (node >= 0 && ReadAddOperator(op)) node = Binary(op, node, MulDiv());
    return node;
  }
  int32_t MulDiv() {
    int32_t node = Power();
    BinaryOp op;
    while (node >= 0 && ReadMultiplyOperator(op)) node = Binary(op, node, Power());
    return node;
  }
  int32_t Power() {
    int32_t node = Unary();
    while (node >= 0 && MatchChar(u'^')) node = Binary(BinaryOp::kPower, node, Unary());
    return node;
  }
  // The operand with the runs of operators before it, nearest it innermost.
  // Many runs (- NOT - NOT ...) would nest the tree deeply: the text
  // evaluator reads those. So does INV before a bracket, the operator or an
  // element of an array INV depending on the arrays made by then.
  int32_t Unary() {
    Prefix runs[kMaxPrefixRuns];
    int count = 0;
    Prefix prefix;
    while (ReadPrefix(prefix)) {
      if (count == kMaxPrefixRuns) return -1;
      runs[count++] = prefix;
    }
    if ((count > 0 && runs[count - 1].Kind == PrefixOp::kInv && PeekCode() == u'(') || InvNameBeforeBracket())
      return -1;
    int32_t node = Factor();
    for (int k = count; k-- > 0 && node >= 0;) {
      Node n;
      n.Kind = Op::kPrefix;
      n.Flag = uint8_t(runs[k].Kind);
      n.A = node;
      n.B = int32_t(runs[k].Count % 2);  // a run acts by whether its count is odd
      node = Add(n);
    }
    return node;
  }
  // The word INV before a bracket at the cursor, read as a name here only
  // because an array INV was there when decoding.
  bool InvNameBeforeBracket() {
    const int saved = ParsePos;
    const bool found = MatchKeyword(u"INV") && PeekCode() == u'(';
    ParsePos = saved;
    return found;
  }

  int32_t Constant(const ValueRecord& value) {
    out_.Consts.push_back(value);
    Node n;
    n.Kind = Op::kConst;
    n.A = int32_t(out_.Consts.size() - 1);
    return Add(n);
  }

  int32_t Factor() {
    const char16_t c = PeekCode();
    const int start = ParsePos;
    if (c == 0) return -1;
    if (c == u'(') {
      ++ParsePos;
      const int32_t inner = Expression();
      if (inner < 0 || !MatchChar(u')')) return -1;
      return inner;
    }
    if (c == u'"') {
      int pos = ParsePos + 1;
      while (pos <= ParseEnd && ParseText[pos - 1] != u'"') ++pos;
      if (pos > ParseEnd) return -1;
      ValueRecord text;
      AssignStringConstant(text.MutableStr(), TextView(ParseText).substr(size_t(ParsePos), size_t(pos - ParsePos - 1)));
      ParsePos = pos + 1;
      return Constant(text);
    }
    if (c == u'&' || (c >= u'0' && c <= u'9') || c == u'.') {
      ValueRecord number;
      if (c == u'&') ReadBasedLiteral(number);
      else ReadNumberLiteral(number);
      if (ErrorPending) return -1;
      return Constant(number);
    }
    if (!IsNameStartCode(c)) return -1;
    Text name;
    ReadNameInto(name);
    return NamedFactor(name, start);
  }

  // A name as the evaluator takes it: a program FUNCTION, a variable, a core
  // built-in; everything else is read from the text where it stands.
  int32_t NamedFactor(const Text& name, int start) {
    // A built-in the boards' documentation does not reserve may be the
    // program's FUNCTION or array: the text evaluator tells which as it runs.
    if (PeekCode() == u'(' && IsUnreservedWord(name)) return UnreservedCall(name, start);
    const bool programShape = name.back() == u'%' || name.back() == u'!';
    // A built-in that takes its arguments in brackets, without a bracket
    // after it, is the program's variable of that name.
    const bool variableOfBuiltinName = !programShape && PeekCode() != u'(' &&
                                       (IsSpecialName(name) || IsSimulatedFunction(name)) &&
                                       !ReadsWithoutBrackets(name);
    if (!programShape && !variableOfBuiltinName) {
      // A system value reads its name alone; the other names the evaluator
      // serves itself read their arguments in brackets. One that reads
      // words without brackets (VARADDR a) leaves the expression to the text.
      if (name.size() > 3 && name.compare(0, 3, u"MM.") == 0 && PeekCode() != u'(') return SystemOperand(name, start);
      if (name == u"CWD$"sv && PeekCode() != u'(') return SystemOperand(name, start);
      if (IsSpecialName(name) || (name.size() > 3 && name.compare(0, 3, u"MM.") == 0))
        return PeekCode() == u'(' ? SpecialOperand(name, start) : -1;
      const bool simulated = IsSimulatedFunction(name);
      if (BoardCommandsLoaded && (simulated ? !InBoardFunctions(name) : InBoardFunctions(name)))
        return TextOperand(start);  // refused, or a board word whose reading depends on the variables
      if (simulated) return name == u"INSTR"sv ? InstrCall(name, start) : Call(Op::kBuiltin, name);
    }
    if (!FunctionSet.empty() && FunctionSet.count(name)) {
      // (Its own name inside a FUNCTION is read by the text evaluator, which
      // tells a read of its value from a call.)
      if (PeekCode() != u'(' && InOwnFunction(name)) return TextOperand(start);
      return Call(Op::kUserFunction, name);
    }
    if (PeekCode() == u'(') return ElementOperand(name, start);
    Node n;
    n.Kind = Op::kVariable;
    n.A = Name(name);
    return Add(n);
  }

  // A built-in whose word the program may take for its own FUNCTION or
  // array (TRIM$, BASE$), with a bracket after it: the built-in's call while
  // the program owns no such name (a run that finds it owned reads the text
  // at `start`, as the evaluator does). Read from the text where the program
  // has a FUNCTION of that name, the board refuses it, or the word is no
  // plain built-in.
  int32_t UnreservedCall(const Text& name, int start) {
    if (!IsSimulatedFunction(name) || IsSpecialName(name) || (BoardCommandsLoaded && !InBoardFunctions(name)) ||
        (!FunctionSet.empty() && FunctionSet.count(name)))
      return TextOperand(start);
    const int32_t node = Call(Op::kBuiltin, name);
    if (node >= 0) out_.Nodes[size_t(node)].Slot = ParseBase + start;
    return node;
  }

  // Whether node `index` gives a number whatever the variables hold (or
  // raises the error the text evaluator raises there too): a number
  // constant, a number variable or element by its suffix, NOT, a
  // plain function of one number, an operator other than + (which joins
  // texts), a + of two such.
  bool SurelyNumber(int32_t index) const {
    const Node& n = out_.Nodes[size_t(index)];
    switch (n.Kind) {
      case Op::kConst: return out_.Consts[size_t(n.A)].IsNumber();
      case Op::kVariable: case Op::kElement: {
        const char16_t last = out_.Names[size_t(n.A)].back();
        return last == u'%' || last == u'!';
      }
      case Op::kPrefix: return PrefixOp(n.Flag) != PrefixOp::kSign || SurelyNumber(n.A);
      case Op::kBuiltin: return n.Flag != 0;
      case Op::kSpecial: return !SpecialGivesText(n);
      case Op::kBinary:
        return BinaryOp(n.Flag) != BinaryOp::kAdd || (SurelyNumber(n.A) && SurelyNumber(n.B));
      default: return false;
    }
  }

  // Whether a special read gives a text: INPUT$, LGETSTR$, JSON$, BIN2STR$.
  static bool SpecialGivesText(const Node& n) {
    const SpecialRead read = SpecialRead(n.Flag);
    return (read == SpecialRead::kFile && n.A == 1) ||
           (read == SpecialRead::kLongString && (n.A == kLongPart || n.A == kLongJson)) ||
           (read == SpecialRead::kBinStr && (n.A & 1) != 0);
  }

  // INSTR of two arguments, or of three whose first is surely a number (the
  // start), searches plainly and binds nothing; its other forms may take a
  // size variable by reference (the regular-expression search), which the
  // text evaluator binds. So may an argument the text
  // evaluator binds otherwise than it reads it (an array named with empty
  // brackets, a structure): those calls are left to the text as well.
  int32_t InstrCall(const Text& name, int start) {
    const Mark mark(out_);
    const int32_t node = Call(Op::kBuiltin, name);
    if (node < 0 || ErrorPending) return -1;
    const Node& call = out_.Nodes[size_t(node)];
    bool plain = (call.C == 2 || (call.C == 3 && SurelyNumber(out_.Args[size_t(call.B)]))) && TypeMap.empty();
    // (its own arguments only: a program FUNCTION's call among them keeps
    // text places, not nodes, in the argument list)
    for (int32_t k = 0; plain && k < call.C; ++k)
      plain = out_.Nodes[size_t(out_.Args[size_t(call.B + k)])].Kind != Op::kText;
    if (plain) return node;
    mark.Restore(out_);
    return TextOperand(start);
  }

  // What the decoder had made and where the cursor stood, so that a trial
  // decode can be taken back.
  struct Mark {
    explicit Mark(const Decoded& d)
        : Pos(ParsePos), Nodes(d.Nodes.size()), Args(d.Args.size()), Names(d.Names.size()),
          Consts(d.Consts.size()), Handlers(d.Handlers.size()), Calls(d.Calls ? d.Calls->size() : 0),
          Members(d.Members ? d.Members->size() : 0), Nesting(d.Nesting) {}
    void Restore(Decoded& d) const {
      d.Nodes.resize(Nodes);
      d.Args.resize(Args);
      d.Names.resize(Names);
      d.Consts.resize(Consts);
      d.Handlers.resize(Handlers);
      if (d.Calls) d.Calls->resize(Calls);
      if (d.Members) d.Members->resize(Members);
      d.Nesting = Nesting;
      ParsePos = Pos;
    }
    int Pos;
    size_t Nodes, Args, Names, Consts, Handlers, Calls, Members;
    int32_t Nesting;
  };

  // Whether the bracketed arguments at the cursor decode to nodes that run
  // no routine and read no text (the special name's handler reads them from
  // the text as it runs: this only looks). The cursor and the tree are left
  // as they were.
  bool ArgumentsRunNoRoutine() {
    const Mark mark(out_);
    bool plain = MatchChar(u'(');
    while (plain) {
      plain = Expression() >= 0 && !ErrorPending;
      if (!plain || MatchChar(u')')) break;
      plain = MatchChar(u',');
    }
    for (size_t k = mark.Nodes; plain && k < out_.Nodes.size(); ++k)
      plain = out_.Nodes[k].Kind != Op::kText && out_.Nodes[k].Kind != Op::kUserFunction &&
              out_.Nodes[k].Kind != Op::kEval;
    if (ErrorPending) ClearError();  // (the handler raises it as it runs)
    mark.Restore(out_);
    return plain;
  }

  // A system value read by its name alone (MM.ERRNO, MM.HRES ..., CWD$): a node
  // that reads it as the evaluator does, without the text. Any other MM.
  // name without a bracket is read from the text.
  int32_t SystemOperand(const Text& name, int start) {
    ValueRecord scratch;  // (reading one changes nothing)
    if (SystemValueCodeOf(name) != kSystemCwd && !ReadSystemValue(name, scratch)) return TextOperand(start);
    Node n;
    n.Kind = Op::kSystem;
    n.Flag = SystemValueCodeOf(name);
    n.A = Name(name);
    return Add(n);
  }

  // MM.INFO( ) of an item answered on its words alone (ADC, VERSION, FREE
  // SPACE, OPTION BASE ...), or of one read with an argument after its
  // words (EXISTS FILE name$, FILESIZE, USB, FLASH ADDRESS, PWM DUTY
  // channel, A|B, PIN), the cursor after the name: a node that gives its
  // value without the text (Flag: 0 words alone, 1 an argument node at
  // Args[C] and for PWM DUTY the output's name at Args[C + 1], 2 a pin
  // argument's three entries from Args[C]). -1, nothing added and the cursor
  // back, for any other item or shape: its handler reads the text.
  int32_t InfoOperand() {
    const Mark mark(out_);
    if (MatchChar(u'(')) {
      Node n;
      n.Kind = Op::kInfo;
      const Text item = ReadName();
      const bool twoWords = IsTwoWordMmInfoItem(item);
      bool shaped = true;
      if (twoWords || IsSingleWordMmInfoItem(item)) {
        n.A = Name(item);
        n.B = Name(twoWords ? ReadName() : Text());
      } else if (const int words = InfoWordsAlone(item, n); words != 0) {
        shaped = words > 0;
      } else {
        shaped = InfoArgument(item, n);
      }
      if (shaped && !ErrorPending && MatchChar(u')')) return Add(n);
    }
    if (ErrorPending) ClearError();  // (the handler raises it as it runs)
    mark.Restore(out_);
    return -1;
  }

  // An MM.INFO item whose words alone answer it besides those of the two
  // lists (FLASH alone, PWM COUNT, PIO RX|TX DMA), and PINNO of a pin's
  // name written GPn or of a text (Flag 3: its Args[C] the text's node, or
  // -1 and then the name's Names entry): 1 with them read into `n`; -1 for
  // another shape of those items (the handler reads the text), 0 for
  // another item, the cursor where it was.
  int InfoWordsAlone(const Text& item, Node& n) {
    const int start = ParsePos;
    n.A = Name(item);
    if (item == u"FLASH"sv) {
      n.B = Name(Text());
      return PeekCode() == u')' ? 1 : -1;
    }
    if (item == u"PWM"sv || item == u"PIO"sv) {
      const Text word = ReadName();
      n.B = Name(word);
      if (item == u"PWM"sv) {
        if (word == u"COUNT"sv) return 1;
      } else if ((word == u"RX"sv || word == u"TX"sv) && ReadName() == u"DMA"sv) {
        return 1;
      }
      ParsePos = start;
      return item == u"PWM"sv ? 0 : -1;  // (PWM DUTY: read with its argument)
    }
    if (item != u"PINNO"sv) return 0;
    n.Flag = 3;
    SkipSpaces();
    const int at = ParsePos;
    const Text name = ReadName();
    int32_t pin[2] = {-1, -1};
    if (IsWrittenGpName(name)) {
      pin[1] = Name(name);
    } else {
      ParsePos = at;
      pin[0] = Expression();
      if (pin[0] < 0) return -1;
    }
    // (after the expression's own entries)
    n.C = int32_t(out_.Args.size());
    out_.Args.insert(out_.Args.end(), {pin[0], pin[1]});
    return 1;
  }

  // The words and argument of an MM.INFO item read with one (see
  // InfoOperand) into `n`; false for another item or shape.
  bool InfoArgument(const Text& item, Node& n) {
    Text word;
    if (item == u"EXISTS"sv || item == u"FLASH"sv || item == u"PWM"sv) word = ReadName();
    const bool shaped = item == u"EXISTS"sv ? word == u"FILE"sv || word == u"DIR"sv
                        : item == u"FLASH"sv ? word == u"ADDRESS"sv
                        : item == u"PWM"sv   ? word == u"DUTY"sv
                                             : item == u"FILESIZE"sv || item == u"USB"sv || item == u"PIN"sv;
    if (!shaped) return false;
    n.A = Name(item);
    n.B = Name(word);
    std::vector<int32_t> args;
    if (item == u"PIN"sv) {
      n.Flag = 2;
      if (!PinArgument(args)) return false;
    } else {
      n.Flag = 1;
      if (!NodeArgument(args)) return false;
      if (item == u"PWM"sv) {
        if (!MatchChar(u',')) return false;
        args.push_back(Name(ReadName()));
      }
    }
    n.C = int32_t(out_.Args.size());
    out_.Args.insert(out_.Args.end(), args.begin(), args.end());
    return true;
  }

  // EVAL( ) with its argument decoded, the cursor after the name: the text
  // it gives is read as an expression as it runs (the text evaluator's own
  // reading). Read from the text where its argument does not decode.
  int32_t EvalOperand(int start) {
    const Mark mark(out_);
    Node n;
    n.Kind = Op::kEval;
    if (MatchChar(u'(')) {
      n.A = Expression();
      if (n.A >= 0 && !ErrorPending && MatchChar(u')')) return Add(n);
    }
    if (ErrorPending) ClearError();  // (the text's reading raises it as it runs)
    mark.Restore(out_);
    return TextOperand(start);
  }

  // An operand the text evaluator reads at run time: a name and its bracketed
  // arguments, if any.
  int32_t TextOperand(int start) {
    if (PeekCode() == u'(' && !SkipBrackets()) return -1;
    // A structure path (pts(1).x) goes on after the brackets: the text
    // evaluator reads the whole expression then.
    if (ParsePos <= ParseEnd && ParseText[ParsePos - 1] == u'.') return -1;
    Node n;
    n.Kind = Op::kText;
    n.A = ParseBase + start;
    return Add(n);
  }

  // A special name's call, read from the text as it runs but from after the
  // name: its handler is the one the evaluator would find by name.
  int32_t SpecialOperand(const Text& name, int start) {
    if (name == u"MM.INFO"sv || name == u"MM.INFO$"sv) {
      const int32_t info = InfoOperand();
      if (info >= 0) return info;
    }
    const int kind = SpecialCallKind(name);
    if (kind != 0 && name == u"EVAL"sv) return EvalOperand(start);
    const int afterName = ParsePos;
    if (kind != 0 && name == u"RGB"sv) {
      // RGB of a colour's name is that colour wherever it stands.
      int64_t colour = 0;
      if (MatchChar(u'(') && RgbNameArgument(colour)) {
        ValueRecord value;
        MakeNumberValue(value, double(colour));
        return Constant(value);
      }
      ParsePos = afterName;
    }
    if (kind != 0 && IsDateFunctionName(name)) {
      const int32_t date = DateCall(name);
      if (date >= 0) return date;
    }
    if (kind != 0 && name == u"MATH"sv) {
      const int32_t math = MathScalarCall();
      if (math >= 0) return math;
    }
    const SpecialRead read = kind == 0                  ? SpecialRead::kOther
                             : name == u"BOUND"sv        ? SpecialRead::kBound
                             : LongStringCode(name) >= 0 ? SpecialRead::kLongString
                                                         : SpecialReadOf(kind);
    if (read != SpecialRead::kOther) {
      const int32_t decoded = SpecialReadNode(read, name);
      if (decoded >= 0) return decoded;
    }
    const bool pure = SpecialKindReadsOnly(kind) && ArgumentsRunNoRoutine();
    const int32_t node = TextOperand(start);
    if (node < 0 || kind == 0 || kind > 255) return node;
    Node& n = out_.Nodes[size_t(node)];
    n.A = ParseBase + afterName;
    n.B = Name(name);
    n.Flag = uint8_t(kind);
    n.PureRead = pure;
    return node;
  }

  // PIN( ), PORT( ), RGB( ) and PIXEL( ) with the arguments their handlers
  // read, each argument an expression's node: a pin written GPn is its
  // number, PIN(TEMP) and PIN(BOOTSEL) a form (A: 0 a pin, 1 TEMP, 2
  // BOOTSEL). So are EOF, LOC, LOF and INPUT$ of a file number (D: the
  // function's name; A: 1 for INPUT$, whose count comes first), SPI( ) and
  // SPI2( ), and PEEK of a width word (D: the word). -1, nothing added and
  // the cursor back, for any other shape: the handler then reads the text
  // and raises its error as it runs.
  int32_t SpecialReadNode(SpecialRead read, const Text& name) {
    const Mark mark(out_);
    Node n;
    n.Kind = Op::kSpecial;
    n.Flag = uint8_t(read);
    std::vector<int32_t> args;
    bool shaped = MatchChar(u'(');
    if (shaped && read == SpecialRead::kFile) {
      n.A = name == u"INPUT$"sv ? 1 : 0;
      n.D = Name(name);
      if (n.A == 1) shaped = NodeArgument(args) && MatchChar(u',');
      MatchChar(u'#');
      shaped = shaped && NodeArgument(args) && MatchChar(u')');
    } else if (shaped && read == SpecialRead::kPeek) {
      // (PEEK(STEPPER word): A 1, D the word, no argument)
      const Text word = ReadName();
      if (word == u"STEPPER"sv) {
        const Text what = ReadName();
        n.A = 1;
        n.D = Name(what);
        shaped = IsStepperPeekWord(what) && MatchChar(u')');
      } else {
        n.D = Name(word);
        shaped = WidthOfWord(word) > 0 && NodeArgument(args) && MatchChar(u')');
      }
    } else if (shaped && (read == SpecialRead::kBound || read == SpecialRead::kLongString)) {
      // (BOUND of a plain array's name: in a program without TYPEs no
      // structure can stand there; A: the long string function's code)
      const Text array = ReadName();
      n.D = Name(array);
      n.A = read == SpecialRead::kBound ? 0 : LongStringCode(name);
      shaped = WholeArrayBrackets(array);
      if (read == SpecialRead::kBound) shaped = shaped && TypeMap.empty() && (!MatchChar(u',') || NodeArgument(args));
      else shaped = shaped && LongStringArguments(n.A, args);
      shaped = shaped && MatchChar(u')');
    } else if (shaped && read == SpecialRead::kBinStr) {
      // (the type word a valid one, D; the value; A: 1 for BIN2STR$, + 2
      // with BIG)
      const Text type = ReadName();
      n.D = Name(type);
      n.A = name == u"BIN2STR$"sv ? 1 : 0;
      shaped = BinTypeSize(type) > 0 && MatchChar(u',') && NodeArgument(args);
      if (shaped && MatchChar(u',')) {
        shaped = MatchKeyword(u"BIG");
        n.A += 2;
      }
      shaped = shaped && MatchChar(u')');
    } else if (shaped && (read == SpecialRead::kSpi || read == SpecialRead::kSpi2 || read == SpecialRead::kKeydown)) {
      shaped = NodeArgument(args) && MatchChar(u')');
    } else if (shaped && read == SpecialRead::kPin) {
      const char16_t first = UpperChar(PeekCode());
      if (first == u'T' && MatchKeyword(u"TEMP")) n.A = 1;
      else if (first == u'B' && MatchKeyword(u"BOOTSEL")) n.A = 2;
      else shaped = PinArgument(args);
      shaped = shaped && MatchChar(u')');
    } else if (shaped && read == SpecialRead::kPort) {
      do {
        shaped = PinArgument(args) && MatchChar(u',') && NodeArgument(args);
      } while (shaped && MatchChar(u','));
      shaped = shaped && MatchChar(u')');
    } else if (shaped) {
      const int count = read == SpecialRead::kRgb ? 3 : 2;
      for (int k = 0; shaped && k < count; ++k)
        shaped = (k == 0 || MatchChar(u',')) && NodeArgument(args);
      shaped = shaped && MatchChar(u')');
    }
    return AddShapedCall(shaped, mark, n, args);
  }

  // A call's node with its arguments' nodes `args`; -1, with nothing added
  // and the cursor back at `mark`, where it is not `shaped` or an error was
  // raised (its handler raises that as it runs).
  int32_t AddShapedCall(bool shaped, const Mark& mark, Node& n, const std::vector<int32_t>& args) {
    if (!shaped || ErrorPending) {
      if (ErrorPending) ClearError();
      mark.Restore(out_);
      return -1;
    }
    n.B = int32_t(out_.Args.size());
    n.C = int32_t(args.size());
    out_.Args.insert(out_.Args.end(), args.begin(), args.end());
    return Add(n);
  }

  // MATH( ) of a scalar word (RAND, LOG10, COSH, SINH, TANH, ATAN3) and
  // its numbers, the cursor after MATH: a special read (D: the word; its
  // numbers' nodes) answered by the function the text's reading ends in.
  // -1, nothing added and the cursor back, for any other shape.
  int32_t MathScalarCall() {
    const Mark mark(out_);
    std::vector<int32_t> args;
    Node n;
    n.Kind = Op::kSpecial;
    n.Flag = uint8_t(SpecialRead::kMath);
    bool shaped = MatchChar(u'(');
    if (shaped) {
      const Text word = ReadName();
      const int arity = MathScalarArity(word);
      n.D = Name(word);
      shaped = arity >= 0;
      for (int k = 0; shaped && k < arity; ++k) shaped = (k == 0 || MatchChar(u',')) && NodeArgument(args);
      shaped = shaped && MatchChar(u')');
    }
    return AddShapedCall(shaped, mark, n, args);
  }

  // "()" after an array's name read, as a whole array is written.
  bool WholeArrayBrackets(const Text& array) { return !array.empty() && MatchChar(u'(') && MatchChar(u')'); }

  // The arguments after a long string's array of the function `code`
  // names, each after its comma: LGETBYTE's byte number, LGETSTR$'s start
  // and length, LINSTR's text and start (its form that takes a size
  // variable is read from the text), LCOMPARE's second array (its Names
  // entry), JSON$'s item. False for any other shape.
  bool LongStringArguments(int32_t code, std::vector<int32_t>& args) {
    switch (code) {
      case kLongLength: return true;
      case kLongByte: case kLongJson: return MatchChar(u',') && NodeArgument(args);
      case kLongPart: return MatchChar(u',') && NodeArgument(args) && MatchChar(u',') && NodeArgument(args);
      case kLongFind:
        if (!MatchChar(u',') || !NodeArgument(args)) return false;
        return !MatchChar(u',') || (NodeArgument(args) && PeekCode() != u',');
      case kLongCompare: {
        if (!MatchChar(u',')) return false;
        const Text second = ReadName();
        args.push_back(Name(second));
        return WholeArrayBrackets(second);
      }
      default: return false;
    }
  }

  // DATETIME$, EPOCH or DAY$ of NOW or of one value, the cursor after the
  // name: a call of the built-in with no argument or with the value's node,
  // run by the handler the text's reading ends in. -1, the cursor back,
  // for any other shape (the text's reading raises its error).
  int32_t DateCall(const Text& name) {
    const Mark mark(out_);
    if (MatchChar(u'(')) {
      if (MatchKeyword(u"NOW")) {
        if (MatchChar(u')')) {
          Node n;
          n.Kind = Op::kBuiltin;
          n.A = Name(name);
          n.Flag = uint8_t(NumberFunctionIndex(name) + 1);
          n.D = int32_t(out_.Handlers.size());
          out_.Handlers.push_back(BuiltinHandlerFor(name));
          n.B = int32_t(out_.Args.size());
          return Add(n);
        }
      } else if (PeekCode() != u')') {
        ParsePos = mark.Pos;
        const int32_t call = Call(Op::kBuiltin, name);
        if (call >= 0 && !ErrorPending) return call;
      }
    }
    if (ErrorPending) ClearError();
    mark.Restore(out_);
    return -1;
  }

  // An argument's expression as one node in `args`.
  bool NodeArgument(std::vector<int32_t>& args) {
    const int32_t node = Expression();
    if (node < 0) return false;
    args.push_back(node);
    return true;
  }

  // A pin argument as ParsePinArg reads it, as three entries in `args`: -1
  // - GP for a pin written GP0 to GP29, or the node of the expression giving
  // a pin's number; then, for a name standing alone (the pin's name when it
  // names a variable), its Names as written and upper-cased, else -1 twice.
  bool PinArgument(std::vector<int32_t>& args) {
    if (const int64_t gp = ReadGpNumber(); gp >= 0) {
      if (gp >= kPinCount) return false;  // (its error quotes it as written)
      args.insert(args.end(), {int32_t(-1 - gp), -1, -1});
      return true;
    }
    int32_t written = -1, upper = -1;
    if (const Text source(LonePinName()); !source.empty()) {
      written = Name(source);
      upper = Name(UpperCase(source));
    }
    if (!NodeArgument(args)) return false;
    args.insert(args.end(), {written, upper});
    return true;
  }

  // An array element whose indexes are sums of numbers, variables and
  // elements, with no call that could act twice: decoded, its text kept for what only the
  // text evaluator serves (an array not found: a structure, or the error).
  // Anything else is read from the text.
  int32_t ElementOperand(const Text& name, int start) {
    const int open = ParsePos;
    const size_t mark = out_.Nodes.size();
    auto asText = [&] {
      out_.Nodes.resize(mark);
      ParsePos = open;
      return TextOperand(start);
    };
    if (!IsPlainVariableName(name) || !MatchChar(u'(')) return asText();
    std::vector<int32_t> indexes;
    for (;;) {
      const int32_t index = Expression();
      if (index < 0 || ErrorPending) return asText();
      indexes.push_back(index);
      if (!MatchChar(u',')) break;
    }
    if (indexes.size() > size_t(kMaxArrayDims) || !MatchChar(u')')) return asText();
    const bool member = ParsePos <= ParseEnd && ParseText[ParsePos - 1] == u'.';
    if (member && (TypeMap.empty() || indexes.size() > 2)) return asText();
    for (size_t k = mark; k < out_.Nodes.size(); ++k) {
      const Op kind = out_.Nodes[k].Kind;
      if (kind != Op::kConst && kind != Op::kVariable && kind != Op::kBinary && kind != Op::kPrefix &&
          kind != Op::kElement && kind != Op::kMember && !ReadsTwiceAlike(out_.Nodes[k]))
        return asText();
    }
    if (member) return MemberOperand(name, start, indexes, asText);
    Node n;
    n.Kind = Op::kElement;
    n.A = Name(name);
    n.B = int32_t(out_.Args.size());
    n.C = int32_t(indexes.size());
    n.D = ParseBase + start;
    out_.Args.insert(out_.Args.end(), indexes.begin(), indexes.end());
    return Add(n);
  }

  // Whether a built-in's call in an index gives the same again when the
  // text evaluator reads the element anew (ASC, VAL, MID$ ...: all but RND
  // and INKEY$, which move on, and a word the program may own).
  bool ReadsTwiceAlike(const Node& n) const {
    if (n.Kind != Op::kBuiltin || n.Slot >= 0) return false;
    const Text& name = out_.Names[size_t(n.A)];
    return name != u"RND"sv && name != u"INKEY$"sv;
  }

  // "NAME(i).MEMBER", the cursor at the "." after the indexes decoded into
  // `indexes`: a member node, read as the text's reference reads it. The
  // member's name is read as that reference reads it; a tree holding one
  // is run only while its names are no plain arrays' (see
  // RunDecodedExpression), so it never reads the text in its place.
  template <class AsText>
  int32_t MemberOperand(const Text& name, int start, const std::vector<int32_t>& indexes, AsText& asText) {
    ++ParsePos;
    MemberForm form;
    form.Member = ReadName();
    if (form.Member.empty()) return asText();
    form.Name = name;
    form.Path = name + u"." + form.Member;
    if (!out_.Members) out_.Members = std::make_unique<std::vector<MemberForm>>();
    out_.Members->push_back(std::move(form));
    Node n;
    n.Kind = Op::kMember;
    n.A = int32_t(out_.Members->size() - 1);
    n.B = int32_t(out_.Args.size());
    n.C = int32_t(indexes.size());
    n.D = ParseBase + start;
    out_.Args.insert(out_.Args.end(), indexes.begin(), indexes.end());
    return Add(n);
  }

  // Past a bracketed group at the cursor, strings included; false when it is
  // not closed.
  bool SkipBrackets() {
    int depth = 0;
    int pos = ParsePos;
    while (pos <= ParseEnd) {
      const char16_t c = ParseText[pos - 1];
      if (c == u'"') {
        ++pos;
        while (pos <= ParseEnd && ParseText[pos - 1] != u'"') ++pos;
        if (pos > ParseEnd) return false;
      } else if (c == u'(') {
        ++depth;
      } else if (c == u')') {
        if (--depth == 0) {
          ParsePos = pos + 1;
          return true;
        }
      }
      ++pos;
    }
    return false;
  }

  // A call with its arguments, the cursor after the name. Built-ins get their
  // arguments as decoded nodes; the program's FUNCTIONs bind theirs where
  // they stand in the text (a variable passed is passed by reference).
  int32_t Call(Op kind, const Text& name) {
    Node n;
    n.Kind = kind;
    n.A = Name(name);
    if (kind == Op::kBuiltin) {
      n.Flag = uint8_t(NumberFunctionIndex(name) + 1);
      n.D = int32_t(out_.Handlers.size());
      out_.Handlers.push_back(BuiltinHandlerFor(name));
    }
    std::vector<int32_t> args, nodes;
    // A whole array argument's descriptor key, by argument (empty for others).
    std::vector<Text> arrays;
    // Whether the arguments can be bound from their nodes (see PlanCall),
    // and whether one of them calls the program's FUNCTION.
    bool plannable = true, runsFunction = false;
    // Whether each argument is an element standing alone (by reference).
    std::vector<char> elements;
    if (MatchChar(u'(') && !MatchChar(u')')) {
      for (;;) {
        SkipSpaces();
        const int argStart = ParseBase + ParsePos;
        // An empty argument of the program's FUNCTION is bound as missing, a
        // whole array by its name (node -1 for both).
        const char16_t next = PeekCode();
        if (kind == Op::kUserFunction && (next == u',' || next == u')' || WholeArrayHere(arrays, args.size()))) {
          args.push_back(argStart);
          nodes.push_back(-1);
          if (!MatchChar(u',')) break;
          continue;
        }
        const size_t firstNode = out_.Nodes.size();
        const int32_t arg = Expression();
        if (arg < 0) return -1;
        args.push_back(kind == Op::kBuiltin ? arg : argStart);
        nodes.push_back(arg);
        if (kind == Op::kUserFunction) {
          elements.resize(args.size());
          plannable = plannable && BindsFromNodes(firstNode, arg, IsNameStartCode(next), runsFunction, elements.back());
        }
        if (!MatchChar(u',')) break;
      }
      if (!MatchChar(u')')) return -1;
    }
    n.B = int32_t(out_.Args.size());
    n.C = int32_t(args.size());
    out_.Args.insert(out_.Args.end(), args.begin(), args.end());
    n.D = kind == Op::kBuiltin ? n.D : -1;
    if (kind == Op::kUserFunction) {
      out_.Args.insert(out_.Args.end(), nodes.begin(), nodes.end());
      if (plannable) n.D = PlanCall(n, arrays, elements, runsFunction);
    }
    return Add(n);
  }

  // An argument of the program's FUNCTION that is a name and empty brackets
  // alone, read as the text path reads a whole array (a name that could be
  // read as anything else aside): its descriptor key goes to arrays[k], the
  // cursor past it. False, the cursor where it was, for any other argument.
  bool WholeArrayHere(std::vector<Text>& arrays, size_t k) {
    if (!IsNameStartCode(PeekCode())) return false;
    const int start = ParsePos;
    const Text name = ReadName();
    if (NamesOnlyAnArray(name) && PeekCode() == u'(' && MatchChar(u'(') && MatchChar(u')')) {
      const char16_t after = PeekCode();
      if (after == u',' || after == u')') {
        arrays.resize(k + 1);
        arrays[k] = name + u"()";
        return true;
      }
    }
    ParsePos = start;
    return false;
  }

  // Whether an argument of the program's FUNCTION (its nodes from
  // `firstNode`, its root `root`; `named`: its text starts with a name) binds
  // from its nodes as the text path binds it: a plain variable standing
  // alone (by reference), an element standing alone (by reference: its
  // `element` set; its indexes call no FUNCTION), or a value that reads no
  // text. A value that calls the program's FUNCTION sets `runsFunction`: the
  // call then binds each argument in its turn, as the text does.
  bool BindsFromNodes(size_t firstNode, int32_t root, bool named, bool& runsFunction, char& element) const {
    bool calls = false;
    for (size_t k = firstNode; k < out_.Nodes.size(); ++k) {
      if (out_.Nodes[k].Kind == Op::kText) return false;
      if (out_.Nodes[k].Kind == Op::kUserFunction || out_.Nodes[k].Kind == Op::kEval) calls = true;
    }
    element = named && out_.Nodes[size_t(root)].Kind == Op::kElement;
    if (element && calls) return false;
    runsFunction = runsFunction || calls;
    return true;
  }

  // The call's plan: each argument a variable (a plain variable node standing
  // alone), an element (marked in `elements`), a value, a whole array (named
  // in `arrays`) or left out. Elements, and variables beside a value that
  // `runsFunction`, are bound in their turn.
  int32_t PlanCall(const Node& n, const std::vector<Text>& arrays, const std::vector<char>& elements,
                   bool runsFunction) {
    if (!out_.Calls) out_.Calls = std::make_unique<std::vector<DirectCall>>();
    DirectCall& call = out_.Calls->emplace_back();
    call.Usable = true;
    call.Args.resize(size_t(n.C));
    for (int32_t k = 0; k < n.C; ++k) {
      const int32_t start = out_.Args[size_t(n.B + k)];
      const int32_t node = out_.Args[size_t(n.B + n.C + k)];
      DirectArgument& planned = call.Args[size_t(k)];
      if (node < 0) {
        const bool array = size_t(k) < arrays.size() && !arrays[size_t(k)].empty();
        planned.WholeArray = array;
        planned.Missing = !array;
        if (array) planned.Name = arrays[size_t(k)];
        ++call.Shaped;
        continue;
      }
      const Node& arg = out_.Nodes[size_t(node)];
      planned.Variable = arg.Kind == Op::kVariable && IsNameStartCode(ParseText[size_t(start - ParseBase - 1)]);
      if (planned.Variable) {
        planned.Name = out_.Names[size_t(arg.A)];
        ++call.Variables;
      } else if (size_t(k) < elements.size() && elements[size_t(k)]) {
        planned.Element = true;
        call.InTurn = true;
      } else {
        ++call.ValuesToRun;
      }
    }
    if (runsFunction && call.Variables > 0) call.InTurn = true;
    return int32_t(out_.Calls->size() - 1);
  }

  Decoded& out_;
  int depth_ = 0;
};

// ---- Running ------------------------------------------------------------

// Argument lists of the calls being evaluated, one per call in progress, so a
// call inside another's arguments has its own.
struct CallLists {
  std::vector<ValueRecord> Values;
  std::vector<ArgumentSource> Sources;
};
// Each list stays where it is while the pool grows (a call deeper down may
// add one while an outer call's list is in use).
std::vector<std::unique_ptr<CallLists>> callPool;
size_t callDepth = 0;

// The pool's list at one more depth of calls, made the first time.
[[gnu::noinline]] CallLists& NewCallLists() { return *callPool.emplace_back(std::make_unique<CallLists>()); }

struct CallSlot {
  CallSlot() : Lists(callDepth < callPool.size() ? *callPool[callDepth] : NewCallLists()) { ++callDepth; }
  ~CallSlot() { --callDepth; }
  CallLists& Lists;
};

bool CompareKeptTexts(Decoded& d, const Node& n, ValueRecord& out);
void Evaluate(Decoded& d, int32_t index, ValueRecord& out);

// The program statement whose text-free tree is running without its text
// set (RunTextFreeExpression), 0 when none is, and the tree's parse text.
int textFreeStatement = 0;
TextFreeTree textFreeTree;
// The program the statement is of (a FUNCTION that ran meanwhile may have
// replaced it): the text is set only from the same program.
uint32_t textFreeGeneration = 0;

// A part of a text-free tree that falls back to the text (an element whose
// array is not there, or an index that is no number) has the parse text the
// tree was decoded from set first.
void StatementTextForTree() {
  const int index = textFreeStatement;
  if (index == 0) return;
  textFreeStatement = 0;
  const Text& text = StatementTable[size_t(index)].Text;
  if (textFreeGeneration != ProgramGeneration || index > StatementCount) {
    SetParseText(TextView());
    return;
  }
  const TextFreeTree& tree = textFreeTree;
  if (tree.Base == 0 && size_t(tree.Length) == text.size())
    SetStatementParseText(index, text);
  else
    SetStatementPartParseText(index, tree.Base, TextView(text).substr(size_t(tree.Base), size_t(tree.Length)));
}

// While the text evaluator reads a part of the tree at nesting `depth`, its
// own count of nested expressions stands where it would have reached there.
struct NestingFrom {
  explicit NestingFrom(int32_t depth) : Added(depth - 1) { ExpressionDepth += Added; }
  ~NestingFrom() { ExpressionDepth -= Added; }
  int32_t Added;
};

// A plain variable's record found again by its name (the node's record no
// longer holds under the look-up cache's rule). The tree's records are then
// no longer all of one look-up state: the number path finds them again.
[[gnu::noinline]] void FindNodeVariable(Decoded& d, Node& n) {
  d.RecordLevel = -1;
  int scope = 0;
  n.Record = FindBySlot(d.Names[size_t(n.A)], n.Slot, scope);
  n.Changes = PlainRecordChanges;
  n.Level = int16_t(ScopeLevel);
}

// An element's array descriptor found again (its name's slot first), and
// its scope.
void FindNodeDescriptor(Decoded& d, Node& n) {
  int scope = 0;
  n.Record = DescriptorBySlot(d.Names[size_t(n.A)], n.Slot, scope);
  n.Scope = int16_t(scope);
  n.Changes = PlainRecordChanges;
  n.Level = int16_t(ScopeLevel);
}

inline void ReadVariable(Decoded& d, Node& n, ValueRecord& out) {
  if (n.Record == nullptr || !FindStillHolds(n.Changes, n.Level)) [[unlikely]]
    FindNodeVariable(d, n);
  if (n.Record != nullptr) [[likely]]
    GetVariableValue(*n.Record, out);
  else
    UnknownName(d.Names[size_t(n.A)], out);
}

// An operand: a constant or a plain variable is read here, without the
// call and dispatch of Evaluate (most operands are one of the two).
inline void Operand(Decoded& d, int32_t index, ValueRecord& out) {
  Node& n = d.Nodes[size_t(index)];
  if (n.Kind == Op::kConst) {
    out = d.Consts[size_t(n.A)];
    return;
  }
  if (n.Kind == Op::kVariable) {
    ReadVariable(d, n, out);
    return;
  }
  Evaluate(d, index, out);
}

// Both operands, then the operator: two numbers go straight to the
// operators of numbers, anything else through ApplyBinary (which comes to
// the same operators for numbers).
void EvaluateBinary(Decoded& d, const Node& n, ValueRecord& out) {
  if (n.TextsCompared && CompareKeptTexts(d, n, out)) return;
  Operand(d, n.A, out);
  if (ErrorPending) return;
  ValueRecord right;
  Operand(d, n.B, right);
  if (ErrorPending) return;
  const BinaryOp op = BinaryOp(n.Flag);
  if (out.IsNumber() && right.IsNumber()) ApplyNumberOperator(op, out, right);
  else ApplyBinary(op, out, right);
}

// A string variable's text lent to a call as its argument: moved there and
// back, not copied (no built-in changes its arguments or reads variables).
struct TextLoan {
  TextLoan(Text& owner, ValueRecord& arg) : Owner(owner), Arg(arg) { Arg.SetString(std::move(Owner)); }
  ~TextLoan() { Owner = std::move(Arg.MutableStr()); }
  TextLoan(const TextLoan&) = delete;
  TextLoan& operator=(const TextLoan&) = delete;
  Text& Owner;
  ValueRecord& Arg;
};

// Whether a built-in's first argument is a string variable whose text the
// call may borrow: one that exists (reading it makes nothing), in a tree
// where no other argument can change it.
bool LendsText(Decoded& d, const Node& n) {
  if (!d.ChangesNoVariable || n.C < 1) return false;
  Node& arg = d.Nodes[size_t(d.Args[size_t(n.B)])];
  if (arg.Kind != Op::kVariable) return false;
  if (arg.Record == nullptr || !FindStillHolds(arg.Changes, arg.Level)) FindNodeVariable(d, arg);
  return arg.Record != nullptr && arg.Record->Kind == 1;
}

// A built-in's arguments evaluated into the call's list, then the call. A
// string variable as its first argument is read last, by borrowing its text
// (the other arguments cannot change it, so the order shows nowhere).
void CallBuiltinWithList(Decoded& d, const Node& n, ValueRecord& out) {
  CallSlot slot;
  std::vector<ValueRecord>& args = slot.Lists.Values;
  if (args.size() < size_t(n.C)) args.resize(size_t(n.C));
  const bool lends = LendsText(d, n);
  for (int32_t k = lends ? 1 : 0; k < n.C; ++k) {
    Operand(d, d.Args[size_t(n.B + k)], args[size_t(k)]);
    if (ErrorPending) return;
  }
  if (!lends) {
    d.Handlers[size_t(n.D)](d.Names[size_t(n.A)], args, n.C, out, nullptr);
    return;
  }
  Node& first = d.Nodes[size_t(d.Args[size_t(n.B)])];
  if (!FindStillHolds(first.Changes, first.Level)) FindNodeVariable(d, first);
  if (first.Record == nullptr || first.Record->Kind != 1) {
    ReadVariable(d, first, args[0]);
    if (!ErrorPending) d.Handlers[size_t(n.D)](d.Names[size_t(n.A)], args, n.C, out, nullptr);
    return;
  }
  TextLoan loan(first.Record->Text, args[0]);
  d.Handlers[size_t(n.D)](d.Names[size_t(n.A)], args, n.C, out, nullptr);
}

// A plain function of one number as CallBuiltin works it out: an integer
// given to ABS, INT, FIX, CINT or SGN as the function's whole form gives it
// (an integer; ABS of the most negative one a float). Its error (a number
// outside the function's domain) is raised as CallBuiltin raises it.
inline void QuickFunction(const Node& n, PlainNumber& v) {
  const int index = n.Flag - 1;
  if (v.IsInteger && NumberFunctionHasWholeForm(index)) {
    int64_t whole;
    if (WholeNumberOf(index, v.Int, whole)) v.SetInteger(whole);
    else v.SetFloat(-v.Number());
    return;
  }
  const double value = ApplyNumberFunction(index, v.Number());
  if (!ErrorPending) v.SetFloat(value);
}

// A plain function of one number goes straight to its sum (an integer given
// to ABS, INT, FIX, CINT or SGN to its whole form, as QuickFunction works
// it); what the full path would refuse still goes that way, with the
// argument as evaluated here.
void CallBuiltin(Decoded& d, const Node& n, ValueRecord& out) {
  if (n.Flag == 0 || n.C != 1) {
    CallBuiltinWithList(d, n, out);
    return;
  }
  ValueRecord arg;
  Operand(d, d.Args[size_t(n.B)], arg);
  if (ErrorPending) return;
  if (arg.Kind() == 0) {
    PlainNumber number = PlainOf(arg);
    QuickFunction(n, number);
    if (!ErrorPending) SetPlain(out, number);
    return;
  }
  CallSlot slot;
  std::vector<ValueRecord>& args = slot.Lists.Values;
  if (args.empty()) args.resize(1);
  args[0] = std::move(arg);
  d.Handlers[size_t(n.D)](d.Names[size_t(n.A)], args, 1, out, nullptr);
}

// A call of the program's FUNCTION bound from its plan: its variables found
// (while each still names a plain variable), then the values worked out from
// their nodes in order. False, with nothing done, where the text path binds.
bool BindPlannedInTurn(Decoded& d, const Node& n, DirectCall& call, CallLists& lists);

bool CallPlannedProgramFunction(Decoded& d, const Node& n, CallLists& lists, ValueRecord& out) {
  if (n.D < 0 || !TypeMap.empty()) return false;
  DirectCall& call = (*d.Calls)[size_t(n.D)];
  for (DirectArgument& arg : call.Args)
    if (arg.Variable && !DirectVariableHolds(arg)) return false;
  if (call.InTurn) {
    if (!BindPlannedInTurn(d, n, call, lists)) return true;
  } else {
    for (int32_t k = 0; k < n.C; ++k) {
    DirectArgument& arg = call.Args[size_t(k)];
    if (arg.Variable || arg.Missing) continue;
    if (arg.WholeArray) {
      if (!FindWholeArray(arg, lists.Values[size_t(k)])) return true;
      continue;
    }
    Operand(d, d.Args[size_t(n.B + n.C + k)], lists.Values[size_t(k)]);
    if (ErrorPending) return true;
    }
  }
  // A tree that runs without its statement's text set gets it set only when
  // a part of it reads it (the FUNCTION's own statements set theirs meanwhile).
  const int statement = textFreeStatement;
  if (statement == 0) {
    CallPlannedFunction(d.Names[size_t(n.A)], call, lists.Values, lists.Sources, true, out);
    return true;
  }
  const TextFreeTree tree = textFreeTree;
  const uint32_t generation = textFreeGeneration;
  textFreeStatement = 0;  // (the FUNCTION's statements have texts of their own)
  CallPlannedFunction(d.Names[size_t(n.A)], call, lists.Values, lists.Sources, false, out);
  textFreeStatement = statement;
  textFreeTree = tree;
  textFreeGeneration = generation;
  return true;
}

// A call of the program's FUNCTION: bound from its plan, else from the text
// where each argument stands.
void CallProgramFunction(Decoded& d, const Node& n, ValueRecord& out) {
  CallSlot slot;
  CallLists& lists = slot.Lists;
  if (lists.Values.size() < size_t(n.C)) lists.Values.resize(size_t(n.C));
  if (lists.Sources.size() < size_t(n.C)) lists.Sources.resize(size_t(n.C));
  if (CallPlannedProgramFunction(d, n, lists, out)) return;
  StatementTextForTree();
  NestingFrom from(n.Depth);
  for (int32_t k = 0; k < n.C; ++k) {
    ParsePos = d.Args[size_t(n.B + k)] - ParseBase;
    BindCallArgument(lists.Values[size_t(k)], lists.Sources[size_t(k)], true);
    if (ErrorPending) return;
  }
  CallUserFunction(d.Names[size_t(n.A)], lists.Values, &lists.Sources, n.C, out);
}

// A number as an index: rounded, as a whole number for the short way
// (`wholes` cleared when it is too large for it) and as a float for the
// full way.
inline void NoteIndex(bool isInteger, int64_t integer, double number, int64_t& whole, double& index, bool& wholes) {
  if (isInteger) {
    whole = integer;
    index = double(integer);
  } else if (FloatIndex(number, whole)) {
    index = double(whole);  // (the rounded index, exactly)
  } else {
    index = std::round(number);
    wholes = false;
  }
}

// A number variable's value as the number path carries it.
inline void ReadNumberRecord(const VariableRecord& r, PlainNumber& out) {
  if (r.IsInteger) out.SetInteger(r.Integer());
  else out.SetFloat(r.Number());
}

// A number constant, or a number variable's record as last found, as a
// plain number; false for anything else.
[[gnu::always_inline]] inline bool QuickIndexLeaf(const Decoded& d, const Node& n, PlainNumber& out) {
  if (n.Kind == Op::kConst) {
    const ValueRecord& c = d.Consts[size_t(n.A)];
    if (!c.IsNumber()) return false;
    if (c.IsInteger()) out.SetInteger(c.Integer());
    else out.SetFloat(c.Number());
    return true;
  }
  if (n.Kind != Op::kVariable || n.Record == nullptr || n.Record->Kind != 0 || !FindStillHolds(n.Changes, n.Level))
    return false;
  ReadNumberRecord(*n.Record, out);
  return true;
}

// An index that is an operator on two such leaves (a%(i% + 1)), worked out
// without value records where the operator's own first step finishes it;
// false otherwise (the general way then works it out, with its errors).
[[gnu::always_inline]] inline bool QuickIndexOperation(const Decoded& d, const Node& n, PlainNumber& out) {
  if (n.Kind != Op::kBinary) return false;
  PlainNumber right;
  return QuickIndexLeaf(d, d.Nodes[size_t(n.A)], out) && QuickIndexLeaf(d, d.Nodes[size_t(n.B)], right) &&
         QuickNumberOperator(BinaryOp(n.Flag), out, right);
}

// How finding an element ended.
enum class ElementFound { kFound, kError, kByText };

// An element: found by its array and rounded indexes. kByText where the
// text evaluator must read it (the array is not there or an index is not a
// number; the indexes hold no call, so reading them again changes nothing),
// and, with `usualOnly`, where it is not an element of the short way (the
// full way would raise its error). An index's error is raised here.
ElementFound FindElement(Decoded& d, Node& n, VarRef& element, bool usualOnly) {
  const Text& name = d.Names[size_t(n.A)];
  // The array's descriptor as last found, under the look-up cache's rule
  // (the indexes run no FUNCTION, so they cannot change it meanwhile).
  if (n.Record == nullptr || !FindStillHolds(n.Changes, n.Level)) {
    d.RecordLevel = -1;  // (as FindNodeVariable)
    FindNodeDescriptor(d, n);
  }
  VariableRecord* desc = n.Record;
  if (desc == nullptr) return ElementFound::kByText;
  double index[kMaxArrayDims] = {0, 0};
  int64_t whole[kMaxArrayDims] = {0, 0};
  bool wholes = true;
  for (int32_t k = 0; k < n.C; ++k) {
    // A number variable standing alone is read from its record as last
    // found (as ReadVariable would); any other index as an operand.
    const int32_t at = d.Args[size_t(n.B + k)];
    const Node& in = d.Nodes[size_t(at)];
    if (const VariableRecord* r = in.Kind == Op::kVariable && in.Record != nullptr && in.Record->Kind == 0 &&
                                          FindStillHolds(in.Changes, in.Level)
                                      ? in.Record
                                      : nullptr) {
      if (r->IsInteger) NoteIndex(true, r->Integer(), 0, whole[k], index[k], wholes);
      else NoteIndex(false, 0, r->Number(), whole[k], index[k], wholes);
      continue;
    }
    PlainNumber quick;
    if (QuickIndexOperation(d, in, quick)) {
      if (quick.IsInteger) NoteIndex(true, quick.Int, 0, whole[k], index[k], wholes);
      else NoteIndex(false, 0, quick.Float, whole[k], index[k], wholes);
      continue;
    }
    ValueRecord v;
    Operand(d, at, v);
    if (ErrorPending) return ElementFound::kError;
    if (v.Kind() != 0) return ElementFound::kByText;
    if (v.IsInteger()) NoteIndex(true, v.Integer(), 0, whole[k], index[k], wholes);
    else NoteIndex(false, 0, v.Number(), whole[k], index[k], wholes);
  }
  // The usual element the short way, else the full way with its messages.
  if (n.C > 2) {
    if (wholes && ManyElementAt(*desc, n.Scope, whole, n.C, element)) return ElementFound::kFound;
    if (usualOnly) return ElementFound::kByText;
    element = ElementAtIndexes(*desc, n.Scope, name, n.C, index, false);
    return element ? ElementFound::kFound : ElementFound::kError;
  }
  ArrayValues* a = wholes ? UsualBlock(*desc, n.C) : nullptr;
  if (a != nullptr && UsualElementAt(*a, *desc, n.Scope, whole[0], whole[1], element)) return ElementFound::kFound;
  if (usualOnly) return ElementFound::kByText;
  element = ElementAt(*desc, n.Scope, name, n.C, index[0], index[1]);
  return element ? ElementFound::kFound : ElementFound::kError;
}

// An element's value, read by the text evaluator where the tree cannot
// find it.
void ReadElement(Decoded& d, Node& n, ValueRecord& out) {
  VarRef element;
  switch (FindElement(d, n, element, false)) {
    case ElementFound::kFound:
      GetVariableValue(element, out);
      return;
    case ElementFound::kError:
      return;
    case ElementFound::kByText:
      break;
  }
  StatementTextForTree();
  ParsePos = n.D - ParseBase;
  NestingFrom from(n.Depth);
  EvalFactor(out);
}

// An element standing alone as a call's argument, bound as the text binds
// it: its value, and its key and scope as its source. kByText where the
// text must bind it (see FindElement).
ElementFound BindElementArgument(Decoded& d, Node& e, ValueRecord& value, ArgumentSource& source) {
  VarRef element;
  const ElementFound found = FindElement(d, e, element, false);
  if (found != ElementFound::kFound) return found;
  if (element.Array() == nullptr) return ElementFound::kByText;
  GetVariableValue(element, value);
  BuildElementKey(source.SourceName, d.Names[size_t(e.A)], *element.Array(), element.Position());
  source.SourceScope = LastRefScope;
  return ElementFound::kFound;
}

// A planned call's arguments bound in their turn into `lists`, each with
// its source as the text binds it: a variable read and an element found
// before the arguments after it run. An argument the plan cannot take now
// (its variable gone, its element's array not there) is bound from its text
// where it stands. False after an error.
bool BindPlannedInTurn(Decoded& d, const Node& n, DirectCall& call, CallLists& lists) {
  for (int32_t k = 0; k < n.C; ++k) {
    DirectArgument& arg = call.Args[size_t(k)];
    ValueRecord& value = lists.Values[size_t(k)];
    ArgumentSource& source = lists.Sources[size_t(k)];
    source.SourceName.clear();
    source.SourceScope = 0;
    source.Found = nullptr;
    source.Missing = arg.Missing;
    if (arg.Missing) {
      MakeNumberValue(value, 0);
      continue;
    }
    if (arg.WholeArray) {
      // (Its scope stays in `value` for the short entry, as the plan's way.)
      if (!FindWholeArray(arg, value)) return false;
      source.SourceName = arg.Name;
      source.SourceScope = int(value.Integer());
      continue;
    }
    if (arg.Variable && DirectVariableHolds(arg)) {
      GetVariableValue(*arg.Record, value);
      source.SourceName = arg.Name;
      source.SourceScope = arg.Scope;
      source.Found = arg.Record;
      source.FoundChanges = PlainRecordChanges;
      continue;
    }
    if (arg.Element) {
      const ElementFound found = BindElementArgument(d, d.Nodes[size_t(d.Args[size_t(n.B + n.C + k)])], value, source);
      if (found == ElementFound::kError) return false;
      if (found == ElementFound::kFound) continue;
    }
    if (!arg.Variable && !arg.Element) {
      Operand(d, d.Args[size_t(n.B + n.C + k)], value);
      if (ErrorPending) return false;
      continue;
    }
    StatementTextForTree();
    ParsePos = d.Args[size_t(n.B + k)] - ParseBase;
    NestingFrom from(n.Depth);
    BindCallArgument(value, source, true);
    if (ErrorPending) return false;
  }
  return true;
}

// A member node's index k as the text's reference reads it: its value,
// which must be a number, rounded.
struct MemberIndexes {
  Decoded* Tree;
  const Node* Member;
};
bool ReadMemberIndex(void* context, int k, double& out) {
  const MemberIndexes& at = *static_cast<MemberIndexes*>(context);
  ValueRecord value;
  Operand(*at.Tree, at.Tree->Args[size_t(at.Member->B + k)], value);
  if (ErrorPending || !RequireNumber(value)) return false;
  out = std::round(value.Number());
  return true;
}

// The usual element of a member node the short way, each index a constant,
// a variable or an operator on two (read as an element's are); false where
// it cannot (the full way then reads them again, which changes nothing).
[[gnu::always_inline]] inline bool UsualMemberOfNode(const Decoded& d, const Node& n, const MemberForm& form,
                                                     VarRef& element) {
  if (!MemberFormHolds(form) || form.Marker->Dims != n.C) return false;
  int64_t whole[2] = {0, 0};
  for (int32_t k = 0; k < n.C; ++k) {
    const Node& in = d.Nodes[size_t(d.Args[size_t(n.B + k)])];
    PlainNumber v;
    if (!QuickIndexLeaf(d, in, v) && !QuickIndexOperation(d, in, v)) return false;
    if (v.IsInteger) whole[k] = v.Int;
    else if (!FloatIndex(v.Float, whole[k])) return false;
  }
  return UsualMemberElement(form, n.C, whole, element);
}

// A member of a structure array's element: the element found as the text's
// reference finds it, with its checks and messages, and its value. (Its
// name names no plain array: the tree's run saw to that first.)
void ReadMember(Decoded& d, Node& n, ValueRecord& out) {
  MemberForm& form = (*d.Members)[size_t(n.A)];
  VarRef element;
  if (n.C <= 2 && UsualMemberOfNode(d, n, form, element)) [[likely]] {
    GetVariableValue(element, out);
    return;
  }
  MemberIndexes context{&d, &n};
  switch (FindMemberElementBy(form, n.C, ReadMemberIndex, &context, element)) {
    case 1:
      GetVariableValue(element, out);
      return;
    case 0:
      return;
    default:
      StatementTextForTree();
      ParsePos = n.D - ParseBase;
      NestingFrom from(n.Depth);
      EvalFactor(out);
  }
}

// Whether a member node of the tree names a plain array now: the text
// evaluator, which reads that array's element and stops at the ".", then
// reads the whole expression (the tree holds nothing that acts, so it has
// done nothing yet).
bool MembersNamePlainArrays(Decoded& d) {
  for (MemberForm& form : *d.Members)
    if (MemberNamesPlainArray(form)) return true;
  return false;
}

// A text operand where it is kept, without copying it: a text constant, a
// string variable, or an element of a string array found the short way.
// nullptr for any other operand, or one not found so (reading it again the
// full way then does what this did, and raises what the full way raises);
// after an index's error, nullptr with the error raised.
const Text* PeekText(Decoded& d, int32_t index) {
  Node& n = d.Nodes[size_t(index)];
  switch (n.Kind) {
    case Op::kConst: {
      const ValueRecord& c = d.Consts[size_t(n.A)];
      return c.IsString() ? &c.Str() : nullptr;
    }
    case Op::kVariable:
      if (n.Record == nullptr || !FindStillHolds(n.Changes, n.Level)) FindNodeVariable(d, n);
      return n.Record != nullptr && n.Record->Kind == 1 ? &n.Record->Text : nullptr;
    case Op::kElement: {
      if (d.Names[size_t(n.A)].back() != u'$') return nullptr;
      VarRef element;
      if (FindElement(d, n, element, true) != ElementFound::kFound || element.Record() != nullptr) return nullptr;
      const ArrayValues& a = *element.Array();
      return a.Kind() == 1 ? &a.TextAt(element.Position()) : nullptr;
    }
    case Op::kSystem:  // (MM.ERRMSG$, where it is kept)
      return n.Flag == kSystemErrMsg ? &MmErrMsg : nullptr;
    default:
      return nullptr;
  }
}

// A comparison of two texts read where they are kept (string elements
// compared in a sort, say), without copying either: false, with nothing
// changed, where either is no such text (the general way then runs).
bool CompareKeptTexts(Decoded& d, const Node& n, ValueRecord& out) {
  const uint64_t changes = PlainRecordChanges;
  const Text* left = PeekText(d, n.A);
  if (left == nullptr || ErrorPending) return ErrorPending;
  const Text* right = PeekText(d, n.B);
  if (ErrorPending) return true;
  // A name the right side made may have moved what the left side lent.
  if (right == nullptr || changes != PlainRecordChanges) return false;
  const int cmp = left->compare(*right);
  out.SetInteger(OrderMeets(BinaryOp(n.Flag), cmp < 0 ? -1 : cmp > 0 ? 1 : 0) ? 1 : 0);
  return true;
}

// ---- Special reads from their decoded arguments ----

// An argument of a special read as a number, as EvalNumber reads it; false
// after its error.
bool SpecialNumber(Decoded& d, int32_t index, double& number) {
  ValueRecord value;
  Operand(d, index, value);
  if (ErrorPending || !RequireNumber(value)) return false;
  number = value.Number();
  return true;
}

// A decoded pin argument (three entries from `arg`, see PinArgument): its
// GP, or -1 after the error ParsePinArg raises; the pin's name left where
// ParsePinArg leaves it.
int RunPinArgument(Decoded& d, const int32_t* arg) {
  PinArgName.clear();
  if (arg[0] < 0) {
    const int gp = -1 - arg[0];
    return GpPinAllowed(gp) ? gp : -1;
  }
  if (arg[1] >= 0 && FindVariable(d.Names[size_t(arg[2])]) != nullptr) PinArgName = d.Names[size_t(arg[1])];
  double x = 0;
  if (!SpecialNumber(d, arg[0], x)) {
    PinArgName.clear();
    return -1;
  }
  return PinOfNumber(x);
}

// PORT( ) of its decoded start, count pairs, each checked as it comes.
void RunPortRead(Decoded& d, int32_t first, int32_t count, ValueRecord& out) {
  PortPins lent;
  std::vector<int>& pins = lent.List();
  for (int32_t k = first; k < first + count; k += 4) {
    const int start = RunPinArgument(d, &d.Args[size_t(k)]);
    if (start < 0 || ErrorPending) return;
    double number = 0;
    if (!SpecialNumber(d, d.Args[size_t(k + 3)], number) || !AddPortGroup(pins, start, number)) return;
  }
  PortReadValue(pins, out);
}

// EOF, LOC, LOF or INPUT$ of its decoded arguments: INPUT$'s count worked
// out and checked first, then the file number, as the handler reads them.
void RunFileRead(Decoded& d, const Node& n, ValueRecord& out) {
  int32_t arg = n.B;
  int64_t count = 0;
  double number = 0;
  if (n.A == 1) {
    if (!SpecialNumber(d, d.Args[size_t(arg++)], number)) return;
    count = RoundHalfAway(number);
    if (!StringLengthAllowed(count)) return;
  }
  if (!SpecialNumber(d, d.Args[size_t(arg)], number)) return;
  const int file = OpenFileNumberOfValue(number);
  if (file != 0) FileFunctionOf(d.Names[size_t(n.D)], file, count, out);
}

// The array a node names (BOUND's, a long string's) kept in the node: the
// one last found while the look-up cache's rule holds, else found again by
// its name as ArrayNamed finds it (nullptr after its error), its scope in
// the node's Scope.
VariableRecord* NodeArray(const Text& name, Node& n) {
  if (n.Record != nullptr && FindStillHolds(n.Changes, n.Level)) return n.Record;
  int scope = 0;
  n.Record = ArrayNamed(name, scope);
  n.Scope = int16_t(scope);
  n.Changes = PlainRecordChanges;
  n.Level = int16_t(ScopeLevel);
  return n.Record;
}

bool BoundArrayHolds(const Text& name, Node& n) { return NodeArray(name, n) != nullptr; }

// BOUND of a plain array by its name: the array found first, then the
// dimension worked out (1 when none is given), as the handler reads them;
// an array a FUNCTION there made or freed is found again after it.
void RunBound(Decoded& d, Node& n, ValueRecord& out) {
  const Text& name = d.Names[size_t(n.D)];
  if (!BoundArrayHolds(name, n)) return;
  double dimension = 1;
  if (n.C == 1 && (!SpecialNumber(d, d.Args[size_t(n.B)], dimension) || !BoundArrayHolds(name, n))) return;
  BoundOfArray(*n.Record, name, RoundHalfAway(dimension), out);
}

// An argument of a special read as a text, as EvalStringExpr reads it;
// false after its error.
bool SpecialText(Decoded& d, int32_t index, ValueRecord& value) {
  Operand(d, index, value);
  return !ErrorPending && ExpectedString(value);
}

// A long string function by its array's name: the array found and checked
// first (LCOMPARE's second after it), then the other arguments worked out
// in order, then the bytes read where they are now, as the handler reads
// them.
void RunLongStringRead(Decoded& d, Node& n, ValueRecord& out) {
  const Text& name = d.Names[size_t(n.D)];
  VariableRecord* desc = LongStringArrayChecked(NodeArray(name, n));
  if (desc == nullptr) return;
  const int scope = n.Scope;
  if (n.A == kLongLength) {
    MakeNumberValue(out, double(LongStringBytesIn(desc).size()));
    return;
  }
  if (n.A == kLongCompare) {
    int otherScope = 0;
    VariableRecord* other = LongStringArrayNamed(d.Names[size_t(d.Args[size_t(n.B)])], otherScope);
    if (other != nullptr) LongStringOrderOf(LongStringBytesIn(desc), LongStringBytesIn(other), out);
    return;
  }
  const uint64_t changes = PlainRecordChanges;
  const int level = ScopeLevel;
  double number[2] = {0, 0};
  ValueRecord text;
  const bool textFirst = n.A == kLongFind || n.A == kLongJson;
  const int32_t numbers = n.A == kLongPart ? 2 : n.A == kLongByte || n.C == 2 ? 1 : 0;
  if (textFirst && !SpecialText(d, d.Args[size_t(n.B)], text)) return;
  for (int32_t k = 0; k < numbers; ++k)
    if (!SpecialNumber(d, d.Args[size_t(n.B + k + (textFirst ? 1 : 0))], number[k])) return;
  // (an argument may have run a FUNCTION: the array is found again unless
  // the look-up cache's rule says it still stands)
  const std::string_view bytes = FindStillHolds(changes, level) ? LongStringBytesIn(desc) : LongStringBytes(scope, name);
  switch (n.A) {
    case kLongByte: LongStringByteOf(bytes, RoundHalfAway(number[0]), out); return;
    case kLongPart: LongStringPartOf(bytes, RoundHalfAway(number[0]), RoundHalfAway(number[1]), out); return;
    case kLongFind: LongStringFindOf(bytes, text.Str(), n.C == 2 ? RoundHalfAway(number[0]) : 1, out); return;
    default: LongStringJsonOf(bytes, text.Str(), out); return;
  }
}

// A special read with its arguments decoded: each worked out in the order
// and with the checks its handler reads them with, then the same read.
void RunSpecialRead(Decoded& d, Node& n, ValueRecord& out) {
  MakeNumberValue(out, 0);
  const int32_t first = n.B, count = n.C;
  double part[3] = {0, 0, 0};
  switch (SpecialRead(n.Flag)) {
    case SpecialRead::kPin: {
      if (n.A != 0) {
        if (n.A == 1) MakeNumberValue(out, ChipTemperatureValue());
        return;
      }
      const int gp = RunPinArgument(d, &d.Args[size_t(first)]);
      if (gp >= 0 && !ErrorPending) MakeNumberValue(out, PinReadValue(gp));
      return;
    }
    case SpecialRead::kPort:
      RunPortRead(d, first, count, out);
      return;
    case SpecialRead::kRgb:
      for (int32_t k = 0; k < 3; ++k)
        if (!SpecialNumber(d, d.Args[size_t(first + k)], part[k])) return;
      MakeNumberValue(out, double(RgbOfParts(part[0], part[1], part[2])));
      return;
    case SpecialRead::kPixel:
      for (int32_t k = 0; k < 2; ++k)
        if (!SpecialNumber(d, d.Args[size_t(first + k)], part[k])) return;
      PixelReadValue(RoundHalfAway(part[0]), RoundHalfAway(part[1]), out);
      return;
    case SpecialRead::kFile:
      RunFileRead(d, n, out);
      return;
    case SpecialRead::kSpi:
    case SpecialRead::kSpi2:
      if (SpecialNumber(d, d.Args[size_t(first)], part[0]))
        SpiTransferOf(SpecialRead(n.Flag) == SpecialRead::kSpi ? 1 : 2, part[0], out);
      return;
    case SpecialRead::kKeydown:
      if (SpecialNumber(d, d.Args[size_t(first)], part[0])) KeydownOf(part[0], out);
      return;
    case SpecialRead::kPeek:
      if (n.A == 1) MakeNumberValue(out, StepperPeekOf(d.Names[size_t(n.D)]));
      else if (SpecialNumber(d, d.Args[size_t(first)], part[0]))
        PeekOfWidth(d.Names[size_t(n.D)], RoundHalfAway(part[0]), out);
      return;
    case SpecialRead::kBound:
      RunBound(d, n, out);
      return;
    case SpecialRead::kLongString:
      RunLongStringRead(d, n, out);
      return;
    case SpecialRead::kBinStr: {
      static const Text kPack = u"BIN2STR$", kUnpack = u"STR2BIN";
      ValueRecord value;
      Operand(d, d.Args[size_t(first)], value);
      if (!ErrorPending) BinStrOfValue((n.A & 1) ? kPack : kUnpack, d.Names[size_t(n.D)], value, (n.A & 2) != 0, out);
      return;
    }
    case SpecialRead::kMath:
      for (int32_t k = 0; k < count; ++k)
        if (!SpecialNumber(d, d.Args[size_t(first + k)], part[k])) return;
      MathScalarOf(d.Names[size_t(n.D)], part, out);
      return;
    case SpecialRead::kOther:
      return;
  }
}

// MM.INFO( )'s node: an item of words alone answered on them; one with an
// argument answered on the argument's value (a pin argument's GP, -1 after
// its error; PINNO's name), as the text's reading answers it.
void RunInfo(Decoded& d, const Node& n, ValueRecord& out) {
  const Text& item = d.Names[size_t(n.A)];
  if (n.Flag == 0) {
    MmInfoOfWords(item, d.Names[size_t(n.B)], out);
    return;
  }
  MakeNumberValue(out, 0);
  ValueRecord arg;
  if (n.Flag == 3) {
    const int32_t* pin = &d.Args[size_t(n.C)];
    if (pin[0] < 0) {
      MmInfoPinNumberOf(d.Names[size_t(pin[1])], out);
    } else if (Operand(d, pin[0], arg), !ErrorPending && ExpectedString(arg)) {
      MmInfoPinNumberOf(PinNameOfText(arg.Str()), out);
    }
    return;
  }
  if (n.Flag == 2) {
    const int gp = RunPinArgument(d, &d.Args[size_t(n.C)]);
    if (ErrorPending) return;
    MakeNumberValue(arg, gp);
  } else {
    Operand(d, d.Args[size_t(n.C)], arg);
    if (ErrorPending) return;
  }
  static const Text kNoOutput;
  const Text& output = item == u"PWM"sv ? d.Names[size_t(d.Args[size_t(n.C + 1)])] : kNoOutput;
  MmInfoOfArgument(item, d.Names[size_t(n.B)], arg, output, out);
}

// EVAL's node: its argument, which must give a text, then that text read
// as an expression at the nesting the text evaluator would read it at.
void RunEval(Decoded& d, const Node& n, ValueRecord& out) {
  ValueRecord text;
  Operand(d, n.A, text);
  if (ErrorPending || !ExpectedString(text)) return;
  NestingFrom from(n.Depth);
  EvalText(text.Str(), out);
}

void Evaluate(Decoded& d, int32_t index, ValueRecord& out) {
  Node& n = d.Nodes[size_t(index)];
  switch (n.Kind) {
    case Op::kConst:
      out = d.Consts[size_t(n.A)];
      return;
    case Op::kVariable:
      ReadVariable(d, n, out);
      return;
    case Op::kText: {
      StatementTextForTree();
      ParsePos = n.A - ParseBase;
      NestingFrom from(n.Depth);
      if (n.Flag == 0) {
        EvalFactor(out);
      } else {
        MakeNumberValue(out, 0);
        EvalSpecialCall(n.Flag, d.Names[size_t(n.B)], out);
      }
      return;
    }
    case Op::kPrefix:
      Operand(d, n.A, out);
      if (!ErrorPending) ApplyPrefix(out, Prefix{PrefixOp(n.Flag), n.B});
      return;
    case Op::kBinary:
      EvaluateBinary(d, n, out);
      return;
    case Op::kBuiltin:
      if (n.Slot >= 0 && IsProgramsOwnBuiltinName(d.Names[size_t(n.A)])) {
        StatementTextForTree();
        ParsePos = n.Slot - ParseBase;
        NestingFrom from(n.Depth);
        EvalFactor(out);
        return;
      }
      CallBuiltin(d, n, out);
      return;
    case Op::kUserFunction:
      CallProgramFunction(d, n, out);
      return;
    case Op::kElement:
      ReadElement(d, n, out);
      return;
    case Op::kSpecial:
      RunSpecialRead(d, n, out);
      return;
    case Op::kMember:
      ReadMember(d, n, out);
      return;
    case Op::kSystem:
      ReadSystemValueByCode(n.Flag, d.Names[size_t(n.A)], out);
      return;
    case Op::kInfo:
      RunInfo(d, n, out);
      return;
    case Op::kEval:
      RunEval(d, n, out);
      return;
  }
}

// ---- The number path ----
// Most expressions in loops are sums and comparisons of number variables,
// elements and constants. Those run here on plain numbers: the nodes in
// the order they are worked out, on a small stack, with no value record to
// set and drop per node and no call per node; the variables' records are
// checked once for the whole tree. The path reads nothing the general path
// would not read, changes nothing but the records the nodes keep, and
// applies the same operators (QuickNumberOperator is ApplyNumberOperator's
// own first step), so where it cannot finish (a text, an error, an operator
// that needs rounding) the general path runs the tree from the start with
// the same result.

// The deepest stack of numbers a tree may need to take the number path.
constexpr int kMaxNumberStack = 16;
// Misses after which a tree is no longer tried on the number path.
constexpr uint8_t kMaxNumberMisses = 8;

// The deepest stack of texts a tree may need on the number and text paths.
constexpr int kMaxTextStack = 4;

// Whether a node is a text leaf: a text constant, or a variable whose name
// ends in $ (its record is checked to hold a text as it runs).
bool NumberShapedNode(const Decoded& d, const Node& n);

// Whether an element's index is read by QuickIndexLeaf or QuickIndexOperation:
// a number constant or variable, or an operator on two such.
bool QuickIndexShaped(const Decoded& d, const Node& n) {
  const auto leaf = [&d](const Node& x) {
    return (x.Kind == Op::kConst || x.Kind == Op::kVariable) && NumberShapedNode(d, x);
  };
  return leaf(n) || (n.Kind == Op::kBinary && leaf(d.Nodes[size_t(n.A)]) && leaf(d.Nodes[size_t(n.B)]));
}

// Whether a node is a text leaf: a text constant, a variable whose name
// ends in $ (its record is checked to hold a text as it runs), or an element
// of a string array of one or two dimensions whose indexes are quick
// (s$(i%), w$(i% + 1)): its text read where it is kept.
bool TextLeafNode(const Decoded& d, int32_t index) {
  const Node& n = d.Nodes[size_t(index)];
  if (n.Kind == Op::kConst) return d.Consts[size_t(n.A)].IsString();
  if (n.Kind != Op::kVariable && n.Kind != Op::kElement) return false;
  if (d.Names[size_t(n.A)].back() != u'$') return false;
  if (n.Kind == Op::kVariable) return true;
  if (n.C < 1 || n.C > 2) return false;
  for (int32_t k = 0; k < n.C; ++k)
    if (!QuickIndexShaped(d, d.Nodes[size_t(d.Args[size_t(n.B + k)])])) return false;
  return true;
}

// Whether a node is an element of a string array of one or two dimensions
// whose indexes are not all quick but may each give a number on the number
// path (p$(VAL(MID$(o$, k%, 1))), w$(n% MOD 7 + 1)): a kTextElement step's.
bool TextElementNode(const Decoded& d, int32_t index) {
  const Node& n = d.Nodes[size_t(index)];
  if (n.Kind != Op::kElement || n.C < 1 || n.C > kMaxArrayDims || d.Names[size_t(n.A)].back() != u'$') return false;
  for (int32_t k = 0; k < n.C; ++k)
    if (!NumberShapedNode(d, d.Nodes[size_t(d.Args[size_t(n.B + k)])])) return false;
  return true;
}

// Argument `k` of call node `n`.
inline int32_t ArgumentOf(const Decoded& d, const Node& n, int32_t k) { return d.Args[size_t(n.B + k)]; }

// A built-in that gives a text from a text operand and numbers (LEFT$,
// RIGHT$, MID$, UCASE$, LCASE$; CHR$ and STR$ from a number alone): true, with its
// function and how many of its arguments are numbers.
bool TextResultFunction(const Decoded& d, const Node& n, TextFunction& function, int32_t& numbers) {
  if (n.Kind != Op::kBuiltin || n.Flag != 0) return false;
  const Text& name = d.Names[size_t(n.A)];
  numbers = n.C - 1;
  if (name == u"LEFT$"sv && n.C == 2) function = TextFunction::kLeft;
  else if (name == u"RIGHT$"sv && n.C == 2) function = TextFunction::kRight;
  else if (name == u"MID$"sv && n.C == 2) function = TextFunction::kMid;
  else if (name == u"MID$"sv && n.C == 3) function = TextFunction::kMidCount;
  else if (name == u"UCASE$"sv && n.C == 1) function = TextFunction::kUcase;
  else if (name == u"LCASE$"sv && n.C == 1) function = TextFunction::kLcase;
  else if (name == u"CHR$"sv && n.C == 1) function = TextFunction::kChr;
  else if (name == u"STR$"sv && n.C == 1) function = TextFunction::kStr;
  else return false;
  if (function == TextFunction::kChr || function == TextFunction::kStr) numbers = 1;
  return true;
}

// Whether a node is a sum (a sum of texts where its operands are texts).
bool SumNode(const Node& n) { return n.Kind == Op::kBinary && BinaryOp(n.Flag) == BinaryOp::kAdd; }

// Whether a node is a text operand of the number and text paths: a text
// leaf, a text function whose text operand and numbers are shaped so, or a
// sum of such operands.
bool TextOperandShaped(const Decoded& d, int32_t index, int depth = 0) {
  if (TextLeafNode(d, index) || TextElementNode(d, index)) return true;
  const Node& n = d.Nodes[size_t(index)];
  if (SumNode(n))
    return depth <= kMaxTextStack && TextOperandShaped(d, n.A, depth + 1) && TextOperandShaped(d, n.B, depth + 1);
  TextFunction function;
  int32_t numbers;
  if (depth > kMaxTextStack || !TextResultFunction(d, n, function, numbers)) return false;
  if (numbers < n.C && !TextOperandShaped(d, ArgumentOf(d, n, 0), depth + 1)) return false;
  for (int32_t k = n.C - numbers; k < n.C; ++k)
    if (!NumberShapedNode(d, d.Nodes[size_t(ArgumentOf(d, n, k))])) return false;
  return true;
}

// A built-in that gives a number from text operands (LEN, ASC and VAL of
// one, INSTR of two, or of a start that is a number and two): true, with
// its function when `function` is given.
bool TextNumberFunction(const Decoded& d, const Node& n, TextFunction* function) {
  if (n.Flag != 0 || n.C < 1) return false;
  const Text& name = d.Names[size_t(n.A)];
  TextFunction f;
  if (n.C == 1 && (name == u"LEN"sv || name == u"ASC"sv || name == u"VAL"sv)) {
    if (!TextOperandShaped(d, ArgumentOf(d, n, 0))) return false;
    f = name == u"LEN"sv ? TextFunction::kLen : name == u"ASC"sv ? TextFunction::kAsc : TextFunction::kVal;
  } else if (name == u"INSTR"sv && (n.C == 2 || n.C == 3)) {
    const int32_t first = n.C - 2;
    if (!TextOperandShaped(d, ArgumentOf(d, n, first)) || !TextOperandShaped(d, ArgumentOf(d, n, first + 1)))
      return false;
    if (n.C == 3 && !NumberShapedNode(d, d.Nodes[size_t(ArgumentOf(d, n, 0))])) return false;
    f = n.C == 2 ? TextFunction::kInstr : TextFunction::kInstrFrom;
  } else {
    return false;
  }
  if (function != nullptr) *function = f;
  return true;
}

// A comparison of two text operands.
bool TextComparison(const Decoded& d, const Node& n) {
  if (n.Kind != Op::kBinary) return false;
  switch (BinaryOp(n.Flag)) {
    case BinaryOp::kLessEqual: case BinaryOp::kGreaterEqual: case BinaryOp::kNotEqual:
    case BinaryOp::kLess: case BinaryOp::kGreater: case BinaryOp::kEqual:
      return TextOperandShaped(d, n.A) && TextOperandShaped(d, n.B);
    default:
      return false;
  }
}

// MAX or MIN with its arguments (its order, 0 for any other call).
int BestFunctionNode(const Decoded& d, const Node& n) {
  return n.Flag == 0 && n.C >= 1 ? BestFunctionOrder(d.Names[size_t(n.A)]) : 0;
}

// A call without arguments of a function that always gives the same number
// (PI), its number into `value` when given.
bool ConstantFunctionNode(const Decoded& d, const Node& n, PlainNumber* value) {
  double number = 0;
  if (n.Flag != 0 || n.C != 0 || !NumberConstantFunction(d.Names[size_t(n.A)], number)) return false;
  if (value != nullptr) value->SetFloat(number);
  return true;
}

// Whether a node may give a number on the number path: a number constant,
// a variable or element whose name is no text's, an operator, a sign, NOT,
// a plain function of one number, MAX or MIN, a constant function (PI), a
// function of texts that gives a number.
bool NumberShapedNode(const Decoded& d, const Node& n) {
  switch (n.Kind) {
    case Op::kConst: return d.Consts[size_t(n.A)].IsNumber();
    case Op::kVariable: case Op::kElement: return d.Names[size_t(n.A)].back() != u'$';
    case Op::kMember: return n.C <= 2;  // (a text member misses on the path)
    case Op::kBinary: return true;
    case Op::kPrefix: return PrefixOp(n.Flag) != PrefixOp::kInv;
    case Op::kBuiltin:
      return (n.Flag != 0 && n.C == 1) || TextNumberFunction(d, n, nullptr) || BestFunctionNode(d, n) ||
             ConstantFunctionNode(d, n, nullptr);
    case Op::kSpecial: return SpecialRead(n.Flag) == SpecialRead::kPeek && n.A == 0;
    default: return false;
  }
}

// The one or two indexes of an element or member (or arguments of MAX or
// MIN), when each is a number constant or a variable, as the step's leaves:
// the step reads them itself (their records found with the tree's others)
// instead of pushing each.
bool PlanIndexLeaves(const Decoded& d, const Node& n, NumberStep& step) {
  if (n.C < 1 || n.C > 2) return false;
  for (int32_t k = 0; k < n.C; ++k) {
    const Node& index = d.Nodes[size_t(d.Args[size_t(n.B + k)])];
    if ((index.Kind != Op::kConst && index.Kind != Op::kVariable) || !NumberShapedNode(d, index)) return false;
  }
  step.Leaf = d.Args[size_t(n.B)];
  step.Leaf2 = n.C == 2 ? d.Args[size_t(n.B + 1)] : -1;
  return true;
}

// An element whose indexes are leaves (PlanIndexLeaves): one step.
bool PlanElementOfLeaves(const Decoded& d, const Node& n, NumberStep& step) {
  if (!PlanIndexLeaves(d, n, step)) return false;
  step.Kind = NumberStep::kElementOfLeaves;
  return true;
}

// A step kept with its number constants read out of their nodes.
void PushStep(Decoded& d, NumberStep& step) {
  const auto constant = [&d](int32_t leaf, PlainNumber& out) {
    if (leaf < 0) return;
    const Node& n = d.Nodes[size_t(leaf)];
    if (n.Kind == Op::kConst && d.Consts[size_t(n.A)].IsNumber()) out = PlainOf(d.Consts[size_t(n.A)]);
  };
  constant(step.Leaf, step.Const);
  constant(step.Leaf2, step.Const2);
  if (step.Kind >= NumberStep::kTextNumber) d.TextSteps = true;
  d.NumberSteps.push_back(step);
}

bool PlanNumberSteps(Decoded& d, int32_t index, int height, int depth);
bool PlanTextFunction(Decoded& d, int32_t index, int height, int depth, bool toStack);

bool PlanStackedSum(Decoded& d, int32_t index, int height, int depth);

// The steps of a string element whose indexes are worked out on the number
// stack (pushed from `height` on), then its kTextElement step, which pushes
// its text on the text stack (`toStack`) or adds it to the text path's result.
bool PlanTextElement(Decoded& d, int32_t index, int height, int depth, bool toStack) {
  const Node& n = d.Nodes[size_t(index)];
  if (depth > kMaxDecodeDepth) return false;
  for (int32_t k = 0; k < n.C; ++k)
    if (!PlanNumberSteps(d, d.Args[size_t(n.B + k)], height + k, depth + 1)) return false;
  NumberStep step;
  step.Node = index;
  step.Kind = NumberStep::kTextElement;
  if (toStack) step.TextStack = kResultStacked;
  PushStep(d, step);
  return true;
}

// Text operand `index` of a step: a leaf it reads itself (`leaf`), or a text
// function or sum whose steps push its text on the text stack (`leaf` -1,
// the step's `stacked` bit set).
bool PlanTextOperand(Decoded& d, int32_t index, int height, int depth, int32_t& leaf, uint8_t& bits,
                     uint8_t stacked) {
  if (TextLeafNode(d, index)) {
    leaf = index;
    return true;
  }
  leaf = -1;
  bits |= stacked;
  if (TextElementNode(d, index)) return PlanTextElement(d, index, height, depth, true);
  if (SumNode(d.Nodes[size_t(index)])) return PlanStackedSum(d, index, height, depth);
  return PlanTextFunction(d, index, height, depth, true);
}

// The steps of a sum of texts that push it on the text stack: its first
// text pushed (a leaf's copy, or a function's or sum's steps), then the
// second appended to it there.
bool PlanStackedSum(Decoded& d, int32_t index, int height, int depth) {
  const Node& n = d.Nodes[size_t(index)];
  if (depth > kMaxDecodeDepth) return false;
  NumberStep step;
  step.Node = index;
  if (TextLeafNode(d, n.A)) {
    step.Kind = NumberStep::kTextPush;
    step.Leaf = n.A;
    PushStep(d, step);
  } else if (!(SumNode(d.Nodes[size_t(n.A)])        ? PlanStackedSum(d, n.A, height, depth + 1)
                 : TextElementNode(d, n.A) ? PlanTextElement(d, n.A, height, depth + 1, true)
                                           : PlanTextFunction(d, n.A, height, depth + 1, true))) {
    return false;
  }
  step = NumberStep();
  step.Node = index;
  if (!PlanTextOperand(d, n.B, height, depth + 1, step.Leaf, step.TextStack, kFirstStacked)) return false;
  step.Kind = NumberStep::kTextStackAppend;
  PushStep(d, step);
  return true;
}

// The steps of a text function: its text operand's, its numbers' (pushed
// from `height` on), then its own, which gives its text to the text path's
// result or (`toStack`) pushes it on the text stack.
bool PlanTextFunction(Decoded& d, int32_t index, int height, int depth, bool toStack) {
  const Node& n = d.Nodes[size_t(index)];
  NumberStep step;
  step.Node = index;
  int32_t numbers;
  if (depth > kMaxDecodeDepth || !TextResultFunction(d, n, step.Function, numbers)) return false;
  if (numbers < n.C &&
      !PlanTextOperand(d, ArgumentOf(d, n, 0), height, depth + 1, step.Leaf, step.TextStack, kFirstStacked))
    return false;
  for (int32_t k = n.C - numbers; k < n.C; ++k)
    if (!PlanNumberSteps(d, ArgumentOf(d, n, k), height + k - (n.C - numbers), depth + 1)) return false;
  step.Kind = NumberStep::kTextResult;
  if (toStack) step.TextStack |= kResultStacked;
  PushStep(d, step);
  return true;
}

// Appends the steps of node `index` and its operands as they are worked
// out (operands first); false where a node is not number-shaped or the
// stack would grow beyond kMaxNumberStack. `height`: the stack's height
// before. An operator whose right operand is a constant or a variable reads
// it in its own step.
bool PlanNumberSteps(Decoded& d, int32_t index, int height, int depth) {
  if (height >= kMaxNumberStack || depth > kMaxDecodeDepth) return false;
  const Node& n = d.Nodes[size_t(index)];
  if (!NumberShapedNode(d, n)) return false;
  NumberStep step;
  step.Node = index;
  switch (n.Kind) {
    case Op::kConst:
    case Op::kVariable:
      step.Kind = NumberStep::kPush;
      step.Leaf = index;
      break;
    case Op::kBinary: {
      if (TextComparison(d, n)) {
        if (!PlanTextOperand(d, n.A, height, depth + 1, step.Leaf, step.TextStack, kFirstStacked) ||
            !PlanTextOperand(d, n.B, height, depth + 1, step.Leaf2, step.TextStack, kSecondStacked))
          return false;
        step.Kind = NumberStep::kTextCompare;
        break;
      }
      const Node& right = d.Nodes[size_t(n.B)];
      const bool leaf = right.Kind == Op::kConst || right.Kind == Op::kVariable;
      if (!PlanNumberSteps(d, n.A, height, depth + 1)) return false;
      if (leaf && !NumberShapedNode(d, right)) return false;
      if (!leaf && !PlanNumberSteps(d, n.B, height + 1, depth + 1)) return false;
      step.Kind = leaf ? NumberStep::kApplyLeaf : NumberStep::kApply;
      step.Leaf = leaf ? n.B : -1;
      break;
    }
    case Op::kPrefix:
      if (!PlanNumberSteps(d, n.A, height, depth + 1)) return false;
      step.Kind = NumberStep::kPrefix;
      break;
    case Op::kBuiltin:
      if (TextNumberFunction(d, n, &step.Function)) {
        const bool from = step.Function == TextFunction::kInstrFrom;
        if (from && !PlanNumberSteps(d, ArgumentOf(d, n, 0), height, depth + 1)) return false;
        const int above = from ? height + 1 : height;
        if (!PlanTextOperand(d, ArgumentOf(d, n, from ? 1 : 0), above, depth + 1, step.Leaf, step.TextStack,
                             kFirstStacked))
          return false;
        if (n.C >= 2 && !PlanTextOperand(d, ArgumentOf(d, n, from ? 2 : 1), above, depth + 1, step.Leaf2,
                                         step.TextStack, kSecondStacked))
          return false;
        step.Kind = NumberStep::kTextNumber;
        break;
      }
      if (ConstantFunctionNode(d, n, &step.Const)) {
        step.Kind = NumberStep::kPush;
        break;
      }
      if ((step.Order = int8_t(BestFunctionNode(d, n))) != 0) {
        if (n.C == 2 && PlanIndexLeaves(d, n, step)) {
          step.Kind = NumberStep::kBestOfLeaves;
          break;
        }
        for (int32_t k = 0; k < n.C; ++k)
          if (!PlanNumberSteps(d, d.Args[size_t(n.B + k)], height + k, depth + 1)) return false;
        step.Kind = NumberStep::kBest;
        break;
      }
      if (!PlanNumberSteps(d, d.Args[size_t(n.B)], height, depth + 1)) return false;
      step.Kind = NumberStep::kFunction;
      break;
    case Op::kMember:
      step.Kind = NumberStep::kMember;
      PlanIndexLeaves(d, n, step);  // (else its indexes are read from their nodes)
      break;
    case Op::kSpecial:  // (PEEK of a width word: its address, then the read)
      if (!PlanNumberSteps(d, d.Args[size_t(n.B)], height, depth + 1)) return false;
      step.Kind = NumberStep::kPeek;
      break;
    default:  // (an element)
      if (PlanElementOfLeaves(d, n, step)) break;
      for (int32_t k = 0; k < n.C; ++k)
        if (!PlanNumberSteps(d, d.Args[size_t(n.B + k)], height + k, depth + 1)) return false;
      step.Kind = NumberStep::kElement;
      break;
  }
  PushStep(d, step);
  return true;
}

// A text path for the tree when its root is a text function (PlanTextFunction),
// a text leaf alone, or a sum of text operands: the function's steps, the
// text's copy, or a step for each text of the sum in turn, appending it to
// the result (a leaf from where it is kept, any other operand from the text
// stack).
bool PlanTextSteps(Decoded& d, int32_t index, int depth) {
  const Node& n = d.Nodes[size_t(index)];
  if (depth > kMaxDecodeDepth) return false;
  NumberStep step;
  step.Node = index;
  if (depth == 0 && TextLeafNode(d, index)) {
    // (a text constant, string variable or element alone: its text copied
    // from where it is kept)
    step.Kind = NumberStep::kTextAppend;
    step.Leaf = index;
    PushStep(d, step);
    return true;
  }
  if (!SumNode(n)) {
    if (depth != 0) return false;
    return TextElementNode(d, index) ? PlanTextElement(d, index, 0, 0, false) : PlanTextFunction(d, index, 0, 0, false);
  }
  if (SumNode(d.Nodes[size_t(n.A)])) {
    if (!PlanTextSteps(d, n.A, depth + 1)) return false;
  } else {
    step.Kind = NumberStep::kTextAppend;
    if (!PlanTextOperand(d, n.A, 0, depth + 1, step.Leaf, step.TextStack, kFirstStacked)) return false;
    PushStep(d, step);
  }
  // (the right operand a leaf, or a text function or sum whose text is pushed)
  step = NumberStep();
  step.Node = index;
  if (!TextOperandShaped(d, n.B) || !PlanTextOperand(d, n.B, 0, depth + 1, step.Leaf, step.TextStack, kFirstStacked))
    return false;
  step.Kind = NumberStep::kTextAppend;
  PushStep(d, step);
  return true;
}

// Sets a tree up for the text path where PlanTextSteps takes it; a text
// leaf alone only for its text to be read where it is kept (LeafPath).
void PlanTextPath(Decoded& d) {
  if (d.NumberPath) return;
  if (!PlanTextSteps(d, d.Root, 0)) {
    d.NumberSteps.clear();
    d.TextSteps = false;
    return;
  }
  d.LeafPath = d.NumberSteps.size() == 1 && d.NumberSteps[0].Leaf == d.Root;
  d.TextPath = !d.LeafPath;
}

// Sets a tree up for the number path when every node is number-shaped and
// it has an operator or element to work out (one constant or variable is
// read as cheaply by Operand).
void PlanNumberPath(Decoded& d) {
  const Op root = d.Nodes[size_t(d.Root)].Kind;
  if (root == Op::kConst || root == Op::kVariable || !PlanNumberSteps(d, d.Root, 0, 0)) {
    d.NumberSteps.clear();
    d.TextSteps = false;
    return;
  }
  d.NumberPath = true;
  d.MemberAlone = d.NumberSteps.size() == 1 && d.NumberSteps[0].Kind == NumberStep::kMember;
}

// The record a step keeps for a string element leaf: no variable's, of a
// kind neither a number's nor a text's, so that a text leaf's reader tells
// it apart only where a string variable's test fails.
struct ElementLeafMark {
  ElementLeafMark() { Record.Kind = 2; }
  VariableRecord Record;
} elementLeafMark;

// The variables an element's or member's indexes read as leaves (alone,
// or each side of an operator) found again; false when one is not found.
bool FindIndexVariables(Decoded& d, const Node& n) {
  bool found = true;
  const auto variable = [&d, &found](int32_t at) {
    Node& v = d.Nodes[size_t(at)];
    if (v.Kind != Op::kVariable) return;
    FindNodeVariable(d, v);
    found = found && v.Record != nullptr;
  };
  for (int32_t k = 0; k < n.C; ++k) {
    const int32_t at = d.Args[size_t(n.B + k)];
    const Node& index = d.Nodes[size_t(at)];
    if (index.Kind == Op::kBinary) {
      variable(index.A);
      variable(index.B);
    } else {
      variable(at);
    }
  }
  return found;
}

// A text element leaf's array descriptor and index variables found again
// (its step keeps no record: it reads them from its nodes); false when an
// index variable is not found.
bool FindElementLeafRecords(Decoded& d, Node& n) {
  FindNodeDescriptor(d, n);
  return FindIndexVariables(d, n);
}

// A step's leaf node `leaf` (none: -1) found again into `record` when it is
// a variable (for a text element leaf: its records into its nodes, its mark
// into `record`); false when that variable is not found.
bool FindLeafRecord(Decoded& d, int32_t leaf, const VariableRecord*& record) {
  if (leaf < 0) return true;
  Node& n = d.Nodes[size_t(leaf)];
  if (n.Kind == Op::kElement) {
    record = &elementLeafMark.Record;
    return FindElementLeafRecords(d, n);
  }
  if (n.Kind != Op::kVariable) return true;
  FindNodeVariable(d, n);
  record = n.Record;
  return record != nullptr;
}

// Every variable's record and element's descriptor found again, for the
// number path once the look-up cache's rule no longer holds for the tree.
[[gnu::noinline]] void FindNumberRecords(Decoded& d) {
  bool found = true;
  for (NumberStep& step : d.NumberSteps) {
    Node& n = d.Nodes[size_t(step.Node)];
    if (step.Kind == NumberStep::kElement || step.Kind == NumberStep::kElementOfLeaves ||
        step.Kind == NumberStep::kTextElement)
      FindNodeDescriptor(d, n);
    if (step.Kind == NumberStep::kMember) found = FindIndexVariables(d, n) && found;
    found = FindLeafRecord(d, step.Leaf, step.Record) && found;
    found = FindLeafRecord(d, step.Leaf2, step.Record2) && found;
  }
  d.RecordsFound = found;
  d.RecordChanges = PlainRecordChanges;
  d.RecordLevel = ScopeLevel;
}

// A leaf's constant, or its number variable's value; false for a text.
[[gnu::always_inline]] inline bool ReadLeafOf(const VariableRecord* r, const PlainNumber& constant, PlainNumber& out) {
  if (r == nullptr) {
    out = constant;
    return true;
  }
  if (r->Kind != 0) [[unlikely]]
    return false;
  ReadNumberRecord(*r, out);
  return true;
}
[[gnu::always_inline]] inline bool ReadLeaf(const NumberStep& step, PlainNumber& out) {
  return ReadLeafOf(step.Record, step.Const, out);
}

// An index on the number path as a whole number (FloatIndex for a float).
[[gnu::always_inline]] inline bool QuickIndex(const PlainNumber& index, int64_t& out) {
  if (!index.IsInteger) return FloatIndex(index.Float, out);
  out = index.Int;
  return true;
}

// A number element the short way (UsualBlock, UsualElementAt) at indexes
// worked out already (`at`: its first index, then the second); false where
// ReadElement would go the full way.
// The element of three or more indexes on the stack at `at`, the short way
// (ManyElementAt); false where it cannot be found so.
bool ManyStackedElement(const Node& n, const PlainNumber* at, VarRef& element) {
  int64_t whole[kMaxArrayDims] = {};
  for (int32_t k = 0; k < n.C; ++k)
    if (!QuickIndex(at[k], whole[k])) return false;
  return ManyElementAt(*n.Record, n.Scope, whole, n.C, element);
}

[[gnu::always_inline]] inline bool QuickElement(const Node& n, PlainNumber* at, PlainNumber& out) {
  VariableRecord* desc = n.Record;
  ArrayValues* a = desc != nullptr ? UsualBlock(*desc, n.C) : nullptr;
  if (a == nullptr || a->Kind() != 0) return false;
  int64_t whole[2] = {0, 0};
  if (!QuickIndex(at[0], whole[0]) || (n.C == 2 && !QuickIndex(at[1], whole[1]))) return false;
  VarRef element;
  if (!UsualElementAt(*a, *desc, n.Scope, whole[0], whole[1], element)) return false;
  if (a->IsInteger()) out.SetInteger(a->NumberBits()[element.Position()]);
  else out.SetFloat(a->Number(element.Position()));
  return true;
}

// QuickElement for an element whose indexes were worked out on the stack
// (kept out of line: the usual element reads its indexes itself).
// (An element of three or more indexes is found by ManyElementAt.)
[[gnu::noinline]] bool StackElement(const Node& n, PlainNumber* at, PlainNumber& out) {
  if (n.C <= 2) return QuickElement(n, at, out);
  VarRef element;
  if (n.Record == nullptr || !ManyStackedElement(n, at, element)) return false;
  const ArrayValues& a = *element.Array();
  if (a.Kind() != 0) return false;
  if (a.IsInteger()) out.SetInteger(a.NumberBits()[element.Position()]);
  else out.SetFloat(a.Number(element.Position()));
  return true;
}

// A kMember step's usual element, its indexes the step's leaves; false
// where it cannot be found so.
[[gnu::always_inline]] inline bool UsualMemberOfLeaves(const NumberStep& step, int32_t count, const MemberForm& form,
                                                       VarRef& element) {
  if (!MemberFormHolds(form)) return false;
  PlainNumber at[2]{};
  int64_t whole[2] = {0, 0};
  if (!ReadLeafOf(step.Record, step.Const, at[0]) || !QuickIndex(at[0], whole[0])) return false;
  if (count == 2 && (!ReadLeafOf(step.Record2, step.Const2, at[1]) || !QuickIndex(at[1], whole[1]))) return false;
  return UsualMemberElement(form, count, whole, element);
}

// A kMember step: the usual element the short way, when it holds a
// number; false where it cannot.
[[gnu::noinline]] bool MemberStep(const Decoded& d, const NumberStep& step, PlainNumber& out) {
  const Node& n = d.Nodes.data()[step.Node];
  const MemberForm& form = (*d.Members)[size_t(n.A)];
  VarRef element;
  if (step.Leaf >= 0 ? !UsualMemberOfLeaves(step, n.C, form, element) : !UsualMemberOfNode(d, n, form, element))
    return false;
  const ArrayValues* a = element.Array();
  if (a == nullptr || a->Kind() != 0) return false;
  if (a->IsInteger()) out.SetInteger(a->NumberBits()[element.Position()]);
  else out.SetFloat(a->Number(element.Position()));
  return true;
}

// A kElementOfLeaves step: its indexes read, then the element as QuickElement
// reads it; false where it cannot.
[[gnu::always_inline]] inline bool ElementOfLeaves(const Decoded& d, const NumberStep& step, PlainNumber& out) {
  const Node& n = d.Nodes.data()[step.Node];
  PlainNumber at[2]{};
  if (!ReadLeafOf(step.Record, step.Const, at[0])) return false;
  if (n.C == 2 && !ReadLeafOf(step.Record2, step.Const2, at[1])) return false;
  return QuickElement(n, at, out);
}

// A sign or NOT before a number, as ApplyPrefix works it.
inline void QuickPrefix(const Node& n, PlainNumber& v) {
  if (PrefixOp(n.Flag) == PrefixOp::kNot) {
    bool truth = v.IsInteger ? v.Int != 0 : v.Float != 0;
    if (n.B % 2) truth = !truth;
    v.SetInteger(truth ? 1 : 0);
    return;
  }
  int64_t negated;
  if (n.B == 0) return;
  if (v.IsInteger && SubExact(0, v.Int, negated)) v.SetInteger(negated);
  else v.SetFloat(-v.Number());
}


// A kPeek step: the address on top rounded as the general path rounds a
// special read's number, the bytes there read as PeekOfWidth reads them
// (raising its error for an address the width does not divide).
[[gnu::noinline]] void PeekStep(const Decoded& d, const NumberStep& step, PlainNumber& v) {
  const Node& n = d.Nodes.data()[step.Node];
  ValueRecord read;
  PeekOfWidth(d.Names[size_t(n.D)], RoundHalfAway(v.Number()), read);
  if (!ErrorPending) v = PlainOf(read);
}

// MAX's or MIN's `count` arguments on top (`top` one past them) left as the
// one that wins by `order`, as CallBuiltin picks it (the first of equals, a
// NaN never); the new top.
[[gnu::always_inline]] inline PlainNumber* BestOnTop(int32_t count, int order, PlainNumber* top) {
  PlainNumber* first = top - count;
  PlainNumber* best = first;
  for (PlainNumber* at = first + 1; at != top; ++at)
    if (PlainOrder(*at, *best) == order) best = at;
  *first = *best;
  return first + 1;
}

// A kBestOfLeaves step: its two leaves read, the one that wins by its order
// kept, as BestOnTop keeps it; false for a text leaf.
[[gnu::always_inline]] inline bool BestOfLeaves(const NumberStep& step, PlainNumber& out) {
  PlainNumber pair[2];
  if (!ReadLeafOf(step.Record, step.Const, pair[0]) || !ReadLeafOf(step.Record2, step.Const2, pair[1])) return false;
  BestOnTop(2, step.Order, pair + 2);
  out = pair[0];
  return true;
}

// A number leaf of a text element leaf's index: its constant, or its
// variable's value from the record found with the tree's others (they hold
// while a path runs); false when the variable holds no number.
[[gnu::always_inline]] inline bool ElementIndexLeaf(const Decoded& d, const Node& x, PlainNumber& out) {
  if (x.Kind == Op::kConst) {
    out = PlainOf(d.Consts[size_t(x.A)]);
    return true;
  }
  if (x.Record->Kind != 0) return false;
  ReadNumberRecord(*x.Record, out);
  return true;
}

// A text element leaf's index as a whole number: a leaf, or an operator on
// two (QuickIndexShaped); false where the operator's first step does not
// finish it or it is no usual index.
[[gnu::always_inline]] inline bool ElementIndex(const Decoded& d, const Node& x, int64_t& whole) {
  PlainNumber at;
  if (x.Kind == Op::kBinary) {
    PlainNumber right;
    if (!ElementIndexLeaf(d, d.Nodes.data()[x.A], at) || !ElementIndexLeaf(d, d.Nodes.data()[x.B], right) ||
        !QuickNumberOperator(BinaryOp(x.Flag), at, right))
      return false;
  } else if (!ElementIndexLeaf(d, x, at)) {
    return false;
  }
  return QuickIndex(at, whole);
}

// A text element leaf's text where the array keeps it, the usual element
// found the short way; nullptr where it is not found so (the general path
// then reads it, with its errors).
[[gnu::noinline]] const Text* TextOfElement(const Decoded& d, const Node& n) {
  VariableRecord* desc = n.Record;
  ArrayValues* a = desc != nullptr ? UsualBlock(*desc, n.C) : nullptr;
  if (a == nullptr || a->Kind() != 1) return nullptr;
  const int32_t* indexes = d.Args.data() + n.B;
  int64_t whole[2] = {0, 0};
  if (!ElementIndex(d, d.Nodes.data()[indexes[0]], whole[0]) ||
      (n.C == 2 && !ElementIndex(d, d.Nodes.data()[indexes[1]], whole[1])))
    return nullptr;
  VarRef element;
  if (!UsualElementAt(*a, *desc, n.Scope, whole[0], whole[1], element)) return nullptr;
  return &a->TextAt(element.Position());
}

// A text leaf's text: its constant's (no record), its variable's while that
// holds a text, or its element's where the array keeps it (the element
// leaf's mark for a record); nullptr otherwise.
[[gnu::always_inline]] inline const Text* TextOfLeaf(const Decoded& d, int32_t leaf, const VariableRecord* r) {
  if (r == nullptr) return &d.Consts[size_t(d.Nodes.data()[leaf].A)].Str();
  if (r->Kind == 1) [[likely]]
    return &r->Text;
  return r == &elementLeafMark.Record ? TextOfElement(d, d.Nodes.data()[leaf]) : nullptr;
}

// The texts text functions pushed, and one more to make a result in.
Text textSlots[kMaxTextStack + 1];

// A kTextElement step: the string element at the indexes on the stack
// (popped), its text pushed on the text stack or added to the text path's
// result; false where it is not found the short way, the stack is full or
// the sum would pass the longest string (the general path then gives the
// error).
[[gnu::noinline]] bool TextElementStep(const Decoded& d, const NumberStep& step, PlainNumber*& top, int& textTop,
                                       Text* result) {
  const Node& n = d.Nodes.data()[step.Node];
  top -= n.C;
  VariableRecord* desc = n.Record;
  if (desc == nullptr) return false;
  VarRef element;
  if (n.C > 2) {
    if (!ManyStackedElement(n, top, element)) return false;
  } else {
    ArrayValues* a = UsualBlock(*desc, n.C);
    int64_t whole[2] = {0, 0};
    if (a == nullptr || !QuickIndex(top[0], whole[0]) || (n.C == 2 && !QuickIndex(top[1], whole[1])) ||
        !UsualElementAt(*a, *desc, n.Scope, whole[0], whole[1], element))
      return false;
  }
  const ArrayValues& a = *element.Array();
  if (a.Kind() != 1) return false;
  const Text& text = a.TextAt(element.Position());
  if ((step.TextStack & kResultStacked) != 0) {
    if (textTop >= kMaxTextStack) return false;
    textSlots[textTop++].assign(text);
    return true;
  }
  if (result == nullptr || result->size() + text.size() > size_t(kMaxStringLength)) return false;
  *result += text;
  return true;
}

// A step's text operands: leaves read, stacked ones popped (the first was
// pushed first); false where a leaf holds no text.
[[gnu::always_inline]] inline bool StepTexts(const Decoded& d, const NumberStep& step, int& textTop, bool two,
                                             const Text*& a, const Text*& b) {
  if (step.TextStack == 0) {
    a = TextOfLeaf(d, step.Leaf, step.Record);
    if (two) b = TextOfLeaf(d, step.Leaf2, step.Record2);
    return a != nullptr && (!two || b != nullptr);
  }
  const bool firstStacked = (step.TextStack & kFirstStacked) != 0;
  const bool secondStacked = two && (step.TextStack & kSecondStacked) != 0;
  int at = textTop - int(firstStacked) - int(secondStacked);
  textTop = at;
  a = firstStacked ? &textSlots[at++] : TextOfLeaf(d, step.Leaf, step.Record);
  if (two) b = secondStacked ? &textSlots[at] : TextOfLeaf(d, step.Leaf2, step.Record2);
  return a != nullptr && (!two || b != nullptr);
}

// A kTextNumber step on the stack (INSTR from a start replaces the start on
// top); false where its operands hold no texts.
[[gnu::always_inline]] inline bool TextNumberStep(const Decoded& d, const NumberStep& step, PlainNumber*& top,
                                                  int& textTop) {
  const bool instr = step.Function == TextFunction::kInstr || step.Function == TextFunction::kInstrFrom;
  const Text* text = nullptr;
  const Text* find = nullptr;
  if (!StepTexts(d, step, textTop, instr, text, find)) return false;
  switch (step.Function) {
    case TextFunction::kLen:
      (top++)->SetFloat(double(text->size()));
      return true;
    case TextFunction::kAsc:
      (top++)->SetFloat(text->empty() ? 0 : double((*text)[0]));
      return true;
    case TextFunction::kVal: {
      ValueRecord value;
      ValOfText(*text, value);
      *top++ = PlainOf(value);
      return true;
    }
    case TextFunction::kInstr:
      (top++)->SetFloat(InstrPosition(*text, *find, 1));
      return true;
    case TextFunction::kInstrFrom:
      top[-1].SetFloat(InstrPosition(*text, *find, RoundHalfEven(top[-1].Number())));
      return true;
    default:
      return false;
  }
}

// How many numbers a text function takes from the stack.
int TextFunctionNumbers(TextFunction function) {
  switch (function) {
    case TextFunction::kMidCount: return 2;
    case TextFunction::kUcase: case TextFunction::kLcase: return 0;
    default: return 1;
  }
}

// A text function's text, from its text operand and `numbers`, into
// `out`; false where the general path must give it (CHR$ of no code, MID$
// from before the start: their errors).
bool MakeTextResult(TextFunction function, const Text* text, const PlainNumber* numbers, Text& out) {
  switch (function) {
    case TextFunction::kChr: {
      const int64_t code = RoundHalfEven(numbers[0].Number());
      if (code < 0 || code > 255) return false;
      out.assign(1, char16_t(code));
      return true;
    }
    case TextFunction::kStr: {
      ValueRecord value;
      SetPlain(value, numbers[0]);
      out = FormatValue(value);
      return true;
    }
    case TextFunction::kUcase:
      out.assign(*text);
      for (char16_t& c : out) c = UpperChar(c);
      return true;
    case TextFunction::kLcase:
      out.assign(*text);
      for (char16_t& c : out) c = LowerChar(c);
      return true;
    default: {
      const TextSliceKind kind = function == TextFunction::kLeft    ? TextSliceKind::kLeft
                                 : function == TextFunction::kRight ? TextSliceKind::kRight
                                                                    : TextSliceKind::kMid;
      const bool counted = function == TextFunction::kMidCount;
      // (the numbers rounded as SliceOfText rounds them; an integer is whole)
      const auto whole = [](const PlainNumber& v) { return v.IsInteger ? v.Int : RoundHalfEven(v.Float); };
      TextSlice slice;
      const int64_t count = counted ? whole(numbers[1]) : 0;
      if (!SliceOfWholes(kind, int64_t(text->size()), whole(numbers[0]), counted, count, slice)) return false;
      out.assign(*text, slice.From, slice.Count);
      return true;
    }
  }
}

// A kTextResult step: its numbers taken from the stack, its text made into
// the text path's result or pushed on the text stack.
bool TextResultStep(const Decoded& d, const NumberStep& step, PlainNumber*& top, int& textTop, Text* result) {
  const Text* text = nullptr;
  const Text* unused = nullptr;
  if (step.Function != TextFunction::kChr && step.Function != TextFunction::kStr &&
      !StepTexts(d, step, textTop, false, text, unused))
    return false;
  top -= TextFunctionNumbers(step.Function);
  if ((step.TextStack & kResultStacked) == 0)
    return result != nullptr && MakeTextResult(step.Function, text, top, *result);
  if (textTop >= kMaxTextStack || !MakeTextResult(step.Function, text, top, textSlots[kMaxTextStack])) return false;
  textSlots[textTop++].swap(textSlots[kMaxTextStack]);
  return true;
}

// A kTextCompare step's two texts compared into `out`: 1 where their order
// meets the operator, else 0.
[[gnu::always_inline]] inline void CompareStepTexts(const Decoded& d, const NumberStep& step, const Text& a,
                                                    const Text& b, PlainNumber& out) {
  const int cmp = a.compare(b);
  out.SetInteger(OrderMeets(BinaryOp(d.Nodes.data()[step.Node].Flag), cmp < 0 ? -1 : cmp > 0 ? 1 : 0));
}

// A step of a sum built on the text stack: its first text pushed
// (kTextPush), or a further text appended to it on top (kTextStackAppend);
// false where a leaf holds no text, the stack is full or the sum would pass
// the longest string (the general path's error).
[[gnu::noinline]] bool StackedSumStep(const Decoded& d, const NumberStep& step, int& textTop) {
  if (step.Kind == NumberStep::kTextPush) {
    const Text* first = TextOfLeaf(d, step.Leaf, step.Record);
    if (first == nullptr || textTop >= kMaxTextStack) return false;
    textSlots[textTop++].assign(*first);
    return true;
  }
  const Text* piece = nullptr;
  const Text* unused = nullptr;
  if (!StepTexts(d, step, textTop, false, piece, unused) || textTop < 1) return false;
  Text& sum = textSlots[textTop - 1];
  if (sum.size() + piece->size() > size_t(kMaxStringLength)) return false;
  sum += *piece;
  return true;
}

// The tree's steps on the stack (and a text path's text into `text`);
// false, with nothing done that the general path would not do again, where
// it cannot finish. True with an error raised where the general path would
// raise it (it then stops there too).
// (The records are found already.) `first`: the first step to run (an
// append's tail skips its target's).
// kTexts: whether the steps may read texts; a tree of number steps only
// runs them without the text stack, inlined into its caller.
template <bool kTexts>
[[gnu::always_inline]] inline bool StepsOf(Decoded& d, PlainNumber& result, Text* text, size_t first) {
  PlainNumber stack[kMaxNumberStack];
  int textTop = 0;
  PlainNumber* top = stack;  // (one past the top)
  const NumberStep* const end = d.NumberSteps.data() + d.NumberSteps.size();
  for (const NumberStep* at = d.NumberSteps.data() + first; at != end; ++at) {
    const NumberStep& step = *at;
    switch (step.Kind) {
      case NumberStep::kPush:
        if (!ReadLeaf(step, *top++)) return false;
        break;
      case NumberStep::kApplyLeaf: {
        const BinaryOp op = BinaryOp(d.Nodes.data()[step.Node].Flag);
        PlainNumber right;
        if (!ReadLeaf(step, right) || !QuickNumberOperator(op, top[-1], right)) return false;
        break;
      }
      case NumberStep::kApply:
        --top;
        if (!QuickNumberOperator(BinaryOp(d.Nodes.data()[step.Node].Flag), top[-1], *top)) return false;
        break;
      case NumberStep::kPrefix:
        QuickPrefix(d.Nodes.data()[step.Node], top[-1]);
        break;
      case NumberStep::kElement: {
        const Node& n = d.Nodes.data()[step.Node];
        top -= n.C;
        if (!StackElement(n, top, *top)) return false;
        ++top;
        break;
      }
      case NumberStep::kElementOfLeaves:
        if (!ElementOfLeaves(d, step, *top)) return false;
        ++top;
        break;
      case NumberStep::kMember:
        if (!MemberStep(d, step, *top)) return false;
        ++top;
        break;
      case NumberStep::kFunction:
        QuickFunction(d.Nodes.data()[step.Node], top[-1]);
        if (ErrorPending) {
          result = PlainNumber{};
          return true;
        }
        break;
      case NumberStep::kBest:
        top = BestOnTop(d.Nodes.data()[step.Node].C, step.Order, top);
        break;
      case NumberStep::kBestOfLeaves:
        if (!BestOfLeaves(step, *top)) return false;
        ++top;
        break;
      case NumberStep::kPeek:
        PeekStep(d, step, top[-1]);
        if (ErrorPending) {
          result = PlainNumber{};
          return true;
        }
        break;
      case NumberStep::kTextNumber:
        if (!kTexts || !TextNumberStep(d, step, top, textTop)) return false;
        break;
      case NumberStep::kTextResult:
        if constexpr (!kTexts) return false;
        if (!TextResultStep(d, step, top, textTop, text)) return false;
        break;
      case NumberStep::kTextCompare: {
        if constexpr (!kTexts) return false;
        const Text* a = nullptr;
        const Text* b = nullptr;
        if (!StepTexts(d, step, textTop, true, a, b)) return false;
        CompareStepTexts(d, step, *a, *b, *top++);
        break;
      }
      case NumberStep::kTextAppend: {
        if constexpr (!kTexts) return false;
        const Text* piece = nullptr;
        const Text* unused = nullptr;
        if (!StepTexts(d, step, textTop, false, piece, unused)) return false;
        // (a sum past the longest string: the general path's error)
        if (text == nullptr || piece == nullptr || text->size() + piece->size() > size_t(kMaxStringLength))
          return false;
        *text += *piece;
        break;
      }
      case NumberStep::kTextPush:
      case NumberStep::kTextStackAppend:
        if constexpr (!kTexts) return false;
        if (!StackedSumStep(d, step, textTop)) return false;
        break;
      case NumberStep::kTextElement:
        if constexpr (!kTexts) return false;
        if (!TextElementStep(d, step, top, textTop, text)) return false;
        break;
    }
  }
  result = stack[0];
  return true;
}

// StepsOf for any tree, kept out of line.
[[gnu::noinline]] bool RunSteps(Decoded& d, PlainNumber& result, Text* text, size_t first = 0) {
  return StepsOf<true>(d, result, text, first);
}

[[gnu::noinline]] bool RunAllNumberSteps(Decoded& d, PlainNumber& result) {
  if (d.RecordChanges != PlainRecordChanges || d.RecordLevel != ScopeLevel) [[unlikely]]
    FindNumberRecords(d);
  if (!d.RecordsFound) return false;
  const NumberStep* steps = d.NumberSteps.data();
  const size_t count = d.NumberSteps.size();
  if (count == 2 && steps[1].Kind == NumberStep::kApplyLeaf) {
    // (the most usual shape: a constant, variable or element, an operator,
    // a constant or variable)
    // (or a function of text leaves: LEN(s$) + 1 ...)
    PlainNumber right;
    if (steps[0].Kind == NumberStep::kPush) {
      if (!ReadLeaf(steps[0], result)) return false;
    } else if (steps[0].Kind == NumberStep::kElementOfLeaves) {
      if (!ElementOfLeaves(d, steps[0], result)) return false;
    } else if (steps[0].Kind == NumberStep::kMember) {
      if (!MemberStep(d, steps[0], result)) return false;
    } else if (steps[0].Kind == NumberStep::kTextNumber && steps[0].TextStack == 0) {
      PlainNumber* top = &result;  // (no start below it: INSTR's is a step of its own)
      int textTop = 0;
      if (!TextNumberStep(d, steps[0], top, textTop)) return false;
    } else {
      return RunSteps(d, result, nullptr);
    }
    return ReadLeaf(steps[1], right) &&
           QuickNumberOperator(BinaryOp(d.Nodes.data()[steps[1].Node].Flag), result, right);
  }
  if (count == 1) {
    // (an element or member alone, MAX or MIN of two leaves, a function of text leaves: LEN(s$) ..., or two
    // text leaves compared: s$(i%) > s$(i% + 1) ...)
    if (steps[0].Kind == NumberStep::kElementOfLeaves) return ElementOfLeaves(d, steps[0], result);
    if (steps[0].Kind == NumberStep::kBestOfLeaves) return BestOfLeaves(steps[0], result);
    if (steps[0].Kind == NumberStep::kMember) return MemberStep(d, steps[0], result);
    if (steps[0].Kind == NumberStep::kTextNumber && steps[0].TextStack == 0) {
      PlainNumber* top = &result;
      int textTop = 0;
      return TextNumberStep(d, steps[0], top, textTop);
    }
    if (steps[0].Kind == NumberStep::kTextCompare && steps[0].TextStack == 0) {
      const Text* a = TextOfLeaf(d, steps[0].Leaf, steps[0].Record);
      const Text* b = a != nullptr ? TextOfLeaf(d, steps[0].Leaf2, steps[0].Record2) : nullptr;
      if (b == nullptr) return false;
      CompareStepTexts(d, steps[0], *a, *b, result);
      return true;
    }
  }
  // (a longer tree of number steps only: run here, without the text stack)
  if (!d.TextSteps) return StepsOf<false>(d, result, nullptr, 0);
  return RunSteps(d, result, nullptr);
}

// The number path: a member read alone at once, without the general
// steps' set-up (its records found with the tree's, as there); any other
// tree by its steps.
[[gnu::always_inline]] inline bool RunNumberSteps(Decoded& d, PlainNumber& result) {
  if (d.MemberAlone && d.RecordsFound && FindStillHolds(d.RecordChanges, d.RecordLevel)) [[unlikely]]
    return MemberStep(d, d.NumberSteps.front(), result);
  return RunAllNumberSteps(d, result);
}

// A tree that keeps missing on the number path (a text where a number was
// expected, an operand MOD rounds ...) is no longer tried there.
void NoteNumberMiss(Decoded& d) {
  if (++d.NumberMisses >= kMaxNumberMisses) d.NumberPath = false;
}

// A whole tree on the number path into `result` (or its error raised);
// false, with nothing done, where the general path must run it.
[[gnu::noinline]] bool RunNumberPath(Decoded& d, ValueRecord& result) {
  PlainNumber value;
  if (RunNumberSteps(d, value)) [[likely]] {
    SetPlain(result, value);
    return true;
  }
  NoteNumberMiss(d);
  return false;
}

// The text path's steps into `out`'s text; false, with nothing done that the
// general path would not do again, where they cannot finish.
bool RunTextSteps(Decoded& d, Text& out) {
  out.clear();
  if (d.RecordChanges != PlainRecordChanges || d.RecordLevel != ScopeLevel) [[unlikely]]
    FindNumberRecords(d);
  PlainNumber unused;
  if (d.RecordsFound && RunSteps(d, unused, &out)) [[likely]]
    return true;
  if (++d.NumberMisses >= kMaxNumberMisses) d.TextPath = false;
  return false;
}

// The text of a text path whose one step copies its root, a text leaf,
// where it is kept; nullptr where the leaf holds no text so.
[[gnu::noinline]] const Text* LeafTextOf(Decoded& d) {
  if (d.RecordChanges != PlainRecordChanges || d.RecordLevel != ScopeLevel) [[unlikely]]
    FindNumberRecords(d);
  return d.RecordsFound ? TextOfLeaf(d, d.Root, d.NumberSteps[0].Record) : nullptr;
}

// A whole tree on the text path into `result`; false where the general
// path must run it.
[[gnu::noinline]] bool RunTextPath(Decoded& d, ValueRecord& result) { return RunTextSteps(d, result.MutableStr()); }

// Whether every node runs without reading the statement's text: an element
// reads it only on its way to an error (see StatementTextForTree).
bool ReadsNoText(const Decoded& d) {
  for (const Node& n : d.Nodes)
    if (n.Kind == Op::kText || n.Kind == Op::kUserFunction || n.Kind == Op::kEval) return false;
  return true;
}

// Whether no node runs a routine of the program: the text operands, if any,
// are pure special reads.
bool RunsNoRoutine(const Decoded& d) {
  for (const Node& n : d.Nodes)
    if ((n.Kind == Op::kText && !n.PureRead) || n.Kind == Op::kUserFunction || n.Kind == Op::kEval) return false;
  return true;
}

// The site of the expression at the cursor, decoding it the first time.
Site* FindSite() {
  if (ParseOwner <= 0 || ParseGeneration != ProgramGeneration) return nullptr;
  const int32_t start = ParseBase + ParsePos;
  const int32_t textEnd = ParseBase + ParseEnd;
  if (sitesByStatement.size() <= size_t(ParseOwner)) sitesByStatement.resize(size_t(ParseOwner) + 1);
  std::vector<Site>& sites = sitesByStatement[size_t(ParseOwner)];
  for (Site& s : sites)
    if (s.Start == start && s.TextEnd == textEnd) return &s;
  Site site;
  site.Start = start;
  site.TextEnd = textEnd;
  Decoded& d = decodedTable.emplace_back();
  const int savedPos = ParsePos;
  // (a tree with members holds nothing that acts: see RunDecodedExpression)
  if (Decoder(d).Run() && (!d.Members || ReadsNoText(d))) {
    d.ChangesNoVariable = ReadsNoText(d);
    d.RunsNoRoutine = RunsNoRoutine(d);
    PlanNumberPath(d);
    PlanTextPath(d);
    // (kept for the program's life: no room to spare)
    d.Nodes.shrink_to_fit();
    d.Args.shrink_to_fit();
    d.NumberSteps.shrink_to_fit();
    site.Index = int32_t(decodedTable.size() - 1);
  } else {
    decodedTable.pop_back();
    ClearError();  // a fault the decoder met is the text evaluator's to raise
  }
  ParsePos = savedPos;
  sites.push_back(site);
  return &sites.back();
}

}  // namespace

namespace {

// EVAL's texts decoded, by the exact text: the tree's place in the table
// (-1: the text evaluator reads that text). Only trees that read nothing
// but their own nodes are kept (constants, variables, operators, built-ins,
// system values), so each runs as the text's reading would, creating or
// refusing a variable on the same rule; the rest of a text (a syntax
// error ...) is read after the tree as it is after the text's expression.
// Kept while the trees are (ForgetDecodedExpressions), up to a bound: a
// program that builds its texts anew keeps nothing more past it.
std::unordered_map<Text, int32_t> evalTrees;
uint32_t evalTreesGeneration = 0;
constexpr size_t kMaxEvalTrees = 256;
constexpr size_t kMaxEvalTreeText = 200;
bool evalTextNext = false;
// The entry met last (end(): none).
std::unordered_map<Text, int32_t>::iterator evalTreeLast = evalTrees.end();

void ForgetEvalTrees() {
  evalTrees.clear();
  evalTreeLast = evalTrees.end();
}

// Whether every node of an EVAL text's tree reads only its own nodes.
bool EvalTreeKeepable(const Decoded& d) {
  if (d.Members) return false;
  for (const Node& n : d.Nodes) {
    switch (n.Kind) {
      case Op::kConst: case Op::kVariable: case Op::kPrefix: case Op::kBinary: case Op::kSystem:
        break;
      case Op::kBuiltin:
        if (n.Slot >= 0) return false;  // (it may read its text)
        break;
      case Op::kInfo:
        if (n.Flag != 0) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

// The kept tree of the EVAL text that is the whole parse text, decoding it
// the first time; nullptr where the text evaluator reads it.
Decoded* EvalTextTree() {
  if (evalTreesGeneration != ProgramGeneration) {
    ForgetEvalTrees();
    evalTreesGeneration = ProgramGeneration;
  }
  if (size_t(ParseEnd) > kMaxEvalTreeText) return nullptr;
  const TextView text(ParseText.data(), size_t(ParseEnd));
  // (most EVALs in a loop read the same text as the last one)
  if (evalTreeLast != evalTrees.end() && TextView(evalTreeLast->first) == text)
    return evalTreeLast->second < 0 ? nullptr : &decodedTable[size_t(evalTreeLast->second)];
  Text key(text);
  auto found = evalTrees.find(key);
  if (found == evalTrees.end()) {
    if (evalTrees.size() >= kMaxEvalTrees) return nullptr;
    int32_t index = -1;
    Decoded& d = decodedTable.emplace_back();
    const int savedPos = ParsePos;
    if (Decoder(d).Run() && EvalTreeKeepable(d)) {
      d.End -= ParseBase;  // (the cursor after it: no statement's place)
      d.ChangesNoVariable = d.RunsNoRoutine = true;
      PlanNumberPath(d);
      PlanTextPath(d);
      index = int32_t(decodedTable.size() - 1);
    } else {
      decodedTable.pop_back();
      ClearError();  // (the text's reading raises it)
    }
    ParsePos = savedPos;
    found = evalTrees.emplace(std::move(key), index).first;
  }
  evalTreeLast = found;
  return found->second < 0 ? nullptr : &decodedTable[size_t(found->second)];
}

// An EVAL text's expression from its kept tree, as RunDecodedExpression
// runs a statement's: false, with nothing done, where the text evaluator
// reads it.
bool RunEvalTextTree(ValueRecord& result) {
  if (ParsePos != 1) return false;
  Decoded* tree = EvalTextTree();
  if (tree == nullptr) return false;
  Decoded& d = *tree;
  if (ExpressionDepth - ExpressionBase + d.Nesting - 2 >= kMaxExpressionDepth) return false;
  if ((d.NumberPath && RunNumberPath(d, result)) || (d.TextPath && RunTextPath(d, result))) {
    ParsePos = d.End;
    return true;
  }
  ++runsInProgress;
  Evaluate(d, d.Root, result);
  if (--runsInProgress == 0 && !retiredTables.empty()) retiredTables.clear();
  if (!ErrorPending) ParsePos = d.End;
  return true;
}

}  // namespace

void NextExpressionIsEvalText(bool on) { evalTextNext = on; }

bool RunDecodedExpression(ValueRecord& result) {
  if (evalTextNext) [[unlikely]] {
    evalTextNext = false;
    if (ParseOwner <= 0) return RunEvalTextTree(result);
  }
  if (ParseOwner <= 0 || ParseGeneration != ProgramGeneration) return false;
  const int32_t start = ParseBase + ParsePos;
  const int32_t textEnd = ParseBase + ParseEnd;
  SiteMemo& memo = siteMemo[(uint32_t(ParseOwner) * 2654435761u + uint32_t(start)) % kSiteMemoSize];
  if (memo.Epoch != siteEpoch || memo.Owner != ParseOwner || memo.Start != start || memo.TextEnd != textEnd) {
    Site* site = FindSite();
    if (site == nullptr) return false;
    memo.Tree = site->Index < 0 ? nullptr : &decodedTable[size_t(site->Index)];
    memo.Owner = ParseOwner;
    memo.Start = start;
    memo.TextEnd = textEnd;
    memo.Epoch = siteEpoch;
  }
  if (memo.Tree == nullptr) return false;
  Decoded& d = *memo.Tree;
  // An expression that reaches the nesting limit is read from the text,
  // which stops with its error where the limit is passed.
  if (ExpressionDepth - ExpressionBase + d.Nesting - 2 >= kMaxExpressionDepth) return false;
  if (d.Members && MembersNamePlainArrays(d)) [[unlikely]]
    return false;
  // What the expression runs (a FUNCTION) may load another program and
  // forget the decoded forms: the end is taken first.
  const int32_t end = d.End;
  if ((d.NumberPath && RunNumberPath(d, result)) || (d.TextPath && RunTextPath(d, result))) {
    ParsePos = end - ParseBase;
    return true;
  }
  ++runsInProgress;
  Evaluate(d, d.Root, result);
  if (--runsInProgress == 0 && !retiredTables.empty()) retiredTables.clear();
  if (!ErrorPending) ParsePos = end - ParseBase;
  return true;
}

void ForgetDecodedExpressions() {
  ++siteEpoch;
  sitesByStatement.clear();
  ForgetEvalTrees();
  if (runsInProgress > 0) retiredTables.push_back(std::move(decodedTable));
  decodedTable.clear();
}

namespace {

// The site of the expression after the blanks at the cursor of a program
// statement's text (decoding it the first time), the cursor after the
// blanks; nullptr for text that is no program statement's.
Site* SiteAfterBlanks() {
  if (ParseOwner < 1 || ParseOwner > StatementCount || ParseGeneration != ProgramGeneration || ParseBase < 0 ||
      size_t(ParseBase) + size_t(ParseEnd) > StatementTable[size_t(ParseOwner)].Text.size())
    return nullptr;
  SkipSpaces();
  return FindSite();
}

}  // namespace

namespace {

// TextFreeExpressionHere, with or without trees that read members.
TextFreeTree TextFreeTreeHere(bool withMembers) {
  const int savedPos = ParsePos;
  Site* site = SiteAfterBlanks();
  ParsePos = savedPos;
  if (site == nullptr || site->Index < 0) return {};
  Decoded& d = decodedTable[size_t(site->Index)];
  // The parse text ends with the expression (blanks only after it).
  for (int32_t k = d.End - ParseBase; k <= ParseEnd; ++k) {
    const char16_t c = ParseText[size_t(k - 1)];
    if (c != u' ' && c != u'\t') return {};
  }
  if (!d.ChangesNoVariable || (d.Members && !withMembers)) return {};
  return {&d, ParseBase, ParseEnd};
}

}  // namespace

TextFreeTree TextFreeExpressionHere() { return TextFreeTreeHere(false); }

TextFreeTree TextFreeExpressionWithMembersHere() { return TextFreeTreeHere(true); }

namespace {

// As EvalExpression: its depth check, its level, and the tree's nesting
// check of RunDecodedExpression (the text path raises their errors). (A
// tree's nesting is at least 1, so the nesting check covers the depth's.)
bool TextFreeDepthAllows(const Decoded& d) {
  return ExpressionDepth + 1 - ExpressionBase + d.Nesting - 2 < kMaxExpressionDepth;
}

// Node `index` of a text-free tree, run at the level of the statement's
// expression with the statement's text unset.
void RunTextFreeNode(const TextFreeTree& tree, int statement, int32_t index, ValueRecord& out) {
  ++ExpressionDepth;
  ++runsInProgress;
  textFreeStatement = statement;
  textFreeTree = tree;
  textFreeGeneration = ProgramGeneration;
  Operand(*tree.Tree, index, out);  // (a value that is one variable or number: read here)
  textFreeStatement = 0;
  if (--runsInProgress == 0 && !retiredTables.empty()) retiredTables.clear();
  --ExpressionDepth;
}

}  // namespace

bool RunTextFreeExpression(const TextFreeTree& tree, int statement, ValueRecord& result) {
  if (!TextFreeDepthAllows(*tree.Tree)) return false;
  Decoded& d = *tree.Tree;
  if ((!d.NumberPath || !RunNumberPath(d, result)) && (!d.TextPath || !RunTextPath(d, result)))
    RunTextFreeNode(tree, statement, d.Root, result);
  return true;
}

bool TextFreeElementAlone(const TextFreeTree& tree) {
  const Decoded& d = *tree.Tree;
  if (d.Nodes[size_t(d.Root)].Kind != Op::kElement) return false;
  for (const Node& n : d.Nodes)
    if (n.Kind == Op::kUserFunction || n.Kind == Op::kEval || n.Kind == Op::kText) return false;
  return true;
}

bool RunTextFreeElementArgument(const TextFreeTree& tree, int statement, ValueRecord& value, ArgumentSource& source) {
  if (!TextFreeDepthAllows(*tree.Tree)) return false;
  Decoded& d = *tree.Tree;
  source.SourceName.clear();
  source.SourceScope = 0;
  source.Found = nullptr;
  source.Missing = false;
  ++ExpressionDepth;
  ++runsInProgress;
  textFreeStatement = statement;
  textFreeTree = tree;
  textFreeGeneration = ProgramGeneration;
  Node& e = d.Nodes[size_t(d.Root)];
  if (BindElementArgument(d, e, value, source) == ElementFound::kByText) {
    StatementTextForTree();
    ParsePos = e.D - ParseBase;
    BindCallArgument(value, source, true);
  }
  textFreeStatement = 0;
  if (--runsInProgress == 0 && !retiredTables.empty()) retiredTables.clear();
  --ExpressionDepth;
  return true;
}

bool RunTextFreeNumber(const TextFreeTree& tree, PlainNumber& result) {
  Decoded& d = *tree.Tree;
  if (d.NumberPath) [[likely]] {
    if (!TextFreeDepthAllows(d)) return false;
    if (RunNumberSteps(d, result)) [[likely]]
      return true;
    NoteNumberMiss(d);
    return false;
  }
  const Node& root = d.Nodes[size_t(d.Root)];
  if (root.Kind == Op::kVariable && root.Record != nullptr && root.Record->Kind == 0 &&
      FindStillHolds(root.Changes, root.Level)) {
    // (one number variable, as Operand reads it)
    if (!TextFreeDepthAllows(d)) return false;
    ReadNumberRecord(*root.Record, result);
    return true;
  }
  if (root.Kind == Op::kConst && d.Consts[size_t(root.A)].IsNumber()) {
    if (!TextFreeDepthAllows(d)) return false;
    result = PlainOf(d.Consts[size_t(root.A)]);
    return true;
  }
  return false;
}

bool RunTextFreeAppendText(const TextFreeTree& tree, const VariableRecord& target, Text& tail) {
  Decoded& d = *tree.Tree;
  if (!d.TextPath || !TextFreeDepthAllows(d)) return false;
  if (d.RecordChanges != PlainRecordChanges || d.RecordLevel != ScopeLevel) [[unlikely]]
    FindNumberRecords(d);
  // (the first step appends the sum's first text: the target's own)
  const NumberStep& own = d.NumberSteps.front();
  const Node& root = d.Nodes[size_t(d.Root)];
  if (!d.RecordsFound || root.Kind != Op::kBinary || own.Kind != NumberStep::kTextAppend || own.Record != &target ||
      own.Leaf != root.A)
    return false;
  tail.clear();
  PlainNumber unused;
  if (RunSteps(d, unused, &tail, 1)) [[likely]]
    return true;
  if (++d.NumberMisses >= kMaxNumberMisses) d.TextPath = false;
  return false;
}

bool RunTextFreeAppendTail(const TextFreeTree& tree, int statement, const VariableRecord& target, ValueRecord& tail) {
  Decoded& d = *tree.Tree;
  const Node& root = d.Nodes[size_t(d.Root)];
  if (root.Kind != Op::kBinary || BinaryOp(root.Flag) != BinaryOp::kAdd) return false;
  Node& left = d.Nodes[size_t(root.A)];
  if (left.Kind != Op::kVariable) return false;
  if (left.Record == nullptr || !FindStillHolds(left.Changes, left.Level)) FindNodeVariable(d, left);
  if (left.Record != &target || !TextFreeDepthAllows(d)) return false;
  RunTextFreeNode(tree, statement, root.B, tail);
  return true;
}

namespace {

// ExpressionTreeHere, with or without trees that read members.
TextFreeTree TreeHere(bool withMembers) {
  const int savedPos = ParsePos;
  Site* site = SiteAfterBlanks();
  if (site == nullptr || site->Index < 0) {
    ParsePos = savedPos;
    return {};
  }
  Decoded& d = decodedTable[size_t(site->Index)];
  // (a tree with members runs only where its names are seen to first)
  if (d.Members && !withMembers) {
    ParsePos = savedPos;
    return {};
  }
  ParsePos = d.End - ParseBase;
  return {&d, ParseBase, ParseEnd};
}

}  // namespace

TextFreeTree ExpressionTreeHere() { return TreeHere(false); }

TextFreeTree ExpressionTreeWithMembersHere() { return TreeHere(true); }

bool TreeMembersNamePlainArrays(const TextFreeTree& tree) {
  return tree.Tree->Members && MembersNamePlainArrays(*tree.Tree);
}

bool TreeChangesNoVariable(const TextFreeTree& tree) { return tree.Tree->ChangesNoVariable; }

bool TreeRunsNoRoutine(const TextFreeTree& tree) { return tree.Tree->RunsNoRoutine; }

void RunStatementTree(const TextFreeTree& tree, int statement, ValueRecord& result) {
  if (!RunTextFreeExpression(tree, statement, result)) RaiseError("Expression too complex");
}

const Text* RunTextFreeText(const TextFreeTree& tree, Text& out) {
  Decoded& d = *tree.Tree;
  if ((!d.TextPath && !d.LeafPath) || !TextFreeDepthAllows(d)) return nullptr;
  if (d.LeafPath) [[unlikely]]
    return LeafTextOf(d);
  return RunTextSteps(d, out) ? &out : nullptr;
}

const Text* TextInPlaceHere() {
  const int savedPos = ParsePos;
  const TextFreeTree tree = TextFreeExpressionHere();
  ParsePos = savedPos;
  if (tree.Tree == nullptr) return nullptr;
  Decoded& d = *tree.Tree;
  // (a text path of one step: the root leaf's copy)
  if (!d.LeafPath || !TextFreeDepthAllows(d)) return nullptr;
  const Text* text = LeafTextOf(d);
  if (text != nullptr) ParsePos = d.End - ParseBase;
  return text;
}

bool TreeAddsToVariable(const TextFreeTree& tree, const Text& name) {
  const Decoded& d = *tree.Tree;
  const Node& root = d.Nodes[size_t(d.Root)];
  if (root.Kind != Op::kBinary || BinaryOp(root.Flag) != BinaryOp::kAdd) return false;
  const Node& left = d.Nodes[size_t(root.A)];
  return left.Kind == Op::kVariable && d.Names[size_t(left.A)] == name;
}

namespace {

// TreeLeaf of one node of a tree.
int LeafOfNode(const Decoded& d, const Node& n, const Text*& name, int64_t& number) {
  if (n.Kind == Op::kVariable) {
    name = &d.Names[size_t(n.A)];
    return 1;
  }
  if (n.Kind != Op::kConst || !d.Consts[size_t(n.A)].IsInteger()) return 0;
  number = d.Consts[size_t(n.A)].Integer();
  return 2;
}

}  // namespace

int TreeLeaf(const TextFreeTree& tree, const Text*& name, int64_t& number) {
  const Decoded& d = *tree.Tree;
  return LeafOfNode(d, d.Nodes[size_t(d.Root)], name, number);
}

char TreeOperationOfLeaves(const TextFreeTree& tree, TreeLeafOperand& left, TreeLeafOperand& right) {
  const Decoded& d = *tree.Tree;
  const Node& root = d.Nodes[size_t(d.Root)];
  if (root.Kind != Op::kBinary) return 0;
  const char op = BinaryOp(root.Flag) == BinaryOp::kAdd        ? '+'
                  : BinaryOp(root.Flag) == BinaryOp::kSubtract ? '-'
                  : BinaryOp(root.Flag) == BinaryOp::kMultiply ? '*'
                                                               : 0;
  left.Kind = LeafOfNode(d, d.Nodes[size_t(root.A)], left.Name, left.Number);
  right.Kind = LeafOfNode(d, d.Nodes[size_t(root.B)], right.Name, right.Number);
  return left.Kind != 0 && right.Kind != 0 ? op : 0;
}
