#include "ide/typing_aids.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

EditAidLinks EditAids;

namespace {

constexpr int kStyleCommand = 4;
constexpr int kStyleFunction = 5;
constexpr int kStyleSubName = 8;

bool IsNameChar(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.';
}
bool IsTypeSuffix(int c) { return c == '$' || c == '%' || c == '!'; }
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

bool TextBeingSet() { return EditAids.settingEditorText && EditAids.settingEditorText(); }
void StyleLine(int line) {
  if (EditAids.styleLine) EditAids.styleLine(line);
}
void SetRecasing(bool on) {
  if (EditAids.setRecasing) EditAids.setRecasing(on);
}
bool LookupSpelling(const std::string& upper, std::string& spelling) {
  return EditAids.lookupSpelling && EditAids.lookupSpelling(upper, spelling);
}

int StyleAt(plat::ScintillaView* ed, int pos) { return ed->GetStyleAt(pos) & 31; }
bool IsWordStyle(int style) {
  return style == kStyleCommand || style == kStyleFunction || style == kStyleSubName;
}

// The form a word of a keyword or name style should have; false when there
// is none (a SUB name whose definition is unknown).
bool NewForm(int style, const std::string& word, std::string& form) {
  if (style == kStyleSubName) return LookupSpelling(Upper(word), form);
  form = Upper(word);
  return true;
}

// Writes form over start..end when it differs and keeps the length.
bool ReplaceWord(plat::ScintillaView* ed, int start, int end, const std::string& word,
                 const std::string& form) {
  if (form == word || form.size() != word.size()) return false;
  ed->SetTargetStart(start);
  ed->SetTargetEnd(end);
  ed->ReplaceTarget(form);
  return true;
}

// Walks start..end and gives every run of one style to visit(style, from, to).
template <class Visit>
void ForEachStyleRun(plat::ScintillaView* ed, int start, int end, Visit visit) {
  int pos = start;
  while (pos < end) {
    int style = StyleAt(ed, pos);
    int runEnd = pos + 1;
    while (runEnd < end && StyleAt(ed, runEnd) == style) ++runEnd;
    visit(style, pos, runEnd);
    pos = runEnd;
  }
}

// The replacements that re-case each word run of the chosen styles
// between start and end.
std::vector<TextEdit> RecaseEdits(plat::ScintillaView* ed, int start, int end, bool subNamesOnly,
                                  const std::vector<std::string>* onlyNames) {
  std::vector<TextEdit> edits;
  ForEachStyleRun(ed, start, end, [&](int style, int from, int to) {
    if (subNamesOnly ? style != kStyleSubName : !IsWordStyle(style)) return;
    std::string word = ed->GetTextRange(from, to);
    if (onlyNames) {
      std::string upper = Upper(word);
      bool listed = false;
      for (const auto& n : *onlyNames) listed = listed || n == upper;
      if (!listed) return;
    }
    std::string form;
    if (!NewForm(style, word, form)) form = word;
    if (form != word && form.size() == word.size()) edits.push_back({from, to, form});
  });
  return edits;
}

// Holds the user's selection on the text it covered while an aid re-cases
// words: a re-cased word keeps its length, but the editor leaves a selection
// end that stands at a replaced word's start where it was, so a selection
// made with Select All would lose its last word, and typing over it would
// leave that word behind.
class KeepSelection {
 public:
  explicit KeepSelection(plat::ScintillaView* ed) : ed_(ed), anchor_(ed->GetAnchor()), caret_(ed->GetCurrentPos()) {}
  ~KeepSelection() {
    // Set only when moved: setting it again would scroll the caret into view.
    if (ed_->GetAnchor() != anchor_) ed_->SetAnchor(anchor_);
    if (ed_->GetCurrentPos() != caret_) ed_->SetCurrentPos(caret_);
  }
  KeepSelection(const KeepSelection&) = delete;
  KeepSelection& operator=(const KeepSelection&) = delete;

