#include "sound_fixture.h"

namespace {

TEST_F(SoundTest, ArgumentErrors) {
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"PLAY", "Use PLAY TONE | SOUND | SAMPLE | RELEASE | STOP | PAUSE | RESUME | VOLUME | WAV | FLAC | MP3 | MIDIFILE | "
               "MODFILE | MODSAMPLE | NEXT | PREVIOUS | TTS | MIDI | NOTE | HALT | CONTINUE | LOAD SOUND"},
      {"PLAY BEEP 1", "Use PLAY TONE | SOUND | SAMPLE | RELEASE | STOP | PAUSE | RESUME | VOLUME | WAV | FLAC | MP3 | "
                      "MIDIFILE | MODFILE | MODSAMPLE | NEXT | PREVIOUS | TTS | MIDI | NOTE | HALT | CONTINUE | LOAD SOUND"},
      {"PLAY TONE", "Expression expected"},
      {"PLAY TONE -1, 440", "PLAY TONE: frequency must be 0 to 22050 Hz"},
      {"PLAY TONE 440, 22051", "PLAY TONE: frequency must be 0 to 22050 Hz"},
      {"PLAY TONE 440, 440, 100, Nowhere", "PLAY: interrupt routine NOWHERE not found"},
      {"PLAY SOUND 1, L", "Use PLAY SOUND channel, L|R|B, S|Q|T|W|P|N|U|O [, frequency [, volume]]"},
      {"PLAY SOUND 5, L, S, 440", "PLAY SOUND: channel must be 1 to 4"},
      {"PLAY SOUND 1, X, S, 440", "PLAY SOUND: position must be L, R or B"},
      {"PLAY SOUND 1, L, Z, 440",
       "PLAY SOUND: type must be S (sine), Q (square), T (triangle), W (sawtooth), P (periodic noise), N (noise), U "
       "(PLAY LOAD SOUND) or O (off)"},
      {"PLAY SOUND 1, L, S", "PLAY SOUND: frequency must be 1 to 20000 Hz"},
      {"PLAY SOUND 1, L, P, 20001", "PLAY SOUND: frequency must be 1 to 20000 Hz"},
      {"PLAY SOUND 1, L, S, 440, 26", "PLAY SOUND: volume must be 0 to 25"},
      {"PLAY VOLUME 50", "Use PLAY VOLUME left, right (0 to 100)"},
      {"PLAY VOLUME 50, 101", "PLAY VOLUME: 0 to 100"},
      {"PLAY PAUSE", "PLAY PAUSE: nothing is playing"},
      {"PLAY RESUME", "PLAY RESUME: nothing is playing"},
      {"PLAY STOP 1", "Syntax error near '1'"},
      {"PLAY STREAM 1, 2", "PLAY STREAM sends data to a VS1053 board, which Vantrel doesn't simulate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.statement), c.error) << c.statement;
    EXPECT_EQ(State(), "OFF") << c.statement;  // a failed check starts nothing
  }
  const int version = WaveTableVersion;
  WaveTableVersion = 0;  // as at start-up: no table loaded yet
  EXPECT_EQ(Run("PLAY SOUND 1, L, U, 440"), "PLAY SOUND: type U needs PLAY LOAD SOUND first");
  WaveTableVersion = version;
}

// One frequency plays on both sides; so does a right one left empty.
TEST_F(SoundTest, ToneOfOneFrequencyPlaysOnBothSides) {
  for (const char* s : {"PLAY TONE 440", "PLAY TONE 440, , 1000", "PLAY TONE 440,"}) {
    EXPECT_EQ(Run(s), "") << s;
    EXPECT_EQ(SoundSlots[8].Clip, SynthesizeSound(8, u'S', 440, 0, 0.8)) << s;
    EXPECT_EQ(SoundSlots[9].Clip, SynthesizeSound(9, u'S', 440, 1, 0.8)) << s;
    EXPECT_EQ(State(), "TONE") << s;
  }
  EXPECT_EQ(ToneEndTime, 0);  // the last gave no duration
  EXPECT_EQ(Run("PLAY TONE 440, , 1000"), "");
  EXPECT_EQ(ToneEndTime, kStart + 1000);
  EXPECT_EQ(Run("PLAY TONE 22051"), "PLAY TONE: frequency must be 0 to 22050 Hz");
}

TEST_F(SoundTest, ToneSidesAndState) {
  EXPECT_EQ(Run("PLAY tone 440, 0"), "");  // the word is matched without regard to case
  EXPECT_EQ(State(), "TONE");
  EXPECT_NE(SoundSlots[8].Clip, nullptr);
  EXPECT_EQ(SoundSlots[9].Clip, nullptr);
  EXPECT_EQ(Run("PLAY TONE 0, 0"), "");
  EXPECT_EQ(SoundSlots[8].Clip, nullptr);
  EXPECT_EQ(State(), "TONE");
  EXPECT_EQ(Run("PLAY STOP"), "");
  EXPECT_EQ(State(), "OFF");
  EXPECT_EQ(TheMixer().VoiceCount(), 0);
}

