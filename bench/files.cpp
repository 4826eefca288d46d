// File statements against an assignment of the same text: 100,000 lines
// written with PRINT #, then read back with LINE INPUT # and EOF. A file
// statement should cost at most about twice the assignment (the streams are
// buffered: no reopen or flush per line). And 5,000 folders made and removed
// in one folder: each MKDIR should cost about the same however many are
// there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/program_bench.h"
#include "board/services.h"

namespace {

const char* const kLine = "L$ = \"The quick brown fox jumps over the lazy dog 0123456789\"\n";

struct DriveFolder {
  std::filesystem::path path;
  DriveFolder() {
    path = std::filesystem::temp_directory_path() / ("vantrel_bench_files_" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    DriveAPath = path.string();
  }
  ~DriveFolder() { std::filesystem::remove_all(path); }
};

void BM_AssignText(benchmark::State& state) {
  RunProgramBenchmark(state, std::string(kLine) + "FOR I = 1 TO 100000\n  A$ = L$\nNEXT I\n");
}

// No file on drive A: may outgrow the simulated disk: the lines are written
// over the same 10,000 lines ten times.
void BM_PrintToFile(benchmark::State& state) {
  DriveFolder drive;
  RunProgramBenchmark(state, std::string(kLine) +
                                 "OPEN \"bench.txt\" FOR OUTPUT AS #1\n"
                                 "FOR J = 1 TO 10\n  SEEK #1, 1\n"
                                 "  FOR I = 1 TO 10000\n    PRINT #1, L$\n  NEXT I\nNEXT J\nCLOSE #1\n");
}

void BM_LineInputUntilEof(benchmark::State& state) {
  DriveFolder drive;
  {
    std::FILE* f = std::fopen((drive.path / "bench.txt").c_str(), "wb");
    for (int i = 0; i < 100000; ++i) std::fputs("The quick brown fox jumps over the lazy dog 0123456789\r\n", f);
    std::fclose(f);
  }
  RunProgramBenchmark(state,
                      "OPEN \"bench.txt\" FOR INPUT AS #1\n"
                      "DO WHILE NOT EOF(#1)\n  LINE INPUT #1, A$\nLOOP\nCLOSE #1\n");
}

// A folder of thousands of entries: each MKDIR and RMDIR looks at its own
// name only, never at the whole folder.
void BM_MakeFoldersInABigFolder(benchmark::State& state) {
  DriveFolder drive;
  RunProgramBenchmark(state,
                      "FOR I = 1 TO 5000\n  MKDIR \"d\" + STR$(I)\nNEXT I\n"
                      "FOR I = 1 TO 5000\n  RMDIR \"d\" + STR$(I)\nNEXT I\n");
}

}  // namespace

BENCHMARK(BM_AssignText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineInputUntilEof)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeFoldersInABigFolder)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
