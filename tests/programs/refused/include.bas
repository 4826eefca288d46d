PRINT "must not run"
#include "helpers.inc"
