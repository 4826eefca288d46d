#include <cmath>

#include "sound_fixture.h"

namespace {

int16_t Raw(const std::string& image, int64_t frame, int channel) {
  size_t at = 44 + static_cast<size_t>(frame) * 4 + static_cast<size_t>(channel) * 2;
  return static_cast<int16_t>(static_cast<uint8_t>(image[at]) | static_cast<uint8_t>(image[at + 1]) << 8);
}
int64_t FramesOf(const std::string& image) { return static_cast<int64_t>(image.size() - 44) / 4; }

// Rising zero crossings around the loop, the wrap from the last frame to the
// first included: the whole cycles a looping clip holds.
int CountCycles(const std::string& image, int channel) {
  int64_t n = FramesOf(image);
  int cycles = 0;
  for (int64_t i = 0; i < n; ++i) {
    int16_t prev = Raw(image, (i + n - 1) % n, channel), cur = Raw(image, i, channel);
    if (prev < 0 && cur >= 0) ++cycles;
  }
  return cycles;
}

TEST_F(SoundTest, ClipsHoldWholeCyclesOfAboutAQuarterSecond) {
  struct Case {
    char16_t wave;
    double frequency;
    int64_t frames;
    int cycles;  // -1: not counted (noise)
  } cases[] = {
      {u'S', 440, 11025, 110}, {u'S', 1000, 11025, 250}, {u'S', 3, 14700, 1},  {u'Q', 440, 11025, 110},
      {u'T', 100, 11025, 25},  {u'W', 1000, 11025, 250}, {u'S', 0.2, 44100, 1}, {u'N', 0.5, 22050, -1},
      {u'P', 20000, 10000, -1},
  };
  for (const Case& c : cases) {
    std::string image = SynthesizeImage(c.wave, c.frequency, 2, 0.8);
    ASSERT_EQ(image.substr(0, 4), "RIFF");
    EXPECT_EQ(FramesOf(image), c.frames) << char(c.wave) << c.frequency;
    if (c.cycles >= 0) EXPECT_EQ(CountCycles(image, 0), c.cycles) << char(c.wave) << c.frequency;
  }
  // Periodic noise at 20000 Hz repeats every 2 frames.
  std::string p = SynthesizeImage(u'P', 20000, 2, 0.8);
  for (int64_t i = 2; i < 40; ++i) EXPECT_EQ(Raw(p, i, 0), Raw(p, i % 2, 0));
}

TEST_F(SoundTest, WaveformLevelsAndSides) {
  // A square wave swings to +/- amplitude x 32767, truncated.
  std::string q = SynthesizeImage(u'Q', 1000, 0, 0.8);
  EXPECT_EQ(Raw(q, 0, 0), 26213);
  EXPECT_EQ(Raw(q, 30, 0), -26213);
  EXPECT_EQ(Raw(q, 0, 1), 0);  // side 0: the right channel stays silent
  std::string r = SynthesizeImage(u'W', 1000, 1, 0.3);
  EXPECT_EQ(Raw(r, 0, 0), 0);
  EXPECT_EQ(Raw(r, 0, 1), -9830);  // sawtooth starts at -1 x 0.3 x 32767

  // Waveform U: a table of 2048 is silence, 4095 a level just below the amplitude.
  for (int& v : WaveTable) v = 2048;
  std::string u1 = SynthesizeImage(u'U', 440, 2, 0.8);
  for (int64_t i = 0; i < FramesOf(u1); i += 97) EXPECT_EQ(Raw(u1, i, 0), 0);
  for (int& v : WaveTable) v = 4095;
  std::string u2 = SynthesizeImage(u'U', 440, 2, 0.8);
  for (int64_t i = 0; i < FramesOf(u2); i += 97) EXPECT_EQ(Raw(u2, i, 1), 26200);

  // Waveform A: +/-32000 are full swings, values beyond are limited to them.
  SampleVoices[0].Count = 4;
  double samples[] = {32000, -32000, 90000, -90000};
  for (int i = 0; i < 4; ++i) SampleVoices[0].Samples[i] = samples[i];
  std::string a = SynthesizeImage(u'A', 1000, 0, 0.8);
  int16_t expected[] = {26213, -26213, 26213, -26213};
  int64_t perCycle = FramesOf(a) / 250;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Raw(a, k * perCycle / 4 + 1, 0), expected[k]) << k;
}

TEST_F(SoundTest, LoadSoundFillsTheUserTable) {
  int before = WaveTableVersion;
  EXPECT_EQ(Run("DIM p%(1023)"), "");
  EXPECT_EQ(RunStatements({"p%(0) = &H0FFF0FFF", "p%(1) = &H0001000200030004"}), "");
  EXPECT_EQ(Run("PLAY LOAD SOUND p%()"), "");
  EXPECT_EQ(WaveTableVersion, before + 1);
  int first[] = {4095, 4095, 0, 0, 4, 3, 2, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(WaveTable[i], first[i]) << i;

  EXPECT_EQ(Run("DIM w%(4095)"), "");
  EXPECT_EQ(RunStatements({"w%(0) = &H1234", "w%(4095) = 7"}), "");
  EXPECT_EQ(Run("PLAY LOAD SOUND w%()"), "");
  EXPECT_EQ(WaveTable[0], 0x234);
  EXPECT_EQ(WaveTable[4095], 7);
  EXPECT_EQ(Run("PLAY LOAD w%()"), "Use PLAY LOAD SOUND array%()");
}

TEST_F(SoundTest, RepeatedNotesReuseTheirClipAndTheCacheStaysBounded) {
  EXPECT_EQ(Run("PLAY TONE 440, 440"), "");
  auto tone = SoundSlots[8].Clip;
  Mixer::VoiceId voice = SoundSlots[8].Voice;
  EXPECT_EQ(Run("PLAY TONE 440, 440"), "");
  EXPECT_EQ(SoundSlots[8].Clip, tone);
  EXPECT_EQ(SoundSlots[8].Voice, voice);  // not restarted
  for (int f = 0; f < 250; ++f) SynthesizeSound(0, u'S', 100 + f, 2, 0.3);
  EXPECT_LE(ClipCacheSize(), 202);
  // The tone still sounds on its clip, which is still the cached one.
  EXPECT_EQ(SynthesizeSound(8, u'S', 440, 0, 0.8), tone);
  EXPECT_TRUE(TheMixer().IsPlaying(SoundSlots[8].Voice));
}

}  // namespace
