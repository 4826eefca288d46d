// The boards' documented limits: the chosen board's number, the refusal's
// text and the commands that take a list of arguments.
#include "interp/program/board_limits.h"

#include <algorithm>
#include <iterator>

#include "board/board_list.h"

// (No board chosen: the flags are those of the PicoMite RP2040.)
int ChosenBoardAllows(const BoardLimitEntry& entry) {
  if (IsRp2350) return entry.OnRp2350;
  return IsWebMite ? entry.OnWebMiteRp2040 : entry.Allowed;
}

Text TooManyMessage(BoardLimit limit) {
  const BoardLimitEntry& entry = kBoardLimits[static_cast<int>(limit)];
  return u"Too many " + BytesToText(entry.What) + u" (the board allows " + IntToText(BoardAllows(limit)) + u")";
}

bool TakesArgumentList(TextView word) {
  static constexpr std::u16string_view kListCommands[] = {
      u"CALL", u"CLOSE", u"CONST", u"DIM",  u"ERASE", u"I2C",  u"I2C2",   u"INPUT", u"LCD",
      u"LOCAL", u"ON",   u"ONEWIRE", u"PORT", u"READ", u"REDIM", u"SPI", u"SPI2", u"STATIC", u"VAR",
  };
  return std::find(std::begin(kListCommands), std::end(kListCommands), word) != std::end(kListCommands);
}
