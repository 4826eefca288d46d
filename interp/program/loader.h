// The program loader: program text into the statement table, labels, CSUB
// names, font blocks and DATA items.
#pragma once
#include <map>
#include <unordered_map>
#include <vector>

#include "interp/program/text.h"

struct StatementRecord {
  ::Text Text;         // trimmed, never empty, never REM
  int SourceLine = 0;  // negative for a library line
  int Partner = 0;
  int ChainEnd = 0;
  int EnclosingDo = 0;
  int EnclosingFor = 0;
  int EnclosingSelect = 0;  // the innermost SELECT CASE whose block holds it (its END SELECT too)
  // A FOR whose NEXT names several loops (NEXT j, i): where its own name
  // stands in that list, from 1; 0 for a NEXT of one name or none.
  int ForNameIndex = 0;
  int StartColumn = 0;  // 0-based
  int EndColumn = 0;
  // The lines after SourceLine that the statement goes on into, joined to
  // it by " _" (0 for a statement on one line).
  int SpanLines = 0;
  // Where a closing bracket one too many stood in Text (0-based), which the
  // loader blanked so the run passes over it as the boards do; -1 for none.
  int StrayBracketAt = -1;
};

// Indexed from 1; entry 0 is unused. StatementCount entries are in use.
extern std::vector<StatementRecord> StatementTable;
extern int StatementCount;
extern std::unordered_map<Text, int> LabelMap;
extern std::unordered_map<Text, int> CsubMap;
extern std::map<Text, Text> CsubProblems;

extern std::vector<Text> DataItems;
extern std::vector<int> DataItemStatement;
extern int DataItemCount;
extern int DataReadPos;
// The read positions READ SAVE put aside, the latest last, each taken back
// by a READ RESTORE; at most kMaxReadSaves at once.
extern std::vector<int> DataSavedPositions;
constexpr size_t kMaxReadSaves = 64;
// The program starts with OPTION ESCAPE: its string constants take backslash
// escapes (\n, \q, \065, \&41 ...). Set when the program is prepared.
extern bool OptionEscape;
// The statement on the text's last line when that line ends in " _" with no
// line after it to go on in; 0 when there is none.
extern int DanglingContinuation;
// The board's limit on a program line, and on a line joined from several
// with " _" (the boards' documentation, Implementation Characteristics).
constexpr size_t kMaxLineLength = 255;

void PrepareProgramText(TextView text);
// The text without the NUL bytes or Ctrl-Z (0x1A) that pad the end of a
// file (a transfer's last block, an old editor's end-of-file mark), and
// whatever blanks and line ends stand among them.
TextView WithoutFilePadding(TextView text);
// A line whose text after its leading blanks starts with the two-character
// mark of a multi-line comment ("/*" or "*/"), followed by a blank or the
// line's end: the loader's rule, which the editor's colouring follows too.
bool CommentMarkLeads(TextView line, char16_t first, char16_t second);
void SplitIntoStatements(TextView text, bool library);
// The statements of one typed line (no line number or label), cut as the
// loader cuts a program line: colons, strings, comments, single-line IFs.
std::vector<Text> StatementsOfLine(TextView line);
Text CollectFontAndCsubBlocks(TextView text);
bool AppendStatement(TextView text, int sourceLine);
void SetStatementColumns(TextView text, int offset);
bool IsSingleLineIf(TextView text);
void CollectDataItems();
int StatementIndexForLine(int line, int offset);
Text LineRefText(int line);
int CountLines(TextView text);
int SplitLines(TextView text, std::vector<Text>& lines);
Text StripCommentsAndStrings(TextView text, bool keepStringContents);
// The text with each line that ends in " _" joined to the next, as the
// loader reads it (for sending a program to the board).
Text JoinContinuedLines(TextView text);

// Test support: the table and maps emptied.
void ResetLoader();
