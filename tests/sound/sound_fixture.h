// Set-up shared by the sound tests: fresh interpreter tables, a simulated
// clock the test moves by hand, the sound state reset (the null audio output
// runs behind it), and routines BEEP and DONE that interrupt names can use.
#pragma once
#include <string>

#include "board/board_list.h"
#include "board/tick.h"
#include "interp/run/interrupts.h"
#include "interp/statements/pending_handlers.h"
#include "media/services.h"
#include "media/sound/sound_state.h"
#include "media/sound/wav.h"
#include "support/program_run.h"

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterTables();
    ResetInterrupts();
    UseSimulatedClock(kStart);
    ResetSound();
    SoundMute = false;
    // The RP2350 boards have every PLAY form (MP3 among them).
    IsRp2350 = 1;
    SubMap[u"BEEP"] = 1;
    SubMap[u"DONE"] = 1;
  }
  void TearDown() override {
    ResetSound();
    SoundMute = false;
    IsRp2350 = 0;
    UseRealClock();
    ClearError();
  }
  static constexpr int64_t kStart = 100000;

  // Runs one statement; its error text or "".
  static std::string Run(const std::string& statement) { return RunStatements({statement}); }
  static std::string State() { return EvalText("MM.INFO(SOUND)"); }
  // Moves the clock to kStart + ms and runs the sound step.
  static void TickAt(int64_t ms) {
    SetSimulatedClock(kStart + ms);
    SoundTickHook(MsClock());
  }
  // The left and right samples of a synthesised clip's WAV image.
  static SoundClip Decode(const std::string& image) {
    SoundClip clip;
    std::string error;
    EXPECT_TRUE(ParseWav(image, clip, error)) << error;
    return clip;
  }
};
