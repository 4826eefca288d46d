// A fresh RP2040 PicoMite for the board tests: interpreter tables,
// interrupts, console, the pin map of the plain board and every pin as at
// power-on.
#pragma once
#include "board/board_list.h"
#include "board/pins.h"
#include "interp/run/interrupts.h"
#include "support/program_run.h"

inline void ResetToFreshPico() {
  ResetInterpreterTables();
  ResetInterrupts();
  ResetConsoleModel();
  IsWebMite = 0;
  IsRp2350 = 0;
  BuildPhysicalPinMap();
  for (PinState& p : PinTable) p = PinState();
  ResetPinState();
}
