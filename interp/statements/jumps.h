// Jumps, returns and ON: GOTO, GOSUB, RETURN, ON n GOTO / GOSUB, ON KEY,
// ON ERROR, IRETURN, EXIT SUB / FUNCTION, END, CALL, and the SUB, FUNCTION
// and TYPE definitions that the run steps over.
#pragma once
#include "interp/program/text.h"

// Key code 1 to 255 that ON KEY ascii, target waits for (0 none); the
// handler names live with the interrupt scheduler.
extern int OnKeyAscii;

// Makes the run continue at a label or line number.
void FindJumpTarget(TextView text);
// Program statement `statement` run from the form its first run kept
// (KeepStatementForm): a GOTO's or GOSUB's form is its target statement, an
// ON n GOTO / GOSUB's the number of its decoded form. False, with nothing
// done, when it has none yet (its text handler decodes it).
bool RunGotoStatement(uint32_t form);
bool RunGosubStatement(uint32_t form);
bool RunOnJumpStatement(int statement, uint32_t form);
// The program's decodes are forgotten: so are the ON forms.
void ForgetJumpForms();
// A jump to a label or line number that also leaves the SELECT CASE blocks
// it jumps out of (GOTO, ON ... GOTO, a line number after THEN or ELSE).
void GotoTarget(TextView target);
// EXIT SUB, EXIT FUNCTION, END SUB, END FUNCTION.
void ExitRoutine();

// Run start and tests: ON KEY settings cleared.
void ResetJumpState();
