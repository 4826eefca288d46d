// BLIT READ, WRITE, LOAD and CLOSE and the copy form, on the drawing target.
#include "media/display/blit.h"

#include <algorithm>

#include "interp/expressions/command_args.h"
#include "interp/expressions/eval.h"
#include "interp/program/parse.h"
#include "media/display/draw_args.h"
#include "media/display/framebuffers.h"
#include "media/display/images.h"
#include "media/display/raster.h"

// Indexed by the buffer number itself, hence the extra slot; the forms check for 1 to kBlitBuffers
// before they touch it.
Picture BlitBuffers[kBlitBuffers + 1];

namespace {

// The 64 is spelled out in the text and has to follow kBlitBuffers.
const char* const kBufferRange = "BLIT: buffer number must be 1 to 64";

// The buffer number, after a "#" when there is one.
int64_t ReadBufferNumber(CommandArguments& a) {
  a.MatchHash();
  return a.Rounded();
}

// The far edges may touch the border: on a panel 320 wide, x = 300 with w = 20 fits and w = 21
// does not. Empty areas are refused.
bool InsidePanel(int64_t x, int64_t y, int64_t w, int64_t h) {
  return x >= 0 && y >= 0 && w >= 1 && h >= 1 && x + w <= DisplayWidth && y + h <= DisplayHeight;
}

// Dereferenced without a test, so a drawing target must exist before a form uses it.
Picture& Target() { return *DrawTargetPicture(); }

// The whole statement is read and checked before a buffer changes.
void ReadForm(CommandArguments& a) {
  int64_t v[5];
  v[0] = ReadBufferNumber(a);
  if (ErrorPending) return;
  a.MatchComma();
  if (!a.Loose(v + 1, 4)) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (v[0] < 1 || v[0] > kBlitBuffers) return RaiseError(kBufferRange);
  if (!InsidePanel(v[1], v[2], v[3], v[4])) return RaiseError("BLIT READ: the area is outside the screen");
  if (!RequireReadable(u"BLIT READ", DrawTarget)) return;
  // Copied into a local picture first, so a failed copy leaves the buffer's old contents in place.
  Picture copy;
  if (!CopyArea(Target(), int(v[1]), int(v[2]), int(v[3]), int(v[4]), copy)) return;
  BlitBuffers[v[0]] = std::move(copy);
}

void WriteForm(CommandArguments& a) {
  int64_t v[3];
  v[0] = ReadBufferNumber(a);
  if (ErrorPending) return;
  a.MatchComma();
  if (!a.Loose(v + 1, 2)) return;
  int64_t options = 0;
  if (a.MatchComma()) options = a.Rounded();
  a.ExpectEnd();
  if (ErrorPending) return;
  // The range is tested first, so a bad number never indexes the array; it gets the same message
  // as an empty buffer.
  if (v[0] < 1 || v[0] > kBlitBuffers || BlitBuffers[v[0]].Empty())
    return RaiseError(u"BLIT WRITE: buffer " + IntToText(v[0]) + u" is empty (BLIT READ it first)");
  const Picture& buffer = BlitBuffers[v[0]];
  // Only the three lowest bits count, so options 8 draws plainly. With none of them set no
  // per-pixel choice is needed, and DrawPicture does the work.
  if ((options & 7) == 0) DrawPicture(Target(), buffer, v[1], v[2]);
  else DrawBlitBuffer(Target(), buffer, v[1], v[2], int(options & 7));
  // Marks the picture changed; the Display window repaints only when this is set.
  DisplayDirty = true;
}

// The file's area goes into the buffer; nothing is drawn.
void LoadForm(CommandArguments& a) {
  const char* usage = "Use BLIT LOAD #b, file$ [, x, y [, w, h]]";
  int64_t b = ReadBufferNumber(a);
  if (ErrorPending) return;
  if (!a.MatchComma()) return RaiseError(usage);
  Text name = a.String();
  if (ErrorPending) return;
  // A width or height left at 0, or given below 1, means the rest of the picture.
  int64_t area[4] = {0, 0, 0, 0};
  if (a.MatchComma()) {
    if (!a.Loose(area, 2)) return;
    if (a.MatchComma() && !a.Loose(area + 2, 2)) return;
  }
  a.ExpectEnd();
  if (ErrorPending) return;
  // Checked before the file is read, so a bad number costs no decoding.
  if (b < 1 || b > kBlitBuffers) return RaiseError(kBufferRange);
  Text shown = WithDefaultExtension(name, u"bmp");
  Picture picture;
  PictureSize tooLarge;
  ImageReadResult result = ReadImageFile(shown, picture, nullptr, &tooLarge);
  if (result == ImageReadResult::MappingFailed) return;
  if (result == ImageReadResult::NotFound) return RaiseError(u"File not found: " + shown);
  if (result == ImageReadResult::TooLarge) return RaiseError(u"BLIT LOAD: " + TooLargeMessage(shown, tooLarge));
  if (result == ImageReadResult::Progressive) return RaiseError(std::string("BLIT LOAD: ") + kProgressiveJpegMessage);
  if (result != ImageReadResult::Read) return RaiseError(u"BLIT LOAD: Vantrel can't read " + shown);
  int64_t x = area[0], y = area[1], w = area[2], h = area[3];
  // With a picture 100 wide and x = 30, w becomes 70. An x at or past the right edge makes w less
  // than 1, which the test below refuses.
  if (w < 1) w = picture.Width - x;
  if (h < 1) h = picture.Height - y;
  if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > picture.Width || y + h > picture.Height)
    return RaiseError("BLIT LOAD: the area is outside the picture");
  Picture cut;
  // Only the wanted part is kept, and the buffer is replaced only once the cut has succeeded.
  if (!CopyArea(picture, int(x), int(y), int(w), int(h), cut)) return;
  BlitBuffers[b] = std::move(cut);
}

