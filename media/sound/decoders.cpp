// Decoders for the sound files PLAY reads, and the MIDI synthesiser.
#include "media/sound/decoders.h"

#include <FLAC/stream_decoder.h>
#include <fluidsynth.h>
#include <libmodplug/modplug.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "media/sound/wav.h"

namespace {

// Above this many decoded frames a file is refused (about 25 minutes at 44.1 kHz).
constexpr uint64_t kMaxDecodedFrames = 64ull * 1024 * 1024;

// A decoder that delivers frames at its own rate; Render steps through them
// at the mix rate with linear interpolation.
class ResampledStream : public StreamSource {
 public:
  int Render(float* stereo, int frames) override {
    int made = 0;
    const double step = static_cast<double>(rate_) / kMixRate;
    while (made < frames) {
      // Keep two frames ahead of the read position for the interpolation.
      while (position_ + 1 >= static_cast<double>(have_)) {
        if (ended_) {
          if (position_ < static_cast<double>(have_)) {
            // The last frame alone.
            size_t i = static_cast<size_t>(position_);
            stereo[made * 2] = buffer_[i * 2];
            stereo[made * 2 + 1] = buffer_[i * 2 + 1];
            ++made;
            position_ += step;
            continue;
          }
          return made;
        }
        Refill();
      }
      size_t i = static_cast<size_t>(position_);
      float f = static_cast<float>(position_ - static_cast<double>(i));
      stereo[made * 2] = buffer_[i * 2] * (1 - f) + buffer_[i * 2 + 2] * f;
      stereo[made * 2 + 1] = buffer_[i * 2 + 1] * (1 - f) + buffer_[i * 2 + 3] * f;
      ++made;
      position_ += step;
    }
    return made;
  }
  double Position() const override {
    return (static_cast<double>(consumed_) + position_) / std::max(1, rate_);
  }

 protected:
  // Appends up to `frames` native frames to out (stereo); 0 at the end.
  virtual int Decode(float* out, int frames) = 0;
  void Restart() {
    buffer_.clear();
    have_ = 0;
    position_ = 0;
    ended_ = false;
  }
  int rate_ = kMixRate;
  uint64_t consumed_ = 0;  // native frames dropped from the buffer's front

 private:
  void Refill() {
    // Drop the frames already passed, keep the one the position stands on.
    size_t drop = static_cast<size_t>(position_);
    if (drop > 0 && drop <= have_) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
      have_ -= drop;
      position_ -= static_cast<double>(drop);
      consumed_ += drop;
    }
    const int chunk = 4096;
    buffer_.resize((have_ + chunk) * 2);
    int got = Decode(buffer_.data() + have_ * 2, chunk);
    if (got <= 0) {
      ended_ = true;
      got = 0;
    }
    have_ += static_cast<size_t>(got);
    buffer_.resize(have_ * 2);
  }
  std::vector<float> buffer_;
  size_t have_ = 0;
  double position_ = 0;
  bool ended_ = false;
};

// ---- MP3 --------------------------------------------------------------------
// mpg123 reads the file through these, so a file opened by us (or memory
// opened as a file) is decoded the same way.
ssize_t Mp3Read(void* file, void* buffer, size_t bytes) {
  auto* f = static_cast<std::FILE*>(file);
  size_t got = std::fread(buffer, 1, bytes, f);
  return got == 0 && std::ferror(f) ? -1 : static_cast<ssize_t>(got);
}
off_t Mp3Seek(void* file, off_t offset, int whence) {
  auto* f = static_cast<std::FILE*>(file);
  return fseeko(f, offset, whence) == 0 ? ftello(f) : -1;
}

class Mp3Stream : public ResampledStream {
 public:
  explicit Mp3Stream(std::FILE* file) : file_(file) {}
  ~Mp3Stream() override {
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
    if (file_) std::fclose(file_);
  }
  bool Open(std::string& error) {
    static const bool ready = mpg123_init() == MPG123_OK;
    int err = 0;
    if (!ready || !(handle_ = mpg123_new(nullptr, &err))) {
      error = "the MP3 decoder couldn't be started";
      return false;
    }
    // Tags are skipped unread: their sizes would be allocated before the
    // file shows whether it holds them.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    mpg123_format_none(handle_);
    for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
      mpg123_format(handle_, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(handle_, Mp3Read, Mp3Seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, file_) != MPG123_OK || mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK ||
        rate <= 0 || channels < 1) {
      error = "not an MP3 file";
      return false;
    }
    rate_ = static_cast<int>(rate);
    channels_ = channels;
    // One frame must decode, so a file that only looks like MP3 is refused now.
    float probe[2 * 64];
    if (Decode(probe, 64) <= 0) {
      error = "the MP3 data can't be decoded";
      return false;
    }
    mpg123_seek(handle_, 0, SEEK_SET);
    return true;
  }
  void Seek(double seconds) override {
    off_t frame = static_cast<off_t>(std::max(0.0, seconds) * rate_);
    off_t at = mpg123_seek(handle_, frame, SEEK_SET);
    Restart();
    consumed_ = at > 0 ? static_cast<uint64_t>(at) : 0;
  }