 private:
  plat::ScintillaView* ed_;
  int anchor_, caret_;
};

// Re-cases the words of a range (the caller makes it one undo step), the
// selection left on the same text; the number of words changed.
int RecaseRange(plat::ScintillaView* ed, int start, int end, bool subNamesOnly,
                const std::vector<std::string>* onlyNames) {
  std::vector<TextEdit> edits = RecaseEdits(ed, start, end, subNamesOnly, onlyNames);
  KeepSelection selection(ed);
  ApplyTextEdits(ed, edits);
  return static_cast<int>(edits.size());
}

// The line's text without its line end.
std::string LineText(plat::ScintillaView* ed, int line) {
  return ed->GetTextRange(ed->PositionFromLine(line), ed->GetLineEndPosition(line));
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

std::string TabsToBlanks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\t')
      out += "  ";
    else
      out += c;
  }
  return out;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// The text before an apostrophe comment (quotes toggle inside and outside).
std::string CutComment(const std::string& s) {
  bool quoted = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    if (s[i] == '\'' && !quoted) return s.substr(0, i);
  }
  return s;
}

// A block: the word that opens it, the closing line block completion puts
// in, and that line's words in capitals (the words that close the block).
struct BlockRow {
  const char* first;
  const char* closing;
  const char* key;
};
const BlockRow kBlockRows[] = {
    {"SUB", "End Sub", "END SUB"},     {"FUNCTION", "End Function", "END FUNCTION"},
    {"TYPE", "End Type", "END TYPE"},  {"FOR", "Next", "NEXT"},
    {"DO", "Loop", "LOOP"},            {"WHILE", "Wend", "WEND"},
    {"SELECT", "End Select", "END SELECT"}, {"IF", "EndIf", "ENDIF"},
};

const BlockRow* RowOf(std::string_view first) {
  for (const auto& r : kBlockRows)
    if (first == r.first) return &r;
  return nullptr;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// What one statement does to the blocks: opens one, stands between its
// sections (ELSE, CASE) or closes `count` of them (NEXT j, i closes two).
enum class BlockRole { Opens, Middle, Closes };
struct BlockWord {
  const BlockRow* row;
  BlockRole role;
  int count = 1;
  bool first = false;  // the line's first statement
};

// The first two words of a statement in capitals ("" where there is none).
std::pair<std::string, std::string> LeadingWords(const std::string& statement) {
  std::string words[2];
  size_t p = 0;
  for (std::string& w : words) {
    while (p < statement.size() && statement[p] == ' ') ++p;
    size_t q = p;
    while (q < statement.size() && IsNameChar(static_cast<unsigned char>(statement[q]))) ++q;
    w = Upper(statement.substr(p, q - p));
    if (q == p) break;
    p = q;
  }
  return {words[0], words[1]};
}

// Where the statement that starts at `start` ends: at the next colon
// outside quotes, or at the end.
size_t StatementEnd(const std::string& code, size_t start) {
  bool quoted = false;
  for (size_t i = start; i < code.size(); ++i) {
    if (code[i] == '"') quoted = !quoted;
    if (code[i] == ':' && !quoted) return i;
  }
  return code.size();
}

// The block word of one statement, if it is one; `rest` is the statement
// with everything after it on the line (an IF is a block only when THEN
// ends the line). Sets `lineEnds` when the rest of the line belongs to this
// statement (a one-line IF, ELSE, a remark).
std::optional<BlockWord> BlockWordOf(const std::string& statement, const std::string& rest, bool& lineEnds) {
  const auto [w1, w2] = LeadingWords(statement);
  lineEnds = false;
  if (w1 == "REM") {
    lineEnds = true;
    return std::nullopt;
  }
  if (w1 == "IF") {
    lineEnds = true;
    const std::string upper = Upper(rest);
    if (upper.size() < 5 || upper.compare(upper.size() - 5, 5, " THEN") != 0) return std::nullopt;
    return BlockWord{RowOf("IF"), BlockRole::Opens};
  }
  if (w1 == "ELSE" || w1 == "ELSEIF") {
    lineEnds = true;
    return BlockWord{RowOf("IF"), BlockRole::Middle};
  }
  if (w1 == "CASE") return BlockWord{RowOf("SELECT"), BlockRole::Middle};
  if (w1 == "SELECT") {
    if (w2 != "CASE") return std::nullopt;
    return BlockWord{RowOf("SELECT"), BlockRole::Opens};
  }
  if (w1 == "TYPE") {
    // TYPE name alone opens a structure; TYPE is also a word of other commands.
    size_t blank = statement.find(' ');
    if (blank == std::string::npos || statement.find(' ', blank + 1) != std::string::npos) return std::nullopt;
    return BlockWord{RowOf("TYPE"), BlockRole::Opens};
  }
  if (w1 == "SUB" || w1 == "FUNCTION" || w1 == "FOR" || w1 == "DO" || w1 == "WHILE")
    return BlockWord{RowOf(w1), BlockRole::Opens};
  if (w1 == "ENDIF" || (w1 == "END" && w2 == "IF")) return BlockWord{RowOf("IF"), BlockRole::Closes};
  if (w1 == "NEXT") {
    int count = 1 + static_cast<int>(std::count(statement.begin(), statement.end(), ','));
    return BlockWord{RowOf("FOR"), BlockRole::Closes, count};
  }
  for (const auto& r : kBlockRows)
    if (r.key == w1 || r.key == w1 + " " + w2) return BlockWord{&r, BlockRole::Closes};
  return std::nullopt;
}

// The block words of a line, statement by statement, quotes and the
// comment left out.
std::vector<BlockWord> BlockWordsOf(const std::string& line) {
  std::vector<BlockWord> found;
  const std::string code = TabsToBlanks(CutComment(line));
  for (size_t start = 0; start < code.size();) {
    const size_t end = StatementEnd(code, start);
    const std::string statement = Trim(code.substr(start, end - start));
    bool lineEnds = false;
    if (auto word = BlockWordOf(statement, Trim(code.substr(start)), lineEnds)) {
      word->first = start == 0;
      found.push_back(*word);
    }
    if (lineEnds) break;
    start = end + 1;
  }
  return found;
}

// The block a line opens and leaves open: its first statement opens it and
// no later statement on the line closes it.
const BlockRow* BlockOpenedBy(const std::string& line) {
  const std::vector<BlockWord> words = BlockWordsOf(line);
  if (words.empty() || !words[0].first || words[0].role != BlockRole::Opens) return nullptr;
  for (size_t i = 1; i < words.size(); ++i)
    if (words[i].row == words[0].row && words[i].role == BlockRole::Closes) return nullptr;
  return words[0].row;
}

bool InBlockComment(int line) { return EditAids.inBlockComment && EditAids.inBlockComment(line); }

// The block words of a line of code (none for a line of a /* */ comment).
std::vector<BlockWord> CodeBlockWords(plat::ScintillaView* ed, int line) {
  if (InBlockComment(line)) return {};
  return BlockWordsOf(LineText(ed, line));
}

// One undo step around a change made by an aid, apart from the typing
// before it.
class UndoStep {
 public:
  explicit UndoStep(plat::ScintillaView* ed) : ed_(ed) {
    if (EditAids.endTypingStep) EditAids.endTypingStep();
    ed_->BeginUndoAction();
  }
  ~UndoStep() { ed_->EndUndoAction(); }
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;

 private:
  plat::ScintillaView* ed_;
};

}  // namespace

