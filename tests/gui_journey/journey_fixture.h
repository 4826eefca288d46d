// Starts the whole IDE offscreen with its settings in a fresh folder, for
// the steps a first-time user takes: buttons are pressed as widgets, so the
// signals and events run as they do under the mouse.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

#include "ide/ids.h"
#include "ide/program_file.h"
#include "ide/windows.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/scintilla_view.h"
#include "support/ide_session_test.h"

class JourneyTest : public EditorSessionTest {
 protected:
  JourneyTest() : EditorSessionTest("vantrel_journey") {}
  // A mouse click on a push button or check box as the window system gives
  // it: the button takes the focus, its own signal posts the click, and
  // the focus leaves it again when the user goes on elsewhere.
  void PressButton(int control) {
    auto* b = qobject_cast<QAbstractButton*>(plat::detail::ControlWidget(control));
    ASSERT_NE(b, nullptr);
    plat::detail::PostControl(control, plat::ControlEventType::Focus);
    b->click();
    plat::detail::PostControl(control, plat::ControlEventType::LostFocus);
    Pump();
  }

};