 protected:
  int Decode(float* out, int frames) override {
    std::vector<float> raw(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    size_t done = 0;
    int rc = mpg123_read(handle_, reinterpret_cast<unsigned char*>(raw.data()), raw.size() * sizeof(float), &done);
    if (rc != MPG123_OK && rc != MPG123_DONE && rc != MPG123_NEW_FORMAT) return 0;
    int got = static_cast<int>(done / sizeof(float) / static_cast<size_t>(channels_));
    for (int i = 0; i < got; ++i) {
      out[i * 2] = raw[static_cast<size_t>(i * channels_)];
      out[i * 2 + 1] = channels_ > 1 ? raw[static_cast<size_t>(i * channels_ + 1)] : out[i * 2];
    }
    return got;
  }

 private:
  std::FILE* file_;
  mpg123_handle* handle_ = nullptr;
  int channels_ = 2;
};

// ---- Tracker modules ------------------------------------------------------------
constexpr int kModuleTypeMod = 0x01;  // ModPlug_GetModuleType of a MOD file

class ModStream : public StreamSource {
 public:
  ~ModStream() override {
    if (file_) ModPlug_Unload(file_);
  }
  // The library guesses the format from the content and also reads MIDI,
  // patch and text formats; it is handed only a checked module, whose title
  // and sample names are blanked and whose first byte no other format starts
  // with, and what it loaded must be that module.
  bool Open(std::string_view bytes, std::string& error) {
    if (!CheckModFile(bytes, error)) return false;
    std::string copy(bytes);
    std::fill(copy.begin(), copy.begin() + 20, '\0');
    copy[0] = '\x01';
    for (size_t sample = 0; sample < 31; ++sample)
      std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(20 + sample * 30), 22, '\0');
    ModPlug_Settings settings;
    ModPlug_GetSettings(&settings);
    settings.mChannels = 2;
    settings.mBits = 16;
    settings.mFrequency = kMixRate;
    settings.mResamplingMode = MODPLUG_RESAMPLE_LINEAR;
    settings.mLoopCount = -1;  // a module loops until it is stopped
    ModPlug_SetSettings(&settings);
    file_ = ModPlug_Load(copy.data(), static_cast<int>(copy.size()));
    if (!file_ || ModPlug_GetModuleType(file_) != kModuleTypeMod) {
      error = "not a tracker module";
      return false;
    }
    return true;
  }
  int Render(float* stereo, int frames) override {
    pcm_.resize(static_cast<size_t>(frames) * 2);
    int bytes = ModPlug_Read(file_, pcm_.data(), frames * 4);
    int got = std::max(0, bytes / 4);
    for (int i = 0; i < got * 2; ++i) stereo[i] = pcm_[static_cast<size_t>(i)] / 32768.0f;
    return got;
  }
  int Order() const override { return ModPlug_GetCurrentOrder(file_); }

 private:
  ModPlugFile* file_ = nullptr;
  std::vector<int16_t> pcm_;
};

// ---- FluidSynth: MIDI files and real-time messages ----------------------------------
void QuietLog(int, const char*, void*) {}

struct FluidParts {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool Open(std::string& error) {
    static const bool quiet = [] {
      for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, QuietLog, nullptr);
      return true;
    }();
    (void)quiet;
    std::string font = FindSoundFont();
    if (font.empty()) {
      error = "no General MIDI soundfont is installed";
      return false;
    }
    settings = new_fluid_settings();
    if (!settings) {
      error = "the MIDI synth couldn't be made";
      return false;
    }
    fluid_settings_setnum(settings, "synth.sample-rate", kMixRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    synth = new_fluid_synth(settings);
    if (!synth || fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
      error = "the MIDI soundfont couldn't be loaded";
      return false;
    }
    return true;
  }
  void Close() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
  }
  void Write(float* stereo, int frames, std::vector<float>& l, std::vector<float>& r) {
    l.resize(static_cast<size_t>(frames));
    r.resize(static_cast<size_t>(frames));
    fluid_synth_write_float(synth, frames, l.data(), 0, 1, r.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
      stereo[i * 2] = l[static_cast<size_t>(i)];
      stereo[i * 2 + 1] = r[static_cast<size_t>(i)];
    }
  }
};

