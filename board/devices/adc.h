// The ADC statements: ADC OPEN takes GP26 to GP28 (and the internal fourth
// channel) as analogue inputs, ADC START fills floating-point arrays and
// holds the program for the conversion time or raises the ADC interrupt when
// it has passed, ADC RUN keeps refilling two integer arrays in turn from the
// simulation tick. Readings come from the pins' input voltages.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

constexpr int kAdcMaxChannels = 4;
constexpr int kAdcFirstPin = 26;           // channel i (0 to 2) is GP26 + i
// Samples a second, all channels together: the system clock over 96.
double AdcMaxSampleRate();

extern int AdcOpen;
extern double AdcFrequency;  // Hz per channel
extern int AdcChannels;      // 1 to 4
extern int AdcPinOwned[3];   // GP26 + i was made AIN by ADC OPEN
extern int64_t AdcDoneTime;  // ms clock, 0 none: an ADC START with an interrupt completes
extern Text AdcRunArrays[2];
extern int AdcRunBuffer;     // MM.INFO(ADC): 1 the first array was filled last, 2 the second
extern int64_t AdcRunNext;   // ms clock, 0 none
extern int64_t AdcRunInterval;

// Volts on a channel: the pin's input voltage whatever its mode; channel 3
// reads a third of VSYS, as GP29 does.
double AdcChannelValue(int channel);
// One 8-bit ADC RUN sample of a channel (0 to 255).
int AdcRunSample(int channel);
// Eight samples packed lowest byte first, starting at channel `first`
// and moving on through the open channels; `first` is left at the next one.
int64_t PackAdcRunSamples(int& first);
// One ADC RUN fill (the tick calls it when AdcRunNext is due).
void FillAdcRunBuffers();
// The tick's step: a finished ADC START raises the interrupt, ADC RUN fills.
void AdcTick(int64_t now);
// The ADC closed: the pins it took back to OFF, nothing due (run start and
// end, ADC CLOSE and a new ADC OPEN).
void CloseAdcDevice();
// The power-on state (tests).
void ResetAdc();
