// Runs the headless driver on a program with files beside it on drive A:,
// measuring the driver's peak memory, for the tests of the driver and of
// programs that try the host's limits.
#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/test_paths.h"

namespace driver_run {

namespace fs = std::filesystem;

struct DriverResult {
  std::string out;
  std::string status;  // the last line of standard error
  int code = -1;
  long peakKb = 0;  // the driver's peak resident size
};

// Runs a shell command that ends by becoming the one process it starts
// ("exec"); its wait status, and that process's peak resident size in kB.
inline int RunMeasured(const std::string& command, long& peakKb) {
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  peakKb = usage.ru_maxrss;
  return status;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Runs main.bas with the other files beside it on drive A:.
// prepare, when given, is handed the drive A: folder once the files are in
// it, before the driver starts.
inline DriverResult RunDriver(const std::string& program, const std::map<std::string, std::string>& files = {},
                              const std::string& options = "", const std::string& driver = "",
                              const std::function<void(const fs::path& drive)>& prepare = {}) {
  const fs::path work =
      fs::temp_directory_path() / ("vantrel_driver_" + std::to_string(getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::error_code ec;
  fs::remove_all(work, ec);
  if (ec) std::system(("rm -rf '" + work.string() + "'").c_str());
  fs::create_directories(work / "drive_a");
  fs::create_directories(work / "flash");
  WriteFile(work / "drive_a" / "main.bas", program);
  for (const auto& [name, text] : files) WriteFile(work / "drive_a" / name, text);
  if (prepare) prepare(work / "drive_a");
  const std::string command = "VANTREL_FLASH_DIR='" + (work / "flash").string() + "' exec '" +
                              (driver.empty() ? BinaryPath("tests/run_program") : driver) + "' --input /dev/null --drive-a '" +
                              (work / "drive_a").string() + "' " + options + " '" +
                              (work / "drive_a" / "main.bas").string() + "' >'" + (work / "out").string() +
                              "' 2>'" + (work / "err").string() + "'";
  DriverResult result;
  const int status = RunMeasured(command, result.peakKb);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadFile(work / "out");
  std::string err = ReadFile(work / "err");
  while (!err.empty() && err.back() == '\n') err.pop_back();
  result.status = err.substr(err.rfind('\n') == std::string::npos ? 0 : err.rfind('\n') + 1);
  // A tree deeper than the PC's longest path is left to rm, which walks it
  // from descriptors.
  fs::remove_all(work, ec);
  if (ec) std::system(("rm -rf '" + work.string() + "'").c_str());
  return result;
}

}  // namespace driver_run
