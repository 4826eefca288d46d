// Decoders for the sound files PLAY reads, and the MIDI synthesiser.
#include "media/sound/decoders.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "board/storage/drive_a.h"
#include "interp/run/modules.h"
#include "media/sound/sound_modules.h"
#include "media/sound/wav.h"

namespace {

// The table of a sound library's module, loading it on first use; nullptr
// with the reason when it cannot be loaded.
template <class Table>
const Table* SoundModule(const char* file, const char* entry, const char* what, std::string& error) {
  // The loader's own reason is kept apart so that it can be wrapped in a sentence naming the
  // library; on success `error` is left as it was.
  std::string why;
  void* found = LoadModuleEntry(file, entry, why);
  if (!found) {
    error = std::string("the ") + what + " couldn't be loaded (" + why + ")";
    return nullptr;
  }
  // The entry is a function without arguments that returns the table, so it is cast and called at
  // once.
  return reinterpret_cast<const Table* (*)()>(found)();
}

// This and the next three wrappers pair a table type with its module file and entry name. Change
// them together: the cast in SoundModule can't notice a mismatch.
const Mp3Module* Mp3(std::string& error) {
  return SoundModule<Mp3Module>(kMp3ModuleFile, "VantrelMp3Module", "MP3 decoder", error);
}
const FlacModule* Flac(std::string& error) {
  return SoundModule<FlacModule>(kFlacModuleFile, "VantrelFlacModule", "FLAC decoder", error);
}
const ModPlugModule* ModPlug(std::string& error) {
  return SoundModule<ModPlugModule>(kModPlugModuleFile, "VantrelModPlugModule", "module player", error);
}
const FluidSynthModule* FluidSynth(std::string& error) {
  return SoundModule<FluidSynthModule>(kFluidSynthModuleFile, "VantrelFluidSynthModule", "MIDI synth", error);
}

// Big-endian reads without a bounds check, so callers make sure of the bytes first. Each goes
// through uint8_t because a signed char of 0x80 or more would spread its sign over the higher
// bits.
uint32_t Be32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 | static_cast<uint8_t>(b[at + 3]);
}
int Be16(std::string_view b, size_t at) { return static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]); }

// A MIDI variable-length number (at most four bytes) at `at`, which it moves
// past; false when it runs past `end`.
bool ReadVarLength(std::string_view b, size_t& at, size_t end, uint32_t& value) {
  // Seven bits a byte, highest first, with the top bit meaning that more follow: 0x81 0x48 gives 1
  // * 128 + 72 = 200.
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= end) return false;
    const uint8_t c = static_cast<uint8_t>(b[at++]);
    value = value << 7 | (c & 0x7F);
    if (!(c & 0x80)) return true;
  }
  // The fourth byte still announced another one.
  return false;
}

// The events of one track chunk: each delta time, status (or running
// status), data byte, meta and system-exclusive length within the chunk,
// and the meta events whose length the player relies on of that length.
bool CheckMidiTrack(std::string_view b, size_t at, size_t end) {
  uint8_t running = 0;
  while (at < end) {
    uint32_t delta = 0, length = 0;
    // A delta time must be followed by an event, so a track that stops right after one is refused.
    if (!ReadVarLength(b, at, end, delta) || at >= end) return false;
    uint8_t status = static_cast<uint8_t>(b[at]);
    // A byte without the top bit is already the first data byte: it is not stepped over, and the
    // last channel status applies again.
    if (status & 0x80) {
      ++at;
    } else if (running) {
      status = running;
    } else {
      return false;
    }
    if (status == 0xFF) {
      if (at >= end) return false;
      const uint8_t type = static_cast<uint8_t>(b[at++]);
      // `at` never passes `end`, so the subtraction can't wrap; adding a huge length to `at`
      // instead might.
      if (!ReadVarLength(b, at, end, length) || length > end - at) return false;
      // By meta type: end of track 0 bytes, channel prefix 1, tempo 3, SMPTE offset 5, time
      // signature 4, key signature 2. With -1 the length is free.
      const int fixed = type == 0x2F ? 0 : type == 0x20 ? 1 : type == 0x51 ? 3 : type == 0x54 ? 5 : type == 0x58 ? 4 : type == 0x59 ? 2 : -1;
      if (fixed >= 0 && length != static_cast<uint32_t>(fixed)) return false;
      at += length;
    } else if (status == 0xF0 || status == 0xF7) {
      if (!ReadVarLength(b, at, end, length) || length > end - at) return false;
      at += length;
    } else if (status >= 0xF0) {
      return false;  // system common and real-time messages have no place in a file
    } else {
      // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
      // messages two.
      const size_t count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (count > end - at) return false;
      for (size_t i = 0; i < count; ++i)
        if (static_cast<uint8_t>(b[at + i]) & 0x80) return false;
      at += count;
      // Only channel messages get here, so a reused status lies between 0x80 and 0xEF and can't be
      // taken for a meta or system-exclusive event.
      running = status;
    }
  }
  return true;
}

