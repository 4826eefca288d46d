// The sound engine's output through the PC's audio device (Qt Multimedia).
// The device output lives in a module of its own (audio/audio_module.cpp),
// loaded when a program first sounds; this is the one place that loads it.
#pragma once
#include "media/sound/mixer.h"

// Makes the device output the one the sound engine tries first; without a
// device, or when the module cannot be loaded, the engine falls back to its
// null output by itself.
void InstallQtAudioOutput();

// The module's entry: a device output that fills each block it plays by
// calling mix (stereo float frames at kMixRate).
using MixFunction = void (*)(float* out, int frames);
inline constexpr const char* kAudioModuleFile = "libvantrel_audio.so";
extern "C" __attribute__((visibility("default"))) AudioOutput* VantrelCreateAudioOutput(MixFunction mix);
