// BLIT: up to 64 saved rectangles of pixels, written back as they are,
// mirrored, flipped or keyed, and the copy of one area of the drawing target
// onto another.
#pragma once
#include <cstdint>

#include "interp/program/text.h"
#include "media/display/panel.h"

constexpr int kBlitBuffers = 64;
// Slots 1 to 64 (0 unused). They outlive a run: only BLIT CLOSE empties one.
extern Picture BlitBuffers[kBlitBuffers + 1];

// BLIT WRITE option bits.
constexpr int kBlitMirror = 1;  // left to right
constexpr int kBlitFlip = 2;    // top to bottom
constexpr int kBlitKeyed = 4;   // the transparent colour left out

// src drawn onto dst at (x, y) with the options; each pixel written only
// where it lies inside the panel's width and height.
void DrawBlitBuffer(Picture& dst, const Picture& src, int64_t x, int64_t y, int options);
// The BLIT statement after the word BLIT (the panel is there).
void BlitCommand();
// Every buffer emptied (tests; the application's end).
void ClearBlitBuffers();
