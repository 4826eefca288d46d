// Any text as a whole program, run through the run control for a bounded
// number of slices on a simulated clock; INPUT gets an answer, files land in
// a scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/services.h"
#include "interp/statements/console_io.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "interp/run/runctl.h"

namespace {

struct FuzzIde : IdeLink {
  Text program;
  int pumps = 0;
  Text GetCodeText() override { return program; }
  // A FUNCTION that never returns keeps the windows served from its own
  // loop: stop the run there as the user would, after a bounded while.
  void ServeEvents() override {
    if (++pumps > 40) StopRunningProgram(u"Stopped");
  }
  bool LoadProgramIntoEditor(const Text&, const std::string&, TextEncoding) override { return false; }
};

FuzzIde ide;

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  char folder[] = "/tmp/vantrel-fuzz-XXXXXX";
  if (mkdtemp(folder) != nullptr) {
    DriveAPath = std::string(folder) + "/";
    setenv("VANTREL_FLASH_DIR", folder, 1);
  }
  SetIdeLink(&ide);
  UseSimulatedClock(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;
  SetUpOnce();
  ide.program = DecodeTextFileBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  ide.pumps = 0;
  if (RunProgram()) {
    for (int slice = 0; slice < 40 && RunState != kStopped; ++slice) {
      if (RunState == kWaitingInput) SubmitConsoleInput(u"1,2");
      RunTimeSlice();
      AdvanceSimulatedClock(RunState == kTimedWait ? 50 : 1);
    }
    StopRunningProgram(u"Stopped");
  }
  DeferredAction = kDeferNone;
  StartConsoleAfresh();
  return 0;
}
