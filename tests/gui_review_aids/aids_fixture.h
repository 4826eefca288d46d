// Starts the whole IDE offscreen with its settings in a fresh folder and
// types into the real code editor with real key presses, so the editor's
// own key handling, notifications and timer run as they do for a user.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ide/dispatcher.h"
#include "ide/editor.h"
#include "ide/program_file.h"
#include "ide/ids.h"
#include "ide/settings.h"
#include "ide/startup.h"
#include "ide/windows.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/scintilla_view.h"

class AidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantrel_aids_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (dir_ / "documents").c_str(), 1);
    Start();
  }
  void TearDown() override {
    Stop();
    std::filesystem::remove_all(dir_);
  }
  void Start() {
    std::string name = "vantrel";
    char* argv[] = {name.data(), nullptr};
    ASSERT_TRUE(StartIde(1, argv));
    started_ = true;
    ed = plat::Scintilla(kCodeEditor);
    ASSERT_NE(ed, nullptr);
  }
  void Stop() {
    if (!started_) return;
    ProgramModified = false;
    ShutdownIde();
    started_ = false;
  }
  void Restart() {
    Stop();
    Start();
  }
  // A key press and release on the code editor's widget.
  void Key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = plat::detail::ControlWidget(kCodeEditor);
    ASSERT_NE(w, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
  }
  // Types text as key presses ("\n" is Enter); the 60 ms timer's work runs
  // after each line, as it would between keys.
  void Type(const std::string& keys) {
    for (char c : keys) {
      if (c == '\n')
        Key(Qt::Key_Return, "\r");
      else
        Key(c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : (c >= 'A' && c <= 'Z' ? Qt::Key_A + (c - 'A') : c),
            QString(QChar(c)));
    }
    Tick();
  }
  void Tick() {
    QApplication::processEvents();
    EditorTimerTick();
  }
  // Posts a command as a menu event and hands every waiting event to the
  // dispatcher, as the main loop does.
  void Command(int number, int window = kMainWindow) {
    plat::Event e;
    e.kind = plat::EventKind::Menu;
    e.window = window;
    e.menu = number;
    plat::PostEvent(e);
    Pump();
  }
  void Control(int control, int window) {
    plat::Event e;
    e.kind = plat::EventKind::Control;
    e.window = window;
    e.control = control;
    plat::PostEvent(e);
    Pump();
  }
  void Pump() {
    while (plat::PendingEventCount() > 0) HandleEvent(plat::WaitEvent(0));
  }

  std::filesystem::path dir_;
  bool started_ = false;
  plat::ScintillaView* ed = nullptr;
};
