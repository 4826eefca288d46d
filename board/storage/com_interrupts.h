// The receive interrupts of the serial ports COM1 and COM2 (index 0 unused):
// OPEN "COMn: baud, buffer, routine, level" names the routine, which is due
// when text arrives and the receive buffer then holds at least `level`
// characters. The interrupt scheduler takes them with the other sources.
#pragma once
#include "interp/program/run_state.h"
#include "interp/program/text.h"

extern LookFlag (&ComIntPending)[3];
extern Text ComIntHandler[3];
extern int ComIntLevel[3];
