// The FLAC decoder (libFLAC), a module of its own: see sound_modules.h.
#include <FLAC/stream_decoder.h>

#include <algorithm>

#include "media/sound/sound_modules.h"

namespace {

struct FlacState {
  explicit FlacState(const KeepGoing& keepGoing) : meter(keepGoing) {}
  SoundClip* clip = nullptr;
  uint64_t total = 0;
  uint64_t maxFrames = kMaxDecodedFrames;
  bool failed = false;
  bool stopped = false;
  std::string error;
  WorkMeter meter;
};

// Room for a frame's samples: the whole sound when the stream says how long
// it is, else twice as much as before (also once a stream runs past the
// length it gave, so a lying header costs no copy per frame), never more
// than the frames allowed, so the clip's buffer never outgrows what it may
// hold.
void MakeRoom(FlacState& st, size_t samples) {
  std::vector<float>& frames = st.clip->Frames;
  const size_t need = frames.size() + samples;
  if (need <= frames.capacity()) return;
  size_t grow = std::max(need, frames.capacity() * 2);
  if (st.total != 0 && st.total <= st.maxFrames && need <= size_t(st.total) * 2) grow = size_t(st.total) * 2;
  frames.reserve(std::min(grow, size_t(st.maxFrames) * 2));
}

FLAC__StreamDecoderWriteStatus FlacWrite(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                          const FLAC__int32* const buffer[], void* data) {
  auto* st = static_cast<FlacState*>(data);
  // A corrupt stream is refused whole: what follows its first fault is not
  // decoded (the library would go on to the end).
  if (st->failed) return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  const unsigned channels = frame->header.channels, bits = frame->header.bits_per_sample;
  if (channels < 1 || bits < 4 || bits > 32 || frame->header.sample_rate == 0) {
    st->failed = true;
    st->error = "the FLAC stream is not valid";
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  if (st->clip->Frames.size() / 2 + frame->header.blocksize > st->maxFrames) {
    st->failed = true;
    st->error = kSoundTooLong;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  const size_t blocksize = frame->header.blocksize;
  if (!st->meter.Add(blocksize)) {
    st->stopped = true;
    return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
  }
  MakeRoom(*st, blocksize * 2);
  st->clip->Rate = static_cast<int>(frame->header.sample_rate);
  const float scale = static_cast<float>(1.0 / static_cast<double>(1ull << (bits - 1)));
  std::vector<float>& frames = st->clip->Frames;
  const size_t at = frames.size();
  frames.resize(at + blocksize * 2);
  float* out = frames.data() + at;
  const FLAC__int32* left = buffer[0];
  const FLAC__int32* right = channels > 1 ? buffer[1] : buffer[0];
  for (size_t i = 0; i < blocksize; ++i) {
    out[2 * i] = static_cast<float>(left[i]) * scale;
    out[2 * i + 1] = static_cast<float>(right[i]) * scale;
  }
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}
void FlacMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* m, void* data) {
  auto* st = static_cast<FlacState*>(data);
  if (m->type == FLAC__METADATA_TYPE_STREAMINFO) st->total = m->data.stream_info.total_samples;
}
void FlacError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
  auto* st = static_cast<FlacState*>(data);
  st->failed = true;
  st->error = "the FLAC data is corrupt";
}

std::shared_ptr<SoundClip> Decode(std::FILE* file, uint64_t maxFrames, const KeepGoing& keepGoing,
                                  std::string& error) {
  auto clip = std::make_shared<SoundClip>();
  FlacState st(keepGoing);
  st.clip = clip.get();
  st.maxFrames = maxFrames;
  FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
  if (!decoder) {
    std::fclose(file);
    error = "the FLAC decoder couldn't be started";
    return nullptr;
  }
  // The decoder owns the file from here and closes it when it is deleted.
  bool ok = FLAC__stream_decoder_init_FILE(decoder, file, FlacWrite, FlacMetadata, FlacError, &st) ==
                FLAC__STREAM_DECODER_INIT_STATUS_OK &&
            FLAC__stream_decoder_process_until_end_of_stream(decoder);
  FLAC__StreamDecoderState state = FLAC__stream_decoder_get_state(decoder);
  FLAC__stream_decoder_delete(decoder);
  if (st.stopped) return nullptr;
  if (!ok || st.failed || state != FLAC__STREAM_DECODER_END_OF_STREAM || clip->Frames.empty()) {
    error = st.failed ? st.error : "not a FLAC file";
    return nullptr;
  }
  if (st.total != 0 && clip->FrameCount() < static_cast<int64_t>(st.total)) {
    error = "the file is truncated";
    return nullptr;
  }
  return clip;
}

}  // namespace

const FlacModule* VantrelFlacModule() {
  static const FlacModule module{Decode};
  return &module;
}
