// Every text the windows of the typing aids, Find/Replace, Code Appearance
// and the start-up tool windows show must be whole in the desktop fonts:
// check boxes, texts and drop-down lists wide enough, wrapped texts high
// enough, button texts inside their buttons.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "aids_fixture.h"
#include "ide/find_replace.h"
#include "ide/tool_ids.h"
#include "interp/run/commandbox.h"

namespace {

// Checks every shown control of the windows; the number checked.
int CheckTextsFit(std::initializer_list<int> windows) {
  int checked = 0;
  for (auto& [id, rec] : plat::detail::S().controls) {
    QWidget* wd = rec.widget;
    if (!wd || wd->isHidden() || !wd->window()->isVisible()) continue;
    int window = plat::detail::WindowIdOf(wd->window());
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) continue;
    SCOPED_TRACE("window " + std::to_string(window) + " control " + std::to_string(id));
    if (auto* b = qobject_cast<QPushButton*>(wd)) {
      QString text = b->text().replace("&&", "\x01").remove('&').replace("\x01", "&");
      EXPECT_LE(b->fontMetrics().horizontalAdvance(text) + 6, b->width()) << b->text().toStdString();
    } else if (auto* c = qobject_cast<QCheckBox*>(wd)) {
      EXPECT_LE(c->sizeHint().width() - 4, c->width()) << c->text().toStdString();
    } else if (auto* l = qobject_cast<QLabel*>(wd); l && !l->text().isEmpty()) {
      if (l->wordWrap())
        EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
      else
        EXPECT_LE(l->sizeHint().width() - 2, l->width()) << l->text().toStdString();
    } else if (auto* cb = qobject_cast<QComboBox*>(wd)) {
      if (!cb->isEditable()) {
        EXPECT_LE(cb->sizeHint().width() - 4, cb->width()) << cb->currentText().toStdString();
      }
    } else {
      continue;
    }
    ++checked;
  }
  return checked;
}

TEST_F(AidsTest, TextsFitTheirControls) {
  Command(kCmdFindReplace);
  Command(kCmdCodeAppearance);
  const auto windows = {3, 23, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  for (int w : windows) plat::ShowWindow(w, true);
  QApplication::processEvents();
  EXPECT_GT(CheckTextsFit(windows), 150);
}

// The WiFi window's NTP hint breaks only where its text does: each of its
// lines fits the room beside the field, so "(blank: PC clock)" stays whole.
TEST_F(AidsTest, NtpHintBreaksOnlyBeforeItsBracket) {
  plat::ShowWindow(kWifiSimWindow, true);
  QApplication::processEvents();
  auto* hint = qobject_cast<QLabel*>(plat::detail::ControlWidget(kWifiNtpHint));
  ASSERT_NE(hint, nullptr);
  const QStringList lines = hint->text().split('\n');
  EXPECT_EQ(lines.last().toStdString(), "(blank: PC clock)");
  for (const QString& line : lines)
    EXPECT_LE(hint->fontMetrics().horizontalAdvance(line), hint->contentsRect().width()) << line.toStdString();
  EXPECT_LE(hint->heightForWidth(hint->width()), hint->height());
}

// The Wii controller window's information line is whole for both
// controllers (the Classic's is longer than the window is wide).
TEST_F(AidsTest, WiiWindowTextsFit) {
  for (const char16_t* open : {u"WII CLASSIC OPEN", u"WII NUNCHUCK OPEN"}) {
    RunImmediateCommand(open);
    QApplication::processEvents();
    ASSERT_TRUE(plat::IsWindowVisible(kWiiWindow));
    EXPECT_GT(CheckTextsFit({kWiiWindow}), 4);
  }
}

// The Character LCD's characters are 15 pixels high on any screen.
TEST_F(AidsTest, CharacterLcdFontIsFifteenPixelsHigh) {
  RunImmediateCommand(u"LCD INIT GP5, GP6, GP7, GP9, GP17, GP18");
  RunImmediateCommand(u"LCD 1, 1, \"Hello\"");
  QApplication::processEvents();
  ASSERT_TRUE(plat::IsWindow(kCharLcdWindow));
  bool found = false;
  for (const auto& [number, font] : plat::detail::S().fonts)
    if (font.family() == QFont("Consolas").family() && font.pixelSize() == 15) found = true;
  EXPECT_TRUE(found);
}

}  // namespace
