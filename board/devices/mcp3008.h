// The simulated MCP3008 on each SPI bus: an eight-channel 10-bit converter
// answering the usual three-byte exchange (start bit, channel, low byte).
#pragma once
#include <cstdint>

// Per bus, index 1 SPI and 2 SPI2 (0 unused).
extern int Mcp3008Phase[3];   // 0 waits for the start bit, 1 for the channel, 2 sends the low byte
extern int Mcp3008Result[3];  // the reading taken at the channel byte

// A channel's reading, 0 to 1023: channel 0 a slow sine on the ms clock,
// channel 1 mid-scale, channels 2 to 7 fixed steps.
int Mcp3008Reading(int channel);
// One byte to the bus's converter (only its low 8 bits count); the byte it answers.
int Mcp3008Transfer(int bus, int64_t byte);
