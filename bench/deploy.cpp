// Check and Deploy of a 500-line program by XMODEM to the scripted Pico on a
// pseudo-terminal paced at 115200 baud, through the real serial port code.
// Counters: the wall time, the time the bytes need on the line plus the
// deploy's fixed prompt waits and its polling steps (the budget), and the CPU
// time the process spent, which stays a small share of the wall time because
// every wait blocks on the port instead of spinning.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <chrono>

#include "deploy/byte_port.h"
#include "deploy/deploy_sequence.h"
#include "interp/run/ide_link.h"
#include "platform/serial/serial_port.h"
#include "support/fake_pico.h"

namespace {

class BenchIde : public IdeLink {
 public:
  Text code;
  Text GetCodeText() override { return code; }
  int ShowMessageBox(const Text&, const Text&, int flags) override {
    return (flags & 0xF) == kBoxYesNo ? kAnswerYes : kAnswerOk;
  }
};

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 + usage.ru_stime.tv_sec * 1000.0 +
         usage.ru_stime.tv_usec / 1000.0;
}

void BM_XmodemDeploy500Lines(benchmark::State& state) {
  int argc = 1;
  char name[] = "bench_deploy";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  InstallSerialPorts();
  BenchIde ide;
  std::string program;
  for (int i = 1; i <= 500; ++i) program += "PRINT \"line " + std::to_string(i) + " of the program\"\n";
  ide.code = BytesToText(program);
  SetIdeLink(&ide);
  DeployMethod = 0;
  DeployVerify = true;
  DeployRun = false;
  DeploySaveTo = 0;
  constexpr int kBaud = 115200;
  // After opening 300, break-in 2 x 250, a prompt's 300 ms of quiet after
  // the break-in, MM.DEVICE$, MM.VER, the transfer and LIST ALL, and the
  // 20 ms pause before the first block.
  constexpr double kFixedWaitsMs = 300 + 500 + 5 * 300 + 20;
  for (auto _ : state) {
    FakePico board;
    PtyPico pty(board, kBaud);
    {
      // The process's first open of a serial port loads what the port code
      // needs once; that is start-up, not the deploy.
      std::string error;
      OpenPicoPort(pty.path(), error);
    }
    const double cpuStart = CpuMs();
    const auto start = std::chrono::steady_clock::now();
    const DeployOutcome outcome = CheckAndDeploy(pty.path());
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double cpuMs = CpuMs() - cpuStart;
    if (!outcome.deployed || board.program.size() != 500) state.SkipWithError(("not deployed: " + outcome.message).c_str());
    const double lineMs = (board.bytesIn + board.bytesOut) * 10.0 * 1000.0 / kBaud;
    // The link looks for an answer to a block every 2 ms and for the end of
    // a prompt's quiet every 5 ms: at most that much is added per exchange.
    const double pollingMs = board.packets * 2.0 + 5 * 5.0;
    state.counters["wall_ms"] = wallMs;
    state.counters["budget_ms"] = lineMs + kFixedWaitsMs + pollingMs;
    state.counters["line_ms"] = lineMs;
    state.counters["cpu_ms"] = cpuMs;
    state.counters["cpu_share"] = cpuMs / wallMs;
  }
  SetIdeLink(nullptr);
}
BENCHMARK(BM_XmodemDeploy500Lines)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
