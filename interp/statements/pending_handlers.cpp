// The SUB and FUNCTION tables that block matching fills and the evaluator and
// dispatcher read. Every handler declared in pending_handlers.h lives in its
// own module.
#include "interp/statements/pending_handlers.h"

std::unordered_map<Text, int> SubMap;
std::unordered_map<Text, int> FunctionSet;
