// The bus pin table, after the RP2040 datasheet's GPIO function table (UART0
// and UART1 are COM1 and COM2, I2C0 and I2C1 are I2C and I2C2, SPI0 and SPI1
// are SPI and SPI2; the CSn pins MMBasic does not use); the RP2350 boards
// take the same pins. Only pins that reach the board's header are
// listed: GP23, GP24, GP25 and GP29 serve the board itself. The WebMite
// keeps GP20 to GP28 from every bus. The PWM channels and the PIO blocks
// that SETPIN's mode words name are here too.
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

// "I2C SDA or SCL", "SPI RX, TX or CLK".
Text RolesText(const BusPinTable& bus) {
  Text text = Text(bus.Word) + u" " + bus.Roles[0];
  for (int role = 1; role < bus.RoleCount; ++role)
    text += (role + 1 == bus.RoleCount ? u" or " : u", ") + Text(bus.Roles[role]);
  return text;
}

// GP20 to GP28 serve no bus on the WebMite, as its documentation has it.
bool BoardKeepsFromBuses(int gp) { return IsWebMite && gp >= 20 && gp <= 28; }
}  // namespace

const BusPinTable* FindBusPins(TextView word) {
  for (const BusPinTable& bus : kBuses)
    if (word == bus.Word) return &bus;
  return nullptr;
}

Text BusUsageText(const BusPinTable& bus) {
  Text text = u"SETPIN ";
  for (int role = 0; role < bus.RoleCount; ++role) text += LowerCase(bus.Roles[role]) + u", ";
  return text + bus.Word;
}

Text BusPinsRefusal(const BusPinTable& bus, const int* pins) {
  for (int i = 0; i < bus.RoleCount && i < kBusMostRoles; ++i) {
    const Text pin = PinText(pins[i]);
    const Text wanted = Text(bus.Word) + u" " + bus.Roles[i];
    const int role = RoleOfPin(bus, pins[i]);
    if (role < 0) return pin + u" cannot be " + RolesText(bus);
    if (BoardKeepsFromBuses(pins[i]))
      return pin + u" cannot be " + wanted + u" on the WebMite (no COM, I2C or SPI on GP20 to GP28)";
    if (role != i)
      return pin + u" cannot be " + wanted + u" (it is " + bus.Word + u" " + bus.Roles[role] + u"; the order is " +
             BusUsageText(bus) + u")";
  }
  return {};
}

Text PinBusRolesText(int gp) {
  if (BoardKeepsFromBuses(gp)) return {};
  Text text;
  for (const BusPinTable& bus : kBuses) {
    const int role = RoleOfPin(bus, gp);
    if (role < 0) continue;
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
