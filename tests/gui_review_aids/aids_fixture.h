// Starts the whole IDE offscreen with its settings in a fresh folder and
// types into the real code editor with real key presses, so the editor's
// own key handling, notifications and timer run as they do for a user.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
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
#include "support/ide_session_test.h"

class AidsTest : public EditorSessionTest {
 protected:
  AidsTest() : EditorSessionTest("vantrel_aids") {}
};
