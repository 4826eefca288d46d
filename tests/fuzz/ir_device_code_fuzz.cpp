// The IR Remote window's device-code field from arbitrary text: the value is
// bounded whatever is typed, and a press with it either is refused in the
// status line or delivers that code as a program on a board receives it
// (its 8 bits, or 16 above 255, in reverse order).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/devices/ir.h"
#include "interp/run/interrupts.h"
#include "interp/run/runctl.h"

namespace {
int64_t Reversed(int64_t value, int bits) {
  int64_t out = 0;
  for (int k = 0; k < bits; ++k) out |= (value >> k & 1) << (bits - 1 - k);
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int64_t code = IrDeviceCodeFromText(text);
  if (code > (int64_t(1) << 61) || code < -(int64_t(1) << 61)) std::abort();
  ResetIr();
  IrActive = true;
  RunState = kRunning;
  SendIrRemoteKey(static_cast<int>(size % kIrRemoteKeys), code);
  const bool inRange = code >= 0 && code <= 65535;
  if (IrIntPending != inRange) std::abort();
  if (inRange && IrReceivedDev != static_cast<double>(Reversed(code, code > 255 ? 16 : 8))) std::abort();
  RunState = kStopped;
  return 0;
}
