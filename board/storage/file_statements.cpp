// The file statements that run from a form their text is decoded into once:
// OPEN, CLOSE and SEEK (the name, the mode, the file numbers, the position),
// and INPUT # and LINE INPUT #: a line of an open file or port given to the
// targets, the whole line to LINE INPUT's one target, or its fields split
// at commas to INPUT's, in order.
#include "board/storage/file_statements.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "board/storage/com_ports.h"
#include "board/services.h"
#include "board/storage/file_table.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/forms_in_use.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/run/decoded_text.h"
#include "interp/run/exec.h"
#include "interp/statements/console_io.h"
#include "interp/statements/data.h"
#include "interp/values/variables.h"

namespace {

// An INPUT # or LINE INPUT # as its text decoded: its file number (digits,
// a tree, or left to the text) and its targets in order. The first target
// that does not decode (a whole array, a structure member, an element whose
// indexes run a routine, anything followed by more than "," or the end) and
// those after it are read from the text, as is the whole statement where the
// file number has no tree or the text is no program statement's; the text
// reader's results and errors are then the statement's own.
struct InputFileForm {
  enum Channel : uint8_t { kLiteral, kTree, kText } Which = kText;
  bool Line = false;
  bool CommaMissing = false;  // the file number is not followed by ","
  int FileNumber = 0;         // kLiteral's
  TextFreeTree FileTree;      // kTree's
  std::vector<ListTarget> Targets;
  int TextFrom = 0;  // where the text is read from (kText: its "#"); -1 not at all
  int End = 0;       // the end of the statement's rest in its text
};

// The forms of program statements, by number (from 1); forgotten with the
// program's decodes. A FUNCTION the file number's expression calls may load
// another program: the running form is set aside until its run ends.
std::deque<InputFileForm> inputFileForms;
FormsInUse<std::deque<InputFileForm>> inputFileFormsInUse;

// The room of the last line read, lent to each INPUT # in turn so that a
// line costs no allocation of its own; a run inside another (a FUNCTION in
// an index reading a file) finds it lent and starts from nothing. Room past
// a long line's is let go.
Text keptLineRoom;
struct KeptLine {
  KeptLine() { line.swap(keptLineRoom); }
  ~KeptLine() {
    constexpr size_t kKeptLineRoom = 4096;
    if (line.capacity() <= kKeptLineRoom) line.swap(keptLineRoom);
  }
  KeptLine(const KeptLine&) = delete;
  KeptLine& operator=(const KeptLine&) = delete;
  mutable Text line;
};

// The parse text set to the statement's text from `from` to `end`.
void ReadTextFrom(int statement, TextView source, int from, int end) {
  const TextView text = source.substr(size_t(from), size_t(end - from));
  if (statement > 0) SetStatementPartParseText(statement, from, text);
  else SetParseText(text);
}

// INPUT's fields (LINE INPUT's line) from field `field` on, into the targets
// read from the parse text at its cursor, then the statement's end.
void InputTargetsFromText(const Text& received, bool line, int field) {
  for (;; ++field) {
    VarRef target = ParseVariableRef();
    if (ErrorPending || target == nullptr) return;
    ValueRecord value;
    const Text part = line ? received : AnswerField(received, field);
    if (target.Kind() == 1) SetStringResult(value, part);
    else MakeNumberValue(value, AnswerNumber(part));
    AssignVariable(target, value);
    if (ErrorPending || line || !MatchChar(u',')) break;
  }
  if (!ErrorPending) ExpectStatementEnd();
}

// Reads an INPUT # (`line` false) or LINE INPUT # whose text from "#" is at
// `from` of `source`, `size` long, into its form; program statement
// `statement`, or 0 for other text.
InputFileForm DecodeInputFile(int statement, TextView source, int from, int size, bool line) {
  InputFileForm form;
  form.Line = line;
  form.End = from + size;
  form.TextFrom = from;
  if (statement < 1) return form;
  ReadTextFrom(statement, source, from, from + size);
  MatchChar(u'#');
  SkipSpaces();
  if (LiteralFileNumberAtCursor(form.FileNumber)) form.Which = InputFileForm::kLiteral;
  else if ((form.FileTree = ExpressionTreeHere()).Tree != nullptr) form.Which = InputFileForm::kTree;
  else return form;
  if (!MatchChar(u',')) {
    form.CommaMissing = true;
    return form;
  }
  form.TextFrom = DecodeListTargets(form.Targets, line);
  return form;
}

// The open file number the form names; 0 after an error.
int InputFileNumber(const InputFileForm& form, int statement) {
  int n = form.FileNumber;
  if (form.Which == InputFileForm::kTree) {
    double value = 0;
    if (!RunNumberTree(form.FileTree, statement, value)) return 0;
    n = OpenFileNumberOfValue(value);
    if (n == 0) return 0;
  } else if (n == 0 || !FileNumberIsOpen(n)) {
    return 0;
  }
  if (form.CommaMissing) {
    RaiseError("Expected , after the file number");
    return 0;
  }
  return n;
}

// Gives target `t` field `field` of the line received, or the whole line
// (LINE INPUT, whose one target takes it over).
void StoreInput(ListTarget& t, int statement, Text& received, bool line, int field) {
  int scope = 0;
  VarRef target = FindListTargetRef(t, statement, scope);
  if (target == nullptr) return;
  if (line && target.Kind() == 1) {
    // The one target takes the line over.
    AssignVariableText(target, received);
    received.clear();
    return;
  }
  ValueRecord value;
  if (line) MakeNumberValue(value, AnswerNumber(received));
  else if (target.Kind() == 1) SetStringResult(value, AnswerField(received, field));
  else MakeNumberValue(value, AnswerNumber(AnswerField(received, field)));
  AssignVariable(target, value);
}

// What every INPUT # and LINE INPUT # does, from its form: a line read from
// the file number (or a wait for one on a port), given to the targets.
void RunInputFileForm(InputFileForm& form, int statement, TextView source) {
  const FormsInUse<std::deque<InputFileForm>>::Run running(inputFileFormsInUse);
  if (form.Which == InputFileForm::kText) ReadTextFrom(statement, source, form.TextFrom, form.End);
  const uint32_t generation = ProgramGeneration;
  const int n = form.Which == InputFileForm::kText ? ParseOpenFileNumber() : InputFileNumber(form, statement);
  if (n == 0) return;
  if (form.Which == InputFileForm::kText && !MatchChar(u',')) {
    RaiseError("Expected , after the file number");
    return;
  }
  bool waiting = false;
  const KeptLine kept;
  Text& received = kept.line;
  ReadLineFromFile(n, waiting, received);
  if (ErrorPending) return;
  if (waiting) return WaitForComLine(FileTable[n].Port);
  ComLineAwaited = 0;
  if (form.Which == InputFileForm::kText) return InputTargetsFromText(received, form.Line, 1);
  if (ProgramGeneration != generation) return;
  int field = 1;
  for (ListTarget& t : form.Targets) {
    StoreInput(t, statement, received, form.Line, field++);
    if (ErrorPending) return;
  }
  if (form.TextFrom < 0) return;
  ReadTextFrom(statement, source, form.TextFrom, form.End);
  InputTargetsFromText(received, form.Line, field);
}


// ---- OPEN and CLOSE -------------------------------------------------------

// A file number as OPEN and CLOSE write it, "#" optional: digits (kept as
// the number) or an expression (kept as a tree). One with neither is read
// from its text, from From on, when it runs; so is what follows it.
struct FileNumberPiece {
  int Literal = 0;
  TextFreeTree Tree;
  int From = 0;  // in the statement's text
  bool Kept() const { return Literal != 0 || Tree.Tree != nullptr; }
};

// What follows OPEN's name on one of its two ways (a port's, a file's):
// where its reading stops with an error, its mode, its file number and
// where text is left after it (-1 for none).
struct OpenTail {
  enum Stop : uint8_t { kRead, kNoFor, kNoMode, kNoAs } Stop = kRead;
  int Mode = 0;
  FileNumberPiece Number;
  int TextLeftAt = -1;
};

// An OPEN as its text decoded: the name's tree, and both ways on from it,
// since which one the name takes is known only once it has its value. A
// name with no tree is read from its text when it runs, and what follows it
// decoded then.
struct OpenForm {
  TextFreeTree Name;
  int NameFrom = 0;
  int End = 0;
  bool TailsKept = false;
  OpenTail Port, File;
};

// A CLOSE as its text decoded: its file numbers in order. Text left after
// the last kept one (ListLeftAt, -1 none) is read when it runs: a number
// with no tree and what follows it (LeftAtNumber), or what stands where ","
// or the end should.
struct CloseForm {
  bool Empty = false;  // nothing after CLOSE
  bool LeftAtNumber = false;
  std::vector<FileNumberPiece> Numbers;
  int ListLeftAt = -1;
  int End = 0;
};

std::deque<OpenForm> openForms;
FormsInUse<std::deque<OpenForm>> openFormsInUse;
std::deque<CloseForm> closeForms;

// Where the parse cursor stands in the statement's text: `base` is where
// the parse text starts in it.
int CursorAt(int base) { return base + ParsePos - 1; }

// The file number at the cursor: digits, a tree (program statements only),
// or neither, the cursor then left at its start.
FileNumberPiece DecodeFileNumber(int statement, int base) {
  FileNumberPiece piece;
  SkipSpaces();
  piece.From = CursorAt(base);
  const int start = ParsePos;
  MatchChar(u'#');
  SkipSpaces();
  if (LiteralFileNumberAtCursor(piece.Literal)) return piece;
  if (statement > 0) piece.Tree = ExpressionTreeHere();
  if (!piece.Kept()) ParsePos = start;
  return piece;
}

// A kept file number's value, as ParseFileNumber gives it; 0 after an
// error.
int RunFileNumber(const FileNumberPiece& piece, int statement, TextView source, int end) {
  if (piece.Literal != 0) return piece.Literal;
  double value = 0;
  if (!RunKeptNumber(piece.Tree, statement, value)) {
    // A tree too deep where it runs: its text gives the error.
    ReadTextFrom(statement, source, piece.From, end);
    return ParseFileNumber();
  }
  if (ErrorPending) return 0;
  return FileNumberOfValue(value, false);
}

// OPEN's way on from the cursor after the name: a port's ("AS" at once) or
// a file's ("FOR" and the mode first), up to the statement's end.
OpenTail DecodeOpenTail(int statement, int base, bool port) {
  OpenTail tail;
  if (!port) {
    if (!MatchKeyword(u"FOR")) {
      tail.Stop = OpenTail::kNoFor;
      return tail;
    }
    if (MatchKeyword(u"INPUT")) tail.Mode = kModeInput;
    else if (MatchKeyword(u"OUTPUT")) tail.Mode = kModeOutput;
    else if (MatchKeyword(u"APPEND")) tail.Mode = kModeAppend;
    else if (MatchKeyword(u"RANDOM")) tail.Mode = kModeRandom;
    else {
      tail.Stop = OpenTail::kNoMode;
      return tail;
    }
  }
  if (!MatchKeyword(u"AS")) {
    tail.Stop = OpenTail::kNoAs;
    return tail;
  }
  tail.Number = DecodeFileNumber(statement, base);
  if (tail.Number.Kept() && !AtStatementEnd()) tail.TextLeftAt = CursorAt(base);
  return tail;
}

// Both of OPEN's ways from the cursor after the name.
void DecodeOpenTails(OpenForm& form, int statement, int base) {
  const int afterName = ParsePos;
  form.Port = DecodeOpenTail(statement, base, true);
  ParsePos = afterName;
  form.File = DecodeOpenTail(statement, base, false);
  form.TailsKept = true;
}

// Reads an OPEN whose text after the word is at `from` of `source`, `size`
// long, into its form; program statement `statement`, or 0 for other text.
OpenForm DecodeOpen(int statement, TextView source, int from, int size) {
  OpenForm form;
  form.NameFrom = from;
  form.End = from + size;
  ReadTextFrom(statement, source, from, form.End);
  if (statement < 1) return form;
  form.Name = ExpressionTreeHere();
  if (form.Name.Tree != nullptr) DecodeOpenTails(form, statement, from);
  return form;
}

// The rest of OPEN once the name has its value, on the way the name takes:
// its errors in the order the text gives them, then the opening.
void RunOpenTail(const OpenTail& tail, const Text& name, int port, int statement, TextView source, int end) {
  if (tail.Stop == OpenTail::kNoFor) return RaiseOpenNeedsFor(name);
  if (tail.Stop == OpenTail::kNoMode) return RaiseError("Expected INPUT, OUTPUT, APPEND or RANDOM");
  if (tail.Stop == OpenTail::kNoAs) return RaiseError("Expected AS #n");
  int n = 0;
  if (tail.Number.Kept()) {
    n = RunFileNumber(tail.Number, statement, source, end);
    if (n == 0) return;
    if (tail.TextLeftAt >= 0) {
      ReadTextFrom(statement, source, tail.TextLeftAt, end);
      ExpectStatementEnd();
    }
  } else {
    ReadTextFrom(statement, source, tail.Number.From, end);
    n = ParseFileNumber();
    if (n == 0) return;
    ExpectStatementEnd();
  }
  if (ErrorPending) return;
  OpenFileNumber(n, name, tail.Mode, port);
}

// What every OPEN does, from its form: the name worked out, then a port or
// a file opened as the file number.
void RunOpenForm(const OpenForm& form, int statement, TextView source) {
  const FormsInUse<std::deque<OpenForm>>::Run running(openFormsInUse);
  Text name;
  OpenForm read;  // the tails, for a name read from its text
  const OpenForm* tails = &form;
  if (form.Name.Tree != nullptr) {
    ValueRecord value;
    RunStatementTree(form.Name, statement, value);
    if (ErrorPending || !ExpectedString(value)) return;
    name = std::move(value.MutableStr());
  } else {
    ReadTextFrom(statement, source, form.NameFrom, form.End);
    name = EvalStringExpr();
    if (ErrorPending) return;
    DecodeOpenTails(read, 0, form.NameFrom);
    tails = &read;
  }
  int port = 0;
  const bool com = IsComName(name, port);
  RunOpenTail(com ? tails->Port : tails->File, name, com ? port : 0, statement, source, form.End);
}

// Reads a CLOSE whose text after the word is at `from` of `source`, `size`
// long, into its form: each file number kept while the text allows.
CloseForm DecodeClose(int statement, TextView source, int from, int size) {
  CloseForm form;
  form.End = from + size;
  ReadTextFrom(statement, source, from, form.End);
  if (AtStatementEnd()) {
    form.Empty = true;
    return form;
  }
  for (;;) {
    FileNumberPiece piece = DecodeFileNumber(statement, from);
    if (!piece.Kept()) {
      form.ListLeftAt = piece.From;
      form.LeftAtNumber = true;
      return form;
    }
    form.Numbers.push_back(std::move(piece));
    if (MatchChar(u',')) continue;
    if (!AtStatementEnd()) form.ListLeftAt = CursorAt(from);
    return form;
  }
}

// What every CLOSE does, from its form: each file number closed in turn,
// then the list's end checked; the Storage panel shown anew after a file
// written.
void RunCloseForm(const CloseForm& form, int statement, TextView source) {
  if (form.Empty) return RaiseError("CLOSE needs a file number, e.g. CLOSE #1");
  bool wrote = false;
  bool closing = true;
  for (const FileNumberPiece& piece : form.Numbers) {
    const int n = RunFileNumber(piece, statement, source, form.End);
    closing = n != 0 && FileNumberIsOpen(n) && CloseFileNumber(n, wrote);
    if (!closing) break;
  }
  if (closing && form.ListLeftAt >= 0) {
    ReadTextFrom(statement, source, form.ListLeftAt, form.End);
    // Left at a number with no tree: it and the rest of the list are read
    // here; left elsewhere, the text there is what ends the statement.
    if (!form.LeftAtNumber) {
      ExpectStatementEnd();
    } else {
      do {
        const int n = ParseOpenFileNumber();
        if (n == 0 || !CloseFileNumber(n, wrote)) break;
      } while (MatchChar(u','));
      if (!ErrorPending) ExpectStatementEnd();
    }
  }
  if (wrote) RefreshStoragePanel();
}

// A SEEK as its text decoded: the file number, whether "," follows it, and
// the position's tree. What the form keeps no tree of is read from its text
// when it runs, from there on.
struct SeekForm {
  FileNumberPiece Number;
  bool CommaMissing = false;
  TextFreeTree Position;
  int PositionFrom = 0;
  int TextLeftAt = -1;  // text after the position: the syntax error's place
  int End = 0;
};

std::deque<SeekForm> seekForms;

// Reads a SEEK whose text after the word is at `from` of `source`, `size`
// long, into its form.
SeekForm DecodeSeek(int statement, TextView source, int from, int size) {
  SeekForm form;
  form.End = from + size;
  ReadTextFrom(statement, source, from, form.End);
  form.Number = DecodeFileNumber(statement, from);
  if (!form.Number.Kept()) return form;
  if (!MatchChar(u',')) {
    form.CommaMissing = true;
    return form;
  }
  SkipSpaces();
  form.PositionFrom = CursorAt(from);
  form.Position = ExpressionTreeHere();
  if (form.Position.Tree != nullptr && !AtStatementEnd()) form.TextLeftAt = CursorAt(from);
  return form;
}

// What every SEEK does, from its form: the open file number, its ",", the
// position, the statement's end, then the move.
void RunSeekForm(const SeekForm& form, int statement, TextView source) {
  const bool kept = form.Number.Kept();
  int n = 0;
  if (kept) {
    n = RunFileNumber(form.Number, statement, source, form.End);
    if (n == 0 || !FileNumberIsOpen(n)) return;
  } else {
    ReadTextFrom(statement, source, form.Number.From, form.End);
    n = ParseOpenFileNumber();
    if (n == 0) return;
  }
  if (kept ? form.CommaMissing : !MatchChar(u',')) return RaiseError("Expected ,");
  double value = 0;
  if (kept && RunKeptNumber(form.Position, statement, value)) {
    if (ErrorPending) return;
    if (form.TextLeftAt >= 0) {
      ReadTextFrom(statement, source, form.TextLeftAt, form.End);
      ExpectStatementEnd();
    }
  } else {
    if (kept) ReadTextFrom(statement, source, form.PositionFrom, form.End);
    value = EvalNumber();
    if (ErrorPending) return;
    ExpectStatementEnd();
  }
  if (ErrorPending) return;
  SeekFileNumber(n, value);
}

// ---- The drive words -------------------------------------------------------

// FILES, KILL, RENAME, COPY, MKDIR, RMDIR, CHDIR or DRIVE as its text
// decoded: the name's tree (none for FILES alone, whose pattern is "*"), and
// for RENAME and COPY whether AS or TO follows it and the second name's
// tree. A name with no tree is read from its text when it runs, and all
// that follows it there; TextLeftAt is where text stands that should have
// ended the statement.
struct DriveForm {
  TextView Word;  // one of kDriveWords
  bool Two = false;            // RENAME, COPY
  bool Empty = false;          // nothing after the word
  bool JointMissing = false;
  TextFreeTree Name, Second;
  int NameFrom = 0, SecondFrom = 0;
  int TextLeftAt = -1;
  int End = 0;
};

constexpr TextView kDriveWords[] = {u"FILES", u"KILL", u"RENAME", u"COPY", u"MKDIR", u"RMDIR", u"CHDIR", u"DRIVE"};

std::deque<DriveForm> driveForms;
FormsInUse<std::deque<DriveForm>> driveFormsInUse;

// RENAME's and COPY's word between the names.
const char16_t* DriveJoint(const DriveForm& form) { return form.Word == u"RENAME" ? u"AS" : u"TO"; }

// Reads a drive word's text after the word (at `from` of `source`, `size`
// long) into its form; program statement `statement`, or 0 for other text.
DriveForm DecodeDriveWord(TextView word, int statement, TextView source, int from, int size) {
  DriveForm form;
  form.Word = *std::find(std::begin(kDriveWords), std::end(kDriveWords) - 1, word);
  form.Two = word == u"RENAME" || word == u"COPY";
  form.NameFrom = from;
  form.End = from + size;
  ReadTextFrom(statement, source, from, form.End);
  if (word == u"FILES" && AtStatementEnd()) {
    form.Empty = true;
    return form;
  }
  if (statement < 1 || (form.Name = ExpressionTreeHere()).Tree == nullptr) return form;
  if (form.Two) {
    if (!MatchKeyword(DriveJoint(form))) {
      form.JointMissing = true;
      return form;
    }
    SkipSpaces();
    form.SecondFrom = CursorAt(from);
    if ((form.Second = ExpressionTreeHere()).Tree == nullptr) return form;
  }
  if (!AtStatementEnd()) form.TextLeftAt = CursorAt(from);
  return form;
}

// A name of the form: its tree's value, or read from the text at `from`
// (`text` then set: the rest of the statement is read there too).
bool DriveName(const TextFreeTree& tree, int from, const DriveForm& form, int statement, TextView source, bool& text,
               Text& name) {
  if (text || tree.Tree == nullptr) {
    if (!text) ReadTextFrom(statement, source, from, form.End);
    text = true;
    name = EvalStringExpr();
    return !ErrorPending;
  }
  const uint32_t generation = ProgramGeneration;
  ValueRecord value;
  RunStatementTree(tree, statement, value);
  if (ErrorPending || !ExpectedString(value) || ProgramGeneration != generation) return false;
  name = std::move(value.MutableStr());
  return true;
}

// What every drive word does, from its form: the names worked out and the
// text's end checked in the text's order, then the word's work.
void RunDriveForm(const DriveForm& form, int statement, TextView source) {
  const FormsInUse<std::deque<DriveForm>>::Run running(driveFormsInUse);
  Text name = u"*", second;
  bool text = false;
  if (!form.Empty && !DriveName(form.Name, form.NameFrom, form, statement, source, text, name)) return;
  if (form.Two) {
    if (text ? !MatchKeyword(DriveJoint(form)) : form.JointMissing)
      return RaiseError(u"Expected " + Text(DriveJoint(form)) + u" and the new name");
    if (!DriveName(form.Second, form.SecondFrom, form, statement, source, text, second)) return;
  }
  if (!text && form.TextLeftAt >= 0) {
    ReadTextFrom(statement, source, form.TextLeftAt, form.End);
    text = true;
  }
  if (text) ExpectStatementEnd();
  if (ErrorPending) return;
  if (form.Word == u"FILES") return ListDriveFiles(std::move(name));
  RunDriveWord(form.Word, name, second);
}

}  // namespace

