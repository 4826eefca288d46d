// The argument list of a device command (a drawing word, say), read through
// one cursor. At a place in a program statement the list is split once, at
// its first run: each argument's expression kept as a text-free tree, the
// arguments left empty marked. Later runs read the kept list and no text.
// Anywhere else (EXECUTE, the command box, text built at run time), and from
// the first argument the kept list cannot serve on (one with no text-free
// tree, text after an expression), the cursor reads the parse text, exactly
// as the parse functions it stands for read it: one handler, the same
// results and errors either way.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "interp/expressions/decoded_expr.h"
#include "interp/program/text.h"

struct KeptArguments;
struct ListTarget;
class VarRef;
struct VariableRecord;

// One argument of a row of numbers standing for an argument list (a shape
// of a drawing word's array form, written out): a number, or left empty.
struct RowArgument {
  double Number = 0;
  bool Empty = true;
};

// A kept text-free tree of program statement `statement` run for a number,
// as EvalNumber gives it (0 after its error); false, with nothing run, where
// the tree cannot serve (none, or too deep here): the text then reads it.
bool RunKeptNumber(const TextFreeTree& tree, int statement, double& number);
// Whether `text` holds "(" and ")" with nothing but blanks between, as every
// whole array written as an argument does: most argument lists have none,
// and are told so with one quick pass.
bool HoldsEmptyBrackets(TextView text);

// ReadName at the parse cursor for a command's sub-command word (WRITE,
// TONE): at a place in a program statement the word is read once and kept,
// later runs move the cursor past it as ReadName does and read no text.
const Text& ReadKeptName();
// ReadKeptName for a word that picks its statement's handler: `classify`
// tells the word's number once per place, kept with the word, so later
// runs neither compare the word nor read text. The word is copied into
// `word` (the handler may run code that keeps other places' words).
int ReadKeptWordCode(int (*classify)(const Text&), Text& word);
// One of `words` (upper-case keywords) at the parse cursor, as MatchKeyword
// tries each in turn, its name kept at its place by ReadKeptName: its index
// in `words`, or -1 with the cursor left where it was. A sub-command's word
// or one leading a command's arguments without a comma (FFT's INVERSE,
// PID's START, PLAY NOTE's ON): later runs compare the kept name and read
// no text. Words tried in turn are one list, so one look-up serves them.
int MatchKeptWord(std::initializer_list<TextView> words);
// ExpectStatementEnd() at the parse cursor, for a word that takes nothing
// after it (PLAY STOP, SPI CLOSE): read through the list kept there.
void ExpectKeptEnd();

class CommandArguments {
 public:
  // The arguments from the parse cursor to the end of the parse text (the
  // handler's rest, set as the parse text).
  CommandArguments();
  // The arguments of a row of numbers, read as the text "5,,7" that writes
  // the row out (each number so that reading it back gives the same value)
  // would be read; that text is made and read only from the first place a
  // number cannot serve (one that is not finite, an empty argument asked
  // for a value, a fault).
  explicit CommandArguments(const std::vector<RowArgument>& row);
  CommandArguments(const CommandArguments&) = delete;
  CommandArguments& operator=(const CommandArguments&) = delete;

