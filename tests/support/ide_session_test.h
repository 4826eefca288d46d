// The base of the fixtures that start the whole IDE offscreen: a fresh
// settings folder per test, start and stop, menu commands and key presses
// as the user gives them, and the file dialogs answered from the test.
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ide/file_dialogs.h"
#include "ide/program_file.h"
#include "ide/variables_view.h"
#include "platform/scintilla_view.h"
#include "support/ide_session.h"

namespace ide_session {

// While one lives, no box the application waits on is waited on for ever:
// its message box, the Change Value question or a toolkit dialog still open
// after `boundMs` fails the running test with its text and is closed as its
// close box closes it. A fault the test did not expect (a program stopped by
// an error, whose box no one answers offscreen) then fails the test with
// that message instead of hanging it. Tests that answer a box do so long
// before the bound.
class BoxWatch {
 public:
  explicit BoxWatch(int boundMs = 5000) : boundMs_(boundMs) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start(20);
  }

 private:
  // The box open now and its text; false when none is.
  static bool OpenBox(int& window, std::string& text) {
    for (const auto& [id, control] : {std::pair<int, int>{kMessageBoxWindow, kMessageBoxText},
                                      std::pair<int, int>{kChangeValueWindow, kChangeValuePrompt}}) {
      if (!plat::IsWindowVisible(id)) continue;
      window = id;
      text = plat::GetControlText(control);
      return true;
    }
    window = -1;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return false;
    text = modal->windowTitle().toStdString();
    return true;
  }
  void Look() {
    int window = -1;
    std::string text;
    if (!OpenBox(window, text)) {
      open_.invalidate();
      return;
    }
    if (!open_.isValid()) open_.start();
    if (open_.elapsed() < boundMs_) return;
    open_.invalidate();
    ADD_FAILURE() << "No answer came to a box within " << boundMs_ << " ms; it said: " << text;
    if (window >= 0) {
      PostWindowEvent(plat::EventKind::CloseWindow, window);
    } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialog->reject();
    } else {
      QApplication::activeModalWidget()->close();
    }
  }

  int boundMs_;
  QTimer poll_;
  QElapsedTimer open_;
};

}  // namespace ide_session

class IdeSessionTest : public ::testing::Test {
 protected:
  // A fresh folder named after the test; the settings go there, or into
  // its "config" subfolder when drive A: gets a "documents" one beside it.
  void MakeTestFolder(const std::string& prefix) {
    dir_ = ide_session::FreshFolder(prefix, ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void RemoveTestFolder() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // A normal exit, then the folder goes.
  void TearDown() override {
    Stop();
    RemoveTestFolder();
  }

  void StartSession(const std::string& program = "") {
    ASSERT_TRUE(ide_session::Start(program));
    started_ = true;
    boxWatch_ = std::make_unique<ide_session::BoxWatch>();
  }
  void StopSession() {
    if (!started_) return;
    ShutdownIde();
    started_ = false;
    boxWatch_.reset();
  }
  // Start-up and a normal exit as the fixture does them; a restart is both.
  virtual void Start() { StartSession(); }
  virtual void Stop() { StopSession(); }
  void Restart() {
    Stop();
    Start();
  }

  // Posts a command as a menu event and hands every waiting event to the
  // dispatcher.
  void Command(int number, int window = kMainWindow) {
    ide_session::PostMenu(number, window);
    Pump();
  }
  void Control(int control, int window) {
    ide_session::PostControl(control, window);
    Pump();
  }
  void Pump() { ide_session::DispatchWaiting(); }

  // Delivers a command as the menu bar does and runs the main loop over it;
  // whether the loop is to end.
  bool Menu(int command, int window = kMainWindow) {
    ide_session::PostMenu(command, window);
    return ide_session::RunWaitingPasses();
  }

  // A key press and release on the code editor's widget.
  void Key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = plat::detail::ControlWidget(kCodeEditor);
    ASSERT_NE(w, nullptr);
    ide_session::SendKey(w, key, mods, text);
  }
  // Types text as key presses ("\n" is Enter); the editor's timer work runs
  // after them, as it would between keys.
  void Type(const std::string& keys) {
    for (char c : keys) Key(ide_session::KeyOf(c), c == '\n' ? QString("\r") : QString(QChar(c)));
    Tick();
  }
  void Tick() { ide_session::TickEditor(); }

  // The file dialogs answered from the test: each question is kept and gets
  // `answer`, each file or folder chooser gets `chosenPath`.
  void AnswerFileDialogs() {
    FileDialogs.ask = [this](const std::string&, const std::string& text, int) {
      questions.push_back(text);
      return answer;
    };
    FileDialogs.chooseSave = [this](const std::string&, const std::string&, const std::string&) {
      return chosenPath;
    };
    FileDialogs.chooseOpen = FileDialogs.chooseSave;
    FileDialogs.chooseFolder = [this](const std::string&, const std::string&) { return chosenPath; };
  }

  std::filesystem::path dir_;
  bool started_ = false;
  // A box no one answers fails the test instead of hanging it.
  std::unique_ptr<ide_session::BoxWatch> boxWatch_;
  int answer = kAnswerYes;
  std::string chosenPath;
  std::vector<std::string> questions;
};

// The IDE started with its code editor at hand, settings and drive A: in a
// fresh folder; a session left with unsaved edits ends without asking.
class EditorSessionTest : public IdeSessionTest {
 protected:
  explicit EditorSessionTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}
  void SetUp() override {
    MakeTestFolder(folderPrefix_);
    ide_session::UseSettingsFolder(dir_, dir_ / "documents");
    Start();
  }
  void Start() override {
    StartSession();
    ed = plat::Scintilla(kCodeEditor);
    ASSERT_NE(ed, nullptr);
  }
  void Stop() override {
    if (!started_) return;
    ProgramModified = false;
    StopSession();
  }

  plat::ScintillaView* ed = nullptr;

 private:
  std::string folderPrefix_;
};
