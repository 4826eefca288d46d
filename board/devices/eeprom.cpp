// The 24C32 EEPROM: 4,096 bytes behind a 12-bit address that wraps over the
// whole memory (no page wrap).
#include "board/devices/i2c_bus.h"

void EepromWrite(I2cDevice& d, const ByteList& bytes) {
  int high = (d.Pointer >> 8) & 15;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 0) {
      high = bytes[0] & 15;
      d.Pointer = high * 256 + (d.Pointer & 255);
    } else if (i == 1) {
      d.Pointer = (bytes[1] & 255) + high * 256;
    } else {
      d.Memory[d.Pointer] = static_cast<uint8_t>(bytes[i]);
      d.Pointer = (d.Pointer + 1) & 4095;
    }
  }
}

int EepromReadByte(I2cDevice& d) {
  const int byte = d.Memory[d.Pointer & 4095];
  d.Pointer = (d.Pointer + 1) & 4095;
  return byte;
}
