// The PLAY statement's dispatcher, the synthesised sub-commands (TONE, SOUND,
// VOLUME, STOP, PAUSE, RESUME, STREAM), the play state a program reads, and
// the sound tick that ends timed tones, envelopes, files and speech.
#include <bit>
#include <cmath>

#include "board/board_list.h"
#include "board/services.h"
#include "board/tick.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/values/format.h"
#include "interp/run/ide_link.h"
#include "interp/run/interrupts.h"
#include "interp/program/loader.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/run/runctl.h"
#include "media/services.h"
#include "media/sound/sound_state.h"

Text PlayState = u"OFF";
bool SoundPaused = false;
int VolumeLeft = 100, VolumeRight = 100;
bool SoundMute = false;
int64_t ToneEndTime = 0;
Text ToneInterrupt;
int64_t ToneTimeLeft = 0;
int64_t NextEnvelopeTime = 0;
Text SampleInterrupt, SpeechInterrupt, FileInterrupt, ModInterrupt;
bool SoundOutputHeld = false;

namespace {

const char* const kPlayUsage =
    "Use PLAY TONE | SOUND | SAMPLE | RELEASE | STOP | PAUSE | RESUME | VOLUME | WAV | FLAC | MP3 | MIDIFILE | "
    "MODFILE | MODSAMPLE | NEXT | PREVIOUS | TTS | MIDI | NOTE | HALT | CONTINUE | LOAD SOUND";

// The status line of a tone of `left` and `right` Hz: a program that plays
// the same tone over and over has its text made once.
const Text& ToneStatusText(double left, double right) {
  static Text text;
  static uint64_t keptLeft = 0, keptRight = 0;
  const uint64_t leftBits = std::bit_cast<uint64_t>(left), rightBits = std::bit_cast<uint64_t>(right);
  if (text.empty() || leftBits != keptLeft || rightBits != keptRight) {
    text = u"PLAY TONE " + FormatNumber(left) + u" Hz, " + FormatNumber(right) + u" Hz";
    keptLeft = leftBits;
    keptRight = rightBits;
  }
  return text;
}

// PLAY TONE left [, right [, duration [, interrupt]]]: without a right
// frequency (left out, or its place left empty) both sides play the left one
// (the boards' documentation, PLAY TONE).
void ToneCommand() {
  CommandArguments a;
  double left = a.Number();
  if (ErrorPending) return;
  double right = left;
  int64_t duration = 0;
  Text routine;
  if (a.MatchComma()) {
    const char16_t next = a.Peek();
    if (next != u',' && next != 0) right = a.Number();
    if (!ErrorPending && a.MatchComma()) {
      if (a.Peek() != u',') duration = RoundArg(a.Number());
      if (!ErrorPending && a.MatchComma()) routine = PlayInterruptArgument(a);
    }
    if (ErrorPending) return;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  if (!(left >= 0 && left <= 22050 && right >= 0 && right <= 22050)) {
    RaiseError("PLAY TONE: frequency must be 0 to 22050 Hz");
    return;
  }
  if (PlayState != u"TONE" && PlayState != u"OFF") StopSound();
  // A new tone ends a pause: the tone's voices sound again.
  if (SoundPaused) SetSoundPaused(false);
  PlayToneSlot(0, left);
  PlayToneSlot(1, right);
  PlayState = u"TONE";
  if (duration < 1) {
    ToneEndTime = 0;
    ToneInterrupt.clear();
  } else {
    ToneEndTime = MsClock() + duration;
    ToneInterrupt = routine;
  }
  ToneTimeLeft = 0;
  SetPlayStatus(ToneStatusText(left, right));
}

// PLAY SOUND channel, L|R|B|M, S|Q|T|W|P|N|U|O [, frequency [, volume]]
void SoundCommand() {
  const char* usage = "Use PLAY SOUND channel, L|R|B, S|Q|T|W|P|N|U|O [, frequency [, volume]]";
  CommandArguments a;
  int64_t channel = RoundArg(a.Number());
  if (ErrorPending) return;
  if (!a.MatchComma()) return RaiseError(usage);
  Text position = a.Name();
  if (!a.MatchComma()) return RaiseError(usage);
  Text type = a.Name();
  double frequency = 0;
  int64_t volume = 25;
  if (a.MatchComma()) {
    frequency = a.Number();
    if (!ErrorPending && a.MatchComma()) volume = RoundArg(a.Number());
  }
  if (ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (channel < 1 || channel > 4) return RaiseError("PLAY SOUND: channel must be 1 to 4");
  if (position != u"L" && position != u"R" && position != u"B" && position != u"M")
    return RaiseError("PLAY SOUND: position must be L, R or B");
  if (type.size() != 1 || Text(u"SQTWPNUO").find(type[0]) == Text::npos)
    return RaiseError(
        "PLAY SOUND: type must be S (sine), Q (square), T (triangle), W (sawtooth), P (periodic noise), N (noise), U "
        "(PLAY LOAD SOUND) or O (off)");
  const char16_t kind = type[0];
  if (kind != u'N' && kind != u'O' && !(frequency >= 1 && frequency <= 20000))
    return RaiseError("PLAY SOUND: frequency must be 1 to 20000 Hz");
  if (volume < 0 || volume > 25) return RaiseError("PLAY SOUND: volume must be 0 to 25");
  if (kind == u'U' && WaveTableVersion == 0) return RaiseError("PLAY SOUND: type U needs PLAY LOAD SOUND first");

  if (PlayState != u"SOUND" && PlayState != u"OFF" && PlayState != u"MODFILE") StopSound();
  // Under PLAY PAUSE the channels change but stay silent until PLAY RESUME.
  SoundOutputHeld = true;
  const int b = 2 * static_cast<int>(channel) - 2;
  if (kind == u'O') {
    if (position != u"R") StopChannelSound(b);
    if (position != u"L") StopChannelSound(b + 1);
    bool any = false;
    for (int s = 0; s < 8; ++s) any = any || SoundSlots[s].Clip != nullptr;
    if (!any && PlayState == u"SOUND") PlayState = u"OFF", SoundPaused = false;
  } else {
    int slot = b, side = 2;
    if (position == u"L") side = 0;
    else if (position == u"R") slot = b + 1, side = 1;
    else StopChannelSound(b + 1);
    SoundSlots[slot].SlotVolume = static_cast<int>(volume);
    SoundSlots[slot].Side = side;
    SoundSlots[slot].Gain = 1.0;
    PlayChannelSound(slot, SynthesizeSound(slot, kind, frequency, side, 0.3));
    if (PlayState != u"MODFILE") PlayState = u"SOUND";
  }
  SetPlayStatus(u"PLAY SOUND " + IntToText(channel) + u", " + position + u", " + type + u", " +
                FormatNumber(frequency) + u" Hz");
}

void VolumeCommand() {
  CommandArguments a;
  double left = a.Number();
  if (ErrorPending) return;
  if (!a.MatchComma()) return RaiseError("Use PLAY VOLUME left, right (0 to 100)");
  double right = a.Number();
  if (ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (!(left >= 0 && left <= 100 && right >= 0 && right <= 100)) return RaiseError("PLAY VOLUME: 0 to 100");
  VolumeLeft = static_cast<int>(RoundArg(left));
  VolumeRight = static_cast<int>(RoundArg(right));
  ApplyVolume();
}

void PauseResumeCommand(const Text& word) {
  ExpectKeptEnd();
  if (ErrorPending) return;
  if (PlayState == u"OFF") return RaiseError(u"PLAY " + word + u": nothing is playing");
  SetSoundPaused(word == u"PAUSE");
}

// Once PLAY SOUND has the output, the other PLAY statements are refused
// until PLAY STOP gives it back (the boards' documentation, PLAY SOUND);
// loading the table of type U belongs to PLAY SOUND itself, PLAY PAUSE and
// PLAY RESUME stop and restart its output, and a word that is no PLAY
// statement keeps its usage message.
bool RefusedWhileSoundHeld(const Text& word) {
  static const Text kRefused =
      u"|TONE|SAMPLE|RELEASE|VOLUME|WAV|FLAC|MP3|MIDIFILE|MODFILE|MODSAMPLE|NEXT|PREVIOUS|TTS|MIDI|"
      u"NOTE|HALT|CONTINUE|STREAM|";
  if (!SoundOutputHeld || word.empty() || kRefused.find(u"|" + word + u"|") == Text::npos) return false;
  RaiseError(u"PLAY " + word + u": PLAY SOUND has the sound output (PLAY STOP first)");
  return true;
}

void SoundTick(int64_t now) {
  if (ToneEndTime != 0 && now >= ToneEndTime) {
    ToneEndTime = 0;
    StopChannelSound(8);
    StopChannelSound(9);
    PlayState = u"OFF";
    if (!ToneInterrupt.empty()) {
      PlayInterrupt = ToneInterrupt;
      PlayDonePending = true;
    }
  }
  if (SoundPaused || now < NextEnvelopeTime) return;
  NextEnvelopeTime = now + 10;
  if (PlayState == u"SAMPLE") EnvelopeStep(now);
  FileAndSpeechTick(now);
}

}  // namespace

int64_t RoundArg(double value) { return RoundHalfAway(value); }

// The first sound of a session on a machine without an audio device says,
// with its status and in the Activity list, that it is not heard.
void SetPlayStatus(const Text& text) {
  if (!TakeSilentOutputNote()) {
    Ide().SetStatus(text);
    return;
  }
  LogActivity(u"Sound is silent on this machine: there is no audio output device");
  Ide().SetStatusNotice(u"sound is silent on this machine: no audio output device");
  Ide().SetStatus(text);
}

void RaisePlayInterrupt(Text& name) {
  if (name.empty()) return;
  PlayInterrupt = name;
  PlayDonePending = true;
  name.clear();
}


Text PlayInterruptArgument(CommandArguments& a) { return CheckedPlayInterrupt(a.InterruptTarget()); }

Text CheckedPlayInterrupt(const Text& name) {
  if (RoutineOrLabelExists(name)) return name;
  RaiseError(u"PLAY: interrupt routine " + name + u" not found");
  return {};
}

void StopSound() {
  for (int s = 0; s < kSoundSlots; ++s) {
    StopChannelSound(s);
    SoundSlots[s].Gain = 1.0;
  }
  StopFilePlayback();
  StopMidiAndSpeech();
  ForgetFiles();
  ToneEndTime = 0;
  ToneTimeLeft = 0;
  ToneInterrupt.clear();
  FileInterrupt.clear();
  SampleInterrupt.clear();
  SpeechInterrupt.clear();
  ModInterrupt.clear();
  PlayState = u"OFF";
  SoundPaused = false;
  SoundOutputHeld = false;
}

void ApplyVolume() {
  for (int s = 0; s < kSoundSlots; ++s) {
    if (!SoundSlots[s].Voice) continue;
    float v = ChannelVolume(s) / 100.0f;
    TheMixer().SetVolume(SoundSlots[s].Voice, v, v);
  }
  ApplyFileVolume();
}

void SetSoundPaused(bool paused) {
  for (const SoundSlot& s : SoundSlots)
    if (s.Voice) TheMixer().SetPaused(s.Voice, paused);
  SetFilesPaused(paused);
  const int64_t now = MsClock();
  if (paused && ToneEndTime != 0) {
    ToneTimeLeft = ToneEndTime - now;
    ToneEndTime = 0;
  } else if (!paused && ToneTimeLeft > 0) {
    ToneEndTime = now + ToneTimeLeft;
    ToneTimeLeft = 0;
  }
  SoundPaused = paused;
}

void ResetSound() {
  SoundTickHook = SoundTick;
  StopSound();
  VolumeLeft = VolumeRight = 100;
  PlayDonePending = false;
  PlayInterrupt.clear();
  NextEnvelopeTime = 0;
}

Text PlayFormRefusal(const Text& word) {
  if (IsRp2350 || word != u"MP3") return Text();
  return u"PLAY " + word + u" is only on the RP2350 boards";
}

void PlayCommand(TextView rest) {
  ParseRestInPlace(rest);
  const Text word = ReadKeptName();
  if (const Text refusal = PlayFormRefusal(word); !refusal.empty()) return RaiseError(refusal);
  if (RefusedWhileSoundHeld(word)) return;
  if (word == u"TONE") return ToneCommand();
  if (word == u"SOUND") return SoundCommand();
  if (word == u"SAMPLE") return SampleCommand();
  if (word == u"RELEASE") return ReleaseCommand();
  if (word == u"STOP") {
    ExpectKeptEnd();
    if (!ErrorPending) StopSound();
    return;
  }
  if (word == u"PAUSE" || word == u"RESUME") return PauseResumeCommand(word);
  if (word == u"VOLUME") return VolumeCommand();
  if (word == u"LOAD") return LoadSoundCommand();
  if (word == u"STREAM") return RaiseError("PLAY STREAM sends data to a VS1053 board, which Vantrel doesn't simulate");
  if (PlayFileCommand(word) || PlayMidiOrSpeechCommand(word)) return;
  RaiseError(kPlayUsage);
}
