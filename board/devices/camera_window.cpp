// The Camera window's controls, its mouse dragging and its refresh timer.
#include "board/devices/camera_window.h"

#include <cstring>

#include "board/devices/camera.h"
#include "ide/ids.h"
#include "ide/tool_ids.h"
#include "ide/tool_windows/kit.h"
#include "ide/window_handlers.h"
#include "ide/windows.h"
#include "interp/run/runctl.h"
#include "platform/platform.h"

namespace {

// Shows the camera's frames in a tool window and turns its controls into changes of the shared
// Camera state. InstallCameraWindow links both directions: events go to CameraWindowEvent, and the
// model calls the hooks to show the window or renew its status. The timer and handled control
// events lead to RefreshCameraWindow, which has the model redraw CameraImage, copies it into a
// platform image and stretches that over the canvas. That redraw also moves the box when it moves
// by itself.
constexpr int kAreaWidth = 320;
constexpr int kAreaHeight = 240;
constexpr int kShownImage = 311;  // the frame handed to the picture area
constexpr int kRefreshTimer = 1;
constexpr int kRefreshMs = 60;
// The gap is checked on 60 ms ticks, so with exact ticks a frame drawn at 0 is followed by one at
// 120, not at 100.
constexpr int64_t kRefreshEveryMs = 100;
int64_t lastRefresh = -1;

void UpdateCameraStatus(const std::string& note = "") {
  // The model may report a change before the window exists, and then there is no control to write
  // to.
  if (!plat::IsWindow(kCameraWindow)) return;
  plat::SetControlText(kCameraStatus, note.empty() ? TextToUtf8(CameraStatusText()) : note);
}

// The two toggle buttons act as a pair: both are set from Camera.Source, so one is always down.
void ShowSource() {
  plat::SetControlState(kCameraSceneButton, Camera.Source == 0 ? 1 : 0);
  plat::SetControlState(kCameraPictureButton, Camera.Source == 1 ? 1 : 0);
}

bool MakeWindow() {
  // An existing window is kept, so opening the camera again adds no second set of controls or
  // timer.
  if (plat::IsWindow(kCameraWindow)) return true;
  if (!toolkit::OpenToolWindow(kCameraWindow, 340, 360, "Vantrel - Camera")) return false;
  plat::CreateCanvas(kCameraView, 10, 10, kAreaWidth, kAreaHeight);
  plat::SetControlToolTip(kCameraView, "What the camera sees: drag the red box to make movement for CAMERA CHANGE");
  plat::CreateButton(kCameraSceneButton, 10, 258, 100, 24, "Test scene", plat::ButtonToggle);
  plat::CreateButton(kCameraPictureButton, 116, 258, 100, 24, "Picture", plat::ButtonToggle);
  plat::CreateButton(kCameraChooseButton, 222, 258, 108, 24, "Choose Picture...");
  plat::CreateCheckBox(kCameraMoveBox, 10, 288, 320, 22, "Move the box by itself");
  plat::CreateText(kCameraStatus, 10, 314, 320, 40, "");
  toolkit::Shortcuts(kCameraWindow, {{plat::KeyF5, kCmdRun},
                                     {plat::KeyEscape, kCmdBreak},
                                     {plat::ModShift | plat::KeyF5, kCmdStop}});
  ShowSource();
  // The model may have been changed before the window was made, so the controls start from its
  // values.
  plat::SetControlState(kCameraMoveBox, Camera.Box.AutoMove ? 1 : 0);
  plat::AddWindowTimer(kCameraWindow, kRefreshTimer, kRefreshMs);
  return true;
}

void ChoosePicture() {
  const std::string path =
      plat::OpenFileRequester("Camera picture", Camera.PicturePath,
                              "Pictures (*.jpg;*.png;*.bmp)|*.jpg;*.jpeg;*.png;*.bmp|All files (*.*)|*.*");
  if (path.empty()) return;
  if (!ChooseCameraPicture(path)) {
    ShowMessageBox("Camera", "Vantrel cannot read that picture (use JPG, PNG or BMP).", 48);
    return;
  }
  // A successful load has already switched the source to the picture, and the toggles follow it
  // here.
  ShowSource();
}

// Left button down starts dragging, moves while dragging follow the mouse,
// the button up ends it.
bool DragCameraBox(const plat::Event& e) {
  switch (e.type) {
    case plat::ControlEventType::LeftButtonDown:
      Camera.Box.Dragging = true;
      // Leaves the switch for the move below, so a click centres the box under the mouse before
      // any movement.
      break;
    case plat::ControlEventType::LeftButtonUp:
      Camera.Box.Dragging = false;
      return true;
    case plat::ControlEventType::MouseMove:
      if (!Camera.Box.Dragging) return true;
      break;
    default:
      return false;
  }
  MoveCameraBoxTo(e.x, e.y, plat::ControlWidth(kCameraView), plat::ControlHeight(kCameraView));
  return true;
}

bool CameraWindowEvent(const plat::Event& e) {
  if (e.kind == plat::EventKind::Timer && e.timer == kRefreshTimer) {
    // Not forced, so the timer keeps to the minimum gap between frames.
    RefreshCameraWindow(false);
    return true;
  }
  if (e.kind != plat::EventKind::Control) return false;
  bool handled = true;
  if (e.control == kCameraView) {
    handled = DragCameraBox(e);
  } else if (e.type != plat::ControlEventType::Change) {
    handled = false;
  } else if (e.control == kCameraSceneButton) {
    Camera.Source = 0;
    ShowSource();
    UpdateCameraStatus();
  } else if (e.control == kCameraPictureButton) {
    if (Camera.ChosenPicture.Empty()) {
      // The click has already pressed the toggle. Going back to the test scene lets ShowSource
      // release it, while the note explains why.
      Camera.Source = 0;
      UpdateCameraStatus("No picture yet: click Choose Picture... first.");
    } else {
      Camera.Source = 1;
      UpdateCameraStatus();
    }
    ShowSource();
  } else if (e.control == kCameraChooseButton) {
    ChoosePicture();
  } else if (e.control == kCameraMoveBox) {
    Camera.Box.AutoMove = plat::GetControlState(kCameraMoveBox) != 0;
  } else {
    handled = false;
  }
  // Forced, so a drag or a button shows its effect without waiting for the timer.
  if (handled) RefreshCameraWindow(true);
  return handled;
}

void StatusChanged() { UpdateCameraStatus(); }

}  // namespace

