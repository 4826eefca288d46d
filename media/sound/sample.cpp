// PLAY SAMPLE and PLAY RELEASE: one cycle held in two arrays, looped at a
// frequency on the tone slots and shaped by an attack-decay-sustain-release
// envelope that the sound tick applies as a gain every 10 ms.
#include <cmath>

#include "interp/statements/arrays_ops.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "media/sound/sound_state.h"

// Plays a pair of one-cycle waves on slots 8 and 9 and shapes their loudness over time.
// SampleCommand checks its arguments before it changes any shared sound state, then fills
// SampleVoices and starts both slots. From then on EnvelopeStep asks EnvelopeLevel for each side's
// gain, while ReleaseCommand only records the time and level from which the fall begins. Once both
// sides have ended, the play state returns to OFF and the stored interrupt is raised.
int SampleVersion = 0;
SampleVoice SampleVoices[2];

namespace {

const char* const kLongUsage =
    "Use PLAY SAMPLE left%(), right%(), freq, attack, decay, sustain, release [, freqR, attackR, decayR, sustainR, "
    "releaseR] [, interrupt]";

// The samples a side takes from its array: at most kMaxSampleCount.
int SampleCount(const std::vector<double>& values) {
  return static_cast<int>(std::min<size_t>(values.size(), kMaxSampleCount));
}

// Copies one array into a side's samples.
void CopySamples(int side, const std::vector<double>& values) {
  const int count = SampleCount(values);
  for (int i = 0; i < count; ++i) SampleVoices[side].Samples[i] = values[static_cast<size_t>(i)];
  // Elements past Count keep their older values, so Count bounds what belongs to this note.
  SampleVoices[side].Count = count;
}

}  // namespace

