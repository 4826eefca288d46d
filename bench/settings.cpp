// Reading and writing the settings file of groups and keys: the time grows
// with the number of keys, not with its square (goal: 400,000 keys parsed in
// well under a second; a real file has a few hundred).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ide/ini_file.h"
#include "ide/settings.h"

namespace {

// A file of one group holding n keys.
std::string ManyKeys(int64_t n) {
  std::string text = "\xEF\xBB\xBF\r\n[Filler]\r\n";
  for (int64_t i = 0; i < n; ++i) text += "Key" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
  return text;
}

void BM_ParseKeys(benchmark::State& state) {
  const std::string text = ManyKeys(state.range(0));
  for (auto _ : state) {
    IniFile file;
    file.Parse(text);
    benchmark::DoNotOptimize(file.Groups().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseKeys)->RangeMultiplier(4)->Range(25000, 400000)->Unit(benchmark::kMillisecond)->Complexity();

// Each key set in turn, as the settings writer and the project file do.
void BM_SetKeys(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    IniFile file;
    for (int64_t i = 0; i < n; ++i) file.SetInt("Filler", "Key" + std::to_string(i), i);
    benchmark::DoNotOptimize(file.Serialise().size());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SetKeys)->RangeMultiplier(4)->Range(25000, 400000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole start-up read of a 400,000-key file: the keys past the first
// 10,000 are counted and skipped.
void BM_ReadSettingsFile(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("vantrel_bench_settings_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Vantrel.ini").string();
  std::ofstream(path, std::ios::binary) << ManyKeys(400000);
  for (auto _ : state) ReadSettingsFile(path);
  if (SettingsKeysIgnored != 400000 - kMaxSettingsKeys) state.SkipWithError("the keys past the cap were read");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
