// Strings of WS2812 RGB LEDs on the GP pins, the BITSTREAM statement and the
// DEVICE / BITBANG umbrella statement that reaches them and a few other
// bit-banged devices. No pulse timing is kept: the colours are stored for the
// WS2812 LEDs window and BITSTREAM reports what it would have sent.
#pragma once
#include <array>
#include <cstdint>

#include "board/pins.h"
#include "interp/program/text.h"

constexpr int kWs2812MaxLeds = 256;

// LEDs per GP pin (0 none), the type letter given ("O", "B", "S" or "W") and
// the colours &HWWRRGGBB (W only meaningful for type W).
extern int Ws2812Count[kPinCount];
extern char16_t Ws2812Type[kPinCount];
extern std::array<uint32_t, kWs2812MaxLeds> Ws2812Colours[kPinCount];

// WS2812 type, pin, count, colours; BITSTREAM pin, count, array%(); DEVICE
// and BITBANG with the rest of the statement (declared in board/services.h).
// Text that changes whenever anything the window shows changes.
Text Ws2812Summary();
// The window's redraw, installed by the window (nothing without one).
using Ws2812ViewRefresh = void (*)();
extern Ws2812ViewRefresh Ws2812ViewHook;
void RefreshWs2812View();
// The colour an LED is shown in (R, G, B as &HRRGGBB): for type W the white
// byte is added to each, capped at 255.
uint32_t Ws2812ShownColour(int gp, int led);

// Every count cleared (run start and the interpreter's reset).
void ResetWs2812();
