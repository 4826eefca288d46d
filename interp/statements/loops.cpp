// Block statements and loops. Every target comes from the statement's own
// record (partner, chain end, enclosing DO and FOR) filled by block matching,
// so nothing is searched at run time; only a loop standing wholly in a
// single-line IF's part finds its other end by reading the part's pieces.
#include "interp/statements/loops.h"

#include "interp/statements/assign.h"
#include "interp/statements/calls.h"
#include "interp/expressions/decoded_expr.h"
#include <algorithm>
#include <bit>
#include <deque>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "interp/expressions/eval.h"
#include "interp/expressions/eval_parts.h"
#include "interp/run/commandbox.h"
#include "interp/run/decoded_text.h"
#include "interp/run/exec.h"
#include "interp/run/trace.h"
#include "interp/statements/jumps.h"
#include "interp/program/forms_in_use.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/program/run_state.h"
#include "interp/expressions/statement_operand.h"
#include "interp/values/structs.h"

using namespace std::literals;

ForFrame LoopStack[kMaxForFrames];
int LoopDepth = 0;
ValueRecord SelectStack[kMaxSelectDepth];
int SelectDepth = 0;
GosubFrame GosubStack[kMaxGosubDepth];
int GosubDepth = 0;
PendingPartResumePoint PendingPartResume;
bool BlockStatementsRefused = false;

namespace {

// The empty record Here gives outside the program (a namespace constant:
// a function's static would be checked for its first use on every call).
const StatementRecord kNoStatement;

// The record of the statement being run; the empty entry 0 when the
// statement is no program statement (command box, out of range).
[[gnu::always_inline]] inline const StatementRecord& Here() {
  if (CurrentStatement >= 1 && CurrentStatement <= StatementCount &&
      CurrentStatement < int(StatementTable.size()))
    return StatementTable[CurrentStatement];
  return kNoStatement;
}

// A multi-line IF whose END IF the text does not hold runs until the run
// must skip to that END IF.
constexpr const char* kNoEndIf = "IF without END IF: there is no END IF to skip to";
// The same for a SELECT CASE whose END SELECT the text does not hold.
constexpr const char* kNoEndSelect = "SELECT CASE without END SELECT: there is no END SELECT to skip to";

void JumpTo(int statement, bool flag) {
  NextStatement = statement;
  JumpTaken = true;
  if (flag) BlockJumpFlag = true;
}

// A block statement whose partner is missing (run outside the program text,
// for example through EXECUTE) must not jump to statement 0 or 1.
inline bool PartnerOrFail(int& partner, const char* message) {
  partner = Here().Partner;
  if (partner > 0) return true;
  RaiseError(message);
  return false;
}

// The previous branch's body ran to its end: continue past END IF.
void LeaveChain(const char* message) {
  int end = Here().ChainEnd;
  if (end > 0)
    JumpTo(end + 1, false);
  else
    RaiseError(message);
}

int CurrentLoopBase() {
  int base = ScopeTable[ScopeLevel].LoopBase;
  if (base < 0) base = 0;
  if (base > LoopDepth) base = LoopDepth;
  return base;
}

TextView TrimView(TextView v) {
  size_t a = 0, b = v.size();
  while (a < b && v[a] == u' ') ++a;
  while (b > a && v[b - 1] == u' ') --b;
  return v.substr(a, b - a);
}

// The part of a single-line IF whose pieces are running in a program
// statement: where the part and its running piece lie in the statement's
// text. A piece that is a single-line IF itself runs its own part inside
// (Outer is then the part around it). The loops that stand wholly in a part
// find their other ends here, by reading the part's pieces as they run.
struct PartPlace {
  int Statement = 0;
  int Level = 0;  // ScopeLevel
  uint32_t Generation = 0;
  int From = 0, End = 0;
  int PieceFrom = 0, PieceEnd = 0;
  const PartPlace* Outer = nullptr;
};
const PartPlace* RunningPart = nullptr;

// The place of the running piece when it is a piece of the statement being
// run (not a statement of a FUNCTION its expression called, say).
const PartPlace* OwnPlace(const PartPlace* p) {
  return p != nullptr && p->Statement == CurrentStatement && p->Level == ScopeLevel &&
                 p->Generation == ProgramGeneration
             ? p
             : nullptr;
}

// The part a loop word stands in, or nullptr; asked only while block
// statements are refused (a single-line IF's part or a command-box line).
const PartPlace* LoopPart() { return OwnPlace(RunningPart); }

// A loop word in a command-box line, or in a part that is no program text's:
// refused as before; true when it was. (The word is a literal whose length
// is counted only when it is refused, not on every run of the loop word.)
inline bool RefuseOutsidePart(const char16_t* word, const PartPlace*& part) {
  part = nullptr;
  if (!BlockStatementsRefused) [[likely]]
    return false;
  part = LoopPart();
  return part == nullptr && RefuseBlockStatement(TextView(word));
}

struct PieceSpan {
  int From = 0, End = 0;
};

// Where the piece of `text` that starts at `from` ends: the next ":"
// outside double quotes, else the text's end.
size_t PieceEndAt(TextView text, size_t from) {
  bool inString = false;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == u'"') inString = !inString;
    else if (!inString && text[i] == u':') return i;
  }
  return text.size();
}

// A piece that is an IF of its own: its THEN and ELSE parts reach to the
// end of the part around it, so the rest of the line runs only as its
// condition says.
// `piece` is trimmed and not empty. ((c | 0x20) is 'i' for I and i alone: one
// test on the way of every other piece.)
inline bool PieceIsIf(TextView piece) {
  if ((piece[0] | 0x20) != u'i' || piece.size() < 2 || (piece[1] | 0x20) != u'f') return false;
  return piece.size() == 2 || !IsNameCode(piece[2]);
}

// Where the outermost part around `p` in its statement begins. A part inside
// another reaches to that one's end, so a loop word looking back for its
// loop's start reads the pieces from there.
int OutermostFrom(const PartPlace* p) {
  int from = p->From;
  for (const PartPlace* q = p->Outer;
       q != nullptr && q->Statement == p->Statement && q->Level == p->Level && q->Generation == p->Generation;
       q = q->Outer)
    from = q->From;
  return from;
}

// The pieces of statement text from `from` to `end`, cut at ":" outside
// double quotes, trimmed; empty ones left out.
std::vector<PieceSpan> PiecesBetween(const Text& text, int from, int end) {
  std::vector<PieceSpan> pieces;
  if (end <= from) return pieces;
  const TextView span = TextView(text).substr(size_t(from), size_t(end - from));
  for (size_t start = 0;;) {
    const size_t stop = PieceEndAt(span, start);
    const TextView piece = TrimView(span.substr(start, stop - start));
    if (!piece.empty()) {
      const int a = from + int(piece.data() - span.data());
      pieces.push_back({a, a + int(piece.size())});
    }
    if (stop == span.size()) return pieces;
    start = stop + 1;
  }
}

// A piece's first word, upper-cased; for NEXT also how many loops it names
// (a bare NEXT one).
Text PieceWord(const Text& text, PieceSpan piece, int& names) {
  Text word;
  int i = piece.From;
  while (i < piece.End && IsNameCode(text[size_t(i)])) word += UpperChar(text[size_t(i++)]);
  names = 1;
  if (word == u"NEXT"sv) {
    int depth = 0;
    bool inString = false, any = false;
    for (; i < piece.End; ++i) {
      const char16_t c = text[size_t(i)];
      if (c == u'"') inString = !inString;
      if (inString) continue;
      if (c == u'(') ++depth;
      else if (c == u')') --depth;
      else if (c == u',' && depth == 0) ++names;
      if (c != u' ') any = true;
    }
    if (!any) names = 1;
  }
  return word;
}

// A piece found in a part: its place, the piece, and for a NEXT of several
// names which of them is the loop's own (from 0).
struct PartSpot {
  const PartPlace* Place = nullptr;
  PieceSpan Piece;
  int NameIndex = 0;
};

// The piece after the running one that closes the loop it stands in (or
// opens), with `open` and `close` the loop's words: in its part, then in the
// parts around it. False when the statement holds none.
bool FindLoopEnd(const PartPlace* p, TextView open, TextView close, PartSpot& spot) {
  int depth = 0;
  for (; p != nullptr; p = OwnPlace(p->Outer)) {
    const Text& text = StatementTable[size_t(p->Statement)].Text;
    for (const PieceSpan& piece : PiecesBetween(text, p->PieceEnd, p->End)) {
      int names = 1;
      const Text word = PieceWord(text, piece, names);
      if (word == open) {
        ++depth;
      } else if (word == close) {
        if (names > depth) {
          spot = PartSpot{p, piece, depth};
          return true;
        }
        depth -= names;
      }
    }
  }
  return false;
}

// The piece before the running one that opens the loop the running piece
// closes (LOOP's DO, WEND's WHILE).
bool FindLoopStart(const PartPlace* p, TextView open, TextView close, PartSpot& spot) {
  int depth = 0;
  for (; p != nullptr; p = OwnPlace(p->Outer)) {
    const Text& text = StatementTable[size_t(p->Statement)].Text;
    const std::vector<PieceSpan> pieces = PiecesBetween(text, p->From, p->PieceFrom);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
      int names = 1;
      const Text word = PieceWord(text, *it, names);
      if (word == close) {
        ++depth;
      } else if (word == open) {
        if (depth == 0) {
          spot = PartSpot{p, *it, 0};
          return true;
        }
        --depth;
      }
    }
  }
  return false;
}

// The run goes on at text offset `at` of the part of `p`: the rest of that
// part runs, then the statement after.
void GoOnInPart(const PartPlace* p, int at) {
  NextStatement = p->Statement;
  JumpTaken = true;
  PendingPartResume = PartResumePoint{p->Statement, at, p->End, ProgramGeneration, OutermostFrom(p)};
}

// A piece that waits (PAUSE, SYNC, CPU SLEEP, an INPUT's answer) ends the
// run's slice, not its part: once the wait is over, the run goes on at text
// offset `at`, the rest of the part, as the boards do.
void GoOnAfterWait(const PartPlace* p, int at) {
  if (p->Statement != CurrentStatement) return;
  GoOnInPart(p, at);
  ContinueTraceVisit(p->Statement);
}

// Where the run goes on after the running piece of `p`: false when no piece
// follows in its part or the parts around it.
bool RestAfterPiece(const PartPlace* p, PartResumePoint& into) {
  for (; p != nullptr; p = OwnPlace(p->Outer)) {
    const Text& text = StatementTable[size_t(p->Statement)].Text;
    if (!PiecesBetween(text, p->PieceEnd, p->End).empty()) {
      into = PartResumePoint{p->Statement, p->PieceEnd, p->End, ProgramGeneration, OutermostFrom(p)};
      return true;
    }
  }
  return false;
}

// A single-line IF part that is a bare line number: digits only and no
// leading zero (so "010" is a statement, not line 10).
bool IsPlainLineNumber(TextView part) {
  if (part.empty() || part.size() > 18) return false;
  for (char16_t c : part)
    if (c < u'0' || c > u'9') return false;
  return !(part.size() > 1 && part[0] == u'0');
}

}  // namespace

bool RefuseBlockStatement(TextView word) {
  RaiseError(Text(word) + u" cannot be used in a single-line IF");
  return true;
}

int CompareValues(const ValueRecord& a, const ValueRecord& b) {
  if (a.Kind() != b.Kind()) {
    RaiseError("Cannot compare a string with a number");
    return 0;
  }
  if (a.Kind() == 0) return a.Number() < b.Number() ? -1 : (a.Number() > b.Number() ? 1 : 0);
  int c = a.Str().compare(b.Str());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// After a piece of a part of program statement `index` jumped, with more
// pieces after it from text offset `from` to `end`: when the piece called a
// SUB or GOSUB (one frame more than before it, returning after this
// statement), the frame returns into them. A frame that an inner single-line
// IF's part has given a place already keeps it.
void ReturnIntoRestOfPart(int index, int from, int end, int partStart, int levelBefore, int gosubsBefore) {
  if (index != CurrentStatement) return;
  const PartResumePoint into{index, from, end, ProgramGeneration, partStart};
  if (ScopeLevel == levelBefore + 1 && ScopeLevel < kScopeCount) {
    ScopeRecord& scope = ScopeTable[ScopeLevel];
    if (scope.CallKind != kCallInterrupt && scope.ReturnStatement == index + 1 && scope.ReturnInto.Statement == 0)
      scope.ReturnInto = into;
    return;
  }
  if (GosubDepth == gosubsBefore + 1) {
    GosubFrame& frame = GosubStack[GosubDepth - 1];
    if (frame.ReturnStatement == index + 1 && frame.ReturnInto.Statement == 0) frame.ReturnInto = into;
  }
}

// A piece of a part as the part's text decoded: where it lies in the part
// (trimmed), where its raw piece ends (the ":" after it, or the part's
// end), whether it starts the part (blanks aside), and in a program
// statement, once it has run, its direct form when it has one.
struct PartPiece {
  int Start = 0, Size = 0, RawEnd = 0;
  bool First = false;
  bool Looked = false;
  DirectPiece Direct;
};

// The pieces of a part (cut at ":" outside double quotes, trimmed, empty
// ones left out; an IF takes the rest of the part).
std::vector<PartPiece> DecodePartPieces(TextView part) {
  std::vector<PartPiece> pieces;
  for (size_t start = 0, i = 0; i < part.size(); start = i + 1) {
    i = PieceEndAt(part, start);
    TextView piece = TrimView(part.substr(start, i - start));
    if (piece.empty()) continue;
    if (PieceIsIf(piece) && i < part.size()) {
      i = part.size();
      piece = TrimView(part.substr(start));
    }
    pieces.push_back({int(piece.data() - part.data()), int(piece.size()), int(i), start == 0, false, DirectPiece()});
  }
  return pieces;
}

// The decoded pieces of the parts of program statements, by statement and
// where the part starts and ends; forgotten with the program (a part that
// runs checks the program's generation before each of its pieces, so no
// run touches them after that).
std::unordered_map<uint64_t, std::vector<PartPiece>> partPieces;
uint32_t partPiecesGeneration = 0;
// The part last found there, by its key (its pieces stay where they are
// until the map is cleared): a return into the rest of a part, run again
// and again, finds it without the map.
uint64_t lastPartKey = 0;
std::vector<PartPiece>* lastPartPieces = nullptr;

// The kept pieces of part `part` by its key, found in the map (decoded
// the first time there).
[[gnu::noinline]] std::vector<PartPiece>* FindPartPieces(uint64_t key, TextView part) {
  if (partPiecesGeneration != ProgramGeneration) {
    partPieces.clear();
    partPiecesGeneration = ProgramGeneration;
  }
  auto [found, added] = partPieces.try_emplace(key);
  if (added) found->second = DecodePartPieces(part);
  lastPartKey = key;
  lastPartPieces = &found->second;
  return lastPartPieces;
}

// The kept pieces of the part at [from, from + size) of program statement
// `index` (decoded the first time), or nullptr where a part has no key.
inline std::vector<PartPiece>* KeptPartPieces(int index, int from, TextView part) {
  uint64_t key = 0;
  if (!PartKey(index, from, part.size(), key)) return nullptr;
  if (lastPartKey == key && lastPartPieces != nullptr && partPiecesGeneration == ProgramGeneration)
    return lastPartPieces;
  return FindPartPieces(key, part);
}

// Runs one piece of a part of program statement `index` at `pieceFrom` in
// its text through its decode, and looks for its direct form after its
// first run. (Out of line: a piece with a direct form runs without it.)
[[gnu::noinline]] void RunPartPieceText(PartPiece& piece, int index, int pieceFrom, TextView text,
                                        uint32_t generation) {
  const bool look = !piece.Looked;
  ExecuteStatementPart(index, pieceFrom, text);
  if (look && !ErrorPending && ProgramGeneration == generation) {
    piece.Looked = true;
    FindDirectPiece(index, pieceFrom, int(text.size()), piece.Direct);
  }
}

// Runs the pieces of a part of program statement `index` in order until one
// fails, jumps or leaves the running state: each by its direct form when it
// has one, else through its decode. The part lies at `from` of the
// statement's text; `partStart`: where the whole part begins there (`from`
// unless `part` is only its rest).
[[gnu::always_inline]] inline void RunStatementPieces(std::vector<PartPiece>& pieces, TextView part, int index, int from,
                                                    int partStart) {
  const bool refusedBefore = BlockStatementsRefused;
  const uint32_t generation = ProgramGeneration;
  PartPlace place{index, ScopeLevel, generation, partStart, from + int(part.size()), 0, 0, RunningPart};
  struct Restore {
    const PartPlace* saved;
    ~Restore() { RunningPart = saved; }
  } restore{RunningPart};
  RunningPart = &place;
  // (The pieces' list keeps its size while the program holds: checked
  // before each piece.)
  PartPiece* const first = pieces.data();
  PartPiece* const last = first + pieces.size();
  for (PartPiece* piece = first; piece != last; ++piece) {
    // A part that loaded another program leaves nothing of this one to run.
    if (ProgramGeneration != generation) return;
    const int rawEnd = piece->RawEnd;
    // Another piece follows it in its part (a call from it returns into them).
    const bool piecesAfter = piece + 1 != last;
    const int level = ScopeLevel;
    const int gosubs = GosubDepth;
    BlockStatementsRefused = true;
    ReachedByJump = false;
    JumpTaken = false;
    // (The statement's own start did this for its first piece.)
    if (!piece->First) SyncBoundElements();
    // A held assignment, the usual piece, runs without the kinds' switch,
    // and reads nothing of its place: an assignment's FUNCTION runs at a
    // level of its own, where no place of this one counts.
    const DirectPiece& direct = piece->Direct;
    bool ran = false;
    if (direct.Kind == DirectPiece::kAssignment && direct.Form != 0) {
      ran = RunHeldForm(direct.Form, index);
    } else {
      place.PieceFrom = from + piece->Start;
      place.PieceEnd = place.PieceFrom + piece->Size;
      ran = direct.Kind != DirectPiece::kNone && RunDirectPiece(direct, index);
    }
    if (!ran) {
      place.PieceFrom = from + piece->Start;
      place.PieceEnd = place.PieceFrom + piece->Size;
      RunPartPieceText(*piece, index, place.PieceFrom, TextView(part.data() + piece->Start, size_t(piece->Size)),
                       generation);
    }
    BlockStatementsRefused = refusedBefore;
    if (ErrorPending) return;
    if (RunState != kRunning) {
      if ((RunState == kTimedWait || RunState == kWaitingInput) && !JumpTaken && piecesAfter &&
          size_t(rawEnd) < part.size())
        GoOnAfterWait(&place, from + rawEnd + 1);
      return;
    }
    if (JumpTaken) {
      if (piecesAfter && size_t(rawEnd) < part.size())
        ReturnIntoRestOfPart(index, from + rawEnd + 1, from + int(part.size()),
                             OutermostFrom(&place), level, gosubs);
      return;
    }
  }
}

// The same for a part of other text (the command box, EXECUTE): each piece
// from its text, with no part place.
void RunTextPieces(TextView part) {
  const bool refusedBefore = BlockStatementsRefused;
  struct Restore {
    const PartPlace* saved;
    ~Restore() { RunningPart = saved; }
  } restore{RunningPart};
  RunningPart = nullptr;
  for (const PartPiece& piece : DecodePartPieces(part)) {
    BlockStatementsRefused = true;
    ReachedByJump = false;
    JumpTaken = false;
    ExecuteStatement(part.substr(size_t(piece.Start), size_t(piece.Size)));  // (which syncs the bound elements itself)
    BlockStatementsRefused = refusedBefore;
    // The command box's line waits where it is, then its part goes on.
    if (CommandBoxActive && RunState == kTimedWait && !ErrorPending) WaitOutTimedWait();
    if (ErrorPending || RunState != kRunning || JumpTaken) return;
  }
}

// Runs the pieces of a part. `part` lies in `text`, which starts at `base`
// of program statement `index` (0: no program statement); `partStart`:
// where in the statement the whole part begins when `part` is only its
// rest (-1: it is whole); `kept`: its pieces as kept before, if known.
void RunPartPieces(TextView text, TextView part, int index, int base, int partStart = -1,
                   std::vector<PartPiece>* kept = nullptr) {
  if (index <= 0) return RunTextPieces(part);
  const int from = base + int(part.data() - text.data());
  if (partStart < 0) partStart = from;
  if (kept == nullptr) kept = KeptPartPieces(index, from, part);
  if (kept != nullptr) return RunStatementPieces(*kept, part, index, from, partStart);
  std::vector<PartPiece> own = DecodePartPieces(part);
  RunStatementPieces(own, part, index, from, partStart);
}

}  // namespace

