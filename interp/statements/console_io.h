// PRINT to the console and to file numbers, INPUT and LINE INPUT on the
// console.
#pragma once
#include <cstdint>

#include "interp/expressions/decoded_expr.h"
#include "interp/program/text.h"
#include "interp/values/variables.h"

// PRINT and "?", given the statement's rest: PRINT # to a file or port,
// otherwise to the console, whose whole output is built first and written
// only when no error is pending. A program statement's PRINT (whole or in a
// single-line IF) is decoded into its form the first time and runs from it;
// other text is decoded afresh each time.
void PrintStatement(TextView rest);
// Runs program statement `statement`'s PRINT from form `form`, the number
// its first run kept; false, with nothing done, where there is no such form.
bool RunPrintStatement(int statement, uint32_t form);
// The number of the form kept for the PRINT whose rest is at `base` of
// program statement `statement`, `size` long (a part's); 0 where none is.
uint32_t PrintFormAt(int statement, int base, int size);
// The program's decodes are forgotten: so are the PRINTs' forms.
void ForgetPrintForms();
// The number of an expression's tree as EvalNumber gives it; false after an
// error.
bool RunNumberTree(const TextFreeTree& tree, int statement, double& out);
// INPUT (line false) or LINE INPUT (line true) from the console.
void InputCommand(const Text& text, bool line);
// The answer typed into the console (Enter, not monitoring a real Pico).
// What passes kLongestConsoleAnswer characters is cut there; a string
// variable then refuses more than the board's 255 ("String too long").
void SubmitConsoleInput(const Text& answer);
// The most of an answer the console takes: an answer is a text like any
// other, cut at the longest text a program may hold, as an input box that is
// full takes no more. Whoever feeds answers (the headless runner) keeps no
// more of a line than this.
constexpr int64_t kLongestConsoleAnswer = kMaxTextLength;
// Where the program's cursor stands on the console: the row (from 0; the
// line count for a new line below the last) and the column the next text
// printed starts at, or after the prompt of an INPUT that waits. `rowText`,
// when given, gets the row's text the column counts bytes of.
void ConsoleCursorPlace(int& row, int& column, Text* rowText = nullptr);
// The number an answer field begins with (0 when it begins with none): INPUT
// from the console and from files alike.
double AnswerNumber(TextView text);
// Field `index` (from 1) of an answer split at its commas, trimmed: a field
// that starts with a double quote runs to its closing quote, commas inside
// included, and is taken without its quotes (what follows the closing quote
// is kept after its text). INPUT from the console and from files alike.
Text AnswerField(TextView answer, int index);
