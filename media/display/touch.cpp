// Touch polled from the mouse on the simulation tick and the Display
// window's timer, and the TOUCH( ) function.
#include "media/display/touch.h"

#include "board/tick.h"
#include "interp/run/interrupts.h"
#include "interp/program/parse.h"
#include "interp/values/variables.h"
#include "media/display/panel.h"
#include "media/display/raster.h"

// Turns the mouse, polled on the simulation tick, into a single touch in panel pixels. A poll that
// passes the time gate ends as either a press or a release, and TouchIsDown tells the two apart
// from the poll before, so an interrupt is marked pending on a change and not while the button is
// held. TOUCH( ) does no polling: it returns the coordinates the last poll left.
int TouchX = -1;
int TouchY = -1;
bool TouchIsDown = false;
int64_t NextTouchPoll = 0;
bool (*ReadTouchPointer)(int& px, int& py, int& pictureWidth, int& pictureHeight) = nullptr;

namespace {

bool PointerOnPicture(int& px, int& py) {
  if (DisplayWidth <= 0 || !DisplayWindowShown || ReadTouchPointer == nullptr) return false;
  int w = 0, h = 0;
  if (!ReadTouchPointer(px, py, w, h)) return false;
  // Leaving the picture with the button held therefore counts as a release.
  return px >= 0 && py >= 0 && px < w && py < h;
}

void Released() {
  if (TouchIsDown) {
    TouchIsDown = false;
    if (!TouchUpInterrupt.empty()) TouchUpPending = true;
  }
  TouchX = TouchY = -1;
}

void Pressed(int px, int py) {
  // At zoom 3, px 10 gives TouchX 3. A zoom below 1 counts as 1, which keeps the division from
  // failing.
  const int zoom = DisplayZoom < 1 ? 1 : DisplayZoom;
  TouchX = px / zoom;
  TouchY = py / zoom;
  // GUI TEST TOUCH: a trail of white dots on the panel itself.
  if (TouchTestMode && !PanelPicture.Empty()) {
    FillBox(PanelPicture, TouchX - 1, TouchY - 1, 3, 3, 0xFFFFFF);
    DisplayDirty = true;
  }
  if (!TouchIsDown) {
    TouchIsDown = true;
    if (!TouchDownInterrupt.empty()) TouchDownPending = true;
  }
}

// Initialising this constant installs the tick hook; the comma expression only supplies its value.
[[maybe_unused]] const bool kInstalled = (TouchTickHook = UpdateTouch, true);

}  // namespace

void UpdateTouch(int64_t now) {
  if (now < NextTouchPoll) return;
  NextTouchPoll = now + kTouchPollMs;
  int px = 0, py = 0;
  if (PointerOnPicture(px, py)) Pressed(px, py);
  else Released();
}

void ResetTouch() {
  TouchX = TouchY = -1;
  TouchIsDown = false;
  NextTouchPoll = 0;
}

void TouchFunction(ValueRecord& result) {
  if (!MatchChar(u'(')) return RaiseError("Expected (");
  Text item = ReadName();
  if (!MatchChar(u')')) return RaiseError("Use TOUCH(X) or TOUCH(Y)");
  if (item == u"X") return MakeNumberValue(result, TouchX);
  if (item == u"Y") return MakeNumberValue(result, TouchY);
  if (item == u"X2" || item == u"Y2") return MakeNumberValue(result, -1);
  RaiseError("Use TOUCH(X), TOUCH(Y), TOUCH(X2) or TOUCH(Y2)");
}
