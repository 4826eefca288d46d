// A fresh drive A: folder with a folder "sub" in it and a folder beside it
// that stands for the rest of the PC ("outside"), for the tests of files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/services.h"
#include "support/program_run.h"

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class DriveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpreterTables();
    ResetBoardServices();
    base = fs::temp_directory_path() / ("vantrel_files_test_" + std::to_string(getpid()));
    fs::remove_all(base);
    drive = base / "drive";
    outside = base / "outside";
    fs::create_directories(drive / "sub");
    fs::create_directories(outside);
    savedPath = DriveAPath;
    DriveAPath = drive.string();
  }
  void TearDown() override {
    ResetBoardServices();
    DriveAPath = savedPath;
    fs::remove_all(base);
    ClearError();
  }
  fs::path base, drive, outside;
  std::string savedPath;
};

