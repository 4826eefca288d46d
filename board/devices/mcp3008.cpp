// The MCP3008's side of the SPI exchange. Its test values stand in for
// analogue inputs, which the simulated converter has no wires for.
#include "board/devices/mcp3008.h"

#include <algorithm>
#include <cmath>

#include "interp/program/parse.h"
#include "interp/run/runctl.h"

int Mcp3008Phase[3] = {0, 0, 0};
int Mcp3008Command[3] = {0, 0, 0};
int Mcp3008Result[3] = {0, 0, 0};

namespace {
// Counted from the start bit: four command clocks, one sampling clock, the
// null bit, then the result from bit 9 down to bit 0.
constexpr int kLastCommandClock = 4;
constexpr int kNullBitClock = 6;
constexpr int kLastResultClock = 16;

// One clock: the bit the master sends in, the bit the converter answers.
// The model has no chip-select line, so the exchange ends with the result's
// last bit and the converter then waits for the next start bit.
int Mcp3008Clock(int bus, int in) {
  int& clocks = Mcp3008Phase[bus];
  if (clocks == 0) {
    if (in) {
      clocks = 1;
      Mcp3008Command[bus] = 0;
    }
    return 0;
  }
  const int k = clocks;
  if (k <= kLastCommandClock) {
    Mcp3008Command[bus] = (Mcp3008Command[bus] << 1) | in;
    if (k == kLastCommandClock) Mcp3008Result[bus] = Mcp3008Conversion(Mcp3008Command[bus]);
  }
  clocks = k == kLastResultClock ? 0 : k + 1;
  if (k <= kNullBitClock) return 0;
  return (Mcp3008Result[bus] >> (kLastResultClock - k)) & 1;
}
}  // namespace

int Mcp3008Reading(int channel) {
  if (channel == 0) return static_cast<int>(RoundHalfAway(512 + 500 * std::sin(MsClock() / 2000.0)));
  if (channel == 1) return 512;
  return 128 * channel - 1;
}

// In differential mode the pair is the channel and its neighbour (the
// channel number with bit 0 flipped) as IN-; below IN- the code is 0.
int Mcp3008Conversion(int command) {
  const int channel = command & 7;
  if (command & 8) return Mcp3008Reading(channel);
  return std::max(0, Mcp3008Reading(channel) - Mcp3008Reading(channel ^ 1));
}

int Mcp3008Transfer(int bus, int64_t frame, int bits) {
  int answer = 0;
  for (int bit = bits - 1; bit >= 0; --bit)
    answer = (answer << 1) | Mcp3008Clock(bus, static_cast<int>((frame >> bit) & 1));
  return answer;
}
