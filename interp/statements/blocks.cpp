// Block matching: one pass over the statement table with a stack per block
// kind, so that at run time every block statement finds its partner in its
// own record. Faults of a routine's definition are reported at their
// statement before anything runs; block words that do not pair up are met by
// the run when it reaches them, and a check lists them as warnings.
#include "interp/statements/blocks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "deploy/checker.h"  // AddProblemOnce
#include "interp/program/board_limits.h"
#include "interp/statements/calls.h"
#include "interp/expressions/corefunc_core.h"
#include "interp/statements/declarations.h"
#include "interp/expressions/eval.h"
#include "interp/run/exec.h"
#include "interp/run/ide_link.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "interp/program/unsupported.h"
#include "interp/values/variables.h"
#include "interp/program/word_lists.h"

using namespace std::literals;

bool (*ParseTypeBlockHook)(int typeStatement, int endStatement) = nullptr;
void (*ResetTypeMapHook)() = nullptr;

namespace {

// A stack of statement indexes with room for more than the deepest allowed
// nesting; entry 0 holds 0 so the top of an empty stack reads as 0.
struct BlockStack {
  int Items[kMaxOpenBlocks + 2] = {};
  int Depth = 0;
  int Top() const { return Items[Depth]; }
  void Push(int statement) { Items[++Depth] = statement; }
  void Pop() { Items[Depth--] = 0; }
};

// IF and SELECT also keep the last branch seen at each depth, and whether
// the chain there was opened by a branch word with no opening before it (an
// ELSE after a single-line IF, a CASE with no SELECT CASE): a stray chain.
struct ChainStack : BlockStack {
  int LastBranch[kMaxOpenBlocks + 2] = {};
  bool Stray[kMaxOpenBlocks + 2] = {};
  void Open(int statement, bool stray = false) {
    Push(statement);
    LastBranch[Depth] = statement;
    Stray[Depth] = stray;
  }
  // The innermost chain open above `base` when an opening statement began
  // it; 0 when none is open or the innermost is a stray chain (which only
  // ever opens with no other chain of its kind open above `base`).
  int OpenedTop(int base) const { return Depth > base && !Stray[Depth] ? Top() : 0; }
  void AddBranch(int statement) {
    StatementTable[LastBranch[Depth]].Partner = statement;
    LastBranch[Depth] = statement;
  }
  // The closing statement: the last branch points at it and every branch of
  // the chain carries it as its chain end.
  void Close(int statement) {
    AddBranch(statement);
    int branch = Top();
    while (branch > 0 && branch != statement) {
      StatementTable[branch].ChainEnd = statement;
      int next = StatementTable[branch].Partner;
      if (next <= branch) break;
      branch = next;
    }
    LastBranch[Depth] = 0;
    Stray[Depth] = false;
    Pop();
  }
  // A chain that no closing ends: its branches keep what they were given.
  void Abandon() {
    LastBranch[Depth] = 0;
    Stray[Depth] = false;
    Pop();
  }
};

struct MatchState {
  BlockStack Do, For, While;
  // The blocks open when the routine being read began: its LOOP, NEXT,
  // WEND, ELSE, END IF, CASE and END SELECT close none of them, and its own
  // end with it.
  int DoBase = 0, ForBase = 0, WhileBase = 0, IfBase = 0, SelectBase = 0;
  ChainStack If, Select;
  // The loop variable of each open FOR, and the FORs of the routine (or main
  // program) being read that already have their NEXT, with their variables.
  Text ForNames[kMaxOpenBlocks + 2];
  std::vector<std::pair<int, Text>> ClosedFors;
  int OpenRoutine = 0;
  Text RoutineWord, RoutineName;
  // A refused construct, or a fault inside a TYPE block or in a routine's
  // header, was reported.
  bool Faulted = false;
};

// The statement's first word (joined as the dispatcher joins ELSE IF, END IF
// and END SELECT) and its rest, trimmed and upper-cased.
void SplitStatement(const Text& text, Text& word, Text& upperRest, Text& name) {
  SetParseText(text);
  word = ReadName();
  upperRest = UpperCase(RestOfStatement());
  name.clear();
  if (word == u"ELSE"sv && upperRest.size() >= 2 && upperRest.compare(0, 2, u"IF") == 0 &&
      (upperRest.size() == 2 || !IsNameCode(upperRest[2]))) {
    word = u"ELSEIF";
  } else if (word == u"END"sv && (upperRest == u"IF"sv || upperRest == u"SELECT"sv)) {
    word = upperRest == u"IF"sv ? u"ENDIF" : u"ENDSELECT";
  } else if (word == u"SUB"sv || word == u"FUNCTION"sv) {
    name = ReadName();
  }
}

// A shape the boards run although its block words do not pair up in the
// text: a check lists it as a warning, a run goes on (the statement takes the
// run-time path).
void Warn(int statement, const Text& message) {
  if (CheckMode) AddWarningOnce(StatementTable[statement].SourceLine, message);
}

// The loops still open above `base` end unpaired: each runs on past its body.
void EndOpenLoops(BlockStack& stack, int base, const char* word, const char* end) {
  while (stack.Depth > base) {
    Warn(stack.Top(), BytesToText(word) + u" without " + BytesToText(end) + u": the loop runs on past its body (" +
                          BytesToText(word) + u" stops with an error if it must skip to its " + BytesToText(end) +
                          u")");
    stack.Pop();
  }
}

// The words of an IF or a SELECT CASE chain, for the check's warnings.
struct ChainWords {
  const char16_t* Open;   // "IF", "SELECT CASE"
  const char16_t* Close;  // "END IF", "END SELECT"
};
constexpr ChainWords kIfWords{u"IF", u"END IF"};
constexpr ChainWords kSelectWords{u"SELECT CASE", u"END SELECT"};

// The first word of a statement as the pass reads it (ELSE IF as ELSEIF).
Text StatementWord(int statement) {
  Text word, upperRest, name;
  SplitStatement(StatementTable[statement].Text, word, upperRest, name);
  return word;
}

// A stray chain's opening branch word (ELSE, ELSEIF, CASE) skips to the
// chain's end when the run reaches it, as at the end of a branch's body;
// `closed` tells whether an end was found to skip to.
void WarnStrayBranch(int statement, const ChainWords& words, bool closed) {
  if (!CheckMode) return;
  const Text head = StatementWord(statement) + u" without " + words.Open + u": ";
  const Text end(words.Close);
  Warn(statement, closed ? head + u"when it is reached the run skips to its " + end
                         : head + u"the run stops with an error if it reaches it (there is no " + end +
                               u" to skip to)");
}

// The chains still open above `base` end without their END IF or END
// SELECT: a branch whose body runs to its end, or a test that fails with no
// branch after it, finds no end to go on past when the run reaches it.
void EndOpenChains(ChainStack& stack, int base, const ChainWords& words) {
  while (stack.Depth > base) {
    const Text end(words.Close);
    if (stack.Stray[stack.Depth])
      WarnStrayBranch(stack.Top(), words, false);
    else
      Warn(stack.Top(), Text(words.Open) + u" without " + end + u": the run stops with an error if it must skip to its " +
                            end);
    stack.Abandon();
  }
}

// A closing END IF or END SELECT at the top of its stack (which is open).
void CloseChain(ChainStack& stack, int statement, const ChainWords& words) {
  if (stack.Stray[stack.Depth]) WarnStrayBranch(stack.Top(), words, true);
  stack.Close(statement);
}

void EndRoutineBlocks(MatchState& s) {
  EndOpenLoops(s.Do, s.DoBase, "DO", "LOOP");
  EndOpenLoops(s.For, s.ForBase, "FOR", "NEXT");
  EndOpenLoops(s.While, s.WhileBase, "WHILE", "WEND");
  EndOpenChains(s.If, s.IfBase, kIfWords);
  EndOpenChains(s.Select, s.SelectBase, kSelectWords);
}

// The loop words standing in the THEN and ELSE parts of a single-line IF
// (`after`: its text after THEN, upper-cased), each listed by a check.
void WarnLoopWordsInParts(int statement, const Text& after) {
  size_t start = 0;
  bool inString = false;
  for (size_t k = 0; k <= after.size(); ++k) {
    if (k < after.size()) {
      if (after[k] == u'"') inString = !inString;
      if (inString) continue;
      const bool cut = after[k] == u':' ||
                       ((after[k] == u'E' || after[k] == u'T') && (k == 0 || !IsNameCode(after[k - 1])) &&
                        (after.compare(k, 4, u"ELSE") == 0 || after.compare(k, 4, u"THEN") == 0) &&
                        (k + 4 >= after.size() || !IsNameCode(after[k + 4])));
      if (!cut) continue;
    }
    SetParseText(TextView(after).substr(start, k - start));
    const Text word = ReadName();
    start = k < after.size() && after[k] != u':' ? k + 4 : k + 1;
    if (k < after.size() && after[k] != u':') k += 3;
    if (word == u"FOR"sv || word == u"DO"sv || word == u"WHILE"sv)
      Warn(statement, word + u" in a single-line IF: the loop runs only when that part runs");
    else if (word == u"NEXT"sv || word == u"LOOP"sv || word == u"WEND"sv)
      Warn(statement, word + u" in a single-line IF: it acts on its loop when it is reached");
  }
}

// Reports a fault of the pass; the pass ends whatever the report gives.
bool Fail(int statement, const Text& message) {
  ReportLineError(statement, message);
  return false;
}

// After a reported fault that is no pairing fault (a refused construct, a
// fault inside a TYPE block or in a routine's header): a run's pass ends there,
// a check goes on pairing so the pairing faults after it are reported too. The
// pass fails either way.
bool GoOnWhenChecking(MatchState& s) {
  s.Faulted = true;
  return CheckMode;
}

bool ReportAndGoOnWhenChecking(MatchState& s, int statement, const Text& message) {
  ReportLineError(statement, message);
  return GoOnWhenChecking(s);
}

bool IsMultiLineIf(const Text& upperRest) {
  int pos = FindWordOutsideQuotes(upperRest, u"THEN");
  if (pos == 0) return false;
  for (size_t i = size_t(pos - 1 + 4); i < upperRest.size(); ++i)
    if (upperRest[i] != u' ') return false;
  return true;
}

// A block opening at `statement` inside `open` others of its kind (in its
// routine) stays within the boards' nesting limit, or that is reported; false
// when the pass ends there. A check reports it once, at the block one too
// deep: those inside it are deeper still.
bool WithinNestingLimit(MatchState& s, int statement, int open, BoardLimit limit) {
  if (open < BoardAllows(limit)) return true;
  if (open > BoardAllows(limit)) return GoOnWhenChecking(s);
  return ReportAndGoOnWhenChecking(s, statement, TooManyMessage(limit));
}

// The first name of a statement's rest (a FOR's or NEXT's variable).
Text FirstName(const Text& upperRest) {
  SetParseText(upperRest);
  return ReadName();
}

// A NEXT that would close a FOR which has its NEXT already: with no FOR
// open, or naming a variable that is not the open FOR's but that of a FOR
// closed inside it. Empty when the NEXT is none such.
Text SecondNextProblem(const MatchState& s, const Text& name) {
  const bool open = s.For.Depth > s.ForBase;
  if (open && (name.empty() || name == s.ForNames[s.For.Depth])) return Text();
  for (auto it = s.ClosedFors.rbegin(); it != s.ClosedFors.rend(); ++it) {
    if (open && it->first < s.For.Top()) break;
    if (!name.empty() && it->second != name) continue;
    const int line = StatementTable[it->first].SourceLine;
    return u"A second NEXT for the FOR at " + LowerCase(LineRefText(line)) +
           u": each NEXT acts on its loop when it is reached";
  }
  return Text();
}

// Whether a statement (a routine's header) has a name, outside strings, that
// is a word the boards' documentation does not reserve.
bool NamesUnreservedWord(TextView text) {
  bool inString = false;
  for (size_t k = 0; k < text.size();) {
    if (text[k] == u'"') inString = !inString;
    if (inString || !IsNameStartCode(text[k])) {
      ++k;
      continue;
    }
    const size_t start = k;
    while (k < text.size() && IsNameCode(text[k])) ++k;
    if (k < text.size() && text[k] == u'$') ++k;
    if (IsUnreservedWord(UpperCase(text.substr(start, k - start)))) return true;
  }
  return false;
}

// Whether the program has a SUB of that name (upper-case), wherever it
// stands: the pass may not have reached its header yet.
bool DefinesSub(TextView name) {
  for (int i = 1; i <= StatementCount; ++i) {
    SetParseText(StatementTable[i].Text);
    if (ReadName() == u"SUB"sv && ReadName() == name) return true;
  }
  return false;
}

// One statement of the pass; false after a reported fault.
bool MatchStatement(MatchState& s, int i) {
  StatementRecord& record = StatementTable[i];
  record.Partner = 0;
  record.ChainEnd = 0;
  record.EnclosingDo = s.Do.Top();
  record.EnclosingFor = s.For.Top();
  record.EnclosingSelect = s.Select.OpenedTop(s.SelectBase);
  record.ForNameIndex = 0;
  // A refused statement is still paired, but that is its one problem. Lines
  // joined by a continuation are no statements of their own, so pairing past
  // them could report faults that are not there.
  const Text refusal = UnsupportedConstruct(i);
  const bool refused = !refusal.empty();
  if (refused && EndsInLineContinuation(record.Text)) return Fail(i, refusal);
  if (refused && !ReportAndGoOnWhenChecking(s, i, refusal)) return false;
  Text word, upperRest, name;
  SplitStatement(record.Text, word, upperRest, name);
  if (s.Do.Depth >= kMaxOpenBlocks || s.For.Depth >= kMaxOpenBlocks || s.While.Depth >= kMaxOpenBlocks ||
      s.If.Depth >= kMaxOpenBlocks || s.Select.Depth >= kMaxOpenBlocks)
    return Fail(i, u"Blocks nested too deeply");

  auto closeLoop = [&](BlockStack& stack, int base, const char* message) {
    if (stack.Depth <= base) return Fail(i, BytesToText(message));
    StatementTable[i].Partner = stack.Top();
    StatementTable[stack.Top()].Partner = i;
    stack.Pop();
    return true;
  };

  if (word == u"TYPE"sv) {
    // TYPE is no word the boards' documentation reserves: before "=" or a
    // bracket it names the program's variable or array.
    if (!upperRest.empty() && (upperRest[0] == u'(' || upperRest[0] == u'=')) return true;
    int end = FindEndType(i);
    // With no END TYPE after it, it calls the program's SUB TYPE if it has one.
    if (end == 0 && DefinesSub(u"TYPE")) return true;
    if (end == 0) return Fail(i, u"TYPE without END TYPE");
    record.Partner = end;
    if (!refused && ParseTypeBlockHook && !ParseTypeBlockHook(i, end)) return GoOnWhenChecking(s);
    return true;
  }
  if (word == u"DO"sv) {
    if (!WithinNestingLimit(s, i, s.Do.Depth - s.DoBase, BoardLimit::kDoLoops)) return false;
    s.Do.Push(i);
  } else if (word == u"FOR"sv) {
    s.For.Push(i);
    s.ForNames[s.For.Depth] = FirstName(upperRest);
  }
  else if (word == u"WHILE"sv) s.While.Push(i);
  else if (word == u"LOOP"sv) return closeLoop(s.Do, s.DoBase, "LOOP without DO");
  else if (word == u"NEXT"sv) {
    // NEXT j, i closes one FOR a name, in the order written; each of those
    // FORs knows where its name stands in the list.
    std::vector<Text> names;
    SplitArguments(upperRest, names);
    // A NEXT that closes no FOR here (a second NEXT of a loop, or one whose
    // FOR stands in a single-line IF) is left unpaired: it acts on the loop
    // that is open when it is reached.
    for (size_t k = 0; k < names.size(); ++k) {
      if (!refused) {
        const Text second = SecondNextProblem(s, FirstName(names[k]));
        if (!second.empty()) {
          Warn(i, second);
          continue;
        }
      }
      if (s.For.Depth <= s.ForBase) {
        Warn(i, u"NEXT without FOR: it acts on the loop that is open when it is reached");
        continue;
      }
      const int forStatement = s.For.Top();
      const Text forName = s.ForNames[s.For.Depth];
      if (!closeLoop(s.For, s.ForBase, "NEXT without FOR")) return false;
      StatementTable[forStatement].ForNameIndex = names.size() > 1 ? int(k) + 1 : 0;
      s.ClosedFors.emplace_back(forStatement, forName);
    }
    return true;
  }
  else if (word == u"WEND"sv) return closeLoop(s.While, s.WhileBase, "WEND without WHILE");
  else if (word == u"IF"sv) {
    if (IsMultiLineIf(upperRest)) {
      if (!WithinNestingLimit(s, i, s.If.Depth - s.IfBase, BoardLimit::kMultiLineIfs)) return false;
      s.If.Open(i);
    } else if (CheckMode) {
      const int then = FindWordOutsideQuotes(upperRest, u"THEN");
      if (then > 0) WarnLoopWordsInParts(i, upperRest.substr(size_t(then - 1 + 4)));
    }
  } else if (word == u"ELSEIF"sv || word == u"ELSE"sv) {
    // One after no open IF (written after a single-line IF) opens a chain
    // of its own, so that it finds the END IF it skips to when reached.
    if (s.If.Depth <= s.IfBase) s.If.Open(i, true);
    else s.If.AddBranch(i);
  } else if (word == u"ENDIF"sv) {
    // One closing no open IF (written after a single-line IF) is passed
    // over when it is reached.
    if (s.If.Depth <= s.IfBase) {
      Warn(i, u"END IF without IF: it is passed over when it is reached");
      return true;
    }
    CloseChain(s.If, i, kIfWords);
  } else if (word == u"SELECT"sv) {
    s.Select.Open(i);
  } else if (word == u"CASE"sv) {
    // A CASE with no SELECT CASE open opens a chain of its own, as a stray
    // ELSE does.
    if (s.Select.Depth <= s.SelectBase) s.Select.Open(i, true);
    else s.Select.AddBranch(i);
  } else if (word == u"ENDSELECT"sv) {
    if (s.Select.Depth <= s.SelectBase) {
      Warn(i, u"END SELECT without SELECT CASE: it is passed over when it is reached");
      return true;
    }
    CloseChain(s.Select, i, kSelectWords);
  } else if (word == u"SUB"sv || word == u"FUNCTION"sv) {
    if (s.OpenRoutine != 0) return Fail(i, word + u" inside another SUB or FUNCTION");
    if (name.empty()) return Fail(i, word + u" name expected");
    const Text problem = refused ? Text() : RoutineHeaderProblem(name, word == u"FUNCTION"sv);
    if (!problem.empty() && !ReportAndGoOnWhenChecking(s, i, problem)) return false;
    if (SubMap.count(name)) return Fail(i, name + u" is defined twice");
    if (NamesUnreservedWord(record.Text)) BuiltinNamesTaken = true;
    SubMap[name] = i;
    if (word == u"FUNCTION"sv) FunctionSet[name] = 1;
    s.OpenRoutine = i;
    s.RoutineWord = word;
    s.RoutineName = name;
    s.ClosedFors.clear();
    s.DoBase = s.Do.Depth;
    s.ForBase = s.For.Depth;
    s.WhileBase = s.While.Depth;
    s.IfBase = s.If.Depth;
    s.SelectBase = s.Select.Depth;
  } else if (word == u"END"sv && (upperRest == u"SUB"sv || upperRest == u"FUNCTION"sv)) {
    // END SUB and END FUNCTION both end the routine they stand in.
    if (s.OpenRoutine == 0) return Fail(i, u"END " + upperRest + u" without " + upperRest);
    if (s.RoutineWord != upperRest)
      Warn(i, u"END " + upperRest + u" ends " + s.RoutineWord + u" " + s.RoutineName +
                  u": it ends the routine it stands in");
    StatementTable[s.OpenRoutine].Partner = i;
    s.OpenRoutine = 0;
    s.ClosedFors.clear();
    EndRoutineBlocks(s);
    s.DoBase = s.ForBase = s.WhileBase = s.IfBase = s.SelectBase = 0;
  }
  return true;
}

}  // namespace