class MidiFileStream : public StreamSource {
 public:
  ~MidiFileStream() override {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
    }
    fluid_.Close();
  }
  bool Open(const std::string& path, std::string& error) {
    if (!ReadSoundFile(path, bytes_, error) || !CheckMidiFile(bytes_, error)) return false;
    if (!fluid_.Open(error)) return false;
    player_ = new_fluid_player(fluid_.synth);
    if (!player_ || fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
      error = "the MIDI file can't be played";
      return false;
    }
    return true;
  }
  int Render(float* stereo, int frames) override {
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
      // Let the last notes ring out for a moment, then end.
      if (tail_ <= 0) return 0;
      frames = std::min(frames, tail_);
      tail_ -= frames;
    }
    fluid_.Write(stereo, frames, l_, r_);
    rendered_ += static_cast<uint64_t>(frames);
    return frames;
  }
  double Position() const override { return static_cast<double>(rendered_) / kMixRate; }

 private:
  FluidParts fluid_;
  std::string bytes_;
  fluid_player_t* player_ = nullptr;
  std::vector<float> l_, r_;
  int tail_ = kMixRate / 2;
  uint64_t rendered_ = 0;
};

class FluidMidiSynth : public MidiSynth {
 public:
  ~FluidMidiSynth() override { fluid_.Close(); }
  bool Open(std::string& error) { return fluid_.Open(error); }
  int Render(float* stereo, int frames) override {
    fluid_.Write(stereo, frames, l_, r_);
    return frames;
  }
  void Send(uint32_t message) override {
    const int status = static_cast<int>(message & 0xF0), channel = static_cast<int>(message & 0x0F);
    const int d1 = static_cast<int>((message >> 8) & 0x7F), d2 = static_cast<int>((message >> 16) & 0x7F);
    fluid_synth_t* s = fluid_.synth;
    switch (status) {
      case 0x80: fluid_synth_noteoff(s, channel, d1); break;
      case 0x90: fluid_synth_noteon(s, channel, d1, d2); break;  // velocity 0 is a note off
      case 0xA0: fluid_synth_key_pressure(s, channel, d1, d2); break;
      case 0xB0: fluid_synth_cc(s, channel, d1, d2); break;
      case 0xC0: fluid_synth_program_change(s, channel, d1); break;
      case 0xD0: fluid_synth_channel_pressure(s, channel, d1); break;
      case 0xE0: fluid_synth_pitch_bend(s, channel, d1 | d2 << 7); break;
      default: break;  // system messages are not passed on
    }
  }
  void Reset() override { fluid_synth_system_reset(fluid_.synth); }

 private:
  FluidParts fluid_;
  std::vector<float> l_, r_;
};

// ---- FLAC -----------------------------------------------------------------------
struct FlacState {
  SoundClip* clip = nullptr;
  uint64_t total = 0;
  bool failed = false;
  std::string error;
};

FLAC__StreamDecoderWriteStatus FlacWrite(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                          const FLAC__int32* const buffer[], void* data) {
  auto* st = static_cast<FlacState*>(data);
  const unsigned channels = frame->header.channels, bits = frame->header.bits_per_sample;
  if (channels < 1 || bits < 4 || bits > 32 || frame->header.sample_rate == 0 ||
      st->clip->Frames.size() / 2 + frame->header.blocksize > kMaxDecodedFrames) {
    st->failed = true;
    st->error = "the FLAC stream is not valid";
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  st->clip->Rate = static_cast<int>(frame->header.sample_rate);
  const double scale = 1.0 / static_cast<double>(1ull << (bits - 1));
  for (unsigned i = 0; i < frame->header.blocksize; ++i) {
    float l = static_cast<float>(buffer[0][i] * scale);
    float r = channels > 1 ? static_cast<float>(buffer[1][i] * scale) : l;
    st->clip->Frames.push_back(l);
    st->clip->Frames.push_back(r);
  }
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}
void FlacMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* m, void* data) {
  auto* st = static_cast<FlacState*>(data);
  if (m->type == FLAC__METADATA_TYPE_STREAMINFO) st->total = m->data.stream_info.total_samples;
}
void FlacError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
  auto* st = static_cast<FlacState*>(data);
  st->failed = true;
  st->error = "the FLAC data is corrupt";
}

uint32_t Be32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 | static_cast<uint8_t>(b[at + 3]);
}
int Be16(std::string_view b, size_t at) { return static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]); }

