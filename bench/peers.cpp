// The interpreter beside brandy (BBC BASIC, Debian package brandy): the
// programs of bench/peer_programs/, each written in both dialects to do the same work and to end with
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
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/peer_brandy.h"
#include "bench/program_bench.h"
#include "interp/run/console_model.h"
#include "mathlib/mathlib.h"

namespace {

// The same work in both dialects, read from bench/peer_programs/ (the
// programs compare_builds.sh runs too). The MMBasic program prints its
// checksum last; the BBC BASIC one repeats its work reps% times (set before
// it) and passes the checksum to PROCchecksum.
struct PeerPrograms {
  std::string ours;
  std::string brandy;
  int repeats;  // brandy's passes per measurement, about a second of its work
};

// Each workload of workloads.txt with its name; empty when the list cannot
// be read or names a program that is not there.
std::vector<std::pair<std::string, PeerPrograms>> ReadPeerWorkloads() {
  std::vector<std::pair<std::string, PeerPrograms>> workloads;
  std::istringstream list(PeerProgramFile("workloads.txt"));
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t bar = line.find('|'), next = line.find('|', bar + 1);
    if (bar == std::string::npos) return {};
    const std::string name = line.substr(0, bar);
    PeerPrograms programs{PeerProgramFile(name + ".bas"), PeerProgramFile(name + ".bbc"),
                          std::atoi(line.substr(bar + 1, next - bar - 1).c_str())};
    if (programs.ours.empty() || programs.brandy.empty() || programs.repeats < 1) return {};
    workloads.emplace_back(name, programs);
  }
  return workloads;
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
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

void BM_Peer(benchmark::State& state, PeerPrograms programs) {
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
  const double oursMs = MedianOf(ours) * 1000, brandyMs = MedianOf(brandy) * 1000;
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

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == kPeakMemoryOf) return PeakMemoryOf(argv + 2);
  const auto workloads = ReadPeerWorkloads();
  if (workloads.empty()) {
    std::fprintf(stderr, "bench_peers: cannot read the workloads in %s\n", VANTREL_PEER_PROGRAMS);
    return 1;
  }
  for (const auto& [name, programs] : workloads)
    benchmark::RegisterBenchmark(("BM_Peer/" + name).c_str(), BM_Peer, programs)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  benchmark::RegisterBenchmark("BM_MillionElementsPeakMemory", BM_MillionElementsPeakMemory)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
