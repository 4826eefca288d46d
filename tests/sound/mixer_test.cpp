#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
