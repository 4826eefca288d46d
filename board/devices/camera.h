// The simulated camera module (an OV7670, or an OV2640 / OV5640 on RP2350
// boards): the CAMERA statement, the scene it sees (a drawn test scene or the
// user's picture, with a red box to make movement), movement detection
// between frames, colour bars, JPEG files and pretend registers.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "interp/program/text.h"
#include "media/display/panel.h"

constexpr int kCameraMaxWidth = 320;
constexpr int kCameraMaxHeight = 240;

// The red box the user drags (or lets move by itself): its place as parts
// 0 to 1 of the free range, its speed in those units per second.
struct CameraBoxState {
  double X = 0.3, Y = 0.55;
  double Vx = 0.35, Vy = 0.22;
  bool AutoMove = false;
  bool Dragging = false;
  int64_t LastStep = -1;  // ms clock of the last automatic step, -1 none yet
};

struct CameraState {
  bool Open = false;
  Text Model = u"OV7670";
  int Width = 160, Height = 120;
  int TestPattern = 0;
  std::map<int64_t, int64_t> Registers;
  // The last frame CAMERA CHANGE saw, in grey; made at its first use.
  std::vector<uint8_t> PreviousFrame;
  bool HasPreviousFrame = false;
  CameraBoxState Box;
  int Source = 0;          // 0 the test scene, 1 the chosen picture
  Picture ChosenPicture;   // empty until the user chose one
  std::string PicturePath; // where the file dialog starts next time
};
extern CameraState Camera;
// The frame as last drawn (EnsureCameraImage).
extern Picture CameraImage;

// CameraCommand(rest) is declared in board/services.h.

// The refusal of a camera the chosen board cannot drive (an OV2640 or an
// OV5640, or an OV7670 at QVGA, on an RP2040 board), for the run and the
// checker; empty otherwise. The model is upper-case, as CAMERA OPEN reads it.
Text CameraModelRefusal(const Text& model, bool qvga);

// Draws what the camera sees into the picture at width x height (the box
// first takes its automatic step).
void DrawCameraView(Picture& image, int width, int height);
// The camera picture redrawn at the frame size; false when it cannot be made.
bool EnsureCameraImage();
// One automatic step of the box on the ms clock.
void AutoMoveCameraBox();
// The box centred under the mouse in a picture area of the given size.
void MoveCameraBoxTo(int mouseX, int mouseY, int areaWidth, int areaHeight);
// The Camera window's status: what is open and how to make movement.
Text CameraStatusText();
// Loads a picture file as the camera's scene; false (nothing changed) when
// it cannot be read.
bool ChooseCameraPicture(const std::string& path);

// A JPEG file of the picture at a quality of 0 to 10 written on drive A:
// (name as the program gave it); false when it cannot be written.
bool WriteJpegFile(const Picture& picture, int quality, const std::string& path, TextView name);

// Run start and end: closed, no colour bars, no previous frame, no registers.
void ResetCameraForRun();
// Everything back to its start-up state (tests).
void ResetCamera();

// What the model asks of the Camera window (none headless).
struct CameraWindowHooks {
  void (*Open)() = nullptr;          // make, show and refresh the window
  void (*StatusChanged)() = nullptr; // the status text follows the camera
};
extern CameraWindowHooks CameraWindow;
