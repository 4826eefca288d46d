// --deploy: the whole Check and Deploy sequence against a port, headless.
#pragma once
#include "options.h"

// Prints each step's result; 0 when deployed, 1 with the failing step's
// message on standard error.
int RunDriverDeploy(int argc, char** argv, const DriverOptions& options);
