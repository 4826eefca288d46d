// The ten sound slots, their volume rule, and the looping clips of the eight
// waveforms. Each note is one clip of a whole number of cycles, so looping it
// needs no seam and the same note played again costs one cache lookup.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "interp/expressions/command_args.h"
#include "interp/statements/arrays_ops.h"
#include "interp/program/parse.h"
#include "media/sound/sound_state.h"
#include "media/sound/wav.h"

SoundSlot SoundSlots[kSoundSlots];
int WaveTable[4096];
int WaveTableVersion = 0;

namespace {

std::map<std::string, std::shared_ptr<const SoundClip>> ClipCache;
constexpr size_t kClipCacheLimit = 200;
std::minstd_rand NoiseGenerator(20250101);

double NoiseValue() {
  std::uniform_int_distribution<int> draw(0, 20000);
  return (draw(NoiseGenerator) - 10000) / 10000.0;
}

// Frames (F) and cycles (C) of a clip, and the period of periodic noise.
void ClipShape(char16_t waveform, double frequency, int64_t& frames, int64_t& cycles, int64_t& period) {
  if (frequency < 1) frequency = 1;
  period = 0;
  if (waveform == u'N') {
    frames = kMixRate / 2;
    cycles = 1;
  } else if (waveform == u'P') {
    period = std::max<int64_t>(2, RoundHalfAway(kMixRate / frequency));
    cycles = std::max<int64_t>(1, RoundHalfAway(frequency * 0.25));
    frames = cycles * period;
  } else {
    cycles = std::max<int64_t>(1, RoundHalfAway(frequency * 0.25));
    frames = std::max<int64_t>(2, RoundHalfAway(static_cast<double>(cycles) * kMixRate / frequency));
  }
}

double WaveValue(char16_t waveform, double phase, int side, int64_t i, const std::vector<double>& noise) {
  constexpr double kPi = 3.14159265358979323846;
  switch (waveform) {
    case u'S': return std::sin(2 * kPi * phase);
    case u'Q': return phase < 0.5 ? 1.0 : -1.0;
    case u'T': return 1 - 4 * std::fabs(phase - 0.5);
    case u'W': return 2 * phase - 1;
    case u'U': {
      int k = std::min(4095, static_cast<int>(phase * 4096));
      return (WaveTable[k] - 2048) / 2048.0;
    }
    case u'A': {
      const SampleVoice& voice = SampleVoices[side == 1 ? 1 : 0];
      int n = voice.Count;
      if (n < 1) return 0;
      int k = std::min(n - 1, static_cast<int>(phase * n));
      return std::clamp(voice.Samples[k] / 32000.0, -1.0, 1.0);
    }
    case u'N': return NoiseValue();
    case u'P': return noise[static_cast<size_t>(i % static_cast<int64_t>(noise.size()))];
    default: return 0;
  }
}

bool SlotHoldsClip(const SoundClip* clip) {
  for (const SoundSlot& s : SoundSlots)
    if (s.Clip.get() == clip) return true;
  return false;
}

}  // namespace

int ChannelVolume(int slot) {
  if (SoundMute || slot < 0 || slot >= kSoundSlots) return 0;
  const SoundSlot& s = SoundSlots[slot];
  int base = s.Side == 0 ? VolumeLeft : s.Side == 1 ? VolumeRight : (VolumeLeft + VolumeRight) / 2;
  int level = slot >= 8 ? 100 : s.SlotVolume * 4;
  return static_cast<int>(level * base / 100 * s.Gain);
}

int MeanVolume() { return SoundMute ? 0 : (VolumeLeft + VolumeRight) / 2; }

void StopChannelSound(int slot) {
  SoundSlot& s = SoundSlots[slot];
  if (s.Voice) TheMixer().StopVoice(s.Voice);
  s.Voice = 0;
  s.Clip.reset();
}

void PlayChannelSound(int slot, std::shared_ptr<const SoundClip> clip) {
  if (!clip) return;
  SoundSlot& s = SoundSlots[slot];
  const float volume = ChannelVolume(slot) / 100.0f;
  if (s.Clip == clip && s.Voice) {
    // The same note again keeps running (or keeps its place while paused):
    // only its volume changes.
    TheMixer().SetVolume(s.Voice, volume, volume);
    return;
  }
  StopChannelSound(slot);
  s.Clip = clip;
  // A note set while the output is paused waits for PLAY RESUME.
  s.Voice = TheMixer().PlayClip(std::move(clip), true, volume, SoundPaused);
}

void PlayToneSlot(int side, double frequency) {
  const int slot = 8 + side;
  SoundSlots[slot].Gain = 1.0;
  if (frequency < 1) {
    StopChannelSound(slot);
    return;
  }
  SoundSlots[slot].Side = side;
  PlayChannelSound(slot, SynthesizeSound(slot, u'S', frequency, side, 0.8));
}

