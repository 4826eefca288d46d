/*
 * Checks PLAY SAMPLE, which plays a waveform from two integer arrays, one per side, and shapes its
 * level with an attack, decay, sustain and release envelope. The tests issue BASIC statements
 * through Run, move the simulated clock with TickAt, which also runs the sound step, then read the
 * gains of slots 8 and 9 and the reported state. A note starts at the clock's present value, so
 * the order of statements and ticks decides the expected gains.
 */
#include <cmath>

#include "sound_fixture.h"

namespace {

class SampleTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // Array bounds start at 0, so a% and b% hold two elements, the fewest a sample may have, and
    // one% holds a single one. big% has 5000, more than the 4096 a side keeps.
    ASSERT_EQ(RunStatements({"DIM a%(1), b%(1), big%(4999), c%(99), d%(199), one%(0)", "a%(0) = 32000",
                             "a%(1) = -32000", "b%(0) = 100", "b%(1) = -100"}),
              "");
  }
  static double Gain(int side) { return SoundSlots[8 + side].Gain; }
};

TEST_F(SampleTest, ArgumentErrors) {
  // Five numbers describe one note for both sides and ten describe one per side; a count in
  // between, such as the six in the second case, gets this text.
  const char* longUsage =
      "Use PLAY SAMPLE left%(), right%(), freq, attack, decay, sustain, release [, freqR, attackR, decayR, sustainR, "
      "releaseR] [, interrupt]";
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"PLAY SAMPLE a%()", "Use PLAY SAMPLE left%(), right%(), freq, attack, decay, sustain, release [, interrupt]"},
      {"PLAY SAMPLE a%(), b%(), 440, 1, 1, 50, 1, 2", longUsage},
      {"PLAY SAMPLE a%(), b%(), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11", "PLAY SAMPLE: too many numbers"},
      {"PLAY SAMPLE a%(), b%(), 9, 0, 0, 50, 0", "PLAY SAMPLE: frequency must be 10 to 48000 Hz"},
      {"PLAY SAMPLE a%(), b%(), 440, 30001, 0, 50, 0", "PLAY SAMPLE: attack, decay and release must be 0 to 30000 ms"},
      {"PLAY SAMPLE a%(), b%(), 440, 0, 0, 50, -1", "PLAY SAMPLE: attack, decay and release must be 0 to 30000 ms"},
      {"PLAY SAMPLE a%(), b%(), 440, 0, 0, 101, 0", "PLAY SAMPLE: sustain must be 0 to 100 %"},
      {"PLAY SAMPLE a%(), b%(), 440, 0, 0, 50, 0, 48001, 0, 0, 50, 0", "PLAY SAMPLE: frequency must be 10 to 48000 Hz"},
      {"PLAY SAMPLE one%(), one%(), 440, 0, 0, 50, 0", "PLAY SAMPLE: the arrays need 2 or more elements"},
      {"PLAY SAMPLE c%(), one%(), 440, 0, 0, 50, 0", "PLAY SAMPLE: the arrays need 2 or more elements"},
      {"PLAY SAMPLE c%(), d%(), 440, 0, 0, 50, 0", "PLAY SAMPLE: the two arrays must be the same size"},
      // A name that is not a routine is read as a number.
      {"PLAY SAMPLE a%(), b%(), 440, 0, 0, 50, 0, Nothing", longUsage},
      {"PLAY RELEASE", "PLAY RELEASE: no PLAY SAMPLE note is playing"},
  };
  // A refused PLAY SAMPLE leaves the samples of both sides as they were.
  const int counts[2] = {SampleVoices[0].Count, SampleVoices[1].Count};
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.statement), c.error) << c.statement;
    EXPECT_EQ(State(), "OFF") << c.statement;
    EXPECT_EQ(SampleVoices[0].Count, counts[0]) << c.statement;
    EXPECT_EQ(SampleVoices[1].Count, counts[1]) << c.statement;
  }
  EXPECT_EQ(Run("PLAY TONE 440, 440"), "");
  EXPECT_EQ(Run("PLAY SAMPLE a%(), b%(), 440, 0, 0, 50, 0"), "Sound output in use (PLAY STOP first)");
  EXPECT_EQ(Run("PLAY STOP"), "");
  EXPECT_EQ(Run("PLAY SAMPLE big%(), big%(), 440, 0, 0, 50, 0"), "");
  EXPECT_EQ(SampleVoices[0].Count, 4096);
}

