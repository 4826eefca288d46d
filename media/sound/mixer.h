// The sound engine: a small software mixer and the audio output it feeds.
// Voices (looping clips, one-shot clips, decoder streams) are mixed into
// 44.1 kHz float stereo. The audio output's thread pulls the mix; every other
// call comes from the interpreter's thread. That thread never waits for a
// source that is rendering: one mutex guards only the voice list (held for a
// moment, never while a source renders), and each voice's volume, pause,
// play state and position are published in atomics. Changes to a source
// (a seek, a MIDI message) run at once when it is idle, else just before its
// next render. A source whose render takes too long, or never comes back, is
// marked failed, and the interpreter stops it with an error.
#pragma once
#include <atomic>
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

// A voice's sample source. Render runs on the audio thread; it writes up to
// `frames` stereo frames and returns how many it made (fewer means the source
// has ended). Position and Order are published by the mixer after each render
// so the interpreter's thread can read them without waiting.
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  virtual int Render(float* stereo, int frames) = 0;
  // Seconds played (streams), and a module's order position.
  virtual double Position() const { return 0; }
  virtual int Order() const { return 0; }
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

  // Adds a voice at volume 0 ... 1 on each side, silent until SetPaused
  // false when it starts paused; its id.
  VoiceId Play(std::unique_ptr<SoundSource> source, float left, float right, bool paused = false);
  VoiceId PlayClip(std::shared_ptr<const SoundClip> clip, bool loop, float volume, bool paused = false);
  void SetVolume(VoiceId id, float left, float right);
  void SetPaused(VoiceId id, bool paused);
  // The voice leaves the mix at once; a render under way finishes on the
  // audio thread, which then frees the source.
  void StopVoice(VoiceId id);
  // True while the voice exists and its source has not ended.
  bool IsPlaying(VoiceId id);
  // True when the voice's source rendered too long, or has been rendering
  // for longer than the limit without coming back.
  bool HasFailed(VoiceId id);
  // The source's Position and Order as of its last render or change.
  double Position(VoiceId id);
  int Order(VoiceId id);
  // Runs fn on the voice's source (a seek, a message): now when it is not
  // rendering, else on the audio thread before its next render, in the order
  // given. False when there is no such voice.
  bool Post(VoiceId id, std::function<void(SoundSource&)> fn);
  // Every voice silenced and removed at once.
  void StopAll();
  int VoiceCount();
  // The longest a source may take for one render (ms).
  void SetRenderLimitMs(int64_t ms) { renderLimitMs_ = ms; }

  // Mixes `frames` frames into out (stereo, overwritten). The output's thread
  // calls it; tests call it directly.
  void Render(float* out, int frames);
  // Frames mixed since start-up (the null output's progress, for tests).
  int64_t FramesRendered() { return rendered_; }

 private:
  struct Voice {
    VoiceId Id = 0;
    std::unique_ptr<SoundSource> Source;
    std::mutex Rendering;  // held while the source renders or a change runs
    std::mutex PostedLock;  // guards Posted, held for a moment only
    std::vector<std::function<void(SoundSource&)>> Posted;
    std::atomic<float> Left{1}, Right{1};
    std::atomic<bool> Paused{false}, Ended{false}, Failed{false};
    std::atomic<int64_t> RenderSince{0};  // steady ms a render began, 0 when none runs
    std::atomic<double> Position{0};
    std::atomic<int> Order{0};
  };
  std::shared_ptr<Voice> Find(VoiceId id);
  static void RunPosted(Voice& v);
  static void Publish(Voice& v);
  void RenderVoice(Voice& v, float* out, int frames);
  std::mutex lock_;     // the voice list only
  std::mutex mixing_;   // one Render at a time (the audio thread's, or a test's)
  std::vector<std::shared_ptr<Voice>> voices_;
  std::vector<float> scratch_;
  VoiceId nextId_ = 1;
  std::atomic<int64_t> rendered_{0};
  std::atomic<int64_t> renderLimitMs_{2000};
};

// The application's one mixer.
Mixer& TheMixer();

// The output without a device: a thread that takes the mix in real time and
// drops it, so sounds start, run and end as they would through a speaker.
std::unique_ptr<AudioOutput> MakeNullAudioOutput();

// Puts an output in place (the previous one stops). A null pointer, or an
// output that fails to start, leaves the null output running; false then.
bool InstallAudioOutput(std::unique_ptr<AudioOutput> output);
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
// True once after the engine has started on the null output although a
// device output was wanted (a factory is installed: no audio device, or its
// module missing), then false: the engine starts once in a session, so the
// user is told once that sound is silent.
bool TakeSilentOutputNote();
