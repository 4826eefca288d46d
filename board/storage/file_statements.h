// INPUT on file numbers, given the statement's text without a
// copy: the interpreter's dispatcher calls these once per statement.
#pragma once
#include "interp/program/text.h"

// INPUT #n and LINE INPUT #n, given the text from "#" on.
void InputFileStatement(TextView text, bool line);