namespace {

// Each single-line IF inside a THEN or ELSE part nests one level deeper on
// the machine stack; a line of thousands of them must fail, not crash.
int ifPartNesting = 0;
struct IfPartNesting {
  IfPartNesting() { ++ifPartNesting; }
  ~IfPartNesting() { --ifPartNesting; }
};
bool RefuseIfPartNesting() {
  if (ifPartNesting < kMaxSingleLineIfNesting) return false;
  RaiseError("Single-line IFs nested too deeply");
  return true;
}

}  // namespace

void RunSingleLineIfPart(TextView text, int index, int base) {
  if (RefuseIfPartNesting()) return;
  IfPartNesting nesting;
  const TextView part = TrimView(text);
  if (part.empty()) return;
  if (IsPlainLineNumber(part)) {
    GotoTarget(part);
    return;
  }
  RunPartPieces(text, part, index, base);
}

void ReturnIntoPart(const PartResumePoint& into) {
  if (into.Statement < 1 || into.Statement > StatementCount || into.Generation != ProgramGeneration) return;
  NextStatement = into.Statement;
  JumpTaken = true;
  PendingPartResume = into;
}

bool RunPendingPart() {
  const PartResumePoint into = PendingPartResume;
  PendingPartResume = PartResumePoint();
  if (into.Statement != CurrentStatement || into.Generation != ProgramGeneration) return false;
  const Text& own = StatementTable[size_t(into.Statement)].Text;
  if (into.From < 0 || into.From > into.End || size_t(into.End) > own.size()) return false;
  const TextView rest = TextView(own).substr(size_t(into.From), size_t(into.End - into.From));
  RunPartPieces(rest, rest, into.Statement, into.From,
                into.PartStart >= 0 && into.PartStart <= into.From ? into.PartStart : -1);
  return true;
}

namespace {

// Where `word` stands in `text` (FindWordOutsideQuotes): found once per
// place in a program statement, every time in other text.
int WordPositionAt(PlaceMemo<int>& memo, TextView text, TextView word) {
  auto* place = memo.At(text);
  if (PlaceMemo<int>::Known(place)) return place->Value;
  const int position = FindWordOutsideQuotes(text, word);
  PlaceMemo<int>::Keep(place, position);
  return position;
}

// ELSE in a single-line IF's text after THEN.
int ElsePosition(TextView after) {
  static PlaceMemo<int> memo;
  return WordPositionAt(memo, after, u"ELSE");
}

// Where an IF's condition ends in its rest and its THEN part begins
// (0-based). THEN may be left out before GOTO ("IF x = 1 GOTO 100", as the
// boards' documentation allows): the part begins at the GOTO then. -1 for the
// condition's end when neither stands there.
struct IfSplit {
  int ConditionEnd = -1;
  int PartFrom = 0;
};
IfSplit SplitIf(TextView rest) {
  static PlaceMemo<IfSplit> memo;
  auto* place = memo.At(rest);
  if (PlaceMemo<IfSplit>::Known(place)) return place->Value;
  IfSplit split;
  if (const int then = FindWordOutsideQuotes(rest, u"THEN"); then > 0)
    split = {then - 1, then - 1 + 4};
  else if (const int jump = FindWordOutsideQuotes(rest, u"GOTO"); jump > 0)
    split = {jump - 1, jump - 1};
  PlaceMemo<IfSplit>::Keep(place, split);
  return split;
}

// A THEN or ELSE part of a kept single-line IF: where it lies in its
// statement (trimmed), whether it is a bare line number, and its pieces.
struct KeptIfPart {
  int From = 0, Size = 0;
  bool IsLine = false;
  // The statement a bare line number names, found once (0: none, whose
  // error its text raises on each run).
  int LineTarget = 0;
  std::vector<PartPiece>* Pieces = nullptr;
};

// An IF of the program, a whole statement, whose condition runs without
// its text: what its second run found, for RunDirectIf.
struct DirectIf {
  uint32_t Generation = 0;
  TextFreeTree Condition;
  bool Members = false;  // the condition reads members of structure arrays' elements
  bool MultiLine = false;
  // The condition may run a FUNCTION of the program (or EVAL's text), which
  // may decode more forms or load another program while it runs.
  bool Calls = false;
  // Its decode found no form (with no tree): not tried again while the
  // program holds, the text handler runs it.
  bool Refused = false;
  int Partner = 0;  // a multi-line IF's next ELSEIF, ELSE or END IF
  KeptIfPart Then, Else;
};
std::vector<DirectIf> directIfs;

// A single-line IF's part of program statement `index`, decoded.
KeptIfPart KeepIfPart(int index, TextView text) {
  KeptIfPart kept;
  const TextView part = TrimView(text);
  if (part.empty()) return kept;
  const char16_t* own = StatementTable[size_t(index)].Text.data();
  kept.From = int(part.data() - own);
  kept.Size = int(part.size());
  kept.IsLine = IsPlainLineNumber(part);
  if (kept.IsLine) {
    // (Labels change only with the program, which the form's generation holds.)
    const auto found = LabelMap.find(Text(part));
    if (found != LabelMap.end()) kept.LineTarget = found->second;
    return kept;
  }
  kept.Pieces = KeptPartPieces(index, kept.From, part);
  if (kept.Pieces == nullptr) kept.Size = 0;
  return kept;
}

// The condition's tree at the start of its parse text: a text-free tree
// where it has one (form.Members when it reads members), else a tree that
// may run a FUNCTION or read text as it runs (form.Calls), which must reach
// the condition's end. No tree where the text evaluator reads it.
TextFreeTree DecodeIfCondition(DirectIf& form) {
  ParsePos = 1;
  TextFreeTree condition = TextFreeExpressionHere();
  if (condition.Tree != nullptr) return condition;
  form.Members = true;
  condition = TextFreeExpressionWithMembersHere();
  if (condition.Tree != nullptr) return condition;
  form.Calls = true;
  condition = ExpressionTreeWithMembersHere();
  if (condition.Tree == nullptr || !AtStatementEnd()) return {};
  return condition;
}

// After an IF's condition was read (the parse text is the condition's): the
// direct form of the IF whose rest starts at `conditionBase` of program
// statement `index`; false when it has none. A refusal that holds while the
// program does (no tree, a part with no kept pieces) leaves form.Refused.
bool DecodeDirectIf(int index, int conditionBase, int conditionSize, bool multiLine, TextView thenPart,
                    TextView elsePart, DirectIf& form) {
  // (The parse text must still be the condition's.)
  if (ParseOwner != index || ParseGeneration != ProgramGeneration || ParseBase != conditionBase ||
      ParseEnd != conditionSize)
    return false;
  form.Generation = ProgramGeneration;
  form.Refused = true;
  const TextFreeTree condition = DecodeIfCondition(form);
  if (condition.Tree == nullptr) return false;
  form.MultiLine = multiLine;
  form.Partner = StatementTable[size_t(index)].Partner;
  // (A part too long for its key has no kept pieces: the IF is not kept.)
  if (!multiLine) {
    form.Then = KeepIfPart(index, thenPart);
    form.Else = KeepIfPart(index, elsePart);
    if ((form.Then.Size == 0 && !TrimView(thenPart).empty()) || (form.Else.Size == 0 && !TrimView(elsePart).empty()))
      return false;
  }
  form.Condition = condition;
  form.Refused = false;
  return true;
}

// A whole statement's IF keeps its direct form by its statement, or that it
// has none.
void KeepDirectIf(int index, int conditionBase, int conditionSize, bool multiLine, TextView thenPart,
                  TextView elsePart) {
  if (size_t(index) < directIfs.size() && directIfs[size_t(index)].Refused &&
      directIfs[size_t(index)].Generation == ProgramGeneration)
    return;
  DirectIf form;
  if (!DecodeDirectIf(index, conditionBase, conditionSize, multiLine, thenPart, elsePart, form) && !form.Refused)
    return;
  if (directIfs.size() <= size_t(index)) directIfs.resize(size_t(index) + 1);
  if (form.Refused) {
    // (no tree, no parts: RunDirectIf leaves it to the text handler)
    form = DirectIf();
    form.Generation = ProgramGeneration;
    form.Refused = true;
  }
  directIfs[size_t(index)] = form;
}

// The direct forms of single-line IFs that are pieces of another's part, by
// number (from 1), and the number of each by its statement and where its
// rest starts there; forgotten with the program (a form's generation is
// checked before it runs). A form stays where it is while more are added.
std::deque<DirectIf> partIfs;
std::unordered_map<uint64_t, uint32_t> partIfPlaces;
uint32_t partIfsGeneration = 0;
// The number of a place whose IF has no direct form while the program holds.
constexpr uint32_t kRefusedPartIf = UINT32_MAX;

// A piece's IF keeps its direct form by its place.
void KeepPartIf(int index, int conditionBase, int conditionSize, size_t restSize, TextView thenPart,
                TextView elsePart) {
  if (partIfsGeneration != ProgramGeneration) {
    partIfs.clear();
    partIfPlaces.clear();
    partIfsGeneration = ProgramGeneration;
  }
  uint64_t key = 0;
  if (!PartKey(index, conditionBase, restSize, key)) return;
  uint32_t& number = partIfPlaces[key];
  if (number != 0) return;
  DirectIf form;
  if (!DecodeDirectIf(index, conditionBase, conditionSize, false, thenPart, elsePart, form)) {
    if (form.Refused) number = kRefusedPartIf;
    return;
  }
  partIfs.push_back(form);
  number = uint32_t(partIfs.size());
}

// What an IF does once its condition is known: a multi-line IF goes on into
// its body or past it, a single-line IF runs its THEN or ELSE part (of
// program statement `index`, else of its own copy).
void FollowIf(double condition, bool multiLine, TextView thenPart, TextView elsePart, int index) {
  if (multiLine) {
    if (RefuseInSingleLineIf(u"Multi-line IF")) return;
    if (condition == 0) {
      int partner;
      if (PartnerOrFail(partner, kNoEndIf)) JumpTo(partner, true);
    }
    return;
  }
  if (index > 0) {
    const TextView chosen = condition != 0 ? thenPart : elsePart;
    if (chosen.empty()) return;
    const Text& own = StatementTable[size_t(index)].Text;
    RunSingleLineIfPart(chosen, index, int(chosen.data() - own.data()));
    return;
  }
  RunSingleLineIfPart(condition != 0 ? thenPart : elsePart);
}

// A direct single-line IF's chosen part, from its decoded pieces, as
// RunSingleLineIfPart runs it: a part of one piece with a direct form runs
// that alone where it may (PieceRunsAlone).
[[gnu::always_inline]] inline void FollowDirectIfPart(const DirectIf& form, int statement, bool then) {
  // (A copy: the part may run a FUNCTION whose IFs add to directIfs.)
  const KeptIfPart part = then ? form.Then : form.Else;
  if (part.Size == 0) return;
  const TextView own = StatementTable[size_t(statement)].Text;
  if (part.Pieces != nullptr && part.Pieces->size() == 1 && PieceRunsAlone((*part.Pieces)[0].Direct)) {
    // (As RunPartPieces does before each piece.)
    ReachedByJump = false;
    if (RunDirectPiece((*part.Pieces)[0].Direct, statement)) return;
  }
  if (RefuseIfPartNesting()) return;
  IfPartNesting nesting;
  const TextView text(own.data() + part.From, size_t(part.Size));  // (within the text: no check)
  if (part.IsLine) {
    if (part.LineTarget > 0) RunGotoStatement(uint32_t(part.LineTarget));
    else GotoTarget(text);
    return;
  }
  RunStatementPieces(*part.Pieces, text, statement, part.From, part.From);
}

// A direct IF's condition as true or false (not zero or zero): worked out on
// plain numbers where its tree allows, else as a value, which must be a
// number. False, with nothing done, where the handler's way must run it (a
// member the condition reads names a plain array, or its depth refuses it);
// true after the condition's error.
[[gnu::always_inline]] inline bool DirectIfCondition(const DirectIf& d, int statement, bool& truth) {
  if (d.Members && TreeMembersNamePlainArrays(d.Condition)) [[unlikely]]
    return false;
  PlainNumber number;
  if (RunTextFreeNumber(d.Condition, number)) {
    truth = number.IsInteger ? number.Int != 0 : number.Float != 0;
    return true;
  }
  ValueRecord value;
  if (!RunTextFreeExpression(d.Condition, statement, value)) return false;
  if (ErrorPending || (!value.IsNumber() && !RequireNumber(value))) return true;
  truth = value.Number() != 0;
  return true;
}

// What a direct IF does once its condition is known: a single-line IF runs
// its chosen part; a multi-line IF goes on into its body or to its partner,
// as FollowIf takes it when nothing is refused or missing.
[[gnu::always_inline]] inline void FollowDirectIf(const DirectIf& d, int statement, bool truth) {
  if (!d.MultiLine) return FollowDirectIfPart(d, statement, truth);
  if (!BlockStatementsRefused && d.Partner > 0) {
    if (!truth) JumpTo(d.Partner, true);
    return;
  }
  FollowIf(truth ? 1 : 0, true, TextView(), TextView(), statement);
}

// A direct IF whose condition may run a FUNCTION, from its own copy of the
// form (the FUNCTION may decode more forms, or load another program, whose
// parts the IF no longer follows: as IfCommand, only a multi-line IF goes
// on, to its new partner).
[[gnu::noinline]] bool RunCallingIf(const DirectIf d, int statement) {
  bool truth = false;
  if (!DirectIfCondition(d, statement, truth)) return false;
  if (ErrorPending) return true;
  if (d.Generation == ProgramGeneration)
    FollowDirectIf(d, statement, truth);
  else if (d.MultiLine)
    FollowIf(truth ? 1 : 0, true, TextView(), TextView(), statement);
  return true;
}

}  // namespace

bool RunDirectIf(int statement) {
  if (size_t(statement) >= directIfs.size()) return false;
  const DirectIf& d = directIfs[size_t(statement)];
  if (d.Condition.Tree == nullptr || d.Generation != ProgramGeneration) return false;
  if (d.Calls) [[unlikely]]
    return RunCallingIf(d, statement);
  bool truth = false;
  if (!DirectIfCondition(d, statement, truth)) return false;
  if (ErrorPending) return true;
  // (The condition runs no FUNCTION: d is where it was.)
  FollowDirectIf(d, statement, truth);
  return true;
}

bool RunPartIf(int statement, uint32_t form) {
  if (partIfsGeneration != ProgramGeneration || size_t(form) - 1 >= partIfs.size()) return false;
  const DirectIf& d = partIfs[form - 1];
  if (d.Calls) [[unlikely]]
    return RunCallingIf(d, statement);
  bool truth = false;
  if (!DirectIfCondition(d, statement, truth)) return false;
  if (!ErrorPending) FollowDirectIfPart(d, statement, truth);
  return true;
}

