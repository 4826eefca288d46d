#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "media/sound/mixer.h"

namespace {

std::shared_ptr<SoundClip> Ramp(int frames, int rate = kMixRate) {
  auto clip = std::make_shared<SoundClip>();
  clip->Rate = rate;
  for (int i = 0; i < frames; ++i) {
    clip->Frames.push_back(static_cast<float>(i + 1));
    clip->Frames.push_back(-static_cast<float>(i + 1));
  }
  return clip;
}

TEST(Mixer, LoopsEndsPausesAndMixesPerSide) {
  Mixer mixer;
  auto loop = mixer.PlayClip(Ramp(3), true, 1.0f);
  auto once = mixer.PlayClip(Ramp(2), false, 0.5f);
  std::vector<float> out(8 * 2);
  mixer.Render(out.data(), 8);
  // Left: loop 1 2 3 1 2 3 1 2 plus half of 1 2 then nothing.
  float left[] = {1.5f, 3, 3, 1, 2, 3, 1, 2};
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(out[i * 2], left[i]) << i;
    EXPECT_FLOAT_EQ(out[i * 2 + 1], -left[i]) << i;
  }
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(once));

  mixer.SetVolume(loop, 0.0f, 2.0f);
  mixer.Render(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0);
  EXPECT_FLOAT_EQ(out[1], -6);  // frame 3 of the loop, right side doubled

  mixer.SetPaused(loop, true);
  mixer.Render(out.data(), 2);
  EXPECT_FLOAT_EQ(out[1], 0);
  mixer.SetPaused(loop, false);
  mixer.Render(out.data(), 1);
  EXPECT_FLOAT_EQ(out[1], -2);  // resumes where it paused

  mixer.StopAll();
  EXPECT_EQ(mixer.VoiceCount(), 0);
  EXPECT_FALSE(mixer.IsPlaying(loop));
}

TEST(Mixer, OtherRatesAreResampled) {
  Mixer mixer;
  auto id = mixer.PlayClip(Ramp(100, kMixRate / 2), false, 1.0f);
  std::vector<float> out(400 * 2);
  mixer.Render(out.data(), 400);
  EXPECT_FLOAT_EQ(out[0], 1);
  EXPECT_FLOAT_EQ(out[2], 1.5f);  // halfway between the first two frames
  EXPECT_FLOAT_EQ(out[4], 2);
  EXPECT_FLOAT_EQ(out[199 * 2], 100);  // 100 frames at half the rate last 200
  EXPECT_FLOAT_EQ(out[200 * 2], 0);
  EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(Mixer, NullOutputConsumesInRealTime) {
  InstallAudioOutput(nullptr);
  EXPECT_STREQ(AudioOutputName(), "null");
  auto clip = Ramp(kMixRate / 20);  // 50 ms
  auto id = TheMixer().PlayClip(clip, false, 1.0f);
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ended = !TheMixer().IsPlaying(id);
  }
  EXPECT_TRUE(ended);
  TheMixer().StopVoice(id);
}

// A source whose render does not come back until the test lets it, and
// that counts seconds rendered as its position.
struct HeldSource : SoundSource {
  std::atomic<bool>* entered;
  std::atomic<bool>* release;
  std::vector<int>* log;
  double position = 0;
  HeldSource(std::atomic<bool>* e, std::atomic<bool>* r, std::vector<int>* l) : entered(e), release(r), log(l) {}
  int Render(float* stereo, int frames) override {
    log->push_back(0);
    *entered = true;
    while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::fill(stereo, stereo + frames * 2, 0.0f);
    position += static_cast<double>(frames) / kMixRate;
    return frames;
  }
  double Position() const override { return position; }
};

TEST(Mixer, TheInterpreterNeverWaitsForASourceThatIsRendering) {
  Mixer mixer;
  mixer.SetRenderLimitMs(100);
  std::atomic<bool> entered{false}, release{false};
  std::vector<int> log;
  auto held = mixer.Play(std::make_unique<HeldSource>(&entered, &release, &log), 1, 1);
  auto loop = mixer.PlayClip(Ramp(3), true, 1.0f);
  std::thread audio([&] {
    std::vector<float> out(64 * 2);
    mixer.Render(out.data(), 64);
  });
  while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Every call of the interpreter's thread returns while the source renders;
  // changes to the source wait for its next render, in their order.
  auto calls = std::async(std::launch::async, [&] {
    mixer.SetVolume(held, 0.5f, 0.5f);
    mixer.SetPaused(loop, true);
    mixer.Post(held, [&](SoundSource&) { log.push_back(1); });
    mixer.Post(held, [&](SoundSource&) { log.push_back(2); });
    return mixer.IsPlaying(held) && mixer.Position(held) == 0 && mixer.VoiceCount() == 2;
  });
  const bool returned = calls.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
  EXPECT_TRUE(returned);
  if (returned) EXPECT_TRUE(calls.get());
  // A render that does not come back within the limit is seen as failed.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(mixer.HasFailed(held));
  EXPECT_FALSE(mixer.HasFailed(loop));
  release = true;
  audio.join();
  // It took too long, so it has ended and plays no more.
  EXPECT_FALSE(mixer.IsPlaying(held));
  EXPECT_TRUE(mixer.HasFailed(held));
  EXPECT_DOUBLE_EQ(mixer.Position(held), 64.0 / kMixRate);
  std::vector<float> out(8 * 2);
  mixer.Render(out.data(), 8);
  EXPECT_EQ(log, (std::vector<int>{0}));
  mixer.StopVoice(held);
  EXPECT_EQ(mixer.VoiceCount(), 1);
}

TEST(Mixer, ChangesReachAnIdleSourceAtOnceAndABusyOneBeforeItsNextRender) {
  Mixer mixer;
  std::atomic<bool> entered{false}, release{false};
  std::vector<int> log;
  auto id = mixer.Play(std::make_unique<HeldSource>(&entered, &release, &log), 1, 1);
  // Idle: the change runs now and its position is published at once.
  mixer.Post(id, [](SoundSource& s) { static_cast<HeldSource&>(s).position = 5; });
  EXPECT_DOUBLE_EQ(mixer.Position(id), 5);
  std::thread audio([&] {
    std::vector<float> out(441 * 2);
    mixer.Render(out.data(), 441);
  });
  while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  mixer.Post(id, [&](SoundSource&) { log.push_back(1); });
  mixer.Post(id, [&](SoundSource&) { log.push_back(2); });
  release = true;
  audio.join();
  EXPECT_DOUBLE_EQ(mixer.Position(id), 5.01);
  std::vector<float> out(8 * 2);
  mixer.Render(out.data(), 8);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_TRUE(mixer.IsPlaying(id));
  EXPECT_FALSE(mixer.HasFailed(id));
}

}  // namespace
