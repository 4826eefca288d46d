// The stepper-motor controller: four axes (X, Y, Z, A) fed with moves that it
// carries out one after another with a trapezoidal speed profile while the
// program goes on. Only positions move: no pin changes level and no step
// pulse is generated. The STEPPER statement and G-code lines feed it; the
// simulation tick advances it.
#pragma once
#include <cstdint>
#include <deque>

#include "interp/program/text.h"

constexpr int kStepperAxes = 4;         // X, Y, Z, A
constexpr int kStepperLimitedAxes = 3;  // the A axis has no soft limits
constexpr int kStepperDefaultBuffer = 32;
constexpr int kStepperMaxBuffer = 1024;
constexpr int kStepperStepsPerCall = 64;  // starts and completions per tick
constexpr double kStepperMaxStepRate = 50000;  // steps per second
// Positions beyond this many units are refused: no machine is that long, and
// the profile arithmetic stays finite below it.
constexpr double kStepperMaxUnits = 1e12;

enum StepperStateCode { kStepperIdle = 0, kStepperMoving = 1, kStepperDwelling = 2 };
enum StepperMoveKind { kStepperMove = 1, kStepperDwell = 2 };

struct StepperAxis {
  double Position = 0;   // where the axis is now, in user units
  double Commanded = 0;  // where it will be after every queued move
  double StepsPerUnit = 80;
  double MaxVelocity = 3000;  // units per minute
  double MaxAccel = 500;      // units per second squared
  double LimitMin = 0, LimitMax = 0;
  bool LimitsOn = false;
};

// An arc in the XY plane (G2, G3), followed as Chords straight chords whose
// ends lie on it, so no point of the path is further than
// kStepperChordError inside the arc. The radius may change evenly from
// StartRadius to EndRadius (an end point a little off the start's circle),
// so the last chord ends exactly at the end point. Z and A move evenly along.
constexpr double kStepperChordError = 0.002;  // units
struct StepperArc {
  bool On = false;
  double CentreX = 0, CentreY = 0;
  double StartAngle = 0;  // radians
  double Sweep = 0;       // radians, counter-clockwise positive
  double StartRadius = 0, EndRadius = 0;
  int64_t Chords = 1;
};

struct StepperMove {
  int Kind = kStepperMove;
  bool Rapid = false;
  double Feed = 0;     // units per minute when queued
  int64_t DwellMs = 0;  // kind dwell
  double Target[kStepperAxes] = {};
  StepperArc Arc;  // On for G2 and G3
};

// The profile of the move in progress.
struct StepperProfile {
  double Start[kStepperAxes] = {};
  double Target[kStepperAxes] = {};
  StepperArc Arc;
  double PathLength = 0;
  double AccelTime = 0;      // seconds
  double AccelDistance = 0;  // units
  double CruiseSpeed = 0;    // units per second
  double Accel = 0;          // units per second squared
  double TotalTime = 0;      // seconds
  int64_t StartMs = 0;
  int64_t DwellEndMs = 0;
};

extern StepperAxis StepperAxes[kStepperAxes];
extern bool StepperInitialised;
extern bool StepperRunning;
extern int StepperState;
extern std::deque<StepperMove> StepperQueue;
extern int StepperBufferSize;
extern double StepperFeed;     // units per minute
extern double StepperSpindle;  // 0 off
extern bool StepperRelative;   // G91
extern bool StepperInches;     // G20: words in inches, held in units (mm)
extern Text StepperMotionMode; // the modal motion G0, G1, G2 or G3 (G1 at the start)
extern int64_t StepperMovesDone;
extern bool StepperHomed;
extern bool StepperEstopped;
extern StepperProfile StepperMotion;

char16_t StepperAxisLetter(int axis);

// A fresh controller after STEPPER INIT with the given buffer size.
void InitialiseStepper(int bufferSize);
// True while a move or dwell runs or moves wait in the queue.
bool StepperIsBusy();
// Appends a move (or dwell) to the commanded positions with the current feed.
void QueueStepperMove(int kind, bool rapid, int64_t dwellMs, const StepperArc& arc = StepperArc());
// How many chords follow an arc of that radius and sweep within
// kStepperChordError: at least one.
int64_t StepperArcChords(double radius, double sweep);
// The point of the arc's chord path at share (0 to 1) of the way: x and y.
void StepperArcPoint(const StepperArc& arc, double share, double& x, double& y);
// Takes the first queued move and starts it; false when the queue is empty.
bool StartNextStepperMove(int64_t now);
// The tick's step: moves the axes to where the profile has them at now.
void StepperMotionTick(int64_t now);
// The queue emptied and the commanded positions brought back to the axes.
void ClearStepperQueue();
// ESTOP: everything stops where it is, the queue is emptied, RUN is cleared.
void EmergencyStopStepper();
// CLOSE: back to the state before INIT (positions and axes stay).
void CloseStepper();
// STEPPER STATUS's console line.
Text StepperStatusLine();
// PEEK(STEPPER word) for X, Y, Z, A, ACTIVE, STATUS and BUFFER.
double StepperPeek(const Text& word);

// The tick step and the PEEK values hooked in (done once the model is linked).
void InstallStepper();
// Run start and end: not initialised, not running, nothing moving or queued.
void ResetStepperForRun();
// The power-on state (tests).
void ResetStepper();
