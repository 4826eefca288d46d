// The chosen board's system clock.
#pragma once
#include <cstdint>

// The system clock in Hz, which MM.INFO(CPUSPEED) reports and the PIO clock
// dividers divide: 150 MHz on an RP2350 board, else 200 MHz.
int64_t BoardSystemClockHz();
