// The pins each bus that SETPIN sets up (COM1, COM2, I2C, I2C2, SPI, SPI2)
// can use, and the role each of those pins takes on it, and the mode words
// that name one pin's own channel or a block the board lacks. One set of
// rules for the run (SETPIN, the pin tips) and the checker.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

constexpr int kBusMostRoles = 3;

// One bus: its SETPIN word, its roles in the order SETPIN's usage names
// them ("SETPIN rx, tx, clk, SPI"), and for each role the GP pins that can
// take it (bit n for GPn).
struct BusPinTable {
  const char16_t* Word;
  int RoleCount;
  const char16_t* Roles[kBusMostRoles];
  uint32_t RolePins[kBusMostRoles];
};

// The bus an upper-case SETPIN word names, or nullptr.
const BusPinTable* FindBusPins(TextView word);
// "SETPIN rx, tx, COM1": the bus's usage, naming its roles.
Text BusUsageText(const BusPinTable& bus);
// The bus's RoleCount pins, given in any order: each takes the role its pin
// table gives it (roles[i] for pins[i]). Empty text when they form the bus
// on this board, else the refusal that names the first pin that cannot serve
// it (no role on the bus, kept from the bus by the board, or a role another
// of the pins already has).
Text AssignBusRoles(const BusPinTable& bus, const int* pins, int* roles);
// What a pin can be on the buses of this board, as "I2C SDA, COM1 TX, SPI
// RX" (empty for a pin on none).
Text PinBusRolesText(int gp);

// The PWM channel a GP pin drives, as SETPIN names it: "PWM0A" for GP0,
// "PWM1B" for GP3.
Text PwmChannelName(int gp);
// The refusal of an upper-case SETPIN mode word that the pin or the board
// cannot take, as far as the word shows it: a PWMnx naming another channel
// than the pin's, PIO2 on a board with two PIO blocks. Empty text otherwise.
Text SetPinWordRefusal(int gp, TextView word);
