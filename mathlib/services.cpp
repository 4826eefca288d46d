// What the interpreter calls of the numeric library beyond the statement and
// function entries: the run reset and the PID channels' tick.
#include "mathlib/services.h"

#include "board/tick.h"
#include "mathlib/mathlib.h"

void ResetMathForRun() {
  ResetPidChannels();
  ResetFusionState();
  PidTickHook = PidTick;
}
