// The play state shared by the PLAY sub-commands, the sound slots and the
// sound tick. Everything here lives on the interpreter's thread; the mixer
// (media/sound/mixer.h) is the only thing the audio thread touches.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "interp/program/text.h"
#include "media/sound/mixer.h"

class CommandArguments;

extern Text PlayState;    // "OFF", "TONE", "SOUND", "SAMPLE", "TTS", "MIDI" or a file kind
extern bool SoundPaused;
extern int VolumeLeft, VolumeRight;  // 0 to 100
extern bool SoundMute;               // Options > Mute Sound
extern int64_t ToneEndTime;          // ms clock; 0 = no timed tone
extern Text ToneInterrupt;
extern int64_t ToneTimeLeft;
extern int64_t NextEnvelopeTime;
extern Text SampleInterrupt, SpeechInterrupt, FileInterrupt, ModInterrupt;
// PLAY SOUND has had the output since the last PLAY STOP (or run start).
extern bool SoundOutputHeld;

// ---- Sound slots (0 to 7: PLAY SOUND channels, 8 and 9: TONE / SAMPLE) ----
constexpr int kSoundSlots = 10;
struct SoundSlot {
  std::shared_ptr<const SoundClip> Clip;
  Mixer::VoiceId Voice = 0;
  int Side = 2;         // 0 left, 1 right, 2 both
  int SlotVolume = 25;  // PLAY SOUND's 0 to 25
  double Gain = 1.0;    // envelope gain
};
extern SoundSlot SoundSlots[kSoundSlots];

int ChannelVolume(int slot);
int MeanVolume();
void PlayChannelSound(int slot, std::shared_ptr<const SoundClip> clip);
void StopChannelSound(int slot);
void PlayToneSlot(int side, double frequency);
// The looping clip of one note; none when the engine cannot take it.
std::shared_ptr<const SoundClip> SynthesizeSound(int slot, char16_t waveform, double frequency, int side,
                                                 double amplitude);
// The WAV image of such a clip (what the engine is handed), for tests.
std::string SynthesizeImage(char16_t waveform, double frequency, int side, double amplitude);
int ClipCacheSize();
void ClearClipCache();

extern int WaveTable[4096];
extern int WaveTableVersion;
void LoadSoundCommand();  // PLAY LOAD SOUND, cursor after LOAD

// ---- PLAY SAMPLE (envelopes) ----
extern int SampleVersion;
constexpr int kMaxSampleCount = 4096;
struct SampleVoice {
  double Samples[kMaxSampleCount] = {};
  int Count = 0;
  int64_t Attack = 0, Decay = 0, Release = 0;
  double Sustain = 1;
  int64_t NoteStart = 0, ReleaseStart = 0;
  double LevelAtRelease = 0;
  bool Ended = true;
};
extern SampleVoice SampleVoices[2];
void SampleCommand();   // cursor after SAMPLE
void ReleaseCommand();  // cursor after RELEASE
// Level 0 ... 1 of a side at ms time t; `ended` tells whether its note is over.
double EnvelopeLevel(int side, int64_t t, bool& ended);
void EnvelopeStep(int64_t now);

// ---- Files, MIDI and speech ----
bool PlayFileCommand(const Text& word);  // WAV ... MODFILE, NEXT, PREVIOUS, HALT, CONTINUE, MODSAMPLE
bool PlayMidiOrSpeechCommand(const Text& word);  // MIDI, NOTE, TTS
void StopFilePlayback();
void ForgetFiles();
void StopMidiAndSpeech();
void ApplyMidiAndSpeechVolume();
void SetMidiAndSpeechPaused(bool paused);
void SpeechTick(int64_t now);
extern uint32_t LastMidiMessage;  // the last short message the synth was sent
bool SpeechRunning();
void SetFilesPaused(bool paused);
void ApplyFileVolume();
void FileAndSpeechTick(int64_t now);
// Starts one file of a PLAY kind; false when it can't. When the library the
// kind needs cannot be loaded, its reason goes to `unavailable`.
bool PlaySoundFile(const Text& kind, const std::string& path, std::string* unavailable = nullptr);

// Shared helpers of the sub-commands.
void StopSound();
void SetSoundPaused(bool paused);
void ApplyVolume();
// A name checked as an interrupt routine's: empty, with the error raised,
// where no SUB or label has it.
Text CheckedPlayInterrupt(const Text& name);
// The interrupt routine at the argument cursor, checked so.
Text PlayInterruptArgument(CommandArguments& a);
void SetPlayStatus(const Text& text);
void RaisePlayInterrupt(Text& name);  // non-empty name -> PlayInterrupt, pending set; name emptied
int64_t RoundArg(double value);
