// The software mixer and the null audio output.
#include "media/sound/mixer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

// Mixes sounds into one stereo float stream and manages the output whose thread pulls it. A sound
// enters as a source wrapped in a voice on a shared list; a render copies that list, asks the
// unpaused, unended sources for a block, scales it and adds it to the mix. Callers reach a voice
// by id and share state with the rendering side through atomics, or through queued functions while
// its source is busy. Ended voices stay listed until they are stopped. The engine starts on a
// device output, or falls back to a paced thread that discards the mix.
int ClipSource::Render(float* stereo, int frames) {
  const SoundClip& clip = *clip_;
  const int64_t count = clip.FrameCount();
  // An empty clip must leave here: a looping one would otherwise wrap forever without making a
  // frame.
  if (count == 0) return 0;
  const float* data = clip.Frames.data();
  int made = 0;
  if (clip.Rate == kMixRate) {
    // The clips TONE and SOUND loop are at the mix rate: a straight copy.
    int64_t pos = static_cast<int64_t>(position_);
    while (made < frames) {
      if (pos >= count) {
        if (!loop_) break;
        pos = 0;
      }
      // Copies up to the clip's end or the request's, whichever is nearer. With 100 frames,
      // position 90 and 30 wanted, a looping clip gives 10, wraps, then gives 20.
      int64_t n = std::min<int64_t>(count - pos, frames - made);
      std::copy(data + pos * 2, data + (pos + n) * 2, stereo + made * 2);
      made += static_cast<int>(n);
      pos += n;
    }
    position_ = static_cast<double>(pos);
    return made;
  }
  // Other rates step through the clip with linear interpolation.
  const double step = static_cast<double>(clip.Rate) / kMixRate;
  while (made < frames) {
    if (position_ >= static_cast<double>(count)) {
      if (!loop_) break;
      // Subtracting keeps the fraction, so the loop joins without a jump in timing: 100.5 in a
      // 100-frame clip becomes 0.5. A step longer than the clip can still land past the end, hence
      // the reset below.
      position_ -= static_cast<double>(count);
      if (position_ >= static_cast<double>(count)) position_ = 0;
    }
    int64_t i = static_cast<int64_t>(position_);
    double f = position_ - static_cast<double>(i);
    // The last frame has no successor: a loop blends it into frame 0, a single play holds it.
    int64_t j = i + 1 < count ? i + 1 : (loop_ ? 0 : i);
    stereo[made * 2] = static_cast<float>(data[i * 2] * (1 - f) + data[j * 2] * f);
    stereo[made * 2 + 1] = static_cast<float>(data[i * 2 + 1] * (1 - f) + data[j * 2 + 1] * f);
    ++made;
    position_ += step;
  }
  return made;
}