int ApplyTextEdits(plat::ScintillaView* ed, const std::vector<TextEdit>& edits) {
  if (!ed || edits.empty()) return 0;
  // Group the edits into chunks; a chunk replaces one stretch of text. A
  // stretch over several lines may not take away the start of a line that
  // has a marker (its markers would join the line above), nor begin at the
  // very start of a marked line (inserted lines would push its markers down).
  struct Chunk {
    size_t first, last;
  };
  std::vector<Chunk> chunks;
  size_t first = 0;
  int firstLine = 0, nextMarked = -1;
  bool pinnedStart = false;
  auto startChunk = [&](size_t i) {
    first = i;
    firstLine = ed->LineFromPosition(edits[i].start);
    nextMarked = ed->MarkerNext(firstLine + 1, -1);
    pinnedStart = ed->MarkerGet(firstLine) != 0 && edits[i].start == ed->PositionFromLine(firstLine);
  };
  startChunk(0);
  for (size_t i = 1; i < edits.size(); ++i) {
    int endLine = ed->LineFromPosition(edits[i].end);
    if ((nextMarked >= 0 && nextMarked <= endLine) || (pinnedStart && endLine > firstLine)) {
      chunks.push_back({first, i - 1});
      startChunk(i);
    }
  }
  chunks.push_back({first, edits.size() - 1});
  int delta = 0;
  // From the last chunk backwards, so the positions before stay valid.
  for (auto c = chunks.rbegin(); c != chunks.rend(); ++c) {
    int start = edits[c->first].start, end = edits[c->last].end;
    std::string old = ed->GetTextRange(start, end);
    std::string text;
    int at = start;
    for (size_t i = c->first; i <= c->last; ++i) {
      text.append(old, at - start, edits[i].start - at);
      text += edits[i].text;
      at = edits[i].end;
      delta += static_cast<int>(edits[i].text.size()) - (edits[i].end - edits[i].start);
    }
    if (text == old) continue;
    ed->SetTargetStart(start);
    ed->SetTargetEnd(end);
    ed->ReplaceTarget(text);
  }
  return delta;
}