bool ReportLineError(int statement, const Text& message) {
  int line = 0;
  Text text;
  if (statement >= 1 && statement <= StatementCount) {
    line = StatementTable[statement].SourceLine;
    text = StatementTable[statement].Text;
  }
  if (CheckMode) return AddProblemOnce(line, message);
  ReportPreRunError(line, text, message);
  return false;
}

int FindEndType(int typeStatement) {
  for (int i = typeStatement + 1; i <= StatementCount; ++i) {
    Text squeezed;
    for (char16_t c : UpperCase(TrimSpaces(StatementTable[i].Text)))
      if (c != u' ' || squeezed.empty() || squeezed.back() != u' ') squeezed += c;
    if (squeezed == u"END TYPE"sv) return i;
  }
  return 0;
}

bool MatchBlocks() {
  ParseCursor saved = SaveParseCursor();
  ForgetStatementDecodes();
  SubMap.clear();
  FunctionSet.clear();
  if (ResetTypeMapHook) ResetTypeMapHook();
  // Two stacks of 257 entries per chain kind: kept off the call stack.
  auto state = std::make_unique<MatchState>();
  bool ok = true;
  for (int i = 1; i <= StatementCount && ok; ++i) {
    if (PreparationStopped()) {
      RestoreParseCursor(saved);
      return false;
    }
    ok = MatchStatement(*state, i);
    // A check going on past a refused block comment passes over its lines;
    // an in-line PIO program's lines are never statements to pair.
    if (ok && state->Faulted) i = std::max(i, BlockCommentEnd(i));
    if (ok) i = std::max(i, InlinePioProgramEnd(i));
  }
  if (ok) {
    // Loops, IFs and SELECT CASEs left open go on as far as the run takes
    // them; a routine must close.
    MatchState& s = *state;
    if (s.OpenRoutine == 0) EndRoutineBlocks(s);
    if (state->OpenRoutine != 0) {
      ReportLineError(state->OpenRoutine, state->RoutineWord + u" without END " + state->RoutineWord);
      ok = false;
    }
  }
  if (state->Faulted) ok = false;
  RestoreParseCursor(saved);
  if (ok) ClearError();
  return ok;
}

void PrescanGlobals() {
  ReadDeclaredGlobals();
  Ide().RefreshViews();
}