namespace {

int64_t SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The shared pointer keeps the voice alive for the caller after the lock is released, even if the
// voice is removed meanwhile.
std::shared_ptr<Mixer::Voice> Mixer::Find(VoiceId id) {
  std::lock_guard<std::mutex> guard(lock_);
  for (const auto& v : voices_)
    if (v->Id == id) return v;
  return nullptr;
}

Mixer::VoiceId Mixer::Play(std::unique_ptr<SoundSource> source, float left, float right, bool paused) {
  if (!source) return 0;
  auto v = std::make_shared<Voice>();
  v->Source = std::move(source);
  v->Left = left;
  v->Right = right;
  v->Paused = paused;
  // Published before the voice is listed, so its position can be read before the first render.
  Publish(*v);
  std::lock_guard<std::mutex> guard(lock_);
  v->Id = nextId_++;
  if (nextId_ <= 0) nextId_ = 1;
  voices_.push_back(v);
  return v->Id;
}

Mixer::VoiceId Mixer::PlayClip(std::shared_ptr<const SoundClip> clip, bool loop, float volume, bool paused) {
  if (!clip) return 0;
  return Play(std::make_unique<ClipSource>(std::move(clip), loop), volume, volume, paused);
}

void Mixer::SetVolume(VoiceId id, float left, float right) {
  if (auto v = Find(id)) {
    v->Left = left;
    v->Right = right;
  }
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  if (auto v = Find(id)) v->Paused = paused;
}

void Mixer::StopVoice(VoiceId id) {
  std::shared_ptr<Voice> dropped;  // freed outside the lock
  std::lock_guard<std::mutex> guard(lock_);
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i]->Id == id) {
      dropped = std::move(voices_[i]);
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

bool Mixer::IsPlaying(VoiceId id) {
  auto v = Find(id);
  // A paused voice still counts as playing.
  return v && !v->Ended;
}

bool Mixer::HasFailed(VoiceId id) {
  auto v = Find(id);
  if (!v) return false;
  // Read once: a render finishing between the two tests would otherwise put 0 into the subtraction
  // and look like a huge overrun.
  const int64_t since = v->RenderSince;
  return v->Failed || (since != 0 && SteadyNowMs() - since > renderLimitMs_);
}

double Mixer::Position(VoiceId id) {
  auto v = Find(id);
  return v ? v->Position.load() : 0;
}

int Mixer::Order(VoiceId id) {
  auto v = Find(id);
  return v ? v->Order.load() : 0;
}

bool Mixer::Post(VoiceId id, std::function<void(SoundSource&)> fn) {
  auto v = Find(id);
  if (!v) return false;
  std::unique_lock<std::mutex> idle(v->Rendering, std::try_to_lock);
  if (idle.owns_lock()) {
    // Changes queued earlier go first, so the order of posting holds.
    RunPosted(*v);
    fn(*v->Source);
    // Makes a seek visible at once, even on a paused voice that isn't being rendered.
    Publish(*v);
  } else {
    std::lock_guard<std::mutex> guard(v->PostedLock);
    v->Posted.push_back(std::move(fn));
  }
  return true;
}

void Mixer::StopAll() {
  std::vector<std::shared_ptr<Voice>> dropped;
  std::lock_guard<std::mutex> guard(lock_);
  dropped.swap(voices_);
}

int Mixer::VoiceCount() {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int>(voices_.size());
}

// The changes posted while the source rendered, in their order; the caller
// holds the voice's Rendering lock.
void Mixer::RunPosted(Voice& v) {
  std::vector<std::function<void(SoundSource&)>> posted;
  {
    std::lock_guard<std::mutex> guard(v.PostedLock);
    // Taking the whole queue lets the functions run without PostedLock, so a Post meanwhile can
    // still queue its own.
    posted.swap(v.Posted);
  }
  for (auto& fn : posted) fn(*v.Source);
}

void Mixer::Publish(Voice& v) {
  v.Position = v.Source->Position();
  v.Order = v.Source->Order();
}

// One voice's share of the mix. A render that took longer than the limit
// marks the voice failed and ended.
void Mixer::RenderVoice(Voice& v, float* out, int frames) {
  float* buffer = scratch_.data();
  int made = 0;
  {
    std::lock_guard<std::mutex> rendering(v.Rendering);
    RunPosted(v);
    // At least 1, because 0 in RenderSince means that no render is running.
    const int64_t start = std::max<int64_t>(1, SteadyNowMs());
    v.RenderSince = start;
    // The count bounds the mixing loop below, so it is held within the buffer whatever the source
    // returns.
    made = std::clamp(v.Source->Render(buffer, frames), 0, frames);
    v.RenderSince = 0;
    if (SteadyNowMs() - start > renderLimitMs_) v.Failed = true;
    Publish(v);
  }
  // A clip ending exactly on a block's edge ends one render later: 882 frames taken 441 at a time
  // fill two blocks, and the third makes 0.
  if (made < frames || v.Failed) v.Ended = true;
  const float l = v.Left, r = v.Right;
  for (int i = 0; i < made; ++i) {
    out[i * 2] += buffer[i * 2] * l;
    out[i * 2 + 1] += buffer[i * 2 + 1] * r;
  }
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  if (frames <= 0) return;
  std::lock_guard<std::mutex> mixing(mixing_);
  rendered_ += frames;
  std::vector<std::shared_ptr<Voice>> voices;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Sources render from this copy without lock_ held; it also keeps a voice stopped meanwhile
    // alive until the pass is over.
    voices = voices_;
  }
  if (scratch_.size() < static_cast<size_t>(frames) * 2) scratch_.resize(static_cast<size_t>(frames) * 2);
  for (const auto& v : voices)
    if (!v->Paused && !v->Ended) RenderVoice(*v, out, frames);
}