void InputFileStatement(TextView text, bool line) {
  auto decode = [line](int statement, TextView source, int from, int size) {
    return DecodeInputFile(statement, source, from, size, line);
  };
  RunFromDecodedText(text, inputFileForms, decode, RunInputFileForm);
}

bool RunInputFileStatement(int statement, uint32_t form) { return RunKeptForm(inputFileForms, statement, form, RunInputFileForm); }

void DriveStatement(TextView word, TextView text) {
  auto decode = [word](int statement, TextView source, int from, int size) {
    return DecodeDriveWord(word, statement, source, from, size);
  };
  RunFromDecodedText(text, driveForms, decode, RunDriveForm);
}

bool RunDriveStatement(int statement, uint32_t form) { return RunKeptForm(driveForms, statement, form, RunDriveForm); }

void ForgetInputFileForms() {
  inputFileFormsInUse.SetAside(std::move(inputFileForms));
  inputFileForms.clear();
  openFormsInUse.SetAside(std::move(openForms));
  openForms.clear();
  closeForms.clear();
  seekForms.clear();
  driveFormsInUse.SetAside(std::move(driveForms));
  driveForms.clear();
}

void OpenStatement(TextView text) { RunFromDecodedText(text, openForms, DecodeOpen, RunOpenForm); }

bool RunOpenStatement(int statement, uint32_t form) { return RunKeptForm(openForms, statement, form, RunOpenForm); }

void CloseStatement(TextView text) { RunFromDecodedText(text, closeForms, DecodeClose, RunCloseForm); }

bool RunCloseStatement(int statement, uint32_t form) { return RunKeptForm(closeForms, statement, form, RunCloseForm); }

void SeekStatement(TextView text) { RunFromDecodedText(text, seekForms, DecodeSeek, RunSeekForm); }

bool RunSeekStatement(int statement, uint32_t form) { return RunKeptForm(seekForms, statement, form, RunSeekForm); }