// A MIDI variable-length number (at most four bytes) at `at`, which it moves
// past; false when it runs past `end`.
bool ReadVarLength(std::string_view b, size_t& at, size_t end, uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= end) return false;
    const uint8_t c = static_cast<uint8_t>(b[at++]);
    value = value << 7 | (c & 0x7F);
    if (!(c & 0x80)) return true;
  }
  return false;
}

// The events of one track chunk: each delta time, status (or running
// status), data byte, meta and system-exclusive length within the chunk,
// and the meta events whose length the player relies on of that length.
bool CheckMidiTrack(std::string_view b, size_t at, size_t end) {
  uint8_t running = 0;
  while (at < end) {
    uint32_t delta = 0, length = 0;
    if (!ReadVarLength(b, at, end, delta) || at >= end) return false;
    uint8_t status = static_cast<uint8_t>(b[at]);
    if (status & 0x80) {
      ++at;
    } else if (running) {
      status = running;
    } else {
      return false;
    }
    if (status == 0xFF) {
      if (at >= end) return false;
      const uint8_t type = static_cast<uint8_t>(b[at++]);
      if (!ReadVarLength(b, at, end, length) || length > end - at) return false;
      const int fixed = type == 0x2F ? 0 : type == 0x20 ? 1 : type == 0x51 ? 3 : type == 0x54 ? 5 : type == 0x58 ? 4 : type == 0x59 ? 2 : -1;
      if (fixed >= 0 && length != static_cast<uint32_t>(fixed)) return false;
      at += length;
    } else if (status == 0xF0 || status == 0xF7) {
      if (!ReadVarLength(b, at, end, length) || length > end - at) return false;
      at += length;
    } else if (status >= 0xF0) {
      return false;  // system common and real-time messages have no place in a file
    } else {
      const size_t count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (count > end - at) return false;
      for (size_t i = 0; i < count; ++i)
        if (static_cast<uint8_t>(b[at + i]) & 0x80) return false;
      at += count;
      running = status;
    }
  }
  return true;
}

// The channels a 31-sample module's signature names, 0 for none.
int ModChannels(std::string_view sig) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (sig == "M.K." || sig == "M!K!" || sig == "M&K!" || sig == "N.T.") return 4;
  if (sig == "CD81" || sig == "OKTA") return 8;
  if ((sig.substr(0, 3) == "FLT" || sig.substr(0, 3) == "TDZ") && sig[3] >= '4' && sig[3] <= '9') return sig[3] - '0';
  if (sig[0] >= '2' && sig[0] <= '9' && sig.substr(1) == "CHN") return sig[0] - '0';
  if (digit(sig[0]) && digit(sig[1]) && sig.substr(2) == "CH") {
    const int n = (sig[0] - '0') * 10 + sig[1] - '0';
    return n >= 10 && n <= 32 ? n : 0;
  }
  if (sig == "16CN") return 16;
  if (sig == "32CN") return 32;
  return 0;
}

}  // namespace

bool CheckMidiFile(std::string_view b, std::string& error) {
  if (b.size() < 14 || b.substr(0, 4) != "MThd" || Be32(b, 4) < 6 || Be32(b, 4) > b.size() - 8) {
    error = "not a MIDI file";
    return false;
  }
  if (b.size() > kMaxMidiFileBytes) {
    error = "the file is too large";
    return false;
  }
  const int format = Be16(b, 8), tracks = Be16(b, 10), division = Be16(b, 12);
  // The player holds at most 128 tracks.
  if (format > 2 || tracks < 1 || tracks > 128 || division == 0) {
    error = "the MIDI header is not valid";
    return false;
  }
  // Every track the header announces must be there whole.
  size_t at = 8 + Be32(b, 4);
  int found = 0;
  while (found < tracks) {
    if (b.size() - at < 8) {
      error = "the file is truncated";
      return false;
    }
    const uint32_t length = Be32(b, at + 4);
    if (length > b.size() - at - 8) {
      error = "the file is truncated";
      return false;
    }
    if (b.substr(at, 4) == "MTrk") {
      ++found;
      if (!CheckMidiTrack(b, at + 8, at + 8 + length)) {
        error = "the MIDI data is not valid";
        return false;
      }
    }
    at += 8 + length;
  }
  return true;
}

