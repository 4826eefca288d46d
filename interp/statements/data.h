// READ and RESTORE over the DATA items the loader collected before the run.
// (ReadCommand and RestoreCommand are declared with the other statement
// handlers in interp/statements/pending_handlers.h.)
#pragma once
#include "interp/program/text.h"

// The 0-based index of the first item at or after the statement given
// (DataItemCount when none).
int FirstDataItemFrom(int statement);