uint32_t PartIfFormAt(int statement, int restBase, int restSize) {
  uint64_t key = 0;
  if (partIfsGeneration != ProgramGeneration || !PartKey(statement, restBase, size_t(restSize), key)) return 0;
  const auto found = partIfPlaces.find(key);
  return found == partIfPlaces.end() || found->second == kRefusedPartIf ? 0 : found->second;
}

void IfCommand(TextView rest) {
  const bool whole = WholeStatementAtCursor(CurrentStatement);
  // (a piece of a part of the statement being run: where its rest starts)
  const bool piece = !whole && ParseOwner == CurrentStatement && ParseOwner > 0 &&
                     ParseGeneration == ProgramGeneration;
  const int restBase = whole || piece ? ParseBase + int(rest.data() - ParseText.data()) : 0;
  const IfSplit split = SplitIf(rest);
  if (split.ConditionEnd < 0) {
    RaiseError("Expected THEN");
    return;
  }
  TextView after = TrimView(rest.substr(size_t(split.PartFrom)));
  const bool multiLine = after.empty();
  // The parts are kept before the condition is parsed: the handler's text
  // lives in the parse buffer, which evaluation replaces. A program
  // statement's own text stays put, so its parts are views into it.
  TextView thenPart, elsePart;
  Text thenCopy, elseCopy;
  int index = 0, base = 0;
  const uint32_t generation = ProgramGeneration;
  if (!multiLine) {
    int elsePos = ElsePosition(after);
    thenPart = elsePos == 0 ? after : after.substr(0, elsePos - 1);
    if (elsePos != 0) elsePart = after.substr(elsePos - 1 + 4);
    if (StatementPlaceOf(after, index, base)) {
      const TextView own = TextView(StatementTable[size_t(index)].Text).substr(size_t(base), after.size());
      thenPart = own.substr(size_t(thenPart.data() - after.data()), thenPart.size());
      elsePart = elsePos == 0 ? TextView() : own.substr(size_t(elsePart.data() - after.data()), elsePart.size());
    } else {
      index = 0;
      thenCopy.assign(thenPart);
      elseCopy.assign(elsePart);
      thenPart = thenCopy;
      elsePart = elseCopy;
    }
  }
  double condition = EvalNumberText(rest.substr(0, size_t(split.ConditionEnd)));
  if (ErrorPending) return;
  // The condition loaded another program: the parts named are gone.
  if (!multiLine && index > 0 && ProgramGeneration != generation) return;
  if (whole && (multiLine || index == CurrentStatement))
    KeepDirectIf(CurrentStatement, restBase, split.ConditionEnd, multiLine, thenPart, elsePart);
  else if (piece && !multiLine && index == CurrentStatement)
    KeepPartIf(CurrentStatement, restBase, split.ConditionEnd, rest.size(), thenPart, elsePart);
  FollowIf(condition, multiLine, thenPart, elsePart, index);
}

namespace {

// The operand at [from, from + length) of program statement `statement`'s
// text `source`: its text-free tree, else a tree that may call a FUNCTION
// or read EVAL's text (run as the text evaluator runs it); no tree where
// neither reaches the operand's end, or for other text (0). A `condition`'s
// trees may also read members of structure arrays' elements.
StatementOperand DecodeCallingOperand(int statement, TextView source, int from, int length, bool condition = false) {
  StatementOperand operand = condition ? DecodeConditionOperand(statement, source, from, length)
                                       : DecodeOperand(statement, source, from, length);
  if (operand.Tree.Tree != nullptr || statement < 1 || length <= 0) return operand;
  SetStatementPartParseText(statement, from, source.substr(size_t(from), size_t(length)));
  const TextFreeTree tree = condition ? ExpressionTreeWithMembersHere() : ExpressionTreeHere();
  if (tree.Tree != nullptr && AtStatementEnd()) {
    operand.Tree = tree;
    operand.Members = condition;
  }
  return operand;
}

// ELSEIF cond THEN as its text decoded: its condition, or none where THEN is
// missing (the error is raised each time the ELSEIF is reached by a jump, as
// its text would raise it).
struct ElseIfForm {
  bool HasThen = false;
  StatementOperand Condition;
};

// Forms of whole program statements, by their Form number (1 onwards);
// forgotten with the program's decodes. A condition may call a FUNCTION
// whose ELSEIFs add forms here: a run reads its form before the condition
// runs, never after.
std::vector<ElseIfForm> elseIfForms;

// Reads an ELSEIF's rest (at `from` in `source`, program statement
// `statement` or 0) into its form.
ElseIfForm DecodeElseIf(int statement, TextView source, int from, int size) {
  ElseIfForm form;
  const int thenAt = FindWordOutsideQuotes(source.substr(size_t(from), size_t(size)), u"THEN");
  if (thenAt == 0) return form;
  form.HasThen = true;
  form.Condition = DecodeCallingOperand(statement, source, from, thenAt - 1, true);
  return form;
}

// An ELSEIF reached by falling out of the branch above it leaves the
// chain; reached by the jump of a false condition above it, it tests its
// own and goes on into its branch or to the next branch word.
void RunElseIf(const ElseIfForm& form, int statement, TextView source) {
  if (RefuseInSingleLineIf(u"ELSEIF")) return;
  if (!ReachedByJump) return LeaveChain(kNoEndIf);
  if (!form.HasThen) return RaiseError("Expected THEN");
  bool truth = false;
  if (!RunConditionOperand(form.Condition, statement, source, truth) || truth) return;
  int partner;
  if (PartnerOrFail(partner, kNoEndIf)) JumpTo(partner, true);
}

}  // namespace

// ELSEIF's text handler: decoded once where it can be kept.
void ElseIfCommand(TextView rest) { RunFromDecodedText(rest, elseIfForms, DecodeElseIf, RunElseIf); }

bool RunElseIfStatement(int statement, uint32_t form) { return RunKeptForm(elseIfForms, statement, form, RunElseIf); }

void ForgetElseIfForms() { elseIfForms.clear(); }

void ElseCommand(TextView) {
  if (RefuseInSingleLineIf(u"ELSE")) return;
  if (!ReachedByJump) LeaveChain(kNoEndIf);
}

void EndIfCommand(TextView) {}

namespace {

// SELECT CASE, CASE and CASE ELSE as their text decoded: the selector of a
// SELECT CASE, and a CASE's items in order. Each item is a value to equal,
// a range (a TO b) or a comparison (IS op value, or op value), each operand
// with its tree (which may call a FUNCTION: the items are then run one by
// one in their order, as the text reader runs them); an item whose operand
// has no tree (a text the reader stops short of, or one that does not
// decode) and every item after it are read from their text from there on
// (kTextRest), so their results and errors are the reader's own.
// An operand that is a literal (a quoted string, digits) keeps its value,
// ready to compare.
struct CaseOperand {
  StatementOperand Operand;
  bool Ready = false;
  ValueRecord Value;
};
struct CaseItem {
  enum Kind : uint8_t { kEqual, kRange, kCompare, kTextRest } Which = kEqual;
  BinaryOp Op = BinaryOp::kEqual;
  CaseOperand A, B;  // kTextRest: A's From is where the rest starts
};
struct ChoiceForm {
  enum Word : uint8_t { kSelect, kCase, kCaseElse } Which = kSelect;
  bool NoCaseWord = false;  // SELECT without CASE: its error when it runs
  bool AllReady = false;    // a CASE whose every item compares with literals
  // A CASE whose items all have trees that run no FUNCTION and read no text.
  bool ItemsPure = false;
  // A CASE of one number literal (OneNumber: its value), the usual CASE.
  bool OneNumber = false;
  double Number = 0;
  // A selector that gave a text last time: RunUsualSelect tries the text
  // path alone.
  mutable bool SelectorNotPlain = false;
  // An item's operand may run a FUNCTION (which may run SELECT CASE blocks
  // of its own, or load another program).
  bool RunsRoutine = false;
  StatementOperand Selector;
  std::vector<CaseItem> Items;
};

// The forms of whole program statements, by the number Form of their
// statement decode (1 onwards); forgotten with the program's decodes. Each
// form on its own: an item's FUNCTION may decode more forms while a form
// runs.
std::vector<std::unique_ptr<ChoiceForm>> choiceForms;
// The forms of an older program are set aside while a CASE whose items may
// run a FUNCTION runs (it may load another program), and let go once none does.
FormsInUse<std::unique_ptr<ChoiceForm>> choiceFormsInUse;

// The first place from `from` of `text`, outside quotes and brackets, that
// holds `stop` (none for 0) or the word `word` (none when empty) standing as
// a word of its own: where the text evaluator stops before it. npos when
// there is none.
size_t StopOutsideBrackets(TextView text, size_t from, char16_t stop, TextView word) {
  int depth = 0;
  bool inString = false;
  for (size_t i = from; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'"') inString = !inString;
    if (inString) continue;
    if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      --depth;
    } else if (depth == 0 && stop != 0 && c == stop) {
      return i;
    } else if (depth == 0 && !word.empty() && i + word.size() <= text.size() &&
               EqualsNoCase(text.substr(i, word.size()), word) && WordMayStartAt(text, i) &&
               (i + word.size() == text.size() || !IsNameCode(text[i + word.size()]))) {
      return i;
    }
  }
  return TextView::npos;
}

// Where the operand that starts at `from` of `text` ends: at the first
// comma outside quotes and brackets, or (`toEnds`) at a TO word there, or
// at the text's end. `to` tells whether a TO ended it.
size_t CaseOperandEnd(TextView text, size_t from, bool toEnds, bool& to) {
  const size_t end = StopOutsideBrackets(text, from, u',', toEnds ? u"TO"sv : TextView());
  to = end != TextView::npos && text[end] != u',';
  return end == TextView::npos ? text.size() : end;
}