bool CheckModFile(std::string_view b, std::string& error) {
  constexpr size_t kPatternsAt = 1084, kOrdersAt = 952;
  const int channels = b.size() >= kPatternsAt ? ModChannels(b.substr(1080, 4)) : 0;
  if (channels == 0) {
    error = "not a MOD file";
    return false;
  }
  const int songLength = static_cast<uint8_t>(b[950]);
  int patterns = 0;
  bool headerOk = songLength >= 1 && songLength <= 128;
  for (size_t i = kOrdersAt; i < kOrdersAt + 128; ++i) {
    const int pattern = static_cast<uint8_t>(b[i]);
    headerOk = headerOk && pattern < 128;
    patterns = std::max(patterns, pattern + 1);
  }
  uint64_t end = kPatternsAt + static_cast<uint64_t>(patterns) * static_cast<uint64_t>(channels) * 256;
  for (size_t sample = 0; sample < 31; ++sample) {
    const size_t header = 20 + sample * 30;
    const int fineTune = static_cast<uint8_t>(b[header + 24]), volume = static_cast<uint8_t>(b[header + 25]);
    headerOk = headerOk && fineTune <= 15 && volume <= 64;
    end += 2ull * static_cast<uint64_t>(Be16(b, header + 22));
  }
  if (!headerOk) {
    error = "the MOD header is not valid";
    return false;
  }
  if (end > b.size()) {
    error = "the file is truncated";
    return false;
  }
  return true;
}

bool ReadSoundFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "the file can't be read";
    return false;
  }
  if (size > static_cast<uint64_t>(kMaxSoundFileBytes)) {
    error = "the file is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(static_cast<size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    error = "the file can't be read";
    return false;
  }
  return true;
}

std::shared_ptr<SoundClip> LoadWavFile(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadSoundFile(path, bytes, error)) return nullptr;
  auto clip = std::make_shared<SoundClip>();
  if (!ParseWav(bytes, *clip, error)) return nullptr;
  return clip;
}

std::shared_ptr<SoundClip> LoadFlacFile(const std::string& path, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > static_cast<uint64_t>(kMaxSoundFileBytes)) {
    error = ec ? "the file can't be read" : "the file is too large";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "the file can't be read";
    return nullptr;
  }
  return DecodeFlac(file, error);
}

std::shared_ptr<SoundClip> DecodeFlac(std::FILE* file, std::string& error) {
  auto clip = std::make_shared<SoundClip>();
  FlacState st;
  st.clip = clip.get();
  FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
  if (!decoder) {
    std::fclose(file);
    error = "the FLAC decoder couldn't be started";
    return nullptr;
  }
  // The decoder owns the file from here and closes it when it is deleted.
  bool ok = FLAC__stream_decoder_init_FILE(decoder, file, FlacWrite, FlacMetadata, FlacError, &st) ==
                FLAC__STREAM_DECODER_INIT_STATUS_OK &&
            FLAC__stream_decoder_process_until_end_of_stream(decoder);
  FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder);
  FLAC__stream_decoder_delete(decoder);
  if (!ok || st.failed || state != FLAC__STREAM_DECODER_END_OF_STREAM || clip->Frames.empty()) {
    error = st.failed ? st.error : "not a FLAC file";
    return nullptr;
  }
  if (st.total != 0 && clip->FrameCount() < static_cast<int64_t>(st.total)) {
    error = "the file is truncated";
    return nullptr;
  }
  return clip;
}

std::unique_ptr<StreamSource> OpenMp3Stream(const std::string& path, std::string& error) {
  std::error_code ec;
  // Only a plain file: opening a pipe would wait for a writer.
  std::FILE* file = std::filesystem::is_regular_file(path, ec) ? std::fopen(path.c_str(), "rb") : nullptr;
  if (!file) {
    error = "the file can't be read";
    return nullptr;
  }
  return OpenMp3Stream(file, error);
}

std::unique_ptr<StreamSource> OpenMp3Stream(std::FILE* file, std::string& error) {
  auto s = std::make_unique<Mp3Stream>(file);
  if (!s->Open(error)) return nullptr;
  return s;
}

std::unique_ptr<StreamSource> OpenModStream(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadSoundFile(path, bytes, error)) return nullptr;
  return OpenModBytes(bytes, error);
}

std::unique_ptr<StreamSource> OpenModBytes(std::string_view bytes, std::string& error) {
  auto s = std::make_unique<ModStream>();
  if (!s->Open(bytes, error)) return nullptr;
  return s;
}

std::unique_ptr<StreamSource> OpenMidiFileStream(const std::string& path, std::string& error) {
  auto s = std::make_unique<MidiFileStream>();
  if (!s->Open(path, error)) return nullptr;
  return s;
}

std::unique_ptr<MidiSynth> OpenMidiSynth(std::string& error) {
  auto s = std::make_unique<FluidMidiSynth>();
  if (!s->Open(error)) return nullptr;
  return s;
}

std::string FindSoundFont() {
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}
