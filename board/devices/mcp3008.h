// The simulated MCP3008 on each SPI bus: an eight-channel 10-bit converter
// clocked bit by bit as the chip is: a start bit (the first 1 it sees), the
// single/differential bit and three channel bits, a sampling clock, a null
// bit and the ten result bits, most significant first.
#pragma once
#include <cstdint>

// Per bus, index 1 SPI and 2 SPI2 (0 unused).
extern int Mcp3008Phase[3];    // clocks since the start bit; 0 while waiting for one
extern int Mcp3008Command[3];  // the single/differential and channel bits clocked in so far
extern int Mcp3008Result[3];   // the reading taken once the channel is known

// A channel's reading, 0 to 1023: channel 0 a slow sine on the ms clock,
// channel 1 mid-scale, channels 2 to 7 fixed steps.
int Mcp3008Reading(int channel);
// The conversion of a 4-bit command: bit 3 single-ended (1) or differential
// (0), bits 2 to 0 the channel or the pair.
int Mcp3008Conversion(int command);
// One frame of `bits` bits (4 to 16; only those low bits of the value
// count) to the bus's converter, most significant bit first; the frame it
// answers.
int Mcp3008Transfer(int bus, int64_t frame, int bits);
