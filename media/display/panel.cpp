// The panel: the table of panels, configuring one, the drawing target and the
// shown (zoomed, dimmed) copy the Display window paints.
#include "media/display/panel.h"

#include "board/services.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/run/runctl.h"
#include "media/display/sprites.h"

int DisplayWidth = 0;
int DisplayHeight = 0;
Text LcdPanel;
Text LcdOrientation = u"LANDSCAPE";
bool DisplayDirty = false;
bool DisplayWindowShown = false;
bool DisplayMonochrome = false;
int DisplayZoom = 1;
int DrawTarget = PanelImage;
int Backlight = 100;
bool TouchTestMode = false;
Picture PanelPicture;
Picture* (*FindTargetPicture)(int image) = nullptr;
void (*CloseFrameBuffersHook)() = nullptr;
void (*BackgroundMergeHook)(int64_t now) = nullptr;
DisplayWindowHooks DisplayWindow;
const char* const kNoDisplayMessage =
    "Display not configured: choose a panel in Window > Modules > Display, or use OPTION LCDPANEL";

const char16_t* const PanelTable =
    u"ILI9341=320x240|ILI9488=480x320|ILI9481=480x320|ILI9486=480x320|ILI9163=128x128|"
    u"ST7735=160x128|ST7735S=160x80|ST7789=240x240|ST7789_135=240x135|ST7789_320=320x240|"
    u"GC9A01=240x240|SSD1306I2C=128x64M|SSD1306I2C32=128x32M|SSD1306SPI=128x64M|ST7920=128x64M|"
    u"N5110=84x48M|SSD1963_4=480x272|SSD1963_5=800x480|SSD1963_7=800x480|VIRTUAL_C=320x240|"
    u"VIRTUAL_M=640x480M|VGA_1=640x480M|VGA_2=320x240|VGA_3=640x480|VGA_4=320x240|VGA_5=320x240|";

// The name is looked up with the "|" before it and the "=" after it, so that
// ST7735 never finds ST7735S; the table's first entry has its "|" added here.
bool FindPanel(TextView name, int& width, int& height, bool& monochrome) {
  if (name.empty()) return false;
  Text table = u"|" + Text(PanelTable);
  Text probe = u"|" + Text(name) + u"=";
  size_t at = table.find(probe);
  if (at == Text::npos) return false;
  size_t start = at + probe.size();
  size_t end = table.find(u'|', start);
  TextView entry = TextView(table).substr(start, end - start);
  size_t x = entry.find(u'x');
  if (x == TextView::npos) return false;
  auto number = [](TextView digits) {
    int n = 0;
    for (char16_t c : digits)
      if (c >= u'0' && c <= u'9') n = n * 10 + (c - u'0');
    return n;
  };
  monochrome = !entry.empty() && entry.back() == u'M';
  width = number(entry.substr(0, x));
  height = number(entry.substr(x + 1, entry.size() - x - 1 - (monochrome ? 1 : 0)));
  return width > 0 && height > 0;
}

// The panel's own way of keeping a colour. The 16-bit controllers store
// 5-6-5 and read back 18 bits, red and blue taking their top bit again as
// the sixth (ILI9341 "65K color" to frame memory); the ILI9488 runs in
// 18-bit colour; the in-memory colour panel and VGA modes 2 and 3 hold the
// sixteen colours; the RP2350's mode 4 is 5-5-5 and mode 5 3-3-2; the
// SSD1963 keeps 24 bits.
int PanelColourForm() {
  if (LcdPanel == u"ILI9488") return kColour666;
  if (LcdPanel == u"VIRTUAL_C" || LcdPanel == u"VGA_2" || LcdPanel == u"VGA_3") return kColour121;
  if (LcdPanel == u"VGA_4") return kColour555;
  if (LcdPanel == u"VGA_5") return kColour332;
  if (LcdPanel.rfind(u"SSD1963", 0) == 0 || LcdPanel.rfind(u"VGA_", 0) == 0 || DisplayMonochrome) return kColour24;
  return LcdPanel.empty() ? kColour24 : kColour565;
}

int BufferColourForm() { return IsVgaBoard ? PanelColourForm() : kColour121; }