plat::ScintillaView* CodeEditorView() { return plat::Scintilla(kCodeEditor); }

bool ProgramRunsUnpaused() { return RunState != kStopped && !Paused; }

void OnCharAdded(int ch) {
  if (!AutoCaps || TextBeingSet()) return;
  if ((ch < 128 && IsNameChar(ch)) || IsTypeSuffix(ch)) return;
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed) return;
  int caret = ed->GetCurrentPos();
  int end;
  if (ch == '\n' || ch == '\r') {
    int line = ed->LineFromPosition(caret) - 1;
    if (line < 0) return;
    end = ed->GetLineEndPosition(line);
  } else {
    end = ed->PositionBefore(caret);
  }
  if (end > 0) CapitaliseWordAtCaret(end);
}

void CapitaliseWordAtCaret(int end) {
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed || end <= 0 || end > ed->GetLength()) return;
  int start = end;
  if (IsTypeSuffix(ed->GetCharAt(start - 1))) --start;
  while (start > 0 && IsNameChar(ed->GetCharAt(start - 1))) --start;
  if (start >= end || !IsLetter(ed->GetCharAt(start))) return;
  StyleLine(ed->LineFromPosition(start));
  int style = StyleAt(ed, start);
  if (!IsWordStyle(style)) return;
  std::string word = ed->GetTextRange(start, end);
  std::string form;
  if (!NewForm(style, word, form) || form == word || form.size() != word.size()) return;
  UndoStep step(ed);
  ReplaceWord(ed, start, end, word, form);
}

void RecaseEditedLine(int line) {
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed || !AutoCaps || TextBeingSet() || line < 0 || line >= ed->GetLineCount() ||
      ProgramRunsUnpaused() || ed->GetReadOnly())
    return;
  StyleLine(line);
  SetRecasing(true);
  {
    UndoStep step(ed);
    RecaseRange(ed, ed->PositionFromLine(line), ed->GetLineEndPosition(line), false, nullptr);
  }
  SetRecasing(false);
}

void FixNameCase() {
  std::vector<std::string> names;
  if (EditAids.takeSubsToRecase) {
    for (auto& upper : EditAids.takeSubsToRecase()) {
      std::string spelling;
      if (LookupSpelling(upper, spelling)) names.push_back(Upper(upper));
    }
  }
  plat::ScintillaView* ed = CodeEditorView();
  if (names.empty() || !AutoCaps || ProgramRunsUnpaused() || !ed || ed->GetReadOnly()) return;
  int n = 0;
  SetRecasing(true);
  {
    UndoStep step(ed);
    n = RecaseRange(ed, 0, ed->GetLength(), true, &names);
  }
  SetRecasing(false);
  for (const auto& upper : names) {
    std::string spelling;
    if (LookupSpelling(upper, spelling) && EditAids.noteKnownSpelling)
      EditAids.noteKnownSpelling(upper, spelling);
  }
  if (n >= 1)
    SetStatus(std::to_string(n) + " call" + (n == 1 ? "" : "s") +
              " changed to match the SUB / FUNCTION name (Edit > Undo puts them back)");
}

void CapitaliseKeywordsNow() {
  if (ProgramRunsUnpaused()) {
    SetStatus("Stop or pause the program first");
    return;
  }
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed) return;
  if (EditAids.restyleWholeCode) EditAids.restyleWholeCode();
  int n = 0;
  SetRecasing(true);
  {
    UndoStep step(ed);
    n = RecaseRange(ed, 0, ed->GetLength(), false, nullptr);
  }
  SetRecasing(false);
  if (n == 0)
    SetStatus("All the reserved words were in capitals already");
  else
    SetStatus(std::to_string(n) + " reserved word" + (n == 1 ? "" : "s") +
              " changed to capitals (Edit > Undo puts them back)");
}

