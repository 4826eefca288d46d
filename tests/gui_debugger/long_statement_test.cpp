// One statement that works for seconds (a search, a SORT, a MATH operation)
// must not freeze the application: while it runs, the window's events are
// served, the program's output so far shows in the console window, and
// Stop, pressed then, ends the statement and the run.
#include <QObject>
#include <QTimer>

#include <chrono>

#include "ide/dispatcher.h"
#include "ide/ids.h"
#include "ide_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the test saw of the run: the source line of the long statement, and
// when Stop was pressed inside it, with the console's text at that moment.
struct StopInside {
  int line = 0;
  bool pressed = false;
  Clock::time_point pressedAt;
  std::string consoleAtStop;
} watch;

int RunningLine() {
  return CurrentStatement >= 1 && CurrentStatement <= StatementCount ? StatementTable[CurrentStatement].SourceLine
                                                                      : 0;
}

constexpr int kTestTick = 7111;

// The toolkit's timer ticks reach the application as events only while its
// event loop is served; the first tick served while the long statement runs
// is followed by a press of Stop. Every other event is handled as the
// application handles it.
bool PressStopInside(const plat::Event& e) {
  if (e.kind != plat::EventKind::Menu || e.menu != kTestTick) return HandleEvent(e);
  if (watch.pressed || RunState == kStopped || RunningLine() != watch.line) return false;
  watch.pressed = true;
  watch.pressedAt = Clock::now();
  watch.consoleAtStop = plat::GetControlText(kConsoleOutput);
  plat::Event stop;
  stop.kind = plat::EventKind::Menu;
  stop.window = kMainWindow;
  stop.menu = kCmdStop;
  return HandleEvent(stop);
}

TEST_F(IdeTest, StopEndsALongStatementWhileTheWindowIsServed) {
  const struct {
    const char* what;
    const char* program;
    int line;  // of the long statement
  } runs[] = {
      {"a search with bounded repetitions",
       "PRINT \"before\"\nDIM l%(20000)\nFOR k = 1 TO 500 : LONGSTRING APPEND l%(), STRING$(250, \"a\") : NEXT\n"
       "PRINT LINSTR(l%(), \"\\(a\\{1,3\\}\\)\\{1,20\\}[xy]\", 1, n)\nPRINT \"after\"\n",
       4},
      {"a SORT of millions of strings",
       "PRINT \"before\"\nDIM a$(8000000)\nFOR i = 0 TO 8000000 STEP 4000 : a$(i) = STR$(i MOD 7) : NEXT\n"
       "SORT a$()\nPRINT \"after\"\n",
       4},
      {"a MATH product of large matrices",
       "PRINT \"before\"\nDIM a(1500, 1500), b(1500, 1500), c(1500, 1500)\nMATH SET 1, a()\n"
       "MATH M_MULT a(), a(), c()\nPRINT \"after\"\n",
       4},
  };
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [] {
    plat::Event tick;
    tick.kind = plat::EventKind::Menu;
    tick.window = kMainWindow;
    tick.menu = kTestTick;
    plat::PostEvent(tick);
  });
  ticks.start(5);
  for (const auto& run : runs) {
    Type(run.program);
    watch = StopInside();
    watch.line = run.line;
    PumpEventHandler = &PressStopInside;
    ASSERT_TRUE(RunProgram()) << run.what;
    Slices(400);
    const auto ended = Clock::now();
    PumpEventHandler = &HandleEvent;
    ASSERT_TRUE(watch.pressed) << run.what << ": the window's events were not served while the statement ran";
    EXPECT_EQ(RunState, kStopped) << run.what;
    EXPECT_EQ(watch.consoleAtStop, "before") << run.what << ": the output so far did not show";
    EXPECT_EQ(Console(), "before") << run.what << ": the program went on after Stop";
    // A generous outer bound: the statement checks in every few ms.
    EXPECT_LT(ended - watch.pressedAt, std::chrono::seconds(1)) << run.what;
    EXPECT_TRUE(link_.boxes.empty()) << run.what << ": the stop is reported as an error";
  }
}

}  // namespace
