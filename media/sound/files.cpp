// PLAY's sound and music files on drive A: (one file or a whole folder),
// HALT and CONTINUE of an MP3, samples cut from the playing module, and the
// end of a file noticed by the sound tick.
#include <algorithm>
#include <filesystem>

#include "board/storage/drive_a.h"
#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/values/memory_budget.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "media/sound/decoders.h"
#include "media/sound/sound_state.h"
#include "media/sound/wav.h"

namespace {

Mixer::VoiceId FileVoice = 0;   // the WAV or FLAC file playing
Mixer::VoiceId ModVoice = 0;    // the module playing
Mixer::VoiceId MediaVoice = 0;  // the MP3 or MIDI file playing
std::string ModFilePath, PlayFilePath;
int ModLastPosition = 0;
std::string HaltedFile;
int64_t HaltedPosition = 0;  // ms into the halted MP3
std::vector<std::string> FolderFiles;
int FolderFileCount = 0, FolderFileIndex = 0;
Mixer::VoiceId ModSampleVoices[4] = {};
std::map<std::string, std::shared_ptr<const SoundClip>> ModSampleCache;

float MeanLevel() { return MeanVolume() / 100.0f; }

Text FilePart(const Text& name) {
  size_t cut = name.find_last_of(u"/\\:");
  return cut == Text::npos ? name : name.substr(cut + 1);
}
Text PathFilePart(const std::string& path) { return BytesToText(std::filesystem::path(path).filename().string()); }

void StopVoice(Mixer::VoiceId& id) {
  if (id) TheMixer().StopVoice(id);
  id = 0;
}

// The plain files of a folder whose extension is `ext` (any case), sorted
// without regard to case. A symbolic link that leads out of drive A: is no
// file of the drive and is left out.
std::vector<std::string> FolderSoundFiles(const std::string& folder, const std::string& ext) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || !InsideDriveA(entry.path().string())) continue;
    std::string e = entry.path().extension().string();
    if (e.size() == ext.size() + 1 && EqualsNoCase(BytesToText(e.substr(1)), BytesToText(ext)))
      out.push_back(entry.path().string());
  }
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return UpperCase(BytesToText(a)) < UpperCase(BytesToText(b));
  });
  return out;
}

// PLAY's error for a file that did not start: the library its kind needs
// could not be loaded, or the file itself can't be read.
Text CantPlayMessage(const Text& command, const Text& name, const std::string& unavailable) {
  return command + u": " + (unavailable.empty() ? u"Vantrel can't read " + name : BytesToText(unavailable));
}

void EndOfFile() {
  if (FolderFileCount >= 1 && FolderFileIndex < FolderFileCount) {
    ++FolderFileIndex;
    if (PlaySoundFile(PlayState, FolderFiles[static_cast<size_t>(FolderFileIndex - 1)])) return;
  }
  PlayState = u"OFF";
  FolderFileCount = 0;
  FolderFiles.clear();
  RaisePlayInterrupt(FileInterrupt);
}

