// The sound-file headers we read ourselves (WAV images and the chunk layout
// of MIDI files) on arbitrary bytes: every size in a header is checked
// against the bytes there are, so no input reads out of bounds or allocates
// more than the file could hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "media/sound/decoders.h"
#include "media/sound/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SoundClip clip;
  std::string error;
  ParseWav(bytes, clip, error);
  CheckMidiFile(bytes, error);
  return 0;
}