  // A number, as EvalNumber reads it (0 after an error).
  double Number();
  // A number rounded to the nearest whole number, halves away from zero.
  int64_t Rounded();
  // A text, as EvalStringExpr reads it (empty after an error).
  Text String();
  // A number or a text, as EvalExpression reads it.
  void Value(ValueRecord& value);
  // MatchChar(','), ExpectComma(usage), PeekCode(), AtStatementEnd() and
  // ExpectStatementEnd() at the cursor.
  bool MatchComma();
  bool ExpectComma(TextView usage);
  char16_t Peek();
  bool AtEnd();
  void ExpectEnd();
  // MatchKeyword(keyword) at the cursor, for a keyword of letters.
  bool MatchWord(TextView keyword);
  // The argument at the cursor when it is a name standing alone in a kept
  // list (GP2, say), upper-cased; empty anywhere else. PassWord() moves the
  // cursor past it.
  TextView LoneWord() const;
  // The name the argument at the cursor starts with in a kept list,
  // upper-cased (LINE's GRAPH); empty anywhere else.
  TextView LeadingWord() const;
  void PassWord() { after_ = true; }
  // A word written as an argument (PLAY SOUND's L, R, B, a buffer's F),
  // as ReadName reads it.
  Text Name();
  // An interrupt's routine written as an argument, as ReadInterruptTarget
  // reads it.
  Text InterruptTarget();
  // The last argument of a kept list when it is a name standing alone,
  // upper-cased, and how many arguments the list holds; empty and 0 where
  // no list is kept.
  TextView LastWord(size_t& count) const;
  // At a kept argument written "name()" (a whole array): true, with its
  // name as ReadName reads it, the record a look-up of "name()" finds in its
  // scope's map (null, with no error raised, where none is found) and that
  // scope; the cursor stays (PassWord() moves it past). False anywhere
  // else: the handler reads the text.
  bool PeekWholeArray(const Text*& name, VariableRecord*& record, int& scope) const;
  // Whether the argument at the cursor starts with "name()" (a whole
  // array, or one with more written after it), as IsWholeArrayArg tells
  // it at the text; told from the kept list without reading text.
  bool LeadsWithWholeArray();
  // The whole array argument at the cursor, as ParseArrayArg reads it (its
  // record in its scope's map, its errors, LastArrayName set); a kept one
  // is found through PeekWholeArray.
  VariableRecord* WholeArray(int& scope);
  // A whole numeric array argument copied out in flat order, as
  // GetNumericArrayArg reads it; its element count, or -1 after an error.
  int64_t NumericArray(std::vector<double>& out);
  // MatchChar('#') at the cursor, for a number written after "#" (BLIT's
  // buffer): a kept argument written "#" and a number runs the number's tree.
  bool MatchHash();
  // Numbers in a row, the commas between them taken where they are there.
  bool Loose(int64_t* out, int count);
  // Required numbers separated by commas; a missing comma raises the usage.
  bool Required(int64_t* out, int count, TextView usage);
  // An optional argument after its comma, left at its default when the
  // comma is followed by another comma or by the end. False when no comma
  // follows (the arguments have ended) or an error is pending.
  bool Optional(int64_t& value);
  // Whether the cursor still reads a kept list (false once it reads the
  // text, and anywhere no list is kept).
  bool Kept() const { return kept_ != nullptr; }
  // Whether the argument at the cursor is kept as an expression's tree, so
  // that Number, String and Value run it without reading text.
  bool TreeHere() const;
  // Whether the list was split with empty brackets in it (a whole array may
  // stand there); always true where no list is kept.
  bool MayHoldArrays() const { return mayHoldArrays_; }
  // From here on, the parse text at the place the cursor stands, for a
  // handler that reads something other than the above (a word, a text).
  void ReadTextFromHere();
  // A variable or element to store into written as the argument at the
  // cursor (a READ's target), as ParseVariableRef reads it (null after an
  // error): a kept argument that decodes as a list target (a plain
  // variable, an element whose indexes run no routine) is found through it
  // and reads no text. TargetHere tells whether the argument is one.
  VarRef Target();
  bool TargetHere();

 private:
  // Number's way for all but a kept tree that serves, and the other
  // steps' ways where no list is kept, out of line so that the kept
  // list's way keeps few registers.
  double OtherNumber();
  [[gnu::noinline]] bool UnkeptMatchComma();
  [[gnu::noinline]] char16_t UnkeptPeek();
  [[gnu::noinline]] bool UnkeptAtEnd();
  [[gnu::noinline]] bool UnkeptMatchWord(TextView keyword);
  [[gnu::noinline]] char16_t PeekPastHash();
  // The row's own steps, for the cursor of a row.
  bool RowNumber(double& number);
  bool RowMatchComma();
  char16_t RowPeek() const;
  bool RowAtEnd() const { return after_ && size_t(slot_) + 1 >= row_->size(); }
  void RowTextFromHere();
  ListTarget* KeptTarget();

  const KeptArguments* kept_ = nullptr;
  const std::vector<RowArgument>* row_ = nullptr;
  int statement_ = 0;
  int start_ = 0;       // the parse cursor the list starts at
  int slot_ = 0;        // the argument the cursor is in
  bool after_ = false;  // past its expression (an empty argument: always)
  int hashPassed_ = 0;  // one more than the argument whose "#" the cursor has passed
  bool mayHoldArrays_ = true;
};