// PLAY WAV | FLAC | MP3 | MIDIFILE | MODFILE file$ [, interrupt]
void FileCommand(const Text& word) {
  CommandArguments a;
  Text name = a.String();
  if (ErrorPending) return;
  Text routine;
  if (a.MatchComma()) {
    if (word == u"MODFILE" && !IsNameStartCode(a.Peek())) a.Number();
    else routine = PlayInterruptArgument(a);
    if (ErrorPending) return;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  const Text ext = word == u"MODFILE" ? u"mod" : word == u"MIDIFILE" ? u"mid" : LowerCase(word);
  std::string path = MapDrivePath(name);
  if (ErrorPending) return;
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(path, ec);
  if (!folder && FilePart(name).find(u'.') == Text::npos) {
    name += u"." + ext;
    path = MapDrivePath(name);
  }
  StopSound();
  if (!folder && !std::filesystem::exists(path, ec)) return RaiseError(u"File not found: " + name);
  if (!folder && RefuseOddDriveEntry(path, name)) return;
  if (folder) {
    if (word == u"MODFILE") return RaiseError("PLAY MODFILE: give a file, not a folder");
    FolderFiles = FolderSoundFiles(path, TextToBytes(ext));
    if (FolderFiles.empty()) return RaiseError(u"PLAY " + word + u": no ." + ext + u" files in " + name);
    FolderFileCount = static_cast<int>(FolderFiles.size());
    FolderFileIndex = 1;
    path = FolderFiles[0];
  }
  std::string unavailable;
  if (!PlaySoundFile(word, path, &unavailable)) {
    FolderFileCount = 0;
    FolderFiles.clear();
    return RaiseError(CantPlayMessage(u"PLAY " + word, PathFilePart(path), unavailable));
  }
  PlayState = word;
  (word == u"MODFILE" ? ModInterrupt : FileInterrupt) = routine;
  SetPlayStatus(u"PLAY " + word + u" " + PathFilePart(path));
}

void NextPreviousCommand(const Text& word) {
  ExpectKeptEnd();
  if (ErrorPending) return;
  if (FolderFileCount == 0) return RaiseError(u"PLAY " + word + u": no folder of files is playing");
  const int index = FolderFileIndex + (word == u"NEXT" ? 1 : -1);
  if (index < 1 || index > FolderFileCount)
    return RaiseError(u"PLAY " + word + u": there is no " + LowerCase(word) + u" file");
  StopFilePlayback();
  FolderFileIndex = index;
  const std::string& path = FolderFiles[static_cast<size_t>(index - 1)];
  std::string unavailable;
  if (!PlaySoundFile(PlayState, path, &unavailable))
    return RaiseError(CantPlayMessage(u"PLAY " + word, PathFilePart(path), unavailable));
  SetPlayStatus(u"PLAY " + word + u": " + PathFilePart(path));
}

void HaltCommand() {
  ExpectKeptEnd();
  if (ErrorPending) return;
  if (PlayState != u"MP3" || !MediaVoice) return RaiseError("PLAY HALT: no MP3 is playing");
  HaltedFile = PlayFilePath;
  const double seconds = TheMixer().Position(MediaVoice);
  HaltedPosition = std::max<int64_t>(0, static_cast<int64_t>(seconds * 1000));
  StopSound();
}

void ContinueCommand() {
  CommandArguments a;
  Text track = a.String();
  if (ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  const Text stem = BytesToText(std::filesystem::path(HaltedFile).stem().string());
  if (HaltedFile.empty() || UpperCase(stem) != UpperCase(track))
    return RaiseError(u"PLAY CONTINUE: " + track + u" wasn't halted");
  StopSound();
  std::string unavailable;
  if (!PlaySoundFile(u"MP3", HaltedFile, &unavailable))
    return RaiseError(CantPlayMessage(u"PLAY CONTINUE", track, unavailable));
  if (HaltedPosition >= 1) {
    const double seconds = HaltedPosition / 1000.0;
    TheMixer().Post(MediaVoice, [seconds](SoundSource& s) { static_cast<StreamSource&>(s).Seek(seconds); });
  }
  PlayState = u"MP3";
}

// Sample n of the playing module as an 8363 Hz clip, or none. The layout is
// the 31-sample module's: headers from offset 20, the order table at 952,
// patterns of 1024 bytes from 1084, then the samples one after another.
std::shared_ptr<const SoundClip> LoadModSample(int n) {
  const std::string key = std::to_string(n) + "," + ModFilePath;
  auto found = ModSampleCache.find(key);
  if (found != ModSampleCache.end()) return found->second;
  std::string bytes, error;
  if (!ReadSoundFile(ModFilePath, bytes, error) || bytes.size() < 1084) return nullptr;
  auto byte = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
  int patterns = 0;
  for (size_t i = 952; i < 1080; ++i) patterns = std::max(patterns, static_cast<int>(byte(i)));
  uint64_t start = 1084 + static_cast<uint64_t>(patterns + 1) * 1024, size = 0;
  for (int j = 1; j <= n; ++j) {
    size_t at = 20 + static_cast<size_t>(j - 1) * 30 + 22;
    uint64_t length = 2ull * (static_cast<uint64_t>(byte(at)) << 8 | byte(at + 1));
    if (j < n) start += length;
    else size = length;
  }
  if (size < 2 || start + size > bytes.size()) return nullptr;
  std::string data(static_cast<size_t>(size), '\0');
  for (uint64_t i = 0; i < size; ++i) data[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint8_t>(bytes[start + i] + 128));
  auto clip = std::make_shared<SoundClip>();
  if (!ParseWav(WavImage(8363, 1, 8, data), *clip, error)) return nullptr;
  ModSampleCache[key] = clip;
  return clip;
}

void ModSampleCommand() {
  CommandArguments a;
  int64_t sample = a.Rounded();
  if (ErrorPending) return;
  if (!a.MatchComma()) return RaiseError("Use PLAY MODSAMPLE sample, channel [, volume]");
  int64_t channel = a.Rounded();
  int64_t volume = 64;
  if (!ErrorPending && a.MatchComma()) volume = a.Rounded();
  if (ErrorPending) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (ModFilePath.empty()) return RaiseError("PLAY MODSAMPLE needs a PLAY MODFILE playing");
  if (sample < 1 || sample > 31) return RaiseError("PLAY MODSAMPLE: sample must be 1 to 31");
  if (channel < 1 || channel > 4) return RaiseError("PLAY MODSAMPLE: channel must be 1 to 4");
  if (volume < 0 || volume > 64) return RaiseError("PLAY MODSAMPLE: volume must be 0 to 64");
  auto clip = LoadModSample(static_cast<int>(sample));
  if (!clip) return RaiseError(u"PLAY MODSAMPLE: sample " + IntToText(sample) + u" is empty or can't be read");
  Mixer::VoiceId& voice = ModSampleVoices[channel - 1];
  StopVoice(voice);
  voice = TheMixer().PlayClip(clip, false, static_cast<float>(volume) * MeanVolume() / 64.0f / 100.0f);
}

// A WAV or FLAC file decoded whole, its samples charged to the program's
// memory budget for as long as the clip lives (the mixer may hold it after
// the program has moved on). The decoder is allowed only the frames the
// budget still has room for: a longer sound raises "Not enough memory"
// before its samples are allocated. Null when it cannot be played.
std::shared_ptr<const SoundClip> LoadChargedClip(const Text& kind, const std::string& path) {
  const int64_t room = std::max<int64_t>(kProgramMemoryBudget - ProgramMemoryInUse(), 0);
  const uint64_t roomFrames = uint64_t(room) / (2 * sizeof(float));
  const uint64_t maxFrames = std::min(kMaxDecodedFrames, roomFrames);
  std::string error;
  auto clip = kind == u"WAV" ? LoadWavFile(path, error, maxFrames, WindowServingCheck())
                             : LoadFlacFile(path, error, maxFrames, WindowServingCheck());
  if (!clip) {
    if (error == kSoundTooLong && maxFrames < kMaxDecodedFrames) RaiseError("Not enough memory");
    return nullptr;
  }
  struct Charged {
    std::shared_ptr<SoundClip> clip;
    MemoryCharge charge;
  };
  auto held = std::make_shared<Charged>();
  if (!held->charge.Set(int64_t(clip->Frames.capacity() * sizeof(float)))) return nullptr;
  held->clip = std::move(clip);
  return std::shared_ptr<const SoundClip>(held, held->clip.get());
}

}  // namespace

bool PlaySoundFile(const Text& kind, const std::string& path, std::string* unavailable) {
  SoundPaused = false;
  // A folder's file may have become a link out of drive A: since it was listed.
  if (!InsideDriveA(path)) return false;
  // A file read whole is counted against the program's memory budget while
  // it is read and decoded.
  MemoryCharge fileCharge;
  std::error_code sizeError;
  const auto fileBytes = std::filesystem::file_size(path, sizeError);
  if (!sizeError && !fileCharge.Set(int64_t(fileBytes))) return false;
  std::string error;
  if (!SoundDecoderReady(kind, error)) {
    if (unavailable) *unavailable = error;
    return false;
  }
  EnsureAudioOutput();
  const float level = MeanLevel();
  if (kind == u"WAV" || kind == u"FLAC") {
    auto clip = LoadChargedClip(kind, path);
    if (!clip) return false;
    FileVoice = TheMixer().PlayClip(clip, false, level);
    PlayFilePath = path;
    return true;
  }
  if (kind == u"MODFILE") {
    auto stream = OpenModStream(path, error);
    if (!stream) return false;
    ModVoice = TheMixer().Play(std::move(stream), level, level);
    ModLastPosition = 0;
    ModFilePath = path;
    return true;
  }
  if (kind == u"MP3" || kind == u"MIDIFILE") {
    auto stream = kind == u"MP3" ? OpenMp3Stream(path, error) : OpenMidiFileStream(path, error);
    if (!stream) return false;
    MediaVoice = TheMixer().Play(std::move(stream), level, level);
    PlayFilePath = path;
    return true;
  }
  return false;
}

void StopFilePlayback() {
  StopVoice(FileVoice);
  StopVoice(ModVoice);
  StopVoice(MediaVoice);
  for (Mixer::VoiceId& v : ModSampleVoices) StopVoice(v);
}

// StopSound's part for files: the folder and the module are forgotten, a
// halted MP3 is not.
void ForgetFiles() {
  FolderFiles.clear();
  FolderFileCount = FolderFileIndex = 0;
  ModFilePath.clear();
}

void ApplyFileVolume() {
  const float level = MeanLevel();
  for (Mixer::VoiceId v : {FileVoice, ModVoice, MediaVoice})
    if (v) TheMixer().SetVolume(v, level, level);
  ApplyMidiAndSpeechVolume();
}

void SetFilesPaused(bool paused) {
  for (Mixer::VoiceId v : {FileVoice, ModVoice, MediaVoice})
    if (v) TheMixer().SetPaused(v, paused);
  SetMidiAndSpeechPaused(paused);
}

namespace {

// A file whose decoder stopped responding (one render took too long, or a
// render never came back) is stopped, and the next statement says the file
// can't be read. True when one was.
bool StopFailedFile() {
  for (Mixer::VoiceId* v : {&FileVoice, &ModVoice, &MediaVoice}) {
    if (*v == 0 || !TheMixer().HasFailed(*v)) continue;
    const bool module = v == &ModVoice;
    const Text kind = module ? Text(u"MODFILE") : PlayState;
    const std::string path = module ? ModFilePath : PlayFilePath;
    StopFilePlayback();
    ForgetFiles();
    PlayState = u"OFF";
    RaiseAtNextStatement(CantPlayMessage(u"PLAY " + kind, PathFilePart(path), ""));
    return true;
  }
  return false;
}

}  // namespace

void FileAndSpeechTick(int64_t now) {
  SpeechTick(now);
  if (StopFailedFile()) return;
  if (ModVoice && !ModInterrupt.empty()) {
    const int order = TheMixer().Order(ModVoice);
    if (order >= ModLastPosition) {
      ModLastPosition = order;
    } else {
      StopFilePlayback();
      ModFilePath.clear();
      PlayState = u"OFF";
      RaisePlayInterrupt(ModInterrupt);
    }
  }
  bool ended = false;
  if (FileVoice && !TheMixer().IsPlaying(FileVoice)) {
    StopVoice(FileVoice);
    ended = true;
  }
  if (MediaVoice && !TheMixer().IsPlaying(MediaVoice)) {
    StopVoice(MediaVoice);
    ended = true;
  }
  if (ended) EndOfFile();
}

bool PlayFileCommand(const Text& word) {
  if (word == u"WAV" || word == u"FLAC" || word == u"MP3" || word == u"MIDIFILE" || word == u"MODFILE")
    FileCommand(word);
  else if (word == u"NEXT" || word == u"PREVIOUS") NextPreviousCommand(word);
  else if (word == u"HALT") HaltCommand();
  else if (word == u"CONTINUE") ContinueCommand();
  else if (word == u"MODSAMPLE") ModSampleCommand();
  else return false;
  return true;
}