TEST_F(SoundTest, TimedToneEndsAndCallsItsInterruptAfterAPause) {
  EXPECT_EQ(Run("PLAY TONE 1000, 1000, 500, Beep"), "");
  TickAt(200);
  EXPECT_EQ(Run("PLAY PAUSE"), "");
  EXPECT_EQ(State(), "PAUSED");
  TickAt(2200);  // held for 2 s: 300 ms are still to play
  EXPECT_EQ(Run("PLAY RESUME"), "");
  EXPECT_EQ(State(), "TONE");
  TickAt(2499);
  EXPECT_FALSE(PlayDonePending);
  EXPECT_EQ(State(), "TONE");
  TickAt(2500);
  EXPECT_EQ(State(), "OFF");
  EXPECT_TRUE(PlayDonePending);
  EXPECT_EQ(U(PlayInterrupt), "BEEP");
  EXPECT_EQ(TheMixer().VoiceCount(), 0);

  // Duration 0 plays until stopped and never calls its routine; an empty
  // duration field also gives none.
  PlayDonePending = false;
  for (const char* s : {"PLAY TONE 440, 440, 0, Beep", "PLAY TONE 440, 440, , Beep"}) {
    EXPECT_EQ(Run(s), "");
    TickAt(100000);
    EXPECT_EQ(State(), "TONE") << s;
    EXPECT_FALSE(PlayDonePending) << s;
  }
}

TEST_F(SoundTest, SoundChannelsAndTheirOffSwitch) {
  EXPECT_EQ(Run("PLAY SOUND 1, M, S, 440"), "");
  EXPECT_EQ(SoundSlots[0].Side, 2);  // M plays on both sides, as B does
  EXPECT_EQ(Run("PLAY SOUND 2, L, N"), "");  // noise needs no frequency
  EXPECT_EQ(Run("PLAY SOUND 2, R, Q, 880, 10"), "");
  EXPECT_EQ(State(), "SOUND");
  EXPECT_NE(SoundSlots[2].Clip, nullptr);
  EXPECT_NE(SoundSlots[3].Clip, nullptr);
  EXPECT_EQ(Run("PLAY SOUND 2, B, O"), "");
  EXPECT_EQ(SoundSlots[2].Clip, nullptr);
  EXPECT_EQ(SoundSlots[3].Clip, nullptr);
  EXPECT_EQ(State(), "SOUND");  // channel 1 still sounds
  EXPECT_EQ(Run("PLAY SOUND 1, B, O"), "");
  EXPECT_EQ(State(), "OFF");
}

// Whether the mix of every voice is silent for a few frames.
bool MixIsSilent() {
  std::vector<float> out(2 * 256);
  TheMixer().Render(out.data(), 256);
  for (float v : out)
    if (v != 0) return false;
  return true;
}

// PLAY PAUSE holds the PLAY SOUND channels where they are, a channel set
// meanwhile waits with them, and PLAY RESUME lets them all go on.
TEST_F(SoundTest, PauseAndResumeHoldPlaySoundChannels) {
  ASSERT_EQ(Run("PLAY SOUND 1, B, S, 440"), "");
  const Mixer::VoiceId first = SoundSlots[0].Voice;
  ASSERT_NE(first, 0);
  EXPECT_EQ(Run("PLAY PAUSE"), "");
  EXPECT_EQ(State(), "PAUSED");
  const double at = TheMixer().Position(first);
  EXPECT_TRUE(MixIsSilent());
  EXPECT_EQ(TheMixer().Position(first), at);
  EXPECT_EQ(Run("PLAY SOUND 2, L, Q, 880"), "");
  EXPECT_EQ(Run("PLAY SOUND 1, B, S, 440"), "");  // the same note keeps its place
  EXPECT_EQ(SoundSlots[0].Voice, first);
  EXPECT_TRUE(MixIsSilent());
  EXPECT_EQ(TheMixer().Position(first), at);
  EXPECT_EQ(State(), "PAUSED");
  EXPECT_EQ(Run("PLAY RESUME"), "");
  EXPECT_EQ(State(), "SOUND");
  EXPECT_EQ(SoundSlots[0].Voice, first);
  EXPECT_FALSE(MixIsSilent());
  // Every channel switched off while paused leaves nothing playing.
  EXPECT_EQ(Run("PLAY PAUSE"), "");
  EXPECT_EQ(Run("PLAY SOUND 1, B, O"), "");
  EXPECT_EQ(Run("PLAY SOUND 2, B, O"), "");
  EXPECT_EQ(State(), "OFF");
  EXPECT_EQ(Run("PLAY RESUME"), "PLAY RESUME: nothing is playing");
}

