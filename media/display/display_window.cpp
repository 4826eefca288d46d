// The Display window: the panel and orientation choosers, the panel line and
// the panel's picture, zoomed and dimmed. It repaints on its 60 ms timer, and
// only when a drawing command marked the picture changed.
#include <algorithm>

#include "board/board_list.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "media/display/panel.h"
#include "media/display/touch.h"
#include "platform/platform.h"

namespace {

constexpr int kShownImage = 310;    // the zoomed copy the picture control shows
constexpr int kRepaintTimer = 15;   // the Display window's own timer
constexpr int kRepaintMs = 60;
constexpr int kPictureTop = 62;

bool WindowExists() { return plat::IsWindow(kDisplayWindow); }

void ShowWindow(bool on) {
  if (!on) {
    plat::ShowWindow(kDisplayWindow, false);
    return;
  }
  plat::RestoreIfMinimised(kDisplayWindow);
  plat::ShowWindow(kDisplayWindow, true);
}

void SizeWindow(int width, int height) {
  if (plat::WindowWidth(kDisplayWindow) != width || plat::WindowHeight(kDisplayWindow) != height)
    plat::ResizeWindow(kDisplayWindow, plat::kKeep, plat::kKeep, width, height);
}

// The window's inner size around the picture at a zoom.
int InnerWidth(int zoom) { return std::max(420, PanelPicture.Width * zoom + 16); }
int InnerHeight(int zoom) { return PanelPicture.Height * zoom + 70; }

// The panel's zoom, stepped down until the window fits the screen it stands
// on (a large panel on a small screen): the whole panel shows, the window
// moved onto the screen as it grows. Zoom 1 is as small as it goes.
void FitZoomToScreen() {
  const plat::Rect room = plat::MaximisedPlace(kDisplayWindow);
  if (room.width <= 0 || room.height <= 0) return;
  int zoom = std::max(DisplayZoom, 1);
  while (zoom > 1 && (InnerWidth(zoom) > room.width || InnerHeight(zoom) > room.height)) --zoom;
  if (zoom == DisplayZoom) return;
  DisplayZoom = zoom;
  plat::SetControlText(kDisplayInfo, TextToUtf8(DisplayPanelText()));
}

// Zoomed and dimmed into an image of its own, then handed to the picture.
void ShowPicture() {
  if (DisplayWidth <= 0 || PanelPicture.Empty()) {
    plat::SetControlImage(kDisplayPicture, -1);
    plat::ResizeControl(kDisplayPicture, plat::kKeep, plat::kKeep, 0, 0);
    SizeWindow(420, 64);
    return;
  }
  FitZoomToScreen();
  const int zoom = std::max(DisplayZoom, 1);
  const int w = PanelPicture.Width * zoom, h = PanelPicture.Height * zoom;
  if (!plat::IsImage(kShownImage) || plat::ImageWidth(kShownImage) != w || plat::ImageHeight(kShownImage) != h)
    if (!plat::CreateImage(kShownImage, w, h, 0)) return;
  int stride = 0;
  uint32_t* pixels = plat::ImagePixels(kShownImage, &stride);
  if (pixels == nullptr) return;
  ComposeShownPicture(pixels, stride, 0xFF000000u);
  const int innerW = InnerWidth(zoom);
  SizeWindow(innerW, InnerHeight(zoom));
  plat::ResizeControl(kDisplayPicture, (innerW - w) / 2, kPictureTop, w, h);
  plat::SetControlImage(kDisplayPicture, kShownImage);
}

// The mouse is the touch screen while the window is the active one.
bool ReadPointer(int& px, int& py, int& pictureWidth, int& pictureHeight) {
  if (!WindowExists() || plat::GetActiveWindow() != kDisplayWindow || !plat::LeftMouseButtonDown()) return false;
  if (!plat::MousePositionInControl(kDisplayPicture, px, py)) return false;
  pictureWidth = plat::ControlWidth(kDisplayPicture);
  pictureHeight = plat::ControlHeight(kDisplayPicture);
  return true;
}

// The choosers and the panel line follow the panel, however it was chosen.
// A window still waiting to be made shows the panel when it is made.
void PanelChanged() {
  if (!WindowExists() || plat::IsWindowDeferred(kDisplayWindow)) return;
  plat::SetControlState(kDisplayPanelChoice, 0);
  for (int row = 1; row < plat::CountControlItems(kDisplayPanelChoice); ++row)
    if (BytesToText(plat::GetControlItemText(kDisplayPanelChoice, row)) == LcdPanel)
      plat::SetControlState(kDisplayPanelChoice, row);
  for (int row = 0; row < plat::CountControlItems(kDisplayOrientationChoice); ++row)
    if (BytesToText(plat::GetControlItemText(kDisplayOrientationChoice, row)) == LcdOrientation)
      plat::SetControlState(kDisplayOrientationChoice, row);
  plat::SetControlText(kDisplayInfo, TextToUtf8(DisplayPanelText()));
}

// The window is switched on and off from several places (Window > Modules > Display, the
// Modules menu, the windows a run opens, its close box): the timer notices,
// and a window that has just appeared is painted afresh.
void RepaintTick() {
  bool visible = plat::IsWindowVisible(kDisplayWindow);
  if (visible != DisplayWindowShown) {
    DisplayWindowShown = visible;
    if (visible) DisplayDirty = true;
  }
  UpdateTouch(MsClock());
  RefreshDisplayWindow();
}

bool DisplayWindowEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::Timer && e.timer == kRepaintTimer) {
    RepaintTick();
    return true;
  }
  if (e.kind != plat::EventKind::Control) return false;
  if (e.control != kDisplayPanelChoice && e.control != kDisplayOrientationChoice) return false;
  if (e.type != plat::ControlEventType::Change) return true;
  // The first panel entry, "(none)", means no panel.
  int row = plat::GetControlState(kDisplayPanelChoice);
  Text panel = row <= 0 ? Text() : BytesToText(plat::GetControlText(kDisplayPanelChoice));
  ConfigureDisplayPanel(panel, BytesToText(plat::GetControlText(kDisplayOrientationChoice)));
  RefreshDisplayWindow();
  return true;
}

}  // namespace

void InstallDisplayWindow() {
  DisplayWindow.Exists = WindowExists;
  DisplayWindow.Show = ShowWindow;
  DisplayWindow.ShowPicture = ShowPicture;
  DisplayWindow.PanelChanged = PanelChanged;
  DisplayWindow.MenuTicks = UpdateWindowMenuChecks;
  ReadTouchPointer = ReadPointer;
  BoardHooks.displayWindowExists = WindowExists;
  BoardHooks.currentPanelName = [] { return LcdPanel; };
  BoardHooks.configureDisplayPanel = [](const Text& name, const Text& orientation) {
    ConfigureDisplayPanel(name, orientation);
  };
  SetWindowEventHandler(kDisplayWindow, DisplayWindowEvent);
  // The saved panel is there from the start, whenever its window is made.
  if (plat::IsWindowDeferred(kDisplayWindow)) ConfigureDisplayPanel(LcdPanel, LcdOrientation);
  DisplayWindowShown = plat::IsWindowVisible(kDisplayWindow);
  // The window, once it stands, shows the panel and is repainted by its timer.
  OnWindowMade(kDisplayWindow, [] {
    plat::AddWindowTimer(kDisplayWindow, kRepaintTimer, kRepaintMs);
    PanelChanged();
    DisplayDirty = true;
    RefreshDisplayWindow();
  });
}
