// SPI OPEN / WRITE / READ / CLOSE and SPI( ): exchanges of frames as wide as
// SPI OPEN says (4 to 16 bits) with the bus's MCP3008, on the pins SETPIN
// gave the bus. SPI has no window and writes no log.
#include "board/devices/spi.h"

#include <cmath>

#include "board/devices/i2c_bus.h"
#include "board/devices/mcp3008.h"
#include "board/pins.h"
#include "board/services.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

int SpiBusOpen[3] = {0, 0, 0};
int SpiFrameBits[3] = {8, 8, 8};

namespace {

Text BusName(int bus) { return bus == 2 ? u"SPI2" : u"SPI"; }

// The clock speeds a Pico's SPI controller can make, in Hz.
constexpr int kSpiSlowestHz = 1000;
constexpr int kSpiFastestHz = 62500000;

// count, and the comma after it.
bool ReadCount(CommandArguments& a, int64_t& count) {
  count = a.Rounded();
  if (ErrorPending) return false;
  if (count < 1) {
    RaiseError("Count must be 1 or more");
    return false;
  }
  if (count > kMaxProgramSize) {
    RaiseError(u"Count must be at most " + IntToText(kMaxProgramSize));
    return false;
  }
  if (a.MatchComma()) return true;
  a.ReadTextFromHere();
  return ExpectChar(u',');
}

// READ sends zeros and stores the answers. The exchange runs on a copy of
// the converter, kept only when the answers could be stored.
void ReadBytes(CommandArguments& a, int bus, int64_t count) {
  const int phase = Mcp3008Phase[bus], command = Mcp3008Command[bus], result = Mcp3008Result[bus];
  ByteList answers;
  answers.reserve(static_cast<size_t>(count));
  for (int64_t k = 0; k < count; ++k) answers.push_back(Mcp3008Transfer(bus, 0, SpiFrameBits[bus]));
  StoreReceivedBytes(a, answers);
  a.ExpectEnd();
  if (!ErrorPending) return;
  Mcp3008Phase[bus] = phase;
  Mcp3008Command[bus] = command;
  Mcp3008Result[bus] = result;
}

}  // namespace

void SpiCommand(int bus, TextView rest) {
  ParseRestInPlace(rest);
  const Text name = BusName(bus);
  // (A copy: the arguments may run a FUNCTION that reads another word.)
  const Text word = ReadKeptName();
  if (word == u"OPEN") {
    // The speed in Hz; mode and bits do not matter to the converter, but
    // they must be ones the controller has: modes 0 to 3, frames of 4 to 16
    // bits.
    CommandArguments a;
    const double speed = a.Number();
    if (!ErrorPending && !(speed >= kSpiSlowestHz && speed <= kSpiFastestHz))
      RaiseError(name + u" OPEN: the speed must be " + IntToText(kSpiSlowestHz) + u" to " + IntToText(kSpiFastestHz) +
                 u" Hz");
    double mode = 0, bits = 8;
    if (!ErrorPending && a.MatchComma()) {
      mode = a.Number();
      if (!ErrorPending && a.MatchComma()) bits = a.Number();
    }
    while (!ErrorPending && a.MatchComma()) a.Number();
    a.ExpectEnd();
    if (!ErrorPending && !(mode >= 0 && mode <= 3 && mode == std::floor(mode)))
      RaiseError(name + u" OPEN: the mode must be 0 to 3");
    if (!ErrorPending && !(bits >= 4 && bits <= 16 && bits == std::floor(bits)))
      RaiseError(name + u" OPEN: the bits must be 4 to 16");
    if (ErrorPending || !RequireBusPins(name, name + u" OPEN")) return;
    SpiBusOpen[bus] = 1;
    SpiFrameBits[bus] = static_cast<int>(bits);
    Mcp3008Phase[bus] = 0;
  } else if (word == u"CLOSE") {
    ExpectKeptEnd();
    if (ErrorPending) return;
    SpiBusOpen[bus] = 0;
    ReleaseBusPins(name);
  } else if (word == u"WRITE" || word == u"READ") {
    if (!SpiBusOpen[bus]) return RaiseError(name + u" is not open (use " + name + u" OPEN speed, mode, bits)");
    int64_t count = 0;
    CommandArguments a;
    if (!ReadCount(a, count)) return;
    if (word == u"READ") return ReadBytes(a, bus, count);
    ByteList bytes;
    CollectWriteData(a, count, bytes, (1 << SpiFrameBits[bus]) - 1);
    a.ExpectEnd();
    if (ErrorPending) return;
    for (int b : bytes) Mcp3008Transfer(bus, b, SpiFrameBits[bus]);
  } else {
    RaiseError(u"Expected OPEN, WRITE, READ or CLOSE after " + name);
  }
}

// SPI(data) and SPI2(data): the whole part of the value goes out as one
// frame of the width SPI OPEN gave (only its low bits matter), the
// converter's answer comes back.
void SpiFunction(int bus, ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  const double value = EvalNumber();
  if (ErrorPending || !ExpectChar(u')')) return;
  SpiTransferOf(bus, value, result);
}

void SpiTransferOf(int bus, double value, ValueRecord& result) {
  if (!SpiBusOpen[bus]) return RaiseError("SPI is not open (use SPI OPEN speed, mode, bits)");
  const int bits = SpiFrameBits[bus];
  const double span = static_cast<double>(1 << bits);
  const double whole = std::isfinite(value) ? std::fmod(std::trunc(value), span) : 0;
  const int64_t frame = (static_cast<int64_t>(whole) + (int64_t(1) << bits)) & ((int64_t(1) << bits) - 1);
  MakeNumberValue(result, Mcp3008Transfer(bus, frame, bits));
}

void ResetSpiForRun() {
  for (int bus = 1; bus <= 2; ++bus) {
    SpiBusOpen[bus] = 0;
    SpiFrameBits[bus] = 8;
    Mcp3008Phase[bus] = 0;
  }
}
