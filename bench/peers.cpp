// The interpreter beside brandy (BBC BASIC, Debian package brandy): nine
// programs, each written in both dialects to do the same work and to end with
// the same checksum. Each row checks the two checksums agree (it is skipped
// with an error where they do not) and reports ours_ms, brandy_ms and
// ratio_vs_brandy = ours_ms / brandy_ms. A last row gives the peak memory of
// a million filled array elements in the headless driver and in brandy.
//
// How the two times are made comparable:
// - Both are CPU time, user and system (ours: this process's clock around the
//   run; brandy: the child's own from wait4), so other work on a shared
//   machine weighs little in either.
// - Ours is one run in this process through the run control's time slices on
//   a simulated clock, as in the other interpreter benchmarks; preparing the
//   program (reading, checking, the statement table) is left out.
// - brandy can only be timed as a whole process, and its start-up (its 64 MB
//   workspace, its screen library) costs about a quarter of a second, varying
//   by tens of ms. So one brandy measurement is two processes back to back:
//   the program with its work repeated `repeats` times (an outer FOR rep%
//   loop, each pass doing the whole work afresh), and a program that only
//   hands back a checksum. Their difference over `repeats` is one pass of the
//   work. What stays in is reading a few more lines, which is small.
// - Each row takes several measurements on both sides and reports their
//   medians. Its Time column is ours in wall time.
// - A row runs on one processor, both sides: this process is held to the one
//   it is on and the brandy processes it starts inherit that. The processors
//   of a shared machine can differ in speed by more than half (seen here), so
//   a row split over two of them would measure the machine, not the programs.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/peer_brandy.h"
#include "bench/program_bench.h"
#include "interp/console_model.h"

namespace {

// The same work in both dialects. The MMBasic program prints its checksum
// last; the BBC BASIC one repeats its work reps% times (set before it) and
// passes the checksum to PROCchecksum.
struct PeerPrograms {
  std::string ours;
  std::string brandy;
  int repeats;  // brandy's passes per measurement, about a second of its work
};

// A pair whose lines read the same in both dialects: `setup` once, then
// `work`, which leaves the checksum in c%.
PeerPrograms SameInBoth(const std::string& setup, const std::string& work, int repeats) {
  return {setup + work + "PRINT c%\n",
          setup + "FOR rep% = 1 TO reps%\n" + work + "NEXT rep%\nPROCchecksum(c%)\n", repeats};
}

// 1M passes of two arithmetic assignments and NEXT: 3M statements.
const PeerPrograms kForLoop = SameInBoth("", R"(x = 0 : y = 0
FOR i = 1 TO 1000000
  x = x + i * 2
  y = y + x / i
NEXT i
c% = INT(y / 1000)
)",
                                          6);

const PeerPrograms kFib = {R"(c% = fib(25)
PRINT c%
FUNCTION fib(n%) AS INTEGER
  IF n% < 2 THEN fib = n% ELSE fib = fib(n% - 1) + fib(n% - 2)
END FUNCTION
)",
                           R"(FOR rep% = 1 TO reps%
c% = FNfib(25)
NEXT rep%
PROCchecksum(c%)
END
DEF FNfib(n%)
IF n% < 2 THEN =n% ELSE =FNfib(n% - 1) + FNfib(n% - 2)
)",
                           2};

// 300k passes of an append, MID$ (twice), INSTR, LEFT$ and STR$.
const PeerPrograms kStrings = SameInBoth("", R"(c% = 0 : s$ = ""
FOR i% = 1 TO 300000
  s$ = s$ + CHR$(65 + (i% MOD 26))
  IF LEN(s$) > 200 THEN s$ = MID$(s$, 101)
  t$ = STR$(i%)
  c% = c% + INSTR(s$, "XYZ") + VAL(LEFT$(t$, 2)) + ASC(MID$(s$, 1 + (i% MOD LEN(s$)), 1))
NEXT i%
)",
                                          6);

// Five sieves of Eratosthenes over 200,000 elements. Each round marks with a
// number of its own, so the array needs no clearing between rounds. A BBC
// BASIC FOR runs its body at least once, hence the test before the inner loop.
const PeerPrograms kSieve = SameInBoth("n% = 200000 : half% = 100000 : mark% = 0\nDIM f%(n%)\n", R"(c% = 0
FOR r% = 1 TO 5
  mark% = mark% + 1
  FOR i% = 2 TO n%
    IF f%(i%) <> mark% THEN
      c% = c% + 1
      IF i% <= half% THEN
        FOR j% = i% * 2 TO n% STEP i%
          f%(j%) = mark%
        NEXT j%
      ENDIF
    ENDIF
  NEXT i%
NEXT r%
)",
                                        10);

