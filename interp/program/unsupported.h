// Constructs of other BASIC dialects (line continuation, block comments,
// #INCLUDE) and firmware forms that Vantrel does not simulate (in-line PIO
// programs among them): found in one statement before the run, so that they
// are refused at their own line instead of running wrongly or failing
// somewhere else. Block matching and the checker share these rules.
#pragma once
#include <vector>

#include "interp/program/text.h"

// The message refusing the text of StatementTable[statement] (a " _" at its
// end is told at the line it stands in); empty when nothing is refused.
// Firmware forms are refused only while the board's command sets are loaded
// (their message names the board) and not during Check and Deploy, which
// lets the board's own words through. Moves the parse cursor.
Text UnsupportedConstruct(int statement);

// The refusal of a firmware command form, its words in capitals joined by
// blanks ("OPTION LCDPANEL CONSOLE"), that the board has and the simulation
// does not carry out; empty for any other form. For a line that runs without
// the check before the run (the command box's).
Text UnsimulatedFormRefusal(const Text& form);

// The refusal of a firmware command form the simulation lacks, for the
// statement whose first word, upper-case, has just been read: the form's
// further words are read from the cursor, which is left where it was. Empty
// for any other statement. Wherever a statement runs (a THEN or ELSE part,
// EXECUTE, the command box) it is refused as at a program line's start.
Text UnsimulatedFormAtCursor(const Text& word);

// Where the statements of a single-line IF's THEN and ELSE parts start in
// its text (0-based): after each THEN and ELSE and each ":" outside strings,
// up to a comment. The statements themselves are not read; for a statement
// that is no single-line IF the places mean nothing.
std::vector<size_t> SingleLineIfPartStarts(TextView statement);

// The statement ends in " _" outside a string: the next line was meant to go on.
bool EndsInLineContinuation(TextView text);

// For a statement of the table that opens a block comment ("/*" outside
// strings), the statement holding its closing "*/" (the last statement when
// none does); 0 for any other statement.
int BlockCommentEnd(int statement);

// For a statement of the table that opens an in-line PIO program
// (".PROGRAM"), the statement of its ".END PROGRAM" (the last statement when
// none follows); 0 for any other statement. Its lines are PIO source, not
// MMBasic statements, so neither the block pairing nor the checker reads them.
int InlinePioProgramEnd(int statement);
