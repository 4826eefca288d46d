// OPEN, CLOSE, SEEK, INPUT # and LINE INPUT # on file numbers, given the
// statement's text without a copy: the interpreter's dispatcher calls these
// once per statement.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

// INPUT #n and LINE INPUT #n, given the text from "#" on. A whole program
// statement keeps its decoded form (its number kept with the statement's
// decode); other text is decoded afresh each time.
void InputFileStatement(TextView text, bool line);
// Program statement `statement`, an INPUT # or LINE INPUT # run before, run
// from the decoded form number `form` its first run kept; false, with
// nothing done, when it has none (a LINE that draws, an INPUT from the
// console).
bool RunInputFileStatement(int statement, uint32_t form);
// OPEN, CLOSE and SEEK, given the text after the word; kept and run from
// their forms as INPUT # is.
void OpenStatement(TextView text);
bool RunOpenStatement(int statement, uint32_t form);
void CloseStatement(TextView text);
bool RunCloseStatement(int statement, uint32_t form);
void SeekStatement(TextView text);
bool RunSeekStatement(int statement, uint32_t form);
// FILES, KILL, RENAME, COPY, MKDIR, RMDIR, CHDIR and DRIVE (`word`), given
// the text after the word; kept and run from their forms as INPUT # is.
void DriveStatement(TextView word, TextView text);
bool RunDriveStatement(int statement, uint32_t form);
// The program's decodes are forgotten: so are the forms of INPUT #, OPEN,
// CLOSE, SEEK and the drive words.
void ForgetInputFileForms();
