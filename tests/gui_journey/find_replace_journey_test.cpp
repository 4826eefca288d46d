// Find/Replace as a user works it with the mouse in the running application.
#include "ide/code_appearance.h"
#include "ide/find_replace.h"
#include "journey_fixture.h"

namespace {

// One press of Replace All replaces every match once and reports that count.
TEST_F(JourneyTest, ReplaceAllButtonReportsWhatItReplaced) {
  ed->SetText("DIM total = 0\r\ntotal = total + 1\r\nPRINT \"total\"; total\r\n");
  ed->GotoPos(0);
  Command(kCmdFindReplace);
  ASSERT_TRUE(plat::IsWindow(kFindWindow));
  plat::SetControlText(kFindCombo, "total");
  PressButton(kReplaceEnableBox);
  plat::SetControlText(kReplaceCombo, "sum");
  PressButton(kReplaceAllButton);
  EXPECT_EQ(ed->GetText(), "DIM sum = 0\r\nsum = sum + 1\r\nPRINT \"sum\"; sum\r\n");
  EXPECT_EQ(StatusText(), "Replace All: 5 replaced");
  EXPECT_EQ(plat::GetWindowTitle(kFindWindow), "Find/Replace  -  5 replaced");
}

}  // namespace

namespace {

// Tabbing onto or away from a window's buttons presses none of them.
TEST_F(JourneyTest, FocusAloneLeavesFindAndAppearanceButtonsAlone) {
  ed->SetText("a = 1\r\n");
  ed->GotoPos(0);
  Command(kCmdFindReplace);
  plat::SetControlText(kFindCombo, "a");
  PressButton(kReplaceEnableBox);
  plat::SetControlText(kReplaceCombo, "b");
  for (auto type : {plat::ControlEventType::Focus, plat::ControlEventType::LostFocus}) {
    for (int button : {kReplaceAllButton, kReplaceButton, kFindNextButton, kFindCloseButton}) {
      plat::detail::PostControl(button, type);
      Pump();
    }
  }
  EXPECT_EQ(ed->GetText(), "a = 1\r\n");
  EXPECT_TRUE(plat::IsWindow(kFindWindow));
  EXPECT_EQ(ed->GetSelectionEnd(), 0);

  Command(kCmdCodeAppearance);
  ASSERT_TRUE(plat::IsWindowVisible(kAppearanceWindow));
  plat::detail::PostControl(kAppearanceCancel, plat::ControlEventType::Focus);
  Pump();
  EXPECT_TRUE(plat::IsWindowVisible(kAppearanceWindow));
  PressButton(kAppearanceCancel);
  EXPECT_FALSE(plat::IsWindowVisible(kAppearanceWindow));
}

}  // namespace
