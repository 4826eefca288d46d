// The program loader: splits program text into the statement table, notes
// labels, removes DEFINEFONT and CSUB blocks and collects DATA items.
#include "interp/program/loader.h"

#include "interp/run/exec.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "interp/program/word_lists.h"
#include "board/services.h"
#include "media/services.h"

using namespace std::literals;

std::vector<StatementRecord> StatementTable(102);
int StatementCount = 0;
std::unordered_map<Text, int> LabelMap;
std::unordered_map<Text, int> CsubMap;
std::map<Text, Text> CsubProblems;
std::vector<Text> DataItems;
std::vector<int> DataItemStatement;
int DataItemCount = 0;
int DataReadPos = 0;
std::vector<int> DataSavedPositions;
bool OptionEscape = false;
int DanglingContinuation = 0;

namespace {

int PendingStartColumn = 0;
int PendingEndColumn = 0;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'F'); }

// The word REM (any case) stands at `pos`, followed by a space or the end.
bool RemAt(TextView text, size_t pos) {
  return pos + 3 <= text.size() && UpperChar(text[pos]) == u'R' && UpperChar(text[pos + 1]) == u'E' &&
         UpperChar(text[pos + 2]) == u'M' && (pos + 3 == text.size() || text[pos + 3] == u' ');
}

// The word REM (any case) stands at `pos` with no name character on either
// side: a comment starts there.
bool RemWordAt(TextView text, size_t pos) {
  return (text[pos] == u'R' || text[pos] == u'r') && (pos == 0 || !IsNameCode(text[pos - 1])) &&
         pos + 2 < text.size() && UpperChar(text[pos + 1]) == u'E' && UpperChar(text[pos + 2]) == u'M' &&
         (pos + 3 >= text.size() || !IsNameCode(text[pos + 3]));
}

// True when the statement built so far leaves room for a new statement to
// begin: it is empty, or (inside a single-line IF) it ends in ":" or in the
// word THEN or ELSE (a word also straight after a number: "IF a=1THEN REM").
bool AtStatementStart(TextView current, bool singleLineIf) {
  size_t end = current.size();
  while (end > 0 && current[end - 1] == u' ') --end;
  if (end == 0) return true;
  if (!singleLineIf) return false;
  if (current[end - 1] == u':') return true;
  if (end < 5 || !WordMayStartAt(current, end - 4)) return false;
  Text word = UpperCase(current.substr(end - 4, 4));
  return word == u"THEN"sv || word == u"ELSE"sv;
}

// Cuts a line of code (its line number and label taken off) into its
// statements as the run takes them: at each colon outside a string, except
// inside a single-line IF, whose parts keep theirs; a ' or a REM comments out
// the rest. `finish(statement, end, openString)` gets each statement's text,
// where it ended in the line and whether a string was left open in it.
template <typename Finish>
void CutIntoStatements(TextView rest, Finish&& finish) {
  Text current;
  bool inString = false;
  // Once a statement is a single-line IF it stays one (more text after
  // THEN cannot change that): known, it is not tested again at every colon,
  // which would make a long line quadratic.
  bool singleLineIf = false;
  auto cut = [&](size_t endPos) {
    finish(current, endPos, inString);
    current.clear();
    inString = false;
    singleLineIf = false;
  };
  size_t k = 0;
  for (; k < rest.size(); ++k) {
    char16_t c = rest[k];
    if (c == u'"') {
      inString = !inString;
      current += c;
      continue;
    }
    if (inString) {
      current += c;
      continue;
    }
    if (c == u'\'') break;
    // A REM comments out the rest of its line, colons included. Inside a
    // single-line IF the REM stays as that part's (empty) statement.
    if ((c == u'R' || c == u'r') && RemAt(rest, k)) {
      if (AtStatementStart(current, false)) break;
      if (AtStatementStart(current, true) && (singleLineIf || IsSingleLineIf(current + u" X"))) {
        current += u"REM";
        break;
      }
    }
    if (c == u':') {
      if (singleLineIf || IsSingleLineIf(current)) {
        singleLineIf = true;
        current += c;
        continue;
      }
      cut(k);
      continue;
    }
    current += c;
  }
  cut(k);
}