uint32_t KeepColour(int form, uint32_t rgb) {
  uint32_t r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
  // n bits widened again to 8 by repeating them.
  auto widen = [](uint32_t v, int bits) {
    uint32_t out = 0;
    for (int shift = 8 - bits; shift > -bits; shift -= bits) out |= shift >= 0 ? v << shift : v >> -shift;
    return out & 255;
  };
  switch (form) {
    case kColour565: {
      // Six bits a component read back: red and blue repeat their top bit.
      uint32_t r6 = (r >> 3) << 1 | r >> 7, b6 = (b >> 3) << 1 | b >> 7;
      return r6 << 18 | (g >> 2) << 10 | b6 << 2;
    }
    case kColour666: return rgb & 0xFCFCFC;
    case kColour555: return widen(r >> 3, 5) << 16 | widen(g >> 3, 5) << 8 | widen(b >> 3, 5);
    case kColour332: return widen(r >> 5, 3) << 16 | widen(g >> 5, 3) << 8 | widen(b >> 6, 2);
    case kColour121: {
      static const uint32_t kGreen[4] = {0x00, 0x40, 0x80, 0xFF};
      return (r >> 7) * 0xFF0000 | kGreen[g >> 6] << 8 | (b >> 7) * 0xFF;
    }
    default: return rgb & 0xFFFFFF;
  }
}

Text NormaliseOrientation(TextView orientation) {
  Text o = UpperCase(TrimSpaces(orientation));
  if (o.empty() || o[0] == u'L') return u"LANDSCAPE";
  if (o[0] == u'P') return u"PORTRAIT";
  if (o == u"RL") return u"RLANDSCAPE";
  if (o == u"RP") return u"RPORTRAIT";
  return o;
}

// Big enough to see, small enough for the screen: a tall picture steps the
// zoom down once so that it stays within 720 pixels.
int ZoomForPanel(int width, int height) {
  int zoom = width <= 160 ? 4 : width <= 240 ? 3 : width <= 480 ? 2 : 1;
  if (zoom >= 2 && height * zoom > 720) --zoom;
  return zoom;
}

void ConfigureDisplayPanel(const Text& name, const Text& orientation) {
  Text panel = UpperCase(TrimSpaces(name));
  Text normal = NormaliseOrientation(orientation);
  LcdPanel.clear();
  DisplayWidth = DisplayHeight = 0;
  DisplayMonochrome = false;
  int width = 0, height = 0;
  bool mono = false;
  if (FindPanel(panel, width, height, mono)) {
    if (normal.find(u"PORTRAIT") != Text::npos) std::swap(width, height);
    LcdPanel = panel;
    DisplayWidth = width;
    DisplayHeight = height;
    DisplayMonochrome = mono;
  }
  LcdOrientation = normal;
  if (DisplayWidth >= 1) {
    DisplayZoom = ZoomForPanel(DisplayWidth, DisplayHeight);
    if (CloseFrameBuffersHook) CloseFrameBuffersHook();
    DrawTarget = PanelImage;
    TouchTestMode = false;
    PanelPicture.Free();
    PanelPicture.Make(DisplayWidth, DisplayHeight, 0);
    PanelPicture.Form = uint8_t(PanelColourForm());
  }
  if (DisplayWindow.PanelChanged) DisplayWindow.PanelChanged();
  DisplayDirty = true;
}

Text DisplayPanelText() {
  if (DisplayWidth <= 0) return u"No panel: choose one here or use OPTION LCDPANEL";
  Text t = LcdPanel + u"  " + IntToText(DisplayWidth) + u" x " + IntToText(DisplayHeight);
  if (DisplayMonochrome) t += u"  (monochrome)";
  return t + u"   shown x" + IntToText(DisplayZoom);
}

void RefreshDisplayWindow() {
  // The merge keeps its pace whether or not anything was drawn.
  if (BackgroundMergeHook) BackgroundMergeHook(MsClock());
  if (!DisplayDirty || !DisplayWindowShown || !DisplayWindow.Exists || !DisplayWindow.Exists()) return;
  DisplayDirty = false;
  if (DisplayWindow.ShowPicture) DisplayWindow.ShowPicture();
}

void ShowDisplayWindow(bool show) {
  if (!DisplayWindow.Exists || !DisplayWindow.Exists()) return;
  DisplayWindowShown = show;
  if (DisplayWindow.Show) DisplayWindow.Show(show);
  if (show) {
    DisplayDirty = true;
    RefreshDisplayWindow();
  }
  if (DisplayWindow.MenuTicks) DisplayWindow.MenuTicks();
}

