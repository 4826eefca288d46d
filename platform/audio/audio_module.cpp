// The sound engine's output through Qt Multimedia, a module of its own loaded
// when a program first sounds (audio_out_qt.cpp). The audio sink runs on a
// thread of its own with its own event loop, so a busy interpreter slice on
// the GUI thread never starves the device. Its pull device asks the mixer for
// each block and converts it to 16-bit PCM.

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "media/sound/mixer.h"
#include "platform/audio_out_qt.h"

namespace {

class MixerDevice : public QIODevice {
 public:
  explicit MixerDevice(MixFunction mix) : mixFn_(mix) {}
  qint64 readData(char* data, qint64 maxSize) override {
    const int frames = static_cast<int>(std::min<qint64>(maxSize / 4, kMixRate));
    if (frames <= 0) return 0;
    mix_.resize(static_cast<size_t>(frames) * 2);
    mixFn_(mix_.data(), frames);
    auto* out = reinterpret_cast<qint16*>(data);
    for (size_t i = 0; i < mix_.size(); ++i) {
      float v = std::clamp(mix_[i], -1.0f, 1.0f);
      out[i] = static_cast<qint16>(v * 32767.0f);
    }
    return static_cast<qint64>(frames) * 4;
  }
  qint64 writeData(const char*, qint64) override { return -1; }
  qint64 bytesAvailable() const override { return kMixRate * 4 + QIODevice::bytesAvailable(); }
  bool isSequential() const override { return true; }

 private:
  MixFunction mixFn_;
  std::vector<float> mix_;
};

class QtAudioOutput : public AudioOutput {
 public:
  explicit QtAudioOutput(MixFunction mix) : mix_(mix) {}
  ~QtAudioOutput() override { Stop(); }

  bool Start() override {
    if (thread_) return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(kMixRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return false;
    thread_ = std::make_unique<QThread>();
    thread_->start();
    anchor_.moveToThread(thread_.get());
    bool opened = false;
    // The sink and its device are made, started and later destroyed on the
    // audio thread, which owns them.
    QMetaObject::invokeMethod(
        &anchor_,
        [&] {
          feed_ = new MixerDevice(mix_);
          feed_->open(QIODevice::ReadOnly);
          sink_ = new QAudioSink(device, format);
          sink_->setBufferSize(kMixRate * 4 / 10);  // about 100 ms
          sink_->start(feed_);
          opened = sink_->error() == QAudio::NoError;
        },
        Qt::BlockingQueuedConnection);
    if (!opened) {
      Stop();
      return false;
    }
    return true;
  }

  void Stop() override {
    if (!thread_) return;
    QMetaObject::invokeMethod(
        &anchor_,
        [this] {
          if (sink_) sink_->stop();
          delete sink_;
          delete feed_;
          sink_ = nullptr;
          feed_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait(2000);
    thread_.reset();
  }
  const char* Name() const override { return "audio device"; }

 private:
  MixFunction mix_;
  std::unique_ptr<QThread> thread_;
  QObject anchor_;  // lives on the audio thread: calls reach the sink through it
  QAudioSink* sink_ = nullptr;
  MixerDevice* feed_ = nullptr;
};

}  // namespace

AudioOutput* VantrelCreateAudioOutput(MixFunction mix) { return new QtAudioOutput(mix); }