// Upper-cased, tabs as spaces, CR removed, trimmed.
Text Normalise(TextView line) {
  Text out;
  out.reserve(line.size());
  for (char16_t c : line) {
    if (c == u'\r') continue;
    out += c == u'\t' ? u' ' : UpperChar(c);
  }
  return TrimSpaces(out);
}

bool IsBlankCode(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

// Where reading program text left to right stands: in a string constant,
// in a comment, or in code. A comment starts at ' or at the word REM outside
// strings, as StripCommentsAndStrings reads them.
struct CodeScan {
  bool InString = false;
  bool InComment = false;
};

// Moves the scan over text[from, to). Only the characters there are read
// (and, to tell the word REM, one on either side of it).
void ScanCode(TextView text, size_t from, size_t to, CodeScan& scan) {
  for (size_t k = from; k < to && !scan.InComment; ++k) {
    const char16_t c = text[k];
    if (c == u'"') {
      scan.InString = !scan.InString;
    } else if (!scan.InString) {
      scan.InComment = c == u'\'' || RemWordAt(text, k);
    }
  }
}

// The length of a line as the board counts it: its carriage return left out.
size_t LineLength(TextView line) { return !line.empty() && line.back() == u'\r' ? line.size() - 1 : line.size(); }

// Where a line goes on in the next: the position it is cut at, else npos.
// It goes on when it ends (before trailing blanks) in a blank and "_" that
// stand in code or in a string constant, not in a comment (the boards'
// documentation: continuation characters may even stand in the middle of a
// quoted string). In code the blank stays, so the words on either side stay
// apart; in a string both go, so "abc _ / def" reads "abcdef". `scan` stands
// at `scanned` and is moved to the cut.
size_t ContinuationCut(TextView line, size_t& scanned, CodeScan& scan) {
  size_t end = line.size();
  while (end > 0 && IsBlankCode(line[end - 1])) --end;
  if (end < 2 || line[end - 1] != u'_' || !IsBlankCode(line[end - 2])) return TextView::npos;
  // What lies between the "_" and a scan already past it is blanks and "_":
  // the scan's state holds there too.
  if (end - 1 > scanned) {
    ScanCode(line, scanned, end - 1, scan);
    scanned = end - 1;
  }
  if (scan.InComment) return TextView::npos;
  return scan.InString ? end - 2 : end - 1;
}

// Reads the line at `start` (moved past it and past the lines that continue
// it) into `line`, each line that goes on (ContinuationCut) joined to the
// next with the next line's leading blanks left off. Each joined line adds a
// piece: where it starts in `line`, and its column there. Joining is linear
// in the text read: each character is scanned once. A line that grows past
// `limit` characters ends the reading there.
struct JoinedPiece {
  size_t At;
  int Column;
};
struct JoinedRead {
  bool More = false;      // a line follows
  bool TooLong = false;   // past the limit: read no further
  bool Dangling = false;  // the text's last line ends in " _", with nothing to go on in
};
JoinedRead ReadJoinedLine(TextView text, size_t& start, Text& line, std::vector<JoinedPiece>* pieces, int& lines,
                          size_t limit = TextView::npos) {
  JoinedRead read;
  size_t lf = text.find(u'\n', start);
  line.assign(text.substr(start, lf == TextView::npos ? TextView::npos : lf - start));
  lines = 1;
  CodeScan scan;
  size_t scanned = 0;
  for (;;) {
    if (LineLength(line) > limit) {
      read.TooLong = true;
      return read;
    }
    // The text's last line ends at its line end: nothing follows to join.
    const bool last = lf == TextView::npos || lf + 1 >= text.size();
    const size_t cut = ContinuationCut(line, scanned, scan);
    read.More = lf != TextView::npos;
    start = read.More ? lf + 1 : text.size();
    if (cut == TextView::npos) return read;
    if (last) {
      read.Dangling = true;
      return read;
    }
    // A long run of lines that only continue keeps the line short: such a
    // run is read in time with the text, and a stop is still seen.
    if (lines % 4096 == 0 && PreparationStopped()) return read;
    line.resize(cut);
    scanned = cut;
    lf = text.find(u'\n', start);
    TextView next = text.substr(start, lf == TextView::npos ? TextView::npos : lf - start);
    ++lines;
    // A line past the limit is too long even where its blanks leave the
    // joined line short.
    if (LineLength(next) > limit) {
      read.TooLong = true;
      return read;
    }
    size_t lead = 0;
    while (lead < next.size() && IsBlankCode(next[lead])) ++lead;
    if (pieces) pieces->push_back({line.size(), int(lead)});
    line.append(next.substr(lead));
  }
}

bool StartsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }

