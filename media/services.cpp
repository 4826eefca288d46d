// Stand-ins for display and sound until they are built.
#include "media/services.h"

#include "interp/parse.h"

FontRecord FontTable[kFontSlots + 1];
FontRecord BuiltInFonts[9];
int CurrentFont = 1;
int FontScale = 1;
int64_t GraphicsForeColour = 0xFFFFFF;
int64_t GraphicsBackColour = 0;
int DisplayWidth = 0;
int DisplayHeight = 0;
Text LcdPanel;
Text LcdOrientation = u"LANDSCAPE";
bool DisplayDirty = false;
bool DisplayWindowShown = false;
const char16_t* const PanelTable =
    u"ILI9341=320x240|ILI9488=480x320|ILI9481=480x320|ILI9486=480x320|ILI9163=128x128|"
    u"ST7735=160x128|ST7735S=160x80|ST7789=240x240|ST7789_135=240x135|ST7789_320=320x240|"
    u"GC9A01=240x240|SSD1306I2C=128x64M|SSD1306I2C32=128x32M|SSD1306SPI=128x64M|ST7920=128x64M|"
    u"N5110=84x48M|SSD1963_4=480x272|SSD1963_5=800x480|SSD1963_7=800x480|VIRTUAL_C=320x240|"
    u"VIRTUAL_M=320x240M|VGA_1=640x480M|VGA_2=320x240|VGA_3=640x480|VGA_4=320x240|VGA_5=320x240|";
Text PlayState = u"OFF";
bool SoundPaused = false;

namespace {
const char* kNoDisplay = "Display not configured: choose a panel in View > Display, or use OPTION LCDPANEL";
void NotSimulated(const char* what) { RaiseError(std::string(what) + " is not simulated yet"); }
}  // namespace

void LoadBuiltInFonts() {}
void ConfigureDisplayPanel(const Text& name, const Text& orientation) {
  LcdPanel = name;
  LcdOrientation = orientation;
}
void RefreshDisplayWindow() { DisplayDirty = false; }
void ShowDisplayWindow(bool show) { DisplayWindowShown = show; }
void ResetDisplay() {}
void ResetSound() {
  PlayState = u"OFF";
  SoundPaused = false;
}

// Without a panel every drawing word says so; CLS then does nothing.
void DisplayGraphicsCommand(const Text& word, const Text&) {
  if (word == u"CLS") return;
  RaiseError(kNoDisplay);
}
void FramebufferCommand(const Text&) { NotSimulated("FRAMEBUFFER"); }
void SpriteCommand(const Text&) { NotSimulated("SPRITE"); }
void GuiCommand(const Text&) { NotSimulated("GUI"); }
void ModeCommand(const Text&) { NotSimulated("MODE"); }
void PlayCommand(const Text&) { NotSimulated("PLAY"); }
void LoadImageCommand(const Text&) { NotSimulated("LOAD IMAGE"); }
void SaveImageCommand() { NotSimulated("SAVE IMAGE"); }

void PixelFunction(ValueRecord&) { RaiseError(kNoDisplay); }
void RgbFunction(ValueRecord&) { NotSimulated("RGB()"); }
void SpriteFunction(ValueRecord&) { NotSimulated("SPRITE()"); }
void TouchFunction(ValueRecord&) { NotSimulated("TOUCH()"); }

void ResetMediaServices() {
  for (FontRecord& f : FontTable) f = FontRecord();
  CurrentFont = 1;
  FontScale = 1;
  GraphicsForeColour = 0xFFFFFF;
  GraphicsBackColour = 0;
  DisplayWidth = DisplayHeight = 0;
  LcdPanel.clear();
  LcdOrientation = u"LANDSCAPE";
  ResetSound();
}
