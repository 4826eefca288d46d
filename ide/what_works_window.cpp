#include "ide/what_works_window.h"

#include "deploy/what_works.h"
#include "ide/console_window.h"
#include "ide/ids.h"
#include "ide/windows.h"
#include "interp/program/text.h"
#include "platform/platform.h"

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 560;

bool MakeWhatWorksWindow() {
  const int owner = plat::IsWindow(kMainWindow) ? kMainWindow : -1;
  if (!plat::OpenWindow(kWhatWorksWindow, 0, 0, kWindowWidth, kWindowHeight, "Vantrel - What works",
                        plat::WindowResizable | plat::WindowHidden | plat::WindowCentreParent, owner))
    return false;
  plat::UseWindowControls(kWhatWorksWindow);
  PlaceAtKeptPlace(kWhatWorksWindow);
  if (!plat::CreateTextEditor(kWhatWorksText, 0, 0, kWindowWidth, kWindowHeight,
                              plat::FieldReadOnly | plat::EditorWordWrap)) {
    // A window without its text would be an empty box: give up cleanly.
    plat::CloseWindow(kWhatWorksWindow);
    return false;
  }
  // The console's font suits the aligned word lists; without it the
  // toolkit's default stays.
  if (plat::IsFont(kConsoleFontNumber)) plat::SetControlFont(kWhatWorksText, kConsoleFontNumber);
  return true;
}

}  // namespace

void ShowWhatWorks() {
  if (!plat::IsWindow(kWhatWorksWindow) && !MakeWhatWorksWindow()) return;
  // Built each time, so the help always matches this build's checker lists.
  plat::SetControlText(kWhatWorksText, TextToUtf8(WhatWorksText()));
  LayoutWhatWorksWindow();
  plat::ShowWindow(kWhatWorksWindow, true);
  plat::SetActiveWindow(kWhatWorksWindow);
}

void CloseWhatWorks() {
  if (plat::IsWindow(kWhatWorksWindow)) plat::CloseWindow(kWhatWorksWindow);
}

void LayoutWhatWorksWindow() {
  if (!plat::IsWindow(kWhatWorksWindow) || !plat::IsControl(kWhatWorksText)) return;
  plat::ResizeControl(kWhatWorksText, 0, 0, plat::WindowWidth(kWhatWorksWindow),
                      plat::WindowHeight(kWhatWorksWindow));
}
