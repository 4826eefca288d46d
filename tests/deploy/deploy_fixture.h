// A scripted Pico behind the deploy link, on a clock the test owns, and an
// IDE that answers the deploy's questions from a list.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "board/board_list.h"
#include "deploy/deploy_sequence.h"
#include "deploy/monitor.h"
#include "deploy/pico_link.h"
#include "interp/run/console_model.h"
#include "interp/run/ide_link.h"
#include "support/fake_pico.h"
#include "support/test_paths.h"

class DeployIde : public IdeLink {
 public:
  Text code;
  std::string path;
  std::deque<int> answers;  // Yes/No answers in order; Yes when none is left
  std::vector<std::string> boxes;
  std::string status;
  Text GetCodeText() override { return code; }
  std::string ProgramFilePath() override { return path; }
  void SetStatus(const Text& text) override { status = TextToUtf8(text); }
  int ShowMessageBox(const Text& text, const Text&, int flags) override {
    boxes.push_back(TextToUtf8(text));
    if ((flags & 0xF) != kBoxYesNo) return kAnswerOk;
    if (answers.empty()) return kAnswerYes;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
};

class DeployFixture : public ::testing::Test {
 public:  // the failure table's set-up steps reach into it
  FakePico board;
  long long clock = 1000;
  ScriptedPort* port = nullptr;  // owned by DeploySerial or the monitor
  DeployIde ide;
  bool portOpens = true;
  std::string results[kDeployStepCount];

  static DeployFixture* current;
  static std::unique_ptr<BytePort> OpenScripted(const std::string&, std::string& error) {
    if (!current->portOpens) {
      error = "No such file or directory";
      return nullptr;
    }
    auto p = std::make_unique<ScriptedPort>(current->board, current->clock);
    current->port = p.get();
    return p;
  }

  void SetUp() override {
    current = this;
    LinkHooks = {};
    LinkHooks.now = [this] { return clock; };
    LinkHooks.sleep = [this](int ms) { clock += ms; };
    SerialPorts.open = OpenScripted;
    DeployHooks = {};
    DeployHooks.fillSteps = [this] {
      for (std::string& r : results) r.clear();
    };
    DeployHooks.stepStatus = [this](int row, const std::string& text) { results[row] = text; };
    MonitorHooks = {};
    SetIdeLink(&ide);
    ResetConsoleModel();
    DeployCancel = false;
    DeployPort.clear();
    DeployMethod = 0;
    DeployVerify = true;
    DeployRun = false;
    DeploySaveTo = 0;
    DeployLineDelay = 15;
    StartDeployLog();
  }

  void TearDown() override {
    StopMonitoring(u"");
    DeploySerial.reset();
    LinkHooks = {};
    SerialPorts = {};
    DeployHooks = {};
    SetIdeLink(nullptr);
    current = nullptr;
  }

  // The link's port on the board, as Check and Deploy leaves it after opening.
  void Connect() {
    std::string error;
    DeploySerial = OpenScripted("/dev/ttyACM0", error);
  }

  // The log without its time stamps.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < DeployLogText.size()) {
      size_t end = DeployLogText.find("\r\n", start);
      std::string line = DeployLogText.substr(start, end - start);
      lines.push_back(line.size() > 11 ? line.substr(11) : line);
      start = end + 2;
    }
    return lines;
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : Log())
      if (l == line) return true;
    return false;
  }
  std::string LogDump() const {
    std::string all;
    for (const std::string& l : Log()) all += l + "\n";
    return all;
  }
};
