// The keyboard state behind KEYDOWN: the keys held down in the system's own
// windows, kept from their key-press and key-release events (no global hook),
// named by virtual-key codes, and the lock keys as the key events report them.
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <vector>

#include "platform/platform_internal.h"

namespace plat {
namespace detail {

// Key codes are virtual-key codes, so the keys KEYDOWN names and the keys
// the shortcuts and key events name come from this one table.
int VirtualKeyOfEditingKey(int k) {
  switch (k) {
    case Qt::Key_Backspace: return KeyBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return KeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_PageUp: return KeyPageUp;
    case Qt::Key_PageDown: return KeyPageDown;
    case Qt::Key_End: return KeyEnd;
    case Qt::Key_Home: return KeyHome;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Insert: return KeyInsert;
    case Qt::Key_Delete: return KeyDelete;
    default: return 0;
  }
}

namespace {

// A key held down: the scan code pairs its release with its press even when
// Shift changed the key's character in between (0 when the event has none).
struct HeldKey {
  quint32 scanCode;
  int virtualKey;
};
std::vector<HeldKey> gHeld;
int gLocks = 0;

// X11 key symbols of the right-hand modifier keys.
constexpr quint32 kSymShiftR = 0xffe2, kSymControlR = 0xffe4, kSymAltR = 0xffea, kSymSuperR = 0xffec,
                  kSymMetaR = 0xffe8;
// X11 modifier state bits: Lock (Caps Lock) and Mod2 (Num Lock).
constexpr quint32 kStateCapsLock = 0x02, kStateNumLock = 0x10;

// The unshifted US-layout key that types an ASCII character.
int VirtualKeyOfCharacter(int c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  static const char kShiftedDigits[] = ")!@#$%^&*(";
  for (int d = 0; d < 10; ++d)
    if (c == kShiftedDigits[d]) return '0' + d;
  struct Punct {
    char plain, shifted;
    int vk;
  };
  static const Punct kPunct[] = {{';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC},  {'-', '_', 0xBD},
                                 {'.', '>', 0xBE}, {'/', '?', 0xBF}, {'`', '~', 0xC0},  {'[', '{', 0xDB},
                                 {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE}};
  for (const Punct& p : kPunct)
    if (c == p.plain || c == p.shifted) return p.vk;
  return 0;
}

// The virtual-key code of a key event, 0 for a key KEYDOWN has no name for.
int VirtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  const bool pad = e->modifiers() & Qt::KeypadModifier;
  const quint32 sym = e->nativeVirtualKey();
  if (pad && k >= Qt::Key_0 && k <= Qt::Key_9) return 0x60 + (k - Qt::Key_0);
  if (pad) {
    switch (k) {
      case Qt::Key_Asterisk: return 0x6A;
      case Qt::Key_Plus: return 0x6B;
      case Qt::Key_Minus: return 0x6D;
      case Qt::Key_Period: case Qt::Key_Comma: return 0x6E;
      case Qt::Key_Slash: return 0x6F;
      default: break;
    }
  }
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + (k - Qt::Key_F1);
  if (const int vk = VirtualKeyOfEditingKey(k)) return vk;
  switch (k) {
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_Shift: return sym == kSymShiftR ? 0xA1 : 0xA0;
    case Qt::Key_Control: return sym == kSymControlR ? 0xA3 : 0xA2;
    case Qt::Key_Alt: return sym == kSymAltR ? 0xA5 : 0xA4;
    case Qt::Key_AltGr: return 0xA5;
    case Qt::Key_Super_L: return 0x5B;
    case Qt::Key_Super_R: return 0x5C;
    case Qt::Key_Meta: return sym == kSymSuperR || sym == kSymMetaR ? 0x5C : 0x5B;
    default: break;
  }
  if (k >= 0x20 && k < 0x7F) return VirtualKeyOfCharacter(k);
  // A layout whose key gives another character: the character typed, when it
  // is one of the US layout's.
  if (!e->text().isEmpty() && e->text().at(0).unicode() < 0x7F) return VirtualKeyOfCharacter(e->text().at(0).unicode());
  return 0;
}

// Caps Lock and Num Lock from the window system's modifier state (X11 only;
// elsewhere the lock keys' own presses toggle what was last known).
void ReadLockState(const QKeyEvent* e, int vk) {
  const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  if (e->type() != QEvent::KeyPress) return;
  // The state a key event carries is the one from before the key.
  if (x11 && vk != 0x14 && vk != 0x90) {
    const quint32 state = e->nativeModifiers();
    gLocks = (gLocks & 4) | ((state & kStateCapsLock) ? 1 : 0) | ((state & kStateNumLock) ? 2 : 0);
  }
  if (vk == 0x14) gLocks ^= 1;
  if (vk == 0x90) gLocks ^= 2;
  if (vk == 0x91) gLocks ^= 4;
}

}  // namespace

void TrackHeldKey(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  const int vk = VirtualKeyOf(e);
  const quint32 scan = e->nativeScanCode();
  // A key event reaches the filter once per widget it is offered to: only
  // the first press of a key counts.
  auto same = [&](const HeldKey& h) { return scan != 0 ? h.scanCode == scan : h.virtualKey == vk; };
  auto it = std::find_if(gHeld.begin(), gHeld.end(), same);
  if (e->type() == QEvent::KeyPress) {
    if (it != gHeld.end()) return;
    ReadLockState(e, vk);
    if (vk != 0) gHeld.push_back({scan, vk});
  } else if (it != gHeld.end()) {
    gHeld.erase(it);
  }
}

void ReleaseHeldKeys() { gHeld.clear(); }

}  // namespace detail

std::vector<int> HeldKeys() {
  std::vector<int> keys;
  for (const detail::HeldKey& h : detail::gHeld) keys.push_back(h.virtualKey);
  return keys;
}

bool ApplicationInFront() {
  return qApp != nullptr && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

int LockKeys() { return detail::gLocks; }

void ForgetHeldKeys() { detail::ReleaseHeldKeys(); }

}  // namespace plat
