// The bus pin table, after the RP2040 datasheet's GPIO function table (UART0
// and UART1 are COM1 and COM2, I2C0 and I2C1 are I2C and I2C2, SPI0 and SPI1
// are SPI and SPI2; the CSn pins MMBasic does not use); the RP2350 boards
// take the same pins. Only pins that reach the board's header are
// listed: GP23, GP24, GP25 and GP29 serve the board itself. The WebMite
// keeps GP20 to GP28 from COM and SPI, and GP28 from I2C. The PWM channels
// and the PIO blocks that SETPIN's mode words name are here too.
#include "board/pin_roles.h"

#include <initializer_list>

#include "board/board_list.h"
#include "board/pins.h"

namespace {
constexpr uint32_t Pins(std::initializer_list<int> list) {
  uint32_t mask = 0;
  for (int gp : list) mask |= uint32_t{1} << gp;
  return mask;
}

// In the order the pin tips list the roles.
constexpr BusPinTable kBuses[] = {
    {u"I2C", 2, {u"SDA", u"SCL"}, {Pins({0, 4, 8, 12, 16, 20, 28}), Pins({1, 5, 9, 13, 17, 21})}},
    {u"I2C2", 2, {u"SDA", u"SCL"}, {Pins({2, 6, 10, 14, 18, 22, 26}), Pins({3, 7, 11, 15, 19, 27})}},
    {u"COM1", 2, {u"RX", u"TX"}, {Pins({1, 13, 17}), Pins({0, 12, 16, 28})}},
    {u"COM2", 2, {u"RX", u"TX"}, {Pins({5, 9, 21}), Pins({4, 8, 20})}},
    {u"SPI", 3, {u"RX", u"TX", u"CLK"}, {Pins({0, 4, 16, 20}), Pins({3, 7, 19}), Pins({2, 6, 18, 22})}},
    {u"SPI2", 3, {u"RX", u"TX", u"CLK"}, {Pins({8, 12, 28}), Pins({11, 15, 27}), Pins({10, 14, 26})}},
};

int RoleOfPin(const BusPinTable& bus, int gp) {
  if (gp < 0 || gp > 31) return -1;
  for (int role = 0; role < bus.RoleCount; ++role)
    if (bus.RolePins[role] >> gp & 1) return role;
  return -1;
}

Text PinText(int gp) { return u"GP" + IntToText(gp); }

// The bus's roles as a list, each with a prefix: "SDA or SCL", "one RX, one
// TX and one CLK".
Text RoleList(const BusPinTable& bus, const Text& each, const Text& last) {
  Text text;
  for (int role = 0; role < bus.RoleCount; ++role) {
    if (role > 0) text += role + 1 == bus.RoleCount ? last : Text(u", ");
    text += each + bus.Roles[role];
  }
  return text;
}

bool IsI2cBus(const BusPinTable& bus) { return Text(bus.Word).compare(0, 3, u"I2C") == 0; }

// The WebMite's documentation: COM and SPI are not available on GP20 to
// GP28, I2C not on GP28. Empty text for a pin the board lets the bus use,
// else what the board keeps from it.
Text BoardKeepsFromBus(const BusPinTable& bus, int gp) {
  if (!IsWebMite) return {};
  if (IsI2cBus(bus)) return gp == 28 ? u"no I2C on GP28" : Text();
  return gp >= 20 && gp <= 28 ? u"no COM or SPI on GP20 to GP28" : Text();
}
}  // namespace

const BusPinTable* FindBusPins(TextView word) {
  // (Most words differ from every bus's at the first letter.)
  for (const BusPinTable& bus : kBuses)
    if (!word.empty() && word[0] == bus.Word[0] && word == bus.Word) return &bus;
  return nullptr;
}

Text BusUsageText(const BusPinTable& bus) {
  Text text = u"SETPIN ";
  for (int role = 0; role < bus.RoleCount; ++role) text += LowerCase(bus.Roles[role]) + u", ";
  return text + bus.Word;
}

Text AssignBusRoles(const BusPinTable& bus, const int* pins, int* roles) {
  const int count = bus.RoleCount < kBusMostRoles ? bus.RoleCount : kBusMostRoles;
  for (int i = 0; i < count; ++i) {
    const Text pin = PinText(pins[i]);
    const int role = roles[i] = RoleOfPin(bus, pins[i]);
    if (role < 0) return pin + u" cannot be " + bus.Word + u" " + RoleList(bus, u"", u" or ");
    const Text named = Text(bus.Word) + u" " + bus.Roles[role];
    const Text kept = BoardKeepsFromBus(bus, pins[i]);
    if (!kept.empty()) return pin + u" cannot be " + named + u" on the WebMite (" + kept + u")";
    for (int earlier = 0; earlier < i; ++earlier) {
      if (pins[earlier] == pins[i]) return pin + u" is given twice";
      if (roles[earlier] == role)
        return pin + u" cannot be " + named + u" as well as " + PinText(pins[earlier]) + u" (" + bus.Word +
               u" needs " + RoleList(bus, u"one ", u" and ") + u" pin)";
    }
  }
  return {};
}

Text PinBusRolesText(int gp) {
  Text text;
  for (const BusPinTable& bus : kBuses) {
    const int role = RoleOfPin(bus, gp);
    if (role < 0 || !BoardKeepsFromBus(bus, gp).empty()) continue;
    if (!text.empty()) text += u", ";
    text += Text(bus.Word) + u" " + bus.Roles[role];
  }
  return text;
}

// Both chips give GPn the channel of slice n / 2 (modulo 8), A for an even
// pin and B for an odd one; the RP2350's slices 8 to 11 are on GP32 to GP47,
// which no board here brings out.
Text PwmChannelName(int gp) { return u"PWM" + IntToText(PwmSliceOf(gp)) + (gp % 2 == 0 ? u"A" : u"B"); }

Text SetPinWordRefusal(int gp, TextView word) {
  if (word.size() > 3 && word.substr(0, 3) == u"PWM") {
    const Text channel = PwmChannelName(gp);
    if (word != channel) return PinText(gp) + u" cannot be " + Text(word) + u" (it is " + channel + u")";
  }
  if (word == u"PIO2" && !IsRp2350) return u"PIO2 is only on an RP2350 board (use PIO0 or PIO1)";
  return {};
}
