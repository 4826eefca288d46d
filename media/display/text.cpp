// FONT and TEXT. A glyph is drawn straight from the slot's "1"/"0" bitmap;
// turned text maps every pixel of the panel it lands on back to the glyph
// pixel it shows, so no picture of the text is ever made.
#include "media/display/text.h"

#include <algorithm>

#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "interp/statements/pending_handlers.h"
#include "interp/expressions/sysvalues.h"
#include "interp/values/variables.h"
#include "media/display/draw_args.h"
#include "media/display/raster.h"

const int kBuiltInFontWidth[9] = {0, 8, 12, 16, 10, 24, 32, 6, 4};
const int kBuiltInFontHeight[9] = {0, 12, 20, 24, 16, 32, 50, 8, 6};

namespace {

// Beyond this a scale only moves pixels further off any panel.
constexpr int64_t kMaxUsefulScale = int64_t(1) << 24;
// The largest scale the board's fonts are drawn at (FONT and TEXT).
constexpr int64_t kMaxFontScale = 15;
constexpr uint32_t kKeyColour = 0x010203;

bool FontIsThere(int64_t n) { return n >= 1 && n <= kFontSlots && (n <= 8 || FontTable[n].Width > 0); }

Text FontMissing(const char16_t* command, int64_t n) {
  return Text(command) + u"font " + IntToText(n) + u" isn't there (1 to 8, or one made with DEFINEFONT)";
}

// The slot's cell size (a slot 1 to 8 without a bitmap takes the built-in one).
void CellSize(int slot, int64_t& width, int64_t& height) {
  const FontRecord& f = FontTable[slot];
  width = f.Width > 0 ? f.Width : slot <= 8 ? kBuiltInFontWidth[slot] : 0;
  height = f.Width > 0 ? f.Height : slot <= 8 ? kBuiltInFontHeight[slot] : 0;
}

// Whether glyph pixel (k, j) of character code is set.
bool GlyphBit(const FontRecord& f, int code, int64_t k, int64_t j) {
  if (f.Width <= 0 || code < f.FirstChar || code >= f.FirstChar + f.CharCount) return false;
  size_t at = size_t(code - f.FirstChar) * size_t(f.Width) * size_t(f.Height) + size_t(j) * size_t(f.Width) + size_t(k);
  return at < f.Bitmap.size() && f.Bitmap[at] == u'1';
}

// A string variable or a FUNCTION of the program: a name the program made
// to be read, so it keeps its meaning where alignment letters could stand.
bool NamesStringOrFunction(const Text& name) {
  const VariableRecord* variable = FindVariable(name);
  return (variable != nullptr && variable->Kind == 1) || FunctionSet.count(name) != 0;
}

// TEXT's alignment written without quotes, which the board takes for
// backwards compatibility: a name made only of alignment letters that is the
// whole argument, unless NamesStringOrFunction (a number variable of that
// name could only mean the letters). False, with the cursor left where it
// was, when the argument is to be evaluated.
bool ReadBareAlignment(CommandArguments& a, Text& alignment) {
  // A kept list tells a name standing alone from anything else without the
  // text.
  if (a.Kept()) {
    if (a.LoneWord().empty()) return false;
    const Text name(a.LoneWord());
    if (!IsAlignmentLetters(name) || NamesStringOrFunction(name)) return false;
    a.PassWord();
    alignment = name;
    return true;
  }
  a.ReadTextFromHere();
  const int saved = ParsePos;
  if (!IsNameStartCode(PeekCode())) return false;
  Text name = ReadName();
  const bool whole = PeekCode() == u',' || AtStatementEnd();
  if (!whole || !IsAlignmentLetters(name) || NamesStringOrFunction(name)) {
    ParsePos = saved;
    return false;
  }
  alignment = std::move(name);
  return true;
}

}  // namespace

bool IsAlignmentLetters(TextView word) {
  if (word.empty()) return false;
  for (char16_t c : word) {
    if (TextView(u"LCRTMBUDVI").find(UpperChar(c)) == TextView::npos) return false;
  }
  return true;
}

