// What the interpreter calls or reads of display and sound.
#pragma once
#include <cstdint>

#include "interp/program/text.h"

class ValueRecord;

struct FontRecord {
  int Width = 0;
  int Height = 0;
  int FirstChar = 0;
  int CharCount = 0;
  Text Bitmap;  // "1" and "0", row by row
};
constexpr int kFontSlots = 16;
extern FontRecord FontTable[kFontSlots + 1];  // slots 1 to 16
extern FontRecord BuiltInFonts[9];            // slots 1 to 8
void LoadBuiltInFonts();
// Decodes them the first time they are wanted (a run, or TEXT from the
// command box), so that start-up does not wait for them.
void EnsureBuiltInFonts();
// Decodes a DEFINEFONT block's hex digits (every other character is passed
// over): 32-bit words of eight digits, each word's bytes lowest first, giving
// width, height, first code, count and then the glyph bits. False, and the
// record untouched, when there are fewer than eight digits.
bool DecodeDefinedFont(TextView hex, FontRecord& font);

extern int CurrentFont;
extern int FontScale;
extern int64_t GraphicsForeColour;
extern int64_t GraphicsBackColour;
extern int DisplayWidth;
extern int DisplayHeight;
extern Text LcdPanel;
extern Text LcdOrientation;
extern bool DisplayDirty;
extern bool DisplayWindowShown;
extern const char16_t* const PanelTable;
extern Text PlayState;
extern bool SoundPaused;

void ConfigureDisplayPanel(const Text& name, const Text& orientation);
void RefreshDisplayWindow();
void ShowDisplayWindow(bool show);
void ResetDisplay();
void ResetSound();
// Puts PLAY VOLUME and Mute Sound on everything that plays.
void ApplyVolume();

// Statement handlers.
void DisplayGraphicsCommand(const Text& word, TextView rest);
void FramebufferCommand(TextView rest);
void SpriteCommand(TextView rest);
void GuiCommand(const Text& rest);
// The GUI forms GuiCommand carries out (BITMAP, CALIBRATE, TEST, RESET,
// INTERRUPT); the word upper-case as ReadName gives it.
bool IsSimulatedGuiForm(TextView word);
void ModeCommand(const Text& rest);
void PlayCommand(TextView rest);
// The refusal of a PLAY form only the RP2350 boards have (MP3) on an RP2040
// board, for the run and the checker; empty otherwise. The form's word is
// upper-case, as ReadName gives it.
Text PlayFormRefusal(const Text& word);
void LoadImageCommand(const Text& type);
void SaveImageCommand();

// Function handlers (arguments at the parse cursor).
void PixelFunction(ValueRecord& result);
void RgbFunction(ValueRecord& result);
// RGB's argument as a colour's name and its ")", the cursor just after "(":
// true with the colour and the cursor past ")"; false, the cursor unmoved,
// for anything else. The name gives the same colour wherever it stands.
bool RgbNameArgument(int64_t& colour);
// What RGB(r, g, b) and PIXEL(x, y) give once their arguments are known
// (PIXEL: false after its error).
int64_t RgbOfParts(double red, double green, double blue);
bool PixelReadValue(int64_t x, int64_t y, ValueRecord& result);
void SpriteFunction(ValueRecord& result);
void TouchFunction(ValueRecord& result);

// Test support.
void ResetMediaServices();