// A quoted string with no quote inside, or digits alone: an item whose
// value never changes.
bool IsLiteral(TextView text) {
  text = TrimView(text);
  if (!text.empty() && text.size() <= 9 &&
      std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return true;
  return text.size() >= 2 && text.front() == u'"' && text.back() == u'"' &&
         text.substr(1, text.size() - 2).find(u'"') == TextView::npos;
}

// An item's operand from `from` to `end` of `source`; false when it has no
// tree. `calls`: it may run a FUNCTION.
bool DecodeCaseOperand(int statement, TextView source, size_t from, size_t end, CaseOperand& out, bool& calls) {
  out.Operand = DecodeCallingOperand(statement, source, int(from), int(end - from));
  if (out.Operand.Tree.Tree == nullptr) return false;
  calls = calls || !TreeChangesNoVariable(out.Operand.Tree);
  out.Ready = IsLiteral(source.substr(from, end - from)) &&
              RunTextFreeExpression(out.Operand.Tree, statement, out.Value) && !ErrorPending;
  return true;
}

// Reads a CASE's items from `from` of `source` (program statement
// `statement`, 0 for other text, whose operands keep no tree).
std::vector<CaseItem> DecodeCaseItems(int statement, TextView source, int from, bool& calls) {
  std::vector<CaseItem> items;
  for (size_t at = size_t(from);;) {
    CaseItem item;
    SetParseText(source.substr(at));
    const bool is = MatchKeyword(u"IS");
    const bool compares = ReadComparisonOperator(item.Op);
    const size_t valueFrom = at + size_t(ParsePos - 1);
    bool to = false;
    const size_t valueEnd = CaseOperandEnd(source, valueFrom, !compares, to);
    item.Which = compares ? CaseItem::kCompare : to ? CaseItem::kRange : CaseItem::kEqual;
    size_t end = valueEnd;
    bool decoded = DecodeCaseOperand(statement, source, valueFrom, valueEnd, item.A, calls);
    if (to) {
      end = CaseOperandEnd(source, valueEnd + 2, false, to);
      decoded = decoded && DecodeCaseOperand(statement, source, valueEnd + 2, end, item.B, calls);
    }
    if ((is && !compares) || !decoded) {
      CaseItem rest;
      rest.Which = CaseItem::kTextRest;
      rest.A.Operand.From = int(at);
      rest.A.Operand.Length = int(source.size() - at);
      items.push_back(std::move(rest));
      return items;
    }
    items.push_back(std::move(item));
    if (end >= source.size()) return items;
    at = end + 1;
  }
}

// A SELECT CASE's or CASE's rest (at `from` of `source`, `size` long) read
// into its form.
ChoiceForm DecodeChoice(ChoiceForm::Word which, int statement, TextView source, int from, int size) {
  ChoiceForm form;
  form.Which = which;
  if (which == ChoiceForm::kSelect) {
    SetParseText(source.substr(size_t(from), size_t(size)));
    if (!MatchKeyword(u"CASE")) {
      form.NoCaseWord = true;
      return form;
    }
    const int at = from + ParsePos - 1;
    form.Selector = DecodeCallingOperand(statement, source, at, from + size - at);
    return form;
  }
  if (EqualsNoCase(source.substr(size_t(from), size_t(size)), u"ELSE"sv)) {
    form.Which = ChoiceForm::kCaseElse;
    return form;
  }
  // (Text that is no program statement's is read by the reader whole.)
  if (statement < 1) {
    CaseItem rest;
    rest.Which = CaseItem::kTextRest;
    rest.A.Operand.From = from;
    rest.A.Operand.Length = size;
    form.Items.push_back(std::move(rest));
    return form;
  }
  form.Items = DecodeCaseItems(statement, source, from, form.RunsRoutine);
  form.AllReady = std::all_of(form.Items.begin(), form.Items.end(), [](const CaseItem& item) {
    return item.Which != CaseItem::kTextRest && item.A.Ready && (item.Which != CaseItem::kRange || item.B.Ready);
  });
  form.ItemsPure = !form.RunsRoutine && std::none_of(form.Items.begin(), form.Items.end(), [](const CaseItem& item) {
    return item.Which == CaseItem::kTextRest;
  });
  if (form.AllReady && form.Items.size() == 1 && form.Items[0].Which == CaseItem::kEqual &&
      form.Items[0].A.Value.IsNumber()) {
    form.OneNumber = true;
    form.Number = form.Items[0].A.Value.Number();
  }
  return form;
}

// SELECT CASE with its selector worked out: the selector kept for the
// CASEs, and on to the first of them (`partner`, 0 when missing).
void EnterSelect(ValueRecord& value, int partner) {
  if (partner <= 0) {
    RaiseError(kNoEndSelect);
    return;
  }
  // A FUNCTION in the expression may have run SELECT CASE blocks of its own;
  // the depth is read again only now.
  if (SelectDepth >= kMaxSelectDepth) {
    RaiseError("SELECT CASE nested too deeply");
    return;
  }
  // (The slot is made anew from the value, a move that stays in line.)
  ValueRecord& slot = SelectStack[SelectDepth];
  slot.~ValueRecord();
  new (&slot) ValueRecord(std::move(value));
  ++SelectDepth;
  JumpTo(partner, true);
}

// SELECT CASE: its selector worked out and kept, and on to the first CASE.
// A number selector on plain numbers (the usual one variable) goes straight
// into its place on the stack: it runs no FUNCTION, so the depth checked
// before still holds.
void RunSelect(const ChoiceForm& form, int statement, TextView source) {
  if (RefuseInSingleLineIf(u"SELECT CASE")) return;
  if (form.NoCaseWord) return RaiseError("Expected SELECT CASE");
  if (SelectDepth >= kMaxSelectDepth) return RaiseError("SELECT CASE nested too deeply");
  if (PlainNumber number; form.Selector.Tree.Tree != nullptr && RunTextFreeNumber(form.Selector.Tree, number)) {
    if (ErrorPending) return;
    const int partner = Here().Partner;
    if (partner <= 0) return RaiseError(kNoEndSelect);
    SetPlain(SelectStack[SelectDepth], number);
    ++SelectDepth;
    JumpTo(partner, true);
    return;
  }
  ValueRecord value;
  if (!RunOperand(form.Selector, statement, source, value)) return;
  form.SelectorNotPlain = !value.IsNumber();
  EnterSelect(value, Here().Partner);
}

// What a CASE does before its items are read: true when the items decide
// (the CASE was reached by a jump from SELECT CASE or an earlier CASE).
bool CaseReadsItems() {
  if (RefuseInSingleLineIf(u"CASE")) return false;
  if (!ReachedByJump) {
    // The previous CASE's body ran into this line (or the run met a CASE
    // with no SELECT CASE before it): END SELECT itself runs next.
    int end = Here().ChainEnd;
    if (end > 0)
      JumpTo(end, false);
    else
      RaiseError(kNoEndSelect);
    return false;
  }
  if (SelectDepth == 0) {
    RaiseError("CASE without SELECT CASE");
    return false;
  }
  return true;
}

// Whether an item's comparison of the selector with its values holds, as
// CompareValues orders them; false after an error.
bool ItemHolds(const CaseItem& item, const ValueRecord& selector, const ValueRecord& a, const ValueRecord* b,
               bool& match) {
  const int c = CompareValues(selector, a);
  if (ErrorPending) return false;
  if (item.Which == CaseItem::kCompare) {
    match = OrderMeets(item.Op, c);  // (CompareValues gives -1, 0 or 1)
    return true;
  }
  if (b == nullptr || c == -1) {
    match = b == nullptr ? c == 0 : false;
    return true;
  }
  const int high = CompareValues(selector, *b);
  if (ErrorPending) return false;
  match = high != 1;
  return true;
}

// An item's operand as a value: its ready value, or its operand run into
// `out`. Nullptr after an error.
inline const ValueRecord* CaseOperandValue(const CaseOperand& operand, int statement, TextView source,
                                          ValueRecord& out) {
  if (operand.Ready) return &operand.Value;
  return RunOperand(operand.Operand, statement, source, out) ? &out : nullptr;
}

// Two numbers or two texts ordered as CompareValues orders them (-1, 0 or
// 1; a NaN equals anything).
inline int NumberOrderOf(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
inline int TextOrderOf(const Text& a, const Text& b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// An item as ItemHolds decides it, from the selector's order against its
// value (`low`) and, for a range, against its upper value (`high`).
inline bool ItemMeets(const CaseItem& item, int low, int high) {
  if (item.Which == CaseItem::kCompare) return OrderMeets(item.Op, low);
  if (item.Which == CaseItem::kEqual) return low == 0;
  return low != -1 && high != 1;
}

// An item whose values are ready texts, against a text selector.
inline bool ReadyTextItem(const CaseItem& item, const ValueRecord& selector) {
  return !selector.IsNumber() && item.A.Ready && !item.A.Value.IsNumber() &&
         (item.Which != CaseItem::kRange || (item.B.Ready && !item.B.Value.IsNumber()));
}

// An operand of an item met by a number selector, on plain numbers: its
// ready number, or its tree's plain-number way. False, with nothing done,
// where it needs its whole way; true with the error raised where the tree
// raises one.
inline bool CaseOperandNumber(const CaseOperand& operand, double& out) {
  if (operand.Ready) {
    if (!operand.Value.IsNumber()) return false;
    out = operand.Value.Number();
    return true;
  }
  PlainNumber number;
  if (!RunTextFreeNumber(operand.Operand.Tree, number)) return false;
  out = number.Number();
  return true;
}

// One decoded item against the selector; false after an error. A number
// selector against operands on plain numbers is compared on the numbers
// alone; an operand that needs its whole way is run once, as a value, after
// those before it.
bool DecodedItemMatches(const CaseItem& item, int statement, TextView source, const ValueRecord& selector,
                        bool& match) {
  if (ReadyTextItem(item, selector)) {
    const Text& text = selector.Str();
    match = ItemMeets(item, TextOrderOf(text, item.A.Value.Str()),
                      item.Which == CaseItem::kRange ? TextOrderOf(text, item.B.Value.Str()) : 0);
    return true;
  }
  double a = 0, b = 0;
  const bool plainA = selector.IsNumber() && CaseOperandNumber(item.A, a);
  if (ErrorPending) return false;
  const bool range = item.Which == CaseItem::kRange;
  if (plainA && (!range || CaseOperandNumber(item.B, b))) {
    if (ErrorPending) return false;
    const double number = selector.Number();
    match = ItemMeets(item, NumberOrderOf(number, a), range ? NumberOrderOf(number, b) : 0);
    return true;
  }
  ValueRecord aValue, bValue;
  const ValueRecord* av = &aValue;
  if (plainA)
    aValue.SetFloat(a);
  else if ((av = CaseOperandValue(item.A, statement, source, aValue)) == nullptr)
    return false;
  const ValueRecord* bv = nullptr;
  if (range && (bv = CaseOperandValue(item.B, statement, source, bValue)) == nullptr) return false;
  return ItemHolds(item, selector, *av, bv, match);
}

// The items of a CASE read from their text at the parse cursor, from an
// item's start to the statement's end, as the selector meets them: a
// comparison after IS or alone (IS may be left out; the evaluator's own
// reader knows its spellings), a range, or a value. False after an error.
bool TextItemsMatch(bool& matched) {
  // A copy: a FUNCTION called by an item may push and pop selectors.
  const ValueRecord selector = SelectStack[SelectDepth - 1];
  CaseItem item;
  for (;;) {
    const bool is = MatchKeyword(u"IS");
    const bool compares = ReadComparisonOperator(item.Op);
    if (is && !compares) {
      RaiseError("Expected a comparison after IS");
      return false;
    }
    ValueRecord a, b;
    EvalExpression(a);
    if (ErrorPending) return false;
    item.Which = compares ? CaseItem::kCompare : CaseItem::kEqual;
    if (!compares && MatchKeyword(u"TO")) {
      EvalExpression(b);
      if (ErrorPending) return false;
      item.Which = CaseItem::kRange;
    }
    if (!ItemHolds(item, selector, a, item.Which == CaseItem::kRange ? &b : nullptr, matched)) return false;
    if (matched) return true;
    if (!MatchChar(u',')) {
      ExpectStatementEnd();
      return !ErrorPending;
    }
  }
}

// The items from a kTextRest item on, read from their text.
bool TextRestMatches(const CaseItem& item, int statement, TextView source, bool& matched) {
  const StatementOperand& at = item.A.Operand;
  const TextView rest = source.substr(size_t(at.From), size_t(at.Length));
  if (statement > 0)
    SetStatementPartParseText(statement, at.From, rest);
  else
    SetParseText(rest);
  return TextItemsMatch(matched);
}

// The items of a CASE that may run a FUNCTION, tried in order as the text
// reader tries them: against a copy of the selector (the FUNCTION may run
// SELECT CASE blocks of its own), the form kept while they run, and no
// further once one has loaded another program.
[[gnu::noinline]] bool CallingItemsMatch(const ChoiceForm& form, int statement, TextView source, bool& matched) {
  const FormsInUse<std::unique_ptr<ChoiceForm>>::Run running(choiceFormsInUse);
  const ValueRecord selector = SelectStack[SelectDepth - 1];
  const uint32_t generation = ProgramGeneration;
  for (const CaseItem& item : form.Items) {
    if (item.Which == CaseItem::kTextRest) return TextRestMatches(item, statement, source, matched);
    if (!DecodedItemMatches(item, statement, source, selector, matched)) return false;
    if (matched || ProgramGeneration != generation) return true;
  }
  return true;
}

// Whether the selector meets one of a CASE's items, tried in order until
// one does; false after an error. Nothing of the form is read after an
// item that read its text (what that ran may have decoded other forms).
bool CaseItemsMatch(const ChoiceForm& form, int statement, TextView source, bool& matched) {
  matched = false;
  if (form.RunsRoutine) return CallingItemsMatch(form, statement, source, matched);
  const ValueRecord& selector = SelectStack[SelectDepth - 1];
  for (const CaseItem& item : form.Items) {
    if (item.Which == CaseItem::kTextRest) return TextRestMatches(item, statement, source, matched);
    if (!DecodedItemMatches(item, statement, source, selector, matched)) return false;
    if (matched) return true;
  }
  return true;
}

// A CASE whose items did not match: on to the next CASE.
void CaseNotMatched() {
  int partner = Here().Partner;
  if (partner <= 0) {
    RaiseError(kNoEndSelect);
    return;
  }
  JumpTo(partner, true);
}

// CASE and CASE ELSE: reached by a jump, the items decide whether the body
// runs or the run goes on at the next CASE; reached from the body above,
// on to END SELECT.
void RunCase(const ChoiceForm& form, int statement, TextView source) {
  if (!CaseReadsItems() || form.Which == ChoiceForm::kCaseElse) return;
  bool matched = false;
  if (CaseItemsMatch(form, statement, source, matched) && !matched) CaseNotMatched();
}

[[gnu::noinline]] void RunChoiceForm(const ChoiceForm& form, int statement, TextView source) {
  if (form.Which == ChoiceForm::kSelect)
    RunSelect(form, statement, source);
  else
    RunCase(form, statement, source);
}

// A text selector worked out on the text path (read where it is kept, for a
// string variable or element) into the stack's next slot, whose text keeps
// its room from one run to the next. False, with nothing done, where the
// path does not take the tree; true with the error raised where a number
// operand raises one.
inline bool PushTextSelector(const TextFreeTree& tree) {
  Text scratch;
  const Text* text = RunTextFreeText(tree, scratch);
  if (text == nullptr) return false;
  if (ErrorPending) return true;
  ValueRecord& slot = SelectStack[SelectDepth];
  if (text == &scratch)
    slot.SetString(std::move(scratch));
  else
    slot.SetString(*text);
  ++SelectDepth;
  return true;
}

// The usual SELECT CASE of a program statement, as RunSelect takes it when
// nothing is refused, missing or too deep: a selector on plain numbers or on
// the text path goes onto the stack, and on to the first CASE. False, with
// nothing done, where RunSelect must take it.
inline bool RunUsualSelect(const ChoiceForm& form, const StatementRecord& here) {
  if (BlockStatementsRefused || form.NoCaseWord || SelectDepth >= kMaxSelectDepth || here.Partner <= 0 ||
      form.Selector.Tree.Tree == nullptr)
    return false;
  if (PlainNumber number; !form.SelectorNotPlain && RunTextFreeNumber(form.Selector.Tree, number)) {
    if (ErrorPending) return true;
    SetPlain(SelectStack[SelectDepth], number);
    ++SelectDepth;
  } else if (!PushTextSelector(form.Selector.Tree) || ErrorPending) {
    return ErrorPending;
  } else {
    form.SelectorNotPlain = true;  // (the number path is not tried again)
  }
  JumpTo(here.Partner, true);
  return true;
}

// Whether the selector meets one of the items of a CASE of literals alone
// (AllReady), each of the selector's type; false where one is of the other
// type, whose error the general run raises when it reaches that item (the
// items run nothing, so it may try them again).
inline bool ReadyItemsMatch(const ChoiceForm& form, const ValueRecord& selector, bool& match) {
  const bool number = selector.IsNumber();
  for (const CaseItem& item : form.Items) {
    const bool range = item.Which == CaseItem::kRange;
    if (item.A.Value.IsNumber() != number || (range && item.B.Value.IsNumber() != number)) return false;
    int low, high = 0;
    if (number) {
      const double value = selector.Number();
      low = NumberOrderOf(value, item.A.Value.Number());
      if (range) high = NumberOrderOf(value, item.B.Value.Number());
    } else {
      low = TextOrderOf(selector.Str(), item.A.Value.Str());
      if (range) high = TextOrderOf(selector.Str(), item.B.Value.Str());
    }
    if ((match = ItemMeets(item, low, high))) return true;
  }
  return true;
}

// An item's operand met by a text selector: its ready text, or its tree's
// text on the text path (a string variable's or element's read where it is
// kept, valid until the next operand runs). nullptr, with nothing done,
// where it is a number or the path does not take it; a text with the error
// raised where a number operand raises one.
inline const Text* CaseOperandText(const CaseOperand& operand, Text& scratch) {
  if (operand.Ready) return operand.Value.IsNumber() ? nullptr : &operand.Value.Str();
  return RunTextFreeText(operand.Operand.Tree, scratch);
}

// Whether a text selector meets one of the items of a CASE whose items run
// nothing (ItemsPure), tried in order and ordered as CompareValues orders
// texts; false where an operand is not a text on the text path: what ran
// before it only read, so the general run may try the items again and
// raise its error or read the operand its own way.
inline bool PureTextItemsMatch(const ChoiceForm& form, const Text& selector, bool& match) {
  Text scratch;
  for (const CaseItem& item : form.Items) {
    const Text* a = CaseOperandText(item.A, scratch);
    if (a == nullptr) return false;
    if (ErrorPending) return true;
    // (ordered before the upper value runs, which may move what `a` points to)
    const int low = TextOrderOf(selector, *a);
    int high = 0;
    if (item.Which == CaseItem::kRange) {
      const Text* b = CaseOperandText(item.B, scratch);
      if (b == nullptr) return false;
      if (ErrorPending) return true;
      high = TextOrderOf(selector, *b);
    }
    if ((match = ItemMeets(item, low, high))) return true;
  }
  return true;
}

// The usual ways of a CASE of a program statement reached by a jump, as
// RunCase takes them when nothing is refused or missing: CASE ELSE, a CASE
// of literals, or a text selector against items that run nothing. False,
// with nothing done, where RunCase must take it.
inline bool RunUsualCase(const ChoiceForm& form, const StatementRecord& here) {
  if (BlockStatementsRefused || !ReachedByJump || SelectDepth == 0) return false;
  if (form.Which == ChoiceForm::kCaseElse) return true;
  bool match = false;
  if (here.Partner <= 0) return false;
  const ValueRecord& selector = SelectStack[SelectDepth - 1];
  if (form.AllReady ? !ReadyItemsMatch(form, selector, match)
                    : !form.ItemsPure || selector.IsNumber() || !PureTextItemsMatch(form, selector.Str(), match))
    return false;
  if (ErrorPending) return true;
  if (!match) JumpTo(here.Partner, true);
  return true;
}

// SELECT CASE's and CASE's text handler: a whole program statement keeps
// its form for its later runs; other text is decoded afresh, a copy of it
// kept while it runs.
void ChoiceCommand(ChoiceForm::Word which, TextView rest) {
  int statement = 0, base = 0;
  if (StatementPlaceOf(rest, statement, base)) {
    const bool whole = statement == CurrentStatement && WholeStatementAtCursor(statement);
    const TextView source = StatementTable[size_t(statement)].Text;
    if (!whole) statement = 0;
    const ChoiceForm form = DecodeChoice(which, statement, source, base, int(rest.size()));
    if (whole) {
      choiceForms.push_back(std::make_unique<ChoiceForm>(form));
      KeepStatementForm(statement, uint32_t(choiceForms.size()));
    }
    return RunChoiceForm(form, statement, source);
  }
  const Text copy(rest);
  const ChoiceForm form = DecodeChoice(which, 0, copy, 0, int(copy.size()));
  RunChoiceForm(form, 0, copy);
}

}  // namespace

void SelectCommand(TextView rest) { ChoiceCommand(ChoiceForm::kSelect, rest); }
void CaseCommand(TextView rest) { ChoiceCommand(ChoiceForm::kCase, rest); }

namespace {

// A kept form's every way but a CASE the body above ran into.
[[gnu::noinline]] void RunKeptChoice(const ChoiceForm& choice, int statement, const StatementRecord& here) {
  if (choice.Which == ChoiceForm::kSelect ? RunUsualSelect(choice, here) : RunUsualCase(choice, here)) return;
  RunChoiceForm(choice, statement, StatementTable[size_t(statement)].Text);
}

}  // namespace

// The most frequent CASEs are taken here at once: one the body above ran
// into (on to END SELECT, as CaseReadsItems goes), and one of a number
// literal reached by a jump with a number selector (matched as
// ReadyItemsMatch matches: a NaN equals anything). RunKeptChoice takes the
// rest.
bool RunChoiceStatement(int statement, uint32_t form) {
  if (size_t(form) - 1 >= choiceForms.size()) return false;
  const ChoiceForm& choice = *choiceForms[form - 1];
  const StatementRecord& here = StatementTable[size_t(statement)];
  if (choice.Which != ChoiceForm::kSelect && !BlockStatementsRefused) {
    if (!ReachedByJump) {
      if (here.ChainEnd > 0) {
        JumpTo(here.ChainEnd, false);
        return true;
      }
    } else if (choice.OneNumber && SelectDepth > 0 && here.Partner > 0) {
      if (const ValueRecord& selector = SelectStack[SelectDepth - 1]; selector.IsNumber()) {
        const double value = selector.Number();
        if (value < choice.Number || value > choice.Number) JumpTo(here.Partner, true);
        return true;
      }
    }
  }
  RunKeptChoice(choice, statement, here);
  return true;
}

void ForgetChoiceForms() {
  if (choiceFormsInUse.Running())
    for (auto& form : choiceForms) choiceFormsInUse.SetAside(std::move(form));
  choiceForms.clear();
}

// Only the END SELECT of a SELECT CASE takes its selector away: one that
// closes no SELECT CASE (or a CASE chain with none) leaves the selectors of
// the blocks around the run alone.
void EndSelectCommand(TextView) {
  if (SelectDepth > 0 && Here().EnclosingSelect != 0) --SelectDepth;
}

namespace {

// The innermost SELECT CASE block a statement stands in (0: none, or no
// program statement).
int EnclosingSelectOf(int statement) {
  return statement >= 1 && statement <= StatementCount ? StatementTable[statement].EnclosingSelect : 0;
}

// True when the SELECT block `select` holds `statement` at any depth.
bool SelectHolds(int select, int statement) {
  int s = EnclosingSelectOf(statement);
  for (int guard = 0; s != 0 && guard <= StatementCount; ++guard, s = EnclosingSelectOf(s))
    if (s == select) return true;
  return false;
}

}  // namespace

// The blocks were paired before the run, so the blocks a jump leaves are
// those around the jumping statement that do not hold its target.
void LeaveSelectBlocksOf(int select, int target) {
  if (select == EnclosingSelectOf(target)) return;
  int left = 0;
  for (int guard = 0; select != 0 && !SelectHolds(select, target) && guard <= StatementCount; ++guard) {
    ++left;
    select = EnclosingSelectOf(select);
  }
  // Never below what the running routine found open when it was called.
  const int floor = std::min(SelectDepth, std::max(ScopeTable[ScopeLevel].SelectBase, 0));
  SelectDepth = std::max(SelectDepth - left, floor);
}

namespace {

// The run goes on just after the piece `spot` of a part.
void GoOnAfterPiece(const PartSpot& spot) { GoOnInPart(spot.Place, spot.Piece.End); }

// A loop word in a part that must skip to its loop's end (or leave it):
// past that end in the part, or the error at the statement's own line.
void SkipInPart(const PartPlace* part, TextView open, TextView close, const char* missing) {
  PartSpot spot;
  if (FindLoopEnd(part, open, close, spot))
    GoOnAfterPiece(spot);
  else
    RaiseError(missing);
}

// A LOOP or WEND in a part that goes back: to its DO or WHILE in the part,
// which runs again. False when the part holds none.
bool BackInPart(const PartPlace* part, TextView open, TextView close) {
  PartSpot spot;
  if (!FindLoopStart(part, open, close, spot)) return false;
  GoOnInPart(spot.Place, spot.Piece.From);
  return true;
}

// LOOP goes back to its DO: in a part the DO before it there, or else the
// DO whose block holds the statement.
void LoopBack(const PartPlace* part) {
  if (part == nullptr) {
    int partner;
    if (PartnerOrFail(partner, "LOOP without DO")) JumpTo(partner, false);
    return;
  }
  if (BackInPart(part, u"DO", u"LOOP")) return;
  const int loopStart = Here().EnclosingDo;
  if (loopStart > 0)
    JumpTo(loopStart, false);
  else
    RaiseError("LOOP without DO");
}

// A DO, LOOP, WHILE or WEND as its text decoded: which word, and its
// condition: none (a bare DO or LOOP, a WEND), after WHILE or UNTIL, or a
// DO or LOOP whose rest starts with neither (its error is raised each time
// it runs, as the word is refused or not first).
struct LoopWordForm {
  enum Word : uint8_t { kDo, kLoop, kWhile, kWend } Which = kDo;
  enum Test : uint8_t { kNone, kWhileTrue, kUntilTrue, kNeither } Condition = kNone;
  StatementOperand Operand;
};

// Decoded forms of whole program statements, by the number Form of their
// statement decode (1 onwards); forgotten with the program's decodes. A
// condition may call a FUNCTION whose loop words add forms here (or load
// another program): a run reads its form before the condition runs, never
// after.
std::vector<LoopWordForm> loopWordForms;

// Reads a loop word's rest (at `from` in `source`, program statement
// `statement` or 0) into its form: the keyword after DO or LOOP, and where
// the condition lies.
LoopWordForm DecodeLoopWord(LoopWordForm::Word which, int statement, TextView source, int from, int size) {
  LoopWordForm form;
  form.Which = which;
  if (which == LoopWordForm::kWend || size == 0) return form;
  int at = from;
  if (which == LoopWordForm::kDo || which == LoopWordForm::kLoop) {
    SetParseText(source.substr(size_t(from), size_t(size)));
    if (MatchKeyword(u"WHILE"))
      form.Condition = LoopWordForm::kWhileTrue;
    else if (MatchKeyword(u"UNTIL"))
      form.Condition = LoopWordForm::kUntilTrue;
    else
      return form.Condition = LoopWordForm::kNeither, form;
    at = from + ParsePos - 1;
  } else {
    form.Condition = LoopWordForm::kWhileTrue;
  }
  form.Operand = DecodeCallingOperand(statement, source, at, from + size - at, true);
  return form;
}

// Whether the loop goes on past its word's condition (true for none);
// false after an error.
inline bool LoopConditionHolds(const LoopWordForm& form, int statement, TextView source, bool& goOn) {
  const bool whileTrue = form.Condition == LoopWordForm::kWhileTrue;
  bool truth = false;
  if (!RunConditionOperand(form.Operand, statement, source, truth)) return false;
  goOn = whileTrue ? truth : !truth;
  return true;
}

// DO [WHILE | UNTIL cond]: on into the body, or past the LOOP.
void RunDo(const LoopWordForm& form, int statement, TextView source) {
  const PartPlace* part;
  if (RefuseOutsidePart(u"DO", part) || form.Condition == LoopWordForm::kNone) return;
  if (form.Condition == LoopWordForm::kNeither) return RaiseError("Expected WHILE or UNTIL after DO");
  bool goOn = false;
  if (!LoopConditionHolds(form, statement, source, goOn) || goOn) return;
  if (part != nullptr) return SkipInPart(part, u"DO", u"LOOP", "DO without LOOP: there is no LOOP to skip to");
  int partner;
  if (PartnerOrFail(partner, "DO without LOOP: there is no LOOP to skip to")) JumpTo(partner + 1, false);
}

// LOOP [WHILE | UNTIL cond]: back to the DO, or on past the loop.
void RunLoop(const LoopWordForm& form, int statement, TextView source) {
  const PartPlace* part;
  if (RefuseOutsidePart(u"LOOP", part)) return;
  if (form.Condition == LoopWordForm::kNeither) return RaiseError("Expected WHILE or UNTIL after LOOP");
  bool goOn = true;
  if (form.Condition != LoopWordForm::kNone && !LoopConditionHolds(form, statement, source, goOn)) return;
  if (goOn) LoopBack(part);
}

// WHILE cond: on into the body, or past the WEND.
void RunWhile(const LoopWordForm& form, int statement, TextView source) {
  const PartPlace* part;
  if (RefuseOutsidePart(u"WHILE", part)) return;
  bool goOn = false;
  if (!LoopConditionHolds(form, statement, source, goOn) || goOn) return;
  if (part != nullptr)
    return SkipInPart(part, u"WHILE", u"WEND", "WHILE without WEND: there is no WEND to skip to");
  int partner;
  if (PartnerOrFail(partner, "WHILE without WEND: there is no WEND to skip to")) JumpTo(partner + 1, false);
}

// WEND: back to its WHILE.
void RunWend() {
  const PartPlace* part;
  if (RefuseOutsidePart(u"WEND", part)) return;
  if (part != nullptr) {
    if (!BackInPart(part, u"WHILE", u"WEND")) RaiseError("WEND without WHILE");
    return;
  }
  int partner;
  if (PartnerOrFail(partner, "WEND without WHILE")) JumpTo(partner, false);
}

// What every loop word does, from its form.
void RunLoopWordForm(const LoopWordForm& form, int statement, TextView source) {
  switch (form.Which) {
    case LoopWordForm::kDo:
      return RunDo(form, statement, source);
    case LoopWordForm::kLoop:
      return RunLoop(form, statement, source);
    case LoopWordForm::kWhile:
      return RunWhile(form, statement, source);
    case LoopWordForm::kWend:
      return RunWend();
  }
}

// A loop word's text handler: a program statement, whole or a piece of a
// single-line IF's part, keeps its form for its later runs; other text
// (EXECUTE, the command box, a part too long for its key) is decoded
// afresh, a copy of its text kept while it runs.
void LoopWordCommand(LoopWordForm::Word which, TextView rest) {
  int statement = 0, base = 0;
  if (StatementPlaceOf(rest, statement, base)) {
    const FormPlace place = FormPlaceAtCursor();
    const TextView source = StatementTable[size_t(statement)].Text;
    const LoopWordForm form = DecodeLoopWord(which, statement, source, base, int(rest.size()));
    if (place.Statement == statement) {
      loopWordForms.push_back(form);
      KeepForm(place, uint32_t(loopWordForms.size()));
    }
    return RunLoopWordForm(form, statement, source);
  }
  const Text copy(rest);
  const LoopWordForm form = DecodeLoopWord(which, 0, copy, 0, int(copy.size()));
  RunLoopWordForm(form, 0, copy);
}

}  // namespace

void DoCommand(TextView rest) { LoopWordCommand(LoopWordForm::kDo, rest); }
void LoopCommand(TextView rest) { LoopWordCommand(LoopWordForm::kLoop, rest); }
void WhileCommand(TextView rest) { LoopWordCommand(LoopWordForm::kWhile, rest); }
void WendCommand(TextView rest) { LoopWordCommand(LoopWordForm::kWend, rest); }

bool RunLoopWordStatement(int statement, uint32_t form) {
  if (size_t(form) - 1 >= loopWordForms.size()) return false;
  RunLoopWordForm(loopWordForms[form - 1], statement, StatementTable[size_t(statement)].Text);
  return true;
}

void ForgetLoopWordForms() { loopWordForms.clear(); }

// True while the loop variable has not passed the limit in the step's
// direction; integers are compared exactly. A NaN bound or variable gives
// `unordered` (FOR enters the body once, NEXT ends the loop).
inline bool LoopGoesOn(const VarRef& variable, const PlainNumber& step, const PlainNumber& limit, bool unordered) {
  int order;
  if (variable.IsInteger() && limit.IsInteger) {
    const int64_t now = variable.Integer(), last = limit.Int;
    order = now < last ? -1 : now > last ? 1 : 0;
  } else {
    const double now = variable.Number(), last = limit.Number();
    if (!(now <= last) && !(now >= last)) return unordered;
    order = now < last ? -1 : now > last ? 1 : 0;
  }
  return step.Number() >= 0 ? order <= 0 : order >= 0;
}

namespace {
void GoOnAtNext(int forStatement, bool own);
void GoOnAtNextPiece(const PartSpot& spot, bool own);
}  // namespace

namespace {

// A plain loop variable (a FOR's or one a NEXT names) as a run read it: its
// key (none: not read yet, or no plain name), its record as last found,
// good under the look-up rule, and its name's slot (FindBySlot).
struct KeptLoopName {
  Text Key;
  int Scope = 0;
  VariableRecord* Record = nullptr;
  uint64_t Changes = ~uint64_t(0);
  int Level = -1;
  int32_t Slot = -1;
};

// The record of a kept loop name as last found (found again through its
// slot, or by its key, when the look-up rule says the record may have
// moved: each entry of a routine reaches its own local without a look-up
// by name); nullptr where the text must name it (no key, or nothing found
// by it).
[[gnu::always_inline]] inline VariableRecord* FindKeptLoopName(KeptLoopName& name) {
  if (name.Key.empty()) return nullptr;
  if (name.Record == nullptr || !FindStillHolds(name.Changes, name.Level)) {
    int scope = 0;
    name.Record = FindBySlot(name.Key, name.Slot, scope);
    if (name.Record == nullptr) return nullptr;
    name.Scope = scope;
    name.Changes = PlainRecordChanges;
    name.Level = ScopeLevel;
  }
  return name.Record;
}

// An element named as a loop variable (by FOR, or by NEXT): its array and
// index trees, and its key as last made, with the indexes it was made for
// (KeyDims 0: none), so that a loop run again at the same element makes no
// new key.
struct LoopElement {
  TargetForm Target;
  Text Key;
  int KeyDims = 0;
  int64_t KeyI = 0, KeyJ = 0;
  // Which build of Key it is, unique among every form's builds (see
  // ForFrame::KeyStamp).
  uint64_t KeyStamp = 0;
};

// The stamp of the last build of a loop element form's key.
uint64_t lastLoopKeyStamp = 0;

// A loop element form's key made for the element at `position` of `a`,
// stamped as a build of its own.
void BuildLoopKey(LoopElement& form, const ArrayValues& a, int64_t position) {
  BuildElementKey(form.Key, form.Target.Name, a, position);
  form.KeyStamp = ++lastLoopKeyStamp;
}

// The element a loop's form names, decoded from `text` [from, to) of
// program statement `statement` where the text names one; none for a plain
// name or a shape it does not take (a structure array's element's member,
// which its run reads from the text).
std::unique_ptr<LoopElement> DecodeLoopElement(int statement, TextView text, size_t from, size_t to) {
  if (text.substr(from, to - from).find(u'(') == TextView::npos) return nullptr;
  SetStatementPartParseText(statement, int(from), text.substr(from, to - from));
  auto element = std::make_unique<LoopElement>();
  if (!DecodeTarget(element->Target) || element->Target.Count == 0 || !AtStatementEnd()) return nullptr;
  return element;
}

// Whether a structure of the name of a loop's element form is in reach.
[[gnu::noinline]] bool ElementNamesStructure(const LoopElement& form) {
  return FindVariableScope(form.Target.Name + u"{}") >= 0;
}

// Whether a loop's element form names a structure array's element now (the
// program has TYPEs and a structure of that name is in reach): the text's
// reading then finds it its own way, and the form stands aside. (In line:
// the usual program has no TYPEs.)
inline bool ElementReadsText(const LoopElement& form) { return !TypeMap.empty() && ElementNamesStructure(form); }

// The element of a loop's form now, found as the text's is, with its scope,
// its array's descriptor when it has one or two dimensions (nullptr
// otherwise) and its key (made again only for other indexes); false after
// an error. (In line where a FOR runs again: FindLoopElement below is the
// same out of line.)
[[gnu::always_inline]] inline bool FindLoopElementHere(LoopElement& form, int statement, VarRef& element, int& scope,
                                                      VariableRecord*& desc) {
  // (The usual element is read at its kept place here; its array there is
  // the one the target's look-up keeps, under the same rule.)
  const ElementPlace* place = form.Target.Place.get();
  if (place != nullptr && UsualElementOfPlace(*place, element)) [[likely]] {
    scope = place->Scope;
    desc = place->Desc;
  } else if (!FindElementTarget(form.Target, statement, element, scope, desc)) {
    return false;
  }
  const ArrayValues& a = *element.Array();
  const int64_t position = element.Position();
  if (a.Dims() > 2) {
    desc = nullptr;
    form.KeyDims = 0;
    BuildLoopKey(form, a, position);
    return true;
  }
  const int64_t i = a.IndexI(position), j = a.Dims() == 2 ? a.IndexJ(position) : 0;
  if (form.KeyDims != a.Dims() || form.KeyI != i || form.KeyJ != j) {
    BuildLoopKey(form, a, position);
    form.KeyDims = a.Dims();
    form.KeyI = i;
    form.KeyJ = j;
  }
  return true;
}

bool FindLoopElement(LoopElement& form, int statement, VarRef& element, int& scope, VariableRecord*& desc) {
  return FindLoopElementHere(form, statement, element, scope, desc);
}

// A FOR as its text decoded: where its loop variable and its bounds lie,
// each bound with its tree when it has one, and, once a run has read it,
// the plain loop variable's name and record. The bounds are parted by the
// first TO and STEP words outside quotes and brackets, where the text
// evaluator stops. A bound's tree may call a FUNCTION. A bound with no tree
// (text that is no program statement's, an operand the decoder leaves to
// the text evaluator) is read at its place by the text evaluator, which then
// reads the words after it too: every result and error is the text's own.
struct ForForm {
  int VarFrom = 0, End = 0;  // the rest after FOR in the text (0-based, end excluded)
  bool UsualShape = false;   // a name, with brackets or none, then "=": the bounds' places hold
  bool HasTo = false, HasStep = false;
  StatementOperand Start, Limit, Step;
  // The plain loop variable as a run read it (no Key: not yet, or no plain
  // name).
  KeptLoopName Name;
  // Where the rest of the partner NEXT starts in its text when it names
  // this variable alone (-1 otherwise): the frame knows its NEXT from the start.
  int NextRestStart = -1;
  // An element as the loop variable, found without the text on every run
  // (none: a plain name, or text that does not decode so).
  std::unique_ptr<LoopElement> Element;
  // The usual shape: a name, TO, and every bound with a text-free tree
  // (one that may run a FUNCTION, which may erase the variable, is not).
  bool TreesOnly = false;
  // Every bound is a whole number written as digits (FOR k% = 1 TO 3, the
  // usual inner loop): their values, kept, with the step's (1 when none).
  bool ConstantBounds = false;
  PlainNumber StartValue{}, LimitValue{}, StepValue{};
};

// The forms of whole program statements, by the number Form of their
// statement decode (1 onwards); forgotten with the program's decodes. Each
// form on its own: a bound's FUNCTION may decode more forms while one runs.
std::vector<std::unique_ptr<ForForm>> forForms;

// A loop variable the kept form may look up by its key alone: a name of
// letters, digits, _ and dots (a structure's member is a variable of its
// own) with a number suffix or none (no element).
bool PlainLoopName(const Text& key) {
  if (key.empty()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    const char16_t c = key[i];
    if (!(IsNameCode(c) || ((c == u'%' || c == u'!') && i + 1 == key.size()))) return false;
  }
  return true;
}

// Where the rest of NEXT statement `next` starts when the rest is `key`
// alone (as the handler trims it); -1 otherwise.
int NextRestNaming(int next, const Text& key) {
  const TextView text = StatementTable[size_t(next)].Text;
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (text.size() < i + 4 || !EqualsNoCase(text.substr(i, 4), u"NEXT"sv)) return -1;
  if (i + 4 < text.size() && IsNameCode(text[i + 4])) return -1;
  const TextView rest = TrimView(text.substr(i + 4));
  return EqualsNoCase(rest, key) ? int(rest.data() - text.data()) : -1;
}

// The "=" after a FOR's variable written as a name (its suffix, then
// brackets or none) from `from` of `text`; npos for any other shape.
size_t ForEqualsAt(TextView text, size_t from) {
  size_t i = from;
  const size_t nameStart = i;
  while (i < text.size() && IsNameCode(text[i])) ++i;
  if (i == nameStart) return TextView::npos;
  if (i < text.size() && (text[i] == u'%' || text[i] == u'!' || text[i] == u'$')) ++i;
  if (i < text.size() && text[i] == u'(') {
    int depth = 0;
    bool inString = false;
    for (; i < text.size(); ++i) {
      if (text[i] == u'"') inString = !inString;
      if (inString) continue;
      if (text[i] == u'(') ++depth;
      if (text[i] == u')' && --depth == 0) break;
    }
    if (i == text.size()) return TextView::npos;
    ++i;
  }
  while (i < text.size() && text[i] == u' ') ++i;
  return i < text.size() && text[i] == u'=' ? i : TextView::npos;
}

// A bound written as digits alone (blanks aside), whose tree is that whole
// number: its value, which no run can change, in `value`. (Digits alone
// nest no deeper than any tree, so where the tree's depth test would pass,
// a kept value's passes too; see ConstantBoundsAllowed.)
bool DigitsBound(TextView source, const StatementOperand& bound, PlainNumber& value) {
  const TextView text = TrimView(source.substr(size_t(bound.From), size_t(bound.Length)));
  if (text.empty() || text.size() > 15) return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  const Text* name = nullptr;
  int64_t number = 0;
  if (TreeLeaf(bound.Tree, name, number) != 2) return false;
  value.SetInteger(number);
  return true;
}

// Whether the kept values of a FOR's digit bounds may stand for their
// trees now: the trees' own depth test would pass (with room to spare for
// the few levels a number's tree takes).
inline bool ConstantBoundsAllowed() { return ExpressionDepth - ExpressionBase < kMaxExpressionDepth - 8; }

// Reads FOR's rest, `size` long at `from` of `source` (program statement
// `statement`, or 0 for other text, whose bounds keep no tree).
ForForm DecodeFor(int statement, TextView source, int from, int size) {
  ForForm form;
  form.VarFrom = from;
  form.End = from + size;
  const TextView text = source.substr(0, size_t(form.End));
  const size_t equals = ForEqualsAt(text, size_t(from));
  if (equals == TextView::npos) return form;
  form.UsualShape = true;
  if (statement > 0) form.Element = DecodeLoopElement(statement, text, size_t(from), equals);
  auto operand = [&](size_t a, size_t b) { return DecodeCallingOperand(statement, source, int(a), int(b - a)); };
  const size_t to = StopOutsideBrackets(text, equals + 1, 0, u"TO"sv);
  form.HasTo = to != TextView::npos;
  form.Start = operand(equals + 1, form.HasTo ? to : text.size());
  if (!form.HasTo) return form;
  const size_t step = StopOutsideBrackets(text, to + 2, 0, u"STEP"sv);
  form.HasStep = step != TextView::npos;
  form.Limit = operand(to + 2, form.HasStep ? step : text.size());
  if (form.HasStep) form.Step = operand(step + 4, text.size());
  const auto textFree = [](const StatementOperand& bound) {
    return bound.Tree.Tree != nullptr && TreeChangesNoVariable(bound.Tree);
  };
  form.TreesOnly = textFree(form.Start) && textFree(form.Limit) && (!form.HasStep || textFree(form.Step));
  form.StepValue.SetInteger(1);
  form.ConstantBounds = form.TreesOnly && DigitsBound(source, form.Start, form.StartValue) &&
                        DigitsBound(source, form.Limit, form.LimitValue) &&
                        (!form.HasStep || DigitsBound(source, form.Step, form.StepValue));
  return form;
}

// The text evaluator's place: the form's rest from `at` on.
void ReadForTextAt(const ForForm& form, int statement, TextView source, int at) {
  const TextView text = source.substr(size_t(at), size_t(form.End - at));
  if (statement > 0)
    SetStatementPartParseText(statement, at, text);
  else
    SetParseText(text);
}

// A bound of a FOR: from its tree while the run follows the decoded places
// (`reading` false), else by the text evaluator, at the bound's place or
// (`reading`) at the cursor, which it leaves after the bound. False after
// an error.
[[gnu::always_inline]] inline bool RunForBound(const ForForm& form, const StatementOperand& bound, int statement,
                                              TextView source, bool& reading, ValueRecord& out) {
  if (!reading && bound.Tree.Tree != nullptr) {
    PlainNumber number;
    if (RunTextFreeNumber(bound.Tree, number)) {
      SetPlain(out, number);
      return !ErrorPending;
    }
    if (RunTextFreeExpression(bound.Tree, statement, out)) return !ErrorPending && RequireNumber(out);
  }
  if (!reading) ReadForTextAt(form, statement, source, bound.From);
  reading = true;
  return EvalNumberValue(out);
}

// A FOR of a variable that has a frame in the running routine (its loop
// left by GOTO, or started again): that frame alone is dropped, and the
// loops above it stay open. Its slot moves to the top, where the new frame
// of the same variable mostly lands.
[[gnu::always_inline]] inline void DropFrameOf(const Text& key, int scope) {
  const int base = CurrentLoopBase();
  for (int i = LoopDepth - 1; i >= base; --i) {
    // (Names mostly differ in their first letter; a name's spellings with
    // and without its suffix are one variable.)
    const Text& other = LoopStack[i].VarKey;
    if (LoopStack[i].VarScope == scope && other[0] == key[0] && SameVariableKey(other, key)) {
      if (i + 1 < LoopDepth) std::rotate(LoopStack + i, LoopStack + i + 1, LoopStack + LoopDepth);
      --LoopDepth;
      return;
    }
  }
}

// Whether a loop whose variable now holds its start runs its body, as
// LoopGoesOn tells it: an integer against integer bounds in line.
// `stored`: the start just stored into the variable as it is, when known
// (an integer start then is what an integer variable holds).
[[gnu::always_inline]] inline bool EntryGoesOn(const VarRef& variable, const PlainNumber& step,
                                               const PlainNumber& limit, const PlainNumber* stored) {
  if (!(step.IsInteger & limit.IsInteger) || !variable.IsInteger()) return LoopGoesOn(variable, step, limit, true);
  const int64_t now = stored != nullptr && stored->IsInteger ? stored->Int : variable.Integer();
  return step.Int >= 0 ? now <= limit.Int : now >= limit.Int;
}

// What a FOR does once its variable holds the start: a frame of the same
// variable in the running routine is dropped; a loop that does not run
// goes on after its NEXT; otherwise its frame is pushed. `kept`: the kept
// form whose record the variable is, which the frame takes with its NEXT;
// `elementDesc`: the array of an element the variable is, found just now
// by `element` (FindLoopElement), which holds its indexes, by which the
// frame finds the element again; `stored`: the start as StoreLoopStart
// stored it, when known.
[[gnu::always_inline]] inline void EnterForLoop(const VarRef& variable, const Text& key, int scope,
                                              const PlainNumber& limit, const PlainNumber& step, int partner,
                                              const PartPlace* part, const ForForm* kept,
                                              VariableRecord* elementDesc, const LoopElement* element,
                                              const PlainNumber* stored = nullptr) {
  DropFrameOf(key, scope);
  if (!EntryGoesOn(variable, step, limit, stored)) {
    const char* missing = "FOR without NEXT: there is no NEXT to skip to";
    PartSpot spot;
    if (part != nullptr && FindLoopEnd(part, u"FOR", u"NEXT", spot))
      GoOnAtNextPiece(spot, false);
    else if (partner > 0)
      GoOnAtNext(CurrentStatement, false);
    else
      RaiseError(missing);
    return;
  }
  if (LoopDepth >= kMaxForFrames) {
    RaiseError(TooManyMessage(BoardLimit::kForLoops));
    return;
  }
  ForFrame& frame = LoopStack[LoopDepth];
  frame.ClosingNext = partner;
  // (The slot mostly held this loop's frame before: its key is copied only
  // when it differs, and an element's is known the same by its stamp.)
  const uint64_t keyStamp = elementDesc != nullptr ? element->KeyStamp : 0;
  if (keyStamp == 0 || frame.KeyStamp != keyStamp) {
    if (!SameText(frame.VarKey, key)) frame.VarKey = key;
    frame.KeyStamp = keyStamp;
  }
  frame.VarScope = scope;
  frame.Level = ScopeLevel;
  frame.Limit = limit;
  frame.Step = step;
  frame.BodyStart = CurrentStatement + 1;
  frame.BodyInto = PartResumePoint();
  if (part != nullptr && RestAfterPiece(part, frame.BodyInto)) frame.BodyStart = CurrentStatement;
  frame.Record = nullptr;
  frame.NameChanges = ~uint64_t(0);
  frame.NextStatement = 0;
  frame.ElementDesc = nullptr;
  if (elementDesc != nullptr) {
    frame.ElementDesc = elementDesc;
    frame.ElementI = element->KeyI;
    frame.ElementJ = element->KeyJ;
    frame.NameChanges = PlainRecordChanges;
    frame.NameLevel = ScopeLevel;
  }
  if (kept != nullptr) {
    frame.Record = variable.Record();
    frame.RecordRemovals = ScopeTable[scope].Variables.Removals();
    frame.GlobalRemovals = ScopeTable[0].Variables.Removals();
    frame.NameChanges = kept->Name.Changes;
    frame.NameLevel = kept->Name.Level;
    if (kept->NextRestStart >= 0) {
      frame.NextStatement = partner;
      frame.NextBase = kept->NextRestStart;
      frame.NextGeneration = ProgramGeneration;
    }
  }
  ++LoopDepth;
}

// The loop variable of a kept form by its record as last found (looked up
// again by its name when the look-up rule says the record may have moved);
// nullptr where the text must name it (not read yet, no plain name, not
// made yet).
[[gnu::always_inline]] inline VariableRecord* KeptLoopVariable(ForForm& form) { return FindKeptLoopName(form.Name); }

// What a FOR does, from its form: its variable found (by the kept record,
// or read from the text), the start, TO, the limit and STEP's step read in
// the text's order with the text's errors, the start stored and the loop
// entered. `kept`: the form is a program statement's own, which keeps its
// variable's record; `inProgram`: the text is the running program's
// statement (EXECUTE's FOR has no body).
void RunFor(ForForm& form, int statement, TextView source, bool kept, bool inProgram) {
  const PartPlace* part;
  if (RefuseOutsidePart(u"FOR", part)) return;
  // A FOR of the program whose NEXT the text does not pair with runs on past
  // its body.
  const int partner = part != nullptr ? 0 : Here().Partner;
  inProgram = inProgram || partner > 0 || part != nullptr;
  VariableRecord* const record = kept ? KeptLoopVariable(form) : nullptr;
  VarRef variable(record);
  // (Kept by value where the bounds may run a FUNCTION: it may erase the
  // variable.)
  Text keyCopy;
  int scope = 0;
  bool reading = false;
  // An element found by the form: its kept key, and its array's descriptor.
  const Text* elementKey = nullptr;
  VariableRecord* elementDesc = nullptr;
  if (record != nullptr) {
    if (record->Kind != 0) return RaiseError("FOR needs a numeric variable");
    scope = form.Name.Scope;
    LastRefScope = scope;
  } else if (form.Element != nullptr && !ElementReadsText(*form.Element)) {
    if (!FindLoopElement(*form.Element, statement, variable, scope, elementDesc)) return;
    if (variable.Kind() != 0) return RaiseError("FOR needs a numeric variable");
    elementKey = &form.Element->Key;
  } else {
    ReadForTextAt(form, statement, source, form.VarFrom);
    variable = ParseVariableRef();
    if (ErrorPending || variable == nullptr) return;
    if (variable.Kind() != 0) return RaiseError("FOR needs a numeric variable");
    keyCopy = LastRefKey;
    scope = LastRefScope;
    if (!ExpectChar(u'=')) return;
    // (The cursor stands where the decode put the start unless the text's
    // shape is one it does not part: then the text is read all along.)
    reading = !form.UsualShape || form.VarFrom + ParsePos - 1 != form.Start.From;
    if (kept && form.UsualShape && PlainLoopName(keyCopy)) {
      form.Name.Key = keyCopy;
      form.Name.Slot = -1;
      form.NextRestStart = partner > 0 ? NextRestNaming(partner, keyCopy) : -1;
    }
  }
  const bool treesOnly = !reading && form.TreesOnly;
  if (record != nullptr && !treesOnly) keyCopy = form.Name.Key;
  if (elementKey != nullptr && !treesOnly) keyCopy = *elementKey;
  ValueRecord start, limit, step;
  if (!RunForBound(form, form.Start, statement, source, reading, start)) return;
  if (reading ? !MatchKeyword(u"TO") : !form.HasTo) return RaiseError("Expected TO");
  RunForBound(form, form.Limit, statement, source, reading, limit);
  step.SetInteger(1);
  if (!ErrorPending && (reading ? MatchKeyword(u"STEP") : form.HasStep))
    RunForBound(form, form.Step, statement, source, reading, step);
  if (reading) ExpectStatementEnd();
  if (ErrorPending) return;
  if (!inProgram) return RaiseError("FOR without NEXT");
  const Text& key = !treesOnly ? keyCopy : record != nullptr ? form.Name.Key : elementKey != nullptr ? *elementKey : keyCopy;
  // A kept variable found again by its kept name, as the usual FOR keeps it.
  VariableRecord* again = nullptr;
  if (!treesOnly) {
    // The bounds may have called a FUNCTION that erased the variable.
    again = record != nullptr ? KeptLoopVariable(form) : nullptr;
    if (again != nullptr) {
      variable = VarRef(again);
      scope = form.Name.Scope;
    } else {
      variable = RefindVariable(scope, key);
    }
    if (ErrorPending || variable == nullptr) return;
    if (variable.Kind() != 0) return RaiseError("FOR needs a numeric variable");
  }
  AssignVariable(variable, start);
  if (ErrorPending) return;
  // (Both are numbers: the bounds were required to be.)
  EnterForLoop(variable, key, scope, PlainOf(limit), PlainOf(step), partner, part,
               (treesOnly && record != nullptr) || again != nullptr ? &form : nullptr,
               treesOnly ? elementDesc : nullptr, form.Element.get());
}

// A loop's start stored into its variable as any store of a number would
// store it: a number of the variable's own kind as it is, anything else (a
// float into an integer variable, a constant's refusal) by AssignVariable.
inline void StoreLoopStart(const VarRef& variable, const PlainNumber& start) {
  if (!variable.IsConstant()) {
    if (!variable.IsInteger()) return variable.SetFloat(start.Number());
    if (start.IsInteger) return variable.SetInteger(start.Int);
  }
  ValueRecord value;
  SetPlain(value, start);
  AssignVariable(variable, value);
}

// The usual FOR of a whole program statement: its plain variable by the
// record its form keeps, or its element found by the form, its bounds plain
// numbers from their trees, its NEXT paired in the program; what RunFor does
// for it, without its general reading. False, with nothing done that shows,
// for any other shape, or where a bound's number path cannot finish: RunFor
// then runs it (text-free trees call no FUNCTION, so finding the element and
// working out a bound again read only).
[[gnu::always_inline]] inline bool RunUsualFor(ForForm& form, int statement) {
  if (!form.TreesOnly || BlockStatementsRefused) return false;
  const int partner = Here().Partner;
  if (partner <= 0) return false;
  VarRef variable;
  int scope = 0;
  VariableRecord* elementDesc = nullptr;
  if (form.Element == nullptr) {
    VariableRecord* const record = KeptLoopVariable(form);
    if (record == nullptr || record->Kind != 0) return false;
    variable = VarRef(record);
    scope = form.Name.Scope;
  } else {
    if (ElementReadsText(*form.Element)) return false;
    if (!FindLoopElementHere(*form.Element, statement, variable, scope, elementDesc)) return true;
    if (variable.Kind() != 0) return false;
  }
  PlainNumber start, limit, step;
  if (form.ConstantBounds && ConstantBoundsAllowed()) {
    start = form.StartValue;
    limit = form.LimitValue;
    step = form.StepValue;
  } else {
    step.SetInteger(1);
    if (!RunTextFreeNumber(form.Start.Tree, start)) return false;
    if (ErrorPending) return true;
    if (!RunTextFreeNumber(form.Limit.Tree, limit)) return false;
    if (ErrorPending) return true;
    if (form.HasStep) {
      if (!RunTextFreeNumber(form.Step.Tree, step)) return false;
      if (ErrorPending) return true;
    }
  }
  if (form.Element == nullptr) LastRefScope = scope;
  StoreLoopStart(variable, start);
  if (ErrorPending) return true;
  if (form.Element == nullptr)
    EnterForLoop(variable, form.Name.Key, scope, limit, step, partner, nullptr, &form, nullptr, nullptr, &start);
  else
    EnterForLoop(variable, form.Element->Key, scope, limit, step, partner, nullptr, nullptr, elementDesc,
                 form.Element.get(), &start);
  return true;
}

}  // namespace

// FOR's text handler: a program statement, whole or a piece of a
// single-line IF's part, keeps its form for its later runs; other text
// (EXECUTE, the command box, a part too long for its key) is decoded
// afresh, a copy of its text kept while it runs.
void ForCommand(TextView rest) {
  const int index = CurrentStatement;
  const FormPlace place = FormPlaceAtCursor();
  int statement = 0, base = 0;
  if (StatementPlaceOf(rest, statement, base)) {
    const TextView source = StatementTable[size_t(statement)].Text;
    if (place.Statement == statement) {
      forForms.push_back(std::make_unique<ForForm>(DecodeFor(statement, source, base, int(rest.size()))));
      ForForm& form = *forForms.back();
      KeepForm(place, uint32_t(forForms.size()));
      return RunFor(form, statement, source, true, true);
    }
    ForForm form = DecodeFor(statement, source, base, int(rest.size()));
    return RunFor(form, statement, source, false, statement == index);
  }
  const Text copy(rest);
  ForForm form = DecodeFor(0, copy, 0, int(copy.size()));
  RunFor(form, 0, copy, false, false);
}

bool RunForStatement(int statement, uint32_t form) {
  if (size_t(form) - 1 >= forForms.size()) return false;
  ForForm& kept = *forForms[form - 1];
  if (statement == CurrentStatement && RunUsualFor(kept, statement)) return true;
  RunFor(kept, statement, StatementTable[size_t(statement)].Text, true, true);
  return true;
}

void ForgetForForms() { forForms.clear(); }

namespace {

// The loop variable plus the step, stored as any store would (an integer
// variable exactly, or the float sum rounded); false after an error.
bool StepLoopVariable(const VarRef& variable, const PlainNumber& step) {
  if (!variable.IsInteger()) {
    variable.SetFloat(variable.Number() + step.Number());
    return true;
  }
  int64_t next;
  if (step.IsInteger) {
    // (An integer step past either end of 64 bits is no number the variable
    // can hold: as a float it would round back to the end and loop on.)
    if (!AddExact(variable.Integer(), step.Int, next)) {
      RaiseError("Number out of range for an integer");
      return false;
    }
    variable.SetInteger(next);
    return true;
  }
  ValueRecord sum;
  sum.SetFloat(double(variable.Integer()) + step.Number());
  if (!IntegerFromValue(sum, next)) return false;
  variable.SetInteger(next);
  return true;
}

// The usual step of a loop whose variable is a number record: an integer
// stepped by an integer towards an integer limit, or a float, with the sum
// and the test StepLoopVariable and LoopGoesOn would make. False, with
// nothing done, for anything else (a mixed loop, an integer overflow, a
// variable no longer a number), which goes their way.
[[gnu::always_inline]] inline bool QuickStep(VariableRecord& v, const ForFrame& frame, bool& goesOn) {
  if (v.Kind != 0 || v.IsConstant) return false;
  const PlainNumber& step = frame.Step;
  if (v.IsInteger) {
    int64_t next;
    if (!step.IsInteger || !frame.Limit.IsInteger || !AddExact(v.Integer(), step.Int, next)) return false;
    v.SetInteger(next);
    const int64_t last = frame.Limit.Int;
    goesOn = step.Int >= 0 ? next <= last : next >= last;
    return true;
  }
  const double now = v.Number() + step.Number(), last = frame.Limit.Number();
  v.SetFloat(now);
  // (A NaN on either side ends the loop: both tests are false.)
  goesOn = step.Number() >= 0 ? now <= last : now >= last;
  return true;
}

// QuickStep for a loop variable that is an element of a number array: the
// same sum and test on its number where the block holds it.
[[gnu::always_inline]] inline bool StepElementNumber(ArrayValues& a, int64_t position, const ForFrame& frame,
                                                     bool& goesOn) {
  int64_t* numbers = a.NumberBits();
  if (a.Kind() != 0 || numbers == nullptr) return false;
  const PlainNumber& step = frame.Step;
  if (a.IsInteger()) {
    int64_t next;
    if (!step.IsInteger || !frame.Limit.IsInteger || !AddExact(numbers[position], step.Int, next)) return false;
    numbers[position] = next;
    const int64_t last = frame.Limit.Int;
    goesOn = step.Int >= 0 ? next <= last : next >= last;
    return true;
  }
  const double now = std::bit_cast<double>(numbers[position]) + step.Number(), last = frame.Limit.Number();
  a.SetFloat(position, now);
  // (A NaN on either side ends the loop: both tests are false.)
  goesOn = step.Number() >= 0 ? now <= last : now >= last;
  return true;
}

// The same out of line, for the ways that keep no registers for it.
[[gnu::noinline]] bool QuickStepElement(ArrayValues& a, int64_t position, const ForFrame& frame, bool& goesOn) {
  return StepElementNumber(a, position, frame, goesOn);
}

// The usual NEXT names the innermost loop's plain variable as its FOR did:
// found without reading the text again. nullptr for anything else, which
// then goes the full way. `rest` stands at `base` of program statement
// `statement`, or (0) in other text.
VariableRecord* InnermostLoopVariable(TextView rest, int statement, int base, int index) {
  ForFrame& top = LoopStack[index];
  // A program's NEXT names the same loop each time it comes back: its text
  // is compared once per place.
  const bool atProgramPlace = statement > 0;
  if (!atProgramPlace || top.NextStatement != statement || top.NextBase != base ||
      top.NextGeneration != ProgramGeneration) {
    if (!EqualsNoCase(rest, top.VarKey) || top.VarKey.find(u'(') != Text::npos) return nullptr;
    if (atProgramPlace) {
      top.NextStatement = statement;
      top.NextBase = base;
      top.NextGeneration = ProgramGeneration;
    }
  }
  VariableRecord* found = nullptr;
  if (top.Record != nullptr && FindStillHolds(top.NameChanges, top.NameLevel)) {
    found = top.Record;
  } else {
    int scope = 0;
    found = LookUpVariable(top.VarKey, scope);
    if (found == nullptr || scope != top.VarScope) return nullptr;
    top.Record = found;
    top.RecordRemovals = ScopeTable[scope].Variables.Removals();
    top.GlobalRemovals = ScopeTable[0].Variables.Removals();
    top.NameChanges = PlainRecordChanges;
    top.NameLevel = ScopeLevel;
  }
  LastRefScope = top.VarScope;
  return found;
}

// A bare NEXT closes the FOR it was paired with in the program text. When an
// inner FOR was left without its NEXT (EXIT DO, RETURN, GOTO, IRETURN), that
// FOR's frame still stands above: it is dropped, so the NEXT steps its own
// loop and not the abandoned one. The search stays above the running
// routine's base, so a recursive call never reaches its caller's frame of the
// same FOR. With no frame of its own FOR (a NEXT reached without running its
// FOR) the innermost frame is stepped, as always. Gives the frame's index.
int FrameOfOwnFor(int top, int base) {
  // On every bare NEXT's path: one comparison when the innermost loop is its own.
  const int statement = CurrentStatement;
  if (LoopStack[top].ClosingNext == statement) return top;
  for (int i = top - 1; i >= base; --i) {
    if (LoopStack[i].ClosingNext == statement) {
      LoopDepth = i + 1;
      return i;
    }
  }
  return top;
}

}  // namespace

namespace {

// The frame of loop variable `key` of scope `scope`, from the top down to
// `base`; the frames above it are dropped. -1 after raising the error when
// there is none.
int FrameOfNamedLoop(int base, const Text& key, int scope) {
  int index = LoopDepth - 1;
  while (index >= base && !(LoopStack[index].VarScope == scope && SameVariableKey(LoopStack[index].VarKey, key)))
    --index;
  if (index < base) {
    RaiseError("NEXT without FOR");
    return -1;
  }
  LoopDepth = index + 1;
  return index;
}

// The element a loop's frame names, by its array and indexes as its FOR
// found them, while the name cache's rule holds and the element stands made
// at those indexes, as a look-up by its key would find it; false otherwise.
inline bool FrameElement(const ForFrame& top, VarRef& element) {
  if (!FindStillHolds(top.NameChanges, top.NameLevel)) return false;
  const VariableRecord& desc = *top.ElementDesc;
  ArrayValues* a = UsualBlock(desc, desc.Dims);
  if (a == nullptr || top.ElementI < OptionBase || top.ElementI > desc.Bound1 ||
      (desc.Dims == 2 && (top.ElementJ < OptionBase || top.ElementJ > desc.Bound2)))
    return false;
  const int64_t position = a->Position(top.ElementI, top.ElementJ);
  if (!a->IsMade(position)) return false;
  element = VarRef(a, position);
  return true;
}

// The variable of a loop's frame, for a NEXT that does not name it: its
// record kept while no variable of its scope (or the globals) was removed.
VarRef FrameVariable(ForFrame& top) {
  VarRef element;
  if (top.ElementDesc != nullptr && FrameElement(top, element)) return element;
  VariableMap& map = ScopeTable[top.VarScope].Variables;
  if (top.Record != nullptr && top.RecordRemovals == map.Removals() &&
      top.GlobalRemovals == ScopeTable[0].Variables.Removals())
    return top.Record;
  VarRef variable = map.Ref(top.VarKey);
  top.Record = variable.Record();
  top.RecordRemovals = map.Removals();
  top.GlobalRemovals = ScopeTable[0].Variables.Removals();
  return variable;
}

// Steps the loop of frame `index`, whose variable is `variable`: while it
// goes on the run goes back into its body, otherwise the frame is dropped.
// True when the run went back.
// The step of a loop QuickStep does not take: the sum stored as any store
// would, and whether the loop goes on; false after an error (a loop
// variable no longer there, an integer overflow).
[[gnu::noinline]] bool StepFully(int index, const VarRef& variable, bool& goesOn) {
  ForFrame& frame = LoopStack[index];
  if (variable == nullptr || variable.Kind() != 0 || variable.IsConstant()) {
    // The loop variable was erased (or re-made as something else) inside
    // the loop: the loop cannot go on.
    Text name = frame.VarKey;
    LoopDepth = index;
    RaiseError(u"FOR loop variable " + name + u" no longer exists");
    return false;
  }
  if (!StepLoopVariable(variable, frame.Step)) return false;
  goesOn = LoopGoesOn(variable, frame.Step, frame.Limit, false);
  return true;
}

[[gnu::always_inline]] inline bool StepFrame(int index, const VarRef& variable) {
  ForFrame& frame = LoopStack[index];
  bool goesOn;
  VariableRecord* record = variable.Record();
  const bool quick = record != nullptr ? QuickStep(*record, frame, goesOn)
                                       : variable.Array() != nullptr &&
                                             QuickStepElement(*variable.Array(), variable.Position(), frame, goesOn);
  if (!quick && !StepFully(index, variable, goesOn)) return false;
  if (goesOn) {
    JumpTo(frame.BodyStart, false);
    if (frame.BodyInto.Statement != 0) ReturnIntoPart(frame.BodyInto);
    return true;
  }
  LoopDepth = index;
  return false;
}

// A name of a NEXT of a program statement as a run read it: where it lies
// in the statement's text (From; After: past its "," or at the statement's
// end), whether another name follows, and for a plain variable its key and
// record as last found, good under the look-up rule, or for an element its
// decoded form (neither: a name read from the text each time).
struct NextName {
  int From = 0, After = 0;
  bool More = false;
  KeptLoopName Name;
  std::unique_ptr<LoopElement> Element;  // an element, found without the text
};

// A NEXT's names, each added the first time a run reads it: a name after a
// loop that goes on is not read (nor its error raised) until that loop ends.
struct NextForm {
  std::vector<NextName> Names;
};

// The forms of the NEXTs of program statements (whole, or pieces of
// single-line IFs' parts), by the place of their rest (PartKey); forgotten
// with the program once a NEXT of another program asks. Each form on its
// own, so it stays where it is while more are added.
std::unordered_map<uint64_t, std::unique_ptr<NextForm>> nextForms;
uint32_t nextFormsGeneration = 0;
// The form of each NEXT that is a whole program statement naming an
// element, by its statement, with where its rest starts there; of the same
// program (nextFormsGeneration).
struct StatementNextForm {
  NextForm* Form = nullptr;
  int RestStart = 0;
};
std::vector<StatementNextForm> elementNextForms;

// The form of the NEXT whose rest lies at `restStart` of program statement
// `statement`, `size` long (made empty the first time); nullptr for a rest
// too long for its key.
NextForm* KeptNextForm(int statement, int restStart, size_t size) {
  uint64_t key = 0;
  if (!PartKey(statement, restStart, size, key)) return nullptr;
  if (nextFormsGeneration != ProgramGeneration) {
    nextForms.clear();
    elementNextForms.clear();
    nextFormsGeneration = ProgramGeneration;
  }
  std::unique_ptr<NextForm>& form = nextForms[key];
  if (form == nullptr) form = std::make_unique<NextForm>();
  return form.get();
}

// The form of whole NEXT statement `statement` naming an element, whose
// rest starts at `restStart`; nullptr for none, or one of another program.
inline NextForm* ElementNextForm(int statement, int restStart) {
  if (nextFormsGeneration != ProgramGeneration || size_t(statement) >= elementNextForms.size()) return nullptr;
  const StatementNextForm& kept = elementNextForms[size_t(statement)];
  return kept.RestStart == restStart ? kept.Form : nullptr;
}

// The variable of name `name` as last found, when its record still holds
// (found again by its key when the look-up rule says it may have moved),
// with LastRefKey and LastRefScope set as reading it would; nullptr where
// the text must be read.
VariableRecord* KeptNextVariable(KeptLoopName& name) {
  VariableRecord* record = FindKeptLoopName(name);
  if (record == nullptr || record->Dims != 0) return nullptr;
  LastRefKey = name.Key;
  LastRefScope = name.Scope;
  return record;
}

// Reads name `k` of a NEXT form from the statement's text at its place
// (after name k - 1), as NextOfNames reads it, and keeps where it lies and
// what it found. Null after an error.
VarRef ReadNextName(NextForm& form, size_t k, int statement, int from, int end) {
  const Text& text = StatementTable[size_t(statement)].Text;
  SetStatementPartParseText(statement, from, TextView(text).substr(size_t(from), size_t(end - from)));
  const VarRef variable = ParseVariableRef();
  if (ErrorPending || variable == nullptr) return VarRef();
  const bool more = MatchChar(u',');
  if (!more) ExpectStatementEnd();
  if (ErrorPending) return VarRef();
  NextName name;
  name.From = from;
  name.After = from + ParsePos - 1;
  name.More = more;
  if (PlainLoopName(LastRefKey) && variable.Record() != nullptr) {
    name.Name = KeptLoopName{LastRefKey, LastRefScope, variable.Record(), PlainRecordChanges, ScopeLevel};
  } else if (variable.Array() != nullptr) {
    // (the name ends before the "," or the end, where the cursor went on)
    size_t nameEnd = size_t(name.After) - (more ? 1 : 0);
    const TextView all = text;
    while (nameEnd > size_t(from) && all[nameEnd - 1] == u' ') --nameEnd;
    name.Element = DecodeLoopElement(statement, all, size_t(from), nameEnd);
  }
  if (k < form.Names.size())
    form.Names[k] = std::move(name);
  else
    form.Names.push_back(std::move(name));
  return variable;
}

// NEXT j, i of a program statement from its form: each name acts in turn
// as a NEXT of its own, until a loop goes on, as NextOfNames has it; a name
// is read from the text only the first time (or when it is no plain
// variable). `rest` lies at `restStart` of statement `statement`. The first
// `skip` names are found and passed over (the loops an EXIT FOR leaves).
void RunNextNames(NextForm& form, int statement, int restStart, TextView rest, size_t skip = 0) {
  const int base = CurrentLoopBase();
  const int end = restStart + int(rest.size());
  const uint32_t generation = ProgramGeneration;
  for (size_t k = 0;; ++k) {
    VarRef variable;
    bool more = false;
    if (k < form.Names.size()) {
      NextName& name = form.Names[k];
      more = name.More;
      if (name.Element != nullptr && !ElementReadsText(*name.Element)) {
        int scope = 0;
        VariableRecord* desc = nullptr;
        if (!FindLoopElement(*name.Element, statement, variable, scope, desc) || ProgramGeneration != generation)
          return;
        if (k < skip) {
          if (!more) return;
          continue;
        }
        const int index = FrameOfNamedLoop(base, name.Element->Key, scope);
        if (index < 0 || StepFrame(index, variable) || ErrorPending || !more) return;
        continue;
      }
      variable = KeptNextVariable(name.Name);
      if (variable == nullptr) variable = ReadNextName(form, k, statement, name.From, end);
    } else {
      const int from = k == 0 ? restStart : form.Names[k - 1].After;
      variable = ReadNextName(form, k, statement, from, end);
      if (variable != nullptr) more = form.Names[k].More;
    }
    if (ErrorPending || variable == nullptr || ProgramGeneration != generation) return;
    if (k < skip) {
      if (!more) return;
      continue;
    }
    const int index = FrameOfNamedLoop(base, LastRefKey, LastRefScope);
    if (index < 0 || StepFrame(index, variable) || ErrorPending || !more) return;
  }
}

// NEXT j, i: each name acts in turn as a NEXT of its own, until a loop goes
// on; a loop that ends lets the next name act. The parse text stands at the
// first name; the first `skip` names are read and passed over.
void NextOfNames(int skip) {
  const int base = CurrentLoopBase();
  for (int k = 0;; ++k) {
    VarRef variable = ParseVariableRef();
    if (ErrorPending || variable == nullptr) return;
    const bool more = MatchChar(u',');
    if (!more) ExpectStatementEnd();
    if (ErrorPending) return;
    if (k >= skip) {
      const int index = FrameOfNamedLoop(base, LastRefKey, LastRefScope);
      if (index < 0 || StepFrame(index, variable) || ErrorPending) return;
    }
    if (!more) return;
  }
}

// The rest of NEXT `piece` (the whole of program statement text `text` or a
// piece of it) after its word, without the spaces round it, and where it
// starts in `text`; false when the piece is no NEXT read so simply.
bool NextPieceRest(TextView text, TextView piece, TextView& rest, int& restStart) {
  size_t at = 0;
  while (at < piece.size() && (piece[at] == u' ' || piece[at] == u'\t')) ++at;
  if (at + 4 > piece.size() || !EqualsNoCase(piece.substr(at, 4), u"NEXT"sv) ||
      (at + 4 < piece.size() && IsNameCode(piece[at + 4])))
    return false;
  rest = TrimView(piece.substr(at + 4));
  restStart = int(rest.data() - text.data());
  return true;
}

// Leaving the loop of FOR statement `forStatement` past its NEXT (its first
// test failed, or EXIT FOR): when that NEXT names more loops after this one
// (NEXT j, i), they act as at the NEXT. With `own`, this FOR's name acts too
// (CONTINUE FOR).
void GoOnAtNext(int forStatement, bool own) {
  const int next = StatementTable[forStatement].Partner;
  const int nameIndex = StatementTable[forStatement].ForNameIndex;
  if (nameIndex == 0 || (own && nameIndex == 1)) {
    JumpTo(own ? next : next + 1, false);
    return;
  }
  JumpTo(next + 1, false);
  const int skip = own ? nameIndex - 1 : nameIndex;
  // The NEXT's names from its kept form, as its own run finds them.
  const TextView text = StatementTable[next].Text;
  TextView rest;
  int restStart = 0;
  if (NextPieceRest(text, text, rest, restStart))
    if (NextForm* form = KeptNextForm(next, restStart, rest.size()))
      return RunNextNames(*form, next, restStart, rest, size_t(skip));
  SetParseText(text);
  ReadName();
  NextOfNames(skip);
}

// The same for a NEXT piece of a part found at run time.
void GoOnAtNextPiece(const PartSpot& spot, bool own) {
  if (own && spot.NameIndex == 0) {
    GoOnInPart(spot.Place, spot.Piece.From);
    return;
  }
  GoOnAfterPiece(spot);
  const int statement = spot.Place->Statement;
  const int skip = own ? spot.NameIndex : spot.NameIndex + 1;
  const TextView text = StatementTable[size_t(statement)].Text;
  const TextView piece = text.substr(size_t(spot.Piece.From), size_t(spot.Piece.End - spot.Piece.From));
  // The NEXT's names from the form kept for the piece's rest.
  NextForm* form = nullptr;
  TextView rest;
  int restStart = 0;
  if (NextPieceRest(text, piece, rest, restStart)) {
    if (rest.empty()) return;
    form = KeptNextForm(statement, restStart, rest.size());
  }
  if (form != nullptr) {
    RunNextNames(*form, statement, restStart, rest, size_t(skip));
  } else {
    SetParseText(piece);
    ReadName();
    if (AtStatementEnd()) return;
    NextOfNames(skip);
  }
  // A loop that went on into a body of whole statements.
  if (NextStatement != statement) PendingPartResume = PartResumePoint();
}

// What NEXT does from its rest (empty: a bare NEXT), which stands at
// `restStart` of program statement `statement` or (0) in the parse text:
// the loop it closes found (its own FOR's frame, or the frame of the
// variable it names, as found before where it can be), stepped, and the
// run back into the body or on past it. A name is read from the text only
// the first time, or when its record may have moved; NEXT j, i acts once
// per name.
void RunNext(int statement, int restStart, TextView rest) {
  // A NEXT in a single-line IF's part acts on its loop as any NEXT does.
  const PartPlace* part;
  if (RefuseOutsidePart(u"NEXT", part)) return;
  const int base = CurrentLoopBase();
  if (LoopDepth <= base) {
    RaiseError("NEXT without FOR");
    return;
  }
  int index = LoopDepth - 1;
  if (rest.empty()) index = FrameOfOwnFor(index, base);
  VarRef variable;
  if (!rest.empty()) variable = InnermostLoopVariable(rest, statement, restStart, index);
  if (variable == nullptr && !rest.empty()) {
    if (NextForm* form = statement > 0 ? KeptNextForm(statement, restStart, rest.size()) : nullptr)
      return RunNextNames(*form, statement, restStart, rest);
    if (statement > 0)
      SetStatementPartParseText(statement, restStart, rest);
    else
      SetParseText(rest);
    const int first = ParsePos;
    variable = ParseVariableRef();
    if (ErrorPending || variable == nullptr) return;
    if (PeekCode() == u',') {
      ParsePos = first;
      NextOfNames(0);
      return;
    }
    ExpectStatementEnd();
    if (ErrorPending) return;
    index = FrameOfNamedLoop(base, LastRefKey, LastRefScope);
    if (index < 0) return;
  } else {
    variable = FrameVariable(LoopStack[index]);
  }
  StepFrame(index, variable);
}

// The way every NEXT but the usual one (see RunDirectNext) takes, kept
// apart so that the usual one pays no call. Always true (it has run).
[[gnu::noinline]] bool RunOtherNext(int statement, int restStart, int restSize) {
  const TextView text = StatementTable[size_t(statement)].Text;
  RunNext(statement, restStart, text.substr(size_t(restStart), size_t(restSize)));
  return true;
}

// The innermost loop's frame when this NEXT, which names one variable at
// `restStart` of program statement `statement`, found it to be that loop's
// last time and its record still holds; nullptr otherwise.
inline ForFrame* NamedFrameAsBefore(int statement, int restStart) {
  // (the running routine has a loop of its own)
  if (LoopDepth <= CurrentLoopBase()) return nullptr;
  ForFrame& top = LoopStack[LoopDepth - 1];
  if (top.NextStatement != statement || top.NextBase != restStart || top.NextGeneration != ProgramGeneration ||
      top.Record == nullptr || !FindStillHolds(top.NameChanges, top.NameLevel))
    return nullptr;
  return &top;
}

// Where a loop's usual step leaves the run: back into the loop's body (of
// whole statements) while it goes on, else on past the NEXT, its frame
// dropped.
[[gnu::always_inline]] inline void FollowQuickStep(const ForFrame& top, bool goesOn) {
  if (goesOn) {
    NextStatement = top.BodyStart;
    JumpTaken = true;
  } else {
    --LoopDepth;
  }
}

// The innermost loop's frame when a bare NEXT, program statement
// `statement`, closes its FOR and its body is whole statements; nullptr
// otherwise.
[[gnu::always_inline]] inline ForFrame* OwnLoopFrame(int statement) {
  if (LoopDepth <= CurrentLoopBase()) return nullptr;
  ForFrame& top = LoopStack[LoopDepth - 1];
  return top.ClosingNext == statement && top.BodyInto.Statement == 0 ? &top : nullptr;
}

// A bare NEXT's step of its loop's plain variable by the record the frame
// keeps, while FrameVariable would take that record (no variable of its
// scope or the globals removed since), as QuickStep takes it; false, with
// nothing done, otherwise.
[[gnu::always_inline]] inline bool StepOwnRecord(ForFrame& top) {
  bool goesOn;
  if (top.Record == nullptr || top.RecordRemovals != ScopeTable[top.VarScope].Variables.Removals() ||
      top.GlobalRemovals != ScopeTable[0].Variables.Removals() || !QuickStep(*top.Record, top, goesOn))
    return false;
  FollowQuickStep(top, goesOn);
  return true;
}

// The same for a loop on an element, found by the array and indexes its
// FOR found (FrameElement), as QuickStepElement takes it; RunNext's way
// where either does not take it. (Out of line: the plain variable's way
// keeps no registers for it.)
[[gnu::noinline]] bool StepOwnElement(ForFrame& top, int statement, int restStart) {
  VarRef element;
  bool goesOn;
  if (!FrameElement(top, element) || !StepElementNumber(*element.Array(), element.Position(), top, goesOn))
    return RunOtherNext(statement, restStart, 0);
  FollowQuickStep(top, goesOn);
  return true;
}

// Whether element form `named` of a NEXT names the element of loop frame
// `top`, its indexes read at its kept place: the frame's array, found there
// under the name cache's rule, at the frame's indexes. False where that is
// not told so (the full way then finds the element and compares its key).
inline bool NamesFrameElement(const LoopElement& named, const ForFrame& top) {
  const ElementPlace* place = named.Target.Place.get();
  if (place == nullptr || place->Desc != top.ElementDesc || place->Scope != top.VarScope ||
      !FindStillHolds(place->Changes, place->Level))
    return false;
  int64_t i = 0, j = 0;
  if (place->Count != top.ElementDesc->Dims || !PlaceIndex(place->Indexes[0], i) ||
      (place->Count == 2 && !PlaceIndex(place->Indexes[1], j)))
    return false;
  return i == top.ElementI && j == top.ElementJ;
}

// A NEXT that names one element alone, whole program statement
// `statement` with its form `form` (its name read by an earlier run), while
// the innermost loop is that element's: the element found again by the
// form (its indexes are read on every run), the loop stepped as
// QuickStepElement takes it, and the run back into a body of whole
// statements or on past the NEXT. False, with nothing done that shows
// (finding the element reads only), for anything else, which goes RunNext's
// way; true after the element's error.
[[gnu::always_inline]] inline bool StepNamedElement(int statement, const NextForm& form) {
  if (form.Names.size() != 1 || form.Names[0].Element == nullptr || form.Names[0].More ||
      LoopDepth <= CurrentLoopBase())
    return false;
  ForFrame& top = LoopStack[LoopDepth - 1];
  if (top.ElementDesc == nullptr || top.BodyInto.Statement != 0) return false;
  LoopElement& named = *form.Names[0].Element;
  if (ElementReadsText(named)) return false;
  VarRef element;
  bool goesOn;
  if (NamesFrameElement(named, top) && FrameElement(top, element)) {
    LastRefScope = top.VarScope;
    if (!StepElementNumber(*element.Array(), element.Position(), top, goesOn)) return false;
  } else {
    int scope = 0;
    VariableRecord* desc = nullptr;
    if (!FindLoopElement(named, statement, element, scope, desc)) return true;
    if (scope != top.VarScope || !SameText(named.Key, top.VarKey) ||
        !QuickStepElement(*element.Array(), element.Position(), top, goesOn))
      return false;
  }
  if (goesOn) {
    NextStatement = top.BodyStart;
    JumpTaken = true;
  } else {
    --LoopDepth;
  }
  return true;
}

}  // namespace

// NEXT's text handler: a program statement's rest is read at its place in
// the statement's own text, any other text where it stands. A whole
// statement that names an element keeps its form by its statement for its
// later runs.
void NextCommand(TextView rest) {
  const FormPlace place = FormPlaceAtCursor();
  int statement = 0, base = 0;
  if (StatementPlaceOf(rest, statement, base)) {
    if (place.Whole && place.Statement == statement && rest.find(u'(') != TextView::npos &&
        statement <= StatementCount)
      if (NextForm* form = KeptNextForm(statement, base, rest.size())) {
        if (elementNextForms.size() <= size_t(statement)) elementNextForms.resize(size_t(statement) + 1);
        elementNextForms[size_t(statement)] = StatementNextForm{form, base};
      }
    return RunNext(statement, base, TextView(StatementTable[size_t(statement)].Text).substr(size_t(base), rest.size()));
  }
  RunNext(0, 0, rest);
}

namespace {

// A bare NEXT of a program statement (outside a single-line IF's part): its
// own loop stepped the usual way where that holds, RunNext's way otherwise.
// (Out of line: the named NEXT's way keeps no registers for it.)
[[gnu::noinline]] bool RunBareNext(int statement, int restStart) {
  if (ForFrame* top = OwnLoopFrame(statement)) {
    if (top->ElementDesc != nullptr) return StepOwnElement(*top, statement, restStart);
    if (StepOwnRecord(*top)) return true;
  }
  return RunOtherNext(statement, restStart, 0);
}

// A NEXT that names a loop whose frame does not know it as named here
// before: an element it names alone, found by its form (StepNamedElement),
// or RunNext's way.
[[gnu::noinline]] bool RunNamedNextByForm(int statement, int restStart, int restSize) {
  const NextForm* kept = ElementNextForm(statement, restStart);
  if (kept != nullptr && StepNamedElement(statement, *kept)) return true;
  return RunOtherNext(statement, restStart, restSize);
}

}  // namespace

// The usual NEXT (bare at its loop's own NEXT, or naming the innermost
// loop's variable as found before, stepped as QuickStep takes it, with a
// body of whole statements) is made here without the general NEXT; the
// bare one with a plain variable without a call. Everything else goes
// RunNext's way.
bool RunDirectNext(int statement, int restStart, int restSize) {
  if (BlockStatementsRefused) return RunOtherNext(statement, restStart, restSize);
  if (restSize == 0) return RunBareNext(statement, restStart);
  ForFrame* top = NamedFrameAsBefore(statement, restStart);
  bool goesOn;
  if (top != nullptr && top->BodyInto.Statement == 0 && QuickStep(*top->Record, *top, goesOn)) {
    LastRefScope = top->VarScope;
    FollowQuickStep(*top, goesOn);
    return true;
  }
  if (top == nullptr) return RunNamedNextByForm(statement, restStart, restSize);
  return RunOtherNext(statement, restStart, restSize);
}

namespace {

// The innermost FOR frame whose body starts in the part of statement
// `statement`, else the innermost one; -1 when the routine has none.
int FrameOfPartLoop(int statement) {
  const int base = CurrentLoopBase();
  for (int i = LoopDepth - 1; i >= base; --i)
    if (LoopStack[i].BodyInto.Statement == statement) return i;
  return LoopDepth > base ? LoopDepth - 1 : -1;
}

// EXIT DO, EXIT and EXIT FOR, or CONTINUE DO and FOR (`leave` false), in a
// part that holds the loop's end after them; false when they stand in no
// part or it holds none (the loop is one of whole statements around the IF).
bool LeaveOrContinueInPart(bool isFor, bool leave) {
  const PartPlace* part = BlockStatementsRefused ? LoopPart() : nullptr;
  if (part == nullptr) return false;
  PartSpot spot;
  if (!FindLoopEnd(part, isFor ? u"FOR" : u"DO", isFor ? u"NEXT" : u"LOOP", spot)) return false;
  if (!isFor) {
    if (leave)
      GoOnAfterPiece(spot);
    else
      GoOnInPart(spot.Place, spot.Piece.From);
    return true;
  }
  if (leave) {
    const int frame = FrameOfPartLoop(CurrentStatement);
    if (frame >= 0) LoopDepth = frame;
  }
  GoOnAtNextPiece(spot, !leave);
  return true;
}

// EXIT and CONTINUE as their text decoded: what they leave or go on with.
// A rest that names nothing they know is kept as such, its error raised
// each time the statement runs. (0 is no form: the statement's decode keeps
// the form itself as its number.)
enum class LeaveForm : uint32_t {
  kExitRoutine = 1, kExitBare, kExitDo, kExitFor, kExitOther, kContinueDo, kContinueFor, kContinueOther
};

// Reads EXIT's (`exit`) or CONTINUE's upper-cased rest.
LeaveForm DecodeLeave(bool exit, TextView upperRest) {
  if (!exit)
    return upperRest == u"DO"sv    ? LeaveForm::kContinueDo
           : upperRest == u"FOR"sv ? LeaveForm::kContinueFor
                                   : LeaveForm::kContinueOther;
  return upperRest == u"SUB"sv || upperRest == u"FUNCTION"sv ? LeaveForm::kExitRoutine
         : upperRest.empty()                                 ? LeaveForm::kExitBare
         : upperRest == u"DO"sv                              ? LeaveForm::kExitDo
         : upperRest == u"FOR"sv                             ? LeaveForm::kExitFor
                                                             : LeaveForm::kExitOther;
}

// The loop statement around the one being run (its DO or FOR) and that
// loop's closing partner; 0 when it has none.
int EnclosingLoopEnd(bool isFor, int& loopStart) {
  const StatementRecord& here = Here();
  loopStart = isFor ? here.EnclosingFor : here.EnclosingDo;
  return loopStart > 0 && loopStart <= StatementCount ? StatementTable[loopStart].Partner : 0;
}

// EXIT [DO] past the LOOP of the DO around it.
void ExitDo(bool bare) {
  int loopStart = 0;
  const int partner = EnclosingLoopEnd(false, loopStart);
  if (partner <= 0) return RaiseError(bare ? "EXIT outside a DO loop" : "EXIT DO outside a DO loop");
  JumpTo(partner + 1, false);
  LeaveSelectBlocks(partner + 1);
}

// EXIT FOR past the NEXT of the FOR around it.
void ExitFor() {
  int loopStart = 0;
  if (EnclosingLoopEnd(true, loopStart) <= 0) return RaiseError("EXIT FOR outside a FOR loop");
  // Drop this FOR's own frame and every frame above it; a loop that was
  // never entered through its FOR has no frame, and then none is dropped.
  const int base = CurrentLoopBase();
  for (int i = LoopDepth - 1; i >= base; --i) {
    if (LoopStack[i].BodyStart == loopStart + 1) {
      LoopDepth = i;
      break;
    }
  }
  GoOnAtNext(loopStart, false);
  if (!ErrorPending) LeaveSelectBlocks(NextStatement);
}

// CONTINUE DO or FOR: on at the loop's LOOP or NEXT.
void ContinueLoop(bool isFor) {
  int loopStart = 0;
  const int partner = EnclosingLoopEnd(isFor, loopStart);
  if (partner <= 0) return RaiseError(isFor ? "CONTINUE FOR outside a FOR loop" : "CONTINUE DO outside a DO loop");
  if (isFor)
    GoOnAtNext(loopStart, true);
  else
    JumpTo(partner, false);
  if (!ErrorPending) LeaveSelectBlocks(NextStatement);
}

// What EXIT or CONTINUE does, from its form: a loop standing in the same
// single-line IF part first, else the block around the statement.
void RunLeave(LeaveForm form) {
  switch (form) {
    case LeaveForm::kExitRoutine:
      return ExitRoutine();
    case LeaveForm::kExitBare:
    case LeaveForm::kExitDo:
      if (!LeaveOrContinueInPart(false, true)) ExitDo(form == LeaveForm::kExitBare);
      return;
    case LeaveForm::kExitFor:
      if (!LeaveOrContinueInPart(true, true)) ExitFor();
      return;
    case LeaveForm::kExitOther:
      return RaiseError("Use EXIT, EXIT DO, EXIT FOR, EXIT SUB or EXIT FUNCTION");
    case LeaveForm::kContinueDo:
    case LeaveForm::kContinueFor:
      if (!LeaveOrContinueInPart(form == LeaveForm::kContinueFor, false))
        ContinueLoop(form == LeaveForm::kContinueFor);
      return;
    case LeaveForm::kContinueOther:
      return RaiseError("Use CONTINUE DO or CONTINUE FOR");
  }
}

// EXIT's and CONTINUE's text handler: the rest decoded, kept by a program
// statement (whole or a piece of a part) for its later runs, and run.
void LeaveCommand(bool exit, TextView upperRest) {
  const LeaveForm form = DecodeLeave(exit, upperRest);
  KeepForm(FormPlaceAtCursor(), uint32_t(form));
  RunLeave(form);
}

}  // namespace

void ExitCommand(TextView upperRest) { LeaveCommand(true, upperRest); }
void ContinueCommand(TextView upperRest) { LeaveCommand(false, upperRest); }

bool RunLeaveStatement(uint32_t form) {
  if (form == 0) return false;
  RunLeave(LeaveForm(form));
  return true;
}

void ResetLoopState() {
  for (ForFrame& frame : LoopStack) frame = ForFrame();
  for (ValueRecord& value : SelectStack) value = ValueRecord();
  for (GosubFrame& frame : GosubStack) frame = GosubFrame();
  PendingPartResume = PartResumePoint();
  LoopDepth = SelectDepth = GosubDepth = 0;
  BlockStatementsRefused = false;
}
