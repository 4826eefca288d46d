// The 24C32 EEPROM: 4,096 bytes behind a 12-bit address. A write stays in
// its 32-byte page: past the page's last byte the address rolls over to the
// page's first, as the chip's page buffer does. Reads run on through the
// whole memory, wrapping from the last byte to the first.
#include "board/devices/i2c_bus.h"

namespace {
constexpr int kEepromBytes = 4096;
constexpr int kEepromPageBytes = 32;
}  // namespace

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
      const int page = d.Pointer & ~(kEepromPageBytes - 1);
      d.Pointer = page + ((d.Pointer + 1) & (kEepromPageBytes - 1));
    }
  }
}

int EepromReadByte(I2cDevice& d) {
  const int byte = d.Memory[d.Pointer & (kEepromBytes - 1)];
  d.Pointer = (d.Pointer + 1) & (kEepromBytes - 1);
  return byte;
}
