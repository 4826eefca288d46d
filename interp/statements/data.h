// READ and RESTORE over the DATA items the loader collected before the run.
// (ReadCommand and RestoreCommand are declared with the other statement
// handlers in interp/statements/pending_handlers.h.)
#pragma once
#include "interp/program/text.h"

// The 0-based index of the first item at or after the statement given
// (DataItemCount when none).
int FirstDataItemFrom(int statement);

// Program statement `statement`, a READ run before, run from the decoded
// form number `form` its first run kept (KeepStatementForm); false, with
// nothing done, when it has none.
bool RunReadStatement(int statement, uint32_t form);
// Program statement `statement`, a RESTORE, run from the decoded form
// number `form` its first run kept (KeepStatementForm); false, with nothing
// done, when it has none yet (its text handler decodes it).
bool RunRestoreStatement(int statement, uint32_t form);
// The program changed: every READ and RESTORE is decoded afresh.
void ForgetReadForms();
