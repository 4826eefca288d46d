// Starts the whole IDE offscreen with its settings in a fresh folder, and
// answers its questions and file choosers from the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ide/editor.h"
#include "ide/file_dialogs.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "platform/platform.h"
#include "platform/scintilla_view.h"

namespace fs = std::filesystem;

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vantrel_editor_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    std::string name = "vantrel";
    char* argv[] = {name.data()};
    ASSERT_TRUE(StartIde(1, argv));
    started_ = true;
    FileDialogs.ask = [this](const std::string& title, const std::string& text, int flags) {
      questions.push_back(text);
      return answer;
    };
    FileDialogs.chooseSave = [this](const std::string&, const std::string&, const std::string&) {
      return chosenPath;
    };
    FileDialogs.chooseOpen = FileDialogs.chooseSave;
    FileDialogs.chooseFolder = [this](const std::string&, const std::string&) { return chosenPath; };
  }
  void TearDown() override {
    ProgramModified = false;  // no question at shutdown
    if (started_) ShutdownIde();
    ResetFileDialogs();
    fs::remove_all(dir_);
  }

  plat::ScintillaView& Ed() { return *CodeEditor(); }

  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Styles of the bytes of a line, one per byte.
  std::vector<int> LineStyles(int line) {
    std::vector<int> styles;
    int start = Ed().PositionFromLine(line), end = Ed().GetLineEndPosition(line);
    for (int p = start; p < end; ++p) styles.push_back(Ed().GetStyleAt(p));
    return styles;
  }

  fs::path dir_;
  bool started_ = false;
  int answer = 6;
  std::string chosenPath;
  std::vector<std::string> questions;
};
