// A maximised window given back its normal state: the window system's
// restore has been applied when the call returns, so a size given next
// holds, and the window maximised again takes the whole work area.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace plat;

namespace {

class WindowState : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    FlushEvents();
    ASSERT_TRUE(OpenWindow(0, 10, 10, 400, 300, "Main", WindowResizable));
    ShowWindow(0, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(0)));
  }
  void TearDown() override { ShutdownPlatform(); }
  // Takes the window system's events until the width is as wanted (a second at most).
  static void SettleAt(int width) {
    for (int i = 0; i < 100 && WindowWidth(0) != width; ++i) QTest::qWait(10);
  }
};

TEST_F(WindowState, LeavingMaximisedIsAppliedBeforeTheCallReturns) {
  const Rect area = MaximisedPlace(0);
  SetWindowState(0, plat::WindowState::Maximised);
  SettleAt(area.width);
  ASSERT_EQ(WindowWidth(0), area.width);
  SetWindowState(0, plat::WindowState::Normal);
  EXPECT_EQ(WindowWidth(0), 400) << "the normal size, with no events taken after the call";
  ResizeWindow(0, 30, 30, 300, 200);
  SetWindowState(0, plat::WindowState::Maximised);
  SettleAt(area.width);
  EXPECT_EQ(WindowWidth(0), area.width);
  EXPECT_EQ(WindowHeight(0), area.height);
  SetWindowState(0, plat::WindowState::Normal);
  EXPECT_EQ(WindowWidth(0), 300);
  EXPECT_EQ(WindowHeight(0), 200);
}

}  // namespace

// The window system may report a restore's move and resize apart: the wait
// goes on until each of the two that the normal place changes has come.
TEST(LeavingMaximised, TheNormalPlaceHasComeOnlyWithBothItsMoveAndItsResize) {
  const QRect maximised(0, 19, 1920, 1042), normal(460, 210, 1000, 660);
  struct Case {
    QRect now, normal;
    bool left;
  } const cases[] = {
      {maximised, normal, false},
      {QRect(460, 210, 1920, 1042), normal, false},  // moved, not yet resized
      {QRect(0, 19, 1000, 660), normal, false},      // resized, not yet moved
      {normal, normal, true},
      {QRect(459, 209, 1000, 660), normal, true},    // placed a little off by the frame
      // A normal place at the maximised corner: the resize alone is awaited.
      {QRect(0, 19, 1000, 660), QRect(0, 19, 1000, 660), true},
      // A normal place of the maximised size: the move alone.
      {QRect(40, 40, 1920, 1042), QRect(40, 40, 1920, 1042), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::HasLeftMaximisedPlace(c.now, maximised, c.normal), c.left)
        << c.now.x() << "," << c.now.y() << " " << c.now.width() << "x" << c.now.height();
}
