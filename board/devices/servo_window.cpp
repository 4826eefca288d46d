// The Servos window: dials in a grid of up to four columns, each with its
// needle at the servo's angle and the pin, angle, pulse width and position.
#include "board/devices/servo_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "board/pins.h"
#include "ide/console_window.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "platform/platform.h"

namespace {

// Draws one dial for each PWM pin marked as a servo, taking positions straight from PinTable. A
// window timer calls UpdateServoWindow every 60 ms; it compares a text signature of pins,
// positions and canvas size with shownSignature and redraws only on a difference. Drawing first
// fits the window and canvas to the number of dials. A resize or showing the window clears
// shownSignature, so that the next update draws again.
constexpr int kTopStrip = 28;
constexpr int kCellWidth = 300;
constexpr int kCellHeight = 190;
constexpr int kRedrawTimer = 1;
constexpr int kRedrawMs = 60;
constexpr double kPi = 3.14159265358979323846;
std::string shownSignature;

std::vector<int> ServoPins() {
  std::vector<int> pins;
  for (int gp = 0; gp < kPinCount; ++gp)
    if (PinTable[gp].PinMode == kPinPwm && PinTable[gp].PinIsServo) pins.push_back(gp);
  return pins;
}

std::string Fixed(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

void CentredText(int cx, int y, const std::string& text, uint32_t colour) {
  plat::DrawText(cx - plat::TextWidth(text) / 2, y, text, colour);
}

// The point at radius r and angle a (degrees, 0 at the right, counting up).
void PointAt(int cx, int cy, double r, double degrees, double& x, double& y) {
  const double a = degrees * kPi / 180;
  x = cx + r * std::cos(a);
  // Screen y grows downwards, so the sine is subtracted to make angles count upwards.
  y = cy - r * std::sin(a);
}

void DrawDial(int k, int columns, int gp) {
  const PinState& pin = PinTable[gp];
  const double position = pin.ServoPosition;
  // Dials fill the grid row by row: with 4 columns, k = 5 is column 1 of row 1, so cx = 300 + 150
  // = 450 and cy = 190 + 117.8, cut to 307.
  const int cx = (k % columns) * kCellWidth + kCellWidth / 2;
  const int cy = static_cast<int>((k / columns) * kCellHeight + kCellHeight * 0.62);
  // With the present cell size this is min(120, 95) = 95 pixels; the floor of 20 matters only if
  // the cells are made much smaller.
  const double radius = std::max(20.0, std::min(kCellWidth * 0.4, kCellHeight * 0.5));
  // Position -100, 0 and 100 give 0, 90 and 180 degrees. The dial counts from the left, hence the
  // 180 - angle wherever a point is placed.
  const double angle = position * 0.9 + 90;
  double x, y;
  // Pale spokes two degrees apart shade the half disc; they come first so that the ticks and
  // needle lie on top.
  for (int d = 0; d <= 180; d += 2) {
    PointAt(cx, cy, radius, 180 - d, x, y);
    plat::DrawLine(cx, cy, int(std::lround(x)), int(std::lround(y)), plat::Rgb(232, 236, 245));
  }
  for (int d = 0; d <= 180; d += 15) {
    const bool major = d % 45 == 0;
    double x1, y1;
    PointAt(cx, cy, radius, 180 - d, x, y);
    PointAt(cx, cy, radius - (major ? 12 : 6), 180 - d, x1, y1);
    plat::DrawLine(int(std::lround(x)), int(std::lround(y)), int(std::lround(x1)), int(std::lround(y1)),
                   major ? plat::Rgb(60, 60, 60) : plat::Rgb(140, 140, 140));
  }
  const double needle = (180 - angle) * kPi / 180;
  PointAt(cx, cy, radius - 4, 180 - angle, x, y);
  // Five parallel lines give the needle its thickness. For an upright needle the sine is 1 and the
  // cosine 0, so the copies shift sideways only.
  for (int offset = -2; offset <= 2; ++offset) {
    // Across the needle: perpendicular to its direction.
    const double ox = offset * std::sin(needle), oy = offset * std::cos(needle);
    plat::DrawLine(int(std::lround(cx + ox)), int(std::lround(cy + oy)), int(std::lround(x + ox)),
                   int(std::lround(y + oy)), plat::Rgb(220, 90, 0));
  }
  plat::DrawCircle(cx, cy, 6, plat::Rgb(60, 60, 60));
  const std::string name = pin.PinName.empty()
                               ? "GP" + std::to_string(gp)
                               : TextToUtf8(pin.PinName) + " (GP" + std::to_string(gp) + ")";
  CentredText(cx, cy + 10, name, plat::Rgb(20, 20, 20));
  // The pulse width is 1.5 ms at position 0 and changes by 0.7 ms per 120 steps: position 60 shows
  // 1.85 ms and 144 degrees.
  const std::string values = Fixed(angle, 0) + "\xC2\xB0   " + Fixed(position * 0.7 / 120 + 1.5, 2) + " ms   pos " +
                             Fixed(position, 0);
  CentredText(cx, cy + 10 + plat::TextHeight(name), values, plat::Rgb(200, 80, 0));
}

// Sizes the window to its dials and draws them (or the hint without any).
void DrawServoWindow() {
  if (!plat::IsWindow(kServosWindow)) return;
  const std::vector<int> pins = ServoPins();
  const int n = static_cast<int>(pins.size());
  // The lower limit of 1 keeps the division below valid when there are no servos.
  const int columns = std::clamp(n, 1, 4);
  // Rounds up, so 5 servos in 4 columns take (5 + 3) / 4 = 2 rows and the window becomes 1200 by
  // 408.
  const int rows = std::max(1, (n + columns - 1) / columns);
  const int width = n > 0 ? columns * kCellWidth : 530;
  const int height = n > 0 ? rows * kCellHeight + kTopStrip : 88;
  // Resizing only on a difference matters because a WindowResized event clears the signature and
  // updates again; an unconditional resize could keep that cycle going.
  if (plat::WindowWidth(kServosWindow) != width || plat::WindowHeight(kServosWindow) != height)
    plat::ResizeWindow(kServosWindow, plat::kKeep, plat::kKeep, width, height);
  if (plat::ControlWidth(kServoView) != width || plat::ControlHeight(kServoView) != height - kTopStrip)
    plat::ResizeControl(kServoView, 0, kTopStrip, width, height - kTopStrip);
  if (!plat::StartDrawingCanvas(kServoView)) return;
  plat::DrawingFont(plat::IsFont(kConsoleFontNumber) ? kConsoleFontNumber : -1);
  plat::DrawBox(0, 0, width, height - kTopStrip, plat::Rgb(250, 250, 250));
  if (n == 0) {
    plat::DrawText(12, 12, "No servos yet: SETPIN pin, PWM then SERVO ch, pos", plat::Rgb(90, 90, 90));
  } else {
    for (int k = 0; k < n; ++k) DrawDial(k, columns, pins[size_t(k)]);
  }
  plat::StopDrawing();
}

bool HandleServoEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::Timer && e.timer == kRedrawTimer) {
    UpdateServoWindow();
    return true;
  }
  if (e.kind == plat::EventKind::WindowResized) {
    shownSignature.clear();
    UpdateServoWindow();
    return false;
  }
  return false;
}

}  // namespace

