// The two SPI controllers (SPI and SPI2), each with an MCP3008 on it: the
// SPI statements and SPI( ) (declared with the other handlers in
// board/services.h). A bus opens only once SETPIN has given it its pins.
#pragma once

extern int SpiBusOpen[3];  // index 1 SPI, 2 SPI2
extern int SpiFrameBits[3];  // the frame width SPI OPEN gave, 4 to 16

// Run start and end: both buses closed, both converters idle.
void ResetSpiForRun();