std::string KeywordCase(const std::string& keyword, const std::string& typed) {
  bool hasUpper = false, hasLower = false;
  for (char c : typed) {
    hasUpper = hasUpper || (c >= 'A' && c <= 'Z');
    hasLower = hasLower || (c >= 'a' && c <= 'z');
  }
  if (AutoCaps || (hasUpper && !hasLower)) return Upper(keyword);
  if (hasLower && !hasUpper) return Lower(keyword);
  return keyword;
}

bool AutoCompleteBlock() {
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed || !AutoComplete || TextBeingSet() || ed->GetReadOnly()) return false;
  int line = ed->LineFromPosition(ed->GetCurrentPos());
  if (line <= 0) return false;
  if (LineText(ed, line).find_first_not_of(' ') != std::string::npos) return false;

  if (InBlockComment(line - 1)) return false;
  std::string above = TabsToBlanks(LineText(ed, line - 1));
  size_t indentLength = above.find_first_not_of(' ');
  if (indentLength == std::string::npos) return false;
  std::string indent = above.substr(0, indentLength);
  std::string rest = Trim(CutComment(above.substr(indentLength)));
  const BlockRow* row = BlockOpenedBy(rest);
  if (!row) return false;
  size_t wordEnd = 0;
  while (wordEnd < rest.size() && IsNameChar(static_cast<unsigned char>(rest[wordEnd]))) ++wordEnd;
  std::string firstWord = rest.substr(0, wordEnd);

  // The words after the first, split at blanks.
  std::vector<std::string> words;
  for (size_t p = 0; p < rest.size();) {
    size_t q = rest.find(' ', p);
    if (q == std::string::npos) q = rest.size();
    if (q > p) words.push_back(rest.substr(p, q - p));
    p = q + 1;
  }
  std::string closing = KeywordCase(row->closing, firstWord);
  const std::string key = row->key;
  if (key == "NEXT" && words.size() >= 2) {
    std::string var = Trim(words[1].substr(0, words[1].find('=')));
    if (!var.empty()) closing += " " + var;
  }

  // Already closed when the next non-blank line at the same indent starts
  // with a closing or middle word of the block (LOOP, ELSE, CASE...).
  bool closed = false;
  for (int below = line + 1; below < ed->GetLineCount(); ++below) {
    std::string text = TabsToBlanks(LineText(ed, below));
    if (IsBlank(text)) continue;
    if (StartsWith(text, indent) && text.size() > indent.size() && text[indent.size()] != ' ') {
      const std::vector<BlockWord> words = CodeBlockWords(ed, below);
      closed = !words.empty() && words[0].first && words[0].row == row && words[0].role != BlockRole::Opens;
    }
    break;
  }

  std::string newText = indent + "  ";
  if (!closed) newText += "\r\n" + indent + closing;
  int lineStart = ed->PositionFromLine(line);
  {
    UndoStep step(ed);
    ed->SetTargetStart(lineStart);
    ed->SetTargetEnd(ed->GetLineEndPosition(line));
    ed->ReplaceTarget(newText);
    // The closing line is marked as the aid's, so that the user's own
    // closing line takes its place (SettleClosingLine).
    if (!closed) {
      ed->SetIndicatorCurrent(kIndicInsertedCloser);
      ed->IndicatorFillRange(lineStart + static_cast<int>(newText.size() - closing.size()),
                             static_cast<int>(closing.size()));
    }
  }
  ed->GotoPos(lineStart + static_cast<int>(indent.size()) + 2);
  return true;
}

