// Help > What works: the built-in overview of what the simulator carries out.
// The window shows WhatWorksText(); the two word lists come from the same
// built-in lists the checker uses.
#pragma once
#include <vector>

#include "interp/program/text.h"

struct WhatWorksSection {
  Text heading;
  // Ready-made lines (the word lists) or items to be wrapped.
  Text body;
};

// The twelve sections, in order, with their bodies as CR LF lines.
std::vector<WhatWorksSection> WhatWorksSections();
// The whole text, lines separated by CR LF.
Text WhatWorksText();
// One item as lines of at most `width` characters: the first indented 4
// blanks, continuation lines 8, each ended by CR LF.
Text WrapHelpItem(TextView item, size_t width = 78);
