// The decoders PLAY hands sound files to, on arbitrary bytes: our checks of
// modules and MIDI files with the module library and the MIDI player behind
// them, and the MP3 and FLAC decoders reading the bytes as an open file.
// Whatever the bytes, a decoder refuses them or plays them for a moment; it
// never reads out of bounds or ends the process.
#include <fluidsynth.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "media/sound/decoders.h"

namespace {

// The bytes as a read-only file (an empty file as /dev/null).
std::FILE* MemoryFile(const uint8_t* data, size_t size) {
  return size ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
}

void PlayAMoment(StreamSource& stream) {
  float block[2 * 1024];
  for (int i = 0; i < 8 && stream.Render(block, 1024) == 1024; ++i) {
  }
}

void Quiet(int, const char*, void*) {}

// The MIDI player on one synthesiser without a soundfont, made once: the
// player reads and plays every event all the same.
fluid_synth_t* Synth() {
  static fluid_synth_t* synth = [] {
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, Quiet, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kMixRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    return new_fluid_synth(settings);
  }();
  return synth;
}

void PlayMidi(const uint8_t* data, size_t size) {
  fluid_player_t* player = new_fluid_player(Synth());
  if (!player) return;
  if (fluid_player_add_mem(player, data, size) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
    float left[1024], right[1024];
    for (int i = 0; i < 8 && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING; ++i)
      fluid_synth_write_float(Synth(), 1024, left, 0, 1, right, 0, 1);
  }
  fluid_player_stop(player);
  delete_fluid_player(player);
  fluid_synth_system_reset(Synth());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto module = OpenModBytes(bytes, error)) PlayAMoment(*module);
  if (std::FILE* file = MemoryFile(data, size)) {
    if (auto mp3 = OpenMp3Stream(file, error)) {
      PlayAMoment(*mp3);
      mp3->Seek(0.5);
      PlayAMoment(*mp3);
    }
  }
  if (std::FILE* file = MemoryFile(data, size)) DecodeFlac(file, error);
  if (CheckMidiFile(bytes, error)) PlayMidi(data, size);
  return 0;
}
