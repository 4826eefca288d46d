// Starts the whole IDE offscreen with its settings in a fresh folder, and
// answers its questions and file choosers from the test.
#pragma once
#include <gtest/gtest.h>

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
#include "support/ide_session_test.h"

namespace fs = std::filesystem;

class EditorTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_editor");
    ide_session::UseSettingsFolder(dir_);
    StartSession();
    AnswerFileDialogs();
  }
  void TearDown() override {
    ProgramModified = false;  // no question at shutdown
    StopSession();
    ResetFileDialogs();
    RemoveTestFolder();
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

};
