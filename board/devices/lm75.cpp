// The LM75 temperature sensor: a pointer register, the temperature in half
// degrees, configuration and the two 16-bit limit registers.
#include <cmath>

#include "board/devices/i2c_bus.h"

// Turns bus bytes into LM75 register values and back. The first byte Lm75Write gets sets the
// pointer, which stays in place for later Lm75ReadByte calls. Both work on the fields of
// I2cDevice, where the temperature is kept in degrees.
int64_t Lm75TempRegister(double celsius) {
  const double h = std::round(celsius * 2.0);  // halves away from zero
  const int64_t half = std::isfinite(h) && std::fabs(h) < 1e9 ? static_cast<int64_t>(h) : 0;
  // 25.3 degrees rounds to 51 halves and gives 6528; -0.5 gives 65408, its 16-bit two's
  // complement.
  return (half * 128) & 0xFFFF;
}

void Lm75SetRegister(I2cDevice& d, int reg, int64_t value) {
  switch (reg) {
    case 0: d.Temperature = static_cast<double>(SignExtend16(value)) / 256.0; break;
    case 1: d.Lm75Config = static_cast<int>(value & 255); break;
    case 2: d.Lm75Thyst = static_cast<int>(value & 0xFFFF); break;
    default: d.Lm75Tos = static_cast<int>(value & 0xFFFF); break;
  }
}

int64_t Lm75ReadRegister(const I2cDevice& d, int reg) {
  switch (reg) {
    case 0: return Lm75TempRegister(d.Temperature);
    case 1: return d.Lm75Config;
    case 2: return d.Lm75Thyst;
    default: return d.Lm75Tos;
  }
}

void Lm75Write(I2cDevice& d, const ByteList& bytes) {
  int high = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 0) {
      d.Pointer = bytes[0] & 3;
    } else if (d.Pointer == 1) {
      d.Lm75Config = bytes[i] & 255;
    } else if (d.Pointer >= 2) {
      // Byte 0 was the pointer, so odd positions are high bytes; a high byte without its partner
      // changes no register.
      if (i % 2 == 1) high = bytes[i] & 255;
      else I2cDeviceSetRegister(d, d.Pointer, high * 256 + (bytes[i] & 255));
    }
  }
}

int Lm75ReadByte(I2cDevice& d, int byteNumber) {
  if (d.Pointer == 1) return d.Lm75Config & 255;
  const int64_t v = Lm75ReadRegister(d, d.Pointer);
  // At 25.5 degrees byte 1 is 25 and byte 2 is 128.
  return static_cast<int>(byteNumber % 2 == 1 ? (v >> 8) & 255 : v & 255);
}
