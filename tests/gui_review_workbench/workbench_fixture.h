// Starts the whole IDE offscreen with its settings in a fresh folder; the
// IDE's questions are answered from the test, and the menu bar, toolbar and
// controls can be read back the way the user sees them.
#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "ide/dispatcher.h"
#include "ide/file_dialogs.h"
#include "ide/gui_link.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "support/ide_session_test.h"

class WorkbenchTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_wb");
    ide_session::UseSettingsFolder(dir_, dir_ / "documents");  // drive A: stays in the test folder
    Start();
  }
  void Start() override {
    StartSession();
    SetIdeLink(&link_);
    AnswerFileDialogs();
  }
  // A normal exit: the settings are written.
  void Stop() override {
    if (!started_) return;
    if (RunState != kStopped) EndProgramRun(u"Stopped");
    ProgramModified = false;
    StopSession();
    ResetFileDialogs();
  }

  // The menu bar item with a number (the first one found), or null.
  static QAction* MenuAction(int item, int menu = kMainMenuBar) {
    auto& menus = plat::detail::S().menus;
    auto m = menus.find(menu);
    if (m == menus.end()) return nullptr;
    auto it = m->second.items.find(item);
    return it == m->second.items.end() ? nullptr : it->second.data();
  }
  static std::string MenuText(int item, int menu = kMainMenuBar) {
    QAction* a = MenuAction(item, menu);
    return a ? a->text().toStdString() : "<none>";
  }
  static bool MenuEnabled(int item, int menu = kMainMenuBar) {
    QAction* a = MenuAction(item, menu);
    return a && a->isEnabled();
  }
  static QAction* Button(int number, int toolbar = kMainToolBar) {
    auto& bars = plat::detail::S().toolbars;
    auto t = bars.find(toolbar);
    if (t == bars.end()) return nullptr;
    auto it = t->second.buttons.find(number);
    return it == t->second.buttons.end() ? nullptr : it->second.data();
  }
  // The width of a toolbar button as laid out.
  static int ButtonWidth(int number, int toolbar = kMainToolBar) {
    QAction* a = Button(number, toolbar);
    QToolBar* bar = plat::detail::S().toolbars[toolbar].bar;
    if (!a || !bar) return -1;
    QWidget* w = bar->widgetForAction(a);
    return w ? w->width() : -1;
  }

  // The menu tree as lines: a submenu's items indented by two blanks, a
  // separator as "-".
  static void DumpMenu(QMenu* menu, const std::string& indent, std::vector<std::string>& out) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) {
        out.push_back(indent + "-");
      } else {
        out.push_back(indent + a->text().toStdString());
        if (a->menu()) DumpMenu(a->menu(), indent + "  ", out);
      }
    }
  }
  static std::vector<std::string> MenuTree() {
    std::vector<std::string> out;
    QMenuBar* bar = plat::detail::S().menus[kMainMenuBar].bar;
    if (!bar) return out;
    for (QAction* a : bar->actions()) {
      out.push_back(a->text().toStdString());
      if (a->menu()) DumpMenu(a->menu(), "  ", out);
    }
    return out;
  }

  ide_session::AnsweringLink link_;
};
