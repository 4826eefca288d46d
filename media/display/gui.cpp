// GUI: BITMAP patterns, the touch and panel tests, and the touch interrupts.
#include <algorithm>
#include <cmath>
#include <random>

#include "interp/expressions/eval.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/values/variables.h"
#include "media/display/draw_args.h"
#include "media/display/panel.h"
#include "media/display/raster.h"

namespace {

const char* const kGuiUsage = "Use GUI BITMAP | CALIBRATE | TEST LCDPANEL | TEST TOUCH | RESET LCDPANEL | INTERRUPT";
const char16_t* const kBitmapUsage = u"Use GUI BITMAP x, y, bits [, width [, height [, scale [, c [, bc]]]]]";

bool PanelReady() {
  if (DisplayWidth > 0 && !PanelPicture.Empty() && DrawTargetPicture() != nullptr) return true;
  RaiseError(kNoDisplayMessage);
  return false;
}

// The first and last cell (0-based, inclusive) of a row or column of count
// cells of size scale from origin that touch [0, limit); first > last when
// none does. Wide arithmetic: origin, count and scale may be anything.
void VisibleCells(int64_t origin, int64_t count, int64_t scale, int64_t limit, int64_t& first, int64_t& last) {
  using Wide = __int128;
  Wide lo = 0, hi = Wide(count) - 1;
  // Cell k covers origin + k*scale .. origin + k*scale + scale - 1.
  if (Wide(origin) + Wide(scale) <= 0) lo = std::max(lo, (Wide(-origin) - Wide(scale)) / scale + 1);
  if (Wide(origin) > Wide(limit) - 1) hi = -1;
  else hi = std::min(hi, (Wide(limit) - 1 - Wide(origin)) / scale);
  first = int64_t(lo);
  last = int64_t(std::max<Wide>(hi, lo - 1));
}

void BitmapForm() {
  if (!PanelReady()) return;
  int64_t x = ReadRounded();
  if (ErrorPending || !ExpectComma(kBitmapUsage)) return;
  int64_t y = ReadRounded();
  if (ErrorPending || !ExpectComma(kBitmapUsage)) return;
  ValueRecord bits;
  EvalExpression(bits);
  if (ErrorPending) return;
  int64_t width = 8, height = 8, scale = FontScale, colour = GraphicsForeColour, back = -1;
  if (NextOptional(width) && NextOptional(height) && NextOptional(scale) && NextOptional(colour)) NextOptional(back);
  ExpectStatementEnd();
  if (ErrorPending) return;
  if (scale < 1) scale = 1;
  if (width < 1 || height < 1) return;
  x = ClampCoordinate(x);
  y = ClampCoordinate(y);
  scale = std::min(scale, kFarAway);
  // An integer keeps all 64 of its bits; only a float goes through a double.
  uint64_t number = 0;
  if (bits.IsInteger()) {
    number = uint64_t(bits.Integer());
  } else if (bits.Kind() == 0) {
    const double t = std::trunc(bits.Number());
    number = InInt64Range(t) ? uint64_t(int64_t(t)) : (t < 0 ? uint64_t(INT64_MIN) : uint64_t(INT64_MAX));
  }
  // Only the cells that land on the picture are visited.
  Picture& pic = *DrawTargetPicture();
  int64_t k0, k1, r0, r1;
  VisibleCells(x, width, scale, pic.Width, k0, k1);
  VisibleCells(y, height, scale, pic.Height, r0, r1);
  const uint32_t fore = RgbToPanelColour(colour), fill = RgbToPanelColour(back);
  // Bit positions wrap modulo 64, which unsigned arithmetic keeps exactly.
  const uint64_t cells = uint64_t(width) * uint64_t(height);
  for (int64_t r = r0; r <= r1; ++r) {
    for (int64_t k = k0; k <= k1; ++k) {
      bool set;
      if (bits.Kind() == 0) {
        const uint64_t i = uint64_t(r) * uint64_t(width) + uint64_t(k);
        set = (number >> ((cells - 1 - i) & 63)) & 1;
      } else {
        const unsigned __int128 i = (unsigned __int128)(r) * uint64_t(width) + uint64_t(k);
        const unsigned __int128 byte = i / 8;
        set = byte < bits.Str().size() && ((bits.Str()[size_t(byte)] & 0xFF) >> (7 - int(i % 8))) & 1;
      }
      if (set) FillBox(pic, x + k * scale, y + r * scale, scale, scale, fore);
      else if (back >= 0) FillBox(pic, x + k * scale, y + r * scale, scale, scale, fill);
    }
  }
  DisplayDirty = true;
}

void TestForm() {
  Text what = ReadName();
  if (DisplayWidth <= 0 || PanelPicture.Empty()) return RaiseError(kNoDisplayMessage);
  if (what == u"TOUCH") {
    FillBox(PanelPicture, 0, 0, PanelPicture.Width, PanelPicture.Height, 0);
    TouchTestMode = true;
    DisplayDirty = true;
    Ide().SetStatus(u"GUI TEST TOUCH: click on the Display window (it stops at the next RUN)");
    return;
  }
  // Sixty circles of random colours, drawn as they are on any panel.
  std::minstd_rand random(std::random_device{}());
  auto between = [&random](int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  };
  for (int i = 0; i < 60; ++i) {
    const uint32_t c = uint32_t(between(0, 255) << 16 | between(0, 255) << 8 | between(0, 255));
    const int64_t cx = between(0, DisplayWidth), cy = between(0, DisplayHeight);
    const int64_t r = 2 + between(0, DisplayHeight / 4);
    FillEllipse(PanelPicture, cx, cy, r, r, c);
  }
  DisplayDirty = true;
}

// A SUB or label of the program; empty and an error otherwise.
bool KnownRoutine(const Text& name) { return SubMap.count(name) != 0 || LabelMap.count(name) != 0; }

void InterruptForm() {
  Text down, up;
  if (PeekCode() == u'0') ++ParsePos;
  else down = ReadInterruptTarget();
  if (ErrorPending) return;
  if (MatchChar(u',')) up = ReadInterruptTarget();
  ExpectStatementEnd();
  if (ErrorPending) return;
  TouchDownInterrupt = down;
  TouchUpInterrupt.clear();
  if (!down.empty() && !KnownRoutine(down)) {
    TouchDownInterrupt.clear();
    return RaiseError(u"GUI INTERRUPT: " + down + u" not found");
  }
  TouchUpInterrupt = up;
  if (!up.empty() && !KnownRoutine(up)) {
    TouchUpInterrupt.clear();
    return RaiseError(u"GUI INTERRUPT: " + up + u" not found");
  }
}

}  // namespace

bool IsSimulatedGuiForm(TextView word) {
  return word == u"BITMAP" || word == u"CALIBRATE" || word == u"TEST" || word == u"RESET" || word == u"INTERRUPT";
}

void GuiCommand(const Text& rest) {
  SetParseText(rest);
  Text word = ReadName();
  if (!IsSimulatedGuiForm(word)) return RaiseError(kGuiUsage);
  if (word == u"BITMAP") return BitmapForm();
  if (word == u"CALIBRATE") {
    Ide().SetStatus(u"GUI CALIBRATE: the Display window's mouse is the touch screen, so no calibration is needed");
    return;
  }
  if (word == u"TEST") return TestForm();
  if (word == u"RESET") {
    ReadName();
    return;
  }
  InterruptForm();
}