// Filling two 120x120 arrays and multiplying them.
const PeerPrograms kMatrix = SameInBoth("DIM a(119, 119), b(119, 119), m(119, 119)\n", R"(FOR i = 0 TO 119
  FOR j = 0 TO 119
    a(i, j) = (i + j) MOD 7
    b(i, j) = (i * j) MOD 5
  NEXT j
NEXT i
FOR i = 0 TO 119
  FOR j = 0 TO 119
    s = 0
    FOR k = 0 TO 119
      s = s + a(i, k) * b(k, j)
    NEXT k
    m(i, j) = s
  NEXT j
NEXT i
c% = 0
FOR i = 0 TO 119
  c% = c% + m(i, i) + m(i, 119 - i) * 3
NEXT i
)",
                                         4);

// 1M calls of a SUB (BBC BASIC: a PROC) with two parameters.
const PeerPrograms kSubCalls = {R"(t = 0
FOR i = 1 TO 1000000
  addto i, 7
NEXT i
c% = t
PRINT c%
SUB addto(a, b)
  t = t + a MOD b
END SUB
)",
                                R"(FOR rep% = 1 TO reps%
t = 0
FOR i = 1 TO 1000000
  PROCaddto(i, 7)
NEXT i
c% = t
NEXT rep%
PROCchecksum(c%)
END
DEF PROCaddto(a, b)
  t = t + a MOD b
ENDPROC
)",
                                8};

const PeerPrograms kMaths = SameInBoth("", R"(s = 0
FOR i = 1 TO 1000000
  s = s + SIN(i / 1000) + SQR(i) + EXP(-i / 100000)
NEXT i
c% = INT(s / 10)
)",
                                        8);

// 1M steps of a four-state machine: a GOSUB each, a SELECT CASE (BBC BASIC:
// CASE ... OF) inside, an IF in one state.
const PeerPrograms kStateMachine = {R"(st% = 0 : c% = 0
FOR i% = 1 TO 1000000
  GOSUB stepit
NEXT i%
PRINT c%
END
stepit:
  SELECT CASE st%
    CASE 0
      c% = c% + 1 : st% = 1
    CASE 1
      IF c% MOD 3 = 0 THEN st% = 2 ELSE st% = 0
    CASE 2
      c% = c% + 7 : st% = 3
    CASE ELSE
      st% = 0
  END SELECT
RETURN
)",
                                    R"(10 FOR rep% = 1 TO reps%
20 st% = 0 : c% = 0
30 FOR i% = 1 TO 1000000
40   GOSUB 100
50 NEXT i%
60 NEXT rep%
70 PROCchecksum(c%)
80 END
100 CASE st% OF
110   WHEN 0: c% = c% + 1 : st% = 1
120   WHEN 1: IF c% MOD 3 = 0 THEN st% = 2 ELSE st% = 0
130   WHEN 2: c% = c% + 7 : st% = 3
140   OTHERWISE: st% = 0
150 ENDCASE
160 RETURN
)",
                                    6};

// A text of 1,020,200 characters built by appends: 4,000 of 255 characters,
// then 200 of one character onto the long text, then about a thousand of its
// bytes read back. BBC BASIC has no long strings: brandy writes each piece
// into a block of memory ($ indirection) and reads bytes with ?, which is
// what a long string costs when each statement touches only its own part.
const PeerPrograms kLongString = {R"(DIM s%(127600)
a$ = ""
FOR i% = 1 TO 255 : a$ = a$ + CHR$(65 + i% MOD 26) : NEXT i%
FOR i% = 1 TO 4000
  LONGSTRING APPEND s%(), a$
NEXT i%
FOR i% = 1 TO 200
  LONGSTRING APPEND s%(), CHR$(48 + i% MOD 10)
NEXT i%
c% = LLEN(s%())
FOR k% = 0 TO c% - 1 STEP 997
  c% = c% + LGETBYTE(s%(), k%)
NEXT k%
PRINT c%
)",
                                  R"(DIM buf% 1100000
a$ = ""
FOR i% = 1 TO 255 : a$ = a$ + CHR$(65 + i% MOD 26) : NEXT i%
FOR rep% = 1 TO reps%
L% = 0
FOR i% = 1 TO 4000
  $(buf% + L%) = a$ : L% = L% + 255
NEXT i%
FOR i% = 1 TO 200
  $(buf% + L%) = CHR$(48 + i% MOD 10) : L% = L% + 1
NEXT i%
c% = L%
FOR k% = 0 TO L% - 1 STEP 997
  c% = c% + buf%?k%
