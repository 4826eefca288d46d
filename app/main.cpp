// Vantrel: the application's entry point. The first argument, if any, is a
// program file to open. The event loop, which runs the interpreter, runs on a
// thread with a stack large enough for the deepest legal program; the font
// configuration is read meanwhile on a side thread.
#include "ide/startup.h"
#include "interp/run/program_stack.h"
#include "platform/platform.h"

// The read starts before the process's static objects are made, which it
// does not need, so that the two overlap.
__attribute__((constructor(101))) static void StartReadingFonts() { StartSideWork(plat::ReadFontsAhead()); }

int main(int argc, char** argv) {
  return RunWithProgramStack([argc, argv] { return MainProgram(argc, argv); });
}
