// Vantrel: the application's entry point. The first argument, if any, is a
// program file to open.
#include "ide/startup.h"

int main(int argc, char** argv) { return MainProgram(argc, argv); }
