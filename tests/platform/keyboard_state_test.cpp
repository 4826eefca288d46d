// The keyboard state KEYDOWN reads: keys held in the system's windows by
// virtual-key code, a key released after Shift changed its character, the
// left and right modifiers, the lock keys, and everything released when the
// application loses the focus.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_internal.h"

using namespace plat;

namespace {

class KeyboardState : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitPlatform());
    ASSERT_TRUE(OpenWindow(0, 10, 10, 300, 200, "Keys", WindowResizable));
    ASSERT_TRUE(CreateStringField(1, 10, 10, 200, 24, ""));
    ShowWindow(0, true);
    field_ = detail::ControlWidget(1);
    detail::ReleaseHeldKeys();
  }
  void TearDown() override {
    detail::ReleaseHeldKeys();
    ShutdownPlatform();
  }
  // A key event as the window system delivers it, with its native codes.
  void Send(QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = {}, quint32 scan = 0,
            quint32 sym = 0) {
    QKeyEvent e(type, key, mods, scan, sym, 0, text);
    QApplication::sendEvent(field_, &e);
  }
  QWidget* field_ = nullptr;
};

TEST_F(KeyboardState, ShiftedKeysAreNamedByTheirPlaceAndReleaseCleanly) {
  Send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  Send(QEvent::KeyPress, Qt::Key_At, Qt::ShiftModifier, "@");
  Send(QEvent::KeyPress, Qt::Key_Colon, Qt::ShiftModifier, ":");
  Send(QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier | Qt::ShiftModifier, "7");
  EXPECT_EQ(HeldKeys(), (std::vector<int>{0xA0, '2', 0xBA, 0x67}));
  // Shift goes up first: the 2 key's release then names it "2", not "@".
  Send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  Send(QEvent::KeyRelease, Qt::Key_2, Qt::NoModifier, "2");
  Send(QEvent::KeyRelease, Qt::Key_Semicolon, Qt::NoModifier, ";");
  EXPECT_EQ(HeldKeys(), (std::vector<int>{0x67}));
  Send(QEvent::KeyRelease, Qt::Key_7, Qt::KeypadModifier, "7");
  EXPECT_TRUE(HeldKeys().empty());

  // With scan codes a release pairs with its press whatever key it reports.
  Send(QEvent::KeyPress, Qt::Key_BraceLeft, Qt::ShiftModifier, "{", 34);
  Send(QEvent::KeyRelease, Qt::Key_BracketLeft, Qt::NoModifier, "[", 34);
  EXPECT_TRUE(HeldKeys().empty());
}

TEST_F(KeyboardState, LeftAndRightModifiersLockKeysAndLosingTheFocus) {
  Send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, {}, 105, 0xffe4);
  Send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, {}, 64, 0xffe9);
  Send(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, {}, 62, 0xffe2);
  Send(QEvent::KeyPress, Qt::Key_Meta, Qt::MetaModifier, {}, 133, 0xffeb);
  Send(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier, {}, 96);
  Send(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier, {}, 96);  // offered again to a parent widget
  EXPECT_EQ(HeldKeys(), (std::vector<int>{0xA3, 0xA4, 0xA1, 0x5B, 0x7B}));

  const int locks = LockKeys();
  Send(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier, {}, 78);
  Send(QEvent::KeyRelease, Qt::Key_ScrollLock, Qt::NoModifier, {}, 78);
  EXPECT_EQ(LockKeys(), locks ^ 4);

  // Another application takes the focus: nothing stays held.
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  EXPECT_TRUE(HeldKeys().empty());
}

// A key pressed in a window and let go while a modal dialog had the
// keyboard (the toolkit gives the blocked window no release) is not held
// afterwards, nor is one pressed in the dialog; a menu's pop-up likewise.
TEST_F(KeyboardState, KeysLetGoWhileADialogOrMenuHadTheKeyboardAreNotHeld) {
  Send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, {}, 37, 0xffe3);
  Send(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, "o", 32);
  ASSERT_EQ(HeldKeys(), (std::vector<int>{0xA2, 'O'}));
  {
    QDialog dialog(field_->window());
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(HeldKeys().empty()) << "the dialog took the keyboard";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0, "\r");
    QApplication::sendEvent(&dialog, &enter);
    ASSERT_EQ(HeldKeys(), (std::vector<int>{0x0D}));
    dialog.hide();
    QApplication::processEvents();
  }
  EXPECT_TRUE(HeldKeys().empty()) << "Enter went up in the closed dialog";

  Send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, {}, 64, 0xffe9);
  {
    QWidget menu(nullptr, Qt::Popup);
    menu.show();
    QApplication::processEvents();
    EXPECT_TRUE(HeldKeys().empty()) << "the menu took the keyboard";
  }
}

}  // namespace
