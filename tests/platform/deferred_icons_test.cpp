// A menu bar or toolbar too narrow for its entries shows the usual style's
// extension button, its icon read when it is first drawn.
#include "platform/platform.h"
#include "platform/platform_internal.h"

#include <QMenuBar>
#include <QProxyStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// The picture the application's usual style gives an extension button.
QImage UsualIcon(QStyle::StandardPixmap which, QIcon::Mode mode) {
  // The application may run under a proxy style that supplies icons itself. Asking the style
  // beneath it keeps the expected picture independent of the one being tested.
  auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
  const QStyle* usual = proxy ? proxy->baseStyle() : QApplication::style();
  return usual->standardIcon(which).pixmap(QSize(16, 16), mode).toImage();
}

TEST(DeferredIcons, ANarrowBarShowsTheUsualExtensionIcon) {
  ASSERT_TRUE(InitPlatform());
  // At 120 pixels wide the window cannot hold seven menu titles or eight buttons, so both bars
  // have to show their extension button.
  ASSERT_TRUE(OpenWindow(0, 10, 10, 120, 200, "Narrow", WindowResizable));
  ASSERT_TRUE(CreateMenuBar(1, 0));
  for (const char* title : {"&File", "&Edit", "&View", "&Options", "&Simulate", "&Window", "&Help"}) {
    MenuTitle(title);
    MenuItem(10, "Item");
  }
  ASSERT_TRUE(CreateToolBar(2, 0));
  for (int b = 0; b < 8; ++b) ToolBarButton(20 + b, -1, "Button " + std::to_string(b));
  ShowWindow(0, true);
  // The bars are laid out once the window is on screen; before that the buttons would not yet be
  // visible.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detail::WindowWidget(0)));
  FlushEvents();

  // Qt gives these inner buttons fixed object names, and findChild returns null when there is
  // none, hence the ASSERT below.
  struct Case {
    const char* name;
    QToolButton* button;
  } cases[] = {
      {"menu bar", detail::WindowWidget(0)->menuBar()->findChild<QToolButton*>("qt_menubar_ext_button")},
      {"toolbar", detail::WindowWidget(0)->findChild<QToolBar*>()->findChild<QToolButton*>("qt_toolbar_ext_button")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.button, nullptr);
    EXPECT_TRUE(c.button->isVisible()) << "the bar is too narrow for its entries";
    EXPECT_FALSE(c.button->icon().isNull());
    // The disabled picture is compared too, since an icon that is read late has to supply each
    // mode and not just the first one drawn.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
      EXPECT_EQ(c.button->icon().pixmap(QSize(16, 16), mode).toImage(),
                UsualIcon(QStyle::SP_ToolBarHorizontalExtensionButton, mode));
  }
  ShutdownPlatform();
}

}  // namespace
