#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "board/services.h"
#include "interp/run/modules.h"
#include "media/sound/sound_modules.h"
#include "sound_fixture.h"
#include "support/mapped_libraries.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// A 16-bit mono WAV image of `ms` milliseconds of a square wave at 8 kHz.
std::string WavBytes(int ms) {
  std::string data;
  for (int i = 0; i < 8 * ms; ++i) {
    int16_t v = (i / 10) % 2 ? 8000 : -8000;
    data.push_back(static_cast<char>(v & 0xFF));
    data.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return WavImage(8000, 1, 16, data);
}

// A 31-sample, 4-channel module: one empty pattern; sample 1 holds 200
// bytes (100 words), sample 2 none.
std::string ModBytes() {
  std::string m(1084 + 1024, '\0');
  std::memcpy(&m[0], "test", 4);
  m[20 + 22] = 0;
  m[20 + 23] = 100;  // sample 1: 100 words
  m[20 + 25] = 64;   // its volume
  m[950] = 1;        // song length: one order
  std::memcpy(&m[1080], "M.K.", 4);
  for (int i = 0; i < 200; ++i) m.push_back(static_cast<char>(i % 2 ? 100 : -100));
  return m;
}

// A format-0 MIDI file: one note of a quarter note at 120 beats a minute.
std::string MidiBytes() {
  const unsigned char track[] = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
  std::string s = std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
  s += std::string("MTrk\0\0\0", 7) + static_cast<char>(sizeof track);
  s.append(reinterpret_cast<const char*>(track), sizeof track);
  return s;
}

// A mono 8-bit FLAC stream of `frames` blocks of 65535 samples, each block a
// constant subframe: a few bytes a block that decode to 65535 samples.
std::string ConstantFlac(int frames) {
  auto crc8 = [](const std::string& b) {
    uint8_t crc = 0;
    for (unsigned char c : b) {
      crc ^= c;
      for (int i = 0; i < 8; ++i) crc = uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return char(crc);
  };
  auto crc16 = [](const std::string& b) {
    uint16_t crc = 0;
    for (unsigned char c : b) {
      crc ^= uint16_t(c << 8);
      for (int i = 0; i < 8; ++i) crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
  };
  const uint64_t total = uint64_t(frames) * 65535;
  std::string f = "fLaC";
  f += std::string("\x80\0\0\x22", 4);  // the last metadata block: STREAMINFO, 34 bytes
  f += std::string("\xFF\xFF\xFF\xFF", 4);  // block sizes 65535
  f += std::string(6, '\0');               // frame sizes not known
  // 8000 Hz (20 bits), one channel (3 bits: 0), 8 bits a sample (5 bits: 7),
  // then the 36 bits of the total.
  const uint64_t packed = (uint64_t(8000) << 44) | (uint64_t(0) << 41) | (uint64_t(7) << 36) | total;
  for (int i = 7; i >= 0; --i) f += char(packed >> (8 * i) & 0xFF);
  f += std::string(16, '\0');  // no MD5
  for (int n = 0; n < frames; ++n) {
    std::string frame("\xFF\xF8\x70\x02", 4);  // fixed blocks; size at the end; STREAMINFO's rate; mono, 8 bits
    if (n < 128) {
      frame += char(n);
    } else {
      frame += char(0xC0 | (n >> 6));
      frame += char(0x80 | (n & 0x3F));
    }
    frame += std::string("\xFF\xFE", 2);  // 65535 samples
    frame += crc8(frame);
    frame += std::string("\x00\x10", 2);  // a constant subframe of value 16
    const uint16_t sum = crc16(frame);
    frame += char(sum >> 8);
    frame += char(sum & 0xFF);
    f += frame;
  }
  return f;
}

std::string ReadFixture(const char* name) {
  std::ifstream in(SourcePath(std::string("tests/sound/fixtures/") + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FilesTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    savedDrive = DriveAPath;
    dir = fs::temp_directory_path() / ("vantrel-sound-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    DriveAPath = dir.string();
    DriveADir = u"/";
    SetIdeLink(&ide);
  }
  void TearDown() override {
    SoundTest::TearDown();
    SetIdeLink(nullptr);
    DriveAPath = savedDrive;
    fs::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& bytes) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Runs the sound step in real time (the null output plays in real time)
  // until nothing plays; false when it takes longer than `seconds`.
  bool WaitForEnd(double seconds) {
    for (int ms = 0; ms < seconds * 1000; ms += 10) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      AdvanceSimulatedClock(10);
      SoundTickHook(MsClock());
      if (State() == "OFF") return true;
    }
    return false;
  }
  std::string Status() { return U(ide.status); }

  ScriptedIde ide;
  std::string savedDrive;
  fs::path dir;
};

TEST_F(FilesTest, EachKindPlaysToItsEndAndCallsItsInterrupt) {
  Write("tone.wav", WavBytes(100));
  Write("tone.flac", ReadFixture("tone.flac"));
  Write("tone.mp3", ReadFixture("tone.mp3"));
  Write("tune.mid", MidiBytes());
  struct Case {
    const char* statement;
    const char* state;
  } cases[] = {{"PLAY WAV \"tone\", Done", "WAV"},
               {"PLAY FLAC \"tone\", Done", "FLAC"},
               {"PLAY MP3 \"tone.mp3\", Done", "MP3"},
               {"PLAY MIDIFILE \"tune\", Done", "MIDIFILE"}};
  for (const Case& c : cases) {
    PlayDonePending = false;
    EXPECT_EQ(Run(c.statement), "") << c.statement;
    EXPECT_EQ(State(), c.state);
    EXPECT_TRUE(WaitForEnd(5)) << c.statement;
    EXPECT_TRUE(PlayDonePending) << c.statement;
    EXPECT_EQ(U(PlayInterrupt), "DONE");
  }
}

// Each sound library is in a module of its own, loaded by the first sound of
// its kind: nothing before maps the library (each test runs in a process of
// its own, so this is the process's first sound).
TEST_F(FilesTest, EachSoundLibraryIsLoadedByTheFirstSoundOfItsKind) {
  Write("tone.flac", ReadFixture("tone.flac"));
  Write("tone.mp3", ReadFixture("tone.mp3"));
  Write("song.mod", ModBytes());
  Write("tune.mid", MidiBytes());
  struct Case {
    const char* statement;
    const char* module;
    const char* library;
  } cases[] = {{"PLAY FLAC \"tone\"", kFlacModuleFile, "libFLAC"},
               {"PLAY MP3 \"tone.mp3\"", kMp3ModuleFile, "libmpg123"},
               {"PLAY MODFILE \"song\"", kModPlugModuleFile, "libmodplug"},
               {"PLAY MIDIFILE \"tune\"", kFluidSynthModuleFile, "libfluidsynth"}};
  for (const Case& c : cases) {
    if (!ModuleLoaded(c.module)) {
      EXPECT_FALSE(LibraryMapped(c.library)) << c.statement;
      EXPECT_FALSE(LibraryMapped(c.module)) << c.statement;
    }
    EXPECT_EQ(Run(c.statement), "") << c.statement;
    EXPECT_TRUE(ModuleLoaded(c.module)) << c.statement;
    EXPECT_TRUE(LibraryMapped(c.library)) << c.statement;
    EXPECT_EQ(Run("PLAY STOP"), "");
  }
}

TEST_F(FilesTest, MissingTruncatedAndCorruptFilesPlayNothing) {
  std::string wav = WavBytes(100);
  Write("short.wav", wav.substr(0, wav.size() / 2));
  Write("noise.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
  Write("short.flac", ReadFixture("tone.flac").substr(0, 1500));
  Write("text.mp3", std::string(3000, 'x'));
  Write("bad.mid", "MThd but not really");
  Write("bad.mod", "too short");
  Write("tunes/a.txt", "x");
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"PLAY WAV \"nothing\"", "File not found: nothing.wav"},
      {"PLAY WAV \"tune.x\"", "File not found: tune.x"},
      {"PLAY WAV \"short\"", "PLAY WAV: Vantrel can't read short.wav"},
      {"PLAY WAV \"noise\"", "PLAY WAV: Vantrel can't read noise.wav"},
      {"PLAY FLAC \"short\"", "PLAY FLAC: Vantrel can't read short.flac"},
      {"PLAY MP3 \"text\"", "PLAY MP3: Vantrel can't read text.mp3"},
      {"PLAY MIDIFILE \"bad\"", "PLAY MIDIFILE: Vantrel can't read bad.mid"},
      {"PLAY MODFILE \"bad\"", "PLAY MODFILE: Vantrel can't read bad.mod"},
      {"PLAY MODFILE \"tunes\"", "PLAY MODFILE: give a file, not a folder"},
      {"PLAY MP3 \"tunes\"", "PLAY MP3: no .mp3 files in tunes"},
      {"PLAY WAV \"nothing\", Nowhere", "PLAY: interrupt routine NOWHERE not found"},
      {"PLAY NEXT", "PLAY NEXT: no folder of files is playing"},
      {"PLAY HALT", "PLAY HALT: no MP3 is playing"},
      {"PLAY CONTINUE \"tone\"", "PLAY CONTINUE: tone wasn't halted"},
      {"PLAY MODSAMPLE 1, 1", "PLAY MODSAMPLE needs a PLAY MODFILE playing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.statement), c.error) << c.statement;
    EXPECT_EQ(State(), "OFF") << c.statement;
    EXPECT_EQ(TheMixer().VoiceCount(), 0) << c.statement;
  }
}

TEST_F(FilesTest, AFolderPlaysInNameOrderWithNextAndPrevious) {
  for (const char* name : {"m/b.MP3", "m/a.mp3", "m/C.mp3"}) Write(name, ReadFixture("tone.mp3"));
  EXPECT_EQ(Run("PLAY MP3 \"m\", Done"), "");
  EXPECT_EQ(Status(), "PLAY MP3 a.mp3");
  EXPECT_EQ(Run("PLAY PREVIOUS"), "PLAY PREVIOUS: there is no previous file");
  EXPECT_EQ(Run("PLAY NEXT"), "");
  EXPECT_EQ(Status(), "PLAY NEXT: b.MP3");
  EXPECT_EQ(Run("PLAY NEXT"), "");
  EXPECT_EQ(Status(), "PLAY NEXT: C.mp3");
  EXPECT_EQ(Run("PLAY NEXT"), "PLAY NEXT: there is no next file");
  EXPECT_EQ(Run("PLAY PREVIOUS"), "");
  EXPECT_EQ(Status(), "PLAY PREVIOUS: b.MP3");
  // b and then C play to their ends; only the last one's end calls Done.
  EXPECT_TRUE(WaitForEnd(5));
  EXPECT_TRUE(PlayDonePending);
}

TEST_F(FilesTest, AFolderPlaysNoFileThatALinkLeadsOutOfTheDrive) {
  const fs::path outside = dir.string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside / "x.wav", std::ios::binary) << WavBytes(50);
  Write("m/a.wav", WavBytes(50));
  Write("m/d.wav", WavBytes(50));
  fs::create_symlink(outside / "x.wav", dir / "m" / "b.wav");
  fs::create_symlink("a.wav", dir / "m" / "c.wav");  // a link within the drive plays
  fs::create_directories(dir / "away");
  fs::create_symlink(outside / "x.wav", dir / "away" / "x.wav");

  EXPECT_EQ(Run("PLAY WAV \"m\""), "");
  EXPECT_EQ(Status(), "PLAY WAV a.wav");
  EXPECT_EQ(Run("PLAY NEXT"), "");
  EXPECT_EQ(Status(), "PLAY NEXT: c.wav");
  // A file listed inside the drive that became a link out of it is refused.
  fs::remove(dir / "m" / "d.wav");
  fs::create_symlink(outside / "x.wav", dir / "m" / "d.wav");
  EXPECT_EQ(Run("PLAY NEXT"), "PLAY NEXT: Vantrel can't read d.wav");
  EXPECT_EQ(Run("PLAY WAV \"away\""), "PLAY WAV: no .wav files in away");
  EXPECT_EQ(Run("PLAY WAV \"m/b.wav\""), "m/b.wav is refused: a symbolic link leads it outside drive A:");
  fs::remove_all(outside);
}

TEST_F(FilesTest, HaltAndContinueAnMp3) {
  Write("song.mp3", ReadFixture("tone.mp3"));
  EXPECT_EQ(Run("PLAY MP3 \"song\""), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(Run("PLAY HALT"), "");
  EXPECT_EQ(State(), "OFF");
  EXPECT_FALSE(PlayDonePending);
  EXPECT_EQ(Run("PLAY CONTINUE \"other\""), "PLAY CONTINUE: other wasn't halted");
  EXPECT_EQ(Run("PLAY CONTINUE \"SONG\""), "");
  EXPECT_EQ(State(), "MP3");
  EXPECT_TRUE(WaitForEnd(5));
  // The halted track is kept: it can be continued again.
  EXPECT_EQ(Run("PLAY CONTINUE \"song\""), "");
}

// A sound read whole is decoded into samples that count against the
// program's memory: with most of the budget taken by arrays (counted, not
// touched), a WAV of 8 MB (64 MB of samples) and a FLAC of 3 KB (128 MB of
// samples) meet "Not enough memory" before their samples are made; a short
// sound plays and is counted while it is held.
TEST_F(FilesTest, DecodedSamplesCountAgainstTheMemoryBudget) {
  Write("tone.wav", WavBytes(100));
  Write("long.wav", WavImage(8000, 1, 8, std::string(8 << 20, '\x90')));
  Write("long.flac", ConstantFlac(256));
  ASSERT_LT(fs::file_size(dir / "long.flac"), 4096u);
  // The FLAC itself decodes when there is room for it.
  std::string error;
  EXPECT_EQ(LoadFlacFile((dir / "long.flac").string(), error)->FrameCount(), 256 * 65535) << error;
  std::vector<std::string> arrays;
  for (int k = 1; k <= 8; ++k) arrays.push_back("DIM a" + std::to_string(k) + "(15999999)");
  ASSERT_EQ(RunStatements(arrays), "");
  EXPECT_EQ(Run("PLAY WAV \"long\""), "Not enough memory");
  EXPECT_EQ(Run("PLAY FLAC \"long\""), "Not enough memory");
  EXPECT_EQ(State(), "OFF");
  const int64_t before = ProgramMemoryInUse();
  EXPECT_EQ(Run("PLAY WAV \"tone\""), "");
  EXPECT_GE(ProgramMemoryInUse() - before, 800 * 2 * int64_t(sizeof(float)));
  EXPECT_EQ(Run("PLAY STOP"), "");
  ResetInterpreterTables();
}

// A few KB of FLAC can hold a sound that takes seconds to decode: the
// decoding checks in as it goes and ends, with nothing made, once the
// check-in says stop (Stop, or the driver's time-out). A stream that turns
// out corrupt is refused at its first fault, not decoded on to its end.
TEST_F(FilesTest, LongFlacDecodingChecksInAndACorruptOneEndsAtItsFault) {
  Write("long.flac", ConstantFlac(256));
  int checks = 0;
  std::string error;
  EXPECT_EQ(LoadFlacFile((dir / "long.flac").string(), error, kMaxDecodedFrames, [&checks] { return ++checks < 3; }),
            nullptr);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(error, "");
  // The second block's constant changed: its check sum no longer matches.
  std::string corrupt = ConstantFlac(256);
  corrupt[42 + 12 + 9] ^= 1;
  Write("corrupt.flac", corrupt);
  checks = 0;
  EXPECT_EQ(LoadFlacFile((dir / "corrupt.flac").string(), error, kMaxDecodedFrames, [&checks] { return ++checks > 0; }),
            nullptr);
  EXPECT_EQ(error, "the FLAC data is corrupt");
  EXPECT_EQ(checks, 0);
}

TEST_F(FilesTest, ModuleSamplesAndSoundOverAModule) {
  Write("song.mod", ModBytes());
  EXPECT_EQ(Run("PLAY MODFILE \"song\", 1"), "");
  EXPECT_EQ(State(), "MODFILE");
  struct Case {
    const char* statement;
    const char* error;
  } cases[] = {
      {"PLAY MODSAMPLE 1", "Use PLAY MODSAMPLE sample, channel [, volume]"},
      {"PLAY MODSAMPLE 32, 1", "PLAY MODSAMPLE: sample must be 1 to 31"},
      {"PLAY MODSAMPLE 1, 5", "PLAY MODSAMPLE: channel must be 1 to 4"},
      {"PLAY MODSAMPLE 1, 1, 65", "PLAY MODSAMPLE: volume must be 0 to 64"},
      {"PLAY MODSAMPLE 2, 1", "PLAY MODSAMPLE: sample 2 is empty or can't be read"},
      {"PLAY MODSAMPLE 1, 1, 32", ""},
      {"PLAY SOUND 1, B, S, 440", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.statement), c.error) << c.statement;
  EXPECT_EQ(State(), "MODFILE");  // the sound plays over the module
  EXPECT_EQ(TheMixer().VoiceCount(), 3);
  // Without an interrupt a module loops until stopped.
  for (int i = 0; i < 5; ++i) TickAt(1000 + 20 * i);
  EXPECT_EQ(State(), "MODFILE");
  EXPECT_EQ(Run("PLAY STOP"), "");
  EXPECT_EQ(TheMixer().VoiceCount(), 0);
}

TEST_F(FilesTest, MidiMessagesNeedPlayMidiAndAreDroppedWhenMuted) {
  struct Case {
    const char* statement;
    const char* error;
  } errors[] = {
      {"PLAY NOTE ON 0, 60, 100", "Use PLAY MIDI first"},
      {"PLAY MIDI CMD 144, 60, 100", "Use PLAY MIDI first"},
      {"PLAY NOTE 0, 60", "Use PLAY NOTE ON channel%, note%, velocity% or PLAY NOTE OFF channel%, note% [, velocity%]"},
      {"PLAY NOTE ON 0, 60", "Use PLAY NOTE ON channel%, note%, velocity%"},
      {"PLAY MIDI CMD 144, 60", "Use PLAY MIDI CMD cmd%, data1%, data2%"},
      {"PLAY MIDI TEST 4", "PLAY MIDI TEST: 0 to 3"},
  };
  for (const Case& c : errors) EXPECT_EQ(Run(c.statement), c.error) << c.statement;
  EXPECT_EQ(Run("PLAY MIDI"), "");
  EXPECT_EQ(State(), "MIDI");
  EXPECT_EQ(Run("PLAY NOTE ON 16, 60, 100"), "PLAY NOTE: channel 0 to 15, note and velocity 0 to 127");
  struct Sent {
    const char* statement;
    uint32_t message;
  } sent[] = {
      {"PLAY NOTE ON 0, 60, 100", 0x643C90},
      {"PLAY NOTE OFF 0, 60", 0x403C80},
      {"PLAY MIDI CMD &H1C0, &HFF, 5", 0x057FC0},  // masked, not range-checked
  };
  for (const Sent& s : sent) {
    EXPECT_EQ(Run(s.statement), "") << s.statement;
    EXPECT_EQ(LastMidiMessage, s.message) << s.statement;
  }
  SoundMute = true;
  EXPECT_EQ(Run("PLAY NOTE ON 1, 61, 90"), "");
  EXPECT_EQ(LastMidiMessage, 0x057FC0u);
  EXPECT_EQ(Run("PLAY TONE 440, 440"), "");  // any other kind closes the synth
  EXPECT_EQ(Run("PLAY NOTE ON 0, 60, 100"), "Use PLAY MIDI first");
}

TEST_F(FilesTest, SpeechEndsWithItsInterrupt) {
  EXPECT_EQ(Run("PLAY TTS \"hello\", 0"), "PLAY TTS: speed must be 1 to 255");
  SoundMute = true;  // muted speech is timed: 70 ms a character
  EXPECT_EQ(Run("PLAY TTS \"0123456789\", , , , , Done"), "");
  EXPECT_EQ(State(), "TTS");
  TickAt(699);
  EXPECT_EQ(State(), "TTS");
  TickAt(700);
  EXPECT_EQ(State(), "OFF");
  EXPECT_TRUE(PlayDonePending);
  SoundMute = false;

  // Spoken: the text is data, never a command.
  PlayDonePending = false;
  const fs::path probe = dir / "p";
  std::error_code ec;
  const fs::path oldCwd = fs::current_path(ec);
  fs::current_path(dir, ec);  // a "touch p" that ran would make the probe here
  EXPECT_EQ(Run("PLAY TTS PHONETIC \"hi $(touch p) `touch p`;touch p\", 1, , , , Done"), "");
  EXPECT_EQ(State(), "TTS");
  EXPECT_TRUE(WaitForEnd(20));
  EXPECT_TRUE(PlayDonePending);
  EXPECT_FALSE(fs::exists(probe));
  fs::current_path(oldCwd, ec);
}

// A run whose sound file's decoder stops responding: the file is stopped and
// the next statement fails with the can't-read message (here every render
// counts as too long).
class StalledDecoderRun : public ProgramRunTest<> {
 protected:
  void ResetMore() override {
    savedDrive = DriveAPath;
    dir = fs::temp_directory_path() / ("vantrel-stall-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    DriveAPath = dir.string();
    DriveADir = u"/";
    std::ofstream(dir / "tone.wav", std::ios::binary) << WavBytes(3000);
    std::ofstream(dir / "tone.mp3", std::ios::binary) << ReadFixture("tone.mp3");
    TheMixer().SetRenderLimitMs(-1);
    IsRp2350 = 1;  // a board that plays MP3
  }
  void TearDown() override {
    ProgramRunTest<>::TearDown();
    IsRp2350 = 0;
    TheMixer().SetRenderLimitMs(2000);
    DriveAPath = savedDrive;
    fs::remove_all(dir);
  }
  // Runs slices in real time (the null output renders in real time) until
  // the run ends; false when it is still running after two seconds.
  bool RunToEnd() {
    for (int i = 0; i < 400 && RunState != kStopped; ++i) {
      RunSlices(20);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return RunState == kStopped;
  }
  fs::path dir;
  std::string savedDrive;
};

TEST_F(StalledDecoderRun, TheFileStopsAndTheNextStatementSaysItCantBeRead) {
  struct Case {
    const char* program;
    const char* error;
  } cases[] = {{"PLAY WAV \"tone\"\nDO\nLOOP\n", "PLAY WAV: Vantrel can't read tone.wav"},
               {"PLAY MP3 \"tone.mp3\"\nDO\nLOOP\n", "PLAY MP3: Vantrel can't read tone.mp3"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(c.program)) << c.program;
    EXPECT_TRUE(RunToEnd()) << c.program;
    EXPECT_NE(EndStatus().find(c.error), std::string::npos) << EndStatus();
    EXPECT_EQ(TheMixer().VoiceCount(), 0);
  }
}

}  // namespace
