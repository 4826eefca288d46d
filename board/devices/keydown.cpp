// KEYDOWN(n): counts and codes of the keys held, the modifier keys and the
// lock keys, from the keyboard state the window layer keeps.
#include "board/devices/keydown.h"

#include <algorithm>

#include "board/services.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"

KeyboardReader KeyboardReaderHook = nullptr;

namespace {

// Virtual-key codes (Windows numbering).
enum : int {
  kVkShift = 0x10, kVkLeftWin = 0x5B, kVkRightWin = 0x5C, kVkPad0 = 0x60, kVkF1 = 0x70,
  kVkLeftShift = 0xA0, kVkRightShift = 0xA1, kVkLeftCtrl = 0xA2, kVkRightCtrl = 0xA3,
  kVkLeftAlt = 0xA4, kVkRightAlt = 0xA5,
};

// The punctuation keys of a US layout: key, character without and with Shift.
struct PunctuationKey {
  int vk;
  char plain, shifted;
};
constexpr PunctuationKey kPunctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'}, {0xBE, '.', '>'}, {0xBF, '/', '?'},
    {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};

bool IsHeld(const KeyboardSnapshot& keys, int vk) {
  return std::find(keys.Held.begin(), keys.Held.end(), vk) != keys.Held.end();
}

}  // namespace

int KeyCodeFromVirtualKey(int vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk + 32;
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  if (vk >= kVkPad0 && vk <= kVkPad0 + 9) return '0' + (vk - kVkPad0);
  if (vk >= kVkF1 && vk <= kVkF1 + 11) return 145 + (vk - kVkF1);
  switch (vk) {
    case 8: case 9: case 13: case 27: case 32: return vk;
    case 0x26: return 128;  // Up
    case 0x28: return 129;  // Down
    case 0x25: return 130;  // Left
    case 0x27: return 131;  // Right
    case 0x2D: return 132;  // Insert
    case 0x24: return 134;  // Home
    case 0x23: return 135;  // End
    case 0x21: return 136;  // Page Up
    case 0x22: return 137;  // Page Down
    case 0x2E: return 127;  // Delete
    default: break;
  }
  for (const PunctuationKey& p : kPunctuation)
    if (p.vk == vk) return shift ? p.shifted : p.plain;
  return 0;
}

Text KeyQueueText(int virtualKey, bool shift, const Text& typed) {
  // Control characters are what a special key types (Enter, Tab...): those
  // take the board's code instead.
  if (!typed.empty() && typed[0] >= u' ' && typed[0] != 0x7F) return typed;
  const int code = KeyCodeFromVirtualKey(virtualKey, shift);
  return code == 0 ? Text() : Text(1, static_cast<char16_t>(code));
}

int KeydownValue(const KeyboardSnapshot& keys, int n) {
  if (!keys.InFront) return 0;
  if (n == 8) return keys.Locks & 7;
  if (n == 7) {
    constexpr int kBits[][2] = {{kVkLeftAlt, 1},   {kVkLeftCtrl, 2},   {kVkLeftWin, 4},   {kVkLeftShift, 8},
                                {kVkRightAlt, 16}, {kVkRightCtrl, 32}, {kVkRightWin, 64}, {kVkRightShift, 128}};
    int bits = 0;
    for (const auto& b : kBits)
      if (IsHeld(keys, b[0])) bits |= b[1];
    return bits;
  }
  const bool shift = IsHeld(keys, kVkLeftShift) || IsHeld(keys, kVkRightShift) || IsHeld(keys, kVkShift);
  int found = 0;
  for (int vk = 8; vk <= 222; ++vk) {
    if (!IsHeld(keys, vk)) continue;
    const int code = KeyCodeFromVirtualKey(vk, shift);
    if (code == 0) continue;
    if (++found == n) return code;
  }
  return n == 0 ? found : 0;
}

void KeydownFunction(ValueRecord& result) {
  if (!ExpectChar(u'(')) return;
  const double value = EvalNumber();
  if (ErrorPending) return;
  if (!ExpectChar(u')')) return;
  KeydownOf(value, result);
}

void KeydownOf(double value, ValueRecord& result) {
  const int64_t n = InInt64Range(value) ? RoundHalfAway(value) : -1;
  if (n < 0 || n > 8) {
    RaiseError("KEYDOWN(n): n must be 0 to 8");
    return;
  }
  KeyboardSnapshot keys;
  if (KeyboardReaderHook != nullptr) KeyboardReaderHook(keys);
  MakeNumberValue(result, KeydownValue(keys, static_cast<int>(n)));
}
