// The tracker module player (libmodplug), a module of its own: see
// sound_modules.h.
#include <libmodplug/modplug.h>

#include <algorithm>
#include <vector>

#include "media/sound/sound_modules.h"

namespace {

constexpr int kModuleTypeMod = 0x01;  // ModPlug_GetModuleType of a MOD file

class ModStream : public StreamSource {
 public:
  ~ModStream() override {
    if (file_) ModPlug_Unload(file_);
  }
  // The library guesses the format from the content and also reads MIDI,
  // patch and text formats; it is handed only a checked module, whose title
  // and sample names are blanked and whose first byte no other format starts
  // with, and what it loaded must be that module.
  bool Open(std::string_view bytes, std::string& error) {
    std::string copy(bytes);
    std::fill(copy.begin(), copy.begin() + 20, '\0');
    copy[0] = '\x01';
    for (size_t sample = 0; sample < 31; ++sample)
      std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(20 + sample * 30), 22, '\0');
    ModPlug_Settings settings;
    ModPlug_GetSettings(&settings);
    settings.mChannels = 2;
    settings.mBits = 16;
    settings.mFrequency = kMixRate;
    settings.mResamplingMode = MODPLUG_RESAMPLE_LINEAR;
    settings.mLoopCount = -1;  // a module loops until it is stopped
    ModPlug_SetSettings(&settings);
    file_ = ModPlug_Load(copy.data(), static_cast<int>(copy.size()));
    if (!file_ || ModPlug_GetModuleType(file_) != kModuleTypeMod) {
      error = "not a tracker module";
      return false;
    }
    return true;
  }
  int Render(float* stereo, int frames) override {
    pcm_.resize(static_cast<size_t>(frames) * 2);
    int bytes = ModPlug_Read(file_, pcm_.data(), frames * 4);
    int got = std::max(0, bytes / 4);
    for (int i = 0; i < got * 2; ++i) stereo[i] = pcm_[static_cast<size_t>(i)] / 32768.0f;
    return got;
  }
  int Order() const override { return ModPlug_GetCurrentOrder(file_); }

 private:
  ModPlugFile* file_ = nullptr;
  std::vector<int16_t> pcm_;
};

std::unique_ptr<StreamSource> Open(std::string_view bytes, std::string& error) {
  auto s = std::make_unique<ModStream>();
  if (!s->Open(bytes, error)) return nullptr;
  return s;
}

}  // namespace

const ModPlugModule* VantrelModPlugModule() {
  static const ModPlugModule module{Open};
  return &module;
}
