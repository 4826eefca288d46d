// Starts the whole IDE offscreen for a test, with the program typed into the
// real code editor; message boxes are answered at once and remembered.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/debugger.h"
#include "ide/gui_link.h"
#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/startup.h"
#include "ide/variables_view.h"
#include "ide/watch_rows.h"
#include "ide/windows.h"
#include "interp/run/console_model.h"
#include "interp/program/loader.h"
#include "interp/run/runctl.h"
#include "interp/values/variables.h"
#include "platform/platform.h"
#include "support/ide_session_test.h"

class IdeTest : public IdeSessionTest {
 protected:
  void SetUp() override {
    MakeTestFolder("vantrel_dbg");
    ide_session::UseSettingsFolder(dir_);
    StartSession();
    SetIdeLink(&link_);
    ResetDebugger();
    ResetWatchRowsModel();
    ResetVariablesView();
    UseSimulatedClock(1000);
    StartConsoleAfresh();
    KeyQueue.clear();
  }
  void TearDown() override {
    if (RunState != kStopped) EndProgramRun(u"Stopped");
    UseRealClock();
    StopSession();
    RemoveTestFolder();
  }
  // Puts the program in the editor at once (no key presses).
  void Type(const std::string& program) { SetEditorText(BytesToText(program)); }
  // Time slices until the program stops or pauses (or the cap is reached).
  void Slices(int cap = 50) {
    for (int i = 0; i < cap && RunState != kStopped && !Paused; ++i) {
      RunTimeSlice();
      AdvanceSimulatedClock(25);
    }
  }
  std::string Console() { return plat::GetControlText(kConsoleOutput); }
  int Line() { return CurrentStatement >= 1 && CurrentStatement <= StatementCount
                          ? StatementTable[CurrentStatement].SourceLine : 0; }
  const VariableRecord* Global(const std::string& key) {
    auto it = ScopeTable[0].Variables.find(BytesToText(key));
    return it == ScopeTable[0].Variables.end() ? nullptr : &it->second;
  }
  double Number(const std::string& key) {
    const VariableRecord* r = Global(key);
    return r ? r->Number() : -99999;
  }
  ide_session::AnsweringLink link_;
};