// A tone played again during a pause sounds again.
TEST_F(SoundTest, ATonePlayedDuringAPauseSounds) {
  ASSERT_EQ(Run("PLAY TONE 440"), "");
  EXPECT_EQ(Run("PLAY PAUSE"), "");
  EXPECT_TRUE(MixIsSilent());
  EXPECT_EQ(Run("PLAY TONE 440"), "");
  EXPECT_EQ(State(), "TONE");
  EXPECT_FALSE(MixIsSilent());
}

// PLAY SOUND takes the output from a tone; once it has it, only PLAY SOUND
// (and PLAY LOAD SOUND for its type U) may follow until PLAY STOP, even
// after every channel is switched off.
TEST_F(SoundTest, PlaySoundHoldsTheOutputUntilPlayStop) {
  EXPECT_EQ(Run("PLAY TONE 300, 300"), "");
  EXPECT_EQ(Run("PLAY SOUND 1, B, S, 440"), "");
  EXPECT_EQ(SoundSlots[8].Clip, nullptr);  // the sound stopped the tone
  EXPECT_EQ(State(), "SOUND");
  for (const char* word : {"TONE 300", "VOLUME 50, 50", "WAV \"a\"", "TTS \"hi\"", "NOTE OFF 1, 60",
                           "SAMPLE a%(), b%(), 1, 2, 3, 4, 5"}) {
    const std::string statement = std::string("PLAY ") + word;
    const std::string first = statement.substr(0, statement.find(' ', 5));
    EXPECT_EQ(Run(statement), first + ": PLAY SOUND has the sound output (PLAY STOP first)") << statement;
  }
  EXPECT_NE(SoundSlots[0].Clip, nullptr);  // the refusals changed nothing
  EXPECT_EQ(VolumeLeft, 100);
  EXPECT_EQ(Run("PLAY BEEP"), std::string(Run("PLAY")));  // no PLAY word keeps its usage
  EXPECT_EQ(Run("PLAY SOUND 2, L, N"), "");
  EXPECT_EQ(Run("DIM w%(4095)"), "");
  EXPECT_EQ(Run("PLAY LOAD SOUND w%()"), "");
  EXPECT_EQ(Run("PLAY SOUND 1, B, O"), "");
  EXPECT_EQ(Run("PLAY SOUND 2, B, O"), "");
  EXPECT_EQ(State(), "OFF");
  EXPECT_EQ(Run("PLAY TONE 300"), "PLAY TONE: PLAY SOUND has the sound output (PLAY STOP first)");
  EXPECT_EQ(Run("PLAY STOP"), "");
  EXPECT_EQ(Run("PLAY TONE 300"), "");
  EXPECT_EQ(State(), "TONE");
  // The run's start gives the output back too.
  EXPECT_EQ(Run("PLAY SOUND 1, B, S, 440"), "");
  ResetSound();
  EXPECT_EQ(Run("PLAY VOLUME 50, 50"), "");
}

TEST_F(SoundTest, VolumesAndMute) {
  EXPECT_EQ(Run("PLAY VOLUME 0, 100"), "");
  EXPECT_EQ(Run("PLAY TONE 440, 440"), "");
  EXPECT_EQ(Run("PLAY SOUND 1, B, S, 440, 25"), "");
  SoundSlots[8].Side = 0;
  SoundSlots[9].Side = 1;
  EXPECT_EQ(ChannelVolume(8), 0);
  EXPECT_EQ(ChannelVolume(9), 100);
  EXPECT_EQ(ChannelVolume(0), 50);  // both sides: the mean of the two
  EXPECT_EQ(MeanVolume(), 50);
  SoundSlots[1].Side = 1;
  SoundSlots[1].SlotVolume = 10;
  EXPECT_EQ(ChannelVolume(1), 40);
  SoundSlots[9].Gain = 0.5;
  EXPECT_EQ(ChannelVolume(9), 50);
  SoundMute = true;
  for (int s = 0; s < kSoundSlots; ++s) EXPECT_EQ(ChannelVolume(s), 0) << s;
  EXPECT_EQ(MeanVolume(), 0);
  // The state, timers and interrupts run the same while muted.
  EXPECT_EQ(Run("PLAY STOP"), "");
  EXPECT_EQ(Run("PLAY TONE 440, 440, 100, Done"), "");
  TickAt(100);
  EXPECT_TRUE(PlayDonePending);
  // The run reset puts both volumes back to 100.
  ResetSound();
  EXPECT_EQ(VolumeLeft, 100);
  EXPECT_EQ(VolumeRight, 100);
}

}  // namespace
