// Drives the whole IDE offscreen for tests and benchmarks: start-up with the
// settings in a throw-away folder, menu commands posted as events, waiting
// events handed on, keys typed into the code editor and its timer ticked.
// Header-only: it needs Qt and the IDE, which the support library does not
// link.
#pragma once
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "ide/dispatcher.h"
#include "ide/editor.h"
#include "ide/gui_link.h"
#include "ide/program_file.h"
#include "ide/ids.h"
#include "ide/startup.h"
#include "interp/program/text.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace ide_session {

// An empty folder under the temporary directory, named after the process
// (and a test) so parallel runs never share one.
inline std::filesystem::path FreshFolder(const std::string& prefix, const std::string& suffix = "") {
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "_" + std::to_string(getpid()) + (suffix.empty() ? "" : "_" + suffix));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The IDE reads and writes its settings (and drive A:, when given) there.
inline void UseSettingsFolder(const std::filesystem::path& config, const std::filesystem::path& documents = {}) {
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  if (!documents.empty()) setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
}

// Start-up as from the command line, with a program to load when one is
// named. The arguments stay in place for the life of the process because
// the toolkit holds on to them.
inline bool Start(const std::string& program = "") {
  static std::list<std::string> kept = {"vantrel"};
  static char* argv[3] = {kept.front().data(), nullptr, nullptr};
  int argc = 1;
  argv[1] = nullptr;
  if (!program.empty()) {
    argv[1] = kept.emplace_back(program).data();
    argc = 2;
  }
  return StartIde(argc, argv);
}

// Puts an event in the queue as a window would.
inline void PostMenu(int command, int window = kMainWindow) {
  plat::Event e;
  e.kind = plat::EventKind::Menu;
  e.window = window;
  e.menu = command;
  plat::PostEvent(e);
}
// A click (a change) on a control of a window.
inline plat::Event ControlEvent(int control, int window) {
  plat::Event e;
  e.kind = plat::EventKind::Control;
  e.window = window;
  e.control = control;
  return e;
}
inline void PostControl(int control, int window) { plat::PostEvent(ControlEvent(control, window)); }
inline void PostWindowEvent(plat::EventKind kind, int window) {
  plat::Event e;
  e.kind = kind;
  e.window = window;
  plat::PostEvent(e);
}

// Hands every waiting event straight to the dispatcher.
inline void DispatchWaiting() {
  while (plat::PendingEventCount() > 0) HandleEvent(plat::WaitEvent(0));
}
// Runs main-loop passes until no event waits; whether one of them quit.
inline bool RunWaitingPasses() {
  bool quit = false;
  while (plat::PendingEventCount() > 0) quit = MainLoopPass() || quit;
  return quit;
}
// Takes every waiting event off the queue unhandled.
inline void DropWaiting() {
  while (plat::WaitEvent(0).kind != plat::EventKind::None) {
  }
}

// A key press and release on a widget.
inline void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                    const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(target, &release);
}
// The Qt key of a typed character ("\n" is Enter).
inline int KeyOf(char c) {
  if (c == '\n') return Qt::Key_Return;
  if (c >= 'a' && c <= 'z') return Qt::Key_A + (c - 'a');
  if (c >= 'A' && c <= 'Z') return Qt::Key_A + (c - 'A');
  return c;
}
// The main menu bar's menu with the first title ("&Window") and then each
// submenu named in turn; nullptr when there is none.
inline QMenu* MainMenu(const std::vector<std::string>& path) {
  QMenuBar* bar = plat::detail::S().menus[kMainMenuBar].bar;
  if (!bar) return nullptr;
  QMenu* menu = nullptr;
  QList<QAction*> actions = bar->actions();
  for (const std::string& title : path) {
    QAction* found = nullptr;
    for (QAction* a : actions)
      if (a->menu() && a->text().toStdString() == title) found = a;
    if (!found) return nullptr;
    menu = found->menu();
    actions = menu->actions();
  }
  return menu;
}
// Opens the menu and presses a key in it, as the user does with it open
// (a letter chooses the item it is underlined in).
inline void PressKeyInMenu(QMenu* menu, char key) {
  menu->popup(QPoint(0, 0));
  QApplication::processEvents();
  SendKey(menu, KeyOf(key), Qt::NoModifier, QString(QChar(key)));
  menu->hide();
}
// The code editor's timer work, after the toolkit has had its turn.
inline void TickEditor() {
  QApplication::processEvents();
  EditorTimerTick();
}

// Answers every message box at once with OK and remembers its text.
class AnsweringLink : public GuiIdeLink {
 public:
  int ShowMessageBox(const Text& text, const Text&, int) override {
    boxes.push_back(TextToUtf8(text));
    return kAnswerOk;
  }
  std::vector<std::string> boxes;
};

// One IDE for as long as the object lives, offscreen, with its settings in
// a fresh folder that goes again at the end (benchmarks use it).
struct ScopedIde {
  std::filesystem::path dir;
  bool ok = false;
  explicit ScopedIde(const std::string& tag) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    dir = FreshFolder("vantrel_bench_" + tag);
    UseSettingsFolder(dir);
    ok = Start();
  }
  ~ScopedIde() {
    ProgramModified = false;  // no question at shutdown
    if (ok) ShutdownIde();
    std::filesystem::remove_all(dir);
  }
  ScopedIde(const ScopedIde&) = delete;
  ScopedIde& operator=(const ScopedIde&) = delete;
};

}  // namespace ide_session
