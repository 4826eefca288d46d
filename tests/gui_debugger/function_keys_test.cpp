// A FUNCTION that waits in a loop for INKEY$ runs in the FUNCTION's own
// statement loop: keys typed into the console window while it runs must
// reach it, and Stop must end it, through the application's own handling.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ide/dispatcher.h"
#include "ide/ids.h"
#include "ide_fixture.h"
#include "platform/platform_internal.h"

namespace {

constexpr int kTestTypeKey = 7101;
constexpr int kTestTypeAnswer = 7102;
int typed = 0;

// Presses a key in the console window's input line as a person would.
void PressKey(QWidget* input, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(input, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(input, &release);
}
bool stopSeenInFunction = false;

// Types a key into the console window's input line as a person would (a key
// press the line edit takes); every other event goes to the application.
bool TypingHandler(const plat::Event& e) {
  if (e.kind == plat::EventKind::Menu && e.menu == kTestTypeAnswer) {
    QWidget* input = plat::detail::ControlWidget(kConsoleInput);
    if (input != nullptr) {
      PressKey(input, Qt::Key_4, QStringLiteral("4"));
      PressKey(input, Qt::Key_Return, QStringLiteral("\r"));
      ++typed;
    }
    return false;
  }
  if (e.kind == plat::EventKind::Menu && e.menu == kTestTypeKey) {
    QWidget* input = plat::detail::ControlWidget(kConsoleInput);
    if (input != nullptr) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
      QCoreApplication::sendEvent(input, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
      QCoreApplication::sendEvent(input, &release);
      ++typed;
    }
    return false;
  }
  if (e.kind == plat::EventKind::Menu && e.menu == kCmdStop) stopSeenInFunction = ScopeLevel == 1;
  return HandleEvent(e);
}

void PostMenu(int menu) {
  plat::Event e;
  e.kind = plat::EventKind::Menu;
  e.window = kMainWindow;
  e.menu = menu;
  plat::PostEvent(e);
}

const char kWaitForKey[] =
    "PRINT \"press\"\n"
    "PRINT \"got \"; GetKey$()\n"
    "FUNCTION GetKey$()\n"
    "  LOCAL k$\n"
    "  DO\n"
    "    k$ = INKEY$\n"
    "  LOOP UNTIL k$ <> \"\"\n"
    "  GetKey$ = k$\n"
    "END FUNCTION\n";

TEST_F(IdeTest, AKeyTypedWhileAFunctionWaitsForItReachesTheFunction) {
  Type(kWaitForKey);
  PumpEventHandler = &TypingHandler;
  typed = 0;
  plat::FlushEvents();
  PostMenu(kTestTypeKey);
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(typed, 1);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "press\ngot k");
  EXPECT_TRUE(link_.boxes.empty());
}

// An INPUT inside a FUNCTION waits in the FUNCTION's loop, which serves the
// windows: the answer typed into the console window and Enter reach it.
TEST_F(IdeTest, AnInputInsideAFunctionIsAnsweredInTheConsoleWindow) {
  Type("x = Ask() + 1\nPRINT \"got\"; x\nFUNCTION Ask()\n  INPUT \"Number\"; n\n  Ask = n * 2\nEND FUNCTION\n");
  PumpEventHandler = &TypingHandler;
  typed = 0;
  plat::FlushEvents();
  PostMenu(kTestTypeAnswer);
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_EQ(typed, 1);
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "Number? 4\ngot 9");
  EXPECT_TRUE(link_.boxes.empty());
}

TEST_F(IdeTest, StopEndsAFunctionWaitingForAKey) {
  Type(kWaitForKey);
  PumpEventHandler = &TypingHandler;
  stopSeenInFunction = false;
  plat::FlushEvents();
  PostMenu(kCmdStop);
  ASSERT_TRUE(RunProgram());
  Slices();
  EXPECT_TRUE(stopSeenInFunction) << "Stop reached the program while the FUNCTION ran";
  EXPECT_EQ(RunState, kStopped);
  EXPECT_EQ(Console(), "press");
  EXPECT_TRUE(link_.boxes.empty()) << "the Stopped error of the FUNCTION call is not reported";
}

}  // namespace
