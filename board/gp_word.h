// A pin written as its GP name, told from a word standing alone in a kept
// argument list (CommandArguments::LoneWord).
#pragma once
#include "interp/program/text.h"

// Whether the word (upper-cased) is "GP" and one or more digits.
bool IsGpWord(TextView word);
