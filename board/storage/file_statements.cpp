// INPUT # and LINE INPUT #: a line of an open file or port given to the
// targets, the whole line to LINE INPUT's one target, or its fields split at
// commas to INPUT's, in order. The statement is decoded once into its form
// (the file number and the targets), which every run runs.
#include "board/storage/file_statements.h"

#include <deque>
#include <vector>

#include "board/storage/com_ports.h"
#include "board/storage/file_table.h"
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
  SetStatementPartParseText(statement, from, source.substr(size_t(from), size_t(size)));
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
    n = FileNumberOfValue(value, false);
  }
  if (n == 0 || !FileNumberIsOpen(n)) return 0;
  if (form.CommaMissing) {
    RaiseError("Expected , after the file number");
    return 0;
  }
  return n;
}

// Gives target `t` field `field` of the line received, or the whole line
// (LINE INPUT, whose one target takes it over).
void StoreInput(ListTarget& t, int statement, Text& received, bool line, int field) {
  VarRef target;
  int scope = 0;
  if (t.Element != nullptr) {
    VariableRecord* desc = nullptr;
    if (!FindElementTarget(*t.Element, statement, target, scope, desc)) return;
  } else {
    target = FindListTarget(t, scope);
    if (target == nullptr) return;
  }
  ValueRecord value;
  if (line && target.Kind() == 1) SetStringResult(value, std::move(received));
  else if (line) MakeNumberValue(value, AnswerNumber(received));
  else if (target.Kind() == 1) SetStringResult(value, AnswerField(received, field));
  else MakeNumberValue(value, AnswerNumber(AnswerField(received, field)));
  AssignVariable(target, value);
}

// What every INPUT # and LINE INPUT # does, from its form: a line read from
// the file number (or a wait for one on a port), given to the targets.
void RunInputFileForm(InputFileForm& form, int statement, TextView source) {
  const FormsInUse<std::deque<InputFileForm>>::Run running(inputFileFormsInUse);
  if (form.Which == InputFileForm::kText) {
    const TextView text = source.substr(size_t(form.TextFrom), size_t(form.End - form.TextFrom));
    if (statement > 0) SetStatementPartParseText(statement, form.TextFrom, text);
    else SetParseText(text);
  }
  const uint32_t generation = ProgramGeneration;
  const int n = form.Which == InputFileForm::kText ? ParseOpenFileNumber() : InputFileNumber(form, statement);
  if (n == 0) return;
  if (form.Which == InputFileForm::kText && !MatchChar(u',')) {
    RaiseError("Expected , after the file number");
    return;
  }
  bool waiting = false;
  Text received = ReadLineFromFile(n, waiting);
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
  const TextView text = source.substr(size_t(form.TextFrom), size_t(form.End - form.TextFrom));
  SetStatementPartParseText(statement, form.TextFrom, text);
  InputTargetsFromText(received, form.Line, field);
}

}  // namespace

void InputFileStatement(TextView text, bool line) {
  auto decode = [line](int statement, TextView source, int from, int size) {
    return DecodeInputFile(statement, source, from, size, line);
  };
  RunFromDecodedText(text, inputFileForms, decode, RunInputFileForm);
}

bool RunInputFileStatement(int statement, uint32_t form) { return RunKeptForm(inputFileForms, statement, form, RunInputFileForm); }

void ForgetInputFileForms() {
  inputFileFormsInUse.SetAside(std::move(inputFileForms));
  inputFileForms.clear();
}