namespace {

// The line of the block of `row` still open just above `line`: the nearest
// opener above that no closer of the same block between takes; `depth`
// closers of the line itself are counted first (NEXT j, i looks for the
// FOR of i). -1 when there is none.
int OpenerAbove(plat::ScintillaView* ed, int line, const BlockRow* row, int depth) {
  for (int l = line - 1; l >= 0; --l) {
    const std::vector<BlockWord> words = CodeBlockWords(ed, l);
    for (auto w = words.rbegin(); w != words.rend(); ++w) {
      if (w->row != row) continue;
      if (w->role == BlockRole::Closes) depth += w->count;
      if (w->role != BlockRole::Opens) continue;
      if (depth == 0) return l;
      --depth;
    }
  }
  return -1;
}

// The first closer of `row` below `line` that no opener between takes: the
// closer that paired with the block before the user closed it on `line`.
// -1 when there is none.
int CloserBelow(plat::ScintillaView* ed, int line, const BlockRow* row) {
  int depth = 0;
  for (int l = line + 1; l < ed->GetLineCount(); ++l) {
    for (const BlockWord& w : CodeBlockWords(ed, l)) {
      if (w.row != row) continue;
      if (w.role == BlockRole::Opens) ++depth;
      if (w.role != BlockRole::Closes) continue;
      if (depth < w.count) return l;
      depth -= w.count;
    }
  }
  return -1;
}

// Whether the line is a closing line block completion put in and the user
// has left as it was: its text all marked, and only the closing words (and
// NEXT's variable), so a closing line the user has added to is theirs.
bool IsInsertedCloser(plat::ScintillaView* ed, int line) {
  const int start = ed->GetLineIndentPosition(line), end = ed->GetLineEndPosition(line);
  if (start >= end) return false;
  for (int p = start; p < end; ++p)
    if (ed->IndicatorValueAt(kIndicInsertedCloser, p) == 0) return false;
  const std::string text = Upper(ed->GetTextRange(start, end));
  for (const auto& r : kBlockRows) {
    const std::string key = r.key;
    if (text == key) return true;
    if (key == "NEXT" && StartsWith(text, "NEXT ")) {
      const std::string var = text.substr(5);
      return std::all_of(var.begin(), var.end(), [](char c) { return IsNameChar(c) || IsTypeSuffix(c); });
    }
  }
  return false;
}

// Removes a whole line with its line end (the one before it for the last).
void DeleteLine(plat::ScintillaView* ed, int line) {
  int start = ed->PositionFromLine(line);
  int end = line + 1 < ed->GetLineCount() ? ed->PositionFromLine(line + 1) : ed->GetLength();
  if (line + 1 >= ed->GetLineCount() && line > 0) start = ed->GetLineEndPosition(line - 1);
  ed->DeleteRange(start, end - start);
}

// Puts the line's text at the given indent (blanks), replacing its own.
void SetIndent(plat::ScintillaView* ed, int line, const std::string& indent) {
  const int start = ed->PositionFromLine(line), textStart = ed->GetLineIndentPosition(line);
  if (ed->GetTextRange(start, textStart) == indent) return;
  ed->SetTargetStart(start);
  ed->SetTargetEnd(textStart);
  ed->ReplaceTarget(indent);
}

// The new line below a completed one takes its indent, `extra` blanks more.
void IndentNewLine(int extra) {
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed || TextBeingSet() || ed->GetReadOnly()) return;
  int caret = ed->GetCurrentPos();
  int line = ed->LineFromPosition(caret);
  if (line <= 0 || caret != ed->PositionFromLine(line)) return;
  std::string above = LineText(ed, line - 1);
  size_t n = above.find_first_not_of(" \t");
  if (n == std::string::npos) return;
  std::string indent = above.substr(0, n) + std::string(static_cast<size_t>(extra), ' ');
  if (indent.empty()) return;
  {
    UndoStep step(ed);
    ed->InsertText(caret, indent);
  }
  ed->GotoPos(caret + static_cast<int>(indent.size()));
}

// What a completed line was, for the blocks.
enum class BlockLineKind { Other, Middle, Closing };

// The line's indent as it stands (TABs kept).
std::string RawIndent(plat::ScintillaView* ed, int line) {
  return ed->GetTextRange(ed->PositionFromLine(line), ed->GetLineIndentPosition(line));
}

// The indent of a line in blanks.
std::string BlankIndent(plat::ScintillaView* ed, int line) {
  const std::string text = TabsToBlanks(LineText(ed, line));
  return text.substr(0, text.find_first_not_of(' '));
}

// Openers less closers of the block in the whole text (a line like
// DO : ... : LOOP counts both), the lines of /* */ comments left out.
int BlockBalance(plat::ScintillaView* ed, const BlockRow* row) {
  int balance = 0;
  for (int l = 0; l < ed->GetLineCount(); ++l)
    for (const BlockWord& w : CodeBlockWords(ed, l)) {
      if (w.row != row) continue;
      if (w.role == BlockRole::Opens) ++balance;
      if (w.role == BlockRole::Closes) balance -= w.count;
    }
  return balance;
}

