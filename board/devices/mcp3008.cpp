// The MCP3008's side of the SPI exchange. Its test values stand in for
// analogue inputs, which the simulated converter has no wires for.
#include "board/devices/mcp3008.h"

#include <cmath>

#include "interp/parse.h"
#include "interp/runctl.h"

int Mcp3008Phase[3] = {0, 0, 0};
int Mcp3008Result[3] = {0, 0, 0};

int Mcp3008Reading(int channel) {
  if (channel == 0) return static_cast<int>(RoundHalfAway(512 + 500 * std::sin(MsClock() / 2000.0)));
  if (channel == 1) return 512;
  return 128 * channel - 1;
}

int Mcp3008Transfer(int bus, int64_t byte) {
  int& phase = Mcp3008Phase[bus];
  switch (phase) {
    case 0:
      if (byte & 1) phase = 1;
      return 0;
    case 1:
      Mcp3008Result[bus] = Mcp3008Reading(static_cast<int>((byte >> 4) & 7));
      phase = 2;
      return Mcp3008Result[bus] >> 8;
    default:
      phase = 0;
      return Mcp3008Result[bus] & 255;
  }
}