// Read through the list kept per place: a name standing alone there is
// taken as kept, an argument starting with no name is a number, anything
// else is read from the text as before.
void SampleCommand() {
  CommandArguments a;
  std::vector<double> left, right;
  if (a.NumericArray(left) < 0 || ErrorPending) return;
  if (!a.MatchComma()) return RaiseError("Use PLAY SAMPLE left%(), right%(), freq, attack, decay, sustain, release [, interrupt]");
  if (a.NumericArray(right) < 0 || ErrorPending) return;
  double numbers[10];
  int count = 0;
  Text routine;
  // Each comma brings a number or the routine's name, and the name ends the list. A lone name that
  // is no routine falls through and is read as a number.
  while (!ErrorPending && a.MatchComma()) {
    const TextView word = a.LoneWord();
    if (!word.empty() && IsNameStartCode(word[0])) {
      const Text name(word);
      if (RoutineOrLabelExists(name)) {
        routine = name;
        a.PassWord();
        break;
      }
    } else if (!a.Kept() || IsNameStartCode(a.Peek())) {
      a.ReadTextFromHere();
      SkipSpaces();
      const int mark = ParsePos;
      Text name = ReadInterruptTarget();
      if (RoutineOrLabelExists(name)) {
        routine = name;
        break;
      }
      // Reading the target moved ParsePos; putting it back lets the same text be read as a number.
      ParsePos = mark;
    }
    if (count == 10) return RaiseError("PLAY SAMPLE: too many numbers");
    numbers[count++] = a.Number();
  }
  if (ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (count != 5 && count != 10) return RaiseError(kLongUsage);
  // Five numbers serve both sides, so the right side's half is a copy.
  if (count == 5)
    for (int i = 0; i < 5; ++i) numbers[5 + i] = numbers[i];
  for (int side = 0; side < 2; ++side) {
    const double* n = numbers + 5 * side;
    // Written as a negated range, so a NaN is refused too.
    if (!(n[0] >= 10 && n[0] <= 48000)) return RaiseError("PLAY SAMPLE: frequency must be 10 to 48000 Hz");
    for (int k : {1, 2, 4})
      if (!(n[k] >= 0 && n[k] <= 30000)) return RaiseError("PLAY SAMPLE: attack, decay and release must be 0 to 30000 ms");
    if (!(n[3] >= 0 && n[3] <= 100)) return RaiseError("PLAY SAMPLE: sustain must be 0 to 100 %");
  }
  if (PlayState != u"OFF" && PlayState != u"SAMPLE") return RaiseError("Sound output in use (PLAY STOP first)");
  if (left.size() < 2 || right.size() < 2) return RaiseError("PLAY SAMPLE: the arrays need 2 or more elements");
  // The capped counts are compared, so two arrays that both exceed kMaxSampleCount pass even with
  // different sizes.
  if (SampleCount(left) != SampleCount(right)) return RaiseError("PLAY SAMPLE: the two arrays must be the same size");
  CopySamples(0, left);
  CopySamples(1, right);

  ++SampleVersion;
  SoundPaused = false;
  // One clock reading for both sides keeps their envelopes in step.
  const int64_t now = MsClock();
  for (int side = 0; side < 2; ++side) {
    const double* n = numbers + 5 * side;
    SampleVoice& v = SampleVoices[side];
    v.Attack = RoundArg(n[1]);
    v.Decay = RoundArg(n[2]);
    v.Sustain = n[3] / 100;
    v.Release = RoundArg(n[4]);
    v.NoteStart = now;
    // Zero means not released yet.
    v.ReleaseStart = 0;
    v.Ended = false;
    const int slot = 8 + side;
    // With an attack the gain has to climb from 0; without one it starts at 1, where the decay
    // begins.
    SoundSlots[slot].Gain = v.Attack != 0 ? 0.0 : 1.0;
    SoundSlots[slot].Side = side;
    StopChannelSound(slot);
    PlayChannelSound(slot, SynthesizeSound(slot, u'A', n[0], side, 0.8));
  }
  PlayState = u"SAMPLE";
  SampleInterrupt = routine;
  SetPlayStatus(u"PLAY SAMPLE " + FormatNumber(numbers[0]) + u" Hz");
}

void ReleaseCommand() {
  ExpectKeptEnd();
  if (ErrorPending) return;
  if (PlayState != u"SAMPLE") return RaiseError("PLAY RELEASE: no PLAY SAMPLE note is playing");
  const int64_t now = MsClock();
  for (int side = 0; side < 2; ++side) {
    SampleVoice& v = SampleVoices[side];
    // A second PLAY RELEASE doesn't restart a fall already under way.
    if (v.Ended || v.ReleaseStart != 0) continue;
    // A note released during its attack or decay falls from the level last applied, not from the
    // sustain level.
    v.LevelAtRelease = SoundSlots[8 + side].Gain;
    v.ReleaseStart = now;
  }
}

double EnvelopeLevel(int side, int64_t t, bool& ended) {
  const SampleVoice& v = SampleVoices[side];
  ended = false;
  if (v.ReleaseStart != 0) {
    const int64_t e = t - v.ReleaseStart;
    // Testing for a zero Release first keeps the division below from dividing by zero.
    if (v.Release == 0 || e >= v.Release) {
      ended = true;
      return 0;
    }
    // From a level of 0.5 with a Release of 400 ms, 100 ms gives 0.375.
    return v.LevelAtRelease * (1 - static_cast<double>(e) / static_cast<double>(v.Release));
  }
  // With Attack 100, Decay 200 and Sustain 0.5, the level is 0.5 at 50 ms, 0.75 at 200 ms and 0.5
  // from 300 ms on. A zero Attack or Decay skips its branch, and so its division.
  const int64_t a = t - v.NoteStart;
  if (v.Attack > a) return static_cast<double>(a) / static_cast<double>(v.Attack);
  if (a < v.Attack + v.Decay)
    return 1 - (1 - v.Sustain) * static_cast<double>(a - v.Attack) / static_cast<double>(v.Decay);
  // A sustain of 0 ends the note without a PLAY RELEASE.
  if (v.Sustain == 0) ended = true;
  return v.Sustain;
}

void EnvelopeStep(int64_t now) {
  for (int side = 0; side < 2; ++side) {
    SampleVoice& v = SampleVoices[side];
    if (v.Ended) continue;
    bool ended = false;
    const int slot = 8 + side;
    SoundSlots[slot].Gain = EnvelopeLevel(side, now, ended);
    if (ended) {
      v.Ended = true;
      StopChannelSound(slot);
    } else if (SoundSlots[slot].Voice) {
      float volume = ChannelVolume(slot) / 100.0f;
      TheMixer().SetVolume(SoundSlots[slot].Voice, volume, volume);
    }
  }
  // The sides can have different times, so the first to end leaves the state at SAMPLE until the
  // other is done.
  if (SampleVoices[0].Ended && SampleVoices[1].Ended) {
    PlayState = u"OFF";
    RaisePlayInterrupt(SampleInterrupt);
  }
}