void CloseForm(CommandArguments& a) {
  int64_t b = ReadBufferNumber(a);
  a.ExpectEnd();
  if (ErrorPending) return;
  // A number out of range is passed over without an error, unlike in the other forms.
  if (b >= 1 && b <= kBlitBuffers) BlitBuffers[b].Free();
}

// Through a copy of the source, so overlapping areas move correctly.
void CopyForm(CommandArguments& a) {
  // In order: source x and y, destination x and y, width and height. Only the source area is
  // required to lie inside the panel.
  int64_t v[6];
  if (!a.Loose(v, 6)) return;
  a.ExpectEnd();
  if (ErrorPending) return;
  if (!InsidePanel(v[0], v[1], v[4], v[5])) return RaiseError("BLIT: the area is outside the screen");
  if (!RequireReadable(u"BLIT", DrawTarget)) return;
  Picture copy;
  if (!CopyArea(Target(), int(v[0]), int(v[1]), int(v[4]), int(v[5]), copy)) return;
  DrawPicture(Target(), copy, v[2], v[3]);
  DisplayDirty = true;
}

}  // namespace

void DrawBlitBuffer(Picture& dst, const Picture& src, int64_t x, int64_t y, int options) {
  x = ClampCoordinate(x);
  y = ClampCoordinate(y);
  const bool keyed = (options & kBlitKeyed) != 0;
  // Converted once to the panel's form, because the buffer's pixels are compared with it as they
  // are stored.
  const uint32_t key = RgbToPanelColour(TransparentColour);
  const int64_t right = std::min<int64_t>(DisplayWidth, dst.Width), bottom = std::min<int64_t>(DisplayHeight, dst.Height);
  // Only the offsets that land inside are visited.
  const int64_t j0 = std::max<int64_t>(0, -x), j1 = std::min<int64_t>(src.Width, right - x);
  const int64_t i0 = std::max<int64_t>(0, -y), i1 = std::min<int64_t>(src.Height, bottom - y);
  for (int64_t i = i0; i < i1; ++i) {
    // Flip and mirror change only which source pixel is read, never where it lands, so the
    // clipping above holds for them too. In a source 10 high, flipped row 0 reads row 9.
    const int sy = int((options & kBlitFlip) ? src.Height - 1 - i : i);
    uint32_t* out = dst.Row(int(y + i));
    for (int64_t j = j0; j < j1; ++j) {
      const int sx = int((options & kBlitMirror) ? src.Width - 1 - j : j);
      const uint32_t c = src.At(sx, sy);
      if (keyed && c == key) continue;
      out[x + j] = KeepColour(dst.Form, c);
    }
  }
}

// The sub-command word is kept at its place with the name it starts with:
// a name that is none of the words starts the copy form's first number. A
// word followed by a type letter ("READ%") is the word, as a keyword is
// read, and the type letter is left to what follows.
void BlitCommand() {
  const int start = ParsePos;
  const Text& name = ReadKeptName();
  TextView stem = name;
  if (!stem.empty() && (stem.back() == u'%' || stem.back() == u'!' || stem.back() == u'$')) stem.remove_suffix(1);
  const int form = stem == u"READ" ? 1 : stem == u"WRITE" ? 2 : stem == u"LOADBMP" || stem == u"LOAD" ? 3
                 : stem == u"CLOSE" ? 4 : 0;
  // The copy form has no word of its own, so the cursor goes back to before the name. Otherwise it
  // steps back over a type letter only: for "READ%" by one, to the "%".
  if (form == 0) ParsePos = start;
  else ParsePos -= int(name.size() - stem.size());
  // Made only once the cursor stands where the chosen form's arguments begin.
  CommandArguments a;
  switch (form) {
    case 1: return ReadForm(a);
    case 2: return WriteForm(a);
    case 3: return LoadForm(a);
    case 4: return CloseForm(a);
    default: return CopyForm(a);
  }
}

void ClearBlitBuffers() {
  for (Picture& p : BlitBuffers) p.Free();
}
