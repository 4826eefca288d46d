// The sound libraries behind PLAY's files, each in a module of its own that
// is loaded on the first use of its kind of sound: mpg123 (MP3), libFLAC,
// libmodplug (tracker modules) and FluidSynth (MIDI files and the MIDI
// synthesiser). Each module's one entry point gives its table of typed
// operations; decoders.cpp is their only caller. The modules see only checked
// input: the bytes have passed our own checks before they are handed on.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "media/sound/decoders.h"
#include "media/sound/wav.h"

struct Mp3Module {
  // The decoder on an open file, which the stream closes (the file is closed
  // on failure too).
  std::unique_ptr<StreamSource> (*open)(std::FILE* file, std::string& error);
};

struct FlacModule {
  // A whole file decoded, of at most maxFrames frames (more give
  // kSoundTooLong), its work reported to keepGoing; the file is closed.
  std::shared_ptr<SoundClip> (*decode)(std::FILE* file, uint64_t maxFrames, const KeepGoing& keepGoing,
                                       std::string& error);
};

struct ModPlugModule {
  // The player on a module that passed CheckModFile.
  std::unique_ptr<StreamSource> (*open)(std::string_view bytes, std::string& error);
};

struct FluidSynthModule {
  // A MIDI file that passed CheckMidiFile, played with the soundfont.
  std::unique_ptr<StreamSource> (*openFile)(std::string bytes, const std::string& soundFont, std::string& error);
  // The real-time synthesiser with the soundfont.
  std::unique_ptr<MidiSynth> (*openSynth)(const std::string& soundFont, std::string& error);
};

// The module files and their entry points, each a function without
// arguments returning a pointer to its table.
#define VANTREL_SOUND_MODULE_ENTRY extern "C" __attribute__((visibility("default")))
inline constexpr const char* kMp3ModuleFile = "libvantrel_mp3.so";
inline constexpr const char* kFlacModuleFile = "libvantrel_flac.so";
inline constexpr const char* kModPlugModuleFile = "libvantrel_modplug.so";
inline constexpr const char* kFluidSynthModuleFile = "libvantrel_fluidsynth.so";
VANTREL_SOUND_MODULE_ENTRY const Mp3Module* VantrelMp3Module();
VANTREL_SOUND_MODULE_ENTRY const FlacModule* VantrelFlacModule();
VANTREL_SOUND_MODULE_ENTRY const ModPlugModule* VantrelModPlugModule();
VANTREL_SOUND_MODULE_ENTRY const FluidSynthModule* VantrelFluidSynthModule();
