// The simulated board's clock: one step per interpreter time slice advances
// everything that depends on time (pulses, counting pins, the heartbeat LED,
// ADC, sound, touch, PIO, the SETTICK timers and the PID channels).
#pragma once
#include <cstdint>

// A model's own time step, given the ms clock read once at the tick's start.
// Each model installs its step; an empty hook is a model that is not there.
using TickStep = void (*)(int64_t now);
extern TickStep StepperMotionTickHook;
extern TickStep AdcTickHook;    // ADC conversions done and ADC RUN fills
extern TickStep SoundTickHook;
extern TickStep TouchTickHook;
extern TickStep PioTickHook;
extern TickStep PidTickHook;    // the eight MATH PID channels

// One simulation step; does nothing while no program runs or it is paused.
void SimulationTick();
// A model that could not do all the work its time asked for sets this (see
// board/services.h); the next tick holds the clock where this one was.
extern bool TickCatchingUp;
// The four SETTICK timers switched off (part of the pin reset).
void ResetTickTimerSlots();
