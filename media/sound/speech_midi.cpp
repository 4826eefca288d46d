// Real-time MIDI (PLAY MIDI, MIDI CMD, MIDI TEST, NOTE) through the General
// MIDI synthesiser, and speech (PLAY TTS) through espeak-ng. The speech text
// is written to a file that becomes the speaker's standard input: no shell
// ever sees it, so no character of it can change what the process does.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "media/sound/decoders.h"
#include "media/sound/sound_state.h"

extern char** environ;

uint32_t LastMidiMessage = 0;

namespace {

Mixer::VoiceId MidiVoice = 0;

// The speech process and what it leaves: its input text and its WAV output.
pid_t SpeechPid = 0;
int64_t SpeechDeadline = 0;  // ms clock: a speaker still running then is ended
std::string SpeechTextFile, SpeechWavFile;
Mixer::VoiceId SpeechVoice = 0;
bool SpeechActive = false;  // from PLAY TTS until its sound has played

bool OpenMidiOut(std::string& unavailable) {
  if (MidiVoice) return true;
  if (!SoundDecoderReady(u"MIDI", unavailable)) return false;
  EnsureAudioOutput();
  std::string error;
  auto synth = OpenMidiSynth(error);
  if (!synth) return false;
  const float level = MeanVolume() / 100.0f;
  MidiVoice = TheMixer().Play(std::move(synth), level, level);
  return MidiVoice != 0;
}

// The synth gets fn now, or just before its next render when it is
// rendering (the interpreter never waits for the sound thread).
void WithMidi(std::function<void(MidiSynth&)> fn) {
  if (MidiVoice)
    TheMixer().Post(MidiVoice, [fn = std::move(fn)](SoundSource& s) { fn(static_cast<MidiSynth&>(s)); });
}

void SendMidiShortMsg(uint32_t message) {
  if (!MidiVoice || SoundMute || SoundPaused) return;
  LastMidiMessage = message;
  WithMidi([message](MidiSynth& m) { m.Send(message); });
}

bool RequireMidi() {
  if (PlayState == u"MIDI") return true;
  RaiseError("Use PLAY MIDI first");
  return false;
}

void StartMidi() {
  StopSound();
  std::string unavailable;
  if (!OpenMidiOut(unavailable))
    return RaiseError(u"PLAY MIDI: " + BytesToText(unavailable.empty() ? "the MIDI synth couldn't be opened" : unavailable));
  PlayState = u"MIDI";
}

// PLAY MIDI, PLAY MIDI CMD cmd%, data1%, data2%, PLAY MIDI TEST n
void MidiCommand() {
  const int word = MatchKeptWord({u"CMD", u"TEST"});
  if (word == 0) {
    CommandArguments a;
    const char* usage = "Use PLAY MIDI CMD cmd%, data1%, data2%";
    int64_t v[3];
    for (int i = 0; i < 3; ++i) {
      if (i > 0 && !a.MatchComma()) return RaiseError(usage);
      v[i] = a.Rounded();
      if (ErrorPending) return;
    }
    a.ExpectEnd();
    if (ErrorPending || !RequireMidi()) return;
    SendMidiShortMsg(static_cast<uint32_t>((v[0] & 0xFF) + (v[1] & 0x7F) * 256 + (v[2] & 0x7F) * 65536));
    return;
  }
  if (word == 1) {
    CommandArguments a;
    int64_t n = a.Rounded();
    if (ErrorPending) return;
    a.ExpectEnd();
    if (ErrorPending) return;
    if (n < 0 || n > 3) return RaiseError("PLAY MIDI TEST: 0 to 3");
    StartMidi();
    if (ErrorPending) return;
    if (n == 0) SetPlayStatus(u"PLAY MIDI: real-time MIDI through the General MIDI synth");
    else
      SetPlayStatus(u"PLAY MIDI TEST " + IntToText(n) +
                    u": the VS1053 test sounds aren't simulated (real-time mode is on)");
    return;
  }
  ExpectKeptEnd();
  if (ErrorPending) return;
  StartMidi();
  if (!ErrorPending) SetPlayStatus(u"PLAY MIDI: real-time MIDI through the General MIDI synth");
}

// PLAY NOTE ON channel%, note%, velocity%; PLAY NOTE OFF channel%, note% [, velocity%]
void NoteCommand() {
  int status;
  const int word = MatchKeptWord({u"ON", u"OFF"});
  if (word == 0) status = 0x90;
  else if (word == 1) status = 0x80;
  else
    return RaiseError(
        "Use PLAY NOTE ON channel%, note%, velocity% or PLAY NOTE OFF channel%, note% [, velocity%]");
  const char* usage = "Use PLAY NOTE ON channel%, note%, velocity%";
  CommandArguments a;
  int64_t channel = a.Rounded();
  if (ErrorPending) return;
  if (!a.MatchComma()) return RaiseError(usage);
  int64_t note = a.Rounded();
  if (ErrorPending) return;
  int64_t velocity = 64;
  bool hasVelocity = a.MatchComma();
  if (hasVelocity) velocity = a.Rounded();
  if (ErrorPending) return;
  if (status == 0x90 && !hasVelocity) return RaiseError(usage);
  a.ExpectEnd();
  if (ErrorPending || !RequireMidi()) return;
  if (channel < 0 || channel > 15 || note < 0 || note > 127 || velocity < 0 || velocity > 127)
    return RaiseError("PLAY NOTE: channel 0 to 15, note and velocity 0 to 127");
  SendMidiShortMsg(static_cast<uint32_t>(status + channel + note * 256 + velocity * 65536));
}

void RemoveSpeechFiles() {
  std::error_code ec;
  if (!SpeechTextFile.empty()) std::filesystem::remove(SpeechTextFile, ec);
  if (!SpeechWavFile.empty()) std::filesystem::remove(SpeechWavFile, ec);
  SpeechTextFile.clear();
  SpeechWavFile.clear();
}

std::string TempFile(const char* stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return pattern;
}

void EndSpeechProcess() {
  if (SpeechPid > 0) {
    kill(SpeechPid, SIGKILL);
    waitpid(SpeechPid, nullptr, 0);
  }
  SpeechPid = 0;
}

// Starts espeak-ng on the text at words-per-minute wpm; false when it can't.
bool StartSpeaker(const Text& text, int wpm) {
  EnsureAudioOutput();
  SpeechTextFile = TempFile("vantrel-say");
  SpeechWavFile = TempFile("vantrel-speech");
  if (SpeechTextFile.empty() || SpeechWavFile.empty()) return false;
  {
    FILE* f = std::fopen(SpeechTextFile.c_str(), "wb");
    if (!f) return false;
    std::string utf8 = TextToUtf8(text);
    bool ok = std::fwrite(utf8.data(), 1, utf8.size(), f) == utf8.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, SpeechTextFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string rate = std::to_string(wpm);
  std::vector<char*> argv = {const_cast<char*>("espeak-ng"), const_cast<char*>("-s"), rate.data(),
                             const_cast<char*>("-w"), SpeechWavFile.data(), const_cast<char*>("--stdin"), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  SpeechPid = pid;
  // A speaker that has not finished by then is ended: no process can hang a run.
  SpeechDeadline = MsClock() + 20000 + 100 * static_cast<int64_t>(text.size());
  return true;
}

// PLAY TTS [PHONETIC] text$ [, speed [, pitch [, mouth [, throat]]]] [, interrupt]
void TtsCommand() {
  MatchKeptWord({u"PHONETIC"});
  CommandArguments a;
  Text text = a.String();
  if (ErrorPending) return;
  int64_t numbers[4] = {72, 64, 128, 128};
  Text routine;
  for (int i = 0; i < 4 && a.MatchComma(); ++i) {
    char16_t next = a.Peek();
    if (next != u',' && !a.AtEnd()) numbers[i] = a.Rounded();
    if (ErrorPending) return;
    if (i == 3 && a.MatchComma()) routine = PlayInterruptArgument(a);
    if (ErrorPending) return;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  const int64_t speed = numbers[0];
  if (speed < 1 || speed > 255) return RaiseError("PLAY TTS: speed must be 1 to 255");
  StopSound();
  PlayState = u"TTS";
  SpeechInterrupt = routine;
  if (SoundMute) {
    // Muted speech is timed like a tone: 70 ms a character.
    ToneEndTime = MsClock() + 70 * static_cast<int64_t>(text.size());
    ToneInterrupt = routine;
    SpeechInterrupt.clear();
  } else {
    int64_t rate = std::clamp<int64_t>((72 - speed) / 8, -10, 10);
    int wpm = std::clamp(static_cast<int>(std::lround(175 * std::pow(3.0, rate / 10.0))), 80, 450);
    if (!StartSpeaker(text, wpm)) {
      RemoveSpeechFiles();
      PlayState = u"OFF";
      return RaiseError("PLAY TTS: speech couldn't be started");
    }
    SpeechActive = true;
  }
  SetPlayStatus(u"PLAY TTS " + text.substr(0, 40));
}

}  // namespace

bool SpeechRunning() { return SpeechActive; }

void SpeechTick(int64_t now) {
  // The live synth stopped responding: it is dropped, and the next statement
  // says so.
  if (MidiVoice && TheMixer().HasFailed(MidiVoice)) {
    TheMixer().StopVoice(MidiVoice);
    MidiVoice = 0;
    if (PlayState == u"MIDI") PlayState = u"OFF";
    RaiseAtNextStatement(u"PLAY MIDI: the MIDI synth stopped responding");
  }
  if (!SpeechActive) return;
  if (SpeechPid > 0) {
    int status = 0;
    pid_t done = waitpid(SpeechPid, &status, WNOHANG);
    if (done == 0 && now < SpeechDeadline) return;  // still speaking into its file
    const bool finished = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done == 0) EndSpeechProcess();  // past its deadline
    SpeechPid = 0;
    std::string error;
    auto clip = finished ? LoadWavFile(SpeechWavFile, error) : nullptr;
    RemoveSpeechFiles();
    if (clip) {
      const float level = MeanVolume() / 100.0f;
      SpeechVoice = TheMixer().PlayClip(clip, false, level);
      return;
    }
  }
  if (SpeechVoice && TheMixer().IsPlaying(SpeechVoice)) return;
  if (SpeechVoice) TheMixer().StopVoice(SpeechVoice);
  SpeechVoice = 0;
  SpeechActive = false;
  PlayState = u"OFF";
  RaisePlayInterrupt(SpeechInterrupt);
}

void StopMidiAndSpeech() {
  if (MidiVoice) {
    WithMidi([](MidiSynth& m) { m.Reset(); });
    TheMixer().StopVoice(MidiVoice);
    MidiVoice = 0;
  }
  EndSpeechProcess();
  RemoveSpeechFiles();
  if (SpeechVoice) TheMixer().StopVoice(SpeechVoice);
  SpeechVoice = 0;
  SpeechActive = false;
}

void ApplyMidiAndSpeechVolume() {
  const float level = MeanVolume() / 100.0f;
  for (Mixer::VoiceId v : {MidiVoice, SpeechVoice})
    if (v) TheMixer().SetVolume(v, level, level);
}

void SetMidiAndSpeechPaused(bool paused) {
  if (paused) WithMidi([](MidiSynth& m) { m.Reset(); });  // sounding notes stop
  if (SpeechVoice) TheMixer().SetPaused(SpeechVoice, paused);
}

bool PlayMidiOrSpeechCommand(const Text& word) {
  if (word == u"MIDI") MidiCommand();
  else if (word == u"NOTE") NoteCommand();
  else if (word == u"TTS") TtsCommand();
  else return false;
  return true;
}
