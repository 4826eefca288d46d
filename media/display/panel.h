// The simulated LCD panel: its picture, the drawing target every drawing
// command writes into, the panel table and the state the drawing commands
// share. Plain C++: the Display window reaches it through DisplayWindowHooks.
#pragma once
#include <cstdint>
#include <vector>

#include "interp/values/memory_budget.h"
#include "interp/program/text.h"
#include "media/services.h"

// How a picture keeps a colour, and so what PIXEL( ) reads back from it:
// all 24 bits; 5-6-5 read back as 6 bits a component (the 16-bit panels);
// 6-6-6; 5-5-5; 3-3-2; 1-2-1 (the sixteen colours of the palette).
enum ColourForm : uint8_t { kColour24 = 0, kColour565, kColour666, kColour555, kColour332, kColour121 };
// The colour &HRRGGBB as a picture of that form holds it.
uint32_t KeepColour(int form, uint32_t rgb);

// A picture of 0x00RRGGBB pixels, row by row from the top.
struct Picture {
  int Width = 0;
  int Height = 0;
  // How its pixels hold colours (set by whoever makes the picture).
  uint8_t Form = kColour24;
  std::vector<uint32_t> Pixels;
  // The share of the program's memory budget the pixels hold (pictures a
  // program makes: framebuffers, buffers, pictures read from files).
  MemoryCharge Charge;

  bool Empty() const { return Width <= 0 || Height <= 0; }
  void Make(int width, int height, uint32_t colour = 0) {
    Charge.Set(0);
    Width = width;
    Height = height;
    Pixels.assign(size_t(width) * size_t(height), colour);
  }
  // Make for a picture the program asks for: its pixels are counted first,
  // and past the budget it stays empty ("Not enough memory", false).
  // (The storage is kept for a picture made again at the same size.)
  bool MakeCounted(int width, int height, uint32_t colour = 0) {
    Width = Height = 0;
    Pixels.clear();
    if (!Charge.Set(int64_t(width) * int64_t(height) * int64_t(sizeof(uint32_t)))) {
      Free();
      return false;
    }
    Width = width;
    Height = height;
    Pixels.assign(size_t(width) * size_t(height), colour);
    return true;
  }
  void Free() {
    Width = Height = 0;
    Pixels.clear();
    Pixels.shrink_to_fit();
    Charge.Set(0);
  }
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
  uint32_t* Row(int y) { return Pixels.data() + size_t(y) * size_t(Width); }
};

// Where drawing goes. The framebuffer, the layer and the RP2350's second
// framebuffer and second (top) layer are pictures of the same kind; whoever
// owns them installs FindTargetPicture so that every drawing command reaches
// them through DrawTargetPicture().
enum DrawTargetImage {
  PanelImage = 0,
  FramebufferImage = 1,
  LayerImage = 2,
  SecondFramebufferImage = 3,
  TopLayerImage = 4
};
extern int DrawTarget;
extern Picture PanelPicture;
extern int DisplayZoom;
extern bool DisplayMonochrome;
extern int Backlight;
extern bool TouchTestMode;
// The picture of an image number other than PanelImage (nullptr: none).
extern Picture* (*FindTargetPicture)(int image);
// Closes the framebuffer and the layer (the panel is configured again, or a
// run starts or ends).
extern void (*CloseFrameBuffersHook)();
// The background merge's step, run on every repaint check (clock in ms).
extern void (*BackgroundMergeHook)(int64_t now);

// The current drawing target's picture, nullptr when it does not exist.
Picture* DrawTargetPicture();

// What the model asks of the Display window; empty hooks while there is none
// (headless runs and tests).
struct DisplayWindowHooks {
  bool (*Exists)() = nullptr;
  void (*Show)(bool on) = nullptr;          // show (restored, activated) or hide
  void (*ShowPicture)() = nullptr;          // repaint from PanelPicture now
  void (*PanelChanged)() = nullptr;         // choosers and panel line follow the panel
  void (*MenuTicks)() = nullptr;            // the main menu's ticks follow the window
};
extern DisplayWindowHooks DisplayWindow;
// Sets the hooks, the Display window's handler and its repaint timer (the
// GUI's start-up, once the tool windows are made).
void InstallDisplayWindow();

// Looks a panel up in the panel table; false when the name is not there.
bool FindPanel(TextView name, int& width, int& height, bool& monochrome);
// The normalised orientation text (LANDSCAPE for "" or "L...", PORTRAIT for
// "P...", RLANDSCAPE for "RL", RPORTRAIT for "RP", anything else unchanged).
Text NormaliseOrientation(TextView orientation);
// The zoom the Display window shows a panel of this size at.
int ZoomForPanel(int width, int height);
// The panel line of the Display window.
Text DisplayPanelText();
// The picture the Display window shows: PanelPicture enlarged by DisplayZoom
// (each pixel a zoom x zoom square) and dimmed by the backlight, 0x00RRGGBB
// rows of width x zoom pixels written to out (stride in words), each pixel
// with the given alpha bits added.
void ComposeShownPicture(uint32_t* out, int strideWords, uint32_t alpha = 0);

// A colour or monochrome panel ready for drawing; raises the command's error
// otherwise (the camera and other commands that need colour).
bool RequireDisplay(const Text& command);
// The pixel of an MMBasic colour &HRRGGBB as the drawing target holds it.
uint32_t RgbToPanelColour(int64_t colour);
// The same for a given picture.
uint32_t PictureColour(const Picture* pic, int64_t colour);
// The form the panel keeps colours in, and the form of the framebuffer and
// the layer (four bits a pixel on the LCD boards, the panel's on VGA/HDMI).
int PanelColourForm();
int BufferColourForm();
// Whether the panel's picture can be read back (PIXEL( ), BLIT READ, BLIT
// copies, SAVE IMAGE, SPRITE READ, FRAMEBUFFER COPY from N, TEXT with a
// transparent background): the boards' documentation names SSD1963,
// ILI9341, ILI9488 and ST7789_320 and the in-memory virtual panels; a VGA or
// HDMI screen is memory too. The other controllers are write-only.
bool PanelCanBeRead();
// The guard of a command that reads the picture of an image number: true
// when it may, else raises "<command>: the <panel> panel can't be read
// back (...)". Framebuffers and layers can always be read.
bool RequireReadable(TextView command, int image);
// The drawing commands' "Display not configured" guard: true when drawing can
// go on, else raises the error.
bool RequirePanel();
extern const char* const kNoDisplayMessage;

// No panel, nothing drawn, every display setting at its start value (tests).
void ResetDisplayModel();
