// The software mixer and the null audio output.
#include "media/sound/mixer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

int ClipSource::Render(float* stereo, int frames) {
  const SoundClip& clip = *clip_;
  const int64_t count = clip.FrameCount();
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
      position_ -= static_cast<double>(count);
      if (position_ >= static_cast<double>(count)) position_ = 0;
    }
    int64_t i = static_cast<int64_t>(position_);
    double f = position_ - static_cast<double>(i);
    int64_t j = i + 1 < count ? i + 1 : (loop_ ? 0 : i);
    stereo[made * 2] = static_cast<float>(data[i * 2] * (1 - f) + data[j * 2] * f);
    stereo[made * 2 + 1] = static_cast<float>(data[i * 2 + 1] * (1 - f) + data[j * 2 + 1] * f);
    ++made;
    position_ += step;
  }
  return made;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.Id == id) return &v;
  return nullptr;
}

Mixer::VoiceId Mixer::Play(std::unique_ptr<SoundSource> source, float left, float right) {
  if (!source) return 0;
  std::lock_guard<std::mutex> guard(lock_);
  Voice v;
  v.Id = nextId_++;
  if (nextId_ <= 0) nextId_ = 1;
  v.Source = std::move(source);
  v.Left = left;
  v.Right = right;
  voices_.push_back(std::move(v));
  return voices_.back().Id;
}

Mixer::VoiceId Mixer::PlayClip(std::shared_ptr<const SoundClip> clip, bool loop, float volume) {
  if (!clip) return 0;
  return Play(std::make_unique<ClipSource>(std::move(clip), loop), volume, volume);
}

void Mixer::SetVolume(VoiceId id, float left, float right) {
  std::lock_guard<std::mutex> guard(lock_);
  if (Voice* v = Find(id)) {
    v->Left = left;
    v->Right = right;
  }
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard<std::mutex> guard(lock_);
  if (Voice* v = Find(id)) v->Paused = paused;
}

void Mixer::StopVoice(VoiceId id) {
  std::unique_ptr<SoundSource> dropped;  // freed outside the lock
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (size_t i = 0; i < voices_.size(); ++i) {
      if (voices_[i].Id == id) {
        dropped = std::move(voices_[i].Source);
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
}

bool Mixer::IsPlaying(VoiceId id) {
  std::lock_guard<std::mutex> guard(lock_);
  Voice* v = Find(id);
  return v && !v->Ended;
}

bool Mixer::WithSource(VoiceId id, const std::function<void(SoundSource&)>& fn) {
  std::lock_guard<std::mutex> guard(lock_);
  Voice* v = Find(id);
  if (!v) return false;
  fn(*v->Source);
  return true;
}

void Mixer::StopAll() {
  std::vector<Voice> dropped;
  {
    std::lock_guard<std::mutex> guard(lock_);
    dropped.swap(voices_);
  }
}

int Mixer::VoiceCount() {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int>(voices_.size());
}

int64_t Mixer::FramesRendered() {
  std::lock_guard<std::mutex> guard(lock_);
  return rendered_;
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  if (frames <= 0) return;
  std::lock_guard<std::mutex> guard(lock_);
  rendered_ += frames;
  if (scratch_.size() < static_cast<size_t>(frames) * 2) scratch_.resize(static_cast<size_t>(frames) * 2);
  float* buffer = scratch_.data();
  for (Voice& v : voices_) {
    if (v.Paused || v.Ended) continue;
    int made = v.Source->Render(buffer, frames);
    if (made < frames) v.Ended = true;
    const float l = v.Left, r = v.Right;
    for (int i = 0; i < made; ++i) {
      out[i * 2] += buffer[i * 2] * l;
      out[i * 2 + 1] += buffer[i * 2 + 1] * r;
    }
  }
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
      int64_t due = us * kMixRate / 1000000 - taken;
      if (due <= 0) continue;
      if (due > kMixRate) due = kMixRate;  // after a stall, catch up at most a second
      buffer.resize(static_cast<size_t>(due) * 2);
      guard.unlock();
      TheMixer().Render(buffer.data(), static_cast<int>(due));
      guard.lock();
      taken += due;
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

void InstallAudioOutput(std::unique_ptr<AudioOutput> output) {
  if (CurrentOutput) CurrentOutput->Stop();
  CurrentOutput.reset();
  if (output && output->Start()) {
    CurrentOutput = std::move(output);
  } else {
    CurrentOutput = MakeNullAudioOutput();
    CurrentOutput->Start();
  }
  EngineStarted = true;
}

void ShutdownAudioOutput() {
  if (CurrentOutput) CurrentOutput->Stop();
  CurrentOutput.reset();
  EngineStarted = false;
}

const char* AudioOutputName() { return CurrentOutput ? CurrentOutput->Name() : "none"; }

void EnsureAudioOutput() {
  if (EngineStarted) return;
  InstallAudioOutput(DeviceAudioOutputFactory ? DeviceAudioOutputFactory() : nullptr);
}