// True when a chunk's type is four printable ASCII characters.
bool ChunkNamed(std::string_view type) {
  return std::all_of(type.begin(), type.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The channels a 31-sample module's signature names, 0 for none.
int ModChannels(std::string_view sig) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (sig == "M.K." || sig == "M!K!" || sig == "M&K!" || sig == "N.T.") return 4;
  if (sig == "CD81" || sig == "OKTA") return 8;
  // The signature must be four characters long, as sig[3] is read directly. FLT8 gives 8; a digit
  // below 4 falls through to the tests below.
  if ((sig.substr(0, 3) == "FLT" || sig.substr(0, 3) == "TDZ") && sig[3] >= '4' && sig[3] <= '9') return sig[3] - '0';
  if (sig[0] >= '2' && sig[0] <= '9' && sig.substr(1) == "CHN") return sig[0] - '0';
  if (digit(sig[0]) && digit(sig[1]) && sig.substr(2) == "CH") {
    // 12CH gives 1 * 10 + 2 = 12, while 08CH gives 8, which is out of this form's range and so 0.
    const int n = (sig[0] - '0') * 10 + sig[1] - '0';
    return n >= 10 && n <= 32 ? n : 0;
  }
  if (sig == "16CN") return 16;
  if (sig == "32CN") return 32;
  return 0;
}

}  // namespace

bool CheckMidiFile(std::string_view b, std::string& error) {
  // The size test comes first: it makes the reads at 0 to 13 valid and keeps b.size() - 8 from
  // wrapping. A header longer than 6 bytes is accepted, and its extra bytes are skipped.
  if (b.size() < 14 || b.substr(0, 4) != "MThd" || Be32(b, 4) < 6 || Be32(b, 4) > b.size() - 8) {
    error = "not a MIDI file";
    return false;
  }
  if (b.size() > kMaxMidiFileBytes) {
    error = "the file is too large";
    return false;
  }
  const int format = Be16(b, 8), tracks = Be16(b, 10), division = Be16(b, 12);
  // The player holds at most 128 tracks.
  if (format > 2 || tracks < 1 || tracks > 128 || division == 0) {
    error = "the MIDI header is not valid";
    return false;
  }
  // Every track the header announces must be there whole.
  size_t at = 8 + Be32(b, 4);
  int found = 0;
  // Only MTrk chunks count towards the announced number; others are stepped over by their length.
  // Whatever follows the last announced track is not looked at.
  while (found < tracks) {
    // Both the header test and the length test below keep `at` within the file, so this difference
    // can't wrap.
    if (b.size() - at < 8) {
      error = "the file is truncated";
      return false;
    }
    // A chunk is named by four printable characters; FluidSynth's reader
    // loops for ever on some other names.
    if (!ChunkNamed(b.substr(at, 4))) {
      error = "a chunk of the file has no name";
      return false;
    }
    const uint32_t length = Be32(b, at + 4);
    if (length > b.size() - at - 8) {
      error = "the file is truncated";
      return false;
    }
    if (b.substr(at, 4) == "MTrk") {
      ++found;
      if (!CheckMidiTrack(b, at + 8, at + 8 + length)) {
        error = "the MIDI data is not valid";
        return false;
      }
    }
    // The size limit above also matters here: 8 + length is a 32-bit sum, and a length within so
    // small a file can't overflow it.
    at += 8 + length;
  }
  return true;
}

