/*
 * Registers a factory that loads the audio module when called and hands its output MixIntoDevice,
 * which pulls blocks from TheMixer. If loading fails, it logs a warning and returns null.
 */
#include "platform/audio_out_qt.h"

#include <QtGlobal>

#include "interp/run/modules.h"

namespace {

void MixIntoDevice(float* out, int frames) { TheMixer().Render(out, frames); }

}  // namespace

void InstallQtAudioOutput() {
  DeviceAudioOutputFactory = []() -> std::unique_ptr<AudioOutput> {
    std::string error;
    void* entry = LoadModuleEntry(kAudioModuleFile, "VantrelCreateAudioOutput", error);
    if (!entry) {
      qWarning("Vantrel: sound is not played through the audio device: %s", error.c_str());
      return nullptr;
    }
    return std::unique_ptr<AudioOutput>(reinterpret_cast<decltype(&VantrelCreateAudioOutput)>(entry)(MixIntoDevice));
  };
}