NEXT k%
NEXT rep%
PROCchecksum(c%)
)",
                                  3000};

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Trimmed(std::string s) {
  const size_t first = s.find_first_not_of(" \r\n"), last = s.find_last_not_of(" \r\n");
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// One pass of the work in brandy, in CPU seconds, and its checksum; an error
// text instead when either process failed.
std::string MeasureBrandy(const PeerPrograms& programs, double& seconds, std::string& checksum) {
  const std::string reps = "reps% = " + std::to_string(programs.repeats) + "\n";
  const ChildRun empty = RunBrandy(reps + "PROCchecksum(0)\n"), full = RunBrandy(reps + programs.brandy);
  if (!empty.ok || !full.ok) return "brandy did not run the program to its end";
  seconds = std::max(0.0, (full.cpuSeconds - empty.cpuSeconds) / programs.repeats);
  checksum = full.output;
  return {};
}

// Holds this process (and the children it starts) to the processor it is on
// for as long as it lives; the mask it had is given back after.
class OnOneProcessor {
 public:
  OnOneProcessor() {
    const int cpu = sched_getcpu();
    if (cpu < 0 || sched_getaffinity(0, sizeof(saved_), &saved_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    pinned_ = sched_setaffinity(0, sizeof(one), &one) == 0;
  }
  ~OnOneProcessor() {
    if (pinned_) sched_setaffinity(0, sizeof(saved_), &saved_);
  }
  OnOneProcessor(const OnOneProcessor&) = delete;
  OnOneProcessor& operator=(const OnOneProcessor&) = delete;

 private:
  cpu_set_t saved_{};
  bool pinned_ = false;
};

void BM_Peer(benchmark::State& state, const PeerPrograms& programs) {
  if (!BrandyInstalled()) {
    state.SkipWithError("brandy is not installed (apt-get install brandy)");
    return;
  }
  const OnOneProcessor sameProcessor;
  BenchProgram program(programs.ours);
  std::vector<double> ours, brandy;
  std::string checksum;
  for (auto _ : state) {
    state.PauseTiming();
    const bool started = RunProgram();
    state.ResumeTiming();
    const double cpuStart = ProcessCpuSeconds();
    long long statements = 0;
    const bool finished = started && RunToEnd(statements);
    ours.push_back(ProcessCpuSeconds() - cpuStart);
    state.PauseTiming();
    std::string error, brandyChecksum;
    double brandySeconds = 0;
    checksum = Trimmed(TextToUtf8(ConsoleLine(ConsoleLineCount() - 1)));
    if (!finished) error = "does not run: " + TextToUtf8(LastEndStatus);
    else error = MeasureBrandy(programs, brandySeconds, brandyChecksum);
    if (error.empty() && checksum != brandyChecksum)
      error = "checksums differ: ours " + checksum + ", brandy " + brandyChecksum;
    brandy.push_back(brandySeconds);
    state.ResumeTiming();
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  const double oursMs = Median(ours) * 1000, brandyMs = Median(brandy) * 1000;
  state.counters["ours_ms"] = oursMs;
  state.counters["brandy_ms"] = brandyMs;
  state.counters["ratio_vs_brandy"] = brandyMs > 0 ? oursMs / brandyMs : 0;
  state.SetLabel("checksum " + checksum);
}

// A million filled numeric array elements, in the headless driver and in
// brandy as whole processes, beside each one's empty program.
void BM_MillionElementsPeakMemory(benchmark::State& state) {
#ifndef VANTREL_RUN_PROGRAM
  state.SkipWithError("the headless driver is not built");
  return;
#else
  if (!BrandyInstalled()) {
    state.SkipWithError("brandy is not installed (apt-get install brandy)");
    return;
  }
  const std::vector<std::string> driver = {VANTREL_RUN_PROGRAM, "--timeout-ms", "600000", "program.bas"};
  auto runOurs = [&](const std::string& source) {
    ScratchFolder folder;
    folder.Write("program.bas", source);
    ChildRun run = RunChild(driver, folder, true, true);
    run.output = Trimmed(run.output);
    return run;
  };
  for (auto _ : state) {
    const ChildRun ours = runOurs("DIM a(999999)\nFOR i = 0 TO 999999: a(i) = i: NEXT\nPRINT a(999999)\n"),
                   oursEmpty = runOurs("PRINT 0\n"),
                   brandy = RunBrandy("DIM a(999999)\nFOR i = 0 TO 999999: a(i) = i: NEXT\nPROCchecksum(a(999999))\n", true),
                   brandyEmpty = RunBrandy("PROCchecksum(0)\n", true);
    std::string error;
    if (!ours.ok || !oursEmpty.ok) error = "the headless driver did not run the program to its end";
    else if (!brandy.ok || !brandyEmpty.ok) error = "brandy did not run the program to its end";
    else if (ours.output != brandy.output) error = "checksums differ: ours " + ours.output + ", brandy " + brandy.output;
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(ours.wallSeconds);
    state.counters["ours_peak_MB"] = ours.peakMb;
    state.counters["ours_empty_MB"] = oursEmpty.peakMb;
    state.counters["brandy_peak_MB"] = brandy.peakMb;
    state.counters["brandy_empty_MB"] = brandyEmpty.peakMb;
  }
#endif
}

}  // namespace

BENCHMARK_CAPTURE(BM_Peer, for_loop_3M_statements, kForLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, fib_25, kFib)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, strings_300k, kStrings)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, sieve_200000_5_times, kSieve)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, matrix_120x120, kMatrix)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, sub_calls_1M, kSubCalls)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, sin_sqr_exp_1M, kMaths)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, state_machine_1M, kStateMachine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Peer, long_string_appends_1M, kLongString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MillionElementsPeakMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == kPeakMemoryOf) return PeakMemoryOf(argv + 2);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