bool CheckModFile(std::string_view b, std::string& error) {
  constexpr size_t kPatternsAt = 1084, kOrdersAt = 952;
  // Once 1084 bytes are known to be there, all the fixed header offsets read below are in range.
  const int channels = b.size() >= kPatternsAt ? ModChannels(b.substr(1080, 4)) : 0;
  if (channels == 0) {
    error = "not a MOD file";
    return false;
  }
  const int songLength = static_cast<uint8_t>(b[950]);
  int patterns = 0;
  bool headerOk = songLength >= 1 && songLength <= 128;
  // All 128 order entries count, even those beyond the song length, because the highest pattern
  // number anywhere decides where the samples begin.
  for (size_t i = kOrdersAt; i < kOrdersAt + 128; ++i) {
    const int pattern = static_cast<uint8_t>(b[i]);
    headerOk = headerOk && pattern < 128;
    patterns = std::max(patterns, pattern + 1);
  }
  // A pattern takes 256 bytes a channel. With 4 channels and 9 as the highest number, 10 patterns
  // end at 1084 + 10 * 4 * 256 = 11324.
  uint64_t end = kPatternsAt + static_cast<uint64_t>(patterns) * static_cast<uint64_t>(channels) * 256;
  for (size_t sample = 0; sample < 31; ++sample) {
    // Headers are 30 bytes each, so the 31st starts at 920 and ends just before the song length at
    // 950.
    const size_t header = 20 + sample * 30;
    const int fineTune = static_cast<uint8_t>(b[header + 24]), volume = static_cast<uint8_t>(b[header + 25]);
    headerOk = headerOk && fineTune <= 15 && volume <= 64;
    // Sample lengths are stored in 16-bit words: a stored 256 adds 512 bytes.
    end += 2ull * static_cast<uint64_t>(Be16(b, header + 22));
  }
  if (!headerOk) {
    error = "the MOD header is not valid";
    return false;
  }
  // Bytes left over after the last sample are allowed.
  if (end > b.size()) {
    error = "the file is truncated";
    return false;
  }
  return true;
}

bool ReadSoundFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "the file can't be read";
    return false;
  }
  // Refused before the buffer is allocated, so an oversized file costs no memory.
  if (size > static_cast<uint64_t>(kMaxSoundFileBytes)) {
    error = "the file is too large";
    return false;
  }
  // Read through the drive's one opener: a pipe or device never blocks.
  bool odd = false;
  std::FILE* in = OpenRegularFile(path, DriveAccess::kRead, &odd);
  bytes.assign(static_cast<size_t>(size), '\0');
  // A file that has shrunk since its size was taken reads short and fails. An empty file succeeds
  // with no bytes and is left to the format checks. After a failure `bytes` may hold partial data.
  const bool ok = in != nullptr && (size == 0 || std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size());
  if (in != nullptr) std::fclose(in);
  if (!ok) {
    error = odd ? "it is not a regular file" : "the file can't be read";
    return false;
  }
  return true;
}

std::shared_ptr<SoundClip> LoadWavFile(const std::string& path, std::string& error, uint64_t maxFrames,
                                       const KeepGoing& keepGoing) {
  std::string bytes;
  if (!ReadSoundFile(path, bytes, error)) return nullptr;
  auto clip = std::make_shared<SoundClip>();
  if (!ParseWav(bytes, *clip, error, maxFrames, keepGoing)) return nullptr;
  return clip;
}

