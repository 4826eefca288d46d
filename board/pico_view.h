// What the Pico window and the Pins in use list show, without any window
// code: where each pin's label, LED and slider go on the board picture, the
// colours, the hover tips, the list rows, and what a click or a drag on the
// picture does to the pins. board/pico_window.cpp draws and routes events.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "interp/program/text.h"

// Colours as 0xBBGGRR (red in the low byte), as the settings keep them.
constexpr int PicoRgb(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }

constexpr int kPictureWidth = 193;   // board photograph, picture units
constexpr int kPictureHeight = 459;
constexpr int kPowerPinIdBase = 100; // hit id of a power pin: 100 + header pin
constexpr int kMaxLabelRects = 64;
constexpr int kMaxSliderRects = 41;

// One label beside the board, in canvas pixels.
struct PicoLabel {
  int PinId = -1;               // hit id, -1 none
  Text Caption;
  int Back = 0, Fore = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int PadX = 0, PadY = 0;       // text inset
  int BoxLeft = 0, BoxWidth = 0;  // LED square/circle or slider box
  int Led = -1;                 // LED colour, -1 none
  bool LedCircle = false;       // digital inputs show a round LED
  double Slider = -1;           // slider fraction, -1 none
};
struct PinHitRect {
  int PinId = -1;
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct SliderRect {
  int Gp = -1;
  bool HasSlider = false;
  int SliderLeft = 0, SliderRight = 0;
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct PicoLayout {
  double Scale = 1;
  int CanvasWidth = 0, CanvasHeight = 0;
  int PictureLeft = 0, PictureTop = 0, PictureWidth = 0, PictureHeight = 0;
  int FontSize = 8;
  int Overflow = 0;  // pixels the labels pass the canvas's edges by
  std::vector<PicoLabel> Labels;
  std::vector<PinHitRect> HitRects;
  std::vector<SliderRect> Sliders;
};

// Width and height in pixels of a text in the label font of the given size.
using LabelMeasure = std::function<void(const Text& text, int fontSize, int& width, int& height)>;

// ---- Settings and interaction state --------------------------------------
extern int UnusedPinNames;  // label pins that are OFF too (default 1)
extern int PinHoverTips;    // show pin tips (default 0)
extern PicoLayout PicoBoardLayout;  // the last draw's layout
extern int HoverPin;
extern int64_t HoverSince;
extern int TipPin;          // -1 none, -2 a pin without tip text
extern int TipsActive;
extern int PicoMouseX, PicoMouseY;
extern int DragPin;

double PicoScale(int canvasWidth, int canvasHeight);
int PicoFontSize(double scale);
bool PhysicalPinPosition(int gp, double& x, double& y);
int ScaleColour(int colour, double factor);
int PinLedColour(int gp, int defaultColour, double brightness);
PicoLayout LayoutPicoBoard(int canvasWidth, int canvasHeight, bool webMite, const LabelMeasure& measure);

Text PinHoverText(int pinId);
struct PinsInUseRow {
  Text Gp, Pin, Mode, Value;
};
std::vector<PinsInUseRow> PinsInUseRows();

// ---- Mouse on the board picture (canvas pixels); true: redraw wanted -------
int PicoLabelAt(int x, int y);
int PicoSliderAt(int x, int y);
bool PicoPointerLeft();
bool PicoPointerMoved(int x, int y, bool leftHeld, int64_t now);
void PicoLeftDown(int x, int y);
void PicoLeftUp();
// The pin whose LED colour a right click may change, or -1.
int PicoColourPinAt(int x, int y);
int PinDefaultLedColour(int gp);
void DragPinVoltage(int gp, int x);
// The tip under the mouse is due (hovered at least a second).
bool PicoTipDue(int64_t now);
// The 60 ms timer's test: a tip should appear now.
bool PicoTipWanted(int64_t now);

// ---- Activity list of the Pico Device window --------------------------------
// LogActivity (board/services.h) hands each finished line to the writer the
// window code installs; without one the line goes nowhere.
constexpr int kMaxActivityLines = 300;
using ActivityWriter = void (*)(const Text& line);
extern ActivityWriter ActivityLogHook;
// "hh:mm:ss", two blanks and the text, at the given local time.
Text ActivityLine(const Text& text, int hours, int minutes, int seconds);

// Test support.
void ResetPicoView();