// A font block's hex data become the slot (when the number fits). The header
// fixes the bitmap's size: data short of it leave the missing pixels unset,
// data beyond it are ignored, so a short paste still gives a usable font.
void FinishFontBlock(double number, const Text& hex) {
  if (!(number >= 1 && number <= 16) || number != double(int(number))) return;
  DecodeDefinedFont(hex, FontTable[int(number)]);
}

double ReadFontNumber(TextView text) {
  Text digits;
  for (char16_t c : text)
    if (c != u'#') digits += c;
  digits = TrimSpaces(digits);
  if (digits.empty() || digits.size() > 9) return -1;
  double n = 0;
  for (char16_t c : digits) {
    if (!IsDigit(c)) return -1;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// The lines of multi-line comments emptied (kept as lines, so the lines
// after them keep their numbers). A comment opens at a line whose code
// starts with "/*" and ends with the next line starting with "*/" (the rest
// of that line is comment too). One opened inside a SUB or FUNCTION is the
// loader's problem at its line.
Text BlankMultiLineComments(TextView text, bool library) {
  if (text.find(u"/*") == TextView::npos) return Text(text);
  Text out;
  out.reserve(text.size());
  bool inComment = false, inRoutine = false;
  int lineNumber = 0;
  size_t start = 0;
  for (;;) {
    const size_t lf = text.find(u'\n', start);
    const TextView line = text.substr(start, lf == TextView::npos ? TextView::npos : lf - start);
    ++lineNumber;
    bool blank = true;
    if (inComment) {
      inComment = !CommentMarkLeads(line, u'*', u'/');
    } else if (CommentMarkLeads(line, u'/', u'*')) {
      inComment = true;
      if (inRoutine && PrepareProblemMessage.empty()) {
        PrepareProblemLine = library ? -lineNumber : lineNumber;
        PrepareProblemMessage = u"A multi-line comment /* */ cannot be used inside a SUB or FUNCTION: use ' or REM";
      }
    } else {
      blank = false;
      const Text norm = Normalise(line);
      if (StartsWith(norm, u"SUB ") || StartsWith(norm, u"FUNCTION ")) inRoutine = true;
      else if (StartsWith(norm, u"END SUB") || StartsWith(norm, u"END FUNCTION")) inRoutine = false;
    }
    if (!blank) out.append(line);
    if (lf == TextView::npos) break;
    out += u'\n';
    start = lf + 1;
  }
  return out;
}

// OPTION ESCAPE counts among the OPTIONs a program starts with: its string
// constants are read with backslash escapes from the first one on.
bool LeadingOptionEscape() {
  for (int i = 1; i <= StatementCount; ++i) {
    if (StatementTable[i].SourceLine < 0) continue;
    SetParseText(StatementTable[i].Text);
    if (ReadName() != u"OPTION"sv) return false;
    if (MatchKeyword(u"ESCAPE")) return true;
  }
  return false;
}

// A closing bracket one too many (StrayClosingBrackets) becomes a blank,
// which keeps every other character where it was in the statement.
void BlankStrayBrackets(StatementRecord& r) {
  for (size_t at : StrayClosingBrackets(r.Text)) {
    if (r.StrayBracketAt < 0) r.StrayBracketAt = int(at);
    r.Text[at] = u' ';
  }
  while (!r.Text.empty() && r.Text.back() == u' ') r.Text.pop_back();
}

// A line past the board's limit is the program's problem at the line it
// starts in (unless an earlier one was found).
void NoteLineTooLong(int sourceLine, bool joined) {
  if (!PrepareProblemMessage.empty()) return;
  PrepareProblemLine = sourceLine;
  const Text limit = IntToText(int64_t(kMaxLineLength));
  PrepareProblemMessage = joined ? u"Line too long when joined with _ (the board allows " + limit +
                                       u" characters in a joined line)"
                                 : u"Line too long (the board allows " + limit + u" characters in a line)";
}

bool IsFilePadding(char16_t c) { return c == 0 || c == 0x1A; }

}  // namespace

bool CommentMarkLeads(TextView line, char16_t first, char16_t second) {
  size_t k = 0;
  while (k < line.size() && IsBlankCode(line[k])) ++k;
  return k + 2 <= line.size() && line[k] == first && line[k + 1] == second &&
         (k + 2 == line.size() || IsBlankCode(line[k + 2]));
}

TextView WithoutFilePadding(TextView text) {
  // Only blanks and line ends may stand between the padding and the end.
  size_t end = text.size();
  size_t padding = TextView::npos;
  while (end > 0 && (IsFilePadding(text[end - 1]) || IsBlankCode(text[end - 1]) || text[end - 1] == u'\n')) {
    --end;
    if (IsFilePadding(text[end])) padding = end;
  }
  return padding == TextView::npos ? text : text.substr(0, padding);
}

void PrepareProgramText(TextView text) {
  ForgetStatementDecodes();
  StatementCount = 0;
  LabelMap.clear();
  for (int k = 1; k <= kFontSlots; ++k) {
    FontTable[k].Width = 0;
    FontTable[k].Bitmap.clear();
  }
  CsubMap.clear();
  EnsureBuiltInFonts();
  for (int k = 1; k <= 8; ++k) FontTable[k] = BuiltInFonts[k];
  PrepareProblemLine = 0;
  PrepareProblemMessage.clear();
  OptionEscape = false;
  DanglingContinuation = 0;
  // A text past what any program may be is not prepared at all: its tables
  // could take far more memory than a program may use.
  Text tooLarge = ProgramTooLargeMessage(u"the library", LibraryText);
  if (tooLarge.empty()) tooLarge = ProgramTooLargeMessage(u"the program", text);
  if (!tooLarge.empty()) {
    PrepareProblemMessage = tooLarge;
    CsubProblems.clear();
    return;
  }
  if (!LibraryText.empty()) {
    Text library = CollectFontAndCsubBlocks(BlankMultiLineComments(WithoutFilePadding(LibraryText), true));
    SplitIntoStatements(library, true);
  }
  CsubProblems.clear();
  SplitIntoStatements(CollectFontAndCsubBlocks(BlankMultiLineComments(WithoutFilePadding(text), false)), false);
  OptionEscape = LeadingOptionEscape();
}

bool IsSingleLineIf(TextView text) {
  // Most statements are no IF: they are told apart without copying the text.
  size_t lead = 0;
  while (lead < text.size() && text[lead] == u' ') ++lead;
  if (text.size() - lead < 2 || UpperChar(text[lead]) != u'I' || UpperChar(text[lead + 1]) != u'F') return false;
  Text t = TrimSpaces(text);
  if (t.size() < 2 || UpperChar(t[0]) != u'I' || UpperChar(t[1]) != u'F') return false;
  if (t.size() > 2 && IsNameCode(t[2])) return false;
  int pos = FindWordOutsideQuotes(t, u"THEN");
  // THEN may be left out before GOTO: "IF x = 1 GOTO 100" is single-line too.
  if (pos == 0) pos = FindWordOutsideQuotes(t, u"GOTO");
  if (pos == 0) return false;
  for (size_t k = pos - 1 + 4; k < t.size(); ++k)
    if (t[k] != u' ') return true;
  return false;
}

void SetStatementColumns(TextView text, int offset) {
  size_t lead = 0;
  while (lead < text.size() && text[lead] == u' ') ++lead;
  PendingStartColumn = offset + int(lead);
  PendingEndColumn = PendingStartColumn + int(TrimSpaces(text).size());
}

bool AppendStatement(TextView text, int sourceLine) {
  Text t = TrimSpaces(text);
  if (t.empty()) return true;
  if (t.size() >= 3 && UpperChar(t[0]) == u'R' && UpperChar(t[1]) == u'E' && UpperChar(t[2]) == u'M' &&
      (t.size() == 3 || t[3] == u' '))
    return true;
  ++StatementCount;
  if (int(StatementTable.size()) <= StatementCount) StatementTable.resize(size_t(StatementCount) * 2 + 1);
  StatementRecord& r = StatementTable[StatementCount];
  r = StatementRecord();
  r.Text = std::move(t);
  BlankStrayBrackets(r);
  r.SourceLine = sourceLine;
  r.StartColumn = PendingStartColumn;
  r.EndColumn = PendingEndColumn;
  return false;
}

void SplitIntoStatements(TextView text, bool library) {
  static const Text kNotLabels[] = {u"ELSE", u"ENDIF", u"LOOP", u"DO", u"NEXT", u"WEND",
                                    u"RETURN", u"END", u"CLS", u"RANDOMIZE", u"PRINT"};
  int counter = 0;
  size_t lineStart = 0;
  Text line;
  std::vector<JoinedPiece> pieces;
  while (lineStart <= text.size() && !PreparationStopped()) {
    if (lineStart == text.size() && counter > 0) break;
    const int firstLine = counter + 1;
    int lines = 1;
    pieces.clear();
    const JoinedRead read = ReadJoinedLine(text, lineStart, line, &pieces, lines, kMaxLineLength);
    counter += lines;
    const int sourceLine = library ? -firstLine : firstLine;
    if (read.TooLong) {
      // Nothing after it is read: the program cannot run, and a line joined
      // from a great many pieces is not read to its end.
      NoteLineTooLong(sourceLine, lines > 1);
      return;
    }
    const bool more = read.More;
    for (char16_t& c : line)
      if (c == u'\t') c = u' ';
    size_t lead = 0;
    while (lead < line.size() && line[lead] == u' ') ++lead;
    int offset = int(lead);
    Text rest = TrimSpaces(line);
    // Line number.
    size_t d = 0;
    while (d < rest.size() && IsDigit(rest[d])) ++d;
    if (d > 0 && (d == rest.size() || rest[d] == u' ')) {
      LabelMap[rest.substr(0, d)] = StatementCount + 1;
      size_t after = d;
      while (after < rest.size() && rest[after] == u' ') ++after;
      offset += int(after);
      rest = rest.substr(after);
      rest = TrimSpaces(rest);
    }
    // Label.
    if (!rest.empty() && IsNameStartCode(rest[0])) {
      size_t n = 0;
      while (n < rest.size() && IsNameCode(rest[n])) ++n;
      if (n < rest.size() && rest[n] == u':') {
        Text name = UpperCase(TextView(rest).substr(0, n));
        bool reserved = false;
        for (const Text& w : kNotLabels) reserved = reserved || w == name;
        if (!reserved && n > kMaxNameLength && PrepareProblemLine == 0) {
          PrepareProblemLine = sourceLine;
          PrepareProblemMessage = u"Label " + name + u" is too long (at most " + IntToText(int64_t(kMaxNameLength)) +
                                  u" characters)";
        }
        if (!reserved && IsReservedKeyword(name) && PrepareProblemLine == 0) {
          PrepareProblemLine = sourceLine;
          PrepareProblemMessage = ReservedNameProblem(name, u"a label");
        }
        if (!reserved) {
          LabelMap[name] = StatementCount + 1;
          size_t after = n + 1;
          while (after < rest.size() && rest[after] == u' ') ++after;
          offset += int(after);
          rest = rest.substr(after);
          rest = TrimSpaces(rest);
        }
      }
    }
    // Statements.
    size_t statementStart = 0;
    // The pieces a statement starts and ends in: statements come left to
    // right, so each search goes on from where the one before stopped.
    size_t startPieces = 0, endPieces = 0;
    CutIntoStatements(rest, [&](Text& current, size_t endPos, bool openString) {
      SetStatementColumns(current, offset + int(statementStart));
      // A string left open at the line's end ends there.
      if (openString) current += u'"';
      // A statement of a joined line is told at the line it starts in, and
      // knows how many of the joined lines after that one it reaches into.
      while (endPieces < pieces.size() && pieces[endPieces].At < size_t(offset) + endPos) ++endPieces;
      while (startPieces < pieces.size() && pieces[startPieces].At <= size_t(PendingStartColumn)) ++startPieces;
      const int endPiece = int(endPieces) - 1;
      const int startPiece = int(startPieces) - 1;
      int statementLine = sourceLine;
      if (startPiece >= 0) {
        const int shift = pieces[size_t(startPiece)].Column - int(pieces[size_t(startPiece)].At);
        PendingStartColumn += shift;
        PendingEndColumn += shift;
        statementLine = sourceLine + (library ? -(startPiece + 1) : startPiece + 1);
      }
      if (!AppendStatement(current, statementLine))
        StatementTable[StatementCount].SpanLines = std::max(0, endPiece - startPiece);
      statementStart = endPos + 1;
    });
    if (read.Dangling) DanglingContinuation = StatementCount;
    if (!more) break;
  }
}

std::vector<Text> StatementsOfLine(TextView line) {
  std::vector<Text> statements;
  CutIntoStatements(line, [&statements](Text& current, size_t, bool openString) {
    if (openString) current += u'"';
    Text statement = TrimSpaces(current);
    if (!statement.empty()) statements.push_back(std::move(statement));
  });
  return statements;
}

Text CollectFontAndCsubBlocks(TextView text) {
  Text out;
  out.reserve(text.size() + 16);
  bool inCsub = false, inFont = false;
  double fontNumber = -1;
  Text hex;
  int lineNumber = 0;
  size_t start = 0;
  for (;;) {
    if (PreparationStopped()) break;
    size_t lf = text.find(u'\n', start);
    TextView line = text.substr(start, lf == TextView::npos ? TextView::npos : lf - start);
    ++lineNumber;
    Text norm = Normalise(line);
    Text replaced;
    bool keep = false;
    if (inCsub) {
      if (StartsWith(norm, u"END") && norm.find(u"CSUB") != Text::npos) {
        inCsub = false;
      } else {
        Text code = TrimSpaces(TextView(norm).substr(0, norm.find(u'\'')));
        size_t p = 0;
        while (p < code.size()) {
          while (p < code.size() && code[p] == u' ') ++p;
          if (p >= code.size()) break;
          size_t e = code.find(u' ', p);
          if (e == Text::npos) e = code.size();
          Text word = code.substr(p, e - p);
          bool ok = word.size() == 8;
          for (char16_t c : word) ok = ok && IsHexDigit(c);
          if (!ok) {
            CsubProblems[IntToText(lineNumber)] =
                u"CSUB: " + word + u" isn't a hex word (the Pico wants 8 hex digits a word, e.g. 47704770): Invalid hex word";
            break;
          }
          p = e;
        }
      }
      replaced = u"'";
    } else if (inFont) {
      if (StartsWith(norm, u"END") && norm.find(u"DEFINEFONT") != Text::npos) {
        inFont = false;
        FinishFontBlock(fontNumber, hex);
      } else {
        for (char16_t c : norm) {
          if (c == u'\'') break;
          if (IsHexDigit(c)) hex += c;
        }
        // "&H" prefixes are skipped: their H is no hex digit, the 0 before it is.
        if (hex.size() > size_t(kMaxProgramSize)) hex.resize(size_t(kMaxProgramSize));
      }
      replaced = u"'";
    } else if (StartsWith(norm, u"CSUB ")) {
      Text name = TrimSpaces(TextView(norm).substr(5));
      name = name.substr(0, name.find_first_of(u" ("));
      CsubMap[name] = lineNumber;
      inCsub = true;
      replaced = u"' " + TrimSpaces(line);
    } else if (StartsWith(norm, u"DEFINEFONT")) {
      fontNumber = ReadFontNumber(TextView(norm).substr(10));
      hex.clear();
      inFont = true;
      replaced = u"' " + TrimSpaces(line);
    } else {
      keep = true;
    }
    if (keep) out.append(line);
    else out += replaced;
    if (lf == TextView::npos) break;
    out += u'\n';
    start = lf + 1;
  }
  return out;
}

void CollectDataItems() {
  DataItemCount = 0;
  DataReadPos = 0;
  DataSavedPositions.clear();
  DataItems.clear();
  DataItemStatement.clear();
  std::vector<Text> items;
  for (int i = 1; i <= StatementCount; ++i) {
    SetParseText(StatementTable[i].Text);
    if (ReadName() != u"DATA"sv) continue;
    SplitArguments(RestOfStatement(), items);
    for (Text& item : items) {
      DataItems.push_back(item);
      DataItemStatement.push_back(i);
      ++DataItemCount;
    }
  }
}

int StatementIndexForLine(int line, int offset) {
  if (line <= 0) return StatementCount + 1;
  for (int i = 1; i <= StatementCount; ++i) {
    if (StatementTable[i].SourceLine >= line) {
      if (StatementTable[i].SourceLine == line) {
        int later = i + offset;
        if (later <= StatementCount && StatementTable[later].SourceLine == line) return later;
      }
      return i;
    }
  }
  return StatementCount + 1;
}

Text LineRefText(int line) {
  if (line >= 0) return u"Line " + IntToText(line);
  return u"Library line " + IntToText(-int64_t(line));
}

int CountLines(TextView text) {
  if (text.empty()) return 0;
  int n = 0;
  for (char16_t c : text) n += c == u'\n';
  if (text.back() != u'\n') ++n;
  return n;
}

int SplitLines(TextView text, std::vector<Text>& lines) {
  int count = CountLines(text);
  if (int(lines.size()) < count + 2) lines.resize(count + 2);
  size_t start = 0;
  for (int k = 1; k <= count; ++k) {
    size_t lf = text.find(u'\n', start);
    lines[k] = Text(text.substr(start, lf == TextView::npos ? TextView::npos : lf - start));
    start = lf == TextView::npos ? text.size() : lf + 1;
  }
  return count;
}

Text StripCommentsAndStrings(TextView text, bool keepStringContents) {
  Text out;
  out.reserve(text.size());
  bool inString = false, inComment = false;
  for (size_t k = 0; k < text.size(); ++k) {
    char16_t c = text[k];
    if (c == u'\r' || c == u'\n') {
      inString = inComment = false;
      out += c;
      continue;
    }
    if (inComment) continue;
    if (inString) {
      if (c == u'"') {
        inString = false;
        out += c;
      } else {
        out += keepStringContents ? c : u' ';
      }
      continue;
    }
    if (c == u'"') {
      inString = true;
      out += c;
      continue;
    }
    if (c == u'\'') {
      inComment = true;
      continue;
    }
    if (RemWordAt(text, k)) {
      inComment = true;
      continue;
    }
    out += c;
  }
  return out;
}

Text JoinContinuedLines(TextView text) {
  Text out;
  out.reserve(text.size());
  Text line;
  size_t start = 0;
  int lines = 0;
  for (;;) {
    const bool more = ReadJoinedLine(text, start, line, nullptr, lines).More;
    out += line;
    if (!more) break;
    out += u'\n';
  }
  return out;
}

void ResetLoader() {
  ForgetStatementDecodes();
  StatementTable.assign(102, StatementRecord());
  StatementCount = 0;
  LabelMap.clear();
  CsubMap.clear();
  CsubProblems.clear();
  DataItems.clear();
  DataItemStatement.clear();
  DataItemCount = 0;
  DataReadPos = 0;
  DataSavedPositions.clear();
  OptionEscape = false;
  DanglingContinuation = 0;
}
