// Moving the keyboard focus over a window's buttons (Tab, or a click that
// lands elsewhere afterwards) presses none of them.
#include "ide/tool_ids.h"
#include "journey_fixture.h"

namespace {

TEST_F(JourneyTest, FocusOnAButtonDoesNotPressIt) {
  Command(kCmdDeploy);
  ASSERT_TRUE(IsWindowShown(kDeployWindow));
  plat::SetClipboardText("before");
  for (auto type : {plat::ControlEventType::Focus, plat::ControlEventType::LostFocus}) {
    for (int button : {kDeployCopyLogButton, kDeployCloseButton}) {
      plat::detail::PostControl(button, type);
      Pump();
    }
  }
  EXPECT_TRUE(IsWindowShown(kDeployWindow));
  EXPECT_EQ(plat::GetClipboardText(), "before");
  // The click itself still works.
  PressButton(kDeployCloseButton);
  EXPECT_FALSE(IsWindowShown(kDeployWindow));
}

}  // namespace