std::shared_ptr<SoundClip> LoadFlacFile(const std::string& path, std::string& error, uint64_t maxFrames,
                                        const KeepGoing& keepGoing) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // FLAC is decoded from the open file and doesn't pass through ReadSoundFile, so the size limit
  // is applied here.
  if (ec || size > static_cast<uint64_t>(kMaxSoundFileBytes)) {
    error = ec ? "the file can't be read" : "the file is too large";
    return nullptr;
  }
  bool odd = false;
  std::FILE* file = OpenRegularFile(path, DriveAccess::kRead, &odd);
  if (!file) {
    error = odd ? "it is not a regular file" : "the file can't be read";
    return nullptr;
  }
  // From here the file belongs to DecodeFlac, which is why nothing closes it here.
  return DecodeFlac(file, error, maxFrames, keepGoing);
}

std::shared_ptr<SoundClip> DecodeFlac(std::FILE* file, std::string& error, uint64_t maxFrames,
                                      const KeepGoing& keepGoing) {
  const FlacModule* flac = Flac(error);
  if (!flac) {
    // The decoder never received the file, so it is closed here to keep the promise that callers
    // needn't do it.
    std::fclose(file);
    return nullptr;
  }
  // A caller can lower the frame limit, as the memory budget does, but not raise it above
  // kMaxDecodedFrames.
  return flac->decode(file, std::min(maxFrames, kMaxDecodedFrames), keepGoing, error);
}

std::unique_ptr<StreamSource> OpenMp3Stream(const std::string& path, std::string& error) {
  std::error_code ec;
  // Only a plain file: opening a pipe would wait for a writer.
  std::FILE* file = OpenRegularFile(path, DriveAccess::kRead);
  if (!file) {
    error = "the file can't be read";
    return nullptr;
  }
  return OpenMp3Stream(file, error);
}

std::unique_ptr<StreamSource> OpenMp3Stream(std::FILE* file, std::string& error) {
  const Mp3Module* mp3 = Mp3(error);
  if (!mp3) {
    // As in DecodeFlac, the file is closed even when there is no decoder to take it over.
    std::fclose(file);
    return nullptr;
  }
  return mp3->open(file, error);
}

std::unique_ptr<StreamSource> OpenModStream(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadSoundFile(path, bytes, error)) return nullptr;
  return OpenModBytes(bytes, error);
}

std::unique_ptr<StreamSource> OpenModBytes(std::string_view bytes, std::string& error) {
  // Checking first means a bad file gets its own reason and doesn't cause the library to be
  // loaded.
  if (!CheckModFile(bytes, error)) return nullptr;
  const ModPlugModule* modplug = ModPlug(error);
  // The view may end with this call, as OpenModStream's string does, so the stream must not rely
  // on it afterwards.
  return modplug ? modplug->open(bytes, error) : nullptr;
}

std::unique_ptr<StreamSource> OpenMidiFileStream(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadSoundFile(path, bytes, error) || !CheckMidiFile(bytes, error)) return nullptr;
  const FluidSynthModule* fluid = FluidSynth(error);
  // The bytes are moved in, so they must not be used here after this call.
  return fluid ? fluid->openFile(std::move(bytes), FindSoundFont(), error) : nullptr;
}

std::unique_ptr<MidiSynth> OpenMidiSynth(std::string& error) {
  const FluidSynthModule* fluid = FluidSynth(error);
  return fluid ? fluid->openSynth(FindSoundFont(), error) : nullptr;
}

// PlaySoundFile asks this before opening a file, which lets PLAY report a library that won't load
// differently from a file that can't be read. Kinds are compared in upper case.
bool SoundDecoderReady(const Text& kind, std::string& error) {
  if (kind == u"MP3") return Mp3(error) != nullptr;
  if (kind == u"FLAC") return Flac(error) != nullptr;
  if (kind == u"MODFILE") return ModPlug(error) != nullptr;
  if (kind == u"MIDIFILE" || kind == u"MIDI") return FluidSynth(error) != nullptr;
  return true;
}

std::string FindSoundFont() {
  // The order is the preference: the first path that is a regular file wins. With the error_code
  // form a path that can't be examined is passed over instead of throwing.
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}
