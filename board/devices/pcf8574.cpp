// The PCF8574 8-bit I/O expander: a latch the master writes, input levels
// from outside, and a pin that reads high only when both let it.
#include "board/devices/i2c_bus.h"

void Pcf8574Write(I2cDevice& d, const ByteList& bytes) {
  for (int b : bytes) d.PcfLatch = b & 255;
}

int Pcf8574ReadByte(const I2cDevice& d) { return d.PcfInputs & d.PcfLatch & 255; }

void Pcf8574SetRegister(I2cDevice& d, int reg, int64_t value) {
  if (reg == 0) d.PcfInputs = static_cast<int>(value & 255);
  else if (reg == 1) d.PcfLatch = static_cast<int>(value & 255);
}

int64_t Pcf8574ReadRegister(const I2cDevice& d, int reg) {
  if (reg == 0) return d.PcfInputs;
  if (reg == 1) return d.PcfLatch;
  return d.PcfInputs & d.PcfLatch;
}