void RefreshCameraWindow(bool force) {
  // A hidden window draws nothing, so the box does not step from here either; its next step covers
  // at most half a second.
  if (!plat::IsWindow(kCameraWindow) || !plat::IsWindowVisible(kCameraWindow)) return;
  const int64_t now = MsClock();
  if (!force && lastRefresh >= 0 && now - lastRefresh < kRefreshEveryMs) return;
  lastRefresh = now;
  if (!EnsureCameraImage()) return;
  const int w = CameraImage.Width, h = CameraImage.Height;
  // The image is made again when the frame size changes, as from 160 x 120 to 320 x 240.
  if (!plat::IsImage(kShownImage) || plat::ImageWidth(kShownImage) != w || plat::ImageHeight(kShownImage) != h)
    if (!plat::CreateImage(kShownImage, w, h, 0)) return;
  int stride = 0;
  uint32_t* pixels = plat::ImagePixels(kShownImage, &stride);
  if (pixels == nullptr) return;
  // Rows are stride pixels apart, which may be more than w. The frame has no alpha, so the top
  // byte is set to make each pixel opaque.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[size_t(y) * size_t(stride) + size_t(x)] = 0xFF000000u | CameraImage.At(x, y);
  if (!plat::StartDrawingCanvas(kCameraView)) return;
  plat::DrawImage(kShownImage, 0, 0, plat::ControlWidth(kCameraView), plat::ControlHeight(kCameraView));
  plat::StopDrawing();
}

void OpenCameraWindow() {
  if (!MakeWindow()) return;
  ShowSource();
  UpdateCameraStatus();
  plat::RestoreIfMinimised(kCameraWindow);
  plat::ShowWindowNoActivate(kCameraWindow);
  // This comes after the window is shown, because a refresh returns at once while it is invisible.
  RefreshCameraWindow(true);
  UpdateWindowMenuChecks();
}

void InstallCameraWindow() {
  SetWindowEventHandler(kCameraWindow, CameraWindowEvent);
  CameraWindow.Open = OpenCameraWindow;
  CameraWindow.StatusChanged = StatusChanged;
}
