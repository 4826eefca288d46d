/*
 * Reads the number in a single pass: one index moves past blanks, the sign and the base mark, then
 * takes digits until one does not fit the base.
 */
#include "board/field_number.h"

int64_t FieldNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    if (digit >= base) break;
    // Tested before multiplying: at most (2^56 - 1) * 16 + 15, still under 2^60. Later digits are
    // read but change nothing.
    if (value < (int64_t(1) << 56)) value = value * base + digit;
  }
  return negative ? -value : value;
}
