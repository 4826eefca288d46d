// MIDI files and the real-time MIDI synthesiser (FluidSynth), a module of
// its own: see sound_modules.h.
#include <fluidsynth.h>

#include <algorithm>
#include <vector>

#include "media/sound/sound_modules.h"

namespace {

// Turns MIDI into stereo float frames at the mix rate through FluidSynth, either from a whole file
// held in memory or from single messages sent live. FluidParts makes and frees the settings and
// synth that both streams build on, and its Write fills the caller's buffer. The opening functions
// hand out a stream only after its Open succeeded, so Render uses the library's pointers
// unchecked. On the way down the player goes first, then the synth, then the settings.
void QuietLog(int, const char*, void*) {}

struct FluidParts {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  bool Open(const std::string& font, std::string& error) {
    // A static initialiser runs once per process, on the first Open, so the log levels are
    // silenced before the settings are made.
    static const bool quiet = [] {
      for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, QuietLog, nullptr);
      return true;
    }();
    (void)quiet;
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
    // The player's clock counts rendered samples instead of system time, so a file advances only
    // as Render asks for audio.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    synth = new_fluid_synth(settings);
    // A failure leaves what was already made in place; the owner's destructor frees it through
    // Close.
    if (!synth || fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
      error = "the MIDI soundfont couldn't be loaded";
      return false;
    }
    return true;
  }
  void Close() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    // Cleared pointers make a second Close do nothing.
    synth = nullptr;
    settings = nullptr;
  }
  // The library fills one buffer per side, which are then interleaved: frame 3 lands in stereo[6]
  // and stereo[7]. The caller keeps l and r between calls so their storage is reused.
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
  explicit MidiFileStream(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Open(const std::string& font, std::string& error) {
    if (!fluid_.Open(font, error)) return false;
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
      // With 300 tail frames left and 512 asked for, 300 are rendered and the next call returns 0,
      // the end of the stream.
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
  bool Open(const std::string& font, std::string& error) { return fluid_.Open(font, error); }
  int Render(float* stereo, int frames) override {
    fluid_.Write(stereo, frames, l_, r_);
    return frames;
  }
  void Send(uint32_t message) override {
    // The status byte is lowest, then the two data bytes: 0x643C90 gives status 0x90, channel 0,
    // d1 60 and d2 100.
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
      // The low seven bits come first: d1 0 and d2 64 make 8192, the centre.
      case 0xE0: fluid_synth_pitch_bend(s, channel, d1 | d2 << 7); break;
      default: break;  // system messages are not passed on
    }
  }
  void Reset() override { fluid_synth_system_reset(fluid_.synth); }

 private:
  FluidParts fluid_;
  std::vector<float> l_, r_;
};

std::unique_ptr<StreamSource> OpenFile(std::string bytes, const std::string& soundFont, std::string& error) {
  auto s = std::make_unique<MidiFileStream>(std::move(bytes));
  // Returning null destroys the stream, which frees whatever Open had made.
  if (!s->Open(soundFont, error)) return nullptr;
  return s;
}

std::unique_ptr<MidiSynth> OpenSynth(const std::string& soundFont, std::string& error) {
  auto s = std::make_unique<FluidMidiSynth>();
  if (!s->Open(soundFont, error)) return nullptr;
  return s;
}

}  // namespace

const FluidSynthModule* VantrelFluidSynthModule() {
  static const FluidSynthModule module{OpenFile, OpenSynth};
  return &module;
}