// Zoom by pixel replication, then black laid over with the backlight's
// opacity: the stored picture itself never changes (PIXEL( ) reads it).
void ComposeShownPicture(uint32_t* out, int strideWords, uint32_t alpha) {
  const int zoom = DisplayZoom < 1 ? 1 : DisplayZoom;
  const int opacity = Backlight >= 100 ? 0 : (100 - (Backlight < 0 ? 0 : Backlight)) * 255 / 100;
  const int keep = 255 - opacity;
  for (int y = 0; y < PanelPicture.Height; ++y) {
    const uint32_t* src = PanelPicture.Row(y);
    uint32_t* row = out + size_t(y) * zoom * strideWords;
    uint32_t* dst = row;
    for (int x = 0; x < PanelPicture.Width; ++x) {
      uint32_t c = src[x];
      if (opacity) {
        uint32_t r = ((c >> 16 & 255) * keep + 127) / 255, g = ((c >> 8 & 255) * keep + 127) / 255,
                 b = ((c & 255) * keep + 127) / 255;
        c = r << 16 | g << 8 | b;
      }
      c |= alpha;
      for (int k = 0; k < zoom; ++k) *dst++ = c;
    }
    for (int k = 1; k < zoom; ++k)
      std::copy(row, row + size_t(PanelPicture.Width) * zoom, row + size_t(k) * strideWords);
  }
}

Picture* DrawTargetPicture() {
  if (DrawTarget == PanelImage) return PanelPicture.Empty() ? nullptr : &PanelPicture;
  return FindTargetPicture ? FindTargetPicture(DrawTarget) : nullptr;
}

bool RequirePanel() {
  if (DisplayWidth > 0 && DrawTargetPicture() != nullptr) return true;
  RaiseError(kNoDisplayMessage);
  return false;
}

bool PanelCanBeRead() {
  for (const char16_t* readable : {u"ILI9341", u"ILI9488", u"ST7789_320", u"VIRTUAL_C", u"VIRTUAL_M"})
    if (LcdPanel == readable) return true;
  return LcdPanel.rfind(u"SSD1963", 0) == 0 || LcdPanel.rfind(u"VGA_", 0) == 0;
}

bool RequireReadable(TextView command, int image) {
  if (image != PanelImage || PanelCanBeRead()) return true;
  RaiseError(Text(command) + u": the " + LcdPanel +
             u" panel can't be read back (only SSD1963, ILI9341, ILI9488, ST7789_320 and the virtual panels can)");
  return false;
}

bool RequireDisplay(const Text& command) {
  if (DisplayWidth <= 0 || DrawTargetPicture() == nullptr) {
    RaiseError(command + u" needs a display: choose a panel in Window > Modules > Display, or use OPTION LCDPANEL");
    return false;
  }
  if (DisplayMonochrome) {
    RaiseError(command + u" needs a colour display (RGB565 or better), not a monochrome panel");
    return false;
  }
  return true;
}

uint32_t PictureColour(const Picture* pic, int64_t colour) {
  if (DisplayMonochrome) return (colour & 0xFFFFFF) == 0 ? 0 : 0xFFFFFF;
  return KeepColour(pic != nullptr ? pic->Form : kColour24, uint32_t(colour & 0xFFFFFF));
}

uint32_t RgbToPanelColour(int64_t colour) { return PictureColour(DrawTargetPicture(), colour);
}

void ResetDisplay() {
  if (CloseFrameBuffersHook) CloseFrameBuffersHook();
  DrawTarget = PanelImage;
  ResetSprites();
  TouchTestMode = false;
  if (Backlight != 100) {
    Backlight = 100;
    DisplayDirty = true;
  }
  // A VGA or HDMI board always has its screen.
  if (IsVgaBoard && DisplayWidth == 0) ConfigureDisplayPanel(u"VGA_1", u"LANDSCAPE");
}

void ModeCommand(const Text& rest) {
  SetParseText(rest);
  double value = EvalNumber();
  if (ErrorPending) return;
  int64_t n = RoundHalfAway(value);
  // A colour depth after the number changes nothing here.
  ParsePos = ParseEnd + 1;
  Text panel;
  if (n >= 1 && n <= 3) {
    panel = u"VGA_" + IntToText(n);
  } else if (n == 4 || n == 5) {
    if (!IsRp2350) {
      RaiseError(u"MODE " + IntToText(n) + u" is only on the RP2350 boards");
      return;
    }
    panel = u"VGA_" + IntToText(n);
  } else {
    RaiseError("MODE must be 1 to 3 (1 to 5 on the RP2350)");
    return;
  }
  ConfigureDisplayPanel(panel, u"LANDSCAPE");
  ShowDisplayWindow(true);
  LogActivity(u"MODE " + IntToText(n) + u": " + IntToText(DisplayWidth) + u" x " + IntToText(DisplayHeight) +
              u" in the Display window");
}

void ResetDisplayModel() {
  if (CloseFrameBuffersHook) CloseFrameBuffersHook();
  DisplayWidth = DisplayHeight = 0;
  DisplayMonochrome = false;
  DisplayZoom = 1;
  LcdPanel.clear();
  LcdOrientation = u"LANDSCAPE";
  PanelPicture.Free();
  DrawTarget = PanelImage;
  ResetSprites();
  Backlight = 100;
  TouchTestMode = false;
  DisplayDirty = false;
}
