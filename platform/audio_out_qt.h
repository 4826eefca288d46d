// The sound engine's output through the PC's audio device (Qt Multimedia).
#pragma once

// Makes the device output the one the sound engine tries first; without a
// device the engine falls back to its null output by itself.
void InstallQtAudioOutput();
