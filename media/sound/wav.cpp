// WAV reading and writing.
#include "media/sound/wav.h"

#include <cstring>

namespace {

// The caller must have checked that four bytes exist at `at`, as indexing a string_view checks
// nothing. Each byte goes through uint8_t first, so one of 0x80 or more is not sign-extended over
// the others.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
// Lowest byte first, the reverse of Le32: 44100 (0xAC44) is appended as 44 AC 00 00.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// One sample of the given encoding as -1 ... +1.
float SampleAt(const char* p, int bits, bool isFloat) {
  const auto* u = reinterpret_cast<const uint8_t*>(p);
  if (isFloat) {
    if (bits == 32) {
      float f;
      // Copied rather than cast, since p may have any alignment within the file's bytes.
      std::memcpy(&f, p, 4);
      return f == f ? f : 0.0f;  // NaN reads as silence
    }
    double d;
    std::memcpy(&d, p, 8);
    return d == d ? static_cast<float>(d) : 0.0f;
  }
  switch (bits) {
    // 8-bit samples are unsigned with 128 as silence: 0 gives -1.0, 192 gives 0.5.
    case 8: return (static_cast<int>(u[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(u[0] | u[1] << 8) / 32768.0f;
    // The three bytes fill the top of the word, so the sample's sign bit becomes the word's and
    // the 32-bit divisor fits: 00 00 40 becomes 0x40000000, which is 0.5.
    case 24: {
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(u[0]) << 8 | static_cast<uint32_t>(u[1]) << 16 |
                                       static_cast<uint32_t>(u[2]) << 24);
      return static_cast<float>(v / 2147483648.0);
    }
    default: {
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(u[0]) | static_cast<uint32_t>(u[1]) << 8 |
                                       static_cast<uint32_t>(u[2]) << 16 | static_cast<uint32_t>(u[3]) << 24);
      return static_cast<float>(v / 2147483648.0);
    }
  }
}

}  // namespace

// Walks the chunks until the first data chunk, decodes that to stereo floats and returns without
// reading further. Whenever it returns false the clip is empty; error gets a reason, except when
// the meter ends the work, where it isn't set here.
bool ParseWav(std::string_view b, SoundClip& clip, std::string& error, uint64_t maxFrames,
              const KeepGoing& keepGoing) {
  clip = SoundClip();
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, blockAlign = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    uint64_t size = Le32(b, at + 4);
    size_t body = at + 8;
    // Compared with the bytes left, which the loop condition keeps from going below zero.
    if (size > b.size() - body) {
      error = id == "data" ? "the file is truncated" : "a chunk runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16) {
        error = "the format chunk is too short";
        return false;
      }
      format = Le16(b, body);
      channels = Le16(b, body + 2);
      rate = Le32(b, body + 4);
      blockAlign = Le16(b, body + 12);
      bits = Le16(b, body + 14);
      // An extensible header keeps the real format code in the first two bytes of its sub-format
      // field, 24 bytes into the chunk.
      if (format == 0xFFFE && size >= 40) format = Le16(b, body + 24);  // extensible: its sub-format
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "the data comes before the format";
        return false;
      }
      const bool isFloat = format == 3;
      if (format != 1 && format != 3) {
        error = "only PCM and float WAV files can be played";
        return false;
      }
      const bool bitsOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      // Matching blockAlign to the channels and bits also keeps it above zero for the division
      // below, and makes it the true step between frames: 16-bit stereo needs 4.
      if (!bitsOk || channels < 1 || channels > 8 || rate < 1000 || rate > 384000 ||
          blockAlign != static_cast<uint32_t>(channels * bits / 8)) {
        error = "the format chunk is not valid";
        return false;
      }
      // Rounds down, so an incomplete last frame is dropped: 10 bytes at 4 a frame give 2 frames.
      const uint64_t frames = size / blockAlign;
      // Tested before the resize, so an overlong file allocates no frames.
      if (frames > maxFrames) {
        error = kSoundTooLong;
        return false;
      }
      clip.Rate = static_cast<int>(rate);
      clip.Frames.resize(static_cast<size_t>(frames) * 2);
      const int bytes = bits / 8;
      const char* p = b.data() + body;
      WorkMeter meter(keepGoing);
      for (uint64_t f = 0; f < frames; ++f, p += blockAlign) {
        if (!meter.Add(4)) {
          clip = SoundClip();
          return false;
        }
        float l = SampleAt(p, bits, isFloat);
        // Mono goes to both sides; channels past the second are skipped by the blockAlign step.
        float r = channels > 1 ? SampleAt(p + bytes, bits, isFloat) : l;
        clip.Frames[f * 2] = l;
        clip.Frames[f * 2 + 1] = r;
      }
      return true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "the file has no sound data" : "the file has no format chunk";
  return false;
}

// Builds a 44-byte PCM header and appends the samples unchanged, so they must already be
// little-endian and interleaved.
std::string WavImage(int rate, int channels, int bits, std::string_view frameBytes) {
  std::string s;
  s.reserve(44 + frameBytes.size());
  s += "RIFF";
  // Counts everything after this field: the 36 header bytes left plus the data.
  Put32(s, static_cast<uint32_t>(36 + frameBytes.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, static_cast<uint16_t>(channels));
  Put32(s, static_cast<uint32_t>(rate));
  Put32(s, static_cast<uint32_t>(rate * channels * bits / 8));
  Put16(s, static_cast<uint16_t>(channels * bits / 8));
  Put16(s, static_cast<uint16_t>(bits));
  s += "data";
  Put32(s, static_cast<uint32_t>(frameBytes.size()));
  s.append(frameBytes);
  return s;
}