// A closing line the user typed that took the place of the completion's
// closing lines: what it took, so that the line can give it back.
struct TakenCloser {
  int line = -1;        // the typed closing line
  int lineCount = 0;    // the editor's lines after the take
  std::string indent;   // the typed line's indent before
  const BlockRow* row = nullptr;
  int count = 0;        // the blocks the line closes (NEXT j, i: two)
  std::vector<std::pair<int, std::string>> removed;  // each taken line: its number then, its text
};
TakenCloser taken;

// A closing or middle word on `line`: the line goes to its opener's indent
// and, for a closing word, each closing line the completion put in for the
// blocks it closes is taken away: one left as it was put in, at its
// opener's indent, while the text has more closers of the block than
// openers (so an outer block's closing line stays). `record`, when given,
// notes what changed.
BlockLineKind SettleClosingLine(plat::ScintillaView* ed, int line, TakenCloser* record) {
  const std::vector<BlockWord> words = CodeBlockWords(ed, line);
  if (words.empty() || !words[0].first || words[0].role == BlockRole::Opens) return BlockLineKind::Other;
  // Enter at the end of the aid's own closing line changes nothing.
  if (IsInsertedCloser(ed, line)) return BlockLineKind::Other;
  const BlockWord& word = words[0];
  const int opener = OpenerAbove(ed, line, word.row, word.role == BlockRole::Closes ? word.count - 1 : 0);
  if (opener < 0) return BlockLineKind::Other;
  if (record) {
    record->line = line;
    record->indent = RawIndent(ed, line);
    record->row = word.row;
    record->count = word.count;
  }
  SetIndent(ed, line, BlankIndent(ed, opener));
  if (word.role == BlockRole::Middle) return BlockLineKind::Middle;
  // The indents of the openers the line closes (NEXT j, i closes two).
  std::vector<std::string> openerIndents;
  for (int depth = 0; depth < word.count; ++depth) {
    const int o = OpenerAbove(ed, line, word.row, depth);
    if (o >= 0) openerIndents.push_back(BlankIndent(ed, o));
  }
  for (int closed = 0; closed < word.count && BlockBalance(ed, word.row) < 0; ++closed) {
    const int inserted = CloserBelow(ed, line, word.row);
    if (inserted < 0 || !IsInsertedCloser(ed, inserted) ||
        std::find(openerIndents.begin(), openerIndents.end(), BlankIndent(ed, inserted)) == openerIndents.end())
      break;
    if (record) record->removed.push_back({inserted, LineText(ed, inserted)});
    DeleteLine(ed, inserted);
  }
  if (record) record->lineCount = ed->GetLineCount();
  return BlockLineKind::Closing;
}

// Puts a closing line back as line `number`, marked as the completion's.
void InsertClosingLine(plat::ScintillaView* ed, int number, const std::string& text) {
  int start;
  if (number < ed->GetLineCount()) {
    start = ed->PositionFromLine(number);
    ed->InsertText(start, text + "\r\n");
  } else {
    const int end = ed->GetLength();
    ed->InsertText(end, "\r\n" + text);
    start = end + 2;
  }
  const int indent = static_cast<int>(text.find_first_not_of(' '));
  if (indent < 0) return;
  ed->SetIndicatorCurrent(kIndicInsertedCloser);
  ed->IndicatorFillRange(start + indent, static_cast<int>(text.size()) - indent);
}

// The taken closing lines and the typed line's indent as they were.
void ReturnTakenCloser(plat::ScintillaView* ed) {
  const TakenCloser was = taken;
  taken = {};
  SetRecasing(true);
  {
    UndoStep step(ed);
    for (auto it = was.removed.rbegin(); it != was.removed.rend(); ++it)
      InsertClosingLine(ed, it->first, it->second);
    SetIndent(ed, was.line, was.indent);
  }
  SetRecasing(false);
}

// How many blocks of `row` the line's first statement still closes (0 none).
int StillCloses(plat::ScintillaView* ed, int line, const BlockRow* row) {
  const std::vector<BlockWord> words = CodeBlockWords(ed, line);
  const bool closes = !words.empty() && words[0].first && words[0].row == row && words[0].role == BlockRole::Closes;
  return closes ? words[0].count : 0;
}

