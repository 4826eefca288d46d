// The decoders behind PLAY's files: WAV (our own reader), FLAC, MP3, tracker
// modules and MIDI files, and the real-time MIDI synthesiser. Each gives a
// clip or a mixer source; a file that is missing, truncated or not what its
// kind says gives none and a short reason.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "interp/run/long_work.h"
#include "interp/program/text.h"
#include "media/sound/mixer.h"
#include "media/sound/wav.h"

// Largest sound file read whole (larger ones are refused before reading).
constexpr int64_t kMaxSoundFileBytes = 64 * 1024 * 1024;

// The file's bytes, or false with a reason (missing, unreadable, too large).
bool ReadSoundFile(const std::string& path, std::string& bytes, std::string& error);

// Largest MIDI file played: the synthesiser keeps every event of it.
constexpr size_t kMaxMidiFileBytes = 4 * 1024 * 1024;

// A Standard MIDI File's header, chunk sizes and every event of its tracks
// checked against its bytes, so the synthesiser is handed only sound files.
bool CheckMidiFile(std::string_view bytes, std::string& error);

// A 31-sample tracker module (the signature at 1080 names its channels) whose
// sample headers are sane and whose patterns and sample data lie within it.
bool CheckModFile(std::string_view bytes, std::string& error);

// A whole file decoded into a clip of at most maxFrames frames (a longer
// sound gives kSoundTooLong, with nothing allocated for it).
std::shared_ptr<SoundClip> LoadWavFile(const std::string& path, std::string& error,
                                       uint64_t maxFrames = kMaxDecodedFrames, const KeepGoing& keepGoing = {});
// A FLAC file's decoding reports its work to `keepGoing` (see
// interp/run/long_work.h) and stops, null with no error of its own, once it says
// so: a small file may hold a sound that takes seconds to decode.
std::shared_ptr<SoundClip> LoadFlacFile(const std::string& path, std::string& error,
                                        uint64_t maxFrames = kMaxDecodedFrames, const KeepGoing& keepGoing = {});
// The FLAC decoder on an open file, which it closes.
std::shared_ptr<SoundClip> DecodeFlac(std::FILE* file, std::string& error, uint64_t maxFrames = kMaxDecodedFrames,
                                      const KeepGoing& keepGoing = {});

// Streams: a position in seconds for HALT / CONTINUE (SoundSource::Position),
// a seek, and for modules the order position (SoundSource::Order).
class StreamSource : public SoundSource {
 public:
  virtual void Seek(double seconds) {}
};
std::unique_ptr<StreamSource> OpenMp3Stream(const std::string& path, std::string& error);
// The MP3 decoder on an open file, which the stream closes.
std::unique_ptr<StreamSource> OpenMp3Stream(std::FILE* file, std::string& error);
std::unique_ptr<StreamSource> OpenModStream(const std::string& path, std::string& error);
// The module player on a file's bytes, which pass CheckModFile first.
std::unique_ptr<StreamSource> OpenModBytes(std::string_view bytes, std::string& error);
std::unique_ptr<StreamSource> OpenMidiFileStream(const std::string& path, std::string& error);

// A General MIDI synthesiser taking short messages (status, data1, data2).
class MidiSynth : public SoundSource {
 public:
  virtual void Send(uint32_t message) = 0;
  virtual void Reset() = 0;
};
std::unique_ptr<MidiSynth> OpenMidiSynth(std::string& error);
// The General MIDI soundfont in use ("" when none is installed).
std::string FindSoundFont();

// The libraries behind MP3, FLAC, tracker modules and MIDI are loaded on
// their first use. True when the one for a PLAY kind ("MP3", "FLAC",
// "MODFILE", "MIDIFILE", "MIDI") is loaded or loads now; false with the
// reason when it can't be (other kinds need none).
bool SoundDecoderReady(const Text& kind, std::string& error);