TEST_F(SampleTest, EnvelopeRisesDecaysHoldsAndReleases) {
  EXPECT_EQ(Run("PLAY SAMPLE a%(), b%(), 440, 100, 100, 50, 200, Done"), "");
  EXPECT_EQ(State(), "SAMPLE");
  EXPECT_EQ(Gain(0), 0.0);
  struct Point {
    int64_t ms;
    double gain;
  } points[] = {{50, 0.5}, {100, 1.0}, {150, 0.75}, {200, 0.5}, {1000, 0.5}};
  // The attack climbs to 1 over 100 ms, so 50 ms gives 0.5. The decay then falls to the 50 %
  // sustain over the next 100 ms, so 150 ms gives 1 - 0.5 x 50/100 = 0.75.
  for (const Point& p : points) {
    TickAt(p.ms);
    EXPECT_NEAR(Gain(0), p.gain, 1e-9) << p.ms;
    EXPECT_NEAR(Gain(1), p.gain, 1e-9) << p.ms;
  }
  EXPECT_EQ(Run("PLAY RELEASE"), "");
  // Both releases come at 1000 ms. The level falls from 0.5 to 0 over 200 ms, so it is 0.25 at
  // 1100 ms and the note ends at 1200 ms.
  EXPECT_EQ(Run("PLAY RELEASE"), "");  // a second release changes nothing
  TickAt(1100);
  EXPECT_NEAR(Gain(0), 0.25, 1e-9);
  EXPECT_FALSE(PlayDonePending);
  TickAt(1200);
  EXPECT_EQ(State(), "OFF");
  EXPECT_TRUE(PlayDonePending);
  EXPECT_EQ(U(PlayInterrupt), "DONE");
  EXPECT_EQ(SoundSlots[8].Clip, nullptr);
}

TEST_F(SampleTest, NotesThatEndByThemselvesAndAtOnce) {
  // Sustain 0: over after attack + decay, without PLAY RELEASE.
  EXPECT_EQ(Run("PLAY SAMPLE a%(), b%(), 440, 10, 20, 0, 500, Done"), "");
  // Attack and decay take 10 + 20 = 30 ms, so the note still plays at 29; the 500 ms release has
  // no part in it.
  TickAt(29);
  EXPECT_EQ(State(), "SAMPLE");
  TickAt(40);
  EXPECT_EQ(State(), "OFF");
  EXPECT_TRUE(PlayDonePending);

  // All times 0 and sustain 100: full level at once, a release ends it at the next step.
  PlayDonePending = false;
  EXPECT_EQ(Run("PLAY SAMPLE a%(), b%(), 440, 0, 0, 100, 0"), "");
  // No tick has run since the statement, so PLAY SAMPLE itself has to set the first gain.
  EXPECT_EQ(Gain(0), 1.0);
  EXPECT_EQ(Run("PLAY RELEASE"), "");
  TickAt(60);
  EXPECT_EQ(State(), "OFF");
  EXPECT_FALSE(PlayDonePending);  // no interrupt name was given
}

TEST_F(SampleTest, TenNumbersGiveEachSideItsOwnNote) {
  EXPECT_EQ(Run("PLAY SAMPLE a%(), b%(), 440, 0, 0, 100, 0, 880, 100, 0, 100, 0"), "");
  EXPECT_EQ(Gain(0), 1.0);
  EXPECT_EQ(Gain(1), 0.0);
  ASSERT_NE(SoundSlots[8].Clip, nullptr);
  ASSERT_NE(SoundSlots[9].Clip, nullptr);
  // 440 Hz: 110 cycles in 11025 frames; 880 Hz: 220 cycles in 11025 frames.
  EXPECT_EQ(SoundSlots[8].Clip->FrameCount(), 11025);
  EXPECT_EQ(SoundSlots[9].Clip->FrameCount(), 11025);
  EXPECT_NE(SoundSlots[8].Clip, SoundSlots[9].Clip);
  // Paused, the envelope does not step; after RESUME it is where the clock is.
  EXPECT_EQ(Run("PLAY PAUSE"), "");
  TickAt(50);
  EXPECT_EQ(Gain(1), 0.0);
  EXPECT_EQ(Run("PLAY RESUME"), "");
  TickAt(60);
  // 60 of the 100 ms attack have passed since the note began; not counting the 50 ms pause would
  // give 0.1.
  EXPECT_NEAR(Gain(1), 0.6, 1e-9);
}

}  // namespace
