// The MP3 decoder (mpg123), a module of its own: see sound_modules.h.
#include <mpg123.h>

#include <algorithm>
#include <vector>

#include "media/sound/sound_modules.h"

namespace {

// A decoder that delivers frames at its own rate; Render steps through them
// at the mix rate with linear interpolation.
class ResampledStream : public StreamSource {
 public:
  int Render(float* stereo, int frames) override {
    int made = 0;
    const double step = static_cast<double>(rate_) / kMixRate;
    while (made < frames) {
      // Keep two frames ahead of the read position for the interpolation.
      while (position_ + 1 >= static_cast<double>(have_)) {
        if (ended_) {
          if (position_ < static_cast<double>(have_)) {
            // The last frame alone.
            size_t i = static_cast<size_t>(position_);
            stereo[made * 2] = buffer_[i * 2];
            stereo[made * 2 + 1] = buffer_[i * 2 + 1];
            ++made;
            position_ += step;
            continue;
          }
          return made;
        }
        Refill();
      }
      size_t i = static_cast<size_t>(position_);
      float f = static_cast<float>(position_ - static_cast<double>(i));
      stereo[made * 2] = buffer_[i * 2] * (1 - f) + buffer_[i * 2 + 2] * f;
      stereo[made * 2 + 1] = buffer_[i * 2 + 1] * (1 - f) + buffer_[i * 2 + 3] * f;
      ++made;
      position_ += step;
    }
    return made;
  }
  double Position() const override {
    return (static_cast<double>(consumed_) + position_) / std::max(1, rate_);
  }

 protected:
  // Appends up to `frames` native frames to out (stereo); 0 at the end.
  virtual int Decode(float* out, int frames) = 0;
  void Restart() {
    buffer_.clear();
    have_ = 0;
    position_ = 0;
    ended_ = false;
  }
  int rate_ = kMixRate;
  uint64_t consumed_ = 0;  // native frames dropped from the buffer's front

 private:
  void Refill() {
    // Drop the frames already passed, keep the one the position stands on.
    size_t drop = static_cast<size_t>(position_);
    if (drop > 0 && drop <= have_) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
      have_ -= drop;
      position_ -= static_cast<double>(drop);
      consumed_ += drop;
    }
    const int chunk = 4096;
    buffer_.resize((have_ + chunk) * 2);
    int got = Decode(buffer_.data() + have_ * 2, chunk);
    if (got <= 0) {
      ended_ = true;
      got = 0;
    }
    have_ += static_cast<size_t>(got);
    buffer_.resize(have_ * 2);
  }
  std::vector<float> buffer_;
  size_t have_ = 0;
  double position_ = 0;
  bool ended_ = false;
};

// mpg123 reads the file through these, so a file opened by us (or memory
// opened as a file) is decoded the same way.
ssize_t Mp3Read(void* file, void* buffer, size_t bytes) {
  auto* f = static_cast<std::FILE*>(file);
  size_t got = std::fread(buffer, 1, bytes, f);
  return got == 0 && std::ferror(f) ? -1 : static_cast<ssize_t>(got);
}
off_t Mp3Seek(void* file, off_t offset, int whence) {
  auto* f = static_cast<std::FILE*>(file);
  return fseeko(f, offset, whence) == 0 ? ftello(f) : -1;
}

class Mp3Stream : public ResampledStream {
 public:
  explicit Mp3Stream(std::FILE* file) : file_(file) {}
  ~Mp3Stream() override {
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
    if (file_) std::fclose(file_);
  }
  bool Open(std::string& error) {
    static const bool ready = mpg123_init() == MPG123_OK;
    int err = 0;
    if (!ready || !(handle_ = mpg123_new(nullptr, &err))) {
      error = "the MP3 decoder couldn't be started";
      return false;
    }
    // Tags are skipped unread: their sizes would be allocated before the
    // file shows whether it holds them.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    mpg123_format_none(handle_);
    for (long r : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
      mpg123_format(handle_, r, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(handle_, Mp3Read, Mp3Seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle_, file_) != MPG123_OK || mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK ||
        rate <= 0 || channels < 1) {
      error = "not an MP3 file";
      return false;
    }
    rate_ = static_cast<int>(rate);
    channels_ = channels;
    // One frame must decode, so a file that only looks like MP3 is refused now.
    float probe[2 * 64];
    if (Decode(probe, 64) <= 0) {
      error = "the MP3 data can't be decoded";
      return false;
    }
    mpg123_seek(handle_, 0, SEEK_SET);
    return true;
  }
  void Seek(double seconds) override {
    off_t frame = static_cast<off_t>(std::max(0.0, seconds) * rate_);
    off_t at = mpg123_seek(handle_, frame, SEEK_SET);
    Restart();
    consumed_ = at > 0 ? static_cast<uint64_t>(at) : 0;
  }

 protected:
  int Decode(float* out, int frames) override {
    std::vector<float> raw(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    size_t done = 0;
    int rc = mpg123_read(handle_, reinterpret_cast<unsigned char*>(raw.data()), raw.size() * sizeof(float), &done);
    if (rc != MPG123_OK && rc != MPG123_DONE && rc != MPG123_NEW_FORMAT) return 0;
    int got = static_cast<int>(done / sizeof(float) / static_cast<size_t>(channels_));
    for (int i = 0; i < got; ++i) {
      out[i * 2] = raw[static_cast<size_t>(i * channels_)];
      out[i * 2 + 1] = channels_ > 1 ? raw[static_cast<size_t>(i * channels_ + 1)] : out[i * 2];
    }
    return got;
  }

 private:
  std::FILE* file_;
  mpg123_handle* handle_ = nullptr;
  int channels_ = 2;
};

std::unique_ptr<StreamSource> Open(std::FILE* file, std::string& error) {
  auto s = std::make_unique<Mp3Stream>(file);
  if (!s->Open(error)) return nullptr;
  return s;
}

}  // namespace

const Mp3Module* VantrelMp3Module() {
  static const Mp3Module module{Open};
  return &module;
}