std::string SynthesizeImage(char16_t waveform, double frequency, int side, double amplitude) {
  int64_t frames, cycles, period;
  ClipShape(waveform, frequency, frames, cycles, period);
  std::vector<double> noise;
  for (int64_t i = 0; i < period; ++i) noise.push_back(NoiseValue());
  std::string data(static_cast<size_t>(frames) * 4, '\0');
  for (int64_t i = 0; i < frames; ++i) {
    double x = static_cast<double>(cycles) * static_cast<double>(i) / static_cast<double>(frames);
    double phase = x - std::floor(x);
    double v = WaveValue(waveform, phase, side, i, noise);
    auto s = static_cast<int16_t>(static_cast<int>(v * amplitude * 32767));
    int16_t left = side == 1 ? 0 : s, right = side == 0 ? 0 : s;
    char* p = &data[static_cast<size_t>(i) * 4];
    p[0] = static_cast<char>(left & 0xFF);
    p[1] = static_cast<char>((left >> 8) & 0xFF);
    p[2] = static_cast<char>(right & 0xFF);
    p[3] = static_cast<char>((right >> 8) & 0xFF);
  }
  return WavImage(kMixRate, 2, 16, data);
}

namespace {
// A clip's name in the cache: its slot, waveform, side, and frequency and
// amplitude as far as they are told apart. Each slot keeps the name it
// last made and the values it made it from, so a tone set again and again
// (PLAY TONE in a loop) is not formatted again.
std::string ClipKey(int slot, char16_t waveform, double frequency, int side, double amplitude) {
  struct Last {
    char16_t Waveform = 0;
    double Frequency = 0, Amplitude = 0;
    int Side = 0;
    std::string Key;
  };
  static Last last[kSoundSlots];
  Last* memo = slot >= 0 && slot < kSoundSlots ? &last[slot] : nullptr;
  // (The same bits: -0 and 0 are written differently.)
  auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  if (memo != nullptr && !memo->Key.empty() && memo->Waveform == waveform && same(memo->Frequency, frequency) &&
      memo->Side == side && same(memo->Amplitude, amplitude))
    return memo->Key;
  char key[160];
  std::snprintf(key, sizeof key, "%d,%c,%.3f,%d,%.2f", slot, static_cast<char>(waveform), frequency, side, amplitude);
  if (memo != nullptr) *memo = Last{waveform, frequency, amplitude, side, key};
  return key;
}
}  // namespace

std::shared_ptr<const SoundClip> SynthesizeSound(int slot, char16_t waveform, double frequency, int side,
                                                 double amplitude) {
  EnsureAudioOutput();
  std::string k = ClipKey(slot, waveform, frequency, side, amplitude);
  if (waveform == u'U') k += "," + std::to_string(WaveTableVersion);
  if (waveform == u'A') k += "," + std::to_string(SampleVersion);
  auto found = ClipCache.find(k);
  if (found != ClipCache.end()) return found->second;
  if (ClipCache.size() > kClipCacheLimit) {
    for (auto it = ClipCache.begin(); it != ClipCache.end();)
      it = SlotHoldsClip(it->second.get()) ? std::next(it) : ClipCache.erase(it);
  }
  auto clip = std::make_shared<SoundClip>();
  std::string error;
  if (!ParseWav(SynthesizeImage(waveform, frequency, side, amplitude), *clip, error)) return nullptr;
  ClipCache[k] = clip;
  return clip;
}

int ClipCacheSize() { return static_cast<int>(ClipCache.size()); }
void ClearClipCache() {
  for (auto it = ClipCache.begin(); it != ClipCache.end();)
    it = SlotHoldsClip(it->second.get()) ? std::next(it) : ClipCache.erase(it);
}

// PLAY LOAD SOUND array%(): 4096 12-bit entries, one per element, or packed
// four to an element in 1024 elements (lowest 16-bit field first).
void LoadSoundCommand() {
  const Text& sound = ReadKeptName();
  if (sound != u"SOUND") {
    RaiseError("Use PLAY LOAD SOUND array%()");
    return;
  }
  CommandArguments a;
  std::vector<double> values;
  int64_t count = a.NumericArray(values);
  if (count < 0 || ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  auto whole = [](double v) {
    return InInt64Range(v) ? static_cast<int64_t>(std::trunc(v)) : (v < 0 ? INT64_MIN : INT64_MAX);
  };
  if (count >= 4096) {
    for (int i = 0; i < 4096; ++i) WaveTable[i] = static_cast<int>(whole(values[static_cast<size_t>(i)]) & 0xFFF);
  } else {
    for (int i = 0; i < 1024; ++i) {
      uint64_t w = i < count ? static_cast<uint64_t>(whole(values[static_cast<size_t>(i)])) : 0;
      for (int k = 0; k < 4; ++k) WaveTable[4 * i + k] = static_cast<int>((w >> (16 * k)) & 0xFFF);
    }
  }
  ++WaveTableVersion;
}