// FONT [#]n [, scale], read through the list kept per place.
void FontCommand() {
  CommandArguments a;
  a.MatchHash();
  int64_t n = a.Rounded();
  if (ErrorPending) return;
  if (!FontIsThere(n)) {
    RaiseError(FontMissing(u"FONT: ", n));
    return;
  }
  int64_t scale = 1;
  if (a.MatchComma()) {
    scale = a.Rounded();
    if (ErrorPending) return;
    if (scale < 1 || scale > kMaxFontScale) {
      RaiseError(u"FONT: scale must be 1 to " + IntToText(kMaxFontScale));
      return;
    }
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  CurrentFont = int(n);
  FontScale = int(scale);
}

namespace {

// Row j of a glyph's cell at (left, top): each run of set bits filled as one
// box, as wide as the run and as tall as the scale. The pixels are the same
// as one box per bit, at a fraction of the work.
void DrawGlyphRow(Picture& pic, int64_t left, int64_t top, const FontRecord& font, int code, int64_t j, int64_t scale,
                  uint32_t colour) {
  const size_t at = size_t(code - font.FirstChar) * size_t(font.Width) * size_t(font.Height) + size_t(j) * size_t(font.Width);
  const int64_t width = font.Width;
  // (A bitmap cut short leaves the bits past its end unset.)
  const int64_t known = at >= font.Bitmap.size() ? 0 : std::min<int64_t>(width, int64_t(font.Bitmap.size() - at));
  const char16_t* bits = font.Bitmap.data() + (known > 0 ? at : 0);
  for (int64_t k = 0; k < known;) {
    if (bits[k] != u'1') {
      ++k;
      continue;
    }
    int64_t end = k + 1;
    while (end < known && bits[end] == u'1') ++end;
    if (scale == 1 && top >= 0) {
      // One pixel high: the run cut to the picture and set in its row.
      const int64_t from = std::max<int64_t>(left + k, 0), to = std::min<int64_t>(left + end, pic.Width);
      if (from < to) std::fill(pic.Row(int(top)) + from, pic.Row(int(top)) + to, colour);
    } else {
      FillBox(pic, left + k * scale, top, (end - k) * scale, scale, colour);
    }
    k = end;
  }
}

}  // namespace

void DrawFontText(Picture& pic, int64_t x, int64_t y, TextView text, const FontRecord& font, int64_t scale,
                  uint32_t colour) {
  if (font.Width <= 0 || font.Height <= 0 || scale < 1) return;
  scale = std::min(scale, kMaxUsefulScale);
  x = ClampCoordinate(x), y = ClampCoordinate(y);
  const int64_t cw = font.Width * scale, ch = font.Height * scale;
  if (y >= pic.Height || y + ch <= 0) return;
  // The characters whose cells reach the picture, and no others.
  int64_t first = x >= 0 ? 0 : (-x) / cw;
  int64_t last = x >= pic.Width ? -1 : std::min<int64_t>(int64_t(text.size()) - 1, (pic.Width - 1 - x) / cw);
  for (int64_t i = first; i <= last; ++i) {
    int code = text[size_t(i)];
    if (code < font.FirstChar || code >= font.FirstChar + font.CharCount) continue;
    int64_t left = x + cw * i;
    for (int64_t j = 0; j < font.Height; ++j) {
      int64_t top = y + j * scale;
      if (top >= pic.Height || top + scale <= 0) continue;
      DrawGlyphRow(pic, left, top, font, code, j, scale, colour);
    }
  }
}

// The unturned block holds the offsets (u, v) from the pivot with u in
// left .. left + W - 1 and v in top .. top + H - 1. Turning moves (u, v) to
// (-u, -v) when inverted, to (v, -u) when turned up (a quarter
// counter-clockwise: the line reads upwards) and to (-v, u) when turned down
// (a quarter clockwise). Every target pixel in the turned block is mapped
// back to the glyph pixel it shows, so no picture of the text is made.
void DrawTurnedText(Picture& pic, int64_t x, int64_t y, int64_t left, int64_t top, TextView text,
                    const FontRecord& font, int64_t scale, TextTurn turn, uint32_t colour, int64_t background) {
  if (font.Width <= 0 || font.Height <= 0 || scale < 1 || text.empty()) return;
  scale = std::min(scale, kMaxUsefulScale);
  x = ClampCoordinate(x), y = ClampCoordinate(y);
  const int64_t cw = font.Width * scale, W = cw * int64_t(text.size()), H = font.Height * scale;
  const int64_t uLast = left + W - 1, vLast = top + H - 1;
  // The turned block's offsets from the pivot, across (a) and down (b).
  int64_t a0, a1, b0, b1;
  if (turn == TextTurn::Inverted) a0 = -uLast, a1 = -left, b0 = -vLast, b1 = -top;
  else if (turn == TextTurn::Up) a0 = top, a1 = vLast, b0 = -uLast, b1 = -left;
  else a0 = -vLast, a1 = -top, b0 = left, b1 = uLast;
  const int64_t firstX = std::max<int64_t>(x + a0, 0), lastX = std::min<int64_t>(x + a1, std::min(pic.Width, DisplayWidth) - 1);
  const int64_t firstY = std::max<int64_t>(y + b0, 0), lastY = std::min<int64_t>(y + b1, std::min(pic.Height, DisplayHeight) - 1);
  const uint32_t back = background >= 0 ? RgbToPanelColour(background) : kKeyColour;
  for (int64_t ty = firstY; ty <= lastY; ++ty) {
    uint32_t* row = pic.Row(int(ty));
    for (int64_t tx = firstX; tx <= lastX; ++tx) {
      const int64_t a = tx - x, b = ty - y;
      int64_t u, v;
      if (turn == TextTurn::Inverted) u = -a, v = -b;
      else if (turn == TextTurn::Up) u = -b, v = a;
      else u = b, v = -a;
      const int64_t sx = u - left, sy = v - top;
      int64_t i = sx / cw;
      bool set = GlyphBit(font, text[size_t(i)], (sx % cw) / scale, sy / scale);
      uint32_t c = set ? colour : back;
      if (c != kKeyColour) row[tx] = c;
    }
  }
}

void TextCommand(CommandArguments& a) {
  constexpr TextView usage = u"Use TEXT x, y, string$ [, alignment$] [, font] [, scale] [, c] [, bc]";
  int64_t x = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  int64_t y = a.Rounded();
  if (ErrorPending || !a.ExpectComma(usage)) return;
  Text text = a.String();
  if (ErrorPending) return;
  Text alignment;
  int64_t slot = CurrentFont, scale = FontScale, colour = GraphicsForeColour, background = GraphicsBackColour;
  if (a.MatchComma()) {
    char16_t next = a.Peek();
    if (next != u',' && next != 0 && !ReadBareAlignment(a, alignment)) {
      alignment = UpperCase(a.String());
      if (ErrorPending) return;
    }
    if (a.Optional(slot) && a.Optional(scale) && a.Optional(colour)) a.Optional(background);
    if (ErrorPending) return;
  }
  // Whatever follows the last argument is not looked at.
  a.ReadTextFromHere();
  ParsePos = ParseEnd + 1;
  x = ClampCoordinate(x), y = ClampCoordinate(y);
  if (!FontIsThere(slot)) {
    RaiseError(FontMissing(u"TEXT: ", slot));
    return;
  }
  if (scale > kMaxFontScale) {
    RaiseError(u"TEXT: scale must be 1 to " + IntToText(kMaxFontScale));
    return;
  }
  scale = std::clamp<int64_t>(scale, 1, kMaxUsefulScale);
  int64_t cw, ch;
  CellSize(int(slot), cw, ch);
  cw *= scale, ch *= scale;
  const bool vertical = alignment.find(u'V') != Text::npos;
  TextTurn turn = TextTurn::Normal;
  if (!vertical) {
    if (alignment.find(u'I') != Text::npos) turn = TextTurn::Inverted;
    else if (alignment.find(u'U') != Text::npos) turn = TextTurn::Up;
    else if (alignment.find(u'D') != Text::npos) turn = TextTurn::Down;
  }
  const int64_t len = int64_t(text.size());
  const int64_t blockW = vertical ? cw : len * cw, blockH = vertical ? len * ch : ch;
  // The alignment places the block along and across its own line, before
  // any turn: centred text stays centred on (x, y) whichever way it reads.
  int64_t left = 0, top = 0;
  if (alignment.find(u'C') != Text::npos) left = -(blockW / 2);
  else if (alignment.find(u'R') != Text::npos) left = -blockW;
  if (alignment.find(u'M') != Text::npos) top = -(blockH / 2);
  else if (alignment.find(u'B') != Text::npos) top = -blockH;
  // A transparent background keeps the pixels under the text: the panel
  // must give them back.
  if (background < 0 && !RequireReadable(u"TEXT with a transparent background", DrawTarget)) return;
  Picture& pic = *DrawTargetPicture();
  EnsureBuiltInFonts();
  const FontRecord& font = FontTable[slot];
  const uint32_t fore = RgbToPanelColour(colour);
  // The position after the text, along its line as it reads before any turn.
  if (vertical) NoteGraphicsTextEnd(x + left, y + top + blockH);
  else NoteGraphicsTextEnd(x + left + blockW, y + top);
  if (turn != TextTurn::Normal) {
    if (blockW >= 1 && blockH >= 1)
      DrawTurnedText(pic, x, y, left, top, text, font, scale, turn, fore, background);
  } else {
    x += left;
    y += top;
    if (background >= 0) FillBox(pic, x, y, blockW, blockH, RgbToPanelColour(background));
    if (!vertical) {
      DrawFontText(pic, x, y, text, font, scale, fore);
    } else {
      y = ClampCoordinate(y);
      int64_t first = y >= 0 ? 0 : (-y) / ch;
      int64_t last = y >= pic.Height ? -1 : std::min(len - 1, (pic.Height - 1 - y) / ch);
      for (int64_t i = first; i <= last; ++i)
        DrawFontText(pic, x, y + i * ch, TextView(text).substr(size_t(i), 1), font, scale, fore);
    }
  }
  DisplayDirty = true;
}
