// The boards' documented limits: the refusal's text and the commands that
// take a list of arguments.
#include "interp/board_limits.h"

#include <algorithm>
#include <iterator>


Text TooManyMessage(BoardLimit limit) {
  const BoardLimitEntry& entry = kBoardLimits[static_cast<int>(limit)];
  return u"Too many " + BytesToText(entry.What) + u" (the board allows " + IntToText(entry.Allowed) + u")";
}

bool TakesArgumentList(TextView word) {
  static constexpr std::u16string_view kListCommands[] = {
      u"CALL", u"CLOSE", u"CONST", u"DIM",  u"ERASE", u"I2C",  u"I2C2",   u"INPUT", u"LCD",
      u"LOCAL", u"ON",   u"ONEWIRE", u"PORT", u"READ", u"REDIM", u"SPI", u"SPI2", u"STATIC", u"VAR",
  };
  return std::find(std::begin(kListCommands), std::end(kListCommands), word) != std::end(kListCommands);
}
