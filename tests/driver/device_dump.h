// --dump-devices: the board's Activity lines, the character LCD and the
// WS2812 strings after the program output, so programs that drive them can
// be checked against their exact output.
#pragma once
#include <ostream>

// Collects the Activity lines from now on (without their time stamps).
void RecordActivityLines();
void WriteDeviceDump(std::ostream& out);