// Where the closing word (or END and its second word) that starts the line
// ends, -1 when the line does not start with one.
int ClosingWordsEnd(plat::ScintillaView* ed, int line) {
  const std::vector<BlockWord> words = CodeBlockWords(ed, line);
  if (words.empty() || !words[0].first || words[0].role != BlockRole::Closes) return -1;
  const std::string text = LineText(ed, line);
  size_t p = text.find_first_not_of(" \t");
  auto skipWord = [&] {
    const size_t from = p;
    while (p < text.size() && IsNameChar(static_cast<unsigned char>(text[p]))) ++p;
    return Upper(text.substr(from, p - from));
  };
  if (skipWord() == "END") {
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    skipWord();
  }
  return ed->PositionFromLine(line) + static_cast<int>(p);
}

}  // namespace

void AutoIndent() { IndentNewLine(0); }

void OnEnterTyped() {
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed) return;
  UndoStep step(ed);
  BlockLineKind completed = BlockLineKind::Other;
  const int line = ed->LineFromPosition(ed->GetCurrentPos()) - 1;
  if (AutoComplete && !TextBeingSet() && !ed->GetReadOnly() && line >= 0)
    completed = SettleClosingLine(ed, line, nullptr);
  if (!AutoCompleteBlock()) IndentNewLine(completed == BlockLineKind::Middle ? 2 : 0);
}

void OnCharTyped() {
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed || !AutoComplete || TextBeingSet() || ed->GetReadOnly()) return;
  const int caret = ed->GetCurrentPos();
  const int line = ed->LineFromPosition(caret);
  if (taken.line == line && taken.lineCount == ed->GetLineCount()) {
    const int closes = StillCloses(ed, line, taken.row);
    if (closes == 0) {
      ReturnTakenCloser(ed);
    } else if (closes > taken.count) {
      // NEXT j typed on to NEXT j, i: the outer block's line is taken too.
      TakenCloser more;
      {
        SetRecasing(true);
        UndoStep step(ed);
        SettleClosingLine(ed, line, &more);
        SetRecasing(false);
      }
      taken.count = closes;
      taken.lineCount = ed->GetLineCount();
      taken.removed.insert(taken.removed.end(), more.removed.begin(), more.removed.end());
    }
    return;
  }
  if (caret != ClosingWordsEnd(ed, line)) return;
  TakenCloser record;
  {
    // The aid's own change: the typed line stays the edited one (its words
    // are capitalised when the caret leaves it).
    SetRecasing(true);
    UndoStep step(ed);
    const BlockLineKind kind = SettleClosingLine(ed, line, &record);
    SetRecasing(false);
    if (kind != BlockLineKind::Closing) return;
  }
  taken = record;
}

void CaretLineChanged(int line) {
  if (taken.line < 0 || line == taken.line) return;
  plat::ScintillaView* ed = CodeEditorView();
  // With text selected the lines are not given back: the selection's next
  // replacement would leave them behind, text the user did not type.
  if (!ed || taken.lineCount != ed->GetLineCount() || TextBeingSet() || ed->GetReadOnly() ||
      ed->GetSelectionStart() != ed->GetSelectionEnd() || StillCloses(ed, taken.line, taken.row)) {
    taken = {};
    return;
  }
  ReturnTakenCloser(ed);
}

void CommentSelectedLines(bool add) {
  plat::ScintillaView* ed = CodeEditorView();
  if (!ed || ed->GetReadOnly()) return;
  int selStart = ed->GetSelectionStart(), selEnd = ed->GetSelectionEnd();
  int first = ed->LineFromPosition(selStart);
  int last = ed->LineFromPosition(selEnd);
  if (last > first && selEnd == ed->PositionFromLine(last)) --last;
  std::vector<TextEdit> edits;
  for (int line = first; line <= last; ++line) {
    int p = ed->GetLineIndentPosition(line);
    if (add) {
      if (p < ed->GetLineEndPosition(line)) edits.push_back({p, p, "'"});
    } else if (p < ed->GetLength() && ed->GetCharAt(p) == '\'') {
      edits.push_back({p, p + 1, ""});
    }
  }
  UndoStep step(ed);
  ApplyTextEdits(ed, edits);
}

void ShowCallTip(plat::ScintillaView* view, int position, const std::string& text) {
  if (view) view->CallTipShow(position, text);
}
