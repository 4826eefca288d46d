// The sound engine: a small software mixer and the audio output it feeds.
// Voices (looping clips, one-shot clips, decoder streams) are mixed into
// 44.1 kHz float stereo. The audio output's thread pulls the mix; every other
// call comes from the interpreter's thread. One mutex guards the voice list,
// and nothing else is shared between the two threads.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

constexpr int kMixRate = 44100;

// Decoded PCM, interleaved stereo floats (-1 ... +1) at its own rate.
struct SoundClip {
  int Rate = kMixRate;
  std::vector<float> Frames;  // left, right, left, right ...
  int64_t FrameCount() const { return static_cast<int64_t>(Frames.size() / 2); }
};

// A voice's sample source. Render runs on the audio thread under the mixer's
// lock; it writes up to `frames` stereo frames and returns how many it made
// (fewer means the source has ended).
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  virtual int Render(float* stereo, int frames) = 0;
};

// A clip played once or looping, resampled to the mix rate when it has another.
class ClipSource : public SoundSource {
 public:
  ClipSource(std::shared_ptr<const SoundClip> clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}
  int Render(float* stereo, int frames) override;

 private:
  std::shared_ptr<const SoundClip> clip_;
  bool loop_;
  double position_ = 0;  // in the clip's own frames
};

// The device side: something that asks the mixer for audio in real time.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts pulling from the mixer; false when no device could be opened.
  virtual bool Start() = 0;
  virtual void Stop() = 0;
  virtual const char* Name() const = 0;
};

class Mixer {
 public:
  using VoiceId = int;  // 0 = none

  // Adds a voice at volume 0 ... 1 on each side; its id.
  VoiceId Play(std::unique_ptr<SoundSource> source, float left, float right);
  VoiceId PlayClip(std::shared_ptr<const SoundClip> clip, bool loop, float volume);
  void SetVolume(VoiceId id, float left, float right);
  void SetPaused(VoiceId id, bool paused);
  void StopVoice(VoiceId id);
  // True while the voice exists and its source has not ended.
  bool IsPlaying(VoiceId id);
  // Runs fn on the voice's source under the lock (decoder queries, seeks);
  // false when there is no such voice.
  bool WithSource(VoiceId id, const std::function<void(SoundSource&)>& fn);
  // Every voice silenced and removed at once.
  void StopAll();
  int VoiceCount();

  // Mixes `frames` frames into out (stereo, overwritten). The output's thread
  // calls it; tests call it directly.
  void Render(float* out, int frames);
  // Frames mixed since start-up (the null output's progress, for tests).
  int64_t FramesRendered();

 private:
  struct Voice {
    VoiceId Id = 0;
    std::unique_ptr<SoundSource> Source;
    float Left = 1, Right = 1;
    bool Paused = false;
    bool Ended = false;
  };
  Voice* Find(VoiceId id);
  std::mutex lock_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  VoiceId nextId_ = 1;
  int64_t rendered_ = 0;
};

// The application's one mixer.
Mixer& TheMixer();

// The output without a device: a thread that takes the mix in real time and
// drops it, so sounds start, run and end as they would through a speaker.
std::unique_ptr<AudioOutput> MakeNullAudioOutput();

// Puts an output in place (the previous one stops). A null pointer, or an
// output that fails to start, leaves the null output running.
void InstallAudioOutput(std::unique_ptr<AudioOutput> output);
// The name of the output in use ("none" before the first install).
const char* AudioOutputName();
// A factory the GUI installs for a device output; the engine tries it first
// when it starts.
extern std::function<std::unique_ptr<AudioOutput>()> DeviceAudioOutputFactory;
// Stops the output (the application's end, before the toolkit goes).
void ShutdownAudioOutput();
// Starts the engine once: the device output when there is one and it opens,
// else the null output.
void EnsureAudioOutput();