std::string ServoWindowSignature() {
  std::string signature;
  // One decimal is kept, so a move too small to change it causes no redraw.
  for (int gp : ServoPins()) signature += std::to_string(gp) + ":" + Fixed(PinTable[gp].ServoPosition, 1) + "|";
  if (plat::IsControl(kServoView))
    signature += std::to_string(plat::ControlWidth(kServoView)) + "x" + std::to_string(plat::ControlHeight(kServoView));
  return signature;
}

void UpdateServoWindow() {
  // A hidden window returns before the signature is touched, so changes made meanwhile are picked
  // up once it is visible.
  if (!plat::IsWindow(kServosWindow) || !plat::IsWindowVisible(kServosWindow)) return;
  std::string signature = ServoWindowSignature();
  if (signature == shownSignature) return;
  DrawServoWindow();
  // Drawing may have resized the canvas: the signature is taken afterwards.
  shownSignature = ServoWindowSignature();
}

void SetServoWindow(bool show) {
  SetDeviceWindowShown(3, show, [] {
    shownSignature.clear();
    UpdateServoWindow();
  });
}

void InstallServoWindow() {
  SetWindowEventHandler(kServosWindow, HandleServoEvent);
  shownSignature.clear();
  // The window, once it stands, is redrawn by its timer.
  OnWindowMade(kServosWindow, [] { plat::AddWindowTimer(kServosWindow, kRedrawTimer, kRedrawMs); });
}