Mixer& TheMixer() {
  // Never destroyed: an output thread may still pull from it while the
  // process exits.
  static Mixer* mixer = new Mixer;
  return *mixer;
}

namespace {

class NullAudioOutput : public AudioOutput {
 public:
  ~NullAudioOutput() override { Stop(); }
  bool Start() override {
    if (thread_.joinable()) return true;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
  }
  void Stop() override {
    {
      std::lock_guard<std::mutex> guard(wake_);
      // Set under the mutex, so the thread can't miss the wake-up between testing stop_ and going
      // to sleep.
      stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  const char* Name() const override { return "null"; }

 private:
  // Takes as many frames as real time has passed, every 10 ms.
  void Run() {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    int64_t taken = 0;
    std::vector<float> buffer;
    std::unique_lock<std::mutex> guard(wake_);
    while (!stop_) {
      cv_.wait_for(guard, std::chrono::milliseconds(10), [this] { return stop_; });
      if (stop_) break;
      auto us = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start).count();
      // Counted from the start time, not summed per wake-up, so rounding never builds up: at 10 ms
      // 441 frames are due, at 20 ms 882 less the 441 taken.
      int64_t due = us * kMixRate / 1000000 - taken;
      if (due <= 0) continue;
      if (due > kMixRate) due = kMixRate;  // after a stall, catch up at most a second
      buffer.resize(static_cast<size_t>(due) * 2);
      // Released while mixing, so Stop can set its flag during a long render; its join still waits
      // for that render.
      guard.unlock();
      TheMixer().Render(buffer.data(), static_cast<int>(due));
      guard.lock();
      taken += due;
      // Drops a backlog of over a second: after a 5 s stall at the start, 220500 frames are due,
      // 44100 are mixed and the rest are skipped.
      if (us * kMixRate / 1000000 - taken > kMixRate) taken = us * kMixRate / 1000000;
    }
  }
  std::mutex wake_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::thread thread_;
};

std::unique_ptr<AudioOutput> CurrentOutput;
bool EngineStarted = false;

}  // namespace

std::function<std::unique_ptr<AudioOutput>()> DeviceAudioOutputFactory;

std::unique_ptr<AudioOutput> MakeNullAudioOutput() { return std::make_unique<NullAudioOutput>(); }

bool InstallAudioOutput(std::unique_ptr<AudioOutput> output) {
  // The old output stops before the new one starts, so the two never pull from the mixer together.
  if (CurrentOutput) CurrentOutput->Stop();
  CurrentOutput.reset();
  const bool started = output && output->Start();
  if (started) {
    CurrentOutput = std::move(output);
  } else {
    CurrentOutput = MakeNullAudioOutput();
    CurrentOutput->Start();
  }
  // Set on the fallback too, so EnsureAudioOutput doesn't try the device again until a shutdown
  // clears it.
  EngineStarted = true;
  return started;
}

void ShutdownAudioOutput() {
  if (CurrentOutput) CurrentOutput->Stop();
  CurrentOutput.reset();
  EngineStarted = false;
}

const char* AudioOutputName() { return CurrentOutput ? CurrentOutput->Name() : "none"; }

namespace {
bool SilentNotePending = false;
}  // namespace

void EnsureAudioOutput() {
  if (EngineStarted) return;
  if (!DeviceAudioOutputFactory) {
    // Without a factory no device was wanted, so no note is left for the user.
    InstallAudioOutput(nullptr);
    return;
  }
  SilentNotePending = !InstallAudioOutput(DeviceAudioOutputFactory());
}

bool TakeSilentOutputNote() {
  const bool pending = SilentNotePending;
  SilentNotePending = false;
  return pending;
}
