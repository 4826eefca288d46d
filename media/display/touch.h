// The panel's touch screen: the left mouse button held on the Display
// window's picture, polled into panel coordinates, with the touch-down and
// touch-up interrupts and TOUCH( ).
#pragma once
#include <cstdint>

extern int TouchX;  // panel pixels, -1 while there is no touch
extern int TouchY;
extern bool TouchIsDown;
extern int64_t NextTouchPoll;  // ms: a poll before this does nothing
constexpr int64_t kTouchPollMs = 15;

// What the Display window tells of the mouse: true when the window exists
// and is the active one and the left button is down, with the pointer
// relative to the picture's top-left corner and the picture's size. Empty
// while there is no window (headless runs): no touch.
extern bool (*ReadTouchPointer)(int& px, int& py, int& pictureWidth, int& pictureHeight);

// One poll at the clock's time (ms); works at most every kTouchPollMs.
void UpdateTouch(int64_t now);
// Touch state back to no touch (tests, a fresh start).
void ResetTouch();
