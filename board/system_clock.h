// The chosen board's system clock.
#pragma once
#include <cstdint>

// The system clock in Hz, which MM.INFO(CPUSPEED) reports and the PIO clock
// dividers divide: 150 MHz on an RP2350 board, else 200 MHz, unless OPTION
// CPUSPEED set another (kept until another board is chosen).
int64_t BoardSystemClockHz();
int64_t BoardDefaultClockHz();  // the board's own, whatever OPTION CPUSPEED set
void SetBoardSystemClockHz(int64_t hz);  // 0: the board's own again
// OPTION CPUSPEED kHz (at the command prompt only, as on the boards).
void OptionCpuSpeed();
