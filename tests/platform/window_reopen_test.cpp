// A window closed and made again under the same number (the Find/Replace
// window works that way): clicks, keys and posted events of the new window
// all arrive, with the window's number.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace plat;

namespace {

class WindowReopen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    FlushEvents();
    ASSERT_TRUE(OpenWindow(0, 10, 10, 400, 300, "Main", WindowResizable));
  }
  void TearDown() override { ShutdownPlatform(); }

  // The small window with a combo box and a button, shown and active.
  void OpenSmall() {
    ASSERT_TRUE(OpenWindow(3, 40, 40, 300, 120, "Small", WindowTool, 0));
    UseWindowControls(3);
    ASSERT_TRUE(CreateComboBox(27, 10, 10, 200, 24, ComboEditable));
    ASSERT_TRUE(CreateButton(32, 10, 50, 100, 26, "Find Next"));
    AddKeyboardShortcut(3, KeyEscape, 2391);
    QWidget* top = detail::WindowWidget(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    top->activateWindow();
    QTest::qWait(5);
  }

  // Waits up to a second for an event that satisfies want.
  template <class Want>
  static bool Arrives(Want want) {
    for (int i = 0; i < 100; ++i) {
      Event e = WaitEvent(10);
      if (want(e)) return true;
    }
    return false;
  }
};

TEST_F(WindowReopen, EventsOfTheNewWindowArrive) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    OpenSmall();
    QTest::mouseClick(detail::ControlWidget(32), Qt::LeftButton);
    EXPECT_TRUE(Arrives([](const Event& e) {
      return e.kind == EventKind::Control && e.control == 32 && e.type == ControlEventType::Change &&
             e.window == 3;
    }));
    QTest::keyClick(detail::ControlWidget(27), Qt::Key_Escape);
    EXPECT_TRUE(Arrives([](const Event& e) { return e.kind == EventKind::Menu && e.menu == 2391 && e.window == 3; }));
    Event posted;
    posted.kind = EventKind::Control;
    posted.window = 3;
    posted.control = 32;
    PostEvent(posted);
    EXPECT_TRUE(Arrives([](const Event& e) { return e.kind == EventKind::Control && e.control == 32; }));
    CloseWindow(3);
    EXPECT_FALSE(IsWindow(3));
  }
}

// Closed from inside the handling of one of its own events and made again
// before the toolkit has deleted the old one.
TEST_F(WindowReopen, ReopenedBeforeTheOldWindowIsGone) {
  OpenSmall();
  QTest::keyClick(detail::ControlWidget(27), Qt::Key_Escape);
  ASSERT_TRUE(Arrives([](const Event& e) { return e.kind == EventKind::Menu && e.menu == 2391; }));
  CloseWindow(3);
  OpenSmall();
  QTest::qWait(5);  // deferred deletes of the old window run here
  EXPECT_TRUE(IsWindow(3));
  EXPECT_TRUE(IsControl(32));
  QTest::mouseClick(detail::ControlWidget(32), Qt::LeftButton);
  EXPECT_TRUE(Arrives([](const Event& e) {
    return e.kind == EventKind::Control && e.control == 32 && e.window == 3;
  }));
  QTest::keyClick(detail::ControlWidget(27), Qt::Key_Escape);
  EXPECT_TRUE(Arrives([](const Event& e) { return e.kind == EventKind::Menu && e.menu == 2391 && e.window == 3; }));
}

}  // namespace

namespace {

// Choosing a row of a list view from the program leaves that one row chosen,
// however often it is done.
TEST(ListViewState, SettingTheRowAgainMovesTheSelection) {
  ASSERT_TRUE(InitPlatform());
  ASSERT_TRUE(OpenWindow(0, 10, 10, 400, 300, "Main", WindowResizable));
  UseWindowControls(0);
  ASSERT_TRUE(CreateListView(50, 10, 10, 300, 200, "Name", 100));
  for (int row = 0; row < 4; ++row) AddControlItem(50, -1, "row " + std::to_string(row));
  for (int row : {1, 3, 0, 2}) {
    SetControlState(50, row);
    EXPECT_EQ(GetControlState(50), row);
  }
  auto* tree = static_cast<QTreeWidget*>(detail::ControlWidget(50));
  EXPECT_EQ(tree->selectedItems().size(), 1);
  ShutdownPlatform();
}

}  // namespace
