// RIFF WAV images: the reader that turns a file's bytes into a clip (every
// size in the header checked against the bytes there are), and the writer of
// the 16-bit stereo images the synthesiser builds.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interp/run/long_work.h"
#include "media/sound/mixer.h"

// Above this many decoded frames a file is refused (about 25 minutes at 44.1 kHz).
constexpr uint64_t kMaxDecodedFrames = 64ull * 1024 * 1024;
// The reason a decoder gives for a sound of more frames than it was allowed.
inline constexpr const char* kSoundTooLong = "the sound is too long";

// Decodes PCM (8, 16, 24 or 32 bits) or 32/64-bit float WAV, mono or more
// channels (the first two are kept). False with a short reason in `error`
// for anything that is not a complete, sane WAV image, and kSoundTooLong for
// one of more than `maxFrames` frames (nothing is allocated for it). The
// decoding of a long sound reports its work to `keepGoing` and stops, false
// with no error of its own, once it says so.
bool ParseWav(std::string_view bytes, SoundClip& clip, std::string& error, uint64_t maxFrames = kMaxDecodedFrames,
              const KeepGoing& keepGoing = {});

// A 44-byte header and the frames: PCM, `channels` channels of `bits` bits.
std::string WavImage(int rate, int channels, int bits, std::string_view frameBytes);
